#!/usr/bin/env python3
"""Writes the free-shape and check-area test fixtures from the record layouts
alone (struct), independently of the program's writers. Run from this folder;
the outputs are committed beside it.

free_tagged.bin     a tagged free-shape record (tags 2-12): a disc of radius
                    0.75 named "dish", azimuth 30, tilt 60, three points kept
free_count31.bin    a tagged record whose outline holds 31 points
free_old_v4.bin     a code-layout record as documents of version 4 hold it
                    (code 11: the preset sizes)
free_old_v8.bin     a code-layout record as documents of version 8 hold it
                    (code 11: the own colours), with a 31-point outline
checkarea.bin       a check-area record of the current layout (tags 2-6, 9, 10)
checkarea_old.bin   a check-area record of earlier versions: tag 7 (an ignored
                    int32), tag 8 (colours) and an unknown tag 42
"""
import struct


def i16(*v):
    return struct.pack("<%dh" % len(v), *v)


def i32(*v):
    return struct.pack("<%di" % len(v), *v)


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


def free_tagged(points, shape=1, radius=0.75, refscreen=0, three_d=0):
    azimuth = 30.0
    tilt_angle = 30.0  # stored: 90 - the tilt of 60
    out = section(2, base_record(1.0, 2.0, 1.5, -azimuth, "dish"))
    out += section(3, f64(4.0, -5.0))
    out += section(4, f64(azimuth, tilt_angle))
    out += section(5, i32(len(points)) + b"".join(f64(x, y) for x, y in points))
    out += section(6, i32(three_d))
    out += section(7, i32(shape) + f64(radius))
    out += section(8, i32(0x112233, 0x445566))
    out += section(9, f64(10.0, 2.5, 2.5))
    out += section(10, i32(refscreen))
    out += section(11, i32(0))
    out += section(12, f64(3.0, 2.0))
    return out + END


def code(c, payload=b""):
    return i16(c) + payload


def free_old_v4():
    ten = b"".join(f32(float(i), float(i) * 0.5) for i in range(10))
    out = code(2, ten + f32(1.5))
    out += code(3, b"tree\0")
    out += code(4, f32(30.0))
    out += code(5, f32(60.0))
    out += code(6, i16(9))
    out += code(7, f32(12.5, -3.25))
    out += code(8, i16(1, 1))
    out += code(10, i16(2) + f32(0.5))
    out += code(11, f64(8.0, 2.0, 2.0))
    return out + code(1)


def free_old_v8():
    pts = b"".join(f32(float(i), 1.0 + (i % 3)) for i in range(31))
    out = code(3, b"screen\0")
    out += code(9, i16(31) + pts)
    out += code(10, i16(4) + f32(1.25))
    out += code(11, i16(1) + i32(0x123456, 0x654321))
    out += code(1901, f64(12.0, 3.0, 4.0))
    out += code(12, f64(6.0, 1.5, 3.5))
    return out + code(1)


def check_area(name="B1_01"):
    out = section(2, i32(1) + name_field(name))
    out += section(3, i32(3) + f64(0.0, 0.0, 2.0, 0.0, 2.0, 1.0))
    out += section(4, i32(4) + f64(0.0, 0.0, 4.0, 0.0, 4.0, 3.0, 0.0, 3.0))
    out += section(5, f64(1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, -1.0, 0.0))
    out += section(6, f64(2.0, 3.0, 0.0))
    out += section(9, i32(1, 0x0000FF, 0x000080))
    out += section(10, i32(4, 0, 1, 2))
    return out + END


def check_area_old():
    out = section(2, i32(0) + name_field("old"))
    out += section(3, i32(3) + f64(0.0, 0.0, 1.0, 0.0, 1.0, 1.0))
    out += section(7, i32(5))
    out += section(8, i32(0x00FF00, 0x008000))
    out += section(42, b"unknown")
    out += section(10, i32(9, 0, 3, -1))
    return out + END


FILES = {
    "free_tagged.bin": free_tagged([(0.0, 0.0), (1.0, 2.0), (-1.5, 3.0)]),
    "free_count31.bin": free_tagged([(float(i), float(i % 4)) for i in range(31)], shape=0),
    "free_old_v4.bin": free_old_v4(),
    "free_old_v8.bin": free_old_v8(),
    "checkarea.bin": check_area(),
    "checkarea_old.bin": check_area_old(),
}

if __name__ == "__main__":
    for name, data in FILES.items():
        with open(name, "wb") as f:
            f.write(data)
