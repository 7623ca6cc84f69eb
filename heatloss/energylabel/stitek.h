// The building's energy label: its record's derived values, its storage in
// the label workbook of the working folder, the label as an HTML page, and
// the wizard behind the frame's command (which the frame keeps disabled).
#pragma once

#include "heatloss/energylabel/udaje_stitku.h"
#include "platform/base/cstring.h"

// The kinds of cooled constructions, one per row of the grid ("\n" breaks a line).
extern const char* const DruhyKonstrukci[STITEK_KONSTRUKCI];

extern const char* const TEXT_SPLNUJE;     // the verdict for SEN up to 100 %
extern const char* const TEXT_NESPLNUJE;   // and above
extern const char* const TEXT_NEVYHODNOCENO;  // what stands in for a verdict that cannot be made

// ---- the formulas, each on the record
// A typed number of the grid: either decimal separator, 0 when none.
double CisloBunky(const CString& text);
// A/V; 0 when it cannot be computed (no volume), and the member keeps its value.
int SpoctiPlochuKObjemu(TUdajeStitku& u);
// h1 and h2 from ti.
void SpoctiSoucinitele(TUdajeStitku& u);
// Hu of one grid row from its area, coefficient and reduction factor texts.
double SpoctiHu(const CString& ai, const CString& ui, const CString& bi);
// The areas total and Ht from the record's cell texts (Hu as displayed).
void SpoctiSouctyBunek(TUdajeStitku& u);
// Evp, Evv, Evz, Ezs (unless the user's own), n, Er, ev, evn and eva.
void SpoctiBilanci(TUdajeStitku& u);
// Er again, after the user changed Ezs.
void SpoctiEr(TUdajeStitku& u);
// The value SEN is measured against: evn with the storey flag "ANO", else eva.
double PozadovanaHodnota(const TUdajeStitku& u);
// SEN; 0 when the balance does not allow it (the member keeps its value).
int SpoctiSEN(TUdajeStitku& u);
// Every derived value from the record, in the wizard's order; the totals from
// the stored cells only when bSouctyZBunek (while the grid is open it keeps
// them itself). Returns what SpoctiSEN returns.
int PrepocitejStitek(TUdajeStitku& u, bool bSouctyZBunek);
const char* VerdiktStitku(double sen);
// The class letter 'A' to 'G'; each bound belongs to the lower class.
char TridaStitku(double sen);
bool JeVyskaPodlazi(const TUdajeStitku& u);  // the storey flag is "ANO"

// ---- the workbook "EnergetickyStitek.xls" of the folder "PathWorking"
// Both report their failures themselves; a failed load leaves the record as it was.
void NactiEnergetickyStitek();
void UlozEnergetickyStitek();
// The workbook's path.
CString CestaSesituStitku();
// One workbook row's value text into the record, as the load reads it.
struct RadekSesituStitku;
void NastavHodnotuRadku(TUdajeStitku& u, const RadekSesituStitku& r, const CString& hodnota);

// ---- the label as an HTML page
// The template's placeholders replaced by the record's values, written to
// `vystup`; opened by the desktop's handler when `zobrazit`. `rezim` is
// "Open" or "Print". Failures are shown; 1 when the page was written.
int VytvorEnergetickyStitek(CString vystup, CString sablona, int zobrazit, CString rezim);
// The expansion itself, of the template's text, for one record.
CString RozvinSablonuStitku(const CString& sablona, const TUdajeStitku& u);
// The picture's file name for a label file name: its extension becomes "gif".
CString NazevObrazkuStitku(const CString& nazevVystupu);
// The folder of the templates and the picture: "PathMain" + "/Hyko".
CString SlozkaSablonStitku();
// The buttons of the wizard's last page: the label saved where the user
// chooses, with its picture beside it, and opened; or the print layout.
void UlozitStitekDoSouboru();
void TiskStitku();

// Registers the wizard's dialog templates and strings (safe to call again).
void RegistrujZdrojeStitku();
