# tests/python/test_build.py — widgets made in build functions and `with`
# blocks: where they attach, the style they carry, where layout puts them;
# the widget-class members and the colour values.
import gc

import pytest

import _orvalume as ov

# Dark theme: padding 10; containers keep their gap of 12. Button 220 x 42,
# Label 220 x 28; window 0's root is 960 x 640 at (0, 0).
PAD, GAP = 10, 12


def test_build_function_and_nested_with_blocks(run_then_close):
    app = ov.App()
    made = {}

    @app.window
    def build():
        made["top"] = ov.Button("top")
        with ov.Row() as row:
            made["row"] = row
            made["b"] = ov.Button("b")
            with ov.Column() as column:
                made["column"] = column
                made["l1"] = ov.Label("one")
                made["l2"] = ov.Label("two")
            made["after"] = ov.Label("after")

    assert run_then_close(app) == 0
    top, row, column = made["top"], made["row"], made["column"]
    assert (top.x, top.y) == (PAD, PAD)
    assert (row.x, row.y) == (PAD, PAD + 42 + GAP)
    inner_x, inner_y = row.x + PAD, row.y + PAD
    assert (made["b"].x, made["b"].y) == (inner_x, inner_y)
    assert (column.x, column.y) == (inner_x + 220 + GAP, inner_y)
    # The column's children stack inside it; after its block, the row again.
    assert (made["l1"].x, made["l1"].y) == (column.x + PAD, column.y + PAD)
    assert (made["l2"].x, made["l2"].y) == (column.x + PAD, column.y + PAD + 28 + GAP)
    assert (made["after"].x, made["after"].y) == (column.x + column.width + GAP, inner_y)


def test_theme_style_is_painted(run_then_close, ctl):
    # A light-theme button fills with the light surface (255, 255, 255); the
    # light root behind it is (245, 246, 250).
    app = ov.App()
    app.set_theme("light")
    made = {}
    app.window(lambda: made.setdefault("b", ov.Button("b")))
    seen = {}

    def look():
        b = made["b"]
        seen["inside"] = ctl.pixel(b.x + 5, b.y + b.height // 2)
        seen["outside"] = ctl.pixel(b.x + b.width + 5, b.y + b.height // 2)

    run_then_close(app, look, delay=0.1)
    assert seen == {"inside": 0xFFFFFF, "outside": 0xF5F6FA}


def test_background_colours_reach_the_pixels(run_then_close, ctl):
    app = ov.App()
    boxes = []
    colours = ["#1E90FF", "336699", "#aBcDeF80", (300, -20, 128), [1, 2, 3, 4], bytearray(b"\x33\x66\x99")]

    @app.window
    def build():
        with ov.Absolute():
            for i, colour in enumerate(colours):
                box = ov.Container()
                box.set_position(20 + 60 * i, 20)
                box.set_size(50, 50)
                box.set_background(colour)
                boxes.append(box)

    seen = []
    run_then_close(app, lambda: seen.extend(ctl.pixel(b.x + 25, b.y + 25) for b in boxes), delay=0.1)
    assert seen == [0x1E90FF, 0x336699, 0xABCDEF, 0xFF0080, 0x010203, 0x336699]


@pytest.mark.parametrize("colour, error, message", [
    ("#FFF", RuntimeError, "^Color hex strings must be #RRGGBB or #RRGGBBAA$"),
    ("##FFFFFF", RuntimeError, "^Color hex strings must be #RRGGBB or #RRGGBBAA$"),
    ("", RuntimeError, "^Color hex strings must be #RRGGBB or #RRGGBBAA$"),
    ("#", RuntimeError, "^Color hex strings must be #RRGGBB or #RRGGBBAA$"),
    ("12345g", RuntimeError, "^Invalid hex digit in color string$"),
    (" #123456", RuntimeError, "^Invalid hex digit in color string$"),
    ("#\u00e9\u00e9\u00e9", RuntimeError, "^Invalid hex digit in color string$"),
    ((1, 2), RuntimeError, r"^Color sequences must be \(r,g,b\) or \(r,g,b,a\)$"),
    ((1, 2, 3, 4, 5), RuntimeError, r"^Color sequences must be \(r,g,b\) or \(r,g,b,a\)$"),
    (bytearray(b"#123456"), RuntimeError, r"^Color sequences must be \(r,g,b\) or \(r,g,b,a\)$"),
    (b"#123456", RuntimeError, r"^Unsupported color type \(use '#RRGGBB' or \(r,g,b\[,a\]\)\)$"),
    (None, RuntimeError, r"^Unsupported color type"),
    (5, RuntimeError, r"^Unsupported color type"),
    ({}, RuntimeError, r"^Unsupported color type"),
    ((1.0, 0, 0), RuntimeError, "^Unable to cast Python instance of type "),
    ((2**31, 0, 0), RuntimeError, "^Unable to cast Python instance of type "),
    ("#\udc00\udc00\udc00", RuntimeError, "^Unable to cast Python instance of type "),
])
def test_colour_errors(app_after_run, colour, error, message):
    label = ov.Label()
    with pytest.raises(error, match=message):
        label.set_background(colour)


def test_colour_sequence_errors_propagate(app_after_run):
    class Broken:
        def __len__(self):
            raise KeyError("len")

        def __getitem__(self, i):
            return 0

    with pytest.raises(KeyError):
        ov.Label().set_background(Broken())


def test_widget_setters_and_properties(app_after_run):
    w = ov.Label("caption")
    assert w.text == "caption" and w.id.startswith("ov-")
    w.set_id("mine")
    w.set_size(30, 40)
    w.set_position(-5, 7)
    assert (w.id, w.x, w.y, w.width, w.height) == ("mine", -5, 7, 30, 40)
    w.set_padding(True)
    w.set_focusable(None)
    with pytest.raises(TypeError):
        w.set_padding(1.5)
    with pytest.raises(TypeError):
        w.set_focusable("yes")
    with pytest.raises(TypeError):
        w.set_size(2**31, 10)
    with pytest.raises(AttributeError):
        w.width = 3
    assert w.width == 30
    w.set_text(b"\xff")
    with pytest.raises(UnicodeDecodeError):
        w.text
    with pytest.raises(TypeError):
        w.on_hover(None)


def test_constructor_defaults_and_errors(app_after_run):
    with pytest.raises(TypeError):
        ov.Button()
    assert ov.Label().text == ""
    radio = ov.RadioButton("x")
    assert (radio.group, radio.checked) == ("default", False)
    slider = ov.Slider()
    assert slider.value == 0.0
    assert ov.Slider(value=1).value == 1.0
    with pytest.raises(TypeError, match="^Object of type 'int' is not an instance of 'function'$"):
        ov.Button("x", on_click=5)
    with pytest.raises(TypeError):
        ov.Grid(columns=3)
    with ov.Container() as c:
        assert isinstance(c, ov.Container)


def test_widget_class_members(app_after_run):
    changes = []
    slider = ov.Slider(0.0, 1.0, 0.5, on_change=changes.append)
    slider.value = 5
    assert slider.value == 1.0 and changes == [1.0]
    bar = ov.ProgressBar(1.5)
    assert bar.value == 1.5  # the constructor stores it unclamped, the setter clamps
    bar.value = -1
    assert bar.value == 0.0
    radio = ov.RadioButton("a", "g", on_change=changes.append)
    radio.checked = True
    assert radio.checked and changes == [1.0, True]
    radio.group = b"\xff"
    with pytest.raises(UnicodeDecodeError):
        radio.group
    c = ov.Container()
    with pytest.raises(TypeError):
        c.set_layout(2)
    with pytest.raises(TypeError):
        c.set_layout(ov.Align.Center)
    c.set_layout(ov.LayoutMode.Row)
    c.set_layout(ov.LayoutMode(7))


def test_checkbox_reports_clicks_not_construction(run_then_close, ctl):
    app = ov.App()
    calls = []
    made = {}

    @app.window
    def build():
        made["a"] = ov.Checkbox("x", checked=True, on_change=calls.append)
        made["b"] = ov.Checkbox("y")

    def clicks():
        for _ in range(2):
            ctl.click(made["a"].x + 5, made["a"].y + 5)
        ctl.click(made["b"].x + 5, made["b"].y + 5)

    run_then_close(app, clicks)
    assert calls == [False, True]


def test_widget_made_in_a_callback_joins_window_0(run_then_close, ctl):
    app = ov.App()
    made = {}

    @app.window
    def build():
        made["b"] = ov.Button("add", on_click=lambda: made.setdefault("late", ov.Label("late")))

    placed = {}

    def resize():
        # Not laid out until window 0's next resize: still at the origin.
        placed["before"] = (made["late"].x, made["late"].y)
        ctl.lib.wct_resize(ctl.windows()[0], 960, 640)

    run_then_close(app, lambda: ctl.click(made["b"].x + 5, made["b"].y + 5), resize, lambda: None)
    assert placed["before"] == (0, 0)
    # Then the root's last child, right below the button.
    assert (made["late"].x, made["late"].y) == (PAD, PAD + 42 + GAP)


def test_with_stack_rules(run_then_close):
    app = ov.App()
    made = {}

    @app.window
    def build():
        outer, inner = ov.Row(), ov.Column()
        outer.set_size(900, 100)
        inner.set_size(300, 200)
        outer.__enter__()
        inner.__enter__()
        outer.__exit__(None, None, None)  # the outer entry goes; the inner one stays the parent
        made["a"] = ov.Label("a")
        inner.__exit__(None, None, None)
        made["no entry"] = inner.__exit__(None, None, None)  # nothing left: no change
        made["b"] = ov.Label("b")
        with outer as same:
            made["same"] = same is outer
            with outer:  # on the stack twice
                made["c"] = ov.Label("c")
            made["d"] = ov.Label("d")
        made["e"] = ov.Label("e")
        try:
            with outer:
                1 / 0
        except ZeroDivisionError:
            made["raised"] = True
        made["f"] = ov.Label("f")  # the failed block is closed too
        made["outer"], made["inner"] = outer, inner

    run_then_close(app)
    assert made["no entry"] is False and made["same"] and made["raised"]
    place = {name: (made[name].x, made[name].y) for name in "abcdef"}
    assert (made["outer"].x, made["outer"].y) == (PAD, PAD)
    assert (made["inner"].x, made["inner"].y) == (PAD, PAD + 100 + GAP)
    below_inner = PAD + 100 + GAP + 200 + GAP
    assert place == {
        "a": (PAD + PAD, PAD + 100 + GAP + PAD),
        "c": (PAD + PAD, PAD + PAD),
        "d": (PAD + PAD + 220 + GAP, PAD + PAD),
        "b": (PAD, below_inner),
        "e": (PAD, below_inner + 28 + GAP),
        "f": (PAD, below_inner + 2 * (28 + GAP)),
    }


def test_animate_needs_a_current_app():
    gc.collect()
    app = ov.App()
    widgets = []
    app.window(lambda: widgets.append(ov.Label("x")))
    # No run has started on this thread for this App yet: nothing is current.
    del app
    gc.collect()
    app = ov.App()
    app.window(lambda: widgets.append(ov.Label("x")))
    app.set_timeout(0, lambda: None)
    control = __import__("conftest").Control()
    app.set_timeout(0.02, control.close_all)
    app.run()
    label = widgets[-1]
    label.animate("x", 100.0)
    label.animate(property="width", to=10, duration=1, easing="Linear")
    label.animate("opacity", 1.0)
    del app
    gc.collect()
    with pytest.raises(RuntimeError, match=r"^animate\(\) must be called while the app is running\.$"):
        label.animate("x", 1.0)
