// Small databases and workbooks the table-access tests work on.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/numlocale.h"
#include "platform/dao/dao.h"
#include "platform/dao/workbook.h"
#include "platform/testing/environment.h"
#include "tableaccess/data.h"

namespace fixture {

inline CString work(const char* name) { return CString(kelvo::testing::WorkDir().c_str()) + "/" + name; }

// A database with the table "Cenik": Nazev text(20), Cena;2 double,
// Mnozstvi double, Castka currency, Skladem boolean, Pocet long, Datum date;
// and the empty table "Prazdna".
inline CString priceList() {
    CString path = work("cenik.mdb");
    CDaoDatabase db;
    db.Create(path);
    db.Execute("CREATE TABLE [Cenik] ([Nazev] TEXT(20), [Cena;2] DOUBLE, [Mnozstvi] DOUBLE, [Castka] CURRENCY, "
               "[Skladem] BIT, [Pocet] LONG, [Datum] DATETIME)");
    db.Execute("INSERT INTO [Cenik] VALUES ('Kotel', 12500.5, 1.25, 12.3456, -1, 3, 46374)");
    db.Execute("INSERT INTO [Cenik] VALUES ('Radiátor', 3200, 2e12, 0.5, 0, 10, 46375.75)");
    db.Execute("INSERT INTO [Cenik] VALUES ('Ventil', 150.25, 1e12, 1, -1, 40, 46376)");
    db.Execute("INSERT INTO [Cenik] VALUES ('Trubka', 80, 1e-13, 2, 0, 100, 46377)");
    db.Execute("INSERT INTO [Cenik] VALUES ('Nula', 0, 0, 0, 0, 0, 46378)");
    db.Execute("INSERT INTO [Cenik] VALUES ('Šroubení', 45, -3.5, 3, -1, 7, 46379)");
    db.Execute("CREATE TABLE [Prazdna] ([A] LONG)");
    return path;
}

// A workbook written by the suite's own writer into the work folder: each
// sheet one column, the heading "A" over its numbers; and the named ranges.
struct SheetOfA {
    const char* name;
    std::vector<double> numbers;
};
inline CString workbookOfA(const char* file, const std::vector<SheetOfA>& sheets,
                           const std::vector<kelvo::dao::XlName>& names = {}) {
    kelvo::dao::XlWorkbook wb;
    for (const SheetOfA& sheet : sheets) {
        kelvo::dao::XlSheet s;
        s.name = sheet.name;
        kelvo::dao::XlCell h;
        h.kind = kelvo::dao::XlCell::Text;
        h.text = "A";
        s.rows = {{h}};
        for (double n : sheet.numbers) {
            kelvo::dao::XlCell v;
            v.kind = kelvo::dao::XlCell::Number;
            v.number = n;
            s.rows.push_back({v});
        }
        wb.sheets.push_back(s);
    }
    wb.names = names;
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(kelvo::dao::WriteWorkbook(wb, &bytes, &error)) << error;
    const CString path = work(file);
    FILE* f = std::fopen(path, "wb");
    EXPECT_TRUE(f) << path.GetString();
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// The user's locale (LC_ALL) for the length of a test; the C numeric
// locale of the process is switched to it as the heat-loss program does.
class UserLocale {
public:
    explicit UserLocale(const char* name) {
        const char* old = std::getenv("LC_ALL");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("LC_ALL", name, 1);
        UseUserNumericLocale();
    }
    ~UserLocale() {
        if (had_) setenv("LC_ALL", old_.c_str(), 1);
        else unsetenv("LC_ALL");
        UseCNumericLocale();
    }

private:
    bool had_ = false;
    std::string old_;
};

}  // namespace fixture
