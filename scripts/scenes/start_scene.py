#!/usr/bin/env python3
"""Writes assets/scenes/Start.json: the run's framework (session, scene loader, page controller) and its
pages (loading, menu with the play button, settings and how-to-play tabs, play, win, lose).
Run it after changing the layout here; the JSON is what the game reads."""
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import *

F = "Framework/Canvas/"
page_anim = {"component":"Animator","controller":{
  "parameters":[{"name":"on","type":"bool"}],
  "states":[{"name":"Off","length":0.35},{"name":"On","length":0}],"default":"Off",
  "transitions":[{"from":"Off","to":"On","conditions":[{"parameter":"on","is":True}]},
                 {"from":"On","to":"Off","conditions":[{"parameter":"on","is":False}]}]}}

loading = obj("Loading", rect(**FULL), [
    {"component":"CanvasGroup","alpha":0},
    page_anim,
    {"component":"Page","type":"Loading","useAnimation":True},
    {"component":"PageFade"},
    image("#1d2b3a")], [
    label("Title", "boardcut", rect((0.5,0.5),pos=(0,120),size=(900,200)), 150, "#ffffff", True),
    label("Tagline", "cut the board, keep the bigger piece", rect((0.5,0.5),pos=(0,-20),size=(1000,80)), 44, "#9fb3c8"),
    obj("Dots", rect((0.5,0.5),pos=(0,-160),size=(300,40)), [], [
        obj("Dot 0", rect((0.5,0.5),pos=(-80,0),size=(36,36)), [image("#ffb400","circle",raycast=False)]),
        obj("Dot 1", rect((0.5,0.5),pos=(0,0),size=(36,36)), [image("#4a90e2","circle",raycast=False)]),
        obj("Dot 2", rect((0.5,0.5),pos=(80,0),size=(36,36)), [image("#e94b4b","circle",raycast=False)])]),
], active=False)

# How to play: three tabs, each showing its tip in the card below and lighting its page dot.
TIPS = [("STEER", "Drag or use the arrow keys to steer."),
        ("CUT", "Leave the edge, return: cut a piece."),
        ("WIN", "Take more than red, or cut its ground.")]
T = F + "Menu/Tips/"

def tips():
    tabs = []
    for k, (name, tip) in enumerate(TIPS):
        clicks = [call(T + "Card/Text", "Text", "SetText", tip)]
        clicks += [call(T + "Dots/Dot %d" % j, "Toggle", "SetIsOn", j == k) for j in range(len(TIPS))]
        tabs.append(obj("Tab %d" % k, rect((0.5,0.5),pos=((k - 1) * 220,0),size=(200,72)),
            [image("#2e7df6" if k == 0 else "#1b2436c0", "rounded", 36), {"component":"Tap"}, button(clicks)],
            [label("Label", name, rect(**FULL), 36, "#ffffff", True)]))
    dots = []
    for k in range(len(TIPS)):
        dots.append(obj("Dot %d" % k, rect((0.5,0.5),pos=((k - 1) * 40,0),size=(22,22)),
            [image("#ffffff60", "circle", raycast=False),
             {"component":"Toggle","isOn":k == 0,"interactable":False,"graphic":T + "Dots/Dot %d/On" % k,
              "onValueChanged":[call(T + "Dots","Pagination","OnMenuChanged")]}],
            [obj("On", rect(**FULL), [image("#ffffff","circle",raycast=False)])]))
    return obj("Tips", rect((0.5,0),pivot=(0.5,0),pos=(70,20),size=(760,250)), [], [
        obj("Tabs", rect((0.5,1),pivot=(0.5,1),pos=(0,0),size=(660,72)),
            [{"component":"TapGroup","selectedColor":"#2e7df6","exitColor":"#1b2436c0"}], tabs),
        obj("Card", rect((0.5,0),pivot=(0.5,0),pos=(0,40),size=(760,100)), [image("#00000055","rounded",50,raycast=False)],
            [label("Text", TIPS[0][1], rect(**FULL), 36, "#ffffff")]),
        obj("Dots", rect((0.5,0),pivot=(0.5,0),pos=(0,4),size=(140,24)), [{"component":"Pagination"}], dots)])

menu = obj("Menu", rect(**FULL), [
    {"component":"MenuPage","type":"MainMenuPage","LevelText":F+"Menu/Level"}], [
    label("Level", "LEVEL 1", rect((0.5,1),pos=(0,-420),size=(900,160)), 120, "#ffffff", True),
    tips(),
    obj("Play", rect((0.5,0.5),pos=(0,-60),size=(280,280)), [image("#ffb400","circle"),
        button([call(F+"Menu","MenuPage","Play")])],
        [obj("Icon", rect(**FULL), [image("#ffffff","play",raycast=False)])]),
    {"template":"SettingsMenu"},
], active=False)

play = obj("Play", rect(**FULL), [{"component":"PlayPage","type":"PlayPage"}], [
    icon_button("Replay", rect((0,1),pos=(110,-330),size=(120,120)), "#2f3e50", "replay",
                [call(F+"Play","PlayPage","Replay")]),
    icon_button("Skip", rect((1,1),pos=(-110,-330),size=(120,120)), "#2f3e50", "skip",
                [call(F+"Play","PlayPage","Skip")]),
], active=False)

def panel(title, color):
    return obj("Panel", rect((0.5,0.5),pos=(0,0),size=(860,900)), [image("#ffffff","rounded",60)], [
        obj("Header", rect((0.5,1),(0.5,1),(0.5,1),(0,0),(860,220)), [image(color,"rounded",60,raycast=False)],
            [label("Title", title, rect(**FULL), 84, "#ffffff", True)])])

win = obj("Win", rect(**FULL), [
    {"component":"WinPage","type":"WiningPage","coinsText":F+"Win/Panel/Reward/Amount","messageText":F+"Win/Panel/Message"},
    image("#000000a0"),
    {"component":"AudioSource","clip":"CoinsSound","volume":0.45,"playOnEnable":True}], [
    dict(panel("LEVEL COMPLETE", "#34b36b"), children=panel("LEVEL COMPLETE", "#34b36b")["children"] + [
        label("Message", "", rect((0.5,0.5),pos=(0,110),size=(760,200)), 48, "#2f3e50"),
        obj("Reward", rect((0.5,0.5),pos=(0,-100),size=(600,160)), [], [
            obj("Coin", rect((0,0.5),(0,0.5),(0,0.5),(60,0),(130,130)), [image("#ffc93c","coin",raycast=False)]),
            label("Amount", "0", rect((0,0.5),(0,0.5),(0,0.5),(220,0),(360,140)), 110, "#2f3e50", True, "MiddleLeft")]),
        text_button("Continue", rect((0.5,0),pos=(0,110),size=(560,150)), "#34b36b", "CONTINUE",
                    [call(F+"Win","WinPage","Continue")])]),
], active=False)

lose = obj("Lose", rect(**FULL), [{"component":"LosePage","type":"LosePage","messageText":F+"Lose/Panel/Message"},
                                  image("#000000a0")], [
    dict(panel("LEVEL FAILED", "#e94b4b"), children=panel("LEVEL FAILED", "#e94b4b")["children"] + [
        label("Message", "", rect((0.5,0.5),pos=(0,70),size=(760,200)), 52, "#2f3e50"),
        text_button("Retry", rect((0.5,0),pos=(0,260),size=(560,150)), "#ff9f1c", "RETRY",
                    [call(F+"Lose","LosePage","Retry")], icon="replay"),
        text_button("Skip", rect((0.5,0),pos=(0,80),size=(400,120)), "#9fb3c8", "SKIP",
                    [call(F+"Lose","LosePage","Skip")], caption_size=46)]),
], active=False)

start = {"objects": [
  {"name":"Main Camera","tag":"MainCamera","transform":{"position":[0,10,-10],"rotation":[45,0,0]},
   "components":[{"component":"Camera","backgroundColour":[0.12,0.17,0.23]}]},
  obj("Framework", None, [
      {"component":"SessionController"},
      {"component":"SceneController"},
      {"component":"PageController","entryPage":"MainMenuPage","pages":[F+"Loading",F+"Menu",F+"Play",F+"Win",F+"Lose"]}],
      [obj("Canvas", None, [{"component":"Canvas","sortingOrder":10}], [menu, play, win, lose, loading])])
]}
dump(os.path.join(ASSETS, "scenes", "Start.json"), start)
