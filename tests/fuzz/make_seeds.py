#!/usr/bin/env python3
"""Rebuilds tests/fuzz/corpus/<target>/seed-* from the game's content and the tests' own inputs.

Run from anywhere: python3 tests/fuzz/make_seeds.py. Files the fuzzer added (not named seed-*) are kept.
"""
import hashlib
import json
import re
import sqlite3
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CORPUS = ROOT / "tests" / "fuzz" / "corpus"


def literals(path):
    """The string literals of a C++ file, adjacent ones joined, raw strings included."""
    src = path.read_text(encoding="utf-8")
    out, i, current, last_end = [], 0, None, -1
    escapes = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'"}
    while i < len(src):
        if src.startswith("//", i):
            i = src.find("\n", i) + 1 or len(src)
            continue
        m = re.match(r'R"([^(]*)\(', src[i:])
        if m and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")):
            end = src.find(")" + m.group(1) + '"', i)
            text, i2 = src[i + m.end():end], end + len(m.group(1)) + 2
        elif src[i] == '"' and (i == 0 or src[i - 1] != "'"):
            j, buf = i + 1, []
            while src[j] != '"':
                if src[j] == "\\":
                    c = src[j + 1]
                    if c == "x":
                        hx = re.match(r"[0-9A-Fa-f]+", src[j + 2:]).group(0)
                        buf.append(chr(int(hx, 16)))
                        j += 2 + len(hx)
                        continue
                    buf.append(escapes.get(c, c))
                    j += 2
                    continue
                buf.append(src[j])
                j += 1
            text, i2 = "".join(buf), j + 1
        else:
            i += 1
            continue
        if current is not None and src[last_end:i].strip() == "":
            current += text
        else:
            if current is not None:
                out.append(current)
            current = text
        last_end = i = i2
    if current is not None:
        out.append(current)
    return out


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8", "surrogateescape")
    digest = hashlib.sha1(data).hexdigest()[:12]
    (folder / f"seed-{name}-{digest}").write_bytes(data)


# The corpora this script writes; the others (the video ones) are kept by hand.
TARGETS = ("scene_fuzz", "material_fuzz", "app_settings_json_fuzz", "halcyra_settings_fuzz",
           "ad_simulator_config_fuzz", "preferences_xml_fuzz", "tc_string_fuzz", "input_recording_fuzz", "number_parse_fuzz",
           "prefs_store_fuzz")


def clear_seeds():
    for target in TARGETS:
        for f in (CORPUS / target).glob("seed-*"):
            f.unlink()


def from_tests(target, files, keep):
    seen = set()
    for rel in files:
        for text in literals(ROOT / rel):
            if keep(text) and text not in seen:
                seen.add(text)
                write(target, "test", text)


def looks_json(t):
    return t.lstrip()[:1] in ("{", "[")


def scenes():
    for f in sorted((ROOT / "content" / "templates").glob("*.json")):
        write("scene_fuzz", "content-" + f.stem, f.read_text())
    # The smallest level board: a board is a template holding the level's layouts.
    boards = sorted((ROOT / "content" / "templates" / "boards").glob("*.json"), key=lambda f: f.stat().st_size)
    if boards:
        write("scene_fuzz", "content-board-" + boards[0].stem, boards[0].read_text())
    write("scene_fuzz", "content-Demo", (ROOT / "content/scenes/Demo.json").read_text())
    # The level scene is about 50 kB (boards apart); its first objects make small seeds, fast to mutate.
    game = json.loads((ROOT / "content/scenes/GamePlay.json").read_text())
    for count in (1, 4, 12):
        part = {"objects": game["objects"][:count]}
        write("scene_fuzz", f"content-GamePlay-{count}", json.dumps(part, indent=1))
    from_tests("scene_fuzz", ["tests/engine/core/SceneTest.cpp", "tests/engine/ui/SceneFileTest.cpp",
                              "tests/game/flow/BadDataTest.cpp"], looks_json)


def materials():
    seen = set()
    for f in sorted((ROOT / "content" / "materials").glob("*.json")):
        text = f.read_text()
        if text not in seen:
            seen.add(text)
            write("material_fuzz", "content-" + f.stem, text)
    from_tests("material_fuzz", ["tests/engine/graphics/GraphicsComponentsTest.cpp"], looks_json)


def app_settings():
    apps = json.loads((ROOT / "tools/settings-server/apps.json").read_text())
    for n, app in enumerate(apps["apps"]):
        write("app_settings_json_fuzz", f"server-{n}", json.dumps({"data": app["data"]}))
    write("app_settings_json_fuzz", "server-null", '{"data": null}')
    from_tests("app_settings_json_fuzz", ["tests/sdk/core/AppSettingsJsonTest.cpp",
                                          "tests/sdk/ads/RemoteSettingsTest.cpp"], looks_json)


def halcyra():
    write("halcyra_settings_fuzz", "content", (ROOT / "content/resources/HalcyraSettings.json").read_text())
    from_tests("halcyra_settings_fuzz", ["tests/sdk/core/HalcyraSettingsTest.cpp"], looks_json)


def simulator():
    write("ad_simulator_config_fuzz", "content",
          (ROOT / "content/resources/AdNetworkSimulator.json").read_text())
    from_tests("ad_simulator_config_fuzz", ["tests/platform/mediation/standin/MediationSimulatorTest.cpp"],
               looks_json)


def preferences():
    from_tests("preferences_xml_fuzz", ["tests/platform/android/xmlfile/PreferencesXmlTest.cpp",
                                        "tests/platform/android/xmlfile/SharedPreferencesTest.cpp"],
               lambda t: "<" in t)


def tc_strings():
    from_tests("tc_string_fuzz", ["tests/platform/consent/TcStringTest.cpp"],
               lambda t: len(t) > 8 and re.fullmatch(r"[A-Za-z0-9_.-]+", t) is not None)
    # Written by the game's privacy prompt: accept all, and purposes 1 and 7 chosen.
    for name, text in (("accept", "CQwRx8uQwRx8uEsABBENABFsAP_gAEPgAAYgAZOBAAIAAAEAMnAgAEAAACAA"),
                       ("chosen", "CQwRx0-QwRx0-EsABBENABFgAIIAAAIAAAYgAZOBAAIAAAEAMnAgAEAAACAA")):
        write("tc_string_fuzz", name, text)


def recordings():
    from_tests("input_recording_fuzz", ["tests/engine/input/InputRecordingTest.cpp"],
               lambda t: t.startswith("trailtown-input"))
    write("input_recording_fuzz", "made",
          "trailtown-input 1\n0.016666668 0.3 719.5 -\n0.0166667 10 20 hp 99,27\n0.02 11.25 21 r\n\n")


def numbers():
    from_tests("number_parse_fuzz", ["tests/engine/text/ParseTests.cpp"], lambda t: len(t) < 64)
    for text in ("638400000000000000", "-9223372036854775808", "9223372036854775807", "2147483648",
                 " +42\t", "1,234.5e-3", "Infinity", "0x1p3"):
        write("number_parse_fuzz", "made", text)


def prefs_file(name, build):
    path = CORPUS / "prefs_store_fuzz" / "tmp.sqlite"
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists():
        path.unlink()
    db = sqlite3.connect(path)
    # Small pages keep whole multi-page files under the fuzzer's input size.
    db.execute("PRAGMA page_size=512")
    build(db)
    db.commit()
    db.close()
    data = path.read_bytes()
    path.unlink()
    write("prefs_store_fuzz", name, data)


OURS = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"


def ours(db, rows):
    db.execute(OURS)
    db.execute("PRAGMA user_version=1")
    db.execute("PRAGMA application_id=1414679636")
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)


def prefs():
    game = [("Level", "int", 3), ("Coin", "int", 250), ("Lives", "int", 4),
            ("LivesRecoveryTime", "string", "638400000000000000"), ("volume", "float", 0.8)]
    prefs_file("game", lambda db: ours(db, game))
    odd = [("big", "int", 2**40), ("nan", "float", "nan"), ("bad", "float", "x1"), ("tag", "colour", "red"),
           ("blob", "string", b"\x00\xff"), ("", "string", ""), ("null", "int", None),
           ("fint", "int", 3.0), ("huge", "float", 1e300)]
    prefs_file("odd", lambda db: ours(db, odd))
    prefs_file("empty-schema", lambda db: db.execute("PRAGMA user_version=0"))
    prefs_file("other-table", lambda db: db.execute("CREATE TABLE other (a, b)"))
    prefs_file("view", lambda db: (db.execute("CREATE TABLE t (key, type, value)"),
                                   db.execute("CREATE VIEW prefs AS SELECT * FROM t")))
    prefs_file("shape", lambda db: db.execute("CREATE TABLE prefs (k TEXT, v)"))
    prefs_file("index", lambda db: (ours(db, game), db.execute("CREATE INDEX byType ON prefs (type)")))
    many = [(f"key{n}", "string", "x" * (n % 50)) for n in range(60)]
    prefs_file("pages", lambda db: ours(db, many))
    write("prefs_store_fuzz", "zero-length", b"")
    write("prefs_store_fuzz", "text", "not a database\n")
    header = b"SQLite format 3\x00" + struct.pack(">H", 4096) + b"\x01\x01\x00\x40\x20\x20"
    write("prefs_store_fuzz", "header-only", header + b"\x00" * (100 - len(header)))


if __name__ == "__main__":
    clear_seeds()
    for build in (scenes, materials, app_settings, halcyra, simulator, preferences, tc_strings, recordings, numbers, prefs):
        build()
    for folder in sorted(CORPUS.iterdir()):
        print(folder.name, len(list(folder.iterdir())))
