#include "tools/rc/code_writer.h"

#include <cstdio>
#include <sstream>

namespace rc {
namespace {

std::string Hex(uint32_t value, int digits = 8) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
  return buffer;
}

std::string NameInitializer(const Name& name) {
  if (name.isString) return "{.id = 0, .text = " + CppString(name.text) + "}";
  return "{.id = " + std::to_string(name.id) + ", .text = nullptr}";
}

void WriteIcons(std::ostringstream& out, const Script& script) {
  for (size_t i = 0; i < script.icons.size(); ++i) {
    const Icon& icon = script.icons[i];
    out << "constexpr uint32_t kIcon" << i << "Pixels[] = {";
    for (size_t p = 0; p < icon.argb.size(); ++p) {
      out << (p % 8 == 0 ? "\n    " : " ") << Hex(icon.argb[p]) << ",";
    }
    out << "\n};\n\n";
  }
  if (script.icons.empty()) return;
  out << "constexpr platform::IconResource kIcons[] = {\n";
  for (size_t i = 0; i < script.icons.size(); ++i) {
    const Icon& icon = script.icons[i];
    out << "    {.name = " << NameInitializer(icon.name) << ", .image = {.width = " << icon.width
        << ", .height = " << icon.height << ", .argb = kIcon" << i << "Pixels}},\n";
  }
  out << "};\n\n";
}

void WriteAccelerators(std::ostringstream& out, const Script& script) {
  for (size_t i = 0; i < script.accelerators.size(); ++i) {
    const AcceleratorTable& table = script.accelerators[i];
    if (table.entries.empty()) continue;
    out << "constexpr ACCEL kAccelerators" << i << "[] = {\n";
    for (const Accelerator& entry : table.entries) {
      out << "    {.fVirt = " << Hex(entry.flags, 2) << ", .key = " << entry.key << ", .cmd = " << entry.command << "},\n";
    }
    out << "};\n\n";
  }
  if (script.accelerators.empty()) return;
  out << "constexpr platform::AcceleratorResource kAcceleratorTables[] = {\n";
  for (size_t i = 0; i < script.accelerators.size(); ++i) {
    const AcceleratorTable& table = script.accelerators[i];
    out << "    {.name = " << NameInitializer(table.name) << ", .entries = ";
    if (table.entries.empty()) {
      out << "{}";
    } else {
      out << "kAccelerators" << i;
    }
    out << "},\n";
  }
  out << "};\n\n";
}

void WriteDialogs(std::ostringstream& out, const Script& script) {
  for (size_t i = 0; i < script.dialogs.size(); ++i) {
    const Dialog& dialog = script.dialogs[i];
    if (dialog.items.empty()) continue;
    out << "constexpr platform::DialogItem kDialog" << i << "Items[] = {\n";
    for (const ControlItem& item : dialog.items) {
      out << "    {.style = " << Hex(item.style) << ", .exStyle = " << Hex(item.exStyle) << ", .helpId = " << item.helpId
          << ", .x = " << item.x << ", .y = " << item.y << ", .cx = " << item.cx << ", .cy = " << item.cy
          << ", .id = " << item.id << ", .className = " << CppString(item.className)
          << ", .text = " << NameInitializer(item.text) << "},\n";
    }
    out << "};\n\n";
  }
  if (script.dialogs.empty()) return;
  out << "constexpr platform::DialogResource kDialogs[] = {\n";
  for (size_t i = 0; i < script.dialogs.size(); ++i) {
    const Dialog& d = script.dialogs[i];
    out << "    {.name = " << NameInitializer(d.name) << ",\n"
        << "     .dialog = {.extended = " << (d.extended ? "true" : "false") << ", .helpId = " << d.helpId
        << ", .style = " << Hex(d.style) << ", .exStyle = " << Hex(d.exStyle) << ",\n"
        << "                .x = " << d.x << ", .y = " << d.y << ", .cx = " << d.cx << ", .cy = " << d.cy
        << ", .menu = " << (d.menu ? NameInitializer(*d.menu) : "{.id = 0, .text = nullptr}") << ",\n"
        << "                .className = " << (d.className.empty() ? "nullptr" : CppString(d.className))
        << ", .caption = " << CppString(d.caption) << ",\n"
        << "                .hasFont = " << (d.hasFont ? "true" : "false") << ", .font = {.pointSize = " << d.pointSize
        << ", .weight = " << d.weight << ", .italic = " << static_cast<int>(d.italic)
        << ", .charset = " << static_cast<int>(d.charset) << ", .face = " << CppString(d.face) << "},\n"
        << "                .items = ";
    if (d.items.empty()) {
      out << "{}";
    } else {
      out << "kDialog" << i << "Items";
    }
    out << "}},\n";
  }
  out << "};\n\n";
}

void WriteVersion(std::ostringstream& out, const Script& script) {
  if (!script.version) return;
  const VersionInfo& v = *script.version;
  for (size_t i = 0; i < v.stringTables.size(); ++i) {
    if (v.stringTables[i].strings.empty()) continue;
    out << "constexpr platform::VersionString kVersionStrings" << i << "[] = {\n";
    for (const auto& [key, value] : v.stringTables[i].strings) {
      out << "    {.key = " << CppString(key) << ", .value = " << CppString(value) << "},\n";
    }
    out << "};\n\n";
  }
  if (!v.stringTables.empty()) {
    out << "constexpr platform::VersionStringTable kVersionStringTables[] = {\n";
    for (size_t i = 0; i < v.stringTables.size(); ++i) {
      out << "    {.key = " << CppString(v.stringTables[i].key) << ", .strings = ";
      if (v.stringTables[i].strings.empty()) {
        out << "{}";
      } else {
        out << "kVersionStrings" << i;
      }
      out << "},\n";
    }
    out << "};\n\n";
  }
  if (!v.translations.empty()) {
    out << "constexpr platform::VersionTranslation kVersionTranslations[] = {\n";
    for (const auto& [language, codePage] : v.translations) {
      out << "    {.language = " << Hex(language, 4) << ", .codePage = " << codePage << "},\n";
    }
    out << "};\n\n";
  }
  auto parts = [](const uint16_t (&p)[4]) {
    return "{" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
           std::to_string(p[3]) + "}";
  };
  out << "constexpr platform::VersionBlock kVersion = {\n"
      << "    .fileVersion = " << parts(v.fileVersion) << ",\n"
      << "    .productVersion = " << parts(v.productVersion) << ",\n"
      << "    .fileFlagsMask = " << Hex(v.fileFlagsMask) << ",\n"
      << "    .fileFlags = " << Hex(v.fileFlags) << ",\n"
      << "    .fileOs = " << Hex(v.fileOs) << ",\n"
      << "    .fileType = " << Hex(v.fileType) << ",\n"
      << "    .fileSubtype = " << Hex(v.fileSubtype) << ",\n"
      << "    .stringTables = " << (v.stringTables.empty() ? "{}" : "kVersionStringTables") << ",\n"
      << "    .translations = " << (v.translations.empty() ? "{}" : "kVersionTranslations") << ",\n"
      << "};\n\n";
}

}  // namespace

std::string CppString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\%03o", c);
      out += buffer;
    }
  }
  return out + "\"";
}

std::string WriteHeader(const OutputNames& names) {
  std::ostringstream out;
  out << "// Generated by sizorama-rc from " << names.scriptName << ". Do not edit.\n"
      << "#pragma once\n\n"
      << "#include \"platform/resources/resource_module.h\"\n\n"
      << "// The resources compiled from " << names.scriptName << ".\n"
      << "const platform::ResourceModule& " << names.functionName << "();\n";
  return out.str();
}

std::string WriteSource(const Script& script, const OutputNames& names) {
  std::ostringstream out;
  out << "// Generated by sizorama-rc from " << names.scriptName << ". Do not edit.\n"
      << "#include \"" << names.headerName << "\"\n\n"
      << "#include <cstdint>\n\n";
  if (names.program) out << "#include \"platform/resources/resource_registry.h\"\n\n";
  out << "namespace {\n\n";
  WriteIcons(out, script);
  WriteAccelerators(out, script);
  WriteDialogs(out, script);
  WriteVersion(out, script);
  out << "constexpr platform::ResourceModule kModule = {\n"
      << "    .icons = " << (script.icons.empty() ? "{}" : "kIcons") << ",\n"
      << "    .accelerators = " << (script.accelerators.empty() ? "{}" : "kAcceleratorTables") << ",\n"
      << "    .dialogs = " << (script.dialogs.empty() ? "{}" : "kDialogs") << ",\n"
      << "    .version = " << (script.version ? "&kVersion" : "nullptr") << ",\n"
      << "};\n\n";
  if (names.program) {
    out << "// The program's resources are found under any instance handle from the start.\n"
        << "[[maybe_unused]] const bool kRegistered = platform::RegisterProgramResources(kModule);\n\n";
  }
  out << "}  // namespace\n\n"
      << "const platform::ResourceModule& " << names.functionName << "() { return kModule; }\n";
  return out.str();
}

std::string WriteDepfile(const std::string& target, const std::vector<std::string>& dependencies) {
  auto escape = [](const std::string& path) {
    std::string out;
    for (char c : path) {
      if (c == ' ' || c == '#') out += '\\';
      if (c == '$') out += '$';
      out += c;
    }
    return out;
  };
  std::string out = escape(target) + ":";
  for (const std::string& dependency : dependencies) out += " \\\n  " + escape(dependency);
  return out + "\n";
}

}  // namespace rc
