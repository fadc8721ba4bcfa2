#!/usr/bin/env python3
"""Prints the folder-level include graph of the tree and what breaks its layers.

Every quoted #include of a source, header or resource script becomes an edge
from the including file's folder to the included file's folder, counted once
per include line. The layers run upwards in LAYERS' order; a folder belongs
to the deepest layer whose prefix it starts with. An edge into a higher layer
is upward, one between two folders of one layer (ui and cli, say) is
sideways, and folders that reach each other form a cycle. FORBIDDEN names
edges that the layers would allow but the design does not.

Inside framework/win32 the class library's own files form layers too
(WIN32_FILE_LAYERS, by file name without its ending): a file there that
includes one of a higher layer, or a file of no layer, is reported.

Run from anywhere:  tools/include_graph.py [ROOT]
Exit status 0 when there is no upward, forbidden or cycle edge and the class
library's files keep their layers; 1 otherwise.
"""
import collections
import os
import re
import sys

# Lowest first. Folders inside a layer's folder belong to it unless they are
# a layer of their own (route/win32 under route).
LAYERS = [
    ["framework/encoding"],
    ["framework/core"],
    ["framework/win32"],
    ["route"],
    ["geo"],
    ["search"],
    ["picture"],
    ["import/common"],
    ["import"],
    ["import/feed"],
    ["route/win32"],
    ["res"],
    ["ui", "cli"],
    ["tests", "bench", "tools"],
]
# (including folder prefix, included folder prefix): the importers stand
# beside the route table, never on it.
FORBIDDEN = [
    ("import", "route"),
]

# The Win32 class library's files, lowest first: the single-call wrappers,
# what every window may use, the window, what is built on windows, the
# dialogs and the program's own top-level windows, the thread, the
# application object.
WIN32_FOLDER = "framework/win32"
WIN32_FILE_LAYERS = [
    ["api/*"],
    ["app_services", "cmd_target", "current_message", "fatal_error", "file_stream_win32", "menu", "message_map",
     "output_file_win32", "sent_messages", "standard_ids", "wide_path", "win32_exceptions", "window_placement",
     "window_subclass"],
    ["wnd"],
    ["controls", "data_exchange", "list_box", "modal_loop"],
    ["dialog", "file_dialog", "top_level_wnd"],
    ["win_thread"],
    ["win_app"],
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".rc")
SKIPPED_FOLDERS = {".git", "build"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(folder):
    """The folder's layer and the layer's folder it belongs to; (None, None)
    outside every layer."""
    best_level, best_prefix = None, None
    for level, prefixes in enumerate(LAYERS):
        for prefix in prefixes:
            if folder == prefix or folder.startswith(prefix + "/"):
                if best_prefix is None or len(prefix) > len(best_prefix):
                    best_level, best_prefix = level, prefix
    return best_level, best_prefix


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(name for name in subfolders if name not in SKIPPED_FOLDERS)
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def resolve(root, including, included):
    """The included file's path from the root: as the build finds it, from the
    root first, then beside the including file."""
    for candidate in (included, os.path.join(os.path.dirname(including), included)):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def win32_file_layer(path):
    """The layer of a file of the Win32 class library; None outside every layer."""
    stem = os.path.splitext(os.path.relpath(path, WIN32_FOLDER))[0]
    for level, names in enumerate(WIN32_FILE_LAYERS):
        for name in names:
            if stem == name or (name.endswith("/*") and stem.startswith(name[:-1])):
                return level
    return None


def include_edges(root):
    edges = collections.Counter()
    win32_problems = []
    unresolved = []
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1))
                if target is None:
                    unresolved.append(f"{path}:{number}: {match.group(1)}")
                    continue
                source_folder = os.path.dirname(path) or "."
                target_folder = os.path.dirname(target) or "."
                if source_folder != target_folder:
                    edges[(source_folder, target_folder)] += 1
                if path.startswith(WIN32_FOLDER + "/") and target.startswith(WIN32_FOLDER + "/"):
                    source_level, target_level = win32_file_layer(path), win32_file_layer(target)
                    if source_level is None or target_level is None:
                        win32_problems.append(f"{path}:{number}: {target} (a file of no layer)")
                    elif target_level > source_level:
                        win32_problems.append(f"{path}:{number}: {target} (upward)")
    return edges, win32_problems, unresolved


def forbidden(source, target):
    return any((source == s or source.startswith(s + "/")) and (target == t or target.startswith(t + "/"))
               for s, t in FORBIDDEN)


def cycles(edges):
    """The strongly connected groups of more than one folder (Tarjan)."""
    graph = collections.defaultdict(set)
    for source, target in edges:
        graph[source].add(target)
        graph.setdefault(target, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(graph[node]):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(groups)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    edges, win32_problems, unresolved = include_edges(root)
    upward, sideways, banned = [], [], []
    print("Folder include graph (including folder -> included folder: include lines)")
    for (source, target), count in sorted(edges.items()):
        (source_layer, source_prefix), (target_layer, target_prefix) = layer_of(source), layer_of(target)
        note = ""
        if forbidden(source, target):
            note = "   FORBIDDEN"
            banned.append((source, target, count))
        elif source_layer is not None and target_layer is not None:
            if target_layer > source_layer:
                note = "   UPWARD"
                upward.append((source, target, count))
            elif target_layer == source_layer and source_prefix != target_prefix:
                note = "   sideways"
                sideways.append((source, target, count))
        print(f"  {source} -> {target}: {count}{note}")
    groups = cycles(edges)
    print(f"\nUpward edges: {len(upward)}")
    for source, target, count in upward:
        print(f"  {source} -> {target}: {count}")
    print(f"Sideways edges: {len(sideways)}")
    for source, target, count in sideways:
        print(f"  {source} -> {target}: {count}")
    print(f"Forbidden edges: {len(banned)}")
    for source, target, count in banned:
        print(f"  {source} -> {target}: {count}")
    print(f"Includes against the class library's file layers: {len(win32_problems)}")
    for line in win32_problems:
        print("  " + line)
    print(f"Cycles: {len(groups)}")
    for group in groups:
        print("  " + " <-> ".join(group))
    if unresolved:
        print(f"Includes not found in the tree: {len(unresolved)}")
        for line in unresolved:
            print("  " + line)
    return 1 if upward or banned or win32_problems or groups else 0


if __name__ == "__main__":
    sys.exit(main())
