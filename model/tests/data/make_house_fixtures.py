#!/usr/bin/env python3
"""Writes the house test fixtures from the record layouts alone (struct),
independently of the program's writers. Run from this folder; the outputs are
committed beside it.

The roof plan nested in a house record belongs to another record layout; the
script embeds it from plan_default.bin, the record of an empty plan, and the
check area from checkarea.bin (make_free_fixtures.py).

houses_two.bin      a house list as the document's section 270 holds it: count
                    2, next id 12, then a gable house with two sub-roofs, a
                    check area and an unknown section 42, and a hip house in
                    plan mode (whose plan's roof shape, gable, applies); the
                    heights that a read derives again are stored as derived
house_shape7.bin    a house record whose parameter block holds roof shape 7,
                    with one sub-roof of shape 7 and a parameter section 77
                    the reader does not know
house_old266.bin    an untagged old house record (document section 266) with
                    all three attachment groups
house_old270.bin    an old tagged house record (old section 270) whose
                    position is the body corner (tag 12), with three tilts
house_old270c.bin   an old tagged house record whose position is the middle of
                    a body turned by 90 degrees, without tilts, ended by the
                    tag of the next record (99) and two more bytes
"""
import math
import struct


def i16(*v):
    return struct.pack("<%dh" % len(v), *v)


def i32(*v):
    return struct.pack("<%di" % len(v), *v)


def u32(*v):
    return struct.pack("<%dI" % len(v), *v)


def f32(*v):
    return struct.pack("<%df" % len(v), *v)


def f64(*v):
    return struct.pack("<%dd" % len(v), *v)


def section(tag, payload):
    return i32(tag, len(payload)) + payload


END = section(1, b"")


def name_field(text, n=101):
    b = text.encode("cp932")[: n - 1]
    return b + b"\0" * (n - len(b))


def base_record(x, y, z, direction, name, name_visible=1, group=-1, own=0, refl=0, ident=7):
    return (section(2, f64(x, y, z, direction)) + section(4, i32(group)) + section(5, i32(own))
            + section(6, i32(name_visible) + name_field(name)) + section(7, i32(refl))
            + section(8, i32(ident)) + END)


def params(x, y, shape, width, depth, omin, omax, ew1, ew2, eave, top, tilts, colours,
           extra=b""):
    return (section(2, f64(x, y)) + section(3, i32(shape)) + section(4, f64(width, depth))
            + section(5, f64(omin[0], omin[1], omax[0], omax[1])) + section(6, f64(ew1, ew2))
            + section(7, f64(eave, top)) + section(8, f64(*tilts)) + section(9, u32(*colours))
            + extra + END)


def sub_roof(params_block, own, side, offset):
    return section(2, params_block) + section(3, i32(own, side) + f64(offset)) + END


def house(base, params_block, ident, plan_mode, subs, plan, monitors=(), extra=b""):
    out = section(0, i32(0)) + section(2, base) + section(3, params_block)
    out += section(4, i32(ident, plan_mode))
    out += section(5, i32(len(subs)) + b"".join(subs))
    out += section(6, plan)
    for m in monitors:
        out += section(7, m)
    return out + extra + END


def read(name):
    with open(name, "rb") as f:
        return f.read()


PLAN = read("plan_default.bin")
MONITOR = read("checkarea.bin")
TILT = 0.5235987755982988


def houses_two():
    # The heights a read derives again (the roof rebuilt in plan mode over the
    # outline box), computed as the house geometry does.
    t = math.tan(TILT)
    top = t * (9.0 / 2.0 - 0.6) + 6.0
    edge = 6.0 - t * 0.6
    # Wing 1 on the gable end, on the low-y half: its eaves edge meets the
    # roof above its low-y side; it takes the house's overhangs and tilts.
    e1 = t * (1.0 - 0.0) + edge
    wing1 = sub_roof(params(0.0, 0.0, 0, 3.0, 4.0, (12.0, 1.0), (15.0, 5.0), 0.6, 0.6,
                            t * 0.6 + e1, t * 4.0 / 2.0 + e1,
                            (TILT, TILT, TILT), (0x00112233, 0x00445566, 0x00778899, 0x00AABBCC)),
                     0, 0, 1.0)
    # Wing 2 on the low-y side with eaves of its own and the plan's sub-roof
    # shape (gable): its eaves edge is the house's.
    c = math.tan(0.4)
    wing2 = sub_roof(params(0.0, 0.0, -1, 2.5, 3.5, (2.0, 0.0), (4.5, 3.5), 0.5, 0.4,
                            c * 0.5 + edge, c * 3.5 / 2.0 + edge,
                            (0.4, 0.45, 0.5), (1, 2, 3, 4)),
                     1, 1, 2.0)
    first = house(base_record(0.0, 0.0, 0.25, 15.0, "north house", ident=10),
                  params(3.5, -4.25, 0, 12.0, 9.0, (0.0, 0.0), (12.0, 9.0), 0.6, 0.6, 6.0,
                         top, (TILT, 0.6, 0.7),
                         (0x00808080, 0x00404040, 0x00C0C0C0, 0x00606060)),
                  10, 0, [wing1, wing2], PLAN, [MONITOR], section(42, b"kept bytes\0"))
    t2 = math.tan(0.55)
    second = house(base_record(0.0, 0.0, 0.0, 0.0, "plan house", name_visible=0, ident=11),
                   params(-20.0, 5.0, 1, 10.0, 8.0, (-1.0, -2.0), (9.0, 6.0), 0.5, 0.7, 5.5,
                          t2 * ((6.0 - -2.0) / 2.0 - 0.5) + 5.5,
                          (0.55, 0.65, 0.75), (5, 6, 7, 8)),
                   11, 1, [], PLAN)
    return i32(2, 12) + first + second


def house_shape7():
    wing = sub_roof(params(0.0, 0.0, 7, 3.0, 3.0, (12.0, 0.0), (15.0, 3.0), 0.6, 0.6, 6.0, 0.0,
                           (TILT, TILT, TILT), (0, 0, 0, 0)), 0, 0, 0.0)
    return house(base_record(0.0, 0.0, 0.0, 0.0, "seven", ident=3),
                 params(0.0, 0.0, 7, 12.0, 9.0, (0.0, 0.0), (12.0, 9.0), 0.6, 0.6, 6.0, 0.0,
                        (TILT, TILT, TILT), (0, 0, 0, 0), section(77, i32(5))),
                 3, 0, [wing], PLAN)


def attachments():
    return (i16(1) + f32(1.0, 2.0, 3.0, 4.0, 5.0) + i16(1) + f32(6.0, 7.0, 8.0, 9.0, 10.0)
            + i16(0) + f32(11.0, 12.0, 13.0, 14.0))


def house_old266():
    # x, y, x2, y2, top, eave, overhangs 0.5 and 0.25, end length 3, direction 30
    return (f32(1.0, -2.0, 11.0, 6.0, 8.0, 6.0, 0.5, 0.25, 3.0, 30.0) + i16(1) + attachments()
            + b"old house\0" + i16(1))


def house_old270():
    return (i16(2) + f32(1.0, -2.0, 11.0, 6.0, 0.0) + i16(3) + f32(8.0, 6.0, 0.5, 0.25, 3.0)
            + i16(4) + i16(9) + i16(5) + i16(1) + b"tagged\0"
            + i16(7) + i16(1) + f32(1.0, 2.0, 3.0, 4.0, 5.0)
            + i16(8) + i16(0) + f32(6.0, 7.0, 8.0, 9.0, 10.0)
            + i16(9) + i16(1) + f32(11.0, 12.0, 13.0, 14.0)
            + i16(10) + f32(0.5, 0.25, 4.0, 99.0) + i16(11) + f32(1.5)
            + i16(12) + i16(0) + i16(1)
            + i16(13) + i16(1) + u32(0x00010203, 0x00040506, 0x00070809, 0x000A0B0C) + i16(1))


def house_old270c():
    return (i16(2) + f32(0.0, 0.0, 4.0, 2.0, 90.0) + i16(3) + f32(7.0, 6.0, 0.5, 0.5, 2.5)
            + i16(4) + i16(2) + i16(99) + i16(7))


if __name__ == "__main__":
    for name, data in [("houses_two.bin", houses_two()), ("house_shape7.bin", house_shape7()),
                       ("house_old266.bin", house_old266()), ("house_old270.bin", house_old270()),
                       ("house_old270c.bin", house_old270c())]:
        with open(name, "wb") as f:
            f.write(data)
