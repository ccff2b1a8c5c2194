"""Writing the generated files: bitmaps, PNG and GIF pictures, animation
clips and GBK ini files.
"""
import os

from PIL import Image

# The theme's folder beside the program, and the name of its layout file.
THEME = "default"


def save_bmp(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, "BMP")


def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=False)


def save_gif(frames, path, duration=100):
    """Frames as RGB images; one shared palette, so the file has a global table."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet = Image.new("RGB", (frames[0].width, frames[0].height * len(frames)))
    for i, f in enumerate(frames):
        sheet.paste(f, (0, i * f.height))
    pal = sheet.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    qs = [f.quantize(palette=pal, dither=Image.Dither.NONE) for f in frames]
    qs[0].save(path, "GIF", save_all=True, append_images=qs[1:], duration=duration, loop=0, optimize=False,
               disposal=1)


def save_clip(path, ms):
    """An animation clip as the installation's animation player control
    plays it: "KELCLIP <milliseconds>"."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("KELCLIP %d\n" % ms)


def _pairs(entries):
    return entries.items() if hasattr(entries, "items") else entries


def write_ini(path, sections):
    """Sections and their keys in order, each given as a dict or a list of
    (name, value) pairs; GBK with CR LF line ends."""
    lines = []
    for name, keys in _pairs(sections):
        lines.append("[%s]" % name)
        lines.extend("%s=%s" % kv for kv in _pairs(keys))
        lines.append("")
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("gbk"))
