// Numbers of the table editor's resources and commands.
#pragma once

#include "platform/ui/cmdids.h"

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDD_PRINT_SETUP 134
#define IDD_SELECT_COLUMNS 136
#define IDD_SELECT_FORM_LIST 138

// This and IDC_COLUMN_LIST may both be 101, since they belong to different dialogs.
#define IDC_FORM_LIST 101
#define IDC_COLUMN_LIST 101
#define IDC_MAX_WIDTH 1010
#define IDC_ACTUAL_WIDTH 1011
// This and the next number share a dialog with IDOK (1), so they must stay clear of it and of
// IDCANCEL (2).
#define IDC_SELECT_ALL 3
#define IDC_SET_PAGE 4
#define IDC_MARGIN_TOP 1108
#define IDC_MARGIN_LEFT 1109
#define IDC_MARGIN_BOTTOM 1110
#define IDC_MARGIN_RIGHT 1111

#define ID_BY_FILE 32798
#define ID_PRINT_PAGE 32804
#define ID_HELP_MENU 32808
#define ID_HELP_FILE 32813
#define ID_FILE_DATA 32815
