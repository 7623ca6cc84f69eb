/*
 * Keeps the budget's header in a .had text file beside its table, one field to a line, with one
 * more line kept as a trailer. Reading, saving and converting share the order given by Field,
 * which ties a line number to a field. TakeHeaderOf chooses between the old and the current layout
 * by the number of lines. The functions without arguments work on the shared BudgetHeader and the
 * path that OpenBudgetPath gives.
 */
#include "tables/budget/header.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/atomicfile.h"
#include "platform/base/winfile.h"

namespace zavo {

BudgetHeaderRecord BudgetHeader;

namespace {

std::time_t SystemNow() { return std::time(nullptr); }
CString NoBudget() { return CString(); }

// Lines with their line ends and trailing blanks removed and cut to the
// field length; nullopt-like false when the file does not open.
bool ReadLines(const CString& path, std::vector<CString>& lines) {
  lines.clear();
  if (path.IsEmpty()) return false;
  FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::string line;
  bool any = false;
  auto flush = [&]() {
    CString text(line.c_str());
    text.TrimRight(" \t\r\n");
    lines.push_back(text.Left(kHeaderTextMax));
    line.clear();
    any = false;
  };
  for (int c; (c = std::fgetc(f)) != EOF;) {
    // An empty line is stored as an empty entry, since skipping it would move all later fields.
    // The carriage return before the line end is trimmed in flush.
    if (c == '\n') {
      flush();
      continue;
    }
    line += static_cast<char>(c);
    any = true;
  }
  // Takes a last line without a line end; a file that ends with one gets no extra empty entry.
  if (any) flush();
  std::fclose(f);
  return true;
}

CString Fit(const CString& text) {
  CString t = text.Left(kHeaderTextMax);
  // A line break inside a field would shift every following line.
  t.Replace('\r', ' ');
  t.Replace('\n', ' ');
  return t;
}

}  // namespace

std::time_t (*ZavoNow)() = SystemNow;
// Until another function is set here the path is empty, so reading and saving return 0.
CString (*OpenBudgetPath)() = NoBudget;

CString TodayText() {
  std::time_t now = ZavoNow();
  std::tm local{};
  localtime_r(&now, &local);
  CString s;
  s.Format("%d.%d.%d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
  return s;
}

// This order is the line order of the file: moving an entry changes which line it is read from and
// written to. The index must lie from 0 to kHeaderFieldCount - 1.
CString& BudgetHeaderRecord::Field(int index) {
  CString* fields[kHeaderFieldCount] = {&Akce1,        &Akce2,        &Projekt1,    &Projekt2, &Investor, &ZakCislo,
                                        &ArchCislo,    &Smlouva,      &Rezerva1,    &Rezerva2, &Rezerva3, &Rezerva4,
                                        &Rezerva5,     &Rezerva6,     &Koeficienty, &GZS,      &ProvozniVlivy,
                                        &RocniNarust1, &RocniNarust2, &Vypracoval,  &Kontroloval, &Datum};
  return *fields[index];
}

const CString& BudgetHeaderRecord::Field(int index) const {
  return const_cast<BudgetHeaderRecord*>(this)->Field(index);
}

void BudgetHeaderRecord::Clear() { *this = BudgetHeaderRecord(); }

CString HeaderPathOf(const CString& tablePath) {
  if (tablePath.IsEmpty()) return CString();
  std::string p = tablePath.GetString();
  size_t slash = p.find_last_of("/\\");
  // A dot counts only after the last slash: "a/rozp.dbf" gives "a/rozp.had", while "data.old/rozp"
  // keeps its folder and gives "data.old/rozp.had".
  size_t dot = p.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) p.erase(dot);
  return CString((p + ".had").c_str());
}

int ReadBudgetHeaderFile(const CString& path, BudgetHeaderRecord& header) {
  // Cleared before the reading, so a missing file leaves an empty header and not the previous
  // budget's. Fields beyond the end of a short file stay empty too.
  header.Clear();
  std::vector<CString> lines;
  if (!ReadLines(path, lines)) return 0;
  for (int i = 0; i < kHeaderFieldCount && i < (int)lines.size(); ++i) header.Field(i) = lines[i];
  if ((int)lines.size() > kHeaderFieldCount) header.TrailerLine = lines[kHeaderFieldCount];
  return 1;
}

int SaveBudgetHeaderFile(const CString& path, const BudgetHeaderRecord& header) {
  if (path.IsEmpty()) return 0;
  // Written beside the old file and moved over it, so a failed write never
  // leaves half a header.
  CAtomicFile out;
  FILE* f = out.Open(path, "wb");
  if (!f) return 0;
  bool ok = true;
  // One step past the fields, for the trailer, which is written even when empty.
  for (int i = 0; i <= kHeaderFieldCount; ++i) {
    CString text = Fit(i < kHeaderFieldCount ? header.Field(i) : header.TrailerLine);
    ok = ok && std::fprintf(f, "%s\r\n", text.GetString()) >= 0;
  }
  // The old file is replaced only when every line was written; otherwise Commit is not called.
  return ok && out.Commit() ? 1 : 0;
}

int IsOldHeaderFile(const CString& path) {
  std::vector<CString> lines;
  if (!ReadLines(path, lines)) return 0;
  return (int)lines.size() >= kOldHeaderMinLines ? 1 : 0;
}

int ConvertOldHeaderFile(const CString& path, BudgetHeaderRecord& header) {
  header.Clear();
  std::vector<CString> lines;
  if (!ReadLines(path, lines)) return 0;
  // Old line (1-based) of every field in the current order; 0: none.
  static const int kOldLine[kHeaderFieldCount] = {4,  5,  6,  7,  8,  9,  10, 11, 16, 17, 18,
                                                  19, 20, 21, 22, 23, 24, 25, 26, 14, 15, 13};
  for (int i = 0; i < kHeaderFieldCount; ++i)
    if (kOldLine[i] <= (int)lines.size()) header.Field(i) = lines[kOldLine[i] - 1];
  return 1;
}

bool ParseCoefficients(const CString& line, double& a, double& k1, double& k2) {
  CString copy = line;
  // Commas separate the numbers, so decimals need a point: "0.9,1.2,1" gives three values, while
  // "0,9" counts as two. On false the first outputs may already be changed.
  copy.Replace(',', ' ');
  return std::sscanf(copy.GetString(), "%lf %lf %lf", &a, &k1, &k2) == 3;
}

double HeaderNumber(const CString& text) {
  double v = 0;
  // Reads the leading number and ignores the rest: "3.5 %" gives 3.5, and empty or other text
  // gives 0.
  return std::sscanf(text.GetString(), "%lf", &v) == 1 ? v : 0.0;
}

void TakeHeaderOf(const CString& tablePath) {
  const CString path = HeaderPathOf(tablePath);
  // Tested first because the plain reader would accept an old file and put its lines into the
  // wrong fields. The conversion happens in memory; the file keeps its old layout until a save.
  if (IsOldHeaderFile(path)) {
    ConvertOldHeaderFile(path, BudgetHeader);
    return;
  }
  ReadBudgetHeaderFile(path, BudgetHeader);
}

int ReadBudgetHeader() { return ReadBudgetHeaderFile(HeaderPathOf(OpenBudgetPath()), BudgetHeader); }
int SaveBudgetHeader() { return SaveBudgetHeaderFile(HeaderPathOf(OpenBudgetPath()), BudgetHeader); }
int IsOldHeaderFormat() { return IsOldHeaderFile(HeaderPathOf(OpenBudgetPath())); }
int ConvertOldHeader() { return ConvertOldHeaderFile(HeaderPathOf(OpenBudgetPath()), BudgetHeader); }

}  // namespace zavo
