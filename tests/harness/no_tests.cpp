// A test program that defines no test: its area must fail the run, not pass empty.
#include <gtest/gtest.h>
