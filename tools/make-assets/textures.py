"""Tileable background pictures made with ImageMagick: blurred noise wraps around its edges
(virtual pixels tile), so every picture repeats without a seam."""
import subprocess


def _run(args):
    subprocess.run(["convert"] + args, check=True)


def noise_tile(target, size, blur, dark, light, seed, extra=()):
    """Soft cloudy noise between two colours."""
    _run(["-seed", str(seed), "-size", "%dx%d" % size, "xc:", "+noise", "Random", "-channel", "G",
          "-separate", "+channel", "-virtual-pixel", "tile", "-blur", "0x%g" % blur, "-auto-level",
          *extra, "-type", "TrueColor", "+level-colors", "#%s,#%s" % (dark, light), "-strip", "-quality", "88", target])


def fibre_tile(target, size, dark, light, seed):
    """Woven look: horizontal and vertical streaks of noise laid over each other."""
    w, h = size
    _run(["-seed", str(seed), "-size", "%dx%d" % size, "xc:", "+noise", "Random", "-channel", "G",
          "-separate", "+channel", "-virtual-pixel", "tile",
          "(", "+clone", "-motion-blur", "0x12+0", ")",
          "(", "-clone", "0", "-motion-blur", "0x12+90", ")",
          "-delete", "0", "-compose", "multiply", "-composite", "-auto-level",
          "-level", "20%,100%", "-type", "TrueColor", "+level-colors", "#%s,#%s" % (dark, light), "-strip", "-quality", "88", target])


def bar_tile(target, width, height, top, bottom):
    """A vertical gradient that repeats across a bar of its height."""
    _run(["-size", "%dx%d" % (width, height), "gradient:#%s-#%s" % (top, bottom), "-strip", "-quality", "90", target])


def dot_tile(target, size, ground, dot, seed):
    """A scatter of small soft stars on a dark ground."""
    w, h = size
    _run(["-seed", str(seed), "-size", "%dx%d" % size, "xc:", "+noise", "Random", "-channel", "G",
          "-separate", "+channel", "-threshold", "99.3%", "-virtual-pixel", "tile", "-blur", "0x0.7", "-auto-level",
          "-type", "TrueColor", "+level-colors", "#%s,#%s" % (ground, dot), "-strip", "-quality", "90", target])


# (file name, maker, arguments): the shipped textures.
TEXTURES = [
    ("paper_cream.jpg", noise_tile, ((160, 160), 3, "EFE6D2", "FBF6EA", 11)),
    ("parchment.jpg", noise_tile, ((200, 200), 9, "E3D2AE", "F6ECD4", 12)),
    ("sand_warm.jpg", noise_tile, ((128, 128), 1.2, "D8C29A", "F0E1C2", 13)),
    ("slate_mist.jpg", noise_tile, ((192, 192), 6, "8392BE", "9DA9D0", 14)),
    ("marble_blue.jpg", noise_tile, ((256, 256), 14, "BCD0E4", "EEF4FA", 15, ("-sigmoidal-contrast", "4x50%"))),
    ("leaf_green.jpg", noise_tile, ((160, 160), 5, "86AE6E", "A8CA8E", 16)),
    ("linen_grey.jpg", fibre_tile, ((128, 128), "C9C6BF", "EDEBE6", 17)),
    ("canvas_white.jpg", fibre_tile, ((128, 128), "E6E6E2", "FFFFFF", 18)),
    ("denim_blue.jpg", fibre_tile, ((128, 128), "98A4D0", "BAC4E8", 19)),
    ("night_stars.jpg", dot_tile, ((256, 256), "7E8CC4", "FFFFFF", 20)),
    ("bar_steel_blue.jpg", bar_tile, (16, 64, "8DB8E0", "6A9CCD")),
    ("bar_sunset.jpg", bar_tile, (16, 64, "EDA07A", "D47C55")),
    ("bar_pewter.jpg", bar_tile, (16, 64, "9AA2A8", "7F888F")),
    ("bar_olive.jpg", bar_tile, (16, 64, "A6C98A", "86AE66")),
    ("bar_rose.jpg", bar_tile, (16, 64, "C99AA3", "B07A86")),
    ("bar_silver.jpg", bar_tile, (16, 32, "F4F5F7", "D3D7DD")),
]


def make(name, target):
    for file_name, maker, arguments in TEXTURES:
        if file_name == name:
            maker(target, *arguments)
            return
    raise KeyError(name)
