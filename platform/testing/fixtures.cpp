#include "platform/testing/fixtures.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/base/encoding.h"
#include "platform/testing/environment.h"

namespace kelvo::testing {
namespace {

std::string Os(const std::string& path) { return Cp1250ToUtf8(path); }

void MakeParents(const std::string& osPath) {
  for (size_t pos = 1; pos < osPath.size(); ++pos)
    if (osPath[pos] == '/') ::mkdir(osPath.substr(0, pos).c_str(), 0777);
}

}  // namespace

std::string WriteFixtureFile(const std::string& path, std::string_view bytes) {
  std::string os = Os(path);
  MakeParents(os);
  std::ofstream out(os, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.good()) throw std::runtime_error("cannot write fixture " + os);
  return path;
}

std::string WriteCrlfFixtureFile(const std::string& path, std::string_view text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return WriteFixtureFile(path, crlf);
}

std::string WriteCp1250FixtureFromUtf8(const std::string& path, std::string_view utf8) {
  return WriteFixtureFile(path, Utf8ToCp1250(utf8));
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(Os(path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string MakeCzechFolder(const std::string& hint) {
  std::string folder = MakeTempDir(hint) + "/Rozpočty/Žluťoučký kůň";
  MakeParents(Os(folder) + "/");
  return folder;
}

bool FixtureExists(const std::string& path) {
  struct stat st;
  return ::stat(Os(path).c_str(), &st) == 0;
}

bool GiveUpRootFileRights() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);  // refused without CAP_SETPCAP; the sets below suffice
    const unsigned mask = ~(1u << (cap % 32));
    data[cap / 32].effective &= mask;
    data[cap / 32].permitted &= mask;
    data[cap / 32].inheritable &= mask;
  }
  return ::syscall(SYS_capset, &header, data) == 0;
}

std::string CommandOutput(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (status) *status = -1;
    return output;
  }
  char chunk[4096];
  size_t n;
  while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
  const int result = pclose(pipe);
  if (status) *status = result;
  return output;
}

}  // namespace kelvo::testing
