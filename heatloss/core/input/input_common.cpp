#include "heatloss/core/input/input_common.h"

#include <cstdlib>
#include <cstring>

#include "heatloss/core/helpers.h"

void ZajistiVstupniSablony()
{
    static bool hotovo = false;
    if (!hotovo) {
        RegistrujVstupniDialogy();
        hotovo = true;
    }
}

void NastavMalouIkonu(CWnd* dlg)
{
    dlg->SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
}

void NastavTlacitkaCAD(std::initializer_list<CZelvor*> tlacitka)
{
    const NastaveniVstupu& n = VstupniNastaveni();
    for (CZelvor* t : tlacitka) {
        t->m_nCAD = n.TypCAD;
        if (n.TypCAD != CAD_ZADNY) {
            HICON ikona = n.IkonaCAD ? n.IkonaCAD : t->DosadIkonu();
            if (ikona)
                t->SetIcon(ikona);
        } else {
            t->EnableWindow(FALSE);
            t->ShowWindow(SW_HIDE);
        }
    }
}

CString TextPole(CWnd* dlg, int id, int znaku)
{
    std::string buf((size_t)znaku + 1, '\0');
    dlg->GetDlgItemText(id, buf.data(), znaku + 1);
    return CString(buf.c_str());
}

void OznacPole(CDialog* dlg, int id)
{
    CWnd* pole = dlg->GetDlgItem(id);
    if (!pole)
        return;
    dlg->GotoDlgCtrl(pole);
    if (CEdit* e = dynamic_cast<CEdit*>(pole))
        e->SetSel(0, -1);
}

void UkazVzdalenost(CWnd* dlg, int id, double d)
{
    CString s;
    if (d >= 0)
        s.Format("%.0f", d);
    dlg->SetDlgItemText(id, s);
}

void UkazPocet(CWnd* dlg, int id, long n)
{
    CString s;
    if (n >= 0)
        s.Format("%ld", n);
    dlg->SetDlgItemText(id, s);
}

double CisloZPole(const CString& text)
{
    return atof(UpravDesetinnyOddelovac(text));
}

int NajdiKod(CComboBox& seznam, const char* kod)
{
    if (!kod || !*kod)
        return -1;
    for (int i = 0; i < seznam.GetCount(); ++i) {
        CString polozka;
        seznam.GetLBText(i, polozka);
        if (strncasecmp(polozka, kod, strlen(kod)) == 0)
            return i;
    }
    return -1;
}

void KodVyberu(CComboBox& seznam, char (&kod)[4])
{
    strcpy(kod, "???");
    const int i = seznam.GetCurSel();
    if (i < 0)
        return;
    CString polozka;
    seznam.GetLBText(i, polozka);
    // A shorter text leaves terminators behind it.
    memset(kod, 0, sizeof kod);
    strncpy(kod, polozka, 3);
}
