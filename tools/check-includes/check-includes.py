#!/usr/bin/env python3
"""Checks the include graph of src/: no include cycles between modules, no layer
reaching above itself (core < ui < app), no screen including another, and no
folder of core/ (FEATURES) or of ui/ (UI_FOLDERS) including one of its layer
it is not declared to use.

A module is a header and its source file taken together (x.h + x.cpp), since a
cycle through a .cpp file is still a cycle between the two ideas. Exits 1 and
prints each problem when there is one.

    check-includes.py [SRC_DIR]
"""
import os
import re
import sys

LAYERS = ["core", "ui", "app"]  # each may include itself and those before it

# Which feature folder of core/ may include which. A folder may always include
# itself. Keep CONTRIBUTING.md's table in step with this one.
FEATURES = {
    "base": [],
    "settings": ["base"],
    "site": ["settings"],
    "body": [],
    "bengali": [],
    "storage": ["base", "settings"],
    "catalogue": ["base", "settings", "site", "storage", "body", "bengali"],
    "bookmarks": ["base", "settings", "catalogue", "storage"],
    "sync": ["base", "settings", "site", "storage", "catalogue", "body"],
    "highlights": ["base", "settings", "catalogue", "storage", "body"],
    "pictures": ["base", "settings", "site", "storage", "body"],
    "speech": ["base", "body"],
}
# The same for the folders of ui/: the shared kit by kind (theme, widgets,
# shell, post, print) and one folder per feature. widgets/ holds generic
# controls only (never the shell or a feature); print/ knows no post. Keep
# CONTRIBUTING.md's table in step with this one.
UI_FOLDERS = {
    "theme": [],
    "print": [],
    "widgets": ["theme"],
    "shell": ["theme", "widgets"],
    "pictures": ["theme", "widgets", "shell"],
    "post": ["theme", "widgets", "shell", "pictures"],
    "sync": ["theme", "widgets", "shell"],
    "highlights": ["theme", "widgets", "shell"],
    "bookmarks": ["theme", "widgets", "shell"],
    "browse": ["theme", "widgets", "shell", "post", "sync"],
    "settings": ["theme", "widgets", "shell", "post", "sync"],
    "reading": ["theme", "widgets", "shell", "post", "print", "pictures", "highlights", "bookmarks"],
}
TABLES = {"core": FEATURES, "ui": UI_FOLDERS}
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
    return module.split(os.sep)[0] == "ui" and os.path.basename(module).startswith("page-")


def folder_of(module):
    """(layer, folder) for a module in a folder of core/ or ui/, else None."""
    parts = module.split(os.sep)
    if parts[0] in TABLES and len(parts) > 2:
        return parts[0], parts[1]
    return None


def feature_problem(here, there):
    mine, theirs = folder_of(here), folder_of(there)
    layer = here.split(os.sep)[0]
    if layer in TABLES and mine is None:
        return f"{layer} module outside a folder: {here}"
    if mine is None or theirs is None or mine == theirs or mine[0] != theirs[0]:
        return None
    table = TABLES[mine[0]]
    if mine[1] not in table:
        return f"folder missing from the table: {mine[0]}/{mine[1]}"
    if theirs[1] not in table[mine[1]]:
        return f"{mine[0]}/{mine[1]} is not declared to use {theirs[0]}/{theirs[1]}: {here} -> {there}"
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
            # screen's own parts (modules not named page-*) are fine.
            if is_screen(here) and is_screen(there) and there != here:
                problems.append(f"screen includes another screen: {here} -> {there}")
            problem = feature_problem(here, there)
            if problem:
                problems.append(problem)
    for layer, table in TABLES.items():
        for group in strongly_connected({k: set(v) for k, v in table.items()}):
            problems.append(f"the {layer} folder table has a cycle: " + " -> ".join(group))
    problems = sorted(set(problems))
    for group in strongly_connected(graph):
        problems.append("include cycle: " + " -> ".join(group))
    for line in problems:
        print(line)
    print(f"{len(graph)} modules, {sum(len(v) for v in graph.values())} include edges, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
