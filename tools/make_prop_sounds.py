#!/usr/bin/env python3
"""Writes the sounds of the level props into assets/sounds/: the barrel's blast, a crate breaking,
the knocks of hits on it and the alarm's siren. Built from the same blocks as the other sounds
(make_sounds.py): noise, filters, damped resonances and envelopes.

Usage: tools/make_prop_sounds.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import math

from make_click_sound import RATE
from make_sounds import (TAU, BandPass, Noise, OnePole, count_of, decay, edges, looped, mix,
                         normalised, snap, write_sounds)


def blast():
    """A barrel going off: a sharp crack, a low boom that drops in pitch, and a rumble of
    low-passed noise dying over a second."""
    length = 1.4
    noise = Noise(41)
    crack = OnePole(7000)
    rumble = OnePole(180)
    out = []
    phase = 0.0
    for i in range(count_of(length)):
        t = i / RATE
        phase += TAU * (38 + 55 * decay(t, 0.12)) / RATE
        boom = math.sin(phase) * decay(t, 0.35) * 1.2
        n = noise.next()
        s = boom + crack.lowpass(n) * decay(t, 0.02) * 3.0 + rumble.lowpass(n) * decay(t, 0.45) * 6.0
        out.append(s * edges(t, length, 0.0005, 0.2))
    return normalised(out, 0.9)


def debris():
    """A crate coming apart: a splintering crack, then a scatter of wooden knocks as the pieces
    land."""
    noise = Noise(43)
    layers = [(0.0, snap(0.3, [(160, 1.0, 0.05), (350, 0.8, 0.03), (760, 0.5, 0.02)], 5000, 0.02, 44, 0.8))]
    for k in range(9):
        start = 0.08 + 0.07 * k + noise.uniform(0.0, 0.05)
        pitch = noise.uniform(0.8, 1.6)
        layers.append((start, snap(0.12, [(240 * pitch, 1.0, 0.02), (560 * pitch, 0.6, 0.012)], 3000, 0.004,
                                   45 + k, noise.uniform(0.15, 0.4))))
    length = 1.0
    out = mix(length, *layers)
    return normalised([s * edges(i / RATE, length) for i, s in enumerate(out)], 0.8)


def crate_hit(seed, pitch):
    """A dull knock on a wooden crate."""
    return snap(0.18, [(120 * pitch, 1.0, 0.03), (300 * pitch, 0.6, 0.02), (690 * pitch, 0.3, 0.01)], 1800,
                0.008, seed, 0.7)


def alarm():
    """A two-tone siren, high and low a quarter second each, through a small horn's band; 1 s that
    loops."""
    length = 1.05
    horn = BandPass(1100, 1.2)
    out = []
    phase = 0.0
    for i in range(count_of(length)):
        t = i / RATE
        high = int(t / 0.25) % 2 == 0
        phase += TAU * (960 if high else 720) / RATE
        square = 1.0 if math.sin(phase) >= 0 else -1.0
        out.append(horn(square * 0.6 + math.sin(phase) * 0.4))
    return normalised(looped(out, 0.05), 0.6)


SOUNDS = [
    ("Blast", blast),
    ("Debris", debris),
    ("CrateHit1", lambda: crate_hit(47, 1.0)),
    ("CrateHit2", lambda: crate_hit(48, 1.25)),
    ("Alarm", alarm),
]


def main():
    write_sounds(SOUNDS, "prop sounds")


if __name__ == "__main__":
    main()
