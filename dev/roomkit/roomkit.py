#!/usr/bin/env python3
"""The room kit: one short description per room (assets/_roomkit/Room_{t}_{b}_{r}.room.json) becomes the room's
pictures, skin icons, room icons and task icons (small SVG sources that draw the kit's furniture with the
description's shapes and colours; the baker turns them into pictures) and the slot and task positions of the
room's configuration file, whose tasks, plots and rewards are kept.

The broken rooms' pictures are drawn by hand from assets/_brokenkit/; from them and their configuration files
the kit makes each broken room's icon (the room as the player finds it) and its task icons: one sprite per
slot kind, the slot's mended look, with the mini-game's mark for a game task.

    python3 dev/roomkit/roomkit.py            # every room description and every broken room
    python3 dev/roomkit/roomkit.py 1_1_1      # one room
    python3 dev/roomkit/roomkit.py --curve    # docs/pictures/star-curve.svg: the rooms' prices against the curve
"""
import colorsys
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
KIT = ASSETS / "_roomkit"
ROOM_SIZE = (2600, 1440)
ICON = 180
TASK_ICON = 96
ROOM_ICON = (520, 288)
DESIGN_ICON = (1733, 960)
PLOT_PREVIEW = (1950, 1080)

# The box each kind draws in, and how it arrives when built.
KINDS = {
    "sofa": ((640, 340), 1), "armchair": ((340, 330), 1), "lamp": ((200, 520), 3), "bookshelf": ((360, 560), 5),
    "window": ((420, 460), 2), "plant": ((240, 400), 4), "table": ((440, 200), 3), "painting": ((320, 260), 4),
    "rug": ((900, 260), 2),
    "counter": ((640, 320), 1), "oven": ((420, 500), 5), "breadshelf": ((380, 560), 5), "sign": ((460, 260), 4),
    "cakestand": ((260, 420), 3), "stools": ((460, 300), 1), "chalkboard": ((320, 400), 4), "tiles": ((1500, 380), 2),
    "bench": ((560, 300), 1), "fountain": ((460, 460), 2), "flowerbed": ((620, 260), 5), "lantern": ((180, 520), 3),
    "gate": ((440, 500), 2), "swing": ((440, 560), 4), "birdhouse": ((220, 420), 4), "path": ((1400, 360), 2),
    "parasol": ((460, 560), 3),
    "piano": ((620, 440), 1), "curtains": ((640, 600), 4), "recordplayer": ((320, 420), 3), "musicstand": ((220, 460), 3),
    "chandelier": ((440, 380), 4), "cushions": ((540, 220), 1), "drumkit": ((540, 420), 1), "poster": ((300, 400), 4),
    "bed": ((640, 400), 1), "wardrobe": ((380, 560), 5), "nightstand": ((220, 260), 3), "mirror": ((280, 380), 4),
    "dresser": ((460, 340), 1), "quiltrack": ((320, 400), 3), "windowseat": ((560, 520), 2),
    "deckchairs": ((520, 320), 1), "barbecue": ((300, 420), 5), "fairylights": ((1400, 220), 4), "hottub": ((640, 320), 2),
    "planters": ((560, 300), 5), "telescope": ((240, 420), 3), "railing": ((1600, 260), 2), "hammock": ((600, 380), 4),
    "barcart": ((300, 320), 3),
    "range": ((420, 460), 5), "sink": ((380, 400), 1), "hutch": ((380, 560), 5), "potrack": ((600, 280), 4),
    "dining": ((620, 360), 1),
    "boat": ((760, 360), 1), "nets": ((560, 400), 4), "workbench": ((580, 420), 1), "lifebuoy": ((300, 420), 4),
    "lobsterpots": ((480, 360), 3),
    "lighthouse": ((420, 860), 5), "beachhut": ((420, 540), 5), "surfboards": ((380, 540), 3), "icecart": ((460, 500), 1),
    "windbreak": ((760, 240), 2), "sandcastle": ((380, 280), 2),
    "haybales": ((520, 340), 2), "tractor": ((600, 440), 1), "stall": ((560, 420), 5), "milkchurns": ((400, 360), 3),
    "tackwall": ((480, 400), 4),
    "veggiecrates": ((560, 360), 1), "scales": ((300, 380), 3), "jamshelf": ((380, 540), 5),
    "flowerbuckets": ((420, 420), 3),
    "appletree": ((600, 700), 5), "beehive": ((360, 380), 3), "scarecrow": ((320, 560), 4), "wheelbarrow": ((520, 320), 1),
    "picnic": ((620, 260), 2),
    "fireplace": ((520, 520), 5), "rockingchair": ((340, 420), 4), "clock": ((220, 600), 5),
    "boxoffice": ((600, 560), 5), "velvetrope": ((640, 260), 2), "popcorn": ((360, 520), 1), "doors": ((520, 640), 4),
    "vanity": ((560, 560), 5), "costumerail": ((600, 520), 1), "foldingscreen": ((460, 520), 2), "hatstand": ((240, 560), 3),
    "trunk": ((460, 320), 1),
    "sewingmachine": ((460, 420), 1), "dressform": ((260, 560), 3), "fabricshelf": ((420, 560), 5), "threadrack": ((360, 380), 4),
    "ironingboard": ((480, 340), 1),
    "stagecurtain": ((1100, 620), 4), "spotlight": ((260, 520), 3), "scenery": ((520, 560), 4), "throne": ((340, 460), 1),
    "seats": ((1000, 360), 1), "theatrebox": ((520, 480), 4), "podium": ((300, 420), 3),
    "chartdesk": ((620, 400), 1), "shipwheel": ((380, 380), 4), "barometer": ((220, 460), 4), "globe": ((300, 440), 3),
    "seawindow": ((440, 460), 2),
    "fishstall": ((700, 440), 1), "fishcrates": ((480, 360), 1), "barrels": ((400, 420), 3), "bell": ((260, 440), 4),
    "fishsign": ((460, 260), 4),
    "booth": ((600, 400), 1), "cafetable": ((460, 360), 1), "pendants": ((900, 300), 4), "bottleshelf": ((440, 340), 4),
    "bollard": ((300, 300), 3), "crane": ((520, 700), 5), "anchor": ((360, 440), 3), "kiosk": ((460, 560), 5),
    "potstove": ((300, 520), 5), "bunk": ((600, 420), 1), "spiralstair": ((420, 760), 5),
    "lens": ((520, 700), 5), "foghorn": ((420, 380), 1), "oilcans": ((380, 320), 3),
    "bootbench": ((620, 380), 1), "skirack": ((420, 600), 4), "coatpegs": ((520, 460), 4), "sledge": ((520, 300), 1),
    "snowwindow": ((460, 500), 2),
    "cocoastove": ((440, 520), 5), "mugrack": ((480, 300), 4), "gingerbread": ((380, 420), 3),
    "saunastove": ((360, 480), 5), "saunabench": ((760, 420), 1), "bucket": ((300, 300), 3), "towels": ((420, 420), 4),
    "chairlift": ((520, 760), 5), "snowman": ((360, 520), 1), "firepit": ((520, 320), 2), "pinetree": ((420, 700), 5),
    "signpost": ((300, 520), 3),
    "quiltchest": ((460, 340), 1), "snowglobes": ((440, 340), 4),
    "stonehearth": ((720, 720), 5), "wheelchandelier": ((560, 380), 3), "wintertree": ((460, 760), 5),
    "longtable": ((900, 380), 1),
}
DIRT = {1: (380, 300), 2: (420, 320), 3: (460, 160)}
STAR_M = 2
CLEAN_M = 2
FADE_OUT = 3


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def hex_of(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c * 255))) for c in (r, g, b))


def shade(colour, lightness=0.0, saturation=1.0):
    h, l, s = colorsys.rgb_to_hls(*rgb(colour))
    return hex_of(*colorsys.hls_to_rgb(h, max(0.0, min(1.0, l + lightness)), max(0.0, min(1.0, s * saturation))))


def palette(main, alt, leaf, worn):
    """The parameters of one look: a worn look is faded and greyed, a clean one keeps its colours."""
    if worn:
        main, alt, leaf = shade(main, -0.06, 0.3), shade(alt, -0.05, 0.3), shade("#a0894f", 0, 0.8)
    return {
        "main": main, "dark": shade(main, -0.2), "light": shade(main, 0.14),
        "alt": alt, "altdark": shade(alt, -0.22),
        "leaf": leaf, "leafdark": shade(leaf, -0.2), "wear": 1 if worn else 0,
    }


def attrs(params):
    return " ".join('%s="%s"' % (k, v) for k, v in params.items())


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def picture(path, size, href, params, comment):
    w, h = size
    write(path, '<!-- %s -->\n<svg xmlns="http://www.w3.org/2000/svg" xmlns:lb="loftbook" width="%d" height="%d">\n'
                '  <lb:part href="%s" %s/>\n</svg>\n' % (comment, w, h, href, attrs(params)))


def fitted(path, size, box, href, params, comment):
    """The drawing scaled into a square box, for icons."""
    w, h = size
    scale = min(box * 0.9 / w, box * 0.9 / h)
    x, y = (box - w * scale) / 2, (box - h * scale) / 2
    write(path, '<!-- %s -->\n<svg xmlns="http://www.w3.org/2000/svg" xmlns:lb="loftbook" width="%d" height="%d">\n'
                '  <g transform="translate(%.1f %.1f) scale(%.4f)"><lb:part href="%s" %s/></g>\n</svg>\n'
                % (comment, box, box, x, y, scale, href, attrs(params)))


def composite(path, size, pieces, comment):
    """The whole room at a smaller size: every piece placed by its room position."""
    W, H = size
    scale = min(W / ROOM_SIZE[0], H / ROOM_SIZE[1])
    body = []
    for (href, params, (w, h), (x, y)) in pieces:
        left = ROOM_SIZE[0] / 2 + x - w / 2
        top = ROOM_SIZE[1] / 2 - y - h / 2
        body.append('    <g transform="translate(%.1f %.1f)"><lb:part href="%s" %s/></g>' % (left, top, href, attrs(params)))
    write(path, '<!-- %s -->\n<svg xmlns="http://www.w3.org/2000/svg" xmlns:lb="loftbook" width="%d" height="%d">\n'
                '  <g transform="scale(%.5f)">\n%s\n  </g>\n</svg>\n' % (comment, W, H, scale, "\n".join(body)))


def build(description):
    d = json.loads(description.read_text())
    t, b, r = d["room"]
    key = "%d_%d_%d" % (t, b, r)
    out = ASSETS / ("Room_" + key)
    shell = {"pattern": 1, **d["shell"]}
    slots_cfg = []
    pieces = []
    finished = []

    slots_cfg.append({"SlotID": 100, "TypeID": 0, "SkinCfgs": [{"SkinID": 0, "SkinItemCfgs": [
        {"Idx": 0, "Pos": "0,0", "ZOrder": -100, "Aniamtion": {"BuildType": 0}}]}]})
    picture(out / "Skin_0" / "100.bytes.svg", ROOM_SIZE, "/_roomkit/room.svg", shell, "Room %s: the walls and floor" % key)
    pieces.append(("/_roomkit/room.svg", shell, ROOM_SIZE, (0, 0)))
    finished.append(pieces[-1])

    dirt_items = []
    for idx, dirt in enumerate(d["dirt"]):
        size = DIRT[dirt["variant"]]
        name = "101.bytes.svg" if idx == 0 else "101_%d.bytes.svg" % idx
        params = {"variant": dirt["variant"]}
        picture(out / "Skin_0" / name, size, "/_roomkit/dirt.svg", params, "Room %s: what the last owner left" % key)
        pieces.append(("/_roomkit/dirt.svg", params, size, (dirt["x"], dirt["y"])))
        dirt_items.append({"Idx": idx, "Pos": "%d,%d" % (dirt["x"], dirt["y"]), "ZOrder": 90 + idx,
                           "Aniamtion": {"BuildType": 0, "SkinDisappearType": FADE_OUT},
                           "CleanAniamtion": {"Delay": round(0.2 * idx, 2), "Particle": CLEAN_M}})
    slots_cfg.append({"SlotID": 101, "TypeID": 0, "SkinCfgs": [{"SkinID": 0, "SkinItemCfgs": dirt_items}]})

    atlas = ASSETS / "MainScene" / "BuildingLayer" / "BuildingLayer.atlas"
    for slot in d["slots"]:
        kind = slot["kind"]
        size, build_type = KINDS[kind]
        href = "/_roomkit/%s.svg" % kind
        leaf = slot.get("leaf", "#6aa84f")
        skins = []
        looks = [(0, 1, slot["old"][0], slot["old"][1], True)]
        looks += [(i + 1, i + 1, main, alt, False) for i, (main, alt) in enumerate(slot["skins"])]
        for skin_id, variant, main, alt, worn in looks:
            params = dict(variant=variant, **palette(main, alt, leaf, worn))
            picture(out / ("Skin_%d" % skin_id) / ("%d.bytes.svg" % slot["slot"]), size, href, params,
                    "Room %s: %s, %s" % (key, kind, "the old one" if worn else "skin %d" % skin_id))
            fitted(out / "SkinIcon" / ("%d-%d.bytes.svg" % (slot["slot"], skin_id)), size, ICON, href, params,
                   "Room %s: the icon of %s skin %d" % (key, kind, skin_id))
            if skin_id == 0:
                pieces.append((href, params, size, (slot["x"], slot["y"])))
            if skin_id == 1:
                finished.append((href, params, size, (slot["x"], slot["y"])))
                fitted(atlas / ("TaskButton-Icon-%d.svg" % slot["type"]), size, TASK_ICON, href, params,
                       "The task icon of a %s" % kind)
            skins.append({"SkinID": skin_id, "Premium": skin_id in slot.get("premium", []), "SkinItemCfgs": [{
                "Idx": 0, "Pos": "%d,%d" % (slot["x"], slot["y"]), "ZOrder": slot["z"],
                "Aniamtion": {"BuildType": build_type, "BuildDelay": 0.0, "SkinDisappearType": FADE_OUT}}]})
        for skin in skins:
            if not skin["Premium"]:
                del skin["Premium"]
        slots_cfg.append({"SlotID": slot["slot"], "TypeID": slot["type"], "SkinCfgs": skins,
                          "Particles": [{"Idx": 0, "Type": STAR_M, "Pos": "%d,%d" % (slot["x"], slot["y"])}]})

    composite(ASSETS / "RoomIcon" / ("%s.bytes.svg" % key), ROOM_ICON, finished, "Room %s, finished" % key)
    composite(ASSETS / "RoomDesignIcon" / ("%s.bytes.svg" % key), DESIGN_ICON, finished, "Room %s, finished" % key)
    # What the plot editor's preview plays a plot over: the room as the player finds it, and finished.
    if t == 1:
        previews = ASSETS / "Webp" / "RoomPreview"
        composite(previews / ("Room_%d_%d_0.bytes.svg" % (b, r)), PLOT_PREVIEW, pieces, "Room %s, as found" % key)
        composite(previews / ("Room_%d_%d_1.bytes.svg" % (b, r)), PLOT_PREVIEW, finished, "Room %s, finished" % key)

    cfg_path = ASSETS / "Configs" / "Buildings" / "RoomCfgs" / ("RoomCfg_%s.json" % key)
    cfg = json.loads(cfg_path.read_text())
    cfg["SlotCfgs"] = slots_cfg
    by_slot = {s["slot"]: s for s in d["slots"]}
    for task in cfg["TaskCfgs"]:
        where = d["dirt_task"] if task["SlotID"] == 101 else by_slot.get(task["SlotID"], {}).get("task")
        if where:
            suffix = task["Pos"].split("|")[1] if "|" in task.get("Pos", "") else None
            task["Pos"] = "%d,%d" % tuple(where) + ("|" + suffix if suffix else "")
    write(cfg_path, json.dumps(cfg, indent=2) + "\n")
    print("room %s: %d slots" % (key, len(slots_cfg)))


# Broken rooms: a slot's kind is numbered by room, so that one sprite shows one thing.
BROKEN_TYPE_BASE = 200
BROKEN_TYPES_PER_ROOM = 20
BROKEN_TASK_ICON = 112
# The mark of each mini-game task type on its task icon.
GAME_MARKS = {101: "wood", 102: "fire-extinguisher", 103: "package", 104: "puzzle-piece"}
# Drawings too flat to read at icon size, and the stock picture that stands for them on a task button.
FLAT_STOCK = {"/_brokenkit/flood.svg": "water-wave"}


def svg_piece(path):
    """A picture source's size and its drawing without the root element."""
    text = path.read_text()
    root = re.search(r"<svg[^>]*>", text)
    w = float(re.search(r'width="([0-9.]+)"', root.group(0)).group(1))
    h = float(re.search(r'height="([0-9.]+)"', root.group(0)).group(1))
    body = text[root.end():text.rindex("</svg>")].strip()
    return (w, h), body


def broken_item(room_dir, slot, skin, idx):
    name = "%d.bytes.svg" % slot if idx == 0 else "%d_%d.bytes.svg" % (slot, idx)
    path = room_dir / ("Skin_%d" % skin) / name
    return svg_piece(path) if path.exists() else None  # skeleton items have no picture source


def build_broken(cfg_path):
    key = cfg_path.stem.replace("RoomCfg_", "")
    t, b, r = (int(n) for n in key.split("_"))
    room_dir = ASSETS / ("Room_" + key)
    cfg = json.loads(cfg_path.read_text())
    slots = {s["SlotID"]: s for s in cfg["SlotCfgs"]}
    for slot in cfg["SlotCfgs"]:
        if slot["SlotID"] != 100:
            slot["TypeID"] = BROKEN_TYPE_BASE + BROKEN_TYPES_PER_ROOM * (r - 1) + slot["SlotID"]
    write(cfg_path, json.dumps(cfg, indent=1, ensure_ascii=False) + "\n")

    # The room icon: every slot's first look, in drawing order.
    items = []
    for slot in cfg["SlotCfgs"]:
        first = min(slot["SkinCfgs"], key=lambda k: k["SkinID"])
        for item in first["SkinItemCfgs"]:
            piece = broken_item(room_dir, slot["SlotID"], first["SkinID"], item["Idx"])
            if piece:
                x, y = (float(v) for v in item["Pos"].split(","))
                items.append((item.get("ZOrder", 0), piece, (x, y)))
    items.sort(key=lambda entry: entry[0])
    W, H = ROOM_ICON
    scale = min(W / ROOM_SIZE[0], H / ROOM_SIZE[1])
    body = []
    for _, ((w, h), drawing), (x, y) in items:
        left = ROOM_SIZE[0] / 2 + x - w / 2
        top = ROOM_SIZE[1] / 2 - y - h / 2
        body.append('    <g transform="translate(%.1f %.1f)">%s</g>' % (left, top, drawing))
    write(ASSETS / "RoomIcon" / ("%s.bytes.svg" % key),
          '<!-- Broken room %d as the player finds it. -->\n<svg xmlns="http://www.w3.org/2000/svg" '
          'xmlns:lb="loftbook" width="%d" height="%d">\n  <g transform="scale(%.5f)">\n%s\n  </g>\n</svg>\n'
          % (r, W, H, scale, "\n".join(body)))

    # The task icons: the task's slot as mended, with the game's mark on a game task.
    atlas = ASSETS / "BrokenRoom" / "BrokenTaskButton.atlas"
    for task in cfg["TaskCfgs"]:
        slot = slots.get(task["SlotID"])
        if not slot:
            continue
        last = max(k["SkinID"] for k in slot["SkinCfgs"])
        piece = broken_item(room_dir, slot["SlotID"], last, 0)
        if not piece:
            piece = broken_item(room_dir, slot["SlotID"], 0, 0)
        if not piece:
            continue
        (w, h), drawing = piece
        box = BROKEN_TASK_ICON
        flat = next((stock for href, stock in FLAT_STOCK.items() if href in drawing), None)
        if flat:
            drawing, w, h = '<lb:stock name="%s" x="0" y="0" size="100"/>' % flat, 100.0, 100.0
        fit = min(box * 0.92 / w, box * 0.92 / h)
        x, y = (box - w * fit) / 2, (box - h * fit) / 2
        mark = GAME_MARKS.get(task["Type"])
        badge = ""
        if mark:
            # Top left: the paid mark takes the button's lower right corner.
            badge = ('\n  <circle cx="24" cy="26" r="24" fill="#c96f08"/><circle cx="24" cy="24" r="21" fill="#fffaf0"/>'
                     '\n  <lb:stock name="%s" x="8" y="8" size="32"/>' % mark)
        write(atlas / ("BrokenTaskButton-Icon-%d.svg" % slot["TypeID"]),
              '<!-- Broken room %d, task %d: %s. -->\n<svg xmlns="http://www.w3.org/2000/svg" xmlns:lb="loftbook" '
              'width="%d" height="%d">\n  <g transform="translate(%.1f %.1f) scale(%.4f)">%s</g>%s\n</svg>\n'
              % (r, task["ID"], "a mini-game" if mark else "its slot mended", box, box, x, y, fit, drawing, badge))
    print("broken room %s: icon and %d task icons" % (key, len(cfg["TaskCfgs"])))


# The star curve of the main story, as `check` holds the rooms to it (src/rooms/model/StoryContentRules.h).
CURVE_ROOMS = 30
CURVE_FIRST = 20.0
CURVE_RISE = 2.76
CURVE_ROOM_BAND = 0.2
CURVE_RUNNING_BAND = 0.12


def curve_room(n):
    return CURVE_FIRST + CURVE_RISE * (n - 1)


def curve_through(n):
    return n * (2 * CURVE_FIRST + CURVE_RISE * (n - 1)) / 2


def main_room_totals():
    line = json.loads((ASSETS / "Configs" / "Buildings" / "StoryBuildingCfg_1.json").read_text())
    totals = []
    for building in line["BuildingCfgs"]:
        for room in sorted(building["RoomCfgs"]):
            cfg = json.loads((ASSETS / "Configs" / "Buildings" / "RoomCfgs" /
                              ("RoomCfg_1_%d_%d.json" % (building["BuildingID"], room))).read_text())
            totals.append((building["BuildingID"], room, sum(t.get("Price", 0) for t in cfg["TaskCfgs"])))
    return totals


def plot_curve():
    """Two charts side by side: each room's price against the curve and its band, and the stars of all rooms up to
    it (about the level at which its last task is paid) against the curve's running total."""
    totals = main_room_totals()
    W, H, pad = 560, 360, 56
    colours = ["#e57373", "#ffb74d", "#fff176", "#81c784", "#4fc3f7", "#7986cb", "#ba68c8", "#a1887f"]

    def chart(x0, title, top, value, band, target, label):
        sx = lambda n: x0 + pad + (n - 1) * (W - 2 * pad) / (CURVE_ROOMS - 1)
        sy = lambda v: H - pad - v * (H - 2 * pad) / top
        out = ['<text x="%d" y="28" font-family="Nunito" font-weight="800" font-size="18" fill="#4a3520">%s</text>'
               % (x0 + pad, title)]
        upper = " ".join("%.1f,%.1f" % (sx(n), sy(target(n) * (1 + band))) for n in range(1, CURVE_ROOMS + 1))
        lower = " ".join("%.1f,%.1f" % (sx(n), sy(target(n) * (1 - band))) for n in range(CURVE_ROOMS, 0, -1))
        out.append('<polygon points="%s %s" fill="#ffe0b2" opacity="0.8"/>' % (upper, lower))
        out.append('<polyline points="%s" fill="none" stroke="#e65100" stroke-width="3"/>'
                   % " ".join("%.1f,%.1f" % (sx(n), sy(target(n))) for n in range(1, CURVE_ROOMS + 1)))
        out.append('<path d="M%d %d L%d %d L%d %d" fill="none" stroke="#8d6e63" stroke-width="2"/>'
                   % (x0 + pad, pad - 10, x0 + pad, H - pad, x0 + W - pad + 10, H - pad))
        for v in range(0, int(top) + 1, int(top / 4)):
            out.append('<text x="%d" y="%.1f" font-family="Nunito" font-size="12" text-anchor="end" fill="#6d4c41">%d</text>'
                       % (x0 + pad - 6, sy(v) + 4, v))
        for n in (1, 7, 13, 19, 25, 30):
            out.append('<text x="%.1f" y="%d" font-family="Nunito" font-size="12" text-anchor="middle" fill="#6d4c41">%d</text>'
                       % (sx(n), H - pad + 18, n))
        out.append('<text x="%d" y="%d" font-family="Nunito" font-size="13" text-anchor="middle" fill="#6d4c41">%s</text>'
                   % (x0 + W / 2, H - 14, label))
        running = 0
        for n, (b, r, stars) in enumerate(totals, start=1):
            running += stars
            if n > CURVE_ROOMS:
                break
            out.append('<circle cx="%.1f" cy="%.1f" r="6" fill="%s" stroke="#4a3520" stroke-width="1.5"/>'
                       % (sx(n), sy(value(stars, running)), colours[(b - 1) % len(colours)]))
        return out

    body = chart(0, "Stars of each room", 140, lambda stars, running: stars, CURVE_ROOM_BAND, curve_room,
                 "room of the story (dots: the rooms built, coloured by building)")
    body += chart(W, "Stars of the rooms up to it = level paid", 2000, lambda stars, running: running,
                  CURVE_RUNNING_BAND, curve_through, "room of the story (curve: the last room at level %d)"
                  % round(curve_through(CURVE_ROOMS)))
    path = ROOT / "docs" / "pictures" / "star-curve.svg"
    write(path, '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">\n<rect width="%d" height="%d" '
                'fill="#fffaf0"/>\n%s\n</svg>\n' % (2 * W, H, 2 * W, H, "\n".join(body)))
    print("star curve: %d rooms, %d stars in all" % (len(totals), sum(t[2] for t in totals)))


def main():
    if sys.argv[1:] == ["--curve"]:
        plot_curve()
        return
    wanted = sys.argv[1:]
    for description in sorted(KIT.glob("Room_*.room.json")):
        if not wanted or any(description.name == "Room_%s.room.json" % w for w in wanted):
            build(description)
    for cfg_path in sorted((ASSETS / "Configs" / "Buildings" / "RoomCfgs").glob("RoomCfg_4_*.json")):
        if not wanted or cfg_path.stem.replace("RoomCfg_", "") in wanted:
            build_broken(cfg_path)


if __name__ == "__main__":
    main()
