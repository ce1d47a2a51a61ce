#!/usr/bin/env python3
"""Writes the item catalogue: one data asset per item, the catalogue that lists them, the looks a
tape item wears, and every item picture, drawn from scratch.

- data/items/<Name>.json: an ItemModel each. Tapes wear materials/tape/<Skin>.json (front),
  TapeBack.json (back), <Skin>Overlay.json (the flat print while aiming) and <Skin>Gun.json (the
  gun's skinnable part); guns name templates/guns/<Name>Gun.json and <Name>Tape.json.
- data/InventoryModel.json: the catalogue, tapes first, in the order below (the order breaks
  every tie of the shop rules: the first default is the one in use, and so on).
- textures/items/<snake_name>_thumb.png (128 x 128, the shop tile), _unlock_full.png and
  _unlock_empty.png (256 x 256: the victory screen fills the full picture over the empty one).
  A tape is a roll showing its print; a gun a side view in its colour. The empty picture is the
  same silhouette in grey.

Ids are fixed: a name-based GUID of each item's name, so a run writes the same files every time.

Usage: tools/make_items.py [ASSETS_DIR]   (default: the assets/ folder beside this tool)
"""

import importlib.util
import math
import os
import sys
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_textures", os.path.join(HERE, "make_textures.py"))
tex = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(tex)

NAMESPACE = uuid.UUID("5b0f6a9e-2f4c-4d0e-9a57-6c1d2e3f4a5b")

# Name, skin, unlock order, unlock amount (percent per win). The first is the default tape; the
# rest are the tape track: 34 unlocks the first on the third win (34, 68, 100).
TAPES = [
    ("SkyStripes", "StripesSky", None, 0),
    ("SunDots", "DotsSun", 1, 34),
    ("MintChecks", "ChecksMint", 2, 25),
    ("PinkHearts", "HeartsPink", 3, 20),
    ("NightStars", "StarsNight", 4, 20),
    ("CandyZigzag", "ZigzagCandy", 5, 15),
]

# Name, display name, body colour, level index that hands it out (-1: none), rarity.
GUNS = [
    ("Default", "Tape Gun", "#4D99FF", -1, 0),
    ("Balloon", "Balloon Gun", "#FF7FA8", 4, 2),
    ("Electric", "Electric Gun", "#FFD94D", 6, 3),
    ("Frost", "Frost Gun", "#7FD9F2", 8, 2),
]

GREY = tex.hex_colour("#B8BEC8")
GREY_DARK = tex.hex_colour("#8E95A1")
OUTLINE = tex.hex_colour("#4D290A")


def guid(name):
    return str(uuid.uuid5(NAMESPACE, name))


def scaled(pixel, factor):
    """`pixel` drawn for a 128-pixel picture, sampled for one `factor` times as large."""
    return lambda x, y: pixel(x / factor, y / factor)


def tape_roll(print_pixel, empty=False):
    """A roll seen end-on: the print on the outer band, the core hole in the middle."""
    c = 64.0

    def pixel(x, y):
        outer = tex.circle(x, y, c, c, 56)
        band = max(outer, -tex.circle(x, y, c, c, 30))
        core = max(tex.circle(x, y, c, c, 30), -tex.circle(x, y, c, c, 20))
        if empty:
            colour = tex.over(GREY, tex.CLEAR, tex.coverage(band))
            return tex.over(GREY_DARK, colour, tex.coverage(core))
        # The print, tiled from its 128-pixel tile, on the band.
        ink = print_pixel(x % tex.TILE, y % tex.TILE)
        colour = tex.over(tex.shade(ink, 1.0), tex.CLEAR, tex.coverage(band))
        colour = tex.over(tex.hex_colour("#EDE7DA"), colour, tex.coverage(core))
        rim = abs(outer) - 2.0
        return tex.over(OUTLINE, colour, tex.coverage(rim) * 0.8)
    return pixel


def gun_side(body_hex, empty=False):
    """A chunky gun from the side: body, grip, a barrel and the tape wheel on top."""
    body = GREY if empty else tex.hex_colour(body_hex)
    dark = GREY_DARK if empty else tex.shade(tex.hex_colour(body_hex), 0.7)
    wheel = GREY_DARK if empty else tex.hex_colour("#FFFFFF")

    def pixel(x, y):
        shapes = [
            (tex.rounded_rect(x, y, 60, 66, 36, 16, 10), body),
            (tex.rounded_rect(x, y, 104, 66, 14, 8, 4), dark),
            (tex.polygon(x, y, [(38, 78), (58, 78), (52, 112), (32, 112)]), dark),
            (tex.circle(x, y, 60, 42, 18), wheel),
            (tex.circle(x, y, 60, 42, 7), dark),
        ]
        colour = tex.CLEAR
        for distance, fill in shapes:
            colour = tex.over(fill, colour, tex.coverage(distance))
        if not empty:
            outline = min(d for d, _ in shapes)
            colour = tex.over(OUTLINE, colour, tex.coverage(abs(outline) - 1.5) * 0.8)
        return colour
    return pixel


def pictures(assets, name, pixel_of):
    base = "textures/items/" + tex.file_name(name)
    tex.write_png(os.path.join(assets, base + "_thumb.png"), 128, 128, pixel_of(False))
    tex.write_png(os.path.join(assets, base + "_unlock_full.png"), 256, 256, scaled(pixel_of(False), 2))
    tex.write_png(os.path.join(assets, base + "_unlock_empty.png"), 256, 256, scaled(pixel_of(True), 2))
    return {"Thumb": base + "_thumb.png", "UnlockFull": base + "_unlock_full.png",
            "UnlockEmpty": base + "_unlock_empty.png"}


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets")
    for folder in ("data/items", "textures/items", "materials/tape"):
        os.makedirs(os.path.join(assets, folder), exist_ok=True)
    skins = dict(tex.TAPE_SKINS)
    entries = []

    for order, (name, skin, unlock_order, amount) in enumerate(TAPES):
        texture = "textures/tape/" + tex.file_name(skin) + ".png"
        tex.write_json(os.path.join(assets, "materials/tape", skin + "Overlay.json"),
                       {"type": "Material", "fields": {"shader": "Unlit", "twoSided": True, "mainTexture": texture}})
        tex.write_json(os.path.join(assets, "materials/tape", skin + "Gun.json"),
                       {"type": "Material", "fields": {"shader": "Lit", "mainTexture": texture}})
        fields = {"Id": guid(name), "ItemName": name, "Type": 0, "Rarity": min(order, 5), "Order": order,
                  "SkinMaterial": {"asset": "materials/tape/" + skin + ".json"},
                  "SkinBackMaterial": {"asset": "materials/tape/TapeBack.json"},
                  "SkinOverlayMaterial": {"asset": "materials/tape/" + skin + "Overlay.json"},
                  "SkinGunMaterial": {"asset": "materials/tape/" + skin + "Gun.json"}}
        fields.update(pictures(assets, name, lambda empty, p=skins[skin]: tape_roll(p, empty)))
        if unlock_order is None:
            fields["IsDefault"] = True
        else:
            fields.update({"Unlockable": True, "UnlockOrder": unlock_order, "UnlockAmount": amount})
        path = "data/items/" + name + "Tape.json"
        tex.write_json(os.path.join(assets, path), {"type": "ItemModel", "fields": fields})
        entries.append({"asset": path})

    for order, (name, display, colour, level, rarity) in enumerate(GUNS):
        fields = {"Id": guid(name + "Gun"), "ItemName": display, "Type": 1, "Rarity": rarity, "Order": order,
                  "GunPrefab": "templates/guns/" + name + "Gun.json",
                  "TapePrefab": "templates/guns/" + name + "Tape.json",
                  "UnlockLevel": level, "Currency": 1}
        fields.update(pictures(assets, name + "Gun", lambda empty, c=colour: gun_side(c, empty)))
        if level < 0:
            fields["IsDefault"] = True
        path = "data/items/" + name + "Gun.json"
        tex.write_json(os.path.join(assets, path), {"type": "ItemModel", "fields": fields})
        entries.append({"asset": path})

    tex.write_json(os.path.join(assets, "data/InventoryModel.json"),
                   {"type": "InventoryModel", "fields": {"Id": guid("InventoryModel"), "Items": entries}})
    print("wrote %d items and their pictures into %s" % (len(entries), os.path.normpath(assets)))


if __name__ == "__main__":
    main()
