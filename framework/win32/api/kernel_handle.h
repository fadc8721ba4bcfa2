// CKernelHandle: sole owner of a kernel object handle (a thread, a process,
// an event), closed when the owner goes.
#pragma once

#include <windows.h>

#include <utility>

// Moving empties the source, and a replaced handle is closed before the new one is stored, so
// ownership stays with one object. Null and INVALID_HANDLE_VALUE both count as no handle, because
// Windows calls differ in which they return on failure.
class CKernelHandle {
public:
    CKernelHandle() = default;
    explicit CKernelHandle(HANDLE hHandle) : m_hHandle(hHandle) {}
    ~CKernelHandle() { Close(); }
    CKernelHandle(CKernelHandle&& other) noexcept : m_hHandle(std::exchange(other.m_hHandle, nullptr)) {}
    CKernelHandle& operator=(CKernelHandle&& other) noexcept {
        // Without this test a self-move would close the handle it should keep.
        if (this != &other) {
            Close();
            m_hHandle = std::exchange(other.m_hHandle, nullptr);
        }
        return *this;
    }
    CKernelHandle(const CKernelHandle&) = delete;
    CKernelHandle& operator=(const CKernelHandle&) = delete;

    HANDLE Get() const { return m_hHandle; }
    bool IsValid() const { return m_hHandle != nullptr && m_hHandle != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE hHandle = nullptr) {
        Close();
        m_hHandle = hHandle;
    }

private:
    void Close() {
        if (IsValid()) CloseHandle(m_hHandle);
        m_hHandle = nullptr;
    }

    HANDLE m_hHandle = nullptr;
};
