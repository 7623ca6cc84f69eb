/*
 * Streams the records of a dBASE table to a callback through the dbf layer's one shared record,
 * dbf_a, and reads field texts as finite numbers.
 */
#include "heatloss/floorheating/katalog.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "heatloss/core/helpers.h"
#include "platform/base/msgbox.h"
#include "platform/base/winfile.h"

int ProjdiKatalog(const CString& cesta, const std::function<bool(const DbfLayout& zaznam)>& zaznam)
{
    FILE* soubor = dbf_open(cesta, "rb");
    if (!soubor)
        return 0;
    if (!dbf_read_header(cesta, soubor) || dbf_a.record_length < 1) {
        fclose(soubor);
        MessageBox(NULL, "Errors found during processing !", "Hyko - error:", MB_OK | MB_ICONSTOP);
        return 0;
    }
    // Room for every field even where the stated record length falls short.
    int delka = dbf_a.record_length;
    const int n = dbf_a.field_count;
    // The 1 is the deletion flag that opens a dBASE record: a last field at offset 60 with length
    // 10 needs 71 bytes, even if the header states 50.
    if (n > 0 && delka < 1 + dbf_a.field_offset[n] + dbf_a.field_length[n])
        delka = 1 + dbf_a.field_offset[n] + dbf_a.field_length[n];
    CtiZaznamyPoBlocich(soubor, dbf_a.record_length, dbf_a.record_count, delka, [&](char* obraz) {
        dbf_split_record(obraz);
        // Fields beyond the table's own are empty, never left from another table.
        for (int pole = n + 1; pole <= KATALOG_POCET_POLI && pole <= DBF_MAX_FIELDS; ++pole)
            dbf_a.value[pole][0] = '\0';
        // The same dbf_a is refilled for the next record, so a callback must copy the texts it
        // keeps.
        return zaznam(dbf_a);
    });
    fclose(soubor);
    return 1;
}

double CtiCisloKatalogu(const char* text)
{
    const double hodnota = strtod(UpravDesetinnyOddelovac(CString(text)), nullptr);
    // strtod also yields infinities and NaN, which would spread through later calculations.
    return std::isfinite(hodnota) ? hodnota : 0.0;
}
