// process_probe K R: StartHaldrune(K == 1, R == 1); exit code 0 when the tool was started.
#include <cstdlib>

#include "process/process_start.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  return StartHaldrune(std::atoi(argv[1]) == 1, std::atoi(argv[2]) == 1) ? 0 : 1;
}
