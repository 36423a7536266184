#!/usr/bin/env python3
"""The repository holds no real build key: the committed defaults of the three build-setting keys
are the fake development values, the key code takes them only from the generated header, no local
key file or generated header is tracked, and no tracked text file holds anything shaped like one of
the keys other than the fake defaults and the sanitizer build's stand-ins (TestKeys.cmake).

  committed_keys.py SOURCE_DIR

Offending values are never printed in full.
"""
import os
import re
import subprocess
import sys

FAKE_DEFAULTS = {
    "TRAILTOWN_HALCYRA_MAX_KEY":
        "fake_development_ad_mediation_key_for_local_builds_only_000000000000000000000000000000",
    "TRAILTOWN_HALCYRA_SINGULAR_API_KEY": "fakedevco_00000000",
    "TRAILTOWN_HALCYRA_SINGULAR_SECRET_KEY": "deadbeefdeadbeefdeadbeefdeadbeef",
}
# The shapes sdk/CMakeLists.txt enforces, as whole tokens.
SHAPES = {
    "ad-mediation key": re.compile(r"(?<![A-Za-z0-9_-])[A-Za-z0-9_-]{86}(?![A-Za-z0-9_-])"),
    "attribution API key": re.compile(r"(?<![A-Za-z0-9_])[a-z]{1,9}_[0-9a-f]{8}(?![A-Za-z0-9_])"),
    "attribution secret": re.compile(r"(?<![A-Za-z0-9])[0-9a-f]{32}(?![A-Za-z0-9])"),
}
# npm lock files pin each package by its integrity hash, whose base64 can hold a run shaped like a key.
LOCK_INTEGRITY = re.compile(r'"integrity":\s*"sha(?:256|384|512)-[A-Za-z0-9+/]+={0,2}"')
NEVER_TRACKED = re.compile(r"(^|/)(keys\.local\.cmake|BuildSettings\.h|CMakeCache\.txt)$")
SET_RE = r'set\(\s*%s\s+"([^"]*)"\s+CACHE'

problems = []


def masked(value):
    return value[:4] + "..." + " (%d characters)" % len(value)


def tracked_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"], capture_output=True, check=True).stdout
        return [p for p in out.decode().split("\0") if p]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for top, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith((".git", "build"))]
            files += [os.path.relpath(os.path.join(top, n), root) for n in names]
        return files


def read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    if b"\0" in data:
        return None
    return data.decode("utf-8", "replace")


def main():
    root = sys.argv[1]
    cmake = read_text(os.path.join(root, "sdk", "CMakeLists.txt"))
    for name, fake in FAKE_DEFAULTS.items():
        m = re.search(SET_RE % name, cmake)
        if not m:
            problems.append("sdk/CMakeLists.txt sets no default for %s" % name)
        elif m.group(1) != fake:
            problems.append("sdk/CMakeLists.txt: the default of %s is not the fake development value: %s"
                            % (name, masked(m.group(1))))

    stand_ins = {}
    test_keys = read_text(os.path.join(root, "tests", "reliability", "TestKeys.cmake"))
    for name in FAKE_DEFAULTS:
        m = re.search(SET_RE % name, test_keys)
        if m:
            stand_ins[name] = m.group(1)
    if len(stand_ins) != len(FAKE_DEFAULTS):
        problems.append("tests/reliability/TestKeys.cmake does not set all three stand-in keys")

    keys_cpp = read_text(os.path.join(root, "sdk", "core", "Keys.cpp"))
    for line in keys_cpp.splitlines():
        if '"' in line and not line.startswith("#include"):
            problems.append("sdk/core/Keys.cpp holds a text literal: keys come from the generated header only")
    template = read_text(os.path.join(root, "sdk", "core", "BuildSettings.h.in"))
    for value in re.findall(r'R"brisko\((.*?)\)brisko"', template):
        if not re.fullmatch(r"@TRAILTOWN_[A-Z_]+@", value):
            problems.append("sdk/core/BuildSettings.h.in holds a value instead of a placeholder")

    allowed = set(FAKE_DEFAULTS.values()) | set(stand_ins.values())
    scanned = 0
    for rel in tracked_files(root):
        if NEVER_TRACKED.search(rel):
            problems.append("%s is tracked: it holds build keys and must stay local" % rel)
            continue
        path = os.path.join(root, rel)
        if not os.path.isfile(path):
            continue
        text = read_text(path)
        if text is None:
            continue
        scanned += 1
        for number, line in enumerate(text.splitlines(), 1):
            line = LOCK_INTEGRITY.sub('"integrity": ""', line)
            for what, shape in SHAPES.items():
                for token in shape.findall(line):
                    # Rulers and padding are not keys: a key mixes many characters.
                    if token in allowed or len(set(token)) < 6:
                        continue
                    problems.append("%s:%d: something shaped like the %s: %s" % (rel, number, what, masked(token)))

    if scanned < 10:
        problems.append("only %d files scanned: the file list is wrong" % scanned)
    for p in problems:
        print("FAIL: " + p)
    if problems:
        sys.exit(1)
    print("%d tracked text files: no build key but the fake defaults and the test stand-ins" % scanned)


if __name__ == "__main__":
    main()
