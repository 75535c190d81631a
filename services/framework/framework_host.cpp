#include "framework/framework_host.h"

#include <atomic>

namespace {

// Read from any thread: workers post to the host's main window.
std::atomic<IZentariFramework*> g_host{nullptr};

}  // namespace

IZentariFramework* GetFramework() { return g_host.load(); }

void SetFramework(IZentariFramework* host) { g_host.store(host); }
