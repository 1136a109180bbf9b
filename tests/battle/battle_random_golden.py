#!/usr/bin/env python3
"""Golden values of the battle's random generator, computed from the published algorithm (the
subtractive method with its 56-entry state) independently of the C++ code. Prints C++ table rows
that client/battle/rules/in_game_random_test.cpp pastes in. Run: python3 battle_random_golden.py"""

MBIG = 2147483647
MSEED = 161803398


def i32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v & 0x80000000 else v


class Gen:
    def __init__(self, seed):
        sub = MBIG if seed == -2147483648 else abs(seed)
        mj = i32(MSEED - sub)
        self.s = [0] * 56
        self.s[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            self.s[ii] = mk
            mk = i32(mj - mk)
            if mk < 0:
                mk = i32(mk + MBIG)
            mj = self.s[ii]
        for _ in range(4):
            for i in range(1, 56):
                self.s[i] = i32(self.s[i] - self.s[1 + (i + 30) % 55])
                if self.s[i] < 0:
                    self.s[i] = i32(self.s[i] + MBIG)
        self.inext, self.inextp = 0, 21

    def raw(self):
        self.inext = 1 if self.inext + 1 >= 56 else self.inext + 1
        self.inextp = 1 if self.inextp + 1 >= 56 else self.inextp + 1
        r = i32(self.s[self.inext] - self.s[self.inextp])
        if r == MBIG:
            r -= 1
        if r < 0:
            r = i32(r + MBIG)
        self.s[self.inext] = r
        return r

    def sample(self):
        return self.raw() * 4.656612875245797e-10

    def range(self, lo, hi):
        rng = hi - lo
        if rng <= MBIG:
            return int(self.sample() * rng) + lo
        r = self.raw()
        if self.raw() % 2 == 0:
            r = -r
        d = (r + 2147483646.0) / 4294967293.0
        return i32(int(d * rng) + lo)


seeds = [0, 1, -1, 12345, -12345, 161803398, 2147483647, -2147483648]
print("// seed, first ten Next()")
for s in seeds:
    g = Gen(s)
    vals = ", ".join(str(g.raw()) for _ in range(10))
    print("    {%d, {%s}}," % (s, vals))
print("// seed 12345: Range(0, 100) x5, Range(-2147483648, 2147483647) x3")
g = Gen(12345)
print("   ", [g.range(0, 100) for _ in range(5)], [g.range(-2147483648, 2147483647) for _ in range(3)])
