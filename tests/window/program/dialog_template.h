// Reads an extended dialog template (DLGTEMPLATEEX) as the resource
// compiler stored it, so the window tests compare the program's templates
// field by field, in dialog units, exactly as they are written.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct CTemplateItem {
    DWORD dwExStyle = 0;
    DWORD dwStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int nID = 0;
    std::wstring className;   // predefined classes by name ("Button", ...)
    std::wstring title;       // an ordinal as "#128"
};

struct CDialogTemplate {
    DWORD dwExStyle = 0;
    DWORD dwStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring menu;        // an ordinal as "#129"; empty: none
    std::wstring title;
    WORD nPointSize = 0;
    WORD nWeight = 0;
    BYTE bItalic = 0;
    BYTE nCharSet = 0;
    std::wstring face;
    std::vector<CTemplateItem> items;
};

// False when the bytes are not a well-formed extended template.
bool ParseDialogTemplate(const std::vector<BYTE>& bytes, CDialogTemplate& dialog);
