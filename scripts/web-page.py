#!/usr/bin/env python3
"""The web page's build steps that are not compiling: the fonts cut down to what the game shows, and the
finished page made installable, cacheable offline and precompressed. CMake runs both (cmake/WebTarget.cmake).

    scripts/web-page.py fonts OUT_DIR FONT...
    scripts/web-page.py finish WEB_DIR

fonts   writes each FONT, subset to the characters of the game's texts, to OUT_DIR under its own name.
        The texts are every string in the assets' JSON files and every string literal in src/, plus
        printable ASCII (numbers and names are put together in code). Each subset is read back: a
        character some text holds that a subset lacks (its font has no glyph for it) fails the build,
        naming the character and a place that uses it.
finish  in WEB_DIR (the linked page): the home-screen icons icon-192.png and icon-512.png drawn from
        icon.svg; index.html from web/index.html and sw.js, the service worker, from web/sw.js, both
        with the build's version, sw.js with the hash of every file it caches too; and beside each file
        a gzip (.gz) and a brotli (.br) copy, which scripts/web-serve.py (or any static host told to)
        sends with Content-Encoding.
Stdlib only, besides the Debian tools it runs: pyftsubset and ttx (fonttools), rsvg-convert
(librsvg2-bin) and brotli.
"""

import argparse
import gzip
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))

# The page's files the service worker caches, in the order it fetches them; sw.js itself is not among
# them (the browser fetches and compares it on every visit).
PAGE_FILES = ["index.html", "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png",
              "boardcut.js", "boardcut.wasm", "boardcut.data"]
ICON_SIZES = (192, 512)
COMPRESSED = (".html", ".webmanifest", ".svg", ".js", ".wasm", ".data")


def fail(message):
    print(f"web-page: {message}", file=sys.stderr)
    sys.exit(1)


# ------------------------------------------------------------------------------------------ texts

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", "'": "'", '"': '"', "?": "?", "a": "\a",
           "b": "\b", "f": "\f", "v": "\v"}


def unescape(body):
    """A C++ string literal's body as text: simple escapes, \\xNN (a UTF-8 byte), \\uXXXX, \\UXXXXXXXX."""
    raw, i = bytearray(), 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            raw += c.encode()
            i += 1
            continue
        kind = body[i + 1] if i + 1 < len(body) else ""
        if kind == "x":
            digits = re.match(r"[0-9a-fA-F]{1,2}", body[i + 2:])
            raw.append(int(digits.group(), 16))
            i += 2 + len(digits.group())
        elif kind in "uU":
            length = 4 if kind == "u" else 8
            raw += chr(int(body[i + 2:i + 2 + length], 16)).encode()
            i += 2 + length
        else:
            raw += ESCAPES.get(kind, kind).encode()
            i += 2
    return raw.decode("utf-8", errors="replace")


CPP_TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'',
                        re.S)


def cpp_strings(source):
    """The string literals of a C++ source, comments and character literals skipped."""
    for m in CPP_TOKENS.finditer(source):
        if m.group(2) is not None:
            yield m.group(2)
        elif m.group(3) is not None:
            yield unescape(m.group(3))


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from json_strings(v)


def game_texts(repo=REPO):
    """(text, where) for every text the game can show: the assets' strings and the code's literals."""
    for path in sorted((repo / "assets").rglob("*.json")):
        try:
            data = json.loads(path.read_text(encoding="utf-8"))
        except (OSError, UnicodeDecodeError, ValueError) as error:
            fail(f"{path}: cannot be read as JSON: {error}")
        for text in json_strings(data):
            yield text, str(path.relative_to(repo))
    for path in sorted(p for p in (repo / "src").rglob("*") if p.suffix in (".cpp", ".h")):
        for text in cpp_strings(path.read_text(encoding="utf-8")):
            yield text, str(path.relative_to(repo))


def needed_characters(texts):
    """Every character to keep, mapped to one place that uses it: printable ASCII and what the texts hold
    (control characters such as a line break are layout, not glyphs)."""
    needed = {c: "printable ASCII" for c in ASCII}
    for text, where in texts:
        for c in text:
            if c.isprintable() and c not in needed:
                needed[c] = where
    return needed


# ------------------------------------------------------------------------------------------ fonts

def run(command, what):
    try:
        done = subprocess.run(command, capture_output=True, text=True)
    except FileNotFoundError:
        fail(f"{command[0]} is missing ({what}): run scripts/install-deps --web")
    if done.returncode != 0:
        fail(f"{' '.join(map(str, command))} failed: {done.stderr.strip()[-600:]}")
    return done.stdout


def font_characters(font):
    """The code points a TrueType font maps (its cmap, read by ttx)."""
    xml = run(["ttx", "-q", "-t", "cmap", "-o", "-", str(font)], "reading a font's characters")
    return {chr(int(code, 16)) for code in re.findall(r'<map code="0x([0-9a-fA-F]+)"', xml)}


def subset_font(font, out, characters):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as text:
        text.write("".join(sorted(characters)))
    try:
        # Only what drawing needs: the glyphs, their outlines and metrics, and kerning.
        run(["pyftsubset", str(font), f"--text-file={text.name}", f"--output-file={out}", "--layout-features=kern",
             "--no-hinting", "--desubroutinize", "--name-IDs=1,2,4,6", "--notdef-outline"], "subsetting the fonts")
    finally:
        os.unlink(text.name)


def missing_characters(needed, present):
    """The needed characters a font lacks (a space counts as present: it has no outline to lose)."""
    return sorted(c for c in needed if c not in present and c != " ")


def fonts(out_dir, font_paths, repo=REPO):
    needed = needed_characters(game_texts(repo))
    out_dir.mkdir(parents=True, exist_ok=True)
    for font in font_paths:
        if not font.is_file():
            fail(f"{font}: no such font (install fonts-dejavu-core)")
        out = out_dir / font.name
        subset_font(font, out, needed)
        missing = missing_characters(needed, font_characters(out))
        if missing:
            listed = ", ".join(f"{c!r} (U+{ord(c):04X}, in {needed[c]})" for c in missing[:12])
            fail(f"{font.name} cannot show every character of the game's texts: {listed}"
                 f"{' and more' if len(missing) > 12 else ''}")
        print(f"web-page: {font.name}: {len(needed)} characters, {font.stat().st_size // 1024} KiB "
              f"-> {out.stat().st_size // 1024} KiB")


# ------------------------------------------------------------------------------------------ finish

def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def draw_icons(web_dir):
    for size in ICON_SIZES:
        run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(web_dir / f"icon-{size}.png"),
             str(web_dir / "icon.svg")], "drawing the home-screen icons")


def stamp_build(web_dir, index_template, sw_template):
    """index.html and sw.js for these files, both naming the build's version: a hash of every other file
    and of index.html's template, so that a change to any of them is a new build. index.html asks for the
    game's files by that version; sw.js also holds each cached file's SHA-256, which the worker checks
    before it keeps a file. Returns the version."""
    others = [name for name in PAGE_FILES if name != "index.html"]
    missing = [name for name in others if not (web_dir / name).is_file()]
    if missing:
        fail(f"{web_dir}: missing {', '.join(missing)} (is the page built?)")
    hashes = {name: sha256(web_dir / name) for name in others}
    page = index_template.read_text(encoding="utf-8")
    listed = "".join(f"{n} {h}\n" for n, h in hashes.items()) + page
    version = hashlib.sha256(listed.encode()).hexdigest()[:16]
    (web_dir / "index.html").write_text(fill(index_template, page, {"@VERSION@": version}), encoding="utf-8")
    hashes = {"index.html": sha256(web_dir / "index.html"), **hashes}
    worker = fill(sw_template, sw_template.read_text(encoding="utf-8"),
                  {"@VERSION@": json.dumps(version), "@FILES@": json.dumps(hashes, indent=2)})
    (web_dir / "sw.js").write_text(worker, encoding="utf-8")
    return version


def fill(template, text, values):
    for key, value in values.items():
        if key not in text:
            fail(f"{template}: no {key} in it")
        text = text.replace(key, value)
    return text


def precompress(path):
    """path.gz and path.br beside path, each only where it is smaller; stale copies go."""
    data = path.read_bytes()
    packed = {".gz": gzip.compress(data, 9, mtime=0)}
    with tempfile.TemporaryDirectory() as scratch:
        out = Path(scratch) / "out.br"
        run(["brotli", "-q", "11", "-f", "-o", str(out), str(path)], "compressing the page")
        packed[".br"] = out.read_bytes()
    for suffix, body in packed.items():
        target = path.with_name(path.name + suffix)
        if len(body) < len(data):
            target.write_bytes(body)
        elif target.exists():
            target.unlink()


def finish(web_dir, index_template=REPO / "web" / "index.html", sw_template=REPO / "web" / "sw.js"):
    draw_icons(web_dir)
    version = stamp_build(web_dir, index_template, sw_template)
    for name in PAGE_FILES + ["sw.js"]:
        if name.endswith(COMPRESSED):
            precompress(web_dir / name)
    print(f"web-page: {web_dir} finished, version {version}")


def main(argv):
    parser = argparse.ArgumentParser(prog="web-page.py", description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    font_command = commands.add_parser("fonts", help="subset the fonts to the game's texts")
    font_command.add_argument("out", type=Path)
    font_command.add_argument("fonts", type=Path, nargs="+")
    finish_command = commands.add_parser("finish", help="icons, service worker and compressed copies")
    finish_command.add_argument("web", type=Path)
    args = parser.parse_args(argv)
    if args.command == "fonts":
        fonts(args.out, args.fonts)
    else:
        finish(args.web)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
