#!/usr/bin/env python3
"""The data directory under faults, with the real program changing level and spending coins
(TRAILTOWN_PROGRESS_DRIVER): a missing one is created; a read-only or full one, or a file in its
place, gives a clear error naming the store and the reason while the game plays on with what it has
in memory, and leaves the saved progress as it was. Every file the program writes stays inside its
data directory (checked with strace on every write-like system call).

  data_dir.py TRAILTOWN WORK_DIR [CASE...]
"""
import os
import re
import shutil
import stat
import subprocess
import sys

sys.dont_write_bytecode = True
from trailtown_run import (PREFS_FILE, Trace, drop_write_override, game_command, game_env,  # noqa: E402
                           check, failures, limit_file_size, progress, read_store, run)

FRAMES = 900
BINARY = None
WORK = None


def play(data_dir, name, preexec=None, env_extra=None, cwd=None, wrapper=()):
    """Runs the game with the driver; the trace goes to stdout (a pipe: a full disk cannot stop it)."""
    env = game_env("/dev/stdout", 5, env_extra)
    cmd = list(wrapper) + game_command(BINARY, data_dir, FRAMES)
    result = run(cmd, env, preexec=preexec, cwd=cwd)
    trace_file = os.path.join(WORK, name + ".trace.jsonl")
    with open(trace_file, "wb") as f:
        f.write(result.stdout)
    with open(os.path.join(WORK, name + ".log"), "wb") as f:
        f.write(result.stderr)
    return result.returncode, Trace(trace_file), result.stderr.decode("utf-8", "replace")


def seeded_store(name):
    """A data directory holding the progress of one earlier, normal run."""
    data = os.path.join(WORK, name, "data")
    code, trace, _ = play(data, name + "-seed")
    assert code == 0 and trace.ok_saves() > 0, "the seeding run failed"
    return data, trace.committed()


def snapshot(directory):
    files = {}
    for entry in sorted(os.listdir(directory)):
        with open(os.path.join(directory, entry), "rb") as f:
            files[entry] = f.read()
    return files


def expect_played_on_in_memory(code, trace, loaded):
    check(code == 0, "the game did not run to its end (exit code %d)" % code)
    check(trace.loaded == loaded, "the store loaded %s, expected %s" % (trace.loaded, loaded))
    check(len(trace.actions) >= 5, "only %d level changes" % len(trace.actions))
    # A save may succeed only where it changes nothing (SQLite skips rewriting identical rows).
    changed = [n for n, values, outcome in trace.saves if outcome == "ok" and values != (loaded or {})]
    check(not changed, "saves %s reported success" % changed)
    check(trace.errors, "no save failed")
    last = trace.saves[-1][1] if trace.saves else {}
    start = int((loaded or {}).get("CurrentLevel", "int:1").split(":")[1])
    reached = int(last.get("CurrentLevel", "int:0").split(":")[1])
    check(reached > start, "progress did not go on in memory: level %d from %d" % (reached, start))


def expect_clear_error(log, store, reasons):
    pattern = re.compile(r"^\[error\] Could not save progress: prefs: cannot save to '%s': .*(%s)"
                         % (re.escape(store), "|".join(reasons)), re.M)
    check(pattern.search(log), "no error line naming %s and one of %s" % (store, reasons))


def case_missing():
    data = os.path.join(WORK, "missing", "not", "yet", "data")
    code, trace, log = play(data, "missing")
    check(code == 0, "exit code %d" % code)
    check(os.path.isdir(data), "the data directory was not created")
    found, verdict = read_store(data, os.path.join(WORK, "missing-check"))
    check(verdict == "ok" and trace.ok_saves() > 0, "no sound store: %s" % verdict)
    check(progress(found) == progress(trace.committed()), "the store lacks the last save")
    check("Could not save" not in log, "a save failed")


def unwritable(name, make_unwritable, reasons, preexec, with_store=True):
    if with_store:
        data, saved = seeded_store(name)
    else:
        data, saved = os.path.join(WORK, name, "data"), {}
        os.makedirs(data)
    before = snapshot(data)
    make_unwritable(data)
    try:
        code, trace, log = play(data, name, preexec=preexec)
    finally:
        os.chmod(data, 0o755)
        for entry in os.listdir(data):
            os.chmod(os.path.join(data, entry), 0o644)
    expect_played_on_in_memory(code, trace, saved)
    expect_clear_error(log, os.path.join(data, PREFS_FILE), reasons)
    after = snapshot(data)
    if PREFS_FILE in before:
        check(after.get(PREFS_FILE) == before[PREFS_FILE], "the store file changed")
    # A full disk may still have room for an empty file; nothing else may appear, nothing may go.
    new = {name for name in after if name not in before and after[name]}
    check(not new and all(name in after for name in before),
          "files came or went: %s -> %s" % (sorted(before), sorted(after)))


def read_only_dir(data):
    os.chmod(data, 0o555)


def read_only_file(data):
    os.chmod(os.path.join(data, PREFS_FILE), 0o444)


def case_read_only_dir():
    unwritable("read-only-dir", read_only_dir, ["readonly database", "Permission denied"],
               drop_write_override)


def case_read_only_empty_dir():
    unwritable("read-only-empty-dir", read_only_dir, ["unable to open database file", "Permission denied"],
               drop_write_override, with_store=False)


def case_read_only_file():
    unwritable("read-only-file", read_only_file, ["readonly database"], drop_write_override)


def case_full():
    # Room for nothing more than a journal's header: every save fails after it has begun writing.
    unwritable("full", lambda d: None, ["File too large", "disk is full"], limit_file_size(1024))


def case_full_no_store():
    unwritable("full-no-store", lambda d: None, ["File too large", "disk is full", "unable to open"],
               limit_file_size(0), with_store=False)


def case_file_in_the_way():
    data = os.path.join(WORK, "file-in-the-way")
    with open(data, "w") as f:
        f.write("not a directory\n")
    code, trace, log = play(data, "file-in-the-way")
    expect_played_on_in_memory(code, trace, {})
    expect_clear_error(log, os.path.join(data, PREFS_FILE), ["Not a directory", "File exists"])
    with open(data) as f:
        check(f.read() == "not a directory\n", "the file in the way was changed")


# ---- every write stays inside the data directory ----------------------------------------------------

WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")
PATH_CALLS = {"mkdir", "mkdirat", "rename", "renameat", "renameat2", "link", "linkat", "symlink",
              "symlinkat", "unlink", "unlinkat", "rmdir", "truncate", "chmod", "fchmodat", "utimensat",
              "mknod", "mknodat"}
OPEN_CALLS = {"open", "openat", "openat2", "creat"}
# Devices are not files; the program may write to these.
DEVICES = ("/dev/null", "/dev/tty", "/dev/urandom", "/dev/random")


def written_paths(strace_logs, cwd):
    """(call, absolute path) for every write-like call, whether it succeeded or not."""
    line_re = re.compile(r"^(?:\[pid\s+)?\d*\]?\s*(\w+)\((.*)\)\s+=\s+(.*)$")
    # A directory argument: AT_FDCWD (the working directory) or a descriptor, which -y names.
    arg_re = re.compile(r'(?:(AT_FDCWD(?:<[^>]*>)?|\d+<([^>]*)>),\s*)?"((?:[^"\\]|\\.)*)"')
    found = []
    for strace_log in strace_logs:
        with open(strace_log, errors="replace") as f:
            lines = f.readlines()
        for raw in lines:
            m = line_re.match(raw.strip())
            if not m:
                continue
            call, args, result = m.groups()
            if call in OPEN_CALLS:
                flags = args
                if call != "creat" and not any(flag in flags for flag in WRITE_FLAGS):
                    continue
            elif call not in PATH_CALLS:
                continue
            for dirfd, dirpath, path in arg_re.findall(args):
                path = path.encode().decode("unicode_escape")
                base = dirpath if dirpath else cwd
                found.append((call, os.path.normpath(os.path.join(base, path))))
    return found


def writes_case(name, data_dir, env_extra, allowed_dir):
    strace = shutil.which("strace")
    if not check(strace is not None, "strace is not installed (scripts/setup.sh installs it)"):
        return
    root = os.path.join(WORK, name)
    for sub in ("cwd", "home", "tmp"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    env = {"HOME": os.path.join(root, "home"), "TMPDIR": os.path.join(root, "tmp"),
           # LeakSanitizer stops threads with ptrace at exit, which strace already holds.
           "ASAN_OPTIONS": (os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")}
    env.update(env_extra)
    log = os.path.join(root, "strace")
    # One file per thread: no call is split across lines by another thread's.
    wrapper = [strace, "-ff", "-qq", "-y", "-e", "signal=none", "-o", log,
               "-e", "trace=" + ",".join(sorted(OPEN_CALLS | PATH_CALLS))]
    code, trace, _ = play(data_dir, name, env_extra=env, cwd=os.path.join(root, "cwd"), wrapper=wrapper)
    check(code == 0, "exit code %d under strace" % code)
    check(trace.ok_saves() > 0 and len(trace.actions) >= 5, "the run did not play and save")
    inside = os.path.realpath(allowed_dir)
    logs = [os.path.join(root, f) for f in os.listdir(root) if f.startswith("strace.")]
    writes = written_paths(logs, os.path.join(root, "cwd"))
    check(any(p.startswith(inside + os.sep) for _, p in writes), "no write seen at all: the check is blind")
    outside = sorted({(c, p) for c, p in writes
                      if not (p == "/dev/stdout" or p.startswith(DEVICES) or p.startswith(inside + os.sep)
                              or p == inside or inside.startswith(p + os.sep))})
    check(not outside, "writes outside %s: %s" % (inside, outside))
    kinds = sorted({os.path.basename(p) for _, p in writes if p.startswith(inside + os.sep)})
    print("  files written inside: %s" % ", ".join(kinds))


def case_writes_stay_inside():
    data = os.path.join(WORK, "writes", "data")
    writes_case("writes", data, {}, data)


def case_default_data_dir_writes_stay_inside():
    xdg = os.path.join(WORK, "default-writes", "xdg")
    writes_case("default-writes", None, {"XDG_DATA_HOME": xdg}, os.path.join(xdg, "trailtown"))


CASES = {name[5:].replace("_", "-"): fn for name, fn in globals().items() if name.startswith("case_")}


def main():
    global BINARY, WORK
    BINARY, WORK = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    chosen = sys.argv[3:] or list(CASES)
    if os.path.exists(WORK):
        for top, dirs, _ in os.walk(WORK):
            for d in dirs:
                os.chmod(os.path.join(top, d), stat.S_IRWXU)
        shutil.rmtree(WORK)
    os.makedirs(WORK)
    for name in chosen:
        print(name)
        CASES[name]()
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("all %d cases passed" % len(chosen))


if __name__ == "__main__":
    main()
