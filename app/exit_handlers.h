// Clean-up actions of the program's global objects, registered as each object is constructed
// and run in the reverse order when the program ends.
#pragma once

namespace app {

// Adds `handler` to the list; registration happens during static construction.
void AddExitHandler(void (*handler)());

// Runs the registered handlers, last registered first, once; later calls do nothing. The entry
// point's caller runs them as soon as the program's run is over, while the platform layer's own
// tables still exist, so that releasing a font or a block never touches a finished table.
void RunExitHandlers();

}  // namespace app
