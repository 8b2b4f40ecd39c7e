/*
 * Counts a file with several hard links once, even when different ranks found its names. Take only
 * stores links locally. Settle, which every rank of the communicator must call, sends each link to
 * a rank chosen from its device and inode, so that all names of one file meet there. The receiving
 * rank drops the repeats and records the rest in its own size list, summary and tally.
 */
#include "distributed/linked_files.h"

#include <algorithm>
#include <numeric>

#include "distributed/collective_wait.h"
#include "survey/size_list.h"

namespace distributed {
namespace {

// The result depends only on device, inode and rank count, so all ranks agree on the owner without
// talking to each other.
int OwnerOf(const LinkedFiles::Link& link, int ranks) {
  // A 64-bit mix of both halves, so that inodes allocated in runs spread over the ranks.
  std::uint64_t h = link.device * 0x9E3779B97F4A7C15ull ^ link.inode;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return static_cast<int>(h % static_cast<std::uint64_t>(ranks));
}

}  // namespace

void LinkedFiles::Take(std::uint64_t size, const platform::FoundEntryDetails& details) {
  links_.push_back({details.device, details.inode, size, details.allocatedBlocks});
}

bool LinkedFiles::Settle(MPI_Comm comm, std::chrono::milliseconds limit, survey::ScanSummary& summary,
                         survey::AllocationTally* allocation, std::string& failure) {
  int ranks = 1;
  MPI_Comm_size(comm, &ranks);
  auto fail = [&failure, limit] {
    failure = "not every rank took part in counting hard links within " +
              std::to_string(limit.count() / 1000) + " s";
    return false;
  };

  // The exchange sends one contiguous run of bytes to each rank, so links must lie in order of
  // owner.
  std::sort(links_.begin(), links_.end(), [ranks](const Link& a, const Link& b) {
    return OwnerOf(a, ranks) < OwnerOf(b, ranks);
  });
  std::vector<int> sendCounts(ranks, 0), receiveCounts(ranks, 0);
  for (const Link& link : links_) sendCounts[OwnerOf(link, ranks)] += sizeof(Link);
  MPI_Request request = MPI_REQUEST_NULL;
  if (MPI_Ialltoall(sendCounts.data(), 1, MPI_INT, receiveCounts.data(), 1, MPI_INT, comm, &request) !=
          MPI_SUCCESS ||
      !WaitWithin(request, limit)) {
    return fail();
  }
  std::vector<int> sendOffsets(ranks, 0), receiveOffsets(ranks, 0);
  // Each offset is the sum of the counts before it: counts of 96, 0 and 32 bytes give offsets 0,
  // 96 and 96.
  std::exclusive_scan(sendCounts.begin(), sendCounts.end(), sendOffsets.begin(), 0);
  std::exclusive_scan(receiveCounts.begin(), receiveCounts.end(), receiveOffsets.begin(), 0);
  const int receivedBytes = receiveOffsets.back() + receiveCounts.back();
  std::vector<Link> owned(static_cast<std::size_t>(receivedBytes) / sizeof(Link));
  if (MPI_Ialltoallv(links_.data(), sendCounts.data(), sendOffsets.data(), MPI_BYTE, owned.data(),
                     receiveCounts.data(), receiveOffsets.data(), MPI_BYTE, comm, &request) != MPI_SUCCESS ||
      !WaitWithin(request, limit)) {
    return fail();
  }
  links_.clear();
  links_.shrink_to_fit();

  std::sort(owned.begin(), owned.end(), [](const Link& a, const Link& b) {
    return a.device != b.device ? a.device < b.device : a.inode < b.inode;
  });
  // Sorting made the names of one file neighbours, so comparing with the previous link is enough.
  // Three links to one inode give one size and raise `skippedLinks` by 2.
  for (std::size_t i = 0; i < owned.size(); ++i) {
    if (i > 0 && owned[i].device == owned[i - 1].device && owned[i].inode == owned[i - 1].inode) {
      ++summary.skippedLinks;
    } else if (!survey::AppendSize(owned[i].size)) {
      ++summary.filesLeftOut;
    } else if (allocation != nullptr) {
      survey::TallyFile(*allocation, owned[i].size, owned[i].allocatedBlocks);
    }
  }
  return true;
}

}  // namespace distributed
