// CWinThread: a thread of the program as an object. A worker derives from
// it, overrides InitInstance with its work and answers FALSE there, so the
// thread ends without a message loop; with m_bAutoDelete (the default) the
// class library deletes the object as the thread ends.
//
// The thread starts inside CreateThread, suspended, so the object is
// complete (handle and id stored) before any of its code runs; CreateThread
// resumes it unless the caller asked for CREATE_SUSPENDED.
#pragma once

#include <windows.h>

#include "framework/win32/cmd_target.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    CWinThread() = default;
    ~CWinThread() override;   // closes the thread handle

    // Starts the thread; FALSE when the system cannot (the caller still owns
    // the object then and deletes it).
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                      LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread();

    // The thread's work. TRUE runs the message loop (Run) next; FALSE ends
    // the thread through ExitInstance.
    virtual BOOL InitInstance();
    // Runs the thread's messages until the quit message; answers
    // ExitInstance's result.
    virtual int Run();
    // The thread's exit code.
    virtual int ExitInstance();

    CWnd* m_pMainWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;

private:
    static unsigned __stdcall ThreadEntry(void* pParam);
};
