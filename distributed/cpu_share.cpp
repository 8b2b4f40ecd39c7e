#include "distributed/cpu_share.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "distributed/collective_wait.h"
#include "platform/kernel/usable_cpus.h"

namespace distributed {
namespace {

constexpr std::size_t kWordBits = sizeof(unsigned long) * 8;
// Masks are read for up to this many CPUs; a mask wider still is taken as not known.
constexpr std::size_t kMaxMaskWords = (std::size_t{1} << 16) / kWordBits;

}  // namespace

CpuMask OwnCpuMask() {
  CpuMask words(1024 / kWordBits);
  // The kernel's mask is an array of unsigned long whatever its length: EINVAL says it is wider.
  while (sched_getaffinity(0, words.size() * sizeof(unsigned long), reinterpret_cast<cpu_set_t*>(words.data())) != 0) {
    if (errno != EINVAL || words.size() >= kMaxMaskWords) return {};
    words.resize(words.size() * 2);
  }
  while (!words.empty() && words.back() == 0) words.pop_back();
  return words;
}

std::size_t CpuShare(const std::vector<CpuMask>& masks, std::size_t mine) {
  const CpuMask& own = masks[mine];
  double share = 0;
  for (std::size_t w = 0; w < own.size(); ++w) {
    for (unsigned long bits = own[w]; bits != 0; bits &= bits - 1) {
      const unsigned long cpu = bits & (~bits + 1);  // the lowest CPU left in this word
      std::size_t holders = 0;
      for (const CpuMask& mask : masks) holders += w < mask.size() && (mask[w] & cpu) != 0 ? 1 : 0;
      share += 1.0 / static_cast<double>(holders);
    }
  }
  if (own.empty() || share == 0) return 0;
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(share)));
}

bool TakeHostCpuShare(MPI_Comm world, std::chrono::milliseconds limit, std::size_t& share, std::string& failure) {
  share = 0;
  MPI_Comm host = MPI_COMM_NULL;
  if (MPI_Comm_split_type(world, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &host) != MPI_SUCCESS) {
    failure = "the ranks of this host could not be told apart";
    return false;
  }
  int onHost = 1, me = 0;
  MPI_Comm_size(host, &onHost);
  MPI_Comm_rank(host, &me);
  CpuMask own = OwnCpuMask();
  bool done = true;
  if (onHost > 1) {
    // Every rank's mask padded to the widest, then all of them gathered on every rank.
    unsigned long words = own.size(), widest = 0;
    MPI_Request request = MPI_REQUEST_NULL;
    done = MPI_Iallreduce(&words, &widest, 1, MPI_UNSIGNED_LONG, MPI_MAX, host, &request) == MPI_SUCCESS &&
           WaitWithin(request, limit);
    std::vector<unsigned long> all;
    if (done && widest > 0) {
      own.resize(widest);  // a rank whose mask is not known sends none, and keeps no cap
      all.resize(widest * static_cast<std::size_t>(onHost));
      done = MPI_Iallgather(own.data(), static_cast<int>(widest), MPI_UNSIGNED_LONG, all.data(),
                            static_cast<int>(widest), MPI_UNSIGNED_LONG, host, &request) == MPI_SUCCESS &&
             WaitWithin(request, limit);
    }
    if (done && widest > 0) {
      std::vector<CpuMask> masks(static_cast<std::size_t>(onHost));
      for (std::size_t r = 0; r < masks.size(); ++r) masks[r].assign(all.begin() + r * widest, all.begin() + (r + 1) * widest);
      share = CpuShare(masks, static_cast<std::size_t>(me));
    }
  } else {
    share = CpuShare({own}, 0);
  }
  MPI_Comm_free(&host);
  if (!done) {
    failure = "the ranks of this host did not all say which CPUs they may use";
    return false;
  }
  if (onHost > 1) platform::SetUsableCpuLimit(share);
  return true;
}

}  // namespace distributed
