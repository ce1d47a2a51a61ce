#!/usr/bin/env python3
"""Writes the enemy template's variants: the boss (templates/Boss.json, with the materials it
wears) and the tutorial enemy (templates/TutorialEnemy.json).

The boss is the enemy template (templates/Enemy.json) grown to 1.6 times its size, in a look of
its own: a dark violet skin that angers to crimson, gold shoulder guards, a gold crown and gold
wrist bands. Its root carries `EnemyBoss` instead of `Enemy`: it takes 12 binds and leaps every
3; the landing points are the level's. Its leap plays the animator's "PowerJump" clip
(make_anim_clips.py).

The tutorial enemy is the enemy template with `TutorialEnemy` beside `Enemy`: the animator's
"Slow" sets its animation speed.

Usage: tools/make_enemy_variants.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import copy
import json
import os
import sys

SCALE = 1.6

MATERIALS = {  # name: (colour, the colour the angry look blends toward)
    "BossSkin": ([0.45, 0.3, 0.7, 1], [0.75, 0.1, 0.2, 1]),
    "BossGold": ([1.0, 0.78, 0.2, 1], [1.0, 0.78, 0.2, 1]),
}

BOSS_FIELDS = {
    "MaxBounds": 12,
    "TensionResistance": True,
    "MaxSpeed": 1.1,
    "BoundedSpeed": 0.5,
    "AttackDistance": 2.0,
    "announcers": ["Boss down!", "Wrapped the boss!", "Big one taped!"],
    "ConfigRunAway": {"BoundsToRun": 3, "Points": [], "JumpPower": 4, "JumpSpeed": 9, "JumpEase": 0,
                      "EndAnimationOffset": 0.15, "JumpDelay": 0.8, "LookDelay": 0.1, "LookDuration": 0.4},
}


def material(name):
    return {"asset": "materials/enemy/%s.json" % name}


def gold_piece(obj_id, name, parent, position, scale, shape):
    return {"id": obj_id, "name": name, "parent": parent, "transform": {"position": position, "scale": scale},
            "components": [{"type": "MeshFilter", "fields": {"shape": shape}},
                           {"type": "MeshRenderer", "fields": {"material": material("BossGold")}}]}


def boss(enemy):
    doc = copy.deepcopy(enemy)
    objects = doc["objects"]
    by_id = {o["id"]: o for o in objects}
    root = by_id["enemy"]
    root["name"] = "Boss"
    root["transform"] = {"scale": [SCALE, SCALE, SCALE]}
    for component in root["components"]:
        if component["type"] == "Enemy":
            component["type"] = "EnemyBoss"
            component["fields"].update(copy.deepcopy(BOSS_FIELDS))
        elif component["type"] == "EnemyPartsLookup":
            component["fields"]["EnemyController"] = {"ref": "enemy", "component": "EnemyBoss"}
        elif component["type"] == "NavMeshAgentMediator":
            component["fields"].update({"Radius": 0.55, "Height": 3.0, "StoppingDistance": 1.0})
        elif component["type"] == "EnemySkinSetter":
            component["fields"]["skinNormal"]["SkinMat"] = material("BossSkin")
            component["fields"]["skinBreakFree"]["SkinMat"] = material("BossSkin")
    for obj_id in ("headband", "lwrist", "rwrist"):
        for component in by_id[obj_id]["components"]:
            if component["type"] == "MeshRenderer":
                component["fields"]["material"] = material("BossGold")
    # A crown above the headband, and shoulder guards.
    objects.append(gold_piece("crown", "Crown", "head", [0, 0.36, 0], [0.26, 0.12, 0.26], "Cylinder"))
    objects.append(gold_piece("lshoulder", "LeftShoulderGuard", "larm", [0, 0.02, 0], [0.2, 0.14, 0.2], "Sphere"))
    objects.append(gold_piece("rshoulder", "RightShoulderGuard", "rarm", [0, 0.02, 0], [0.2, 0.14, 0.2], "Sphere"))
    return doc


def tutorial(enemy):
    doc = copy.deepcopy(enemy)
    root = doc["objects"][0]
    root["name"] = "TutorialEnemy"
    root["components"].append({"type": "TutorialEnemy"})
    return doc


def write(path, doc, objects_per_line=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if objects_per_line:
            f.write('{"objects": [\n')
            f.write(",\n".join("  " + json.dumps(o) for o in doc["objects"]))
            f.write("\n]}\n")
        else:
            f.write(json.dumps(doc) + "\n")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    for name, (colour, blend) in MATERIALS.items():
        write(os.path.join(assets, "materials", "enemy", name + ".json"),
              {"type": "Material", "fields": {"color": colour, "blendColor": blend, "fog": False}})
    with open(os.path.join(assets, "templates", "Enemy.json")) as f:
        enemy = json.load(f)
    write(os.path.join(assets, "templates", "Boss.json"), boss(enemy), objects_per_line=True)
    write(os.path.join(assets, "templates", "TutorialEnemy.json"), tutorial(enemy), objects_per_line=True)


if __name__ == "__main__":
    main()
