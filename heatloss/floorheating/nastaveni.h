// The floor-heating settings without their window: the catalogue scope, the
// default spacing sets, and the data of the settings dialog with what it
// reads (producers, pipes) and how it takes an edited spacing set. The
// settings dialog shows this model and hands the user's input to it.
#pragma once

#include <vector>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/roztece.h"

// The catalogues the design may open.
constexpr long KATALOGY_POVOLENE[] = {10001, 10011, 0};

// The catalogue scope: the name, turned into upper case in place, must
// contain "IQD_10001" or "IQD_10011"; otherwise it is emptied and the result
// is FALSE.
BOOL PovolenaTabulka(CString& nazev);

// A catalogue table name read from a list file is used only as a bare file
// name: not empty, no path separator, no "..".
bool JeHolyNazevTabulky(const CString& nazev);

// When the settings hold no spacing set yet: the default set (0.075 to 0.35
// by 0.075, selected) and the 0.063 set (0.063 to 0.3 by 0.063, not
// selected).
void PripravSadyRozteci(TNastaveniPodlahovky& nastaveni);
// Deletes the sets of a list and empties it.
void UvolniSadyRozteci(CObArray& sady);

// A number typed into the settings, with either decimal separator; 0 for
// text that is no number.
double CisloNastaveni(const CString& text);

// "PathMain"/Tp_pud/<nazev>.
CString CestaSeznamuTpPud(const char* nazev);

class CModelNastaveniPodlahovky {
public:
    CModelNastaveniPodlahovky() = default;
    ~CModelNastaveniPodlahovky();
    CModelNastaveniPodlahovky(const CModelNastaveniPodlahovky&) = delete;
    CModelNastaveniPodlahovky& operator=(const CModelNastaveniPodlahovky&) = delete;

    // The settings into the model (flows into l/min, copies of the sets).
    void Nacti(const TNastaveniPodlahovky& nastaveni);
    // The model into the settings, as OK does: the sets replace the
    // settings' sets in the model's order. With an empty pipe list the
    // settings keep their pipe type and text.
    void Uloz(TNastaveniPodlahovky& nastaveni);

    // The producers: every line of "Tp_pud13.tex", then the entry at the
    // producer index selected (none when there is no such entry). A file
    // that cannot be opened is reported and leaves the list empty.
    void NactiVyrobce();
    // A producer chosen: the catalogue table is line 1 of "Tp_pud12.tex";
    // when it is in scope the pipe list is filled and the producer index
    // becomes `vyrobce`.
    void VyberVyrobce(int vyrobce);
    // The scope check of the model's table name (in place, as above), and the
    // name is a bare file name.
    BOOL PovolenaTabulka();
    // The offered pipes of the PE-Xb and PEX-AL-PEX groups of the catalogue;
    // the one of the model's pipe type selected, else the first. 0, or −1
    // after the message of a catalogue that cannot be read.
    int NactiTrubky();
    // The type code of the selected pipe: the catalogue number (the last five
    // characters of the table name) and the number after the entry's last
    // '['. The model's code while no pipe is selected.
    CString TypTrubky() const;
    // The text of the selected pipe, "" while none is.
    CString PopisTrubky() const;

    // An edited cell of the spacing grid: `sada` the set's index, or −1 for
    // the empty last row (which makes a new default set at the end);
    // `sloupec` 1 step, 2 first value, 3 upper bound. The text is read with
    // either decimal separator. The set is selected and its values rebuilt;
    // a step or a set the rule refuses is reported ("Hyko - notice") and
    // leaves the set as it was (no new set). `textBunky` is what the cell
    // then shows. The index of the set changed, or −1.
    int ZpracujBunku(int sada, int sloupec, const CString& text, CString& textBunky);

    double m_dTeplotaPrivodu = 0.0;
    double m_dTeplotaZpatecky = 0.0;
    double m_dMaxDelkaOkruhu = 0.0;
    double m_dTolerance = 0.0;
    double m_dRozdilZpatecky = 0.0;
    double m_dMaxPrutok = 0.0;  // l/min
    double m_dMinPrutok = 0.0;  // l/min
    double m_dMinSigma = 0.0;
    int m_nVyrobce = 0;
    int m_nTypKonstrukce = 0;
    CString m_strTabulka;
    CString m_strTypTrubky;
    CString m_strPopisTrubky;
    CObArray m_aSady;  // copies, owned by the model

    std::vector<CString> m_aVyrobci;
    int m_nVybranyVyrobce = -1;
    std::vector<CString> m_aTrubky;
    int m_nVybranaTrubka = -1;
    // The fixed entry of the dry system.
    CString m_strSuchaTrubka;
};
