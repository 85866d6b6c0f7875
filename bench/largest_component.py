#!/usr/bin/env python3
"""Counts of a converted graph folder: actors, films, relations, and the
actors and films of its largest connected component (union-find over the
relations).

Usage: largest_component.py DIR   (DIR holds Attori.txt, FilmFiltrati.txt, Relazioni.txt)
"""
import sys
from collections import Counter
from pathlib import Path


def main(folder):
    parent = {}

    def root(x):
        while parent.setdefault(x, x) != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    relations = 0
    with open(folder / "Relazioni.txt", "rb") as lines:
        for line in lines:
            film, actor = line.split(b"\t")
            a, f = root(("a", int(actor))), root(("f", int(film)))
            if a != f:
                parent[a] = f
            relations += 1
    sizes = Counter()
    for node in list(parent):
        sizes[root(node), node[0]] += 1
    biggest = max({r for r, _ in sizes}, key=lambda r: sizes[r, "a"], default=None)
    actors = sum(1 for _ in open(folder / "Attori.txt", "rb"))
    films = sum(1 for _ in open(folder / "FilmFiltrati.txt", "rb"))
    print(f"{actors} actors, {films} films, {relations} relations; largest component: "
          f"{sizes[biggest, 'a']} actors, {sizes[biggest, 'f']} films")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
