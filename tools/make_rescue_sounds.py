#!/usr/bin/env python3
"""Writes the sounds of the rescue stages into assets/sounds/: the press coming down, the coil
rolling, and the victim's calls for help and thanks. Built from the same blocks as the other
sounds (make_sounds.py): noise, filters, formant voices and envelopes.

Usage: tools/make_rescue_sounds.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import math

from make_click_sound import RATE
from make_sounds import (TAU, BandPass, Noise, OnePole, count_of, lerp, looped, mix, normalised, swell,
                         voice, vowel_glide, write_sounds)


def press():
    """A hydraulic press at work: a low pump throb under a strained hiss and a grinding rattle;
    1.2 s that loops."""
    length, fade = 1.2, 0.1
    noise = Noise(71)
    hiss = BandPass(3200, 2.0)
    grind = OnePole(900)
    out = []
    phase = 0.0
    for i in range(count_of(length + fade)):
        t = i / RATE
        phase = (phase + (48 + 4 * math.sin(TAU * 0.8 * t)) / RATE) % 1.0
        throb = math.sin(TAU * phase) * (0.7 + 0.3 * math.sin(TAU * 2.5 * t))
        n = noise.next()
        rattle = grind.lowpass(n) * (0.5 + 0.5 * max(0.0, math.sin(TAU * 9 * t)))
        out.append(math.tanh(1.4 * (throb + 0.25 * hiss(n) + 2.0 * rattle)))
    return normalised(looped(out, fade), 0.5)


def coil():
    """A heavy steel coil rolling on hard ground: a low rumble with a knock once a turn; 1 s that
    loops."""
    length, fade = 1.0, 0.1
    noise = Noise(73)
    rumble = OnePole(140)
    ring = BandPass(420, 6.0)
    out = []
    for i in range(count_of(length + fade)):
        t = i / RATE
        n = noise.next()
        turn = (t * 2.5) % 1.0
        knock = math.exp(-turn * 30.0)
        out.append(rumble.lowpass(n) * 8.0 + ring(n * knock * 4.0) + 0.3 * math.sin(TAU * 55 * t) * knock)
    return normalised(looped(out, fade), 0.6)


def victim_help(seed, pitch):
    """A cry of "help!": two syllables, the second rising and held."""
    first = voice(0.22, lambda f: lerp(pitch, pitch * 1.1, f), vowel_glide("e", "e"), swell(0.15, 0.3), seed,
                  breath=0.12)
    second = voice(0.45, lambda f: lerp(pitch * 1.15, pitch * 1.4, math.sin(0.5 * math.pi * f)),
                   vowel_glide("e", "o", 0.2, 1.0), swell(0.1, 0.5), seed + 1, breath=0.15)
    return normalised(mix(0.75, (0.0, first), (0.26, second)), 0.7)


def victim_thanks():
    """A relieved "thank you!": a short rise, then a bright falling call."""
    first = voice(0.25, lambda f: lerp(230, 260, f), vowel_glide("ae", "a"), swell(0.1, 0.4), 81, breath=0.1)
    second = voice(0.4, lambda f: lerp(300, 220, f), vowel_glide("u", "u"), swell(0.1, 0.5), 82, breath=0.1)
    return normalised(mix(0.7, (0.0, first), (0.28, second)), 0.7)


SOUNDS = [
    ("Press", press),
    ("Coil", coil),
    ("VictimHelp1", lambda: victim_help(75, 240)),
    ("VictimHelp2", lambda: victim_help(77, 280)),
    ("VictimThanks", victim_thanks),
]


def main():
    write_sounds(SOUNDS, "rescue sounds")


if __name__ == "__main__":
    main()
