#!/usr/bin/env python3
"""Writes the characters' animation clips and animator graphs into assets/anim/, from scratch.

Every clip is a few lines of maths over one 11-bone humanoid (hips, spine, head, two arms of two
bones, two legs of two bones) standing in its bind pose with the arms hanging and +z forward.
Rotations are Euler degrees relative to the bind pose (positive x tips a bone's lower end
backwards, positive y turns it to the right, positive z rolls it to the left); the hips also carry
an offset from their bind position. Each clip is sampled at a fixed rate, so the files are the
same on every run.

Clips are written as anim/clips/<Name>.clip and graphs as anim/<Character>.controller, both JSON
text (the format is in docs/animation.md); the extensions keep them apart from scene files.

Usage: tools/make_anim_clips.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import json
import math
import os
import sys

BONES = ["Hips", "Spine", "Head", "LeftArm", "LeftForeArm", "RightArm", "RightForeArm",
         "LeftUpLeg", "LeftLeg", "RightUpLeg", "RightLeg"]
UPPER = ["Spine", "Head", "LeftArm", "LeftForeArm", "RightArm", "RightForeArm"]
LOWER = ["Hips", "LeftUpLeg", "LeftLeg", "RightUpLeg", "RightLeg"]
RATE = 15  # keys a second: smooth enough under spherical interpolation, small files

TAU = 2 * math.pi


def wave(t, period, phase=0.0):
    return math.sin(TAU * (t / period + phase))


def pulse(t, start, length):
    """0 outside [start, start + length], a smooth bump up to 1 inside."""
    if t < start or t > start + length:
        return 0.0
    return math.sin(math.pi * (t - start) / length)


def ramp(t, start, length):
    """0 before start, easing to 1 over length, 1 after."""
    if t <= start:
        return 0.0
    if t >= start + length:
        return 1.0
    x = (t - start) / length
    return x * x * (3 - 2 * x)


def clip(name, length, pose, loop=True, events=(), rate=RATE):
    """Samples pose(t) -> ({bone: (x, y, z)}, (dx, dy, dz)) over the clip."""
    frames = max(2, int(round(length * rate)))
    times = [length * i / frames for i in range(frames + (0 if loop else 1))]
    tracks = {}
    root = []
    for t in times:
        rotations, offset = pose(t)
        for bone, euler in rotations.items():
            tracks.setdefault(bone, []).append([round(t, 4)] + [round(v, 2) for v in euler])
        root.append([round(t, 4)] + [round(v, 4) for v in offset])
    data = {"name": name, "length": length, "loop": loop,
            "tracks": [{"bone": b, "keys": tracks[b]} for b in BONES if b in tracks]}
    if any(any(v != 0 for v in k[1:]) for k in root):
        data["root"] = root
    if events:
        data["events"] = [{"time": t, "function": f} for t, f in events]
    return name, data


def still(**bones):
    return {b: bones.get(b, (0, 0, 0)) for b in BONES}


# --- shared pieces -----------------------------------------------------------------------------

def breathe(t, depth=1.0):
    return (1.5 * depth * wave(t, 3.0), 0, 0)


def guard(t):
    """Fists up in front of the chin, a boxer's bounce."""
    b = 3 * wave(t, 0.6)
    return {"LeftArm": (-60 + b, 0, -10), "LeftForeArm": (-90, 0, 0),
            "RightArm": (-55 - b, 0, 10), "RightForeArm": (-95, 0, 0)}


def sit(t, legSwing=0.0):
    s = legSwing * wave(t, 1.2)
    return {"LeftUpLeg": (-90, 0, -5), "LeftLeg": (85 + s, 0, 0),
            "RightUpLeg": (-90, 0, 5), "RightLeg": (85 - s, 0, 0)}, (0, -0.45, -0.1)


# --- the enemy's idle set, one clip per IdleAnimation value, in enum order --------------------------

def hip_hop(t):
    r = still(Spine=(5 + 4 * wave(t, 0.5), 8 * wave(t, 1.0), 0), Head=(10 * wave(t, 0.5), 0, 0),
              LeftArm=(-40 + 25 * wave(t, 0.5), 0, -20), LeftForeArm=(-70, 0, 0),
              RightArm=(-40 - 25 * wave(t, 0.5), 0, 20), RightForeArm=(-70, 0, 0),
              LeftUpLeg=(-15 + 10 * wave(t, 0.5), 0, 0), LeftLeg=(25 + 10 * wave(t, 0.5), 0, 0),
              RightUpLeg=(-15 + 10 * wave(t, 0.5), 0, 0), RightLeg=(25 + 10 * wave(t, 0.5), 0, 0))
    return r, (0.08 * wave(t, 2.0), -0.08 + 0.05 * wave(t, 0.5), 0)


def lead_jab(t, both=False):
    r = still(Spine=(8, -15, 0), Head=(-5, 10, 0), **guard(t),
              LeftUpLeg=(-10, 0, -5), LeftLeg=(15, 0, 0), RightUpLeg=(5, 0, 5), RightLeg=(10, 0, 0))
    left = pulse(t, 0.3, 0.3)
    r["LeftArm"] = (-60 - 30 * left, 0, -10)
    r["LeftForeArm"] = (-90 + 85 * left, 0, 0)
    if both:
        right = pulse(t, 0.9, 0.3)
        r["RightArm"] = (-55 - 35 * right, 0, 10)
        r["RightForeArm"] = (-95 + 90 * right, 0, 0)
        r["Spine"] = (8, -15 + 30 * right, 0)
    return r, (0, -0.05 + 0.02 * wave(t, 0.6), 0)


def push_up(t):
    d = 0.5 + 0.5 * wave(t, 1.4)
    r = still(Hips=(85, 0, 0), Spine=(0, 0, 0), Head=(-70, 0, 0),
              LeftArm=(-85 + 40 * d, 0, -20), LeftForeArm=(-80 * d, 0, 0),
              RightArm=(-85 + 40 * d, 0, 20), RightForeArm=(-80 * d, 0, 0))
    return r, (0, -0.75 - 0.15 * d, 0)


def sitting(t):
    legs, offset = sit(t)
    r = still(Spine=breathe(t), Head=(5 * wave(t, 4.0), 10 * wave(t, 6.0), 0),
              LeftArm=(-30, 0, -10), LeftForeArm=(-40, 0, 0), RightArm=(-30, 0, 10), RightForeArm=(-40, 0, 0), **legs)
    return r, offset


def look_around(t):
    return still(Spine=(0, 15 * wave(t, 4.0), 0), Head=(5 * wave(t, 2.0), 55 * wave(t, 4.0), 0),
                 LeftArm=(0, 0, -5), RightArm=(0, 0, 5)), (0, 0, 0)


def talking(t):
    g = pulse(t % 1.5, 0.2, 0.9)
    return still(Spine=breathe(t), Head=(6 * wave(t, 0.4), 10 * wave(t, 3.0), 0),
                 RightArm=(-30 * g, 0, 10 + 15 * g), RightForeArm=(-60 * g, 0, 0),
                 LeftArm=(-15 * pulse(t % 1.5, 0.6, 0.8), 0, -10), LeftForeArm=(-40, 0, 0)), (0, 0, 0)


def rapping(t):
    beat = wave(t, 0.5)
    return still(Spine=(6 + 3 * beat, 0, 0), Head=(12 * beat, 0, 0),
                 RightArm=(-70 + 20 * beat, 0, 20), RightForeArm=(-60 - 20 * beat, 0, 0),
                 LeftArm=(-10, 0, -5), LeftForeArm=(-30, 0, 0),
                 LeftUpLeg=(-8 - 6 * beat, 0, 0), LeftLeg=(12 + 8 * beat, 0, 0),
                 RightUpLeg=(-8 - 6 * beat, 0, 0), RightLeg=(12 + 8 * beat, 0, 0)), (0, -0.03 + 0.02 * beat, 0)


def joyful_jump(t):
    air = pulse(t, 0.35, 0.5)
    crouch = pulse(t, 0.0, 0.35) + pulse(t, 0.85, 0.35)
    return still(Spine=(10 * crouch, 0, 0), Head=(-15 * air, 0, 0),
                 LeftArm=(-160 * air, 0, -30 * air), RightArm=(-160 * air, 0, 30 * air),
                 LeftUpLeg=(-40 * crouch - 20 * air, 0, 0), LeftLeg=(60 * crouch + 40 * air, 0, 0),
                 RightUpLeg=(-40 * crouch - 20 * air, 0, 0), RightLeg=(60 * crouch + 40 * air, 0, 0)), \
        (0, -0.25 * crouch + 0.6 * air, 0)


def backflip(t):
    spin = 360 * ramp(t, 0.4, 0.7)
    air = pulse(t, 0.4, 0.7)
    crouch = pulse(t, 0.0, 0.4) + pulse(t, 1.1, 0.4)
    return still(Hips=(-spin, 0, 0), Spine=(10 * crouch, 0, 0),
                 LeftArm=(-170 * air, 0, -10), RightArm=(-170 * air, 0, 10),
                 LeftUpLeg=(-40 * crouch - 80 * air, 0, 0), LeftLeg=(60 * crouch + 100 * air, 0, 0),
                 RightUpLeg=(-40 * crouch - 80 * air, 0, 0), RightLeg=(60 * crouch + 100 * air, 0, 0)), \
        (0, -0.25 * crouch + 0.9 * air, -0.2 * air)


def breakdance(t):
    spin = 360 * (t / 2.0)
    return still(Hips=(70, spin, 0), Spine=(0, 0, 0), Head=(-60, 0, 0),
                 LeftArm=(-90, 0, -40), LeftForeArm=(0, 0, 0), RightArm=(-90, 0, 40), RightForeArm=(0, 0, 0),
                 LeftUpLeg=(-30 + 40 * wave(t, 1.0), 0, -50), LeftLeg=(10, 0, 0),
                 RightUpLeg=(-30 - 40 * wave(t, 1.0), 0, 50), RightLeg=(10, 0, 0)), (0, -0.7, 0)


def twirl(t):
    spin = 360 * (t / 1.5)
    return still(Hips=(0, spin, 0), Head=(-10, 0, 0),
                 LeftArm=(0, 0, -85), LeftForeArm=(0, 0, -10), RightArm=(0, 0, 85), RightForeArm=(0, 0, 10),
                 LeftUpLeg=(0, 0, -8), RightUpLeg=(-20, 0, 15), RightLeg=(40, 0, 0)), (0, 0.03 * wave(t, 0.75), 0)


def playful_sitting(t):
    legs, offset = sit(t, legSwing=35)
    return still(Spine=(-10 + 4 * wave(t, 1.2), 0, 6 * wave(t, 2.4)), Head=(0, 0, 12 * wave(t, 2.4)),
                 LeftArm=(20, 0, -25), RightArm=(20, 0, 25), **legs), offset


def head_hit(t):
    hit = pulse(t % 2.0, 0.2, 0.4)
    return still(Spine=(-15 * hit, 0, 0), Head=(-35 * hit, 0, 10 * hit),
                 RightArm=(-100 - 40 * hit, 0, 40), RightForeArm=(-110, 0, 0),
                 LeftArm=(-10 * hit, 0, -20 * hit), LeftUpLeg=(10 * hit, 0, 0), RightUpLeg=(-10 * hit, 0, 0)), \
        (0, 0, -0.1 * hit)


def robot_dance(t):
    # Snaps between held poses: the keys hold each pose, then switch within one key step.
    step = int(t / 0.5) % 4
    poses = [(-90, 0, -90, 0), (0, -90, 0, -90), (-90, -90, 0, 0), (0, 0, -90, -90)]
    la, lf, ra, rf = poses[step]
    head = [20, -20, 0, 0][step]
    return still(Head=(0, head, 0), LeftArm=(la, 0, -10), LeftForeArm=(lf, 0, 0),
                 RightArm=(ra, 0, 10), RightForeArm=(rf, 0, 0)), (0, 0, 0)


def high_kick(t):
    kick = pulse(t, 0.5, 0.6)
    return still(Spine=(-20 * kick, 0, 0), Head=(10 * kick, 0, 0), **guard(t),
                 RightUpLeg=(-110 * kick, 0, 0), RightLeg=(20 * (1 - kick), 0, 0),
                 LeftUpLeg=(10 * kick, 0, 0), LeftLeg=(15, 0, 0)), (0, -0.05, 0)


def threatening(t):
    shake = wave(t, 0.25)
    return still(Spine=(15, 0, 0), Head=(-15, 0, 0), RightArm=(-80 + 10 * shake, 0, 10), RightForeArm=(-60, 0, 0),
                 LeftArm=(-20, 0, -15), LeftForeArm=(-60, 0, 0), LeftUpLeg=(-15, 0, 0), LeftLeg=(20, 0, 0),
                 RightUpLeg=(10, 0, 0)), (0, -0.05, 0.05)


def yelling_out(t):
    y = pulse(t % 2.0, 0.2, 1.4)
    return still(Spine=(-15 * y, 0, 0), Head=(-30 * y, 0, 0), LeftArm=(-20 * y, 0, -60 * y),
                 RightArm=(-20 * y, 0, 60 * y), LeftForeArm=(-20, 0, 0), RightForeArm=(-20, 0, 0)), (0, 0, 0)


def yellin(t):
    y = pulse(t % 1.6, 0.1, 1.2)
    return still(Spine=(20 * y, 0, 0), Head=(-10 * y, 0, 0),
                 LeftArm=(-100, 0, -30), LeftForeArm=(-120, 0, 0), RightArm=(-100, 0, 30), RightForeArm=(-120, 0, 0),
                 LeftUpLeg=(-10, 0, 0), LeftLeg=(15, 0, 0)), (0, 0, 0.05 * y)


def chest_thump(t):
    left = pulse(t % 0.8, 0.0, 0.35)
    right = pulse(t % 0.8, 0.4, 0.35)
    return still(Spine=(-8, 0, 0), Head=(-12, 0, 0),
                 LeftArm=(-50 - 20 * left, 30, -5), LeftForeArm=(-110, 0, 0),
                 RightArm=(-50 - 20 * right, -30, 5), RightForeArm=(-110, 0, 0)), (0, 0, 0)


def battlecry(t):
    up = ramp(t, 0.0, 0.5) * (1 - ramp(t, 2.0, 0.5))
    return still(Spine=(-20 * up, 0, 0), Head=(-35 * up, 0, 0),
                 LeftArm=(-170 * up, 0, -20), LeftForeArm=(-20 * up, 0, 0),
                 RightArm=(-170 * up, 0, 20), RightForeArm=(-20 * up, 0, 0),
                 LeftUpLeg=(-5, 0, -10), RightUpLeg=(-5, 0, 10)), (0, -0.05 * up, 0)


IDLES = [
    ("HipHopDancing", 2.0, hip_hop), ("LeadJab", 1.2, lead_jab), ("LeadJab2", 1.5, lambda t: lead_jab(t, True)),
    ("PushUp", 2.8, push_up), ("Sitting", 12.0, sitting), ("LookAround", 4.0, look_around),
    ("Talking", 3.0, talking), ("Rapping", 2.0, rapping), ("JoyfulJump", 1.2, joyful_jump),
    ("Backflip", 1.5, backflip), ("Brakedance", 2.0, breakdance), ("Twirl", 1.5, twirl),
    ("PlayfulSitting", 2.4, playful_sitting), ("HeadHit", 2.0, head_hit), ("RobotDance", 2.0, robot_dance),
    ("HighKick", 1.6, high_kick), ("Threatening", 1.0, threatening), ("YellingOut", 2.0, yelling_out),
    ("Yellin", 1.6, yellin), ("StandingTauntChestThump", 1.6, chest_thump),
    ("StandingTauntBattlecry", 3.0, battlecry),
]


# --- moves ------------------------------------------------------------------------------------

def walk(t, period=1.0, arms=25):
    s = wave(t, period)
    knee_l = max(0.0, wave(t, period, 0.25)) * 45
    knee_r = max(0.0, -wave(t, period, 0.25)) * 45
    return still(Spine=(4, 5 * s, 0), Head=(-4, -4 * s, 0),
                 LeftArm=(arms * s, 0, -5), LeftForeArm=(-20, 0, 0), RightArm=(-arms * s, 0, 5), RightForeArm=(-20, 0, 0),
                 LeftUpLeg=(-30 * s, 0, 0), LeftLeg=(knee_l, 0, 0), RightUpLeg=(30 * s, 0, 0), RightLeg=(knee_r, 0, 0)), \
        (0, 0.03 * abs(wave(t, period)) - 0.02, 0)


def attack(t):
    # Wind up, swing both fists down at the player, recover; the hit lands at the swing's end.
    wind = pulse(t, 0.0, 0.5)
    swing = pulse(t, 0.3, 0.4)
    return still(Spine=(-15 * wind + 30 * swing, 0, 0), Head=(10 * swing, 0, 0),
                 LeftArm=(-150 * wind - 60 * swing, 0, -10), LeftForeArm=(-30, 0, 0),
                 RightArm=(-150 * wind - 60 * swing, 0, 10), RightForeArm=(-30, 0, 0),
                 LeftUpLeg=(-20 * swing, 0, 0), LeftLeg=(25 * swing, 0, 0), RightUpLeg=(10, 0, 0)), (0, -0.05 * swing, 0.15 * swing)


def break_free(t):
    # Writhing against the tape, then arms flung apart at the tear.
    writhe = (1 - ramp(t, 1.0, 0.15)) * ramp(t, 0.0, 0.2)
    fling = pulse(t, 1.05, 0.45)
    return still(Spine=(15 * writhe * wave(t, 0.3) - 20 * fling, 20 * writhe * wave(t, 0.45), 0),
                 Head=(10 * writhe * wave(t, 0.3, 0.5) - 25 * fling, 0, 0),
                 LeftArm=(-30 * writhe - 20 * fling, 0, -30 * writhe * (0.5 + 0.5 * wave(t, 0.3)) - 80 * fling),
                 RightArm=(-30 * writhe - 20 * fling, 0, 30 * writhe * (0.5 + 0.5 * wave(t, 0.3, 0.5)) + 80 * fling),
                 LeftForeArm=(-60 * writhe, 0, 0), RightForeArm=(-60 * writhe, 0, 0),
                 LeftUpLeg=(-10 * writhe, 0, 0), LeftLeg=(20 * writhe, 0, 0)), (0, -0.05 * writhe, 0)


def knock_back(t):
    k = pulse(t, 0.0, 0.5)
    return still(Spine=(-25 * k, 0, 0), Head=(-30 * k, 0, 0), LeftArm=(-40 * k, 0, -40 * k), RightArm=(-40 * k, 0, 40 * k),
                 LeftUpLeg=(-15 * k, 0, 0), LeftLeg=(20 * k, 0, 0), RightUpLeg=(10 * k, 0, 0)), (0, 0, -0.15 * k)


def power_jump(t):
    crouch = pulse(t, 0.0, 0.5)
    air = ramp(t, 0.4, 0.2) * (1 - ramp(t, 1.0, 0.2))
    return still(Spine=(25 * crouch + 10 * air, 0, 0), Head=(-20 * air, 0, 0),
                 LeftArm=(40 * crouch - 150 * air, 0, -15), RightArm=(40 * crouch - 150 * air, 0, 15),
                 LeftUpLeg=(-60 * crouch - 70 * air, 0, 0), LeftLeg=(90 * crouch + 90 * air, 0, 0),
                 RightUpLeg=(-60 * crouch - 70 * air, 0, 0), RightLeg=(90 * crouch + 90 * air, 0, 0)), (0, -0.35 * crouch, 0)


def enemy_breath(t):
    # Additive: a slow rise and fall of the chest and a sway of the head on top of any pose.
    return {"Spine": breathe(t, 1.5), "Head": (-1.0 * wave(t, 3.0), 2.0 * wave(t, 7.0), 0)}, (0, 0, 0)


def player_idle(t):
    return still(Spine=breathe(t), Head=(0, 5 * wave(t, 6.0), 0), RightArm=(-30, 0, 5), RightForeArm=(-60, 0, 0)), (0, 0, 0)


def throw_knock_back(t):
    # The gun's recoil: the right arm kicks up and back, the chest gives way a little.
    k = pulse(t, 0.0, 0.4)
    return still(Spine=(-12 * k, 0, 0), Head=(-8 * k, 0, 0), RightArm=(-80 + 30 * k, 0, 5), RightForeArm=(-20 - 40 * k, 0, 0),
                 LeftArm=(-10 * k, 0, -10 * k)), (0, 0, 0)


def death(t):
    fall = ramp(t, 0.0, 0.9)
    return still(Hips=(-80 * fall, 0, 0), Spine=(-10 * fall, 0, 0), Head=(-20 * fall, 0, 0),
                 LeftArm=(-20 * fall, 0, -60 * fall), RightArm=(-20 * fall, 0, 60 * fall),
                 LeftUpLeg=(-20 * fall, 0, 0), LeftLeg=(30 * fall, 0, 0), RightUpLeg=(-5 * fall, 0, 0)), \
        (0, -0.8 * fall, -0.3 * fall)


# --- the rescued victim ---------------------------------------------------------------------------

def victim_fallen(t):
    # On its back on the ground, one arm reaching up and waving for help, the legs stirring.
    reach = 20 * wave(t, 1.2)
    return still(Hips=(-90, 0, 0), Head=(-15 + 5 * wave(t, 2.4), 10 * wave(t, 1.2), 0),
                 LeftArm=(-150 + reach, 0, -15), LeftForeArm=(-20 - 0.5 * reach, 0, 0),
                 RightArm=(-10, 0, 50), LeftUpLeg=(-10 + 6 * wave(t, 1.8), 0, 0), LeftLeg=(15, 0, 0),
                 RightUpLeg=(-25, 0, 0), RightLeg=(40 - 6 * wave(t, 1.8), 0, 0)), (0, -0.8, -0.2)


def victim_thanks(t):
    # Back on its feet: both arms up, one waving, a small hop of joy.
    hop = max(0.0, wave(t, 0.8))
    return still(Spine=breathe(t), Head=(-10, 0, 0), LeftArm=(-165, 0, -15 + 20 * wave(t, 0.8)), LeftForeArm=(-20, 0, 0),
                 RightArm=(-150, 0, 20), RightForeArm=(-30, 0, 0),
                 LeftUpLeg=(-15 * hop, 0, 0), LeftLeg=(25 * hop, 0, 0),
                 RightUpLeg=(-15 * hop, 0, 0), RightLeg=(25 * hop, 0, 0)), (0, 0.08 * hop, 0)


def clips():
    out = [clip("Enemy" + name, length, pose) for name, length, pose in IDLES]
    out += [
        clip("EnemyWalk", 1.0, walk),
        clip("EnemyAttack", 1.0, attack, events=[(0.65, "AnimationEventHit")]),
        clip("EnemyBreakFree", 1.6, break_free, loop=False, events=[(1.1, "AnimationEvent_BrakeFree")]),
        clip("EnemyKnockBack", 0.5, knock_back, loop=False),
        clip("EnemyPowerJump", 1.3, power_jump, loop=False),
        clip("EnemyBreath", 3.0, enemy_breath),
        clip("PlayerIdle", 3.0, player_idle),
        clip("PlayerWalk", 0.9, lambda t: walk(t, 0.9, arms=15)),
        clip("PlayerThrowKnockBack", 0.4, throw_knock_back, loop=False),
        clip("PlayerDeath", 1.5, death, loop=False),
        clip("VictimFallen", 2.4, victim_fallen),
        clip("VictimThanks", 1.6, victim_thanks),
    ]
    return out


# --- graphs -------------------------------------------------------------------------------------

def path(name):
    return "anim/clips/%s.clip" % name


def cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def enemy_states():
    states = [
        {"name": "Idle", "clips": [path("Enemy" + n) for n, _, _ in IDLES], "selectBy": "idle", "selectFade": 0.3},
        {"name": "Walk", "clip": path("EnemyWalk")},
        {"name": "Attack", "clip": path("EnemyAttack")},
        {"name": "BreakFree", "clip": path("EnemyBreakFree")},
        {"name": "KnockBack", "clip": path("EnemyKnockBack")},
        {"name": "PowerJump", "clip": path("EnemyPowerJump")},
    ]
    transitions = [
        {"from": "Any", "to": "PowerJump", "duration": 0.1, "conditions": [cond("PowerJump", "if")]},
        {"from": "PowerJump", "to": "Idle", "duration": 0.2, "conditions": [cond("PowerJump", "ifNot")]},
        {"from": "Any", "to": "BreakFree", "duration": 0.1, "conditions": [cond("BreakFree", "if")]},
        {"from": "BreakFree", "to": "Idle", "exitTime": 1, "duration": 0.2},
        {"from": "Any", "to": "KnockBack", "duration": 0.05, "conditions": [cond("KnockBack", "if")]},
        {"from": "KnockBack", "to": "Idle", "exitTime": 1, "duration": 0.15},
        {"from": "Idle", "to": "Attack", "duration": 0.15, "conditions": [cond("Attack", "if")]},
        {"from": "Walk", "to": "Attack", "duration": 0.15, "conditions": [cond("Attack", "if")]},
        {"from": "Attack", "to": "Idle", "duration": 0.2, "conditions": [cond("Attack", "ifNot")]},
        {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": [cond("Move", "if")]},
        {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [cond("Move", "ifNot")]},
    ]
    return states, transitions


def enemy_graph():
    states, transitions = enemy_states()
    return {
        "bones": BONES, "root": "Hips", "spine": "Spine", "head": "Head",
        "masks": {"Upper": UPPER, "Lower": LOWER},
        "parameters": [
            {"name": "idle", "type": "int"}, {"name": "SpeedUpper", "type": "float", "default": 1},
            {"name": "SpeedLower", "type": "float", "default": 1}, {"name": "Move", "type": "bool"},
            {"name": "Attack", "type": "bool"}, {"name": "BreakFree", "type": "trigger"},
            {"name": "PowerJump", "type": "bool"}, {"name": "KnockBack", "type": "trigger"},
            # The tutorial enemy's pace (`TutorialEnemy` copies it to the enemy's animation speed).
            {"name": "Slow", "type": "float", "default": 1},
        ],
        # The whole body plays at the lower body's speed, the upper body again at its own: a
        # locked half freezes while the other half goes on. Events come from the base layer, so
        # a frozen upper body cannot hold back the hit or the tear.
        "layers": [
            {"name": "Base", "speedParameter": "SpeedLower", "defaultState": "Idle", "states": states,
             "transitions": transitions},
            {"name": "UpperBody", "mask": "Upper", "speedParameter": "SpeedUpper", "defaultState": "Idle",
             "states": states, "transitions": transitions},
            {"name": "Breath", "mask": "Upper", "blending": "additive", "states": [{"name": "Breath", "clip": path("EnemyBreath")}]},
        ],
    }


def player_graph():
    return {
        "bones": BONES, "root": "Hips", "spine": "Spine", "head": "Head",
        "masks": {"Upper": UPPER},
        "parameters": [{"name": "WalkSpeed", "type": "float"}, {"name": "TapeKnockBack", "type": "trigger"},
                       {"name": "Dead", "type": "bool"}],
        "layers": [
            {"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": path("PlayerIdle")}, {"name": "Walk", "clip": path("PlayerWalk")},
                {"name": "Death", "clip": path("PlayerDeath")}],
             "transitions": [
                {"from": "Any", "to": "Death", "duration": 0.2, "conditions": [cond("Dead", "if")]},
                {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": [cond("WalkSpeed", "greater", 0.001)]},
                {"from": "Walk", "to": "Idle", "duration": 0.25, "conditions": [cond("WalkSpeed", "less", 0.001)]}]},
            # The throw's recoil plays over whatever the legs do; between throws the layer is empty.
            {"name": "Throw", "mask": "Upper", "defaultState": "Empty", "states": [
                {"name": "Empty"}, {"name": "ThrowKnockBack", "clip": path("PlayerThrowKnockBack")}],
             "transitions": [
                {"from": "Any", "to": "ThrowKnockBack", "duration": 0.05, "conditions": [cond("TapeKnockBack", "if")]},
                {"from": "ThrowKnockBack", "to": "Empty", "exitTime": 1, "duration": 0.15}]},
        ],
    }


def victim_graph():
    # "action" is the pose: 0 lying fallen (its only pose), -1 up and thanking.
    return {
        "bones": BONES, "root": "Hips", "spine": "Spine", "head": "Head",
        "parameters": [{"name": "action", "type": "int"}],
        "layers": [
            {"name": "Base", "defaultState": "Fallen", "states": [
                {"name": "Fallen", "clip": path("VictimFallen")}, {"name": "Thanks", "clip": path("VictimThanks")}],
             "transitions": [
                {"from": "Fallen", "to": "Thanks", "duration": 0.6, "conditions": [cond("action", "equals", -1)]},
                {"from": "Thanks", "to": "Fallen", "duration": 0.3, "conditions": [cond("action", "equals", 0)]}]},
        ],
    }


def write(file, data):
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    for name, data in clips():
        write(os.path.join(assets, "anim", "clips", name + ".clip"), data)
    write(os.path.join(assets, "anim", "Enemy.controller"), enemy_graph())
    write(os.path.join(assets, "anim", "Player.controller"), player_graph())
    write(os.path.join(assets, "anim", "Victim.controller"), victim_graph())


if __name__ == "__main__":
    main()
