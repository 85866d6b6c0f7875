#!/usr/bin/env python3
"""Runs stopped by SIGINT, SIGTERM, SIGHUP or SIGPIPE, as a user or a closed
terminal stops them, with the result files of an earlier run in place:
stopped during the closeness ranking, both older files stay as they were;
stopped during the harmonic ranking, only the new closeness file is left.
Never a file in part, a temporary file left over, or a pair of files from two
runs, also when stopped at each step of replacing them; the process ends by
the signal. A second run into the same files, while the first ranks, stops at
once with status 6. A run started with standard input and error closed has
them on /dev/null, not on a file of its own such as the lock file.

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

STOPPING = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGPIPE)

program = gen_graph = None
workspace = None
complete = {}  # the result files of a complete run, by suffix


def start(run_dir, closing=()):
    """The program held in its rankings, started with the descriptors in
    closing closed."""
    def in_the_child():
        signal.signal(signal.SIGINT, signal.SIG_DFL)
        for fd in closing:
            os.close(fd)

    # The pipe is made small before the program writes to it: once it holds
    # more than the new size, it can no longer be shrunk (EBUSY).
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 4096)
    process = subprocess.Popen([program, "res"], cwd=run_dir, stdout=write_end, stderr=subprocess.PIPE,
                               preexec_fn=in_the_child)
    os.close(write_end)
    process.stdout = os.fdopen(read_end, "rb")
    return process


def held_by(pid, fd):
    """What the descriptor fd of process pid is open on, or None."""
    try:
        return os.readlink(f"/proc/{pid}/fd/{fd}")
    except FileNotFoundError:
        return None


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
            for signal_number in STOPPING:
                with self.subTest(ranking=ranking, signal=signal_number.name):
                    run_dir = self.run_dir_with_older_files(f"{ranking}-{signal_number.name}")
                    self.assertEqual(stopped_in(label, signal_number, run_dir), -signal_number)
                    self.assertEqual(sorted(os.listdir(run_dir)), sorted(left))
                    for name, text in left.items():
                        self.assertEqual((run_dir / name).read_bytes(), text or complete[name], name)


    def test_stopped_at_each_step_of_the_replacement(self):
        """The signal follows each step as soon as the folder shows it."""
        steps = {
            "closeness temporary written": lambda names, c: any(n.startswith("res_c.txt.tmp") for n in names),
            "older harmonic file removed": lambda names, c: "res_h.txt" not in names,
            "new closeness file in place": lambda names, c: c == complete["res_c.txt"],
            "harmonic temporary written": lambda names, c: any(n.startswith("res_h.txt.tmp") for n in names),
        }
        for step, reached in steps.items():
            for signal_number in STOPPING:
                with self.subTest(step=step, signal=signal_number.name):
                    run_dir = self.run_dir_with_older_files(f"{step}-{signal_number.name}".replace(" ", "-"))
                    status = stopped_at(reached, signal_number, run_dir)
                    self.assertIn(status, (-signal_number, 0))
                    names = sorted(os.listdir(run_dir))
                    self.assertTrue(set(names) <= set(OLDER), names)  # no temporary, no lock file
                    files = {name: (run_dir / name).read_bytes() for name in names}
                    if files.get("res_c.txt") == complete["res_c.txt"]:
                        self.assertIn(files.get("res_h.txt"), (None, complete["res_h.txt"]))
                    else:
                        self.assertEqual(files.get("res_c.txt"), OLDER["res_c.txt"])

    def test_a_second_run_into_the_same_files_stops_at_once(self):
        run_dir = self.run_dir_with_older_files("second-run")
        first = start(run_dir)
        try:
            for line in first.stdout:
                if b"\tCC: " in line:
                    break
            second = subprocess.run([program, "res"], cwd=run_dir, capture_output=True, timeout=60)
        finally:
            first.kill()
            first.wait()
            first.stdout.close()
            first.stderr.close()
        self.assertEqual(second.returncode, 6)
        self.assertEqual(second.stderr, b"Another run is writing res_c.txt and res_h.txt: this one stops\n")
        self.assertEqual(second.stdout, b"")
        for name, text in OLDER.items():
            self.assertEqual((run_dir / name).read_bytes(), text, name)

    def test_descriptors_closed_at_start_are_held_by_dev_null(self):
        run_dir = self.run_dir_with_older_files("closed-descriptors")
        process = start(run_dir, closing=(0, 2))
        try:
            for line in process.stdout:
                if b"\tCC: " in line:
                    break
            held = {fd: held_by(process.pid, fd) for fd in (0, 2)}
            lock_text = (run_dir / "res.lock").read_bytes()
        finally:
            process.kill()
            process.wait()
            process.stdout.close()
            process.stderr.close()
        self.assertEqual(held, {0: "/dev/null", 2: "/dev/null"})
        self.assertEqual(lock_text, b"actors_graph run lock\n")


def stopped_at(reached, signal_number, run_dir):
    """The program's status once signal_number stopped it as soon as
    reached(names in run_dir, bytes of res_c.txt) held."""
    process = subprocess.Popen([program, "res"], cwd=run_dir, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    try:
        while process.poll() is None:
            names = os.listdir(run_dir)
            try:
                closeness = (run_dir / "res_c.txt").read_bytes()
            except FileNotFoundError:
                closeness = None
            if reached(names, closeness):
                process.send_signal(signal_number)
                break
        process.wait(timeout=60)
    finally:
        process.kill()
    return process.returncode


if __name__ == "__main__":
    program, gen_graph = (os.path.abspath(path) for path in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1])
