#!/usr/bin/python3
"""Checks the committed world map pictures against the way the graphical game uses them.

The game draws map_black.png centred in its 1280x720 window, finds the region under the
pointer by the colour of map-mask.png, lays <CODE>.png over the map as the hover highlight,
<CODE>_lava.png with its alpha as the war overlay, and the same picture without alpha,
colour-keyed by its top-left pixel, as the radioactivity overlay.

Exit status: 0 when all checks pass, 1 on a failure, 77 (skipped) when a module the checks
need is missing.
"""

import filecmp
import os
import re
import subprocess
import sys
import tempfile
import unittest

try:
    import numpy as np
    from PIL import Image
except ImportError as missing:
    print("SKIPPED: the map picture checks need numpy and Pillow (%s); "
          "run scripts/setup.sh" % missing)
    sys.exit(77)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")
GENERATOR = os.path.join(ROOT, "tools", "make_map.py")
WINDOW_WIDTH, WINDOW_HEIGHT = 1280, 720

SDL_DATA_SOURCE = os.path.join(ROOT, "src", "UserInterface", "SDL", "SDLData.cpp")


def read_sdl_data(path):
    """The game's own table of region centres (window coordinates) and mask colours, read from its source,
    so that the pictures are checked against what the game really uses: [(code, x, y, 0xRRGGBB)]."""
    with open(path) as f:
        rows = re.findall(r'\{"([A-Z]{3})",\s*"(\d+)",\s*"(\d+)",\s*"(0x[0-9a-fA-F]{6})"\}', f.read())
    return [(code, int(x), int(y), int(colour, 16)) for code, x, y, colour in rows]


SDL_DATA = read_sdl_data(SDL_DATA_SOURCE)
if len(SDL_DATA) != 18:
    print("FAIL: expected the 18 countries' rows in %s, read %d" % (SDL_DATA_SOURCE, len(SDL_DATA)))
    sys.exit(1)
CODES = [row[0] for row in SDL_DATA]
PICTURES = (["map_black.png", "map-mask.png"] + [c + ".png" for c in CODES]
            + [c + "_lava.png" for c in CODES])


def load(name):
    return Image.open(os.path.join(DATA, name))


def packed_rgb(pixels):
    """0xRRGGBB per pixel of an RGB or RGBA array."""
    pixels = pixels.astype(np.uint32)
    return (pixels[..., 0] << 16) | (pixels[..., 1] << 8) | pixels[..., 2]


def map_offset(width, height):
    """Where the game draws a picture of this size: centred, by integer division."""
    return (WINDOW_WIDTH - width) // 2, (WINDOW_HEIGHT - height) // 2


class MapPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        mask = load("map-mask.png")
        cls.size = mask.size
        cls.mask = packed_rgb(np.asarray(mask.convert("RGB")))

    def region(self, colour):
        return self.mask == colour

    def test_every_picture_has_the_map_size_and_fits_the_window(self):
        width, height = self.size
        self.assertLessEqual(width, WINDOW_WIDTH)
        self.assertLessEqual(height, WINDOW_HEIGHT)
        for name in PICTURES:
            with self.subTest(picture=name):
                self.assertEqual(load(name).size, self.size)

    def test_mask_holds_region_colours_and_one_background(self):
        colours = set(np.unique(self.mask).tolist())
        others = colours - {row[3] for row in SDL_DATA}
        self.assertEqual(len(others), 1, "non-region colours: %s" % sorted(map(hex, others)))

    def test_centre_of_every_region_lies_on_its_colour(self):
        width, height = self.size
        left, top = map_offset(width, height)
        for code, cx, cy, colour in SDL_DATA:
            with self.subTest(region=code):
                mx, my = cx - left, cy - top
                # The game only looks pixels up strictly inside the mask.
                self.assertTrue(0 < mx < width and 0 < my < height, (mx, my))
                self.assertEqual(hex(int(self.mask[my, mx])), hex(colour))

    def test_highlight_covers_its_region_and_nothing_else(self):
        for code, _, _, colour in SDL_DATA:
            with self.subTest(region=code):
                picture = load(code + ".png")
                self.assertEqual(picture.mode, "RGBA")
                shown = np.asarray(picture)[..., 3] > 0
                region = self.region(colour)
                self.assertTrue(region.any(), "no pixel of the region in the mask")
                self.assertTrue(shown.any(), "the highlight is empty")
                self.assertFalse((shown & ~region).any(), "the highlight leaves its region")

    def test_war_overlay_covers_its_region_and_nothing_else(self):
        for code, _, _, colour in SDL_DATA:
            with self.subTest(region=code):
                picture = load(code + "_lava.png")
                self.assertEqual(picture.mode, "RGBA")
                shown = np.asarray(picture)[..., 3] > 0
                region = self.region(colour)
                self.assertTrue(shown.any(), "the overlay is empty")
                self.assertFalse((shown & ~region).any(), "the overlay leaves its region")

    def test_radioactivity_overlay_is_keyed_off_outside_its_region(self):
        # Without alpha every pixel is opaque unless it has the top-left pixel's colour.
        for code, _, _, colour in SDL_DATA:
            with self.subTest(region=code):
                rgb = packed_rgb(np.asarray(load(code + "_lava.png").convert("RGBA")))
                key = rgb[0, 0]
                region = self.region(colour)
                self.assertFalse((rgb[region] == key).any(),
                                 "the key colour %s appears inside the region" % hex(int(key)))
                self.assertTrue((rgb[~region] == key).all(),
                                "pixels outside the region would show")


class Regeneration(unittest.TestCase):
    def test_generator_reproduces_the_committed_pictures(self):
        try:
            import geopandas  # noqa: F401
        except ImportError:
            self.skipTest("geopandas is missing, so the generator cannot run; "
                          "run scripts/setup.sh")
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, GENERATOR, "--out", out], check=True)
            self.assertEqual(sorted(os.listdir(out)), sorted(PICTURES))
            for name in PICTURES:
                with self.subTest(picture=name):
                    self.assertTrue(filecmp.cmp(os.path.join(out, name),
                                                os.path.join(DATA, name), shallow=False),
                                    "regenerated %s differs from the committed one" % name)


def main():
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    if result.skipped:
        for _, reason in result.skipped:
            print("SKIPPED: " + reason)
        return 77
    return 0


if __name__ == "__main__":
    sys.exit(main())
