/*
 * Works out the survey figures over all ranks in two stages. While ComputeFigures runs, it hands
 * tables of cells to a callback that replaces them with their sums over the ranks, so every rank
 * must make the same sequence of calls. Each rank then packs its figures into one flat block, rank
 * 0 gathers the blocks, and it unpacks and merges them into its own. Both stages wait with the
 * same limit and report a late rank through `fail`.
 */
#include "distributed/figure_reduction.h"

#include <cstring>
#include <type_traits>
#include <vector>

#include "distributed/collective_wait.h"
#include "survey/size_list.h"

namespace distributed {
namespace {

// These types travel between ranks as raw bytes and are copied with memcpy, which is valid only
// for trivially copyable types.
static_assert(std::is_trivially_copyable_v<survey::PercentileCell>);
static_assert(std::is_trivially_copyable_v<survey::SizeShares>);
static_assert(std::is_trivially_copyable_v<survey::UnitRow>);
static_assert(std::is_trivially_copyable_v<survey::AllocationTally>);

// MPI sees a cell as opaque bytes, so the fields are added here. `length` counts cells, not bytes,
// because the datatype spans one whole cell.
void SumCells(void* in, void* inout, int* length, MPI_Datatype*) {
  const auto* from = static_cast<const survey::PercentileCell*>(in);
  auto* into = static_cast<survey::PercentileCell*>(inout);
  for (int i = 0; i < *length; ++i) {
    into[i].files += from[i].files;
    into[i].bytes += from[i].bytes;
  }
}

constexpr std::size_t kHistogramBytes = survey::kHistogramBucketCount * sizeof(std::uint64_t);

// One rank's figures as bytes: the shares, the tally (flag and value), the histogram's counts
// and the unit rows.
std::vector<char> Pack(const survey::SurveyFigures& figures) {
  // The block's length varies only with the number of unit rows, so ranks with equally many rows
  // send equally long blocks, as the gather's single size requires.
  const std::size_t unitBytes = figures.units.size() * sizeof(survey::UnitRow);
  std::vector<char> bytes(sizeof(survey::SizeShares) + 1 + sizeof(survey::AllocationTally) + kHistogramBytes +
                          unitBytes);
  char* at = bytes.data();
  std::memcpy(at, &figures.shares, sizeof(survey::SizeShares));
  at += sizeof(survey::SizeShares);
  *at++ = figures.allocation ? 1 : 0;
  // An absent tally still fills its place with a default one, which keeps the later offsets fixed;
  // the flag before it tells Unpack to ignore it.
  const survey::AllocationTally tally = figures.allocation.value_or(survey::AllocationTally{});
  std::memcpy(at, &tally, sizeof tally);
  at += sizeof tally;
  std::memcpy(at, figures.histogram.counts.data(), kHistogramBytes);
  at += kHistogramBytes;
  if (unitBytes != 0) std::memcpy(at, figures.units.data(), unitBytes);
  return bytes;
}

// Reads the fields in exactly the order Pack wrote them. The block carries no row count, so the
// caller supplies `unitCount`.
survey::SurveyFigures Unpack(const char* at, std::size_t unitCount) {
  survey::SurveyFigures figures;
  std::memcpy(&figures.shares, at, sizeof(survey::SizeShares));
  at += sizeof(survey::SizeShares);
  const bool measured = *at++ != 0;
  survey::AllocationTally tally;
  std::memcpy(&tally, at, sizeof tally);
  at += sizeof tally;
  if (measured) figures.allocation = tally;
  std::memcpy(figures.histogram.counts.data(), at, kHistogramBytes);
  at += kHistogramBytes;
  figures.units.resize(unitCount);
  if (unitCount != 0) std::memcpy(figures.units.data(), at, unitCount * sizeof(survey::UnitRow));
  return figures;
}

}  // namespace

void ReduceFigures(MPI_Comm comm, std::chrono::milliseconds limit, const survey::DriveSurvey& drive,
                   std::span<const unsigned> unitShifts, const std::optional<survey::AllocationTally>& allocation,
                   const std::function<void(const std::string&)>& fail, survey::SurveyFigures& figures) {
  int rank = 0, ranks = 1;
  MPI_Comm_rank(comm, &rank);
  MPI_Comm_size(comm, &ranks);
  const std::string late = "not every rank took part in working out the figures within " +
                           std::to_string(limit.count() / 1000) + " s";

  MPI_Datatype cellType;
  MPI_Type_contiguous(sizeof(survey::PercentileCell), MPI_BYTE, &cellType);
  MPI_Type_commit(&cellType);
  MPI_Op sumCells;
  // The 1 declares the operation commutative, which leaves MPI free to combine the ranks' cells in
  // any order.
  MPI_Op_create(&SumCells, 1, &sumCells);
  std::vector<survey::PercentileCell> sums;
  const survey::PercentileCombiner combine = [&](std::span<survey::PercentileCell> cells) {
    sums.resize(cells.size());
    MPI_Request request = MPI_REQUEST_NULL;
    if (MPI_Iallreduce(cells.data(), sums.data(), static_cast<int>(cells.size()), cellType, sumCells, comm,
                       &request) != MPI_SUCCESS ||
        !WaitWithin(request, limit)) {
      fail(late);
    }
    // The totals go back over the caller's cells, so each rank continues from the same numbers.
    std::copy(sums.begin(), sums.end(), cells.begin());
  };
  figures = survey::ComputeFigures(drive, survey::sizeList, unitShifts, allocation, combine);
  MPI_Op_free(&sumCells);
  MPI_Type_free(&cellType);

  const std::vector<char> mine = Pack(figures);
  const int packedSize = static_cast<int>(mine.size());
  // Only rank 0 receives. With 3 ranks and blocks of 500 bytes it needs 1500, and rank 2's block
  // starts at byte 1000.
  std::vector<char> all(rank == 0 ? mine.size() * static_cast<std::size_t>(ranks) : 0);
  MPI_Request request = MPI_REQUEST_NULL;
  if (MPI_Igather(mine.data(), packedSize, MPI_BYTE, all.data(), packedSize, MPI_BYTE, 0, comm, &request) !=
          MPI_SUCCESS ||
      !WaitWithin(request, limit)) {
    fail(late);
  }
  if (rank != 0) return;
  // Starts at 1 because `figures` already holds rank 0's own part.
  for (int r = 1; r < ranks; ++r) {
    survey::MergeFigures(figures, Unpack(all.data() + static_cast<std::size_t>(r) * mine.size(), figures.units.size()));
  }
}

}  // namespace distributed
