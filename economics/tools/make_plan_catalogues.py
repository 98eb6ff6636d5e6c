#!/usr/bin/env python3
"""Writes the tariff plan catalogues of the ten utilities into
data/Env_data/ElectricityPlan/ (Residential/0..9.csv, Industry/0..9.csv), in
CP932 with CR LF line ends, no header line.

The residential rows are the plan pages each utility offers in the tariff
dialog, in the dialog's page order, with the utility's own plan names and band
titles; the plan kind is the one of the page's plan record. Ids count from 0
in that order, so id 0 is every utility's 従量電灯A (the plan of a new Japanese
project). Columns: id, name, band 1..3 names, band count, capacity caption,
capacity unit, plan kind.

The industrial rows are one plan of each kind (seasonal, seasonal
time-of-use) under the utility's captions, without voltage choices: the pages
name no plans or voltages of their own. Columns: plan position, kind, price
record index, name, voltage position, voltage name.

Run: python3 economics/tools/make_plan_catalogues.py  (from the repository root)
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
OUT = os.path.join(ROOT, 'data', 'Env_data', 'ElectricityPlan')

# Page -> plan kind of its plan record.
KIND = {
    'JuryoA': 1, 'JuryoB': 2, 'JuryoC': 3, 'Jikantai': 4, 'Jikantai_2': 6, '3Jikantai': 5,
    '3Jikantai_2': 7, 'PeakShift': 8, 'SeasonLowTension': 9, 'FlexibleHighLoad': 10,
    'FlexibleLowTension': 11, 'LowTensionHighLoad': 12, 'Time3': 13, 'Time4': 14, 'Time5': 15,
    'PeakShiftUnit': 16, 'Time6': 17, 'PeakDown': 18, 'LowTension': 19, 'TimeLowTension': 20,
    'SeasonHighLoad': 21, 'PeakLowTension': 22,
}

# Pages of each utility with their captions (put in page order below).
PAGES = {
    0: [('JuryoA', '従量電灯A'), ('JuryoB', '従量電灯B'), ('JuryoC', '従量電灯C'),
        ('Jikantai', 'ドリーム8'), ('3Jikantai', 'eタイム3'),
        ('PeakDown', 'ピーク抑制型時間帯別電灯'), ('LowTension', '低圧電力'),
        ('TimeLowTension', '低圧時間帯別電力')],
    1: [('JuryoA', '従量電灯A'), ('JuryoB', '従量電灯B'), ('JuryoC', '従量電灯C'),
        ('Jikantai', '時間帯別電灯A'), ('Jikantai_2', '時間帯別電灯B'),
        ('PeakShift', 'ピークシフト季節別時間帯別電灯'), ('SeasonLowTension', '低圧電力'),
        ('FlexibleLowTension', '低圧季節別時間帯別電力'), ('LowTensionHighLoad', '低圧高稼働契約'),
        ('Time6', '時間帯別電灯S')],
    2: [('JuryoA', '従量電灯A'), ('JuryoB', '従量電灯B'), ('JuryoC', '従量電灯C'),
        ('Jikantai', 'おトクなナイト8'), ('Jikantai_2', 'おトクなナイト10'), ('3Jikantai', '電化上手'),
        ('SeasonLowTension', '低圧電力'), ('FlexibleHighLoad', '農業用低圧季節別時間帯別電力'),
        ('LowTensionHighLoad', 'おまとめプラン'), ('Time3', '朝得プラン'), ('Time4', '夜得プラン'),
        ('Time5', '半日お得プラン'), ('PeakShiftUnit', 'ピークシフトプラン')],
    3: [('JuryoA', '従量電灯A'), ('JuryoB', '従量電灯B'), ('JuryoC', '従量電灯C'),
        ('Jikantai', 'タイムプラン'), ('3Jikantai', 'Eライフプラン'), ('PeakShift', 'ピークシフト電灯'),
        ('FlexibleHighLoad', 'タイムプラン(低圧季節別時間帯別電力)')],
    4: [('JuryoA', '従量電灯A'), ('JuryoB', '従量電灯B'), ('JuryoC', '従量電灯C'),
        ('Jikantai', 'エルフナイト8'), ('3Jikantai', 'エルフナイト10'),
        ('3Jikantai_2', 'エルフナイト10プラス'), ('SeasonLowTension', '低圧電力'),
        ('LowTensionHighLoad', '低圧電力Ⅱ'), ('SeasonHighLoad', '高負荷率電灯'),
        ('PeakLowTension', '低圧季節別時間帯別電力')],
    5: [('JuryoA', '従量電灯A'), ('JuryoC', '従量電灯B'), ('Jikantai', '時間帯別電灯'),
        ('3Jikantai', 'はぴeタイム'), ('PeakShift', '季時別電灯PS'), ('SeasonLowTension', '低圧電力')],
    6: [('JuryoA', '従量電灯A'), ('JuryoC', '従量電灯B'), ('Jikantai', 'エコノミーナイト'),
        ('3Jikantai', 'ファミリータイムⅠ'), ('3Jikantai_2', 'ファミリータイムⅡ'),
        ('PeakShift', '電灯ピークシフトプラン'), ('SeasonLowTension', '低圧電力'),
        ('FlexibleHighLoad', '低圧季節別時間帯別電力'), ('LowTensionHighLoad', '低圧高負荷契約')],
    7: [('JuryoA', '従量電灯A'), ('JuryoC', '従量電灯B'), ('Jikantai', '得トクナイト'),
        ('3Jikantai', '電化Deナイト'), ('PeakShift', 'ピークシフト型時間帯別電灯')],
    8: [('JuryoA', '従量電灯A'), ('JuryoB', '従量電灯B'), ('JuryoC', '従量電灯C'),
        ('Jikantai', '時間帯別電灯'), ('3Jikantai', '季時別電灯'), ('PeakShift', 'ピークシフト電灯'),
        ('SeasonLowTension', '低圧電力'), ('FlexibleHighLoad', '高負荷率型電灯'),
        ('FlexibleLowTension', '低圧季時別電力')],
    9: [('JuryoA', '従量電灯'), ('Jikantai', '時間帯別電灯'), ('3Jikantai', 'Eeらいふ')],
}

# Band titles of the two-band time-of-use pages (day, night) and of the
# three-band pages (day, middle, night), per utility; the colon of the labels dropped.
TWO_BANDS = {c: ('昼間', '夜間') for c in range(10)}
TWO_BANDS[3] = ('デイタイム', 'ナイトタイム')
THREE_BANDS = {
    0: ('午後', '朝晩', '夜間'), 1: ('昼間', '朝夕', '夜間'), 2: ('午後', '朝晩', '夜間'),
    3: ('デイタイム', 'ホームタイム', 'ナイトタイム'), 4: ('昼間', '朝夕', '夜間'),
    5: ('デイタイム', 'リビングタイム', 'ナイトタイム'), 6: ('デイタイム', 'ファミリータイム', 'ナイトタイム'),
    7: ('昼間', '朝夕', '夜間'), 8: ('デイタイム', 'リビングタイム', 'ナイトタイム'),
    9: ('昼間', '生活', '夜間'),
}
PEAK_SHIFT = {c: ('昼間', 'ピーク時間', '夜間') for c in range(10)}
PEAK_SHIFT[3] = ('デイタイム', 'ピークタイム', 'ナイトタイム')
PEAK_SHIFT[5] = PEAK_SHIFT[6] = ('オフピーク時間', 'ピーク時間', '夜間')

# Capacity unit of each plan kind: amperes for 従量電灯B, kW for the power plans.
UNIT = {1: '', 2: 'A', 9: 'kW', 11: 'kW', 12: 'kW', 19: 'kW', 20: 'kW', 22: 'kW'}


def bands(company, kind):
    if kind in (5, 7):
        return THREE_BANDS[company], 3
    if kind in (8, 16):
        return PEAK_SHIFT[company], 3
    if kind == 18:
        return (TWO_BANDS[company][0], 'ピーク時間(冬季)', TWO_BANDS[company][1]), 3
    if kind == 22:
        return ('ピーク時間', '---', 'その他時間'), 2
    day, night = TWO_BANDS[company]
    return (day, '---', night), 2


def field(text):
    return '"%s"' % text.replace('"', '""') if (',' in text or '"' in text) else text


def write(path, rows):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(''.join(','.join(field(str(v)) for v in row) + '\r\n' for row in rows).encode('cp932'))


# The dialog's page order.
ORDER = ['JuryoA', 'JuryoB', 'JuryoC', 'Jikantai', 'Jikantai_2', '3Jikantai', '3Jikantai_2',
         'PeakShift', 'SeasonLowTension', 'FlexibleHighLoad', 'FlexibleLowTension',
         'LowTensionHighLoad', 'Time3', 'Time4', 'Time5', 'PeakShiftUnit', 'Time6', 'PeakDown',
         'LowTension', 'TimeLowTension', 'SeasonHighLoad', 'PeakLowTension']


def main():
    for company, pages in PAGES.items():
        pages = sorted(pages, key=lambda page: ORDER.index(page[0]))
        rows = []
        for plan_id, (page, name) in enumerate(pages):
            kind = KIND[page]
            names, count = bands(company, kind)
            unit = UNIT.get(kind, 'kVA')
            caption = '' if kind == 1 else ('契約電流' if unit == 'A' else '契約容量')
            rows.append([plan_id, name, *names, count, caption, unit, kind])
        write(os.path.join(OUT, 'Residential', '%d.csv' % company), rows)
        season, season_time = ('一般料金', '時間帯別料金') if company == 0 else ('季節別', '季節別時間帯別')
        write(os.path.join(OUT, 'Industry', '%d.csv' % company),
              [[0, 1, 0, season, -1, '---'], [0, 2, 0, season_time, -1, '---']])


if __name__ == '__main__':
    main()
