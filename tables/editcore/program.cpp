/*
 * Holds the one program description that the build definition selects, with its limits taken from
 * the table library's own constants; a build that defines neither program stops with an error
 * instead of getting a default.
 */
#include "tables/editcore/program.h"

#include "dbf/dbf.h"

namespace editcore {

#if defined(DBF_PROGRAM_SORN)
static const EditorProgram kProgram = {"Sorn", DBF_MAX_FIELD_LENGTH, DBF_MAX_RECORD_LENGTH, DBF_MAX_FIELDS,
                                       "SORN chyba !", "SORN dotaz !", "Uložit pracovní soubor ?", false};
#elif defined(DBF_PROGRAM_ZAVO)
static const EditorProgram kProgram = {"Zavo", DBF_MAX_FIELD_LENGTH, DBF_MAX_RECORD_LENGTH, DBF_MAX_FIELDS,
                                       "GRUL chyba !", "GRUL dotaz !", "Uložit pracovní soubor rozpočtu ?", true};
#else
#error "the editor core is built for the table editor or the budget editor"
#endif

const EditorProgram& ThisProgram() { return kProgram; }

}  // namespace editcore
