# tests/python/test_deep_trees.py — a tree far deeper than any call stack:
# 200,000 nested containers built from Python run frames, take a press, Tab
# and a resize, go through the collector and go away with their App.
import gc
import weakref

import _orvalume as ov

DEPTH = 200_000


class Token:
    pass


def test_nested_containers_run_route_input_lay_out_and_go(run_then_close, ctl):
    app = ov.App()
    token = Token()
    seen = {"clicks": 0}

    @app.window
    def build():
        opened = []
        for _ in range(DEPTH):
            level = ov.Container()
            level.set_size(4, 4)  # every level on the same pixels
            level.set_padding(0)
            level.__enter__()
            opened.append(level)
        leaf = ov.Button("leaf", on_click=lambda: seen.__setitem__("clicks", seen["clicks"] + 1))
        leaf.set_size(4, 4)
        leaf.on_hover(lambda hovered, kept=token: None)  # goes with the tree
        for level in reversed(opened):
            level.__exit__(None, None, None)
        seen["leaf"] = leaf

    def press_and_tab():
        leaf = seen["leaf"]
        seen["placed"] = (leaf.x, leaf.y)
        ctl.click(leaf.x + 1, leaf.y + 1)
        gc.collect()  # the collector walks the App's trees too
        ctl.lib.wct_key(ctl.windows()[0], 0x09, 1)  # Tab: the focus walk
        ctl.lib.wct_resize(ctl.windows()[0], 640, 480)  # a layout pass

    assert run_then_close(app, press_and_tab, lambda: None, delay=0.1) == 0
    assert seen["placed"] == (10, 10)  # inside the root's padding, at every level
    assert seen["clicks"] == 1
    kept = weakref.ref(token)
    del token, app, seen["leaf"]
    gc.collect()
    assert kept() is None
