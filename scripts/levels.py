#!/usr/bin/env python3
"""Writes the campaign's generated level scenes into assets/scenes/ and the build order into assets/build.json.

    scripts/levels.py            # from the checkout's root

Each level is one row of LEVELS below: the board's outline (a rectilinear polygon in ring order; the blocks
fill it), the free-block threshold that ends the level, where the two characters start (on the outline),
the rival's pace, and the obstacles. Everything that must agree is derived here from the outline: the corner
markers and the block fill (both generators), the edge triggers just outside the board's bounds, the camera
(its start over the board's middle, raised with its depth; then the board's framing, VIEW below, which a
row's "view" entries override), and each character's rayPosition above its start. The hand-made levels (Level1 ... LevelSpawners) are left as they are; BUILD
gives the whole campaign's order, easiest first.
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenes"))
import level_ui  # noqa: E402  (the LevelUI instance every level ends with)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

BUILD = ["Start", "Level1", "Level2", "LevelSquare", "Level3", "LevelBall", "LevelT", "LevelMovers",
         "LevelCross", "LevelBoats", "LevelSpawners", "LevelStairs", "LevelHarbour", "LevelFinale"]

SHAPES = {
    "square": [[0, 0], [12, 0], [12, 12], [0, 12]],
    "T": [[4, 0], [10, 0], [10, 10], [14, 10], [14, 16], [0, 16], [0, 10], [4, 10]],
    "cross": [[5, 0], [11, 0], [11, 5], [16, 5], [16, 11], [11, 11], [11, 16], [5, 16], [5, 11], [0, 11],
              [0, 5], [5, 5]],
    "stairs": [[0, 0], [16, 0], [16, 4], [12, 4], [12, 8], [8, 8], [8, 12], [4, 12], [4, 16], [0, 16]],
    "wide": [[0, 0], [14, 0], [14, 20], [0, 20]],
    "bigcross": [[6, 0], [12, 0], [12, 6], [18, 6], [18, 12], [12, 12], [12, 18], [6, 18], [6, 12], [0, 12],
                 [0, 6], [6, 6]],
}

# How every level's camera frames its board (CameraFollow's framing): looking down at `pitch` degrees with
# a vertical field of view of `fieldOfView` on the 9:16 portrait, the board's far side at `skyBand` of the
# screen's height from the top, the player `edgeMargin` inside every edge; the whole board while it covers
# `boardShare` of the screen, else closing in (down to `minHeight`) and following the player until the
# board covers `followShare`; never higher than `maxHeight`; catching up `smothnes` units a frame. The
# hand-made levels' cameras carry the same settings, written by hand.
VIEW = dict(pitch=60, fieldOfView=40, smothnes=0.3, skyBand=0.18, edgeMargin=0.1, boardShare=0.35, followShare=0.65,
            minHeight=12, maxHeight=40)

LEVELS = [
    dict(name="LevelSquare", shape="square", threshold=22, player=(3, 0), rival=(9, 12),
         rival_pace=(0.5, 1.3), sky=[0.62, 0.8, 0.95]),
    dict(name="LevelT", shape="T", threshold=22, player=(6, 0), rival=(10, 16), rival_pace=(0.45, 1.2),
         rival_speed=4.5, sky=[0.7, 0.85, 0.75], balls=[(7, 5), (3, 13), (11, 13)]),
    dict(name="LevelCross", shape="cross", threshold=24, player=(7, 0), rival=(9, 16), rival_pace=(0.5, 1.2),
         sky=[0.85, 0.8, 0.95], movers=[((3, 8), 2.0), ((13, 8), 2.5), ((8, 4), 2.0)]),
    dict(name="LevelStairs", shape="stairs", threshold=20, player=(3, 0), rival=(14, 4), rival_pace=(0.35, 0.9),
         rival_speed=5.0, sky=[0.95, 0.85, 0.7], spawners=2.0),
    dict(name="LevelHarbour", shape="wide", threshold=30, player=(3, 0), rival=(11, 20), rival_pace=(0.45, 1.1),
         rival_speed=4.5, sky=[0.55, 0.78, 0.9], boats=[(4, 2), (10, 9), (5, 16)]),
    dict(name="LevelFinale", shape="bigcross", threshold=26, player=(8, 0), rival=(10, 18), rival_pace=(0.4, 1.0),
         rival_speed=5.0, sky=[0.9, 0.7, 0.72], balls=[(9, 9), (3, 9)], movers=[((15, 9), 2.5)]),
]


def bounds(polygon):
    xs = [p[0] for p in polygon]
    zs = [p[1] for p in polygon]
    return min(xs), min(zs), max(xs), max(zs)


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


def obstacles(level, polygon):
    out = []
    if level.get("balls"):
        out.append({"name": "Balls", "children": [
            {"template": "Ball", "name": "Ball %d" % i, "transform": {"position": [x, 0.6, z]}}
            for i, (x, z) in enumerate(level["balls"])]})
    if level.get("movers"):
        out.append({"name": "Movers", "children": [
            {"template": "Mover", "name": "Mover %d" % i, "transform": {"position": [x, 0.5, z]},
             "components": [{"component": "ObstacleMoving", "speed": speed}]}
            for i, ((x, z), speed) in enumerate(level["movers"])]})
    if level.get("spawners"):
        out += [{"template": "BulletPool", "name": "Bullet Pool"}, {"template": "CirclePool", "name": "Circle Pool"},
                {"name": "Spawners", "components": [
                    {"component": "BulletsSpawner", "pool": "Bullet Pool", "spawnDuration": level["spawners"]},
                    {"component": "CirclesSpawner", "pool": "Circle Pool", "spawnDuration": level["spawners"]}]}]
    if level.get("boats"):
        x0, z0, x1, z1 = bounds(polygon)
        out += [{"template": "Water", "transform": {"position": [(x0 + x1) / 2, -5.9, (z0 + z1) / 2],
                                                    "scale": [200, 10, 200]}},
                {"name": "BoatsManager", "components": [{"component": "BoatsManager"}]},
                {"name": "Boats", "children": [
                    {"template": "Boat", "name": "Boat %d" % i, "transform": {"position": [x, 0.26, z]}}
                    for i, (x, z) in enumerate(level["boats"])]}]
    return out


def scene(level):
    polygon = SHAPES[level["shape"]]
    cam = camera(polygon, level)
    cam["components"][0]["backgroundColour"] = level["sky"]
    low, high = level["rival_pace"]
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
        character("Player", level["player"], "Player Trail Pool"),
        character("Rival", level["rival"], "Rival Trail Pool",
                  movement={"speed": level.get("rival_speed", 4)}, control={"minDelay": low, "maxDelay": high}),
        edge_triggers(polygon),
    ] + obstacles(level, polygon) + [level_ui.instance()]
    return {"objects": objects}


def main():
    for level in LEVELS:
        with open(os.path.join(ROOT, "scenes", level["name"] + ".json"), "w") as f:
            json.dump(scene(level), f, indent=1)
            f.write("\n")
    with open(os.path.join(ROOT, "build.json"), "w") as f:
        f.write('{ "scenes": [%s] }\n' % ", ".join('"%s"' % s for s in BUILD))


if __name__ == "__main__":
    main()
