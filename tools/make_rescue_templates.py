#!/usr/bin/env python3
"""Writes the rescue stages' templates into assets/templates/: the victim (the enemy's figure in
its own colours, without bodies, on the victim's animator graph, with a speech bubble and a coin
burst), the three rescue stages (a press, a chainsaw on a rail with balloons, a coil rolling down a
ramp through crates), and the rescue offer's screen. Shapes are the engine's built-in ones, so the
files are the same on every run.

Usage: tools/make_rescue_templates.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import json
import os
import sys

OBSTACLE = 2  # layer "Obstacle": static parts the tape glues to
PROP = 7      # layer "Prop": moving hazards


def rect(anchor_min, anchor_max, size=(0, 0), position=(0, 0)):
    return {"type": "UiRect", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": [0.5, 0.5],
                                         "anchoredPosition": list(position), "sizeDelta": list(size)}}


def text(value, size, color=(1, 1, 1, 1), outline=(0.12, 0.1, 0.2, 1), width=6):
    return {"type": "UiText", "fields": {"text": value, "fontSize": size, "color": list(color), "align": 1, "verticalAlign": 1,
                                         "outlineColor": list(outline), "outlineWidth": width, "autoSize": True,
                                         "minFontSize": size / 2}}


def shape(kind, material, shadows=True):
    renderer = {"material": {"asset": material}}
    if not shadows:
        renderer["castShadows"] = False
    return [{"type": "MeshFilter", "fields": {"shape": kind}}, {"type": "MeshRenderer", "fields": renderer}]


def body(kinematic=True, **fields):
    f = {"isKinematic": kinematic}
    f.update(fields)
    return {"type": "Rigidbody", "fields": f}


def obj(id_, parent, components=(), position=None, rotation=None, scale=None, name=None, layer=None, tag=None,
        active=None):
    o = {"id": id_, "name": name or id_[0].upper() + id_[1:]}
    if parent:
        o["parent"] = parent
    if layer is not None:
        o["layer"] = layer
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    t = {}
    if position is not None:
        t["position"] = list(position)
    if rotation is not None:
        t["rotation"] = list(rotation)
    if scale is not None:
        t["scale"] = list(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    return o


# --- the victim ----------------------------------------------------------------------------------

def victim(assets):
    with open(os.path.join(assets, "templates", "Enemy.json")) as f:
        enemy = json.load(f)["objects"]
    figure = {o["id"]: o for o in enemy}
    bones = ["hips", "spine", "head", "larm", "lfore", "rarm", "rfore", "lupleg", "lleg", "rupleg", "rleg"]
    view = dict(figure["view"])
    shapes = next(c for c in view["components"] if c["type"] == "SkinnedShapes")
    view["parent"] = "victim"
    view["components"] = [{"type": "Animator", "fields": {"controller": "anim/Victim.controller"}},
                          {"type": "SkinnedMeshRenderer", "fields": {"material": {"asset": "materials/rescue/VictimSkin.json"}}},
                          shapes]
    objects = [obj("victim", None, [
        {"type": "Victim", "fields": {"SpeechBubble": {"ref": "bubble", "component": "SpeechBubble"}, "ActionAnim": 0,
                                      "CallSounds": [{"asset": "sounds/VictimHelp1.json"}, {"asset": "sounds/VictimHelp2.json"}],
                                      "ThanksSound": {"asset": "sounds/VictimThanks.json"}}},
        {"type": "AudioSource", "fields": {"spatialBlend": 0.5, "maxDistance": 40}},
        {"type": "CoinsSpawner", "fields": {"SpawnTarget": {"ref": "spine"}, "CoinsClips": [{"asset": "sounds/Coin.json"}],
                                            "CoinPrefab": "templates/Coin.json", "SpawnRndRadius": 0.6, "MinCoinValue": 4,
                                            "MaxCoinValue": 9, "MinCoins": 6, "MaxCoins": 10, "SingleItem": True}}],
        name="Victim"), view]
    for b in bones:
        bone = {k: v for k, v in figure[b].items() if k not in ("components", "layer")}
        objects.append(bone)
    for eye in ("leye", "reye"):
        objects.append(figure[eye])
    objects.append(obj("hair", "head", shape("Sphere", "materials/rescue/VictimHair.json"),
                       position=(0, 0.26, -0.02), scale=(0.34, 0.16, 0.34)))
    objects.append(obj("bubble", "victim", [
        {"type": "SpeechBubble", "fields": {"TargetFollow": {"ref": "victim"}, "FollowOffset": [0, 2.0, 0], "FollowSpeed": 10,
                                            "View": {"ref": "bubble-view"}, "TextField": {"ref": "bubble-text", "component": "UiText"}}}],
        position=(0, 2.0, 0)))
    objects.append(obj("bubble-view", "bubble", [
        {"type": "Canvas", "fields": {"mode": 1, "worldSize": [520, 150], "worldOffset": [0, 0], "sortingOrder": 5}}],
        name="View"))
    objects.append(obj("bubble-back", "bubble-view", [
        rect((0, 0), (1, 1)), {"type": "UiImage", "fields": {"color": [1, 1, 1, 0.92], "cornerRadius": 50, "raycastTarget": False}}], name="Back"))
    objects.append(obj("bubble-text", "bubble-view", [
        rect((0, 0), (1, 1), (-30, -20)), text("HELP ME !!!", 64, (0.85, 0.1, 0.1, 1), (1, 1, 1, 1), 2)], name="Text"))
    return {"objects": objects}


# --- the stages ----------------------------------------------------------------------------------

def stage_root(kind, fields):
    return obj("stage", None, [{"type": kind, "fields": fields}], name=kind.replace("RV", ""))


def common(objects, victim_at, victim_turn, hint_at):
    objects.append(obj("trigger", "stage", [{"type": "StageTrigger"}], name="Trigger"))
    objects.append({"id": "victim", "template": "templates/rescue/Victim.json", "parent": "stage",
                    "transform": {"position": list(victim_at), "rotation": [0, victim_turn, 0]}})
    objects.append(obj("hint", "stage", [
        {"type": "Canvas", "fields": {"mode": 1, "worldSize": [600, 140], "worldOffset": [0, 0], "sortingOrder": 6}}],
        position=hint_at, name="Hint"))
    objects.append(obj("hint-text", "hint", [rect((0, 0), (1, 1)), text("TAPE IT!", 96, (1, 0.86, 0.3, 1))], name="Text"))


def press_stage():
    objects = [stage_root("PressStageRV", {"AttentionBubbles": [{"ref": "hint"}]})]
    objects.append(obj("press", "stage", [
        {"type": "PressRV", "fields": {"Duration": 14, "Kernel": {"ref": "head"}, "MoveDistance": 2.0, "MoveEase": 7,
                                       "SnapsToStop": 5}},
        {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/Press.json"}, "loop": True,
                                           "volume": 0.5, "spatialBlend": 1, "maxDistance": 30}}],
        position=(0, 0, 6), name="Press"))
    # The frame: two posts and a beam; the head slides down between the posts.
    for side, x in (("l", -1.05), ("r", 1.05)):
        objects.append(obj("post-" + side, "press", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/Metal.json"),
                           position=(x, 1.9, 0), scale=(0.4, 3.8, 1.1), layer=OBSTACLE, name="Post"))
    objects.append(obj("beam", "press", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/Metal.json"),
                       position=(0, 3.95, 0), scale=(2.5, 0.5, 0.8), layer=OBSTACLE, name="Beam"))
    objects.append(obj("head", "press", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/props/Hazard.json"),
                       position=(0, 3.1, 0), scale=(1.66, 0.9, 1.1), layer=PROP, tag="DynamicObstacle", name="Head"))
    objects.append(obj("plate", "press", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/Stone.json"),
                       position=(0, 0.1, 0), scale=(1.7, 0.2, 1.2), layer=OBSTACLE, name="Plate"))
    common(objects, (0, 0.2, 6), 90, (0, 4.8, 6))
    return {"objects": objects}


def chainsaw_stage():
    balloons = []
    objects = [stage_root("ChainsawStageRV", {"AttentionBubbles": [{"ref": "hint"}], "BalloonUpForce": 0,
                                              "ChainSaw": {"ref": "saw", "component": "ChainSawRV"},
                                              "StopBodies": [{"ref": "saw", "component": "Rigidbody"}], "SnapsToStop": 3})]
    objects.append(obj("rail", "stage", position=(0, 0, 6), name="Rail"))
    for side, x in (("l", -1.5), ("r", 1.5)):
        objects.append(obj("rail-" + side, "rail", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/Metal.json"),
                           position=(x, 2.2, 0.3), scale=(0.18, 4.4, 0.18), layer=OBSTACLE, name="Upright"))
    objects.append(obj("rail-top", "rail", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/Metal.json"),
                       position=(0, 4.4, 0.3), scale=(3.2, 0.2, 0.2), layer=OBSTACLE, name="Top"))
    objects.append(obj("saw", "stage", [
        body(), {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
        {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/Chainsaw.json"}, "loop": True, "volume": 0.5,
                                           "spatialBlend": 1, "maxDistance": 30}},
        {"type": "ChainSawRV", "fields": {"Speed": 1, "TargetHeight": 0.7, "MoveDuration": 16, "MoveEase": 0}}],
        position=(0, 3.6, 6), layer=PROP, tag="DynamicObstacle", name="ChainSaw"))
    objects.append(obj("saw-blade", "saw", shape("Cylinder", "materials/props/Hazard.json"),
                       rotation=(0, 0, 90), scale=(1.3, 0.12, 1.3), name="Blade"))
    objects.append(obj("saw-motor", "saw", shape("Cube", "materials/Accent.json"),
                       position=(0, 0.5, 0.1), scale=(0.5, 0.4, 0.4), name="Motor"))
    for i, x in enumerate((-0.95, 0.95, -0.95)):
        y = 3.6 if i < 2 else 4.3
        bid = "balloon%d" % i
        balloons.append(bid)
        objects.append({"id": bid, "template": "templates/rescue/Balloon.json", "parent": "stage",
                        "transform": {"position": [x, y - 0.45, 6]},
                        "overrides": [{"component": "Balloon", "field": "Color", "value": BALLOON_COLORS[i % len(BALLOON_COLORS)]}]})
    objects.append(obj("bench", "stage", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/Wood.json"),
                       position=(0, 0.25, 6), scale=(2.2, 0.5, 0.9), layer=OBSTACLE, name="Bench"))
    common(objects, (0, 0.5, 6), 90, (0, 5.0, 6))
    return {"objects": objects}


def coil_stage():
    objects = [stage_root("CoilStageRV", {"AttentionBubbles": [{"ref": "hint"}], "Coil": {"ref": "coil", "component": "Rigidbody"},
                                          "SnapsToStop": 4,
                                          "StopBodies": [{"ref": "rail-l", "component": "Rigidbody"},
                                                         {"ref": "rail-r", "component": "Rigidbody"}]})]
    # A ramp down toward the victim, with a low rail along each side.
    objects.append(obj("ramp", "stage", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/Stone.json"),
                       position=(0, 0.6, 11.5), rotation=(-8, 0, 0), scale=(2.2, 0.3, 9), layer=OBSTACLE, name="Ramp"))
    for side, x in (("l", -0.95), ("r", 0.95)):
        objects.append(obj("rail-" + side, "stage", [body(), {"type": "BoxCollider"}] + shape("Cube", "materials/Metal.json"),
                           position=(x, 1.5, 11.5), rotation=(-8, 0, 0), scale=(0.2, 1.6, 9), layer=OBSTACLE, name="Rail"))
    objects.append(obj("coil", "stage", [
        body(False, mass=40, drag=0.05, angularDrag=0.05), {"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 1.5, "direction": 0}},
        # It breaks the crates it rolls into: pushed along unbroken they came to rest between the
        # coil and the camera, and no tape could reach the coil any more.
        {"type": "DestroyOnCollision", "fields": {"DamagePerSecond": 500}},
        {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/Coil.json"}, "loop": True,
                                           "volume": 0.4, "spatialBlend": 1, "maxDistance": 30}}],
        position=(0, 1.65, 14.5), layer=PROP, tag="DynamicObstacle", name="Coil"))
    objects.append(obj("coil-view", "coil", shape("Cylinder", "materials/props/Hazard.json"),
                       rotation=(0, 0, 90), scale=(1.0, 0.8, 1.0), name="View"))
    objects.append(obj("coil-core", "coil", shape("Cylinder", "materials/Metal.json"),
                       rotation=(0, 0, 90), scale=(0.4, 0.82, 0.4), name="Core"))
    for i, z in enumerate((9.5, 8.0)):
        objects.append({"id": "crate%d" % i, "template": "templates/props/BreakableCrate.json", "parent": "stage",
                        "transform": {"position": [0.3 - 0.6 * i, 0.4, z]}})
    common(objects, (0, 0, 5), 90, (0, 3.6, 11))
    return {"objects": objects}


BALLOON_COLORS = [[0.95, 0.25, 0.3, 1], [0.25, 0.6, 0.95, 1], [1.0, 0.8, 0.2, 1]]


def balloon():
    # The gun's balloon without its inflating: full size from the start, hovering where it is put.
    return {"objects": [
        obj("balloon", None, [
            {"type": "Rigidbody", "fields": {"mass": 0.2, "useGravity": False, "drag": 3, "angularDrag": 2}},
            {"type": "Balloon", "fields": {"Color": [1, 1, 1, 1], "UpForce": 0, "ConnectedUpForce": 0, "View": {"ref": "view"},
                                           "Mesh": {"ref": "view", "component": "MeshRenderer"}}}], name="Balloon"),
        obj("view", "balloon", [{"type": "SphereCollider"}] + shape("Sphere", "materials/gun/Balloon.json"),
            position=(0, 0.45, 0), scale=(0.8, 0.95, 0.8), name="View"),
        obj("knot", "view", shape("Sphere", "materials/gun/Balloon.json", False), position=(0, -0.52, 0),
            scale=(0.12, 0.1, 0.12), name="Knot"),
        obj("string", "view", shape("Cylinder", "materials/gun/BalloonString.json", False), position=(0, -0.85, 0),
            scale=(0.015, 0.3, 0.015), name="String"),
    ]}


# --- the offer ------------------------------------------------------------------------------------

def offer():
    return {"objects": [
        obj("offer", None, [{"type": "Canvas", "fields": {"mode": 0, "sortingOrder": 11, "fitSafeArea": True}}],
            name="RescueOffer"),
        obj("view-root", "offer", [rect((0, 0), (1, 1)), {"type": "RVStageView", "fields": {
            "SkipTime": 5, "TextCounter": {"ref": "counter", "component": "UiText"}, "TextPulseEasing": 17,
            "Glow": {"ref": "glow", "component": "UiImage"}, "GlowPulseFrequency": 5, "GlowRiseTime": 2, "hideOnTimer": True,
            "HelpButton": {"ref": "help", "component": "UiButton"}, "IgnoreButton": {"ref": "ignore", "component": "UiButton"}}}],
            name="RVStageView"),
        obj("view", "view-root", [rect((0, 0), (1, 1))], name="View"),
        obj("panel", "view", [rect((0.5, 0.3), (0.5, 0.3), (980, 620)),
                              {"type": "UiImage", "fields": {"color": [0.05, 0.04, 0.12, 0.78], "raycastTarget": True, "cornerRadius": 60}}],
            name="Panel"),
        obj("title", "panel", [rect((0.5, 0.84), (0.5, 0.84), (900, 150)), text("SAVE HIM?", 96, (1, 0.86, 0.3, 1))],
            name="Title"),
        obj("counter", "panel", [rect((0.5, 0.6), (0.5, 0.6), (200, 130)), text("5", 110)], name="Counter"),
        obj("glow", "panel", [rect((0.5, 0.3), (0.5, 0.3), (700, 230)),
                              {"type": "UiImage", "fields": {"color": [1, 0.9, 0.35, 0.8], "cornerRadius": 80, "raycastTarget": False}}], name="Glow"),
        obj("help", "panel", [rect((0.5, 0.3), (0.5, 0.3), (620, 160)),
                              {"type": "UiImage", "fields": {"color": [0.27, 0.75, 0.36, 1], "raycastTarget": True,
                                                             "sprite": "button_rounded", "cornerRadius": 40}},
                              {"type": "UiButton"}], name="HelpButton"),
        obj("help-caption", "help", [rect((0, 0), (1, 1)), text("HELP", 80)], name="Caption"),
        obj("ignore", "view", [rect((0.5, 0.1), (0.5, 0.1), (420, 110)),
                               {"type": "UiImage", "fields": {"color": [1, 1, 1, 0], "raycastTarget": True}},
                               {"type": "UiButton"}], name="IgnoreButton"),
        obj("ignore-caption", "ignore", [rect((0, 0), (1, 1)), text("NO, THANKS", 56, (1, 1, 1, 0.85), width=4)],
            name="Caption"),
    ]}


def write(file, data):
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as f:
        f.write('{"objects": [\n')
        f.write(",\n".join("  " + json.dumps(o) for o in data["objects"]))
        f.write("\n]}\n")


def material(assets, name, color):
    file = os.path.join(assets, "materials", "rescue", name + ".json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as f:
        json.dump({"type": "Material", "fields": {"color": color}}, f)
        f.write("\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    material(assets, "VictimSkin", [0.35, 0.7, 0.95, 1])
    material(assets, "VictimHair", [0.95, 0.75, 0.25, 1])
    write(os.path.join(assets, "templates", "rescue", "Victim.json"), victim(assets))
    write(os.path.join(assets, "templates", "rescue", "PressStage.json"), press_stage())
    write(os.path.join(assets, "templates", "rescue", "Balloon.json"), balloon())
    write(os.path.join(assets, "templates", "rescue", "ChainsawStage.json"), chainsaw_stage())
    write(os.path.join(assets, "templates", "rescue", "CoilStage.json"), coil_stage())
    write(os.path.join(assets, "templates", "ui", "RescueOffer.json"), offer())


if __name__ == "__main__":
    main()
