# tests/python/test_signals.py — a signal while the run idles: the wait for
# window messages wakes, the signal's Python handler runs at once, and an
# error it raises (KeyboardInterrupt for Ctrl+C) ends the run like any error
# of a callback, after every window is closed.
import os
import signal
import socket
import threading
import time

import pytest

import _orvalume as ov

# The run falls back on a callback this late; a signal handled before it
# was handled while the loop slept.
SAFETY_NET = 10.0
PROMPTLY = 3.0


@pytest.fixture
def sigint():
    previous = signal.getsignal(signal.SIGINT)
    yield
    signal.signal(signal.SIGINT, previous)


def send_sigint_soon(sent):
    def send():
        sent.append(time.monotonic())
        os.kill(os.getpid(), signal.SIGINT)
    timer = threading.Timer(0.2, send)
    timer.start()
    return timer


def test_ctrl_c_ends_an_idle_run_with_keyboard_interrupt(ctl, sigint):
    signal.signal(signal.SIGINT, signal.default_int_handler)
    app = ov.App()
    app.add_window(lambda: None, "second")
    app.set_timeout(SAFETY_NET, ctl.close_all)
    sent = []
    timer = send_sigint_soon(sent)
    with pytest.raises(KeyboardInterrupt):
        app.run()
    timer.join()
    assert time.monotonic() - sent[0] < PROMPTLY
    assert ctl.window_count() == 0


def test_a_handler_that_returns_runs_at_once_and_the_run_goes_on(ctl, sigint):
    handled = []

    def handler(signum, frame):
        handled.append(time.monotonic())
        ctl.close_all()

    signal.signal(signal.SIGINT, handler)
    app = ov.App()
    app.set_timeout(SAFETY_NET, ctl.close_all)
    sent = []
    timer = send_sigint_soon(sent)
    assert app.run() == 0
    timer.join()
    assert len(handled) == 1 and handled[0] - sent[0] < PROMPTLY


def test_the_programs_wakeup_fd_is_kept_outside_the_waits(ctl):
    ours, other_end = socket.socketpair()
    ours.setblocking(False)
    previous = signal.set_wakeup_fd(ours.fileno())
    try:
        seen = []
        app = ov.App()

        def look():
            # Replaced with itself: reads the current one.
            seen.append(signal.set_wakeup_fd(ours.fileno()))
            ctl.close_all()

        app.set_timeout(0.05, look)
        assert app.run() == 0
        assert seen == [ours.fileno()]
        assert signal.set_wakeup_fd(-1) == ours.fileno()
    finally:
        signal.set_wakeup_fd(previous)
        ours.close()
        other_end.close()
