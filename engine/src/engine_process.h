// Starting the engine executable in a data folder of its own and learning its DevTools endpoint.
// Under Wine a Linux engine is started through a small shell script that holds a loopback
// connection to a socket only this program listens on: when the program ends for any reason the
// connection breaks and the script ends the engine's process group ("engine.pid" in the data
// folder names it); when the engine ends first, the script says so on the connection. (Wine hands
// a Linux program no standard handles of the caller's choosing, so a pipe cannot carry this.) On
// Windows the engine runs in a job object that ends it when the job's last handle closes.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

struct EngineLaunch {
  std::wstring executable;  // as Windows sees it (under Wine a Linux program or script by any path form)
  std::wstring extraArgs;   // appended to the command line as they are
};

class EngineProcess {
 public:
  EngineProcess() = default;
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  // Makes the data folder, starts the engine and waits for its endpoint: at most `waitMs`, and no
  // longer once `cancel` is set or the engine (or its launcher) has ended. False with a reason.
  bool Start(const EngineLaunch& launch, const std::atomic<bool>& cancel, std::string* error, int waitMs = 30000);
  uint16_t Port() const { return port_; }
  const std::string& BrowserPath() const { return browserPath_; }
  const std::wstring& DataDir() const { return dataDir_; }
  // Lets go of the engine: whatever still runs of it is ended. Safe to call more than once.
  void Release();

 private:
  bool StartUnix(const EngineLaunch& launch, std::string* error);
  bool StartWindows(const EngineLaunch& launch, std::string* error);
  bool Ended();

  std::wstring dataDir_;
  uint16_t port_ = 0;
  std::string browserPath_;
  HANDLE lifeline_ = nullptr;                 // the job object of a Windows engine
  HANDLE process_ = nullptr;                  // a Windows engine's process
  SOCKET listener_ = INVALID_SOCKET;          // where a Linux engine's launcher calls back
  SOCKET lifelineSocket_ = INVALID_SOCKET;    // the launcher's connection, held while the engine runs
};

// True when this program runs under Wine.
bool RunningUnderWine();
// The Unix path of a Windows path under Wine (empty when it has none).
std::string UnixPathOf(const std::wstring& windowsPath);
// One command-line argument quoted as CommandLineToArgvW reads it back.
std::wstring QuoteArgument(const std::wstring& arg);

}  // namespace engine
