// A load running on its own thread while the "UI thread" searches, opens
// another file and exits: the picker calls are marshalled to the UI thread as
// in the window, so these tests also show that stopping a loader cannot
// deadlock. Run under ThreadSanitizer by ./test.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "route/loader_gate.h"
#include "route/picker_model.h"
#include "route/route_loader.h"
#include "tests/unit/test_support.h"

namespace {

// Calls from the loader thread wait until the UI thread has carried them out,
// like a message sent to a window of another thread.
class CallQueue {
public:
    int Call(const std::function<int()>& call) {
        std::packaged_task<int()> task(call);
        std::future<int> result = task.get_future();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_ready.notify_one();
        return result.get();
    }

    // Carries out what is queued, waiting up to a millisecond for work.
    void PumpBriefly() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait_for(lock, std::chrono::milliseconds(1), [&] { return !m_tasks.empty(); });
        while (!m_tasks.empty()) {
            std::packaged_task<int()> task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::packaged_task<int()>> m_tasks;
};

class MarshalledPicker : public CPickerList {
public:
    explicit MarshalledPicker(CallQueue& queue) : m_queue(queue) {}
    int AddString(const CString& text) override {
        return m_queue.Call([&] { return m_model.AddString(text); });
    }
    int FindStringExact(int start, const CString& text) override {
        return m_queue.Call([&] { return m_model.FindStringExact(start, text); });
    }
    void ResetContent() override {
        m_queue.Call([&] { m_model.ResetContent(); return 0; });
    }
    CPickerListModel m_model;  // touched only on the UI thread

private:
    CallQueue& m_queue;
};

class ThreadedOwner : public CRouteLoaderOwner {
public:
    ThreadedOwner() : m_start(m_queue), m_end(m_queue) {}
    ~ThreadedOwner() override {
        m_gate.StopAndWait([this] { m_queue.PumpBriefly(); });
        if (m_thread.joinable()) m_thread.join();
        m_table.DeleteAllRoutes();
    }
    CRouteTable& LoaderRouteTable() override { return m_table; }
    CPickerList& LoaderStartPicker() override { return m_start; }
    CPickerList& LoaderEndPicker() override { return m_end; }
    void ReportOutOfMemory() override {}
    void ReportFileError(const CFileException&) override {}
    void ReportMalformedLine(const CMalformedTextException&) override {}
    void RequestExit() override {}
    bool LoadShouldStop() override { return m_gate.StopRequested(); }

    // The open command: stop a running load, empty what a table is loaded,
    // start the new load.
    void Open(const std::string& path) {
        StopLoader();
        if (m_table.GetRouteCount() > 0) {
            m_start.m_model.ResetContent();
            m_end.m_model.ResetContent();
            m_table.DeleteAllRoutes();
        }
        m_gate.LoaderStarting();
        m_thread = std::thread([this, path] {
            LoadRouteFile(CString(path), this);
            m_gate.LoaderFinished();
        });
    }

    void WaitForLoad() {
        while (m_gate.IsLoaderRunning()) m_queue.PumpBriefly();
        if (m_thread.joinable()) m_thread.join();
    }

    void StopLoader() {
        m_gate.StopAndWait([this] { m_queue.PumpBriefly(); });
        if (m_thread.joinable()) m_thread.join();
    }

    // A search's view of the table: every route's first transfer with the
    // next one, under the lock, as a search reads it.
    int SearchOnce() {
        CRouteTableLock lock(m_table.GetTableLock());
        int transfers = 0;
        const int count = m_table.GetRouteCount();
        for (int i = 0; i + 1 < count; i += 97) {
            if (!m_table.FindTransferStop(i, i + 1).IsEmpty()) ++transfers;
        }
        return transfers;
    }

    CallQueue m_queue;
    MarshalledPicker m_start;
    MarshalledPicker m_end;
    CRouteTable m_table;
    CLoaderGate m_gate;
    std::thread m_thread;
};

std::string GeneratedNetwork(const std::string& prefix, int routes) {
    std::string text;
    for (int r = 0; r < routes; ++r) {
        text += prefix + std::to_string(r);
        for (int s = 0; s < 8; ++s) text += " S" + std::to_string((r * 7 + s * 13) % 997);
        text += "\r\n";
    }
    return text;
}

TEST(LoaderOverlapTest, SearchesDuringALoadSeeOnlyWholeRoutes) {
    TempDataFile file(GeneratedNetwork("A", 20000));
    ThreadedOwner owner;
    owner.Open(file.Path());
    for (int round = 0; round < 200 && owner.m_gate.IsLoaderRunning(); ++round) {
        owner.m_queue.PumpBriefly();
        owner.SearchOnce();
    }
    owner.StopLoader();
    const int loaded = owner.m_table.GetRouteCount();
    for (int i = 0; i < loaded; ++i) EXPECT_EQ(owner.m_table.GetRoute(i)->m_arrStops.GetSize(), 8);
}

TEST(LoaderOverlapTest, SecondOpenDuringALoadLeavesOnlyTheSecondFile) {
    TempDataFile first(GeneratedNetwork("first", 20000));
    TempDataFile second(GeneratedNetwork("second", 300));
    ThreadedOwner owner;
    owner.Open(first.Path());
    for (int i = 0; i < 50; ++i) owner.m_queue.PumpBriefly();
    owner.Open(second.Path());
    owner.WaitForLoad();
    ASSERT_EQ(owner.m_table.GetRouteCount(), 300);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(owner.m_table.GetRoute(i)->m_strName, CString("second" + std::to_string(i)));
    }
    for (const CString& entry : owner.m_start.m_model.Entries()) {
        EXPECT_EQ(entry.Bytes().find("$first"), std::string::npos);
    }
}

TEST(LoaderOverlapTest, ExitDuringALoadStopsItBeforeTheTableIsFreed) {
    TempDataFile file(GeneratedNetwork("A", 20000));
    auto owner = std::make_unique<ThreadedOwner>();
    owner->Open(file.Path());
    for (int i = 0; i < 20; ++i) owner->m_queue.PumpBriefly();
    owner->StopLoader();
    EXPECT_FALSE(owner->m_gate.IsLoaderRunning());
    owner->m_table.DeleteAllRoutes();
    EXPECT_EQ(owner->m_table.GetRouteCount(), 0);
    owner.reset();
}

}  // namespace
