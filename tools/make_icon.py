#!/usr/bin/python3
"""Cuts the desktop icon out of the splash logo: the glowing eye on its dark circuit board,
as a 128x128 picture with rounded corners. Run from the repository root after the logo
changes: /usr/bin/python3 tools/make_icon.py"""

from PIL import Image, ImageDraw

SIZE = 128
# The eye of data/logo.png and a margin of its glow around it.
CROP = (478, 82, 662, 266)

logo = Image.open("data/logo.png").convert("RGBA")
icon = logo.crop(CROP).resize((SIZE, SIZE), Image.LANCZOS)

# Rounded corners, drawn at four times the size for smooth edges.
mask = Image.new("L", (SIZE * 4, SIZE * 4), 0)
ImageDraw.Draw(mask).rounded_rectangle((0, 0, SIZE * 4 - 1, SIZE * 4 - 1), radius=SIZE * 4 // 6, fill=255)
icon.putalpha(mask.resize((SIZE, SIZE), Image.LANCZOS))
icon.save("data/zuno-icon.png", optimize=True)
