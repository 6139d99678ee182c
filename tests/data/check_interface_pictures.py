#!/usr/bin/python3
"""Checks the interface pictures in data/ against the screen layout.

The widgets take their size from their pictures, so a picture of the wrong
size moves or hides something on the 1280 x 720 screen. These checks state
what the layout needs (six lines in a message box, the speed box inside the
window, every panel row on the panel...) and that tools/make_pictures.py
still reproduces the committed files byte for byte.
"""

import filecmp
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
SCRIPT = os.path.join(ROOT, "tools", "make_pictures.py")
DEBIAN_FONT = "/usr/share/fonts/truetype/freefont/FreeSans.ttf"

SCREEN_W, SCREEN_H = 1280, 720

PICTURES = [
    "zuno_small.png", "nuke_small.png", "cloud.png", "plane_small.png",
    "computer_small.png", "computer.png", "plane.png", "nuke_neon.png",
    "human.png", "help.png", "fullscreen.png", "history.png", "messagebox.png",
    "newsbox.png", "speed_pause.png", "speed_normal.png", "speed_fast.png",
    "speed_extrafast.png", "countrypanel.png", "slider_back.png",
    "infobox.png", "logo.png", "qxlogo.png", "zuno-help.png",
]
FONT_FILES = ["FreeSans.ttf", "FreeSans-LICENSE.txt"]


def size(name):
    with Image.open(os.path.join(DATA, name)) as im:
        return im.size


def font(points):
    return ImageFont.truetype(os.path.join(DATA, "FreeSans.ttf"), points)


def text_width(points, text):
    return int(font(points).getlength(text)) + 1


def text_height(points):
    # SDL_ttf's line height is ascent + descent + 1, rounded outwards;
    # one more pixel keeps us on the safe side of its rounding.
    ascent, descent = font(points).getmetrics()
    return ascent + descent + 2


class Files(unittest.TestCase):
    def test_every_picture_is_a_png_the_game_can_load(self):
        for name in PICTURES:
            with self.subTest(name):
                path = os.path.join(DATA, name)
                self.assertTrue(os.path.isfile(path), "missing")
                with Image.open(path) as im:
                    self.assertEqual(im.format, "PNG")
                    self.assertIn(im.mode, ("RGB", "RGBA"))
                    im.load()

    def test_font_is_debians_freesans_with_its_licence(self):
        path = os.path.join(DATA, "FreeSans.ttf")
        self.assertGreater(text_width(14, "ZUNO"), 10)
        if os.path.isfile(DEBIAN_FONT):
            self.assertTrue(filecmp.cmp(path, DEBIAN_FONT, shallow=False))
        with open(os.path.join(DATA, "FreeSans-LICENSE.txt"),
                  encoding="utf-8") as f:
            licence = f.read()
        for phrase in ("GNU FreeFont", "Special Font Exception",
                       "GNU GENERAL PUBLIC LICENSE", "Version 3"):
            self.assertIn(phrase, licence)

    def test_full_screen_pictures_are_opaque(self):
        # The splash converts the logo without alpha and the help page
        # replaces the whole frame: a transparent pixel would show garbage.
        for name in ("logo.png", "qxlogo.png", "zuno-help.png"):
            with self.subTest(name), Image.open(os.path.join(DATA, name)) as im:
                alpha = im.convert("RGBA").getchannel("A")
                self.assertEqual(alpha.getextrema(), (255, 255))


class Layout(unittest.TestCase):
    def test_message_boxes_keep_six_lines_in_the_bottom_110_pixels(self):
        top = SCREEN_H - 110
        for name in ("messagebox.png", "newsbox.png"):
            with self.subTest(name):
                w, h = size(name)
                # The box draws its newest line 18 px above its bottom and
                # each older one 16 px higher, while it starts below the top.
                lines, y = 0, h - 18
                while y > 0:
                    lines, y = lines + 1, y - 16
                self.assertEqual(lines, 6)
                self.assertLessEqual(top + h, SCREEN_H)
        msg_w, _ = size("messagebox.png")
        news_w, _ = size("newsbox.png")
        self.assertLess(10 + msg_w, SCREEN_W - 10 - news_w, "boxes overlap")

    def test_status_labels_stack_without_overlap(self):
        # Rows at 1/5, 14/10, 26/10 and 42/10 of the IT picture's height,
        # each value written in 24 points 5 or 8 px below its row's top.
        it_h = size("computer.png")[1]
        rows = [("computer.png", it_h // 5, 5), ("plane.png", it_h * 14 // 10, 5),
                ("nuke_neon.png", it_h * 26 // 10, 8),
                ("human.png", it_h * 42 // 10, 8)]
        bottom = 0
        for name, y, text_y in rows:
            with self.subTest(name):
                self.assertGreaterEqual(y, bottom, "overlaps the row above")
                bottom = max(y + size(name)[1], y + text_y + text_height(24))
        infobox_top = SCREEN_H - 120 - size("infobox.png")[1]
        self.assertLessEqual(bottom, infobox_top, "labels run into the info box")

    def test_speed_buttons_fit_their_slots_and_the_window(self):
        x0, y0 = SCREEN_W * 85 // 100, 40
        slots = [("speed_pause.png", 0, 40), ("speed_normal.png", 40, 80),
                 ("speed_fast.png", 80, 140),
                 ("speed_extrafast.png", 140, SCREEN_W - x0)]
        heights = set()
        for name, start, end in slots:
            with self.subTest(name):
                w, h = size(name)
                self.assertLess(start + w, end, "runs into the next button or off the window")
                heights.add(h)
        self.assertEqual(len(heights), 1, "buttons of different heights")
        self.assertLess(y0 + heights.pop(), 100, "runs into the full-screen button")

    def test_right_edge_buttons_fit_between_speed_box_and_each_other(self):
        fw, fh = size("fullscreen.png")
        hw, hh = size("help.png")
        self.assertLessEqual(100 + fh, 160)
        gw, gh = size("history.png")
        # The history button sits under the help button.
        self.assertLessEqual(160 + hh, 220)
        self.assertLessEqual(220 + gh, SCREEN_H - 110)
        self.assertEqual(gw, hw)
        self.assertLessEqual(max(fw, hw), SCREEN_W - SCREEN_W * 85 // 100)

    def test_info_box_shows_all_thirteen_rows(self):
        w, h = size("infobox.png")
        last_row_y = 10 + 12 * 19
        self.assertLess(last_row_y + text_height(14), h)
        widest = max(text_width(14, s) for s in (
            "population: 10000000000", "ZUNO Nuclear: 100",
            "Making nukes: YES", "Northern America"))
        self.assertLessEqual(20 + widest, w)

    def test_country_panel_holds_every_button(self):
        w, h = size("countrypanel.png")
        self.assertGreaterEqual(h, 560)
        self.assertLess(60 + 16 * 30 + text_height(14), h)
        icon = size("computer_small.png")[0] + 2
        buttons = [
            (icon, "HACK - start hacking into computer systems"),
            (0, "HIJACK - use army of the country to attack an other country"),
            (0, "FRAUD - place false informations about an other country"),
            (icon, "MAKENUKE - start creating nuclear weapons"),
        ]
        for indent, label in buttons:
            with self.subTest(label):
                self.assertLess(12 + indent + text_width(14, label), w - 26,
                                "runs under the close button")
        self.assertLessEqual(w, SCREEN_W)
        self.assertLessEqual(h, SCREEN_H)

    def test_panel_icons_fit_a_button_row(self):
        for name in ("computer_small.png", "plane_small.png",
                     "nuke_small.png"):
            with self.subTest(name):
                w, h = size(name)
                self.assertLessEqual(h, text_height(14) + 2)
                self.assertLessEqual(h, 30 - 4)

    def test_slider_track_prompt_and_ok_fit(self):
        w, h = size("slider_back.png")
        pw, ph = size("countrypanel.png")
        self.assertLessEqual((w, h), (pw, ph), "slider larger than the panel")
        self.assertGreaterEqual(w * 8 // 10, 100, "under a pixel per unit")
        # The 20 px bar at half height lies in the clickable band and above
        # the OK text at height - 20.
        self.assertGreaterEqual(h * 6 // 10 + 10, h * 5 // 10 + 20)
        self.assertLess(h * 5 // 10 + 20, h - 20)
        self.assertLessEqual(text_width(14, "HOW MUCH WEAPONS TO MAKE?"), w)
        self.assertLessEqual(w * 9 // 10 + text_width(14, "100"), w)

    def test_splash_logo_shows_all_progress_lines_beside_the_mark(self):
        w, h = size("logo.png")
        mw, mh = size("qxlogo.png")
        self.assertLessEqual((w, h), (SCREEN_W, SCREEN_H))
        self.assertLess(21 * 21 + text_height(14), h, "22 lines do not fit")
        widest = text_width(14, "ERROR: Can't load data/computer_small.png")
        self.assertLessEqual(10 + widest, w - mw, "mark covers the log")
        self.assertLessEqual(mh, h)

    def test_help_page_fills_the_window(self):
        self.assertEqual(size("zuno-help.png"), (SCREEN_W, SCREEN_H))

    def test_map_icons_are_small(self):
        for name in ("zuno_small.png", "nuke_small.png", "cloud.png"):
            with self.subTest(name):
                self.assertLessEqual(max(size(name)), 24)


class Reproducible(unittest.TestCase):
    def test_script_reproduces_the_committed_files(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, SCRIPT, "--out", out], check=True)
            self.assertEqual(sorted(os.listdir(out)),
                             sorted(PICTURES + FONT_FILES))
            for name in PICTURES + FONT_FILES:
                with self.subTest(name):
                    self.assertTrue(filecmp.cmp(os.path.join(out, name),
                                                os.path.join(DATA, name),
                                                shallow=False),
                                    "differs from data/" + name)


if __name__ == "__main__":
    unittest.main()
