#!/usr/bin/env python3
"""Writes the equipment test fixtures from the file layouts alone (struct),
independently of the program's writers. Run from this folder; the outputs are
committed beside it.

MODULE.MDL   user database: the 36- and 60-cell modules of the fit tests, a
             thin-film module, a module of キャノン, a Photon entry (index 5),
             a duplicate of the first module, a record with tag 300
MODULE.MDLP  outside publisher's modules (two with an index, one without)
*.MD0        single modules: good, with its size record last, with Ipm -1
MAKER.MDL    legacy maker list naming SUNRISE.MDLX (opens SUNRISE.MDL),
             DAYBRK.MDL and a missing file
inverters.inv   three rows: a maker with a comma, an invalid row, one with
                empty efficiency
inverters.invp  two inverter records
"""
import struct

ENC = "cp932"


def text(s, n=200):
    b = s.encode(ENC)[: n]
    return b + b"\0" * (n - len(b))


def rec16(tag, payload):
    return struct.pack("<hh", tag, len(payload)) + payload


def f32(*v):
    return struct.pack("<%df" % len(v), *v)


def f64(*v):
    return struct.pack("<%dd" % len(v), *v)


def i16(*v):
    return struct.pack("<%dh" % len(v), *v)


def i32(*v):
    return struct.pack("<%di" % len(v), *v)


def mdl_module(index, maker, model, sheet, dn, cells, sides, *, celltype=None, used=(-1.0, -1.0),
               photon=-1, price=-1.0, extra=b"", sizes_aux=None, temp=(0, -0.45)):
    out = rec16(258, i16(index) + text(maker))
    out += rec16(259, i16(index) + text(model))
    out += rec16(260, i16(index) + f32(*sheet))
    out += rec16(261, i16(index) + f32(dn))
    out += rec16(273, i16(1) + f32(cells))
    if sizes_aux is None:
        out += rec16(263, i16(index) + f32(*sides))
    else:
        out += rec16(263, i16(index) + f32(*sides) + f64(sizes_aux))
    if celltype is not None:
        out += rec16(266, i32(celltype))
    out += rec16(267, i32(temp[0]) + f64(temp[1]))
    out += rec16(268, i32(0) + f64(980.0))
    out += rec16(269, f64(*used))
    out += rec16(270, i32(0) + f64(0.0, 0.0))
    out += rec16(275, i32(0) + f64(0.87))
    out += rec16(277, i32(photon))
    out += rec16(279, f64(price))
    return out + extra


def module_mdl():
    data = mdl_module(0, "Kestrel Solar", "KS-36", (99.76, 21.6, 6.5, 17.2, 5.8), 1.5, 36,
                      (808.0, 1580.0), celltype=1, price=12000.0)
    data += rec16(300, b"unknown record")
    data += mdl_module(1, "Kestrel Solar", "KS-60", (240.0, 37.0, 8.5, 30.0, 8.0), 1.5, 60,
                       (1650.0, 990.0), celltype=2, used=(36.5, 8.4), sizes_aux=12.5,
                       temp=(1, -0.41))
    # Thin film, its type in the old kind record (kind 1).
    data += mdl_module(2, "Lumen Thin Films", "LT-90", (90.0, 61.0, 2.2, 46.0, 1.96), 1.3, 100,
                       (1200.0, 600.0),
                       extra=rec16(272, i16(0, 0, 0, 0) + i16(1)) + rec16(276, b"\1\2"))
    # キャノン with the records of early versions: cell count, type and
    # coefficients, old kind 7.
    data += mdl_module(3, "キャノン", "BS-40K", (40.0, 23.0, 2.9, 16.5, 2.42), 2.0, 18,
                       (1000.0, 500.0),
                       extra=rec16(262, i16(3) + f32(18.0)) +
                       rec16(265, i16(3) + i16(3) + f64(-0.2, 1050.0)) +
                       rec16(272, i16(0, 0, 0, 0) + i16(7)) + rec16(264, b"skip"))
    data += mdl_module(4, "Kestrel Solar", "KS-P", (250.0, 37.5, 8.8, 30.5, 8.2), 1.2, 60,
                       (1650.0, 990.0), photon=5)
    data += mdl_module(5, "Kestrel Solar", "KS-36", (120.0, 21.6, 6.5, 17.2, 5.8), 1.5, 36,
                       (1580.0, 808.0))
    return data


def module_mdlp():
    data = mdl_module(0, "Photon Maker", "PH-1", (300.0, 40.0, 9.5, 32.0, 9.375), 1.2, 60,
                      (1700.0, 1000.0), photon=0)
    data += mdl_module(1, "Kestrel Solar", "KS-60", (245.0, 37.2, 8.6, 30.2, 8.1), 1.1, 60,
                       (1650.0, 990.0), photon=1)
    data += mdl_module(2, "Photon Maker", "PH-user", (100.0, 21.0, 6.0, 17.0, 5.8), 1.5, 36,
                       (1200.0, 540.0), photon=-1)
    return data


def md0(maker, model, sheet, cells_dn, sides, celltype=6, sizes_last=False, aux=None):
    head = rec16(257, text(maker)) + rec16(258, text(model)) + rec16(259, f32(*sheet))
    head += rec16(260, f32(*cells_dn))
    body = b""
    if not sizes_last:
        body += rec16(262, i32(celltype))
    body += rec16(263, i32(1) + f64(-0.3)) + rec16(264, i32(0) + f64(980.0))
    body += rec16(265, f64(-1.0, 0.0)) + rec16(266, i32(1) + f64(0.1, 0.2))
    body += rec16(267, i32(1))
    if aux is not None:
        body += rec16(268, f64(*aux))
    body += rec16(269, i32(0) + f64(0.87)) + rec16(270, i32(-1)) + rec16(279, f64(-5.0))
    body += rec16(301, b"x")
    sizes = rec16(261, f32(*sides))
    return head + (body + sizes if sizes_last else sizes + body)


def inverter_record(maker, model, efficiency, nominal_ac, max_ac, stages=None):
    def sec(tag, payload):
        return i32(tag, len(payload)) + payload
    powers = [-1.0] * 9
    effs = [-1.0] * 10
    if stages:
        for k, (p, e) in enumerate(stages[0]):
            powers[k] = p
            effs[k] = e
        effs[len(stages[0])] = stages[1]
    out = sec(2, text(maker) + text(model)) + sec(3, f64(-1.0))
    out += sec(4, f64(320.0, 50.0, 450.0)) + sec(5, f64(nominal_ac, max_ac))
    out += sec(6, f64(202.0, 180.0, 230.0)) + sec(7, text("50/60Hz"))
    out += sec(8, f64(500.0, 300.0, 180.0)) + sec(9, f64(efficiency))
    out += sec(10, i32(9) + f64(*powers)) + sec(11, i32(10) + f64(*effs))
    out += sec(12, f64(150.0, 0.5, 140.0, 0.2)) + sec(13, f64(28.0))
    out += sec(14, f64(60.0, 420.0)) + sec(15, i32(1)) + sec(1, b"")
    return out


def invp():
    records = inverter_record("Photon PCS", "PP-4", 0.95, 4.0, 4.4,
                              stages=([(1.0, 0.90), (2.0, 0.94)], 0.96))
    records += inverter_record("Acme, Inc.", "AP-55", 0.96, 5.5, -1.0)
    return (i32(0, 4, 0) + i32(2, 4 + len(records), 2) + records + i32(1, 0))


def inv_row(fields):
    row = [""] * 43
    for k, v in fields.items():
        row[k] = v
    return ",".join(row)


def inverters_inv():
    titles = ",".join("T%d" % i for i in range(43))
    row1 = inv_row({0: '"Acme, Inc."', 1: "AP-55", 2: "150000.000", 3: "320.000", 4: "50.000",
                    5: "450.000", 6: "5.500", 7: "202.000", 10: "50Hz", 11: "0.960", 15: "1.000",
                    16: "0.900", 17: "2.000", 18: "0.940", 19: "-1.000", 20: "0.970",
                    34: "5.900", 39: "28.000", 40: "60.000", 41: "420.000", 42: "multi"})
    row2 = inv_row({0: "Broken", 1: "BR-1", 11: "-0.500"})
    row3 = inv_row({0: "Calm Power", 1: "CP-3", 6: "3.000", 42: "n"})
    return (titles + "\r\n" + row1 + "\r\n" + row2 + "\n" + row3 + "\n").encode(ENC)


def main():
    files = {
        "MODULE.MDL": module_mdl(),
        "MODULE.MDLP": module_mdlp(),
        "good.MD0": md0("Kestrel Solar", "KS-36", (101.0, 21.7, 6.6, 17.3, 5.84), (36, 1.4),
                        (808.0, 1580.0), aux=(7.0, 1.0, 2.0, 3.0)),
        "sizes_last.MD0": md0("キャノン", "BS-41K", (41.0, 23.1, 2.95, 16.6, 2.47), (18, 2.0),
                              (1000.0, 500.0), sizes_last=True),
        "bad_ipm.MD0": md0("Kestrel Solar", "KS-99", (99.0, 21.6, 6.5, 17.2, -1.0), (36, 1.5),
                           (1580.0, 808.0)),
        "MAKER.MDL": "maker list\nSunrise SUNRISE.MDLX\nDaybreak DAYBRK.MDL\n"
                     "Nobody NOFILE.MDL\n".encode(ENC),
        "SUNRISE.MDL": ("model Pmax Voc Isc Vpm Ipm\n"
                        "SR-100 100.0 21.5 6.30 17.4 5.75 1.0 2.0 3.0 4.0 5.0 36 1580x808 1.3\n"
                        "SR-50 50.0 21.0 3.20 17.0 2.94 1.0 2.0 3.0 4.0 5.0 36 808x540 1.4\n"
                        ).encode(ENC),
        "DAYBRK.MDL": ("heading\n"
                       "DB-200 200.0 30.0 8.70 24.0 8.33 0 0 0 0 0 50 990x1650 1.2\r\n"
                       ).encode(ENC),
        "inverters.inv": inverters_inv(),
        "inverters.invp": invp(),
    }
    for name, data in files.items():
        with open(name, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
