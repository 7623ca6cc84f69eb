// The budget editor's installation data: the budget template, the tables of
// its database window, the sample price lists and the sample job's budget
// with its header, written under <root>/Zavo:
//   Zavo/Data/       avo_stru.Cz.dbf, avo_stdn.Cz.dbf, avo_atys.Cz.dbf,
//                    iqd_data.Cz.dbf, IQD_101.dbf .. IQD_103.dbf
//   Zavo/Rozpočty/   RD1_rozpocet.dbf and RD1_rozpocet.had
// and the template again as the project manager's budget prototype Main/Avo/avo_pro.Dbf.
// The price lists are numbered apart from the heater catalogues of the
// suite's data folder, and lie in a folder of their own.
#pragma once

#include <string>

#include "data/generator/suite.h"

namespace suitedata {

fs::path BudgetDataFolder(const fs::path& root);
fs::path BudgetFolder(const fs::path& root);

// Reads the sources in `budgetSources` (data/budget) and writes the files above.
bool WriteBudgetData(const fs::path& budgetSources, const fs::path& root, std::string& error);

}  // namespace suitedata
