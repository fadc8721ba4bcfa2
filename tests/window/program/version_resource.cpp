// Reading a version resource through the system's own version functions.
#include "tests/window/program/version_resource.h"

#include <cwchar>

// Copies a file's version resource into m_data and answers the other methods' questions from that
// copy. Read has to succeed first; before it is called, the others return empty results.
// VerQueryValueW hands out pointers into m_data, so each method copies its values before returning
// them.
bool CVersionResource::Read(const std::string& windowsPath, std::string& strError) {
    DWORD dwHandle = 0;
    const DWORD dwSize = ::GetFileVersionInfoSizeA(windowsPath.c_str(), &dwHandle);
    if (dwSize == 0) {
        strError = "no version resource in " + windowsPath + ": error " + std::to_string(::GetLastError());
        return false;
    }
    m_data.assign(dwSize, 0);
    if (!::GetFileVersionInfoA(windowsPath.c_str(), 0, dwSize, m_data.data())) {
        strError = "cannot read the version resource of " + windowsPath + ": error " +
                   std::to_string(::GetLastError());
        return false;
    }
    return true;
}

std::vector<DWORD> CVersionResource::Translations() const {
    void* pValue = nullptr;
    UINT nBytes = 0;
    std::vector<DWORD> translations;
    if (m_data.empty() ||
        !::VerQueryValueW(m_data.data(), L"\\VarFileInfo\\Translation", &pValue, &nBytes)) {
        return translations;
    }
    const auto* pPairs = static_cast<const WORD*>(pValue);
    // The size arrives in bytes: 8 bytes are 4 words, so two pairs. An incomplete last pair is
    // skipped.
    for (UINT i = 0; i + 1 < nBytes / sizeof(WORD); i += 2) {
        // The language word comes first in the data: 0x0804 and 0x04b0 become 0x080404b0.
        translations.push_back(static_cast<DWORD>(pPairs[i]) << 16 | pPairs[i + 1]);
    }
    return translations;
}

std::wstring CVersionResource::Value(const std::wstring& block, const std::wstring& name) const {
    void* pValue = nullptr;
    UINT nChars = 0;
    const std::wstring path = L"\\StringFileInfo\\" + block + L"\\" + name;
    // For string values the length counts characters, not bytes.
    if (m_data.empty() || !::VerQueryValueW(m_data.data(), path.c_str(), &pValue, &nChars) || nChars == 0) {
        return std::wstring();
    }
    // Whether the count includes the terminating NUL differs between
    // systems; the text ends at the first NUL either way.
    const auto* pText = static_cast<const wchar_t*>(pValue);
    return std::wstring(pText, ::wcsnlen(pText, nChars));
}

std::vector<WORD> CVersionResource::FileVersion() const {
    void* pValue = nullptr;
    UINT nBytes = 0;
    // The root path leads to the fixed part; the size is checked before the cast below relies on
    // it.
    if (m_data.empty() || !::VerQueryValueW(m_data.data(), L"\\", &pValue, &nBytes) ||
        nBytes < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    const auto* pInfo = static_cast<const VS_FIXEDFILEINFO*>(pValue);
    // Each DWORD holds two numbers, the high word first: 0x00010002 gives 1 and 2.
    return {HIWORD(pInfo->dwFileVersionMS), LOWORD(pInfo->dwFileVersionMS), HIWORD(pInfo->dwFileVersionLS),
            LOWORD(pInfo->dwFileVersionLS)};
}
