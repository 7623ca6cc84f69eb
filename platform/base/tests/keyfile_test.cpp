// The table lock: the key file and its flock, with a second process that
// holds it and then dies.
#include "platform/base/keyfile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/paths.h"
#include "platform/testing/fixtures.h"

using kelvo::testing::FixtureExists;
using kelvo::testing::ReadFileBytes;
using kelvo::testing::WriteFixtureFile;

namespace {

TEST(KeyFile, HeldWhileAProgramHoldsItAndGoneWhenItLetsGo) {
  EXPECT_EQ(KeyState::Free, ProbeKeyFile("cenik.key"));
  CKeyFile first;
  bool tookOver = true;
  ASSERT_TRUE(first.Acquire("cenik.key", &tookOver));
  EXPECT_FALSE(tookOver);
  EXPECT_EQ("KELVO key", ReadFileBytes("cenik.key"));
  EXPECT_EQ(KeyState::Held, ProbeKeyFile("cenik.key"));
  EXPECT_EQ(KeyState::Held, ProbeKeyFile("CENIK.KEY")) << "found as any other file, without regard to case";

  CKeyFile second;
  EXPECT_FALSE(second.Acquire("cenik.key"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());
  EXPECT_FALSE(second.Holds());

  first.Release();
  EXPECT_FALSE(FixtureExists("cenik.key"));
  EXPECT_EQ(KeyState::Free, ProbeKeyFile("cenik.key"));
  EXPECT_TRUE(ListFolder(".cenik*").empty()) << "nothing of the making is left";
  EXPECT_FALSE(second.Acquire("missing/dir/cenik.key"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

TEST(KeyFile, AKeyFileWhoseHolderIsGoneIsTakenOverAndKept) {
  // As a program that died left it, or one that made it by name only.
  WriteFixtureFile("rozpocet.key", "KELVO key");
  EXPECT_EQ(KeyState::Stale, ProbeKeyFile("rozpocet.key"));
  EXPECT_TRUE(FixtureExists("rozpocet.key")) << "a look changes nothing";
  CKeyFile key;
  bool tookOver = false;
  ASSERT_TRUE(key.Acquire("rozpocet.key", &tookOver));
  EXPECT_TRUE(tookOver);
  EXPECT_EQ("KELVO key", ReadFileBytes("rozpocet.key"));
  EXPECT_EQ(KeyState::Held, ProbeKeyFile("rozpocet.key"));
  key.Release();
  EXPECT_FALSE(FixtureExists("rozpocet.key"));
}

TEST(KeyFile, AProcessThatHoldsTheKeyAndIsKilledLeavesItStale) {
  int ready[2];
  ASSERT_EQ(0, ::pipe(ready));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    CKeyFile key;
    char ok = key.Acquire("tabulka.key") ? '1' : '0';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  ASSERT_EQ(1, ::read(ready[0], &ok, 1));
  ::close(ready[0]);
  ASSERT_EQ('1', ok);
  EXPECT_EQ(KeyState::Held, ProbeKeyFile("tabulka.key"));
  CKeyFile mine;
  EXPECT_FALSE(mine.Acquire("tabulka.key"));

  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(FixtureExists("tabulka.key")) << "kill -9 leaves the file";
  EXPECT_EQ(KeyState::Stale, ProbeKeyFile("tabulka.key"));
  bool tookOver = false;
  EXPECT_TRUE(mine.Acquire("tabulka.key", &tookOver));
  EXPECT_TRUE(tookOver);
}

}  // namespace
