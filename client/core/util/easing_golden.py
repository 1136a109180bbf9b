#!/usr/bin/env python3
# Prints the golden table of easing_functions_test.cpp: the vector curves with start 0 and end
# 1, computed in double precision from their written formulas, independently of the C++ code.
import math
import struct
def f32(x): return struct.unpack('f', struct.pack('f', x))[0]
# The constants are single-precision values in the code; the arithmetic here is double.
PI = f32(3.1415927)
B1, B2, C1, C2 = f32(2.70158), f32(1.70158), f32(3.5949094), f32(2.5949094)
def bounce(v):
    k = 7.5625
    if v < 1 / 2.75: return k * v * v
    if v < 2 / 2.75: w = v - 1.5 / 2.75; return k * w * w + 0.75
    if v < 2.5 / 2.75: w = v - 2.25 / 2.75; return k * w * w + 0.9375
    w = v - 2.625 / 2.75; return k * w * w + 0.984375
def in_elastic(t):
    if t == 0: return 0.0
    if t == 1: return 1.0
    return -(2 ** (10 * (t - 1))) * math.sin((t - 1 - 0.075) * 6.2831855 / 0.3)
def out_elastic(t):
    if t == 0: return 0.0
    if t == 1: return 1.0
    return 1 + 2 ** (-10 * t) * math.sin((t - 0.075) * 6.2831855 / 0.3)
def in_out_elastic(t):
    if t == 0: return 0.0
    if 2 * t == 2: return 1.0
    u = 2 * t - 1; a = (u - 0.075) * 6.2831855 / 0.3
    return -0.5 * 2 ** (10 * u) * math.sin(a) if 2 * t < 1 else 1 + 0.5 * 2 ** (-10 * u) * math.sin(a)
def io(v, first, second):
    u = 2 * v
    return first(u) if u < 1 else second(u)
curves = [
    ("Linear", lambda v: min(max(v, 0), 1)),
    ("InSine", lambda v: 1 - math.cos(v * PI / 2)),
    ("OutSine", lambda v: math.sin(v * PI / 2)),
    ("InOutSine", lambda v: -0.5 * (math.cos(PI * v) - 1)),
    ("InQuad", lambda v: v * v),
    ("OutQuad", lambda v: -v * (v - 2)),
    ("InOutQuad", lambda v: io(v, lambda u: 0.5 * u * u, lambda u: -0.5 * ((u - 1) * (u - 3) - 1))),
    ("InCubic", lambda v: v ** 3),
    ("OutCubic", lambda v: (v - 1) ** 3 + 1),
    ("InOutCubic", lambda v: io(v, lambda u: 0.5 * u ** 3, lambda u: 0.5 * ((u - 2) ** 3 + 2))),
    ("InQuart", lambda v: v ** 4),
    ("OutQuart", lambda v: -((v - 1) ** 4 - 1)),
    ("InOutQuart", lambda v: io(v, lambda u: 0.5 * u ** 4, lambda u: -0.5 * ((u - 2) ** 4 - 2))),
    ("InQuint", lambda v: v ** 5),
    ("OutQuint", lambda v: (v - 1) ** 5 + 1),
    ("InOutQuint", lambda v: io(v, lambda u: 0.5 * u ** 5, lambda u: 0.5 * ((u - 2) ** 5 + 2))),
    ("InExpo", lambda v: 2 ** (10 * (v - 1))),
    ("OutExpo", lambda v: 1 - 2 ** (-10 * v)),
    ("InOutExpo", lambda v: io(v, lambda u: 0.5 * 2 ** (10 * (u - 1)), lambda u: 0.5 * (2 - 2 ** (-10 * (u - 1))))),
    ("InCirc", lambda v: -(math.sqrt(1 - v * v) - 1)),
    ("OutCirc", lambda v: math.sqrt(1 - (v - 1) ** 2)),
    ("InOutCirc", lambda v: io(v, lambda u: -0.5 * (math.sqrt(1 - u * u) - 1), lambda u: 0.5 * (math.sqrt(1 - (u - 2) ** 2) + 1))),
    ("InElastic", in_elastic),
    ("OutElastic", out_elastic),
    ("InOutElastic", in_out_elastic),
    ("InBack", lambda v: v * v * (B1 * v - B2)),
    ("OutBack", lambda v: (v - 1) ** 2 * (B1 * (v - 1) + B2) + 1),
    ("InOutBack", lambda v: io(v, lambda u: 0.5 * u * u * (C1 * u - C2),
                               lambda u: 0.5 * ((u - 2) ** 2 * (C1 * (u - 2) + C2) + 2))),
    ("InBounce", lambda v: 1 - bounce(1 - v)),
    ("OutBounce", bounce),
    ("InOutBounce", lambda v: (1 - bounce(1 - 2 * v)) * 0.5 if v < 0.5 else 0.5 + bounce(2 * v - 1) * 0.5),
]
for name, f in curves:
    vals = ", ".join("%.9g" % f(v) for v in (0, 0.1, 0.25, 0.5, 0.75, 0.9, 1))
    print("    {PresetEase::%s, {%s}}," % (name, vals))
