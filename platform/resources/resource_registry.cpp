/*
 * Keeps a process-wide table from instance handles to compiled resource modules and answers
 * lookups from it. Each lookup first picks a module through FindResourceModule, then searches that
 * module's own list. Only pointers are stored, so results point into the module's data and not
 * into the table.
 */
#include "platform/resources/resource_registry.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace platform {
namespace {

// Borrows the module; dropping a registration frees nothing.
struct Registration {
  HINSTANCE instance;
  const ResourceModule* module;
};

// Built on first use, so that modules registering themselves during static initialisation
// find it ready whatever the order of initialisation.
struct Registry {
  const ResourceModule* program = nullptr;
  std::vector<Registration> modules;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The first match in list order wins, so a later duplicate name is never reached.
template <class Resource>
const Resource* FindByName(std::span<const Resource> resources, LPCSTR name) {
  for (const Resource& resource : resources) {
    if (resource.name.Matches(name)) return &resource;
  }
  return nullptr;
}

}  // namespace

bool RegisterProgramResources(const ResourceModule& module) {
  // A second call replaces the program's module.
  TheRegistry().program = &module;
  return true;
}

void RegisterResourceModule(HINSTANCE instance, const ResourceModule& module) {
  assert(instance != nullptr);
  // Removing the old entry first keeps at most one per instance; otherwise the search would stop
  // at the older one.
  UnregisterResourceModule(instance);
  TheRegistry().modules.push_back({instance, &module});
}

void UnregisterResourceModule(HINSTANCE instance) {
  std::erase_if(TheRegistry().modules, [&](const Registration& r) { return r.instance == instance; });
}

const ResourceModule* FindResourceModule(HINSTANCE instance) {
  if (instance == nullptr) return nullptr;
  const Registry& registry = TheRegistry();
  for (const Registration& registration : registry.modules) {
    if (registration.instance == instance) return registration.module;
  }
  // The fallback is for the whole module: an instance with its own module does not get the
  // program's icon when its own list lacks the name.
  return registry.program;
}

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCSTR name) {
  const ResourceModule* module = FindResourceModule(instance);
  if (!module) return nullptr;
  const DialogResource* resource = FindByName(module->dialogs, name);
  return resource ? &resource->dialog : nullptr;
}

const IconImage* FindIconImage(HINSTANCE instance, LPCSTR name) {
  const ResourceModule* module = FindResourceModule(instance);
  if (!module) return nullptr;
  const IconResource* resource = FindByName(module->icons, name);
  return resource ? &resource->image : nullptr;
}

const AcceleratorResource* FindAcceleratorResource(HINSTANCE instance, LPCSTR name) {
  const ResourceModule* module = FindResourceModule(instance);
  return module ? FindByName(module->accelerators, name) : nullptr;
}

const VersionBlock* FindVersionBlock(HINSTANCE instance) {
  const ResourceModule* module = FindResourceModule(instance);
  // Null also when the module was found but has no version block.
  return module ? module->version : nullptr;
}

const char* QueryVersionString(HINSTANCE instance, const char* name) {
  const VersionBlock* block = FindVersionBlock(instance);
  return block && name ? FindVersionString(*block, name) : nullptr;
}

}  // namespace platform
