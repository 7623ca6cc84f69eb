/*
 * Turns the finished report file into a text export with page headers, and finds where the
 * report's pages begin for printing. Both work on the same pieces of at most 255 characters and
 * both start a page at a form feed. The export takes its header from Settings and BudgetHeader, so
 * these must be up to date before it is written.
 */
#include "tables/budget/printing.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "dbf/dbf.h"
#include "tables/budget/budget.h"
#include "tables/budget/header.h"
#include "tables/budget/report.h"

namespace zavo {

// Cuts the last four characters, so the report's path must end in a dot and three letters. An
// empty path stays empty.
CString ExportPathOf(const CString& tablePath) {
  CString out = ReportPathOf(tablePath);
  if (out.IsEmpty()) return out;
  return out.Left(out.GetLength() - 4) + ".txt";
}

namespace {

// One piece of a line as the report is read: at most 255 characters.
bool ReadPiece(FILE* f, std::string& line) {
  // A longer line comes back in several pieces, and each counts as a line of its page.
  char buf[256];
  if (!fgets(buf, sizeof buf, f)) return false;
  line = buf;
  return true;
}

void TrimEnd(std::string& s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
}

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

std::string ExportHeader(int page) {
  bool prices = Settings.printMat == 1 || Settings.printMont == 1;
  // A has one price group, B separate ones for material and assembly, C no prices.
  char kind = prices ? (Settings.printCena == 1 ? 'A' : 'B') : 'C';
  CString order, archive;
  order.Format("%s %s", "Z.č.", (LPCTSTR)BudgetHeader.ZakCislo);
  archive.Format("%s %s", "A.č.", (LPCTSTR)BudgetHeader.ArchCislo);
  std::string l1, l2, l3;
  const char* skp = "SKP";
  const char* group = "Název skupiny";
  if (kind == 'A') {
    // The widths both pad and cut, which keeps the page number in the middle: 35 + 7 + 35 = 77
    // columns for page 2.
    l1 = Format("%-35.35s - %d - %35.35s", (LPCTSTR)order, page, (LPCTSTR)archive);
    l2 = Format("%8.8s %-30.30s KD                       Cena", skp, group);
    l3 = Format("%8.8s %-30.30s %-3.3s   %7.7s %11.11s %10.10s", "Věta", "Název", "Mj", "Ks", "Za kus", "Celkem");
  } else if (kind == 'B') {
    l1 = Format("%-45.45s - %d - %44.44s", (LPCTSTR)order, page, (LPCTSTR)archive);
    l2 = Format("%8.8s %-30.30s KD                      Materiál              Montáž", skp, group);
    l3 = Format("%8.8s %-30.30s %-3.3s   %7.7s %11.11s %10.10s  %9.9s %8.8s", "Věta", "Název", "Mj", "Ks", "Za kus",
                "Celkem", "Za kus", "Celkem");
  } else {
    l1 = Format("%-23.23s - %d - %23.23s", (LPCTSTR)order, page, (LPCTSTR)archive);
    l2 = Format("%8.8s %-30.30s KD", skp, group);
    l3 = Format("%8.8s %-30.30s %-3.3s   %7.7s", "Věta", "Název", "Mj", "Ks");
  }
  return l1 + "\n" + l2 + "\n" + l3 + "\n" + std::string(l3.size(), '-') + "\n";
}

}  // namespace

// Both files in text mode: the report's CR LF are read as line ends and the
// export's line ends are written as CR LF.
bool WriteTextExport(const CString& reportPath, const CString& exportPath) {
  FILE* in = dbf_open(reportPath, "r");
  if (!in) return false;
  FILE* out = dbf_open(exportPath, "w");
  if (!out) {
    fclose(in);
    return false;
  }
  std::string text;
  int page = 2, c = 0;
  std::string line;
  bool more = ReadPiece(in, line);
  bool pageOpen = false;  // a page opened by the line count wants its header
  if (more) pageOpen = true;
  while (more) {
    // The header waits for a line to follow, so a report ending exactly with a full page gets no
    // header after it.
    if (pageOpen) {
      text += ExportHeader(page);
      // The header's four lines count towards the 59, which leaves 55 for the report.
      c = 4;
      pageOpen = false;
    }
    if (line[0] == '\f') {
      page += 1;
      c = 0;
      text += "\f\n";
    } else {
      TrimEnd(line);
      // A leading '#' goes together with the character after it; a lone '#' leaves an empty line.
      if (line[0] == '#') line.erase(0, std::min<size_t>(2, line.size()));
      text += line + "\n";
      if (++c == 59) {
        page += 1;
        c = 0;
        text += "\f\n";
        pageOpen = true;
      }
    }
    more = ReadPiece(in, line);
  }
  fclose(in);
  bool ok = fwrite(text.data(), 1, text.size(), out) == text.size();
  // Closing flushes the buffer and can fail by itself; it comes first in the condition so that the
  // file is closed in either case.
  ok = fclose(out) == 0 && ok;
  return ok;
}

// Line numbers count from 1, and a last entry past the end closes the final page. Three lines with
// a form feed on the second give 1, 2, 4 and the result 2. Too many pages give -1 and an empty
// list.
int PageReportFile(const CString& reportPath, int linesPerPage, std::vector<int>& pageStart) {
  pageStart.assign(1, 1);
  FILE* f = dbf_open(reportPath, "r");
  if (!f) return 0;
  int n = 0, c = 0;
  std::string line;
  while (ReadPiece(f, line)) {
    ++n;
    ++c;
    if (c > linesPerPage || line[0] == '\f') {
      if ((int)pageStart.size() >= kMaxReportPages) {
        fclose(f);
        pageStart.clear();
        return -1;
      }
      pageStart.push_back(n);
      c = 0;
    }
  }
  fclose(f);
  pageStart.push_back(n + 1);
  return (int)pageStart.size() - 1;
}

}  // namespace zavo
