#!/usr/bin/python3
"""Draws the world map pictures of the graphical game from Natural Earth's low-resolution borders.

Writes into the output directory (default: the data/ directory of this source tree):
  map_black.png    the dark world map the game draws centred in its 1280x720 window
  map-mask.png     every region painted in its mask colour, every other pixel in BACKGROUND
  <CODE>.png       the hover highlight of one region, transparent everywhere else
  <CODE>_lava.png  the war overlay of one region (also its radioactivity overlay, keyed by
                   its top-left pixel), transparent everywhere else

Usage: /usr/bin/python3 tools/make_map.py [--out DIR] [--preview FILE]
Rerunning reproduces the committed pictures byte for byte.
"""

import argparse
import os
import sys
import warnings

import numpy as np
from PIL import Image, ImageDraw, ImageFont

with warnings.catch_warnings():
    warnings.simplefilter("ignore")
    import geopandas
    from shapely.geometry import box
    from shapely.ops import unary_union
    from shapely import affinity

WINDOW_WIDTH, WINDOW_HEIGHT = 1280, 720

# The picture is drawn at ((window - picture) / 2), so an even margin keeps both offsets exact.
MAP_WIDTH, MAP_HEIGHT = 1240, 680
MAP_LEFT = (WINDOW_WIDTH - MAP_WIDTH) // 2
MAP_TOP = (WINDOW_HEIGHT - MAP_HEIGHT) // 2

# Stretched plate carree in window coordinates: x = X0 + SX * lon, y = Y0 - SY * lat.
# Fitted so that every region's centre in the game's table lies well inside the region.
SX, X0 = 3.35, 608.0
SY, Y0 = 3.75, 351.5

# Parts lying wholly west of this longitude belong across the date line (Chukotka, Fiji's
# eastern islets); they are moved 360 degrees east to join the rest of their country.
DATE_LINE_WRAP = -169.5

# Russia is split on the Ural mountains: Red Russia to the west, Siberia-New Russia east.
URAL_MERIDIAN = 60.0

# Region code -> (mask colour 0xRRGGBB, centre in window coordinates), as in the game's table.
REGIONS = {
    "EUR": (0x36A4F7, (630, 160)),
    "WAF": (0xE5CC1E, (605, 275)),
    "SAF": (0x6F6F6F, (680, 420)),
    "NEA": (0xF1F097, (715, 315)),
    "NMR": (0x36A45C, (740, 230)),
    "RRU": (0xFF3636, (780, 100)),
    "SNR": (0xD82EDB, (920, 110)),
    "CAF": (0x115831, (810, 180)),
    "IND": (0xFFDE41, (870, 264)),
    "UEA": (0xFFFD36, (940, 195)),
    "OCE": (0x791C60, (1000, 330)),
    "AUS": (0xFF9AE4, (1060, 455)),
    "GRN": (0x00FF0C, (500, 70)),
    "CAN": (0xF88181, (280, 115)),
    "USA": (0x1B2998, (260, 190)),
    "LAM": (0xEDE8C5, (285, 290)),
    "BRA": (0x60EC67, (410, 390)),
    "SAS": (0xB0DEC0, (380, 475)),
}

# Mask colour of sea, borders and land that belongs to no region; no region uses it.
BACKGROUND = 0x000000

# Every Natural Earth country, by its name in the data set. Russia is split by URAL_MERIDIAN;
# France's part in South America (French Guiana) goes to SAS, see region_of().
COUNTRIES = {
    "EUR": [
        "Albania", "Austria", "Belgium", "Bosnia and Herz.", "Bulgaria", "Croatia", "Cyprus",
        "Czechia", "Denmark", "Estonia", "Finland", "France", "Germany", "Greece", "Hungary",
        "Iceland", "Ireland", "Italy", "Kosovo", "Latvia", "Lithuania", "Luxembourg", "Moldova",
        "Montenegro", "N. Cyprus", "Netherlands", "North Macedonia", "Norway", "Poland",
        "Portugal", "Romania", "Serbia", "Slovakia", "Slovenia", "Spain", "Sweden",
        "Switzerland", "Ukraine", "United Kingdom",
    ],
    # ECOWAS, Mauritania and the central African states west of the Congo basin.
    "WAF": [
        "Benin", "Burkina Faso", "Cameroon", "Central African Rep.", "Chad", "Congo",
        "Côte d'Ivoire", "Eq. Guinea", "Gabon", "Gambia", "Ghana", "Guinea", "Guinea-Bissau",
        "Liberia", "Mali", "Mauritania", "Niger", "Nigeria", "Senegal", "Sierra Leone", "Togo",
    ],
    "SAF": [
        "Angola", "Botswana", "Dem. Rep. Congo", "Lesotho", "Madagascar", "Malawi",
        "Mozambique", "Namibia", "South Africa", "Zambia", "Zimbabwe", "eSwatini",
    ],
    # The Horn, the Nile south of Egypt and the East African community.
    "NEA": [
        "Burundi", "Djibouti", "Eritrea", "Ethiopia", "Kenya", "Rwanda", "S. Sudan", "Somalia",
        "Somaliland", "Sudan", "Tanzania", "Uganda",
    ],
    # North Africa and the Middle East.
    "NMR": [
        "Algeria", "Egypt", "Iran", "Iraq", "Israel", "Jordan", "Kuwait", "Lebanon", "Libya",
        "Morocco", "Oman", "Palestine", "Qatar", "Saudi Arabia", "Syria", "Tunisia", "Turkey",
        "United Arab Emirates", "W. Sahara", "Yemen",
    ],
    "RRU": ["Belarus", "Russia"],
    "SNR": ["Russia"],
    "CAF": [
        "Afghanistan", "Armenia", "Azerbaijan", "Georgia", "Kazakhstan", "Kyrgyzstan",
        "Tajikistan", "Turkmenistan", "Uzbekistan",
    ],
    "IND": ["Bangladesh", "Bhutan", "India", "Nepal", "Pakistan", "Sri Lanka"],
    "UEA": ["China", "Japan", "Mongolia", "North Korea", "South Korea", "Taiwan"],
    # South-East Asia and the Pacific islands.
    "OCE": [
        "Brunei", "Cambodia", "Fiji", "Indonesia", "Laos", "Malaysia", "Myanmar",
        "New Caledonia", "Papua New Guinea", "Philippines", "Solomon Is.", "Thailand",
        "Timor-Leste", "Vanuatu", "Vietnam",
    ],
    "AUS": ["Australia", "New Zealand"],
    "GRN": ["Greenland"],
    "CAN": ["Canada"],
    "USA": ["United States of America"],
    # Mexico, Central America and the Caribbean.
    "LAM": [
        "Bahamas", "Belize", "Costa Rica", "Cuba", "Dominican Rep.", "El Salvador",
        "Guatemala", "Haiti", "Honduras", "Jamaica", "Mexico", "Nicaragua", "Panama",
        "Puerto Rico", "Trinidad and Tobago",
    ],
    "BRA": ["Brazil"],
    "SAS": [
        "Argentina", "Bolivia", "Chile", "Colombia", "Ecuador", "Falkland Is.", "Guyana",
        "Paraguay", "Peru", "Suriname", "Uruguay", "Venezuela",
    ],
    # Land of no region. Antarctica would only show as a strip cut by the map's lower edge.
    None: ["Antarctica", "Fr. S. Antarctic Lands"],
}
NOT_DRAWN = {"Antarctica"}

# Colours of the dark map.
SEA = (4, 8, 16)
GRATICULE = (14, 24, 38)
LAND = (24, 36, 48)
COUNTRY_BORDER = (38, 54, 70)
REGION_BORDER = (84, 156, 190)
SUPERSAMPLING = 4
EDGE_FADE = 10

# The highlight: a translucent cyan wash with scan lines and a solid rim.
HIGHLIGHT_FILL = (90, 210, 255, 96)
HIGHLIGHT_SCANLINE = (90, 210, 255, 150)
HIGHLIGHT_RIM = (190, 245, 255, 255)
HIGHLIGHT_RIM_WIDTH = 2

# The lava ramp, darkest to brightest. None of it is black, the colour of the transparent
# pixels around the region, which the radioactivity overlay is keyed by.
LAVA = [
    (120, 12, 0, 150),
    (165, 28, 0, 165),
    (205, 58, 6, 180),
    (235, 100, 12, 195),
    (250, 150, 32, 210),
    (255, 210, 90, 225),
]
LAVA_SEED = 2038
LAVA_CELL = 20


def source_path():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return geopandas.datasets.get_path("naturalearth_lowres")


def region_of(name, part):
    """Region of one polygon of a country; None for land of no region."""
    if name == "France" and part.centroid.x < -30:
        return "SAS"  # French Guiana
    for code, names in COUNTRIES.items():
        if name in names:
            return code
    raise SystemExit("make_map: Natural Earth country %r has no region in the table" % name)


def polygons(geometry):
    return list(geometry.geoms) if hasattr(geometry, "geoms") else [geometry]


def load_pieces():
    """Returns [(region or None, country name, Polygon in lon/lat)] in the data set's order."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        world = geopandas.read_file(source_path())
    known = {n for names in COUNTRIES.values() for n in names}
    missing = known - set(world.name)
    if missing:
        raise SystemExit("make_map: the table names countries the data lacks: %s" % sorted(missing))
    pieces = []
    for name, geometry in zip(world.name, world.geometry):
        if name in NOT_DRAWN:
            continue
        for part in polygons(geometry):
            if part.bounds[2] < DATE_LINE_WRAP:
                part = affinity.translate(part, xoff=360.0)
            if name == "Russia":
                west = part.intersection(box(-180.0, -90.0, URAL_MERIDIAN, 90.0))
                east = part.intersection(box(URAL_MERIDIAN, -90.0, 540.0, 90.0))
                pieces += [("RRU", name, p) for p in polygons(west) if p.area > 0]
                pieces += [("SNR", name, p) for p in polygons(east) if p.area > 0]
            else:
                pieces.append((region_of(name, part), name, part))
    return pieces


def to_window(lon, lat):
    return X0 + SX * lon, Y0 - SY * lat


def to_map(lon, lat, scale=1):
    """Map pixel coordinates; at a larger scale shifted so each block of pixels lines up with
    the pixel of the unscaled picture it is averaged into."""
    x, y = to_window(lon, lat)
    shift = (scale - 1) / 2.0
    return (x - MAP_LEFT) * scale + shift, (y - MAP_TOP) * scale + shift


def ring_points(ring, scale=1):
    return [to_map(lon, lat, scale) for lon, lat in ring.coords]


def fill_polygon(draw, polygon, value, hole_value, scale=1):
    draw.polygon(ring_points(polygon.exterior, scale), fill=value)
    for ring in polygon.interiors:
        draw.polygon(ring_points(ring, scale), fill=hole_value)


def region_index(pieces):
    """Map-sized array: 0 for no region, else 1 + the region's position in REGIONS."""
    index = np.zeros((MAP_HEIGHT, MAP_WIDTH), dtype=np.uint8)
    for number, code in enumerate(REGIONS, start=1):
        layer = Image.new("1", (MAP_WIDTH, MAP_HEIGHT), 0)
        for region, _, polygon in pieces:
            if region != code:
                continue
            if polygon.interiors:
                # Draw alone so the hole cannot erase a neighbour drawn earlier.
                single = Image.new("1", layer.size, 0)
                fill_polygon(ImageDraw.Draw(single), polygon, 1, 0)
                layer = Image.fromarray(np.asarray(layer) | np.asarray(single))
            else:
                fill_polygon(ImageDraw.Draw(layer), polygon, 1, 0)
        index[np.asarray(layer)] = number
    return index


def rgb_of(colour):
    return (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF


def draw_mask(index):
    palette = np.array([rgb_of(BACKGROUND)] + [rgb_of(c) for c, _ in REGIONS.values()],
                       dtype=np.uint8)
    return Image.fromarray(palette[index], "RGB")


def draw_lines(draw, ring, colour, width):
    draw.line(ring_points(ring, SUPERSAMPLING), fill=colour, width=width, joint="curve")


def draw_dark_map(pieces):
    size = (MAP_WIDTH * SUPERSAMPLING, MAP_HEIGHT * SUPERSAMPLING)
    image = Image.new("RGB", size, SEA)
    draw = ImageDraw.Draw(image)
    for lon in range(-180, 210, 30):
        draw.line([to_map(lon, 90, SUPERSAMPLING), to_map(lon, -90, SUPERSAMPLING)],
                  fill=GRATICULE, width=SUPERSAMPLING)
    for lat in range(-60, 90, 30):
        draw.line([to_map(-200, lat, SUPERSAMPLING), to_map(220, lat, SUPERSAMPLING)],
                  fill=GRATICULE, width=SUPERSAMPLING)
    land = unary_union([p for _, _, p in pieces])
    for polygon in polygons(land):
        fill_polygon(draw, polygon, LAND, SEA, SUPERSAMPLING)
    for _, _, polygon in pieces:
        draw_lines(draw, polygon.exterior, COUNTRY_BORDER, SUPERSAMPLING)
    for code in REGIONS:
        shape = unary_union([p for r, _, p in pieces if r == code])
        for polygon in polygons(shape):
            for ring in [polygon.exterior] + list(polygon.interiors):
                draw_lines(draw, ring, REGION_BORDER, SUPERSAMPLING * 3 // 2)
    image = image.resize((MAP_WIDTH, MAP_HEIGHT), Image.LANCZOS)
    # Fade the sea into the black window around the picture, so it shows no frame.
    x = np.minimum(np.arange(MAP_WIDTH), np.arange(MAP_WIDTH)[::-1])
    y = np.minimum(np.arange(MAP_HEIGHT), np.arange(MAP_HEIGHT)[::-1])
    fade = np.minimum(np.minimum.outer(y, x) / float(EDGE_FADE), 1.0)
    pixels = np.asarray(image).astype(np.float64) * fade[..., None]
    return Image.fromarray(np.rint(pixels).astype(np.uint8), "RGB")


def erode(region, steps):
    inner = region.copy()
    for _ in range(steps):
        shrunk = inner.copy()
        shrunk[1:, :] &= inner[:-1, :]
        shrunk[:-1, :] &= inner[1:, :]
        shrunk[:, 1:] &= inner[:, :-1]
        shrunk[:, :-1] &= inner[:, 1:]
        shrunk[0, :] = shrunk[-1, :] = False
        shrunk[:, 0] = shrunk[:, -1] = False
        inner = shrunk
    return inner


def draw_highlight(region):
    pixels = np.zeros((MAP_HEIGHT, MAP_WIDTH, 4), dtype=np.uint8)
    pixels[region] = HIGHLIGHT_FILL
    scanline = np.zeros_like(region)
    scanline[::3, :] = True
    pixels[region & scanline] = HIGHLIGHT_SCANLINE
    pixels[region & ~erode(region, HIGHLIGHT_RIM_WIDTH)] = HIGHLIGHT_RIM
    return Image.fromarray(pixels, "RGBA")


def lava_levels():
    """Map-sized array of lava ramp indices: smooth blobs from seeded noise, the same every run."""
    random = np.random.RandomState(LAVA_SEED)
    field = np.zeros((MAP_HEIGHT, MAP_WIDTH), dtype=np.float64)
    for cell, weight in ((LAVA_CELL * 3, 0.55), (LAVA_CELL, 0.3), (LAVA_CELL // 3, 0.15)):
        grid = random.random_sample((MAP_HEIGHT // cell + 3, MAP_WIDTH // cell + 3))
        coarse = Image.fromarray(grid.astype(np.float32), "F")
        big = coarse.resize(((MAP_WIDTH // cell + 3) * cell, (MAP_HEIGHT // cell + 3) * cell),
                            Image.BICUBIC)
        field += weight * np.asarray(big)[cell:cell + MAP_HEIGHT, cell:cell + MAP_WIDTH]
    low, high = np.percentile(field, 2), np.percentile(field, 98)
    scaled = np.clip((field - low) / (high - low), 0.0, 0.999)
    return (scaled * len(LAVA)).astype(np.uint8)


def draw_lava(region, levels):
    ramp = np.array(LAVA, dtype=np.uint8)
    pixels = np.zeros((MAP_HEIGHT, MAP_WIDTH, 4), dtype=np.uint8)
    pixels[region] = ramp[levels[region]]
    return Image.fromarray(pixels, "RGBA")


def save_png(image, path):
    # Plain zlib at a fixed level and no ancillary chunks: the same bytes on every run.
    image.save(path, format="PNG", optimize=False, compress_level=9)


def generate(out_dir):
    pieces = load_pieces()
    index = region_index(pieces)
    os.makedirs(out_dir, exist_ok=True)
    save_png(draw_dark_map(pieces), os.path.join(out_dir, "map_black.png"))
    save_png(draw_mask(index), os.path.join(out_dir, "map-mask.png"))
    levels = lava_levels()
    for number, code in enumerate(REGIONS, start=1):
        region = index == number
        save_png(draw_highlight(region), os.path.join(out_dir, code + ".png"))
        save_png(draw_lava(region, levels), os.path.join(out_dir, code + "_lava.png"))


# Window areas the interface's pictures and texts cover (x1, y1, x2, y2), for the preview only.
SHELL_AREAS = [
    ((8, 8, 240, 208), "status labels"),
    ((1100, 10, 1270, 28), "calendar"),
    ((1088, 40, 1276, 72), "speed box"),
    ((1232, 100, 1276, 208), "buttons"),
    ((10, 336, 230, 600), "info box"),
    ((10, 610, 630, 710), "message box"),
    ((650, 610, 1270, 710), "news box"),
]


def preview(out_dir, path, highlight, overlay):
    """Two window-sized views stacked: the mask with the centres, then the dark map in play."""
    font = None
    for candidate in ("/usr/share/fonts/truetype/freefont/FreeSans.ttf",):
        if os.path.exists(candidate):
            font = ImageFont.truetype(candidate, 14)
    sheet = Image.new("RGB", (WINDOW_WIDTH, WINDOW_HEIGHT * 2), (0, 0, 0))
    mask = Image.open(os.path.join(out_dir, "map-mask.png")).convert("RGB")
    sheet.paste(mask, (MAP_LEFT, MAP_TOP))
    game = Image.new("RGBA", (WINDOW_WIDTH, WINDOW_HEIGHT), (0, 0, 0, 255))
    game.paste(Image.open(os.path.join(out_dir, "map_black.png")), (MAP_LEFT, MAP_TOP))
    for name in (overlay + "_lava.png", highlight + ".png"):
        layer = Image.new("RGBA", game.size, (0, 0, 0, 0))
        layer.paste(Image.open(os.path.join(out_dir, name)), (MAP_LEFT, MAP_TOP))
        game = Image.alpha_composite(game, layer)
    sheet.paste(game.convert("RGB"), (0, WINDOW_HEIGHT))
    draw = ImageDraw.Draw(sheet)
    for top in (0, WINDOW_HEIGHT):
        draw.rectangle((MAP_LEFT, top + MAP_TOP, MAP_LEFT + MAP_WIDTH - 1,
                        top + MAP_TOP + MAP_HEIGHT - 1), outline=(90, 90, 90))
        for (x1, y1, x2, y2), label in SHELL_AREAS:
            draw.rectangle((x1, top + y1, x2, top + y2), outline=(255, 128, 0))
            draw.text((x1 + 3, top + y1 + 2), label, fill=(255, 128, 0), font=font)
        for code, (_, (cx, cy)) in REGIONS.items():
            draw.rectangle((cx - 2, top + cy - 2, cx + 2, top + cy + 2), fill=(255, 255, 255),
                           outline=(0, 0, 0))
            draw.text((cx + 4, top + cy - 16), code, fill=(255, 255, 255), font=font)
    sheet.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draw the world map pictures of the game.")
    parser.add_argument("--out", default=os.path.join(here, os.pardir, "data"),
                        help="directory to write the pictures into (default: data/)")
    parser.add_argument("--preview", metavar="FILE",
                        help="also write a preview sheet of the written pictures to FILE")
    parser.add_argument("--highlight", default="EUR", choices=list(REGIONS),
                        help="region highlighted in the preview")
    parser.add_argument("--overlay", default="USA", choices=list(REGIONS),
                        help="region shown at war in the preview")
    args = parser.parse_args()
    generate(args.out)
    if args.preview:
        preview(args.out, args.preview, args.highlight, args.overlay)
    return 0


if __name__ == "__main__":
    sys.exit(main())
