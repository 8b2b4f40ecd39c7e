/*
 * Checks GetVersionExA: its default answer, its refusal of bad arguments, and the answers a test
 * can impose through platform::testing. An imposed answer or failure stays in force across calls,
 * so the fixture resets it after each test. Callers must fill in the size field first, which Sized
 * does.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/testing.h"
#include "platform/win32.h"

namespace {

class VersionTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::testing::ResetVersionAnswer(); }
  static OSVERSIONINFOA Sized() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    return info;
  }
};

TEST_F(VersionTest, AnswersTheNtFamilyByDefault) {
  OSVERSIONINFOA info = Sized();
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(info.dwOSVersionInfoSize, 148u);
}

TEST_F(VersionTest, RefusesAWrongSizeField) {
  OSVERSIONINFOA info = Sized();
  info.dwOSVersionInfoSize = 156;
  // An arbitrary marker: finding it unchanged below shows that a refused call does not write this
  // field.
  info.dwPlatformId = 77;
  EXPECT_FALSE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, 77u);
  EXPECT_FALSE(GetVersionExA(nullptr));
}

TEST_F(VersionTest, TheSeamSetsTheAnswerOrAFailure) {
  OSVERSIONINFOA wanted{};
  wanted.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
  wanted.dwMajorVersion = 4;
  wanted.dwMinorVersion = 10;
  // The high word repeats the version, 0x04 for major 4 and 0x0A for minor 10; the low word holds
  // the build, 1001, which is why the check below masks with 0xFFFF.
  wanted.dwBuildNumber = 0x040A0000 | 1001;
  std::strcpy(wanted.szCSDVersion, " A ");
  platform::testing::SetVersionAnswer(wanted);
  OSVERSIONINFOA info = Sized();
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
  EXPECT_EQ(info.dwBuildNumber & 0xFFFF, 1001u);
  EXPECT_STREQ(info.szCSDVersion, " A ");
  // `wanted` left its own size field at zero, and that zero must not reach the caller.
  EXPECT_EQ(info.dwOSVersionInfoSize, 148u);

  platform::testing::SetVersionFailure();
  info = Sized();
  EXPECT_FALSE(GetVersionExA(&info));

  platform::testing::ResetVersionAnswer();
  info = Sized();
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
}

}  // namespace
