#!/usr/bin/env python3
"""Runs stopped by SIGINT or SIGTERM, as a user stops them, with the result
files of an earlier run in place: stopped during the closeness ranking, both
older files stay as they were; stopped during the harmonic ranking, only the
new closeness file is left. Never a file in part, a temporary file left over,
or a pair of files from two runs; the process ends by the signal.

The program is held in the ranking wanted by a pipe for standard output that
is no longer read: its workers block on their next lines.

Usage: interruption_test.py ACTORS_GRAPH GEN_GRAPH
"""
import fcntl
import os
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

# Identifiers that are multiples of 12 make the runs deterministic, so the new
# closeness file can be compared with that of a complete run.
ACTORS = 12000
OLDER = {"res_c.txt": b"an older closeness file\n", "res_h.txt": b"an older harmonic file\n"}

program = gen_graph = None
workspace = None
complete = {}  # the result files of a complete run, by suffix


def start(run_dir):
    process = subprocess.Popen([program, "res"], cwd=run_dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    fcntl.fcntl(process.stdout.fileno(), fcntl.F_SETPIPE_SZ, 4096)
    return process


def stopped_in(label, signal_number, run_dir):
    """The program's status once signal_number stopped it in the ranking whose
    progress lines hold label (b"CC:" or b"HC:")."""
    process = start(run_dir)
    try:
        for line in process.stdout:
            if label in line:
                break
        process.send_signal(signal_number)
        process.wait(timeout=60)
    finally:
        process.kill()
        process.stdout.close()
        process.stderr.close()
    return process.returncode


def setUpModule():
    global workspace
    workspace = tempfile.TemporaryDirectory()
    data = Path(workspace.name) / "data" / "data_actor_graph"
    subprocess.run([gen_graph, "--out", str(data), "--actors", str(ACTORS), "--seed", "7", "--mult12"],
                   check=True, stdout=subprocess.DEVNULL)
    reference = Path(workspace.name) / "complete"
    reference.mkdir()
    subprocess.run([program, "res"], cwd=reference, check=True, stdout=subprocess.DEVNULL)
    for name in OLDER:
        complete[name] = (reference / name).read_bytes()


def tearDownModule():
    workspace.cleanup()


class Interrupted(unittest.TestCase):
    def run_dir_with_older_files(self, name):
        run_dir = Path(workspace.name) / name
        run_dir.mkdir()
        for file_name, text in OLDER.items():
            (run_dir / file_name).write_bytes(text)
        return run_dir

    def test_stopped_during_a_ranking(self):
        cases = [
            ("closeness", b"\tCC: ", OLDER),
            ("harmonic", b"\tHC: ", {"res_c.txt": None}),  # None: the complete run's file
        ]
        for ranking, label, left in cases:
            for signal_number in (signal.SIGINT, signal.SIGTERM):
                with self.subTest(ranking=ranking, signal=signal_number.name):
                    run_dir = self.run_dir_with_older_files(f"{ranking}-{signal_number.name}")
                    self.assertEqual(stopped_in(label, signal_number, run_dir), -signal_number)
                    self.assertEqual(sorted(os.listdir(run_dir)), sorted(left))
                    for name, text in left.items():
                        self.assertEqual((run_dir / name).read_bytes(), text or complete[name], name)


if __name__ == "__main__":
    program, gen_graph = (os.path.abspath(path) for path in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1])
