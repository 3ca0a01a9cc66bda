"""The sample albums' photos: which scene, which variant, which shape, and their texts."""

# (album, section, scene, count, portrait every n-th picture (0 = never))
SECTIONS = [
    ("Coast", "Harbour", "harbour", 10, 4),
    ("Coast", "Cliffs", "cliffs", 9, 0),
    ("Countryside", "Hills", "hills", 10, 3),
    ("Countryside", "Lake", "lake", 8, 4),
    ("Countryside", "Kitchen Table", "stilllife", 9, 2),
]

LANDSCAPE = (1600, 1200)
PORTRAIT = (1200, 1600)


def photo_file_name(scene, number):
    return "%s-%02d.jpg" % (scene, number)


def photos():
    """Yields (album, section, scene, variant, file name, (width, height))."""
    for album, section, scene, count, portrait_every in SECTIONS:
        for number in range(1, count + 1):
            portrait = portrait_every and number % portrait_every == 0
            yield (album, section, scene, number, photo_file_name(scene, number),
                   PORTRAIT if portrait else LANDSCAPE)
