/*
 * Defines the shared instance handle, which stays null until it is assigned.
 */
#include "framework/app_instance.h"

HINSTANCE AppInstance = nullptr;
