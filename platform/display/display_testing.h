// Test seams of the display: the headless backend, input injection and pixel snapshots.
#pragma once
