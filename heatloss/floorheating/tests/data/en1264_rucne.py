#!/usr/bin/env python3
"""Worked figures of the EN 1264 design of one circuit, written straight from
the standard's procedure (factor chain, limit curve, choice of spacing, flow)
and its coefficient tables, for the cases of en1264_rucne_test.cpp.

It shares no code with the program: run it and compare its printed figures
with the table in the test (python3 en1264_rucne.py).

The a_WL blocks for K_WL = 0.1 to 0.4 are only partly published; the cases
read them only at K_WL nodes or with a zero weight, and the script stops when
a case would need an unpublished value.
"""
import math

ALFA_INV = 1.0 / 10.8
SU0, LU0 = 0.045, 1.0

# ----------------------------------------------------------------- tables
AT_R = [0, 0.05, 0.1, 0.15]
AT = [1.23, 1.188, 1.156, 1.134]
T8 = [0.05, 0.075, 0.1, 0.15, 0.2, 0.225, 0.3, 0.375]
AU = [[1.069, 1.056, 1.043, 1.037], [1.066, 1.053, 1.041, 1.035], [1.063, 1.05, 1.039, 1.0335],
      [1.057, 1.046, 1.035, 1.0305], [1.051, 1.041, 1.0315, 1.0275], [1.048, 1.038, 1.0295, 1.026],
      [1.0395, 1.031, 1.024, 1.021], [1.03, 1.024, 1.018, 1.016]]
AD = [[1.013, 1.013, 1.012, 1.011], [1.021, 1.019, 1.016, 1.014], [1.029, 1.025, 1.022, 1.018],
      [1.04, 1.034, 1.029, 1.024], [1.046, 1.04, 1.035, 1.03], [1.049, 1.043, 1.038, 1.033],
      [1.053, 1.049, 1.044, 1.039], [1.056, 1.051, 1.046, 1.042]]
SU5 = [0.025, 0.035, 0.045, 0.055, 0.065]
BG = [[91.5, 96.8, 100, 100, 100], [83.5, 89.9, 96.3, 99.5, 100], [75.4, 82.9, 89.3, 95.5, 98.8],
      [61.3, 69.2, 76.3, 82.8, 87.8], [48.2, 56.2, 63.1, 69.1, 74.5], [42.5, 49.5, 56.5, 62, 67.1],
      [26.8, 31.6, 36.4, 41.5, 46], [13.4, 15.5, 18.2, 21.1, 24.1]]
T10 = [0.05, 0.075, 0.1, 0.15, 0.2, 0.225, 0.2625, 0.3, 0.3375, 0.375]
NG = [[0.005, 0.002, 0, 0, 0], [0.021, 0.018, 0.011, 0.002, 0], [0.043, 0.041, 0.033, 0.014, 0.005],
      [0.085, 0.082, 0.076, 0.055, 0.038], [0.13, 0.129, 0.123, 0.105, 0.083], [0.154, 0.153, 0.146, 0.13, 0.11],
      [0.196, 0.196, 0.19, 0.173, 0.15], [0.253, 0.253, 0.245, 0.225, 0.2], [0.321, 0.321, 0.31, 0.293, 0.265],
      [0.421, 0.421, 0.405, 0.385, 0.354]]
ATB_X = [0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1, 0.15]
ATB = [1.1, 1.097, 1.093, 1.091, 1.088, 1.082, 1.075, 1.064]
T9 = [0.05, 0.075, 0.1, 0.15, 0.2, 0.225, 0.3, 0.375, 0.45]
BU = [1, 1, 1, 0.7, 0.5, 0.43, 0.25, 0.1, 0]
AK = [1, 0.99, 0.98, 0.95, 0.92, 0.9, 0.82, 0.72, 0.6]
K15 = [0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1.1, 1.2, 1.3, 1.4, 1.5]
BGB_T = [  # rows T, columns K_WL, as published
    [92, 93.1, 94.2, 95.4, 96.6, 97.8, 98.7, 99.3, 99.8, 100, 100, 100, 100, 100, 100],
    [86.7, 88, 89.5, 90.7, 92.1, 93.7, 95, 96.3, 97.7, 98.5, 99.3, 99.6, 99.8, 100, 100],
    [79.4, 81.3, 83.3, 85.2, 87.2, 89.2, 91, 93, 95, 96.5, 97.8, 98.5, 99.3, 99.8, 100],
    [64.8, 67.5, 70.2, 72.9, 75.6, 78.3, 81, 83.7, 86.3, 89, 91.5, 93.8, 95.8, 97.5, 98.6],
    [50.8, 54.2, 57.6, 60.8, 64.1, 67.3, 70.6, 74, 77.2, 80.7, 84, 87.2, 90, 92.5, 94.8],
    [45.8, 49, 52.5, 56, 59.3, 62.6, 66.3, 69.7, 73, 76.6, 80, 83.3, 86.3, 89, 91.7],
    [27.5, 31.8, 36, 40.2, 44.4, 48.6, 52.8, 57, 61.2, 65.4, 69.4, 73.2, 76.6, 80, 83],
    [9.9, 15.8, 21.3, 25.7, 30, 34.1, 38.5, 42.8, 47, 51.4, 55.6, 59.8, 63.8, 67.3, 71],
    [0, 2.4, 7, 11.9, 16.6, 21.1, 25.5, 29.6, 33.6, 37.3, 40.9, 44.3, 47.5, 50.5, 53.4]]
NGB_T = [
    [0.0029, 0.0024, 0.0021, 0.0018, 0.0015, 0.0012, 0.0009, 0.0006, 0.0003, 0, 0, 0, 0, 0, 0],
    [0.017, 0.015, 0.013, 0.012, 0.011, 0.0099, 0.0087, 0.0074, 0.0062, 0.005, 0.0038, 0.0025, 0.0012, 0, 0],
    [0.032, 0.027, 0.024, 0.022, 0.02, 0.018, 0.016, 0.014, 0.012, 0.01, 0.008, 0.006, 0.004, 0.002, 0],
    [0.067, 0.055, 0.048, 0.044, 0.04, 0.037, 0.033, 0.03, 0.027, 0.024, 0.021, 0.018, 0.015, 0.012, 0.009],
    [0.122, 0.097, 0.086, 0.08, 0.074, 0.067, 0.061, 0.055, 0.049, 0.044, 0.038, 0.032, 0.027, 0.022, 0.02],
    [0.151, 0.12, 0.104, 0.095, 0.088, 0.082, 0.074, 0.067, 0.06, 0.053, 0.046, 0.038, 0.034, 0.029, 0.025],
    [0.235, 0.184, 0.169, 0.156, 0.143, 0.131, 0.118, 0.106, 0.095, 0.083, 0.072, 0.063, 0.054, 0.047, 0.04],
    [0.333, 0.288, 0.256, 0.228, 0.204, 0.183, 0.162, 0.144, 0.126, 0.11, 0.096, 0.084, 0.073, 0.063, 0.055],
    [1, 0.725, 0.482, 0.38, 0.31, 0.25, 0.21, 0.187, 0.165, 0.143, 0.121, 0.107, 0.093, 0.08, 0.07]]
# The lookup's outer axis is K_WL: transpose to rows K_WL, columns T.
BGB = [list(r) for r in zip(*BGB_T)]
NGB = [list(r) for r in zip(*NGB_T)]
D5 = [0.014, 0.016, 0.018, 0.02, 0.022]
AWL_INF = [1, 1.01, 1.02, 1.04, 1.06, 1.07, 1.09, 1.1, 1.1]
K6U = [0.5, 0.6, 0.7, 0.8, 0.9, 1.0]
AWL_HI = [[0.995, 0.998, 1, 1, 1, 1], [0.979, 0.984, 0.99, 0.995, 0.998, 1], [0.963, 0.972, 0.98, 0.988, 0.995, 1],
          [0.924, 0.945, 0.96, 0.974, 0.99, 1], [0.894, 0.921, 0.943, 0.961, 0.98, 1], [0.88, 0.908, 0.934, 0.955, 0.975, 1],
          [0.83, 0.87, 0.91, 0.94, 0.97, 1], [0.815, 0.86, 0.9, 0.93, 0.97, 1], [0.81, 0.86, 0.9, 0.93, 0.97, 1]]
K6L = [0, 0.1, 0.2, 0.3, 0.4, 0.5]
U = None  # not published: must never carry weight
AWL_0 = [[0.82, 0.86, 0.9, 0.93, 0.96], [0.59, 0.644, 0.7, 0.754, 0.8], [0.488, 0.533, 0.576, 0.617, 0.658],
         [0.387, 0.415, 0.444, 0.47, 0.505], [0.337, 0.357, 0.379, 0.4, 0.422], [0.32, 0.34, 0.357, 0.376, 0.396],
         [0.288, 0.3, 0.315, 0.33, 0.344], [0.266, 0.278, 0.29, 0.3, 0.312], [0.25, 0.264, 0.28, 0.29, 0.3]]


def block(first, last, t_rows=None):
    b = [[U] * 5 for _ in T9]
    b[0] = first
    b[8] = last
    for i, v in (t_rows or {}).items():
        b[i] = [v] * 5
    return b


AWL_LO = [AWL_0,
          block([0.88, 0.905, 0.93, 0.955, 0.975], [0.41, 0.42, 0.43, 0.44, 0.45]),
          block([U] * 5, [U] * 5),
          block([U] * 5, [0.68] * 5, dict(zip(range(3, 9), [0.855, 0.8, 0.79, 0.72, 0.69, 0.68]))),
          block([U] * 5, [0.75] * 5, dict(zip(range(3, 9), [0.895, 0.86, 0.84, 0.78, 0.76, 0.75]))),
          [[r[0]] * 5 for r in AWL_HI]]


# ----------------------------------------------------------------- reading
def clamp(v, axis):
    if v < axis[0] or v > axis[-1]:
        raise SystemExit("value %r outside the table %r..%r: choose another case" % (v, axis[0], axis[-1]))
    return v


def window(v, axis):
    n = len(axis)
    if n < 5:
        return 0
    for i, x in enumerate(axis):
        if v <= x:
            if i <= 1:
                return 0
            if i == n - 1:
                return n - 4
            return i - 2
    return n - 4


def lagrange(x, xs, ys):
    s = 0.0
    for k in range(4):
        w = 1.0
        for j in range(4):
            if j != k:
                w *= (x - xs[j]) / (xs[k] - xs[j])
        if ys[k] is None:
            if abs(w) > 1e-12:
                raise SystemExit("an unpublished a_WL value would weigh %g" % w)
            continue
        s += ys[k] * w
    return s


def lookup1(v, axis, values):
    v = clamp(v, axis)
    s = window(v, axis)
    return lagrange(v, axis[s:s + 4], values[s:s + 4])


def lookup2(u, outer, v, inner, table):
    u, v = clamp(u, outer), clamp(v, inner)
    s = window(v, inner)
    col = [lagrange(v, inner[s:s + 4], row[s:s + 4]) if None not in row[s:s + 4] else None for row in table]
    so = window(u, outer)
    return lagrange(u, outer[so:so + 4], col[so:so + 4])


def a_B(r, lu):
    r = min(max(r, 0.0), 0.15)
    lu = min(max(lu, 0.6), 2.0)
    return (ALFA_INV + SU0 / LU0) / (ALFA_INV + SU0 / lu + r)


def a_B_bare(lu):
    return (ALFA_INV + SU0 / LU0) / (ALFA_INV + SU0 / lu)


def a_WL(t, k, d):
    d, t = clamp(d, D5), clamp(t, T9)
    if k > 1:
        a_inf = lookup1(t, T9, AWL_INF)
        a0 = a_WL(t, 0.0, d)
        return a_inf - (a_inf - a0) * ((a_inf - 1) / (a_inf - a0)) ** k
    if k >= 0.5:
        return lookup2(t, T9, k, K6U, AWL_HI)
    sd, st, sk = window(d, D5), window(t, T9), window(k, K6L)
    per_k = []
    for blk in AWL_LO:
        rows = []
        for row in blk:
            ys = row[sd:sd + 4]
            rows.append(None if None in ys else lagrange(d, D5[sd:sd + 4], ys))
        per_k.append(lagrange(t, T9[st:st + 4], rows[st:st + 4]) if None not in rows[st:st + 4]
                     else (None if any(abs(_w(t, T9[st:st + 4], j)) > 1e-12 for j in range(4)
                                       if rows[st + j] is None) else
                           lagrange(t, T9[st:st + 4], rows[st:st + 4])))
    return lagrange(k, K6L[sk:sk + 4], per_k[sk:sk + 4])


def _w(x, xs, k):
    w = 1.0
    for j in range(4):
        if j != k:
            w *= (x - xs[j]) / (xs[k] - xs[j])
    return w


# ----------------------------------------------------------------- procedure
def odpor(lam, do, di):
    return math.log(do / di) / (2 * lam)


def pipe_B(b0, y, p):
    da, dm, sr, lr, lm = p
    if dm - da < 0.0006:
        dm = da
    rr = odpor(lr, da, da - 2 * sr)
    rm = odpor(lm, dm, da) if dm != da else 0.0
    rr0 = odpor(0.35, dm, dm - 0.004)
    return 1.0 / (1.0 / b0 + (1.1 / math.pi) * y * (rr + rm - rr0))


def characteristic(room, t, phi, qgmax, cap5=True):
    kind, p = room["kind"], room["pipe"]
    su, lu, rb, az = room["su"] * 0.001, room["lu"], room["rb"], room["az"]
    if kind in (1, 3):
        tc = min(t, 0.375)
        mT = 1 - tc / 0.075
        bG, nG = lookup2(tc, T8, su, SU5, BG), lookup2(tc, T10, su, SU5, NG)
        P = (a_B(rb, lu) * lookup1(rb, AT_R, AT) ** mT * lookup2(tc, T8, rb, AT_R, AU) ** (100 * (0.045 - su)) *
             lookup2(tc, T8, rb, AT_R, AD) ** (250 * (p[0] - 0.02)) * az)
        kH = pipe_B(6.7, t * P, p) * P
        dHG = phi * (bG / kH) ** (1 / (1 - nG))
        qG = phi * bG * (dHG / phi) ** nG
        if t > 0.375:
            qG *= 0.375 / t
        return kH, min(qG, qgmax), dHG
    if kind == 2:
        bu = lookup1(t, T9, BU)
        kWL = 8 * 0.001 * (room["swl"] * room["lwl"] + bu * room["su"] * lu)
        kWL0 = 8 * 0.001 * bu * room["su"] * lu
        bG, nG = lookup2(kWL, K15, t, T9, BGB), lookup2(kWL, K15, t, T9, NGB)
        a1, x = a_WL(t, kWL, p[0]), room["lt"]
        shape = 1 - 3.2 * x + 3.4 * x * x - 1.2 * x ** 3
        a0 = a_WL(t, kWL0, p[0]) if abs(shape) > 1e-12 else a1
        aWL = a1 - (a1 - a0) * shape
        PB = lookup1(su / lu, ATB_X, ATB) ** (1 - t / 0.075) * aWL * a_B_bare(lu) * lookup1(t, T9, AK)
        P = az * PB / (1 + 6.5 * PB * rb * (1 + 0.44 * math.sqrt(t)))
        kH = pipe_B(6.5, t * P, p) * P
        dHG = phi * (bG / kH) ** (1 / (1 - nG))
        qG = phi * bG * (dHG / phi) ** nG
        return kH, min(qG, qgmax), dHG, kWL, kWL0, aWL
    if kind == 5:
        P5 = 1.06 * a_B_bare(lu)
        P = az * P5 / (1 + 6.5 * P5 * rb)
        kH = pipe_B(6.5, t * P, p) * P
        qG = 100 * phi
        return kH, min(qG, qgmax) if cap5 else qG, phi * 100 / kH
    raise ValueError(kind)


def start(room):
    ti = room["ti"]
    tf = min(ti + (15 if room["marginal"] > 0 else 9), 35.0)
    phi = ((tf - ti) / 9) ** 1.1
    return tf, phi, 100.0 if tf - ti <= 9.0 else 175.0


def dtv(dh, s):
    v = dh + s / 2
    return v + s * s / (12 * dh) if s / dh > 0.5 else v


def decisive(room, spacings, tv, tr):
    ti, q = room["ti"], room["q"]
    tf, phi, qgmax = start(room)
    rows = [(t,) + characteristic(room, t, phi, qgmax, cap5=room["kind"] != 5) for t in spacings]
    i = max([k for k, r in enumerate(rows) if r[2] >= q], default=None)
    out = dict(tf=tf, phi=phi, rows=rows)
    if i is None:
        return out
    dh = min(rows[i][3] * q / rows[i][2], rows[-1][3])
    s = tv - tr
    v = dtv(dh, s)
    thr = ti + s / (math.exp(s / dh) - 1)
    out.update(T=rows[i][0], dH=dh, dV=v, tR=thr, tV=thr + s, sigma=s)
    return out


def further(room, spacings, dV, tv_set, tr_set):
    tf, phi, qgmax = start(room)
    q, best = room["q"], None
    for t in spacings:
        r = characteristic(room, t, phi, qgmax)
        dh = r[2] * q / r[1]
        d = dV - dh
        s = 2 * d
        if s / dh > 0.5:
            s = 3 * dh * (math.sqrt(1 + 4 * d / (3 * dh)) - 1)
        if q <= r[1] and s >= 0 and s >= tv_set - tr_set:
            best = dict(T=t, dH=dh, sigma=s, tV=tv_set, tR=tv_set - s)
    return best


def flow(room, area, q, s):
    ro = room["su"] * 0.001 / room["lu"] + room["rb"] + ALFA_INV
    ru = sum(room["below"])
    return area * q * (1 + ro / ru + (room["ti"] - room["tu"]) / (q * ru)) / (4186.8 * s)


# ----------------------------------------------------------------- cases
REF = (0.016, 0.016, 0.002, 0.35, 0.35)
PEX17 = (0.017, 0.017, 0.002, 0.22, 0.22)
BELOW = (0.55, 0.25, 0.01, 0.17)


def room(**kw):
    r = dict(ti=20.0, marginal=0.0, rb=0.08, su=38.0, lu=1.2, az=1.0, pipe=PEX17, below=BELOW, tu=5.0,
             swl=0.0, lwl=0.0, lt=0.8)
    r.update(kw)
    return r


def show(name, res):
    print("==", name, " theta_F,max %.10g phi %.10g" % (res["tf"], res["phi"]))
    for r in res["rows"]:
        extra = "  K_WL %.10g K_WL0 %.10g a_WL %.10g" % r[4:7] if len(r) > 4 else ""
        print("  T %-6g K_H %.10g q_G %.10g dThetaH,G %.10g%s" % (r[0], r[1], r[2], r[3], extra))
    if "T" in res:
        print("  chosen T %g dThetaH %.10g dThetaV %.10g theta_V %.10g theta_R %.10g sigma %g" %
              (res["T"], res["dH"], res["dV"], res["tV"], res["tR"], res["sigma"]))


if __name__ == "__main__":
    tv, tr = 37.5, 32.5
    a = room(kind=1, q=60.0)
    ra = decisive(a, [0.1, 0.125, 0.25, 0.3], tv, tr)
    show("A: decisive, 12 m2 at 60 W/m2", ra)
    print("  flow %.10g kg/s" % flow(a, 12.0, 60.0, ra["sigma"]))
    fa = further(room(kind=1, q=40.0), [0.1, 0.125, 0.25, 0.3], ra["dV"], ra["tV"], ra["tR"])
    print("  further circuit at 40 W/m2: T %g dThetaH %.10g sigma %.10g theta_R %.10g" %
          (fa["T"], fa["dH"], fa["sigma"], fa["tR"]))
    print("  its flow (8 m2) %.10g kg/s" % flow(room(kind=1), 8.0, 40.0, fa["sigma"]))
    show("A beyond 0.375: lists only", decisive(room(kind=1, q=1e9), [0.3, 0.4], tv, tr))
    c = room(kind=3, q=90.0, marginal=2.0, rb=0.02, su=55.0, pipe=REF)
    rc = decisive(c, [0.05, 0.075, 0.15, 0.2], tv, tr)
    show("C: marginal zone, decisive at 90 W/m2", rc)
    print("  flow (10 + 2 m2) %.10g kg/s" % flow(c, 12.0, 90.0, rc["sigma"]))
    b1 = room(kind=2, q=70.0, rb=0.1, su=45.0, lu=1.2, swl=1.0, lwl=120.0, lt=1.0, pipe=PEX17)
    rb1 = decisive(b1, [0.1, 0.125, 0.2], tv, tr)
    show("B: K_WL above 1, device as wide as the spacing", rb1)
    show("B: K_WL between 0.5 and 1, at 0.45", decisive(room(kind=2, q=1e9, rb=0.1, su=45.0, swl=0.8, lwl=110.0,
                                                                  pipe=PEX17), [0.45], tv, tr))
    show("B: K_WL on the lower-range node 0.4, at 0.45",
         decisive(room(kind=2, q=1e9, rb=0.1, su=45.0, swl=0.5, lwl=100.0, pipe=PEX17), [0.45], tv, tr))
    show("kind 5", decisive(room(kind=5, q=1e9, rb=0.05, su=50.0, lu=1.4), [0.1, 0.2], tv, tr))

    # Manual change of the further kind-A circuit (8 m2 at 40 W/m2) after the
    # decisive design above: every candidate at the design's supply excess.
    print("== manual change of the further circuit")
    r = room(kind=1)
    ro = r["su"] * 0.001 / r["lu"] + r["rb"] + ALFA_INV
    ru = sum(r["below"])
    for (t, kh, qg, dhg) in ra["rows"]:
        dh = 40.0 * dhg / qg
        d = ra["dV"] - dh
        s = 2 * d
        if s / dh > 0.5:
            s = 3 * dh * (math.sqrt(1 + 4 * d / (3 * dh)) - 1)
        q_total = 8.0 * 40.0 * (1 + ro / ru + (r["ti"] - r["tu"]) / (40.0 * ru))
        flow = q_total / (s * 4190) * 3600
        x = 8.0 / t
        length = math.floor(x) + 0.5 * math.floor(2 * (x - math.floor(x) + 0.49999999999999))
        print("  T %.3f theta_V %.1f theta_R %.1f flow %.1f kg/h length %.0f sigma %.1f dThetaH %.1f"
              "  (theta_R %.6f flow %.6f sigma %.6f dThetaH %.6f)" %
              (t, ra["tV"], ra["tV"] - s, flow, length, s, dh, ra["tV"] - s, flow, s, dh))
