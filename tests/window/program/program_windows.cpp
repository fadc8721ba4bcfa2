// Finding the program's windows by process and caption, reading them, and
// taking their pictures.
#include "tests/window/program/program_windows.h"

#include "tests/window/program/kelvaro_process.h"
#include "tests/window/program/screen_capture.h"

namespace {

// Finds another process's windows, reads their texts and takes their pictures. Every top-level
// search goes through FindVisibleTopLevelWindow, which runs a predicate over EnumWindows; the
// waiting forms repeat such a search through WaitUntil until it succeeds or time runs out. List
// box contents are fetched with SendWithDeadline, and pictures come from CaptureScreenRect as a
// CRgbImage that is either written as a PNG or counted for red pixels. Nothing is kept between
// calls, so a handle is only as fresh as the search that returned it.
DWORD ProcessOf(HWND hWnd) {
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcessId);
    return dwProcessId;
}

BOOL CALLBACK CollectStaticText(HWND hChild, LPARAM lParam) {
    wchar_t className[32] = {};
    ::GetClassNameW(hChild, className, 32);
    if (_wcsicmp(className, L"Static") == 0) {
        // lParam is the address of the vector in StaticTexts, which is still alive because
        // EnumChildWindows returns only after the last callback.
        reinterpret_cast<std::vector<std::wstring>*>(lParam)->push_back(TextOf(hChild));
    }
    return TRUE;
}

}  // namespace

HWND FindVisibleTopLevelWindow(const std::function<bool(HWND hWnd)>& matches) {
    struct CSearch {
        const std::function<bool(HWND)>* pMatches;
        HWND hFound;
    } search{&matches, nullptr};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* pSearch = reinterpret_cast<CSearch*>(lParam);
            // TRUE goes on with the enumeration and FALSE ends it, so the first match wins. Hidden
            // windows are dropped before the predicate runs.
            if (!::IsWindowVisible(hWnd) || !(*pSearch->pMatches)(hWnd)) return TRUE;
            pSearch->hFound = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

HWND FindProcessWindow(DWORD dwProcessId, const std::wstring& caption) {
    return FindVisibleTopLevelWindow(
        [&](HWND hWnd) { return ProcessOf(hWnd) == dwProcessId && TextOf(hWnd) == caption; });
}

HWND WaitForProcessWindow(DWORD dwProcessId, const std::wstring& caption, DWORD dwTimeoutMs) {
    HWND hFound = nullptr;
    // The assignment inside the condition keeps the last attempt's handle, so hFound is null after
    // a timeout.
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
        // LB_GETTEXTLEN answers LB_ERR, which is negative, for an index that no longer exists; the
        // items read so far are still returned.
        if (!SendWithDeadline(hList, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0, &lLength) || lLength < 0) break;
        // LB_GETTEXT also writes a terminating NUL, so an entry of 4 characters needs room for 5.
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

// Posted rather than sent, so the caller is not held up while the button's handler runs.
void ClickButton(HWND hDialog, int nID) { ::PostMessageW(::GetDlgItem(hDialog, nID), BM_CLICK, 0, 0); }

HWND FindShownMenu(DWORD dwProcessId) {
    return FindVisibleTopLevelWindow([&](HWND hWnd) {
        wchar_t className[16] = {};
        ::GetClassNameW(hWnd, className, 16);
        // #32768 is the system's window class for popup menus.
        return ProcessOf(hWnd) == dwProcessId && std::wstring(className) == L"#32768";
    });
}

bool CaptureWindow(HWND hWnd, CRgbImage& image) {
    RECT rect{};
    return ::GetWindowRect(hWnd, &rect) && CaptureScreenRect(rect, image);
}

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
        // The comparison adds 1 or 0: (200, 40, 40) counts, while a yellow (255, 200, 0) fails on
        // its green value.
        nRed += image.pixels[i] > 160 && image.pixels[i + 1] < 90 && image.pixels[i + 2] < 90;
    }
    return nRed;
}
