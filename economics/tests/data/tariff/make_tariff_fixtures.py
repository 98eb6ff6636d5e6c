#!/usr/bin/env python3
"""Writes the tariff-file fixtures of the economics tests from the file layouts
alone (independently of the program's writer):

  PowerPriceInfo.set    residential, version 18, ten utilities
  PowerPriceIndu.set    industrial, version 18, ten utilities
  PowerPriceInfo16.set  residential, version 16 (16-bit sections, floats)

The values follow from the utility c by the formulas below; the tests state
the same values. Utility 0's block holds an unknown section (tag 99) and its
first metered plan one too (tag 42); utility 7's metered list holds a fourth
plan beyond the three places, which readers pass over.

Run: python3 make_tariff_fixtures.py  (writes beside itself)
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def i32(*v):
    return struct.pack('<%di' % len(v), *v)


def f64(*v):
    return struct.pack('<%dd' % len(v), *v)


def sec(tag, payload):
    return struct.pack('<ii', tag, len(payload)) + payload


END = sec(1, b'')


def record(*sections):
    return b''.join(sections) + END


def pairs(limits, values):
    return i32(len(limits)) + b''.join(i32(l) + f64(v) for l, v in zip(limits, values))


def plan_list(records):
    return i32(len(records)) + b''.join(records)


def rates(first):
    # annual first, seasons first+1..first+4, months first+11..first+22
    return (f64(first) + i32(4) + f64(*[first + 1 + s for s in range(4)]) + i32(12) +
            f64(*[first + 11 + m for m in range(12)]))


def hours(fn):
    return i32(*[fn(h) for h in range(24)])


def basic(c, k):
    # the basic charge pair and the unit basic charge of a plan
    return [sec(2, pairs([6 + k, 10 + k], [1000.0 + c + k, 1500.0 + c + k])),
            sec(3, f64(300.0 + c + k))]


def residential_block(c):
    metered = [
        record(sec(4, f64(200.0 + c)),
               sec(5, pairs([0, 120, 300], [19.5 + c, 25.5 + c, 29.5 + c]))),
        record(sec(2, pairs([10 * (i + 1) for i in range(10)], [28.5 * (i + 1) + c for i in range(10)]))),
        record(sec(3, f64(280.0 + c))),
    ]
    if c == 0:
        metered[0] = record(sec(4, f64(200.0 + c)), sec(42, b'\x07' * 5),
                            sec(5, pairs([0, 120, 300], [19.5 + c, 25.5 + c, 29.5 + c])))
    if c == 7:
        metered.append(record(sec(3, f64(999.0))))
    time_plans = [record(*basic(c, j),
                         sec(4, hours(lambda h, j=j: 1 if 7 + j <= h < 23 else 0)),
                         sec(5, pairs([0, 90 + j, 230], [20.0 + j, 25.0 + j, 30.0 + j])),
                         sec(6, f64(10.0 + j + c * 0.5)))
                  for j in range(5)]
    three_band = [record(*basic(c, 10 + k),
                         sec(4, i32(3, 4) + f64(*[30.0 - 5 * b + s + k for b in range(3) for s in range(4)])),
                         sec(5, i32(4, 1, 7, 10, 12 - k)),
                         sec(6, hours(lambda h: h % 3)))
                  for k in range(2)]
    blocks = [
        sec(2, plan_list(metered)),
        sec(3, plan_list(time_plans)),
        sec(4, plan_list(three_band)),
        sec(5, f64(20.5 + c, 30.0 + c)),
        sec(6, rates(40.0 + c)),
        sec(7, f64(-1.5 + c * 0.25)),
    ]
    if c == 0:
        blocks.append(sec(99, b'unknown'))
    blocks += [
        sec(8, plan_list([record(*basic(c, 20), sec(4, f64(50.0 + c)),
                                 sec(5, pairs([0, 100, 200], [21.0, 22.0, 23.0])),
                                 sec(6, f64(12.0)), sec(7, hours(lambda h: h // 8)),
                                 sec(8, i32(7, 9)))])),
        sec(9, plan_list([record(sec(2, f64(1000.0 + q)), sec(3, f64(17.0 + q, 15.0 + q)),
                                 sec(4, i32(7 + q, 9))) for q in range(2)])),
        sec(10, plan_list([record(*basic(c, 30), sec(4, f64(22.0, 20.0)), sec(5, f64(11.0)),
                                  sec(6, hours(lambda h: 1 if 8 <= h < 22 else 0)),
                                  sec(7, i32(7, 9)))])),
        sec(11, plan_list([record(sec(2, f64(1100.0)), sec(3, f64(23.0, 21.0)), sec(4, f64(12.0)),
                                  sec(5, hours(lambda h: 1 if 8 <= h < 22 else 0)),
                                  sec(6, i32(6, 9)))])),
        sec(12, plan_list([record(*basic(c, 40), sec(4, f64(45.0)), sec(5, f64(30.0)),
                                  sec(6, f64(15.0)), sec(7, hours(lambda h: h % 3)),
                                  sec(8, i32(7, 9)))])),
        sec(13, plan_list([record(*basic(c, 50), sec(4, f64(33.25, 90.9)), sec(5, f64(14.0)),
                                  sec(6, hours(lambda h: 1 if h >= 8 else 0)))])),
        sec(14, plan_list([record(*basic(c, 60), sec(4, f64(60.0)),
                                  sec(5, pairs([0, 80, 200], [24.0, 26.0, 28.0])),
                                  sec(6, pairs([0, 90, 210], [20.0, 22.0, 24.0])),
                                  sec(7, f64(13.0)), sec(8, hours(lambda h: h % 3)),
                                  sec(9, i32(12, 2)))])),
        sec(15, plan_list([record(sec(2, f64(1200.0)), sec(3, f64(14.5)))])),
        sec(16, plan_list([record(sec(2, f64(1250.0)), sec(3, f64(16.5)), sec(4, f64(12.5)),
                                  sec(5, hours(lambda h: 1 if 8 <= h < 22 else 0)))])),
        sec(17, plan_list([record(*basic(c, 70), sec(4, f64(27.0)), sec(5, f64(25.0)),
                                  sec(6, i32(7, 9)))])),
        sec(18, plan_list([record(*basic(c, 80), sec(4, f64(35.0)), sec(5, f64(20.0)),
                                  sec(6, hours(lambda h: 1 if 13 <= h <= 15 else 0)),
                                  sec(7, i32(7, 9)))])),
    ]
    return b''.join(blocks) + END


def industry_block(c):
    seasons = [record(sec(3, f64(1500.0 + p)), sec(4, i32(2) + f64(15.0 + p, 17.0 + p)))
               for p in range(c % 3 + 1)]
    times = [record(sec(3, f64(1600.0 + p)), sec(4, i32(4) + f64(10.0 + p, 12.0 + p, 14.0 + p, 16.0 + p)))
             for p in range(c % 3)]
    return b''.join([
        sec(2, plan_list(seasons)),
        sec(3, plan_list(times)),
        sec(4, i32(4, 4, 7, 10, 1)),
        sec(5, hours(lambda h: (h + c) % 3)),
        sec(6, f64(22.0 + c, 26.0 + c)),
        sec(7, rates(50.0 + c)),
        sec(8, f64(0.5 + c)),
    ]) + END


def residential_file():
    out = struct.pack('<hhh', 17, 2, 18)
    for c in range(10):
        out += sec(2, i32(c) + residential_block(c))
    return out + END


def industry_file():
    out = sec(0, i32(18))
    for c in range(10):
        out += sec(2, i32(c) + industry_block(c))
    return out + END


def s16(tag, payload):
    return struct.pack('<hh', tag, len(payload)) + payload


def f32(*v):
    return struct.pack('<%df' % len(v), *v)


def residential_file16():
    out = s16(17, struct.pack('<h', 16))
    # Utility 0: prices and rates only.
    out += s16(18, i32(0)) + s16(46, f64(21.5, 31.5) + f64(*[60.0 + i for i in range(17)]))
    # Utility 2: one time plan's hours (96 bytes).
    out += s16(18, i32(2)) + s16(37, i32(*[1] * 24))
    # Utility 3: two time plans' hours (192 bytes), and a field of each kind.
    out += s16(18, i32(3))
    out += s16(37, i32(*[1] * 24) + i32(*[h % 2 for h in range(24)]))
    out += s16(20, f32(1.25))
    out += s16(99, b'skip me')
    out += s16(24, i32(*[5 * (i + 1) for i in range(10)]))
    out += s16(25, f32(*[100.5 + i for i in range(10)]))
    out += s16(36, f32(9.5))
    out += s16(41, f32(31.0, 32.0, 33.0, 34.0, 41.0, 42.0, 43.0, 44.0))
    out += s16(44, i32(1, 6, 9, 11))
    out += s16(46, f64(22.5, 32.5) + f64(*[70.0 + i for i in range(17)]))
    return out


def main():
    for name, data in (('PowerPriceInfo.set', residential_file()),
                       ('PowerPriceIndu.set', industry_file()),
                       ('PowerPriceInfo16.set', residential_file16())):
        with open(os.path.join(HERE, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
