#include "kit/msgloop.h"

namespace SOUI {
namespace {
thread_local SMessageLoop* t_current = nullptr;
}  // namespace

SMessageLoop::SMessageLoop(bool nested, DWORD threadId)
    : m_bNested(nested), m_threadId(threadId ? threadId : GetCurrentThreadId()) {}

SMessageLoop* SMessageLoop::GetCurrent() { return t_current; }

void SMessageLoop::Quit(int code) {
  m_nQuitCode = code;
  m_bQuit = true;
  // GetMessageW handles sent messages without returning: only a posted one wakes it.
  PostThreadMessageW(m_threadId, WM_NULL, 0, 0);
}

int SMessageLoop::Run() {
  m_bRunning = true;
  m_bQuitMessage = false;
  m_pOuter = t_current;
  t_current = this;
  MSG msg;
  while (!m_bQuit) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      m_nQuitCode = static_cast<int>(msg.wParam);
      m_bQuitMessage = true;
      if (m_bNested) PostQuitMessage(m_nQuitCode);
      break;
    }
    if (got == -1) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  m_bQuit = false;
  // A loop around this one that was told to end meanwhile had its wake-up taken by this loop: it
  // gets another, or it would wait in GetMessageW for the next posted message.
  if (m_pOuter && m_pOuter->m_bQuit) PostThreadMessageW(m_threadId, WM_NULL, 0, 0);
  t_current = m_pOuter;
  m_pOuter = nullptr;
  m_bRunning = false;
  return m_nQuitCode;
}

}  // namespace SOUI
