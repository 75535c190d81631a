// Deliberately free of any allocation: the first reference to operator new is in the library.
#include <cstdio>

int GrowStringTooFar();

int main() {
  int r = GrowStringTooFar();
  std::printf("GrowStringTooFar: %d (0 = CNewException)\n", r);
  return r;
}
