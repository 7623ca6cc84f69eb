// The floor-heating design by ČSN EN 1264: the candidate pipe spacings, the
// standard's coefficient tables with their range check and interpolation,
// and the procedures that design one circuit of a room.
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class CMistPodlahVytap;
class CTopnaTrubka;
class CTopnyOkruh;

using CSeznamHodnot = CArray<double, double>;

class CCSN_EN_1264 : public CObject {
public:
    // Gathers the candidate spacings from the selected spacing sets of the
    // settings as they stand now: distinct values, ascending.
    CCSN_EN_1264();
    ~CCSN_EN_1264() override;
    CCSN_EN_1264(const CCSN_EN_1264&) = delete;
    CCSN_EN_1264& operator=(const CCSN_EN_1264&) = delete;
    virtual void Serialize() {}

    // Coefficients. Arguments in metres and W/(m·K); the guarded ones pass
    // through KontrolaMezi with their labels.
    double SoucinitelAB(double rLambdaB, double lambdaU) const;
    double SoucinitelABBezKrytiny(double lambdaU) const;
    double SoucinitelAT(double rLambdaB) const;
    double SoucinitelAU(double rLambdaB, double t) const;
    double SoucinitelAD(double rLambdaB, double t) const;
    double ParametrBG(double su, double t) const;
    double ParametrNG(double su, double t) const;
    double SoucinitelATTypuB(double suLambdaU) const;
    double SoucinitelBU(double t) const;
    double SoucinitelAK(double t) const;
    double SoucinitelAWL(double t, double kWL, double d) const;
    double ParametrBGTypuB(double t, double kWL) const;
    double ParametrNGTypuB(double t, double kWL) const;

    // The value clamped to the first and last node of the axis; a value
    // outside is reported (while the application's limit-warning switch is
    // on) with " %s = %.3f is out define value <%.3f;%.3f> !", caption
    // "KontrolaMezi".
    double KontrolaMezi(double hodnota, const double* osa, int uzlu, const char* popis) const;
    // Index of the first of the four nodes to interpolate through.
    static int PocatekOkna(double hodnota, const double* osa, int uzlu);
    // The cubic through four points, at x.
    static double InterpolaceLagrange(double x, const double* xk, const double* yk);

    // Design of the room's decisive (current) circuit. Per candidate spacing
    // that has a limit curve the lists get q_G, ΔθH,G and T. Result: the
    // chosen spacing (> 0, not stored in the circuit); −q_G of the first
    // candidate when none is chosen (or, by the standard, when `vyber` is 0:
    // the lists only); 0 without candidates, for a kind this design does not
    // compute, by the user's temperatures with `vyber` 0, or after the
    // message of inputs it cannot compute with. Writes ΔθV when it chooses,
    // and with `zapsatNastaveni` the circuit's θV and θR into the settings.
    double NavrhRozhodujicihoOkruhu(CMistPodlahVytap* mistnost, int vyber, CSeznamHodnot& qG, CSeznamHodnot& dThetaHG,
                                    CSeznamHodnot& roztece, double& deltaThetaV, int zapsatNastaveni);
    // Design of a further circuit at the decisive circuit's ΔθV. The lists
    // get q_G, ΔθH,G, T and σ of the spacings that cover the circuit's flux.
    // Result: the accepted spacing (stored in the circuit); −q_G of the first
    // candidate when none is accepted by the standard; 0 as above, or by the
    // user's temperatures when no spacing reaches the minimal spread.
    double NavrhOkruhu(CMistPodlahVytap* mistnost, double deltaThetaV, CSeznamHodnot& qG, CSeznamHodnot& dThetaHG,
                       CSeznamHodnot& roztece, CSeznamHodnot& sigmy);
    // Design water flow of the room's current circuit [kg/s], stored in it.
    double HmotnostniPrutok(CMistPodlahVytap* mistnost);
    // 100 W/m² when θF,max − θi ≤ 9 K, else 175 W/m².
    static double MezniHustotaToku(double ti, double tFmax);

    // Supply excess ΔθV = ΔθH + σ/2, plus σ²/(12·ΔθH) when σ/ΔθH > 0.5.
    static double DeltaThetaV(double dThetaH, double sigma);
    double OpravaNaTrubku(double b0, double y, const CTopnaTrubka* trubka) const;
    static double OdporVrstvyTrubky(double lambda, double dVnejsi, double dVnitrni);
    int KontrolaRozpeti(double sigma) const;
    double HledejDeltaThetaH(double deltaThetaV, double sigma) const;

    // Whether the room's current circuit can be designed: the return
    // temperature above the room's, positive conductivities of the layer
    // above the pipes and of the pipe, a loaded pipe. Otherwise `chyba`
    // names the room, the circuit and what is wrong.
    bool KontrolaVstupu(const CMistPodlahVytap* mistnost, CString& chyba) const;

    double m_dLambdaU0;
    double m_dSU0;
    CSeznamHodnot m_aRozteceTrubek;

private:
    void SestavRozteceTrubek();
    // K_H, q_G and ΔθH,G of the current circuit at spacing T; false when the
    // kind computes nothing or a figure is not finite.
    bool Charakteristika(const CMistPodlahVytap* mistnost, const CTopnyOkruh* okruh, double t, double phi,
                         double qGmax, bool omezitTyp5, double& kH, double& qG, double& dThetaHG) const;
    // The start both designs share: a kind this design computes, candidates,
    // inputs it can compute with; then θF,max of the circuit, φ and the
    // highest limit flux.
    bool ZacniNavrh(const CMistPodlahVytap* mistnost, CTopnyOkruh* okruh, double& phi, double& qGmax) const;
    // Reports a circuit that cannot be designed; false then.
    bool OverVstupy(const CMistPodlahVytap* mistnost) const;
};
