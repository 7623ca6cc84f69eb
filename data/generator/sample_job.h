// The sample design job of the bundled suite folder: a single-storey family
// house in Hradec Králové above an unheated cellar, under an unheated attic.
#pragma once

#include "heatloss/core/building_data.h"

// The house: main data and six rooms with their walls and openings, values
// taken from the suite's own tables (U of the required level of ČSN 73 0540-2,
// window joints sealed with rubber profiles).
void PostavVzorovyDum(HykoBudova& budova);

// The lines of the job and project context files the project manager would
// write for the sample job (line 1 empty), without line ends.
extern const char* const VzorovyKontextUlohy[13];
extern const char* const VzorovyKontextProjektu[10];
