// The layer's test seams, for tests only: drive table, heap failures, version answer,
// test devices, the headless display with input injection and pixel snapshots, and the counts
// of live drawing objects and contexts.
#pragma once

#include "platform/kernel/kernel_testing.h"
#include "platform/display/display_testing.h"
#include "platform/gdi/gdi_testing.h"
