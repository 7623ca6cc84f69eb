// Small databases and workbooks the table-access tests work on.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/base/numlocale.h"
#include "platform/dao/dao.h"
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
