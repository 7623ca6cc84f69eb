#pragma once

// Area of the outline the user picked in the drawing, in square drawing units.
// Only x and y of each (x, y, z) point count; the points form a closed polygon
// in the order picked.
double PlochaTriangulaci(int n, const double body[][3]);
