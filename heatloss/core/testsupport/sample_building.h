// Buildings for the tests and the benchmark.
#pragma once

#include "heatloss/core/building_data.h"

// The one-room building of the worked example: Te -15, Ti 20, a room of
// 4000 x 3000 x 2500 mm with one wall 4000 x 2500 (U 0.3, difference 35 K)
// holding one window 1500 x 1500 (U 1.5, i 1.4, joints 6000 mm), one door,
// B 8, p2 0.0, cardinal point "N", air exchange 20 m³/h.
void PostavJednuMistnost(HykoBudova& b);

// Every slot in use: 98 rooms of 19 walls of 19 openings, every value valid
// for the calculation and different from its neighbours, texts at their
// full widths, decimals in every coefficient.
void PostavPlnouBudovu(HykoBudova& b);
