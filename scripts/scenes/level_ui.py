#!/usr/bin/env python3
"""Writes assets/templates/LevelUI.json (the match controller, level manager and top bar every level scene
instances) and FlyingCoin.json. With level scene files as arguments, also (re)wires each one's LevelUI
instance to its Player and Rival."""
import os, sys, json; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import *

R = "LevelUI/HUD/"

# The HUD keeps to the top of the screen's safe area, in two rows above the pages' own row (see
# start_scene.py): the level group's progress in the middle with the coins at the right, then the two
# characters' shares. It takes no press: nothing of it steers or hides the board.
def write_templates():
    holders = []
    for k, x in enumerate([-195, -65, 65, 195]):
        holders.append(obj("Holder %d" % k, rect((0.5,0.5),pos=(x,0),size=(70,70)),
            [image("#ffc93c", "circle" if k == 0 else "lock", raycast=False)],
            [label("Number", str(k + 1), rect((0.5,0),(0.5,0),(0.5,1),(0,-4),(120,36)), 30, "#ffffff", True)]))

    progress = obj("Progress", rect((0.5,1),pos=(0,-62),size=(390,70)), [
        {"component":"LevelProgress","progressBar":R+"Progress/Track/Fill","unlockSprite":"circle","lockSprite":"lock",
         "LevelHolders":[R+"Progress/Holder %d" % k for k in range(4)]}], [
        obj("Track", rect((0.5,0.5),pos=(0,0),size=(390,18)), [image("#00000050","rounded",9,raycast=False)], [
            obj("Fill", rect(**FULL), [image("#ffc93c","rounded",9,raycast=False,fillAmount=0)])])] + holders)

    coins = obj("Coins", rect((1,1),pivot=(1,1),pos=(-30,-24),size=(230,84)), [
        image("#00000055","rounded",42,raycast=False),
        {"component":"CoinsManager","coinsText":R+"Coins/Amount","animatedCoinsTemplate":"FlyingCoin",
         "target":R+"Coins/Icon","maxCoins":8,"minAnimDuration":0.4,"maxAnimDuration":0.8,"easeType":"InOutQuad",
         "spread":60}], [
        obj("Icon", rect((0,0.5),(0,0.5),(0,0.5),(12,0),(62,62)), [image("#ffc93c","coin",raycast=False)]),
        label("Amount", "0", rect((0,0.5),(0,0.5),(0,0.5),(84,0),(140,70)), 44, "#ffffff", True, "MiddleLeft")])

    # The shares sit on a dark strip, so that their captions read on a pale sky and on deep water alike.
    def bar(name, x, color, caption_color, origin, caption):
        return obj(name, rect((0.5,1),pos=(x,-208),size=(440,28)), [image("#00000040","rounded",14,raycast=False)], [
            obj("Fill", rect(**FULL), [image(color,"rounded",14,raycast=False,fillAmount=0,fillOrigin=origin)]),
            label("Caption", caption, rect((0.5,1),(0.5,1),(0.5,0),(0,4),(440,36)), 32, caption_color, True)])
    shares = obj("Shares", rect((0.5,1),pos=(0,-192),size=(1040,90)), [image("#1b243670","rounded",45,raycast=False)])

    # While the rival is off the screen, an arrow in its colour on a white disc at the screen's edge points to it.
    pointer = obj("Rival Pointer", rect(**FULL), [
        {"component":"RivalPointer","arrow":R+"Rival Pointer/Arrow","edgeInset":0.08,"topBand":0.2}], [
        obj("Arrow", rect(size=(88,88)), [image("#ffffffe0","circle",raycast=False)], [
            obj("Icon", rect(size=(60,60)), [image("#cc1f1a","pointer",raycast=False)])], active=False)])

    hud = obj("HUD", None, [{"component":"Canvas","sortingOrder":0}, {"component":"SafeArea"}], [
        progress, coins, shares,
        bar("Player Bar", -240, "#4a90e2", "#8cc4ff", 0, "YOU"),
        bar("Rival Bar", 240, "#e94b4b", "#ff9a9a", 1, "RIVAL"),
        pointer])

    tpl = obj("LevelUI", None, [
        {"component":"GameController","onLevelWon":[call(R+"Progress","LevelProgress","SetLevelProgress")]},
        {"component":"LevelManager","playerBar":R+"Player Bar/Fill","enemyBar":R+"Rival Bar/Fill"}], [hud])
    dump(os.path.join(ASSETS, "templates", "LevelUI.json"), tpl)
    dump(os.path.join(ASSETS, "templates", "FlyingCoin.json"),
         obj("FlyingCoin", rect((0.5,0.5),size=(56,56)), [image("#ffc93c","coin",raycast=False)]))

# Level scenes: the UI instance every level ends with, wired to the level's characters: play switches the
# rival on; the bars follow both. scripts/levels.py writes its levels' instance through this too.
def instance():
    return {"template":"LevelUI","components":[
        {"component":"GameController","player":"Player",
         "onGameStarted":[call("Rival","EnemyControll","Active",True)]},
        {"component":"LevelManager","player":"Player","enemy":"Rival"}]}

def wire(level_path):
    scene = json.load(open(level_path))
    objs = [o for o in scene["objects"] if o.get("name") not in ("GameController", "LevelManager") and o.get("template") != "LevelUI"]
    objs.append(instance())
    scene["objects"] = objs
    dump(level_path, scene)

def main():
    write_templates()
    for p in sys.argv[1:]:
        wire(p)

if __name__ == "__main__":
    main()
