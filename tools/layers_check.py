#!/usr/bin/python3
"""Checks the include directions of the source folders against tools/layers.rules.

Every #include "..." of the scanned folders is resolved to a file (next to the including file, then from
the repository root, then, for a free folder, from that folder). The check fails, naming the file, the line
and the rule, on an include that points to a higher layer, on one that resolves to no file, and on any
cycle of includes between files. With --doc it also fails when the document's "Layer order" table lists
other layers than the rules file.

Exit status: 0 clean, 1 violations, 2 unreadable rules or document.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class RulesError(Exception):
    pass


class Rules:
    def __init__(self, path):
        self.path = path
        self.layers = []  # (name, [folders], line), lowest first
        self.free = set()
        self.generated = set()
        self.layer_of_folder = {}
        self.rank = {}
        self.line_of_layer = {}
        try:
            text = open(path, encoding="utf-8").read()
        except OSError as e:
            raise RulesError(f"{path}: {e.strerror}")
        for number, raw in enumerate(text.splitlines(), 1):
            words = raw.split("#", 1)[0].split()
            if not words:
                continue
            kind, args = words[0], words[1:]
            if kind == "layer" and len(args) >= 2:
                name, folders = args[0], args[1:]
                if name in self.rank:
                    raise RulesError(f"{path}:{number}: layer {name} is named twice")
                self.rank[name] = len(self.layers)
                self.line_of_layer[name] = number
                self.layers.append((name, folders, number))
                for folder in folders:
                    self._claim(folder, number)
                    self.layer_of_folder[folder] = name
            elif kind == "free" and args:
                for folder in args:
                    self._claim(folder, number)
                    self.free.add(folder)
            elif kind == "generated" and args:
                self.generated.update(args)
            else:
                raise RulesError(f"{path}:{number}: cannot read '{raw.strip()}'")
        if not self.layers:
            raise RulesError(f"{path}: no layer is defined")

    def _claim(self, folder, number):
        if folder in self.layer_of_folder or folder in self.free:
            raise RulesError(f"{self.path}:{number}: folder {folder} is named twice")

    def folders(self):
        return [f for _, folders, _ in self.layers for f in folders] + sorted(self.free)

    def layer(self, path):
        return self.layer_of_folder.get(path.split("/", 1)[0])

    def allowed_below(self, layer):
        return [name for name, _, _ in self.layers[: self.rank[layer] + 1]]


def source_files(root, rules):
    for folder in rules.folders():
        top = os.path.join(root, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def includes_of(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def resolve(root, rules, path, target):
    bases = [os.path.dirname(path), ""]
    top = path.split("/", 1)[0]
    if top in rules.free:
        bases.append(top)
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, target)).replace(os.sep, "/")
        if candidate.startswith("../"):
            continue
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def find_cycles(graph):
    """One cycle (a list of (file, line) steps back to the first file) per strongly connected component."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, {})))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.add(member)
                    if member == node:
                        break
                if len(component) > 1 or node in graph.get(node, {}):
                    components.append(component)
    cycles = []
    for component in components:
        first = min(component)
        # Shortest way from the first file back to itself inside the component.
        previous = {first: None}
        queue = [first]
        found = None
        while queue and found is None:
            nxt = []
            for node in queue:
                for child in sorted(graph.get(node, {})):
                    if child not in component:
                        continue
                    if child == first:
                        found = node
                        break
                    if child not in previous:
                        previous[child] = node
                        nxt.append(child)
                if found is not None:
                    break
            queue = nxt
        steps = [found]
        while previous[steps[-1]] is not None:
            steps.append(previous[steps[-1]])
        steps.reverse()
        path = [(node, graph[node][steps[i + 1] if i + 1 < len(steps) else first]) for i, node in enumerate(steps)]
        cycles.append(path)
    return sorted(cycles)


def read_doc_layers(path):
    """The rows of the "Layer order" table: (layer, [folders])."""
    try:
        lines = open(path, encoding="utf-8").read().splitlines()
    except OSError as e:
        raise RulesError(f"{path}: {e.strerror}")
    rows, in_section = [], False
    for line in lines:
        if line.startswith("#"):
            in_section = "layer order" in line.lower()
            continue
        if in_section and rows and not line.startswith("|"):
            break  # the first table of the section only
        if in_section and line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) < 2 or set(cells[0]) <= set("-: ") or cells[0].lower().startswith("layer"):
                continue
            name = cells[0].strip("`")
            folders = [f.rstrip("/") for f in re.findall(r"`([^`]+)`", cells[1])]
            rows.append((name, folders))
    if not rows:
        raise RulesError(f"{path}: no \"Layer order\" table")
    return rows


def check(root, rules, doc=None):
    problems = []
    graph = {}
    files = list(source_files(root, rules))
    count = 0
    for path in files:
        layer = rules.layer(path)
        edges = graph.setdefault(path, {})
        for number, target in includes_of(root, path):
            count += 1
            resolved = resolve(root, rules, path, target)
            if resolved is None:
                if target in rules.generated:
                    resolved_layer = rules.layer(target)
                else:
                    problems.append(f'{path}:{number}: "{target}" resolves to no file '
                                    f"(a generated header is listed in {rules.path})")
                    continue
            else:
                edges.setdefault(resolved, number)
                resolved_layer = rules.layer(resolved)
            if layer is None or resolved_layer is None:
                continue
            if rules.rank[resolved_layer] > rules.rank[layer]:
                allowed = ", ".join(rules.allowed_below(layer))
                problems.append(f'{path}:{number}: "{target}" is in layer {resolved_layer}, above layer {layer}; '
                                f"rule {rules.path}:{rules.line_of_layer[layer]}: layer {layer} includes only "
                                f"{allowed}")
    for cycle in find_cycles(graph):
        steps = " -> ".join(f"{node}:{line}" for node, line in cycle)
        problems.append(f"include cycle: {steps} -> {cycle[0][0]}")
    if doc is not None:
        documented = read_doc_layers(doc)
        expected = [(name, folders) for name, folders, _ in rules.layers]
        if documented != expected:
            problems.append(f'{doc}: the "Layer order" table lists {format_layers(documented)}; '
                            f"{rules.path} has {format_layers(expected)}")
    return problems, len(files), count


def format_layers(layers):
    return "; ".join(f"{name}: {' '.join(folders)}" for name, folders in layers)


def main(argv):
    parser = argparse.ArgumentParser(description="Checks include directions against the layer rules.")
    parser.add_argument("root", help="the repository root")
    parser.add_argument("--rules", help="the rules file (default: ROOT/tools/layers.rules)")
    parser.add_argument("--doc", help="a document whose \"Layer order\" table must match the rules")
    args = parser.parse_args(argv)
    try:
        rules = Rules(args.rules or os.path.join(args.root, "tools", "layers.rules"))
        problems, files, includes = check(args.root, rules, args.doc)
    except RulesError as e:
        print(f"layers: {e}", file=sys.stderr)
        return 2
    for problem in problems:
        print(problem)
    if problems:
        print(f"layers: {len(problems)} violation(s) in {files} files")
        return 1
    print(f"layers: {files} files, {includes} includes, no violation")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
