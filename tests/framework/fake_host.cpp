/*
 * Publishes the fake as the process-wide framework for its lifetime, records and serves
 * allocations from the C heap, and derives the UI thread id from the window it was given.
 */
#include "fake_host.h"

#include <cstdlib>

#include "framework/framework_host.h"

FakeHost::FakeHost(HWND window) : mainWindow(window) { SetFramework(this); }

FakeHost::~FakeHost() { SetFramework(nullptr); }

void* FakeHost::AllocMemory(size_t bytes) {
  allocations.push_back(bytes);
  return refuseMemory ? nullptr : std::malloc(bytes);
}

void FakeHost::FreeMemory(void* memory) { std::free(memory); }

HWND FakeHost::GetMainWindow(DWORD* uiThreadId) {
  if (uiThreadId) *uiThreadId = mainWindow ? GetWindowThreadProcessId(mainWindow, nullptr) : 0;
  return mainWindow;
}
