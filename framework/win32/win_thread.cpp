// Thread start and end. The thread runs through the C run time's
// _beginthreadex, so the run time's per-thread state is set up and freed.
#include "framework/win32/win_thread.h"

#include <process.h>

#include <cstdlib>

#include "framework/win32/fatal_error.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::~CWinThread() {
    if (m_hThread) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    unsigned nThreadID = 0;
    const uintptr_t hThread =
        _beginthreadex(lpSecurityAttrs, nStackSize, &CWinThread::ThreadEntry, this, CREATE_SUSPENDED, &nThreadID);
    if (hThread == 0) return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(hThread);
    m_nThreadID = nThreadID;
    if ((dwCreateFlags & CREATE_SUSPENDED) == 0) ResumeThread();
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

BOOL CWinThread::InitInstance() { return FALSE; }

// Wide messages for the same reason as the modal loop (modal_loop.cpp).
int CWinThread::Run() {
    MSG msg{};
    for (;;) {
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        if (bGot == 0 || bGot == -1) break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return ExitInstance();
}

int CWinThread::ExitInstance() { return 0; }

unsigned __stdcall CWinThread::ThreadEntry(void* pParam) {
    auto* pThread = static_cast<CWinThread*>(pParam);
    int nExitCode = EXIT_FAILURE;
    try {
        nExitCode = pThread->InitInstance() ? pThread->Run() : pThread->ExitInstance();
    } catch (...) {
        // Nothing may unwind into the system's thread start; the failure is
        // shown and the thread ends here.
        AfxReportCaughtException();
    }
    if (pThread->m_bAutoDelete) delete pThread;
    return static_cast<unsigned>(nExitCode);
}
