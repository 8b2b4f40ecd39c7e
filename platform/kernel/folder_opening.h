// Opening the folders of a drive so that a walk cannot be steered off the drive.
//
// A folder named by a path can be swapped for a symbolic link between the moment its parent is
// listed and the moment it is opened, and a walk that followed the link would survey somewhere
// else. So every folder is opened beneath the descriptor of its drive's root, and the kernel
// refuses any symbolic link and any mount crossing on the way: a folder swapped meanwhile fails
// to open (as vanished) instead of being followed. Where the kernel cannot resolve that way, the
// path is opened one name at a time, each without following a link and checked to lie on the
// root's device. Entries are then statted relative to the folder's descriptor.
#pragma once

#include <string>
#include <string_view>

#include "platform/kernel/drive_table.h"

namespace platform {

// Opens the folder `relative` ('/'-separated names below the root; empty for the root itself)
// beneath the root folder open at `rootFd`: a descriptor of its own, or -1 with errno set.
// ELOOP, EXDEV or ENOTDIR mean that something else stands where the folder was.
int OpenFolderBeneath(int rootFd, std::string_view relative);

// The descriptor of a drive's root for the folders of one search or walk. While a walk holds the
// roots (see HoldDriveRoots), a root is opened once and kept until the walk ends, so all of its
// folders are opened beneath one and the same root; otherwise each use opens the root anew and
// closing gives it back.
class DriveRoot {
 public:
  explicit DriveRoot(const Drive& drive);
  ~DriveRoot();
  DriveRoot(const DriveRoot&) = delete;
  DriveRoot& operator=(const DriveRoot&) = delete;

  int Fd() const { return fd_; }  // -1 when the root could not be opened; errno of that in Error
  int Error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  bool owned_ = false;
};

// While held (calls nest), drive roots opened for searches are kept; the last release closes
// them. For the thread that uses the file services; the readers ahead of a walk use the
// descriptors it took.
void HoldDriveRoots();
void ReleaseDriveRoots();

}  // namespace platform
