// The loader's picker batches against real combo boxes: queued additions
// count in the duplicate test before they reach the control, a batch is
// carried out by the window's thread, and an addition that found no room is
// told to the loader at every later addition until the pickers are emptied.
// And the loader thread with its hand-off, against combo boxes that find no
// room for one station: however the batches fall, the load ends with one
// "内存不足" and one Exit request, and both pickers empty.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <thread>

#include "framework/win32/controls.h"
#include "route/win32/loader_handoff.h"
#include "route/win32/picker_batch.h"

namespace {

// The text that the pickers pretend to have no room for.
const char kNoRoomText[] = "FULL";
WNDPROC g_pfnComboProc = nullptr;

LRESULT CALLBACK ComboWithoutRoomFor(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == CB_ADDSTRING && std::strcmp(reinterpret_cast<const char*>(lParam), kNoRoomText) == 0) {
        return CB_ERRSPACE;
    }
    return ::CallWindowProcA(g_pfnComboProc, hWnd, nMessage, wParam, lParam);
}

// The main dialog's part: carry out a batch when asked (the hand-off's batch
// sends its own address too).
LRESULT CALLBACK OwnerProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == WM_LOADER_PICKER_BATCH) {
        reinterpret_cast<CPickerBatch*>(lParam)->CarryOut();
        return 0;
    }
    return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

// A hidden owner window with the two pickers, neither with room for
// kNoRoomText.
class PickerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::InitCommonControls();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = OwnerProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "KelvaroPickerBatchOwner";
        ::RegisterClassA(&windowClass);
        HWND hOwner = ::CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                        windowClass.hInstance, nullptr);
        ASSERT_NE(hOwner, nullptr);
        m_owner.Attach(hOwner);
        m_start.Attach(MakeComboWithoutRoom());
        m_end.Attach(MakeComboWithoutRoom());
    }
    void TearDown() override {
        m_start.Detach();
        m_end.Detach();
        ::DestroyWindow(m_owner.Detach());
    }

    HWND MakeComboWithoutRoom() const {
        HWND hCombo = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 0, 0, 150,
                                        150, m_owner.m_hWnd, nullptr, nullptr, nullptr);
        g_pfnComboProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hCombo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboWithoutRoomFor)));
        return hCombo;
    }
    // What the window's thread does while another thread loads: runs the
    // messages that have come, waiting a few milliseconds for one.
    static void RunMessagesBriefly() {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    }
    int ControlFind(const CComboBox& combo, const char* text) const {
        return static_cast<int>(::SendMessageA(combo.m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(text)));
    }

    CWnd m_owner;
    CComboBox m_start;
    CComboBox m_end;
};

class PickerBatchTest : public PickerWindowTest {
protected:
    void SetUp() override {
        PickerWindowTest::SetUp();
        m_start.KeepEntryMirror();
    }

    CPickerBatch m_batch{m_owner, m_start, m_end};
};

TEST_F(PickerBatchTest, QueuedAdditionsCountBeforeTheyReachTheControl) {
    using Picker = CPickerBatch::Picker;
    EXPECT_EQ(m_batch.QueueAdd(Picker::kStartPicker, "Abc"), 0);
    EXPECT_EQ(m_batch.QueueAdd(Picker::kEndPicker, "Abc"), 0);
    EXPECT_EQ(m_start.GetCount(), 0) << "still queued";
    EXPECT_NE(m_batch.FindStringExact(Picker::kStartPicker, 0, "aBC"), CB_ERR) << "found in the queue, case ignored";
    EXPECT_EQ(m_batch.FindStringExact(Picker::kStartPicker, 0, "Abd"), CB_ERR);
    EXPECT_EQ(m_batch.FindStringExact(Picker::kStartPicker, 0, ""), CB_ERR);

    m_batch.Flush();
    EXPECT_EQ(m_start.GetCount(), 1);
    EXPECT_EQ(m_end.GetCount(), 1);
    EXPECT_EQ(m_batch.FindStringExact(Picker::kStartPicker, 0, "ABC"), ControlFind(m_start, "ABC"));

    m_batch.QueueAdd(Picker::kStartPicker, "queued");
    m_batch.Reset(Picker::kStartPicker);
    EXPECT_EQ(m_start.GetCount(), 0);
    EXPECT_EQ(m_batch.FindStringExact(Picker::kStartPicker, 0, "queued"), CB_ERR) << "dropped, not carried out";
    m_batch.Flush();
    EXPECT_EQ(m_start.GetCount(), 0);
    EXPECT_EQ(m_end.GetCount(), 1) << "the other picker keeps its list";
}

// After a failure every addition, to either picker, answers CB_ERRSPACE and
// is dropped until the pickers are emptied: the loader looks only at the
// answers for stations, so none may take the failure away from the next one.
TEST_F(PickerBatchTest, NoRoomIsToldToEveryAdditionUntilThePickersAreEmptied) {
    using Picker = CPickerBatch::Picker;
    m_batch.QueueAdd(Picker::kStartPicker, kNoRoomText);
    m_batch.QueueAdd(Picker::kStartPicker, "B");
    m_batch.Flush();
    EXPECT_EQ(ControlFind(m_start, "B"), 0) << "the rest of the batch was carried out";
    EXPECT_EQ(m_batch.QueueAdd(Picker::kStartPicker, "$route"), CB_ERRSPACE);
    EXPECT_EQ(m_batch.QueueAdd(Picker::kEndPicker, "C"), CB_ERRSPACE) << "the other picker hears of it too";
    EXPECT_EQ(m_batch.QueueAdd(Picker::kStartPicker, "C"), CB_ERRSPACE) << "still told";
    m_batch.Flush();
    EXPECT_EQ(m_end.GetCount(), 0) << "nothing was queued after the failure";

    m_batch.Reset(Picker::kStartPicker);
    EXPECT_FALSE(m_batch.TakeNoRoomFailure()) << "emptying forgets the failure";
    EXPECT_EQ(m_batch.QueueAdd(Picker::kEndPicker, "D"), 0);

    m_batch.QueueAdd(Picker::kStartPicker, kNoRoomText);
    m_batch.Flush();
    EXPECT_TRUE(m_batch.TakeNoRoomFailure()) << "no later addition: the loader thread's end asks";
    EXPECT_FALSE(m_batch.TakeNoRoomFailure());
    EXPECT_EQ(m_batch.QueueAdd(Picker::kStartPicker, "E"), 0) << "taken, so told no more";
}

// A loader thread fills both pickers in batches while this thread runs the
// windows: every entry arrives, each once, as the duplicate test decided.
TEST_F(PickerBatchTest, BatchesFromAnotherThreadAreCarriedOutByTheWindowsThread) {
    using Picker = CPickerBatch::Picker;
    constexpr int kStations = 5000;
    std::atomic<bool> bDone{false};
    std::thread loader([&] {
        for (int i = 0; i < 2 * kStations; ++i) {
            const std::string text = "S" + std::to_string(i % kStations);   // every station twice
            if (m_batch.FindStringExact(Picker::kStartPicker, 0, text.c_str()) != CB_ERR) continue;
            m_batch.QueueAdd(Picker::kStartPicker, text.c_str());
            m_batch.QueueAdd(Picker::kEndPicker, text.c_str());
        }
        m_batch.Flush();
        bDone = true;
    });
    while (!bDone) RunMessagesBriefly();
    loader.join();
    EXPECT_EQ(m_start.GetCount(), kStations);
    EXPECT_EQ(m_end.GetCount(), kStations);
    EXPECT_EQ(ControlFind(m_end, "S4999") >= 0, true);
}

// The loader's owner as the window is, counting its reports; it runs out of
// memory itself before line nFailAtLine when that is not -1.
class CountingOwner : public CRouteLoaderOwner {
public:
    explicit CountingOwner(CLoaderHandoff& handoff) : m_handoff(handoff) {}

    CRouteTable& LoaderRouteTable() override { return m_table; }
    CPickerList& LoaderStartPicker() override { return m_handoff.StartPicker(); }
    CPickerList& LoaderEndPicker() override { return m_handoff.EndPicker(); }
    void ReportOutOfMemory() override { ++m_nOutOfMemoryReports; }
    void ReportFileError(const CFileException&) override { ++m_nFileErrors; }
    void ReportMalformedLine(const CMalformedTextException&) override { ++m_nFileErrors; }
    void RequestExit() override { ++m_nExitRequests; }
    bool LoadShouldStop() override {
        if (m_nLinesAsked++ == m_nFailAtLine) throw std::bad_alloc();
        return m_handoff.StopRequested();
    }

    CLoaderHandoff& m_handoff;
    CRouteTable m_table;
    int m_nFailAtLine = -1;
    int m_nLinesAsked = 0;   // loader thread only
    std::atomic<int> m_nOutOfMemoryReports{0};
    std::atomic<int> m_nFileErrors{0};
    std::atomic<int> m_nExitRequests{0};
};

class LoaderThreadTest : public PickerWindowTest {
protected:
    void TearDown() override {
        m_handoff.StopLoader();
        PickerWindowTest::TearDown();
        if (!m_strPath.empty()) std::remove(m_strPath.c_str());
    }

    // Writes the data file, loads it on a loader thread while this thread
    // runs the windows, and returns when the thread has finished.
    void Load(const std::string& bytes, CountingOwner& owner) {
        if (!m_strPath.empty()) std::remove(m_strPath.c_str());
        char szFolder[MAX_PATH];
        char szPath[MAX_PATH];
        ASSERT_NE(::GetTempPathA(MAX_PATH, szFolder), 0u);
        ASSERT_NE(::GetTempFileNameA(szFolder, "klt", 0, szPath), 0u);
        m_strPath = szPath;
        FILE* pFile = std::fopen(szPath, "wb");
        ASSERT_NE(pFile, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), pFile), bytes.size());
        std::fclose(pFile);

        DWORD dwError = 0;
        ASSERT_TRUE(m_handoff.StartLoader(owner, szPath, dwError)) << dwError;
        const ULONGLONG deadline = ::GetTickCount64() + 120000;
        while (m_handoff.IsLoaderRunning() && ::GetTickCount64() < deadline) RunMessagesBriefly();
        ASSERT_FALSE(m_handoff.IsLoaderRunning()) << "the load did not end";
    }

    CLoaderHandoff m_handoff{m_owner, m_start, m_end};
    std::string m_strPath;
};

// A line with the station no picker has room for, then enough lines that
// several batches are carried out after it. Every later line serves the
// station X, which only the first of them adds, and new stations as asked.
std::string NetworkAfterFullStation(int nNewStationsPerLine) {
    std::string text = "R0 FULL\n";
    for (int nLine = 1; nLine <= 5000; ++nLine) {
        text += "R" + std::to_string(nLine) + " X";
        for (int nStation = 0; nStation < nNewStationsPerLine; ++nStation) {
            text += " S" + std::to_string(nLine) + "_" + std::to_string(nStation);
        }
        text += "\n";
    }
    return text;
}

TEST_F(LoaderThreadTest, APickerWithoutRoomEndsTheLoadWithOneReport) {
    const struct {
        const char* name;
        int nNewStationsPerLine;
        int nFailAtLine;
    } cases[] = {
        // The additions after the failure are route entries only: their
        // answers are not looked at, and the thread's end must report.
        {"route entries only after the failure", 0, -1},
        // The next station added ends the load, once for both pickers. (With
        // two stations a line, a batch carried out because it is full is
        // followed by a station's addition.)
        {"new stations after the failure", 2, -1},
        // The loader runs out of memory itself before any station comes:
        // its own report is the only one.
        {"the loader's own end after the failure", 0, 4000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingOwner owner(m_handoff);
        owner.m_nFailAtLine = c.nFailAtLine;
        Load(NetworkAfterFullStation(c.nNewStationsPerLine), owner);
        EXPECT_EQ(owner.m_nOutOfMemoryReports, 1);
        EXPECT_EQ(owner.m_nExitRequests, 1);
        EXPECT_EQ(owner.m_nFileErrors, 0);
        if (c.nFailAtLine == -1) {
            EXPECT_EQ(m_start.GetCount(), 0) << "the start picker was not emptied";
            EXPECT_EQ(m_end.GetCount(), 0) << "the end picker was not emptied";
        }
        owner.m_table.DeleteAllRoutes();
        m_start.ResetContent();
        m_end.ResetContent();
    }
}

}  // namespace
