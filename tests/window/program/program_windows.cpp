// Finding the program's windows by process and caption, reading them, and
// taking their pictures.
#include "tests/window/program/program_windows.h"

#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/screen_capture.h"

namespace {

struct CCaptionSearch {
    DWORD dwProcessId;
    const std::wstring* pCaption;
    HWND hFound;
};

BOOL CALLBACK MatchCaption(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<CCaptionSearch*>(lParam);
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (dwProcessId != pSearch->dwProcessId || !::IsWindowVisible(hWnd)) return TRUE;
    if (TextOf(hWnd) != *pSearch->pCaption) return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}

BOOL CALLBACK CollectStaticText(HWND hChild, LPARAM lParam) {
    wchar_t className[32] = {};
    ::GetClassNameW(hChild, className, 32);
    if (_wcsicmp(className, L"Static") == 0) {
        reinterpret_cast<std::vector<std::wstring>*>(lParam)->push_back(TextOf(hChild));
    }
    return TRUE;
}

}  // namespace

HWND FindShownMenu(DWORD dwProcessId) {
    struct CSearch {
        DWORD dwProcessId;
        HWND hFound;
    } search{dwProcessId, nullptr};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<CSearch*>(lParam);
            DWORD dwProcessId = 0;
            ::GetWindowThreadProcessId(hWnd, &dwProcessId);
            wchar_t className[16] = {};
            ::GetClassNameW(hWnd, className, 16);
            if (dwProcessId != pSearch->dwProcessId || !::IsWindowVisible(hWnd) ||
                std::wstring(className) != L"#32768") {
                return TRUE;
            }
            pSearch->hFound = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

bool CaptureWindow(HWND hWnd, CRgbImage& image) {
    RECT rect{};
    return ::GetWindowRect(hWnd, &rect) && CaptureScreenRect(rect, image);
}

HWND FindProcessWindow(DWORD dwProcessId, const std::wstring& caption) {
    CCaptionSearch search{dwProcessId, &caption, nullptr};
    ::EnumWindows(MatchCaption, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

HWND WaitForProcessWindow(DWORD dwProcessId, const std::wstring& caption, DWORD dwTimeoutMs) {
    HWND hFound = nullptr;
    WaitUntil([&] { return (hFound = FindProcessWindow(dwProcessId, caption)) != nullptr; }, dwTimeoutMs);
    return hFound;
}

bool WaitForNoProcessWindow(DWORD dwProcessId, const std::wstring& caption, DWORD dwTimeoutMs) {
    return WaitUntil([&] { return FindProcessWindow(dwProcessId, caption) == nullptr; }, dwTimeoutMs);
}

std::vector<std::wstring> StaticTexts(HWND hWnd) {
    std::vector<std::wstring> texts;
    ::EnumChildWindows(hWnd, CollectStaticText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

std::vector<std::wstring> ListBoxItems(HWND hList) {
    std::vector<std::wstring> items;
    LRESULT lCount = 0;
    if (!SendWithDeadline(hList, LB_GETCOUNT, 0, 0, &lCount)) return items;
    for (LRESULT i = 0; i < lCount; ++i) {
        LRESULT lLength = 0;
        if (!SendWithDeadline(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, &lLength) || lLength < 0) break;
        std::wstring item(static_cast<std::size_t>(lLength) + 1, L'\0');
        LRESULT lCopied = 0;
        if (!SendWithDeadline(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()),
                              &lCopied) ||
            lCopied < 0) {
            break;
        }
        item.resize(static_cast<std::size_t>(lCopied));
        items.push_back(item);
    }
    return items;
}

void ClickButton(HWND hDialog, int nID) { ::PostMessageW(::GetDlgItem(hDialog, nID), BM_CLICK, 0, 0); }

std::string SaveScreenshot(HWND hWnd, const std::string& name) {
    // Nothing tells another process that a window has finished painting.
    ::Sleep(700);
    CRgbImage image;
    if (!CaptureWindow(hWnd, image)) return std::string();
    const std::string strPath = WindowsPathOf(TestConfig().strOutputDir + "/" + name + ".png");
    return WritePng(strPath, image) ? strPath : std::string();
}

int RedPixelCount(HWND hWnd) {
    CRgbImage image;
    if (!CaptureWindow(hWnd, image)) return 0;
    int nRed = 0;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3) {
        nRed += image.pixels[i] > 160 && image.pixels[i + 1] < 90 && image.pixels[i + 2] < 90;
    }
    return nRed;
}
