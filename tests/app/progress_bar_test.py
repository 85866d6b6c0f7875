#!/usr/bin/env python3
"""The live progress bar, on real pseudo-terminals (script and tmux), never by
faking isatty: a bar on standard error only when standard error is a terminal
and standard output is not, with standard output unchanged byte for byte.

Usage: progress_bar_test.py ACTORS_GRAPH GEN_GRAPH
"""
import os
import re
import select
import shlex
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

# Big enough for each ranking to last a few redraws, small enough to stay quick.
# Identifiers that are multiples of 12 put every search on one worker, so the
# console text is the same from run to run and can be compared byte for byte.
ACTORS = 12000

FRAME = re.compile(
    rb"\r\x1b\[K\r\n\x1b\[J(closeness|harmonic) (?:\[[#-]+\] )? *(\d+)/(\d+) decided, +(\d+) pruned, "
    rb"\d+:\d\d elapsed, ~(?:\d+:\d\d|\?:\?\?) left\r\x1b\[A"
)
ERASE = rb"\r\x1b\[K\r\n\x1b\[J\r\x1b\[A"

program = gen_graph = None
workspace = None  # the collection: data/data_actor_graph/ and run/
reference = None  # the run with no terminal at all


class Run:
    def __init__(self, status, stdout, stderr):
        self.status, self.stdout, self.stderr = status, stdout, stderr


def run_dir():
    return Path(workspace.name) / "run"


def run_without_terminal(output_name):
    done = subprocess.run([program, output_name], cwd=run_dir(), capture_output=True)
    return Run(done.returncode, done.stdout, done.stderr)


def in_run_dir(shell_tail):
    return f"cd {shlex.quote(str(run_dir()))} && exec {shlex.quote(program)} {shell_tail}"


def run_under_script(shell_tail):
    """Everything the terminal received, and the exit status."""
    done = subprocess.run(["script", "-qfec", in_run_dir(shell_tail), "/dev/null"],
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    return done.returncode, done.stdout


def final_screen(shell_tail, while_running=None, clear_first=False):
    """The lines left on a 100-column tmux screen and in its scrollback once
    the program is done, and its status. while_running(tmux, env), if given,
    is called once the program has started, with the tmux command that
    reaches its pane; clear_first runs `clear` before the program."""
    with tempfile.TemporaryDirectory() as scratch:
        tmux = ["tmux", "-S", os.path.join(scratch, "socket")]
        status_file = os.path.join(scratch, "status")
        # The pane stays open after the program, so its screen can still be
        # read; its shell outlives a Ctrl-C, which the program gets by default.
        pane = (f"trap : INT; {'clear; ' if clear_first else ''}({in_run_dir(shell_tail)}); "
                f"echo $? > {shlex.quote(status_file)}; "
                f"{shlex.join(tmux)} wait-for -S done; sleep 120")
        env = {k: v for k, v in os.environ.items() if k != "TMUX"}
        subprocess.run(tmux + ["new-session", "-d", "-x", "100", "-y", "20", pane], env=env, check=True)
        try:
            if while_running:
                while_running(tmux, env)
            subprocess.run(tmux + ["wait-for", "done"], env=env, check=True, timeout=120)
            screen = subprocess.run(tmux + ["capture-pane", "-p", "-S", "-"], env=env, check=True,
                                    capture_output=True, text=True).stdout
        finally:
            subprocess.run(tmux + ["kill-server"], env=env)
        return int(Path(status_file).read_text()), [line for line in screen.splitlines() if line]


def read_until(fd, marker, timeout=60):
    """Reads the pipe fd until marker has gone by, then leaves it unread."""
    seen, deadline = b"", time.monotonic() + timeout
    while marker not in seen:
        if time.monotonic() > deadline:
            raise TimeoutError(f"no {marker!r} in the console text")
        if select.select([fd], [], [], 1)[0]:
            seen = seen[-len(marker):] + os.read(fd, 65536)


def press_ctrl_c_once_the_bar_shows(tmux, env, timeout=60):
    deadline = time.monotonic() + timeout
    while b" decided, " not in subprocess.run(tmux + ["capture-pane", "-p"], env=env, capture_output=True).stdout:
        if time.monotonic() > deadline:
            raise TimeoutError("no progress bar on the screen")
        time.sleep(0.05)
    subprocess.run(tmux + ["send-keys", "C-c"], env=env, check=True)


def on_terminal(text):
    return text.replace(b"\n", b"\r\n")


def setUpModule():
    global workspace, reference
    workspace = tempfile.TemporaryDirectory()
    data = Path(workspace.name) / "data" / "data_actor_graph"
    subprocess.run([gen_graph, "--out", str(data), "--actors", str(ACTORS), "--seed", "7", "--mult12"],
                   check=True, stdout=subprocess.DEVNULL)
    run_dir().mkdir()
    reference = run_without_terminal("plain")


def tearDownModule():
    workspace.cleanup()


class WithoutABar(unittest.TestCase):
    def test_nothing_extra_when_no_stream_is_a_terminal(self):
        self.assertEqual(reference.status, 0)
        self.assertEqual(reference.stderr, b"")
        self.assertIn(b"HARMONIC CENTRALITY", reference.stdout)

    def test_nothing_extra_when_standard_output_is_the_terminal(self):
        cases = [
            ("both streams on the terminal", "res"),
            ("only standard output on the terminal", "res 2> ../stderr.txt"),
        ]
        for name, shell_tail in cases:
            with self.subTest(name):
                status, terminal = run_under_script(shell_tail)
                self.assertEqual(status, 0)
                self.assertEqual(terminal, on_terminal(reference.stdout))
        self.assertEqual((run_dir() / ".." / "stderr.txt").read_bytes(), b"")


class WithABar(unittest.TestCase):
    def test_bar_per_ranking_then_erased_and_standard_output_unchanged(self):
        status, terminal = run_under_script("res > ../stdout.txt")
        self.assertEqual(status, 0)
        self.assertEqual((run_dir() / ".." / "stdout.txt").read_bytes(), reference.stdout)
        for suffix in ("_c.txt", "_h.txt"):
            self.assertEqual((run_dir() / ("res" + suffix)).read_bytes(),
                             (run_dir() / ("plain" + suffix)).read_bytes())
        # Frames of the closeness run, its erasure, frames of the harmonic run,
        # its erasure, and the line that tells what was written. The harmonic
        # run decides most actors from the levels closeness found, in a few
        # milliseconds: on a loaded host it may end before its bar is drawn.
        outline = FRAME.sub(lambda frame: frame.group(1)[:1].upper(), terminal)
        self.assertRegex(outline, rb"^C+" + ERASE + rb"(H+" + ERASE + rb")?" +
                         rb"Wrote res_c\.txt and res_h\.txt in [0-9.]+ s\r\n$")
        for label in (b"closeness", b"harmonic"):
            frames = [m for m in FRAME.finditer(terminal) if m.group(1) == label]
            decided = [int(m.group(2)) for m in frames]
            self.assertEqual(decided, sorted(decided))
            for m in frames:
                self.assertEqual(int(m.group(3)), ACTORS)
                self.assertLessEqual(int(m.group(4)), int(m.group(2)))
                self.assertLessEqual(int(m.group(2)), ACTORS)

    def test_rank_leaves_only_its_answers_below_its_bars(self):
        # --rank writes its answers once both runs are done, so its bars may
        # share the terminal with standard output, and must be gone by then.
        answers = subprocess.run([program, "--rank", "0", "--rank", "120"], cwd=run_dir(),
                                 capture_output=True, check=True).stdout
        self.assertRegex(answers, rb"^0 .*: closeness ")
        status, terminal = run_under_script("--rank 0 --rank 120")
        self.assertEqual(status, 0)
        outline = FRAME.sub(lambda frame: frame.group(1)[:1].upper(), terminal)
        self.assertRegex(outline, rb"^(C+" + ERASE + rb")?(H+" + ERASE + rb")?" + re.escape(on_terminal(answers)) + rb"$")

    def test_message_written_during_a_run_keeps_its_own_line(self):
        status, screen = final_screen("no-such-folder/res > ../stdout.txt")
        self.assertEqual(status, 2)
        self.assertEqual(screen[:-1], [
            "Cannot write result files: no-such-folder: No such file or directory",
            "Could not write no-such-folder/res_c.txt: No such file or directory",
            "Could not write no-such-folder/res_h.txt: No such file or directory",
        ])
        self.assertRegex(screen[-1], r"^Wrote no result file in [0-9.]+ s$")

    def test_redraws_leave_no_copy_in_the_scrollback(self):
        # `clear` leaves the cursor at the top-left corner, where clearing
        # below clears the whole screen, which tmux keeps in its scrollback.
        status, screen = final_screen("res > ../stdout.txt", clear_first=True)
        self.assertEqual(status, 0)
        self.assertEqual(len(screen), 1)
        self.assertRegex(screen[0], r"^Wrote res_c\.txt and res_h\.txt in [0-9.]+ s$")

    def test_ctrl_c_erases_the_bar(self):
        # The console goes to a pipe that stops being read once the closeness
        # lines have begun, so the ranking waits, its bar on the screen, for
        # the Ctrl-C.
        with tempfile.TemporaryDirectory() as scratch:
            console = os.path.join(scratch, "console")
            os.mkfifo(console)
            fd = os.open(console, os.O_RDONLY | os.O_NONBLOCK)
            try:
                def stop(tmux, env):
                    read_until(fd, b"\tCC: ")
                    press_ctrl_c_once_the_bar_shows(tmux, env)

                status, screen = final_screen(f"res > {shlex.quote(console)}", stop)
            finally:
                os.close(fd)
        self.assertEqual(status, 128 + signal.SIGINT)
        self.assertEqual(screen, [])


if __name__ == "__main__":
    program, gen_graph = (os.path.abspath(path) for path in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1])
