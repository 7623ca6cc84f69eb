#include "cadlink/turbocad/plocha.h"

#include <cmath>

// The area is the one the outline encloses: the shoelace sum over the edges
// in the order picked. A triangulation by shortest chords is not used because
// its chords are not kept inside the outline, so a recess gets counted in; the
// sum below has no such case and no square roots that could turn into NaN on
// nearly straight runs. Repeated points add zero-length edges and change nothing.
double PlochaTriangulaci(int n, const double body[][3])
{
    if (n < 3 || body == nullptr)
        return 0.0;
    // Coordinates relative to the first point keep the products small for
    // outlines far from the drawing's origin.
    const double x0 = body[0][0], y0 = body[0][1];
    double dvojnasobek = 0.0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double xi = body[i][0] - x0, yi = body[i][1] - y0;
        const double xj = body[j][0] - x0, yj = body[j][1] - y0;
        dvojnasobek += xi * yj - xj * yi;
    }
    return std::fabs(dvojnasobek) * 0.5;
}
