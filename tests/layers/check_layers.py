"""Fails on any #include that the layer tables of README.md do not allow.

The README is the rule: its Layout table says, per folder, what the folder's code may include (a folder
ends in "/", a header is named whole, "everything" means every folder of the table); a row for a
sub-folder (`game/ads/`) adds to what its parent may. Its module table splits a layer into modules (its
sub-folders): a module may include its own files and the modules its row names, nothing else of its
layer, and the rows form no loop. A row for a module's sub-folder (`platform/links/standin/`) makes it an
implementation of that module: it may include its module's other files and the modules its own row names,
and no other file includes it, its module's own files included, except from a folder whose layout row
grants "implementations" (or everything). Includes are resolved as the compiler does: beside the
including file first, then from the repository root; one that names neither (a system or generated
header) is not judged.

Run: python3 tests/layers/check_layers.py [--root DIR] (CTest runs it on the checkout). Exit 0 when every
include is allowed, 1 with one line per broken one (file:line, the include, the rule), 2 when the tables
cannot be read.
"""

import argparse
import os
import posixpath
import re
import sys

README = "README.md"
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".inl", ".c", ".cc", ".cpp", ".cxx", ".h.in")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
CODE = re.compile(r"`([^`]+)`")
EVERYTHING = "everything"
IMPLEMENTATIONS = re.compile(r"\bimplementations\b")


class TableError(Exception):
    pass


class Rules:
    def __init__(self):
        self.layers = []  # top-level folders, in table order: "engine/", ...
        self.may = {}  # folder ("game/" or "game/ads/") -> entries it may include
        self.modules = {}  # "engine/core/" -> modules of its layer it may include
        self.modular = set()  # layers split into modules
        self.implementations = {}  # "platform/links/standin/" -> modules of its layer it may include
        self.with_implementations = set()  # folders whose row grants including implementations


def split_row(line):
    cells = line.strip().strip("|").split("|")
    return [c.strip() for c in cells]


def read_tables(text):
    """Yields (header cells, [(line number, cells)]) for each Markdown table."""
    header, rows, number = None, [], 0
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("|"):
            cells = split_row(line)
            if header is None:
                header = cells
            elif not all(re.fullmatch(r":?-+:?", c) for c in cells if c):
                rows.append((number, cells))
            continue
        if header is not None:
            yield header, rows
        header, rows = None, []
    if header is not None:
        yield header, rows


def entries(cell):
    found = [c for c in CODE.findall(cell) if "/" in c]
    if re.search(r"\beverything\b", cell.replace("`", "")):
        found.append(EVERYTHING)
    return found


def parse_rules(text, root):
    rules = Rules()
    layer_rows, module_rows = [], []
    for header, rows in read_tables(text):
        if "May include" not in header:
            continue
        column = header.index("May include")
        kind = header[0]
        for number, cells in rows:
            names = CODE.findall(cells[0])
            if len(names) != 1 or not names[0].endswith("/"):
                raise TableError(f"{README}:{number}: the first cell must name one folder in backquotes")
            allowed = entries(cells[column]) if column < len(cells) else []
            if kind == "Folder":
                layer_rows.append((number, names[0], allowed))
                if column < len(cells) and IMPLEMENTATIONS.search(cells[column].replace("`", "")):
                    rules.with_implementations.add(names[0])
            elif kind == "Module":
                module_rows.append((number, names[0], allowed))
    if not layer_rows:
        raise TableError(f"{README}: no table with the columns 'Folder' and 'May include'")

    for number, folder, allowed in layer_rows:
        if folder in rules.may:
            raise TableError(f"{README}:{number}: `{folder}` has two rows")
        if folder.count("/") == 1:
            rules.layers.append(folder)
        rules.may[folder] = allowed
    for number, folder, allowed in layer_rows:
        if folder.count("/") > 1 and folder.split("/")[0] + "/" not in rules.layers:
            raise TableError(f"{README}:{number}: `{folder}` lies in no folder of the table")
        for entry in allowed:
            if entry != EVERYTHING and not os.path.exists(os.path.join(root, entry)):
                raise TableError(f"{README}:{number}: `{entry}` (row of `{folder}`) does not exist")

    for number, module, allowed in module_rows:
        parts = module.split("/")
        layer = parts[0] + "/"
        if len(parts) not in (3, 4) or layer not in rules.layers:
            raise TableError(f"{README}:{number}: `{module}` is not a sub-folder of a folder of the table")
        if module in rules.modules or module in rules.implementations:
            raise TableError(f"{README}:{number}: `{module}` has two rows")
        for entry in allowed:
            if not entry.startswith(layer) or entry.count("/") != 2:
                raise TableError(f"{README}:{number}: `{entry}` (row of `{module}`) is not a module of `{layer}`")
        if len(parts) == 4:
            rules.implementations[module] = allowed
        else:
            rules.modules[module] = allowed
            rules.modular.add(layer)
    for number, module, allowed in module_rows:
        if module in rules.implementations and module_of(module) not in rules.modules:
            raise TableError(f"{README}:{number}: `{module}` implements `{module_of(module)}`, which has no row")
        for entry in allowed:
            if entry not in rules.modules:
                raise TableError(f"{README}:{number}: `{entry}` (row of `{module}`) has no row of its own")
    loop = find_loop(rules.modules)
    if loop:
        raise TableError(f"{README}: the module rows form a loop: " + " -> ".join(loop))
    return rules


def find_loop(graph):
    state = {}

    def visit(node, path):
        state[node] = "open"
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path + [nxt])
                if found:
                    return found
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [node])
            if found:
                return found
    return None


def top(path):
    return path.split("/")[0] + "/"


def module_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) + "/" if len(parts) > 2 else None


def implementation_of(rules, path):
    parts = path.split("/")
    folder = "/".join(parts[:3]) + "/" if len(parts) > 3 else None
    return folder if folder in rules.implementations else None


def resolve(rules, source, name, quoted, root):
    """The repository path the include lands on, or None when it is not the repository's."""
    candidates = []
    if quoted:
        candidates.append(posixpath.normpath(posixpath.join(posixpath.dirname(source), name)))
    candidates.append(posixpath.normpath(name))
    for path in candidates:
        if not path.startswith("../") and os.path.isfile(os.path.join(root, path)):
            return path
    # A header of a layer that is not there (yet): judged by the folder it names.
    path = posixpath.normpath(name)
    return path if top(path) in rules.layers else None


def allowed_by(rules, source, target):
    """Rows of the Layout table that apply to `source`, most general first."""
    rows = [folder for folder in rules.may if source.startswith(folder)]
    rows.sort(key=len)
    for folder in rows:
        for entry in rules.may[folder]:
            if entry == EVERYTHING:
                return True
            if target == entry or (entry.endswith("/") and target.startswith(entry)):
                return True
    return False


def reaches(rules, start, goal):
    """Whether folder `start` may include `goal`'s layer, directly or through what it may include."""
    seen, todo = set(), [start]
    while todo:
        folder = todo.pop()
        if folder in seen:
            continue
        seen.add(folder)
        for entry in rules.may.get(folder, []):
            layers = rules.layers if entry == EVERYTHING else [top(entry)]
            if goal in layers:
                return True
            todo.extend(layers)
    return False


def describe(rules, folder):
    may = ", ".join(rules.may[folder]) or "nothing outside itself"
    return f"{folder} may include {may}"


def judge_implementation(rules, source, target):
    """None when `source` may include `target`, a file of another implementation, else what is wrong."""
    dst_impl = implementation_of(rules, target)
    if top(source) != top(target):
        rows = [f for f in rules.may if source.startswith(f)]
        if any(f in rules.with_implementations or EVERYTHING in rules.may[f] for f in rows):
            return None
        who = "; ".join(describe(rules, f) for f in sorted(rows, key=len))
        return f"points into the implementation {dst_impl}: {who}, not their implementations"
    if module_of(source) == module_of(target):
        return f"points into the implementation {dst_impl} from its own module: an interface includes none"
    return f"points into the implementation {dst_impl} of another module (module table)"


def judge(rules, source, target):
    """None when `source` may include `target`, else what is wrong and the rule it breaks."""
    src_layer, dst_layer = top(source), top(target)
    if src_layer not in rules.layers:
        return None
    into_implementation = implementation_of(rules, target) not in (None, implementation_of(rules, source))
    if src_layer == dst_layer:
        if into_implementation:
            return judge_implementation(rules, source, target)
        if src_layer not in rules.modular:
            return None
        src_module, dst_module = module_of(source), module_of(target)
        if src_module == dst_module:
            return None
        if src_module is None:
            return f"points into a module from outside every module of {src_layer}"
        if src_module not in rules.modules:
            return None  # the module itself is reported, once
        src_impl = implementation_of(rules, source)
        allowed = rules.implementations[src_impl] if src_impl else rules.modules[src_module]
        if dst_module in allowed:
            return None
        may = ", ".join(allowed) or "no other module"
        return f"points sideways: {src_impl or src_module} may include {may} (module table)"
    if allowed_by(rules, source, target):
        return judge_implementation(rules, source, target) if into_implementation else None
    rows = sorted((f for f in rules.may if source.startswith(f)), key=len)
    rule = "; ".join(describe(rules, f) for f in rows)
    if reaches(rules, dst_layer, src_layer):
        return f"points up: {rule}"
    return f"is not allowed: {rule}"


def sources(root, rules):
    for layer in rules.layers:
        base = os.path.join(root, layer)
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def sub_folders_with_sources(root, folder):
    """The sub-folders of `folder` ("platform/") holding a source file at any depth, as "platform/x/"."""
    base = os.path.join(root, folder)
    if not os.path.isdir(base):
        return []
    found = []
    for name in sorted(os.listdir(base)):
        path = os.path.join(base, name)
        if os.path.isdir(path) and any(f.endswith(SOURCE_SUFFIXES) for _, _, files in os.walk(path) for f in files):
            found.append(f"{folder}{name}/")
    return found


def check(root):
    """Returns (broken-include lines, table error or None)."""
    try:
        with open(os.path.join(root, README), encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError as e:
        return [], f"{README}: cannot be read: {e.strerror}"
    try:
        rules = parse_rules(text, root)
    except TableError as e:
        return [], str(e)

    problems = []
    for layer in sorted(rules.modular):
        for module in sub_folders_with_sources(root, layer):
            if module not in rules.modules:
                problems.append(f"{module}: a module of {layer} with no row in the module table of {README}")
                continue
            for folder in sub_folders_with_sources(root, module):
                if folder not in rules.implementations:
                    problems.append(f"{folder}: a sub-folder of the module {module} with no row in the module "
                                    f"table of {README}")
    for source in sources(root, rules):
        try:
            with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except OSError as e:
            problems.append(f"{source}: cannot be read: {e.strerror}")
            continue
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted = match.group(1) is not None
            name = match.group(1) if quoted else match.group(2)
            target = resolve(rules, source, name, quoted, root)
            if target is None:
                continue
            fault = judge(rules, source, target)
            if fault:
                shown = f'"{name}"' if quoted else f"<{name}>"
                problems.append(f"{source}:{number}: #include {shown} {fault}")
    return problems, None


def main(argv):
    parser = argparse.ArgumentParser(description="Fail on includes the README's layer tables do not allow.")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."),
                        help="the checkout to check (default: this script's)")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    problems, error = check(root)
    if error:
        print(f"check_layers: {error}", file=sys.stderr)
        return 2
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} break(s) of the layer tables of {README}", file=sys.stderr)
        return 1
    print("check_layers: every include follows the layer tables")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
