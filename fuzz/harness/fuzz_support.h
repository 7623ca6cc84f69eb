// What every fuzz target shares: a private scratch folder, whole-file reads and
// writes, message boxes that answer themselves, and a check that ends the run
// with a report (the fuzzer saves the input; the replay test fails).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/msgbox.h"

namespace fuzz {

// A folder of this process under TMPDIR, removed at exit. XDG_CONFIG_HOME
// points into it from the first call on, so no target reaches the real home.
const std::string& WorkFolder();

void WriteBytes(const std::string& path, std::string_view bytes);
// The whole file; empty when it does not exist.
std::string ReadBytes(const std::string& path);

// While it lives, every message box is answered with its default button and
// counted; the previous service comes back afterwards. With
// KELVO_FUZZ_SHOW_BOXES set, each box's caption and text go to stderr, to read
// a finding by.
class QuietMessageBoxes {
 public:
  QuietMessageBoxes();
  ~QuietMessageBoxes();
  QuietMessageBoxes(const QuietMessageBoxes&) = delete;
  QuietMessageBoxes& operator=(const QuietMessageBoxes&) = delete;
  int Shown() const { return m_shown; }

 private:
  MessageBoxService m_previous;
  int m_shown = 0;
};

// Targets whose reader works on a file check the reading and writing rules
// on the text in memory for every input, and go through real files for a
// part of the inputs only: this one (chosen by the input, so a finding comes
// back on replay). The replay of seeds and findings takes every input
// through files.
bool ThroughFiles(const uint8_t* data, size_t size);
void TakeEveryInputThroughFiles(bool every);

// A file that lives only in memory (memfd): readers that take a path open it
// as an ordinary regular file, so a target hands every input to such a reader
// without touching a disk. Path() is the file itself; LinkAt() puts a
// symbolic link to it where a reader looks for a file of a fixed name.
class MemoryFile {
 public:
  explicit MemoryFile(const char* name = "input");
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  void Set(std::string_view bytes);
  void Set(const uint8_t* data, size_t size) { Set(std::string_view(reinterpret_cast<const char*>(data), size)); }
  const std::string& Path() const { return m_path; }
  // Replaces whatever stands at `path` by a link to this file.
  void LinkAt(const std::string& path) const;

 private:
  int m_fd = -1;
  std::string m_path;
};

// A value of the suite's settings (key "Software\Kelvo 92\DomitekMirto\Main" of
// the settings store in WorkFolder's config), as the project manager sets it.
void SetSuiteSetting(const char* name, const std::string& value);

// An input cut into `count` parts at the separator "\n--\n" (missing parts are
// empty, the last part takes the rest), so one input can be several files.
std::vector<std::string> SplitInput(const uint8_t* data, size_t size, int count);

// What a text-mode read of these bytes gives: CR LF as LF, up to a Ctrl+Z.
std::string TextModeView(std::string_view raw);

// Faults found and reported but not yet mended in their module: a target
// steers around the inputs that show one, so that fuzzing goes on to find
// others. The replay of the saved findings (DISABLED_Unmended, run with
// --gtest_also_run_disabled_tests) turns the steering off and shows the fault.
// Each use names its fault; remove the use once the module is mended.
bool SteerAroundUnmended(const char* fault);
void ShowUnmendedFaults(bool show);

[[noreturn]] void Fail(const char* what, const char* file, int line);

}  // namespace fuzz

#define FUZZ_CHECK(condition, what)                                 \
  do {                                                              \
    if (!(condition)) ::fuzz::Fail((what), __FILE__, __LINE__);     \
  } while (0)
