// CreateFileA, DeviceIoControl and CloseHandle: the only files that open are "\\.\name" devices
// that a test has registered; their handler answers the control calls.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/handle_table.h"
#include "platform/kernel/kernel_testing.h"
#include "platform/win32_kernel.h"

namespace {

using platform::testing::DeviceHandler;

constexpr std::string_view kDevicePrefix = "\\\\.\\";

// Device names compare without regard to case, as on Windows.
std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return folded;
}

std::map<std::string, DeviceHandler>& Registered() {
  static std::map<std::string, DeviceHandler> devices;
  return devices;
}

// An open device keeps its own copy of the handler, so unregistering cannot pull it away.
platform::HandleTable<DeviceHandler> openDevices(platform::HandleKind::Device);

}  // namespace

HANDLE CreateFileA(LPCSTR name, DWORD /*access*/, DWORD /*shareMode*/, LPSECURITY_ATTRIBUTES /*security*/,
                   DWORD /*creationDisposition*/, DWORD /*flags*/, HANDLE /*templateFile*/) {
  std::string_view path = name ? name : "";
  if (!path.starts_with(kDevicePrefix)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto device = Registered().find(Folded(path.substr(kDevicePrefix.size())));
  if (device == Registered().end()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return platform::ToHandle<HANDLE>(openDevices.Add(device->second));
}

BOOL DeviceIoControl(HANDLE device, DWORD controlCode, LPVOID inBuffer, DWORD inSize, LPVOID outBuffer,
                     DWORD outSize, LPDWORD bytesReturned, LPOVERLAPPED /*overlapped*/) {
  DeviceHandler* handler = openDevices.Find(platform::FromHandle(device));
  if (!handler) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A copy, so that a handler that opens or closes devices cannot pull itself away mid-call.
  DeviceHandler call = *handler;
  DWORD returned = 0;
  BOOL result = call(controlCode, inBuffer, inSize, outBuffer, outSize, &returned);
  if (bytesReturned) *bytesReturned = returned;
  return result;
}

BOOL CloseHandle(HANDLE object) {
  if (!openDevices.Remove(platform::FromHandle(object))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

namespace platform::testing {

void RegisterTestDevice(const std::string& name, DeviceHandler handler) {
  Registered()[Folded(name)] = std::move(handler);
}

void UnregisterTestDevices() { Registered().clear(); }

}  // namespace platform::testing
