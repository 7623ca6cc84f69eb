#include "platform/base/paths.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/atomicfile.h"
#include "platform/base/winfile.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

using kelvo::testing::FixtureExists;
using kelvo::testing::ReadFileBytes;
using kelvo::testing::WriteFixtureFile;

namespace {

TEST(Paths, LookupTakesTheEntryThatDiffersOnlyInCase) {
  WriteFixtureFile("Hyko/Data/Hyko_Te.Cz.dbf", "t");
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"hyko/data/hyko_te.cz.dbf", "Hyko/Data/Hyko_Te.Cz.dbf"},
      {"HYKO/DATA/HYKO_TE.CZ.DBF", "Hyko/Data/Hyko_Te.Cz.dbf"},
      {"Hyko/Data/Hyko_Te.Cz.dbf", "Hyko/Data/Hyko_Te.Cz.dbf"},
      {"hyko/DATA/new.dbf", "Hyko/Data/new.dbf"},      // a new name keeps its case
      {"hyko/missing/X.txt", "Hyko/missing/X.txt"},   // past a missing part nothing is looked up
      {"./hyko/data", "./Hyko/Data"},
  };
  for (const Case& c : cases) EXPECT_EQ(CString(c.found), ResolvePath(c.asked)) << c.asked;

  std::string abs = kelvo::testing::WorkDir() + "/hyko/data/HYKO_TE.cz.dbf";
  EXPECT_EQ(CString((kelvo::testing::WorkDir() + "/Hyko/Data/Hyko_Te.Cz.dbf").c_str()), ResolvePath(abs.c_str()));
}

TEST(Paths, LookupFoldsCzechLettersAndPrefersTheExactName) {
  WriteFixtureFile("Výsledek.out", "1");
  EXPECT_EQ(CString("Výsledek.out"), ResolvePath("VÝSLEDEK.OUT"));
  WriteFixtureFile("all", "a");
  WriteFixtureFile("All", "b");
  EXPECT_EQ(CString("all"), ResolvePath("all"));
  EXPECT_EQ(CString("All"), ResolvePath("All"));
  EXPECT_EQ(CString("All"), ResolvePath("ALL")) << "among several, the first in byte order";
}

TEST(Paths, AWriteIntoAFolderThatWentAwaySaysSo) {
  const std::string folder = kelvo::testing::MakeCzechFolder("zmizela");
  const std::string path = folder + "/RD1_m001.dbf";
  ASSERT_EQ(0, ::rmdir(OsPath(folder.c_str()).c_str()));
  CAtomicFile out;
  errno = 0;
  ASSERT_EQ(nullptr, out.Open(path.c_str(), "wb"));
  const int error = errno;
  EXPECT_EQ(CString(("the folder " + folder + " no longer exists").c_str()),
            WriteFailureReason(path.c_str(), error, TextLanguage::English));
  EXPECT_EQ(CString(("složka " + folder + " už neexistuje").c_str()),
            WriteFailureReason(path.c_str(), error, TextLanguage::Czech));

  // The other causes by the error the system gives.
  struct Case {
    int error;
    const char* english;
    const char* czech;
  } cases[] = {
      {EACCES, "there is no right to write into the folder /data", "do složky /data nelze zapisovat (chybí oprávnění)"},
      {EROFS, "the folder /data is on a read-only disk", "složka /data je jen pro čtení"},
      {ENOSPC, "the disk is full", "disk je plný"},
      {EDQUOT, "the disk is full", "disk je plný"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CString(c.english), WriteFailureReason("/data/x.dbf", c.error, TextLanguage::English)) << c.error;
    EXPECT_EQ(CString(c.czech), WriteFailureReason("/data/x.dbf", c.error, TextLanguage::Czech)) << c.error;
  }
  EXPECT_NE(-1, WriteFailureReason("/data/x.dbf", EIO, TextLanguage::Czech).Find("errno 5"));
}

TEST(Paths, JoinFolderAndName) {
  EXPECT_EQ(CString("a/b"), PathJoin("a", "b"));
  EXPECT_EQ(CString("a/b"), PathJoin("a/", "b"));
  EXPECT_EQ(CString("a/b"), PathJoin("a/", "/b"));
  EXPECT_EQ(CString("b"), PathJoin("", "b"));
  EXPECT_EQ(CString("/x/"), PathFolder("/x/y.txt"));
  EXPECT_EQ(CString(""), PathFolder("y.txt"));
  EXPECT_EQ(CString("y.txt"), PathFileName("/x/y.txt"));
}

TEST(Paths, SplitPathAsTheCRuntime) {
  struct Case {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"/data/Hyko_Te.Cz.dbf", "", "/data/", "Hyko_Te.Cz", ".dbf"},
      {"C:\\Kelvo\\Sorn.exe", "C:", "\\Kelvo\\", "Sorn", ".exe"},
      {"name", "", "", "name", ""},
      {"dir.d/name", "", "dir.d/", "name", ""},
      {"/x/.hidden", "", "/x/", "", ".hidden"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(c.drive, drive) << c.path;
    EXPECT_STREQ(c.dir, dir) << c.path;
    EXPECT_STREQ(c.fname, fname) << c.path;
    EXPECT_STREQ(c.ext, ext) << c.path;
    char back[_MAX_PATH];
    _makepath(back, drive, dir, fname, ext);
    EXPECT_STREQ(c.path, back);
  }
  char fname[_MAX_FNAME];
  _splitpath("/a/b.c", nullptr, nullptr, fname, nullptr);
  EXPECT_STREQ("b", fname);
}

TEST(Paths, ExistenceAndFolders) {
  WriteFixtureFile("f.txt", "x");
  EXPECT_TRUE(PathExists("F.TXT"));
  EXPECT_TRUE(FileExists("f.txt"));
  EXPECT_FALSE(FolderExists("f.txt"));
  EXPECT_FALSE(PathExists("g.txt"));
  EXPECT_FALSE(PathExists(""));
  EXPECT_EQ(0, _access("F.txt", 0));
  EXPECT_EQ(-1, _access("g.txt", 0));

  EXPECT_TRUE(MakeFolders("Jobs/A1/Proj"));
  EXPECT_TRUE(FolderExists("jobs/a1/proj"));
  EXPECT_TRUE(MakeFolders("jobs/A1/Other")) << "existing parents are found whatever their case";
  EXPECT_TRUE(FolderExists("Jobs/A1/Other"));
  EXPECT_TRUE(IsWritableFolder("jobs"));
  EXPECT_FALSE(IsWritableFolder("missing"));

  EXPECT_TRUE(CreateDirectory("New", nullptr));
  EXPECT_FALSE(CreateDirectory("new", nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  EXPECT_FALSE(CreateDirectory("nowhere/x", nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
  WriteFixtureFile("New/file", "x");
  EXPECT_FALSE(RemoveDirectory("new"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_DIR_NOT_EMPTY), GetLastError());
  EXPECT_TRUE(DeleteFile("NEW/FILE"));
  EXPECT_TRUE(RemoveDirectory("new"));
  EXPECT_FALSE(FolderExists("New"));
}

// Run where the modes bind, as they do for an ordinary user.
KELVO_CHILD_MAIN(CheckWritableFolders) {
  if (!kelvo::testing::GiveUpRootFileRights()) return 1;
  if (IsWritableFolder(argv[1])) return 2;
  if (!IsWritableFolder(".")) return 3;
  return 0;
}

TEST(Paths, WritableFolderRefusesAReadOnlyFolder) {
  ASSERT_TRUE(MakeFolders("ro"));
  ::chmod("ro", 0500);
  EXPECT_EQ(0, kelvo::testing::RunChild("CheckWritableFolders", {"ro"}))
      << "1: could not run as an ordinary user, 2: the read-only folder passed as writable, "
         "3: the writable working folder was refused";
  ::chmod("ro", 0700);
}

TEST(Paths, CopyDeleteMoveWithWindowsResults) {
  WriteFixtureFile("src.dbf", "old");
  WriteFixtureFile("dst.dbf", "was");
  EXPECT_FALSE(CopyFile("SRC.dbf", "DST.dbf", TRUE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_EXISTS), GetLastError());
  EXPECT_EQ("was", ReadFileBytes("dst.dbf"));
  EXPECT_TRUE(CopyFile("SRC.dbf", "DST.dbf", FALSE));
  EXPECT_EQ("old", ReadFileBytes("dst.dbf")) << "the existing file is overwritten, not doubled";
  EXPECT_FALSE(FixtureExists("DST.dbf"));
  EXPECT_FALSE(CopyFile("none.dbf", "x.dbf", FALSE));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_FALSE(CopyFile("src.dbf", "no/dir/x.dbf", FALSE));
  EXPECT_FALSE(FixtureExists("x.dbf"));

  EXPECT_FALSE(MoveFile("src.dbf", "dst.dbf")) << "MoveFile does not replace";
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  EXPECT_TRUE(MoveFile("src.dbf", "moved.dbf"));
  EXPECT_FALSE(FixtureExists("src.dbf"));
  EXPECT_EQ("old", ReadFileBytes("moved.dbf"));
  EXPECT_TRUE(MoveFile("moved.dbf", "MOVED.DBF")) << "a change of case only";
  EXPECT_TRUE(FixtureExists("MOVED.DBF"));
  EXPECT_FALSE(FixtureExists("moved.dbf"));

  EXPECT_TRUE(DeleteFile("moved.dbf"));
  EXPECT_FALSE(DeleteFile("moved.dbf"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
  EXPECT_FALSE(DeleteFile("none/moved.dbf"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), GetLastError());
}

TEST(Paths, DosWildcards) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.dbf", "Hyko_Te.Cz.dbf", true}, {"*.DBF", "a.dbf", true},   {"*.dbf", "a.dbt", false},
      {"a?c", "abc", true},              {"a?c", "ac", false},       {"*", "anything", true},
      {"*.*", "noext", true},            {"*.*", "a.b", true},       {"*_m???.dbf", "X_m001.dbf", true},
      {"*_m???.dbf", "X_m01.dbf", false}, {"*.", "noext", true},      {"*.", "a.b", false},
      {"rep.*", "rep", true},            {"č*", "Čas", true},        {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.match, static_cast<bool>(MatchWildcard(c.pattern, c.name))) << c.pattern << " ~ " << c.name;
}

TEST(Paths, ListingAFolderByPattern) {
  WriteFixtureFile("d/B.dbf", "");
  WriteFixtureFile("d/a.DBF", "");
  WriteFixtureFile("d/c.txt", "");
  MakeFolders("d/sub.dbf");
  std::vector<CString> names = ListFolder("D/*.dbf");
  ASSERT_EQ(2u, names.size());
  EXPECT_EQ(CString("B.dbf"), names[0]);
  EXPECT_EQ(CString("a.DBF"), names[1]);
  EXPECT_EQ(3u, ListFolder("d/*.dbf", TRUE).size());
  EXPECT_EQ(3u, ListFolder("d/").size());
  EXPECT_TRUE(ListFolder("missing/*").empty());
}

TEST(Paths, ProgramAndUserFolders) {
  CString program = GetProgramFolder();
  ASSERT_FALSE(program.IsEmpty());
  EXPECT_EQ('/', program[program.GetLength() - 1]);
  EXPECT_TRUE(FolderExists(program));

  CString user = GetUserFolder();
  EXPECT_EQ(CString((kelvo::testing::ConfigHome() + "/kelvo92/").c_str()), user);
  EXPECT_TRUE(FolderExists(user)) << "made on first use";

  std::string saved = std::getenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  CString fallback = GetUserFolder();
  ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  EXPECT_EQ(CString((std::string(std::getenv("HOME")) + "/.config/kelvo92/").c_str()), fallback);
}

TEST(Paths, ProgramAndModuleNames) {
  struct Case {
    const char* windows;
    const char* ours;
    bool module;
  } cases[] = {
      {"HykoMirto.exe", "HykoMirto", false},   {"Sorn_Cz", "Sorn_Cz", false},
      {"/opt/k/ZAVO.EXE", "/opt/k/ZAVO", false}, {"KNTCAD80.dll", "KNTCAD80.so", true},
      {"Zelvor.dll", "libZelvor.so", true},    {"zelvor.DLL", "libZelvor.so", true},
      {"KelvoData120.dll", "libKelvoData120.so", true}, {"/p/KNACAD15.dll", "/p/KNACAD15.so", true},
      {"KNTCAD80", "KNTCAD80.so", true},       {"libZelvor.so", "libZelvor.so", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CString(c.ours), c.module ? MapModuleName(c.windows) : MapProgramName(c.windows)) << c.windows;
}

TEST(AtomicFile, ReplacesWholeOrNotAtAll) {
  WriteFixtureFile("table.dbf", "old content");
  ::chmod("table.dbf", 0640);
  EXPECT_TRUE(WriteFileAtomically("TABLE.dbf", "new", 3));
  EXPECT_EQ("new", ReadFileBytes("table.dbf"));
  struct stat st;
  ASSERT_EQ(0, ::stat("table.dbf", &st));
  EXPECT_EQ(0640u, st.st_mode & 0777) << "the replaced file keeps its mode";
  EXPECT_FALSE(WriteFileAtomically("no/such/dir/t.dbf", "x", 1));

  {
    CAtomicFile out;
    FILE* f = out.Open("table.dbf", "w");
    ASSERT_NE(nullptr, f);
    std::fputs("half\n", f);
    EXPECT_EQ("new", ReadFileBytes("table.dbf")) << "nothing shows before the commit";
  }  // abandoned
  EXPECT_EQ("new", ReadFileBytes("table.dbf"));
  {
    CAtomicFile out;
    FILE* f = out.Open("table.dbf", "w");
    ASSERT_NE(nullptr, f);
    std::fputs("line\n", f);
    EXPECT_TRUE(out.Commit());
  }
  EXPECT_EQ("line\r\n", ReadFileBytes("table.dbf")) << "\"w\" is a text mode";
  EXPECT_EQ(1u, ListFolder("*").size()) << "no temporary is left behind";
}

// Run where the modes bind: a save must be refused where an ordinary write is.
KELVO_CHILD_MAIN(SaveOverReadOnly) {
  if (!kelvo::testing::GiveUpRootFileRights()) return 1;
  if (WriteFileAtomically("ro.dbf", "new", 3)) return 2;
  if (GetLastError() != static_cast<DWORD>(ERROR_ACCESS_DENIED)) return 3;
  CAtomicFile out;
  if (out.Open("ro.dbf", "wb")) return 4;
  if (!WriteFileAtomically("rw.dbf", "new", 3)) return 5;
  return 0;
}

TEST(AtomicFile, RefusesAReadOnlyTargetAndKeepsModeAndGroup) {
  WriteFixtureFile("ro.dbf", "old");
  ::chmod("ro.dbf", 0444);
  WriteFixtureFile("rw.dbf", "old");
  EXPECT_EQ(0, kelvo::testing::RunChild("SaveOverReadOnly"))
      << "1: could not run as an ordinary user, 2: a 0444 file was replaced, 3: wrong error, "
         "4: the stream opened onto a 0444 file, 5: a writable file was refused";
  EXPECT_EQ("old", ReadFileBytes("ro.dbf"));
  EXPECT_TRUE(ListFolder(".ro.dbf.*").empty()) << "no temporary was made for the refused save";

  if (::geteuid() == 0) {
    // Only root may give a file a group it is not in; the saved file must keep it.
    WriteFixtureFile("grp.dbf", "old");
    ASSERT_EQ(0, ::chown("grp.dbf", static_cast<uid_t>(-1), 4321));
    ::chmod("grp.dbf", 02660);
    EXPECT_TRUE(WriteFileAtomically("grp.dbf", "new", 3));
    CAtomicFile out;
    ASSERT_NE(nullptr, out.Open("grp.dbf", "wb"));
    std::fputs("newer", out.Stream());
    EXPECT_TRUE(out.Commit());
    struct stat st;
    ASSERT_EQ(0, ::stat("grp.dbf", &st));
    EXPECT_EQ(4321u, st.st_gid);
    EXPECT_EQ(02660u, st.st_mode & 07777);
    EXPECT_EQ("newer", ReadFileBytes("grp.dbf"));
  }
}

TEST(AtomicFile, SaveRemovesTemporariesOfAKilledSaveOnly) {
  WriteFixtureFile("t.dbf", "old");
  WriteFixtureFile(".t.dbf.tmpAb12Cd", "half of a killed save");
  WriteFixtureFile(".t.dbf.tmpRun123", "a save still running");
  WriteFixtureFile(".u.dbf.tmpAb12Cd", "another file's");
  WriteFixtureFile(".t.dbf.tmpAb12Cd.keep", "not a temporary's name");
  // A save in progress holds its temporary locked.
  int running = ::open(".t.dbf.tmpRun123", O_RDONLY);
  ASSERT_GE(running, 0);
  ASSERT_EQ(0, ::flock(running, LOCK_EX));

  EXPECT_FALSE(WriteFileAtomically("no/such/t.dbf", "x", 1));
  EXPECT_TRUE(FixtureExists(".t.dbf.tmpAb12Cd"));
  EXPECT_TRUE(WriteFileAtomically("t.dbf", "new", 3));
  EXPECT_FALSE(FixtureExists(".t.dbf.tmpAb12Cd"));
  EXPECT_TRUE(FixtureExists(".t.dbf.tmpRun123"));
  EXPECT_TRUE(FixtureExists(".u.dbf.tmpAb12Cd"));
  EXPECT_TRUE(FixtureExists(".t.dbf.tmpAb12Cd.keep"));
  ::close(running);

  CAtomicFile out;
  ASSERT_NE(nullptr, out.Open("t.dbf", "wb"));
  EXPECT_TRUE(FixtureExists(".t.dbf.tmpRun123")) << "only a successful save cleans up";
  EXPECT_TRUE(out.Commit());
  EXPECT_FALSE(FixtureExists(".t.dbf.tmpRun123"));
}

TEST(AtomicFile, StampTellsAnotherWriteApart) {
  WriteFixtureFile("s.dbf", "one");
  FileStamp read = StampOfFile("S.dbf");
  EXPECT_TRUE(read.exists);
  EXPECT_EQ(read, StampOfFile("s.dbf"));
  // Same size, written at once: the replacement is another file.
  ASSERT_TRUE(WriteFileAtomically("s.dbf", "two", 3));
  EXPECT_NE(read, StampOfFile("s.dbf"));
  FileStamp saved = StampOfFile("s.dbf");
  FILE* f = std::fopen("s.dbf", "ab");
  std::fputs("+", f);
  std::fclose(f);
  EXPECT_NE(saved, StampOfFile("s.dbf")) << "an update in place";
  EXPECT_FALSE(StampOfFile("none.dbf").exists);
}

}  // namespace
