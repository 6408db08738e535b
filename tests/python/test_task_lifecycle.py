# tests/python/test_task_lifecycle.py — background tasks over the life of a
# program: the interpreter's exit waits for running tasks, finished tasks are
# released while their App lives, and a task's error is reported.
import subprocess
import sys
import textwrap
import threading

import pytest

import _orvalume as ov

# A program on the headless backend whose window closes while its task is
# still running Python code; the task then writes LINES lines to the file
# named by its first argument. {app} declares the App and starts the run.
PROGRAM = textwrap.dedent("""\
    import ctypes, sys, threading, time
    import _orvalume as ov

    lib = ctypes.CDLL(ov.__file__)
    lib.wct_use_headless()
    lib.wct_window_at.restype = ctypes.c_void_p
    lib.wct_close.argtypes = [ctypes.c_void_p]
    started = threading.Event()

    def task():
        started.set()
        end, n = time.monotonic() + 0.3, 0
        while time.monotonic() < end:  # pure Python: it needs the interpreter lock
            n += 1
        with open(sys.argv[1], "w") as out:
            for i in range({lines}):
                out.write("line %d\\n" % i)

    def close_when_started():
        if started.is_set():
            lib.wct_close(lib.wct_window_at(0))

    {app}
    """)

LINES = 1000

APPS = {
    "module-level App": """\
app = ov.App()
app.run_async(task)
app.set_interval(0.01, close_when_started)
app.run()""",
    "App local to a function": """\
def main():
    app = ov.App()
    app.run_async(task)
    app.set_interval(0.01, close_when_started)
    app.run()
main()""",
    # The interval refers to the App: only the collector frees it, at exit.
    "App local to a function, in a cycle": """\
def main():
    app = ov.App()
    app.run_async(task)
    app.set_interval(0.01, lambda: (app.set_title("x"), close_when_started()))
    app.run()
main()""",
}


def run_program(tmp_path, source):
    script = tmp_path / "program.py"
    script.write_text(source)
    out = tmp_path / "out.txt"
    result = subprocess.run([sys.executable, str(script), str(out)], capture_output=True, text=True, timeout=60)
    return result, out


@pytest.mark.parametrize("case", list(APPS))
def test_the_exit_waits_for_a_task_that_still_runs(tmp_path, case):
    result, out = run_program(tmp_path, PROGRAM.format(lines=LINES, app=APPS[case]))
    assert result.returncode == 0, result.stderr
    assert "Fatal" not in result.stderr and "Traceback" not in result.stderr, result.stderr
    assert out.read_text().splitlines() == ["line %d" % i for i in range(LINES)]


def test_tasks_started_while_the_exit_waits_finish_and_later_ones_are_refused(tmp_path):
    source = textwrap.dedent("""\
        import atexit, sys, time

        def late():
            try:
                app.run_async(lambda: None)
            except RuntimeError as error:
                print("refused:", error)

        atexit.register(late)  # before the import: runs after the module's exit wait
        import _orvalume as ov

        def second():
            time.sleep(0.2)
            with open(sys.argv[1], "w") as out:
                out.write("second")

        def first():
            time.sleep(0.1)
            app.run_async(second)  # while the exit already waits

        app = ov.App()
        app.run_async(first)
        """)
    result, out = run_program(tmp_path, source)
    assert result.returncode == 0, result.stderr
    assert result.stdout == "refused: can't start a background task at interpreter shutdown\n"
    assert out.read_text() == "second"


def proc_status(key):
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    raise KeyError(key)


def mapping_count():
    with open("/proc/self/maps") as maps:
        return sum(1 for _ in maps)


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="reads /proc")
def test_a_hundred_thousand_sequential_tasks_keep_threads_and_memory_flat():
    app = ov.App()
    ran = threading.Event()
    threads_before = proc_status("Threads")
    samples = []  # (tasks so far, resident kB, mappings)
    for i in range(1, 100_001):
        ran.clear()
        app.run_async(ran.set)
        assert ran.wait(10.0)
        if i % 1000 == 0:
            # A thread kept per finished task would add a thousand threads
            # (and their stacks' mappings) between samples. Threads whose
            # tasks are done but that are still exiting are counted too: each
            # one that ends joins the one before it, so on a loaded machine
            # a run of them can be alive at once.
            assert proc_status("Threads") - threads_before <= 250
            samples.append((i, proc_status("VmRSS"), mapping_count()))
            assert samples[-1][2] - samples[0][2] <= 600, samples[-1]
    (_, rss_early, _), (_, rss_late, _) = samples[9], samples[-1]
    assert rss_late - rss_early <= 32 * 1024, (rss_early, rss_late)  # kB; kept threads would cost hundreds of MB


class Boom(Exception):
    pass


def test_a_failing_task_is_reported_like_an_error_of_a_thread(ctl, monkeypatch):
    reports = []
    reported = threading.Event()

    def hook(args):
        reports.append((args.exc_type, args.exc_value, args.exc_traceback is not None, args.thread))
        reported.set()

    monkeypatch.setattr(threading, "excepthook", hook)
    error = Boom("from the task")

    def task():
        raise error

    app = ov.App()
    seen = []
    app.run_async(task, on_done=lambda: seen.append("failed task's completion"))
    assert reported.wait(5.0)
    assert reports == [(Boom, error, True, None)]
    # The App keeps working, and the failed task's completion never runs.
    app.run_async(lambda: None, on_done=lambda: (seen.append("done"), ctl.close_all()))
    app.set_timeout(10.0, ctl.close_all)  # a safety net against a hang
    assert app.run() == 0
    assert seen == ["done"] and len(reports) == 1

    # A hook that fails in turn: its own error goes to sys.unraisablehook.
    unraisable = []
    hook_error = RuntimeError("the hook fails")
    monkeypatch.setattr(threading, "excepthook", lambda args: (_ for _ in ()).throw(hook_error))
    monkeypatch.setattr(sys, "unraisablehook", lambda args: (unraisable.append(args.exc_value), reported.set()))
    reported.clear()
    app.run_async(task)
    assert reported.wait(5.0)
    assert unraisable == [hook_error]
