// A helper program of the kind tests start (not a test program), built with the crash filter:
//   harness_crash_child.exe KIND      KIND: null, illegal, high, none
// Its exit code is 0 only when it did not crash.
#include <cstring>

#include "crash_kinds.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "none") == 0) return 0;
  crashes::Crash(argv[1]);
  return 2;  // an unknown kind
}
