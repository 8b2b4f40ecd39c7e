// Files, drives, heap, version and device services (implemented in platform/kernel/).
#pragma once

#include "platform/win32_base.h"

// ---- Paths ----------------------------------------------------------------------------------
// The longest path the file services accept is one byte shorter than this (Linux's PATH_MAX,
// which counts the terminator); a longer one fails with ERROR_FILENAME_EXCED_RANGE.
constexpr size_t PLATFORM_PATH_LIMIT = 4096;

// Further error codes of the file services.
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_DIRECTORY = 267;

// ---- Directory enumeration ------------------------------------------------------------------
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x00000400;

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
using LPWIN32_FIND_DATAA = WIN32_FIND_DATAA*;

// Opens a search of "X:\folder\*.*" ('*' and '?' patterns; "*.*" and "*" match every name) and
// answers its first entry, in the file system's listing order. A drive's root lists no "." and
// "..", other folders list them first. INVALID_HANDLE_VALUE when the folder cannot be listed
// (GetLastError: ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_FILENAME_EXCED_RANGE, ...) or
// nothing matches (ERROR_FILE_NOT_FOUND). Attributes: DIRECTORY, HIDDEN for a leading '.',
// READONLY when the owner may not write, REPARSE_POINT for a symbolic link (not followed; size 0;
// DIRECTORY when it points at a folder) and for a folder with another file system mounted on it,
// NORMAL when none of these; SYSTEM never. Sizes are the full 64 bits; folders have size 0.
// Names pass through as bytes. Names longer than cFileName can hold are not listed (the buffer
// is never overrun).
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
// FALSE with ERROR_NO_MORE_FILES after the last entry, ERROR_INVALID_HANDLE for a closed search.
BOOL FindNextFileA(HANDLE search, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE search);

// ---- Drives ---------------------------------------------------------------------------------
constexpr UINT DRIVE_UNKNOWN = 0;
constexpr UINT DRIVE_NO_ROOT_DIR = 1;
constexpr UINT DRIVE_REMOVABLE = 2;
constexpr UINT DRIVE_FIXED = 3;
constexpr UINT DRIVE_REMOTE = 4;
constexpr UINT DRIVE_CDROM = 5;
constexpr UINT DRIVE_RAMDISK = 6;

// Drives are the mounted file systems (C: the root, D: on the others in mount order), or the
// folders that SIZORAMA_DRIVES names. Bit 0 of the mask is A:.
DWORD GetLogicalDrives();
// The type of the drive whose root "X:\" (either case) is given; DRIVE_NO_ROOT_DIR for an unused
// letter or any other path.
UINT GetDriveTypeA(LPCSTR rootPath);
// Geometry from the file system of the root: its block as the cluster, the device's logical block
// as the sector (512 when unknown), available and total blocks clamped to 32 bits. FALSE, with
// the outputs untouched, for an unused letter or a root that cannot be read.
BOOL GetDiskFreeSpaceA(LPCSTR rootPath, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                       LPDWORD freeClusters, LPDWORD totalClusters);

// ---- Version --------------------------------------------------------------------------------
constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;  // must be sizeof(OSVERSIONINFOA), 148
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};
using LPOSVERSIONINFOA = OSVERSIONINFOA*;
static_assert(sizeof(OSVERSIONINFOA) == 148);

BOOL GetVersionExA(LPOSVERSIONINFOA info);

// ---- Devices --------------------------------------------------------------------------------
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_FLAG_DELETE_ON_CLOSE = 0x04000000;

struct SECURITY_ATTRIBUTES;
struct OVERLAPPED;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using LPOVERLAPPED = OVERLAPPED*;

// Only device names ("\\.\name") are opened, and only devices that a test has registered exist.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creationDisposition, DWORD flags, HANDLE templateFile);
BOOL DeviceIoControl(HANDLE device, DWORD controlCode, LPVOID inBuffer, DWORD inSize,
                     LPVOID outBuffer, DWORD outSize, LPDWORD bytesReturned, LPOVERLAPPED overlapped);
BOOL CloseHandle(HANDLE object);

// The register block of the VWIN32 device. On this 64-bit layer each field is pointer-sized,
// in the documented order, so that the address fields can hold addresses.
struct DIOC_REGISTERS {
  ULONG_PTR reg_EBX;
  ULONG_PTR reg_EDX;
  ULONG_PTR reg_ECX;
  ULONG_PTR reg_EAX;
  ULONG_PTR reg_EDI;
  ULONG_PTR reg_ESI;
  ULONG_PTR reg_Flags;
};
constexpr DWORD VWIN32_DIOC_DOS_DRIVEINFO = 6;

// ---- Global heap ----------------------------------------------------------------------------
// Fixed, zero-filling blocks: the handle is the block's address.
using HGLOBAL = void*;
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// Grows or shrinks a block; the new part is zero-filled and the old contents kept.
// Null (and the block untouched) on failure.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// Null on success, the block on failure.
HGLOBAL GlobalFree(HGLOBAL block);
// The bytes the block holds; 0 for what is not a block of GlobalAlloc.
SIZE_T GlobalSize(HGLOBAL block);

// ---- Shell ----------------------------------------------------------------------------------
// "open" on an address starts xdg-open with it as one argument (no shell); above 32 on success.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand);
