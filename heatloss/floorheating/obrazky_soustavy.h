// The cross-sections of the four construction types: a fixed schematic of
// the layers, the pipes and the dimension marks, the same for every room.
#pragma once

#include "platform/ui/afxwin.h"

class CDC;

// Draws the cross-section of type `typ` (1 A, 2 B, 3 C, 4 S; anything else
// draws nothing) in the figure's own pixel coordinates; page C shows its
// bracing members while `bVyztuhy` is set. The DC's pen and drawing mode
// are as they were afterwards.
void KresliRezSoustavy(CDC& dc, int typ, BOOL bVyztuhy);

// The area the figures cover, in their coordinates.
CRect RozsahRezu();

// The band of page C's bearing layer that the bracing box changes.
CRect PasVyztuh();
