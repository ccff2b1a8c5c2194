"""Screenshots of an X display and the pixels in them, without a process
per look: the root window is read through Xlib and written as a PNG whose
rows are stored unfiltered, and the pixels of the last few pictures are
kept in memory, so a test that samples a picture a dozen times reads it
once. On a busy machine starting ImageMagick costs seconds each time; a
look here costs milliseconds.

Pictures this module did not write (another tool's PNG, one with filtered
rows or a palette) are read through ImageMagick once, as a whole.
"""

import ctypes
import os
import re
import struct
import subprocess
import threading
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# IHDR's fields: width, height, bit depth, colour type, compression, filter
# method, interlace.
PNG_HEADER = struct.Struct(">IIBBBBB")
PNG_RGB8 = (8, 2, 0, 0, 0)
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFFFFFFFFFF
LSB_FIRST = 0
KEPT_PICTURES = 6


class XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, as far as they are read."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


class Picture:
    """Packed 8-bit RGB rows of a picture."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def clip(self, x, y, width, height):
        """The part of the rectangle inside the picture, or None."""
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + width, self.width), min(y + height, self.height)
        return None if x0 >= x1 or y0 >= y1 else (x0, y0, x1 - x0, y1 - y0)

    def rect(self, x, y, width, height):
        """The raw RGB bytes of the rectangle's part inside the picture."""
        part = self.clip(x, y, width, height)
        if part is None:
            return b""
        x, y, width, height = part
        stride = self.width * 3
        return b"".join(self.rgb[(y + r) * stride + x * 3:(y + r) * stride + (x + width) * 3]
                        for r in range(height))


_displays = {}
_kept = {}


def _xlib():
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
    x11.XRootWindow.restype = ctypes.c_ulong
    x11.XRootWindow.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    return x11


def _display(name):
    """(Xlib, connection) for a display, opened once per thread: Xlib's
    connections are not to be shared between threads."""
    key = (name, threading.get_ident())
    if key not in _displays:
        x11 = _xlib()
        d = x11.XOpenDisplay(name.encode())
        if not d:
            raise OSError("cannot open display %s" % name)
        _displays[key] = (x11, d)
    return _displays[key]


def grab(display, crop=None):
    """The root window, or its part crop = (width, height, x, y) clipped to
    the screen, as a Picture; OSError when the server's format is not plain
    32-bit RGB."""
    x11, d = _display(display)
    screen = x11.XDefaultScreen(d)
    whole = Picture(x11.XDisplayWidth(d, screen), x11.XDisplayHeight(d, screen), b"")
    width, height, x, y = crop if crop is not None else (whole.width, whole.height, 0, 0)
    part = whole.clip(x, y, width, height)
    if part is None:
        raise OSError("the crop %r lies off the screen" % (crop,))
    x, y, width, height = part
    image = x11.XGetImage(d, x11.XRootWindow(d, screen), x, y, width, height, ALL_PLANES, Z_PIXMAP)
    if not image:
        raise OSError("XGetImage failed on %s" % display)
    try:
        im = image.contents
        if (im.bits_per_pixel != 32 or im.byte_order != LSB_FIRST or
                (im.red_mask, im.green_mask, im.blue_mask) != (0xFF0000, 0xFF00, 0xFF)):
            raise OSError("unexpected pixel format on %s" % display)
        line = im.bytes_per_line
        raw = ctypes.string_at(im.data, line * im.height)
    finally:
        x11.XFree(image.contents.data)
        x11.XFree(image)
    stride = width * 4
    if line != stride:
        raw = b"".join(raw[r * line:r * line + stride] for r in range(height))
    # Each pixel is B, G, R, unused in memory.
    rgb = bytearray(width * height * 3)
    rgb[0::3] = raw[2::4]
    rgb[1::3] = raw[1::4]
    rgb[2::3] = raw[0::4]
    return Picture(width, height, bytes(rgb))


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(path, picture):
    """An 8-bit RGB PNG with unfiltered rows."""
    stride = picture.width * 3
    rows = b"".join(b"\0" + picture.rgb[r * stride:(r + 1) * stride] for r in range(picture.height))
    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE + _chunk(b"IHDR", PNG_HEADER.pack(picture.width, picture.height, *PNG_RGB8)) +
                _chunk(b"IDAT", zlib.compress(rows, 1)) + _chunk(b"IEND", b""))
    _keep(path, picture)


def _read_plain_png(data):
    """The Picture of an 8-bit RGB PNG with unfiltered rows, else None."""
    if not data.startswith(PNG_SIGNATURE):
        return None
    pos, header, idat = len(PNG_SIGNATURE), None, []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            return None
        if kind == b"IHDR" and length == PNG_HEADER.size:
            header = PNG_HEADER.unpack(body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None or header[2:] != PNG_RGB8:
        return None
    width, height = header[:2]
    try:
        rows = zlib.decompress(b"".join(idat))
    except zlib.error:
        return None
    stride = width * 3 + 1
    if len(rows) != stride * height or any(rows[r * stride] for r in range(height)):
        return None
    return Picture(width, height, b"".join(rows[r * stride + 1:(r + 1) * stride] for r in range(height)))


def _read_any(path):
    """Any picture ImageMagick reads, as 8-bit RGB (one process)."""
    out = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True).stdout
    # The header's fields end at one whitespace byte; the pixels that follow
    # may begin with bytes that read as whitespace, so they are not split.
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", out)
    if header is None:
        raise OSError("cannot read the picture %s" % path)
    width, height = int(header.group(1)), int(header.group(2))
    rgb = out[header.end():header.end() + width * height * 3]
    if len(rgb) != width * height * 3:
        raise OSError("the picture %s is cut short" % path)
    return Picture(width, height, rgb)


def _stamp(path):
    st = os.stat(path)
    return st.st_mtime_ns, st.st_size


def _keep(path, picture):
    path = os.path.abspath(path)
    _kept.pop(path, None)
    while len(_kept) >= KEPT_PICTURES:
        _kept.pop(next(iter(_kept)))
    _kept[path] = (_stamp(path), picture)


def load(path):
    """The Picture at path; read again only when the file has changed."""
    key = os.path.abspath(path)
    kept = _kept.get(key)
    if kept is not None and kept[0] == _stamp(key):
        return kept[1]
    with open(key, "rb") as f:
        picture = _read_plain_png(f.read())
    if picture is None:
        picture = _read_any(key)
    _keep(key, picture)
    return picture


def screenshot(display, path, crop=None):
    """The root window into path; crop is (width, height, x, y) or None.
    Through ImageMagick's import when Xlib cannot give the pixels."""
    try:
        write_png(path, grab(display, crop))
    except OSError:
        cmd = ["import", "-display", display, "-window", "root"]
        if crop is not None:
            cmd += ["-crop", "%dx%d+%d+%d" % crop, "+repage"]
        subprocess.run(cmd + [path], check=True)
    return path


def pixel(path, x, y):
    """The (r, g, b) of a picture's pixel, or None outside it."""
    raw = load(path).rect(x, y, 1, 1)
    return tuple(raw) if raw else None


def row(path, x, y, width):
    """The (r, g, b) pixels of width columns of a picture's row y from x
    (those inside the picture)."""
    raw = load(path).rect(x, y, width, 1)
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw) - 2, 3)]


def region(path, x, y, width, height):
    """The raw RGB bytes of a rectangle of a picture (its part inside the
    picture), to compare areas."""
    return load(path).rect(x, y, width, height)
