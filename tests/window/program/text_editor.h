// The editor that the help command makes the shell start, as the window
// tests see it: the file type the shell needs to start one, finding its
// window and closing it again.
#pragma once

#include <windows.h>

#include <string>

// Windows opens text files for editing in Notepad. A bare Wine prefix knows
// no ".txt" at all, and reads file types from the machine's classes only;
// while a test runs, the machine gets what it lacks of Windows' entries, and
// loses them again afterwards.
class CTextFileEditVerb {
public:
    CTextFileEditVerb();
    ~CTextFileEditVerb();
    CTextFileEditVerb(const CTextFileEditVerb&) = delete;
    CTextFileEditVerb& operator=(const CTextFileEditVerb&) = delete;

private:
    // Adds the class key with its default value unless it is there; true
    // when it was added.
    static bool AddIfMissing(const std::wstring& key, const std::wstring& value);

    bool m_bAddedType = false;
    bool m_bAddedVerb = false;
};

// A visible top-level window of another program whose caption names the
// help document: the editor the shell started.
HWND FindEditorWindow(DWORD dwKelvaroProcessId);
// The captions of every visible top-level window, for a failure message.
std::string VisibleCaptions();
// Closes an editor as its user would, or ends it when it will not go.
void CloseEditor(HWND hEditor);
