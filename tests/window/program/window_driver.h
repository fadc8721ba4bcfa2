// What the open and Show tests do to Kelvaro.exe from outside: open a data
// file through the real file dialog, read the pickers' lists, press Show,
// find the message boxes. Every wait has a deadline.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/window/program/kelvaro_process.h"

namespace open_show {

constexpr int kStart = IDC_START;
constexpr int kEnd = IDC_END;
constexpr int kResult = IDC_RESULT;
constexpr int kShow = IDC_SHOW;
constexpr int kClear = IDC_CLEAR;
constexpr int kOpenCommand = 57601;   // the class library's standard open command
constexpr int kExitCommand = ID_EXIT;
constexpr int kRankedPlansCommand = ID_RANKED_PLANS;

// The visible top-level window of the process with this caption, other than
// the main window; null when none appears before the deadline.
HWND WaitForWindow(const CKelvaroProcess& program, const std::wstring& caption, DWORD dwTimeoutMs = 10000);
// True when no such window is left at the deadline.
bool WaitForNoWindow(const CKelvaroProcess& program, const std::wstring& caption, DWORD dwTimeoutMs = 10000);

// The file dialog that the open command shows: a dialog of the process that
// holds a file name field; null when none appears before the deadline.
HWND WaitForFileDialog(const CKelvaroProcess& program, DWORD dwTimeoutMs = 15000);
// The dialog's file name field.
HWND FileNameField(HWND hFileDialog);
// Chooses the open command from the menu and waits for its file dialog.
HWND ShowFileDialog(const CKelvaroProcess& program);
// Types the path into the file name field and presses Open; true when the
// dialog has closed.
bool ConfirmFileDialog(const CKelvaroProcess& program, HWND hFileDialog, const std::string& windowsPath);
// The same with the path in UTF-16, for characters that GBK lacks.
bool ConfirmFileDialog(const CKelvaroProcess& program, HWND hFileDialog, const std::wstring& windowsPath);
// Presses Cancel; true when the dialog has closed.
bool CancelFileDialog(const CKelvaroProcess& program, HWND hFileDialog);
// Both of the above in one: the open command, the path, Open.
bool OpenDataFile(const CKelvaroProcess& program, const std::string& windowsPath);
bool OpenDataFile(const CKelvaroProcess& program, const std::wstring& windowsPath);

// The texts of a list's items in list order, read with its messages for the
// count, a text's length and a text (LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT
// for a list box); empty when the window does not answer.
std::vector<std::wstring> ItemTexts(HWND hWnd, UINT nGetCount, UINT nGetTextLength, UINT nGetText);
// A picker's list entries in list order, and their number.
std::vector<std::wstring> PickerEntries(const CKelvaroProcess& program, int nID);
int PickerCount(const CKelvaroProcess& program, int nID);
// Waits until the start picker's count stays the same for dwQuietMs (the
// load has ended); answers that count, or -1 at the deadline.
int WaitForLoadToSettle(const CKelvaroProcess& program, DWORD dwQuietMs = 1500, DWORD dwTimeoutMs = 120000);

// Selects the picker's list entry equal to the text, as a click in the
// list does; false when the list has no such entry.
bool PickEntry(const CKelvaroProcess& program, int nID, const std::wstring& entry);
// Presses Show and waits until it is enabled again; answers the result
// box's text.
std::wstring PressShow(const CKelvaroProcess& program);
// Sets both pickers' edit texts, presses Show and waits until Show is
// enabled again; answers the result box's text.
std::wstring Ask(const CKelvaroProcess& program, const std::wstring& start, const std::wstring& end);
// Presses a button of the main window as a click does (its command).
void PressButton(const CKelvaroProcess& program, int nID);
// Waits until Show is enabled (a query has ended).
bool WaitForShowEnabled(const CKelvaroProcess& program, DWORD dwTimeoutMs = 60000);

// Chooses the ranked-plans item by its command, as the menu sends it (the
// menu of another process cannot be read under Wine); returns once the
// handler has run.
void ChooseRankedPlans(const CKelvaroProcess& program);
// Opens the 设置 menu from the keyboard, as Alt+S does; answers the popup
// menu, or null when none shows before the deadline. The menu keeps the
// keyboard until an item is chosen.
HWND OpenSettingsMenu(const CKelvaroProcess& program);

// Waits until the main window's thread has handled every message posted to
// it so far (a menu posts the chosen item's command, and a sent message
// would overtake it): a selection posted to the result box after them is
// read back. The result box must hold some text.
bool WaitForPostedMessagesHandled(const CKelvaroProcess& program);

// The pinyin suggestion list when it shows: the program's visible list box
// owned by its main window; null otherwise.
HWND VisibleSuggestionList(const CKelvaroProcess& program);

// Whether one of the window's static texts (a message box's text is one)
// contains the piece.
bool HasStaticTextContaining(HWND hWnd, const std::wstring& piece);

// A file's bytes, UTF-16 text to GBK bytes and back, and where the tests'
// files are.
std::string ReadFileBytes(const std::string& windowsPath);
bool WriteFileBytes(const std::string& windowsPath, const std::string& bytes);
std::string Gbk(const std::wstring& text);
std::wstring Wide(const std::string& gbk);
// The fixture file tests/fixtures/NAME, and OUTPUT_DIR/NAME, as Windows paths.
std::string FixturePath(const std::string& name);
std::string OutputPath(const std::string& name);

}  // namespace open_show
