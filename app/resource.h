// Symbolic ids of the program's resources, shared by the resource script (sizorama.rc) and
// the code that loads them.
#pragma once

// Icon group and accelerator table.
#define IDI_SIZORAMA 101
#define IDR_ACCELERATORS 102

// Dialog templates.
#define IDD_CHOOSE_DRIVE 103
#define IDD_DATA 104
#define IDD_MISC_INFO 105
#define IDD_SLACK_SPACE 107
#define IDD_GRAPH_RANGE 108
#define IDD_STATISTICS 109
#define IDD_SAVE_SURVEY 110

// Controls of the dialogs.
#define IDC_RANGE_1024K 1001
#define IDC_RANGE_512K 1002
#define IDC_RANGE_256K 1003
#define IDC_RANGE_GROUP 1004
#define IDC_DRIVE_LIST 1005
#define IDC_BIN_LIST 1006
#define IDC_SAVE 1007
#define IDC_SAVE_FOLDER 1008
#define IDC_SAVE_NAME 1009

// Commands of the button bar and the accelerators, in the order of the buttons.
#define IDM_START 40001
#define IDM_GRAPH 40002
#define IDM_DATA 40003
#define IDM_MISC_INFO 40004
#define IDM_SLACK_SPACE 40005
#define IDM_ABOUT 40006
#define IDM_EXIT 40007
#define IDM_STATISTICS 40008
