// A heating circuit (loop) of a floor-heated room and the pipe it is laid
// with. The circuit computes its own floor temperatures, limit output, pipe
// length and heating-medium temperatures; the pipe is loaded from a pipe
// catalogue of the suite ("PathData"/Iqd_<catalogue>.dbf).
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CTopnaTrubka : public CObject {
public:
    CTopnaTrubka() = default;
    CTopnaTrubka(const CTopnaTrubka&) = default;
    CTopnaTrubka& operator=(const CTopnaTrubka&) = default;
    virtual void Serialize() {}

    // Loads the pipe of a type code: the catalogue is named by the first
    // five digits, the pipe by the last three. The conductivities start at
    // 0.15 and d_M at the d_a held so far; a code that is not eight digits
    // of an allowed catalogue, or a pipe the catalogue lacks, leaves them so
    // and gives 1 without a message, the pipe then being not loaded. 0 after
    // the message of a catalogue that cannot be read.
    int Nacti(const CString& typ);
    // "PathData"/Iqd_<first five characters>.dbf.
    static CString CestaTabulky(const CString& typ);
    // The code stands for a pipe of an allowed catalogue: exactly eight
    // digits whose first five are 10001 or 10011.
    static bool PlatnyTyp(const CString& typ);

    // A pipe the design can compute with: found in its catalogue with a
    // positive outer diameter.
    bool JeNactena() const { return m_bNactena; }
    // Dimensions in millimetres, "16*2" or "16.2*1.8" (a decimal comma keeps
    // its ".0"-free form only where the locale prints a point).
    CString TextRozmeru() const;

    int m_nKod = 0;
    CString m_strTyp;
    double m_dDa = 0.0;       // outer diameter d_a [m]
    double m_dDm = 0.0;       // outer diameter of the sheath d_M [m]; d_a without one
    double m_dSr = 0.0;       // wall thickness s_R [m]
    double m_dLambdaR = 0.0;  // pipe material λ_R [W/(m·K)]
    double m_dLambdaM = 0.0;  // sheath λ_M [W/(m·K)]
    bool m_bNactena = false;
};

class CTopnyOkruh : public CObject {
public:
    CTopnyOkruh();
    ~CTopnyOkruh() override;
    CTopnyOkruh(const CTopnyOkruh&) = delete;
    CTopnyOkruh& operator=(const CTopnyOkruh&) = delete;
    virtual void Serialize() {}

    // θF,max: θi + 9 K without a marginal area, θi + 15 K with one, at most 35 °C.
    void SpoctiTFmax(double ti);
    // θF,m = θi + (q / 8.92)^(1/1.1); θi when q is not above zero.
    void SpoctiTFm(double ti);
    // Limit output: the limit flux for θi and θF,max times the area.
    void SpoctiMezniVykon(double ti);
    // Pipe length from area and spacing, rounded up to the next half metre.
    void SpoctiDelku();
    // θR = θi + σ / (e^(σ/ΔθH) − 1), θV = θR + σ; with `zapsat` also into the
    // settings' supply and return temperature. Nothing changes while ΔθH is
    // not above zero.
    void SpoctiTeploty(double ti, int zapsat);
    // σ := the value, θV := the settings' supply temperature, θR := θV − σ.
    void NastavSigma(double sigma);

    CTopnaTrubka* m_pTrubka;
    CString m_strOznaceni;
    double m_dRoztec = 0.0;
    double m_dDelkaTrubky = 0.0;
    double m_dDelkaPripojky = 0.0;
    double m_dZtrata = 0.0;
    double m_dHustotaToku = 0.0;
    double m_dMezniVykon = 0.0;
    double m_dNepokryto = 0.0;
    double m_dPlocha = 0.0;
    double m_dPlochaOkrajova = 0.0;
    double m_dPlochaPobytova = 0.0;
    double m_dTFmax = 0.0;
    double m_dTFm = 0.0;
    double m_dThetaV = 0.0;
    double m_dThetaR = 0.0;
    double m_dDeltaThetaH = -1.0;  // −1: not yet computed
    double m_dSigma = 0.0;
    double m_dThetaU = 0.0;
    double m_dPrutok = 0.0;
    CString m_strPopis;
};
