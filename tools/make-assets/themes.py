"""The factory themes: colours, font sizes and the textures used as area pictures."""

# Each area: (background colour, font colour, font size, hover colour, texture or None).
THEMES = [
    ("HarbourBlue", "Harbour Blue",
     ("1F4E79", "FFFFFF", "28", "BFD9F2", "bar_steel_blue.jpg"),
     ("D6E4F0", "1F4E79", "12", "C0392B", None),
     ("FFFFFF", "203040", "12", "1F4E79", "marble_blue.jpg")),
    ("NightSky", "Night Sky",
     ("0B1020", "E8ECFF", "30", "FFD479", "night_stars.jpg"),
     ("1C2540", "C8D2F0", "12", "FFD479", "denim_navy.jpg"),
     ("111522", "D8DEF0", "12", "FFD479", "slate_dark.jpg")),
    ("Terracotta", "Terracotta",
     ("A0482D", "FFF4E6", "28", "FFD9A8", "bar_sunset.jpg"),
     ("F2D7B6", "6B2E1A", "12", "A0482D", "sand_warm.jpg"),
     ("FFF8EE", "4A2A1A", "12", "A0482D", "paper_cream.jpg")),
    ("Meadow", "Meadow",
     ("3E6B2F", "F4FAEC", "28", "FFF3A0", "bar_olive.jpg"),
     ("DDEBC8", "2F4F22", "12", "8A5A00", None),
     ("FAFCF5", "2C3A25", "12", "3E6B2F", "canvas_white.jpg")),
    ("Espresso", "Espresso",
     ("2B1A12", "F0DEC4", "26", "FFB070", None),
     ("4A3125", "EBD6BA", "12", "FFB070", None),
     ("1E1410", "E6D3BA", "12", "FFB070", None)),
    ("Slate", "Slate",
     ("2F3437", "F2F2F2", "26", "7FC8F8", "bar_charcoal.jpg"),
     ("50585C", "ECEFF1", "12", "7FC8F8", None),
     ("3A3F42", "E0E4E6", "12", "7FC8F8", None)),
    ("ClassicWhite", "Classic White",
     ("FFFFFF", "222222", "28", "777777", None),
     ("EEEEEE", "333333", "12", "990000", "bar_silver.jpg"),
     ("FFFFFF", "222222", "12", "990000", None)),
    ("Lavender", "Lavender",
     ("6B5B95", "FFFFFF", "28", "E6E0F2", None),
     ("E6E0F2", "4B3F6E", "12", "B0306A", None),
     ("FBFAFE", "3A3350", "12", "6B5B95", "linen_grey.jpg")),
    ("Parchment", "Old Parchment",
     ("5A3E1B", "F6ECD4", "26", "FFE6A0", "bar_wine.jpg"),
     ("E3D2AE", "4E3418", "12", "8A2E48", None),
     ("F6ECD4", "3E2A12", "13", "8A2E48", "parchment.jpg")),
]

AREAS = ("Top", "Middle", "Bottom")


def theme_file_lines(folder, name, areas):
    lines = ["[Main]", "Name=" + name, "Location=" + folder, "Author=Pelmora", "Factory=1", ""]
    for number, (area, (colour, font_colour, font_size, hover, texture)) in enumerate(zip(AREAS, areas), 1):
        lines += ["[" + area + "]", "Colour=" + colour, "FontColour=" + font_colour, "FontSize=" + font_size,
                  "HoverColour=" + hover, "Graphic=" + ("i%d.jpg" % number if texture else ""), ""]
    return lines
