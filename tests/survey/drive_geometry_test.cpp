#include "survey/drive_geometry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/testing.h"
#include "tests/support/temp_tree.h"

namespace survey {
namespace {

using platform::testing::RegisterTestDevice;

class DriveGeometryTest : public ::testing::Test {
 protected:
  // The hooks are shared by the whole process, and the device handler holds a pointer to this
  // fixture, so both must be undone before the next test runs.
  void TearDown() override {
    platform::testing::ResetVersionAnswer();
    platform::testing::UnregisterTestDevices();
    platform::testing::ResetDriveTable();
  }

  static void AnswerVersion(DWORD platformId, DWORD buildNumber) {
    // Zeroed first, so that the fields not set here have a known value.
    OSVERSIONINFOA info{};
    info.dwPlatformId = platformId;
    info.dwBuildNumber = buildNumber;
    platform::testing::SetVersionAnswer(info);
  }

  // A VWIN32 device that checks the request it gets and answers the given geometry, or fails
  // the call by setting the carry flag.
  void RegisterFreeSpaceDevice(bool failCall) {
    RegisterTestDevice("vwin32", [this, failCall](DWORD code, void* in, DWORD inSize, void* out,
                                                  DWORD outSize, DWORD* returned) -> BOOL {
      ++calls;
      EXPECT_EQ(code, VWIN32_DIOC_DOS_DRIVEINFO);
      EXPECT_EQ(inSize, sizeof(DIOC_REGISTERS));
      EXPECT_EQ(outSize, sizeof(DIOC_REGISTERS));
      // One register block serves as request and answer, which is why the handler can reply
      // through `registers`.
      EXPECT_EQ(in, out);
      auto* registers = static_cast<DIOC_REGISTERS*>(in);
      EXPECT_EQ(registers->reg_EAX, 0x7303u);
      EXPECT_EQ(registers->reg_ECX, 44u);
      // The carry flag is the lowest bit and must be set beforehand: a handler that returns TRUE
      // without clearing it then counts as failed.
      EXPECT_EQ(registers->reg_Flags, 1u);
      EXPECT_EQ(registers->reg_EBX, 0u);
      EXPECT_EQ(registers->reg_ESI, 0u);
      // The registers carry pointers here: EDX to the root's text, EDI to the block for the
      // answer. The text is copied, so it can be checked after the call.
      requestedRoot = reinterpret_cast<const char*>(registers->reg_EDX);
      auto* block = reinterpret_cast<unsigned char*>(registers->reg_EDI);
      const unsigned char zeros[44] = {};
      // The caller must clear the answer block before sending it.
      EXPECT_EQ(std::memcmp(block, zeros, sizeof zeros), 0);
      if (failCall) return TRUE;  // the carry flag stays set
      // Four different values, so that two fields read in the wrong order would show.
      ExtGetDskFreSpcStruc answer{};
      answer.ExtFree_SectorsPerCluster = 8;
      answer.ExtFree_BytesPerSector = 512;
      answer.ExtFree_AvailableClusters = 1234;
      answer.ExtFree_TotalClusters = 56789;
      std::memcpy(block, &answer, sizeof answer);
      registers->reg_Flags = 0;
      *returned = sizeof(DIOC_REGISTERS);
      return TRUE;
    });
  }

  // Tells a test whether the device was reached at all, and so which route was taken.
  int calls = 0;
  std::string requestedRoot;
};

// The build counts by its low 16 bits: 0x040A03E8 is far above 1001 as a whole, but its low half
// is 0x03E8 = 1000, so the answer is false. The NT family stays on the plain route even at build
// 20000.
TEST_F(DriveGeometryTest, TheVersionAnswerChoosesTheRoute) {
  const struct {
    DWORD platformId;
    DWORD build;
    bool extended;
  } cases[] = {
      {VER_PLATFORM_WIN32_WINDOWS, 1000, false},
      {VER_PLATFORM_WIN32_WINDOWS, 1001, true},
      {VER_PLATFORM_WIN32_WINDOWS, 0x040A03E8, false},  // low 16 bits 1000
      {VER_PLATFORM_WIN32_WINDOWS, 0x000103E8, false},
      {VER_PLATFORM_WIN32_NT, 1001, false},
      {VER_PLATFORM_WIN32_NT, 20000, false},
  };
  for (const auto& c : cases) {
    AnswerVersion(c.platformId, c.build);
    EXPECT_EQ(UseExtendedFreeSpace(), c.extended) << c.platformId << " build " << c.build;
  }
  // With no version to be had, the plain route is the fallback.
  platform::testing::SetVersionFailure();
  EXPECT_FALSE(UseExtendedFreeSpace());
  platform::testing::ResetVersionAnswer();
  EXPECT_FALSE(UseExtendedFreeSpace());  // Linux answers the NT family
}

TEST_F(DriveGeometryTest, QueryExtFreeSpaceSendsTheRegisterBlockAndReadsTheAnswer) {
  RegisterFreeSpaceDevice(false);
  std::uint32_t sectors = 0, bytes = 0, free = 0, total = 0;
  EXPECT_TRUE(QueryExtFreeSpace("C:\\", sectors, bytes, free, total));
  EXPECT_EQ(requestedRoot, "C:\\");
  EXPECT_EQ(sectors, 8u);
  EXPECT_EQ(bytes, 512u);
  EXPECT_EQ(free, 1234u);
  EXPECT_EQ(total, 56789u);
}

TEST_F(DriveGeometryTest, AFailedExtendedQueryWritesNothing) {
  // Distinct starting values, so that a write to any of the four during the three failures below
  // would be seen at the end.
  std::uint32_t sectors = 1, bytes = 2, free = 3, total = 4;
  EXPECT_FALSE(QueryExtFreeSpace("C:\\", sectors, bytes, free, total));  // no device

  RegisterFreeSpaceDevice(true);
  EXPECT_FALSE(QueryExtFreeSpace("C:\\", sectors, bytes, free, total));  // carry set
  // Shows that the refusal came from the device's answer and not from a device that was not found.
  EXPECT_EQ(calls, 1);

  // Takes the carry-setting device away, so that the last query meets the handler that returns
  // FALSE.
  platform::testing::UnregisterTestDevices();
  RegisterTestDevice("vwin32", [](DWORD, void*, DWORD, void*, DWORD, DWORD*) -> BOOL { return FALSE; });
  EXPECT_FALSE(QueryExtFreeSpace("C:\\", sectors, bytes, free, total));  // the call fails
  EXPECT_EQ(sectors, 1u);
  EXPECT_EQ(bytes, 2u);
  EXPECT_EQ(free, 3u);
  EXPECT_EQ(total, 4u);
}

TEST_F(DriveGeometryTest, ReadDriveGeometryTakesTheRouteTheVersionNames) {
  test_support::TempTree tree;
  // The letter leads to a real folder, so the plain route has a file system to ask, while the
  // suffix sets the drive type.
  platform::testing::SetDriveTable("D=" + tree.Root() + ",removable");
  RegisterFreeSpaceDevice(false);

  DriveSurvey survey;
  SetDriveLetter(survey, 'D');
  AnswerVersion(VER_PLATFORM_WIN32_WINDOWS, 1001);
  ReadDriveGeometry(survey);
  EXPECT_EQ(survey.driveType, DRIVE_REMOVABLE);
  EXPECT_EQ(requestedRoot, "D:\\");
  EXPECT_EQ(survey.totalClusters, 56789u);

  // The plain route: the values of the file system that holds the folder.
  DWORD sectors = 0, bytes = 0, free = 0, total = 0;
  // Asked directly for comparison. Free clusters are not compared afterwards, as other writers on
  // the same file system can change them between the two calls.
  ASSERT_TRUE(GetDiskFreeSpaceA("D:\\", &sectors, &bytes, &free, &total));
  AnswerVersion(VER_PLATFORM_WIN32_WINDOWS, 1000);
  ReadDriveGeometry(survey);
  // Still 1 from the first read: the device stays registered, but build 1000 must not reach it.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(survey.sectorsPerCluster, sectors);
  EXPECT_EQ(survey.bytesPerSector, bytes);
  EXPECT_EQ(survey.totalClusters, total);
}

TEST_F(DriveGeometryTest, AFailedQueryKeepsTheLastDrivesValues) {
  test_support::TempTree tree;
  platform::testing::SetDriveTable("D=" + tree.Root());
  DriveSurvey survey;
  SetDriveLetter(survey, 'D');
  ReadDriveGeometry(survey);
  // A copy, since the same survey is read into again below.
  const DriveSurvey first = survey;
  // Without this, figures that were zero from the start could not be told from figures kept.
  ASSERT_NE(first.totalClusters, 0u);

  SetDriveLetter(survey, 'Q');  // no such drive
  ReadDriveGeometry(survey);
  // The type does follow the new letter, so after a failed query it describes Q while the cluster
  // figures still belong to D.
  EXPECT_EQ(survey.driveType, DRIVE_NO_ROOT_DIR);
  EXPECT_EQ(survey.sectorsPerCluster, first.sectorsPerCluster);
  EXPECT_EQ(survey.bytesPerSector, first.bytesPerSector);
  EXPECT_EQ(survey.freeClusters, first.freeClusters);
  EXPECT_EQ(survey.totalClusters, first.totalClusters);
}

}  // namespace
}  // namespace survey
