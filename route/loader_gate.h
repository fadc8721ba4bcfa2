// CLoaderGate: knows whether a loader thread is running for the table, and
// lets the thread that empties the table stop it first. Portable: the
// window's loader (route/win32/loader_handoff.h, which tells why the wait
// cannot deadlock) and the tests' threaded loaders use it alike.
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

// Tells the gate once a loader's work is over, however it ends: a waiting
// open or Exit must never wait for a loader that is gone.
class CLoaderFinishedNotice {
public:
    explicit CLoaderFinishedNotice(CLoaderGate& gate) : m_gate(gate) {}
    ~CLoaderFinishedNotice() { m_gate.LoaderFinished(); }
    CLoaderFinishedNotice(const CLoaderFinishedNotice&) = delete;
    CLoaderFinishedNotice& operator=(const CLoaderFinishedNotice&) = delete;

private:
    CLoaderGate& m_gate;
};
