#!/usr/bin/env python3
"""Writes the development scene scenes/dev/TapeYard.json and the materials it wears.

The tape yard is a patch of ground with a wall, crates, barrels, a stand-in for the player and
three humanoid dummies made of kinematic bodies (legs, torso, arms, head: a collider, a rigid
body and a built-in shape each). A development thrower stands where the player would and throws a tape at one dummy after
another, every second, each dummy's tapes in a skin of their own. Camera, sun, ambient light, fog and sky follow docs/art.md, so the yard
shows the game's look without a level.

Run it with `gluebound --scene scenes/dev/TapeYard.json` (development builds).

Usage: tools/make_tape_yard.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import json
import os
import sys

MATERIALS = {  # name: (colour, shader); colours from the palette in docs/art.md
    "Ground": ([0.56, 0.82, 0.42, 1], "Lit"),
    "Wood": ([1.0, 0.55, 0.25, 1], "Lit"),
    "Metal": ([0.3, 0.6, 1.0, 1], "Lit"),
    "Dummy": ([0.95, 0.45, 0.4, 1], "Lit"),
    "Player": ([1.0, 0.85, 0.3, 1], "Lit"),
}


def material(name):
    return {"asset": "materials/yard/%s.json" % name}


def shape(shape_name, material_name, collider, kinematic_body=False, shadows=True):
    components = [
        {"type": "MeshFilter", "fields": {"shape": shape_name}},
        {"type": "MeshRenderer", "fields": {"material": material(material_name), "castShadows": shadows}},
        {"type": collider},
    ]
    if kinematic_body:
        components.append({"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}})
    return components


def entry(id, name=None, parent=None, position=None, rotation=None, scale=None, components=None, tag=None):
    e = {"id": id}
    if name:
        e["name"] = name
    if tag:
        e["tag"] = tag
    if parent:
        e["parent"] = parent
    transform = {}
    if position is not None:
        transform["position"] = position
    if rotation is not None:
        transform["rotation"] = rotation
    if scale is not None:
        transform["scale"] = scale
    if transform:
        e["transform"] = transform
    if components:
        e["components"] = components
    return e


def dummy(index, position, turn):
    """A standing humanoid about 2.2 m tall, its parts children of one root."""
    root = "dummy-%d" % index
    body = lambda shape_name, collider: shape(shape_name, "Dummy", collider, kinematic_body=True)
    return [
        entry(root, "Dummy%d" % index, "yard", position, [0, turn, 0]),
        entry(root + "-left-leg", "LeftLeg", root, [-0.17, 0.5, 0], None, [0.3, 0.5, 0.3],
              body("Capsule", "CapsuleCollider")),
        entry(root + "-right-leg", "RightLeg", root, [0.17, 0.5, 0], None, [0.3, 0.5, 0.3],
              body("Capsule", "CapsuleCollider")),
        entry(root + "-torso", "Torso", root, [0, 1.38, 0], None, [0.56, 0.42, 0.56],
              body("Capsule", "CapsuleCollider")),
        entry(root + "-left-arm", "LeftArm", root, [-0.42, 1.36, 0], [0, 0, -12], [0.22, 0.36, 0.22],
              body("Capsule", "CapsuleCollider")),
        entry(root + "-right-arm", "RightArm", root, [0.42, 1.36, 0], [0, 0, 12], [0.22, 0.36, 0.22],
              body("Capsule", "CapsuleCollider")),
        entry(root + "-head", "Head", root, [0, 2.05, 0], None, [0.44, 0.44, 0.44],
              body("Sphere", "SphereCollider")),
        # A point on the left shin, well below where tapes land (the run report gives its place).
        entry(root + "-shin", "Shin", root, [-0.17, 0.25, 0]),
    ]


def scene():
    dummies = [(1, [-2.2, 0, 6.5], 15), (2, [0.4, 0, 8.0], 0), (3, [2.5, 0, 6.0], -20)]
    objects = [
        entry("yard", "TapeYard"),
        entry("lighting", "Lighting", "yard", components=[{"type": "SceneLighting"}]),
        # Art camera: 6.5 m up, 5 m behind the player, 34 degrees down, 55 degrees of view.
        entry("camera", "Main Camera", "yard", [0, 6.5, -5], [34, 0, 0], tag="MainCamera",
              components=[{"type": "Camera", "fields": {"fieldOfView": 55, "farClipPlane": 200}},
                          {"type": "AudioListener"}]),
        entry("sun", "Sun", "yard", [0, 10, 0], [45, 60, 0],
              components=[{"type": "Light", "fields": {"color": [1.0, 0.96, 0.9, 1], "intensity": 0.8,
                                                       "shadows": True, "shadowStrength": 0.7}}]),
        # The ground ends 35 m out, where the top of the view leaves it: a band of sky shows above.
        entry("ground", "Ground", "yard", [0, 0, 10], None, [4, 1, 4],
              [{"type": "MeshFilter", "fields": {"shape": "Plane"}},
               {"type": "MeshRenderer", "fields": {"material": material("Ground"), "castShadows": False}}]),
        entry("ground-body", "GroundBody", "yard", [0, -0.5, 10], None, [40, 1, 40],
              [{"type": "BoxCollider"}]),
        entry("wall", "Wall", "yard", [0.5, 1.0, 11], [0, -8, 0], [8, 2, 0.5], shape("Cube", "Wood", "BoxCollider")),
        entry("crate", "Crate", "yard", [-4.0, 0.6, 9], [0, 20, 0], [1.2, 1.2, 1.2],
              shape("Cube", "Wood", "BoxCollider")),
        entry("barrel", "Barrel", "yard", [4.2, 0.7, 9.5], None, [1.0, 0.7, 1.0],
              shape("Cylinder", "Metal", "CapsuleCollider")),
    ]
    # Where the player would stand: a sun-yellow stand-in without colliders, so tapes leave freely.
    objects += [
        entry("stand-in", "PlayerStandIn", "yard", [0, 0, 0]),
        entry("stand-in-body", "Body", "stand-in", [0, 0.75, 0], None, [0.5, 0.45, 0.5],
              [{"type": "MeshFilter", "fields": {"shape": "Capsule"}},
               {"type": "MeshRenderer", "fields": {"material": material("Player")}}]),
        entry("stand-in-head", "Head", "stand-in", [0, 1.45, 0], None, [0.4, 0.4, 0.4],
              [{"type": "MeshFilter", "fields": {"shape": "Sphere"}},
               {"type": "MeshRenderer", "fields": {"material": material("Player")}}]),
        entry("box-left", "SmallCrate", "yard", [-2.0, 0.4, 3.2], [0, -25, 0], [0.8, 0.8, 0.8],
              shape("Cube", "Wood", "BoxCollider")),
        entry("box-right", "SmallBarrel", "yard", [2.7, 0.5, 2.6], None, [0.7, 0.5, 0.7],
              shape("Cylinder", "Metal", "CapsuleCollider")),
    ]
    for index, position, turn in dummies:
        objects += dummy(index, position, turn)
    objects.append(entry("thrower", "TapeThrower", "yard", [0, 1.4, 0.5], components=[
        {"type": "TapeYardThrower", "fields": {
            "targets": [{"ref": "dummy-%d-torso" % index} for index, _, _ in dummies],
            # Below where the tapes land: a test finds the dummies' own colour there.
            "landmarks": [{"ref": "dummy-%d-shin" % index} for index, _, _ in dummies],
            # A skin a dummy: the default stripes on the first, two other prints on the others.
            "skins": [{"asset": "materials/tape/%s.json" % skin} for skin in ("StripesSky", "DotsSun", "HeartsPink")],
            "skinBack": {"asset": "materials/tape/TapeBack.json"},
            "interval": 1.0, "length": 1.2}}]))
    return {"objects": objects}


def write_json(path, value, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(value, f)
        else:
            # One object a line: readable in a diff, and short.
            f.write('{"objects": [\n')
            f.write(",\n".join("  " + json.dumps(o) for o in value["objects"]))
            f.write("\n]}")
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    for name, (colour, shader) in MATERIALS.items():
        write_json(os.path.join(assets, "materials/yard", name + ".json"),
                   {"type": "Material", "fields": {"shader": shader, "color": colour}}, compact=True)
    write_json(os.path.join(assets, "scenes/dev/TapeYard.json"), scene())
    print("wrote " + os.path.normpath(os.path.join(assets, "scenes/dev/TapeYard.json")))


if __name__ == "__main__":
    main()
