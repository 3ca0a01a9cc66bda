#!/usr/bin/python3
"""Draws the windows' pictures as SVG into src/gui/resources/ and lists them in pelmora.qrc.
One style throughout: a rounded white card with a slate outline, blue and green accents."""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "src", "gui", "resources")

INK = "#2E3A59"
BLUE = "#3D6E9E"
SKY = "#6FA8DC"
GREEN = "#3E6B2F"
SUN = "#F2C14E"
RED = "#C0392B"
PAPER = "#FFFFFF"


def svg(width, height, body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (width, height, width, height, body.strip()))


def photo(x, y, w, h, angle=0, stroke=1.5):
    """A small landscape photo: sky, hill and sun in a white frame."""
    return ('<g transform="rotate(%g %g %g)">'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="2" fill="%s" stroke="%s" stroke-width="%g"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
            '<path d="M %g %g L %g %g L %g %g L %g %g L %g %g Z" fill="%s"/>'
            '<circle cx="%g" cy="%g" r="%g" fill="%s"/></g>'
            % (angle, x + w / 2, y + h / 2, x, y, w, h, PAPER, INK, stroke,
               x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.62, SKY,
               x + w * 0.1, y + h * 0.72, x + w * 0.35, y + h * 0.42, x + w * 0.55, y + h * 0.58,
               x + w * 0.7, y + h * 0.46, x + w * 0.9, y + h * 0.72, GREEN,
               x + w * 0.72, y + h * 0.26, w * 0.07, SUN))


def card(inner):
    return '<rect x="3" y="3" width="42" height="42" rx="7" fill="#F4F6FA" stroke="%s" stroke-width="1.5"/>%s' % (INK, inner)


def arrow_up(x, y, colour):
    return '<path d="M %g %g l 8 -9 l 8 9 h -5 v 8 h -6 v -8 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (x, y, colour, INK)


def badge(x, y, sign, colour):
    line = '<path d="M %g %g h 8" stroke="#FFFFFF" stroke-width="2.5"/>' % (x - 4, y)
    if sign == "+":
        line += '<path d="M %g %g v 8" stroke="#FFFFFF" stroke-width="2.5"/>' % (x, y - 4)
    return '<circle cx="%g" cy="%g" r="7.5" fill="%s" stroke="%s"/>%s' % (x, y, colour, INK, line)


def eye(x, y):
    return ('<path d="M %g %g q 9 -9 18 0 q -9 9 -18 0 Z" fill="#FFFFFF" stroke="%s" stroke-width="1.5"/>'
            '<circle cx="%g" cy="%g" r="3.5" fill="%s"/>' % (x, y, INK, x + 9, y, BLUE))


def page(x, y, w, h):
    return '<path d="M %g %g h %g l 6 6 v %g h %g Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (
        x, y, w - 6, h - 6, -w, PAPER, INK)


def stack(x, y):
    return photo(x, y + 4, 20, 15, -10) + photo(x + 6, y, 20, 15, 6)


def sections_grid(x, y):
    return "".join(photo(x + (i % 2) * 13, y + (i // 2) * 10, 11, 8) for i in range(4))


PICTURES = {
    # Main window tool bar.
    "toolbar_save_album.svg": card('<rect x="11" y="10" width="26" height="28" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>'
                                  '<rect x="16" y="10" width="16" height="9" fill="#FFFFFF" stroke="%s"/>'
                                  '<rect x="15" y="25" width="18" height="13" fill="#FFFFFF" stroke="%s"/>%s'
                                  % (BLUE, INK, INK, INK, photo(17, 26, 14, 10))),
    "toolbar_add_section.svg": card(stack(8, 12) + badge(35, 33, "+", "#2E8B3E")),
    "toolbar_delete_section.svg": card(stack(8, 12) + badge(35, 33, "-", RED)),
    "toolbar_upload_section.svg": card(photo(8, 20, 22, 16) + arrow_up(26, 20, SKY)),
    "toolbar_upload_album.svg": card(sections_grid(7, 18) + arrow_up(26, 20, SKY)),
    "toolbar_preview_index.svg": card(page(9, 8, 24, 30) + sections_grid(11, 14) + eye(24, 36)),
    "toolbar_preview_section.svg": card(page(9, 8, 24, 30) + photo(12, 14, 16, 12) + eye(24, 36)),
    "toolbar_preview_album.svg": card(page(13, 6, 22, 26) + page(9, 10, 24, 28) + photo(12, 16, 16, 12) + eye(24, 37)),
    "toolbar_information.svg": card('<circle cx="24" cy="24" r="13" fill="%s" stroke="%s" stroke-width="1.5"/>'
                                    '<circle cx="24" cy="17" r="2.2" fill="#FFFFFF"/>'
                                    '<rect x="22" y="21" width="4" height="11" rx="1" fill="#FFFFFF"/>' % (BLUE, INK)),
    # Album tree and picture list.
    "tree_album.svg": svg(16, 16, '<rect x="1" y="3" width="14" height="11" rx="1.5" fill="%s" stroke="%s"/>'
                          '<rect x="1" y="3" width="3" height="11" fill="%s"/>%s' % (BLUE, INK, INK, photo(5.5, 5.5, 8, 6, 0, 0.7))),
    "tree_section.svg": svg(16, 16, photo(1.5, 3, 13, 10, 0, 0.9)),
    "picture_list_index_marker.svg": svg(16, 16, '<path d="M 8 1.5 L 9.9 6 L 14.6 6.3 L 11 9.3 L 12.2 14 L 8 11.4 '
                                         'L 3.8 14 L 5 9.3 L 1.4 6.3 L 6.1 6 Z" fill="#990000" stroke="%s" stroke-width="0.8"/>' % INK),
    # A picture of the list that is no readable JPEG file: a warning sign.
    "picture_list_fault_marker.svg": svg(16, 16, '<path d="M 8 1.5 L 15 14.2 L 1 14.2 Z" fill="%s" stroke="%s" '
                                         'stroke-width="0.8" stroke-linejoin="round"/>'
                                         '<rect x="7.1" y="5.5" width="1.8" height="5" rx="0.6" fill="%s"/>'
                                         '<circle cx="8" cy="12.3" r="1" fill="%s"/>' % (SUN, INK, INK, INK)),
    # Checklist status.
    "checklist_not_done.svg": svg(16, 16, '<circle cx="8" cy="8" r="6.5" fill="%s" stroke="%s"/>' % (RED, INK)),
    "checklist_done.svg": svg(16, 16, '<circle cx="8" cy="8" r="6.5" fill="#2E8B3E" stroke="%s"/>'
                              '<path d="M 4.5 8.2 L 7 10.8 L 11.6 5.4" fill="none" stroke="#FFFFFF" stroke-width="1.8"/>' % INK),
    # Progress window clock.
    "progress_clock.svg": svg(48, 48, '<circle cx="24" cy="24" r="20" fill="#F4F6FA" stroke="%s" stroke-width="2"/>'
                              + "".join('<path d="M 24 6 v 4" stroke="%s" stroke-width="2" transform="rotate(%d 24 24)"/>' % (INK, a)
                                        for a in range(0, 360, 30))
                              + '<path d="M 24 24 L 24 12" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>'
                              '<path d="M 24 24 L 33 28" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>'
                              '<circle cx="24" cy="24" r="2" fill="%s"/>' % (INK, BLUE, RED)),
    # Theme editor tool bar and its Mode picture in both states.
    "editor_save.svg": card('<rect x="11" y="10" width="26" height="28" rx="2" fill="%s" stroke="%s" stroke-width="1.5"/>'
                            '<rect x="16" y="10" width="16" height="9" fill="#FFFFFF" stroke="%s"/>'
                            '<rect x="14" y="24" width="20" height="4" fill="#C8643C"/><rect x="14" y="28" width="20" height="4" fill="#F2D7B6"/>'
                            '<rect x="14" y="32" width="20" height="5" fill="#FFF8EE"/>' % (GREEN, INK, INK)),
    "editor_load.svg": card('<path d="M 8 16 h 11 l 4 4 h 17 v 18 h -32 Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                            '<rect x="13" y="24" width="22" height="4" fill="#1F4E79"/><rect x="13" y="28" width="22" height="3" fill="#D6E4F0"/>'
                            '<rect x="13" y="31" width="22" height="4" fill="#FFFFFF"/>' % (SUN, INK)),
    "editor_preview.svg": card(page(9, 8, 24, 30) + '<rect x="11" y="10" width="18" height="5" fill="%s"/>'
                               '<rect x="11" y="15" width="18" height="3" fill="#D6E4F0"/>' % BLUE + eye(24, 36)),
    "editor_mode_section_page.svg": card(page(9, 7, 28, 34) + '<rect x="11" y="9" width="22" height="5" fill="%s"/>' % BLUE
                                         + "".join(photo(12 + (i % 3) * 8, 17 + (i // 3) * 8, 6.5, 5.5) for i in range(9))),
    "editor_mode_index_page.svg": card(page(9, 7, 28, 34) + '<rect x="11" y="9" width="22" height="5" fill="%s"/>' % BLUE
                                       + "".join(photo(12, 17 + i * 7.5, 8, 6) + '<path d="M 22 %g h 11 M 22 %g h 8" stroke="%s"/>'
                                                 % (19 + i * 7.5, 21.5 + i * 7.5, INK) for i in range(3))),
    # Help window tool bar.
    "help_close.svg": card('<path d="M 15 15 L 33 33 M 33 15 L 15 33" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % RED),
    "help_home.svg": card('<path d="M 10 24 L 24 11 L 38 24 Z" fill="%s" stroke="%s" stroke-width="1.5"/>'
                          '<rect x="14" y="24" width="20" height="14" fill="%s" stroke="%s" stroke-width="1.5"/>'
                          '<rect x="21" y="29" width="6" height="9" fill="%s"/>' % (RED, INK, PAPER, INK, BLUE)),
    "help_back.svg": card('<path d="M 11 24 L 23 13 V 19 H 37 V 29 H 23 V 35 Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (SKY, INK)),
    "help_forward.svg": card('<path d="M 37 24 L 25 13 V 19 H 11 V 29 H 25 V 35 Z" fill="%s" stroke="%s" stroke-width="1.5"/>' % (SKY, INK)),
}


def logo_body():
    return (photo(4, 10, 30, 24, -12) + photo(14, 6, 30, 24, 4)
            + '<text x="54" y="34" font-family="DejaVu Sans, Verdana, sans-serif" font-weight="bold" font-size="28" fill="#1F2A5A">Pelmora</text>'
            '<text x="206" y="32" font-family="DejaVu Sans, Verdana, sans-serif" font-size="11" fill="#4B4B8A">photo web albums</text>')


BIG = {
    "logo.svg": svg(328, 48, '<rect width="328" height="48" fill="#C0C0FF"/>' + logo_body()),
    "splash.svg": svg(420, 260, '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                      '<stop offset="0" stop-color="#C0C0FF"/><stop offset="1" stop-color="#F4F6FA"/></linearGradient></defs>'
                      '<rect width="420" height="260" fill="url(#g)" stroke="%s" stroke-width="2"/>' % INK
                      + photo(40, 70, 110, 82, -10) + photo(150, 60, 110, 82, 3) + photo(262, 74, 110, 82, 11)
                      + '<g transform="translate(46 190)">' + logo_body() + '</g>'),
    "about.svg": svg(160, 120, photo(10, 20, 80, 60, -8) + photo(60, 30, 80, 60, 7)
                     + '<path d="M 120 100 l 22 -16" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                     '<circle cx="146" cy="81" r="6" fill="%s" stroke="%s"/>' % (INK, SUN, INK)),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    names = []
    for name, body in PICTURES.items():
        text = body if body.startswith("<?xml") else svg(48, 48, body)
        with open(os.path.join(OUT, name), "w", encoding="ascii", newline="\n") as f:
            f.write(text)
        names.append(name)
    for name, text in BIG.items():
        with open(os.path.join(OUT, name), "w", encoding="ascii", newline="\n") as f:
            f.write(text)
        names.append(name)
    with open(os.path.join(OUT, "pelmora.qrc"), "w", encoding="ascii", newline="\n") as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/pelmora">\n')
        for name in sorted(names):
            f.write("  <file>%s</file>\n" % name)
        f.write("</qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
