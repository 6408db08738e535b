# tests/python/test_refused_calls.py — a call that refuses one of its arguments
# raises before it changes anything: what the App, the search list or a widget
# showed before the call, it shows after it.
import ctypes
import types

import pytest

import _orvalume as ov
from conftest import wct
from picture_files import png

NOT_UTF8 = b"\xff"


def tray(ctx):
    """What the App's next run shows in the notification area."""
    seen = {}

    def look():
        seen["icons"] = wct.wct_tray_count()
        if seen["icons"]:
            tip = ctypes.create_string_buffer(256)
            wct.wct_tray_tooltip(0, tip, len(tip))
            seen["tooltip"], seen["stock"] = tip.value.decode(), wct.wct_tray_icon_is_stock(0)

    ctx.run(ctx.app, look)
    return seen


def window_icon(ctx):
    """The size of the icon of window 0 in the App's next run."""
    seen = []

    def look():
        width, height = ctypes.c_int(), ctypes.c_int()
        found = wct.wct_get_icon(wct.wct_window_at(0), ctypes.byref(width), ctypes.byref(height))
        seen.append((width.value, height.value) if found else None)

    ctx.run(ctx.app, look)
    return seen[0]


def lookups(ctx):
    return ov.resource_paths(), ov.resolve_resource("a.png")


def picture(ctx):
    return ctx.image.source, ctx.image.width, ctx.image.height


@pytest.fixture
def ctx(app_after_run, run_then_close, tmp_path):
    (tmp_path / "a.png").write_bytes(png(4, 3))
    image = ov.Image()
    image.set_size(0, 0)  # takes the size of each picture it shows
    yield types.SimpleNamespace(app=app_after_run, run=run_then_close, folder=str(tmp_path),
                                png=str(tmp_path / "a.png"), image=image)
    ov.clear_resource_paths()


@pytest.mark.parametrize("prepare, refused, observe", [
    (lambda c: c.app.enable_tray(c.png, "before"), lambda c: c.app.enable_tray(NOT_UTF8, "after"), tray),
    (lambda c: None, lambda c: c.app.enable_tray(NOT_UTF8), tray),
    (lambda c: c.app.set_icon(c.png), lambda c: c.app.set_icon(NOT_UTF8), window_icon),
    (lambda c: ov.add_resource_path(c.folder), lambda c: ov.add_resource_path(NOT_UTF8), lookups),
    (lambda c: c.image.set_source(c.png), lambda c: c.image.set_source(NOT_UTF8), picture),
], ids=["tray", "no tray", "window icon", "search list", "image source"])
def test_a_refused_name_changes_nothing(ctx, prepare, refused, observe):
    prepare(ctx)
    before = observe(ctx)
    with pytest.raises(RuntimeError, match="Cannot convert character sequence"):
        refused(ctx)
    assert observe(ctx) == before


def test_a_refused_image_takes_no_widget_id(app_after_run):
    first = int(ov.Label().id.removeprefix("ov-"))
    with pytest.raises(RuntimeError, match="Cannot convert character sequence"):
        ov.Image(NOT_UTF8)
    assert ov.Label().id == f"ov-{first + 1}"
