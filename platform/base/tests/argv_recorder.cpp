// A small program for the launch tests: writes its working folder and its
// arguments (NUL-separated) to the file named by KELVO_RECORD_ARGS, then
// renames it into place so a reader never sees half of it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const char* target = std::getenv("KELVO_RECORD_ARGS");
  if (!target) return 2;
  std::string temp = std::string(target) + ".part";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return 3;
  char cwd[4096];
  std::fputs(::getcwd(cwd, sizeof cwd) ? cwd : "?", f);
  std::fputc('\0', f);
  for (int i = 0; i < argc; ++i) {
    std::fputs(argv[i], f);
    std::fputc('\0', f);
  }
  std::fclose(f);
  return std::rename(temp.c_str(), target) == 0 ? 0 : 4;
}
