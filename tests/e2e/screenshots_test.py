"""The screenshot pictures and their pixel reads agree with ImageMagick's:
what write_png stores is the picture ImageMagick reads back, and pixel,
row and region give ImageMagick's crops of it, clipped at the picture's
edges, for our own pictures and for filtered ones another tool wrote."""

import os
import shutil
import subprocess
import tempfile
import unittest

import screenshots


def magick_rgb(path, crop=None):
    cmd = ["convert", path]
    if crop is not None:
        cmd += ["-crop", "%dx%d+%d+%d" % crop, "+repage"]
    return subprocess.run(cmd + ["-depth", "8", "rgb:-"], capture_output=True, check=True).stdout


def patterned(width, height):
    """A picture where no two neighbouring pixels, rows or channels agree."""
    rgb = bytearray()
    for y in range(height):
        for x in range(width):
            rgb += bytes(((x * 7 + y) % 256, (y * 11 + x * 3) % 256, (x * y + 5) % 256))
    return screenshots.Picture(width, height, bytes(rgb))


@unittest.skipUnless(shutil.which("convert"), "ImageMagick is not installed")
class ScreenshotsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="kel-shots-")
        self.addCleanup(shutil.rmtree, self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def check_reads(self, path, width, height):
        # Inside, on the edges, and partly or wholly outside the picture.
        rects = [(0, 0, width, height), (3, 2, 5, 4), (width - 2, height - 3, 6, 6),
                 (-2, -1, 4, 3), (width, 0, 3, 3), (0, height + 1, 2, 2)]
        for x, y, w, h in rects:
            with self.subTest(rect=(x, y, w, h)):
                inside = screenshots.Picture(width, height, b"").clip(x, y, w, h)
                want = magick_rgb(path, (inside[2], inside[3], inside[0], inside[1])) if inside else b""
                self.assertEqual(screenshots.region(path, x, y, w, h), want)
        self.assertEqual(screenshots.row(path, width - 3, 1, 10), [tuple(want) for want in (
            magick_rgb(path, (1, 1, width - 3 + i, 1)) for i in range(3))])
        self.assertEqual(screenshots.pixel(path, 4, 5), tuple(magick_rgb(path, (1, 1, 4, 5))))
        for x, y in [(-1, 0), (width, 0), (0, height)]:
            self.assertIsNone(screenshots.pixel(path, x, y))

    def test_own_pictures_are_what_imagemagick_reads(self):
        picture = patterned(37, 23)
        path = self.path("own.png")
        screenshots.write_png(path, picture)
        self.assertEqual(magick_rgb(path), picture.rgb)
        screenshots._kept.clear()
        self.check_reads(path, 37, 23)

    def test_filtered_pictures_of_other_tools_read_the_same(self):
        path = self.path("filtered.png")
        # The first pixel's bytes read as whitespace after the PPM header.
        subprocess.run(["convert", "-seed", "3", "-size", "31x19", "plasma:fractal",
                        "-fill", "rgb(32,10,9)", "-draw", "point 0,0", "-define",
                        "png:compression-filter=5", "PNG24:" + path], check=True)
        self.check_reads(path, 31, 19)

    def test_a_picture_written_again_is_read_again(self):
        path = self.path("again.png")
        screenshots.write_png(path, patterned(8, 8))
        self.assertEqual(screenshots.pixel(path, 1, 1), (8, 14, 6))
        subprocess.run(["convert", "-size", "8x8", "xc:#102030", "PNG24:" + path], check=True)
        os.utime(path, ns=(1, 1))
        self.assertEqual(screenshots.pixel(path, 1, 1), (16, 32, 48))


if __name__ == "__main__":
    unittest.main()
