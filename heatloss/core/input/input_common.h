// What the input dialogs share inside this folder.
#pragma once

#include <string>
#include <vector>

#include "heatloss/core/input/input_dialogs.h"
#include "heatloss/core/input/resource_input.h"

// Registers the templates the first time a dialog is made.
void ZajistiVstupniSablony();

// The small icon every dialog of the program shows.
void NastavMalouIkonu(CWnd* dlg);

// The CAD kind into the buttons: with a CAD each shows its icon, without one
// (kind 120) they are disabled and hidden.
void NastavTlacitkaCAD(std::initializer_list<CZelvor*> tlacitka);

// Text of a control, at most `znaku` characters.
CString TextPole(CWnd* dlg, int id, int znaku);

// Focus to an edit with all its text selected and in view.
void OznacPole(CDialog* dlg, int id);

// A CAD distance into a field: "%.0f", or empty for a failure (< 0).
void UkazVzdalenost(CWnd* dlg, int id, double d);
// A CAD count into a field: "%ld", or empty for a failure (< 0).
void UkazPocet(CWnd* dlg, int id, long n);

// atof of a typed number with either decimal separator.
double CisloZPole(const CString& text);

// The entry of a combo box that begins with `kod` (ignoring case); -1 for none
// or an empty code.
int NajdiKod(CComboBox& seznam, const char* kod);

// The first three characters of the selected entry, "???" with none.
void KodVyberu(CComboBox& seznam, char (&kod)[4]);

// The records of a picker's table at `cesta` (named `nazevTabulky` in its
// messages) and the text of each one's first field, as the pickers list them:
// 1, or 0 after the message of a table that cannot be opened or read. A
// header that claims more records than the file holds is said, and only the
// whole records held are listed.
int NactiTabulkuVyberu(const CString& cesta, const CString& nazevTabulky, std::vector<std::string>& radky,
                       std::vector<CString>& polozky);

#define HYKO_CHYBA "Hyko - error"
#define HYKO_CHYBA_DBF "Hyko - error:"
