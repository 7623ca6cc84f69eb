// The budget editor's program-wide state and the budget rules that do not
// need a window: its settings, the known columns of a budget and of a price
// list, the coefficient K and the hourly productivity H kept in the hidden
// last record, and how a price-list record becomes budget rows.
//
// A budget is slot A of the budget editor's build of the table library
// (dbf_a) with its rows in the editor core's grid; the price list being
// picked from or searched is slot B (dbf_b).
#pragma once

#include <functional>
#include <vector>

#include "dbf/dbf.h"
#include "platform/base/cstring.h"
#include "tables/editcore/editcore.h"

namespace zavo {

// ---------------------------------------------------------------- settings

struct ZavoSettings {
  int pointsLeft = 50;
  int pointsUp = 50;
  int pointsRight = 50;
  int pointsBottom = 50;
  int fontHeight = 40;
  int fontHeight2 = 50;
  int nameWidth = 30;  // "WPoleNazev"
  int printMat = 1;
  int printMont = 1;
  int printCena = 0;
  int printProducers = 0;  // "SwPrintProd"
  CString cu = "07/99";
  CString processor = "KELVO Vrelin";  // "Zpracovatel"
  CString dataBaseEditor;
  CString pathData;
  CString pathRozpocty;
};

extern ZavoSettings Settings;
// "JazykovaVerze" of the suite; names the template and the data tables.
extern CString LanguageSuffix;

inline constexpr const char* kSection = "Main";
inline constexpr const char* kErrorCaption = "GRUL chyba !";
inline constexpr const char* kQuestionCaption = "GRUL dotaz !";

// The folder of the program as argv[0] names it, with a closing slash
// ("" when it names no folder).
CString ProgramFolderOf(const CString& argv0);
// The sixteen values of section "Main"; a value the profile lacks takes its
// default. The three folders default to the program folder's ones.
void LoadSettings(const CString& programFolder);
// What the end of the program writes (the folders are written by the basic
// settings dialog only).
void SaveSettings();
void SaveFolderSettings();
// The name width the budget is opened with: WPoleNazev when the NAZEV field
// can take it without the record outgrowing the library, else the field's
// own width.
int UsableNameWidth(int fieldWidth, int recordLength);

// ---------------------------------------------------------------- columns

enum BudgetColumn {
  B_VETA, B_NAZEV, B_MJ, B_POCET, B_CENA, B_CAS, B_MONTAZ, B_HOD_PROD, B_KOEFICIENT,  // required
  B_KD, B_CENA1, B_MONT_ROZV, B_HL_MAT, B_V_MAT, B_M_MAT, B_HMOTNOST, B_POLOZKA,
  B_COUNT
};
enum PriceListColumn {
  P_VETA, P_TYP, P_NAZEV, P_MJ, P_CENA, P_CAS, P_DATUM,  // required
  P_CENA1, P_POUZITI, P_HL_MAT, P_V_MAT, P_M_MAT, P_HMOTNOST, P_POLOZKA,
  P_COUNT
};

// 1-based field numbers; 0 when the table has no such column.
extern int BudgetColumns[B_COUNT];
extern int PriceListColumns[P_COUNT];
extern double BudgetCoefficient;   // K
extern double HourlyProductivity;  // H
extern double ItemQuantity;
extern bool QuantityLocked;

// Fill the column numbers from slot A / slot B; 0 after the message when a
// required column is missing.
int CheckBudgetStructure();
int CheckPriceListStructure();

// The leading decimal number of a value text (blanks passed over), 0 without one.
double NumberOf(const char* text);
// A text with no non-blank character.
bool IsBlank(const char* text);

// The amount text: above 10000 no decimals, above 1000 one, else two.
void FormatAmount(double value, char* out);
// The number after "IQD_" of a price list's file name (path or name stem).
int PriceListNumber(const CString& name);

// ---------------------------------------------------------------- the budget file

// The hidden last record and the name width, hooked into the core's open
// and save.
class BudgetHooks : public editcore::TableHooks {
 public:
  bool AcceptLayout() override;
  void RecordsRead(editcore::SourceLayout& layout, std::vector<std::vector<CString>>& rows,
                   std::vector<bool>& deleted) override;
  int TrailingRecords() const override { return 1; }
  void TrailingValues(int i) override;
};
extern BudgetHooks TheBudgetHooks;

// Save As's companions: the old ".had" and ".out" copied to the new name;
// a missing one is passed over and leaves the new name's file alone.
void CopyCompanions(const CString& oldTable, const CString& newTable);
// The file name without folder and extension.
CString TitleOf(const CString& path);
// "Nový" names a budget not yet saved under a name of its own.
bool IsUnnamed(const CString& path);

// ---------------------------------------------------------------- price-list items

// An atypical item without a unit waiting for a comparable item.
struct PendingAtypicalItem {
  bool set = false;
  CString count, name, price;
};
extern PendingAtypicalItem PendingAtypical;

// The price-list record in slot B into the budget row at the cursor; mode 1
// an item, 0 a heading; n the price list's number.
void PriceListItemToRow(editcore::EditorCore& core, int mode, int n);

// The picker's rows as a source of records: cell texts of list columns
// 1 .. field count of slot B.
class PickerRows {
 public:
  virtual ~PickerRows() = default;
  virtual int Count() const = 0;
  virtual CString Cell(int row, int col) const = 0;  // row 0-based
};
void LoadPickedRecord(const PickerRows& rows, int row);
// Upward from row to the first heading: its index (-1 when none), number and name.
int FindPriceListHeading(const PickerRows& rows, int row, long& number, CString& name);
int FindBudgetHeading(const editcore::EditorCore& core, long& number, CString& name);
void InsertPriceListHeadings(editcore::EditorCore& core, const PickerRows& rows, int r, int n, int& inserted);

// One pick of the picker's OK: row 0-based; askParameters runs the item
// parameters dialog (false: Cancel). Returns the number of rows inserted
// (0 when nothing was).
int PickRecord(editcore::EditorCore& core, const PickerRows& rows, int row, int n,
               const std::function<bool()>& askParameters);

// The record of price list n whose VETA is veta: its 1-based number with its
// values in slot B, or 0.
int FindPriceListRecord(int n, long veta);

// ---------------------------------------------------------------- the table editor

// One argument of a command line that splits by the Windows rules back into
// exactly that text.
CString QuoteArgument(const CString& text);
// Starts DataBaseEditor on the table, the path as one argument; the
// message box when it cannot be started. True when started.
bool StartDatabaseEditor(const CString& table);

}  // namespace zavo
