"""The factory themes: colours, font sizes and the textures used as area pictures."""

# Each area: (background colour, font colour, font size, hover colour, texture or None).
THEMES = [
    ("HarbourBlue", "Harbour Blue",
     ("6FA0D0", "0B2540", "28", "0B2540", "bar_steel_blue.jpg"),
     ("D6E4F0", "1F4E79", "12", "9E2A1F", None),
     ("FFFFFF", "203040", "12", "1F4E79", "marble_blue.jpg")),
    ("NightSky", "Night Sky",
     ("7E8CC4", "0B1020", "30", "2A1458", "night_stars.jpg"),
     ("A9B4DC", "1A2A6C", "12", "4A0E5C", "denim_blue.jpg"),
     ("8F9CC6", "101A3A", "12", "4A0E5C", "slate_mist.jpg")),
    ("Terracotta", "Terracotta",
     ("E08A64", "3A1408", "28", "5A1E0A", "bar_sunset.jpg"),
     ("F2D7B6", "6B2E1A", "12", "8A3A20", "sand_warm.jpg"),
     ("FFF8EE", "4A2A1A", "12", "8A3A20", "paper_cream.jpg")),
    ("Meadow", "Meadow",
     ("8DB870", "1E3312", "28", "5A3A00", "bar_olive.jpg"),
     ("DDEBC8", "2F4F22", "12", "7A4E00", None),
     ("FAFCF5", "2C3A25", "12", "3E6B2F", "canvas_white.jpg")),
    ("Espresso", "Espresso",
     ("AD7F56", "2B1A12", "26", "5A1A00", None),
     ("D9BF9F", "5A2410", "12", "2B1A12", None),
     ("BE9C7C", "2B1A12", "12", "4A1600", None)),
    ("Slate", "Slate",
     ("868F96", "1A1E21", "26", "0A2E5C", "bar_pewter.jpg"),
     ("B4BCC2", "0A2E5C", "12", "1A1E21", None),
     ("A8B0B6", "0A2A55", "12", "1A1E21", None)),
    ("ClassicWhite", "Classic White",
     ("FFFFFF", "222222", "28", "777777", None),
     ("EEEEEE", "333333", "12", "990000", "bar_silver.jpg"),
     ("FFFFFF", "222222", "12", "990000", None)),
    ("Lavender", "Lavender",
     ("A89AD0", "2A2240", "28", "2A2240", None),
     ("E6E0F2", "4B3F6E", "12", "8E2358", None),
     ("FBFAFE", "3A3350", "12", "54467F", "linen_grey.jpg")),
    ("Parchment", "Old Parchment",
     ("BC8894", "3E1020", "26", "3E1020", "bar_rose.jpg"),
     ("E3D2AE", "4E3418", "12", "7A2440", None),
     ("F6ECD4", "3E2A12", "13", "7A2440", "parchment.jpg")),
]

AREAS = ("Top", "Middle", "Bottom")


def theme_file_lines(folder, name, areas):
    lines = ["[Main]", "Name=" + name, "Location=" + folder, "Author=Pelmora", "Factory=1", ""]
    for number, (area, (colour, font_colour, font_size, hover, texture)) in enumerate(zip(AREAS, areas), 1):
        lines += ["[" + area + "]", "Colour=" + colour, "FontColour=" + font_colour, "FontSize=" + font_size,
                  "HoverColour=" + hover, "Graphic=" + ("i%d.jpg" % number if texture else ""), ""]
    return lines
