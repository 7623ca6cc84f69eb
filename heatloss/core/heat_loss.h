// Design heat loss of every room of the building and of the whole building.
#pragma once

// Computes every room of the global building into `VysledekMistnosti` and the
// totals into `VysledkyBudovy`. Returns 1 when every room was computed, 0 when
// it stopped at a missing value (the user has seen why in a message box).
// Each run empties the log "Výsledek.out" in the folder "PathTmp" and writes
// "Calculation is OK!" into it only when it completes.
int VypocetTepelnychZtrat();

// The building the results belong to, after a calculation that completed.
void ZapamatujVypoctenouBudovu();
// Before the results report: when the building changed since the results
// were computed, the calculation runs again. 0 when it stopped (nothing is
// to be printed).
int ZajistiAktualniVysledky();

// Orientation allowance p3 of a cardinal point ("S", "SW", ... compared
// without regard to case); false when the text is none of the eight.
bool PrirazkaNaSvetovouStranu(const char* svetStrana, double& p3);

// Room characteristic M from the joints' air permeability per door.
double CharakteristikaMistnosti(double propustnostNaDvere);
