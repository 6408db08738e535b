# tests/python/test_callbacks.py — Python callables called by the engine: the
# road of their errors, their lifetime, the cycle collector, background tasks.
import gc
import sys
import threading
import weakref

import pytest

import _orvalume as ov
from conftest import center


class Boom(Exception):
    pass


def raiser(error):
    def fail(*args):
        raise error
    return fail


# Each case arms one callback that raises `error` during the run.
ERROR_SOURCES = {
    "click handler": lambda app, ctl, made, error: app.set_timeout(0.02, lambda: ctl.click(*center(made["b"]))),
    "timer": lambda app, ctl, made, error: app.set_timeout(0.02, raiser(error)),
    "interval": lambda app, ctl, made, error: app.set_interval(0.02, raiser(error)),
    "posted task": lambda app, ctl, made, error: app.post(raiser(error)),
    "completion callback": lambda app, ctl, made, error: app.run_async(lambda: None, raiser(error)),
    "subscriber": lambda app, ctl, made, error: (
        made.setdefault("state", ov.StateInt()).subscribe(raiser(error)),
        app.set_timeout(0.02, lambda: made["state"].set(1))),
    "mouse move handler of the wrong arity": lambda app, ctl, made, error: (
        made["b"].on_mouse_move(lambda: None),
        app.set_timeout(0.02, lambda: ctl.lib.wct_mouse_move(ctl.windows()[0], *center(made["b"])))),
}


@pytest.mark.parametrize("source", list(ERROR_SOURCES))
def test_callback_error_leaves_app_run(source, ctl):
    app = ov.App()
    error = Boom(source)
    made = {}

    @app.window
    def build():
        made["b"] = ov.Button("b", on_click=raiser(error))
        ERROR_SOURCES[source](app, ctl, made, error)

    app.set_timeout(5.0, ctl.close_all)  # a safety net: the error should end the run first
    if source == "mouse move handler of the wrong arity":
        with pytest.raises(TypeError):
            app.run()
    else:
        with pytest.raises(Boom) as info:
            app.run()
        assert info.value is error
    assert ctl.window_count() == 0


def test_after_an_error_queued_input_reaches_no_handler(ctl):
    app = ov.App()
    error = Boom("a")
    ran = []
    made = {}

    @app.window
    def build():
        made["a"] = ov.Button("a", on_click=raiser(error))
        made["b"] = ov.Button("b", on_click=lambda: ran.append("b"))

    app.on_shortcut("F5", lambda: ran.append("shortcut"))

    def queue_input():
        # All queued at once: the click on b and the key wait behind a's click.
        ctl.click(*center(made["a"]))
        ctl.click(*center(made["b"]))
        ctl.lib.wct_key(ctl.windows()[0], 0x74, 1)

    app.set_timeout(0.02, queue_input)
    app.set_timeout(5.0, ctl.close_all)  # a safety net
    with pytest.raises(Boom) as info:
        app.run()
    assert info.value is error
    assert ran == []
    assert ctl.window_count() == 0


def test_only_the_first_of_two_errors_is_raised(ctl):
    app = ov.App()
    first, second = Boom("first"), Boom("second")
    app.post(raiser(first))
    app.post(raiser(second))
    with pytest.raises(Boom) as info:
        app.run()
    assert info.value is first


def test_build_function_error_opens_no_window(ctl):
    app = ov.App()
    error = Boom("build")
    opened = []
    app.window(raiser(error))
    app.set_timeout(0, lambda: opened.append(ctl.window_count()))
    with pytest.raises(Boom) as info:
        app.run()
    assert info.value is error and opened == [] and ctl.window_count() == 0


def test_sys_exit_in_a_handler_raises_system_exit(ctl):
    app = ov.App()
    app.set_timeout(0.01, lambda: sys.exit(0))
    with pytest.raises(SystemExit) as info:
        app.run()
    assert info.value.code == 0 and ctl.window_count() == 0


def test_subscriber_errors_reach_the_caller_of_set():
    state = ov.StateInt()
    calls = []
    state.subscribe(calls.append)
    state.subscribe(raiser(Boom("sub")))
    state.subscribe(calls.append)
    with pytest.raises(Boom):
        state.set(5)
    assert state.get() == 5 and calls == [5]
    with pytest.raises(Boom):
        state.set(5)  # an unchanged value notifies again
    text = ov.StateString()
    text.subscribe(calls.append)
    with pytest.raises(UnicodeDecodeError):
        text.set(b"\xff")
    assert calls == [5, 5]


def test_background_task_runs_python_while_the_ui_thread_waits(run_then_close, ctl, monkeypatch):
    app = ov.App()
    seen = {}
    reported = []
    monkeypatch.setattr(threading, "excepthook", lambda args: reported.append(args.exc_value))

    def task():
        # Pure Python work: it needs the interpreter lock for a good while.
        seen["sum"] = sum(range(200_000))
        seen["thread"] = threading.get_ident()

    def done():
        seen["done_thread"] = threading.get_ident()
        ctl.close_all()

    app.run_async(task, on_done=done)
    failure = Boom("reported, not raised")
    app.run_async(raiser(failure), on_done=lambda: seen.setdefault("bad", True))
    app.set_timeout(10.0, ctl.close_all)  # safety net against a hang
    assert app.run() == 0
    assert seen["sum"] == sum(range(200_000))
    assert seen["thread"] != threading.get_ident() == seen["done_thread"]
    assert "bad" not in seen
    del app  # waits for the failing task, which has been reported by then
    assert reported == [failure]


def test_dropping_an_app_waits_for_a_task_running_python():
    app = ov.App()
    finished = []
    started = threading.Event()

    def task():
        started.set()
        total = 0
        for i in range(300_000):
            total += i
        finished.append(total)

    app.run_async(task)
    started.wait()
    del app  # waits for the task without holding the interpreter lock
    assert finished == [sum(range(300_000))]


def test_replacing_a_handler_releases_its_callable(run_then_close):
    class Handler:
        def __call__(self, *args):
            pass

    app = ov.App()
    made = {}
    app.window(lambda: made.setdefault("w", ov.Label("x")))
    run_then_close(app)
    handler = Handler()
    ref = weakref.ref(handler)
    made["w"].on_hover(handler)
    del handler
    assert ref() is not None
    made["w"].on_hover(lambda hovered: None)
    assert ref() is None

    # A one-shot timer lets go of its callable once it has fired.
    timer = Handler()
    timer_ref = weakref.ref(timer)
    app.set_timeout(0.0, timer)
    del timer
    run_then_close(app)
    assert timer_ref() is None


class Fancy(ov.Label):
    pass


def test_self_referencing_handlers_are_collected(run_then_close, ctl):
    refs = {}
    clicks = []

    def make_app():
        app = ov.App()
        state = ov.StateInt()
        state.subscribe(lambda v: state.get())
        app.set_interval(100.0, lambda: app.set_title("x"))
        refs["app"], refs["state"] = weakref.ref(app), weakref.ref(state)

        @app.window
        def build():
            button = ov.Button("b", on_click=lambda: clicks.append(button.text))
            refs["button"] = weakref.ref(button)
            box = ov.Container()
            inner = ov.Label("inner")
            inner.on_hover(lambda hovered: box.set_text("seen"))
            del inner  # the label is owned by nothing but the container now
            refs["box"] = weakref.ref(box)
            fancy = Fancy("a Python subclass")
            fancy.on_hover(lambda hovered: fancy.set_text("seen"))
            refs["fancy"] = weakref.ref(fancy)

        # The collector must leave the handlers of a live tree alone.
        run_then_close(app, gc.collect, lambda: ctl.click(*center(refs["button"]())))
        return app

    app = make_app()
    assert clicks == ["b"]
    del app
    # The App is itself in a cycle (its interval refers to it): the first
    # collection frees it and its window trees, which leaves the widgets'
    # own cycles for the next one.
    gc.collect()
    gc.collect()
    assert {name: ref() for name, ref in refs.items()} == dict.fromkeys(refs)


def test_dropped_names_that_are_not_utf16_arrive_with_replacement(run_then_close, ctl):
    app = ov.App()
    received = []
    made = {}

    @app.window
    def build():
        made["b"] = ov.Button("drop here")
        made["b"].on_drop_files(received.append)

    bad = [0x61, 0xD800, 0x62]  # an unpaired high surrogate between a and b
    good = [0x2F, 0x74, 0xE9]
    run_then_close(app, lambda: ctl.drop_utf16(*center(made["b"]), [bad, good]))
    assert received == [["a\ufffdb", "/t\u00e9"]]


def test_handlers_receive_the_event_values(run_then_close, ctl):
    app = ov.App()
    events = []
    made = {}

    @app.window
    def build():
        w = made["w"] = ov.Label("target")
        w.set_focusable(True)
        w.on_hover(lambda hovered: events.append(("hover", hovered)))
        w.on_mouse_move(lambda x, y: events.append(("move", x, y)))
        w.on_mouse_down(lambda x, y: events.append(("down", x, y)))
        w.on_mouse_up(lambda x, y: events.append(("up", x, y)))
        w.on_key_down(lambda vk: events.append(("key", vk)))
        w.on_char(lambda unit: events.append(("char", unit)))
        w.on_mouse_up(lambda x, y: events.append(("up", x, y)) or 42)  # a result is dropped

    def press():
        hwnd = ctl.windows()[0]
        w = made["w"]
        ctl.lib.wct_mouse_move(hwnd, w.x + 3, w.y + 4)
        ctl.lib.wct_mouse_button(hwnd, w.x + 3, w.y + 4, 0, 1)
        ctl.lib.wct_mouse_button(hwnd, w.x + 3, w.y + 4, 0, 0)

    def type_and_leave():
        hwnd = ctl.windows()[0]
        ctl.lib.wct_key(hwnd, 0x70, 1)  # F1: a key without a character
        ctl.lib.wct_key(hwnd, 0x70, 0)
        ctl.lib.wct_char(hwnd, 0xD83D)  # half of a surrogate pair, as it arrives
        ctl.lib.wct_mouse_move(hwnd, 900, 600)

    run_then_close(app, press, type_and_leave)
    x, y = made["w"].x + 3, made["w"].y + 4
    assert events == [("hover", True), ("move", x, y), ("down", x, y), ("up", x, y),
                      ("key", 0x70), ("char", 0xD83D), ("hover", False)]


def test_an_app_runs_again_with_new_trees(run_then_close):
    app = ov.App()
    built = []
    app.window(lambda: built.append(ov.Label(str(len(built)))))
    assert run_then_close(app) == 0
    assert run_then_close(app) == 0
    assert [w.text for w in built] == ["0", "1"] and built[0] is not built[1]


def test_background_tasks_that_refer_to_their_app_make_no_lasting_cycle(ctl, monkeypatch):
    reported = []
    monkeypatch.setattr(threading, "excepthook", lambda args: reported.append(args.exc_type))

    def make_app():
        app = ov.App()
        # The task refers to the App; it has run by the time its completion
        # callback ends the run.
        app.run_async(lambda: app.set_title("from the task"), on_done=ctl.close_all)
        # A failing task keeps its completion callback, which refers to the App.
        app.run_async(raiser(Boom("reported")), on_done=lambda: app.set_title("never"))
        app.set_timeout(10.0, ctl.close_all)  # safety net against a hang
        assert app.run() == 0
        return weakref.ref(app)

    ref = make_app()
    gc.collect()
    assert ref() is None
    assert reported == [Boom]
