/*
 * Drives the Win32 device calls from open to close: CreateFileA on a "\\.\name" path,
 * DeviceIoControl on the handle, then CloseHandle. A device exists for CreateFileA once a callback
 * is registered under its name, and control calls on the open handle are answered by that
 * callback. Registration has to come before the open, but dropping it leaves a handle that is
 * already open working. The registrations are shared between tests, so the fixture drops them
 * after each one.
 */
#include <gtest/gtest.h>

#include "platform/testing.h"
#include "platform/win32.h"

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::testing::UnregisterTestDevices(); }
};

TEST_F(DeviceTest, OnlyRegisteredDevicesOpen) {
  // Cleared first so that the error read below can only come from the failed open.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(CreateFileA("\\\\.\\vwin32", 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(CreateFileA("/etc/passwd", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateFileA(nullptr, 0, 0, nullptr, 0, 0, nullptr), INVALID_HANDLE_VALUE);
}

TEST_F(DeviceTest, ARegisteredDeviceAnswersControlCalls) {
  DIOC_REGISTERS seen{};
  platform::testing::RegisterTestDevice(
      "vwin32", [&](DWORD code, void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned) -> BOOL {
        // The callback answers one code with one structure size. That is why code 99 further down
        // fails although the device is open.
        if (code != VWIN32_DIOC_DOS_DRIVEINFO || inSize != sizeof(DIOC_REGISTERS) || outSize != inSize)
          return FALSE;
        seen = *static_cast<DIOC_REGISTERS*>(in);
        static_cast<DIOC_REGISTERS*>(out)->reg_Flags = 0;
        *returned = outSize;
        return TRUE;
      });
  // Registered as "vwin32" and opened as "VWIN32": letter case does not matter in device names.
  HANDLE device = CreateFileA("\\\\.\\VWIN32", 0, 0, nullptr, 0, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE);

  DIOC_REGISTERS registers{};
  registers.reg_EAX = 0x7303;
  // Starts at 1, so the 0 expected later proves that the callback's output reached the caller.
  registers.reg_Flags = 1;
  DWORD returned = 0;
  ASSERT_TRUE(DeviceIoControl(device, VWIN32_DIOC_DOS_DRIVEINFO, &registers, sizeof registers, &registers,
                              sizeof registers, &returned, nullptr));
  EXPECT_EQ(seen.reg_EAX, 0x7303u);
  EXPECT_EQ(registers.reg_Flags, 0u);
  EXPECT_EQ(returned, sizeof registers);
  EXPECT_FALSE(DeviceIoControl(device, 99, &registers, sizeof registers, &registers, sizeof registers,
                               &returned, nullptr));

  EXPECT_TRUE(CloseHandle(device));
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(DeviceIoControl(device, VWIN32_DIOC_DOS_DRIVEINFO, &registers, sizeof registers, &registers,
                               sizeof registers, &returned, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(device));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST_F(DeviceTest, AnOpenDeviceOutlivesItsRegistration) {
  platform::testing::RegisterTestDevice(
      "dev", [](DWORD, void*, DWORD, void*, DWORD, DWORD*) -> BOOL { return TRUE; });
  HANDLE device = CreateFileA("\\\\.\\dev", 0, 0, nullptr, 0, 0, nullptr);
  ASSERT_NE(device, INVALID_HANDLE_VALUE);
  platform::testing::UnregisterTestDevices();
  EXPECT_TRUE(DeviceIoControl(device, 1, nullptr, 0, nullptr, 0, nullptr, nullptr));
  EXPECT_TRUE(CloseHandle(device));
  EXPECT_EQ(CreateFileA("\\\\.\\dev", 0, 0, nullptr, 0, 0, nullptr), INVALID_HANDLE_VALUE);
}

}  // namespace
