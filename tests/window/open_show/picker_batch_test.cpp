// The loader's picker batches against real combo boxes: queued additions
// count in the duplicate test before they reach the control, a batch is
// carried out by the window's thread, and an addition that found no room is
// told to the loader at every later addition until the pickers are emptied.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "framework/win32/controls.h"
#include "route/win32/picker_batch.h"

namespace {

// The text that the start picker pretends to have no room for.
const char kNoRoomText[] = "FULL";
WNDPROC g_pfnComboProc = nullptr;

LRESULT CALLBACK ComboWithoutRoomFor(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == CB_ADDSTRING && std::strcmp(reinterpret_cast<const char*>(lParam), kNoRoomText) == 0) {
        return CB_ERRSPACE;
    }
    return ::CallWindowProcA(g_pfnComboProc, hWnd, nMessage, wParam, lParam);
}

// The main dialog's part: carry out a batch when asked.
LRESULT CALLBACK OwnerProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
    if (nMessage == WM_LOADER_PICKER_BATCH) {
        reinterpret_cast<CPickerBatch*>(lParam)->CarryOut();
        return 0;
    }
    return ::DefWindowProcA(hWnd, nMessage, wParam, lParam);
}

class PickerBatchTest : public ::testing::Test {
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
        m_start.Attach(MakeCombo());
        m_end.Attach(MakeCombo());
        g_pfnComboProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(m_start.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ComboWithoutRoomFor)));
        m_start.KeepEntryMirror();
    }
    void TearDown() override {
        m_start.Detach();
        m_end.Detach();
        ::DestroyWindow(m_owner.Detach());
    }

    HWND MakeCombo() const {
        return ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 0, 0, 150, 150,
                                 m_owner.m_hWnd, nullptr, nullptr, nullptr);
    }
    int ControlFind(const CComboBox& combo, const char* text) const {
        return static_cast<int>(::SendMessageA(combo.m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(text)));
    }

    CWnd m_owner;
    CComboBox m_start;
    CComboBox m_end;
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
    while (!bDone) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    }
    loader.join();
    EXPECT_EQ(m_start.GetCount(), kStations);
    EXPECT_EQ(m_end.GetCount(), kStations);
    EXPECT_EQ(ControlFind(m_end, "S4999") >= 0, true);
}

}  // namespace
