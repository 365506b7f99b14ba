#!/usr/bin/env python3
"""The web build's tools without a browser: scripts/web-serve.py over real HTTP, scripts/web-page.py's
font subsetting and service worker, and the browser test's PNG decoder and colour rule."""

import http.client
import os
import signal
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import browser_test  # noqa: E402

import contextlib  # noqa: E402
import io  # noqa: E402
import json  # noqa: E402
import runpy  # noqa: E402
import shutil  # noqa: E402
import types  # noqa: E402

web_page = types.SimpleNamespace(**runpy.run_path(str(browser_test.REPO / "scripts" / "web-page.py")))

SERVER = browser_test.SERVER


# ------------------------------------------------------------------------------------------ PNG

def filtered(kind, row, prior, bpp):
    """The PNG encoder's side of a filter, to make test images with every filter."""
    out = bytearray(len(row))
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        predictor = [0, a, b, (a + b) >> 1, browser_test.paeth(a, b, c)][kind]
        out[i] = (x - predictor) & 255
    return out


def encode_png(width, height, pixels, colour_type, kinds, depth=8, interlace=0):
    bpp = 3 if colour_type == 2 else 4
    raw, prior = bytearray(), bytearray(width * bpp)
    for y in range(height):
        row = bytes(pixels[y * width * bpp:(y + 1) * width * bpp])
        kind = kinds[y % len(kinds)]
        raw += bytes([kind]) + filtered(kind if kind < 5 else 0, row, prior, bpp)
        prior = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b"")


class PngDecoding(unittest.TestCase):
    WIDTH, HEIGHT = 7, 10

    def pixels(self, bpp):
        # Steep gradients, so that every filter's predictor wraps around 255 somewhere.
        return bytes((x * 83 + y * 47 + c * 101) % 256 for y in range(self.HEIGHT) for x in range(self.WIDTH)
                     for c in range(bpp))

    def test_every_filter_in_rgb_and_rgba(self):
        for colour_type, bpp in ((2, 3), (6, 4)):
            for kinds in ([0], [1], [2], [3], [4], [0, 1, 2, 3, 4]):
                with self.subTest(colour_type=colour_type, kinds=kinds):
                    source = self.pixels(bpp)
                    image = browser_test.decode_png(encode_png(self.WIDTH, self.HEIGHT, source, colour_type, kinds))
                    rgb = source if bpp == 3 else bytes(b for i, b in enumerate(source) if i % 4 != 3)
                    self.assertEqual((image.width, image.height, image.rgb), (self.WIDTH, self.HEIGHT, rgb))

    def test_what_it_does_not_read_is_an_error(self):
        good = encode_png(2, 2, bytes(12), 2, [0])
        cases = {
            "not a PNG": b"GIF89a" + good[6:],
            "16-bit": encode_png(2, 2, bytes(12), 2, [0], depth=16),
            "interlaced": encode_png(2, 2, bytes(12), 2, [0], interlace=1),
            "grey": encode_png(2, 2, bytes(12), 0, [0]),
            "unknown filter": encode_png(2, 2, bytes(12), 2, [9]),
            "damaged data": good.replace(zlib.compress(bytes(7) * 2), zlib.compress(bytes(7) * 2)[:-3] + b"xyz"),
            "short data": encode_png(2, 1, bytes(6), 2, [0]).replace(b"\0\0\0\2\0\0\0\1", b"\0\0\0\2\0\0\0\2"),
            "no header": b"\x89PNG\r\n\x1a\n",
        }
        for name, data in cases.items():
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    browser_test.decode_png(data)


class ColourRule(unittest.TestCase):
    def test_lit_compares_the_balance_not_the_brightness(self):
        board, blue, red = [0.93, 0.90, 0.82], [0.10, 0.30, 0.85], [0.80, 0.12, 0.10]
        cases = [
            ((237, 230, 209), board, True),   # the colour itself
            ((120, 116, 106), board, True),   # in shade
            ((20, 19, 17), board, False),     # too dark to tell
            ((255, 255, 255), board, True),   # white is near the board's balance: hence the board's large share
            ((46, 125, 246), blue, False),    # the menu's blue button is not the player
            ((51, 115, 242), blue, False),    # nor is a blue tile
            ((22, 66, 190), blue, True),
            ((180, 27, 22), red, True),
            ((200, 40, 30), blue, False),
            ((234, 56, 51), red, False),      # a red tile is not the rival
        ]
        for pixel, colour, expected in cases:
            with self.subTest(pixel=pixel, colour=colour):
                self.assertEqual(browser_test.lit(pixel, colour), expected)


class SceneCheck(unittest.TestCase):
    """check_scene on drawn frames: a sky, a board, two characters, each of which can be missing."""

    COLOURS = {"board": [0.93, 0.90, 0.82], "player": [0.10, 0.30, 0.85], "rival": [0.80, 0.12, 0.10]}
    SKY = [0.12, 0.17, 0.23]

    def frame(self, board=True, player=True, rival=True, black_rows=0):
        width, height = 54, 96
        pixels = bytearray(bytes([31, 43, 59]) * width * height)

        def fill(x0, y0, x1, y1, rgb):
            for y in range(y0, y1):
                pixels[(y * width + x0) * 3:(y * width + x1) * 3] = bytes(rgb) * (x1 - x0)

        if board:
            fill(5, 30, 49, 70, (200, 193, 176))
        if player:
            fill(10, 60, 14, 66, (22, 66, 190))
        if rival:
            fill(40, 32, 44, 38, (180, 27, 22))
        fill(0, 0, width, black_rows, (0, 0, 0))
        return browser_test.Image(width, height, bytes(pixels))

    def test_each_thing_missing_fails(self):
        cases = {"all there": ({}, True, True), "no board": ({"board": False}, True, False),
                 "no player": ({"player": False}, True, False), "no rival": ({"rival": False}, True, False),
                 "no rival, none asked for": ({"rival": False}, False, True),
                 "no player, no rival asked for": ({"player": False}, False, False),
                 "a black band": ({"black_rows": 20}, True, False), "a thin black line": ({"black_rows": 2}, True, True)}
        for name, (change, rival, passes) in cases.items():
            with self.subTest(name):
                image = self.frame(**change)
                if passes:
                    browser_test.check_scene(image, self.COLOURS, self.SKY, name, rival)
                else:
                    with self.assertRaises(browser_test.Failure):
                        browser_test.check_scene(image, self.COLOURS, self.SKY, name, rival)


# ------------------------------------------------------------------------------------------ web-page.py

class GameTexts(unittest.TestCase):
    def test_string_literals_without_comments(self):
        source = r'''// "in a comment"
            /* "and in
               this one" */ const char* a = "LEVEL ";  char c = '"'; auto b = "caf\xc3\xa9 \u2026 \"q\"";
            auto r = R"x(raw "text")x";'''
        self.assertEqual(list(web_page.cpp_strings(source)), ["LEVEL ", "caf\u00e9 \u2026 \"q\"", 'raw "text"'])

    def test_every_character_is_kept_once_with_a_place_that_uses_it(self):
        needed = web_page.needed_characters([("Tap \u00e9\n", "a.json"), ("\u00e9\u2026", "b.cpp")])
        self.assertEqual(needed["\u00e9"], "a.json")
        self.assertEqual(needed["\u2026"], "b.cpp")
        self.assertNotIn("\n", needed)
        self.assertTrue(all(chr(c) in needed for c in range(0x20, 0x7F)))


@unittest.skipUnless(shutil.which("pyftsubset") and shutil.which("ttx"), "needs fonttools (pyftsubset, ttx)")
class FontSubset(unittest.TestCase):
    FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")

    def subset(self, text):
        """web_page.fonts on a checkout holding one scene with this text: (exit code or 0, stderr, out folder)."""
        scratch = tempfile.TemporaryDirectory(prefix="boardcut-fonts-")
        self.addCleanup(scratch.cleanup)
        repo = Path(scratch.name)
        (repo / "assets").mkdir()
        (repo / "src").mkdir()
        (repo / "assets" / "Scene.json").write_text(json.dumps({"objects": [{"text": text}]}), encoding="utf-8")
        (repo / "src" / "A.cpp").write_text('const char* k = "Drag to steer";\n', encoding="utf-8")
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            try:
                web_page.fonts(repo / "out", [self.FONT], repo)
                code = 0
            except SystemExit as stop:
                code = stop.code
        return code, err.getvalue(), repo / "out"

    @unittest.skipUnless(FONT.is_file(), "needs fonts-dejavu-core")
    def test_the_subset_holds_the_texts_and_little_else(self):
        code, err, out = self.subset("Caf\u00e9 \u2026")
        self.assertEqual(code, 0, err)
        present = web_page.font_characters(out / self.FONT.name)
        self.assertTrue({"\u00e9", "\u2026", "D", "7"} <= present)
        self.assertNotIn("\u00e8", present)
        self.assertLess((out / self.FONT.name).stat().st_size, self.FONT.stat().st_size / 10)

    @unittest.skipUnless(FONT.is_file(), "needs fonts-dejavu-core")
    def test_a_character_the_font_cannot_show_fails_the_build_by_name(self):
        code, err, _ = self.subset("\u4e2d")  # no CJK in DejaVu Sans
        self.assertEqual(code, 1)
        self.assertIn("U+4E2D", err)
        self.assertIn("Scene.json", err)


class BuildStamp(unittest.TestCase):
    def test_the_version_follows_every_file_and_names_the_build_in_the_page_and_its_worker(self):
        with tempfile.TemporaryDirectory(prefix="boardcut-sw-") as scratch:
            web = Path(scratch)
            for name in web_page.PAGE_FILES:
                (web / name).write_bytes(name.encode())
            index = web / "template.html"
            index.write_text("<script>var build = '@VERSION@';</script>")
            stamp = lambda: web_page.stamp_build(web, index, web_page.REPO / "web" / "sw.js")  # noqa: E731
            first = stamp()
            worker = (web / "sw.js").read_text()
            self.assertIn(f'const VERSION = "{first}";', worker)
            self.assertEqual((web / "index.html").read_text(), f"<script>var build = '{first}';</script>")
            for name in web_page.PAGE_FILES:  # the page as stamped, the others as they are
                self.assertIn(f'"{name}": "{web_page.sha256(web / name)}"', worker)
            self.assertEqual(stamp(), first)  # the same files, the same build
            (web / "boardcut.wasm").write_bytes(b"another")
            second = stamp()
            self.assertNotEqual(second, first)
            index.write_text(index.read_text() + "<!-- changed -->")
            self.assertNotIn(stamp(), (first, second))


# ------------------------------------------------------------------------------------------ server

class Served:
    """web-serve.py on a folder, started and stopped by the test."""

    def __init__(self, folder, *extra):
        self.proc = subprocess.Popen([sys.executable, str(SERVER), str(folder), *extra], stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.first_line = browser_test.read_line(self.proc.stdout, 10)
        self.port = int(self.first_line.rsplit(":", 1)[-1].strip("/")) if "serving" in self.first_line else None

    def get(self, path, method="GET", headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request(method, path, headers=headers or {})
        answer = connection.getresponse()
        body = answer.read()
        connection.close()
        return answer.status, dict(answer.getheaders()), body

    def stop(self, sig=signal.SIGINT):
        self.proc.send_signal(sig)
        code = self.proc.wait(timeout=10)
        self.proc.stdout.close()
        self.proc.stderr.close()
        return code


class WebServe(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory(prefix="boardcut-web-serve-")
        root = Path(cls.scratch.name)
        web, outside = root / "web", root / "outside"
        (web / "sub").mkdir(parents=True)
        outside.mkdir()
        files = {"index.html": b"<!doctype html>", "boardcut.js": b"var x;", "boardcut.wasm": b"\0asm",
                 "boardcut.data": b"data", "sub/x.json": b"{}"}
        for name, body in files.items():
            (web / name).write_bytes(body)
        # Fake compressed copies: the server picks them by name and age, it never reads them.
        (web / "index.html.gz").write_bytes(b"stale")
        os.utime(web / "index.html.gz", (1, 1))
        for name, body in {"boardcut.wasm.br": b"wasm-br", "boardcut.wasm.gz": b"wasm-gz", "boardcut.js.gz": b"js-gz"}.items():
            (web / name).write_bytes(body)
        (outside / "secret").write_bytes(b"secret")
        os.symlink(outside, web / "out")
        os.symlink(outside / "secret", web / "secret")
        os.symlink(web / "boardcut.js", web / "alias.js")
        cls.web, cls.outside = web, outside
        cls.server = Served(web)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.scratch.cleanup()

    def test_first_line_names_the_local_address(self):
        self.assertRegex(self.server.first_line, r"^boardcut: serving http://127\.0\.0\.1:\d+/$")

    def test_types_and_no_caching(self):
        cases = {"/": "text/html", "/index.html": "text/html", "/boardcut.js": "text/javascript",
                 "/boardcut.wasm": "application/wasm", "/boardcut.data": "application/octet-stream",
                 "/sub/x.json": "application/json", "/alias.js": "text/javascript"}
        for path, kind in cases.items():
            with self.subTest(path=path):
                status, headers, _ = self.server.get(path)
                self.assertEqual(status, 200)
                self.assertEqual(headers["Content-Type"].split(";")[0], kind)
                self.assertEqual(headers["Cache-Control"], "no-cache")

    def test_nothing_outside_the_folder(self):
        for path in ("/out/secret", "/secret", "/../outside/secret", "/%2e%2e/outside/secret", "/sub/../../outside/secret",
                     "/sub/", "/missing.wasm"):
            with self.subTest(path=path):
                status, _, body = self.server.get(path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"secret", body.replace(b"outside the served folder", b""))

    def test_precompressed_copies_go_to_a_browser_that_takes_them(self):
        # boardcut.wasm has both copies, boardcut.js a gzip one only, index.html a stale one (older than it).
        cases = [("/boardcut.wasm", "br, gzip", "br", b"wasm-br"), ("/boardcut.wasm", "gzip, deflate", "gzip", b"wasm-gz"),
                 ("/boardcut.wasm", "gzip;q=0, br;q=0", None, b"\0asm"), ("/boardcut.wasm", "", None, b"\0asm"),
                 ("/boardcut.js", "br, gzip", "gzip", b"js-gz"), ("/", "br", None, b"<!doctype html>")]
        for path, accepted, encoding, body in cases:
            with self.subTest(path=path, accepted=accepted):
                status, headers, got = self.server.get(path, headers={"Accept-Encoding": accepted})
                self.assertEqual((status, headers.get("Content-Encoding"), got), (200, encoding, body))
                self.assertEqual(headers["Vary"], "Accept-Encoding")
                self.assertEqual(headers["Content-Length"], str(len(body)))

    def test_an_unchanged_file_is_not_sent_again(self):
        _, first, _ = self.server.get("/boardcut.wasm", headers={"Accept-Encoding": "br"})
        status, _, body = self.server.get("/boardcut.wasm", headers={"Accept-Encoding": "br", "If-None-Match": first["ETag"]})
        self.assertEqual((status, body), (304, b""))
        # The other encoding's copy is another entity: sent whole.
        status, _, body = self.server.get("/boardcut.wasm", headers={"Accept-Encoding": "gzip", "If-None-Match": first["ETag"]})
        self.assertEqual((status, body), (200, b"wasm-gz"))

    def test_head_has_no_body(self):
        status, headers, body = self.server.get("/boardcut.wasm", "HEAD")
        self.assertEqual((status, body, headers["Content-Length"]), (200, b"", "4"))

    def test_a_bad_folder_is_one_line_and_exit_1(self):
        cases = {"missing": (Path(self.scratch.name) / "nowhere", "no such folder"),
                 "no index.html": (self.outside, "no index.html")}
        for name, (folder, message) in cases.items():
            with self.subTest(name):
                done = subprocess.run([sys.executable, str(SERVER), str(folder)], capture_output=True, text=True,
                                      timeout=10)
                self.assertEqual(done.returncode, 1)
                self.assertEqual(done.stdout, "")
                self.assertIn(message, done.stderr)

    def test_a_taken_port_is_an_error_and_a_given_port_is_used(self):
        taken = self.server.port
        done = subprocess.run([sys.executable, str(SERVER), str(self.web), "--port", str(taken)],
                              capture_output=True, text=True, timeout=10)
        self.assertEqual(done.returncode, 1)
        self.assertIn("cannot listen", done.stderr)
        port = browser_test.free_port()
        other = Served(self.web, "--port", str(port))
        self.assertEqual(other.port, port)
        self.assertEqual(other.get("/")[0], 200)
        self.assertEqual(other.stop(signal.SIGTERM), 0)

    def test_ctrl_c_is_a_clean_exit(self):
        other = Served(self.web)
        self.assertEqual(other.get("/")[0], 200)
        self.assertEqual(other.stop(signal.SIGINT), 0)


if __name__ == "__main__":
    unittest.main()
