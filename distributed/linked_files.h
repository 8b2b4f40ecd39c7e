// Files of several hard links, counted once over all ranks of a distributed walk.
//
// Links of one file may lie in folders that different ranks walk, so no rank can tell alone
// whether it met a file first. Each rank keeps the linked files it meets apart (32 bytes a link,
// for the links only); at the end each file goes to an owner rank chosen by a hash of its device
// and inode, and the owner records each file once, as a walk of the whole tree would have.
#pragma once

#include <mpi.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kernel/find_files.h"
#include "survey/allocation_tally.h"
#include "survey/drive_scan.h"

namespace distributed {

class LinkedFiles {
 public:
  // What the walk's takeLinkedFile hands over.
  void Take(std::uint64_t size, const platform::FoundEntryDetails& details);

  // Collective over `comm`: sends every link taken to its file's owner, which appends each file
  // once to this rank's size list (and `allocation`, when given) and counts the further links in
  // `summary`. False, with `failure`, when not every rank took part within `limit`.
  bool Settle(MPI_Comm comm, std::chrono::milliseconds limit, survey::ScanSummary& summary,
              survey::AllocationTally* allocation, std::string& failure);

  struct Link {
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t size;
    std::uint64_t allocatedBlocks;
  };

 private:
  std::vector<Link> links_;
};

}  // namespace distributed
