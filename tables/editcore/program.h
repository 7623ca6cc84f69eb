// What the editor core needs to know of the program it is built into. The
// core is one source compiled once per program against that program's build
// of the table library; the description below is chosen by the same build
// definition, so the limits here always match the library's slots.
#pragma once

namespace editcore {

struct EditorProgram {
  const char* name;             // "Sorn", "Zavo"
  int maxFieldWidth;            // widest field a column may have
  int maxRecordLength;          // deletion flag included
  int maxFields;                // columns of a table and of a pasted block
  const char* errorCaption;     // refusals and failures
  const char* questionCaption;  // questions
  const char* saveQuestion;     // asked before unsaved changes are dropped
  // The budget editor's copy of the core: a locked table is refused instead
  // of being opened without save rights, Tab stops at the last column, Cut
  // keeps the last block row, finding text is case-sensitive and silent,
  // and column arithmetic always ends the block.
  bool budget;
};

// The description of the program this copy of the core belongs to.
const EditorProgram& ThisProgram();

}  // namespace editcore
