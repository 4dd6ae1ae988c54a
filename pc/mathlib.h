// The run time's mathematics, computed the same way on every x86-64
// machine: only IEEE additions, multiplications, divisions and square
// roots, in a fixed order (the C library picks different code paths by
// processor, which can change the last bit).
//   dos_log  natural logarithm, within one unit in the last place
//   dos_sin, dos_cos  sine and cosine, argument reduced by 2*pi/4 in three
//            parts (exact for |x| < 2^20 * pi/2), within one unit in the
//            last place there; larger arguments fall back to the C library.
#pragma once

double dos_log(double x);
double dos_sin(double x);
double dos_cos(double x);
