// The resources of one module (the program, or a test's own script), as compiled data.
#pragma once

#include <span>

#include "platform/resources/dialog_template.h"
#include "platform/resources/icon_image.h"
#include "platform/resources/resource_name.h"
#include "platform/resources/version_block.h"
#include "platform/win32_resources.h"

namespace platform {

// Set in the flags of the last entry of an accelerator table, as the compiled table marks its end.
constexpr BYTE kAcceleratorEndMark = 0x80;

struct IconResource {
  ResourceName name;
  IconImage image;  // the group's 32 x 32 image
};

struct AcceleratorResource {
  ResourceName name;
  std::span<const ACCEL> entries;  // in script order, the last one carrying kAcceleratorEndMark
};

struct DialogResource {
  ResourceName name;
  DialogTemplate dialog;
};

struct ResourceModule {
  std::span<const IconResource> icons;
  std::span<const AcceleratorResource> accelerators;
  std::span<const DialogResource> dialogs;
  const VersionBlock* version = nullptr;  // null when the script has no VERSIONINFO
};

}  // namespace platform
