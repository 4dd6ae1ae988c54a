#!/usr/bin/env python3
"""Writes the example parameter files of Morvane (curve_generator/examples/).

Parameter file: eight zero-terminated strings (initiator, then the d, D, L,
R, X, Y and T generators), then start x, start y, start angle (16-bit),
divisor, second divisor, third divisor, angle, line length (32-bit floats),
all little-endian.
"""
import os
import struct
import sys

# name: (initiator, d, D, L, R, X, Y, T), (x, y, heading), (divisor, div2, div3, angle, length)
EXAMPLES = {
    "snowflake.lsy": (("D--D--D", "", "D+D--D+D", "", "", "", "", ""), (-150, -60, 90), (3, 1, 1, 60, 300)),
    "island.lsy": (("D+D+D+D", "", "D-D+D+DD-D-D+D", "", "", "", "", ""), (-100, 100, 90), (4, 1, 1, 90, 200)),
    "dragon.lsy": (("L", "", "", "+L--R+", "-L++R-", "", "", ""), (-130, 30, 90), (1.414214, 1, 1, 45, 280)),
    "peano.lsy": (("X", "", "", "", "", "X+X-X-X-X+X+X+X-X", "", ""), (-160, 0, 90), (3, 1, 1, 90, 300)),
    "arrowhead.lsy": (("T", "", "", "", "", "", "", "-B+T+B-"), (-180, -150, 90), (2, 1, 1, 60, 360)),
    "plant.lsy": (("Y", "", "", "", "", "", "Y[+Y]Y[-Y]Y", ""), (0, -230, 0), (3, 1, 1, 25.7, 440)),
    "tree.lsy": (("T", "", "", "", "", "", "", "H{[+T][-T]"), (0, -230, 0), (1, 1.6, 1, 30, 150)),
    "cantor.lsy": (("D+D+D+D", "ddd", "DdD", "", "", "", "", ""), (-150, 150, 90), (3, 1, 1, 90, 300)),
    "gasket.lsy": (("t", "", "", "", "", "", "", "-b+t+b-"), (-180, -150, 90), (2, 1, 1, 60, 360)),
    "lopsided.lsy": (("T--T--T", "", "", "", "", "", "", "T+<T--T>+T"), (-150, -60, 90), (2.5, 1, 2, 60, 300)),
}


def write(path, strings, start, numbers):
    data = b"".join(s.encode("ascii") + b"\0" for s in strings)
    data += struct.pack("<hhh", *start)
    data += struct.pack("<5f", *numbers)
    with open(path, "wb") as f:
        f.write(data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "curve_generator", "examples")
    os.makedirs(out, exist_ok=True)
    for name, (strings, start, numbers) in EXAMPLES.items():
        write(os.path.join(out, name), strings, start, numbers)


if __name__ == "__main__":
    main()
