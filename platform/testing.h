// The layer's test seams, for tests only: drive table, heap failures, version answer,
// test devices, and the headless display with input injection and pixel snapshots.
#pragma once

#include "platform/kernel/kernel_testing.h"
#include "platform/display/display_testing.h"
