"""Reads every table of a built suite folder with Debian's dbfread, as a
program that no one here wrote, and checks the fields that the suite's
programs read by position. Prints one line per problem and "checked N tables"
at the end; exits 1 when anything is wrong.

usage: check_tables.py <suite root> [<table sources>]

With the table sources, every construction of the walls table written as
layers is computed here once more and compared with its stored U.
"""
import os
import sys

import dbfread

root = sys.argv[1]
sources = sys.argv[2] if len(sys.argv) > 2 else None
data = os.path.join(root, "Main", "Hyko", "Data")
stru = os.path.join(root, "Main", "Stru")
problems = []

INDOOR = ["Ob", "Ad", "Sk", "Zr", "Od", "Hr", "Ku", "Dk", "Sb", "Nl", "Zs", "Ps"]
# Building types whose rows no published copy of the tables gave yet: their
# pickers may list nothing; every other picker table must list something.
NO_SOURCE_YET = ["Ku", "Dk", "Sb", "Nl", "Zs", "Ps"]


def table(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        problems.append("%s: missing" % name)
        return None
    t = dbfread.DBF(path, encoding="cp1250", char_decode_errors="strict", load=True)
    return t


def number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def expect(name, layout, t, rows_at_least=0):
    """layout: the leading fields as (type, check or None) by position."""
    if t is None:
        return []
    fields = t.fields
    if len(fields) < len(layout):
        problems.append("%s: %d fields, the programs read %d" % (name, len(fields), len(layout)))
        return []
    for pos, (ftype, _) in enumerate(layout, start=1):
        if ftype is not None and fields[pos - 1].type != ftype:
            problems.append("%s: field %d is of type %s, not %s" % (name, pos, fields[pos - 1].type, ftype))
    if len(t.records) < rows_at_least:
        problems.append("%s: %d records, at least %d expected" % (name, len(t.records), rows_at_least))
    for n, record in enumerate(t.records, start=1):
        values = list(record.values())
        for pos, (_, check) in enumerate(layout, start=1):
            if check is not None and not check(values[pos - 1]):
                problems.append("%s: record %d field %d holds %r" % (name, n, pos, values[pos - 1]))
    return t.records


text = lambda v: isinstance(v, str) and v.strip() != ""
positive = lambda v: number(v) and v > 0

# Outdoor temperatures: location, altitude, Te (atol), windy landscape yes/no.
te = expect("Hyko_Te.Cz.dbf",
            [("C", text), ("N", positive), ("N", lambda v: number(v) and -30 <= v <= -5),
             ("C", lambda v: v in ("yes", "no"))],
            table(data, "Hyko_Te.Cz.dbf"), rows_at_least=20)
names = [list(r.values())[0] for r in te]
for r in te:
    v = list(r.values())
    if v[2] not in (-12, -15, -18, -21):
        problems.append("Hyko_Te.Cz.dbf: %s has Te %r, not one of the four zones" % (v[0], v[2]))
for town in ("Hradec Králové", "Ústí nad Labem", "Brno", "Ostrava"):
    if te and town not in names:
        problems.append("Hyko_Te.Cz.dbf: %s is not listed" % town)
if len(set(names)) != len(names):
    problems.append("Hyko_Te.Cz.dbf: a location is listed twice")

# Indoor temperatures, one table per building type: room kind, Ti (atol),
# relative humidity (shown as it stands).
for kind in INDOOR:
    name = "Hyko_Ti%s.Cz.dbf" % kind
    expect(name,
           [("C", text), ("N", lambda v: number(v) and 5 <= v <= 30 and v == int(v)),
            ("C", lambda v: v.strip() == "" or (v.strip().isdigit() and 0 < int(v) <= 100))],
           table(data, name), rows_at_least=0 if kind in NO_SOURCE_YET else 1)

# Walls: name, thickness, volume weight (shown as text), U (converted).
walls = expect("Hyko_StK.Cz.dbf", [("C", text), (None, None), (None, None), ("N", positive)],
               table(data, "Hyko_StK.Cz.dbf"), rows_at_least=10)

# Constructions written as layers, computed without the generator's code:
# U = 1/(Rsi + sum d/lambda + Rse) with the surface resistances of EN ISO 6946.
RSI = {"H": 0.13, "U": 0.10, "D": 0.17}


def constructions(path):
    import csv
    found, current = [], None
    with open(path, encoding="utf-8") as f:
        for cells in csv.reader(line for line in f if line.strip() and not line.startswith("#")):
            if cells[0] == "SKLADBA":
                current = {"name": cells[1], "flow": cells[2], "side": cells[3], "layers": []}
                found.append(current)
            else:
                current["layers"].append((float(cells[2]), float(cells[3]), float(cells[4])))
    return found


if sources and walls:
    stored = {}
    for r in walls:
        v = list(r.values())
        stored[v[0]] = v
    built = constructions(os.path.join(sources, "Hyko_StK.Cz.layers"))
    if not built:
        problems.append("Hyko_StK.Cz.layers: no constructions")
    if len(set(c["name"] for c in built)) != len(built):
        problems.append("Hyko_StK.Cz.layers: a construction is named twice")
    for c in built:
        rse = {"E": 0.04, "I": RSI[c["flow"]], "G": 0.0}[c["side"]]
        u = 1 / (RSI[c["flow"]] + sum(d / 1000 / lam for d, lam, _ in c["layers"]) + rse)
        d = sum(d for d, _, _ in c["layers"])
        rho = sum(d * r for d, _, r in c["layers"]) / d
        v = stored.get(c["name"])
        if v is None:
            problems.append("Hyko_StK.Cz.dbf: construction %s is not listed" % c["name"])
        elif abs(v[3] - u) > 0.01 or int(v[1]) != round(d) or abs(int(v[2]) - rho) > 0.5:
            problems.append("Hyko_StK.Cz.dbf: %s stores %r, %r, %r; its layers give %.0f, %.0f, %.3f"
                            % (c["name"], v[1], v[2], v[3], d, rho, u))
# Opening U and joint i: type, value.
expect("Hyko_OtK.Cz.dbf", [("C", text), ("N", positive)], table(data, "Hyko_OtK.Cz.dbf"), rows_at_least=1)
expect("Hyko_OtI.Cz.dbf", [("C", text), ("N", positive)], table(data, "Hyko_OtI.Cz.dbf"), rows_at_least=1)
# Standard openings: type, width, height, U, i, joint length; the opening
# dialog refuses a width, height, U or i that is not above zero.
openings = expect("Hyko_Ot.Cz.dbf",
                  [("C", text), ("N", positive), ("N", positive), ("N", positive), ("N", positive),
                   ("N", lambda v: number(v) and v >= 0)],
                  table(data, "Hyko_Ot.Cz.dbf"), rows_at_least=1)
for n, r in enumerate(openings, start=1):
    v = list(r.values())
    if v[5] < 2 * (v[1] + v[2]):
        problems.append("Hyko_Ot.Cz.dbf: record %d has a joint shorter than the opening's perimeter" % n)
# Floor-heating parameters: opened in the table editor only.
expect("Hyko_PoUp.Cz.dbf", [("C", text)], table(data, "Hyko_PoUp.Cz.dbf"), rows_at_least=1)

# Rooms-table template: 46 fields, texts at 1, 2, 6, 7 and 14, numbers
# elsewhere, no records.
t = table(stru, "_mi_stru.Cz.dbf")
if t is not None:
    if len(t.fields) != 46:
        problems.append("_mi_stru.Cz.dbf: %d fields, not 46" % len(t.fields))
    for pos, f in enumerate(t.fields, start=1):
        want = "C" if pos in (1, 2, 6, 7, 14) else "N"
        if f.type != want:
            problems.append("_mi_stru.Cz.dbf: field %d is of type %s, not %s" % (pos, f.type, want))
        if f.length > 64:
            problems.append("_mi_stru.Cz.dbf: field %d is longer than 64" % pos)
    if len(t.records) != 0:
        problems.append("_mi_stru.Cz.dbf: the template holds records")

for p in problems:
    print(p)
print("checked %d tables" % (len(INDOOR) + 8))
sys.exit(1 if problems else 0)
