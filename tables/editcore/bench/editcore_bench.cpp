// Opens a price list of 100,000 records, sorts a block of all rows by a
// text column and saves it, printing the time of each step; then does the
// same in the table editor's window (offscreen unless QT_QPA_PLATFORM says
// otherwise), with rows inserted and deleted at the cursor.
//   editcore_bench [records] [folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/bench_usage.h"
#include "platform/base/msgbox.h"
#include "platform/ui/app.h"
#include "tables/editcore/editcore.h"
#include "tables/editcore/sorndoc.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

class BenchCore : public editcore::EditorCore {
 public:
  BenchCore() : EditorCore(grid) {}
  editcore::MemoryGrid grid;

 protected:
  bool RunValueDialog(int, int& column, CString&) override {
    column = 2;  // NAZEV
    return true;
  }
};

// KOD C 10, NAZEV C 40, MJ C 4, CENA N 12.2, DATUM D 8, in pseudo-random order
void WritePriceList(const std::string& path, int records) {
  dbf_a.field_count = 5;
  const char* names[] = {"", "KOD", "NAZEV", "MJ", "CENA", "DATUM"};
  char types[] = " CCCND";
  int widths[] = {0, 10, 40, 4, 12, 8};
  for (int i = 1; i <= 5; ++i) {
    snprintf(dbf_a.field_name[i], DBF_NAME_SIZE, "%s", names[i]);
    dbf_a.field_type[i] = types[i];
    dbf_a.field_length[i] = widths[i];
    dbf_a.field_decimals[i] = i == 4 ? 2 : 0;
  }
  editcore::RecomputeOffsets();
  dbf_a.record_count = records;
  FILE* f = dbf_open(path.c_str(), "wb");
  if (!f) std::exit(1);
  dbf_write_header(f);
  static const char* words[] = {"Šroub", "Matice", "Ventil", "Trubka", "Koleno", "Těsnění", "Radiátor", "Čerpadlo"};
  unsigned seed = 12345;
  char record[4097];
  for (int r = 0; r < records; ++r) {
    seed = seed * 1103515245u + 12345u;
    snprintf(dbf_a.value[1], DBF_VALUE_SIZE, "K%07d", r);
    snprintf(dbf_a.value[2], DBF_VALUE_SIZE, "%s %u", words[(seed >> 16) % 8], (seed >> 8) % 100000);
    snprintf(dbf_a.value[3], DBF_VALUE_SIZE, "ks");
    snprintf(dbf_a.value[4], DBF_VALUE_SIZE, "%u.%02u", (seed >> 4) % 10000, seed % 100);
    snprintf(dbf_a.value[5], DBF_VALUE_SIZE, "2024%02u%02u", 1 + seed % 12, 1 + seed % 28);
    dbf_format_record(record);
    fputs(record, f);
  }
  fclose(f);
}

// The steps in the grid on screen: a main window with the editor's view.
void TimeTheWindow(int argc, char** argv, const std::string& path) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  AfxEnsureGuiApplication_(argc, argv);
  CWinApp app{"Sorn"};
  editcore::CSornDoc doc;  // outlives the windows, whose view it holds
  CWnd main;
  if (!main.CreateEx(0, nullptr, "Sorn", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, 0)) return;
  app.m_pMainWnd = &main;
  auto* view = new editcore::CSornView;
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 700), &main, 1, nullptr)) return;
  doc.AddView(view);
  AfxPumpMessages();  // the window shown empty first: its fonts are loaded then
  auto t0 = Clock::now();
  if (!doc.OnOpenDocument(path.c_str())) return;
  AfxPumpMessages();
  double open = Seconds(t0);
  editcore::EditorCore& core = doc.Core();
  core.State().blockStart = 1;
  core.State().blockEnd = core.RowCount();
  auto t1 = Clock::now();
  core.SortBlock(false, 2);  // the table was saved in ascending order
  AfxPumpMessages();
  double sort = Seconds(t1);
  const int rows = 100;
  auto t2 = Clock::now();
  for (int i = 0; i < rows; ++i) core.InsertRow();
  for (int i = 0; i < rows; ++i) core.DeleteRow();
  AfxPumpMessages();
  double each = Seconds(t2) / (2 * rows);
  std::printf("in the window: open %.3f s, sort %.3f s, a row inserted or deleted %.4f s\n", open, sort, each);
  core.ReleaseTable();
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

}  // namespace

int main(int argc, char** argv) {
  if (int status = kelvo::BenchUsage(argc, argv, "editcore_bench [records [folder]]   (default 100000, /tmp)"); status >= 0) return status;
  int records = argc > 1 ? std::atoi(argv[1]) : 100000;
  std::string folder = argc > 2 ? argv[2] : "/tmp";
  std::string path = folder + "/editcore_bench_cenik.dbf";
  SetMessageBoxService([](const MessageBoxRequest& box) {
    std::fprintf(stderr, "%s: %s\n", box.caption.GetString(), box.text.GetString());
    return DefaultMessageBoxAnswer(box.flags);
  });
  WritePriceList(path, records);

  BenchCore core;
  auto t0 = Clock::now();
  if (!core.OpenTable(path.c_str())) return 1;
  double open = Seconds(t0);
  core.State().blockStart = 1;
  core.State().blockEnd = core.RowCount();
  core.State().blockMode = true;
  auto t1 = Clock::now();
  core.Sort(true);
  double sort = Seconds(t1);
  auto t2 = Clock::now();
  if (!core.Save()) return 1;
  double save = Seconds(t2);
  core.ReleaseTable();
  std::printf("records %d\nopen    %.3f s\nsort    %.3f s\nsave    %.3f s\nopen + sort %.3f s (goal under 1 s)\n",
              core.RowCount(), open, sort, save, open + sort);
  std::fflush(stdout);
  TimeTheWindow(argc, argv, path);
  std::remove(path.c_str());
  return 0;
}
