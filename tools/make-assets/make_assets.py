#!/usr/bin/python3
"""Makes the application folder's shipped pictures, themes, sounds and sample albums under
data/ (photos come from render_photos.py, help and tip pages from help_pages.py).
Needs ImageMagick's convert and sox; run it from anywhere."""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import photo_list  # noqa: E402
import sample_albums  # noqa: E402
import textures  # noqa: E402
import themes  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(ROOT, "data")
SANS = "DejaVu-Sans"
SANS_BOLD = "DejaVu-Sans-Bold"


def out(*parts):
    path = os.path.join(DATA, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def convert(*args):
    subprocess.run(["convert", *args], check=True)


def write_crlf(path, lines):
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def make_textures():
    for name, _, _ in textures.TEXTURES:
        textures.make(name, out("textures", name))


def make_themes():
    for folder, name, *areas in themes.THEMES:
        write_crlf(out("themes", folder, "this.theme"), themes.theme_file_lines(folder, name, areas))
        for number, area in enumerate(areas, 1):
            if area[4]:
                shutil.copyfile(os.path.join(DATA, "textures", area[4]), out("themes", folder, "i%d.jpg" % number))


def placeholder(target, size, title, note):
    """A grey card with a crossed-out picture frame and a caption saying what is missing."""
    w, h = size
    big = max(10, h // 9)
    convert("-size", "%dx%d" % size, "gradient:#F4F5F7-#DDE0E5",
            "-fill", "none", "-stroke", "#9AA2AD", "-strokewidth", str(max(1, w // 120)),
            "-draw", "roundrectangle %d,%d %d,%d 6,6" % (w * 0.3, h * 0.12, w * 0.7, h * 0.5),
            "-draw", "polyline %d,%d %d,%d %d,%d %d,%d" % (w * 0.33, h * 0.46, w * 0.45, h * 0.3, w * 0.54, h * 0.4, w * 0.67, h * 0.25),
            "-fill", "#B9C0C9", "-stroke", "none", "-draw", "circle %d,%d %d,%d" % (w * 0.61, h * 0.2, w * 0.64, h * 0.2),
            "-stroke", "#B0413E", "-strokewidth", str(max(2, w // 80)),
            "-draw", "line %d,%d %d,%d" % (w * 0.28, h * 0.54, w * 0.72, h * 0.08),
            "-stroke", "none", "-fill", "#3A424C", "-font", SANS_BOLD, "-pointsize", str(big),
            "-gravity", "north", "-annotate", "+0+%d" % (h * 0.58), title,
            "-fill", "#5F6873", "-font", SANS, "-pointsize", str(max(8, big * 2 // 3)),
            "-annotate", "+0+%d" % (h * 0.58 + big * 1.5), note,
            "-type", "TrueColor", "BMP3:" + target)


def make_placeholders():
    placeholder(out("data", "noimage.bmp"), (160, 120), "No picture", "select a picture")
    placeholder(out("data", "noimageindex.bmp"), (160, 120), "No index picture", "choose one")
    placeholder(out("data", "noimagefound.bmp"), (160, 120), "Picture not found", "file is missing")
    # Two lines: on one, the note runs past both edges of the picture.
    placeholder(out("data", "bignoimage.bmp"), (640, 480), "Picture not found",
                "the file of this picture is\nmissing or cannot be read")
    # The connection test's file: small, so the test is quick on any line.
    convert("-size", "32x32", "gradient:#1F4E79-#6FA8DC", "-fill", "white", "-font", SANS_BOLD,
            "-pointsize", "11", "-gravity", "center", "-annotate", "+0+0", "FTP",
            "-type", "TrueColor", "BMP3:" + out("data", "ftptest.bmp"))


def logo(target):
    """The product's logo, 328 x 48: a stack of three photos and the name beside it."""
    convert("-size", "328x48", "xc:#C0C0FF",
            "-fill", "#FFFFFF", "-stroke", "#5A5A9A", "-strokewidth", "1",
            "-draw", "rotate -12 roundrectangle 2,14 28,36 2,2",
            "-draw", "rotate 0 roundrectangle 10,9 38,35 2,2",
            "-fill", "#6FA8DC", "-stroke", "none", "-draw", "rectangle 13,12 35,26",
            "-fill", "#3E6B2F", "-draw", "polygon 13,26 20,19 26,23 30,18 35,24 35,26",
            "-fill", "#FFD479", "-draw", "circle 30,15 32,15",
            "-fill", "#1F2A5A", "-font", SANS_BOLD, "-pointsize", "27", "-annotate", "+50+33", "Pelmora",
            "-fill", "#4B4B8A", "-font", SANS, "-pointsize", "11", "-annotate", "+200+32", "photo web albums",
            "-type", "Palette", target)


def welcome_button(target, caption, drawing):
    """One of the welcome page's three small links: a picture and a two-line caption, narrow
    enough that the row of links fits the album builder's window at its smallest size."""
    convert("-size", "112x64", "xc:#D8D9F8", "-fill", "#FFFFFF", "-stroke", "#8A8CC8",
            "-draw", "roundrectangle 2,2 109,61 8,8", *drawing,
            "-stroke", "none", "-fill", "#000088", "-font", SANS_BOLD, "-pointsize", "12",
            "-interline-spacing", "-2", "-annotate", "+48+28", caption,
            "-type", "Palette", target)


def make_intro():
    logo(out("data", "intro", "about.gif"))
    convert("-size", "1x1", "xc:none", out("data", "intro", "SPACE.GIF"))
    folder = ["-fill", "#F2C14E", "-stroke", "#A07818", "-draw", "path 'M 12,20 L 22,20 L 26,24 L 42,24 L 42,46 L 12,46 Z'"]
    welcome_button(out("data", "intro", "loadalbum.gif"), "Open\nAlbum",
                   folder + ["-fill", "#FFFFFF", "-draw", "rectangle 16,28 38,42"])
    welcome_button(out("data", "intro", "newalbum.gif"), "New\nAlbum",
                   ["-fill", "#FFFFFF", "-stroke", "#5A5A9A", "-draw", "rectangle 14,14 38,48",
                    "-stroke", "#2E8B3E", "-strokewidth", "3", "-draw", "line 26,24 26,40", "-draw", "line 18,32 34,32",
                    "-strokewidth", "1"])
    welcome_button(out("data", "intro", "newwizard.gif"), "Album\nWizard",
                   ["-fill", "#6B5B95", "-stroke", "#3A2E60", "-draw", "polygon 26,12 30,24 42,24 32,31 36,44 26,36 16,44 20,31 10,24 22,24"])
    convert("-size", "200x64", "xc:#D8D9F8", "-fill", "#FFFFFF", "-stroke", "#8A8CC8",
            "-draw", "roundrectangle 2,2 197,61 8,8",
            "-fill", "#FFFFFF", "-stroke", "#5A5A9A", "-draw", "rotate -8 rectangle 10,18 40,44",
            "-draw", "rotate 0 rectangle 18,14 48,40", "-fill", "#6FA8DC", "-stroke", "none",
            "-draw", "rectangle 21,17 45,30", "-fill", "#3E6B2F", "-draw", "polygon 21,30 28,23 35,27 40,22 45,28 45,30",
            "-fill", "#000088", "-font", SANS_BOLD, "-pointsize", "12", "-annotate", "+60+27", "Sample Albums",
            "-fill", "#333333", "-font", SANS, "-pointsize", "9", "-annotate", "+60+43",
            "see a finished album", "-type", "Palette", out("data", "intro", "samples.gif"))


def make_index_preview_pictures():
    """Three 200 x 160 pictures for the index page preview, cut from the sample photos."""
    picks = [("Coast", "Harbour", "harbour-02.jpg"), ("Countryside", "Hills", "hills-01.jpg"),
             ("Countryside", "Kitchen Table", "stilllife-01.jpg")]
    for number, (album, section, name) in enumerate(picks, 1):
        convert(os.path.join(DATA, "samples", album, section, name), "-resize", "200x160^",
                "-gravity", "center", "-extent", "200x160", "-strip", "-quality", "85",
                out("data", "itp%d.jpg" % number))


def make_sounds():
    # A rising three-note chime, softly faded: the upload is done.
    notes = []
    for i, (note, length) in enumerate([("C5", 0.16), ("E5", 0.16), ("G5", 0.45)]):
        part = out("sounds", ".part%d.wav" % i)
        subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", part, "synth", str(length), "pluck", note,
                        "fade", "q", "0.005", str(length), "0.1", "vol", "0.6"], check=True)
        notes.append(part)
    subprocess.run(["sox", "-R", *notes, out("sounds", "upload_complete.wav")], check=True)
    # A soft single bell.
    subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", notes[0], "synth", "0.9", "sine", "A5",
                    "synth", "0.9", "sine", "amod", "2", "fade", "l", "0.005", "0.9", "0.8", "vol", "0.5"], check=True)
    subprocess.run(["sox", "-R", notes[0], out("sounds", "bell.wav"), "reverb", "30"], check=True)
    # Two low notes falling: something went wrong.
    for i, (note, length) in enumerate([("E4", 0.2), ("B3", 0.4)]):
        subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", notes[i], "synth", str(length), "triangle", note,
                        "fade", "q", "0.01", str(length), "0.15", "vol", "0.45"], check=True)
    subprocess.run(["sox", "-R", notes[0], notes[1], out("sounds", "attention.wav")], check=True)
    for part in notes:
        os.remove(part)


def make_samples():
    for album in sample_albums.ALBUMS:
        write_crlf(out("samples", album.file_name), sample_albums.album_file_lines(album))
    with open(out("data", "intro", "samples.htm"), "wb") as f:
        f.write(("\r\n".join(sample_albums.samples_page_lines()) + "\r\n").encode("ascii"))


STEPS = {
    "textures": make_textures, "themes": make_themes, "placeholders": make_placeholders,
    "intro": make_intro, "itp": make_index_preview_pictures, "sounds": make_sounds, "samples": make_samples,
}

if __name__ == "__main__":
    for step in sys.argv[1:] or list(STEPS):
        STEPS[step]()
        print("made", step)
