// Which compiled resources belong to which instance handle, and the lookups by name.
//
// A module is registered under its instance. The program's own module is registered once as
// "the program": every non-null instance that has no module of its own finds the program's,
// so the program's resources are found under whatever instance handle it was started with.
// A null instance names the system, which has no compiled module.
#pragma once

#include "platform/resources/resource_module.h"

namespace platform {

// Registers `module` as the program's resources. The module must outlive every lookup
// (compiled modules are static data). Answers true, so it can initialise a static flag.
bool RegisterProgramResources(const ResourceModule& module);

// Registers `module` under `instance` (not null), replacing an earlier registration.
void RegisterResourceModule(HINSTANCE instance, const ResourceModule& module);
// Removes the registration under `instance`; the program's module stays.
void UnregisterResourceModule(HINSTANCE instance);

// The module that `instance` names, or null (for a null instance, or when nothing fits).
const ResourceModule* FindResourceModule(HINSTANCE instance);

// Lookups of one resource by name: MAKEINTRESOURCE(id) or a string (case-insensitive, "#n"
// for id n). Null when the instance has no such resource.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCSTR name);
const IconImage* FindIconImage(HINSTANCE instance, LPCSTR name);
const AcceleratorResource* FindAcceleratorResource(HINSTANCE instance, LPCSTR name);
const VersionBlock* FindVersionBlock(HINSTANCE instance);

// The version string `name` ("FileVersion", "ProductName", ...) of `instance`, or null.
const char* QueryVersionString(HINSTANCE instance, const char* name);

}  // namespace platform
