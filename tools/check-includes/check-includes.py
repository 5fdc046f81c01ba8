#!/usr/bin/env python3
"""Checks the include graph of src/: no include cycles between modules, no layer
reaching above itself (core < ui < app), no screen including another, and no
feature folder of core/ including one it is not declared to use (FEATURES).

A module is a header and its source file taken together (x.h + x.cpp), since a
cycle through a .cpp file is still a cycle between the two ideas. Exits 1 and
prints each problem when there is one.

    check-includes.py [SRC_DIR]
"""
import os
import re
import sys

LAYERS = ["core", "ui", "app"]  # each may include itself and those before it
SCREENS = os.path.join("ui", "page") + os.sep

# Which feature folder of core/ may include which. A folder may always include
# itself. Keep CONTRIBUTING.md's table in step with this one.
FEATURES = {
    "base": [],
    "settings": ["base"],
    "site": ["settings"],
    "body": [],
    "storage": ["base", "settings"],
    "catalogue": ["base", "settings", "site", "storage"],
    "bookmarks": ["base", "settings", "catalogue", "storage"],
    "sync": ["base", "settings", "site", "storage", "catalogue", "body"],
    "highlights": ["base", "settings", "catalogue", "storage", "body"],
    "pictures": ["base", "settings", "site", "storage", "body"],
    "speech": ["base", "body"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def modules(src):
    files = {}
    for layer in LAYERS:
        root = os.path.join(src, layer)
        for dirpath, _, names in os.walk(root):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(dirpath, name)
                    files[path] = layer
    return files


def resolve(src, path, layer, target):
    candidates = [os.path.join(os.path.dirname(path), target)]
    for other in LAYERS[: LAYERS.index(layer) + 1]:
        candidates.append(os.path.join(src, other, target))
    for candidate in candidates:
        if os.path.isfile(candidate):
            return os.path.normpath(candidate)
    return None


def module_of(src, path):
    rel = os.path.relpath(path, src)
    return os.path.splitext(rel)[0]


def is_screen(module):
    return module.startswith(SCREENS) and os.path.basename(module).startswith("page-")


def feature_of(module):
    """('core', feature) for a module in a feature folder of core/, else None."""
    parts = module.split(os.sep)
    if parts[0] == "core" and len(parts) > 2:
        return parts[1]
    return None


def feature_problem(here, there):
    mine, theirs = feature_of(here), feature_of(there)
    if here.split(os.sep)[0] == "core" and mine is None:
        return f"core module outside a feature folder: {here}"
    if mine is None or theirs is None or mine == theirs:
        return None
    if mine not in FEATURES:
        return f"feature folder missing from the table: core/{mine}"
    if theirs not in FEATURES[mine]:
        return f"core/{mine} is not declared to use core/{theirs}: {here} -> {there}"
    return None


def strongly_connected(graph):
    index, low, stack, on_stack, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    src = os.path.normpath(src)
    files = modules(src)
    graph, problems = {}, []
    for path, layer in sorted(files.items()):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        here = module_of(src, path)
        graph.setdefault(here, set())
        for target in INCLUDE.findall(text):
            found = resolve(src, path, layer, target)
            if found is None:
                # Generated headers (moc, ui) and headers of a higher layer land here;
                # the latter do not build anyway, since their root is not on the path.
                continue
            there = module_of(src, found)
            if there != here:
                graph[here].add(there)
            # Screens reach each other through the router by route name only. A
            # screen's own parts (page/ modules not named page-*) are fine.
            if is_screen(here) and is_screen(there) and there != here:
                problems.append(f"screen includes another screen: {here} -> {there}")
            problem = feature_problem(here, there)
            if problem:
                problems.append(problem)
    for group in strongly_connected({k: set(v) for k, v in FEATURES.items()}):
        problems.append("the feature table has a cycle: " + " -> ".join(group))
    problems = sorted(set(problems))
    for group in strongly_connected(graph):
        problems.append("include cycle: " + " -> ".join(group))
    for line in problems:
        print(line)
    print(f"{len(graph)} modules, {sum(len(v) for v in graph.values())} include edges, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
