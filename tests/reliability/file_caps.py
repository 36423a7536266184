#!/usr/bin/env python3
"""The files named on the command line, too large or endless: --replay and --ad-config given /dev/zero
or a file one byte over its ceiling exit with code 2 and one line naming the file and the ceiling,
without the process growing; a file of exactly the ceiling is accepted.

  file_caps.py TRAILTOWN SOURCE_DIR WORK_DIR
"""
import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True
from trailtown_run import check, failures, game_command, game_env  # noqa: E402

# Far above what a capped read costs (tens of MB, more under the sanitizers), far below an endless one.
RSS_LIMIT_KB = 512 * 1024


def cap(source_dir, header, name):
    """A ceiling as the header defines it, e.g. `MAX_FILE_BYTES = 16 * 1024 * 1024;`."""
    with open(os.path.join(source_dir, header)) as f:
        m = re.search(r"\b%s = ([0-9 *]+);" % name, f.read())
    value = 1
    for factor in m.group(1).split("*"):
        value *= int(factor)
    return value


def run_watched(cmd, env, err_file, timeout=60):
    """Runs cmd; stops it once its resident size passes the limit. (code, stderr, peak KB seen, stopped).
    The peak is polled: the child's own ru_maxrss starts from this script's size, inherited at the fork."""
    with open(err_file, "wb") as err:
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=err)
    stopped = None
    start = time.monotonic()
    peak = 0
    while True:
        pid, status = os.waitpid(proc.pid, os.WNOHANG)
        if pid:
            break
        try:
            with open("/proc/%d/status" % proc.pid) as f:
                status_text = f.read()
            rss = int(re.search(r"VmRSS:\s+(\d+)", status_text).group(1))
            peak = max(peak, int(re.search(r"VmHWM:\s+(\d+)", status_text).group(1)))
        except (OSError, AttributeError):
            rss = 0
        if not stopped and rss > RSS_LIMIT_KB:
            stopped = "resident size %d KB" % rss
        elif not stopped and time.monotonic() - start > timeout:
            stopped = "still running after %d s" % timeout
        if stopped:
            proc.kill()
        time.sleep(0.02)
    proc.returncode = os.waitstatus_to_exitcode(status)
    with open(err_file, "rb") as f:
        text = f.read().decode("utf-8", "replace")
    return proc.returncode, text, peak, stopped


def main():
    binary, source_dir, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    replay_cap = cap(source_dir, "engine/input/InputRecording.h", "MAX_FILE_BYTES")
    ads_cap = cap(source_dir, "platform/mediation/standin/AdNetworkSimulatorConfig.h",
                  "MAX_AD_NETWORK_SIMULATOR_CONFIG_BYTES")

    def sized(name, head, size, pad):
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(head + pad * (size - len(head)))
        return path

    header = b"trailtown-input 1\n"
    too_large = [
        ("--replay", "/dev/zero", replay_cap),
        ("--replay", sized("over.input", header, replay_cap + 1, b"\n"), replay_cap),
        ("--ad-config", "/dev/zero", ads_cap),
        ("--ad-config", sized("over.json", b'{"seed": 3}', ads_cap + 1, b" "), ads_cap),
    ]
    for flag, path, limit in too_large:
        print("%s %s" % (flag, path))
        cmd = game_command(binary, os.path.join(work, "data"), 30, extra=[flag, path])
        code, err, peak, stopped = run_watched(cmd, game_env(), os.path.join(work, "stderr.txt"))
        check(stopped is None, "%s %s: stopped, %s" % (flag, path, stopped))
        check(code == 2, "%s %s: exit code %d, expected 2" % (flag, path, code))
        lines = err.splitlines()
        check(len(lines) == 1, "%s %s: %d lines on stderr: %r" % (flag, path, len(lines), err))
        expected = "%s: larger than %d bytes" % (path, limit)
        check(lines and expected in lines[0], "%s %s: %r does not say %r" % (flag, path, err, expected))
        print("  peak resident size seen: %d KB" % peak)

    at_cap = sized("at-cap.json", b'{"seed": 3}', ads_cap, b" ")
    print("--ad-config %s (exactly %d bytes)" % (at_cap, ads_cap))
    code, err, _, stopped = run_watched(
        game_command(binary, os.path.join(work, "data"), 30, extra=["--ad-config", at_cap]), game_env(),
        os.path.join(work, "stderr.txt"))
    check(stopped is None and code == 0, "a config of exactly the cap: exit code %d, %s" % (code, err))

    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
