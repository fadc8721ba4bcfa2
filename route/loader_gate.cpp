// The loader gate's bookkeeping.
#include "route/loader_gate.h"

#include <chrono>

void CLoaderGate::LoaderStarting() {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_nRunning;
    m_stopRequested.store(false, std::memory_order_release);
}

void CLoaderGate::LoaderFinished() {
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_nRunning;
    m_finished.notify_all();
}

bool CLoaderGate::IsLoaderRunning() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nRunning > 0;
}

void CLoaderGate::StopAndWait(const std::function<void()>& pumpBriefly) {
    m_stopRequested.store(true, std::memory_order_release);
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_nRunning > 0) {
        if (pumpBriefly) {
            // The pump must run without our mutex: the loader may be waiting
            // in a picker call that only the pump answers.
            lock.unlock();
            pumpBriefly();
            lock.lock();
        } else {
            m_finished.wait_for(lock, std::chrono::milliseconds(5));
        }
    }
}
