#!/usr/bin/env python3
"""Draws the design wizard's pictures into data/Images (24-bit BMP).

  inclination.bmp  a tilted module seen from the side, its tilt alpha (120 x 100)
  direction.bmp    a compass seen from above, the azimuth beta from south,
                   west positive (120 x 100)
  roof_gable.bmp .. roof_bil_fusezu.bmp
                   the mounting kinds of step 3 (80 x 60): the five house roofs,
                   a house drawn as a plan, a flat roof with stands, a facade,
                   stands on the ground, a flat roof drawn as a plan
  roofline_g.bmp .. roofline_i.bmp
                   the roof lines of the five house roofs seen from above (84 x 52)
                   with the sides [1] south (bottom), [2] north, [3] east, [4] west

Run from the repository root: scripts/make_wizard_images.py [FOLDER].
Plain Python on the drawing helpers of make_images.py.
"""

import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import make_images as mi  # noqa: E402

WHITE = (255, 255, 255)
EDGE = (40, 40, 40)
MODULE = (70, 110, 190)
ANGLE = (220, 30, 30)
GROUND = (120, 90, 60)
BUILDING = (190, 190, 180)
ROOF = (205, 105, 75)
PLAN = (60, 140, 60)


def blank(w, h):
    return [[WHITE] * w for _ in range(h)]


def polygon(pixels, points, colour):
    mi.fill(pixels, points, colour)
    for i in range(len(points)):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
        mi.line(pixels, x1, y1, x2, y2, EDGE, 1)


def inclination():
    p = blank(120, 100)
    mi.line(p, 6, 86, 114, 86, GROUND, 1)
    a = math.radians(30)
    x0, y0, length = 20, 84, 80
    x1, y1 = x0 + length * math.cos(a), y0 - length * math.sin(a)
    for t in range(-2, 3):
        mi.line(p, x0, y0 + t * 0.4, x1, y1 + t * 0.4, MODULE, 1)
    mi.line(p, x0, y0, x1, y0, ANGLE, 1, 2)
    mi.arc(p, x0, y0, 28, 0, 30, ANGLE, 1)
    return p


def direction():
    p = blank(120, 100)
    cx, cy, r = 60, 50, 38
    mi.arc(p, cx, cy, r, 0, 360, (150, 150, 150), 1)
    mi.line(p, cx, cy - r - 4, cx, cy + r + 4, EDGE, 1)
    mi.line(p, cx - r - 4, cy, cx + r + 4, cy, EDGE, 1)
    # North arrow head.
    polygon(p, [(cx, cy - r - 8), (cx - 4, cy - r), (cx + 4, cy - r)], EDGE)
    # Beta: from south towards west (the left on a north-up map).
    b = math.radians(35)
    tx, ty = cx - r * math.sin(b), cy + r * math.cos(b)
    mi.line(p, cx, cy, tx, ty, MODULE, 3)
    mi.arc(p, cx, cy, r * 0.55, 270 - 35, 270, ANGLE, 1)
    return p


def premises_house(shape):
    p = blank(80, 60)
    mi.line(p, 2, 54, 77, 54, GROUND, 1)
    for faces, colour in mi.house_faces(shape):
        pts = [(4 + 5.2 * (x + 0.55 * y), 54 - 5.2 * (z + 0.35 * y)) for x, y, z in faces]
        polygon(p, pts, colour)
    return p


def premises_plan(building):
    p = blank(80, 60)
    outline = [(10, 50), (10, 14), (44, 14), (44, 30), (70, 30), (70, 50)]
    polygon(p, outline, BUILDING if building else ROOF)
    for x in range(16, 40, 8):
        polygon(p, [(x, 20), (x + 6, 20), (x + 6, 28), (x, 28)], MODULE)
    mi.line(p, 4, 56, 76, 56, PLAN, 1, 2)
    return p


def premises_flat():
    p = blank(80, 60)
    polygon(p, [(8, 56), (8, 30), (72, 30), (72, 56)], BUILDING)
    for x in (14, 34, 54):
        polygon(p, [(x, 28), (x + 14, 28), (x + 14, 20)], MODULE)
    return p


def premises_wall():
    p = blank(80, 60)
    polygon(p, [(40, 56), (40, 6), (74, 6), (74, 56)], BUILDING)
    for y in (14, 30, 46):
        polygon(p, [(40, y), (28, y + 8), (40, y + 8)], MODULE)
    mi.line(p, 2, 56, 77, 56, GROUND, 1)
    return p


def premises_ground():
    p = blank(80, 60)
    mi.line(p, 2, 50, 77, 50, GROUND, 1)
    for x in (8, 30, 52):
        polygon(p, [(x, 48), (x + 18, 48), (x + 18, 34)], MODULE)
        mi.line(p, x + 16, 48, x + 16, 36, EDGE, 1)
    return p


def roofline(kind):
    p = blank(84, 52)
    left, top, right, bottom = 8, 8, 76, 44
    polygon(p, [(left, top), (right, top), (right, bottom), (left, bottom)], ROOF)
    mid = (top + bottom) / 2
    inset = (bottom - top) / 2
    if kind == 0:  # gable: one ridge across
        mi.line(p, left, mid, right, mid, EDGE, 1)
    elif kind == 1:  # hip
        mi.line(p, left + inset, mid, right - inset, mid, EDGE, 1)
        for x, xr in ((left, left + inset), (right, right - inset)):
            mi.line(p, x, top, xr, mid, EDGE, 1)
            mi.line(p, x, bottom, xr, mid, EDGE, 1)
    elif kind == 2:  # pyramid
        cx = (left + right) / 2
        for x, y in ((left, top), (right, top), (left, bottom), (right, bottom)):
            mi.line(p, x, y, cx, mid, EDGE, 1)
    elif kind == 3:  # shed: falls to the south
        for y in range(top + 6, bottom, 8):
            mi.line(p, left + 4, y, right - 4, y, (170, 80, 55), 1)
    else:  # hip-and-gable
        a = inset / 2
        mi.line(p, left + a, mid, right - a, mid, EDGE, 1)
        for x, xr in ((left, left + a), (right, right - a)):
            mi.line(p, x, top, xr, mid - a, EDGE, 1)
            mi.line(p, x, bottom, xr, mid + a, EDGE, 1)
            mi.line(p, xr, mid - a, xr, mid + a, EDGE, 1)
    return p


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "data/Images")
    folder.mkdir(parents=True, exist_ok=True)
    mi.write_bmp(folder / "inclination.bmp", inclination())
    mi.write_bmp(folder / "direction.bmp", direction())
    names = ["roof_gable", "roof_hip", "roof_square", "roof_slope", "roof_irimoya"]
    for shape, name in enumerate(names):
        mi.write_bmp(folder / f"{name}.bmp", premises_house(shape))
    mi.write_bmp(folder / "roof_fusezu.bmp", premises_plan(False))
    mi.write_bmp(folder / "roof_flat.bmp", premises_flat())
    mi.write_bmp(folder / "wall.bmp", premises_wall())
    mi.write_bmp(folder / "ground.bmp", premises_ground())
    mi.write_bmp(folder / "roof_bil_fusezu.bmp", premises_plan(True))
    for kind, suffix in enumerate("ghsfi"):
        mi.write_bmp(folder / f"roofline_{suffix}.bmp", roofline(kind))


if __name__ == "__main__":
    main()
