#!/usr/bin/python3
"""Writes the help pages (data/help/), the theme editor's help pages (data/help/pelmedit/)
and the tip pages (data/data/tips/), all sharing data/help/help.css. Pure ASCII HTML."""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import help_texts  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(ROOT, "data")

CSS = """body { margin: 0; font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 13px; color: #222233; background: #FFFFFF; }
div.head { background: #C0C0FF; padding: 8px 14px; border-bottom: 2px solid #8A8CC8; }
div.head h1 { margin: 0; font-size: 20px; color: #1F2A5A; }
div.nav { background: #D8D9F8; padding: 4px 14px; font-size: 11px; }
div.nav a { margin-right: 10px; }
div.page { padding: 6px 18px 18px 18px; max-width: 760px; }
h2 { font-size: 15px; color: #1F2A5A; margin: 18px 0 6px 0; border-bottom: 1px solid #D8D9F8; }
h3 { font-size: 13px; color: #333366; margin: 12px 0 4px 0; }
a:link, a:visited { color: #000088; text-decoration: none; }
a:hover { color: #880000; text-decoration: underline; }
table.keys { border-collapse: collapse; margin: 6px 0; font-size: 12px; }
table.keys td, table.keys th { border: 1px solid #C8CAE8; padding: 3px 8px; vertical-align: top; text-align: left; }
table.keys th { background: #EEEEFC; }
code, kbd { font-family: "DejaVu Sans Mono", "Courier New", monospace; font-size: 12px; background: #F2F2FA; padding: 0 2px; }
pre { font-family: "DejaVu Sans Mono", "Courier New", monospace; font-size: 12px; background: #F2F2FA; padding: 6px 10px; border: 1px solid #DDDDEE; }
p.shot img { max-width: 100%; border: 1px solid #C8CAE8; }
p.note { background: #FFF8E0; border-left: 4px solid #E8A317; padding: 4px 8px; }
body.tip { background: #FBFAFE; }
body.tip div.page { padding: 10px 14px; }
body.tip h1 { font-size: 15px; color: #1F2A5A; margin: 0 0 6px 0; }
"""


def ascii_html(text):
    """Characters beyond ASCII become numeric references, so the pages read the same anywhere."""
    return "".join(c if ord(c) < 128 else "&#%d;" % ord(c) for c in text)


def write_page(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(ascii_html("\r\n".join(lines) + "\r\n").encode("ascii"))


def help_page(title, body, css, nav):
    return ['<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">', "<html>", "<head>",
            '<meta http-equiv="Content-Type" content="text/html; charset=US-ASCII">',
            "<title>%s</title>" % title, '<link rel="stylesheet" type="text/css" href="%s">' % css, "</head>",
            "<body>", '<div class="head"><h1>%s</h1></div>' % title,
            '<div class="nav">%s</div>' % " ".join('<a href="%s">%s</a>' % link for link in nav),
            '<div class="page">', *body.strip().splitlines(), "</div>", "</body>", "</html>"]


def main():
    help_dir = os.path.join(DATA, "help")
    os.makedirs(help_dir, exist_ok=True)
    with open(os.path.join(help_dir, "help.css"), "wb") as f:
        f.write(CSS.replace("\n", "\r\n").encode("ascii"))
    builder_nav = [("index.htm", "Contents"), ("overview.htm", "Overview"), ("main.htm", "Layout"),
                   ("menus.htm", "Menus"), ("editindex.htm", "Theme Editor")]
    for file_name, title, body in help_texts.BUILDER_PAGES:
        write_page(os.path.join(help_dir, file_name), help_page(title, body, "help.css", builder_nav))
    editor_nav = [("../editindex.htm", "Theme Editor"), ("overview.htm", "Overview"), ("layout.htm", "Layout"),
                  ("../index.htm", "Pelmora Home")]
    for file_name, title, body in help_texts.EDITOR_PAGES:
        write_page(os.path.join(help_dir, "pelmedit", file_name), help_page(title, body, "../help.css", editor_nav))
    for file_name, title, body in help_texts.TIPS:
        lines = ['<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">', "<html>", "<head>",
                 '<meta http-equiv="Content-Type" content="text/html; charset=US-ASCII">',
                 "<title>%s</title>" % title, '<link rel="stylesheet" type="text/css" href="../../help/help.css">',
                 "</head>", '<body class="tip">', '<div class="page">', "<h1>%s</h1>" % title,
                 *body.strip().splitlines(), "</div>", "</body>", "</html>"]
        write_page(os.path.join(DATA, "data", "tips", file_name), lines)


if __name__ == "__main__":
    main()
