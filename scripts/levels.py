#!/usr/bin/env python3
"""Writes the campaign's generated level scenes into assets/scenes/ and the build order into assets/build.json.

    scripts/levels.py            # from the checkout's root: write them
    scripts/levels.py --check    # only tell whether the files on disk are what the table writes (exit 1 if not)

LEVELS below is the whole campaign, one row per level in build order after the start scene. A row is either
generated from its settings or names a level kept by hand (hand=True: its scene file is left as it is, and its
row only says what the level is and what it is meant to play like).

Columns of a row:
- name: the scene's name. shape: (kind, width, depth, ...) from SHAPES: the board's outline, which the blocks fill.
- threshold: the level ends once a capture leaves fewer free blocks than this.
- rival_pace (shortest, longest seconds between the rival's turns) and rival_speed (units a second); the
  player runs at 4.
- obstacles: balls, movers, boats (a count, or a list of (x, z) places), ball_speed, mover_speed (units a
  second), spawners (seconds between two bullets and two circles, which rise at the board's corner (0, 0)).
- player, rival: where the two start, on the outline (by default a quarter along the bottom side and three
  quarters along the top one).
- target: the bot's win rate this level is meant to have; length: its meant length in seconds of play.
- sky: the background colour (by default from a palette, by row).
- view: entries that override VIEW, the camera's framing, for this level.
Everything that must agree is derived here from the outline: the corner markers and the block fill (both
generators), the edge triggers just outside the board's bounds, the camera (its start over the board's
middle, raised with its depth; then the board's framing, VIEW below), each character's rayPosition above its
start, and where counted obstacles stand (spread over the board's inside, away from the starts).
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenes"))
import level_ui  # noqa: E402  (the LevelUI instance every level ends with)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def rect(w, d):
    return [[0, 0], [w, 0], [w, d], [0, d]]


def ell(w, d, arm_w, arm_d):
    """An L: a column arm_w wide up the left side and a row arm_d deep along the bottom."""
    return [[0, 0], [w, 0], [w, arm_d], [arm_w, arm_d], [arm_w, d], [0, d]]


def tee(w, d, stem_w, bar_d):
    """A T: a stem stem_w wide in the middle of the bottom, under a bar bar_d deep across the top."""
    x0 = (w - stem_w) // 2
    return [[x0, 0], [x0 + stem_w, 0], [x0 + stem_w, d - bar_d], [w, d - bar_d], [w, d], [0, d], [0, d - bar_d],
            [x0, d - bar_d]]


def cross(w, d, arm):
    """A plus: two arms arm wide through the middle."""
    x0, z0 = (w - arm) // 2, (d - arm) // 2
    x1, z1 = x0 + arm, z0 + arm
    return [[x0, 0], [x1, 0], [x1, z0], [w, z0], [w, z1], [x1, z1], [x1, d], [x0, d], [x0, z1], [0, z1], [0, z0],
            [x0, z0]]


def stairs(w, d, steps):
    """Steps down from the left side to the right one, each w/steps wide and d/steps high."""
    sw, sd = w // steps, d // steps
    points = [[0, 0], [w, 0]]
    for k in range(1, steps):
        points += [[w - (k - 1) * sw, k * sd], [w - k * sw, k * sd]]
    return points + [[w - (steps - 1) * sw, d], [0, d]]


def you(w, d, arm, floor):
    """A U: two columns arm wide on a floor floor deep, open at the top."""
    return [[0, 0], [w, 0], [w, d], [w - arm, d], [w - arm, floor], [arm, floor], [arm, d], [0, d]]


SHAPES = {"rect": rect, "L": ell, "T": tee, "cross": cross, "stairs": stairs, "U": you}

# How every level's camera frames its board (CameraFollow's framing): looking down at `pitch` degrees with
# a vertical field of view of `fieldOfView` on the 9:16 portrait, the board's far side at `skyBand` of the
# screen's height from the top, the player `edgeMargin` inside every edge; the whole board while it covers
# `boardShare` of the screen, else closing in (down to `minHeight`) and following the player until the
# board covers `followShare`; never higher than `maxHeight`; catching up `smothnes` units a frame. The
# hand-made levels' cameras carry the same settings, written by hand.
VIEW = dict(pitch=70, fieldOfView=35, smothnes=0.5, skyBand=0.17, edgeMargin=0.09, boardShare=0.31, followShare=0.7,
            minHeight=12, maxHeight=40)

PALETTE = [[0.62, 0.8, 0.95], [0.7, 0.85, 0.75], [0.85, 0.8, 0.95], [0.95, 0.85, 0.7], [0.55, 0.78, 0.9],
           [0.9, 0.7, 0.72], [0.75, 0.88, 0.86], [0.93, 0.87, 0.74]]

# The campaign, easiest first: each level adds one idea or one notch of pressure, with a breather after a
# hard one; the first three teach (a small bare board, a slow rival), the last ones combine.
LEVELS = [
    # Teaching: bare boards and a slow rival.
    dict(name="LevelFirstCut", shape=("rect", 16, 18), threshold=38, rival_pace=(0.9, 1.6), rival_speed=2.6,
         target=0.9, length=24),
    dict(name="LevelSecondCut", shape=("rect", 18, 18), threshold=40, rival_pace=(1.0, 1.8), rival_speed=2.8,
         target=0.88, length=24),
    dict(name="LevelThirdCut", shape=("rect", 16, 20), threshold=40, rival_pace=(0.7, 1.3), rival_speed=3.6,
         target=0.86, length=25),
    # The rival at full pace, then bigger boards and the first bent ones.
    dict(name="LevelSquare", shape=("rect", 22, 22), threshold=44, rival_pace=(0.5, 1.3), rival_speed=4.6, target=0.82,
         length=28),
    dict(name="LevelSparks", shape=("rect", 20, 22), threshold=40, spawners=3.0, rival_speed=4.2, target=0.82,
         length=25),
    dict(name="LevelMeadow", shape=("rect", 22, 24), threshold=50, rival_pace=(0.6, 1.3), rival_speed=4.7, target=0.8,
         length=31),
    dict(name="LevelCorner", shape=("L", 26, 28, 12, 12), threshold=20, rival_pace=(0.5, 1.2), rival_speed=4.6,
         target=0.76, length=25),
    # Obstacles, one kind at a time.
    dict(name="LevelMoorings", shape=("rect", 18, 22), threshold=30, rival_pace=(0.45, 1.2), boats=3, rival_speed=4.7,
         target=0.72, length=25),
    dict(name="LevelRollers", shape=("rect", 20, 22), threshold=44, balls=3, ball_speed=3.0, rival_speed=4.4,
         target=0.7, length=28),
    dict(name="LevelT", shape=("T", 26, 28, 12, 12), threshold=25, rival_pace=(0.45, 1.2), balls=4, rival_speed=5.5,
         target=0.66, length=26),
    dict(name="LevelLagoon", shape=("rect", 22, 24), threshold=44, rival_pace=(0.7, 1.5), rival_speed=4.6, target=0.74,
         length=28),
    dict(name="LevelSliders", shape=("rect", 22, 24), threshold=50, rival_pace=(0.5, 1.0), movers=3, mover_speed=1.5,
         rival_speed=5.0, target=0.64, length=35),
    dict(name="LevelCross", shape=("cross", 30, 30, 14), threshold=150, rival_pace=(0.5, 1.2),
         movers=[(4, 15), (26, 15), (15, 15)], mover_speed=1.3, rival_speed=5.0, target=0.6, length=28),
    dict(name="LevelValley", shape=("U", 26, 26, 9, 10), threshold=15, rival_pace=(0.45, 1.1), rival_speed=6.2,
         target=0.68, length=25),
    dict(name="LevelDocks", shape=("L", 26, 28, 12, 12), threshold=20, rival_pace=(0.7, 1.3), boats=5, balls=3,
         rival_speed=5.8, target=0.58, length=25),
    dict(name="LevelStairs", shape=("stairs", 24, 24, 4), threshold=40, rival_pace=(0.35, 0.9), spawners=2.0, balls=4,
         ball_speed=3.0, rival_speed=6.2, target=0.55, length=24),
    dict(name="LevelRest", shape=("rect", 22, 24), threshold=50, rival_pace=(0.6, 1.4), rival_speed=5.7, target=0.64,
         length=29),
    # Pressure: a quicker rival, bigger boards, two kinds of obstacle at once.
    dict(name="LevelHarbour", shape=("rect", 24, 28), threshold=58, rival_pace=(0.5, 1.2), boats=5, balls=3,
         rival_speed=6.2, target=0.54, length=36),
    dict(name="LevelSprint", shape=("rect", 20, 22), threshold=44, rival_pace=(0.5, 1.2), rival_speed=6.0,
         target=0.6, length=24),
    dict(name="LevelCrossfire", shape=("cross", 30, 30, 12), threshold=30, rival_pace=(0.4, 1.0), balls=4,
         rival_speed=6.0, target=0.48, length=30),
    dict(name="LevelPlains", shape=("rect", 26, 28), threshold=60, balls=3, rival_speed=6.0, target=0.58, length=34),
    dict(name="LevelJunction", shape=("T", 28, 28, 12, 10), threshold=36, balls=3, movers=3, mover_speed=2.2,
         rival_speed=6.3, target=0.46, length=22),
    dict(name="LevelTerraces", shape=("stairs", 26, 26, 5), threshold=32, boats=4, balls=4, movers=1,
         rival_speed=6.0, target=0.44, length=25, view=dict(followShare=0.8)),
    dict(name="LevelOutpost", shape=("cross", 28, 28, 12), threshold=35, spawners=2.0, movers=3,
         mover_speed=1.2, rival_speed=5.5, target=0.42, length=30),
    dict(name="LevelBreeze", shape=("L", 30, 32, 14, 14), threshold=20, rival_pace=(0.6, 1.3), rival_speed=5.6,
         target=0.62, length=24),
    # The last ones combine everything.
    dict(name="LevelFinale", shape=("cross", 28, 28, 10), threshold=36, rival_pace=(0.4, 1.0), balls=4, movers=4,
         mover_speed=2.0, rival_speed=5.9, target=0.4, length=27),
    dict(name="LevelStorm", shape=("rect", 26, 30), threshold=100, balls=5, movers=3, mover_speed=2.6, spawners=2.0,
         rival_speed=6.0, target=0.4, length=38),
    dict(name="LevelFjord", shape=("U", 30, 32, 13, 13), threshold=12, boats=3, balls=4, movers=4, mover_speed=2.0,
         rival_speed=6.6, target=0.46, length=23),
    dict(name="LevelGauntlet", shape=("T", 30, 30, 14, 12), threshold=25, balls=6, ball_speed=2.5, movers=4,
         mover_speed=2.6, rival_pace=(0.3, 0.8), rival_speed=7.6, target=0.36, length=32),
    dict(name="LevelSummit", shape=("stairs", 26, 26, 4), threshold=32, balls=4, movers=3, spawners=1.5,
         rival_speed=6.4, target=0.36, length=25),
    dict(name="LevelArchipelago", shape=("cross", 26, 26, 10), threshold=46, boats=4, movers=3, balls=5,
         rival_pace=(0.4, 1.0), rival_speed=6.5, target=0.35, length=25),
    dict(name="LevelLast", shape=("rect", 26, 30), threshold=62, balls=4, movers=3, spawners=1.2,
         rival_pace=(0.4, 1.0), rival_speed=6.9, target=0.35, length=42),
]


def polygon_of(level):
    kind, *size = level["shape"]
    return SHAPES[kind](*size)


def bounds(polygon):
    xs = [p[0] for p in polygon]
    zs = [p[1] for p in polygon]
    return min(xs), min(zs), max(xs), max(zs)


def inside(polygon, x, z):
    """Whether (x, z) lies strictly inside the polygon (even-odd rule, points on it excluded)."""
    n = len(polygon)
    for i in range(n):
        (ax, az), (bx, bz) = polygon[i], polygon[(i + 1) % n]
        if min(ax, bx) <= x <= max(ax, bx) and min(az, bz) <= z <= max(az, bz) and (ax == bx or az == bz):
            return False
    crossings = 0
    for i in range(n):
        (ax, az), (bx, bz) = polygon[i], polygon[(i + 1) % n]
        if ax == bx and min(az, bz) <= z < max(az, bz) and x < ax:
            crossings += 1
    return crossings % 2 == 1


def outline_distance(polygon, x, z):
    """Distance from (x, z) to the nearest side of the rectilinear outline."""
    best = float("inf")
    n = len(polygon)
    for i in range(n):
        (ax, az), (bx, bz) = polygon[i], polygon[(i + 1) % n]
        cx, cz = min(max(x, min(ax, bx)), max(ax, bx)), min(max(z, min(az, bz)), max(az, bz))
        best = min(best, ((x - cx) ** 2 + (z - cz) ** 2) ** 0.5)
    return best


def default_starts(polygon):
    """A quarter along the lowest side for the player, three quarters along the highest for the rival (the
    longest of them, the rightmost of equals)."""
    x0, z0, x1, z1 = bounds(polygon)
    def along(z, fraction):
        n = len(polygon)
        sides = [sorted((polygon[i][0], polygon[(i + 1) % n][0])) for i in range(n)
                 if polygon[i][1] == z and polygon[(i + 1) % n][1] == z]
        lo, hi = max(sides, key=lambda s: (s[1] - s[0], s[0]))
        return [lo + round((hi - lo) * fraction), z]
    return along(z0, 0.25), along(z1, 0.75)


def spread(polygon, count, avoid):
    """count grid points inside the board, 2 or more from its outline and 4 steps or more from the starts:
    the first nearest the middle, then each farthest from those before."""
    x0, z0, x1, z1 = bounds(polygon)
    candidates = [(x, z) for z in range(z0 + 2, z1 - 1) for x in range(x0 + 2, x1 - 1)
                  if inside(polygon, x, z) and outline_distance(polygon, x, z) >= 2
                  and all(abs(x - ax) + abs(z - az) >= 4 for ax, az in avoid)]
    if len(candidates) < count:
        raise SystemExit("levels.py: no room for %d obstacles on %s" % (count, polygon))
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    chosen = [min(candidates, key=lambda p: ((p[0] - cx) ** 2 + (p[1] - cz) ** 2, p[1], p[0]))][:count]
    while len(chosen) < count:
        chosen.append(max(candidates, key=lambda p: (min((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2 for q in chosen),
                                                     -p[1], -p[0])))
    return chosen


def places(level, key, polygon, avoid):
    value = level.get(key) or 0
    return spread(polygon, value, avoid) if isinstance(value, int) else [tuple(p) for p in value]


def camera(polygon, level):
    x0, z0, x1, z1 = bounds(polygon)
    width, depth = x1 - x0, z1 - z0
    view = dict(VIEW, **level.get("view", {}))
    # Where it stands until the framing takes over on the first frame: over the board's middle, backed off
    # in proportion to its size.
    reach = max(depth, width * 1.4)
    follow = {"component": "CameraFollow", "target": "Player", "frameBoard": True}
    follow.update((k, view[k]) for k in ("smothnes", "skyBand", "edgeMargin", "boardShare", "followShare",
                                         "minHeight", "maxHeight"))
    return {"name": "Main Camera", "tag": "MainCamera",
            "transform": {"position": [round((x0 + x1) / 2, 2), round(1.2 * reach, 2), round(z0 - 0.42 * reach, 2)],
                          "rotation": [view["pitch"], 0, 0]},
            "components": [{"component": "Camera", "fieldOfView": view["fieldOfView"]}, follow]}


def board(polygon):
    return {"name": "Board", "children": [
        {"name": "Corners", "children": [{"generate": "corners", "template": "Corner", "polygon": polygon, "y": 0}]},
        {"name": "Blocks", "children": [{"generate": "fillPolygon", "template": "Block", "polygon": polygon,
                                         "y": -0.5}]}]}


def edge_triggers(polygon):
    x0, z0, x1, z1 = bounds(polygon)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    def trigger(name, position, size):
        return {"template": "EdgeTrigger", "name": name, "transform": {"position": position},
                "components": [{"component": "BoxCollider", "size": size}]}
    return {"name": "EdgeTriggers", "children": [
        trigger("Edge Left", [x0 - 1.8, 0.5, cz], [3, 3, z1 - z0 + 6.6]),
        trigger("Edge Right", [x1 + 1.8, 0.5, cz], [3, 3, z1 - z0 + 6.6]),
        trigger("Edge Bottom", [cx, 0.5, z0 - 1.8], [x1 - x0 + 6.6, 3, 3]),
        trigger("Edge Top", [cx, 0.5, z1 + 1.8], [x1 - x0 + 6.6, 3, 3])]}


def character(template, at, pool, movement=None, control=None):
    x, z = at
    components = [{"component": "EreaManager", "rayPosition": [x, 2, z]},
                  {"component": "MovmenetPath", "pool": pool}]
    if movement:
        components.insert(0, dict(component="PlayerMovment", **movement))
    if control:
        components.append(dict(component="EnemyControll", **control))
    return {"template": template, "transform": {"position": [x, 0, z]}, "components": components}


def obstacles(level, polygon, starts):
    out = []
    avoid = list(starts)
    balls = places(level, "balls", polygon, avoid)
    movers = places(level, "movers", polygon, avoid + balls)
    boats = places(level, "boats", polygon, avoid + balls + movers)
    if balls:
        settings = [{"component": "Ball", "speed": level["ball_speed"]}] if "ball_speed" in level else []
        out.append({"name": "Balls", "children": [
            dict({"template": "Ball", "name": "Ball %d" % i, "transform": {"position": [x, 0.6, z]}},
                 **({"components": settings} if settings else {}))
            for i, (x, z) in enumerate(balls)]})
    if movers:
        out.append({"name": "Movers", "children": [
            {"template": "Mover", "name": "Mover %d" % i, "transform": {"position": [x, 0.5, z]},
             "components": [{"component": "ObstacleMoving", "speed": level.get("mover_speed", 2.0)}]}
            for i, (x, z) in enumerate(movers)]})
    if level.get("spawners"):
        out += [{"template": "BulletPool", "name": "Bullet Pool"}, {"template": "CirclePool", "name": "Circle Pool"},
                {"name": "Spawners", "components": [
                    {"component": "BulletsSpawner", "pool": "Bullet Pool", "spawnDuration": level["spawners"]},
                    {"component": "CirclesSpawner", "pool": "Circle Pool", "spawnDuration": level["spawners"]}]}]
    if boats:
        x0, z0, x1, z1 = bounds(polygon)
        out += [{"template": "Water", "transform": {"position": [(x0 + x1) / 2, -5.9, (z0 + z1) / 2],
                                                    "scale": [200, 10, 200]}},
                {"name": "BoatsManager", "components": [{"component": "BoatsManager"}]},
                {"name": "Boats", "children": [
                    {"template": "Boat", "name": "Boat %d" % i, "transform": {"position": [x, 0.26, z]}}
                    for i, (x, z) in enumerate(boats)]}]
    return out


def scene(level, index):
    polygon = polygon_of(level)
    cam = camera(polygon, level)
    cam["components"][0]["backgroundColour"] = level.get("sky", PALETTE[index % len(PALETTE)])
    low, high = level.get("rival_pace", (0.6, 1.4))
    player, rival = default_starts(polygon)
    player, rival = list(level.get("player", player)), list(level.get("rival", rival))
    objects = [
        cam, board(polygon),
        {"name": "EdgeManager", "components": [{"component": "EdgeManager_2", "edgePrefab": "Edge",
                                                "edgesPoints": ["Board/Corners/Corner %d" % i
                                                                for i in range(len(polygon))],
                                                "pointsHight": 0}]},
        {"name": "GridManager", "components": [{"component": "GridManager", "blocksCountEnd": level["threshold"]}]},
        {"template": "BlocksManager"},
        {"template": "PathPool", "name": "Player Trail Pool"},
        {"template": "PathPool", "name": "Rival Trail Pool"},
        character("Player", player, "Player Trail Pool"),
        character("Rival", rival, "Rival Trail Pool",
                  movement={"speed": level.get("rival_speed", 4)}, control={"minDelay": low, "maxDelay": high}),
        edge_triggers(polygon),
    ] + obstacles(level, polygon, [player, rival]) + [level_ui.instance()]
    return {"objects": objects}


def hand_made_outline(name):
    """The outline a hand-made scene's corner markers give, so that its row can be held to it."""
    with open(os.path.join(ROOT, "scenes", name + ".json")) as f:
        found = []
        def walk(entries):
            for entry in entries:
                if entry.get("generate") == "corners":
                    found.append(entry["polygon"])
                walk(entry.get("children", []))
        walk(json.load(f)["objects"])
    return found[0] if found else None


def files():
    """Each file the table writes, by path, with its text."""
    out = {}
    for index, level in enumerate(LEVELS):
        if level.get("hand"):
            if hand_made_outline(level["name"]) != polygon_of(level):
                raise SystemExit("levels.py: the row of %s names the shape %s, which is not its scene's outline"
                                 % (level["name"], level["shape"]))
            continue
        out[os.path.join(ROOT, "scenes", level["name"] + ".json")] = json.dumps(scene(level, index), indent=1) + "\n"
    out[os.path.join(ROOT, "build.json")] = '{ "scenes": [%s] }\n' % ", ".join(
        '"%s"' % s for s in ["Start"] + [level["name"] for level in LEVELS])
    return out


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        raise SystemExit("usage: scripts/levels.py [--check]")
    stale = []
    for path, text in files().items():
        try:
            with open(path) as f:
                same = f.read() == text
        except OSError:
            same = False
        if same:
            continue
        stale.append(os.path.relpath(path, os.path.join(ROOT, "..")))
        if not check:
            with open(path, "w") as f:
                f.write(text)
    if check and stale:
        print("levels.py: not what the table writes (run scripts/levels.py): " + ", ".join(stale), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
