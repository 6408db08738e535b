# tests/python/picture_files.py — the bytes of small picture files made by
# hand, good or hostile, for the tests that give files to the engine.
import struct
import zlib


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, level=0x80):
    """An 8-bit grey PNG, compressed row by row (a huge one stays small)."""
    packer = zlib.compressobj(9)
    row = b"\0" + bytes([level]) * width
    pixels = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


def bmp_header(width, height):
    """118 bytes: a 4-bit BMP's headers and palette declaring width x height, no pixels."""
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, 0, 2835, 2835, 16, 0)
    palette = bytes(16 * 4)
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset, 0, 0, offset) + info + palette


def ico(data, size_byte=0):
    """An icon file with one entry holding `data` (a PNG or a DIB)."""
    entry = struct.pack("<BBBBHHII", size_byte, size_byte, 0, 0, 1, 32, len(data), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + data
