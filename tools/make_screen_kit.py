#!/usr/bin/env python3
"""Writes the screen kit: the template templates/ui/ScreenKit.json, its confetti material
materials/ui/Confetti.json and the development scene scenes/dev/ScreenKit.json that shows it off.

The kit is one object (`ProtoUIManager`) with a canvas below it: a coin counter at the top left,
a level progress bar of three segments at the top, a message line, the level-completed and
level-failed screens with their buttons and three tutorial hints, each with a hand drawn of
rounded shapes (a fingertip, a finger and a palm); beside the canvas, confetti of four colours.
The scene puts the kit over a plain meadow and lets `ScreenKitDemo` drive it, the result screens'
buttons wired to its NextLevel and RestartLevel.

Run it with `gluebound --scene scenes/dev/ScreenKit.json` (development builds).

Usage: tools/make_screen_kit.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import json
import os
import sys

INK = [0.12, 0.1, 0.2, 1]          # outlines and panels (docs/art.md's dark)
GOLD = [1, 0.85, 0.3, 1]
WHITE = [1, 1, 1, 1]
GREEN = [0.27, 0.75, 0.36, 1]
RED = [0.93, 0.33, 0.3, 1]
SKIN = [1, 0.86, 0.72, 1]
CONFETTI = [[1, 0.35, 0.55, 1], [1, 0.85, 0.25, 1], [0.3, 0.75, 1, 1], [0.45, 0.9, 0.4, 1]]
SEGMENTS = [150, 150, 300]           # canvas units; the bar fills them in turn by width


def rect(anchor_min, anchor_max, pivot=(0.5, 0.5), position=(0, 0), size=(0, 0)):
    return {"type": "UiRect", "fields": {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                         "pivot": list(pivot), "anchoredPosition": list(position),
                                         "sizeDelta": list(size)}}


def fill():
    return rect((0, 0), (1, 1))


def at(x, y, size, position=(0, 0), pivot=(0.5, 0.5)):
    return rect((x, y), (x, y), pivot, position, size)


def image(color, radius=0.0, sprite=None, raycast=False, **more):
    fields = {"color": color, "cornerRadius": radius, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    fields.update(more)
    return {"type": "UiImage", "fields": fields}


def text(value, size, color=WHITE, align=1, vertical=1, **more):
    fields = {"text": value, "fontSize": size, "color": color, "align": align, "verticalAlign": vertical,
              "outlineColor": INK, "outlineWidth": 5}
    fields.update(more)
    return {"type": "UiText", "fields": fields}


def ref(id_, component=None):
    value = {"ref": id_}
    if component:
        value["component"] = component
    return value


class Objects:
    def __init__(self):
        self.items = []

    def add(self, id_, parent, components=(), name=None, **more):
        entry = {"id": id_, "name": name or id_[0].upper() + id_[1:]}
        if parent:
            entry["parent"] = parent
        entry.update(more)
        entry["components"] = list(components)
        self.items.append(entry)
        return id_


def button(o, id_, parent, caption, color, y):
    o.add(id_, parent, [at(0.5, y, (560, 150)), image(color, 40, "button_rounded", True), {"type": "UiButton"}])
    o.add(id_ + "-caption", id_, [fill(), text(caption, 72, autoSize=True, minFontSize=36.0)], name="Caption")


def hand(o, id_, parent):
    """A pointing hand: palm, finger and fingertip, in canvas units around the hand's pivot."""
    o.add(id_, parent, [at(0.5, 0.36, (120, 120))], name="Hand")
    o.add(id_ + "-palm", id_, [at(0.5, 0, (130, 120), (10, -40)), image(SKIN, 45)], name="Palm")
    o.add(id_ + "-finger", id_, [at(0.5, 0.5, (50, 130), (0, 10)), image(SKIN, 25)], name="Finger")
    o.add(id_ + "-tip", id_, [at(0.5, 1, (70, 70), (0, -10)), image([1, 1, 1, 0.55], sprite="circle")],
          name="Touch")


def tutorial(o, id_, kind, fields):
    o.add(id_, "canvas", [fill(), dict(type=kind, fields=dict(fields, tutorialText=ref(id_ + "-text", "UiText"),
                                                                target=ref(id_ + "-hand", "UiRect")))])
    o.add(id_ + "-text", id_, [at(0.5, 0.22, (900, 120)), text("", 80, autoSize=True, minFontSize=40.0)],
          name="TutorialText")
    hand(o, id_ + "-hand", id_)


def kit():
    o = Objects()
    o.add("kit", None, [{"type": "ProtoUIManager", "fields": {
        "confettiMaterial": {"asset": "materials/ui/Confetti.json"},
        "defaultMessageOptions": {"size": 84, "color": WHITE}}}], name="ProtoUIManager")
    o.add("canvas", "kit", [{"type": "Canvas", "fields": {"mode": 0, "sortingOrder": 20, "fitSafeArea": True}}],
          name="ScreenKitCanvas")

    # The coin counter, top right (below the bar): it bumps when the value changes with a bump.
    o.add("coins", "canvas", [at(1, 1, (320, 110), (-40, -190), (1, 1)),
                              {"type": "CoinCounter", "fields": {"currencyText": ref("coins-text", "UiText"),
                                                                  "bumpScale": 1.25, "bumpDuration": 0.2}}],
          name="CoinCounter")
    o.add("coins-back", "coins", [fill(), image([0.12, 0.1, 0.2, 0.55], 55)], name="Back")
    o.add("coins-icon", "coins", [at(0, 0.5, (90, 90), (55, 0)), image(WHITE, sprite="coin")], name="Icon")
    o.add("coins-text", "coins", [rect((0, 0), (1, 1), position=(50, 0), size=(-120, -10)),
                                  text("0", 72, GOLD, autoSize=True, minFontSize=36.0)], name="Text")

    # The level progress, top centre: "Level n" over a bar of three segments.
    o.add("progress", "canvas", [at(0.5, 1, (640, 170), (0, -40), (0.5, 1)),
                                 {"type": "LevelProgress", "fields": {
                                     "progressbar": ref("bar", "MultiImageProgressbar"),
                                     "levelText": ref("progress-text", "UiText")}}], name="LevelProgress")
    o.add("progress-text", "progress", [rect((0, 0.5), (1, 1)), text("Level 1", 64)], name="LevelText")
    o.add("bar", "progress", [rect((0.5, 0), (0.5, 0.5), (0.5, 0.5), (0, 0), (sum(SEGMENTS), 0)),
                              {"type": "MultiImageProgressbar", "fields": {
                                  "images": [ref("bar-fill-%d" % i, "UiImage") for i in range(len(SEGMENTS))]}}],
          name="Bar")
    x = 0
    for i, width in enumerate(SEGMENTS):
        segment = rect((0, 0.5), (0, 0.5), (0, 0.5), (x + 4, 0), (width - 8, 50))
        o.add("bar-back-%d" % i, "bar", [segment, image([0.12, 0.1, 0.2, 0.55], 20)], name="Segment")
        o.add("bar-fill-%d" % i, "bar", [segment, image(GOLD, 20, filled=True, fillMethod=0, fillAmount=0)],
              name="Fill")
        x += width

    # The message line: its label pops in and out.
    o.add("message", "canvas", [fill(), {"type": "SimpleMessage", "fields": {"_textfield": ref("message-text", "UiText")}}],
          name="Message")
    o.add("message-text", "message", [rect((0, 0.5), (1, 0.5), (0.5, 0.5), (0, 0), (-80, 160)),
                                      text("", 84, autoSize=True, minFontSize=40.0)], name="MessageText")

    # The result screens.
    o.add("success", "canvas", [fill(), image([0.08, 0.1, 0.2, 0.3]),
                                {"type": "ScreenSuccess", "fields": {"levelText": ref("success-level", "UiText"),
                                                                     "nextButton": ref("success-next", "UiButton")}}],
          name="ScreenSuccess")
    o.add("success-title", "success", [at(0.5, 0.62, (900, 160)), text("COMPLETED!", 120, GOLD)], name="Title")
    o.add("success-level", "success", [at(0.5, 0.53, (900, 110)), text("Level 1", 80)], name="LevelText")
    button(o, "success-next", "success", "NEXT", GREEN, 0.3)
    o.add("fail", "canvas", [fill(), image([0.2, 0.06, 0.08, 0.35]),
                             {"type": "ScreenFail", "fields": {"reasonText": ref("fail-reason", "UiText"),
                                                               "restartButton": ref("fail-restart", "UiButton")}}],
          name="ScreenFail")
    o.add("fail-title", "fail", [at(0.5, 0.62, (900, 160)), text("FAILED", 120, RED)], name="Title")
    o.add("fail-reason", "fail", [at(0.5, 0.53, (900, 110)), text("", 72, autoSize=True, minFontSize=36.0)],
          name="ReasonText")
    button(o, "fail-restart", "fail", "RESTART", RED, 0.3)

    tutorial(o, "slide", "ScreenTutorialSlide", {"axis": [1, 0, 0], "speed": 3, "amplitude": 220})
    tutorial(o, "swerve", "ScreenTutorialSwerve", {"radius": 160, "speed": 1.5})
    tutorial(o, "swipe", "ScreenTutorialSwipe", {"direction": [0, 1, 0], "amplitude": 360, "duration": 0.5, "delay": 1})

    # Confetti: one system a colour, started on the main camera, in front of it.
    o.add("confetti", "kit", [{"type": "ParticleSystem", "fields": dict(particle_fields(), startColor=CONFETTI[0],
                                                                        endColor=CONFETTI[0][:3] + [0])}],
          name="Confetti", transform={"position": [0, 1.4, 5]})
    for i, colour in enumerate(CONFETTI[1:], 1):
        o.add("confetti-%d" % i, "confetti", [{"type": "ParticleSystem", "fields": dict(
            particle_fields(), startColor=colour, endColor=colour[:3] + [0], seed=101 * i)}], name="Confetti")
    return {"objects": o.items}


def particle_fields():
    return {"lifetime": 2.5, "startSpeed": 3.5, "gravity": 2.5, "startSize": 0.1, "endSize": 0.08, "burstCount": 50,
            "radius": 0.4, "maxParticles": 200, "playOnAwake": False}


def scene():
    return {"objects": [
        {"id": "stage", "name": "ScreenKitStage"},
        {"id": "environment", "template": "templates/level/Environment.json", "parent": "stage"},
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "parent": "stage",
         "transform": {"position": [0, 2.2, -4], "rotation": [6, 0, 0]},
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClipPlane": 600}}]},
        {"id": "kit", "template": "templates/ui/ScreenKit.json", "parent": "stage", "overrides": [
            {"field": "onNextLevelEvent", "component": "ProtoUIManager",
             "value": [{"target": ref("demo", "ScreenKitDemo"), "operation": "NextLevel"}]},
            {"field": "onRestartLevelEvent", "component": "ProtoUIManager",
             "value": [{"target": ref("demo", "ScreenKitDemo"), "operation": "RestartLevel"}]}]},
        {"id": "demo", "name": "ScreenKitDemo", "parent": "stage",
         "components": [{"type": "ScreenKitDemo", "fields": {"stepSeconds": 2, "level": 1, "coinsPerStep": 15}}]},
    ]}


def write_json(path, value, compact_objects=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact_objects:
            # One object a line, as the other scene files: diffs stay readable.
            f.write('{"objects": [\n')
            f.write(",\n".join("  " + json.dumps(item) for item in value["objects"]))
            f.write("\n]}\n")
        else:
            json.dump(value, f)
            f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets")
    write_json(os.path.join(assets, "materials/ui/Confetti.json"),
               {"type": "Material", "fields": {"shader": "Unlit", "color": WHITE, "fog": False, "twoSided": True,
                                               "renderQueue": 3000}})
    write_json(os.path.join(assets, "templates/ui/ScreenKit.json"), kit(), compact_objects=True)
    write_json(os.path.join(assets, "scenes/dev/ScreenKit.json"), scene(), compact_objects=True)
    print("wrote the screen kit, its confetti material and scenes/dev/ScreenKit.json into %s" % os.path.normpath(assets))


if __name__ == "__main__":
    main()
