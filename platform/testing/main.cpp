// main() of every test executable: the environment first (before the static
// objects of the code under test), then GoogleTest, the process hooks, and
// either a requested child main or the tests.
#include <gtest/gtest.h>

#include "platform/testing/environment.h"

__attribute__((constructor(101))) static void KelvoEarlyEnvironment() { kelvo::testing::SetUpProcessEnvironment(); }

int main(int argc, char** argv) {
  kelvo::testing::SetUpProcessEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  kelvo::testing::RunProcessHooks(argc, argv);
  int status = 0;
  if (kelvo::testing::RunChildIfAsked(argc, argv, status)) return status;
  kelvo::testing::InstallPerTestFolders();
  return RUN_ALL_TESTS();
}
