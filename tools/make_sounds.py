#!/usr/bin/env python3
"""Writes the game's sound effects into assets/sounds/, synthesized from scratch.

Every sound is a few lines of signal maths: sines, noise from a fixed-seed generator, one-pole
and resonant (biquad) filters and envelopes. The voices of the enemies are formant-style: a
buzzing pulse train with a pitch contour, shaped by three vowel resonances, so they read as a
grunt, a growl or a wail without being words. Loops are cross-faded end into start, so they
repeat without a click.

Each sound is a mono 16-bit 44.1 kHz WAV file, sounds/<snake_name>.wav, with an AudioClip asset
sounds/<Name>.json naming it. The click has its own generator (make_click_sound.py).

Usage: tools/make_sounds.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import json
import math
import os
import re
import sys

from make_click_sound import RATE, write_wav  # one WAV writer for every generated sound

TAU = 2 * math.pi


# --- building blocks -----------------------------------------------------------------------------

class Noise:
    """Uniform noise in -1..1 from a 32-bit linear congruential generator (repeatable)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0

    def uniform(self, low, high):
        return low + (high - low) * (self.next() + 1.0) * 0.5


class OnePole:
    """One-pole low-pass; `highpass()` gives the input minus the low-passed part."""

    def __init__(self, cutoff):
        self.set(cutoff)
        self.y = 0.0

    def set(self, cutoff):
        self.a = 1.0 - math.exp(-TAU * cutoff / RATE)

    def lowpass(self, x):
        self.y += self.a * (x - self.y)
        return self.y

    def highpass(self, x):
        return x - self.lowpass(x)


class BandPass:
    """Resonant band-pass biquad (constant peak gain); the centre may move every sample."""

    def __init__(self, centre, q):
        self.q = q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(centre)

    def set(self, centre):
        w = TAU * min(centre, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * self.q)
        a0 = 1 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0

    def __call__(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def count_of(seconds):
    return int(RATE * seconds)


def edges(t, length, rise=0.002, fall=0.01):
    """A short rise and fall keep both ends of a sound free of steps (which would pop)."""
    return min(1.0, t / rise) * min(1.0, max(0.0, length - t) / fall)


def decay(t, time_constant):
    return math.exp(-t / time_constant)


def lerp(a, b, f):
    return a + (b - a) * f


def normalised(samples, peak):
    loudest = max(abs(s) for s in samples) or 1.0
    return [s * peak / loudest for s in samples]


def looped(samples, fade_seconds):
    """Folds the last `fade_seconds` over the first ones with an equal-power cross-fade: the
    end of the returned loop runs on into its own start."""
    fade = count_of(fade_seconds)
    body = samples[:len(samples) - fade]
    tail = samples[len(samples) - fade:]
    for i in range(fade):
        f = i / fade
        body[i] = body[i] * math.sin(f * math.pi / 2) + tail[i] * math.cos(f * math.pi / 2)
    return body


def mix(length, *layers):
    """Sums (start_seconds, samples) layers into one buffer `length` seconds long."""
    out = [0.0] * count_of(length)
    for start, samples in layers:
        offset = count_of(start)
        for i, s in enumerate(samples):
            if offset + i < len(out):
                out[offset + i] += s
    return out


# --- tape, throws and snaps ----------------------------------------------------------------------

def tape_pull(length, seed):
    """Tape peeling off its roll: a dense crackle of tiny releases through a hissing band, the
    rate of release swelling as the pull speeds up and easing off at the end."""
    noise = Noise(seed)
    hiss = BandPass(3200, 1.2)
    body = BandPass(900, 2.0)
    tone = OnePole(6000)
    crackle_left = 0
    crackle = 0.0
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        f = t / length
        speed = math.sin(math.pi * min(1.0, f * 1.15)) ** 0.6
        # Releases come at 400-1400 a second; each is a tiny decaying spike of random sign.
        if crackle_left <= 0:
            rate = 400 + 1000 * speed
            crackle_left = int(RATE / rate * noise.uniform(0.3, 1.7))
            crackle = noise.next()
        crackle_left -= 1
        crackle *= 0.82
        n = noise.next()
        s = 0.9 * body(crackle * 3.0) + 0.25 * hiss(n) * speed + 0.35 * crackle
        out.append(tone.lowpass(s) * speed * edges(t, length, 0.004, 0.03))
    return normalised(out, 0.6)


def throw():
    """A whoosh: noise through a band that sweeps up as the sheet leaves the hand and down as it
    flies off."""
    length = 0.32
    noise = Noise(7)
    band = BandPass(500, 2.5)
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        f = t / length
        band.set(450 + 1700 * math.sin(math.pi * f ** 0.7))
        swell = math.sin(math.pi * f ** 0.6) ** 2
        out.append(band(noise.next()) * swell * edges(t, length, 0.005, 0.02))
    return normalised(out, 0.55)


def snap(length, partials, knock_cutoff, knock_time, seed, peak):
    """A hit: a filtered-noise knock over damped resonances (frequency, level, decay seconds)."""
    noise = Noise(seed)
    knock = OnePole(knock_cutoff)
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        s = knock.lowpass(noise.next()) * decay(t, knock_time) * 2.0
        for frequency, level, time_constant in partials:
            s += level * math.sin(TAU * frequency * t) * decay(t, time_constant)
        out.append(s * edges(t, length, 0.0005, 0.02))
    return normalised(out, peak)


def snap_wood():
    return snap(0.22, [(190, 1.0, 0.035), (410, 0.7, 0.025), (870, 0.45, 0.015), (1630, 0.2, 0.008)],
                2500, 0.006, 11, 0.75)


def snap_metal():
    # Inharmonic partials that ring on: a small steel plate.
    return snap(0.45, [(523, 0.8, 0.12), (1347, 0.6, 0.09), (2213, 0.45, 0.07), (3468, 0.3, 0.05),
                       (4590, 0.15, 0.03)], 6000, 0.003, 13, 0.65)


def snap_flesh():
    """A wet slap: a low thump that drops in pitch under a squelch of low-passed noise."""
    length = 0.24
    noise = Noise(17)
    squelch = BandPass(700, 1.5)
    phase = 0.0
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        phase += TAU * lerp(140, 60, min(1.0, t / 0.12)) / RATE
        thump = math.sin(phase) * decay(t, 0.05)
        squelch.set(lerp(1200, 350, min(1.0, t / 0.1)))
        wet = squelch(noise.next()) * decay(t, 0.03) * 2.5
        out.append((thump + wet) * edges(t, length, 0.0008, 0.03))
    return normalised(out, 0.75)


# --- loops ---------------------------------------------------------------------------------------

def electric_hum():
    """Mains hum with a buzzing edge and a slow flutter; 0.5 s that loops."""
    length, fade = 0.5, 0.05
    noise = Noise(19)
    fizz = BandPass(5000, 1.0)
    out = []
    for i in range(count_of(length + fade)):
        t = i / RATE
        fundamental = math.sin(TAU * 100 * t)
        # A soft-clipped copy carries the odd harmonics that make it buzz rather than whistle.
        buzz = math.tanh(3.0 * math.sin(TAU * 50 * t)) * 0.35
        harmonics = 0.4 * math.sin(TAU * 200 * t) + 0.25 * math.sin(TAU * 300 * t + 0.7)
        flutter = 0.8 + 0.2 * math.sin(TAU * 6 * t)
        sparks = fizz(noise.next()) * 0.12 * (0.5 + 0.5 * math.sin(TAU * 100 * t)) ** 8
        out.append((fundamental + buzz + harmonics) * flutter + sparks)
    return normalised(looped(out, fade), 0.5)


def electric_zap(length, seed, pitch):
    """A spark: bursts of bright noise gated on and off at random, over a buzz that falls in
    pitch as the arc dies."""
    noise = Noise(seed)
    fizz = BandPass(4200, 0.9)
    gate_left = 0
    gate = 1.0
    phase = 0.0
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        f = t / length
        if gate_left <= 0:
            gate_left = int(RATE * noise.uniform(0.002, 0.012))
            gate = 1.0 if noise.next() > -0.3 else 0.15
        gate_left -= 1
        phase += TAU * lerp(pitch, pitch * 0.5, f) / RATE
        buzz = math.tanh(4.0 * math.sin(phase)) * 0.4
        s = (fizz(noise.next()) * 1.6 + buzz) * gate * decay(t, length * 0.45)
        out.append(s * edges(t, length, 0.001, 0.02))
    return normalised(out, 0.6)


def electric_start():
    """The charge-up of an electric tape: a hum that climbs in pitch and loudness, then a zap."""
    length = 0.7
    charge = []
    for i in range(count_of(0.5)):
        t = i / RATE
        f = t / 0.5
        pitch = lerp(80, 420, f * f)
        charge.append((math.tanh(2.5 * math.sin(TAU * pitch * t)) * 0.5 + 0.25 * math.sin(TAU * 2 * pitch * t))
                      * f * edges(t, 0.5, 0.01, 0.005))
    return normalised(mix(length, (0.0, charge), (0.48, electric_zap(0.22, 23, 160))), 0.6)


def balloon_inflate():
    """Air rushing into a balloon: a hiss whose band climbs as the skin stretches, with a
    rubbery squeak rising beneath it."""
    length = 0.8
    noise = Noise(29)
    band = BandPass(600, 1.8)
    phase = 0.0
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        f = t / length
        band.set(lerp(600, 2600, f))
        phase += TAU * lerp(220, 520, f) / RATE
        squeak = math.sin(phase + 0.6 * math.sin(TAU * 9 * t)) * 0.18 * f
        hiss = band(noise.next()) * (0.4 + 0.6 * f)
        out.append((hiss + squeak) * edges(t, length, 0.02, 0.05))
    return normalised(out, 0.5)


def balloon_release():
    """A balloon let go: a soft rubbery boing, a tone that bends up and settles with a wobble."""
    length = 0.35
    phase = 0.0
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        pitch = 260 + 140 * (1 - decay(t, 0.04)) + 25 * math.sin(TAU * 14 * t) * decay(t, 0.12)
        phase += TAU * pitch / RATE
        out.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * decay(t, 0.11) * edges(t, length, 0.003, 0.03))
    return normalised(out, 0.55)


def chainsaw():
    """A two-stroke engine at working revs: a harsh pulse train that wobbles in pitch over the
    rasp of the chain; 0.8 s that loops."""
    length, fade = 0.8, 0.1
    noise = Noise(23)
    rasp = BandPass(2600, 1.5)
    tone = OnePole(3500)
    phase = 0.0
    out = []
    for i in range(count_of(length + fade)):
        t = i / RATE
        frequency = 105 + 6 * math.sin(TAU * 3.5 * t) + 3 * math.sin(TAU * 11 * t)
        phase = (phase + frequency / RATE) % 1.0
        # Each firing: a sharp pulse that rings down within its cycle.
        firing = math.exp(-phase * 7.0) * 2.0 - 0.6
        chain = rasp(noise.next()) * (0.6 + 0.4 * math.exp(-phase * 4.0))
        out.append(math.tanh(1.6 * tone.lowpass(firing + 0.5 * chain)))
    return normalised(looped(out, fade), 0.5)


def footsteps():
    """Two steps a second on grass: a soft heel thud under a short crunch; 1 s that loops."""
    length = 1.0
    steps = []
    for index, start in enumerate((0.02, 0.52)):
        noise = Noise(29 + index)
        crunch = BandPass(2200 + 500 * index, 0.9)
        step_length = 0.2
        samples = []
        for i in range(count_of(step_length)):
            t = i / RATE
            thud = math.sin(TAU * (75 + 10 * index) * t) * decay(t, 0.03)
            # The crunch comes in a few grains as the foot rolls from heel to toe.
            grains = decay(t, 0.02) + 0.6 * decay(max(0.0, t - 0.045), 0.015) * (t > 0.045)
            samples.append((thud + 0.8 * crunch(noise.next()) * grains) * edges(t, step_length, 0.001, 0.05))
        steps.append((start, samples))
    return normalised(mix(length, *steps), 0.6)


# --- enemy voices --------------------------------------------------------------------------------

VOWELS = {  # three formants (Hz) of a few vowels, from a deep male voice
    "a": (700, 1150, 2600),
    "o": (520, 850, 2500),
    "u": (340, 780, 2400),
    "e": (480, 1750, 2550),
    "ae": (650, 1500, 2500),
}


def voice(length, pitch, vowel, loudness, seed, growl=0.0, breath=0.08):
    """A formant voice. `pitch`, `vowel` and `loudness` are functions of the time fraction 0..1;
    `vowel` returns three formant frequencies. `growl` roughens the pulse train (anger)."""
    noise = Noise(seed)
    formants = [BandPass(f, q) for f, q in zip(VOWELS["a"], (6.0, 8.0, 10.0))]
    levels = (1.0, 0.6, 0.25)
    phase = 0.0
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        f = t / length
        jitter = 1.0 + 0.01 * noise.next()
        frequency = pitch(f) * (1.0 + 0.015 * math.sin(TAU * 5.5 * t)) * jitter
        phase = (phase + frequency / RATE) % 1.0
        # A glottal-like pulse: a quick open and a slower close each cycle.
        source = (phase / 0.6 if phase < 0.6 else (1.0 - phase) / 0.4) - 0.5
        source = source ** 3 * 4.0
        if growl:
            # Roughness: the pulses come in uneven strengths, as a strained throat does.
            source *= 1.0 + growl * math.sin(TAU * frequency * 0.5 * t) * (0.7 + 0.3 * noise.next())
        source += breath * noise.next()
        if i % 32 == 0:
            for band, centre in zip(formants, vowel(f)):
                band.set(centre)
        s = sum(level * band(source) for band, level in zip(formants, levels))
        out.append(s * loudness(f) * edges(t, length, 0.01, 0.04))
    return out


def vowel_glide(first, second, start=0.0, end=1.0):
    a, b = VOWELS[first], VOWELS[second]

    def at(f):
        g = min(1.0, max(0.0, (f - start) / (end - start)))
        return tuple(lerp(x, y, g) for x, y in zip(a, b))
    return at


def swell(attack, release):
    return lambda f: min(1.0, f / attack) * min(1.0, (1.0 - f) / release)


def grunts(length, count, pitch_base, vowels, seed):
    """Short effortful grunts in a row, each rising and falling a little in pitch."""
    layers = []
    span = length / count
    for k in range(count):
        noise = Noise(seed + k)
        grunt_length = span * noise.uniform(0.6, 0.85)
        base = pitch_base * noise.uniform(0.9, 1.15)
        samples = voice(grunt_length, lambda f, b=base: b * (1.0 + 0.25 * math.sin(math.pi * f)),
                        vowel_glide(vowels[k % len(vowels)], "u", 0.5, 1.0), swell(0.15, 0.4),
                        seed + 100 + k, growl=0.3, breath=0.15)
        layers.append((k * span, samples))
    return mix(length, *layers)


def enemy_anger_1():
    return normalised(voice(0.7, lambda f: lerp(105, 150, math.sin(math.pi * min(1.0, f * 1.3))),
                            vowel_glide("o", "a", 0.0, 0.4), swell(0.1, 0.3), 31, growl=0.8), 0.7)


def enemy_anger_2():
    # Two barks, the second higher: "rah-RAH".
    first = voice(0.25, lambda f: lerp(130, 110, f), vowel_glide("ae", "a"), swell(0.15, 0.35), 33, growl=0.7)
    second = voice(0.4, lambda f: lerp(150, 120, f ** 2), vowel_glide("ae", "o"), swell(0.1, 0.4), 34, growl=0.9)
    return normalised(mix(0.7, (0.0, first), (0.28, second)), 0.7)


def enemy_struggle_1():
    return normalised(grunts(0.7, 3, 140, ["e", "a", "e"], 41), 0.6)


def enemy_struggle_2():
    return normalised(grunts(0.75, 4, 160, ["a", "o", "ae", "a"], 47), 0.6)


def enemy_hit_1():
    # "Oof": breath forced out, pitch dropping.
    return normalised(voice(0.28, lambda f: lerp(210, 120, f), vowel_glide("u", "o", 0.0, 0.5),
                            swell(0.05, 0.6), 51, growl=0.4, breath=0.3), 0.7)


def enemy_hit_2():
    # "Agh": a sharper, higher yelp.
    return normalised(voice(0.3, lambda f: lerp(260, 170, f ** 0.7), vowel_glide("ae", "a", 0.0, 0.6),
                            swell(0.04, 0.5), 53, growl=0.5, breath=0.2), 0.7)


def enemy_death_1():
    # A long falling wail that closes from "ah" to "oo" as it fades.
    return normalised(voice(0.95, lambda f: lerp(230, 85, f ** 0.8), vowel_glide("a", "u", 0.2, 1.0),
                            lambda f: min(1.0, f / 0.08) * (1.0 - f) ** 1.5, 61, growl=0.3), 0.7)


def enemy_death_2():
    # A shout cut off, then a last sigh.
    shout = voice(0.35, lambda f: lerp(190, 240, math.sin(math.pi * f)), vowel_glide("o", "a"),
                  swell(0.1, 0.3), 63, growl=0.6)
    sigh = voice(0.5, lambda f: lerp(120, 80, f), vowel_glide("a", "u"), lambda f: 0.5 * (1.0 - f) ** 2,
                 64, growl=0.2, breath=0.35)
    return normalised(mix(0.9, (0.0, shout), (0.4, sigh)), 0.7)


# --- rewards -------------------------------------------------------------------------------------

def bell(frequency, length, time_constant, brightness=0.35):
    """A soft bell: the tone with a quieter octave and twelfth, each dying faster."""
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        s = (math.sin(TAU * frequency * t) * decay(t, time_constant)
             + brightness * math.sin(TAU * 2 * frequency * t) * decay(t, time_constant * 0.5)
             + 0.5 * brightness * math.sin(TAU * 3 * frequency * t) * decay(t, time_constant * 0.3))
        out.append(s * edges(t, length, 0.001, 0.02))
    return out


def coin():
    # The classic two-note chime: a short B, then a ringing E a fourth above.
    return normalised(mix(0.4, (0.0, bell(987.8, 0.08, 0.05)), (0.07, bell(1318.5, 0.33, 0.12))), 0.6)


def confetti():
    """A party popper: a soft pop, then a shower of tiny bright glints and paper rustle."""
    length = 0.8
    noise = Noise(71)
    pop_band = BandPass(900, 1.0)
    rustle_band = BandPass(5000, 0.8)
    out = []
    for i in range(count_of(length)):
        t = i / RATE
        pop = pop_band(noise.next()) * decay(t, 0.012) * 3.0
        rustle = rustle_band(noise.next()) * 0.25 * math.sin(math.pi * min(1.0, t / length)) * (t > 0.03)
        out.append(pop + rustle)
    layers = [(0.0, out)]
    for k in range(14):
        start = 0.04 + noise.uniform(0.0, 0.6)
        layers.append((start, [s * noise.uniform(0.15, 0.35) for s in
                               bell(noise.uniform(2200, 5200), 0.09, 0.025, 0.1)]))
    mixed = mix(length, *layers)
    return normalised([s * edges(i / RATE, length, 0.001, 0.1) for i, s in enumerate(mixed)], 0.6)


def win():
    """A rising major arpeggio into a held chord, on mellow square-ish tones."""
    notes = [(0.0, 523.3), (0.12, 659.3), (0.24, 784.0), (0.36, 1046.5)]
    length = 1.3

    def tone(frequency, start):
        hold = length - start
        samples = []
        for i in range(count_of(hold)):
            t = i / RATE
            # Odd harmonics (a rounded square) with a gentle vibrato once the chord settles.
            vibrato = 1.0 + 0.004 * math.sin(TAU * 5 * t) * min(1.0, t / 0.4)
            p = TAU * frequency * vibrato * t
            s = math.sin(p) + 0.3 * math.sin(3 * p) + 0.12 * math.sin(5 * p)
            samples.append(s * (0.55 + 0.45 * decay(t, 0.08)) * decay(t, 0.9) * edges(t, hold, 0.003, 0.25))
        return samples
    return normalised(mix(length, *[(start, tone(f, start)) for start, f in notes]), 0.6)


SOUNDS = [
    ("TapePullShort", lambda: tape_pull(0.25, 3)),
    ("TapePullMedium", lambda: tape_pull(0.5, 4)),
    ("TapePullLong", lambda: tape_pull(0.9, 5)),
    ("Throw", throw),
    ("SnapWood", snap_wood),
    ("SnapMetal", snap_metal),
    ("SnapFlesh", snap_flesh),
    ("ElectricHum", electric_hum),
    ("ElectricStart", electric_start),
    ("ElectricZap1", lambda: electric_zap(0.18, 31, 140)),
    ("ElectricZap2", lambda: electric_zap(0.26, 37, 110)),
    ("BalloonInflate", balloon_inflate),
    ("BalloonRelease", balloon_release),
    ("EnemyAnger1", enemy_anger_1),
    ("EnemyAnger2", enemy_anger_2),
    ("EnemyStruggle1", enemy_struggle_1),
    ("EnemyStruggle2", enemy_struggle_2),
    ("EnemyHit1", enemy_hit_1),
    ("EnemyHit2", enemy_hit_2),
    ("EnemyDeath1", enemy_death_1),
    ("EnemyDeath2", enemy_death_2),
    ("Coin", coin),
    ("Confetti", confetti),
    ("Win", win),
    ("Chainsaw", chainsaw),
    ("Footsteps", footsteps),
]


def file_name(name):
    """TapePullShort -> tape_pull_short, EnemyAnger1 -> enemy_anger_1."""
    return re.sub(r"(?<=[a-z])(?=[A-Z0-9])", "_", name).lower()


def write_sounds(sounds, what):
    """Writes each (name, make) of `sounds` as sounds/<file name>.wav with its clip asset
    sounds/<name>.json under the asset root given on the command line (default: ../assets)."""
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    folder = os.path.join(assets, "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, make in sounds:
        relative = "sounds/" + file_name(name) + ".wav"
        write_wav(os.path.join(assets, relative), make())
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump({"type": "AudioClip", "fields": {"file": relative}}, f)
            f.write("\n")
    print("wrote %d %s into %s" % (len(sounds), what, os.path.normpath(folder)))


def main():
    write_sounds(SOUNDS, "sounds")


if __name__ == "__main__":
    main()
