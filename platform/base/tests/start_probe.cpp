// A small program for the launch tests: starts its first argument as a
// command line through WinExec from wherever it was copied, so that a test
// sees which program a name finds beside it. Exits 0 when it started one.
#include "platform/base/launch.h"

int main(int argc, char** argv) { return argc > 1 && WinExec(argv[1], 1) > 31 ? 0 : 1; }
