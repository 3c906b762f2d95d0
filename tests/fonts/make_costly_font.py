#!/usr/bin/env python3
"""Writes the fonts of the glyph-budget tests: "Costly Glyphs" (TrueType) whose A is
4,000 squares of 4 points, whose B is one star of 4,001 points that crosses itself
about four million times and whose C is a plain square; "Costly Curves" (CFF) whose
A is 5,000 cubic curves with control points 400 units out; and "Huge Glyphs"
(TrueType, 16 units to the em) whose glyphs are few points but huge in what they
become: Q is 10 concentric rings of 16 quadratic pieces each, 1,000 em across at the
most, R 40 such rings 30 em across, W a right triangle whose diagonal is 250 em long
beside a ring one unit thick, and C a plain square.

    make_costly_font.py FOLDER
"""
import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen


def squares(pen):
    for i in range(4000):
        x, y = (i % 64) * 15, (i // 64) * 15
        pen.moveTo((x, y))
        pen.lineTo((x, y + 10))
        pen.lineTo((x + 10, y + 10))
        pen.lineTo((x + 10, y))
        pen.closePath()


def star(pen):
    n, r = 4001, 450
    points = [(500 + r * math.cos(2 * math.pi * 2000 * k / n), 400 + r * math.sin(2 * math.pi * 2000 * k / n))
              for k in range(n)]
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()


def square(pen, em=1000):
    a, b, c = (round(v * em / 1000) for v in (100, 700, 800))
    pen.moveTo((a, 0))
    pen.lineTo((a, b))
    pen.lineTo((c, b))
    pen.lineTo((c, 0))
    pen.closePath()


def curves(pen):
    pen.moveTo((100, 100))
    for k in range(5000):
        x = 100 + (k % 50) * 16
        pen.curveTo((x - 400, 500), (x + 400, -300), (x + 8, 100 + (k // 50) * 6))
    pen.closePath()


def ring(pen, cx, cy, r, clockwise):
    # 16 off-curve points, each quadratic piece from one implied midpoint to the next.
    out = r / math.cos(math.pi / 16)
    angles = [2 * math.pi * k / 16 for k in range(16)]
    if clockwise:
        angles.reverse()
    pen.qCurveTo(*[(round(cx + out * math.cos(a)), round(cy + out * math.sin(a))) for a in angles], None)
    pen.closePath()


def rings(pen):
    for k in range(10):
        ring(pen, 0, 0, 800 * (k + 1), k % 2 == 1)


def rings_within_30_em(pen):
    for k in range(40):
        ring(pen, 0, 0, 6 * (k + 1), k % 2 == 1)


def triangle_and_thin_ring(pen):
    pen.moveTo((0, 0))
    pen.lineTo((0, 2828))
    pen.lineTo((2828, 0))
    pen.closePath()
    ring(pen, -60, 0, 16, False)
    ring(pen, -60, 0, 15, True)


def build(folder, family, glyphs, cff, em=1000):
    names = [".notdef"] + sorted(glyphs)
    fb = FontBuilder(em, isTTF=not cff)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({ord(name): name for name in glyphs})
    drawn = {}
    for name in names:
        pen = T2CharStringPen(1000, None) if cff else TTGlyphPen(None)
        if name in glyphs:
            glyphs[name](pen)
        else:
            square(pen, em)
        drawn[name] = pen.getCharString() if cff else pen.glyph()
    if cff:
        fb.setupCFF(family.replace(" ", ""), {"FullName": family}, drawn, {})
    else:
        fb.setupGlyf(drawn)
    fb.setupHorizontalMetrics({name: (em, 0) for name in names})
    ascent, descent = em * 4 // 5, em // 5
    fb.setupHorizontalHeader(ascent=ascent, descent=-descent)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, usWinAscent=ascent, usWinDescent=descent)
    fb.setupPost()
    fb.save(f"{folder}/{family.replace(' ', '')}.{'otf' if cff else 'ttf'}")


build(sys.argv[1], "Costly Glyphs", {"A": squares, "B": star, "C": square}, False)
build(sys.argv[1], "Costly Curves", {"A": curves}, True)
build(sys.argv[1], "Huge Glyphs",
      {"Q": rings, "R": rings_within_30_em, "W": triangle_and_thin_ring, "C": lambda pen: square(pen, 16)}, False, 16)
