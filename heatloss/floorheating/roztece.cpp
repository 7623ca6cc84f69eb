/*
 * Expands a step, a first value and an upper bound into a list of spacings, either by plain
 * addition or with each sum rounded to three decimals. Both ways replace m_aHodnoty, which
 * TextHodnot then prints.
 */
#include "heatloss/floorheating/roztece.h"

#include <cmath>
#include <cstdlib>
#include <vector>

CRoztece::CRoztece()
{
    SestavHodnoty();
}

void CRoztece::SestavHodnoty()
{
    m_aHodnoty.RemoveAll();
    // The negated comparison also catches a NaN step, which leaves the set empty.
    if (!(m_dKrok > 0.0))
        return;
    // The default set gives 0.075, 0.15, 0.225 and 0.3, as 0.375 exceeds 0.35. Values past the
    // limit are dropped without a message.
    for (double x = m_dOd; x <= m_dDo && m_aHodnoty.GetSize() < ROZTECE_NEJVICE_HODNOT; x += m_dKrok)
        m_aHodnoty.Add(x);
}

bool CRoztece::SestavZaokrouhleneHodnoty(CString& chyba)
{
    chyba.Empty();
    if (!(m_dKrok >= ROZTECE_NEJMENSI_KROK) || !std::isfinite(m_dKrok)) {
        CString krok;
        krok.Format("%.3f", m_dKrok);
        chyba.Format("The step of a spacing set must be at least %.3f m (not %s).", ROZTECE_NEJMENSI_KROK,
                     (LPCTSTR)krok);
        return false;
    }
    if (!std::isfinite(m_dOd) || !std::isfinite(m_dDo)) {
        chyba = "The first value and the upper bound of a spacing set must be numbers.";
        return false;
    }
    std::vector<double> hodnoty;
    CString text;
    for (double x = m_dOd; x <= m_dDo;) {
        // Tested before adding, so exactly 100 values pass and a 101st refuses the set.
        if ((int)hodnoty.size() == ROZTECE_NEJVICE_HODNOT) {
            chyba.Format("A spacing set may hold at most %d values; choose a larger step or a smaller range.",
                         ROZTECE_NEJVICE_HODNOT);
            return false;
        }
        hodnoty.push_back(x);
        // Rounded through its text, as the grid shows it (the locale's
        // separator is printed and read back alike).
        text.Format("%.3f", x + m_dKrok);
        x = strtod(text, nullptr);
    }
    // Only a complete list gets here, so a refusal leaves m_aHodnoty untouched.
    m_aHodnoty.RemoveAll();
    for (double x : hodnoty)
        m_aHodnoty.Add(x);
    return true;
}

CString CRoztece::TextHodnot() const
{
    CString text;
    for (int i = 0; i < m_aHodnoty.GetSize(); ++i) {
        if (i > 0)
            text += ", ";
        text.AppendFormat("%.3f", m_aHodnoty[i]);
    }
    return text;
}
