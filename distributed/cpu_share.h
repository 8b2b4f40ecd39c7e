// Each rank's share of the CPUs of its host. Every rank reads folders ahead on threads of its
// own, sized from the CPUs it may use; ranks sharing one host would each start threads for all
// of the host's CPUs, and crowd them N times over.
#pragma once

#include <mpi.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace distributed {

// A CPU affinity mask as the kernel gives it: bit c of the words is CPU c.
using CpuMask = std::vector<unsigned long>;

// The calling thread's affinity mask; empty when it cannot be read.
CpuMask OwnCpuMask();

// The share of the CPUs in `masks[mine]` that falls to that rank: each of its CPUs counted as the
// fraction 1/k, k the number of the masks that hold it, the sum rounded, at least 1. So ranks
// not bound to cores split the host's CPUs evenly, and ranks bound apart keep all of theirs.
// 0 when the rank's mask is empty (not known).
std::size_t CpuShare(const std::vector<CpuMask>& masks, std::size_t mine);

// Finds the ranks of `world` on this rank's host and caps the CPUs that this rank's threads are
// sized from at its share (CpuShare). A collective step of every rank of `world`. False, with
// `failure` said, when the ranks did not all take part within `limit`.
bool TakeHostCpuShare(MPI_Comm world, std::chrono::milliseconds limit, std::size_t& share, std::string& failure);

}  // namespace distributed
