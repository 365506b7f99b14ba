"""Small builders for UI scene data: rectangles, images, texts, buttons and listener calls, written as
the scene files' JSON (assets/README.md). Used by start_scene.py and level_ui.py."""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def rect(amin=(0.5,0.5), amax=None, pivot=(0.5,0.5), pos=(0,0), size=(100,100)):
    amax = amax or amin
    return {"component":"RectTransform","anchorMin":list(amin),"anchorMax":list(amax),"pivot":list(pivot),
            "anchoredPosition":list(pos),"sizeDelta":list(size)}

def obj(name, r=None, comps=(), children=(), active=True, **kw):
    o = {"name": name}
    if not active: o["active"] = False
    c = ([r] if r else []) + list(comps)
    if c: o["components"] = c
    if children: o["children"] = list(children)
    o.update(kw)
    return o

def image(color, sprite="", radius=0, raycast=True, **kw):
    d = {"component":"Image","color":color,"sprite":sprite}
    if radius: d["cornerRadius"] = radius
    if not raycast: d["raycastTarget"] = False
    d.update(kw)
    return d

def text(t, size=48, color="#ffffff", bold=False, align="MiddleCenter"):
    d = {"component":"Text","text":t,"fontSize":size,"color":color,"alignment":align}
    if bold: d["bold"] = True
    return d

def button(listeners):
    return {"component":"Button","onClick":listeners}

def call(obj_path, comp, method, arg=None):
    d = {"object":obj_path,"component":comp,"method":method}
    if arg is not None: d["argument"] = arg
    return d

FULL = dict(amin=(0,0), amax=(1,1), size=(0,0))

def label(name, t, r, size=48, color="#ffffff", bold=False, align="MiddleCenter"):
    return obj(name, r, [text(t, size, color, bold, align)])

def text_button(name, r, color, caption, listeners, icon=None, caption_size=56):
    kids = []
    if icon:
        kids.append(obj("Icon", rect((0,0.5),(0,0.5),(0,0.5),(40,0),(90,90)), [image("#ffffff", icon, raycast=False)]))
    kids.append(label("Label", caption, rect(**FULL), caption_size, "#ffffff", True))
    return obj(name, r, [image(color, "rounded", 48), button(listeners)], kids)

def icon_button(name, r, color, icon, listeners):
    return obj(name, r, [image(color, "circle"), button(listeners)],
               [obj("Icon", rect(**FULL), [image("#ffffff", icon, raycast=False)])])

def dump(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
