/*
 * Replaces the real estimator: defines the globals it shares with the scan, counts each mdist()
 * call and passes it to stub_distance.
 */
#include "tests/distance_renderer/stub_mdist.h"

#include "distance_renderer/tarsel.h"
#include "pc/dos_names.h"

std::function<double(int, int, double)> stub_distance;
long stub_calls = 0;

double max_size = 1000.0;
double x, y;
int16_t index;

double mdist()
{
    ++stub_calls;
    const int r = static_cast<int>(YMax - q);  // deltaQ is 1 in these tests
    return stub_distance ? stub_distance(col, r, q) : 0.0;
}
