"""Shared by the reliability scripts: runs the real program headless and reads what it traced.

The program writes its save trace (TRAILTOWN_SAVE_TRACE) as JSON lines: "loaded" with what the store
held at start, "begin" with everything the store holds when a save starts (what the file holds once
that save succeeds), "ok"/"failed" with its outcome, and "action" for each way out of a level the
progress driver (TRAILTOWN_PROGRESS_DRIVER) took.
"""
import ctypes
import json
import os
import shutil
import signal
import socket
import sqlite3
import subprocess

# What a kill must never tear apart or lose (game/flow/GameController.h, game/flow/LivesManager.h).
PROGRESS_KEYS = ("CurrentLevel", "LevelIndex", "Coins", "MaxLives", "Lives", "LivesRecoveryTime",
                 "InfiniteLivesStartTime", "InfiniteLivesMinutes")
PREFS_FILE = "prefs.sqlite"
# The failed checks of this run; each script reports them at its end.
failures = []


def check(ok, message):
    """Records and prints a failed check, and gives ok back so that a caller can add detail."""
    if not ok:
        failures.append(message)
        print("  FAIL: " + message)
    return ok


def unused_port():
    """A loopback port nothing listens on, so the settings fetch fails at once."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def game_env(trace=None, driver_seed=None, extra=None):
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env["SDL_AUDIODRIVER"] = "dummy"
    if trace:
        env["TRAILTOWN_SAVE_TRACE"] = str(trace)
    if driver_seed is not None:
        env["TRAILTOWN_PROGRESS_DRIVER"] = str(driver_seed)
    env.update(extra or {})
    return env


def game_command(binary, data_dir, frames, settings_url=None, extra=()):
    cmd = [str(binary), "--headless", "--frames", str(frames), "--seed", "1",
           "--settings-url", settings_url or "http://127.0.0.1:%d" % unused_port()]
    if data_dir is not None:
        cmd += ["--data-dir", str(data_dir)]
    return cmd + list(extra)


class Trace:
    """A save trace read back; a last line cut off by a kill is left out."""

    def __init__(self, path):
        self.loaded = None
        self.saves = []        # (number, values, outcome) with outcome "ok", "failed" or None (under way)
        self.actions = []
        self.errors = []
        if not os.path.exists(path):
            return
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "surrogateescape")
        lines = text.split("\n")
        for line in lines[:-1]:
            event = json.loads(line)
            kind = event["event"]
            if kind == "loaded":
                self.loaded = event["values"]
            elif kind == "begin":
                self.saves.append([event["save"], event["values"], None])
            elif kind in ("ok", "failed"):
                assert self.saves and self.saves[-1][0] == event["save"] and self.saves[-1][2] is None, line
                self.saves[-1][2] = kind
                if kind == "failed":
                    self.errors.append(event["error"])
            elif kind == "action":
                self.actions.append(event["name"])

    def committed(self):
        """What the file holds after the last save that reported success (what was loaded if none)."""
        values = self.loaded
        for _, v, outcome in self.saves:
            if outcome == "ok":
                values = v
        return values

    def under_way(self):
        """The values of a save that had begun and not ended, or None."""
        if self.saves and self.saves[-1][2] is None:
            return self.saves[-1][1]
        return None

    def ok_saves(self):
        return sum(1 for s in self.saves if s[2] == "ok")


def read_store(data_dir, scratch):
    """The store as SQLite sees it, read from a copy (the copy's hot journal is rolled back, the
    original is left for the game to open). Values in the trace's "type:text" form."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    for suffix in ("", "-journal"):
        src = os.path.join(data_dir, PREFS_FILE + suffix)
        if os.path.exists(src):
            shutil.copyfile(src, os.path.join(scratch, PREFS_FILE + suffix))
    path = os.path.join(scratch, PREFS_FILE)
    if not os.path.exists(path):
        return {}, "ok"
    db = sqlite3.connect(path)
    try:
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        values = {}
        for key, kind, value in db.execute("SELECT key, type, value FROM prefs"):
            if isinstance(value, bytes):
                value = value.decode("utf-8", "surrogateescape")
            values[key] = "%s:%s" % (kind, value)
        return values, verdict
    finally:
        db.close()


def progress(values):
    return {k: values[k] for k in PROGRESS_KEYS if values and k in values}


def drop_write_override():
    """In the child, before exec: root loses the right to write where permissions say no."""
    if os.geteuid() == 0:
        libc = ctypes.CDLL(None, use_errno=True)
        PR_CAPBSET_DROP, CAP_DAC_OVERRIDE = 24, 1
        if libc.prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "prctl(PR_CAPBSET_DROP)")


def limit_file_size(limit):
    """In the child, before exec: files cannot grow past `limit` bytes, like a full disk. SIGXFSZ is
    ignored so writes fail with EFBIG instead of killing the process."""
    import resource

    def apply():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    return apply


def run(cmd, env, timeout=120, preexec=None, cwd=None):
    return subprocess.run(cmd, env=env, capture_output=True, timeout=timeout, preexec_fn=preexec, cwd=cwd)
