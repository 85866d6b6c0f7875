#!/usr/bin/env python3
"""No circle of includes among the files of src/, nor among its folders: a
header that includes one that includes it back compiles only by the order
its guards happen to give, and two folders that include each other are one
part split in two, which neither can be read, built or tested without. Each
folder counts apart from its subfolders. A circle found is named, with the
include behind each step between folders.

Usage: include_circles_test.py [SRC_DIR]
"""
import posixpath
import re
import sys
import tempfile
import unittest
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)

src_dir = Path(__file__).resolve().parents[2] / "src"


def includes_of(src):
    """Per file of src, by its path there: the files of src it includes, each
    looked up beside the file first, then from src, as the compiler does.
    Files from elsewhere (generated ones) are left out."""
    files = {p.relative_to(src).as_posix() for p in src.rglob("*") if p.suffix in (".h", ".cpp")}
    graph = {}
    for name in sorted(files):
        graph[name] = []
        for included in INCLUDE.findall((src / name).read_text(encoding="utf-8")):
            beside = posixpath.normpath(posixpath.join(posixpath.dirname(name), included))
            found = beside if beside in files else included if included in files else None
            if found is not None and found not in graph[name]:
                graph[name].append(found)
    return graph


def folder_of(name):
    return posixpath.dirname(name) or "."


def folder_steps(graph):
    """Per pair of folders, the first include of a file of one by a file of the other."""
    steps = {}
    for name, included in graph.items():
        for other in included:
            if folder_of(name) != folder_of(other):
                steps.setdefault((folder_of(name), folder_of(other)), f"{name} includes {other}")
    return steps


def strongly_connected(graph):
    """Tarjan's components of the graph, each a set of its nodes."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in graph.get(node, ()):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = set()
            while node not in component:
                top = stack.pop()
                on_stack.discard(top)
                component.add(top)
            components.append(component)

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return components


def shortest_circle_through(graph, start, within):
    """The nodes of a shortest path from start back to it, inside `within`."""
    came_from, frontier = {}, [start]
    while frontier:
        following = []
        for node in frontier:
            for other in graph.get(node, ()):
                if other == start:
                    path = [node]
                    while path[-1] != start:
                        path.append(came_from[path[-1]])
                    return path[::-1] + [start]
                if other in within and other not in came_from:
                    came_from[other] = node
                    following.append(other)
        frontier = following
    return None


def circles(graph):
    """A shortest circle through each node that has one, each circle once,
    from its least node."""
    found = set()
    for component in strongly_connected(graph):
        for start in component:
            circle = shortest_circle_through(graph, start, component)
            if circle is not None:
                least = circle.index(min(circle))
                found.add(tuple(circle[least:-1] + circle[:least + 1]))
    return sorted(list(circle) for circle in found)


def file_circles(graph):
    return [" -> ".join(circle) for circle in circles(graph)]


def folder_circles(graph):
    steps = folder_steps(graph)
    folders = {}
    for one, other in steps:
        folders.setdefault(one, []).append(other)
    named = []
    for circle in circles(folders):
        said = [circle[0]]
        for one, other in zip(circle, circle[1:]):
            said.append(f"-> {other} ({steps[(one, other)]})")
        named.append(" ".join(said))
    return named


class IncludeCircles(unittest.TestCase):
    def test_none_among_the_files_of_src(self):
        self.assertEqual(file_circles(includes_of(src_dir)), [], "circles of includes between files")

    def test_none_among_the_folders_of_src(self):
        self.assertEqual(folder_circles(includes_of(src_dir)), [], "circles of includes between folders")


class TheCheck(unittest.TestCase):
    """The check on small trees: each case's files, by path, with what they include."""

    CASES = [
        ("one-way", {"a/x.h": [], "a/y.h": ["a/x.h"], "b/z.cpp": ["a/y.h", "b/z.h"], "b/z.h": []}, [], []),
        ("self", {"a/x.h": ["a/x.h"]}, ["a/x.h -> a/x.h"], []),
        (
            "three files",
            {"a/x.h": ["a/y.h"], "a/y.h": ["a/z.h"], "a/z.h": ["a/x.h"], "a/w.h": ["a/x.h"]},
            ["a/x.h -> a/y.h -> a/z.h -> a/x.h"],
            [],
        ),
        (
            "two through one file",
            {"a/x.h": ["a/y.h", "a/z.h"], "a/y.h": ["a/x.h"], "a/z.h": ["a/x.h"]},
            ["a/x.h -> a/y.h -> a/x.h", "a/x.h -> a/z.h -> a/x.h"],
            [],
        ),
        (
            "beside the file",
            {"a/x.h": ["y.h"], "a/y.h": ["a/x.h"]},
            ["a/x.h -> a/y.h -> a/x.h"],
            [],
        ),
        (
            "subfolder and parent",
            {"a/x.h": ["a/b/y.h"], "a/b/y.h": [], "a/b/z.h": ["a/w.h"], "a/w.h": []},
            [],
            ["a -> a/b (a/x.h includes a/b/y.h) -> a (a/b/z.h includes a/w.h)"],
        ),
        ("subfolder only", {"a/x.h": ["a/b/y.h"], "a/b/y.h": ["c/z.h"], "c/z.h": []}, [], []),
        ("outside src", {"a/x.h": ["generated.h"]}, [], []),
    ]

    def test_cases(self):
        for name, files, in_files, in_folders in self.CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as scratch:
                root = Path(scratch)
                for path, included in files.items():
                    (root / path).parent.mkdir(parents=True, exist_ok=True)
                    (root / path).write_text("".join(f'#include "{i}"\n' for i in included) + "#include <vector>\n")
                graph = includes_of(root)
                self.assertEqual(file_circles(graph), in_files)
                self.assertEqual(folder_circles(graph), in_folders)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        src_dir = Path(sys.argv.pop(1))
    unittest.main(verbosity=2)
