#!/usr/bin/env python3
"""Compares a screenshot of the window with a headless shot scaled the way
the window host scales: the 4:3 area as wide as the largest multiple of the
shot's width that fits, centred, nearest neighbour (x * w // W).
Usage: scale_compare.py WINDOW.png SHOT.png [ALLOWED_DIFFERENT_PIXELS]"""
import sys

from PIL import Image


def picture_rect(win_w, win_h, src_w):
    w = (win_w // src_w) * src_w
    while w > 0 and w * 3 // 4 > win_h:
        w -= src_w
    if w <= 0:
        w = win_w
        if w * 3 // 4 > win_h:
            w = win_h * 4 // 3
    h = w * 3 // 4
    return (win_w - w) // 2, (win_h - h) // 2, w, h


def main():
    window = Image.open(sys.argv[1]).convert("RGB")
    shot = Image.open(sys.argv[2]).convert("RGB")
    ww, wh = window.size
    sw, sh = shot.size
    x0, y0, w, h = picture_rect(ww, wh, sw)
    wp, sp = window.load(), shot.load()
    wrong = 0
    for y in range(wh):
        for x in range(ww):
            inside = x0 <= x < x0 + w and y0 <= y < y0 + h
            want = sp[(x - x0) * sw // w, (y - y0) * sh // h] if inside else (0, 0, 0)
            if wp[x, y] != want:
                wrong += 1
    print(f"{wrong} of {ww * wh} pixels differ ({ww}x{wh} window, {sw}x{sh} shot)")
    allowed = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    return 0 if wrong <= allowed else 1


if __name__ == "__main__":
    sys.exit(main())
