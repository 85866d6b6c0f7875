#!/usr/bin/env python3
"""cmake --install into a fresh prefix, then the installed tools used as any
command on PATH: a converter (which must still find its shared module, also
through a link) and the program on what it wrote and on the installed sample;
the manual page against --help and the installed README.

Usage: install_test.py CMAKE BUILD_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

COMMANDS = ("actors_graph", "gen_graph", "gen_imdb", "imdb_to_graph", "cast_lists_to_graph", "pairs_to_graph")
SOURCE = Path(__file__).resolve().parents[2]
SAMPLE = ("Attori.txt", "FilmFiltrati.txt", "Relazioni.txt")

cmake = build_dir = None


def entries_of_section(page, title):
    """The first line of each .TP entry of a manual page's section, its \\- read as -."""
    section = page.split(f".SH {title}\n", 1)[1].split("\n.SH ", 1)[0]
    return [entry.split("\n", 1)[0].replace("\\-", "-") for entry in section.split(".TP\n")[1:]]


def options_in(text):
    return set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", text))


class Installed(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.dir = Path(scratch.name)
        self.prefix = self.dir / "prefix"
        self.bin = self.prefix / "bin"
        subprocess.run([cmake, "--install", build_dir, "--prefix", str(self.prefix)],
                       check=True, capture_output=True)

    def run_installed(self, command, *arguments, cwd, on_path=None):
        path = os.pathsep.join([str(on_path or self.bin), os.environ.get("PATH", "")])
        return subprocess.run([command, *arguments], cwd=cwd, capture_output=True, env={**os.environ, "PATH": path})

    def test_the_layout_of_a_debian_tool(self):
        for command in COMMANDS:
            with self.subTest(command):
                self.assertTrue(os.access(self.bin / command, os.X_OK))
        self.assertEqual(sorted(path.name for path in self.bin.iterdir()), sorted(COMMANDS))
        share = self.prefix / "share"
        for installed in ("actors_graph/python/graph_files.py", "man/man1/actors_graph.1",
                          "doc/actors_graph/README.md", "doc/actors_graph/docs/how-it-works.md",
                          "doc/actors_graph/docs/converters.md", "doc/actors_graph/docs/benchmarks.md"):
            with self.subTest(installed):
                self.assertTrue((share / installed).is_file())
        for name in SAMPLE:
            with self.subTest(name):
                self.assertEqual((share / "actors_graph" / "data_actor_graph" / name).read_bytes(),
                                 (SOURCE / "data" / "data_actor_graph" / name).read_bytes())

    def test_installed_tools_work_from_anywhere(self):
        (self.dir / "casts.txt").write_bytes(b"Dune Wake (1987)/Pell Amar/Orla Finch\n")
        collection = self.dir / "collection"
        converted = self.run_installed("cast_lists_to_graph", "casts.txt",
                                       "--out", str(collection / "data" / "data_actor_graph"), cwd=self.dir)
        self.assertEqual(converted.returncode, 0, converted.stderr)
        (collection / "run").mkdir()
        ranked = self.run_installed("actors_graph", "res", cwd=collection / "run")
        self.assertEqual(ranked.returncode, 0, ranked.stderr)
        self.assertEqual(sorted((collection / "run" / "res_h.txt").read_bytes().splitlines()),
                         [b"0\tPell Amar\t1", b"1\tOrla Finch\t1"])
        generated = self.run_installed("gen_graph", "--out", str(self.dir / "generated"), "--actors", "10",
                                       cwd=self.dir)
        self.assertEqual(generated.returncode, 0, generated.stderr)
        for cache in self.prefix.rglob("__pycache__"):
            self.fail(f"{cache} left by a converter")

    def test_a_converter_run_through_a_link_finds_its_module(self):
        links = self.dir / "links"
        links.mkdir()
        (links / "pairs_to_graph").symlink_to(self.bin / "pairs_to_graph")
        (self.dir / "pairs.tsv").write_bytes(b"Dune Wake\tPell Amar\nDune Wake\tOrla Finch\n")
        converted = self.run_installed("pairs_to_graph", "pairs.tsv", "--out", "graph", cwd=self.dir, on_path=links)
        self.assertEqual(converted.returncode, 0, converted.stderr)
        self.assertEqual((self.dir / "graph" / "Attori.txt").read_bytes(), b"0\tPell Amar\n1\tOrla Finch\n")

    def test_the_program_ranks_the_installed_sample(self):
        sample = self.prefix / "share" / "actors_graph" / "data_actor_graph"
        ranked = self.run_installed("actors_graph", "--quiet", "--data", str(sample), "sample", cwd=self.dir)
        self.assertEqual(ranked.returncode, 0, ranked.stderr)
        for suffix in ("_c.txt", "_h.txt"):
            with self.subTest(suffix):
                self.assertEqual(len((self.dir / f"sample{suffix}").read_bytes().splitlines()), 100)

    def test_the_manual_page_tells_every_option_and_status(self):
        page = (self.prefix / "share" / "man" / "man1" / "actors_graph.1").read_text()
        self.assertNotIn("@ACTORS_GRAPH", page)
        self.assertIn(str(self.prefix / "share" / "actors_graph" / "data_actor_graph"), page)
        shown = self.run_installed("actors_graph", "--help", cwd=self.dir)
        help_options = options_in(shown.stdout.decode()) - {"--"}
        self.assertEqual(options_in(" ".join(entries_of_section(page, "OPTIONS"))), help_options)
        readme = (self.prefix / "share" / "doc" / "actors_graph" / "README.md").read_text()
        status_table = readme.split("\n## Exit status", 1)[1].split("\n## ", 1)[0]
        readme_statuses = set(re.findall(r"^\| (\d+(?:, \d+)*) \|", status_table, re.MULTILINE))
        self.assertEqual({status.replace(" ", "") for status in readme_statuses},
                         {re.sub(r"[^\d,]", "", entry) for entry in entries_of_section(page, "EXIT STATUS")})
        if shutil.which("groff"):
            checked = subprocess.run(["groff", "-man", "-ww", "-z"], input=page.encode(), capture_output=True)
            self.assertEqual(checked.stderr, b"")


if __name__ == "__main__":
    cmake, build_dir = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
