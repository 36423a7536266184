#!/usr/bin/env python3
"""Checks the SDK guide against what it quotes, so the two cannot drift apart.

- A code block right after `<!-- sample: samples/FILE -->` or `<!-- sample: samples/FILE#NAME -->` must
  equal that file, or its region between the lines holding `sample: NAME` and `end sample: NAME`
  (less the region's common indentation). The samples are compiled and run by the package test.
- Every cpp, cmake, sh, json and xml block must be such a block: no code in the guide goes unbuilt.
- Every line of a `log` block is a line the SDK writes: each of its fixed parts (around <placeholders>)
  must occur in one string of the SDK's sources (adjacent literals joined), or be strings the code
  puts together: the end of one, then whole ones, then the start of another. A line that does not
  start with "[" continues the one above it (a message with a line break). A `log-reason` block holds
  parts of lines (the reasons a line gives), one a line, checked the same way.

Exits 1 and prints one line per fault. --write first copies each marked block from its sample.
"""
import argparse
import difflib
import pathlib
import re
import sys

CODE_LANGUAGES = {"cpp", "cmake", "sh", "json", "xml"}
MARKER = re.compile(r"^<!-- sample: (?P<file>[^#\s]+)(?:#(?P<name>[\w-]+))? -->\s*$")
FENCE = re.compile(r"^```(?P<lang>[\w+-]*)\s*$")
LOG_TAG = re.compile(r"^\[HALCYRA\]\[(ERROR|WARN|INFO|DEBUG)\] ")
PLACEHOLDER = re.compile(r"<[^<>]+>")
# One C++ string literal, then any further ones it is joined with (blanks and line breaks between).
LITERALS = re.compile(r'"((?:[^"\\\n]|\\.)*)"(?:\s*"((?:[^"\\\n]|\\.)*)")*')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
CHARACTER = re.compile(r"'(?:\\.|[^'\\\n])'")
# Where the lines the SDK writes come from: the SDK, and the HTTP client and Android bridge whose
# failures its lines give as reasons; and the consent library, whose errors a game shows.
LOG_SOURCES = ("sdk", "platform/http", "platform/android", "platform/consent")


def Unescape(text):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)


def Region(path, name):
    """The text of `path`, or of its region `name`; None with the reason when there is none."""
    if not path.is_file():
        return None, f"no file {path}"
    lines = path.read_text(encoding="utf-8").splitlines()
    if name is None:
        return lines, None
    begin = [i for i, line in enumerate(lines) if re.search(rf"(//|#) sample: {re.escape(name)}\s*$", line)]
    end = [i for i, line in enumerate(lines) if re.search(rf"(//|#) end sample: {re.escape(name)}\s*$", line)]
    if len(begin) != 1 or len(end) != 1 or end[0] < begin[0]:
        return None, f"{path.name} has no single region '{name}'"
    body = lines[begin[0] + 1 : end[0]]
    indents = [len(line) - len(line.lstrip()) for line in body if line.strip()]
    cut = min(indents, default=0)
    return [line[cut:] for line in body], None


def Blocks(lines):
    """(line number of the fence, language, block lines, marker match or None) for each fenced block."""
    i = 0
    while i < len(lines):
        fence = FENCE.match(lines[i])
        if not fence:
            i += 1
            continue
        start = i
        i += 1
        body = []
        while i < len(lines) and lines[i].rstrip() != "```":
            body.append(lines[i])
            i += 1
        before = start - 1
        while before >= 0 and not lines[before].strip():
            before -= 1
        marker = MARKER.match(lines[before]) if before >= 0 else None
        yield start + 1, fence.group("lang"), body, marker
        i += 1


def SourceStrings(root):
    strings = []
    for folder in LOG_SOURCES:
        for path in sorted((root / folder).rglob("*.cpp")) + sorted((root / folder).rglob("*.h")):
            # A character literal such as '"' would otherwise start a string.
            text = CHARACTER.sub("' '", path.read_text(encoding="utf-8", errors="replace"))
            for joined in LITERALS.finditer(text):
                strings.append("".join(Unescape(m.group(1)) for m in LITERAL.finditer(joined.group(0))))
    return strings


def LogEntries(body):
    entries = []
    for line in body:
        if entries and not line.startswith("["):
            entries[-1] += "\n" + line
        else:
            entries.append(line)
    return entries


def Covered(part, strings):
    """True when `part` is in one string, or is the end of one followed by whole ones and the start of one."""
    if any(part in s for s in strings):
        return True
    starts = {}

    def Rest(text):
        if text not in starts:
            starts[text] = any(s.startswith(text) for s in strings) or any(
                s and text.startswith(s) and Rest(text[len(s) :]) for s in strings
            )
        return starts[text]

    return any(s.endswith(part[:k]) and Rest(part[k:]) for k in range(1, len(part)) for s in strings)


def Written(entry, strings):
    """True when every fixed part of `entry` occurs in one of the SDK's strings."""
    candidates = [entry]
    if LOG_TAG.match(entry):
        candidates.append(LOG_TAG.sub("", entry))  # the logger adds the tag; some lines carry it themselves
    for candidate in candidates:
        parts = [part for part in PLACEHOLDER.split(candidate) if part.strip()]
        if parts and all(Covered(part, strings) for part in parts):
            return True
    return False


def Write(page, guide):
    """Replaces each marked block of `page` with its sample's region, where there is one."""
    lines = page.read_text(encoding="utf-8").splitlines()
    for number, _, body, marker in reversed(list(Blocks(lines))):
        if marker:
            expected, _ = Region(guide / marker.group("file"), marker.group("name"))
            if expected is not None:
                lines[number : number + len(body)] = expected
    page.write_text("\n".join(lines) + "\n", encoding="utf-8")


def Check(guide, root, write=False):
    faults = []
    strings = None
    for page in sorted(guide.glob("*.md")):
        if write:
            Write(page, guide)
        lines = page.read_text(encoding="utf-8").splitlines()
        for number, language, body, marker in Blocks(lines):
            where = f"{page.name}:{number}"
            if marker:
                expected, why = Region(guide / marker.group("file"), marker.group("name"))
                if expected is None:
                    faults.append(f"{where}: {why}")
                elif body != expected:
                    label = marker.group("file") + ("#" + marker.group("name") if marker.group("name") else "")
                    diff = "\n".join(difflib.unified_diff(expected, body, label, page.name, lineterm="", n=1))
                    faults.append(f"{where}: the block differs from {label}:\n{diff}")
            elif language in CODE_LANGUAGES:
                faults.append(f"{where}: a {language} block that is no sample's region (add a marker)")
            if language in ("log", "log-reason"):
                if strings is None:
                    strings = SourceStrings(root)
                for entry in LogEntries(body) if language == "log" else body:
                    if not Written(entry, strings):
                        faults.append(f"{where}: the SDK writes no such line: {entry!r}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[2])
    parser.add_argument("--guide", type=pathlib.Path, help="the guide's folder (default ROOT/docs/sdk)")
    parser.add_argument("--write", action="store_true", help="copy each marked block from its sample first")
    args = parser.parse_args()
    guide = args.guide or args.root / "docs" / "sdk"
    faults = Check(guide, args.root, args.write)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"{guide}: every code block matches its sample, every log line is the SDK's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
