# tests/python/test_widget_classes.py — the text inputs, list-like widgets,
# tabs, table, image, scroll view and canvas from Python: constructors,
# members, their callbacks, `with` blocks, canvas pixels and the collector.
import gc
import weakref

import pytest

import _orvalume as ov
from conftest import center

PAD = 10  # dark theme padding


class Boom(Exception):
    pass


def boom(*args):
    raise Boom("from the handler")


@pytest.mark.parametrize("make, expected", [
    (ov.TextBox, {"text": "", "width": 320, "height": 42}),
    (lambda: ov.TextBox(text="t\u00e9"), {"text": "t\u00e9"}),
    (lambda: ov.PasswordBox("secret"), {"text": "secret", "width": 320, "height": 42}),
    (lambda: ov.TextArea(text="a\nb"), {"text": "a\nb", "width": 520, "height": 220}),
    (ov.Dropdown, {"selected_index": 0, "selected_text": ""}),
    (lambda: ov.Dropdown(["a", "b", "c"], 1), {"selected_index": 1, "selected_text": "b"}),
    (lambda: ov.Dropdown(items=("a", "b"), selected=7), {"selected_index": 7, "selected_text": "b"}),
    (ov.Tabs, {"active_index": 0}),
    (ov.ListView, {"selected_index": -1, "width": 520, "height": 220}),
    (lambda: ov.ListView(items=(s for s in "xy")), {"selected_index": -1}),
    (ov.TreeView, {"selected_index": -1, "height": 240}),
    (lambda: ov.TreeView([("a", 0), ["b", 1]]), {"selected_index": -1}),
    (lambda: ov.Table(["h1", "h2"], [["1", "2"], ["3"]]), {"width": 520, "height": 240}),
    (lambda: ov.Table(rows=[["x"]]), {"height": 240}),
    (ov.Image, {"source": "", "width": 240, "height": 160}),
    (ov.ScrollView, {"scroll_x": 0, "scroll_y": 0, "width": 520, "height": 240}),
    (ov.Canvas, {"width": 320, "height": 200}),
])
def test_constructors_and_defaults(app_after_run, make, expected):
    widget = make()
    assert {name: getattr(widget, name) for name in expected} == expected


@pytest.mark.parametrize("make", [
    lambda: ov.TextBox(5),
    lambda: ov.Dropdown("abc"),  # a str is no list of str
    lambda: ov.Dropdown([1, 2]),
    lambda: ov.Dropdown(selected=1.5),
    lambda: ov.Dropdown(choices=["a"]),
    lambda: ov.ListView([["a"]]),
    lambda: ov.Table([], [["a", 1]]),
    lambda: ov.Table(rows=["ab"]),
    lambda: ov.TreeView([("a", 0, 1)]),
    lambda: ov.TreeView([("a", "0")]),
    lambda: ov.TreeView([("a", 2**31)]),
    lambda: ov.Tabs("x"),
    lambda: ov.ScrollView(1),
    lambda: ov.Canvas(1),
])
def test_constructor_type_errors(app_after_run, make):
    with pytest.raises(TypeError):
        make()


@pytest.mark.parametrize("cls, keyword", [
    (ov.Dropdown, "on_change"), (ov.ListView, "on_select"), (ov.TreeView, "on_select"),
])
def test_callback_arguments_must_be_callable(app_after_run, cls, keyword):
    made = []
    with pytest.raises(TypeError, match="^Object of type 'str' is not an instance of 'function'$"):
        made.append(cls(**{keyword: "nope"}))
    assert made == []
    cls(**{keyword: None})


def test_dropdown_members(app_after_run):
    changes = []
    d = ov.Dropdown(["a", "b", "c"], on_change=changes.append)
    d.selected_index = 99
    assert (d.selected_index, d.selected_text, changes) == (2, "c", [2])
    d.selected_index = 2  # no change: no call
    text = d.selected_text
    d.set_items(["x"])  # limits the selection without reporting it
    assert (text, d.selected_index, d.selected_text, changes) == ("c", 0, "x", [2])
    d.set_items([])
    assert (d.selected_index, d.selected_text) == (0, "")
    with pytest.raises(TypeError):
        d.set_items(items=["a"])  # positional only
    with pytest.raises(AttributeError):
        d.selected_text = "a"
    d.set_items([b"\xff"])
    with pytest.raises(UnicodeDecodeError):
        d.selected_text


def test_tabs_pages_are_containers(app_after_run):
    t = ov.Tabs()
    first, second = t.tab("A"), t.tab("A")
    assert isinstance(first, ov.Container) and first is not second
    with first as page:
        assert page is first
    t.active_index = 5
    assert t.active_index == 1
    t.active_index = -3
    assert t.active_index == 0
    with pytest.raises(TypeError):
        t.tab(title="x")
    with pytest.raises(TypeError):
        t.active_index = 1.0


@pytest.mark.parametrize("make, items", [
    (lambda cb: ov.ListView(["a", "b", "c"], on_select=cb), ["p", "q"]),
    (lambda cb: ov.TreeView([("a", 0), ("b", 1), ("c", -2)], on_select=cb), [("p", 0), ("q", 3)]),
])
def test_list_selection(app_after_run, make, items):
    selected = []
    view = make(selected.append)
    view.selected_index = 1
    view.selected_index = 1
    view.selected_index = 10
    view.selected_index = -7
    assert (view.selected_index, selected) == (-1, [1, 2, -1])
    view.selected_index = 2
    view.set_items(items)  # limits, never reports
    assert (view.selected_index, selected) == (1, [1, 2, -1, 2])
    view.set_items([])
    assert view.selected_index == -1
    with pytest.raises(TypeError):
        view.set_items(items=items)


def test_tree_items_and_table_setters_refuse_bad_shapes(app_after_run):
    tree = ov.TreeView([("a", 0)])
    tree.selected_index = 0
    for bad in ([("a",)], [("a", 0, 1)], [("a", 1.5)], ["ab"]):
        with pytest.raises(TypeError):
            tree.set_items(bad)
    assert tree.selected_index == 0  # nothing changed
    table = ov.Table()
    table.set_headers(["a", "b"])
    table.set_rows([["1", "2"], []])
    for call in (lambda: table.set_headers("ab"), lambda: table.set_rows([["1", 2]]),
                 lambda: table.set_rows(rows=[])):
        with pytest.raises(TypeError):
            call()


@pytest.mark.parametrize("make, setter", [
    (lambda: ov.Dropdown(["a", "b"], on_change=boom), lambda w: setattr(w, "selected_index", 1)),
    (lambda: ov.ListView(["a", "b"], on_select=boom), lambda w: setattr(w, "selected_index", 1)),
    (lambda: ov.TreeView([("a", 0), ("b", 0)], on_select=boom), lambda w: setattr(w, "selected_index", 1)),
])
def test_raising_handler_reaches_the_setter_caller(app_after_run, make, setter):
    widget = make()
    with pytest.raises(Boom, match="from the handler"):
        setter(widget)
    assert widget.selected_index == 1  # stored before the handler ran


def test_image_source(app_after_run, tmp_path):
    image = ov.Image("/no/such/picture.png")
    assert image.source == "/no/such/picture.png"
    image.set_source("")
    assert image.source == ""
    with pytest.raises(AttributeError):
        image.source = "x"
    with pytest.raises(RuntimeError, match="Cannot convert character sequence"):
        image.set_source(b"\xff")
    assert image.source == ""


def test_scroll_view_offsets(app_after_run):
    view = ov.ScrollView()
    view.set_scroll_y(50)
    view.scroll_by_x(5)
    assert (view.scroll_x, view.scroll_y) == (0, 0)  # nothing to scroll
    with view:
        tall = ov.Label("tall")
    tall.set_position(view.x + 700, view.y + 400)
    view.scroll_by(30)
    view.scroll_by_x(1000)
    assert view.scroll_y == 30 and 0 < view.scroll_x < 1000
    view.set_scroll_y(-5)
    assert view.scroll_y == 0
    with pytest.raises(AttributeError):
        view.scroll_y = 1
    with pytest.raises(TypeError):
        view.scroll_by(1.5)


def test_with_blocks_on_tab_pages_and_scroll_views(run_then_close, ctl):
    app = ov.App()
    made, clicks = {}, []

    @app.window
    def build():
        tabs = ov.Tabs()
        with tabs.tab("A"):
            made["a"] = ov.Button("in A", on_click=lambda: clicks.append("A"))
        with tabs.tab("B"):
            made["b"] = ov.Button("in B", on_click=lambda: clicks.append("B"))
        with ov.ScrollView() as view:
            made["s"] = ov.Button("in view", on_click=lambda: clicks.append("view"))
        made["after"] = ov.Label("after")
        made["tabs"], made["view"] = tabs, view

    def relayout():
        # Pages are placed when their Tabs paints; the next layout pass puts
        # their children inside them.
        ctl.lib.wct_resize(ctl.windows()[0], 960, 640)

    def click_page_a_and_view():
        view, button = made["view"], made["s"]
        button.set_position(view.x + 20, view.y + 300)  # below the view's box
        view.scroll_by(100)
        made["scroll"] = view.scroll_y
        ctl.click(button.x + 10, button.y - view.scroll_y + 10)
        ctl.click(*center(made["a"]))

    def show_b():
        made["tabs"].active_index = 1

    run_then_close(app, relayout, click_page_a_and_view, show_b, relayout, lambda: ctl.click(*center(made["b"])),
                   delay=0.1)
    assert made["scroll"] == 100
    assert clicks == ["view", "A", "B"]
    # Both pages sit below the strip; the label after the blocks went to the root.
    tabs = made["tabs"]
    assert made["a"].y >= tabs.y + 36 and made["b"].y >= tabs.y + 36
    assert made["after"].x == PAD and made["after"].y > made["view"].y


def test_presses_in_a_scrolled_view_reach_the_content_under_the_pointer(run_then_close, ctl):
    app = ov.App()
    made, downs = {}, []

    @app.window
    def build():
        with ov.ScrollView() as view:
            made["list"] = ov.ListView([f"row {i}" for i in range(100)])
            made["label"] = ov.Label("handler")
        made["label"].on_mouse_down(lambda x, y: downs.append((x, y)))
        made["view"] = view

    def scroll_and_press():
        view, rows, label = made["view"], made["list"], made["label"]
        rows.set_size(200, 100 * 24 + 2 * PAD)
        rows.set_position(view.x + 10, view.y + 10)
        label.set_position(view.x + 300, view.y + 600)
        view.set_scroll_y(500)
        ctl.click(rows.x + 50, rows.y + PAD + 25 * 24 + 12 - 500)  # row 25, as shown
        ctl.click(label.x + 5, label.y + 7 - 500)

    run_then_close(app, scroll_and_press)
    assert made["list"].selected_index == 25
    label = made["label"]
    assert downs == [(label.x + 5, label.y + 7)]  # in the coordinates of the content


def test_select_handler_error_ends_the_run(ctl):
    app = ov.App()
    made = {}

    @app.window
    def build():
        made["list"] = ov.ListView(["a", "b", "c"], on_select=boom)

    def press_row_1():
        lv = made["list"]
        ctl.click(lv.x + 20, lv.y + PAD + 24 + 12)

    app.set_timeout(0.05, press_row_1)
    app.set_timeout(5.0, ctl.close_all)  # only if the error did not end it
    with pytest.raises(Boom):
        app.run()
    assert made["list"].selected_index == 1


def test_canvas_commands_paint(run_then_close, ctl):
    app = ov.App()
    made = {}

    @app.window
    def build():
        with ov.Absolute():
            canvas = ov.Canvas()
            canvas.set_position(20, 30)
            canvas.draw_rect(0, 0, 10, 10)  # filled white, radius 0
            canvas.draw_line(50, 50, 60, 50, color=(255, 0, 0))
            canvas.draw_rect(x=100, y=20, w=30, h=30, color="#00FF00", filled=False, thickness=1)
            canvas.draw_circle(cx=200, cy=100, radius=20, color=[0, 0, 255, 255])
            canvas.draw_text(x=5, y=150, text="hi", color="#FFFF00")
            with pytest.raises(RuntimeError, match="^Color hex strings must be #RRGGBB or #RRGGBBAA$"):
                canvas.draw_circle(250, 150, 20, "red")
            with pytest.raises(TypeError):
                canvas.draw_circle(250, 150, 2.5, "#FF0000")
            cleared = ov.Canvas()
            cleared.set_position(400, 30)
            cleared.draw_rect(0, 0, 50, 50)
            cleared.clear()
            made["c"], made["cleared"] = canvas, cleared

    seen = {}

    def look():
        x, y = made["c"].x, made["c"].y
        seen.update(
            rect=ctl.pixel(x + 5, y + 5),
            line=ctl.pixel(x + 55, y + 50),
            outline=ctl.pixel(x + 100, y + 35),
            hollow=ctl.pixel(x + 115, y + 35),
            circle=ctl.pixel(x + 200, y + 100),
            refused=ctl.pixel(x + 250, y + 150),
            cleared=ctl.pixel(made["cleared"].x + 25, made["cleared"].y + 25),
        )

    run_then_close(app, look, delay=0.1)
    fill = 0x1C1C22  # the canvas's own (28, 28, 34)
    assert seen == {"rect": 0xFFFFFF, "line": 0xFF0000, "outline": 0x00FF00, "hollow": fill,
                    "circle": 0x0000FF, "refused": fill, "cleared": fill}


def test_self_referencing_handlers_of_new_classes_are_collected(run_then_close):
    refs = {}

    def make_app():
        app = ov.App()

        @app.window
        def build():
            dropdown = ov.Dropdown(["a"], on_change=lambda i: dropdown.set_text("x"))
            lists = ov.ListView(["a"], on_select=lambda i: lists.set_text("x"))
            tree = ov.TreeView([("a", 0)], on_select=lambda i: tree.set_text("x"))
            tabs = ov.Tabs()
            with tabs.tab("page"):
                inner = ov.Label("inner")
                inner.on_hover(lambda hovered: tabs.set_text("seen"))
            del inner  # owned by its page alone, which only the Tabs owns
            with ov.ScrollView() as view:
                ov.Label("in view").on_hover(lambda hovered: view.set_text("seen"))
            refs.update(dropdown=weakref.ref(dropdown), lists=weakref.ref(lists), tree=weakref.ref(tree),
                        tabs=weakref.ref(tabs), view=weakref.ref(view))

        run_then_close(app, gc.collect)
        return app

    app = make_app()
    assert all(ref() is not None for ref in refs.values())  # the App still holds the trees
    del app
    gc.collect()
    gc.collect()
    assert {name: ref() for name, ref in refs.items()} == dict.fromkeys(refs)
