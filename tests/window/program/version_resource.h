// A program file's version resource as Explorer's Properties read it: the
// fixed numbers, the language and code page pairs, and the string values.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CVersionResource {
public:
    // Reads the file's resource; false, with the reason, when it has none.
    bool Read(const std::string& windowsPath, std::string& strError);

    // Each translation as language << 16 | code page, e.g. 0x080404b0.
    std::vector<DWORD> Translations() const;
    // A value of a string block ("080404b0"); empty when it is missing.
    std::wstring Value(const std::wstring& block, const std::wstring& name) const;
    // FileVersion's four numbers; empty when there is no fixed part.
    std::vector<WORD> FileVersion() const;

private:
    std::vector<BYTE> m_data;
};
