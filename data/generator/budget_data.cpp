#include "data/generator/budget_data.h"

#include <fstream>

#include "data/generator/suite.h"

namespace suitedata {

fs::path BudgetDataFolder(const fs::path& root) { return root / "Zavo" / "Data"; }
fs::path BudgetFolder(const fs::path& root) { return root / "Zavo" / u8"Rozpočty"; }

namespace {

// The header of the sample budget, one field per line as the budget editor
// writes it (CR LF).
const char* const kSampleHeader[] = {
    "Rodinný dům RD1", "Vytápění", "Rodinný dům - vzorová úloha", "", "Vzorový investor", "RD1/2025", "A-001",
    "Smlouva o dílo 1/2025", "", "", "", "", "", "", "0.5,1.2,1.1", "3.25", "1.5", "1.0", "1.0", "KELVO Vrelin",
    "", "1. 1. 2025", "1.0"};

}  // namespace

bool WriteBudgetData(const fs::path& budgetSources, const fs::path& root, std::string& error)
{
    const fs::path data = BudgetDataFolder(root);
    const fs::path budgets = BudgetFolder(root);
    std::error_code ec;
    fs::create_directories(data, ec);
    fs::create_directories(budgets, ec);
    if (ec) {
        error = "cannot create " + budgets.string() + ": " + ec.message();
        return false;
    }
    for (const char* name : {"avo_stru.Cz", "avo_stdn.Cz", "avo_atys.Cz", "iqd_data.Cz", "IQD_101", "IQD_102",
                             "IQD_103", "RD1_rozpocet"}) {
        SourceTable table;
        const fs::path source = budgetSources / (std::string(name) + ".csv");
        if (!ReadSourceTable(source.string(), table, error))
            return false;
        // The material shares are named with a dot, which the sources spell "_".
        for (SourceField& field : table.fields)
            for (const char* share : {"HL_MAT", "V_MAT", "M_MAT"})
                if (field.name == share)
                    field.name.replace(field.name.find('_'), 1, ".");
        const fs::path folder = std::string(name) == "RD1_rozpocet" ? budgets : data;
        if (!WriteSuiteTable(table, folder / (std::string(name) + ".dbf"), error))
            return false;
        // The project manager's prototype of a budget is the budget editor's new budget, so that
        // a budget made from it opens in the editor.
        if (std::string(name) == "avo_stru.Cz") {
            const fs::path module = FoldersOf(root).main / "Avo";
            fs::create_directories(module, ec);
            if (!WriteSuiteTable(table, module / "avo_pro.Dbf", error))
                return false;
        }
    }
    const fs::path header = budgets / "RD1_rozpocet.had";
    std::ofstream out(header, std::ios::binary);
    for (const char* line : kSampleHeader)
        out << line << "\r\n";
    out.close();
    if (!out) {
        error = "cannot write " + header.string();
        return false;
    }
    return true;
}

}  // namespace suitedata
