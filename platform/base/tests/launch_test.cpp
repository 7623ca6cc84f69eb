#include "platform/base/launch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/base/paths.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

using kelvo::testing::FixtureExists;
using kelvo::testing::ReadFileBytes;

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::vector<std::string> Strings(const std::vector<CString>& v) {
  std::vector<std::string> out;
  for (const CString& s : v) out.push_back(s.str());
  return out;
}

TEST(CommandLine, SplitsByTheWindowsRules) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"prog a b", {"prog", "a", "b"}},
      {"  prog \t a  ", {"prog", "a"}},
      {"\"/path with space/prog\" \"arg 1\" x", {"/path with space/prog", "arg 1", "x"}},
      {"prog \"\"", {"prog", ""}},
      {"prog a\"b c\"d", {"prog", "ab cd"}},
      {"prog a\\\\b", {"prog", "a\\\\b"}},                  // backslashes not before a quote stay
      {"prog a\\\"b", {"prog", "a\"b"}},                    // 1 backslash + quote: a literal quote
      {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},            // 2n + quote: n backslashes, the quote groups
      {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},              // 2n+1 + quote: n backslashes and a quote
      {"prog \"C:\\Kelvo\\\\\" next", {"prog", "C:\\Kelvo\\", "next"}},
      {"prog \"a \"\"quoted\"\" word\"", {"prog", "a \"quoted\" word"}},
      {"\"C:\\Program Files\\x.exe\"rest", {"C:\\Program Files\\x.exe", "rest"}},
      {"C:\\dir\\prog.exe \"/d/t.dbf\"", {"C:\\dir\\prog.exe", "/d/t.dbf"}},
      {"prog \"unclosed arg", {"prog", "unclosed arg"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.args, Strings(SplitCommandLine(c.line))) << c.line;
}

class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = kelvo::testing::WorkDir() + "/record.args";
    ::setenv("KELVO_RECORD_ARGS", record_.c_str(), 1);
    recorder_ = kelvo::testing::ProgramFolder() + "kelvo_argv_recorder";
    ASSERT_TRUE(FileExists(recorder_.c_str()));
  }
  void TearDown() override { ::unsetenv("KELVO_RECORD_ARGS"); }

  // The started program's working folder and argv, once it has written them.
  std::vector<std::string> Recorded() {
    for (int i = 0; i < 500 && !FixtureExists(record_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string bytes = ReadFileBytes(record_);
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos < bytes.size()) {
      size_t end = bytes.find('\0', pos);
      parts.push_back(bytes.substr(pos, end - pos));
      pos = end + 1;
    }
    ::unlink(record_.c_str());
    return parts;
  }

  // A copy of the recorder at `path` (cp1250 == ASCII here, plus the Czech case).
  void CopyRecorder(const std::string& path) {
    ASSERT_TRUE(MakeFolders(PathFolder(path.c_str())));
    ASSERT_TRUE(CopyFile(recorder_.c_str(), path.c_str(), FALSE));
    ::chmod(OsPath(path.c_str()).c_str(), 0755);
  }

  std::string record_;
  std::string recorder_;
};

TEST_F(Launch, StartsAProgramByPathWithItsArgumentsAndNoShell) {
  std::string prog = kelvo::testing::WorkDir() + "/path with space/prog";
  CopyRecorder(prog);
  std::string line = "\"" + prog + "\" \"arg 1\" x $HOME;echo `id` *";
  EXPECT_GT(WinExec(line.c_str(), SW_SHOW), 31u);
  std::vector<std::string> got = Recorded();
  ASSERT_EQ(7u, got.size());
  EXPECT_EQ(prog, got[1]);
  EXPECT_EQ((std::vector<std::string>{"arg 1", "x", "$HOME;echo", "`id`", "*"}),
            std::vector<std::string>(got.begin() + 2, got.end()))
      << "no shell: nothing is expanded";
}

TEST_F(Launch, FindsSuitePrograms) {
  // A bare name is looked for beside the running program, with ".exe" mapped away.
  EXPECT_GT(WinExec("kelvo_argv_recorder.exe \"C:\\Data\\t.dbf\"", SW_SHOW), 31u);
  std::vector<std::string> got = Recorded();
  ASSERT_EQ(3u, got.size());
  EXPECT_EQ(recorder_, got[1]);
  EXPECT_EQ("C:\\Data\\t.dbf", got[2]);

  // A path with ".exe", found whatever its case; arguments reach it as UTF-8.
  CopyRecorder(kelvo::testing::WorkDir() + "/Hyko/Data/Sorn_Cz");
  EXPECT_GT(WinExec("\"hyko/data/SORN_CZ.exe\" \"Tabulka Žďár.dbf\"", SW_SHOW), 31u);
  got = Recorded();
  ASSERT_EQ(3u, got.size());
  EXPECT_EQ(U8(u8"Tabulka Žďár.dbf"), got[2]);
}

TEST_F(Launch, ReportsWindowsErrorCodes) {
  kelvo::testing::WriteFixtureFile("notaprogram.txt", "text");
  struct Case {
    std::string line;
    UINT result;
  } cases[] = {
      {"no_such_program_anywhere a", ERROR_FILE_NOT_FOUND},
      {"./missing_prog", ERROR_FILE_NOT_FOUND},
      {"\"/no/such/folder/prog.exe\" x", ERROR_PATH_NOT_FOUND},
      {"./notaprogram.txt", ERROR_BAD_FORMAT},
      {"", ERROR_FILE_NOT_FOUND},
      {"sh -c \"touch pwned\"", ERROR_FILE_NOT_FOUND},  // the system's programs are not searched
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, WinExec(c.line.c_str(), SW_SHOW)) << c.line;
  EXPECT_FALSE(FixtureExists("pwned"));
}

TEST_F(Launch, ShellExecuteStartsProgramsAndHandsDocumentsToTheDesktop) {
  std::string workDir = kelvo::testing::MakeTempDir("work");
  HINSTANCE r = ShellExecute(nullptr, "open", recorder_.c_str(), "\"doc 1.dwg\" AcadCfg", workDir.c_str(), SW_SHOWDEFAULT);
  EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
  std::vector<std::string> got = Recorded();
  ASSERT_EQ(4u, got.size());
  EXPECT_EQ(workDir, got[0]) << "the given working folder";
  EXPECT_EQ("doc 1.dwg", got[2]);
  EXPECT_EQ("AcadCfg", got[3]);

  // A document goes to xdg-open, here our recorder standing in for it.
  std::string fakeBin = kelvo::testing::MakeTempDir("bin");
  CopyRecorder(fakeBin + "/xdg-open");
  std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", fakeBin.c_str(), 1);
  kelvo::testing::WriteFixtureFile("Štítek.htm", "<html/>");
  r = ShellExecute(nullptr, nullptr, "štítek.HTM", nullptr, nullptr, SW_SHOW);
  EXPECT_GT(reinterpret_cast<INT_PTR>(r), 32);
  got = Recorded();
  ASSERT_EQ(3u, got.size());
  EXPECT_EQ(kelvo::testing::WorkDir() + U8(u8"/Štítek.htm"), got[2]) << "the file as it is on disk";
  EXPECT_EQ(SE_ERR_FNF, reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", "missing.chm", nullptr, nullptr, 1)));
  EXPECT_EQ(SE_ERR_PNF, reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", "nodir/x.chm", nullptr, nullptr, 1)));
  EXPECT_EQ(SE_ERR_NOASSOC, reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "print", "Štítek.htm", nullptr, nullptr, 1)));
  ::setenv("PATH", "/nonexistent", 1);
  EXPECT_EQ(SE_ERR_NOASSOC, reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", "Štítek.htm", nullptr, nullptr, 1)))
      << "no desktop handler";
  ::setenv("PATH", savedPath.c_str(), 1);
}

TEST(ProgramNames, SuiteProgramsAndTheWindowsOfficeProgramsAreKnownByTheirFileNames) {
  const std::string here = GetProgramFolder().str();
  struct Case {
    const char* name;
    std::string suite;
    DesktopProgram desktop;
  } cases[] = {
      {"Sorn", here + "Sorn", DesktopProgram::kNone},
      {"zavo.exe", here + "Zavo", DesktopProgram::kNone},
      {"C:\\Kelvo\\All\\Sorn.exe", here + "Sorn", DesktopProgram::kNone},
      {"/opt/kelvo/Avo/Zavo.exe", here + "Zavo", DesktopProgram::kNone},
      {"build/bin/Hyko/HYKOMIRTO.EXE", here + "HykoMirto", DesktopProgram::kNone},
      {"DomitekMirto", here + "DomitekMirto", DesktopProgram::kNone},
      {"Sorn_Cz", "", DesktopProgram::kNone},
      {"Zavo.exe.bak", "", DesktopProgram::kNone},
      {"Winword.exe", "", DesktopProgram::kTextProcessor},
      {"C:\\Program Files\\Microsoft Office\\Office\\WINWORD.EXE", "", DesktopProgram::kTextProcessor},
      {"excel", "", DesktopProgram::kSpreadsheet},
      {"/usr/bin/soffice", "", DesktopProgram::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.suite, SuiteProgramFor(c.name).str()) << c.name;
    EXPECT_EQ(c.desktop, DesktopProgramFor(c.name)) << c.name;
  }
}

TEST_F(Launch, ASuiteProgramNamedWithAnotherInstallationsFoldersStartsTheOneBesideTheRunningProgram) {
  // An installation of its own: a program that starts command lines, and the
  // recorder standing for the table editor beside it.
  const std::string bin = kelvo::testing::MakeTempDir("installation");
  ASSERT_TRUE(CopyFile((kelvo::testing::ProgramFolder() + "kelvo_start_probe").c_str(), (bin + "/probe").c_str(), FALSE));
  ::chmod((bin + "/probe").c_str(), 0755);
  CopyRecorder(bin + "/Sorn");
  for (const char* setting : {"C:\\Kelvo\\All\\Sorn.exe", "build/bin/All/Sorn.exe", "sorn.exe"}) {
    const std::string cmd = "'" + bin + "/probe' '\"" + std::string(setting) + "\" tabulka.dbf'";
    ASSERT_EQ(0, std::system(cmd.c_str())) << setting;
    std::vector<std::string> got = Recorded();
    ASSERT_EQ(3u, got.size()) << setting;
    EXPECT_EQ(bin + "/Sorn", got[1]) << setting;
    EXPECT_EQ("tabulka.dbf", got[2]);
  }
  // A program that is there as named is started as named.
  CopyRecorder(kelvo::testing::WorkDir() + "/All/Sorn");
  const std::string cmd = "'" + bin + "/probe' '" + kelvo::testing::WorkDir() + "/All/Sorn.exe x'";
  ASSERT_EQ(0, std::system(cmd.c_str()));
  std::vector<std::string> got = Recorded();
  ASSERT_EQ(3u, got.size());
  EXPECT_EQ(kelvo::testing::WorkDir() + "/All/Sorn", got[1]);
}

// The desktop's programs found on a PATH of the test's own.
class DesktopLaunch : public Launch {
 protected:
  void SetUp() override {
    Launch::SetUp();
    bin_ = kelvo::testing::MakeTempDir("bin");
    saved_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", saved_.c_str(), 1);
    Launch::TearDown();
  }
  std::string bin_, saved_;
};

TEST_F(DesktopLaunch, TheWindowsOfficeProgramsHandTheirDocumentToTheDesktopOrStartLibreOffice) {
  kelvo::testing::WriteFixtureFile("Zpráva.rtf", "{\\rtf1}");
  const std::vector<CString> word{"C:\\Program Files\\Office\\WINWORD.EXE", "zpráva.RTF"};
  EXPECT_EQ(StartFailure::kNoDesktopProgram, StartProgram(word).failure) << "neither handler nor office";

  CopyRecorder(bin_ + "/soffice");
  StartResult r = StartProgram({"Excel.exe"});
  EXPECT_EQ(StartFailure::kNone, r.failure);
  EXPECT_EQ(bin_ + "/soffice", r.program.str());
  std::vector<std::string> got = Recorded();
  ASSERT_EQ(3u, got.size());
  EXPECT_EQ("--calc", got[2]) << "no document: the office program itself";
  EXPECT_EQ(StartFailure::kNone, StartProgram(word).failure);
  got = Recorded();
  ASSERT_EQ(4u, got.size());
  EXPECT_EQ("--writer", got[2]) << "no handler: the office program opens the document";
  EXPECT_EQ(kelvo::testing::WorkDir() + U8(u8"/Zpráva.rtf"), got[3]);

  CopyRecorder(bin_ + "/xdg-open");
  EXPECT_GT(WinExec("Winword.exe \"zpráva.rtf\"", SW_SHOW), 31u);
  got = Recorded();
  ASSERT_EQ(3u, got.size());
  EXPECT_EQ(bin_ + "/xdg-open", got[1]);
  EXPECT_EQ(kelvo::testing::WorkDir() + U8(u8"/Zpráva.rtf"), got[2]) << "the document's full path as it is on disk";
}

TEST_F(Launch, AStartSaysWhyAProgramDidNotStart) {
  kelvo::testing::WriteFixtureFile("notaprogram.txt", "text");
  const std::string dir = kelvo::testing::WorkDir();
  kelvo::testing::WriteFixtureFile("fails", "#!/bin/sh\nexit 3\n");
  kelvo::testing::WriteFixtureFile("killed", "#!/bin/sh\nkill -9 $$\n");
  kelvo::testing::WriteFixtureFile("works", "#!/bin/sh\nexit 0\n");
  // lets go of the test's output, so that nothing waits for it to end
  kelvo::testing::WriteFixtureFile("stays", "#!/bin/sh\nexec >/dev/null 2>&1\nsleep 3\nexit 3\n");
  for (const char* script : {"fails", "killed", "works", "stays"}) ::chmod((dir + "/" + script).c_str(), 0755);
  struct Case {
    std::string program;
    StartFailure failure;
    int exitCode;
  } cases[] = {
      {"no_such_program_anywhere", StartFailure::kMissing, 0},
      {"/no/such/folder/prog.exe", StartFailure::kFolderMissing, 0},
      {"./notaprogram.txt", StartFailure::kNotExecutable, 0},
      {dir + "/fails", StartFailure::kEndedAtOnce, 3},
      {dir + "/killed", StartFailure::kEndedAtOnce, 128 + 9},
      {dir + "/works", StartFailure::kNone, 0},
      {dir + "/stays", StartFailure::kNone, 0},  // still running when the watch ends
  };
  for (const Case& c : cases) {
    StartResult r = StartProgram({c.program.c_str(), "x"}, 1000);
    EXPECT_EQ(c.failure, r.failure) << c.program;
    EXPECT_EQ(c.exitCode, r.exitCode) << c.program;
  }
  // Unwatched, a start is a start.
  EXPECT_EQ(StartFailure::kNone, StartProgram({(dir + "/fails").c_str()}).failure);
}

TEST(ModuleFileName, NamesTheRunningProgram) {
  char buf[MAX_PATH];
  DWORD n = GetModuleFileName(nullptr, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(kelvo::testing::ProgramFolder() + "platform_base_tests", std::string(buf, n));
  char tiny[5];
  EXPECT_EQ(5u, GetModuleFileName(nullptr, tiny, sizeof tiny));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(4u, std::string(tiny).size());
}

TEST(ModuleFileName, ProgramArgumentsBecomeCp1250) {
  char a0[] = "prog";
  char a1[] = "\xC5\xBE\x61";  // "ža" in UTF-8
  char* argv[] = {a0, a1, nullptr};
  std::vector<CString> args = ArgumentsFromSystem(2, argv);
  ASSERT_EQ(2u, args.size());
  EXPECT_EQ(CString("ža"), args[1]);
}

}  // namespace
