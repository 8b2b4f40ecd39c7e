// The drive's type and cluster geometry, asked of the platform before each scan.
#pragma once

#include <cstdint>

#include "survey/drive_survey.h"

namespace survey {

// The free-space result block of the extended route (little-endian, 44 bytes, sent all zero).
struct ExtGetDskFreSpcStruc {
  std::uint16_t ExtFree_Size;
  std::uint16_t ExtFree_Level;
  std::uint32_t ExtFree_SectorsPerCluster;
  std::uint32_t ExtFree_BytesPerSector;
  std::uint32_t ExtFree_AvailableClusters;
  std::uint32_t ExtFree_TotalClusters;
  std::uint32_t ExtFree_AvailablePhysSectors;
  std::uint32_t ExtFree_TotalPhysSectors;
  std::uint32_t ExtFree_AvailableAllocationUnits;
  std::uint32_t ExtFree_TotalAllocationUnits;
  std::uint8_t ExtFree_Rsvd[8];
};
static_assert(sizeof(ExtGetDskFreSpcStruc) == 44);

// The function number of Get_ExtFreeSpace and the carry flag that marks a failed call.
constexpr std::uint32_t kGetExtFreeSpace = 0x7303;
constexpr std::uint32_t kCarryFlag = 1;

// True only on the older platform family from build 1001 on, where the extended call exists.
bool UseExtendedFreeSpace();

// Reads the four geometry values of `rootPath` through the VWIN32 device; writes them only when
// the call succeeds, and answers whether it did.
bool QueryExtFreeSpace(const char* rootPath, std::uint32_t& sectorsPerCluster,
                       std::uint32_t& bytesPerSector, std::uint32_t& freeClusters,
                       std::uint32_t& totalClusters);

// The geometry step of a scan: driveType from GetDriveTypeA, then the four cluster fields by the
// route the platform offers. A failed query leaves the four fields as they were.
void ReadDriveGeometry(DriveSurvey& survey);

}  // namespace survey
