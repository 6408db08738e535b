# tests/python/test_hostile_files.py — files that are not what they claim,
# given to every file reader of the engine (Image widget, window icon, tray
# icon, load_font): each returns promptly with its "could not load" result,
# and good files next to them still load.
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

import pytest

HERE = Path(__file__).parent
DATA = HERE.parent / "data" / "gdi"
FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, level=0x80):
    """An 8-bit grey PNG, compressed row by row (a huge one stays small)."""
    packer = zlib.compressobj(9)
    row = b"\0" + bytes([level]) * width
    pixels = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def bmp_bomb(width, height):
    """118 bytes: a 4-bit BMP header and palette declaring width x height, no pixels."""
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, 0, 2835, 2835, 16, 0)
    palette = bytes(16 * 4)
    file_header = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(palette), 0, 0, 14 + len(info) + len(palette))
    return file_header + info + palette


def ico(data, size_byte=0):
    """An icon file with one entry holding `data` (a PNG or a DIB)."""
    entry = struct.pack("<BBBBHHII", size_byte, size_byte, 0, 0, 1, 32, len(data), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + data


def half(data):
    return data[: len(data) // 2]


SMALL_PNG = png(4, 3)
JPEG = (DATA / "red_4x3.jpg").read_bytes()
GIF = (DATA / "blue_5x2.gif").read_bytes()
SMALL_BMP = bmp_bomb(4, 3)[:-64]  # header only: the table of cases cuts it

# name -> bytes of a file made for the case
CONTENTS = {
    "png_4x3": SMALL_PNG,
    "png_16384x1": png(16384, 1),
    "png_16385x1": png(16385, 1),
    "png_1x16385": png(1, 16385),
    "png_12000x12000": png(12000, 12000, level=0),
    "ico_png_12000x12000": None,  # made from the one above
    "bmp_bomb_20000x20000": bmp_bomb(20000, 20000),
    "empty": b"",
    "png_truncated": SMALL_PNG[:45],  # inside the pixel data, no end chunk
    "png_corrupt": SMALL_PNG[:33] + chunk(b"IDAT", b"\xff" * 16) + chunk(b"IEND", b""),
    "jpeg_truncated": JPEG[:20],
    "jpeg_corrupt": JPEG[:2] + b"\xff\xc0" + b"\xff" * 60,
    "bmp_truncated": SMALL_BMP[:30],
    "bmp_corrupt": SMALL_BMP[:28] + b"\x07\x00" + SMALL_BMP[30:],  # 7 bits per pixel
    "gif_truncated": GIF[:16],
    "gif_corrupt": GIF[:6] + b"\xff" * 30,
    "ico_truncated": half(ico(SMALL_PNG, 4)),
    "ico_corrupt": ico(b"\xff" * 48, 4),
}
CONTENTS["ico_png_12000x12000"] = ico(CONTENTS["png_12000x12000"])

FAILED = {"image": "none", "window_icon": "none", "tray_icon": "stock", "font": "False"}
# The cases whose file does load, by reader; every other case fails.
LOADED = {
    "png_4x3": {"image": "4x3", "window_icon": "4x3", "tray_icon": "own"},
    "png_16384x1": {"image": "16384x1", "window_icon": "16384x1", "tray_icon": "own"},
    "font": {"font": "True"},
}


@pytest.fixture(scope="module")
def cases(tmp_path_factory):
    folder = tmp_path_factory.mktemp("hostile")
    paths = {}
    for name, data in CONTENTS.items():
        paths[name] = folder / name
        paths[name].write_bytes(data)
    paths["font"] = folder / "font.ttf"
    shutil.copy(FONT, paths["font"])
    paths["fifo"] = folder / "fifo.png"
    os.mkfifo(paths["fifo"])
    paths["dev_zero"] = Path("/dev/zero")
    paths["directory_with_font"] = folder / "fonts"
    paths["directory_with_font"].mkdir()
    shutil.copy(FONT, paths["directory_with_font"])
    paths["directory_with_fifo"] = folder / "pipes"
    paths["directory_with_fifo"].mkdir()
    os.mkfifo(paths["directory_with_fifo"] / "pipe.ttf")
    return {name: str(path) for name, path in paths.items()}


@pytest.mark.parametrize("reader", ["image", "window_icon", "tray_icon", "font"])
def test_each_reader_fails_promptly_on_hostile_files(cases, reader):
    child = subprocess.run([sys.executable, str(HERE / "file_readers.py"), reader],
                           input=json.dumps(list(cases.items())), capture_output=True, text=True,
                           timeout=300, cwd=HERE)
    results = dict(json.loads(line) for line in child.stdout.splitlines())
    assert child.returncode == 0, f"stopped after {list(results)}:\n{child.stderr}"
    expected = {name: LOADED.get(name, {}).get(reader, FAILED[reader]) for name in cases}
    assert results == expected
