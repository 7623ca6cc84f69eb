#include "heatloss/core/suite_settings.h"

#include "heatloss/core/helpers.h"
#include "platform/base/msgbox.h"

const char* const FormatyNazvuTabulek[POCET_NAZVU_TABULEK] = {
    "Hyko_StK.%s.dbf",  "Hyko_OtK.%s.dbf",  "Hyko_Ot.%s.dbf",   "Hyko_OtI.%s.dbf",  "Hyko_Te.%s.dbf",
    "Hyko_TiOb.%s.dbf", "Hyko_TiAd.%s.dbf", "Hyko_TiSk.%s.dbf", "Hyko_TiZr.%s.dbf", "Hyko_TiOd.%s.dbf",
    "Hyko_TiHr.%s.dbf", "Hyko_TiKu.%s.dbf", "Hyko_TiDk.%s.dbf", "Hyko_TiSb.%s.dbf", "Hyko_TiNl.%s.dbf",
    "Hyko_TiZs.%s.dbf", "Hyko_TiPs.%s.dbf",
};

void SestavNazvyTabulek(const CString& jazyk, CString (&nazvy)[POCET_NAZVU_TABULEK])
{
    for (int i = 0; i < POCET_NAZVU_TABULEK; ++i)
        nazvy[i].Format(FormatyNazvuTabulek[i], (LPCTSTR)jazyk);
}

bool JePlatnaJazykovaVerze(const CString& jazyk)
{
    if (jazyk.IsEmpty())
        return false;
    for (int i = 0; i < jazyk.GetLength(); ++i) {
        const char z = jazyk[i];
        if (!((z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || (z >= '0' && z <= '9')))
            return false;
    }
    return true;
}

CString JazykovaVerzeSady()
{
    const CString jazyk = NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "JazykovaVerze");
    return JePlatnaJazykovaVerze(jazyk) ? jazyk : CString();
}

CString DatovyAdresarSady()
{
    return NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathMain") + "/Hyko/Data/";
}

CString ChybejiciNastaveni()
{
    CString text;
    for (const char* nazev : {"PathMain", "PathTmp"}) {
        if (NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, nazev).IsEmpty())
            text.AppendFormat("\n  %s: chybí", nazev);
    }
    const CString jazyk = NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "JazykovaVerze");
    if (jazyk.IsEmpty())
        text += "\n  JazykovaVerze: chybí";
    else if (!JePlatnaJazykovaVerze(jazyk))
        text.AppendFormat("\n  JazykovaVerze: '%s' není jazyková přípona (jen písmena a číslice)", (LPCTSTR)jazyk);
    return text;
}

int OhlasChybejiciNastaveni()
{
    const CString chybi = ChybejiciNastaveni();
    if (chybi.IsEmpty())
        return 1;
    MessageBox(NULL,
               "Nastavení sady v registru (Software\\Kelvo 92\\DomitekMirto\\Main) není úplné:" + chybi +
                   "\n\nProgram poběží dál, ale bez těchto hodnot nenajde svá data, dočasné soubory "
                   "ani tabulky v jazykové verzi. Nastavte je ve správci projektů.",
               "Hyko - upozornění", MB_OK | MB_ICONEXCLAMATION);
    return 0;
}
