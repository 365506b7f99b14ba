#!/usr/bin/env python3
"""Writes assets/scenes/Start.json: the run's framework (session, scene loader, page controller), its
pages (loading, menu with the play button, settings and how-to-play tabs, play, win, lose) and the music;
and assets/templates/SettingsMenu.json, the menu's settings. Run it after changing the layout here; the
JSON is what the game reads.

Layout (canvas units; 1080 wide, at least 1920 tall): every button and tab is at least TARGET square
(48 dp: 44 CSS px on a 390 px wide phone) and GAP apart. The pages' buttons and labels sit inside the
screen's safe area (SafeArea). At the top, inside BAND (a fifth of a 9:16 screen), the level's HUD has
two rows (level progress and coins; the two share bars), and below them each page's own row: the
menu's settings button and its "LEVEL N" title, the play page's replay and skip buttons. During play
nothing else is drawn: the board lies below the band."""
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui import *

F = "Framework/Canvas/"
MUSIC_VOLUME = 0.5
TARGET = 130         # a finger's button: above 122, what 44 CSS px are at 390 px wide
GAP = 30             # between two buttons: above 20 (8 dp)
PAGE_ROW_Y = -305    # the centre of the pages' own row in the top band, from the top
SIDE_X = 95          # the centre of a round button in that row, from the side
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

# How to play: three tabs, each showing its tip in the card below and lighting its page dot. The steering
# tip names what the player steers with, and changes as soon as they switch (InputTip).
STEER = {"touch": "Drag to steer", "mouse": "Drag with the mouse to steer", "keys": "Steer with the arrow keys"}
TIPS = [("STEER", None),
        ("CUT", "Leave the edge, return: cut a piece"),
        ("WIN", "Take more than red, or cut its ground")]
T = F + "Menu/Tips/"
TAB_W = 230

def tips():
    tabs = []
    for k, (name, tip) in enumerate(TIPS):
        clicks = [call(T + "Card/Text", "InputTip", "Follow") if tip is None else
                  call(T + "Card/Text", "InputTip", "ShowText", tip)]
        clicks += [call(T + "Dots/Dot %d" % j, "Toggle", "SetIsOn", j == k) for j in range(len(TIPS))]
        tabs.append(obj("Tab %d" % k, rect((0.5,0.5),pos=((k - 1) * (TAB_W + GAP),0),size=(TAB_W,TARGET)),
            [image("#2e7df6" if k == 0 else "#1b2436d0", "rounded", TARGET // 2), {"component":"Tap"}, button(clicks)],
            [label("Label", name, rect(**FULL), 42, "#ffffff", True)]))
    dots = []
    for k in range(len(TIPS)):
        dots.append(obj("Dot %d" % k, rect((0.5,0.5),pos=((k - 1) * 40,0),size=(22,22)),
            [image("#ffffff60", "circle", raycast=False),
             {"component":"Toggle","isOn":k == 0,"interactable":False,"graphic":T + "Dots/Dot %d/On" % k,
              "onValueChanged":[call(T + "Dots","Pagination","OnMenuChanged")]}],
            [obj("On", rect(**FULL), [image("#ffffff","circle",raycast=False)])]))
    return obj("Tips", rect((0.5,0),pivot=(0.5,0),pos=(0,24),size=(900,370)), [], [
        obj("Tabs", rect((0.5,1),pivot=(0.5,1),pos=(0,0),size=(3 * TAB_W + 2 * GAP,TARGET)),
            [{"component":"TapGroup","selectedColor":"#2e7df6","exitColor":"#1b2436d0"}], tabs),
        obj("Card", rect((0.5,0),pivot=(0.5,0),pos=(0,44),size=(900,130)), [image("#1b2436b0","rounded",65,raycast=False)],
            [obj("Text", rect(**FULL), [text(STEER["mouse"], 44, "#ffffff"), dict({"component":"InputTip"}, **STEER)])]),
        obj("Dots", rect((0.5,0),pivot=(0.5,0),pos=(0,0),size=(140,24)), [{"component":"Pagination"}], dots)])

menu = obj("Menu", rect(**FULL), [
    {"component":"MenuPage","type":"MainMenuPage","LevelText":F+"Menu/Level"}, {"component":"SafeArea"}], [
    label("Level", "LEVEL 1", rect((0.5,1),pos=(0,PAGE_ROW_Y),size=(700,TARGET)), 104, "#ffffff", True),
    tips(),
    obj("Play", rect((0.5,0.5),pos=(0,-60),size=(280,280)), [image("#ffb400","circle"),
        button([call(F+"Menu","MenuPage","Play")])],
        [obj("Icon", rect(**FULL), [image("#ffffff","play",raycast=False)])]),
    {"template":"SettingsMenu"},
], active=False)

play = obj("Play", rect(**FULL), [{"component":"PlayPage","type":"PlayPage"}, {"component":"SafeArea"}], [
    icon_button("Replay", rect((0,1),pos=(SIDE_X,PAGE_ROW_Y),size=(TARGET,TARGET)), "#2f3e50", "replay",
                [call(F+"Play","PlayPage","Replay")]),
    icon_button("Skip", rect((1,1),pos=(-SIDE_X,PAGE_ROW_Y),size=(TARGET,TARGET)), "#2f3e50", "skip",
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
        text_button("Skip", rect((0.5,0),pos=(0,80),size=(400,TARGET)), "#9fb3c8", "SKIP",
                    [call(F+"Lose","LosePage","Skip")], caption_size=46)]),
], active=False)

# The settings: the gear left of the title opens a panel of labelled rows, one per setting, that reads on
# any level's sky. SettingsMenu fans its items (the icons) out from the gear onto the rows; a row is the
# button (the whole row takes the press and clicks its item), so the icons themselves take no press.
SETTINGS = [("Sound", "sound", "soundOff"), ("Music", "music", "musicOff")]
ROW_STEP = TARGET + GAP
PANEL_TOP = PAGE_ROW_Y - TARGET // 2 - 15

def settings_menu():
    rows, items = [], []
    for k, (name, on, off) in enumerate(SETTINGS):
        row_y = PAGE_ROW_Y - (k + 1) * ROW_STEP - PANEL_TOP
        rows.append(obj(name + " Row", rect((0,1),pivot=(0,0.5),pos=(10,row_y),size=(480,TARGET)),
            [image("#ffffff00", "rounded", TARGET // 2), button([call("Settings/Menu/" + name, "Button", "Click")])],
            [obj("Label", rect(amin=(0,0),amax=(1,1),pos=(75,0),size=(-150,0)), [text(name, 56, "#ffffff", True, "MiddleLeft")])]))
        items.append(obj(name, rect(size=(110,110)), [image("#ffffff00", on, raycast=False), button([]),
            {"component":"SettingsMenuItem","on":on,"off":off}]))
    gear = obj("Button", rect(size=(TARGET,TARGET)), [image("#2e7df6", "circle"), button([])],
               [obj("Icon", rect(amin=(0,0),amax=(1,1),size=(-36,-36)), [image("#ffffff","settings",raycast=False)])])
    return obj("Settings", rect(**FULL), [], [
        obj("Panel", rect((0,1),pivot=(0,1),pos=(20,PANEL_TOP),size=(500,2 * ROW_STEP)),
            [image("#1b2436e8", "rounded", 40), {"component":"CanvasGroup","alpha":0,"blocksRaycasts":False}], rows),
        obj("Menu", rect((0,1),pos=(SIDE_X,PAGE_ROW_Y),size=(TARGET,TARGET)),
            [{"component":"SettingsMenu","spacing":[0,-ROW_STEP],"enableRotation":True,"rotationDuration":0.3,
              "rotationEase":"OutQuad","expandDuration":0.35,"collapseDuration":0.25,"expandEase":"OutBack",
              "collapseEase":"InQuad","expandFadeDuration":0.25,"collapseFadeDuration":0.2,"panel":"Settings/Panel"}],
            [gear] + items)])

dump(os.path.join(ASSETS, "templates", "SettingsMenu.json"), settings_menu())

start = {"objects": [
  {"name":"Main Camera","tag":"MainCamera","transform":{"position":[0,10,-10],"rotation":[45,0,0]},
   "components":[{"component":"Camera","backgroundColour":[0.12,0.17,0.23]}]},
  obj("Framework", None, [
      {"component":"SessionController"},
      {"component":"SceneController"},
      {"component":"PageController","entryPage":"MainMenuPage","pages":[F+"Loading",F+"Menu",F+"Play",F+"Win",F+"Lose"]}],
      [obj("Canvas", None, [{"component":"Canvas","sortingOrder":10}], [menu, play, win, lose, loading]),
       # The music: made at start-up like the sounds, on the channel the settings' music item mutes, and
       # kept with the framework across level loads so it never restarts.
       obj("Music", None, [{"component":"AudioSource","clip":"music","volume":MUSIC_VOLUME,"channel":"Music",
                            "loop":True,"playOnEnable":True}])])
]}
dump(os.path.join(ASSETS, "scenes", "Start.json"), start)
