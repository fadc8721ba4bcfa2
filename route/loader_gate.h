// CLoaderGate: knows whether a loader thread is running for the table, and
// lets the UI thread stop it before the table is emptied.
//
// How the overlaps with a running load are kept apart:
// - The loader appends each route under the table's lock, and a search holds
//   that lock for its whole run, so a search never sees a half-made table.
// - Before the table is emptied (a new open, exit, the loader's own
//   out-of-memory end) the UI thread asks the loader to stop at its next
//   line and waits for it. The loader's picker calls are messages that the UI
//   thread itself carries out, so the wait keeps answering them (the pump
//   callback) and cannot deadlock. The loader never holds the table's lock
//   while it calls a picker.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class CLoaderGate {
public:
    // The open command, before it starts a loader thread.
    void LoaderStarting();
    // The loader thread, as its last act once the load has returned.
    void LoaderFinished();
    // Asked by the loader before every line.
    bool StopRequested() const { return m_stopRequested.load(std::memory_order_acquire); }
    bool IsLoaderRunning() const;

    // Asks a running loader to stop at its next line and returns when it has
    // finished. pumpBriefly is called while waiting: it must answer the
    // loader's pending picker calls and may block for a few milliseconds.
    // Without a pump the wait simply sleeps until the loader finishes.
    void StopAndWait(const std::function<void()>& pumpBriefly);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    int m_nRunning = 0;
    std::atomic<bool> m_stopRequested{false};
};
