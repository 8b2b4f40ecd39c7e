// What sysfs tells about the block device under a file system, and the drive type that follows.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/kernel/mount_info.h"
#include "platform/win32_kernel.h"

namespace platform {

// Sector size assumed when the device does not tell its own.
constexpr unsigned kDefaultSectorBytes = 512;

struct BlockDeviceFacts {
  bool known = false;      // sysfs describes the device
  bool removable = false;  // the device, or the disk it is a partition of, says removable
  bool onUsb = false;      // the device sits on a USB bus
  bool optical = false;    // an optical drive (sr*)
  unsigned logicalBlockBytes = kDefaultSectorBytes;
};

// The block device that holds a mount: its source when that is a device node, else the
// device number of the mount when it is a real one; 0 when there is none.
dev_t BlockDeviceOf(const MountEntry& mount);

// Reads /sys/dev/block/<major>:<minor> (facts of an unknown device when it is absent).
BlockDeviceFacts InspectBlockDevice(dev_t device);

// The drive type of a mounted file system given the facts of its device.
UINT ClassifyDrive(const MountEntry& mount, const BlockDeviceFacts& device);

}  // namespace platform
