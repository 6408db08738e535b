# tests/python/test_services.py — the module's desktop services: clipboard
# text, the message box and the file dialogs, answered through the headless
# test-control API.
import ctypes

import pytest

import _orvalume as ov
from conftest import wct

wct.wct_script_dialog.argtypes = [ctypes.c_char_p]
wct.wct_script_message_box.argtypes = [ctypes.c_int]
wct.wct_last_message_box.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]


@pytest.fixture(autouse=True)
def reset():
    wct.wct_reset()
    yield
    wct.wct_reset()


def last_message_box():
    caption, text = ctypes.create_string_buffer(256), ctypes.create_string_buffer(256)
    wct.wct_last_message_box(caption, 256, text, 256)
    return caption.value.decode(), text.value.decode()


@pytest.mark.parametrize("text, read_back", [
    ("plain", "plain"),
    ("", ""),
    ("gr\u00fc\u00dfe \u2713 \U0001F600", "gr\u00fc\u00dfe \u2713 \U0001F600"),
    ("before\0after", "before"),  # a zero byte ends the text
    (b"raw bytes", "raw bytes"),
])
def test_clipboard_round_trip(text, read_back):
    ov.clipboard_set_text(text)
    assert ov.clipboard_get_text() == read_back
    assert ov.clipboard_get_text() == read_back  # reading leaves it there


def test_clipboard_edges():
    assert ov.clipboard_get_text() == ""  # nothing on it after the reset
    with pytest.raises(TypeError):
        ov.clipboard_set_text(text="x")  # positional only
    ov.clipboard_set_text("kept")
    with pytest.raises(TypeError):
        ov.clipboard_set_text(5)
    assert ov.clipboard_get_text() == "kept"
    ov.clipboard_set_text(b"\xff\xfe")
    with pytest.raises(UnicodeDecodeError):
        ov.clipboard_get_text()


def test_message_box_title_text_and_answer():
    assert ov.message_box("hello \u00e9") == 1  # nothing scripted: OK
    assert last_message_box() == ("Orvalume", "hello \u00e9")
    wct.wct_script_message_box(0)
    assert ov.message_box(title="T", text="second") == 0
    assert last_message_box() == ("T", "second")
    with pytest.raises(TypeError):
        ov.message_box()


@pytest.mark.parametrize("dialog", [ov.open_file_dialog, ov.save_file_dialog])
def test_file_dialogs(dialog):
    assert dialog() == ""  # nothing scripted: cancelled
    wct.wct_script_dialog(None)
    assert dialog() == ""
    chosen = "/tmp/d\u00e9j\u00e0 vu/\u6587\u4ef6 \U0001F600.txt"
    wct.wct_script_dialog(chosen.encode())
    assert dialog() == chosen
    # A path that does not fit the 260-unit buffer fails, which reads as a cancel.
    wct.wct_script_dialog(("/" + "a" * 300).encode())
    assert dialog() == ""
    wct.wct_script_dialog(("/" + "b" * 258).encode())  # 259 units and the zero: fits
    assert dialog() == "/" + "b" * 258
