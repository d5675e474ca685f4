#!/usr/bin/env python3
"""Derive the country classes of itu.ini from broadcast-schedule files.

Usage: itu_classes.py ITU_LST SCHEDULE.csv... > itu.ini
       itu_classes.py --report ITU_LST SCHEDULE.csv...

The score of a country is the median, over the schedule files given, of the
number of distinct (frequency, UTC hour) slots per day that its stations (field
4, ITU code) fill inside the short-wave metre bands of bands.1st. Only lines
with a language code count; codes starting with "-" (Morse, teletype, HFDL,
time signals, ...) do not. Days of the week are ignored. The score gives the
class by THRESHOLDS; ADJUST then overrides it for the countries listed there.
Every code of ITU_LST gets a line; a code with no score gets class 1.
The files are read as Latin-1 with any line end (CR LF, CR CR LF, LF).
"""
import statistics
import sys

METRE_BANDS = [(2300, 2495), (3200, 3400), (3900, 4000), (4750, 5060), (5900, 6200),
               (7200, 7450), (9400, 9900), (11600, 12100), (13570, 13870), (15100, 15800),
               (17480, 17900), (21450, 21850), (25670, 26100)]

# (lowest score, class), checked from the top
THRESHOLDS = [(200, 5), (60, 4), (20, 3), (5, 2), (0, 1)]

ADJUST = {
    # big international services on high-power transmitters, heard worldwide
    'F': 5, 'J': 5, 'IRN': 5, 'ARS': 5, 'CUB': 5, 'ROU': 5, 'TUR': 5, 'E': 5, 'EGY': 4,
    # major relay sites
    'ASC': 5, 'BES': 5, 'UAE': 5,
    'MDG': 4, 'GUM': 4, 'KWT': 4, 'OMA': 4, 'SNG': 4, 'THA': 4, 'PHL': 4, 'TJK': 4,
    'ARM': 4, 'AFS': 4,
    # many slots, but mostly low-power domestic, tropical-band or hobby stations
    'B': 4, 'PRU': 2, 'BOL': 2, 'PNG': 2, 'FIN': 2,
}
# codes that stand for the same country as another code take its class
SAME_AS = {'NLD': 'HOL', 'BGR': 'BUL', 'MMR': 'MYA'}


def lines(path):
    text = open(path, 'rb').read().decode('latin-1')
    return text.replace('\r', '\n').split('\n')


def slots_of(path):
    slots = {}
    for line in lines(path)[1:]:
        f = line.split(';')
        if len(f) < 6:
            continue
        itu, lang = f[3].strip().upper(), f[5].strip()
        if not itu or not lang or lang.startswith('-'):
            continue
        try:
            khz = float(f[0])
            a, b = f[1].strip().split('-')
            start = int(a[:2]) * 60 + int(a[2:4])
            stop = int(b[:2]) * 60 + int(b[2:4])
        except ValueError:
            continue
        if not any(lo <= khz <= hi for lo, hi in METRE_BANDS):
            continue
        if stop <= start:
            stop += 1440
        s = slots.setdefault(itu, set())
        for h in range(start // 60, (stop + 59) // 60):
            s.add((khz, h % 24))
    return {k: len(v) for k, v in slots.items()}


def main(argv):
    report = argv[:1] == ['--report']
    if report:
        argv = argv[1:]
    if len(argv) < 2:
        sys.exit(__doc__)
    codes = [l.split('|')[0].strip() for l in lines(argv[0]) if '|' in l]
    seasons = [slots_of(p) for p in argv[1:]]
    score = {}
    for c in codes:
        score[c] = statistics.median(s.get(c.upper(), 0) for s in seasons)

    def rule(c):
        return next(k for lo, k in THRESHOLDS if score[c] >= lo)

    def cls(c):
        c = SAME_AS.get(c.upper(), c)
        return ADJUST.get(c.upper(), rule(c) if c in score else 1)

    out = sys.stdout.buffer
    for c in codes:
        if report:
            line = f'{c}|{cls(c)}|score {score[c]:g}|rule {rule(c)}\r\n'
        else:
            line = f'{c}|{cls(c)}\r\n'
        out.write(line.encode('latin-1'))


if __name__ == '__main__':
    main(sys.argv[1:])
