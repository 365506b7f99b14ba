#!/usr/bin/env python3
"""The web build of boardcut in a real browser: headless Chromium, driven through chromedriver.

    tests/web/browser_test.py BUILD_WEB_DIR [--shots DIR]

Serves a copy of BUILD_WEB_DIR with scripts/web-serve.py and runs two headless Chromiums (WebGL 2 on
SwiftShader), each with a fresh profile: a 540x960 portrait window with a mouse, and a phone (390x844 CSS
pixels at 3x, touch, a phone's user agent). It finds the buttons and tells the pages apart by what the
game says of its own UI (its UI probe, Module.boardcutUi: where a button is and whether a tap reaches
it), and waits for what the game shows, never for a count of frames. In the window it checks
  first   the first visit over an emulated 9 Mbit/s link with 40 ms latency (DevTools network
          conditions): the time to the first frame, and what came over the wire (at most 1.3 MB);
  menu    the canvas fills the page in portrait; a screenshot shows the board and both characters;
  console the game's log lines reach the console as logs, not warnings;
  pages   the settings (the gear opens its panel), play (a tap on Play starts the level and the sound,
          which waits for the first tap), the lose page (a player who never steers loses the level; the
          page stays), its retry, drags that steer an excursion whose capture vibrates the phone, the
          win page (the play page's skip; from the lose page first if the player died), its continue to
          the next level's menu;
  resume  a reload in the same profile opens on the level saved;
  offline with the server stopped, the page opens from its service worker on the saved level, a level is
          played (a capture, the skip, continue) and the next one saved, as a reload still offline shows;
  update  a new build on the server: a page opening meanwhile runs its own build whole and is never
          given the new wasm; once it has closed, a start runs the new build, whose cache alone is left;
  address a command line in the address that the game refuses is shown on the page;
  level   a level scene that cannot be loaded (in a copy of the page where the level at build index 2
          is cut short) stops the game, and the page says which file and why.
On the phone, by touch: the menu, a notch and a home bar (the page's safe-area insets) that the HUD keeps
out of, and the pages again (settings, play, lose, retry, the capture's vibration, win, the next level). Each page's frame rate (menu, settings, play, win, lose) and screenshot are taken
in both. It prints the times, frame rates and sizes it measured (none of them is a pass mark but the
size). Exit 0: passed. Exit 1: a check failed (what was expected and what was seen are printed, the
screenshots are saved in a folder that is named). Exit 77: no chromium or chromedriver here (skipped).
Only the standard library: the WebDriver client is plain HTTP, the PNG decoder is below.
"""

import argparse
import base64
import json
import os
import re
import runpy
import select
import shutil
import signal
import socket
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
SKIP = 77

# Every wait is bounded and ends as soon as the game shows what it waits for; the generous bounds allow
# for SwiftShader on a busy two-core machine.
START_TIMEOUT = 20       # the server's first line, chromedriver's status, the session
FIRST_FRAME_TIMEOUT = 60
TAP_TIMEOUT = 30         # a button to come within a finger's reach (past a page's fade)
PAGE_TIMEOUT = 30        # the page that a tap brings up
LOSE_TIMEOUT = 240       # a player who never steers loses within three minutes of play


# The state of the audio context the game's sound plays through ("suspended" until a gesture allows it).
AUDIO_STATE = "var c = window.Module && Module.SDL2 && Module.SDL2.audioContext; return c ? c.state : 'none';"

# Counts the touches that reach the canvas, seen before the game's own handlers.
COUNT_TOUCHES = ("if (window.boardcutTouches === undefined) document.getElementById('canvas').addEventListener("
                 "'touchstart', function () { window.boardcutTouches++; }, true); window.boardcutTouches = 0;")


STARTED = time.monotonic()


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


def check_scene(image, colours, sky, when, rival=True):
    """The board, the player and (unless not asked for) the rival in the frame, and little black."""
    c = census(image, colours, sky)
    share = {k: c[k] / c["all"] for k in ("board", "player", "rival", "black")}
    seen = ", ".join(f"{k} {100 * v:.2f}%" for k, v in share.items())
    characters = ("player", "rival") if rival else ("player",)
    if (share["board"] < MIN_BOARD or min(share[k] for k in characters) < MIN_CHARACTER
            or share["black"] > MAX_BLACK):
        raise Failure(f"{when}: board >= {100 * MIN_BOARD:.0f}%, {' and '.join(characters)} >= "
                      f"{100 * MIN_CHARACTER:.2f}% each, black <= {100 * MAX_BLACK:.0f}% of the frame", seen)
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


EXTRA = []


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
        "--disable-backgrounding-occluded-windows", *EXTRA,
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
return {build: b.build, frames: b.frames, runtimeMs: b.runtimeMs, firstFrameMs: b.firstFrameMs, fps: b.fps, error: b.error, lines: b.log.length,
        canvas: r && {x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height},
        view: {w: innerWidth, h: innerHeight}};"""


class Page:
    """The game's page in the browser, read through window.boardcut and the game's UI probe."""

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

    def seen(self):
        return lambda: f"page state {json.dumps(self.last)}"

    def wait_frames(self, count, timeout):
        return wait_until(lambda: (s := self.state()) and s["frames"] >= count and s, timeout,
                          f"{count} frames drawn", self.seen())

    def ui(self, path):
        """What the game says of a UI object (None before the game runs, or for no such object)."""
        return self.driver.run(UI_OBJECT, path)

    def shown(self):
        """The page a player has in front of them: the one whose button a tap reaches (None: none yet, as
        under the loading page)."""
        self.state()
        return next((name for name, (_, button) in PAGES.items() if (self.ui(button) or {}).get("reachable")), None)

    def wait_page(self, names, timeout, expected):
        """The first of these pages to come up within timeout seconds; a Failure naming the one on show."""
        names = (names,) if isinstance(names, str) else names
        seen = {}

        def probe():
            seen["page"] = self.shown()
            return seen["page"] if seen["page"] in names else None
        return wait_until(probe, timeout, expected, lambda: f"the page on show: {seen.get('page')}", poll=0.3)


# What the page shows a player when the game stopped: its status line, once the page knows of an error.
SHOWN_ERROR = "return window.boardcut && boardcut.error ? document.getElementById('status').textContent : null;"

RENDERER = """const gl = document.createElement('canvas').getContext('webgl2');
if (!gl) return null;
const info = gl.getExtension('WEBGL_debug_renderer_info');
return gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER);"""

# A UI object as the game lays it out (its UI probe, Module.boardcutUi), with its centre in the page's
# CSS pixels: shown, reachable (a tap at its centre lands on it), its rectangle and its label's text.
UI_OBJECT = """const probe = window.Module && Module.boardcutUi;
const o = probe ? probe(arguments[0]) : null;
if (!o || o.w === undefined) return o;
const c = Module.canvas, r = c.getBoundingClientRect(), k = r.width / c.width;
o.cx = r.left + (o.x + o.w / 2) * k;
o.cy = r.top + (o.y + o.h / 2) * k;
o.top = r.top + o.y * k;
return o;"""

# The game's pages, by the object each is and the button that a player taps on it.
PAGES = {
    "menu": ("Framework/Canvas/Menu", "Framework/Canvas/Menu/Play"),
    "play": ("Framework/Canvas/Play", "Framework/Canvas/Play/Skip"),
    "win": ("Framework/Canvas/Win", "Framework/Canvas/Win/Panel/Continue"),
    "lose": ("Framework/Canvas/Lose", "Framework/Canvas/Lose/Panel/Retry"),
}
SETTINGS_BUTTON = "Framework/Canvas/Menu/Settings/Menu/Button"
SETTINGS_ITEM = "Framework/Canvas/Menu/Settings/Panel/Sound Row"  # on the settings' panel, open
LEVEL_TITLE = "Framework/Canvas/Menu/Level"
LOSE_SKIP = "Framework/Canvas/Lose/Panel/Skip"
END_MESSAGE = {"win": "Framework/Canvas/Win/Panel/Message", "lose": "Framework/Canvas/Lose/Panel/Message"}
RIVAL_ARROW = "LevelUI/HUD/Rival Pointer/Arrow"  # shown while the rival is off screen
HUD_GOLD = "LevelUI/HUD/Progress/Holder 0"  # the level progress's first holder, at the HUD's top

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


# ------------------------------------------------------------------------------------------ checks

# Records navigator.vibrate's calls (and lets them through where the browser has it).
COUNT_VIBRATIONS = ("if (!window.boardcutVibrations) { window.boardcutVibrations = []; "
                    "var own = navigator.vibrate && navigator.vibrate.bind(navigator); "
                    "navigator.vibrate = function (p) { boardcutVibrations.push(p); return own ? own(p) : true; }; }")

# What came over the wire for each of the page's files this visit, and when it began and ended (Resource
# Timing, in ms from the navigation's start; the page itself too).
TRANSFERRED = """const files = {};
for (const e of performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))) {
  const name = new URL(e.name).pathname.split('/').pop() || 'index.html';
  files[name] = {size: e.encodedBodySize, start: e.startTime, end: e.responseEnd};
}
return files;"""

# The service worker's caches once it is active, and the number of files in each.
CACHES = """const done = arguments[arguments.length - 1];
if (!navigator.serviceWorker) { done(null); return; }
navigator.serviceWorker.getRegistration().then(async function (r) {
  if (!r || !r.active) return done(null);
  const keys = await caches.keys(), out = {};
  for (const k of keys) out[k] = (await (await caches.open(k)).keys()).length;
  done({caches: out, waiting: !!r.waiting, controlled: !!navigator.serviceWorker.controller});
}, function (e) { done(String(e)); });"""

# Finger drags that take the player off the board's edge and back: an excursion each, in case the rival
# cuts one short.
EXCURSIONS = (("up", "right", "down"), ("right", "up", "left"), ("left", "down", "right"), ("down", "left", "up"))
CAPTURE_BUZZ, DEATH_BUZZ = 40, 200  # navigator.vibrate's milliseconds for a capture and for a death


class Run:
    """The checks on one browser (a window or a phone); size names its screenshots."""

    def __init__(self, page, shots, size, touch):
        self.page, self.shots, self.size, self.touch, self.measured = page, shots, size, touch, {}
        self.colours = {"board": material("Board"), "player": material("BlueBody"), "rival": material("RedBody")}
        self.sky = sky_colour()
        self.pointer = "touch" if touch else "mouse"

    def say(self, text):
        say(f"[{self.size}, {time.monotonic() - STARTED:.0f} s] {text}")

    def snap(self, name):
        png = self.page.driver.screenshot()
        self.shots[f"{name}-{self.size}"] = png
        try:
            return decode_png(png)
        except ValueError as error:
            raise Failure(f"{name}: a screenshot in PNG", str(error)) from None

    def shoot(self, name, when, playing=False):
        """The frame's census. In play the rival is in the picture, or off it with the game's edge arrow
        pointing to it; on the menu the view may leave it out."""
        pointed = playing and (self.page.ui(RIVAL_ARROW) or {}).get("shown")
        seen = check_scene(self.snap(name), self.colours, self.sky, when, rival=playing and not pointed)
        return seen + (", the rival off screen, its edge arrow on" if pointed else "")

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

    def tap(self, path, what, pointer=None):
        """A tap on a UI object where the game has it, once a tap there reaches it."""
        seen = {}

        def reachable():
            seen["last"] = self.page.ui(path)
            return seen["last"] if (seen["last"] or {}).get("reachable") else None
        target = wait_until(reachable, TAP_TIMEOUT, f"{what} ({path}) within a finger's reach",
                            lambda: repr(seen.get("last")))
        self.page.driver.click(target["cx"], target["cy"], pointer_type=pointer or self.pointer)
        return target

    def tap_into(self, path, what, pages, timeout=PAGE_TIMEOUT):
        """A tap, and the page that it brings up (one of pages)."""
        self.tap(path, what)
        return self.page.wait_page(pages, timeout, f"the {' or '.join((pages,) if isinstance(pages, str) else pages)} "
                                   f"page after a tap on {what}")

    def end_page(self, name):
        """The end page on show: its frame rate, screenshot and the sentence that says why the level ended."""
        self.not_black(name, f"the {name} page")
        message = (self.page.ui(END_MESSAGE[name]) or {}).get("text")
        self.say(f"{name}: {message!r}, {self.page_rate(name):.1f} fps")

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
        self.measured["runtime"] = state["runtimeMs"]
        if throttled:
            files = self.page.driver.run(TRANSFERRED)
            self.measured["download"] = {name: f["size"] for name, f in files.items()}
            self.measured["timeline"] = ", ".join(f"{name} {f['start']:.0f}-{f['end']:.0f}" for name, f in
                                                  sorted(files.items(), key=lambda item: item[1]["start"]))

    def menu(self):
        """The level's menu, once the game's own loading page has gone: its level, picture and frame rate."""
        title = self.wait_menu("the menu after the loading page")
        state = self.page.state()
        canvas, view = state["canvas"], state["view"]
        if not canvas or abs(canvas["w"] - view["w"]) > 1 or abs(canvas["h"] - view["h"]) > 1 or canvas["h"] <= canvas["w"]:
            raise Failure(f"a portrait canvas that fills the {view['w']}x{view['h']} page", f"canvas {canvas}")
        self.measured["renderer"] = self.page.driver.run(RENDERER)
        self.measured.setdefault("sound before", self.page.driver.run(AUDIO_STATE))  # before the first tap
        self.say(f"menu: {title!r}, {self.shoot('menu', 'the menu')}, {self.page_rate('menu'):.1f} fps")

    def wait_menu(self, what, timeout=FIRST_FRAME_TIMEOUT):
        """The menu up and the loading page gone; the menu's title ("LEVEL N")."""
        self.page.wait_page("menu", timeout, what)
        wait_until(lambda: not (self.page.ui("Framework/Canvas/Loading") or {}).get("shown", True), timeout,
                   f"{what}: the loading page gone")
        return self.page.ui(LEVEL_TITLE)["text"]

    def settings(self):
        """The gear opens the settings' panel over the menu; a second tap shuts it."""
        self.tap(SETTINGS_BUTTON, "the settings button")
        wait_until(lambda: (self.page.ui(SETTINGS_ITEM) or {}).get("reachable"), PAGE_TIMEOUT, "the settings' panel open")
        self.say(f"settings: {self.shoot('settings', 'the settings over the menu')}, {self.page_rate('settings'):.1f} fps")
        self.tap(SETTINGS_BUTTON, "the settings button")
        wait_until(lambda: not (self.page.ui(SETTINGS_ITEM) or {}).get("reachable", True), PAGE_TIMEOUT, "the settings' panel shut")

    def safe_area(self):
        """A notch and a home bar keep the game's UI out of them: the page's env(safe-area-inset-*), stood
        in for by the padding of the element the game reads them from, moves the HUD (the level progress,
        the coin) below the top inset, where its gold is without them."""
        before = self.gold_under_notch(self.snap("menu-no-notch"))
        self.page.driver.run(SET_INSETS, *NOTCH)
        self.wait_hud(lambda top: top >= NOTCH[0], f"the HUD below a {NOTCH[0]} px notch")
        after = self.gold_under_notch(self.snap("menu-notch"))
        self.page.driver.run(SET_INSETS, 0, 0)
        self.wait_hud(lambda top: top < NOTCH[0], "the HUD back at the top without the notch")
        if before == 0 or after > 0:
            raise Failure(f"the HUD's gold in the top {NOTCH[0]} CSS px without a notch and none there with one",
                          f"{before} gold pixels without, {after} with")
        self.say(f"safe area: the HUD clears a {NOTCH[0]} px notch ({before} gold pixels there without it)")

    def wait_hud(self, placed, expected):
        """The HUD where the game lays it out, and a frame drawn since."""
        seen = {}

        def probe():
            seen["hud"] = self.page.ui(HUD_GOLD)
            return seen["hud"] and placed(seen["hud"]["top"]) and self.page.state()["frames"]
        drawn = wait_until(probe, PAGE_TIMEOUT, expected, lambda: repr(seen.get("hud")))
        self.page.wait_frames(drawn + 1, PAGE_TIMEOUT)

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
        """A finger's tap on Play starts the level, and the sound with it."""
        self.start_level()
        silent, sound = self.measured.get("sound before"), self.page.driver.run(AUDIO_STATE)
        self.say(f"sound: {silent} before the first tap, {sound} after the taps on the settings and Play")
        if silent == "running" or sound != "running":
            raise Failure("the game's sound to wait for the first tap and start with it (its audio context "
                          "suspended, then running)", f"{silent}, then {sound}")
        self.say(f"play: {self.shoot('play', 'a level in play', playing=True)}, {self.page_rate('play'):.1f} fps")

    def start_level(self):
        """Taps Play, as on a phone: the tap must reach the canvas as a touch (not as a mouse)."""
        self.page.driver.run(COUNT_TOUCHES + COUNT_VIBRATIONS)
        self.tap(PAGES["menu"][1], "the Play button", pointer="touch")
        self.page.wait_page("play", PAGE_TIMEOUT, "the play page after a tap on Play")
        if not self.page.driver.run("return window.boardcutTouches;"):
            raise Failure("the tap on Play to reach the canvas as touch events", "no touchstart")

    def capture_vibrates(self):
        """Drags steer the player off the board's edge and back: its capture buzzes the phone (navigator.vibrate,
        the capture's short buzz). A level lost before a capture is played again from its lose page."""
        for attempt in (1, 2):
            if self.steer_to_capture():
                self.say(f"vibration: navigator.vibrate({CAPTURE_BUZZ}) on a capture")
                return
            if attempt == 1 and self.page.shown() == "lose":
                self.say("capture: the player died first; the level again, from the lose page's retry")
                self.retry()
        raise Failure("a capture steered by drags to call navigator.vibrate",
                      f"calls {self.vibrations()}, the page on show: {self.page.shown()}")

    def vibrations(self):
        return self.page.driver.run("return window.boardcutVibrations || [];")

    def steer_to_capture(self):
        """True once a capture buzzed; False when the excursions are done or the level ended without one."""
        canvas = self.page.state()["canvas"]
        x, y, reach = canvas["x"] + canvas["w"] / 2, canvas["y"] + canvas["h"] * 0.6, canvas["w"] / 4
        turns = {"up": (0, -reach), "down": (0, reach), "left": (-reach, 0), "right": (reach, 0)}
        for excursion in EXCURSIONS:
            if self.page.shown() != "play":
                return False
            for turn in excursion:
                self.page.driver.drag(x, y, *turns[turn], 120, self.pointer)
                time.sleep(0.6)  # the character runs on before the next turn, as under a player's finger
            try:
                wait_until(lambda: CAPTURE_BUZZ in self.vibrations() or self.page.shown() != "play", 4,
                           "a capture or the level's end")
            except Failure:
                continue
            if CAPTURE_BUZZ in self.vibrations():
                return True
        return False

    def win(self):
        """The play page's skip wins the level: the win page. A level lost meanwhile is given up from its
        lose page (its skip, then the play page's), which wins it all the same."""
        shown = self.page.shown()
        if shown == "lose":
            self.say("win: the level was lost during the excursions; skipped from the lose page")
            shown = self.tap_into(LOSE_SKIP, "the lose page's skip", "play")
        if shown == "play":
            shown = self.tap_into(PAGES["play"][1], "the play page's skip", ("win", "lose"))
        if shown != "win":
            raise Failure("the win page after the skip", f"the {shown} page")
        self.end_page("win")

    def next_level(self):
        """The win page's continue: the next level's menu, whose title it returns ("LEVEL 2")."""
        self.tap(PAGES["win"][1], "the win page's continue")
        title = self.wait_menu("the next level's menu after continue")
        self.say(f"continue: the menu says {title!r}")
        return title

    def lose(self):
        """A player who never steers: the rival takes the board, and the lose page comes up and stays (its
        frame rate, screenshot and sentence)."""
        self.page.wait_page("lose", LOSE_TIMEOUT, "the lose page while the player does not steer")
        died = DEATH_BUZZ in self.vibrations()
        self.say(f"lose: the player lost without steering{', the death buzzed the phone' if died else ''}")
        self.end_page("lose")

    def retry(self):
        """The lose page's retry: the same level's menu again, and a tap on Play starts it."""
        title = self.page.ui(LEVEL_TITLE)["text"]
        self.tap(PAGES["lose"][1], "the lose page's retry")
        again = self.wait_menu("the menu after the retry")
        if again != title:
            raise Failure(f"the retry to open the lost level's menu ({title!r})", repr(again))
        self.start_level()
        self.say(f"retry: {again!r} again")

    # -------------------------------------------------------------------------------- saves and offline

    def resume(self, title):
        """A reload in the same profile opens on the level the last visit saved."""
        self.page.load()
        resumed = self.wait_menu("the menu after a reload")
        if resumed != title:
            raise Failure(f"the reload to open on the saved level ({title!r})", repr(resumed))
        self.say(f"resume: the reload opens on {resumed!r}")

    def kept_offline(self):
        """The service worker is active with one cache holding every file of the page."""
        state = wait_until(lambda: (c := self.page.driver.run_async(CACHES)) and isinstance(c, dict)
                           and len(c["caches"]) == 1 and list(c["caches"].values())[0] == len(PAGE_FILES) - 1 and c,
                           FIRST_FRAME_TIMEOUT, "the service worker active, with one cache of the page's files",
                           lambda: repr(self.page.driver.run_async(CACHES)))
        return list(state["caches"])[0]

    def offline(self, server, title):
        """With the server gone, the page opens from its service worker on the saved level, plays it (a
        capture, the skip, continue) and saves the next: a reload, still offline, opens on that one."""
        cache = self.kept_offline()
        server.stop()
        try:
            self.resume(title)
            self.start_level()
            self.capture_vibrates()
            self.win()
            saved = self.next_level()
            self.resume(saved)
        finally:
            server.start()
        self.say(f"offline: from {cache}, played {title!r} and saved {saved!r}")

    def update(self, site, scratch):
        """A new build on the server. The open page's next load still comes whole from its own build, and
        asks for its own wasm only (it is given that or nothing, never the new one); once the page has
        closed, the new build has replaced the old one's cache and the next start runs it."""
        old_build, old_wasm = self.page.state()["build"], (site / "boardcut.wasm").stat().st_size
        old_cache = self.kept_offline()
        new_build, new_wasm = publish_new_build(site, scratch)
        self.page.load()
        state = self.page.wait_frames(1, FIRST_FRAME_TIMEOUT)  # its first frame registers the worker: the update
        if state["build"] != old_build or self.page.driver.run(HAS_NEW_BUILD_MARK):
            raise Failure(f"the page opened on its own build {old_build} while that one is kept",
                          f"build {state['build']}")
        own = served = self.page.driver.run_async(OWN_WASM)
        if served == new_wasm or served not in (old_wasm, 410):
            raise Failure(f"the old page given its own wasm ({old_wasm} bytes) or, once its build is gone, "
                          f"HTTP 410; never the new one ({new_wasm} bytes)", f"{served}")
        self.page.driver.open("about:blank")  # the page closed

        def next_start():
            self.page.load()
            state = self.page.wait_frames(1, FIRST_FRAME_TIMEOUT)
            if state["build"] == new_build:
                return state
            self.page.driver.open("about:blank")  # the new build not yet in charge: the page closed again
            return None
        state = wait_until(next_start, FIRST_FRAME_TIMEOUT, f"a start after the page closed to run build {new_build}",
                           lambda: f"build {self.page.last and self.page.last['build']}", poll=0.5)
        if self.page.driver.run_async(CACHES)["caches"] != {f"boardcut-{new_build}": len(PAGE_FILES) - 1}:
            raise Failure("the new build's cache alone", repr(self.page.driver.run_async(CACHES)))
        served = self.page.driver.run_async(OWN_WASM)
        if state["build"] != new_build or not self.page.driver.run(HAS_NEW_BUILD_MARK) or served != new_wasm:
            raise Failure(f"the next start on the new build {new_build}, given its wasm ({new_wasm} bytes)",
                          f"build {state['build']}, {served}")
        given = f"its own wasm ({own} bytes)" if own == old_wasm else "HTTP 410 for its wasm (its build gone)"
        self.say(f"update: the page open on {old_cache} was given {given}; a start after it closed runs build "
                 f"{new_build}, its cache the only one left")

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

    def bad_address(self):
        """A command line in the address that the game refuses: the page says why instead of loading on."""
        self.page.load("?args=--no-such-flag")
        shown = wait_until(lambda: self.page.driver.run(SHOWN_ERROR), FIRST_FRAME_TIMEOUT,
                           "the page to say the game stopped", self.page.seen())
        if "unknown argument: --no-such-flag" not in shown:
            raise Failure('the page to say "unknown argument: --no-such-flag"', repr(shown))
        self.say(f"bad address: the page says {shown!r}")


NEW_BUILD = "<!-- the next build -->"
HAS_NEW_BUILD_MARK = f"return document.documentElement.outerHTML.includes({json.dumps(NEW_BUILD)});"

# What this page is given when it asks for its own build's wasm: its size, or the HTTP status of a refusal.
OWN_WASM = """const done = arguments[arguments.length - 1];
fetch('boardcut.wasm?build=' + boardcut.build).then(r => r.ok ? r.arrayBuffer().then(b => done(b.byteLength))
                                                          : done(r.status), e => done(String(e)));"""


def publish_new_build(site, scratch):
    """What a new build changes on the server: index.html (a mark in its template) and the wasm (a custom
    section, which changes its bytes and nothing it does), and so the version in index.html and sw.js, as
    scripts/web-page.py writes them. The old compressed copies are older than the files now, so the
    server no longer sends them. Returns the new version and the new wasm's size."""
    template = scratch / "index.html"
    page = (REPO / "web" / "index.html").read_text()
    if "</body>" not in page:
        raise Failure("web/index.html with a </body>", "none")
    template.write_text(page.replace("</body>", NEW_BUILD + "\n</body>"))
    name, payload = b"boardcut-test", b"next build"
    body = bytes([len(name)]) + name + payload
    with open(site / "boardcut.wasm", "ab") as wasm:
        wasm.write(b"\x00" + bytes([len(body)]) + body)
    stamp_build = runpy.run_path(str(REPO / "scripts" / "web-page.py"))["stamp_build"]
    version = stamp_build(site, template, REPO / "web" / "sw.js")
    return version, (site / "boardcut.wasm").stat().st_size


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
            run.say(f"time to first frame{link}: {m['first frame']:.0f} ms from navigation start (target 2500), "
                    f"the game's code ready at {m['runtime']:.0f} ms")
        if "timeline" in m:
            run.say(f"first visit, each file's request to its last byte (ms): {m['timeline']}")
        if "pages" in m:
            run.say("frame rate by page: " + ", ".join(f"{k} {v:.1f}" for k, v in m["pages"].items()))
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


def level_and_end_pages(run):
    """Settings; play, lost without steering; the retry, a capture, the win page, the next level's menu.
    Returns the menu's title."""
    run.settings()
    run.play()
    run.lose()
    run.retry()
    run.capture_vibrates()
    run.win()
    return run.next_level()


def window_checks(run, server, site, scratch):
    run.first_visit(throttled=True)
    check_download(run, site)
    run.menu()
    run.console_levels()
    title = level_and_end_pages(run)
    run.resume(title)
    run.offline(server, title)
    run.update(site, scratch)
    run.bad_address()


def phone_checks(run):
    run.first_visit(throttled=False)
    state = run.page.state()
    if state["view"] != {"w": PHONE[0], "h": PHONE[1]}:
        raise Failure(f"a {PHONE[0]}x{PHONE[1]} phone viewport", f"{state['view']}")
    run.menu()
    run.safe_area()
    level_and_end_pages(run)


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
            window_checks(runs[-1], server, site, scratch)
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
