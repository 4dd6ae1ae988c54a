// The logarithm, sine and cosine below follow fdlibm's algorithms and
// constants (e_log.c, k_sin.c, k_cos.c, e_rem_pio2.c), whose notice is kept here:
//
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunPro, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================

#include "pc/mathlib.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Copying the bytes avoids the undefined behaviour of reading a double through an integer pointer.
uint64_t bits(double x) {
    uint64_t u;
    std::memcpy(&u, &x, 8);
    return u;
}
double from_bits(uint64_t u) {
    double x;
    std::memcpy(&x, &u, 8);
    return x;
}

// ln2_hi ends in enough zero bits for its product with an exponent to be exact; ln2_lo adds the
// remainder.
constexpr double ln2_hi = 6.93147180369123816490e-01;  // 3fe62e42 fee00000
constexpr double ln2_lo = 1.90821492927058770002e-10;  // 3dea39ef 35793c76
constexpr double two54 = 1.80143985094819840000e+16;
constexpr double Lg1 = 6.666666666666735130e-01;
constexpr double Lg2 = 3.999999999940941908e-01;
constexpr double Lg3 = 2.857142874366239149e-01;
constexpr double Lg4 = 2.222219843214978396e-01;
constexpr double Lg5 = 1.818357216161805012e-01;
constexpr double Lg6 = 1.531383769920937332e-01;
constexpr double Lg7 = 1.479819860511658591e-01;

// sin and cos on [-pi/4, pi/4], y the tail of the reduced argument.
constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                 S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                 S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                 C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                 C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

// Sine of x + y. The small terms are summed first and x joins last, which keeps the rounding error
// low.
double kernel_sin(double x, double y) {
    const double z = x * x;
    const double v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double kernel_cos(double x, double y) {
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    // (1.0 - w) - hz recovers what was rounded away in forming w.
    return w + (((1.0 - w) - hz) + (z * r - x * y));
}

// x = n * pi/2 + (y0 + y1), |y0 + y1| <= pi/4 (about), for |x| < 2^20 pi/2.
constexpr double invpio2 = 6.36619772367581382433e-01;
// The first constant of each pair is a short piece of pi/2, so its product with fn is exact; the
// one ending in t holds what remains of pi/2 after that piece.
constexpr double pio2_1 = 1.57079632673412561417e+00, pio2_1t = 6.07710050650619224932e-11;
constexpr double pio2_2 = 6.07710050630396597660e-11, pio2_2t = 2.02226624879595063154e-21;
constexpr double pio2_3 = 2.02226624871116645580e-21, pio2_3t = 8.47842766036889956997e-32;

// Returns the nearest multiple n of pi/2 and leaves the remainder in y0, with its rounding error
// in y1. For x = 3, x * invpio2 is about 1.91, so n is 2 and y0 about -0.1416. Callers keep |x|
// below kReduceLimit, so n fits an int.
int reduce(double x, double* y0, double* y1) {
    const double fn = std::nearbyint(x * invpio2);
    const int n = static_cast<int>(fn);
    double r = x - fn * pio2_1;
    double w = fn * pio2_1t;
    double y = r - w;
    // Refine while cancellation could have lost bits.
    const int e = static_cast<int>((bits(x) >> 52) & 0x7FF);
    int e2 = static_cast<int>((bits(y) >> 52) & 0x7FF);
    // An exponent drop of more than 16 means that the leading bits cancelled, so the next piece of
    // pi/2 is brought in; a drop of more than 49 calls for the third.
    if (e - e2 > 16) {
        double t = r;
        w = fn * pio2_2;
        r = t - w;
        w = fn * pio2_2t - ((t - r) - w);
        y = r - w;
        e2 = static_cast<int>((bits(y) >> 52) & 0x7FF);
        if (e - e2 > 49) {
            t = r;
            w = fn * pio2_3;
            r = t - w;
            w = fn * pio2_3t - ((t - r) - w);
            y = r - w;
        }
    }
    *y0 = y;
    *y1 = (r - y) - w;
    return n;
}

constexpr double kReduceLimit = 1.647099e6;  // 2^20 * pi/2

}  // namespace

// Splits x into 2^k * (1 + f) and adds k * ln 2 to ln(1 + f). For x = 8, f is 0 and k is 3, so the
// result is just 3 * ln 2.
double dos_log(double x) {
    uint64_t u = bits(x);
    int32_t hx = static_cast<int32_t>(u >> 32);
    const uint32_t lx = static_cast<uint32_t>(u);
    int k = 0;
    if (hx < 0x00100000) {  // x < 2^-1022, zero, negative
        if (((hx & 0x7fffffff) | lx) == 0) return -two54 / (x - x);  // -inf, divide-by-zero raised
        // A negative argument gives NaN and raises the invalid exception.
        if (hx < 0) return (x - x) / (x - x);
        // Scaling by 2^54 makes a subnormal normal, and k takes the 54 back.
        k -= 54;
        x *= two54;
        u = bits(x);
        hx = static_cast<int32_t>(u >> 32);
    }
    if (hx >= 0x7ff00000) return x + x;
    k += (hx >> 20) - 1023;
    hx &= 0x000fffff;
    // i0 is set when the mantissa reaches about sqrt(2); the exponent written is then one lower
    // and k one higher. For x = 3, 1.5 * 2^1 becomes 0.75 * 2^2.
    const int32_t i0 = (hx + 0x95f64) & 0x100000;
    u = (static_cast<uint64_t>(static_cast<uint32_t>(hx | (i0 ^ 0x3ff00000))) << 32) | (bits(x) & 0xffffffffu);
    x = from_bits(u);  // x or x/2, normalised into [sqrt(2)/2, sqrt(2))
    k += (i0 >> 20);
    const double f = x - 1.0;
    const double dk = static_cast<double>(k);
    if ((0x000fffff & (2 + hx)) < 3) {  // |f| < 2^-20
        if (f == 0.0) return k == 0 ? 0.0 : dk * ln2_hi + dk * ln2_lo;
        const double R = f * f * (0.5 - 0.33333333333333333 * f);
        return k == 0 ? f - R : dk * ln2_hi - ((R - dk * ln2_lo) - f);
    }
    // With this s, ln(1 + f) is 2 * atanh(s), and R approximates its higher terms by a polynomial
    // in s * s.
    const double s = f / (2.0 + f);
    const double z = s * s;
    int32_t i = hx - 0x6147a;
    const double w = z * z;
    const int32_t j = 0x6b851 - hx;
    const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
    const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
    i |= j;
    const double R = t2 + t1;
    // Positive only for mantissas of about 1.38 to 1.42, before any halving; f * f / 2 is split
    // off there for accuracy.
    if (i > 0) {
        const double hfsq = 0.5 * f * f;
        return k == 0 ? f - (hfsq - s * (hfsq + R)) : dk * ln2_hi - ((hfsq - (s * (hfsq + R) + dk * ln2_lo)) - f);
    }
    return k == 0 ? f - s * (f - R) : dk * ln2_hi - ((s * (f - R) - dk * ln2_lo) - f);
}

double dos_sin(double x) {
    if (std::fabs(x) < 7.4505805969238281e-09) return x;  // 2^-27: sin x = x
    // The negated test sends NaN to the C library along with large values.
    if (!(std::fabs(x) < kReduceLimit)) return std::sin(x);
    if (std::fabs(x) <= 7.85398163397448278999e-01) return kernel_sin(x, 0.0);
    double y0, y1;
    // The low two bits of n are the quadrant, also for negative n: -1 gives 3. For x = 3, n = 2
    // gives -sin(-0.1416), about 0.1411.
    switch (reduce(x, &y0, &y1) & 3) {
        case 0: return kernel_sin(y0, y1);
        case 1: return kernel_cos(y0, y1);
        case 2: return -kernel_sin(y0, y1);
        default: return -kernel_cos(y0, y1);
    }
}

double dos_cos(double x) {
    if (std::fabs(x) < 7.4505805969238281e-09) return 1.0;
    if (!(std::fabs(x) < kReduceLimit)) return std::cos(x);
    if (std::fabs(x) <= 7.85398163397448278999e-01) return kernel_cos(x, 0.0);
    double y0, y1;
    // Cosine runs one quadrant ahead of sine: for x = 3, n = 2 gives -cos(-0.1416), about -0.99.
    switch (reduce(x, &y0, &y1) & 3) {
        case 0: return kernel_cos(y0, y1);
        case 1: return -kernel_sin(y0, y1);
        case 2: return -kernel_cos(y0, y1);
        default: return kernel_sin(y0, y1);
    }
}
