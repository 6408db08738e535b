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


def interrupt_idle_run(app):
    """Runs `app` while SIGINT comes; the run must end with KeyboardInterrupt promptly."""
    sent = []
    timer = send_sigint_soon(sent)
    with pytest.raises(KeyboardInterrupt):
        app.run()
    timer.join()
    assert time.monotonic() - sent[0] < PROMPTLY


def test_ctrl_c_ends_an_idle_run_with_keyboard_interrupt(ctl, sigint):
    signal.signal(signal.SIGINT, signal.default_int_handler)
    app = ov.App()
    app.add_window(lambda: None, "second")
    app.set_timeout(SAFETY_NET, ctl.close_all)
    interrupt_idle_run(app)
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


def current_wakeup_fd():
    fd = signal.set_wakeup_fd(-1)
    signal.set_wakeup_fd(fd)
    return fd


@pytest.fixture
def wakeup_fds():
    """Two non-blocking sockets for the program's own wakeup fd; none set
    before the test, and none left set after it."""
    pairs = [socket.socketpair() for _ in range(2)]
    for first, _ in pairs:
        first.setblocking(False)
    previous = signal.set_wakeup_fd(-1)
    yield [first for first, _ in pairs]
    signal.set_wakeup_fd(previous)
    for pair in pairs:
        for end in pair:
            end.close()


# (the program's fd before the run, what a callback does to it, the fd set after the run);
# fds are indices into `wakeup_fds`, None is "no fd".
WAKEUP_FD_CASES = {
    "the program's fd comes back": (0, None, 0),
    "none before, none after": (None, None, None),
    "one set during the run stays": (None, ("set", 1), 1),
    "one replacing the program's stays": (0, ("set", 1), 1),
    "the program's closed during the run: none": (0, ("close", 0), None),
}


@pytest.mark.parametrize("before, during, after", WAKEUP_FD_CASES.values(), ids=WAKEUP_FD_CASES.keys())
def test_the_run_arms_its_own_wakeup_fd_once_and_leaves_the_programs_choice(ctl, wakeup_fds, before, during,
                                                                            after):
    numbers = [sock.fileno() for sock in wakeup_fds]  # kept: a closed socket forgets its number

    def fd(index):
        return -1 if index is None else numbers[index]

    signal.set_wakeup_fd(fd(before))
    armed = []
    app = ov.App()

    def look():
        # The run's own fd is armed all through the run, not only while it
        # sleeps: callbacks see it in place of the program's.
        armed.append(current_wakeup_fd())
        if during:
            action, index = during
            if action == "set":
                signal.set_wakeup_fd(fd(index))
            else:
                wakeup_fds[index].close()
        ctl.close_all()

    app.set_timeout(0.05, look)
    assert app.run() == 0
    assert armed[0] not in [-1] + numbers
    assert current_wakeup_fd() == fd(after)


def test_ctrl_c_still_ends_an_idle_run_after_the_program_took_the_wakeup_fd(ctl, sigint, wakeup_fds):
    signal.signal(signal.SIGINT, signal.default_int_handler)
    app = ov.App()
    app.set_timeout(0.05, lambda: signal.set_wakeup_fd(wakeup_fds[0].fileno()))
    app.set_timeout(SAFETY_NET, ctl.close_all)
    interrupt_idle_run(app)
    assert current_wakeup_fd() == wakeup_fds[0].fileno()
