#!/usr/bin/env python3
"""Worked figures of the dry system (fin model of the plate at 0.15 m) for
the two rooms of the dry-design test in navrh_dialog_test.cpp, written from
the procedure, not from the program: python3 suchy_rucne.py."""
import math


def fin(su, lu, rb, omitka, strop, iz):
    ko = 1 / (su * 0.001 / lu + rb + 0.1)
    ku = 1 / (omitka + strop + iz + 1 / 6)
    m = math.sqrt(2 * (ko + ku) * 14.14710605261292)
    return ko, ku, m, math.tanh(0.075 * m) / (0.075 * m)


def length(x):
    c = math.floor(x)
    return c + 0.5 * math.floor(2 * (x - c + 0.49999999999999))


layers = dict(su=25.0, lu=0.9, rb=0.05, omitka=0.02, strop=0.15, iz=1.25)
ko, ku, m, e = fin(**layers)
print("K_o %.10g K_u %.10g m %.10g E %.10g" % (ko, ku, m, e))

# Decisive room 401: 1200 W on 15 m2, 20 degC, alpha 10 x 0.75.
ti, q, area, alpha = 20.0, 1200.0 / 15.0, 15.0, 7.5
tf = q / alpha + ti
tm = ti + (tf - ti) / (e * ko / alpha)
tv, tr = tm + 2.5, tm - 2.5
print("401: theta_F %.10g theta_m %.10g theta_V %.10g theta_R %.10g length %g flow %.10g" %
      (tf, tm, tv, tr, length(area / 0.15), q * area / (4176 * 5)))

# Further room 402 at that supply: 400 W on 10 m2, 20 degC, alpha 10.
for name, loss in (("402", 400.0), ("403", 600.0)):
    q, area, alpha = loss / 10.0, 10.0, 10.0
    tf = q / alpha + ti
    tm2 = ti + (tf - ti) / (e * ko / alpha)
    r = 2 * tm2 - tv
    held = r < ti + 5.0
    if held:
        r = ti + 5.0
        tf = ti + ((tv + r) / 2 - ti) * e * ko / alpha
        q = (tf - ti) * alpha
    s = tv - r
    print("%s: theta_F %.10g theta_R %.10g sigma %.10g q %.10g held %s flow %.10g uncovered %.10g" %
          (name, tf, r, s, q, held, q * area / (4176 * s), loss - q * area if q * area > loss else float("nan")))
