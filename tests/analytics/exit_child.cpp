// A small program that uses the process-wide reporter the way the installer does and then ends by
// returning from main, so that the reporter is released with the other static objects.
//   analytics_exit_child MODE COOKIE_FILE GO_EVENT [EVENT_NAME]
//   analytics_exit_child lookup COOKIE_FILE GO_FILE HOST
// MODE report:  reports the main window's four events.
//      nowhere: the same, with the sender aimed where no collector listens, plus an HTTPS event.
//      stall:   tracks EVENT_NAME on the HTTPS channel (the test makes the collector stay silent).
//      lookup:  reports the four events to the collector named HOST, whose name the test's resolver
//               never answers; GO_FILE is a file whose appearance lets the program end.
// The run's cookie id goes to COOKIE_FILE; before returning the program waits (at most a minute)
// until the test sets the named event GO_EVENT (or makes GO_FILE).
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "analytics/default_sender.h"
#include "analytics/reporter.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string mode = argv[1];
  std::shared_ptr<CReporter> reporter = CReporter::Instance();
  Analytics* analytics = Analytics::Instance();
  auto* dater = dynamic_cast<DefaultDater*>(analytics->Dater());
  if (!dater) return 3;
  if (FILE* f = std::fopen(argv[2], "wb")) {
    std::fputs(dater->CookieId().c_str(), f);
    std::fclose(f);
  }
  if (mode == "nowhere") analytics->SetSender(new DefaultSender(0, "127.0.0.2"));
  if (mode == "lookup") {
    if (argc < 5) return 2;
    analytics->SetSender(new DefaultSender(0, argv[4]));
  }
  if (mode == "stall") {
    if (argc < 5) return 2;
    analytics->TrackEvent(1, 1, argv[4]);
  } else {
    for (const char* name : {"tallisko_set_show", "tallisko_disclaimer_cli", "tallisko_set_cli", "tallisko_un_cli"}) {
      reporter->Report(name);
    }
  }
  if (mode == "nowhere") analytics->TrackEvent(1, 1, "tallisko_set_show");
  reporter.reset();  // as the window does: the process-wide pointer holds the last reference
  if (mode == "lookup") {
    for (int i = 0; i < 600 && GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
  } else if (HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[3])) {
    WaitForSingleObject(go, 60000);
    CloseHandle(go);
  }
  return 0;
}
