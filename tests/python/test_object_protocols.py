# tests/python/test_object_protocols.py — what Python's generic object
# protocols do with the module's objects: Apps, widgets and state values
# cannot be pickled or copied, an object made by __new__ alone refuses every
# use, and enum values pickle and copy at every protocol.
import copy
import pickle

import pytest

import _orvalume as ov

PROTOCOLS = range(pickle.HIGHEST_PROTOCOL + 1)


class OwnButton(ov.Button):
    pass


OBJECTS = {
    "App": ov.App, "StateInt": ov.StateInt, "StateFloat": ov.StateFloat, "StateBool": ov.StateBool,
    "StateString": ov.StateString,
    "Button": lambda: ov.Button("b"), "Label": ov.Label, "TextBox": ov.TextBox, "Checkbox": ov.Checkbox,
    "RadioButton": ov.RadioButton, "Slider": ov.Slider, "ProgressBar": ov.ProgressBar,
    "Dropdown": ov.Dropdown, "Tabs": ov.Tabs, "TextArea": ov.TextArea, "PasswordBox": ov.PasswordBox,
    "ListView": ov.ListView, "Table": ov.Table, "TreeView": ov.TreeView, "Image": ov.Image,
    "ScrollView": ov.ScrollView, "Container": ov.Container, "Row": ov.Row, "Canvas": ov.Canvas,
    "subclass": lambda: OwnButton("b"),
}


@pytest.mark.parametrize("make", OBJECTS.values(), ids=OBJECTS.keys())
def test_objects_cannot_be_pickled_or_copied(app_after_run, make):
    thing = make()
    for protocol in PROTOCOLS:
        with pytest.raises(TypeError, match=r"^cannot pickle '.*' object$"):
            pickle.dumps(thing, protocol)
    for duplicate in (copy.copy, copy.deepcopy):
        with pytest.raises(TypeError, match=r"^cannot pickle '.*' object$"):
            duplicate(thing)


@pytest.mark.parametrize("member", [getattr(ov.LayoutMode, "None"), ov.LayoutMode.Grid, ov.LayoutMode(7),
                                    ov.Align.Stretch, ov.Justify.SpaceBetween])
def test_enum_values_pickle_and_copy(member):
    for protocol in PROTOCOLS:
        again = pickle.loads(pickle.dumps(member, protocol))
        assert type(again) is type(member) and again == member and again.value == member.value
    assert copy.copy(member) == member and copy.deepcopy(member) == member
    # As pickles made with protocol 2 and later rebuild a value: __new__, then __setstate__.
    rebuilt = type(member).__new__(type(member))
    rebuilt.__setstate__(member.__getstate__())
    assert rebuilt == member


def enter(thing):
    with thing:
        pass


def set_value(thing):
    thing.value = 0.5


# class -> one use of a bare instance, for each way a call reaches the object:
# methods of the class and of Widget, properties, the `with` protocol, and
# methods that take the object's shared ownership.
USES = [
    (ov.App, lambda a: a.set_title("x")), (ov.App, lambda a: a.run()),
    (ov.StateInt, lambda s: s.set(1)), (ov.StateFloat, lambda s: s.get()),
    (ov.StateBool, lambda s: s.subscribe(print)), (ov.StateString, lambda s: s.get()),
    (ov.Widget, lambda w: w.set_text("x")), (ov.Widget, lambda w: w.animate("x", 1.0)),
    (ov.Button, lambda w: w.width), (ov.Label, lambda w: w.text), (ov.TextBox, lambda w: w.set_font_size(3)),
    (ov.Checkbox, lambda w: w.set_background("#102030")), (ov.RadioButton, lambda w: w.checked),
    (ov.Slider, set_value), (ov.ProgressBar, lambda w: w.value), (ov.Dropdown, lambda w: w.selected_text),
    (ov.Tabs, lambda w: w.tab("t")), (ov.TextArea, lambda w: w.on_char(print)),
    (ov.PasswordBox, lambda w: w.id), (ov.ListView, lambda w: w.set_items(["a"])),
    (ov.Table, lambda w: w.set_rows([["a"]])), (ov.TreeView, lambda w: w.selected_index),
    (ov.Image, lambda w: w.set_source("")), (ov.ScrollView, enter), (ov.Container, enter),
    (ov.Container, lambda w: w.set_gap(1)), (ov.Canvas, lambda w: w.draw_line(0, 0, 1, 1)),
    (OwnButton, lambda w: w.set_text("x")),
    (ov.LayoutMode, lambda e: e.value), (ov.Align, lambda e: int(e)), (ov.Justify, lambda e: e.name),
]


@pytest.mark.parametrize("cls, use", USES, ids=[cls.__name__ for cls, _ in USES])
def test_an_object_made_by_new_alone_refuses_every_use(cls, use):
    bare = cls.__new__(cls)
    with pytest.raises(TypeError, match="__init__"):
        use(bare)
