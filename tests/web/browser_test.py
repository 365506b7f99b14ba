#!/usr/bin/env python3
"""The web build of boardcut in a real browser: headless Chromium, driven through chromedriver.

    tests/web/browser_test.py BUILD_WEB_DIR [--shots DIR]

Serves a copy of BUILD_WEB_DIR with scripts/web-serve.py and runs two headless Chromiums (WebGL 2 on
SwiftShader), each with a fresh profile: a 540x960 portrait window with a mouse, and a phone (390x844 CSS
pixels at 3x, touch, a phone's user agent). In the window it checks
  first   the first visit over an emulated 9 Mbit/s link with 40 ms latency (DevTools network
          conditions): the time to the first frame, and what came over the wire (at most 1.3 MB);
  menu    the canvas fills the page in portrait; a screenshot shows the board and both characters;
  pages   the settings (the gear opens its panel), play (a real tap on Play starts the level and the
          sound; touch drags steer an excursion whose capture vibrates the phone), and the win page (the
          play page's skip): each page's frame rate and screenshot;
  console the game's log lines reach the console as logs, not warnings;
  resume  an autoplay load of one level (?args=--autoplay --levels 1) runs to its summary line; a second
          load in the same profile plays the level that the first one saved; one that the bot loses
          leaves the lose page on screen (its screenshot);
  offline with the server stopped, the page opens again from its service worker and plays a level, on
          the progress saved before;
  update  a new build on the server: the open page keeps its own build whole (no new wasm under an old
          page), the next start takes the new one, and only its cache is left;
  address a command line in the address that the game refuses is shown on the page.
  level   a level scene that cannot be loaded (in a copy of the page where the level at build index 2
          is cut short) stops the game, and the page says which file and why.
On the phone: the menu, settings, play and win pages again, by touch, with their frame rates and
screenshots; and a notch and a home bar (the page's safe-area insets) keep the HUD out of them. It prints
the times, frame rates and sizes it measured (none of them is a pass mark but the size). Exit 0: passed. Exit 1: a check failed (what was expected and what was seen are printed, the
screenshots are saved in a folder that is named). Exit 77: no chromium or chromedriver here (skipped).
Only the standard library: the WebDriver client is plain HTTP, the PNG decoder is below.
"""

import argparse
import base64
import importlib.util
import json
import os
import re
import select
import shutil
import signal
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
import zlib
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
SERVER = REPO / "scripts" / "web-serve.py"
WINDOW = (540, 960)
PHONE = (390, 844, 3.0)  # CSS pixels and the pixel ratio of a common phone
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
               "Chrome/120.0 Mobile Safari/537.36")
# The emulated link of the first visit: 9 Mbit/s each way, 40 ms latency.
LINK = {"offline": False, "latency": 40, "download_throughput": 9_000_000 // 8, "upload_throughput": 9_000_000 // 8}
MAX_DOWNLOAD = 1_300_000  # bytes over the wire for the whole page, its service worker and icons included
PAGE_FILES = ["index.html", "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png", "boardcut.js",
              "boardcut.wasm", "boardcut.data", "sw.js"]
PAGE_SECONDS = 3.0       # how long each page's frame rate is measured
# Autoplay runs that the bot loses (level, seed): one of them leaves the lose page up.
LOSING_RUNS = ((6, 1), (5, 2), (1, 2))
SKIP = 77
AUTOPLAY_ARGS = "--autoplay%20--levels%201"

# Every wait is bounded; the generous ones allow for SwiftShader on a busy two-core machine.
START_TIMEOUT = 20       # the server's first line, chromedriver's status, the session
FIRST_FRAME_TIMEOUT = 60
PLAY_TIMEOUT = 15        # from the first tap to the level's start in the log
CLICKS = 3               # taps on Play at most
LEVEL_TIMEOUT = 120      # one autoplayed level, to its line
MENU_FRAMES = 30         # frames of the menu, once the loading page is gone, before its screenshot and the tap
LOADING_OFF = "Page [Loading] finished transitioning to <color=#f00>off"  # the line once its fade-out is over
PLAY_FRAMES = 90         # frames of play before the screenshot


# The state of the audio context the game's sound plays through ("suspended" until a gesture allows it).
AUDIO_STATE = "var c = window.Module && Module.SDL2 && Module.SDL2.audioContext; return c ? c.state : 'none';"

# Counts the touches that reach the canvas, seen before the game's own handlers.
COUNT_TOUCHES = ("window.boardcutTouches = 0; document.getElementById('canvas').addEventListener('touchstart', "
                 "function () { window.boardcutTouches++; }, true);")


def say(text):
    print(f"boardcut-web: {text}", flush=True)


class Failure(Exception):
    """A check that failed: what was expected and what was seen."""

    def __init__(self, expected, seen):
        super().__init__(f"expected {expected}; seen {seen}")


# ---------------------------------------------------------------------------------------------- PNG

class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb  # rgb: 3 bytes a pixel, rows top down

    def pixels(self, step=1):
        """(r, g, b) of every step-th pixel of every step-th row."""
        rgb, stride = self.rgb, self.width * 3
        for y in range(0, self.height, step):
            row = y * stride
            for i in range(row, row + stride, 3 * step):
                yield rgb[i], rgb[i + 1], rgb[i + 2]


def png_chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfilter_row(kind, line, prior, bpp):
    row = bytearray(line)
    n = len(row)
    if kind == 1:
        for i in range(bpp, n):
            row[i] = (row[i] + row[i - bpp]) & 255
    elif kind == 2:
        for i in range(n):
            row[i] = (row[i] + prior[i]) & 255
    elif kind == 3:
        for i in range(n):
            row[i] = (row[i] + (((row[i - bpp] if i >= bpp else 0) + prior[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(n):
            left, up_left = (row[i - bpp], prior[i - bpp]) if i >= bpp else (0, 0)
            row[i] = (row[i] + paeth(left, prior[i], up_left)) & 255
    elif kind != 0:
        raise ValueError(f"PNG filter {kind}")
    return row


def decode_png(data):
    """8-bit RGB or RGBA, not interlaced: what Chromium writes. The alpha channel is dropped."""
    header, idat = None, bytearray()
    for kind, body in png_chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    if header is None:
        raise ValueError("PNG without IHDR")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"PNG depth {depth}, colour type {colour}, interlace {interlace}: not 8-bit RGB(A)")
    bpp = 3 if colour == 2 else 4
    try:
        raw, stride = zlib.decompress(bytes(idat)), width * bpp
    except zlib.error as error:
        raise ValueError(f"PNG data damaged: {error}") from None
    if len(raw) < height * (stride + 1):
        raise ValueError("PNG data short")
    rgb, prior = bytearray(), bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        prior = unfilter_row(raw[start], raw[start + 1:start + 1 + stride], prior, bpp)
        if bpp == 3:
            rgb += prior
        else:
            rgb += bytes(b for i, b in enumerate(prior) if i % 4 != 3)
    return Image(width, height, bytes(rgb))


# ------------------------------------------------------------------------------------------ colours

def material(name):
    return json.loads((REPO / "assets" / "materials" / f"{name}.json").read_text())["color"]


def sky_colour():
    scene = json.loads((REPO / "assets" / "scenes" / "Start.json").read_text())
    camera = next(o for o in scene["objects"] if o.get("name") == "Main Camera")
    return next(c for c in camera["components"] if c["component"] == "Camera")["backgroundColour"]


def lit(p, colour):
    """A pixel of a lit surface of this colour: the same balance of red, green and blue, not too dark."""
    total, ctotal = p[0] + p[1] + p[2], colour[0] + colour[1] + colour[2]
    if total < 60 or ctotal <= 0:
        return False
    return sum(abs(p[i] / total - colour[i] / ctotal) for i in range(3)) < 0.08


def far_from(p, colour, distance):
    return sum(abs(p[i] - colour[i] * 255) for i in range(3)) > distance


def census(image, colours, sky, step=2):
    """How many sampled pixels are board, player, rival and near black, and how many were sampled."""
    counts = {"board": 0, "player": 0, "rival": 0, "black": 0, "all": 0}
    for p in image.pixels(step):
        counts["all"] += 1
        if p[0] < 16 and p[1] < 16 and p[2] < 16:
            counts["black"] += 1
        elif lit(p, colours["board"]) and far_from(p, sky, 30):
            counts["board"] += 1
        elif lit(p, colours["player"]):
            counts["player"] += 1
        elif lit(p, colours["rival"]):
            counts["rival"] += 1
    return counts


# What a frame of the menu or of play shows at least, as shares of the frame. The game's own frames at
# 540x960: the board 39% of the menu and 20% after a few captures; a character 0.1-0.2% (about 600-1000
# pixels, the rival smaller, further back; a rival off the screen has the arrow pointing to it, in its
# colour, instead); nothing black.
MIN_BOARD, MIN_CHARACTER, MAX_BLACK = 0.10, 0.0003, 0.10


def check_scene(image, colours, sky, when):
    c = census(image, colours, sky)
    share = {k: c[k] / c["all"] for k in ("board", "player", "rival", "black")}
    seen = ", ".join(f"{k} {100 * v:.2f}%" for k, v in share.items())
    if (share["board"] < MIN_BOARD or min(share["player"], share["rival"]) < MIN_CHARACTER
            or share["black"] > MAX_BLACK):
        raise Failure(f"{when}: board >= {100 * MIN_BOARD:.0f}%, player and rival >= {100 * MIN_CHARACTER:.2f}% "
                      f"each, black <= {100 * MAX_BLACK:.0f}% of the frame", seen)
    return seen


# ------------------------------------------------------------------------------------------ processes

def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def read_line(stream, timeout):
    ready, _, _ = select.select([stream], [], [], timeout)
    return stream.readline().decode(errors="replace").strip() if ready else ""


def end_with_this_test():
    """In the child before it starts: SIGTERM to it when this test ends, even by SIGKILL (Linux's
    parent-death signal), so that no server or chromedriver outlives the test."""
    try:
        import ctypes
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass  # not Linux: stop() below still ends them on every way out but a SIGKILL


def start_server(folder, log, port=0):
    proc = subprocess.Popen([sys.executable, str(SERVER), str(folder), "--port", str(port)], stdout=subprocess.PIPE,
                            stderr=log, start_new_session=True, preexec_fn=end_with_this_test)
    line = read_line(proc.stdout, START_TIMEOUT)
    prefix = "boardcut: serving "
    if not line.startswith(prefix):
        stop(proc)
        raise Failure(f'the server to print "{prefix}URL"', f"{line!r}, exit code {proc.poll()}")
    return proc, line[len(prefix):]


# Runs chromedriver and, when told to end (SIGTERM, also the parent-death signal), ends its whole process
# group: chromedriver and the Chromium it started, which would otherwise outlive a killed chromedriver.
GUARD = """import os, signal, subprocess, sys
signal.signal(signal.SIGTERM, lambda *_: os.killpg(0, signal.SIGKILL))
sys.exit(subprocess.Popen(sys.argv[1:]).wait())"""


def start_chromedriver(driver, log):
    port = free_port()
    proc = subprocess.Popen([sys.executable, "-c", GUARD, driver, f"--port={port}", "--log-level=WARNING"],
                            stdout=log, stderr=log, start_new_session=True, preexec_fn=end_with_this_test)
    base = f"http://127.0.0.1:{port}"
    wait_until(lambda: http(base + "/status", timeout=2)["value"].get("ready"), START_TIMEOUT,
               "chromedriver to answer on its port", lambda: f"exit code {proc.poll()}")
    return proc, base


def stop(proc):
    """Ends a process this test started, and what it started in its own group (Chromium's processes)."""
    if proc is None or proc.poll() is not None:
        return
    try:
        os.killpg(proc.pid, signal.SIGTERM)
        proc.wait(timeout=5)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        try:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait(timeout=5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass


def wait_until(probe, timeout, expected, seen=lambda: "nothing", poll=0.2):
    """probe()'s first true value within timeout seconds, else a Failure naming what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except (OSError, KeyError, ValueError):
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{expected} within {timeout} s", seen())
        time.sleep(poll)


# ------------------------------------------------------------------------------------------ WebDriver

def http(url, method="GET", body=None, timeout=30):
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(url, data=data, method=method, headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=timeout) as answer:
            return json.loads(answer.read() or b"{}")
    except urllib.error.HTTPError as error:
        detail = json.loads(error.read() or b"{}").get("value", {})
        raise Failure(f"WebDriver {method} {url.rsplit('/', 1)[-1]} to succeed",
                      f"{detail.get('error', error.code)}: {str(detail.get('message', ''))[:300]}") from None


def chromium_args(profile):
    width, height = WINDOW
    return [
        "--headless=new", "--no-sandbox", f"--user-data-dir={profile}", f"--window-size={width},{height}",
        "--force-device-scale-factor=1", "--hide-scrollbars", "--mute-audio", "--no-first-run",
        "--no-default-browser-check", "--disable-extensions", "--disable-dev-shm-usage",
        # WebGL 2 without a GPU: ANGLE on SwiftShader's Vulkan, never blocked as a software renderer.
        "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
        # A headless window counts as hidden: without these its frames and timers are throttled.
        "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
        "--disable-backgrounding-occluded-windows",
    ]


class WebDriver:
    def __init__(self, base, browser, profile, phone=None):
        options = {"binary": browser, "args": chromium_args(profile)}
        if phone:
            width, height, ratio = phone
            options["mobileEmulation"] = {"deviceMetrics": {"width": width, "height": height, "pixelRatio": ratio,
                                                            "touch": True}, "userAgent": PHONE_AGENT}
        caps = {"browserName": "chrome", "goog:loggingPrefs": {"browser": "ALL"},
                "timeouts": {"pageLoad": 60000, "script": 20000}, "goog:chromeOptions": options}
        answer = http(base + "/session", "POST", {"capabilities": {"alwaysMatch": caps}}, timeout=START_TIMEOUT + 40)
        self.url = f"{base}/session/{answer['value']['sessionId']}"

    def network(self, conditions):
        """DevTools network conditions for what follows (None: the real network again)."""
        if conditions is None:
            self.call("DELETE", "/chromium/network_conditions")
        else:
            self.call("POST", "/chromium/network_conditions", {"network_conditions": conditions})

    def size_viewport(self, width, height):
        """The window grown so that the page itself (the viewport) is width x height: a headless window's
        size still counts a toolbar's height."""
        inner = lambda: self.run("return [innerWidth, innerHeight];")  # noqa: E731
        w, h = inner()
        outer = self.call("GET", "/window/rect")
        self.call("POST", "/window/rect", {"width": outer["width"] + width - w, "height": outer["height"] + height - h})
        if inner() != [width, height]:
            raise Failure(f"a {width}x{height} viewport", f"{inner()}")

    def call(self, method, path, body=None, timeout=30):
        return http(self.url + path, method, body, timeout).get("value")

    def open(self, url):
        self.call("POST", "/url", {"url": url}, timeout=70)

    def run(self, script, *args):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)})

    def run_async(self, script, *args):
        """A script that ends by calling its last argument with the result."""
        return self.call("POST", "/execute/async", {"script": script, "args": list(args)})

    def screenshot(self):
        return base64.b64decode(self.call("GET", "/screenshot"))

    def click(self, x, y, hold_ms=150, pointer_type="mouse"):
        """A press and release at a point of the viewport (CSS pixels), held over a few frames: by the mouse,
        or by a finger with pointer_type "touch"."""
        self.drag(x, y, 0, 0, hold_ms, pointer_type)

    def drag(self, x, y, dx, dy, ms, pointer_type="touch"):
        """A press at (x, y), a move by (dx, dy) over ms milliseconds, and the release there."""
        pointer = [{"type": "pointerMove", "duration": 0, "origin": "viewport", "x": round(x), "y": round(y)},
                   {"type": "pointerDown", "button": 0}]
        if dx or dy:
            pointer.append({"type": "pointerMove", "duration": ms, "origin": "viewport", "x": round(x + dx),
                            "y": round(y + dy)})
        else:
            pointer.append({"type": "pause", "duration": ms})
        pointer.append({"type": "pointerUp", "button": 0})
        self.call("POST", "/actions", {"actions": [{"type": "pointer", "id": pointer_type,
                                                    "parameters": {"pointerType": pointer_type}, "actions": pointer}]})
        self.call("DELETE", "/actions")

    def console_entries(self):
        """The console's entries since the last call: (level, message)."""
        try:
            return [(e.get("level", ""), e.get("message", ""))
                    for e in self.call("POST", "/se/log", {"type": "browser"}, timeout=5)]
        except (Failure, OSError):
            return []

    def console(self):
        return [message for _, message in self.console_entries()]

    def quit(self):
        try:
            self.call("DELETE", "", timeout=15)
        except (Failure, OSError):
            pass


# ------------------------------------------------------------------------------------------ the page

STATE = """const b = window.boardcut;
if (!b) return null;
const c = document.getElementById('canvas'), r = c ? c.getBoundingClientRect() : null;
return {frames: b.frames, firstFrameMs: b.firstFrameMs, fps: b.fps, error: b.error, lines: b.log.length,
        canvas: r && {x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height},
        view: {w: innerWidth, h: innerHeight}};"""


class Page:
    """The game's page in the browser, read through window.boardcut."""

    def __init__(self, driver, url):
        self.driver, self.url = driver, url

    def load(self, query=""):
        self.driver.open(self.url + query)
        self.last = None

    def state(self):
        self.last = self.driver.run(STATE)
        if self.last and self.last.get("error"):
            raise Failure("no error on the page", f"window.boardcut.error = {self.last['error']!r}")
        return self.last

    def log(self, start=0):
        return self.driver.run("return window.boardcut ? window.boardcut.log.slice(arguments[0]) : [];", start)

    def seen(self):
        return lambda: f"page state {json.dumps(self.last)}"

    def wait_frames(self, count, timeout):
        return wait_until(lambda: (s := self.state()) and s["frames"] >= count and s, timeout,
                          f"{count} frames drawn", self.seen())

    def wait_line(self, accept, timeout, expected, start=0):
        def probe():
            self.state()
            return next((line for line in self.log(start) if accept(line)), None)
        return wait_until(probe, timeout, expected, lambda: f"log tail {self.log(start)[-8:]}", poll=0.5)


# What the page shows a player when the game stopped: its status line, once the page knows of an error.
SHOWN_ERROR = "return window.boardcut && boardcut.error ? document.getElementById('status').textContent : null;"

RENDERER = """const gl = document.createElement('canvas').getContext('webgl2');
if (!gl) return null;
const info = gl.getExtension('WEBGL_debug_renderer_info');
return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);"""


def json_line(line, key):
    try:
        value = json.loads(line)
    except ValueError:
        return None
    return value if isinstance(value, dict) and key in value else None


REFERENCE = (1080, 1920)  # the canvas's reference resolution, scaled to fit the screen whole


def ui_node(path):
    """The object at a path of names in assets/scenes/Start.json, a template instance read as its template."""
    scene = json.loads((REPO / "assets" / "scenes" / "Start.json").read_text())
    node, chain = {"children": scene["objects"]}, []
    for name in path.split("/"):
        found = None
        for child in node.get("children", []):
            if "template" in child and "name" not in child:
                child = json.loads((REPO / "assets" / "templates" / f"{child['template']}.json").read_text())
            if child.get("name") == name:
                found = child
                break
        if found is None:
            raise Failure(f"{path} in assets/scenes/Start.json", f"no {name} on that path")
        node = found
        chain.append(node)
    return chain


def ui_rect(path, width, height):
    """The rectangle of a UI object on a canvas of width x height reference units, (x0, y0, x1, y1) with
    +y up, from the RectTransforms along its path (an object without one spans its parent)."""
    rect = (0.0, 0.0, float(width), float(height))
    for node in ui_node(path)[2:]:  # Framework and Canvas: the canvas itself
        t = next((c for c in node.get("components", []) if c.get("component") == "RectTransform"), None)
        if t is None:
            continue
        amin, amax = t.get("anchorMin", [0.5, 0.5]), t.get("anchorMax", [0.5, 0.5])
        pos, size, pivot = t.get("anchoredPosition", [0, 0]), t.get("sizeDelta", [0, 0]), t.get("pivot", [0.5, 0.5])
        out = []
        for axis in (0, 1):
            low, span = rect[axis], rect[axis + 2] - rect[axis]
            a0, a1 = low + amin[axis] * span, low + amax[axis] * span
            length = a1 - a0 + size[axis]
            start = a0 + (a1 - a0) * pivot[axis] + pos[axis] - pivot[axis] * length
            out.append((start, start + length))
        rect = (out[0][0], out[1][0], out[0][1], out[1][1])
    return rect


def ui_point(canvas, path):
    """The centre of a UI object in the page's CSS pixels: the reference canvas is scaled to fit the
    screen whole, and its rectangle is the screen's (wider or taller than the reference)."""
    scale = min(canvas["w"] / REFERENCE[0], canvas["h"] / REFERENCE[1])
    x0, y0, x1, y1 = ui_rect(path, canvas["w"] / scale, canvas["h"] / scale)
    return canvas["x"] + (x0 + x1) / 2 * scale, canvas["y"] + canvas["h"] - (y0 + y1) / 2 * scale


# A notch and a home bar in CSS pixels (top, bottom), set as the padding of the probe the game reads the
# page's env(safe-area-inset-*) from.
NOTCH = (47, 34)
SET_INSETS = ("var s = document.getElementById('boardcut-test-insets');"
              "if (!s) { s = document.createElement('style'); s.id = 'boardcut-test-insets'; document.head.appendChild(s); }"
              "s.textContent = '#boardcut-safe-area { padding: ' + arguments[0] + 'px 0 ' + arguments[1] + 'px 0 !important; }';"
              "dispatchEvent(new Event('resize'));")


def image_colour(node):
    """The colour of an object's Image, as 0..1 channels."""
    colour = next(c["color"] for c in node["components"] if c.get("component") == "Image")
    return [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]


def template_colour(template, name):
    """The image colour of the first object of that name in a template."""
    def find(node):
        if node.get("name") == name:
            return node
        return next((f for c in node.get("children", []) if (f := find(c))), None)
    return image_colour(find(json.loads((REPO / "assets" / "templates" / f"{template}.json").read_text())))


# The end pages by their panel's header, a wide band of one colour: what a screenshot shows of a page that
# is on (a page that switches without an animation writes no line of its own).
END_PAGES = {"win": "Framework/Canvas/Win/Panel/Header", "lose": "Framework/Canvas/Lose/Panel/Header"}
MIN_HEADER = 0.03  # the share of the frame in the header's colour; the header alone is about 9 %


PLAY_BUTTON = "Framework/Canvas/Menu/Play"
SETTINGS_BUTTON = "Framework/Canvas/Menu/Settings/Menu/Button"
SKIP_BUTTON = "Framework/Canvas/Play/Skip"


# ------------------------------------------------------------------------------------------ checks

# Records navigator.vibrate's calls (and lets them through where the browser has it).
COUNT_VIBRATIONS = ("window.boardcutVibrations = []; var own = navigator.vibrate && navigator.vibrate.bind(navigator); "
                    "navigator.vibrate = function (p) { boardcutVibrations.push(p); return own ? own(p) : true; };")

# What came over the wire for each of the page's files this visit (Resource Timing; the page itself too).
TRANSFERRED = """const sizes = {};
for (const e of performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))) {
  const name = new URL(e.name).pathname.split('/').pop() || 'index.html';
  sizes[name] = e.encodedBodySize;
}
return sizes;"""

# The service worker's caches once it is active, and the number of files in each.
CACHES = """const done = arguments[arguments.length - 1];
if (!navigator.serviceWorker) { done(null); return; }
navigator.serviceWorker.getRegistration().then(async function (r) {
  if (!r || !r.active) return done(null);
  const keys = await caches.keys(), out = {};
  for (const k of keys) out[k] = (await (await caches.open(k)).keys()).length;
  done({caches: out, waiting: !!r.waiting, controlled: !!navigator.serviceWorker.controller});
}, function (e) { done(String(e)); });"""

# The bytes of the wasm that this page is given when it asks for it (through its service worker).
WASM_SIZE = """const done = arguments[arguments.length - 1];
fetch('boardcut.wasm').then(r => r.arrayBuffer()).then(b => done(b.byteLength), e => done(String(e)));"""

WAITING = """const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then(r => done(!!(r && r.waiting)), e => done(false));"""


class Run:
    """The checks on one browser (a window or a phone); size names its screenshots."""

    def __init__(self, page, shots, size, touch):
        self.page, self.shots, self.size, self.touch, self.measured = page, shots, size, touch, {}
        self.colours = {"board": material("Board"), "player": material("BlueBody"), "rival": material("RedBody")}
        self.sky = sky_colour()
        self.pointer = "touch" if touch else "mouse"

    def say(self, text):
        say(f"[{self.size}] {text}")

    def snap(self, name):
        png = self.page.driver.screenshot()
        self.shots[f"{name}-{self.size}"] = png
        try:
            return decode_png(png)
        except ValueError as error:
            raise Failure(f"{name}: a screenshot in PNG", str(error)) from None

    def shoot(self, name, when):
        return check_scene(self.snap(name), self.colours, self.sky, when)

    def not_black(self, name, when):
        c = census(self.snap(name), self.colours, self.sky)
        if c["black"] > MAX_BLACK * c["all"]:
            raise Failure(f"{when}: at most {100 * MAX_BLACK:.0f}% of the frame black", f"{100 * c['black'] / c['all']:.1f}%")

    def page_rate(self, name):
        """The frame rate while the page on show stays: frames over PAGE_SECONDS of wall time."""
        start, t0 = self.page.state()["frames"], time.monotonic()
        time.sleep(PAGE_SECONDS)
        rate = (self.page.state()["frames"] - start) / (time.monotonic() - t0)
        self.measured.setdefault("pages", {})[name] = rate
        return rate

    def tap(self, path, what):
        x, y = ui_point(self.page.state()["canvas"], path)
        self.page.driver.click(x, y, pointer_type=self.pointer)
        return x, y

    # -------------------------------------------------------------------------------- first visit

    def first_visit(self, throttled):
        """The page's first load in a fresh profile: over the emulated link when throttled."""
        if throttled:
            self.page.driver.network(LINK)
        try:
            self.page.load()
            state = self.page.wait_frames(1, FIRST_FRAME_TIMEOUT)
        finally:
            if throttled:
                self.page.driver.network(None)
        self.measured["first frame"] = state["firstFrameMs"]
        if throttled:
            self.measured["download"] = self.page.driver.run(TRANSFERRED)

    def menu(self):
        # The level loads behind the game's own loading page, which then fades out: the menu is there
        # once it has.
        self.page.wait_line(lambda line: LOADING_OFF in line, FIRST_FRAME_TIMEOUT, "the loading page to go")
        state = self.page.wait_frames(self.page.state()["frames"] + MENU_FRAMES, FIRST_FRAME_TIMEOUT)
        canvas, view = state["canvas"], state["view"]
        if not canvas or abs(canvas["w"] - view["w"]) > 1 or abs(canvas["h"] - view["h"]) > 1 or canvas["h"] <= canvas["w"]:
            raise Failure(f"a portrait canvas that fills the {view['w']}x{view['h']} page", f"canvas {canvas}")
        self.measured["renderer"] = self.page.driver.run(RENDERER)
        self.say(f"menu: {self.shoot('menu', 'the menu')}, {self.page_rate('menu'):.1f} fps")

    def settings(self):
        """The gear opens the settings' panel over the menu; a second tap closes it."""
        self.tap(SETTINGS_BUTTON, "the settings button")
        time.sleep(0.5)  # the items' opening animation
        self.say(f"settings: {self.shoot('settings', 'the settings over the menu')}, {self.page_rate('settings'):.1f} fps")
        self.tap(SETTINGS_BUTTON, "the settings button")
        time.sleep(0.5)

    def end_page_shown(self, name):
        """Which end page a screenshot (kept as `name`) shows, by its header's colour; None for neither."""
        image = self.snap(name)
        for page, path in END_PAGES.items():
            colour = image_colour(ui_node(path)[-1])
            if sum(1 for p in image.pixels(4) if not far_from(p, colour, 24)) > MIN_HEADER * len(image.rgb) / 48:
                return page
        return None

    def safe_area(self):
        """A notch and a home bar keep the game's UI out of them: the page's env(safe-area-inset-*), stood
        in for by the padding of the game's probe, moves the HUD's gold (the level progress, the coin) out
        of the top inset, where it is without them."""
        before = self.gold_under_notch(self.snap("menu-no-notch"))
        self.page.driver.run(SET_INSETS, *NOTCH)
        self.page.wait_frames(self.page.state()["frames"] + 10, FIRST_FRAME_TIMEOUT)
        after = self.gold_under_notch(self.snap("menu-notch"))
        self.page.driver.run(SET_INSETS, 0, 0)
        self.page.wait_frames(self.page.state()["frames"] + 10, FIRST_FRAME_TIMEOUT)
        if before == 0 or after > 0:
            raise Failure(f"the HUD's gold in the top {NOTCH[0]} CSS px without a notch and none there with one",
                          f"{before} gold pixels without, {after} with")
        self.say(f"safe area: the HUD clears a {NOTCH[0]} px notch ({before} gold pixels there without it)")

    def gold_under_notch(self, image):
        rows = round(NOTCH[0] * image.height / self.page.state()["view"]["h"])
        gold = template_colour("LevelUI", "Holder 0")
        return sum(1 for y in range(rows) for x in range(0, image.width, 2)
                   if not far_from(image.rgb[3 * (y * image.width + x):3 * (y * image.width + x) + 3], gold, 60))

    def console_levels(self):
        """The game's ordinary lines reach the console as logs ("INFO"), not as warnings."""
        entries = self.page.driver.console_entries()
        levels = {level for level, message in entries if "finished transitioning to" in message}
        if levels != {"INFO"}:
            raise Failure("the game's 'finished transitioning' lines in the console at level INFO only",
                          f"levels {sorted(levels)} among {len(entries)} entries")
        self.say("console: the game's log lines are console logs")

    # -------------------------------------------------------------------------------- play

    def play(self):
        silent = self.page.driver.run(AUDIO_STATE)
        self.page.driver.run(COUNT_VIBRATIONS)
        self.click_play()
        sound = self.page.driver.run(AUDIO_STATE)
        self.say(f"sound: {silent} before the first tap, {sound} after it")
        if sound != "running":
            raise Failure("the game's sound to start with the first tap (its audio context running)", sound)
        self.measured["fps"] = self.hold_play()
        self.say(f"play: {self.shoot('play', 'a level in play')}, {self.page_rate('play'):.1f} fps")

    def click_play(self):
        """Taps the Play button, as on a phone, until the level begins: a tap while the menu still fades in
        may be too early, and a player would tap again; more than three is a failure. The taps must reach
        the canvas as touch events (not as a mouse)."""
        before = self.page.state()
        self.page.driver.run(COUNT_TOUCHES)
        for attempt in range(1, CLICKS + 1):
            point = ui_point(before["canvas"], PLAY_BUTTON)
            self.page.driver.click(*point, pointer_type="touch")
            try:
                self.page.wait_line(lambda line: line.strip() == "Play", PLAY_TIMEOUT / CLICKS,
                                    f'the line "Play" in the log after {attempt} tap(s) on the Play button at '
                                    f"({point[0]:.0f}, {point[1]:.0f})", before["lines"])
                self.measured["clicks"] = attempt
                if not self.page.driver.run("return window.boardcutTouches;"):
                    raise Failure("the taps on Play to reach the canvas as touch events", "no touchstart")
                return
            except Failure:
                if attempt == CLICKS:
                    raise

    def hold_play(self):
        """Lets the level run for PLAY_FRAMES frames and 3 s at least; the frame rate over that time, and
        the median and lowest of the page's own figure."""
        start, t0, samples = self.page.state(), time.monotonic(), []
        while time.monotonic() - t0 < 3.0 or self.page.last["frames"] < start["frames"] + PLAY_FRAMES:
            if time.monotonic() - t0 > FIRST_FRAME_TIMEOUT:
                raise Failure(f"{PLAY_FRAMES} frames of play within {FIRST_FRAME_TIMEOUT} s", self.page.seen()())
            time.sleep(0.5)
            samples.append(self.page.state()["fps"])
        frames = self.page.last["frames"] - start["frames"]
        return frames / (time.monotonic() - t0), statistics.median(samples), min(samples)

    def capture_vibrates(self):
        """Finger drags steer the player off the board's edge and back: its capture buzzes the phone
        (navigator.vibrate, the capture's short buzz). A few excursions, in case the rival cuts one."""
        canvas = self.page.state()["canvas"]
        x, y, reach = canvas["x"] + canvas["w"] / 2, canvas["y"] + canvas["h"] * 0.6, canvas["w"] / 4
        turns = {"up": (0, -reach), "down": (0, reach), "left": (-reach, 0), "right": (reach, 0)}
        for excursion in (("up", "right", "down"), ("right", "up", "left"), ("left", "down", "right"),
                          ("down", "left", "up")):
            for turn in excursion:
                self.page.driver.drag(x, y, *turns[turn], 120, self.pointer)
                time.sleep(0.6)
            felt, deadline = None, time.monotonic() + 4
            while time.monotonic() < deadline:
                felt = self.page.driver.run("return window.boardcutVibrations;")
                if felt:
                    break
                time.sleep(0.3)
            if felt:
                self.say(f"vibration: navigator.vibrate({felt[0]}) on a capture")
                return
        raise Failure("a capture steered by finger drags to call navigator.vibrate",
                      f"no call after four excursions (log tail {self.page.log()[-4:]})")

    def win(self):
        """The play page's skip ends the level as won: the win page. (The excursions before it may have
        ended the level already; then its end page is the one looked at.)"""
        lines = self.page.state()["lines"]
        ended = [line for line in self.page.log() if line.startswith("LeveL End Player")]
        if ended:
            self.say(f"win: the level had ended before the skip ({ended[0]})")
            self.not_black("win" if ended[0].endswith("Win") else "lose", "the level's end page")
            return
        self.tap(SKIP_BUTTON, "the play page's skip")
        # A death in the same moment as the tap ends the level first: then the lose page is the one on show.
        shown = wait_until(lambda: self.end_page_shown("win"), PLAY_TIMEOUT, "an end page after the skip",
                           lambda: f"log tail {self.page.log(lines)[-4:]}", poll=0.5)
        won = shown == "win"
        if not won:
            self.say("win: the player died as the skip was tapped; the lose page is on show")
        self.not_black("win" if won else "lose", "the level's end page")
        self.say(f"win: {self.page_rate('win'):.1f} fps")

    def lose(self):
        """A level the bot loses, in a scratch data folder (the saved progress stays as it was): the lose
        page stays on show as the run ends there. The frames end with the run, so no frame rate."""
        for level, seed in LOSING_RUNS:
            query = (f"?args=--autoplay%20--levels%201%20--level%20{level}%20--seed%20{seed}"
                     f"%20--fixed-dt%200.0166667%20--data-dir%20/tmp/lose")
            self.page.load(query)
            line = json_line(self.page.wait_line(lambda l: json_line(l, "level"), LEVEL_TIMEOUT, "a level line"), "level")
            if line["result"] != "lose":
                continue
            wait_until(lambda: self.end_page_shown("lose") == "lose", 30, "the lose page on screen", poll=0.5)
            self.not_black("lose", "the lose page")
            self.say(f"lose: level {level} seed {seed} lost by the bot, lose page on screen")
            return
        self.say("lose: the bot won every run of LOSING_RUNS; no lose page to look at")

    # -------------------------------------------------------------------------------- saves and offline

    def resume(self):
        first = self.autoplay_level("the first autoplay load", summary=True)
        wins = 1 if first["result"] == "win" else 0
        second = self.autoplay_level("the second autoplay load", summary=False)
        saved = first["level"] + wins
        if second["level"] != saved:
            raise Failure(f"the second load to play level {saved} (level {first['level']} + {wins} win)",
                          f"level {second['level']}")
        self.say(f"resume: level {first['level']} {first['result']}, the next load played level {second['level']}")
        return second

    def bad_level(self, url):
        """A level scene that cannot be loaded: the game stops and the page names it, not a loading page."""
        page = Page(self.page.driver, url)
        page.load("?args=--level%202")
        shown = wait_until(lambda: page.driver.run(SHOWN_ERROR), FIRST_FRAME_TIMEOUT,
                           "the page to say the game stopped", page.seen())
        expected = f"scenes/{BROKEN_LEVEL}.json: /: malformed JSON"
        if expected not in shown:
            raise Failure(f'the page to say "{expected}"', repr(shown))
        say(f"bad level: the page says {shown!r}")

    def autoplay_level(self, what, summary):
        t0 = time.monotonic()
        self.page.load("?args=" + AUTOPLAY_ARGS)
        line = self.page.wait_line(lambda l: json_line(l, "level"), LEVEL_TIMEOUT, f"{what}: a level line")
        self.measured["autoplay"] = time.monotonic() - t0
        if summary:
            self.page.wait_line(lambda l: json_line(l, "summary"), 30, f"{what}: the summary line")
        return json_line(line, "level")

    def kept_offline(self):
        """The service worker is active with one cache holding every file of the page."""
        state = wait_until(lambda: (c := self.page.driver.run_async(CACHES)) and isinstance(c, dict)
                           and len(c["caches"]) == 1 and list(c["caches"].values())[0] == len(PAGE_FILES) - 1 and c,
                           FIRST_FRAME_TIMEOUT, "the service worker active, with one cache of the page's files",
                           lambda: repr(self.page.driver.run_async(CACHES)))
        return list(state["caches"])[0]

    def offline(self, server, last):
        """With the server gone, the page opens from its service worker and plays the saved level."""
        cache = self.kept_offline()
        server.stop()
        try:
            played = self.autoplay_level("the offline load", summary=True)
        finally:
            server.start()
        saved = last["level"] + (1 if last["result"] == "win" else 0)
        if played["level"] != saved:
            raise Failure(f"the offline load to play the saved level {saved}", f"level {played['level']}")
        self.say(f"offline: from {cache}, played level {saved} as saved, {played['result']}")

    def update(self, site):
        """A new build on the server. The open page's next load still comes whole from its own cache (its
        own wasm, not the new one); the start after that takes the new build, and its cache alone is left."""
        old_cache, old_wasm = self.kept_offline(), (site / "boardcut.wasm").stat().st_size
        new_wasm = publish_new_build(site)
        self.page.load()
        self.page.wait_frames(1, FIRST_FRAME_TIMEOUT)
        if self.page.driver.run(f"return document.documentElement.outerHTML.includes({json.dumps(NEW_BUILD)});"):
            raise Failure("the page still served from its own build's cache", "the new index.html")
        served = self.page.driver.run_async(WASM_SIZE)
        if served != old_wasm:
            raise Failure(f"the old page to be given its own wasm ({old_wasm} bytes)", f"{served}")
        wait_until(lambda: self.page.driver.run_async(WAITING), FIRST_FRAME_TIMEOUT, "the new build's worker waiting")
        self.page.load()
        wait_until(lambda: self.page.driver.run(f"return document.documentElement.outerHTML.includes({json.dumps(NEW_BUILD)})"
                                                " && window.boardcut.frames > 0;"),
                   FIRST_FRAME_TIMEOUT, "the next start to run the new build")
        served = self.page.driver.run_async(WASM_SIZE)
        new_cache = self.kept_offline()
        if served != new_wasm or new_cache == old_cache:
            raise Failure(f"the new page given the new wasm ({new_wasm} bytes) from a new cache",
                          f"{served} bytes, cache {new_cache} (was {old_cache})")
        self.say(f"update: the open page kept {old_cache}; the next start runs {new_cache}, the only cache left")

    def bad_address(self):
        """A command line in the address that the game refuses: the page says why instead of loading on."""
        self.page.load("?args=--no-such-flag")
        shown = wait_until(lambda: self.page.driver.run(SHOWN_ERROR), FIRST_FRAME_TIMEOUT,
                           "the page to say the game stopped", self.page.seen())
        if "unknown argument: --no-such-flag" not in shown:
            raise Failure('the page to say "unknown argument: --no-such-flag"', repr(shown))
        self.say(f"bad address: the page says {shown!r}")


NEW_BUILD = "<!-- the next build -->"


def publish_new_build(site):
    """What a new build changes on the server: index.html and the wasm (a custom section, which changes
    its bytes and nothing it does) and so sw.js, as scripts/web-page.py writes it. The old compressed
    copies are older than the files now, so the server no longer sends them. Returns the new wasm's size."""
    index = site / "index.html"
    index.write_text(index.read_text() + NEW_BUILD + "\n")
    name, payload = b"boardcut-test", b"next build"
    body = bytes([len(name)]) + name + payload
    with open(site / "boardcut.wasm", "ab") as wasm:
        wasm.write(b"\x00" + bytes([len(body)]) + body)
    spec = importlib.util.spec_from_file_location("web_page", REPO / "scripts" / "web-page.py")
    tool = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(tool)
    tool.write_service_worker(site, REPO / "web" / "sw.js")
    return (site / "boardcut.wasm").stat().st_size


class Server:
    """scripts/web-serve.py on one port for the whole test: the service worker belongs to that origin."""

    def __init__(self, folder, log):
        self.folder, self.log, self.port, self.proc = folder, log, 0, None

    def start(self):
        self.proc, url = start_server(self.folder, self.log, self.port)
        self.port = int(url.rstrip("/").rsplit(":", 1)[1])
        return url

    def stop(self):
        stop(self.proc)


# The level that --level 2 starts, which the page's broken copy cuts short.
BROKEN_LEVEL = json.loads((REPO / "assets" / "build.json").read_text())["scenes"][2]


def broken_level_copy(web, scratch):
    """A copy of the page whose packed level BROKEN_LEVEL is cut to "{" (padded with spaces, so that the
    packed file keeps its layout)."""
    copy = Path(scratch) / "broken-level"
    shutil.copytree(web, copy)
    for packed in copy.glob("boardcut.data.*"):  # a precompressed copy would still hold the sound level
        packed.unlink()
    packed_name = f"/assets/scenes/{BROKEN_LEVEL}.json"
    entry = re.search(r'"filename":\s*"' + re.escape(packed_name) + r'",\s*"start":\s*(\d+),\s*"end":\s*(\d+)',
                      (copy / "boardcut.js").read_text())
    if not entry:
        raise Failure(f"{packed_name} among the page's packed files", "no such entry in boardcut.js")
    start, end = int(entry[1]), int(entry[2])
    with open(copy / "boardcut.data", "r+b") as data:
        data.seek(start)
        data.write(b"{" + b" " * (end - start - 1))
    return copy


def size_text(size):
    return f"{size / 1024:.0f} KiB" if size < 1 << 20 else f"{size / (1 << 20):.2f} MiB"


def wire_size(folder, transferred):
    """What the page's files cost over the wire: each as the browser got it (the compressed copy it was
    sent), the files only the service worker fetches as the same encoding's copy. (total, encoding, each)"""
    folder = Path(folder)
    wasm = transferred.get("boardcut.wasm")
    encoding = next((suffix for suffix in (".br", ".gz") if (folder / f"boardcut.wasm{suffix}").is_file()
                     and (folder / f"boardcut.wasm{suffix}").stat().st_size == wasm), "")
    each = {}
    for name in PAGE_FILES:
        copy = folder / (name + encoding)
        each[name] = copy.stat().st_size if encoding and copy.is_file() else (folder / name).stat().st_size
    return sum(each.values()), encoding.lstrip(".") or "identity", each


def report(runs, folder):
    for run in runs:
        m = run.measured
        if "renderer" in m:
            run.say(f"WebGL 2 renderer: {m['renderer']}")
        if m.get("first frame") is not None:
            link = " over 9 Mbit/s with 40 ms latency" if "download" in m else ""
            run.say(f"time to first frame{link}: {m['first frame']:.0f} ms from navigation start (target 2500)")
        if "fps" in m:
            measured, median, low = m["fps"]
            run.say(f"frame rate in play: {measured:.1f} fps (page's own figure: median {median:.1f}, lowest {low:.1f}); "
                    f"the level began after {m['clicks']} tap(s)")
        if "pages" in m:
            run.say("frame rate by page: " + ", ".join(f"{k} {v:.1f}" for k, v in m["pages"].items()))
        if "autoplay" in m:
            run.say(f"autoplayed level: {m['autoplay']:.1f} s from the load to its line")
        if "download" in m:
            total, encoding, each = wire_size(folder, m["download"])
            run.say(f"download: {total / 1e6:.3f} MB over the wire ({encoding}): " +
                    ", ".join(f"{k} {size_text(v)}" for k, v in each.items()))


def check_download(run, folder):
    total, encoding, _ = wire_size(folder, run.measured["download"])
    if total > MAX_DOWNLOAD:
        raise Failure(f"at most {MAX_DOWNLOAD / 1e6:.1f} MB over the wire", f"{total / 1e6:.3f} MB ({encoding})")


def save_shots(shots, folder):
    if not shots:
        say("no screenshots were taken")
        return
    Path(folder).mkdir(parents=True, exist_ok=True)
    for name, png in shots.items():
        (Path(folder) / f"{name}.png").write_bytes(png)
    say(f"screenshots in {folder}")


# ------------------------------------------------------------------------------------------ main

def parse(argv):
    parser = argparse.ArgumentParser(prog="browser_test.py", description=__doc__.split("\n\n")[0])
    parser.add_argument("web", metavar="BUILD_WEB_DIR", help="the web build (index.html, boardcut.js, ...)")
    parser.add_argument("--shots", metavar="DIR", help="keep the screenshots here (always kept on a failure)")
    return parser.parse_args(argv)


def tools():
    browser = shutil.which("chromium") or shutil.which("chromium-browser") or shutil.which("google-chrome")
    return browser, shutil.which("chromedriver")


def window_checks(run, server, site):
    run.first_visit(throttled=True)
    check_download(run, site)
    run.menu()
    run.console_levels()
    run.settings()
    run.play()
    run.capture_vibrates()
    run.win()
    last = run.resume()
    run.offline(server, last)
    run.update(site)
    run.lose()
    run.bad_address()


def phone_checks(run):
    run.first_visit(throttled=False)
    state = run.page.state()
    if state["view"] != {"w": PHONE[0], "h": PHONE[1]}:
        raise Failure(f"a {PHONE[0]}x{PHONE[1]} phone viewport", f"{state['view']}")
    run.menu()
    run.settings()
    run.safe_area()
    run.play()
    run.win()
    run.lose()


def run_checks(args, browser, driver_binary, scratch, shots):
    chromedriver = server = broken = None
    drivers, runs = [], []
    site = scratch / "site"  # a copy: the update check publishes a new build into it
    shutil.copytree(args.web, site)
    try:
        with open(scratch / "server.log", "wb") as server_log, open(scratch / "chromedriver.log", "wb") as log:
            server = Server(site, server_log)
            url = server.start()
            chromedriver, base = start_chromedriver(driver_binary, log)
            window = WebDriver(base, browser, scratch / "window")
            drivers.append(window)
            window.size_viewport(*WINDOW)
            runs.append(Run(Page(window, url), shots, f"{WINDOW[0]}x{WINDOW[1]}", touch=False))
            window_checks(runs[-1], server, site)
            broken = Server(broken_level_copy(args.web, scratch), server_log)
            runs[-1].bad_level(broken.start())
            phone = WebDriver(base, browser, scratch / "phone", phone=PHONE)
            drivers.append(phone)
            runs.append(Run(Page(phone, url), shots, f"{PHONE[0]}x{PHONE[1]}", touch=True))
            phone_checks(runs[-1])
        report(runs, site)
        return 0
    except Failure as failure:
        say(f"FAILED: {failure}")
        if drivers:
            for line in drivers[-1].console()[-15:]:
                say(f"console: {line[:300]}")
        report(runs, site)
        return 1
    finally:
        for driver in drivers:
            driver.quit()
        stop(chromedriver)
        if server:
            server.stop()
        if broken:
            broken.stop()


def interrupted(signum, frame):
    raise KeyboardInterrupt


def main(argv):
    args = parse(argv)
    browser, driver_binary = tools()
    if not browser or not driver_binary:
        say("skipped: needs chromium and chromedriver (Debian: chromium, chromium-driver)")
        return SKIP
    if not (Path(args.web) / "index.html").is_file():
        say(f"{args.web}: no index.html (build the web game first)")
        return 1
    scratch = Path(tempfile.mkdtemp(prefix="boardcut-web-"))
    shots, t0 = {}, time.monotonic()
    # Ctrl-C and a runner's SIGTERM end the test through its clean-up (set here: a background job starts
    # with SIGINT ignored).
    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)
    try:
        status = run_checks(args, browser, driver_binary, scratch, shots)
    except KeyboardInterrupt:
        say("interrupted")
        return 130
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if args.shots or status != 0:
        save_shots(shots, args.shots or tempfile.mkdtemp(prefix="boardcut-web-shots-") if shots else None)
    say(f"{'passed' if status == 0 else 'failed'} in {time.monotonic() - t0:.0f} s")
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
