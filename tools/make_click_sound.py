#!/usr/bin/env python3
"""Writes assets/sounds/click.wav, the button click, from scratch.

A soft, short "tick": a two-partial tone that dies away in a few milliseconds over a brief
filtered-noise transient, as a finger tap on glass sounds. 44.1 kHz, 16-bit PCM, mono, about
45 ms. The noise comes from a fixed-seed generator, so the file is the same on every run.

Usage: tools/make_click_sound.py [OUTPUT]   (default: assets/sounds/click.wav beside this tool)
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
LENGTH_S = 0.045
PEAK = 0.7  # about -3 dBFS: loud enough to be felt, with headroom for other sounds


def lcg_noise(seed):
    """Uniform noise in -1..1 from a 32-bit linear congruential generator (repeatable)."""
    state = seed
    while True:
        state = (1664525 * state + 1013904223) & 0xFFFFFFFF
        yield state / 2147483648.0 - 1.0


def click_samples():
    count = int(RATE * LENGTH_S)
    noise = lcg_noise(12345)
    lowpassed = 0.0
    out = []
    for i in range(count):
        t = i / RATE
        # Body: a bright partial that fades fast over a lower one that lingers a little.
        body = (math.sin(2 * math.pi * 2400 * t) * math.exp(-t / 0.006)
                + 0.5 * math.sin(2 * math.pi * 1200 * t) * math.exp(-t / 0.012))
        # Transient: 1.5 ms of one-pole low-passed noise, the "contact" of the tap.
        lowpassed += 0.35 * (next(noise) - lowpassed)
        transient = lowpassed * math.exp(-t / 0.0015) * 0.8
        # A 0.3 ms rise and a 5 ms fade keep both ends free of steps (which would pop).
        envelope = min(1.0, t / 0.0003) * min(1.0, (LENGTH_S - t) / 0.005)
        out.append((body + transient) * envelope)
    peak = max(abs(s) for s in out)
    return [s * PEAK / peak for s in out]


def write_wav(path, samples):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds", "click.wav")
    write_wav(path, click_samples())
    print("wrote " + os.path.normpath(path))


if __name__ == "__main__":
    main()
