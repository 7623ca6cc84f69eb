// The table editor's help file: column hints for the message pane, a help
// table per column (F5) and the lines of the value menus (F4).
//
// The file comes from outside the program, so nothing in it can overrun a
// slot: lines are read whole whatever their length, a column number outside
// 1 .. 64 skips its line, and every text is kept whole in a growable string.
// A help table named without a folder lies beside the help file.
#pragma once

#include <vector>

#include "platform/base/cstring.h"
#include "tables/editcore/editcore.h"

namespace sorn {

inline constexpr int kHelpColumns = 64;
inline constexpr int kMaxMenuLines = 257;

struct HelpData {
  CString hints[kHelpColumns + 1];       // [1 .. 64]
  CString helpTables[kHelpColumns + 1];  // [1 .. 64]
  // A help table named by an absolute path or through "..", which would lead
  // out of the help file's folder: not opened, F5 says so.
  CString refusedTables[kHelpColumns + 1];
  std::vector<CString> menuLines;        // at most kMaxMenuLines, in file order
};

// The first seven words of a line (separated by white space), missing ones
// empty; the number of words found in count.
std::vector<CString> SplitWords(const CString& line, int& count);

// Fills help from the file; an empty path or an unreadable file leaves no
// help. More menu lines than the slots hold: the message, and the rest of
// the file is not read.
void ReadHelpFile(const CString& path, HelpData& help);

// The entries F4 lists for column c, in file order.
std::vector<CString> MenuEntries(const HelpData& help, int column);

// Copies the picked record (the picker table's layout with its picked
// texts) into row r of the edited table by column name, with the record
// number rule of the VETA column for the tables "EQD_n", "IQD_n", "VQD_n".
// A value that a numeric column cannot hold with its decimals refuses the
// whole record (false, with a message); the row then stays as it was.
bool CopyByName(editcore::EditorCore& core, int row, const editcore::SourceLayout& picked,
                const CString& pickerFile);

}  // namespace sorn
