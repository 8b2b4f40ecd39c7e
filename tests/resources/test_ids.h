// Ids of the test resource script, included by the script and by the tests.
#pragma once

#define IDI_TEST 201
#define IDR_TEST_KEYS 202
#define IDD_EVERY_CONTROL 203
#define IDC_CUSTOM 3000
#define IDC_EDIT 3010
#define CMD_ALT_S 40001
