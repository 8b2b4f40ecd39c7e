/*
 * Traces a mount to its block device and derives a drive type from it. BlockDeviceOf yields a
 * device number, InspectBlockDevice turns that into facts from sysfs, and ClassifyDrive weighs
 * those facts against the file system type. A failed lookup leaves the default facts in place
 * instead of reporting an error.
 */
#include "platform/kernel/block_device.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {
namespace {

bool ReadUnsigned(const std::string& file, unsigned& value) {
  std::ifstream in(file);
  std::string text;
  if (!(in >> text)) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole word must be a number: "12x" fails, though `value` already holds 12 by then.
  return error == std::errc() && end == text.data() + text.size();
}

std::string CanonicalPath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return {};
  std::string result(resolved);
  std::free(resolved);
  return result;
}

// A device attribute of a partition lives on the disk it belongs to, one folder up.
bool ReadDeviceAttribute(const std::string& deviceFolder, const std::string& attribute, unsigned& value) {
  return ReadUnsigned(deviceFolder + "/" + attribute, value) ||
         ReadUnsigned(deviceFolder + "/../" + attribute, value);
}

}  // namespace

dev_t BlockDeviceOf(const MountEntry& mount) {
  struct stat node;
  if (mount.source.starts_with("/dev/") && stat(mount.source.c_str(), &node) == 0 && S_ISBLK(node.st_mode)) {
    // st_rdev is the device the node stands for; st_dev would be the file system holding the node.
    return node.st_rdev;
  }
  // Major 0 marks numbers the kernel gives to mounts without a block device.
  if (mount.deviceMajor != 0) return makedev(mount.deviceMajor, mount.deviceMinor);
  return 0;
}

BlockDeviceFacts InspectBlockDevice(dev_t device) {
  BlockDeviceFacts facts;
  if (device == 0) return facts;
  std::string folder =
      CanonicalPath("/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device)));
  if (folder.empty()) return facts;
  facts.known = true;

  unsigned value = 0;
  facts.removable = ReadDeviceAttribute(folder, "removable", value) && value != 0;
  // Needs the resolved path: the /sys/dev/block entry is a link whose own name shows no bus.
  facts.onUsb = folder.find("/usb") != std::string::npos;
  std::string name = folder.substr(folder.rfind('/') + 1);
  facts.optical = name.starts_with("sr");
  if (ReadDeviceAttribute(folder, "queue/logical_block_size", value) && value != 0) {
    facts.logicalBlockBytes = value;
  }
  return facts;
}

UINT ClassifyDrive(const MountEntry& mount, const BlockDeviceFacts& device) {
  if (mount.fsType.empty()) return DRIVE_UNKNOWN;
  if (mount.fsType == "tmpfs" || mount.fsType == "ramfs") return DRIVE_RAMDISK;
  if (IsNetworkFileSystem(mount.fsType)) return DRIVE_REMOTE;
  // Tested before removable, so a USB optical drive answers DRIVE_CDROM.
  if (mount.fsType == "iso9660" || mount.fsType == "udf" || device.optical) return DRIVE_CDROM;
  if (device.removable || device.onUsb) return DRIVE_REMOVABLE;
  return DRIVE_FIXED;
}

}  // namespace platform
