"""The sample albums: their album files and the page that lists them beside the welcome page."""
import os

import photo_list

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Where the albums' author kept the pictures; the sample rule moves everything from
# "samples" on under the application folder.
AUTHOR_FOLDER = "D:\\work\\samples"


class Section:
    def __init__(self, album, name, caption, description, theme, per_page, across, width, captions, index_number,
                 meta_tags, thumbnails_only=False, header=None, footer=None, resize=None):
        self.album, self.name, self.caption, self.description = album, name, caption, description
        self.theme, self.per_page, self.across, self.width = theme, per_page, across, width
        self.captions, self.index_number, self.meta_tags = captions, index_number, meta_tags
        self.thumbnails_only, self.header, self.footer, self.resize = thumbnails_only, header, footer, resize

    def photos(self):
        return [p for p in photo_list.photos() if p[0] == self.album and p[1] == self.name]

    def picture_path(self, file_name):
        return "\\".join([AUTHOR_FOLDER, self.album, self.name, file_name])

    def shipped_path(self, file_name):
        return os.path.join(ROOT, "data", "samples", self.album, self.name, file_name)


class Album:
    def __init__(self, file_stem, title, theme, thumbnail_size, line, sections):
        self.file_stem, self.title, self.theme, self.thumbnail_size = file_stem, title, theme, thumbnail_size
        self.line, self.sections = line, sections
        self.file_name = file_stem + ".pma"


ALBUMS = [
    Album("Coast", "A Week on the Coast", "Harbour Blue", 150,
          "A fishing harbour and the cliffs along the shore: two sections, blue and warm themes.", [
              Section("Coast", "Harbour", "The Harbour",
                      "Boats, the quay houses and the lighthouse on the mole, from morning to evening.",
                      "Harbour Blue", 12, 4, 180, None, 3,
                      [("KEYWORDS", "harbour, boats, lighthouse, sea"), ("DESCRIPTION", "Photos of a small fishing harbour")],
                      header="The harbour, seen from the quay and the mole",
                      footer="click a picture to see it larger"),
              Section("Coast", "Cliffs", "The Cliffs",
                      "Walking along the cliff path: rock faces, the sea below and the gulls.",
                      "Terracotta", 9, 3, 200, None, 2,
                      [("KEYWORDS", "cliffs, coast, sea, rocks")], resize=(1024, 768)),
          ]),
    Album("Countryside", "Countryside Walks", "Meadow", 150,
          "Green hills, a mountain lake at dusk and a still life at home: three sections, light and dark themes.", [
              Section("Countryside", "Hills", "Rolling Hills",
                      "Farmland, hedges of oaks and the old farmhouse on the shoulder of the hill.",
                      "Meadow", 30, 5, 160, None, 1,
                      [("KEYWORDS", "hills, farm, fields, trees"), ("AUTHOR", "Pelmora sample")]),
              Section("Countryside", "Lake", "The Mountain Lake",
                      "Still water at the end of the day, with the jetty and the pines on the shore.",
                      "Night Sky", 8, 4, 180, None, 1,
                      [("KEYWORDS", "lake, mountains, dusk, pines")], thumbnails_only=True,
                      header="The lake at dusk (thumbnails only)"),
              Section("Countryside", "Kitchen Table", "On the Kitchen Table",
                      "Fruit, a jug, a green bottle and fresh bread by the window.",
                      "Old Parchment", 10, 5, 150, None, 2,
                      [("KEYWORDS", "still life, fruit, kitchen")]),
          ]),
]

CAPTION_WORDS = {
    "harbour": "Harbour view", "cliffs": "Cliff path", "hills": "Across the fields",
    "lake": "Evening at the lake", "stilllife": "Still life",
}


def album_file_lines(album):
    lines = ["[Album]", "name=" + album.file_stem, "websiteurl=", "ftphost=", "ftpalbumroot=", "ftpusername=",
             "ftppassword=", "homelink=", "sectioncount=%d" % len(album.sections), "title=" + album.title,
             "thumbnailsize=%d" % album.thumbnail_size, "themename=" + album.theme, "sample=1", ""]
    for k, section in enumerate(album.sections, 1):
        photos = section.photos()
        names = [p[4] for p in photos]
        size = sum(os.path.getsize(section.shipped_path(n)) for n in names)
        width, height = section.resize or (800, 600)
        lines += ["[Section_%d]" % k, "name=" + section.name, "caption=" + section.caption,
                  "description=" + section.description, "created=14/08/2005", "lastuploaded=n/a",
                  "itemforindex=" + section.picture_path(names[section.index_number - 1]),
                  "thumbnailsperpage=%d" % section.per_page, "thumbnailsacrosspage=%d" % section.across,
                  "thumbnailwidth=%d" % section.width, "thumbnailsonly=%d" % (1 if section.thumbnails_only else 0),
                  "resizeimages=%s" % ("-1" if section.resize else "0"),
                  "resizewidth=%d" % width, "resizeheight=%d" % height,
                  "showpageheader=%s" % ("-1" if section.header else "0"),
                  "pageheadertext=" + (section.header or "click to see a larger image"),
                  "showpagefooter=%s" % ("-1" if section.footer else "0"),
                  "pagefootertext=" + (section.footer or "click to see a larger image"),
                  "themeName=" + section.theme, "filesize=%d" % size]
        lines += ["picture%d=%s" % (n, section.picture_path(name)) for n, name in enumerate(names, 1)]
        lines += ['metatags%d=<meta name="%s" content="%s">' % (n, name, content)
                  for n, (name, content) in enumerate(section.meta_tags)]
        lines.append("")
    return lines


def samples_page_lines():
    """The list of sample albums, in the look of the welcome page beside it."""
    lines = [
        "<html>", "<head>", "<title>sample albums</title>", '<style type="text/css">', "<!--",
        "A:link {color:#000088; text-decoration: none}", "A:visited {color:#000088; text-decoration: none}",
        "A:hover {color:#880000; text-decoration: underline}", "A:active {color:#000088; text-decoration: none}",
        ".style1 { font-size: x-small; font-family: Verdana, Arial, Helvetica, sans-serif; color: #333333; }",
        ".style2 { font-size: x-small; font-family: Verdana, Arial, Helvetica, sans-serif; color: #000000; }",
        "-->", "</style></head>", '<body topmargin="0" leftmargin="0">',
        '<table bgcolor="#C0C0FF" width="100%" border="0" cellspacing="0" cellpadding="0">',
        '<tr><td><img src="about.gif" width="328" height="48" alt="Pelmora"></td></tr>',
        '<tr><td><div align="right"><span class="style1">sample albums shipped with Pelmora&nbsp;</span></div></td></tr>',
        '<tr><td><img src="SPACE.GIF" width="10" height="10" alt=""></td></tr>', "</table>",
        '<table width="100%" border="0" cellspacing="0" cellpadding="4">',
        '<tr bgcolor="#D8D9F8"><td width="35%"><span class="style1">&nbsp;Sample Album</span></td>'
        '<td width="65%"><span class="style1">Details</span></td></tr>',
    ]
    for album in ALBUMS:
        pictures = sum(len(s.photos()) for s in album.sections)
        lines.append('<tr><td>&nbsp;<a class="style2" href="samp:%s"><b>%s</b></a></td>'
                     '<td><span class="style1">%s %d sections, %d images.</span></td></tr>'
                     % (album.file_stem, album.title, album.line, len(album.sections), pictures))
    lines += [
        '<tr><td colspan="2"><img src="SPACE.GIF" width="10" height="10" alt=""></td></tr>',
        '<tr><td colspan="2"><span class="style1">&nbsp;Try anything in a sample album; use File, Save As to keep your changes'
        ' as an album of your own in the saves folder.</span></td></tr>',
        '<tr><td colspan="2"><span class="style1">&nbsp;<a class="style1" href="index.htm">back to the welcome page</a>'
        '</span></td></tr>', "</table>", "</body>", "</html>"]
    return lines
