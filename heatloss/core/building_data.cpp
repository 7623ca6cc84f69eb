#include "heatloss/core/building_data.h"

HykoBudova theBudova;

TUdajeBudovy& UdajeBudovy = theBudova.UdajeBudovy;
TUdajeMistnosti& UdajeMistnosti = theBudova.UdajeMistnosti;
TUdajeSteny& UdajeSteny = theBudova.UdajeSteny;
TUdajeOtvoru& UdajeOtvoru = theBudova.UdajeOtvoru;
int32_t& PocetMistnosti = theBudova.PocetMistnosti;

TVysledekMistnosti VysledekMistnosti;
TVysledkyBudovy VysledkyBudovy;

int32_t StavDat = 1;
int32_t KurzorMistnosti = 0;
int32_t KurzorSteny = 0;
int32_t KurzorOtvoru = 0;
int32_t AktivniSeznam = 0;
int32_t VybranaMistnost = 0;
int32_t VybranaStena = 0;
int32_t VybranyOtvor = 0;
int32_t UpravaMistnosti = 0;
int32_t UpravaSteny = 0;
int32_t UpravaOtvoru = 0;

bool KapacityDodrzeny(const HykoBudova& budova)
{
    if (budova.PocetMistnosti < 1 || budova.PocetMistnosti > HYKO_MAX_MISTNOSTI + 1)
        return false;
    for (int r = 1; r < budova.PocetMistnosti; ++r) {
        const int32_t steny = budova.UdajeMistnosti.PocetSten[r];
        if (steny < 1 || steny > HYKO_MAX_STEN + 1)
            return false;
        for (int w = 1; w < steny; ++w) {
            const int32_t otvory = budova.UdajeSteny.PocetOtvoru[SlotSteny(r, w)];
            if (otvory < 1 || otvory > HYKO_MAX_OTVORU + 1)
                return false;
        }
    }
    return true;
}
