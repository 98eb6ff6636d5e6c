#!/usr/bin/env python3
"""Draws the pictures of data/Images (24-bit BMP).

  Center.bmp   a module whose centre point lies outside the shadow (60 x 60)
  Center2.bmp  a module whose centre point lies inside the shadow
  Area.bmp     a module judged by the shaded share of its area
  Arch.bmp     an arched array seen from the side: modules on an arc, the start
               and end angles and the radius (116 x 116)
  Roof.bmp     roof-tile modules seen from the side: the interval and the tilt
  RoofShapes.bmp  the roof-shape buttons, 20 pictures of 32 x 32 side by side:
               gable, hip, pyramid, shed and hip-and-gable seen from above, for
               the main roof (0-4) and a wing (5-9), raised; then the same
               pressed (10-14, 15-19)
  report01.bmp the summary print's page background: a title band and light
               panels behind the page's parts (1351 x 953, 8-bit run-length)
  cost_replace.bmp  the summary print's picture in place of the cost-recovery
               graph: a sun over a PV module (280 x 210)
  house1.bmp .. house5.bmp, house1_E.bmp .. house5_E.bmp
               the house dialog's roof shapes (gable, hip, pyramid, shed,
               hip-and-gable) as a house seen from the front left (140 x 110),
               the main tilt marked at the front eaves: as a pitch, a rise over a
               run of ten, in the Japanese edition's pictures; as an angle in
               the others' (_E)

Run from the repository root: scripts/make_images.py [FOLDER] (default data/Images).
Plain Python, no libraries: the pictures are rectangles, polygons, lines and dots.
"""

import math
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


SIDE = 116
GUIDE = (150, 150, 150)
ANGLE = (220, 30, 30)
GROUND = (120, 90, 60)


def canvas(size):
    return [[WHITE] * size for _ in range(size)]


def dot(pixels, x, y, colour, radius=1):
    if radius == 0:
        xx, yy = int(round(x)), int(round(y))
        if 0 <= yy < len(pixels) and 0 <= xx < len(pixels[0]):
            pixels[yy][xx] = colour
        return
    for yy in range(int(y) - radius, int(y) + radius + 1):
        for xx in range(int(x) - radius, int(x) + radius + 1):
            if 0 <= yy < len(pixels) and 0 <= xx < len(pixels[0]):
                if (xx - x) ** 2 + (yy - y) ** 2 <= radius * radius + 0.5:
                    pixels[yy][xx] = colour


def line(pixels, x1, y1, x2, y2, colour, width=1, dash=0):
    steps = int(max(abs(x2 - x1), abs(y2 - y1)) * 2) + 1
    for i in range(steps + 1):
        if dash and (i // (dash * 2)) % 2:
            continue
        t = i / steps
        dot(pixels, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, colour, width // 2)


def arc(pixels, cx, cy, r, a1, a2, colour, width=1):
    """Degrees counter-clockwise from the right, y upwards on the picture."""
    steps = int(abs(a2 - a1) * r / 10) + 16
    for i in range(steps + 1):
        a = math.radians(a1 + (a2 - a1) * i / steps)
        dot(pixels, cx + r * math.cos(a), cy - r * math.sin(a), colour, width // 2)


def draw_arch():
    pixels = canvas(SIDE)
    cx, cy, r = 58, 98, 60
    start, end = 45, 135
    line(pixels, 4, cy + 8, SIDE - 5, cy + 8, GROUND, 3)
    # Radius guides to both ends and the centre point.
    for a in (start, end):
        t = math.radians(a)
        line(pixels, cx, cy, cx + r * math.cos(t), cy - r * math.sin(t), GUIDE, 1, 3)
    dot(pixels, cx, cy, FRAME, 2)
    # Four modules as chords of the arc, framed.
    rows = 4
    for k in range(rows):
        a1 = math.radians(start + (end - start) * k / rows)
        a2 = math.radians(start + (end - start) * (k + 1) / rows)
        p1 = (cx + r * math.cos(a1), cy - r * math.sin(a1))
        p2 = (cx + r * math.cos(a2), cy - r * math.sin(a2))
        line(pixels, *p1, *p2, FRAME, 7)
        line(pixels, *p1, *p2, MODULE, 5)
    # The start and end angles at the centre.
    arc(pixels, cx, cy, 14, 0, start, ANGLE, 1)
    arc(pixels, cx, cy, 20, 0, end, ANGLE, 1)
    line(pixels, cx, cy, cx + 28, cy, GUIDE, 1)
    return pixels


def draw_roof():
    pixels = canvas(SIDE)
    tilt = 25
    x0, y0 = 10, 100
    t = math.radians(tilt)
    ux, uy = math.cos(t), -math.sin(t)
    nx, ny = uy, -ux  # up from the slope
    length = 104
    line(pixels, 4, y0, SIDE - 5, y0, GROUND, 3)
    line(pixels, x0, y0, x0 + length * ux, y0 + length * uy, GROUND, 3)

    def at(along, up):
        return x0 + along * ux + up * nx, y0 + along * uy + up * ny

    # Tiles laid up the slope, each lower end standing off the roof like a shingle.
    interval = 22
    for k in range(4):
        s0 = 12 + k * interval
        line(pixels, *at(s0, 6), *at(s0 + interval - 3, 3), FRAME, 7)
        line(pixels, *at(s0, 6), *at(s0 + interval - 3, 3), MODULE, 5)
    # The interval between two tile ends, above the tiles.
    for k in (1, 2):
        s0 = 12 + k * interval
        line(pixels, *at(s0, 10), *at(s0, 22), ANGLE, 1)
    line(pixels, *at(12 + interval, 18), *at(12 + 2 * interval, 18), ANGLE, 1)
    # The tilt at the foot of the slope.
    arc(pixels, x0, y0, 30, 0, tilt, ANGLE, 1)
    return pixels


ICON = 32
BUTTON_FACE = (240, 240, 240)
PRESSED_FACE = (200, 200, 200)
RIDGE = (30, 30, 30)
MAIN_TONES = ((200, 110, 80), (160, 75, 50))   # main roof: two faces' tones
SUB_TONES = ((120, 160, 210), (75, 110, 165))  # wing


def fill(pixels, polygon, colour):
    for y in range(len(pixels)):
        for x in range(len(pixels[0])):
            if inside_polygon(x, y, polygon):
                pixels[y][x] = colour


def roof_faces(shape):
    """The faces of a roof shape seen from above, each with its tone (0 light,
    1 dark), and the ridge and hip lines; the eaves outline follows."""
    l, t, r, b = 3, 8, 28, 23
    m = (t + b) / 2
    if shape == 0:  # gable: two faces meeting at the ridge
        faces = [([(l, t), (r, t), (r, m), (l, m)], 0), ([(l, m), (r, m), (r, b), (l, b)], 1)]
        lines = [((l, m), (r, m))]
    elif shape == 1:  # hip: two trapezoids and two end triangles
        a, c = l + 7, r - 7
        faces = [([(l, t), (r, t), (c, m), (a, m)], 0), ([(a, m), (c, m), (r, b), (l, b)], 1),
                 ([(l, t), (a, m), (l, b)], 1), ([(r, t), (r, b), (c, m)], 0)]
        lines = [((a, m), (c, m)), ((l, t), (a, m)), ((l, b), (a, m)), ((r, t), (c, m)),
                 ((r, b), (c, m))]
    elif shape == 2:  # pyramid: four triangles to the apex
        l, t, r, b = 7, 5, 25, 26
        cx, cy = (l + r) / 2, (t + b) / 2
        faces = [([(l, t), (r, t), (cx, cy)], 0), ([(r, t), (r, b), (cx, cy)], 0),
                 ([(r, b), (l, b), (cx, cy)], 1), ([(l, b), (l, t), (cx, cy)], 1)]
        lines = [((l, t), (r, b)), ((r, t), (l, b))]
    elif shape == 3:  # shed: one face, the slope marked by its fall lines
        faces = [([(l, t), (r, t), (r, b), (l, b)], 0)]
        lines = [((x, t + 3), (x, b - 3)) for x in (9, 15.5, 22)]
        lines += [((x - 2, b - 6), (x, b - 3)) for x in (9, 15.5, 22)]
        lines += [((x + 2, b - 6), (x, b - 3)) for x in (9, 15.5, 22)]
    else:  # hip-and-gable: a hip roof whose ends turn into small gables
        a, c = l + 6, r - 6
        u, d = m - 4, m + 4
        faces = [([(l, t), (r, t), (c, u), (c, m), (a, m), (a, u)], 0),
                 ([(a, m), (c, m), (c, d), (r, b), (l, b), (a, d)], 1),
                 ([(l, t), (a, u), (a, d), (l, b)], 1), ([(r, t), (r, b), (c, d), (c, u)], 0)]
        lines = [((a, m), (c, m)), ((l, t), (a, u)), ((l, b), (a, d)), ((r, t), (c, u)),
                 ((r, b), (c, d)), ((a, u), (a, d)), ((c, u), (c, d))]
    outline = [(l, t), (r, t), (r, b), (l, b)]
    return faces, lines, outline


def draw_roof_shape(shape, tones, pressed):
    pixels = [[PRESSED_FACE if pressed else BUTTON_FACE] * ICON for _ in range(ICON)]
    faces, lines, outline = roof_faces(shape)
    for polygon, tone in faces:
        fill(pixels, polygon, tones[tone])
    for (x1, y1), (x2, y2) in lines:
        line(pixels, x1, y1, x2, y2, RIDGE, 1)
    for i in range(len(outline)):
        (x1, y1), (x2, y2) = outline[i], outline[(i + 1) % len(outline)]
        line(pixels, x1, y1, x2, y2, RIDGE, 1)
    if pressed:  # a sunken frame: dark above and left, light below and right
        for k in range(ICON):
            pixels[0][k] = pixels[k][0] = (90, 90, 90)
            pixels[1][k] = pixels[k][1] = (150, 150, 150)
            pixels[ICON - 1][k] = pixels[k][ICON - 1] = WHITE
    return pixels


def draw_roof_shapes():
    """Main roof raised, wing raised, main roof pressed, wing pressed."""
    pictures = []
    for pressed in (False, True):
        for tones in (MAIN_TONES, SUB_TONES):
            for shape in range(5):
                pictures.append(draw_roof_shape(shape, tones, pressed))
    strip = []
    for y in range(ICON):
        row = []
        for picture in pictures:
            row += picture[y]
        strip.append(row)
    return strip
def write_bmp8(path, pixels):
    """An 8-bit run-length (BI_RLE8) BMP of the picture's colours (at most 256)."""
    height = len(pixels)
    width = len(pixels[0])
    palette = []
    index = {}
    for row in pixels:
        for colour in row:
            if colour not in index:
                index[colour] = len(palette)
                palette.append(colour)
    assert len(palette) <= 256
    data = bytearray()
    for row in reversed(pixels):
        x = 0
        while x < width:
            run = 1
            while x + run < width and run < 255 and row[x + run] == row[x]:
                run += 1
            data += bytes((run, index[row[x]]))
            x += run
        data += b"\0\0"  # end of line
    data += b"\0\1"  # end of bitmap
    table = bytearray()
    for r, g, b in palette + [(0, 0, 0)] * (256 - len(palette)):
        table += bytes((b, g, r, 0))
    offset = 54 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 3780, 3780, 256, 0)
    path.write_bytes(header + info + table + data)


def fill_rect(pixels, left, top, right, bottom, colour):
    for y in range(max(top, 0), min(bottom, len(pixels))):
        row = pixels[y]
        for x in range(max(left, 0), min(right, len(row))):
            row[x] = colour


def panel(pixels, left, top, right, bottom, inner, border):
    fill_rect(pixels, left, top, right, bottom, border)
    fill_rect(pixels, left + 2, top + 2, right - 2, bottom - 2, inner)


def draw_report_background():
    width, height = 1351, 953
    pixels = [[WHITE] * width for _ in range(height)]
    band = (255, 244, 232)
    orange = (255, 90, 0)
    inner = (246, 249, 253)
    border = (208, 220, 236)
    fill_rect(pixels, 0, 0, width, 112, band)
    fill_rect(pixels, 40, 108, 1311, 111, orange)
    panel(pixels, 40, 172, 672, 506, inner, border)    # the yearly power graph
    panel(pixels, 688, 170, 1322, 500, inner, border)  # location, free text, system data
    panel(pixels, 48, 550, 668, 884, inner, border)    # the economy table
    panel(pixels, 688, 586, 1322, 898, inner, border)  # totals, notes, cost recovery
    fill_rect(pixels, 40, 920, 1311, 922, orange)
    return pixels


def draw_cost_replacement():
    width, height = 280, 210
    pixels = [[(245, 248, 252)] * width for _ in range(height)]
    for x in range(width):
        pixels[0][x] = pixels[height - 1][x] = FRAME
    for y in range(height):
        pixels[y][0] = pixels[y][width - 1] = FRAME
    for y in range(height):
        for x in range(width):
            if (x - 70) ** 2 + (y - 60) ** 2 <= 26 ** 2:
                pixels[y][x] = (255, 200, 60)
    for k in range(12):
        a = math.radians(k * 30)
        line(pixels, 70 + 32 * math.cos(a), 60 + 32 * math.sin(a), 70 + 44 * math.cos(a),
             60 + 44 * math.sin(a), (255, 170, 40), 2)
    module = [(110, 170), (250, 170), (220, 100), (140, 100)]
    for y in range(height):
        for x in range(width):
            if inside_polygon(x, y, module):
                pixels[y][x] = MODULE
    for t in (0.25, 0.5, 0.75):
        line(pixels, 110 + 30 * t, 170 - 70 * t, 250 - 30 * t, 170 - 70 * t, CELL_LINE)
    for t in (1 / 3, 2 / 3):
        line(pixels, 110 + 140 * t, 170, 140 + 80 * t, 100, CELL_LINE)
    line(pixels, 30, 180, 260, 180, GROUND, 2)
    return pixels


HOUSE_W, HOUSE_H = 140, 110
WALL_FRONT = (225, 225, 215)
WALL_SIDE = (190, 190, 180)
ROOF_TONES = ((205, 105, 75), (170, 80, 55), (140, 65, 45))
EDGE = (40, 40, 40)


def house_faces(shape):
    """Walls and roof faces of a 10 x 6 house with 3.5 m eaves in 3D (x along
    the front, y to the back, z up), each with its fill colour."""
    w, d, h, rise = 10.0, 6.0, 3.5, 2.6
    m = d / 2
    walls = [([(0, 0, h), (w, 0, h), (w, 0, 0), (0, 0, 0)], WALL_FRONT),
             ([(w, 0, h), (w, d, h), (w, d, 0), (w, 0, 0)], WALL_SIDE)]
    front, back, end = ROOF_TONES
    if shape == 0:  # gable
        roofs = [([(0, 0, h), (w, 0, h), (w, m, h + rise), (0, m, h + rise)], front),
                 ([(w, 0, h), (w, d, h), (w, m, h + rise)], WALL_SIDE)]
    elif shape == 1:  # hip
        a = m
        roofs = [([(0, 0, h), (w, 0, h), (w - a, m, h + rise), (a, m, h + rise)], front),
                 ([(w, 0, h), (w, d, h), (w - a, m, h + rise)], end)]
    elif shape == 2:  # pyramid
        apex = (w / 2, m, h + rise * 1.3)
        roofs = [([(0, 0, h), (w, 0, h), apex], front), ([(w, 0, h), (w, d, h), apex], end)]
    elif shape == 3:  # shed: rising to the back
        walls[1] = ([(w, 0, h), (w, d, h + rise), (w, d, 0), (w, 0, 0)], WALL_SIDE)
        roofs = [([(0, 0, h), (w, 0, h), (w, d, h + rise), (0, d, h + rise)], front)]
    else:  # hip-and-gable: hips below, small gables above
        a = m / 2
        k = h + rise / 2
        roofs = [([(0, 0, h), (w, 0, h), (w - a, m / 2, k), (w - a, m, h + rise),
                   (a, m, h + rise), (a, m / 2, k)], front),
                 ([(w, 0, h), (w, d, h), (w - a, d - m / 2, k), (w - a, m / 2, k)], end),
                 ([(w - a, m / 2, k), (w - a, d - m / 2, k), (w - a, m, h + rise)], WALL_SIDE)]
    return walls + roofs


def house_point(p):
    """Cavalier view from the front left: depth up and to the right."""
    x, y, z = p
    scale = 9.0
    return 8 + scale * (x + 0.55 * y), 96 - scale * (z + 0.35 * y)


def draw_house(shape, japanese):
    pixels = [[WHITE] * HOUSE_W for _ in range(HOUSE_H)]
    line(pixels, 2, 96, HOUSE_W - 3, 96, GROUND, 1)
    for polygon, colour in house_faces(shape):
        points = [house_point(p) for p in polygon]
        fill(pixels, points, colour)
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % len(points)]
            line(pixels, x1, y1, x2, y2, EDGE, 1)
    # The main tilt, on the side wall's eaves line.
    if shape == 3:
        foot, top = (10.0, 0.0, 3.5), (10.0, 6.0, 6.1)
    elif shape == 2:
        foot, top = (10.0, 0.0, 3.5), (10.0, 3.0, 3.5 + 2.6 * 1.3 * 0.5)
    else:
        foot, top = (10.0, 0.0, 3.5), (10.0, 3.0, 6.1)
    fx, fy = house_point(foot)
    tx, ty = house_point(top)
    ex, ey = house_point((foot[0], top[1], foot[2]))
    line(pixels, fx, fy, ex, ey, ANGLE, 1, 2)
    if japanese:
        # A pitch: the rise over the run, at right angles.
        line(pixels, ex, ey, tx, ty, ANGLE, 1)
        sx, sy = (ex - fx) / 6, (ey - fy) / 6
        line(pixels, ex - sx, ey - sy, ex - sx, ey - sy - 4, ANGLE, 1)
        line(pixels, ex - sx, ey - sy - 4, ex, ey - 4, ANGLE, 1)
    else:
        # An angle: an arc at the foot of the slope.
        run = math.hypot(ex - fx, ey - fy)
        a0 = math.degrees(math.atan2(-(ey - fy), ex - fx))
        a1 = math.degrees(math.atan2(-(ty - fy), tx - fx))
        arc(pixels, fx, fy, min(14, run * 0.6), a0, a1, ANGLE, 1)
    return pixels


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
    write_bmp(folder / "Arch.bmp", draw_arch())
    write_bmp(folder / "Roof.bmp", draw_roof())
    write_bmp(folder / "RoofShapes.bmp", draw_roof_shapes())
    write_bmp8(folder / "report01.bmp", draw_report_background())
    write_bmp8(folder / "cost_replace.bmp", draw_cost_replacement())
    for shape in range(5):
        write_bmp(folder / f"house{shape + 1}.bmp", draw_house(shape, True))
        write_bmp(folder / f"house{shape + 1}_E.bmp", draw_house(shape, False))


if __name__ == "__main__":
    main()
