// Ids of the controls test script.
#pragma once

// The dialog gallery uses some of these ids as plain numbers, so change both together.
#define IDD_FORM 200
#define IDD_RANGE 201
#define IDD_WIDE_LIST 202

#define IDC_NAME 210
#define IDC_DRIVES 211
#define IDC_LINES 212
// Keep the three consecutive: CheckRadioButton takes them as a range.
#define IDC_ONE 213
#define IDC_TWO 214
#define IDC_THREE 215
#define IDC_OWNER_DRAWN 216
#define IDC_DISABLED 217
#define IDC_LABEL 218
#define IDC_GROUP 219
