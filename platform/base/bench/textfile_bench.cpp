// Writes a text file of many lines in text mode, then reads it line by line
// remembering every line's position, jumps back to each line by fseek and
// reads it again, and seeks to the end. Seeking should cost about as much
// at the end of a large file as at its start.
//   textfile_bench [path [lines]]     (default /tmp/textfile_bench.txt, 200000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/winfile.h"
#include "platform/base/bench_usage.h"

using kelvo::SecondsSince;

int main(int argc, char** argv) {
  if (int status = kelvo::BenchUsage(argc, argv, "textfile_bench [path [lines]]   (default /tmp/textfile_bench.txt, 200000)"); status >= 0) return status;
  const char* path = argc > 1 ? argv[1] : "/tmp/textfile_bench.txt";
  const long lines = argc > 2 ? std::atol(argv[2]) : 200000;

  auto start = std::chrono::steady_clock::now();
  FILE* f = fopen(path, "w");
  if (!f) {
    std::perror(path);
    return 1;
  }
  for (long i = 0; i < lines; ++i) std::fprintf(f, "room %ld;%ld.5;kitchen\n", i, i % 977);
  std::fclose(f);
  std::printf("write   %8.3f s  %ld lines\n", SecondsSince(start), lines);

  f = fopen(path, "r");
  if (!f) return 1;
  start = std::chrono::steady_clock::now();
  std::vector<long> positions;
  char line[128];
  for (;;) {
    long at = std::ftell(f);
    if (!std::fgets(line, sizeof line, f)) break;
    positions.push_back(at);
  }
  std::printf("read    %8.3f s  %zu lines with ftell\n", SecondsSince(start), positions.size());

  start = std::chrono::steady_clock::now();
  long bad = 0;
  for (size_t i = positions.size(); i-- > 0;) {
    if (std::fseek(f, positions[i], SEEK_SET) != 0 || !std::fgets(line, sizeof line, f) ||
        std::atol(line + 5) != static_cast<long>(i))
      ++bad;
  }
  double back = SecondsSince(start);
  std::printf("seek    %8.3f s  %zu seeks back, last line first (%.2f us each), %ld wrong\n", back,
              positions.size(), 1e6 * back / static_cast<double>(positions.size() ? positions.size() : 1), bad);

  start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) {
    std::fseek(f, 0, SEEK_END);
    std::fseek(f, positions.empty() ? 0 : positions[static_cast<size_t>(i) % positions.size()], SEEK_SET);
  }
  std::printf("end     %8.3f s  1000 seeks to the end and back\n", SecondsSince(start));
  std::fclose(f);
  return bad ? 1 : 0;
}
