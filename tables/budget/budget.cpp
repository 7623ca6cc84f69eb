/*
 * Turns price-list records into rows of the open budget and keeps the settings, column numbers and
 * price factors the budget editor shares. A structure check must fill the column arrays for a slot
 * before its fields are reached through them. Opening a budget takes its last record off the rows
 * and into the two global factors, and saving writes that record back from them. A pick loads slot
 * B from the picker, merges it into slot A's values for the cursor row and adds headings where the
 * budget's nearest one differs. FindPriceListRecord fills the same slot B from a file, overwriting
 * what was there.
 */
#include "tables/budget/budget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/launch.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"

namespace zavo {

ZavoSettings Settings;
CString LanguageSuffix;
int BudgetColumns[B_COUNT];
int PriceListColumns[P_COUNT];
double BudgetCoefficient = 1.0;
double HourlyProductivity = 180.0;
double ItemQuantity = 1.0;
bool QuantityLocked = false;
PendingAtypicalItem PendingAtypical;
BudgetHooks TheBudgetHooks;

namespace {

CString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The text is cut at 1023 characters, since vsnprintf bounds it to the buffer.
CString Fmt(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

void Box(const CString& text, UINT icon) { MessageBox(nullptr, text, kErrorCaption, MB_OK | icon); }

// The default travels as text and is parsed like a stored value. An entry that is present but not
// numeric therefore reads as 0, not as the default.
int ReadInt(const char* entry, int defaultValue) {
  CString text = GetProfileString(kSection, entry, Fmt("%d", defaultValue));
  return atoi(text);
}

CString ReadText(const char* entry, const CString& defaultValue, int limit) {
  CString text = GetProfileString(kSection, entry, defaultValue);
  if (text.GetLength() > limit) text = text.Left(limit);
  return text;
}

void WriteInt(const char* entry, int value) { WriteProfileString(kSection, entry, Fmt("%d", value)); }

const char* const kBudgetNames[B_COUNT] = {"VETA",  "NAZEV",     "MJ",     "POCET", "CENA",  "CAS",
                                           "MONTAZ", "HOD_PROD", "KOEFICIENT", "KD", "CENA1", "MONT_ROZV",
                                           "HL.MAT", "V.MAT",    "M.MAT",  "HMOTNOST", "POLOZKA"};
// The enum lists the required columns first, so one past the last of them is also their number. A
// new optional column belongs after this point, in the enum and in the name table at the same
// position.
const int kBudgetRequired = B_KOEFICIENT + 1;
const char* const kPriceListNames[P_COUNT] = {"VETA",  "TYP",     "NAZEV", "MJ",    "CENA",     "CAS",    "DATUM",
                                              "CENA1", "POUZITI", "HL.MAT", "V.MAT", "M.MAT", "HMOTNOST", "POLOZKA"};
const int kPriceListRequired = P_DATUM + 1;

// Maps names to 1-based field numbers, ignoring case. If a table repeats a name, the later field
// wins. Columns from required onwards may stay 0 without failing the check, so their users have to
// test for 0. The old numbers are cleared first and are not restored when the check fails.
int CheckColumns(const DbfLayout& slot, const char* const* names, int count, int required, int* out,
                 const char* message) {
  std::fill(out, out + count, 0);
  for (int i = 1; i <= slot.field_count; ++i)
    for (int k = 0; k < count; ++k)
      if (_stricmp(slot.field_name[i], names[k]) == 0) out[k] = i;
  bool complete = slot.field_count > 0;
  for (int k = 0; k < required; ++k)
    if (out[k] == 0) complete = false;
  if (!complete) {
    Box(message, MB_ICONEXCLAMATION);
    return 0;
  }
  return 1;
}

// Slot A's value text of a budget column, or none when the budget lacks it.
char* BudgetValue(int column) { return BudgetColumns[column] ? dbf_a.value[BudgetColumns[column]] : nullptr; }
// An absent column reads as empty text, which atof and atol turn into 0, so optional columns need
// no test before a numeric read.
const char* PriceValue(int column) { return PriceListColumns[column] ? dbf_b.value[PriceListColumns[column]] : ""; }

// A column the budget lacks is passed over silently, and text longer than the value buffer is cut.
void SetBudget(int column, const char* text) {
  if (char* value = BudgetValue(column)) snprintf(value, DBF_VALUE_SIZE, "%s", text);
}

void SetBudgetAmount(int column, double amount) {
  char text[65];
  FormatAmount(amount, text);
  SetBudget(column, text);
}

CString RightTrimmed(const char* text) {
  CString s = text;
  s.TrimRight();
  return s;
}

// Into slot A from the grid row with every column a budget lacks left out.
void InsertRowAtCursor(editcore::EditorCore& core, int& inserted) {
  editcore::EditorState& s = core.State();
  core.InsertEmptyRow(s.row);
  dbf_a.record_count = core.RowCount();
  s.changed = true;
  ++inserted;
}

}  // namespace

// ---------------------------------------------------------------- settings

CString ProgramFolderOf(const CString& argv0) {
  // A command line may start with a quote, which is dropped. Both slash kinds count, so the later
  // of the two ends the folder.
  CString path = argv0;
  if (!path.IsEmpty() && path[0] == '"') path = path.Mid(1);
  int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  return slash < 0 ? CString() : path.Left(slash + 1);
}

void LoadSettings(const CString& programFolder) {
  // The defaults come from a fresh object, so an entry the profile lacks goes back to its default
  // and not to the value Settings holds at the moment.
  ZavoSettings d;
  Settings.pointsLeft = ReadInt("PointsLeft", d.pointsLeft);
  Settings.pointsUp = ReadInt("PointsUp", d.pointsUp);
  Settings.pointsRight = ReadInt("PointsRight", d.pointsRight);
  Settings.pointsBottom = ReadInt("PointsBottom", d.pointsBottom);
  Settings.fontHeight = ReadInt("FontHeight", d.fontHeight);
  Settings.fontHeight2 = ReadInt("FontHeight2", d.fontHeight2);
  Settings.nameWidth = ReadInt("WPoleNazev", d.nameWidth);
  Settings.printMat = ReadInt("PrintMat", d.printMat);
  Settings.printMont = ReadInt("PrintMont", d.printMont);
  Settings.printCena = ReadInt("PrintCena", d.printCena);
  Settings.printProducers = ReadInt("SwPrintProd", d.printProducers);
  Settings.cu = ReadText("CU", d.cu, 63);
  Settings.processor = ReadText("Zpracovatel", d.processor, 63);
  // The folders default to the program's own at every start, also when a
  // budget is named on the command line: an empty data folder would make
  // every data path start at the root.
  Settings.dataBaseEditor = ReadText("DataBaseEditor", programFolder + "Sorn.exe", 255);
  Settings.pathData = ReadText("PathData", programFolder + "Data", 255);
  Settings.pathRozpocty = ReadText("PathRozpocty", programFolder + "Rozpočty", 255);
}

void SaveSettings() {
  WriteInt("PointsLeft", Settings.pointsLeft);
  WriteInt("PointsUp", Settings.pointsUp);
  WriteInt("PointsRight", Settings.pointsRight);
  WriteInt("PointsBottom", Settings.pointsBottom);
  WriteInt("FontHeight", Settings.fontHeight);
  WriteInt("FontHeight2", Settings.fontHeight2);
  WriteInt("WPoleNazev", Settings.nameWidth);
  WriteProfileString(kSection, "CU", Settings.cu);
  WriteProfileString(kSection, "Zpracovatel", Settings.processor);
  WriteInt("PrintMat", Settings.printMat);
  WriteInt("PrintMont", Settings.printMont);
  WriteInt("PrintCena", Settings.printCena);
  WriteInt("SwPrintProd", Settings.printProducers);
}

void SaveFolderSettings() {
  WriteProfileString(kSection, "DataBaseEditor", Settings.dataBaseEditor);
  WriteProfileString(kSection, "PathData", Settings.pathData);
  WriteProfileString(kSection, "PathRozpocty", Settings.pathRozpocty);
}

int UsableNameWidth(int fieldWidth, int recordLength) {
  int w = Settings.nameWidth;
  if (w < 1 || w > DBF_MAX_FIELD_LENGTH) return fieldWidth;
  // The record is measured with the name field swapped for the new width: a record of 200 with a
  // name field of 50 and a setting of 30 gives 180, which is compared with the library's limit.
  if (recordLength - fieldWidth + w > DBF_MAX_RECORD_LENGTH) return fieldWidth;
  return w;
}

// ---------------------------------------------------------------- columns

int CheckBudgetStructure() {
  return CheckColumns(dbf_a, kBudgetNames, B_COUNT, kBudgetRequired, BudgetColumns,
                      "Nekompatabilní (neúplná) struktura rozpočtu !");
}

int CheckPriceListStructure() {
  return CheckColumns(dbf_b, kPriceListNames, P_COUNT, kPriceListRequired, PriceListColumns,
                      "Nekompatabilní (neúplná) struktura ceníku !");
}

double NumberOf(const char* text) { return text ? atof(text) : 0.0; }

bool IsBlank(const char* text) {
  for (; text && *text; ++text)
    if (*text != ' ' && *text != '\t') return false;
  return true;
}

void FormatAmount(double value, char* out) {
  // The limits themselves belong to the finer format: 1234.56 gives 1234.6 and 12345.6 gives
  // 12346, but exactly 10000 gives 10000.0. Negative amounts get two decimals whatever their size.
  const char* format = value > 10000 ? "%-1.0f" : value > 1000 ? "%-1.1f" : "%-1.2f";
  snprintf(out, 65, format, value);
}

int PriceListNumber(const CString& name) {
  // The first four characters of the stem are skipped without being checked: IQD_12.dbf gives 12.
  // A stem of four characters or fewer gives 0.
  CString stem = TitleOf(name);
  return stem.GetLength() > 4 ? atoi(stem.Mid(4)) : 0;
}

// ---------------------------------------------------------------- the budget file

bool BudgetHooks::AcceptLayout() { return CheckBudgetStructure() != 0; }

// AcceptLayout has to run first, because the cells are picked by the field numbers it stores. A
// table without records leaves both factors at their previous values.
void BudgetHooks::RecordsRead(editcore::SourceLayout& layout, std::vector<std::vector<CString>>& rows,
                              std::vector<bool>& deleted) {
  // Whatever the last record holds, it carries K and H and is no item.
  if (!rows.empty()) {
    const std::vector<CString>& last = rows.back();
    BudgetCoefficient = NumberOf(last[(size_t)BudgetColumns[B_KOEFICIENT]]);
    HourlyProductivity = NumberOf(last[(size_t)BudgetColumns[B_HOD_PROD]]);
    // The two vectors run in parallel, so the hidden record has to leave both.
    rows.pop_back();
    deleted.pop_back();
  }
  // Every later save writes the names in the width of the setting.
  int nazev = BudgetColumns[B_NAZEV];
  int width = UsableNameWidth(dbf_a.field_length[nazev], dbf_a.record_length);
  dbf_a.field_length[nazev] = width;
  // The changed field width shifts the fields behind it, so the offsets are recomputed before the
  // record length is copied into the layout.
  editcore::RecomputeOffsets();
  layout.fields[(size_t)nazev].width = width;
  layout.recordLength = dbf_a.record_length;
}

void BudgetHooks::TrailingValues(int) {
  // The value buffers may still hold an ordinary row, so they are emptied before the two factors
  // are set. A coefficient of 1.25 is then stored as 1.250.
  for (int i = 1; i <= dbf_a.field_count; ++i) dbf_a.value[i][0] = 0;
  snprintf(dbf_a.value[BudgetColumns[B_KOEFICIENT]], DBF_VALUE_SIZE, "%-1.3f", BudgetCoefficient);
  snprintf(dbf_a.value[BudgetColumns[B_HOD_PROD]], DBF_VALUE_SIZE, "%-1.3f", HourlyProductivity);
}

CString TitleOf(const CString& path) {
  int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  CString name = path.Mid(slash + 1);
  int dot = name.ReverseFind('.');
  // A dot in first place does not count as the start of an extension, so a name such as .had stays
  // whole.
  return dot > 0 ? name.Left(dot) : name;
}

bool IsUnnamed(const CString& path) { return TitleOf(path).CompareNoCase("Nový") == 0; }

static CString WithExtension(const CString& path, const char* ext) {
  int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  int dot = path.ReverseFind('.');
  // A dot before the last slash belongs to a folder name. The extension is then appended to the
  // whole path and nothing is cut.
  return (dot > slash ? path.Left(dot) : path) + ext;
}

void CopyCompanions(const CString& oldTable, const CString& newTable) {
  for (const char* ext : {".had", ".out"}) {
    CString from = WithExtension(oldTable, ext), to = WithExtension(newTable, ext);
    // Saving under the same name would copy a companion onto itself, so equal paths are passed
    // over. FALSE lets the copy replace an existing file.
    if (from != to && FileExists(from)) CopyFile(from, to, FALSE);
  }
}

// ---------------------------------------------------------------- price-list items

void PriceListItemToRow(editcore::EditorCore& core, int mode, int n) {
  int row = core.State().row;
  // ValuesToRow at the end writes the values back to this row, so they are loaded from it first.
  // Columns not set in between then keep the row's own content and not that of a row handled
  // earlier.
  core.RowToValues(row);
  bool atypical = mode == 1 && PendingAtypical.set;
  double K = BudgetCoefficient, H = HourlyProductivity;
  char text[65];

  if (atypical) {
    SetBudget(B_VETA, "0");
  } else {
    // The list number is packed in above the record number: record 123 of list 4 becomes 4123.
    // UpdatePrices splits it again the same way, and it skips the 0 given to an atypical item.
    snprintf(text, sizeof text, "%ld", atol(PriceValue(P_VETA)) + (long)n * 1000);
    SetBudget(B_VETA, text);
  }
  if (mode == 1) {
    if (atypical) {
      SetBudget(B_POCET, PendingAtypical.count);
    } else {
      SetBudgetAmount(B_POCET, ItemQuantity);
    }
  }
  SetBudget(B_CAS, PriceValue(P_CAS));
  SetBudget(B_MJ, PriceValue(P_MJ));
  if (PriceListColumns[P_POLOZKA]) SetBudget(B_POLOZKA, PriceValue(P_POLOZKA));
  if (PriceListColumns[P_HMOTNOST]) SetBudget(B_HMOTNOST, PriceValue(P_HMOTNOST));
  snprintf(text, sizeof text, "%1.0f", H);
  SetBudget(B_HOD_PROD, text);
  snprintf(text, sizeof text, "%1.2f", K);
  SetBudget(B_KOEFICIENT, text);

  if (mode == 1) {
    double cena = atof(PriceValue(P_CENA));
    double hlMat = atof(PriceValue(P_HL_MAT));
    if (!atypical) {
      SetBudgetAmount(B_HL_MAT, hlMat);
      SetBudgetAmount(B_V_MAT, atof(PriceValue(P_V_MAT)));
      SetBudgetAmount(B_M_MAT, atof(PriceValue(P_M_MAT)));
      // The main-material share is a percentage the price is divided by: a price of 80 with K 1.1
      // and a share of 40 gives 80 * 1.1 * 100 / 40 = 220. A share below 0.001 leaves just price
      // times K.
      SetBudgetAmount(B_CENA, hlMat >= 0.001 ? cena * K * 100 / hlMat : cena * K);
      if (PriceListColumns[P_CENA1]) SetBudgetAmount(B_CENA1, atof(PriceValue(P_CENA1)) * K);
    } else {
      SetBudget(B_CENA, PendingAtypical.price);
    }
    // The time is divided by 60 before H applies: a CAS of 30 with H 180 gives 90. An atypical
    // item also gets this amount, from the time of the comparable record.
    SetBudgetAmount(B_MONTAZ, atof(PriceValue(P_CAS)) * H / 60);
  }

  if (mode == 1 && atypical) {
    SetBudget(B_NAZEV, PendingAtypical.name);
  } else if (mode == 1) {
    CString typ = RightTrimmed(PriceValue(P_TYP));
    CString nazev = RightTrimmed(PriceValue(P_NAZEV));
    if (!IsBlank(typ)) {
      // bounded to the value text: a long type and name are cut, never overrun
      snprintf(text, sizeof text, "%s %s", typ.GetString(), nazev.GetString());
      SetBudget(B_NAZEV, text);
    } else {
      SetBudget(B_NAZEV, PriceValue(P_NAZEV));
    }
  } else {
    SetBudget(B_NAZEV, PriceValue(P_NAZEV));
  }
  core.ValuesToRow(row);
  core.State().changed = true;
}

void LoadPickedRecord(const PickerRows& rows, int row) {
  // The field layout in slot B must still be that of the picker's list, since list column i goes
  // straight into field i.
  for (int i = 1; i <= dbf_b.field_count; ++i)
    snprintf(dbf_b.value[i], DBF_VALUE_SIZE, "%s", rows.Cell(row, i).GetString());
}

int FindPriceListHeading(const PickerRows& rows, int row, long& number, CString& name) {
  for (int r = row; r >= 0; --r) {
    // A row without a unit is a heading. The search includes the starting row itself.
    if (!IsBlank(rows.Cell(r, PriceListColumns[P_MJ]))) continue;
    number = atol(rows.Cell(r, PriceListColumns[P_VETA]));
    name = RightTrimmed(rows.Cell(r, PriceListColumns[P_NAZEV]));
    return r;
  }
  number = 0;
  name.Empty();
  return -1;
}

int FindBudgetHeading(const editcore::EditorCore& core, long& number, CString& name) {
  // The search starts on the cursor row. After a pick that is the new item, which is passed over
  // when it has a unit.
  for (int r = core.State().row; r >= 1; --r) {
    if (!IsBlank(core.CellText(r, BudgetColumns[B_MJ]))) continue;
    number = atol(core.CellText(r, BudgetColumns[B_VETA]));
    name = RightTrimmed(core.CellText(r, BudgetColumns[B_NAZEV]));
    return r;
  }
  number = 0;
  name.Empty();
  return -1;
}

void InsertPriceListHeadings(editcore::EditorCore& core, const PickerRows& rows, int r, int n, int& inserted) {
  for (int row = r; row >= 0; --row) {
    LoadPickedRecord(rows, row);
    // Only the unbroken run of headings ending at r is taken. The first row with a unit belongs to
    // the group above and stops the climb. With r at -1 nothing is inserted.
    if (!IsBlank(PriceValue(P_MJ))) break;
    InsertRowAtCursor(core, inserted);
    PriceListItemToRow(core, 0, n);
  }
}

int PickRecord(editcore::EditorCore& core, const PickerRows& rows, int row, int n,
               const std::function<bool()>& askParameters) {
  if (row < 0 || row >= rows.Count() || !core.State().gridCreated) return 0;
  // The record is in slot B before the parameters are asked for, and Cancel leaves the grid
  // untouched.
  LoadPickedRecord(rows, row);
  bool atypical = PendingAtypical.set;
  if (!atypical) {
    QuantityLocked = false;
    if (askParameters && !askParameters()) return 0;
  }
  int inserted = 0;
  InsertRowAtCursor(core, inserted);
  // The item is written before the headings are handled, because inserting them loads other
  // records into slot B.
  PriceListItemToRow(core, 1, n);
  if (atypical) {
    PendingAtypical = PendingAtypicalItem();
    return inserted;
  }
  long plNumber = 0, budgetNumber = 0;
  CString plName, budgetName;
  int r = FindPriceListHeading(rows, row, plNumber, plName);
  // Budget headings carry the list number in their VETA, so the picker's number is raised the same
  // way before the two are compared.
  plNumber += (long)n * 1000;
  FindBudgetHeading(core, budgetNumber, budgetName);
  if (plNumber != budgetNumber || plName != budgetName) {
    // With the cursor on 10 and two headings, the item moves down to 13, the headings stand on 11
    // and 12 in list order, and an empty row is left on 10. The cursor then moves by the 4
    // inserted rows to 14, just below the item.
    InsertPriceListHeadings(core, rows, r, n, inserted);
    InsertRowAtCursor(core, inserted);
  }
  core.State().row += inserted;
  return inserted;
}

// Here veta is the number inside the list, without the thousands. The file is read from its start
// on each call, and the scan stops at the first match, whose values stay in slot B.
int FindPriceListRecord(int n, long veta) {
  CString path = Fmt("%s/IQD_%d.dbf", Settings.pathData.GetString(), n);
  FILE* f = dbf_open(path, "rb");
  if (!f) return 0;
  if (!dbf_read_header_b(path, f)) {
    fclose(f);
    Box(Fmt("Chyba při čtení se souboru %s !", path.GetString()), MB_ICONERROR);
    return 0;
  }
  // Lists may order their fields differently, so the column numbers are refilled from the header
  // just read before PriceValue is used.
  if (!CheckPriceListStructure()) {
    fclose(f);
    return 0;
  }
  dbf_b.record_count = dbf_records_held(f, dbf_b.record_count, dbf_b.record_length);
  std::vector<char> buffer((size_t)dbf_b.record_length + 1);
  int found = 0;
  for (int r = 1; r <= dbf_b.record_count; ++r) {
    if (fread(buffer.data(), 1, (size_t)dbf_b.record_length, f) != (size_t)dbf_b.record_length) break;
    buffer[(size_t)dbf_b.record_length] = 0;
    dbf_split_record_b(buffer.data());
    if (atoi(PriceValue(P_VETA)) == veta) {
      found = r;
      break;
    }
  }
  fclose(f);
  // A record with 4 in POUZITI is reported as not found, although slot B holds its values.
  if (found && PriceListColumns[P_POUZITI] && atoi(PriceValue(P_POUZITI)) == 4) return 0;
  return found;
}

// ---------------------------------------------------------------- the table editor

CString QuoteArgument(const CString& text) {
  CString out = "\"";
  int backslashes = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    char c = text[i];
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Backslashes before a quote are doubled and one more escapes the quote itself, so two
      // backslashes and a quote become five backslashes and the quote. Before other characters
      // they stand for themselves and are copied unchanged.
      for (int k = 0; k < backslashes * 2 + 1; ++k) out += '\\';
    } else {
      for (int k = 0; k < backslashes; ++k) out += '\\';
    }
    backslashes = 0;
    out += c;
  }
  // A trailing run is doubled because the closing quote follows it. Otherwise a folder ending in a
  // backslash would escape that quote and swallow the next argument.
  for (int k = 0; k < backslashes * 2; ++k) out += '\\';
  return out + "\"";
}

bool StartDatabaseEditor(const CString& table) {
  CString command = QuoteArgument(Settings.dataBaseEditor) + " " + QuoteArgument(table);
  // WinExec reports success with a value above 31.
  if (WinExec(command, SW_SHOW) <= 31) {
    MessageBox(nullptr, Fmt("Nelze spustit %s !", command.GetString()), kErrorCaption, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  return true;
}

}  // namespace zavo
