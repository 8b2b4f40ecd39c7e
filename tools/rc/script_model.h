// What a resource script holds, as the compiler reads it, before it is written out as C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/rc/diagnostic.h"

namespace rc {

// A resource name: an integer id, or a string (stored upper-case, as names compare
// without regard to case).
struct Name {
  bool isString = false;
  uint16_t id = 0;
  std::string text;

  bool operator==(const Name&) const = default;
  std::string Describe() const { return isString ? "\"" + text + "\"" : std::to_string(id); }
};

struct ControlItem {
  uint32_t style = 0;
  uint32_t exStyle = 0;
  uint32_t helpId = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  int32_t id = 0;
  std::string className;
  Name text;  // a string, or an ordinal for the icon of an ICON control
};

struct Dialog {
  Name name;
  bool extended = false;
  uint32_t helpId = 0;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::optional<Name> menu;
  std::string className;  // empty: the system's dialog class
  std::string caption;
  bool hasFont = false;
  uint16_t pointSize = 0;
  uint16_t weight = 0;
  uint8_t italic = 0;
  uint8_t charset = 1;  // DEFAULT_CHARSET
  std::string face;
  std::vector<ControlItem> items;
};

struct Icon {
  Name name;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, top row first
};

struct Accelerator {
  uint8_t flags = 0;  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT; 0x80 on the last entry
  uint16_t key = 0;
  uint16_t command = 0;
};

struct AcceleratorTable {
  Name name;
  std::vector<Accelerator> entries;
};

struct VersionStringTable {
  std::string key;
  std::vector<std::pair<std::string, std::string>> strings;
};

struct VersionInfo {
  Name name;
  uint16_t fileVersion[4] = {};
  uint16_t productVersion[4] = {};
  uint32_t fileFlagsMask = 0;
  uint32_t fileFlags = 0;
  uint32_t fileOs = 0;
  uint32_t fileType = 0;
  uint32_t fileSubtype = 0;
  std::vector<VersionStringTable> stringTables;
  std::vector<std::pair<uint16_t, uint16_t>> translations;  // language, code page
};

struct Script {
  std::vector<Icon> icons;
  std::vector<AcceleratorTable> accelerators;
  std::vector<Dialog> dialogs;
  std::optional<VersionInfo> version;
  std::vector<std::string> filesRead;  // files the resources were read from (icons), for dependencies
};

}  // namespace rc
