// Test seams of the kernel services. All are off by default; reached through platform/testing.h.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/win32_kernel.h"

namespace platform::testing {

// Replaces the drive table with `drives`, in the syntax of SIZORAMA_DRIVES
// ("D=/abs/folder[,fixed|removable|remote|cdrom|ramdisk];E=..."). Malformed entries, and folders
// that are not directories, are reported on standard error and skipped.
void SetDriveTable(std::string_view drives);
// Forgets a table set by SetDriveTable: the next query builds it again from the environment.
void ResetDriveTable();

// Makes the n-th heap allocation or growth from now on fail (1 = the next one); 0 turns it off.
void FailNthAllocation(int n);

// Makes GetVersionExA answer `info` (its size field is ignored), or fail.
void SetVersionAnswer(const OSVERSIONINFOA& info);
void SetVersionFailure();
void ResetVersionAnswer();

// A device reachable as CreateFileA("\\.\name"): the handler answers DeviceIoControl calls.
using DeviceHandler = std::function<BOOL(DWORD controlCode, void* inBuffer, DWORD inSize, void* outBuffer,
                                         DWORD outSize, DWORD* bytesReturned)>;
void RegisterTestDevice(const std::string& name, DeviceHandler handler);
void UnregisterTestDevices();

// Makes FolderReadAhead scopes start `threads` readers (0: none, so nothing is read ahead)
// instead of one per core; Reset goes back to one per core.
void SetReadAheadThreads(size_t threads);
void ResetReadAheadThreads();
// Makes read-aheads started from now on hold at most `listings` listings at once, so that tests
// see listings let go of for nearer ones without walking huge trees.
void SetReadAheadListingsHeld(size_t listings);
void ResetReadAheadListingsHeld();

// Makes every part of a folder listing hold at most `entries` entries (0: the usual amount), so
// that tests see folders read in parts without making huge ones.
void SetListingPartEntries(size_t entries);

// Makes folders open one name at a time, as where the kernel cannot resolve a whole path beneath
// a root (false: the one-call form again).
void OpenFoldersNameByName(bool nameByName);

}  // namespace platform::testing
