# tests/python/test_surface.py — the module's names and their order, the enums,
# keyword and positional-only rules, argument conversions and their errors.
import gc
import pickle

import pytest

import _orvalume as ov


def public(namespace):
    # Leading underscores: Python's and pybind11's own attributes.
    return [name for name in vars(namespace) if not name.startswith("_")]


def test_module_attributes_in_registration_order():
    assert ov.__doc__.partition("\n")[0] == "Orvalume native engine bindings"
    assert public(ov) == [
        "add_resource_path", "clear_resource_paths", "resource_paths", "resolve_resource",
        "load_font", "unload_font", "clipboard_set_text", "clipboard_get_text", "message_box",
        "open_file_dialog", "save_file_dialog",
        "LayoutMode", "Align", "Justify",
        "App", "Widget",
        "Button", "Label", "TextBox", "Checkbox", "RadioButton", "Slider", "ProgressBar",
        "Dropdown", "Tabs", "TextArea", "PasswordBox", "ListView", "Table", "TreeView", "Image",
        "ScrollView", "Container",
        "Row", "Column", "Grid", "Absolute", "Canvas",
        "StateInt", "StateFloat", "StateBool", "StateString",
    ]


@pytest.mark.parametrize("cls, members", [
    (ov.App, ["run", "set_title", "set_size", "set_fullscreen", "set_icon", "set_min_size",
              "set_max_size", "set_theme", "add_window", "enable_tray", "disable_tray",
              "set_timeout", "set_interval", "clear_timer", "post", "run_async", "on_shortcut",
              "window"]),
    (ov.Widget, ["set_id", "set_text", "set_size", "set_position", "set_focusable", "animate",
                 "set_background", "set_text_color", "set_border_color", "set_border_radius",
                 "set_border_width", "set_padding", "set_margin", "set_font", "set_font_size",
                 "on_hover", "on_mouse_move", "on_mouse_down", "on_mouse_up", "on_key_down",
                 "on_char", "on_drop_files", "text", "id", "x", "y", "width", "height"]),
    (ov.RadioButton, ["checked", "group"]),
    (ov.Slider, ["value"]),
    (ov.ProgressBar, ["value"]),
    (ov.Dropdown, ["set_items", "selected_index", "selected_text"]),
    (ov.Tabs, ["tab", "active_index"]),
    (ov.ListView, ["set_items", "selected_index"]),
    (ov.Table, ["set_headers", "set_rows"]),
    (ov.TreeView, ["set_items", "selected_index"]),
    (ov.Image, ["set_source", "source"]),
    (ov.ScrollView, ["set_scroll_x", "scroll_x", "scroll_by_x", "set_scroll_y", "scroll_y", "scroll_by"]),
    (ov.Container, ["set_layout", "set_align", "set_justify", "set_gap", "set_grid_columns"]),
    (ov.Canvas, ["clear", "draw_line", "draw_rect", "draw_circle", "draw_text"]),
    (ov.StateString, ["get", "set", "subscribe"]),
])
def test_class_members_in_registration_order(cls, members):
    assert public(cls) == members


def test_widget_classes_derive_from_widget_and_refuse_new_attributes():
    for cls in (ov.Button, ov.Label, ov.TextBox, ov.Checkbox, ov.RadioButton, ov.Slider,
                ov.ProgressBar, ov.Dropdown, ov.Tabs, ov.TextArea, ov.PasswordBox, ov.ListView,
                ov.Table, ov.TreeView, ov.Image, ov.ScrollView, ov.Container, ov.Canvas):
        assert cls.__bases__ == (ov.Widget,)
    for cls in (ov.ScrollView, ov.Container):
        assert "__enter__" in vars(cls) and "__exit__" in vars(cls)
    with pytest.raises(TypeError, match=r"_orvalume\.Widget: No constructor defined!$"):
        ov.Widget()
    state = ov.StateInt()
    with pytest.raises(AttributeError):
        state.extra = 1


def test_enum_members_values_and_texts():
    assert list(ov.LayoutMode.__members__) == ["None", "Column", "Row", "Grid"]
    assert list(ov.Align.__members__) == ["Start", "Center", "End", "Stretch"]
    assert list(ov.Justify.__members__) == ["Start", "Center", "End", "SpaceBetween"]
    none = getattr(ov.LayoutMode, "None")
    assert none == ov.LayoutMode(0) and none.name == "None" and ov.LayoutMode.__members__["None"] == none
    assert str(ov.LayoutMode.Row) == "LayoutMode.Row"
    assert repr(ov.LayoutMode.Row) == "<LayoutMode.Row: 2>"
    assert ov.LayoutMode.Row.name == "Row" and ov.LayoutMode.Row.value == 2
    assert int(ov.LayoutMode.Grid) == 3 and [10, 11, 12, 13][ov.LayoutMode.Grid] == 13
    assert hash(ov.Align.End) == hash(2)
    assert "Members:" in ov.Justify.__doc__
    assert not {"Stretch", "SpaceBetween", "Start"} & set(vars(ov))


def test_enum_equality_is_strict():
    assert (ov.LayoutMode.Row == 2) is False
    assert (ov.LayoutMode.Row != 2) is True
    assert ov.LayoutMode.Row == ov.LayoutMode(2)
    assert ov.LayoutMode.Row == ov.LayoutMode(value=2)
    assert (ov.Align.Start == ov.Justify.Start) is False
    assert (ov.Align.Start == None) is False  # noqa: E711
    with pytest.raises(TypeError):
        ov.LayoutMode.Row < ov.LayoutMode.Grid
    with pytest.raises(TypeError):
        ov.LayoutMode.Row + 1


def test_enum_values_outside_the_members():
    odd = ov.LayoutMode(7)
    assert odd.name == "???"
    assert str(odd) == "LayoutMode.???"
    assert repr(odd) == "<LayoutMode.???: 7>"
    assert pickle.loads(pickle.dumps(ov.Align.Stretch)) == ov.Align.Stretch
    assert ov.Align.Center.__getstate__() == 1


@pytest.mark.parametrize("call", [
    lambda app: app.set_title(title="x"),
    lambda app: app.set_size(640.0, 480),
    lambda app: app.set_size(width=640, height=480),
    lambda app: app.set_size(2**31, 10),
    lambda app: app.set_timeout("1", lambda: None),
    lambda app: app.set_fullscreen("yes"),
    lambda app: app.add_window(None),
    lambda app: app.add_window(),
    lambda app: app.post(5),
    lambda app: app.window(None),
])
def test_app_argument_errors(call):
    app = ov.App()
    with pytest.raises(TypeError, match="incompatible function arguments"):
        call(app)


def test_app_argument_conversions():
    app = ov.App()
    assert app.add_window(lambda: None) == 1
    assert app.add_window(lambda: None, "T", 300, 200) == 2
    assert app.add_window(fn=lambda: None, width=300) == 3
    app.set_fullscreen(None)
    app.set_fullscreen(2)
    app.set_title(b"bytes title")
    app.set_theme(b"light")
    assert app.set_timeout(1, lambda: None) == 1
    assert app.set_timeout(0.5, lambda: None) == 2
    assert app.set_interval(1, lambda: None) == 3
    f = lambda: None  # noqa: E731
    assert app.window(f) is f


@pytest.mark.parametrize("name", ["Dark", "dark ", "", "LIGHT"])
def test_set_theme_refuses_other_names(name):
    with pytest.raises(RuntimeError, match="^theme must be 'dark' or 'light'$"):
        ov.App().set_theme(name)


def test_callable_or_none_parameters():
    app = ov.App()
    with pytest.raises(TypeError, match="^Object of type 'int' is not an instance of 'function'$"):
        app.enable_tray("icon.ico", on_click=5)
    with pytest.raises(TypeError, match="^Object of type 'int' is not an instance of 'function'$"):
        app.run_async(lambda: None, 5)
    app.enable_tray("icon.ico")
    app.disable_tray()


@pytest.mark.parametrize("cls, default, good, bad", [
    (ov.StateInt, 0, 3, 1.5),
    (ov.StateFloat, 0.0, 2, "x"),
    (ov.StateBool, False, True, "yes"),
    (ov.StateString, "", "text", 5),
])
def test_state_values_convert_and_refuse(cls, default, good, bad):
    state = cls()
    assert state.get() == default and type(state.get()) is type(default)
    assert cls(value=good).get() == good
    with pytest.raises(TypeError):
        state.set(bad)
    with pytest.raises(TypeError):
        state.set(value=good)


def test_state_edge_conversions():
    with pytest.raises(TypeError):
        ov.StateInt(2**31)
    flag = ov.StateBool()
    flag.set(None)
    assert flag.get() is False
    flag.set(2)
    assert flag.get() is True
    text = ov.StateString()
    text.set(b"\xff")
    with pytest.raises(UnicodeDecodeError):
        text.get()


def test_factories_need_a_current_app():
    gc.collect()  # an App of an earlier test that ran on this thread must be gone
    message = r"^Widgets must be created inside an active @app\.window / app\.add_window build scope\.$"
    for make in (lambda: ov.Button("x"), ov.Label, ov.TextBox, ov.Checkbox, ov.RadioButton, ov.Slider,
                 ov.ProgressBar, ov.Dropdown, ov.Tabs, ov.TextArea, ov.PasswordBox, ov.ListView,
                 ov.Table, ov.TreeView, ov.Image, ov.ScrollView, ov.Container, ov.Row, ov.Column,
                 ov.Absolute, lambda: ov.Grid(2), ov.Canvas):
        with pytest.raises(RuntimeError, match=message):
            make()


def test_resource_functions():
    ov.clear_resource_paths()
    assert ov.resource_paths() == []
    assert ov.resolve_resource("") == ""
    ov.add_resource_path(path="/tmp")
    assert ov.resource_paths() == ["/tmp"]
    ov.clear_resource_paths()
    assert ov.load_font("/no/such/font.ttf") is False
    with pytest.raises(RuntimeError, match="Cannot convert character sequence"):
        ov.resolve_resource(b"\xff")


def test_reload_registers_nothing_again():
    import importlib

    before = dict(vars(ov))
    assert importlib.reload(ov) is ov
    after = vars(ov)
    assert all(after[name] is value for name, value in before.items() if not name.startswith("__"))
