# tests/e2e/support.py — what the end-to-end tests share: a program under
# test read line by line, xdotool, and screenshots of the X screen.
import os
import queue
import subprocess
import threading
import time

SCREEN_W, SCREEN_H = 1280, 1024


class Program:
    """A program under test whose standard output is read line by line."""

    def __init__(self, argv, display, extra_env=None):
        env = dict(os.environ, DISPLAY=display)
        env.update(extra_env or {})
        self.proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True,
                                     encoding="utf-8")
        self.lines = []
        self._eof = False
        self._queue = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self._queue.put(line.rstrip("\n"))
        self._queue.put(None)

    def _drain(self, wait):
        """Takes one line (waiting up to `wait`); False at the end of output or on timeout."""
        if self._eof:
            return False
        try:
            line = self._queue.get(timeout=wait)
        except queue.Empty:
            return False
        if line is None:
            self._eof = True
            return False
        self.lines.append(line)
        return True

    def wait_for(self, predicate, timeout=10.0, what="a line"):
        """The first line (from the start of the run) that satisfies predicate."""
        deadline = time.monotonic() + timeout
        checked = 0
        while True:
            for line in self.lines[checked:]:
                if predicate(line):
                    return line
            checked = len(self.lines)
            left = deadline - time.monotonic()
            if left <= 0 or (not self._drain(min(left, 0.2)) and self._eof):
                raise AssertionError(f"no {what}; output so far: {self.lines[-40:]}; stderr: {self.stderr_tail()}")

    def wait_line(self, prefix, timeout=10.0):
        return self.wait_for(lambda l: l.startswith(prefix), timeout, what=repr(prefix))

    def lines_from(self, start):
        while self._drain(0.05):
            pass
        return self.lines[start:]

    def settle(self, seconds=0.3):
        """Reads what the program printed within `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self._drain(0.05)

    def exit_code(self, timeout=10.0):
        return self.proc.wait(timeout)

    def stderr_tail(self):
        if self.proc.poll() is None:
            return "(running)"
        return self.proc.stderr.read()[-800:]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def xdotool(display, *args):
    result = subprocess.run(["xdotool", *map(str, args)], env=dict(os.environ, DISPLAY=display),
                            capture_output=True, text=True, timeout=20)
    if result.returncode != 0:
        raise AssertionError(f"xdotool {args} failed: {result.stderr}")
    return result.stdout.strip()


def screenshot(display):
    """The root window as rows of (r, g, b), via ImageMagick's import."""
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                         env=dict(os.environ, DISPLAY=display), capture_output=True, timeout=20, check=True).stdout
    assert len(raw) == SCREEN_W * SCREEN_H * 3, len(raw)

    class Shot:
        def pixel(self, x, y):
            i = (y * SCREEN_W + x) * 3
            return tuple(raw[i:i + 3])

    return Shot()
