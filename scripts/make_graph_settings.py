#!/usr/bin/env python3
"""Writes the view settings files of the result graphs into data/Env_data:
watt_day.ksk, watt_month.ksk, watt_year.ksk, watt_day_tikuji.ksk (the power
graphs and the live day graph of a run), eco.ksk, recov.ksk and charge.ksk (the
economy graphs). INI text as the graph views read and write it (UTF-8 with a
byte-order mark, so that the unit texts read the same in every edition).

Power graphs: items 0 and 1 the legends (1 the main one), 2 to 8 and 18 the
axis titles (axes 4, 2, 0, 1, 1, 3, 5 and 7), 9 to 17 the information texts.
Economy graphs: the energy balance's legend is item 2, the recovery's and the
charges' item 1; the recovery's item 3 shows the pay-off period.

Run from the repository root: scripts/make_graph_settings.py
"""
import os

BLUE = 0xFF0000
BLACK = 0
WHITE = 0xFFFFFF


def graph(frame, labels, naka, unit):
    left, top, right, bottom = frame
    keys = [
        ("auto_scale_flg", 1), ("sen_naka_flg", 1 if naka else 0), ("back_file_flg", 0),
        ("back_color", 0xF0FBFF), ("back_file_path", ""),
        ("waku_rect.Top", top), ("waku_rect.Left", left),
        ("waku_rect.Bottom", bottom), ("waku_rect.Right", right),
        ("waku_sen_color", BLACK), ("waku_sen_width", 1), ("waku_sen_style", 0),
        ("waku_haikei_color", 0xF0CAA6), ("waku_haikei_style", 0),
        ("x_jiku", "".join(str(l) + "," for l in labels + [unit])),
        ("memori_x_font_color", BLUE), ("memori_x_font_size", 13),
        ("memori_x_sen_color", WHITE), ("memori_x_sen_width", 1), ("memori_x_sen_style", 2),
    ]
    return ("GRAPH", keys)


def axis(n, x, top, step, style=2, decimal=1, series=()):
    keys = [("x", x), ("min", 0), ("max", top), ("haba", step), ("font_color", BLUE),
            ("font_size", 13), ("style", style), ("sen_color", BLACK if style != 1 else WHITE),
            ("sen_width", 1), ("sen_style", 0 if style != 1 else 2), ("decimal", decimal)]
    styles = dict(series)
    for s in range(5):
        kind, colour = styles.get(s, (1, 0x0000FF))
        keys += [("%dKEI.style" % s, kind), ("%dKEI.sen_pattern" % s, 0),
                 ("%dKEI.sen_width" % s, 2 if kind == 1 else 1),
                 ("%dKEI.sen_color" % s, colour), ("%dKEI.bou_pattern" % s, 0),
                 ("%dKEI.bou_color" % s, colour)]
    return ("%dJIKU" % n, keys)


def box(kind, rect, style=0):
    left, top, right, bottom = rect
    return [("item_kind", kind), ("item_rect.Top", top), ("item_rect.Left", left),
            ("item_rect.Bottom", bottom), ("item_rect.Right", right), ("style", style),
            ("haikei_color", WHITE), ("haikei_waku_color", BLACK), ("haikei_zuzi_flg", 1 if style else 0),
            ("haikei_zuzi_color", 0x808080)]


def text(rect, words, size=13, direct=0, colour=BLUE, bold=1):
    return box("TEXT", rect) + [("text", words), ("font_size", size), ("font_bold", bold),
                                ("font_color", colour), ("font_direct", direct),
                                ("font_zuzi_flg", 0), ("font_zuzi_color", WHITE)]


def legend(rect):
    return box("LEGEND", rect, style=2) + [("text", ""), ("font_size", 11), ("font_bold", 1),
                                           ("font_color", BLACK), ("font_direct", 0),
                                           ("font_zuzi_flg", 0), ("font_zuzi_color", WHITE)]


def power(labels, naka, unit, energy, irradiance):
    frame = (60, 52, 520, 330)
    sections = [graph(frame, labels, naka, unit),
                axis(0, 0, 5, 1, style=1, series={0: (2, 0x3080F0), 1: (2, 0x30B050)}.items()),
                axis(1, 0, 1, 0.2, series={0: (1, 0x0000C0), 1: (1, 0x0080FF)}.items()),
                axis(2, 60, 400, 100, decimal=0),
                axis(3, 460, 10, 2),
                axis(4, 60, 80, 20, decimal=0),
                axis(5, 520, 20, 5, decimal=0),
                axis(6, 0, 100, 20),
                axis(7, 580, 150, 25, decimal=0, series={0: (1, 0x008000)}.items())]
    items = [
        legend((200, 58, 200, 58)),                  # 0: the first half of many series
        legend((330, 58, 330, 58)),                  # 1: the main legend
        text((2, 52, 2, 330), "°C", direct=2),        # 2: axis 4
        text((62, 52, 62, 330), "V", direct=2),       # 3: axis 2
        text((122, 52, 122, 330), energy, direct=2),  # 4: axis 0
        text((490, 52, 490, 330), irradiance, direct=2),  # 5: axis 1
        text((505, 52, 505, 330), "", direct=2),      # 6: axis 1, second line
        text((550, 52, 550, 330), "A", direct=2),     # 7: axis 3
        text((610, 52, 610, 330), "%", direct=2),     # 8: axis 5
        text((10, 6, 10, 6), "", size=16, colour=BLACK),     # 9: period or title
        text((150, 8, 150, 8), "", size=14, colour=BLACK),   # 10: subtitle
        text((10, 368, 10, 368), "", size=12, colour=BLACK),  # 11: location
        text((220, 368, 220, 368), "", size=12, colour=BLACK),  # 12: capacity
        text((430, 368, 430, 368), "", size=12, colour=BLACK),  # 13: output control
        text((220, 384, 220, 384), "", size=12, colour=BLACK),  # 14: inverter efficiency
        text((10, 384, 10, 384), "", size=12, colour=BLACK),    # 15: inverter
        text((430, 384, 430, 384), "", size=12, colour=BLACK),  # 16: controlled capacity
        text((290, 8, 290, 8), "", size=14, colour=BLACK),      # 17: maximum or minimum day
        text((610, 52, 610, 330), "%", direct=2),    # 18: axis 7
    ]
    return sections, items


def economy(frame, labels, unit, legend_item, left_title, texts, naka=True):
    sections = [graph(frame, labels, naka, unit),
                axis(0, 0, 100, 20, style=1, decimal=0,
                     series={0: (2, 0x3080F0), 1: (2, 0x30B050), 2: (2, 0x2040C0)}.items()),
                axis(1, 0, 100, 20, decimal=0, series={0: (2, 0x2040C0)}.items())]
    sections += [axis(a, 0, 100, 20) for a in range(2, 8)]
    items = [text((10, 6, 10, 6), left_title, size=14, colour=BLACK)]
    for i in range(1, max(legend_item, 3) + 1):
        if i == legend_item:
            items.append(legend((frame[0] + 20, frame[1] + 6, frame[0] + 20, frame[1] + 6)))
        else:
            items.append(text((200 + 10 * i, 6 + 4 * i, 200 + 10 * i, 6 + 4 * i), texts.get(i, ""),
                              size=13, colour=BLACK))
    return sections, items


def write(path, sections, items):
    lines = []
    for name, keys in sections:
        lines.append("[%s]" % name)
        lines += ["%s=%s" % (k, v) for k, v in keys]
        lines.append("")
    for n, keys in enumerate(items):
        lines.append("[ITEM%d]" % n)
        lines += ["%s=%s" % (k, v) for k, v in keys]
        lines.append("")
    with open(path, "wb") as f:
        f.write(b"\xef\xbb\xbf" + "\r\n".join(lines).encode("utf-8"))


def main():
    folder = os.path.join("data", "Env_data")
    hours = list(range(4, 21))
    months = list(range(1, 13)) + [""]
    write(os.path.join(folder, "watt_day.ksk"), *power(hours, False, "h", "kW", "kW/m2"))
    # The live day graph places a run's steps by their index over the whole day.
    write(os.path.join(folder, "watt_day_tikuji.ksk"),
          *power(list(range(0, 25)), False, "h", "kW", "kW/m2"))
    write(os.path.join(folder, "watt_month.ksk"),
          *power(list(range(1, 32)), True, "", "kWh", "kWh/m2"))
    write(os.path.join(folder, "watt_year.ksk"), *power(months, True, "", "kWh", "kWh/m2"))
    frame = (90, 50, 540, 330)
    write(os.path.join(folder, "eco.ksk"), *economy(frame, months, "", 2, "kWh", {}))
    # The recovery graph's few year labels stand on the frame's edges and
    # between them, over its many monthly points.
    write(os.path.join(folder, "recov.ksk"),
          *economy(frame, list(range(1, 21)), "", 1, "", {}, naka=False))
    write(os.path.join(folder, "charge.ksk"), *economy(frame, months, "", 1, "", {}))


if __name__ == "__main__":
    main()
