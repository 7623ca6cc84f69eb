/*
 * Turns a help file's text lines into per-column hints, help table paths and menu lines, and
 * brings a record picked from another table into a row being edited. ReadHelpFile sorts the lines
 * by their second word and keeps menu lines whole; MenuEntries splits those again when a column's
 * menu is wanted. CopyByName works apart from the help data: it matches the picked fields to the
 * columns of the global dbf_a, which must describe the edited table at that time.
 */
#include "tables/tableeditor/helpfile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/winfile.h"

namespace sorn {

// The result has seven elements however short the line is, the missing ones empty, so callers may
// index up to w[6] and need count only to know what was there. An eighth word and later ones are
// dropped.
std::vector<CString> SplitWords(const CString& line, int& count) {
  std::vector<CString> words(7);
  count = 0;
  const char* p = line.GetString();
  while (*p && count < 7) {
    while (*p && std::isspace((unsigned char)*p)) ++p;
    if (!*p) break;
    const char* start = p;
    while (*p && !std::isspace((unsigned char)*p)) ++p;
    words[(size_t)count++] = CString(start, (int)(p - start));
  }
  return words;
}

// A help table's name that would not stay in the help file's folder: an
// absolute path, or one that climbs out through "..".
static bool LeavesFolder(const CString& name) {
  if (name.IsEmpty()) return false;
  if (name[0] == '/' || name.Find('\\') >= 0) return true;
  std::string s = name.GetString();
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find('/', start);
    if (end == std::string::npos) end = s.size();
    // Only a whole path part counts: "x/../y.dbf" leaves the folder, "a..b.dbf" does not.
    if (s.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// One line of any length, without its line end; false at the end of the file.
static bool ReadLine(FILE* f, CString& line) {
  std::string s;
  int c;
  // Tells an empty line (true, empty text) from the end of the file, and lets a last line without
  // a line end still be returned.
  bool any = false;
  while ((c = fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    s.push_back((char)c);
  }
  if (!s.empty() && s.back() == '\r') s.pop_back();
  line = s.c_str();
  return any;
}

// Everything is cleared first, so an empty path or a file that does not open leaves no help from
// an earlier table. Columns count from 1.
void ReadHelpFile(const CString& path, HelpData& help) {
  for (int c = 0; c <= kHelpColumns; ++c) {
    help.hints[c].Empty();
    help.helpTables[c].Empty();
    help.refusedTables[c].Empty();
  }
  help.menuLines.clear();
  if (path.IsEmpty()) return;
  FILE* f = fopen(path, "rt");
  if (!f) return;
  CString line;
  while (ReadLine(f, line)) {
    int count = 0;
    std::vector<CString> w = SplitWords(line, count);
    if (count < 3) continue;
    int kind = atoi(w[1]);
    if (kind == -1 || kind == -2) {
      int column = atoi(w[0]);
      if (column < 1 || column > kHelpColumns) continue;
      if (kind == -1) {
        // "3 -1 Kód zboží" gives column 3 the hint "Kód zboží" plus three trailing spaces, one for
        // each missing word. A later line for the same column replaces the hint.
        help.hints[column].Format("%s %s %s %s %s", w[2].GetString(), w[3].GetString(), w[4].GetString(),
                                  w[5].GetString(), w[6].GetString());
      } else {
        // a name lies beside the help file, so that a suite folder keeps its
        // help wherever it is installed, and stays there
        CString table = w[2];
        if (LeavesFolder(table)) {
          help.refusedTables[column] = table;
          continue;
        }
        int slash = path.ReverseFind('/');
        // With the help file "/s/help/a.txt", "mj.dbf" becomes "/s/help/mj.dbf".
        if (slash >= 0) table = path.Left(slash + 1) + table;
        help.helpTables[column] = table;
      }
      continue;
    }
    if ((int)help.menuLines.size() >= kMaxMenuLines) {
      MessageBox(nullptr, "Příliš mnoho řádků menu !", "SORN chyba !", MB_OK | MB_ICONERROR);
      break;
    }
    help.menuLines.push_back(line);
  }
  fclose(f);
}

std::vector<CString> MenuEntries(const HelpData& help, int column) {
  std::vector<CString> entries;
  for (const CString& line : help.menuLines) {
    int count = 0;
    std::vector<CString> w = SplitWords(line, count);
    if (count < 1 || atoi(w[0]) != column || atoi(w[1]) == 0) continue;
    CString e;
    // A '#' word takes the place of the number in front: "2 5 #M8 šroub" shows "M8  šroub", while
    // "2 5 M8 šroub" shows "5  M8 šroub".
    if (!w[2].IsEmpty() && w[2][0] == '#')
      e.Format("%s  %s %s %s %s", w[2].Mid(1).GetString(), w[3].GetString(), w[4].GetString(), w[5].GetString(),
               w[6].GetString());
    else
      e.Format("%s  %s %s %s %s %s", w[1].GetString(), w[2].GetString(), w[3].GetString(), w[4].GetString(),
               w[5].GetString(), w[6].GetString());
    entries.push_back(e);
  }
  return entries;
}

// k of a picker table named "EQD_k", "IQD_k" or "VQD_k" (any case), else 0.
static long RecordSeries(const CString& pickerFile) {
  CString name = pickerFile;
  int slash = name.ReverseFind('/');
  if (slash >= 0) name = name.Mid(slash + 1);
  if (name.GetLength() < 4) return 0;
  CString prefix = name.Left(4);
  prefix.MakeUpper();
  if (prefix != "EQD_" && prefix != "IQD_" && prefix != "VQD_") return 0;
  // atol stops at the extension, so "eqd_12.dbf" gives 12.
  long k = atol(name.Mid(4));
  return k > 0 ? k : 0;
}

// Values are gathered and checked before any cell is written, so a refusal leaves the row
// untouched. Columns without a namesake in the picked record keep their content; no match at all
// still returns true.
bool CopyByName(editcore::EditorCore& core, int row, const editcore::SourceLayout& picked,
                const CString& pickerFile) {
  int n = dbf_a.field_count;
  std::vector<std::pair<int, CString>> values;
  for (int i = 1; i <= n; ++i) {
    int found = 0;
    for (int j = 1; j <= picked.fieldCount && j < (int)picked.fields.size(); ++j)
      if (picked.fields[(size_t)j].name.CompareNoCase(dbf_a.field_name[i]) == 0) {
        found = j;
        break;
      }
    if (!found) continue;
    CString value = picked.fields[(size_t)found].value;
    // A VETA below 1000 is moved into its picker table's series: 7 from "IQD_3.dbf" becomes 3007.
    // This comes before the numeric check, so the width is tested on the longer number.
    if (CString(dbf_a.field_name[i]).CompareNoCase("VETA") == 0 && atol(value) < 1000) {
      long k = RecordSeries(pickerFile);
      if (k > 0) value.Format("%ld", atol(value) + k * 1000);
    }
    // A value a numeric column cannot hold with its decimals would be saved
    // as some other number: the record is not taken, as a typed one is not.
    if (dbf_a.field_type[i] == 'N') {
      // The checks get a copy; the cell receives value itself, and the trimmed copy serves only
      // the messages.
      CString text = value, shown = value, refusal;
      shown.Trim();
      if (!editcore::EditorCore::NumberText(text))
        refusal.Format("Text '%s' není číslo, do číselného sloupce %s jej nelze zapsat, záznam nebyl převzat !",
                       shown.GetString(), dbf_a.field_name[i]);
      else if (!editcore::EditorCore::FormatCell(text, i))
        refusal.Format("Číslo %s se do sloupce %s nevejde (šířka %d, %d des. míst), záznam nebyl převzat !",
                       shown.GetString(), dbf_a.field_name[i], dbf_a.field_length[i], dbf_a.field_decimals[i]);
      if (!refusal.IsEmpty()) {
        core.Error(refusal);
        return false;
      }
    }
    values.emplace_back(i, value);
  }
  for (const auto& [i, value] : values) {
    core.SetCellText(row, i, value);
    core.State().changed = true;
  }
  return true;
}

}  // namespace sorn
