#!/usr/bin/env python3
"""Compares a screenshot of the window with a headless shot scaled the way a
monitor shows it: the largest 4:3 area of the window, centred, black around
it; each axis taken up by the smallest whole multiple N that reaches the
area (nearest neighbour), then averaged down to the area exactly (each
output pixel the mean of what it covers). Where the area is a whole
multiple of the shot this is plain nearest neighbour.

Usage: scale_compare.py WINDOW.png SHOT.png [ALLOWED_PIXELS [TOLERANCE]]
A pixel differs when a channel is off by more than TOLERANCE (default 3:
the window rounds its weights to 1/256); at most ALLOWED_PIXELS may differ.
--integer as a fifth argument: whole multiples only (the --integer window)."""
import os
import sys
from fractions import Fraction

from PIL import Image, ImageChops


def picture_rect(win_w, win_h, src_w, src_h, integer):
    if integer and win_w >= src_w and win_h >= src_h:
        kx = win_w // src_w
        want = (kx * src_w * 3 * 2 + 4 * src_h) // (4 * src_h * 2)
        ky = max(1, min(want, win_h // src_h))
        w, h = kx * src_w, ky * src_h
    else:
        w, h = win_w, win_w * 3 // 4
        if h > win_h:
            h = win_h
            w = h * 4 // 3
    return (win_w - w) // 2, (win_h - h) // 2, w, h


def axis_weights(src, out):
    """For each output pixel: [(source index, weight)], weights adding to 1."""
    n = max(1, -(-out // src))
    big = n * src
    result = []
    for o in range(out):
        lo, hi = Fraction(o * big, out), Fraction((o + 1) * big, out)
        taps = []
        i = int(lo // n)
        while i < src and Fraction(i * n) < hi:
            overlap = min(hi, Fraction((i + 1) * n)) - max(lo, Fraction(i * n))
            if overlap > 0:
                taps.append((i, float(overlap / (hi - lo))))
            i += 1
        result.append(taps)
    return result


def reference(shot, win_w, win_h, integer):
    sw, sh = shot.size
    x0, y0, w, h = picture_rect(win_w, win_h, sw, sh, integer)
    src = list(shot.getdata())
    wx, wy = axis_weights(sw, w), axis_weights(sh, h)
    rows = []  # each shot row scaled across
    for y in range(sh):
        line = src[y * sw:(y + 1) * sw]
        row = []
        for taps in wx:
            r = g = b = 0.0
            for i, f in taps:
                p = line[i]
                r += p[0] * f
                g += p[1] * f
                b += p[2] * f
            row.append((r, g, b))
        rows.append(row)
    out = Image.new("RGB", (win_w, win_h))
    pixels = []
    for taps in wy:
        line = []
        for x in range(w):
            r = g = b = 0.0
            for j, f in taps:
                p = rows[j][x]
                r += p[0] * f
                g += p[1] * f
                b += p[2] * f
            line.append((int(r + 0.5), int(g + 0.5), int(b + 0.5)))
        pixels.append(line)
    area = Image.new("RGB", (w, h))
    area.putdata([p for line in pixels for p in line])
    out.paste(area, (x0, y0))
    return out


def main():
    window = Image.open(sys.argv[1]).convert("RGB")
    shot = Image.open(sys.argv[2]).convert("RGB")
    allowed = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    tolerance = int(sys.argv[4]) if len(sys.argv) > 4 else 3
    integer = len(sys.argv) > 5 and sys.argv[5] == "--integer"
    ww, wh = window.size
    cache = "%s.ref-%dx%d%s.png" % (sys.argv[2], ww, wh, "-int" if integer else "")
    if os.path.exists(cache) and os.path.getmtime(cache) >= os.path.getmtime(sys.argv[2]):
        want = Image.open(cache).convert("RGB")
    else:
        want = reference(shot, ww, wh, integer)
        want.save(cache)
    diff = ImageChops.difference(window, want)
    over = [c.point(lambda v: 255 if v > tolerance else 0) for c in diff.split()]
    mask = ImageChops.lighter(ImageChops.lighter(over[0], over[1]), over[2])
    wrong = mask.histogram()[255]
    worst = max(hi for lo, hi in diff.getextrema())
    print(f"{wrong} of {ww * wh} pixels differ by more than {tolerance} (worst {worst}; {ww}x{wh} window, {shot.size[0]}x{shot.size[1]} shot)")
    return 0 if wrong <= allowed else 1


if __name__ == "__main__":
    sys.exit(main())
