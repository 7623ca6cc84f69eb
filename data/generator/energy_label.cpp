/*
 * Produces the energy label's files: two HTML templates, the class scale as a GIF and a workbook
 * with a sample label. WriteEnergyLabelFiles runs the steps and stops at the first that fails. The
 * templates are put together from fixed style and text blocks, with the scale and the table of
 * constructions generated in between, and carry placeholders between percent signs. The workbook
 * is filled from a TUdajeStitku built here, row by row in the order given by RadkySesituStitku().
 * The arrays about constructions share one index, so their order must change together.
 */
#include "data/generator/energy_label.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "data/generator/suite.h"
#include "heatloss/energylabel/radky_sesitu.h"
#include "heatloss/energylabel/stupnice.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"
#include "tableaccess/data.h"

namespace suitedata {

namespace {

// ---- the workbook

// The required (recommended) coefficients UN [W/m2K] of the ten kinds of
// constructions, which the program only shows; and the sample house's
// areas, coefficients and reduction factors.
struct Konstrukce {
    // Kept as text because the values go into the label's text cells as they stand; only the
    // product Hu is computed from them. An empty string means the sample house has no such
    // construction.
    const char* ai;
    const char* ui;
    const char* un;
    const char* bi;
};
// The index is the kind of construction and must agree with kSlova and kNazvyKonstrukci: 0 is the
// roof, 1 the outer wall, 8 the windows, 9 the doors. UN is given even for kinds without an area.
const Konstrukce kKonstrukce[STITEK_KONSTRUKCI] = {
    {"118.0", "0.22", "0.24", "1"},   {"172.5", "0.30", "0.38", "1"}, {"118.0", "0.45", "0.60", "0.6"},
    {"", "", "0.75", ""},             {"", "", "1.05", ""},           {"", "", "1.30", ""},
    {"", "", "2.20", ""},             {"", "", "2.70", ""},           {"27.6", "1.20", "1.70", "1"},
    {"2.2", "1.70", "3.50", "1"},
};

// The sample job's label as the wizard would have saved it.
TUdajeStitku VzorovyStitek()
{
    TUdajeStitku u;
    u.m_strDruhStavby = "Stavby pro bydlení";
    u.m_strDruhStavbyText = "1 - Rodiný dům, osamoceně stojící";
    u.m_strProvozovatel = "Jan Novák";
    u.m_strProvozovatelAdresa = "Na Výsluní 12, 500 03 Hradec Králové";
    u.m_strProvozovatelTelefon = "+420 495 000 111";
    u.m_strProvozovatelEmail = "jan.novak@example.cz";
    u.m_strUzemi = "Hradec Králové";
    u.m_strCisloParcely = "1234/5";
    u.m_strVlastnik = "Jan Novák";
    u.m_strVlastnikAdresa = "Na Výsluní 12, 500 03 Hradec Králové";
    u.m_strVlastnikTelefon = "+420 495 000 111";
    u.m_strVlastnikEmail = "jan.novak@example.cz";
    u.m_dObjem = 640.0;
    // The total must match the areas in kKonstrukce: 118.0 + 172.5 + 118.0 + 27.6 + 2.2 = 438.3.
    u.m_dPlocha = 438.3;
    u.m_dVnitrniTeplota = 20.0;
    u.m_strVyskaPodlazi = "NE";
    u.m_dPlochaMistnosti = 184.0;
    u.m_strZpracovatel = "Tepelná technika Hradec s.r.o.";
    u.m_strICO = "12345678";
    for (int k = 0; k < STITEK_KONSTRUKCI; ++k) {
        const Konstrukce& z = kKonstrukce[k];
        // The second index is the column: area, U, UN, reduction factor, Hu. It differs from the
        // order of columns in no way that the struct hides, but Hu has no field there and is
        // computed below.
        u.m_strKonstrukce[k][0] = z.ai;
        u.m_strKonstrukce[k][1] = z.ui;
        u.m_strKonstrukce[k][2] = z.un;
        u.m_strKonstrukce[k][3] = z.bi;
        // Without an area there is no product, and the Hu cell keeps its initial value instead of
        // showing "0.00". For the third kind 118.0 * 0.45 * 0.6 gives "31.86".
        if (*z.ai) {
            // Hu as the grid writes it.
            u.m_strKonstrukce[k][4].Format("%.2f", std::atof(z.ai) * std::atof(z.ui) * std::atof(z.bi));
        }
    }
    return u;
}

bool WriteWorkbook(const fs::path& target, std::string& error)
{
    // The workbook goes to a name of its own first and replaces the old one
    // only when it is complete.
    const fs::path temp = target.parent_path() / (target.stem().string() + ".new.xls");
    std::error_code ec;
    // A file left by an interrupted run would otherwise be opened again with its old contents. A
    // missing file is no error for remove.
    fs::remove(temp, ec);
    const TUdajeStitku u = VzorovyStitek();
    {
        // The block ends the life of `kniha` before the rename below, so the object no longer
        // holds the file.
        CData kniha;
        kniha.m_bShowErrors = 0;
        bool ok = kniha.Open(Utf8ToCp1250(temp.string()).c_str(), "Excel 8.0", 0, 0) != 0;
        // The order of these two calls fixes the column numbers used below: 0 for the item, 1 for
        // its value. Both columns are declared before the table is created.
        kniha.AddColBeforeCreateTable("Polozka", dbText, 255, -2);
        kniha.AddColBeforeCreateTable("Hodnota", dbText, 255, -2);
        ok = ok && kniha.CreateTable("EnStitek");
        // The loop ends at the first row that fails, and `ok` carries the failure past the closing
        // calls.
        for (int i = 0; ok && i < STITEK_RADKU_SESITU; ++i) {
            const RadekSesituStitku& r = RadkySesituStitku()[size_t(i)];
            ok = kniha.AddRow() && kniha.SetStringValue(0, r.popis, i) &&
                 kniha.SetStringValue(1, TextHodnotyRadku(u, r), i);
        }
        // Closing comes before the test of `ok`, so that the failure branch removes a file that is
        // no longer open.
        kniha.CloseTable();
        kniha.Close();
        if (!ok) {
            fs::remove(temp, ec);
            error = "cannot write the label workbook " + temp.string();
            return false;
        }
    }
    // The temporary file lies in the target's own folder, so this is a rename within one folder.
    // It replaces an existing target.
    fs::rename(temp, target, ec);
    if (ec) {
        error = "cannot replace " + target.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// ---- the picture: GIF89a with LZW codes of a fixed width (a clear code
// before the table would grow), which every reader decodes.
void PridejKod(std::string& bajty, unsigned& akumulator, int& bitu, unsigned kod, int sirka)
{
    akumulator |= kod << bitu;
    bitu += sirka;
    while (bitu >= 8) {
        bajty += char(akumulator & 0xFF);
        akumulator >>= 8;
        bitu -= 8;
    }
}

// The raster must hold width times height points, row by row, each a colour index below 16; 16 and
// 17 are the clear and end codes here.
std::string Gif(const RastrStupnice& r)
{
    std::string g = "GIF89a";
    // GIF stores its 16-bit numbers low byte first: 300 goes out as 0x2C, 0x01.
    auto slovo = [&](int v) {
        g += char(v & 0xFF);
        g += char((v >> 8) & 0xFF);
    };
    slovo(r.sirka);
    slovo(r.vyska);
    g += char(0xF3);  // a global table of 16 colours
    g += char(0);
    g += char(0);
    // The header byte 0xF3 promises 16 entries, so the colours of the scale are filled up with
    // white. A file with fewer would be read out of step. Each entry is written as red, green,
    // blue.
    for (int i = 0; i < 16; ++i) {
        const unsigned long c = i < STUPNICE_BAREV ? BarvyStupnice[i] : 0xFFFFFF;
        g += char((c >> 16) & 0xFF);
        g += char((c >> 8) & 0xFF);
        g += char(c & 0xFF);
    }
    // The image descriptor: one picture at position 0,0 covering the whole screen, with no colour
    // table of its own and no interlacing.
    g += ',';
    slovo(0);
    slovo(0);
    slovo(r.sirka);
    slovo(r.vyska);
    g += char(0);
    // A minimum code size of 4 bits covers the 16 colours. The clear code is then 16, the end code
    // 17, and codes start at 5 bits.
    const int minimum = 4, sirka = 5;
    const unsigned vymaz = 1u << minimum, konec = vymaz + 1;
    g += char(minimum);
    std::string data;
    unsigned akumulator = 0;
    int bitu = 0, odVymazu = 0;
    PridejKod(data, akumulator, bitu, vymaz, sirka);
    for (unsigned char bod : r.body) {
        // A decoder adds a table entry for each code after the first since a clear, starting at
        // 18. Twelve points fill 18 to 28, below the 32 at which codes would widen to 6 bits. The
        // clear code therefore has to come before the table grows that far.
        if (odVymazu == 12) {
            PridejKod(data, akumulator, bitu, vymaz, sirka);
            odVymazu = 0;
        }
        PridejKod(data, akumulator, bitu, bod, sirka);
        ++odVymazu;
    }
    PridejKod(data, akumulator, bitu, konec, sirka);
    // The end code seldom ends on a byte boundary; the remaining bits go out in a last byte padded
    // with zeros.
    if (bitu > 0)
        data += char(akumulator & 0xFF);
    // The length of a data block is one byte, so the stream is cut at 255: 600 bytes become blocks
    // of 255, 255 and 90. The zero length after the loop ends the data.
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t delka = std::min<size_t>(255, data.size() - i);
        g += char(delka);
        g.append(data, i, delka);
    }
    g += char(0);
    g += ';';
    return g;
}

// Text files of the suite have CR LF line ends.
std::string TextSady(const std::string& text)
{
    // The input must have bare LF ends; a CR already there would be doubled.
    std::string s;
    for (char c : text) {
        if (c == '\n')
            s += '\r';
        s += c;
    }
    return s;
}

bool WriteBytes(const fs::path& target, const std::string& bytes, std::string& error)
{
    // Only the path is recoded. The bytes go out as they come, so the caller settles encoding and
    // line ends.
    if (!WriteFileAtomically(Utf8ToCp1250(target.string()).c_str(), bytes.data(), bytes.size())) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

// ---- the templates

const char kStyl[] = R"(<style>
body { font-family: "Liberation Sans", Arial, sans-serif; font-size: 10pt; color: #222; margin: 24px; }
h1 { font-size: 18pt; margin: 0 0 4px 0; }
h2 { font-size: 12pt; margin: 18px 0 6px 0; border-bottom: 2px solid #444; padding-bottom: 2px; }
table { border-collapse: collapse; }
td, th { padding: 3px 6px; vertical-align: top; }
table.udaje td:first-child { color: #555; width: 190px; }
table.stupnice td { padding: 0 10px; white-space: nowrap; }
table.stupnice td.obrazek { padding: 0; vertical-align: top; }
table.stupnice td.okraj { padding: 4px 0; }
table.stupnice td.obrazek img { display: block; }
table.stupnice tr.pas td { height: 26px; line-height: 22px; vertical-align: top; box-sizing: border-box; }
table.stupnice tr.posledni td { height: 22px; }
table.stupnice td.sen { font-weight: bold; font-size: 12pt; }
table.bilance td { border-bottom: 1px solid #ddd; }
table.bilance td.cislo, table.konstrukce td.cislo { text-align: right; white-space: nowrap; }
table.konstrukce th { background: #eee; border: 1px solid #999; font-weight: normal; font-size: 9pt; }
table.konstrukce td { border: 1px solid #999; font-size: 9pt; }
table.konstrukce tr.celkem td { font-weight: bold; }
.verdikt { font-weight: bold; font-size: 12pt; margin: 10px 0; }
.trida { display: inline-block; font-size: 28pt; font-weight: bold; border: 3px solid #222; padding: 0 14px; }
.pata { margin-top: 18px; color: #444; }
)";

// Follows kStyl inside the same style element, so its body rule overrides the 24px margin; on
// paper the page margin of 15 mm takes its place.
const char kStylTisk[] = R"(@page { size: A4; margin: 15mm; }
body { margin: 0; }
h2 { page-break-after: avoid; }
)";

// The seven classes with their bounds, as the scale shows them.
const char* const kMeze[7] = {"SEN &le; 40 %",  "SEN &le; 60 %",  "SEN &le; 80 %", "SEN &le; 100 %",
                              "SEN &le; 120 %", "SEN &le; 150 %", "SEN &gt; 150 %"};
// Runs parallel to kMeze: index 0 sets "SEN <= 40 %" beside %HodnotaDo40%. The last class has no
// upper bound, hence "Nad" in its name.
const char* const kTridy[7] = {"%HodnotaDo40%",  "%HodnotaDo60%",  "%HodnotaDo80%",  "%HodnotaDo100%",
                               "%HodnotaDo120%", "%HodnotaDo150%", "%HodnotaNad150%"};

std::string Stupnice(bool tisk)
{
    std::string s = "<table class=\"stupnice\">\n"
                    "<tr><td colspan=\"3\" class=\"okraj\">Mimořádně úsporná budova</td></tr>\n";
    for (int i = 0; i < 7; ++i) {
        // The last row has a class of its own because the style makes it 22px high instead of 26,
        // so the seven rows come to 6 * 26 + 22 = 178px beside the picture.
        s += i < 6 ? "<tr class=\"pas\">" : "<tr class=\"pas posledni\">";
        // The picture's cell is written once and spans the seven rows; the later rows have only
        // their two text cells. The picture is named without a folder, so a browser looks for it
        // beside the page.
        if (i == 0) {
            if (tisk)
                s += "<td rowspan=\"7\" class=\"obrazek\"><img src=\"EnergetickyStitekSablona.bmp\" alt=\"\" "
                     "onerror=\"this.style.display='none'\"></td>";
            else
                s += "<td rowspan=\"7\" class=\"obrazek\"><img src=\"EnergetickyStitekSablona.bmp\" "
                     "alt=\"Třídy A až G\"></td>";
        }
        s += std::string("<td class=\"mez\">") + kMeze[i] + "</td><td class=\"sen\">" + kTridy[i] + "</td></tr>\n";
    }
    s += "<tr><td colspan=\"3\" class=\"okraj\">Mimořádně nevyhovující budova</td></tr>\n</table>\n";
    return s;
}

// The middle part of the placeholder names. Five kinds share "polozka" and two share "otvory", so
// only the number after the word tells them apart.
const char* const kSlova[STITEK_KONSTRUKCI] = {"strechy", "steny",   "podlahy", "polozka", "polozka",
                                               "polozka", "polozka", "polozka", "otvory",  "otvory"};
const char* const kNazvyKonstrukci[STITEK_KONSTRUKCI] = {
    "Střecha plochá a šikmá do 45°, podlaha nad venkovním prostorem, strop pod nevytápěnou půdou",
    "Stěna venkovní, střecha strmá nad 45°",
    "Podlaha a stěna přilehlá k zemině, strop a stěna k nevytápěnému prostoru",
    "Strop a stěna k částečně vytápěnému prostoru",
    "Stěna mezi sousedními budovami, strop s rozdílem teplot do 10 °C",
    "Stěna mezi prostory s rozdílem teplot do 10 °C",
    "Strop vnitřní s rozdílem teplot do 5 °C",
    "Stěna vnitřní s rozdílem teplot do 5 °C",
    "Okno a jiná výplň otvoru z vytápěného prostoru",
    "Dveře, vrata a jiná výplň otvoru z částečně vytápěného nebo nevytápěného prostoru",
};

// Builds one row of five placeholders for each kind of construction. From here on the plain name
// means this function and hides the struct of the same name.
std::string Konstrukce()
{
    std::string s = "<table class=\"konstrukce\">\n<tr><th>Ochlazovaná konstrukce</th><th>Plocha A<sub>i</sub><br>[m2]</th>"
                    "<th>U<sub>i</sub><br>[W/m2K]</th><th>U<sub>N</sub><br>[W/m2K]</th><th>b<sub>i</sub><br>[-]</th>"
                    "<th>H<sub>u</sub> = A<sub>i</sub>&middot;U<sub>i</sub>&middot;b<sub>i</sub><br>[W/K]</th></tr>\n";
    static const char* const sloupce[5] = {"A", "U", "Un", "b", "H"};
    // Placeholders are numbered from 1 and the arrays from 0, hence k - 1 in the lookups.
    for (int k = 1; k <= STITEK_KONSTRUKCI; ++k) {
        s += std::string("<tr><td>") + kNazvyKonstrukci[k - 1] + "</td>";
        for (const char* sloupec : sloupce) {
            char nazev[40];
            // "%%" prints one percent sign: "Un" with k = 2 gives "%Un_steny_2%". The longest
            // names have 14 characters, well within the buffer.
            std::snprintf(nazev, sizeof nazev, "%%%s_%s_%d%%", sloupec, kSlova[k - 1], k);
            s += std::string("<td class=\"cislo\">") + nazev + "</td>";
        }
        s += "</tr>\n";
    }
    // Only areas and heat losses can be added up, so the cells under U, UN and b stay empty.
    s += "<tr class=\"celkem\"><td>Celkem</td><td class=\"cislo\">%A_celkem%</td><td></td><td></td><td></td>"
         "<td class=\"cislo\">%H_celkem%</td></tr>\n</table>\n";
    return s;
}

}  // namespace

// `tisk` selects the print variant, which adds the page rules and hides a picture that fails to
// load. The rest of the text is the same in both.
std::string LabelTemplate(bool tisk)
{
    std::string s = "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n"
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n"
                    "<title>Energetický štítek budovy</title>\n";
    s += kStyl;
    if (tisk)
        s += kStylTisk;
    // Closes the style element that kStyl opened; print rules have to be added before this point.
    s += "</style>\n</head>\n<body>\n";
    s += "<h1>Energetický štítek budovy</h1>\n<div>podle ČSN 73 0540-2</div>\n";
    s += R"(<h2>Identifikace budovy</h2>
<table class="udaje">
<tr><td>Druh budovy</td><td>%DruhBudovy%</td></tr>
<tr><td>Katastrální území / číslo</td><td>%KatastralniCislo/KatastralniUzemi%</td></tr>
<tr><td>Provozovatel</td><td>%Provozovatel%<br>%ProvozovatelAdresa%<br>%ProvozovatelTelefon% %ProvozovatelEmail%</td></tr>
<tr><td>Vlastník</td><td>%Vlastnik%<br>%VlastnikAdresa%<br>%VlastnikTelefon% %VlastnikEmail%</td></tr>
</table>
<h2>Klasifikace energetické náročnosti</h2>
<table><tr><td>
)";
    s += Stupnice(tisk);
    // The lone percent sign after %HodnataSEN% is the printed unit, not the start of another
    // placeholder.
    s += R"(</td><td style="padding-left: 30px;">
<div>Stupeň energetické náročnosti budovy</div>
<div style="font-size: 20pt; font-weight: bold;">SEN = %HodnataSEN% %</div>
<div style="margin: 12px 0;">Klasifikační třída <span class="trida">%HodnotaKlasifikace%</span></div>
<div class="verdikt">%BudovaSplnujeNesplnuje%</div>
</td></tr></table>
<h2>Charakteristika budovy</h2>
<table class="udaje">
<tr><td>Objem budovy V</td><td>%ObjemBudovy% m3</td></tr>
<tr><td>Celková plocha A</td><td>%PlochaBudovy% m2</td></tr>
<tr><td>Geometrická charakteristika A/V</td><td>%PlochaKuPlose% 1/m</td></tr>
<tr><td>Vnitřní teplota ti</td><td>%VnitrniTeplota% °C</td></tr>
<tr><td>Venkovní teplota te</td><td>%VenkovniTeplota% °C</td></tr>
<tr><td>Klimatické součinitele h1, h2</td><td>%Soucinitel_h1%, %Soucinitel_h2%</td></tr>
</table>
<h2>Ochlazované konstrukce</h2>
)";
    s += Konstrukce();
    // %JednotkaE% stands in two rows, so the computed need and the required value show the same
    // unit.
    s += R"(<h2>Energetická náročnost</h2>
<table class="bilance">
<tr><td>Měrná ztráta prostupem tepla Ht</td><td class="cislo">%HodnotaHT%</td><td>W/K</td></tr>
<tr><td>Potřeba tepla ke krytí ztrát prostupem Evp</td><td class="cislo">%HodnotaEVP%</td><td>kWh/a</td></tr>
<tr><td>Potřeba tepla ke krytí ztrát větráním Evv</td><td class="cislo">%HodnotaEVV%</td><td>kWh/a</td></tr>
<tr><td>Tepelné zisky z vnitřních zdrojů Evz</td><td class="cislo">%HodnotaEVZ%</td><td>kWh/a</td></tr>
<tr><td>Tepelné zisky ze slunečního záření Ezs</td><td class="cislo">%HodnotaEZS%</td><td>kWh/a</td></tr>
<tr><td>Stupeň využití tepelných zisků n</td><td class="cislo">%Hodnota_n%</td><td>-</td></tr>
<tr><td>Roční potřeba tepla na vytápění Er</td><td class="cislo">%HodnotaER%</td><td>kWh/a</td></tr>
<tr><td>Měrná potřeba tepla e<sub>%KoncovkaE%</sub></td><td class="cislo">%HodnotaE%</td><td>%JednotkaE%</td></tr>
<tr><td>Požadovaná hodnota</td><td class="cislo">%HodnotaEPP%</td><td>%JednotkaE%</td></tr>
</table>
<div class="pata">
Zpracovatel: %HodnotaZpracovatel%, IČO %HodnotaICO%<br>
Zpracoval: %HodnotaZpracoval%, dne %HodnotaDatum%
</div>
</body>
</html>
)";
    return s;
}

std::string ClassScaleGif()
{
    return Gif(RastrCeleStupnice());
}

bool WriteEnergyLabelFiles(const fs::path& root, std::string& error)
{
    const Folders f = FoldersOf(root);
    const fs::path hyko = f.main / "Hyko";
    // The chain stops at the first failure with its message in `error`; files written before it
    // stay. No folder is created here, so the targets' folders should be there before the call.
    return WriteBytes(hyko / kLabelTemplate, TextSady(LabelTemplate(false)), error) &&
           WriteBytes(hyko / kLabelPrintTemplate, TextSady(LabelTemplate(true)), error) &&
           WriteBytes(hyko / kLabelPicture, ClassScaleGif(), error) &&
           WriteWorkbook(f.working / kLabelWorkbook, error);
}

}  // namespace suitedata
