// The window's file dialogs offer the kinds of file of OpenFormats()
// (feed_format.h) and no others: their filters are made from that list.
#pragma once

#include <string>

// The open dialog's filter, in the class library's form (framework/win32/
// file_dialog.h): one entry a kind, "名称 (*.a;*.b)|*.a;*.b|", in the list's
// order, then every ending together under 所有可打开的文件, and the closing
// "|".
std::string OpenDialogFilter();

// The save dialog's: data files alone, as the open dialog names them.
std::string SaveDialogFilter();
