// Small fixture files written by the tests themselves. Names are cp1250 (as the
// suite's), relative to the current folder (WorkDir() during a test) or absolute;
// missing folders on the way are made. Contents are bytes as given: string
// literals of the tests are cp1250 already.
#pragma once

#include <string>
#include <string_view>

namespace kelvo::testing {

// Writes the bytes; returns the path as given.
std::string WriteFixtureFile(const std::string& path, std::string_view bytes);
// Writes text as a Windows program would have: every LF becomes CR LF.
std::string WriteCrlfFixtureFile(const std::string& path, std::string_view text);
// Writes UTF-8 text (e.g. from a data source file) converted to cp1250.
std::string WriteCp1250FixtureFromUtf8(const std::string& path, std::string_view utf8);
// The whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
// What a shell command line prints on its standard output; `status` (if
// given) gets its exit status as pclose gives it, -1 when it cannot start.
std::string CommandOutput(const std::string& command, int* status = nullptr);
bool FixtureExists(const std::string& path);
// A new empty folder "Rozpočty/Žluťoučký kůň" under a fresh temporary folder
// named after hint, as a cp1250 path: where a file name of the suite reaches
// the system unconverted, it misses in here.
std::string MakeCzechFolder(const std::string& hint);

// Makes file and folder modes bind this process even when it runs as root
// (CI does), by giving up the capabilities that override them, so that a
// folder of mode 0555 is read-only here as it is for an ordinary user. There
// is no way back: call it in a child process (RunChild). True when done.
bool GiveUpRootFileRights();

}  // namespace kelvo::testing
