#!/usr/bin/env python3
"""Draws the shade-judgement pictures of data/Images (60 x 60, 24-bit BMP).

  Center.bmp   a module whose centre point lies outside the shadow
  Center2.bmp  a module whose centre point lies inside the shadow
  Area.bmp     a module judged by the shaded share of its area

Run from the repository root: scripts/make_images.py [FOLDER] (default data/Images).
Plain Python, no libraries: the pictures are a few rectangles, a polygon and a dot.
"""

import struct
import sys
from pathlib import Path

SIZE = 60
WHITE = (255, 255, 255)
FRAME = (40, 40, 40)
MODULE = (70, 110, 190)
CELL_LINE = (150, 180, 230)
SHADOW = (110, 110, 110)
SHADED_MODULE = (40, 60, 105)
CENTRE = (220, 30, 30)
HATCH = (250, 200, 60)

# The module: a portrait rectangle with a 2 x 4 cell grid.
LEFT, TOP, RIGHT, BOTTOM = 14, 6, 46, 54


def inside_polygon(x, y, polygon):
    """Even-odd rule for the pixel centre (x + 0.5, y + 0.5)."""
    px, py = x + 0.5, y + 0.5
    inside = False
    n = len(polygon)
    for i in range(n):
        x1, y1 = polygon[i]
        x2, y2 = polygon[(i + 1) % n]
        if (y1 > py) != (y2 > py):
            cross = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
            if px < cross:
                inside = not inside
    return inside


def draw(shadow, centre_dot, hatch_shaded):
    pixels = [[WHITE] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            shaded = inside_polygon(x, y, shadow)
            on_module = LEFT <= x <= RIGHT and TOP <= y <= BOTTOM
            if on_module:
                colour = SHADED_MODULE if shaded else MODULE
                if shaded and hatch_shaded and (x + y) % 6 < 2:
                    colour = HATCH
                cell_x = (x - LEFT) % 16 == 0
                cell_y = (y - TOP) % 12 == 0
                if (cell_x or cell_y) and not shaded:
                    colour = CELL_LINE
                if x in (LEFT, RIGHT) or y in (TOP, BOTTOM):
                    colour = FRAME
            elif shaded:
                colour = SHADOW
            else:
                colour = WHITE
            pixels[y][x] = colour
    if centre_dot:
        cx, cy = (LEFT + RIGHT) // 2, (TOP + BOTTOM) // 2
        for y in range(cy - 2, cy + 3):
            for x in range(cx - 2, cx + 3):
                if (x - cx) ** 2 + (y - cy) ** 2 <= 5:
                    pixels[y][x] = CENTRE
    return pixels


def write_bmp(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    row_bytes = (width * 3 + 3) & ~3
    image = bytearray()
    for row in reversed(pixels):  # BMP rows run bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (row_bytes - len(line))
        image += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(image), 3780, 3780, 0, 0)
    path.write_bytes(header + info + image)


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "data/Images")
    folder.mkdir(parents=True, exist_ok=True)
    # A shadow from the upper left whose edge stops short of the centre, one
    # that reaches past it, and one over a third of the module.
    corner = [(0, 60), (0, 0), (46, 0)]
    over_centre = [(0, 60), (0, 0), (66, 0)]
    third = [(0, 60), (0, 38), (60, 38), (60, 60)]
    write_bmp(folder / "Center.bmp", draw(corner, True, False))
    write_bmp(folder / "Center2.bmp", draw(over_centre, True, False))
    write_bmp(folder / "Area.bmp", draw(third, False, True))


if __name__ == "__main__":
    main()
