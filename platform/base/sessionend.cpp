#include "platform/base/sessionend.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Registry {
  std::mutex lock;
  int nextId = 1;
  std::vector<std::pair<int, SessionEndHandler>> handlers;
};

Registry& Handlers() {
  static Registry* r = new Registry;  // alive for handlers run at exit
  return *r;
}

int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_signal = 0;

void OnSignal(int sig) {
  if (!g_signal) g_signal = sig;
  int saved = errno;
  char byte = static_cast<char>(sig);
  [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

int AddSessionEndHandler(SessionEndHandler handler) {
  Registry& r = Handlers();
  std::lock_guard<std::mutex> guard(r.lock);
  int id = r.nextId++;
  r.handlers.emplace_back(id, std::move(handler));
  return id;
}

void RemoveSessionEndHandler(int id) {
  Registry& r = Handlers();
  std::lock_guard<std::mutex> guard(r.lock);
  for (auto it = r.handlers.begin(); it != r.handlers.end(); ++it) {
    if (it->first == id) {
      r.handlers.erase(it);
      return;
    }
  }
}

void RunSessionEndHandlers() {
  std::vector<std::pair<int, SessionEndHandler>> copy;
  {
    Registry& r = Handlers();
    std::lock_guard<std::mutex> guard(r.lock);
    copy = r.handlers;
  }
  for (auto it = copy.rbegin(); it != copy.rend(); ++it) it->second();
}

int SessionEndSignalFd() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
  });
  return g_pipe[0];
}

void EndSessionOnSignal() {
  int sig = g_signal ? static_cast<int>(g_signal) : SIGTERM;
  RunSessionEndHandlers();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  std::_Exit(128 + sig);
}

CString RecoveryCopyPath(LPCTSTR path) { return CString(path) + ".obnova"; }
