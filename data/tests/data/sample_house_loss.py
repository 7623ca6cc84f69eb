#!/usr/bin/env python3
"""The design heat loss of the sample house (Hradec Kralove, te -12 degC,
B 8, p2 0.1; rooms 2.6 m high, one door each), worked from the procedure of
the heat-loss calculation and the house as the sample job describes it:
python3 sample_house_loss.py. Shares no code with the program."""

TE, B, P2, H = -12, 8, 0.1, 2600
U_EXT, U_ROOF, U_FLOOR, U_INNER = 0.30, 0.30, 0.60, 1.30
ATTIC, CELLAR, HALL = -3, 5, 15
P3 = {"S": -0.05, "SW": 0.0, "W": 0.0, "NW": 0.05, "N": 0.10, "NE": 0.05, "E": 0.05, "SE": 0.0}


def window(w, h, two_sash, n=1):
    return (w, h, 1.50, 0.40, 2 * (w + h) + (h if two_sash else 0), n)


def room(number, length, width, ti, side, walls):
    walls = walls + [(width, length, U_ROOF, ti - ATTIC, []), (width, length, U_FLOOR, ti - CELLAR, [])]
    dt = ti - TE
    qp = il = 0.0
    for (w, h, u, diff, openings) in walls:
        sa = sau = ilw = 0.0
        for (ow, oh, ou, i, joint, n) in openings:
            ak = ow * 0.001 * oh * 0.001 * n
            sau += ak * ou
            sa += ak
            ilw += n * 0.001 * joint * i * 0.0001
        qp += ((w * 0.001 * h * 0.001 - sa) * u + sau) * diff
        il += ilw
    x = il / 1
    m = 0.7 if x < 0.0015 else (0.5 if x <= 0.0025 else 0.4)
    qv = B * m * dt * il * 1300.0
    v = H * 0.001 * length * 0.001 * width * 0.001
    s = (length * width + (length + width) * H) * 2e-06
    p1 = qp / (s * dt) * 0.15
    qt = (P2 + P3[side] + p1 + 1.0) * qp
    air = int(0.5 * length * 0.001 * width * 0.001 * H * 0.001 + 0.5)  # half the air per hour, whole m3/h
    qv = max(qv, air * dt * 0.36)
    return number, qt, qv, qt + qv, v


def ext(w, ti, openings=()):
    return (w, H, U_EXT, ti - TE, list(openings))


rooms = [
    room("101", 5000, 4500, 20, "S", [ext(5000, 20, [window(1500, 1500, True, 2)]),
                                       ext(4500, 20, [window(1200, 1500, True)]),
                                       (4500, H, U_INNER, 20 - HALL, [])]),
    room("102", 3500, 3000, 20, "N", [ext(3500, 20, [window(1200, 1200, True)]), ext(3000, 20)]),
    room("103", 4000, 3500, 20, "E", [ext(4000, 20, [window(1200, 1500, True)]),
                                       ext(3500, 20, [window(900, 1200, False)])]),
    room("104", 3500, 3500, 20, "E", [ext(3500, 20, [window(1200, 1500, True)]), ext(3500, 20)]),
    room("105", 2500, 2000, 24, "N", [ext(2500, 24, [window(600, 600, False)]), (2500, H, U_INNER, 24 - HALL, [])]),
    room("106", 4000, 1500, 15, "N", [ext(1500, 15, [(900, 1970, 1.70, 0.50, 2 * (900 + 1970), 1)])]),
]
for r in rooms:
    print("%s  QT %.4f  Qv %.4f  Qc %.4f  V %.3f" % r)
print("total QT %.4f Qv %.4f Qc %.4f V %.3f" % tuple(sum(r[k] for r in rooms) for k in (1, 2, 3, 4)))
