"""A converter stopped by a signal while it writes its three files: the
last partial file is a FIFO made under the child's own PID, so the converter
waits in its open with the other two written, and the signal comes then."""

import os
import signal
import subprocess
import time
from pathlib import Path


def waits_for_a_reader(process):
    """Whether process waits in the open of a FIFO."""
    return Path(f"/proc/{process.pid}/wchan").read_text() == "wait_for_partner"


def stop_while_writing(command, cwd, out, files, stop):
    """Runs command in cwd, writing files into out, and stops it by the signal
    stop once all the partial files stand. Returns (status, standard error,
    whether every partial file stood when the signal came)."""
    def fifo_for_the_last_file():
        os.mkfifo(Path(out) / f"{files[-1]}.partial-{os.getpid()}")
    running = subprocess.Popen(command, cwd=cwd, stderr=subprocess.PIPE, preexec_fn=fifo_for_the_last_file)
    partial = [Path(out) / f"{name}.partial-{running.pid}" for name in files]
    while not waits_for_a_reader(running) and running.poll() is None:
        time.sleep(0.001)
    all_stood = all(path.exists() for path in partial)
    running.send_signal(stop)
    _, stderr = running.communicate()
    return running.returncode, stderr.decode(), all_stood


def stopped_text(tool, stop):
    return f"{tool}: stopped ({signal.strsignal(stop)})\n"
