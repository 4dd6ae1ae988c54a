/* The distance estimator. */
#include "distance_renderer/tarsel.h"
#include "pc/dos.h"
#include "pc/dos_names.h"

// Iterates the point p, q from zero while keeping the orbit, then turns an escaped orbit into a
// distance by running the derivative along it. The caller sets p, q and max_iterations first; x, y
// and index are left at the end of the orbit.
double max_size = 1000.0;
double x, y;
int16_t index;

double mdist()
{
    double orbit_x[512], orbit_y[512];
    double xsq, ysq, xprime, yprime, temp, dist;
    int16_t i, flag;
    /* The orbit arrays hold entries 0 to 511. */
    const int16_t limit = max_iterations > 511 ? 511 : max_iterations;

    dist = xsq = ysq = x = y = xprime = yprime = 0;
    index = 0;
    orbit_x[0] = orbit_y[0] = 0;

    while (index < limit && xsq + ysq < max_size) {
        index++;
        // y goes first because it needs the old x; xsq and ysq still hold the old squares for the
        // new x.
        y = x * 2 * y + q;
        orbit_y[index] = y;
        x = xsq - ysq + p;
        orbit_x[index] = x;
        xsq = x * x;
        ysq = y * y;
    }
    if (xsq + ysq > max_size) {
        i = 0;
        flag = 0;
        while (i < index && flag == 0) {
            temp = (orbit_x[i] * xprime - orbit_y[i] * yprime) * 2 + 1;
            yprime = (orbit_y[i] * xprime + orbit_x[i] * yprime) * 2;
            xprime = temp;
            // A derivative beyond 1e14 ends the pass and leaves dist at 0, the same result as for
            // a point that did not escape.
            if ((fabs(xprime) > fabs(yprime) ? fabs(xprime) : fabs(yprime)) > 1e14)
                flag = 1;
            i++;
        }
        if (flag == 0)
            dist = log(xsq + ysq) * sqrt((xsq + ysq) / (xprime * xprime + yprime * yprime));
    }
    return dist;
}
