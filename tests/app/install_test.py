#!/usr/bin/env python3
"""cmake --install into a fresh prefix, then the installed tools used as any
command on PATH: a converter (which must still find its shared module) and
the program on what it wrote.

Usage: install_test.py CMAKE BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

COMMANDS = ("actors_graph", "gen_graph", "gen_imdb", "imdb_to_graph", "cast_lists_to_graph", "pairs_to_graph")

cmake = build_dir = None


class Installed(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.dir = Path(scratch.name)
        self.bin = self.dir / "prefix" / "bin"
        subprocess.run([cmake, "--install", build_dir, "--prefix", str(self.dir / "prefix")],
                       check=True, capture_output=True)

    def run_installed(self, command, *arguments, cwd):
        path = os.pathsep.join([str(self.bin), os.environ.get("PATH", "")])
        return subprocess.run([command, *arguments], cwd=cwd, capture_output=True, env={**os.environ, "PATH": path})

    def test_every_command_lands_in_bin(self):
        for command in COMMANDS:
            with self.subTest(command):
                self.assertTrue(os.access(self.bin / command, os.X_OK))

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
        self.assertFalse((self.bin / "__pycache__").exists())


if __name__ == "__main__":
    cmake, build_dir = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
