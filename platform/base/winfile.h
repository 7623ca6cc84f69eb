// fopen with the Windows meaning of its modes.
//
// Text mode (the default, or "t"): reading turns CR LF into LF and stops at a
// Ctrl+Z, writing turns LF into CR LF. Binary mode ("b") is byte for byte. The
// modes "r", "w", "a", "r+", "w+", "a+" with "t" or "b" behave as on Windows.
// The path is cp1250 and an existing file is found without regard to letter
// case (see paths.h). The result is an ordinary FILE*: fgets, fprintf, fscanf,
// fread, fwrite, fseek, ftell and fclose all work on it. In text mode ftell
// counts translated characters; fseek takes what ftell gave, and costs about
// the same anywhere in a file (the stream remembers positions it has passed).
//
// Suite code includes this header and calls fopen, which this header maps to
// win_fopen; std::fopen is mapped the same way. Include it after the standard
// (and any Qt) headers when in doubt, so that no later header sees the macro.
#pragma once

#include <cstdio>

FILE* win_fopen(const char* path, const char* mode);
// The same on a path already in the system's form (UTF-8, no lookup).
FILE* win_fopen_os(const char* osPath, const char* mode);
// A stream with the mode's meaning over an open descriptor, which it takes over.
// Only the text/binary part and the append flag of mode matter here.
FILE* win_fdopen(int fd, const char* mode);

namespace std {
using ::win_fopen;
}

#define fopen win_fopen
