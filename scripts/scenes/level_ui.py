#!/usr/bin/env python3
"""Writes assets/templates/LevelUI.json (the match controller, level manager and top bar every level scene
instances) and FlyingCoin.json. With level scene files as arguments, also (re)wires each one's LevelUI
instance to its Player and Rival."""
import os, sys, json; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import *

R = "LevelUI/HUD/"

def write_templates():
    holders = []
    for k, x in enumerate([-210, -70, 70, 210]):
        holders.append(obj("Holder %d" % k, rect((0.5,0.5),pos=(x,0),size=(78,78)),
            [image("#ffc93c", "circle" if k == 0 else "lock", raycast=False)],
            [label("Number", str(k + 1), rect((0.5,0),(0.5,0),(0.5,1),(0,-6),(120,50)), 36, "#ffffff", True)]))

    progress = obj("Progress", rect((0.5,1),pos=(-80,-100),size=(420,80)), [
        {"component":"LevelProgress","progressBar":R+"Progress/Track/Fill","unlockSprite":"circle","lockSprite":"lock",
         "LevelHolders":[R+"Progress/Holder %d" % k for k in range(4)]}], [
        obj("Track", rect((0.5,0.5),pos=(0,0),size=(420,18)), [image("#00000050","rounded",9,raycast=False)], [
            obj("Fill", rect(**FULL), [image("#ffc93c","rounded",9,raycast=False,fillAmount=0)])])] + holders)

    coins = obj("Coins", rect((1,1),pivot=(1,1),pos=(-30,-36),size=(250,88)), [
        image("#00000055","rounded",44,raycast=False),
        {"component":"CoinsManager","coinsText":R+"Coins/Amount","animatedCoinsTemplate":"FlyingCoin",
         "target":R+"Coins/Icon","maxCoins":8,"minAnimDuration":0.4,"maxAnimDuration":0.8,"easeType":"InOutQuad",
         "spread":60}], [
        obj("Icon", rect((0,0.5),(0,0.5),(0,0.5),(14,0),(64,64)), [image("#ffc93c","coin",raycast=False)]),
        label("Amount", "0", rect((0,0.5),(0,0.5),(0,0.5),(90,0),(150,70)), 46, "#ffffff", True, "MiddleLeft")])

    def bar(name, x, color, origin, caption):
        return obj(name, rect((0.5,1),pos=(x,-200),size=(440,34)), [image("#00000040","rounded",17,raycast=False)], [
            obj("Fill", rect(**FULL), [image(color,"rounded",17,raycast=False,fillAmount=0,fillOrigin=origin)]),
            label("Caption", caption, rect((0.5,0),(0.5,0),(0.5,1),(0,-4),(440,44)), 32, color, True)])

    # While the rival is off the screen, a red arrow on a white disc at the screen's edge points to it.
    pointer = obj("Rival Pointer", rect(**FULL), [
        {"component":"RivalPointer","arrow":R+"Rival Pointer/Arrow","edgeInset":0.08,"topBand":0.2}], [
        obj("Arrow", rect(size=(88,88)), [image("#ffffffe0","circle",raycast=False)], [
            obj("Icon", rect(size=(60,60)), [image("#e94b4b","play",raycast=False)])], active=False)])

    hud = obj("HUD", None, [{"component":"Canvas","sortingOrder":0}], [
        progress, coins,
        bar("Player Bar", -240, "#4a90e2", 0, "YOU"),
        bar("Rival Bar", 240, "#e94b4b", 1, "RIVAL"),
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
