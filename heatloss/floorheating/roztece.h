// A set of candidate pipe spacings of the floor-heating settings: a step, a
// first value and an upper bound, the spacings they give, and whether the
// set takes part in the design.
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

// The finest step a set may have and the most values it may hold: a step
// that does not advance the value at three decimals would never reach the
// upper bound.
constexpr double ROZTECE_NEJMENSI_KROK = 0.001;
constexpr int ROZTECE_NEJVICE_HODNOT = 100;

class CRoztece : public CObject {
public:
    // 0.075 to 0.35 by 0.075, selected.
    CRoztece();
    CRoztece(const CRoztece&) = default;
    CRoztece& operator=(const CRoztece&) = default;
    // Never archived.
    virtual void Serialize() {}

    // From the first value by plain repeated addition of the step while the
    // running sum does not exceed the upper bound (so the third value of the
    // default set is 0.075 + 0.075 + 0.075 as doubles add up).
    void SestavHodnoty();
    // The rule of an edited set: each next value is the previous plus the
    // step, rounded to three decimals through its "%.3f" text. Refuses a
    // step below ROZTECE_NEJMENSI_KROK or a set of more than
    // ROZTECE_NEJVICE_HODNOT values: then `chyba` says why and the values
    // stay as they were.
    bool SestavZaokrouhleneHodnoty(CString& chyba);

    // The values, each "%.3f", joined by ", ".
    CString TextHodnot() const;

    double m_dKrok = 0.075;
    double m_dOd = 0.075;
    double m_dDo = 0.35;
    CArray<double, double> m_aHodnoty;
    int m_bVybrana = 1;
};
