// Start-to-window times of the suite's programs on a real X server: each
// program is started as a user starts it and timed until its main window
// is on the screen (mapped, with its title), beside the same program started
// without a document.
//
//   window_bench [--runs N] [--display :N] [--wm NAME|none] [--records N] [--cold]
//
// Without --display a private Xvfb (1024 x 768) is started and a window
// manager in it (openbox when installed; --wm chooses another, "none" none).
// The programs are taken from the folder of this program, the sample suite
// from the build's suite folder; everything they write goes to a temporary
// home that is removed at the end. With --cold every run starts as a new
// user's first start: an empty home (no font or Qt caches, no settings
// store) with the suite folder laid out afresh.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dbf/dbf.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  int runs = 3;
  std::string display;
  std::string wm = "openbox";
  int records = 100000;
  bool cold = false;
};

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool quiet = true) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

bool OnPath(const std::string& name) {
  const char* path = getenv("PATH");
  if (!path) return false;
  std::string p = path;
  size_t from = 0;
  while (from <= p.size()) {
    size_t to = p.find(':', from);
    if (to == std::string::npos) to = p.size();
    if (access((p.substr(from, to - from) + "/" + name).c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

// ---- the X side: is a window of this process mapped with such a title?
class Screen {
 public:
  explicit Screen(const std::string& display) {
    c_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c_)) {
      xcb_disconnect(c_);
      c_ = nullptr;
      return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    pid_ = Atom("_NET_WM_PID");
    name_ = Atom("_NET_WM_NAME");
    utf8_ = Atom("UTF8_STRING");
    motif_ = Atom("_MOTIF_WM_HINTS");
    protocols_ = Atom("WM_PROTOCOLS");
    ping_ = Atom("_NET_WM_PING");
    // Windows mapped, a window manager's list of clients changed, and the
    // answers to pings (Qt sends them for structure notification on the
    // root; other toolkits for substructure) all wake the waiting.
    const uint32_t mask =
        XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
  }
  ~Screen() {
    if (c_) xcb_disconnect(c_);
  }
  bool Ok() const { return c_ != nullptr; }

  // A viewable framed window of process `pid` whose title contains `title`
  // (a splash screen has no frame and does not count).
  std::optional<xcb_window_t> WindowOf(pid_t pid, const std::string& title) {
    std::optional<xcb_window_t> found;
    Walk(root_, 0, [&](xcb_window_t w) {
      if (PidOf(w) != (uint32_t)pid || Frameless(w)) return false;
      // A title set later wakes the waiting too.
      if (watched_.insert(w).second) {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
      }
      std::string t = TitleOf(w);
      if (t.empty() || t.find(title) == std::string::npos) return false;
      found = w;
      return true;
    });
    return found;
  }

  // Asks the window's program whether it serves its events (a window mapped
  // while the program still fills it, or has work queued behind it, answers
  // only once that is done).
  void Ping(xcb_window_t w) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = protocols_;
    e.data.data32[0] = ping_;
    e.data.data32[1] = XCB_CURRENT_TIME;
    e.data.data32[2] = w;
    xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, (const char*)&e);
    xcb_flush(c_);
  }
  bool Answered(xcb_window_t w) {
    Drain();
    return answered_.count(w) != 0;
  }
  void Forget() {
    Drain();
    answered_.clear();
    watched_.clear();
  }

  // Sleeps until the X server tells of a change or `ms` pass. Asking the
  // server over and over instead would take its time from the program
  // being timed.
  void Wait(int ms) {
    xcb_flush(c_);
    if (Drain()) return;
    pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
    poll(&fd, 1, ms);
    Drain();
  }

 private:
  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, (uint16_t)strlen(name), name), nullptr);
    xcb_atom_t a = r ? r->atom : (xcb_atom_t)XCB_ATOM_NONE;
    free(r);
    return a;
  }
  bool Viewable(xcb_window_t w) {
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
    bool v = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    free(r);
    return v;
  }
  uint32_t PidOf(xcb_window_t w) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, pid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    uint32_t pid = 0;
    if (r && xcb_get_property_value_length(r) == 4) memcpy(&pid, xcb_get_property_value(r), 4);
    free(r);
    return pid;
  }
  // Motif hints: flags, functions, decorations; decorations given and none.
  bool Frameless(xcb_window_t w) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, motif_, motif_, 0, 5), nullptr);
    bool none = false;
    if (r && xcb_get_property_value_length(r) >= 12) {
      const uint32_t* v = (const uint32_t*)xcb_get_property_value(r);
      none = (v[0] & 2u) && v[2] == 0;
    }
    free(r);
    return none;
  }
  std::string TitleOf(xcb_window_t w) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name_, utf8_, 0, 1024), nullptr);
    std::string t;
    if (r) t.assign((const char*)xcb_get_property_value(r), (size_t)xcb_get_property_value_length(r));
    free(r);
    return t;
  }
  // Top-level windows of clients sit under the root or in a frame of the window manager.
  bool Walk(xcb_window_t w, int depth, const std::function<bool(xcb_window_t)>& match) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
    if (!tree) return false;
    xcb_window_t* kids = xcb_query_tree_children(tree);
    int n = xcb_query_tree_children_length(tree);
    bool found = false;
    for (int i = 0; i < n && !found; ++i) {
      if (!Viewable(kids[i])) continue;
      found = match(kids[i]) || (depth < 2 && Walk(kids[i], depth + 1, match));
    }
    free(tree);
    return found;
  }

  // Takes the events that came; true when there were any.
  bool Drain() {
    bool any = false;
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
      any = true;
      if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* m = (const xcb_client_message_event_t*)e;
        if (m->type == protocols_ && m->data.data32[0] == ping_) answered_.insert(m->data.data32[2]);
      }
      free(e);
    }
    return any;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t pid_ = 0, name_ = 0, utf8_ = 0, motif_ = 0, protocols_ = 0, ping_ = 0;
  std::set<xcb_window_t> answered_, watched_;
};

// ---- the cases
struct Case {
  std::string label;
  std::string program;
  std::vector<std::string> args;
  std::string title;  // a part of the main window's title once the document is shown
};

// Seconds from the start until the window is there and its program answers
// (its document shown, nothing left in the way of the user's first input);
// nullopt when it did not come within the limit.
std::optional<double> TimeToWindow(Screen& screen, const std::string& bin, const Case& c,
                                   const std::vector<std::string>& env) {
  std::vector<std::string> argv = {bin + c.program};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const Clock::time_point start = Clock::now();
  pid_t pid = Spawn(argv, env);
  if (pid <= 0) return std::nullopt;
  std::optional<double> seconds;
  std::optional<xcb_window_t> window;
  Clock::time_point pinged;
  screen.Forget();
  while (Clock::now() - start < std::chrono::seconds(60)) {
    if (!window && (window = screen.WindowOf(pid, c.title))) {
      screen.Ping(*window);
      pinged = Clock::now();
    }
    if (window && screen.Answered(*window)) {
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      break;
    }
    // A ping that arrived before the program took the protocol is not answered.
    if (window && Clock::now() - pinged > std::chrono::milliseconds(200)) {
      screen.Ping(*window);
      pinged = Clock::now();
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      break;
    }
    // Without news from the server, a look now and then still finds a
    // window whose change this connection is not told of.
    screen.Wait(50);
  }
  Stop(pid);
  return seconds;
}

// The runs in order (the first start may differ from the later ones) and their median.
struct Runs {
  std::vector<double> times;
  std::optional<double> median;
};

Runs Median(const Options& o, Screen& screen, const std::string& bin, const Case& c,
            const std::vector<std::string>& env, const std::function<void()>& before) {
  Runs runs;
  for (int i = 0; i < o.runs; ++i) {
    before();
    std::optional<double> t = TimeToWindow(screen, bin, c, env);
    if (!t) return runs;
    runs.times.push_back(*t);
  }
  std::vector<double> sorted = runs.times;
  std::sort(sorted.begin(), sorted.end());
  runs.median = sorted[sorted.size() / 2];
  return runs;
}

// A table of `records` records (KOD C 10, NAZEV C 40, MJ C 4, CENA N 12.2),
// written by the suite's own table library.
bool WriteLargeTable(const std::string& path, int records) {
  dbf_lay_out_field(&dbf_a, 1, "KOD", 'C', 10, 0);
  dbf_lay_out_field(&dbf_a, 2, "NAZEV", 'C', 40, 0);
  dbf_lay_out_field(&dbf_a, 3, "MJ", 'C', 4, 0);
  dbf_lay_out_field(&dbf_a, 4, "CENA", 'N', 12, 2);
  dbf_a.record_count = records;
  FILE* f = dbf_open(path.c_str(), "wb");
  if (!f) return false;
  dbf_write_header(f);
  static const char* words[] = {"Ventil", "Trubka", "Koleno", "Radiator", "Cerpadlo", "Kotel"};
  std::vector<char> record((size_t)dbf_a.record_length + 2);
  unsigned seed = 4711;
  for (int r = 0; r < records; ++r) {
    seed = seed * 1103515245u + 12345u;
    snprintf(dbf_a.value[1], DBF_VALUE_SIZE, "K%07d", r);
    snprintf(dbf_a.value[2], DBF_VALUE_SIZE, "%s %u", words[(seed >> 16) % 6], (seed >> 8) % 100000);
    snprintf(dbf_a.value[3], DBF_VALUE_SIZE, "ks");
    snprintf(dbf_a.value[4], DBF_VALUE_SIZE, "%u.%02u", (seed >> 4) % 10000, seed % 100);
    dbf_format_record(record.data());
    fputs(record.data(), f);
  }
  return fclose(f) == 0;
}

std::string List(const std::vector<double>& times) {
  std::string s;
  for (double t : times) {
    char b[16];
    snprintf(b, sizeof b, " %.2f", t);
    s += b;
  }
  return s;
}

std::string Figure(const std::optional<double>& t) {
  if (!t) return "no window";
  char b[32];
  snprintf(b, sizeof b, "%.2f s", *t);
  return b;
}

int Usage() {
  fprintf(stderr, "usage: window_bench [--runs N] [--display :N] [--wm NAME|none] [--records N] [--cold]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--cold") {
      o.cold = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    if (a == "--runs") o.runs = std::max(1, atoi(argv[++i]));
    else if (a == "--display") o.display = argv[++i];
    else if (a == "--wm") o.wm = argv[++i];
    else if (a == "--records") o.records = std::max(1, atoi(argv[++i]));
    else return Usage();
  }
  const std::string bin = fs::canonical("/proc/self/exe").parent_path().string() + "/";
  const std::string built = fs::weakly_canonical(bin + "../suite/Kelvo92").string();
  if (!fs::exists(built) || access((bin + "kelvo_suite_data").c_str(), X_OK) != 0) {
    fprintf(stderr, "the sample suite of this build (%s) or kelvo_suite_data is missing\n", built.c_str());
    return 1;
  }

  // A private home: the programs' settings and the suite folder live there.
  char temporary[] = "/tmp/kelvo_window_bench_XXXXXX";
  if (!mkdtemp(temporary)) return 1;
  const std::string root = temporary;
  const std::string home = root + "/home";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    for (const char* drop : {"HOME=", "XDG_", "DISPLAY=", "QT_QPA_PLATFORM=", "WAYLAND_DISPLAY="})
      if (v.rfind(drop, 0) == 0) v.clear();
    if (!v.empty()) env.push_back(v);
  }
  env.push_back("HOME=" + home);
  env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
  env.push_back("XDG_DATA_HOME=" + home + "/.local/share");
  env.push_back("XDG_CACHE_HOME=" + home + "/.cache");
  env.push_back("XDG_RUNTIME_DIR=" + root + "/run");
  env.push_back("QT_QPA_PLATFORM=xcb");
  mkdir((root + "/run").c_str(), 0700);

  // The X server.
  pid_t xvfb = -1, wm = -1;
  std::string display = o.display;
  if (display.empty()) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, env);
    close(fds[1]);
    char number[16] = "";
    ssize_t got = xvfb > 0 ? read(fds[0], number, sizeof number - 1) : -1;
    close(fds[0]);
    if (got <= 0) {
      fprintf(stderr, "Xvfb did not start (Debian package xvfb)\n");
      Stop(xvfb);
      fs::remove_all(root);
      return 1;
    }
    number[got] = 0;
    display = ":" + std::string(number).substr(0, strcspn(number, "\n"));
  }
  env.push_back("DISPLAY=" + display);
  Screen screen(display);
  if (!screen.Ok()) {
    fprintf(stderr, "cannot open the display %s\n", display.c_str());
    Stop(xvfb);
    fs::remove_all(root);
    return 1;
  }
  if (!o.display.empty()) o.wm = "none";
  if (o.wm != "none" && OnPath(o.wm)) {
    wm = Spawn({o.wm}, env);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  } else if (o.wm != "none") {
    o.wm = "none (" + o.wm + " not installed)";
  }

  // The sample suite and a large table.
  const std::string suite = home + "/.local/share/kelvo92";
  auto layOut = [&]() {
    fs::remove_all(home);
    fs::create_directories(home);
    pid_t install = Spawn({bin + "kelvo_suite_data", "install", built, suite}, env);
    int status = 1;
    if (install > 0) waitpid(install, &status, 0);
    return status == 0;
  };
  const bool laidOut = layOut();
  const std::string job = suite + "/Working/RD1/";
  const std::string rooms = suite + "/Project/RD1/RD1_m001.dbf";
  const std::string large = root + "/cenik100k.dbf";
  std::string document, budget;
  for (const fs::directory_entry& e : fs::directory_iterator(job))
    if (e.path().extension() == ".hko") document = e.path().string();
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(suite))
    if (e.path().filename() == "RD1_rozpocet.dbf") budget = e.path().string();
  if (!laidOut || document.empty() || budget.empty() || !WriteLargeTable(large, o.records)) {
    fprintf(stderr, "the sample suite could not be laid out in %s\n", home.c_str());
    Stop(wm);
    Stop(xvfb);
    fs::remove_all(root);
    return 1;
  }
  // The project manager reads its structure templates from "Stru" beside
  // itself until its settings are confirmed, as `make run` sets it up.
  const fs::path stru = bin + "Stru";
  std::optional<fs::path> previousStru;
  bool madeStru = false;
  if (fs::is_symlink(stru)) previousStru = fs::read_symlink(stru);
  if (previousStru || !fs::exists(stru)) {
    fs::remove(stru);
    fs::create_directory_symlink(suite + "/Main/Stru", stru);
    madeStru = true;
  }
  // The table editor keeps a lock beside an open table; a stopped run leaves it.
  auto unlock = [&]() {
    for (const std::string& t : {rooms, large, budget}) fs::remove(fs::path(t).replace_extension(".key"));
  };
  auto before = [&]() {
    if (o.cold) layOut();
    unlock();
  };

  printf("start to window, median of %d runs%s, display %s, window manager %s\n", o.runs,
         o.cold ? " each as a new user's first start" : "", display.c_str(), o.wm.c_str());
  struct Row {
    Case with;
    Case without;
  };
  const std::string recordsLabel = std::to_string(o.records) + "-record table";
  const Row rows[] = {
      {{"HykoMirto, sample document", "HykoMirto", {document}, fs::path(document).filename().string()},
       {"", "HykoMirto", {}, "HykoMirto"}},
      {{"DomitekMirto, after its splash", "DomitekMirto", {}, "DomitekMirto"}, {"", "DomitekMirto", {"/nologo"}, "DomitekMirto"}},
      {{"Zavo, sample budget", "Zavo", {budget}, fs::path(budget).stem().string() + " - "}, {"", "Zavo", {}, "Zavo"}},
      {{"Sorn, rooms table", "Sorn", {rooms}, fs::path(rooms).filename().string()}, {"", "Sorn", {}, "Sorn"}},
      {{"Sorn, " + recordsLabel, "Sorn", {large}, fs::path(large).filename().string()}, {"", "Sorn", {}, "Sorn"}},
  };
  for (const Row& r : rows) {
    if (access((bin + r.with.program).c_str(), X_OK) != 0) {
      printf("%-34s not built\n", r.with.label.c_str());
      continue;
    }
    const Runs with = Median(o, screen, bin, r.with, env, before);
    const Runs without = Median(o, screen, bin, r.without, env, before);
    std::string extra;
    if (with.median && without.median) {
      char b[32];
      snprintf(b, sizeof b, "%+.2f s", *with.median - *without.median);
      extra = b;
    }
    printf("%-34s %10s   without a document %10s   %8s   runs%s |%s\n", r.with.label.c_str(),
           Figure(with.median).c_str(), Figure(without.median).c_str(), extra.c_str(), List(with.times).c_str(),
           List(without.times).c_str());
    fflush(stdout);
  }
  unlock();
  if (madeStru) {
    fs::remove(stru);
    if (previousStru) fs::create_directory_symlink(*previousStru, stru);
  }
  Stop(wm);
  Stop(xvfb);
  fs::remove_all(root);
  return 0;
}
