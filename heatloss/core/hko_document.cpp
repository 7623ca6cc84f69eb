#include "heatloss/core/hko_document.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "heatloss/core/helpers.h"
#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/sessionend.h"
#include "platform/base/winfile.h"

char CestaDokumentu[360] = HYKO_NOVY_DOKUMENT;
int DokumentBezNazvu = 1;

namespace {

const char* const CHYBA = "Hyko - error";

void Pripoj(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

void Pripoj(std::string& text, const char* format, ...)
{
    char kratky[256];
    va_list argumenty;
    va_start(argumenty, format);
    va_list kopie;
    va_copy(kopie, argumenty);
    const int n = vsnprintf(kratky, sizeof kratky, format, argumenty);
    va_end(argumenty);
    if (n >= 0 && n < (int)sizeof kratky) {
        text.append(kratky, n);
    } else if (n > 0) {
        std::string dlouhy(n + 1, '\0');
        vsnprintf(dlouhy.data(), dlouhy.size(), format, kopie);
        text.append(dlouhy.data(), n);
    }
    va_end(kopie);
}

template <std::size_t N>
void PripojText(std::string& text, const char (&pole)[N])
{
    text.append(pole, strnlen(pole, N));
    text += '\n';
}

// Walks a document text line by line and fills one field per line. Every
// failure leaves its reason, naming the line, in `m_chyba`.
class Ctenar {
public:
    Ctenar(const char* data, std::size_t delka, CString& chyba)
        : m_p(data), m_konec(data + delka), m_chyba(chyba)
    {
    }

    template <std::size_t N>
    bool Text(char (&pole)[N])
    {
        std::string_view radek;
        if (!Radek(radek))
            return false;
        if (radek.size() > N - 1) {
            m_chyba.Format("line %d holds a text of %d characters; at most %d fit there",
                           m_cislo, (int)radek.size(), (int)(N - 1));
            return false;
        }
        memcpy(pole, radek.data(), radek.size());
        pole[radek.size()] = '\0';
        return true;
    }

    // The kind codes are the first three characters of their line.
    template <std::size_t N>
    bool Druh(char (&pole)[N])
    {
        static_assert(N == HYKO_TEXT_DRUHU + 1);
        std::string_view radek;
        if (!Radek(radek))
            return false;
        const std::size_t n = radek.size() < N - 1 ? radek.size() : N - 1;
        memcpy(pole, radek.data(), n);
        pole[n] = '\0';
        return true;
    }

    bool Cele(int32_t& hodnota)
    {
        std::string_view radek;
        if (!Radek(radek))
            return false;
        hodnota = CeleCislo(radek);
        return true;
    }

    bool Desetinne(double& hodnota)
    {
        std::string_view radek;
        if (!Radek(radek))
            return false;
        const std::string kopie(radek);
        hodnota = CisloZTextu(kopie.c_str());
        return true;
    }

    // A count is last index + 1 and must lie within 1 .. capacity + 1.
    bool Pocet(int32_t& hodnota, int kapacita, const CString& coPocita)
    {
        std::string_view radek;
        if (!Radek(radek))
            return false;
        hodnota = CeleCislo(radek);
        if (hodnota < 1 || hodnota > kapacita + 1) {
            m_chyba.Format("line %d holds %s as %d; it must lie between 1 and %d (their number + 1)",
                           m_cislo, (LPCTSTR)coPocita, (int)hodnota, kapacita + 1);
            return false;
        }
        return true;
    }

private:
    bool Radek(std::string_view& radek)
    {
        ++m_cislo;
        if (m_p >= m_konec) {
            m_chyba.Format("the file ends before line %d; the building is not complete", m_cislo);
            return false;
        }
        const char* lf = static_cast<const char*>(memchr(m_p, '\n', m_konec - m_p));
        const char* konecRadku = lf ? lf : m_konec;
        std::size_t n = konecRadku - m_p;
        if (lf && n > 0 && m_p[n - 1] == '\r')
            --n;
        radek = std::string_view(m_p, n);
        m_p = lf ? lf + 1 : m_konec;
        return true;
    }

    // The C conversion of a long integer: leading blanks, a sign, digits;
    // anything else ends the number, no digits give 0.
    static int32_t CeleCislo(std::string_view radek)
    {
        const std::string kopie(radek);
        long hodnota = strtol(kopie.c_str(), nullptr, 10);
        if (hodnota > INT32_MAX)
            hodnota = INT32_MAX;
        if (hodnota < INT32_MIN)
            hodnota = INT32_MIN;
        return (int32_t)hodnota;
    }

    const char* m_p;
    const char* m_konec;
    CString& m_chyba;
    int m_cislo = 0;
};

bool CtiBudovu(Ctenar& c, HykoBudova& b)
{
    TUdajeBudovy& u = b.UdajeBudovy;
    if (!(c.Text(u.NazevProjektu1) && c.Text(u.NazevProjektu2) && c.Text(u.NazevBudovy1) &&
          c.Text(u.NazevBudovy2) && c.Text(u.Vypracoval) && c.Text(u.Datum) && c.Text(u.CisloZakazky) &&
          c.Text(u.EvidencniCislo) && c.Text(u.Poznamka) && c.Cele(u.Te) && c.Text(u.Lokalita) &&
          c.Text(u.NadmorskaVyska) && c.Text(u.Vetrnost) && c.Cele(u.B) && c.Desetinne(u.p2) &&
          c.Text(u.DruhBudovyText) && c.Cele(u.DruhBudovy) && c.Text(u.TabulkaTi)))
        return false;
    if (!c.Pocet(b.PocetMistnosti, HYKO_MAX_MISTNOSTI, "the number of rooms"))
        return false;

    TUdajeMistnosti& m = b.UdajeMistnosti;
    TUdajeSteny& s = b.UdajeSteny;
    TUdajeOtvoru& o = b.UdajeOtvoru;
    CString co;
    for (int r = 1; r < b.PocetMistnosti; ++r) {
        co.Format("the number of walls of room %d", r);
        if (!(c.Text(m.Cislo[r]) && c.Text(m.Nazev[r]) && c.Cele(m.Delka[r]) && c.Cele(m.Sirka[r]) &&
              c.Cele(m.Vyska[r]) && c.Cele(m.Ti[r]) && c.Cele(m.PocetDveri[r]) && c.Cele(m.VymenaVzduchu[r]) &&
              c.Text(m.SvetStrana[r]) && c.Pocet(m.PocetSten[r], HYKO_MAX_STEN, co)))
            return false;
        for (int w = 1; w < m.PocetSten[r]; ++w) {
            const int sw = SlotSteny(r, w);
            co.Format("the number of openings of wall %d in room %d", w, r);
            if (!(c.Cele(s.Sirka[sw]) && c.Cele(s.Vyska[sw]) && c.Cele(s.RozdilTeplot[sw]) &&
                  c.Desetinne(s.U[sw]) && c.Druh(s.Druh[sw]) && c.Pocet(s.PocetOtvoru[sw], HYKO_MAX_OTVORU, co)))
                return false;
            for (int k = 1; k < s.PocetOtvoru[sw]; ++k) {
                const int ok = SlotOtvoru(r, w, k);
                if (!(c.Cele(o.Sirka[ok]) && c.Cele(o.Vyska[ok]) && c.Desetinne(o.U[ok]) && c.Desetinne(o.i[ok]) &&
                      c.Cele(o.DelkaSpar[ok]) && c.Cele(o.Pocet[ok]) && c.Druh(o.Druh[ok])))
                    return false;
            }
        }
    }
    return true;
}

void ChybaSouboru()
{
    MessageBox(NULL, "File openning failed", CHYBA, MB_OK);
}

// Which document could not be written and why, from the errno of the failure.
void ChybaZapisu(const char* cesta, int chyba)
{
    CString text;
    text.Format("The document %s cannot be written: %s.", cesta,
                (LPCTSTR)WriteFailureReason(cesta, chyba, TextLanguage::English));
    MessageBox(NULL, text, CHYBA, MB_OK | MB_ICONSTOP);
}

}  // namespace

std::string TextDokumentu(const HykoBudova& b)
{
    std::string t;
    const TUdajeBudovy& u = b.UdajeBudovy;
    PripojText(t, u.NazevProjektu1);
    PripojText(t, u.NazevProjektu2);
    PripojText(t, u.NazevBudovy1);
    PripojText(t, u.NazevBudovy2);
    PripojText(t, u.Vypracoval);
    PripojText(t, u.Datum);
    PripojText(t, u.CisloZakazky);
    PripojText(t, u.EvidencniCislo);
    PripojText(t, u.Poznamka);
    Pripoj(t, "%ld\n", (long)u.Te);
    PripojText(t, u.Lokalita);
    PripojText(t, u.NadmorskaVyska);
    PripojText(t, u.Vetrnost);
    Pripoj(t, "%ld\n", (long)u.B);
    Pripoj(t, "%1.1lf\n", u.p2);
    PripojText(t, u.DruhBudovyText);
    Pripoj(t, "%ld\n", (long)u.DruhBudovy);
    PripojText(t, u.TabulkaTi);
    Pripoj(t, "%-8d\n", (int)b.PocetMistnosti);

    const TUdajeMistnosti& m = b.UdajeMistnosti;
    const TUdajeSteny& s = b.UdajeSteny;
    const TUdajeOtvoru& o = b.UdajeOtvoru;
    for (int r = 1; r < b.PocetMistnosti; ++r) {
        PripojText(t, m.Cislo[r]);
        PripojText(t, m.Nazev[r]);
        Pripoj(t, "%8d\n", (int)m.Delka[r]);
        Pripoj(t, "%8d\n", (int)m.Sirka[r]);
        Pripoj(t, "%8d\n", (int)m.Vyska[r]);
        Pripoj(t, "%8d\n", (int)m.Ti[r]);
        Pripoj(t, "%8d\n", (int)m.PocetDveri[r]);
        Pripoj(t, "%5d\n", (int)m.VymenaVzduchu[r]);
        PripojText(t, m.SvetStrana[r]);
        Pripoj(t, "%-8d\n", (int)m.PocetSten[r]);
        for (int w = 1; w < m.PocetSten[r]; ++w) {
            const int sw = SlotSteny(r, w);
            Pripoj(t, "%8d\n", (int)s.Sirka[sw]);
            Pripoj(t, "%8d\n", (int)s.Vyska[sw]);
            Pripoj(t, "%8d\n", (int)s.RozdilTeplot[sw]);
            Pripoj(t, "%8f\n", s.U[sw]);
            PripojText(t, s.Druh[sw]);
            Pripoj(t, "%-8d\n", (int)s.PocetOtvoru[sw]);
            for (int k = 1; k < s.PocetOtvoru[sw]; ++k) {
                const int ok = SlotOtvoru(r, w, k);
                Pripoj(t, "%8d\n", (int)o.Sirka[ok]);
                Pripoj(t, "%8d\n", (int)o.Vyska[ok]);
                Pripoj(t, "%8f\n", o.U[ok]);
                Pripoj(t, "%8f\n", o.i[ok]);
                Pripoj(t, "%8d\n", (int)o.DelkaSpar[ok]);
                Pripoj(t, "%8d\n", (int)o.Pocet[ok]);
                PripojText(t, o.Druh[ok]);
            }
        }
    }
    return t;
}

int CtiTextDokumentu(const char* data, std::size_t delka, HykoBudova& budova, CString& chyba)
{
    Ctenar ctenar(data, delka, chyba);
    return CtiBudovu(ctenar, budova) ? 1 : 0;
}

namespace {

// The open building's document text into `cesta`, replacing the file only
// when it was written whole; false with the errno of the failure.
bool ZapisBudovu(const char* cesta, int& chyba)
{
    const std::string text = TextDokumentu(theBudova);
    // Text mode: the lines end with CR LF on disk.
    CAtomicFile soubor;
    FILE* f = soubor.Open(cesta, "w");
    if (!f) {
        chyba = errno;
        return false;
    }
    if (fwrite(text.data(), 1, text.size(), f) != text.size() || !soubor.Commit()) {
        chyba = errno;
        soubor.Abandon();
        return false;
    }
    return true;
}

}  // namespace

int UlozDokument(const char* cesta)
{
    if (!KapacityDodrzeny(theBudova)) {
        MessageBox(NULL, "The building exceeds the capacity of a document; nothing was written.", CHYBA, MB_OK);
        return 0;
    }
    int chyba = 0;
    if (!ZapisBudovu(cesta, chyba)) {
        ChybaZapisu(cesta, chyba);
        return 0;
    }
    // What a recovery copy held is in the document now.
    const CString obnova = CestaObnovy(cesta);
    if (FileExists(obnova))
        DeleteFile(obnova);
    return 1;
}

CString CestaObnovy(const char* cesta)
{
    return RecoveryCopyPath(cesta);
}

int UlozObnovu()
{
    if (DokumentBezNazvu || !KapacityDodrzeny(theBudova))
        return 0;
    int chyba = 0;
    return ZapisBudovu(CestaObnovy(CestaDokumentu), chyba) ? 1 : 0;
}

bool MaNovejsiObnovu(const char* cesta)
{
    const FileStamp obnova = StampOfFile(CestaObnovy(cesta));
    if (!obnova.exists)
        return false;
    const FileStamp dokument = StampOfFile(cesta);
    return !dokument.exists || obnova.mtimeNs > dokument.mtimeNs;
}

int NactiDokument(const char* cesta, bool priStartu)
{
    FILE* soubor = fopen(cesta, "r");
    if (!soubor) {
        ChybaSouboru();
        return 0;
    }
    std::string data;
    char blok[65536];
    size_t n;
    while ((n = fread(blok, 1, sizeof blok, soubor)) > 0)
        data.append(blok, n);
    const bool chybaCteni = ferror(soubor) != 0;
    fclose(soubor);
    if (chybaCteni) {
        ChybaSouboru();
        return 0;
    }

    auto nova = std::make_unique<HykoBudova>();
    CString chyba;
    if (!CtiTextDokumentu(data.data(), data.size(), *nova, chyba)) {
        CString text;
        text.Format("The document '%s' cannot be read: %s.\n%s", cesta, (LPCTSTR)chyba,
                    priStartu ? "The program ends." : "The open data are kept unchanged.");
        MessageBox(NULL, text, CHYBA, MB_OK);
        return 0;
    }
    theBudova = *nova;
    StavDat = 2;
    return 1;
}

int UlozData()
{
    return UlozDokument(CestaDokumentu);
}

int NactiData()
{
    return NactiDokument(CestaDokumentu);
}

namespace {

bool VejdeSeCesta(const char* cesta)
{
    if (std::strlen(cesta) < sizeof CestaDokumentu)
        return true;
    CString text;
    text.Format("The path '%s' is longer than %d characters.", cesta, (int)sizeof CestaDokumentu - 1);
    MessageBox(NULL, text, CHYBA, MB_OK);
    return false;
}

void PrevezmiCestu(const char* cesta)
{
    std::memmove(CestaDokumentu, cesta, std::strlen(cesta) + 1);
    DokumentBezNazvu = 0;
}

}  // namespace

int UlozDokumentJako(const char* cesta)
{
    if (!VejdeSeCesta(cesta) || !UlozDokument(cesta))
        return 0;
    PrevezmiCestu(cesta);
    return 1;
}

int OtevriDokument(const char* cesta, bool priStartu, const char* zdroj)
{
    if (!zdroj)
        zdroj = cesta;
    if (IsSpecialFile(cesta) || IsSpecialFile(zdroj)) {
        CString text;
        text.Format("'%s' is no file but a named pipe or a device; it cannot be opened.", cesta);
        MessageBox(NULL, text, CHYBA, MB_OK | MB_ICONSTOP);
        return 0;
    }
    if (!VejdeSeCesta(cesta) || !NactiDokument(zdroj, priStartu))
        return 0;
    PrevezmiCestu(cesta);
    return 1;
}

void NovyDokument()
{
    std::strcpy(CestaDokumentu, HYKO_NOVY_DOKUMENT);
    DokumentBezNazvu = 1;
}
