#!/usr/bin/env python3
"""Plays real headless sessions with the SDK's whole start-up against the real settings server: the
first level played through from a recorded input, then a long run of level changes, purchases and
ads (the progress driver). Then looks for the build's three keys in everything the sessions wrote:
stdout, stderr, the log files, every file of the data directories (event logs, the store) and the
requests the settings server received. No key may appear, whole or as a 16-character piece.

  secrets_scan.py TRAILTOWN SETTINGS_SERVER APPS_JSON BUILD_SETTINGS_HEADER REPLAY_TOOL WORK_DIR

The keys are read from the build's generated header, so a build configured with other keys
(the sanitizer build uses tests/reliability/TestKeys.cmake) is checked against its own.
"""
import json
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
from trailtown_run import check, failures, game_command, game_env  # noqa: E402

KEY_MACROS = ("BRISKO_BUILD_HALCYRA_MAX_KEY", "BRISKO_BUILD_HALCYRA_SINGULAR_API_KEY",
              "BRISKO_BUILD_HALCYRA_SINGULAR_SECRET_KEY")
PIECE = 16


def read_keys(header):
    with open(header) as f:
        text = f.read()
    keys = {}
    for name in KEY_MACROS:
        m = re.search(r'#define %s R"brisko\((.*?)\)brisko"' % name, text)
        assert m, "%s not in %s" % (name, header)
        keys[name] = m.group(1).encode()
    return keys


def needles(key):
    """The key, and every piece of it long and varied enough not to turn up by chance."""
    found = [key]
    for i in range(len(key) - PIECE + 1):
        piece = key[i:i + PIECE]
        if len(set(piece)) >= 5:
            found.append(piece)
    return found


def start_server(server, apps, work):
    out = open(os.path.join(work, "settings-server.out"), "wb")
    proc = subprocess.Popen([server, "--apps", apps, "--port", "0"], stdout=subprocess.PIPE, stderr=out)
    first = proc.stdout.readline().decode()
    m = re.match(r"listening on ([\d.]+):(\d+)", first)
    assert m, "the settings server did not start: %r" % first
    return proc, "http://%s:%s" % m.groups()


def tail_redacted(data, keys, lines=25):
    """The end of a session's output for a failure report, with any key or piece of one blanked."""
    for key in keys.values():
        for n in needles(key):
            data = data.replace(n, b"<key>")
    return b"\n".join(data.splitlines()[-lines:]).decode("utf-8", "replace")


def main():
    binary, server, apps, header, replay_tool, work = sys.argv[1:7]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    keys = read_keys(header)

    replay = os.path.join(work, "level1.txt")
    subprocess.run([replay_tool, "0", replay, "--idle=900"], check=True)
    proc, url = start_server(server, apps, work)
    outputs = {}
    try:
        sessions = {
            "replay": (game_command(binary, os.path.join(work, "replay-data"), 10**6, url,
                                    ["--replay", replay, "--scene", "GamePlay",
                                     "--log-file", os.path.join(work, "replay.log")]),
                       game_env()),
            "driver": (game_command(binary, os.path.join(work, "driver-data"), 4000, url,
                                    ["--log-file", os.path.join(work, "driver.log")]),
                       game_env(driver_seed=11)),
            # The bot plays every level from the splash on, with the ads it meets.
            "autoplay": (game_command(binary, os.path.join(work, "autoplay-data"), 10**6, url,
                                      ["--autoplay", "--levels", "1-40",
                                       "--log-file", os.path.join(work, "autoplay.log")]),
                         game_env()),
        }
        for name, (cmd, env) in sessions.items():
            result = subprocess.run(cmd, env=env, capture_output=True, timeout=300)
            if not check(result.returncode == 0, "the %s session exited with %d" % (name, result.returncode)):
                print(tail_redacted(result.stderr, keys))
            outputs[name + " stdout"] = result.stdout
            outputs[name + " stderr"] = result.stderr
    finally:
        proc.terminate()
        requests, _ = proc.communicate(timeout=30)
    outputs["requests the settings server received"] = requests

    for top, _, files in os.walk(work):
        for f in files:
            path = os.path.join(top, f)
            with open(path, "rb") as handle:
                outputs[os.path.relpath(path, work)] = handle.read()

    # The sessions did what the scan relies on: the SDK started, fetched its settings and played.
    replay_err = outputs["replay stderr"].decode("utf-8", "replace")
    check("[HALCYRA][INFO] Initializing Singular SDK" in replay_err, "the SDK did not start")
    check("GA_ Data String Complete :Level_1" in replay_err, "the first level was not won")
    # Under the game's own bundle id: with another the server knows no such app.
    check(b"GET /appInfo/mobileClient?platform=android&bundleId=com.trailtown.game" in requests,
          "the settings were never fetched for com.trailtown.game")
    if not check("GA_ Data String Complete :Level_40" in outputs["autoplay stderr"].decode("utf-8", "replace"),
                 "the autoplay did not reach the end of level 40"):
        print(tail_redacted(outputs["autoplay stderr"], keys))
    for data in ("replay-data", "driver-data", "autoplay-data"):
        events = outputs.get(os.path.join(data, "attribution-events.jsonl"), b"")
        inits = [json.loads(line) for line in events.splitlines() if b'"init"' in line]
        check(inits and inits[0].get("fields", {}).get("hasApiKey") is True,
              "%s: the attribution SDK was not started with its key" % data)
    driver_err = outputs["driver stderr"].decode("utf-8", "replace")
    changes = driver_err.count("Current coin ::")
    check(changes >= 10, "the driver session changed level only %d times" % changes)

    scanned = 0
    for place, data in sorted(outputs.items()):
        scanned += len(data)
        for name, key in keys.items():
            if any(n in data for n in needles(key)):
                # The key itself stays out of the report.
                check(False, "%s holds %s or a piece of it" % (place, name))
    print("scanned %d places, %d bytes, for %d keys: %s" % (len(outputs), scanned, len(keys),
                                                            "none found" if not failures else "see above"))
    if failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
