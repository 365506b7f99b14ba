#!/usr/bin/env python3
"""The web build of boardcut in a real browser: headless Chromium, driven through chromedriver.

    tests/web/browser_test.py BUILD_WEB_DIR [--shots DIR]

Serves BUILD_WEB_DIR with scripts/web-serve.py, starts chromedriver and a headless Chromium with a fresh
profile in a 540x960 portrait window (WebGL 2 on SwiftShader), and checks
  menu    the first frame comes; the canvas fills the page in portrait; a screenshot shows the board and
          both characters and is not black;
  play    a real tap (touch events) on the Play button starts the level ("Play" in the page's log) and
          the sound (the page is silent until that first tap); after some frames a screenshot again
          shows the board and both characters;
  resume  an autoplay load of one level (?args=--autoplay --levels 1) runs to its summary line; a second
          load in the same profile plays the level that the first one saved (its level + its wins).
  address a command line in the address that the game refuses is shown on the page, not a page that
          loads for ever.
  level   a level scene that cannot be loaded (in a copy of the page whose Level2.json is cut short)
          stops the game, and the page says which file and why.
It prints the time to the first frame, the frame rate held in play and the download size (raw and gzip -9).
Exit 0: passed. Exit 1: a check failed (what was expected and what was seen are printed, the screenshots
are saved in a folder that is named). Exit 77: no chromium or chromedriver here (skipped).
Only the standard library: the WebDriver client is plain HTTP, the PNG decoder is below.
"""

import argparse
import base64
import gzip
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
# pixels, the rival smaller, further back); nothing black.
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


def start_server(folder, log):
    proc = subprocess.Popen([sys.executable, str(SERVER), str(folder)], stdout=subprocess.PIPE, stderr=log,
                            start_new_session=True, preexec_fn=end_with_this_test)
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
    def __init__(self, base, browser, profile):
        caps = {"browserName": "chrome", "goog:loggingPrefs": {"browser": "ALL"},
                "timeouts": {"pageLoad": 60000, "script": 20000},
                "goog:chromeOptions": {"binary": browser, "args": chromium_args(profile)}}
        answer = http(base + "/session", "POST", {"capabilities": {"alwaysMatch": caps}}, timeout=START_TIMEOUT + 40)
        self.url = f"{base}/session/{answer['value']['sessionId']}"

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

    def screenshot(self):
        return base64.b64decode(self.call("GET", "/screenshot"))

    def click(self, x, y, hold_ms=150, pointer_type="mouse"):
        """A press and release at a point of the viewport (CSS pixels), held over a few frames: by the mouse,
        or by a finger with pointer_type "touch"."""
        pointer = [{"type": "pointerMove", "duration": 0, "origin": "viewport", "x": round(x), "y": round(y)},
                   {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": hold_ms},
                   {"type": "pointerUp", "button": 0}]
        self.call("POST", "/actions", {"actions": [{"type": "pointer", "id": pointer_type,
                                                    "parameters": {"pointerType": pointer_type}, "actions": pointer}]})
        self.call("DELETE", "/actions")

    def console(self):
        try:
            return [e.get("message", "") for e in self.call("POST", "/se/log", {"type": "browser"}, timeout=5)]
        except (Failure, OSError):
            return []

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


def play_button_offset():
    """The Play button's centre relative to the menu's centre, in reference canvas units, +y up."""
    scene = json.loads((REPO / "assets" / "scenes" / "Start.json").read_text())
    node = {"children": scene["objects"]}
    for name in ("Framework", "Canvas", "Menu", "Play"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None)
        if node is None:
            raise Failure("Framework/Canvas/Menu/Play in assets/scenes/Start.json", f"no {name} on that path")
    rect = next((c for c in node.get("components", []) if c.get("component") == "RectTransform"), {})
    if rect.get("anchorMin") != [0.5, 0.5] or rect.get("anchorMax") != [0.5, 0.5]:
        raise Failure("the Play button anchored at the menu's centre", f"anchors {rect.get('anchorMin')} {rect.get('anchorMax')}")
    return rect["anchoredPosition"]


def play_button_point(canvas):
    scale = min(canvas["w"] / 1080, canvas["h"] / 1920)
    dx, dy = play_button_offset()
    return canvas["x"] + canvas["w"] / 2 + dx * scale, canvas["y"] + canvas["h"] / 2 - dy * scale


# ------------------------------------------------------------------------------------------ checks

class Run:
    def __init__(self, page, shots):
        self.page, self.shots, self.measured = page, shots, {}
        self.colours = {"board": material("Board"), "player": material("BlueBody"), "rival": material("RedBody")}
        self.sky = sky_colour()

    def shoot(self, name, when):
        png = self.page.driver.screenshot()
        self.shots[name] = png
        try:
            image = decode_png(png)
        except ValueError as error:
            raise Failure(f"{when}: a screenshot in PNG", str(error)) from None
        return check_scene(image, self.colours, self.sky, when)

    def menu(self):
        self.page.load()
        state = self.page.wait_frames(1, FIRST_FRAME_TIMEOUT)
        self.measured["first frame"] = state["firstFrameMs"]
        # The level loads behind the game's own loading page, which then fades out: the menu is there
        # once it has.
        self.page.wait_line(lambda line: LOADING_OFF in line, FIRST_FRAME_TIMEOUT, "the loading page to go")
        state = self.page.wait_frames(self.page.state()["frames"] + MENU_FRAMES, FIRST_FRAME_TIMEOUT)
        canvas, view = state["canvas"], state["view"]
        if not canvas or abs(canvas["w"] - view["w"]) > 1 or abs(canvas["h"] - view["h"]) > 1 or canvas["h"] <= canvas["w"]:
            raise Failure(f"a portrait canvas that fills the {view['w']}x{view['h']} page", f"canvas {canvas}")
        self.measured["renderer"] = self.page.driver.run(RENDERER)
        say(f"menu: {self.shoot('menu', 'the menu')}")

    def play(self):
        silent = self.page.driver.run(AUDIO_STATE)
        self.click_play()
        sound = self.page.driver.run(AUDIO_STATE)
        say(f"sound: {silent} before the first tap, {sound} after it")
        if sound != "running":
            raise Failure("the game's sound to start with the first tap (its audio context running)", sound)
        self.measured["fps"] = self.hold_play()
        say(f"play: {self.shoot('play', 'a level in play')}")

    def click_play(self):
        """Taps the Play button with a finger, as on a phone, until the level begins: a tap while the menu
        still fades in may be too early, and a player would tap again; more than three is a failure. The
        taps must reach the canvas as touch events (not as a mouse)."""
        before = self.page.state()
        point = play_button_point(before["canvas"])
        self.page.driver.run(COUNT_TOUCHES)
        for attempt in range(1, CLICKS + 1):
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

    def resume(self):
        first = self.autoplay_level("the first autoplay load", summary=True)
        wins = 1 if first["result"] == "win" else 0
        second = self.autoplay_level("the second autoplay load", summary=False)
        saved = first["level"] + wins
        if second["level"] != saved:
            raise Failure(f"the second load to play level {saved} (level {first['level']} + {wins} win)",
                          f"level {second['level']}")
        say(f"resume: level {first['level']} {first['result']}, the next load played level {second['level']}")

    def bad_address(self):
        """A command line in the address that the game refuses: the page says why instead of loading on."""
        self.page.load("?args=--no-such-flag")
        shown = wait_until(lambda: self.page.driver.run(SHOWN_ERROR), FIRST_FRAME_TIMEOUT,
                           "the page to say the game stopped", self.page.seen())
        if "unknown argument: --no-such-flag" not in shown:
            raise Failure('the page to say "unknown argument: --no-such-flag"', repr(shown))
        say(f"bad address: the page says {shown!r}")

    def bad_level(self, url):
        """A level scene that cannot be loaded: the game stops and the page names it, not a loading page."""
        page = Page(self.page.driver, url)
        page.load("?args=--level%202")
        shown = wait_until(lambda: page.driver.run(SHOWN_ERROR), FIRST_FRAME_TIMEOUT,
                           "the page to say the game stopped", page.seen())
        if "scenes/Level2.json: /: malformed JSON" not in shown:
            raise Failure('the page to say "scenes/Level2.json: /: malformed JSON"', repr(shown))
        say(f"bad level: the page says {shown!r}")

    def autoplay_level(self, what, summary):
        t0 = time.monotonic()
        self.page.load("?args=" + AUTOPLAY_ARGS)
        line = self.page.wait_line(lambda l: json_line(l, "level"), LEVEL_TIMEOUT, f"{what}: a level line")
        self.measured["autoplay"] = time.monotonic() - t0
        if summary:
            self.page.wait_line(lambda l: json_line(l, "summary"), 30, f"{what}: the summary line")
        return json_line(line, "level")


def broken_level_copy(web, scratch):
    """A copy of the page whose packed scenes/Level2.json is cut to "{" (padded with spaces, so that the
    packed file keeps its layout)."""
    copy = Path(scratch) / "broken-level"
    shutil.copytree(web, copy)
    for packed in copy.glob("boardcut.data.*"):  # a precompressed copy would still hold the sound level
        packed.unlink()
    entry = re.search(r'"filename":\s*"/assets/scenes/Level2\.json",\s*"start":\s*(\d+),\s*"end":\s*(\d+)',
                      (copy / "boardcut.js").read_text())
    if not entry:
        raise Failure("/assets/scenes/Level2.json among the page's packed files", "no such entry in boardcut.js")
    start, end = int(entry[1]), int(entry[2])
    with open(copy / "boardcut.data", "r+b") as data:
        data.seek(start)
        data.write(b"{" + b" " * (end - start - 1))
    return copy


def size_text(size):
    return f"{size / 1024:.0f} KiB" if size < 1 << 20 else f"{size / (1 << 20):.2f} MiB"


def download_size(folder):
    """What a player downloads: every file of the page, as it is and as gzip -9 sends it."""
    files = sorted(p for p in Path(folder).rglob("*") if p.is_file())
    raw = sum(p.stat().st_size for p in files)
    packed = sum(len(gzip.compress(p.read_bytes(), 9)) for p in files)
    each = ", ".join(f"{p.name} {size_text(p.stat().st_size)}" for p in files)
    return f"{size_text(raw)}, gzip -9 {size_text(packed)} ({each})"


def report(run, folder):
    if "renderer" in run.measured:
        say(f"WebGL 2 renderer: {run.measured['renderer']}")
    first = run.measured.get("first frame")
    if first is not None:
        say(f"time to first frame: {first:.0f} ms from navigation start")
    if "fps" in run.measured:
        measured, median, low = run.measured["fps"]
        say(f"frame rate in play: {measured:.1f} fps (page's own figure: median {median:.1f}, lowest {low:.1f}); "
            f"the level began after {run.measured['clicks']} tap(s)")
    if "autoplay" in run.measured:
        say(f"autoplayed level: {run.measured['autoplay']:.1f} s from the load to its line")
    say(f"download: {download_size(folder)}")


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


def run_checks(args, browser, driver_binary, scratch, shots):
    server = broken = chromedriver = driver = None
    run = None
    try:
        with open(scratch / "server.log", "wb") as server_log, open(scratch / "chromedriver.log", "wb") as log:
            server, url = start_server(args.web, server_log)
            chromedriver, base = start_chromedriver(driver_binary, log)
            driver = WebDriver(base, browser, scratch / "profile")
            driver.size_viewport(*WINDOW)
            run = Run(Page(driver, url), shots)
            for check in (run.menu, run.play, run.resume, run.bad_address):
                check()
            broken, broken_url = start_server(broken_level_copy(args.web, scratch), server_log)
            run.bad_level(broken_url)
        report(run, args.web)
        return 0
    except Failure as failure:
        say(f"FAILED: {failure}")
        if driver:
            for line in driver.console()[-15:]:
                say(f"console: {line[:300]}")
        if run:
            report(run, args.web)
        return 1
    finally:
        if driver:
            driver.quit()
        stop(chromedriver)
        stop(server)
        stop(broken)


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
