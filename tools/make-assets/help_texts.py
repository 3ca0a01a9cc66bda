"""The words of the help and tip pages: (file name, title, body HTML)."""

BUILDER_PAGES = [
("index.htm", "Pelmora Help", """
<p>Pelmora turns folders of JPEG photos into small web albums: a title page that shows one
picture for each section of the album, and for every section pages of thumbnails that lead to the
full pictures. You can preview everything on your own computer, send it to your web site by FTP,
or build a copy in a folder for a CD.</p>
<h2>Contents</h2>
<ul>
<li><a href="overview.htm">Overview</a>: albums, sections, themes and how a site is made</li>
<li><a href="main.htm">Program Layout</a>: the album tree, the tabs, the tool bar and the status bar</li>
<li><a href="piclisttab.htm">Picture List Tab</a>: adding and removing pictures, the index picture</li>
<li><a href="themetab.htm">Theme Tab</a>: the look of a section's pages</li>
<li><a href="welcometab.htm">Welcome Tab</a>: recent albums and sample albums</li>
<li><a href="menus.htm">Menus</a>: every command and its key</li>
<li><a href="settings1.htm">Section Settings</a>: captions, thumbnails, resizing, meta tags</li>
<li><a href="settings2.htm">Album Settings</a>: the index page and the upload settings</li>
<li><a href="preferences.htm">Application Preferences</a>: tips, default web site details, FTP, sounds</li>
<li><a href="checklist.htm">Checklist</a>: what an album needs before it goes on line</li>
<li><a href="whatsnew.htm">What's New</a></li>
<li><a href="editindex.htm">Theme Editor Index</a>: making your own themes with Pelmedit</li>
<li><a href="about.htm">About</a></li>
<li><a href="cool.htm">Cool Stuff</a>: the command line, keyboard short cuts and other tricks</li>
</ul>
<p>Press <kbd>F1</kbd> in the main window for this page, or <kbd>F2</kbd> for the page about the tab you are looking at.</p>
"""),
("overview.htm", "Overview", """
<h2>Albums and sections</h2>
<p>An <b>album</b> is one web site: it has a title, an index theme and the details of the web
server it is sent to. It is kept in an album file with the extension <code>.pma</code>; the
<code>saves</code> folder of the program is where the open and save dialogs start.</p>
<p>An album holds <b>sections</b>. A section is a list of pictures with a caption, a description,
a theme and settings for its thumbnail pages. Each section becomes a folder of the site with its
own pages, its thumbnails and its pictures. The album file remembers where the pictures are; the
pictures themselves are not copied until you preview, upload or build.</p>
<h2>Themes</h2>
<p>A theme fixes the colours, font sizes and background pictures of the three areas of a page: the
title bar at the top, the navigation bar below it and the page body with the thumbnails. Every
section has a theme, and the album index page has one of its own. Pelmora comes with several
themes; the theme editor, <a href="editindex.htm">Pelmedit</a>, makes more.</p>
<h2>From album to web site</h2>
<ol>
<li>Start an album: File, New Album, or the wizard (File, New Album Wizard).</li>
<li>Add a section with the <b>Add Section</b> button and fill it with pictures on the <a href="piclisttab.htm">Picture List</a> tab.</li>
<li>Choose an index picture, a caption and a description for each section (<a href="settings1.htm">Section Settings</a>) and a theme (<a href="themetab.htm">Theme Tab</a>).</li>
<li>Give the album a title and an index theme, and fill in the upload settings (<a href="settings2.htm">Album Settings</a>).</li>
<li>Look at the result with the three preview buttons; the <a href="checklist.htm">Checklist</a> tells you what is still missing.</li>
<li>Send it with <b>Upload Section</b> or <b>Upload Album</b>, or build a local copy (Generate, Build local album image).</li>
</ol>
<h2>What a site holds</h2>
<p>The index page <code>index.html</code> of the album lists the sections with their index pictures
(<code>idx1.jpg</code>, <code>idx2.jpg</code>, ...). Each section folder holds its pages
(<code>index.html</code>, <code>p2.html</code>, <code>p3.html</code>, ...), the thumbnails
(<code>0-t.jpg</code>, <code>1-t.jpg</code>, ...), the theme's pictures <code>i1.jpg</code> to
<code>i3.jpg</code> and the pictures, reduced in size when the section asks for it.</p>
"""),
("main.htm", "Program Layout", """
<p>The main window has the album tree on the left, tabs on the right, a tool bar above and a status bar below.</p>
<p class="shot"><img src="images/album_index_page.png" alt="The main window with the album selected: the Index Page tab of the Album tab"></p>
<h2>The album tree</h2>
<p>The top entry is the album, named after its file; below it are the sections in album order.
Click the album to see the <a href="settings2.htm">Album</a> tab; click a section to work on it
on the Picture List, Theme and Section tabs. Whatever you changed on the tabs of a section is kept
when you click another entry.</p>
<h2>The tabs</h2>
<table class="keys">
<tr><th>Tab</th><th>Shown</th><th>Help</th></tr>
<tr><td>Picture List</td><td>while a section is selected</td><td><a href="piclisttab.htm">Picture List Tab</a></td></tr>
<tr><td>Theme</td><td>while a section is selected</td><td><a href="themetab.htm">Theme Tab</a></td></tr>
<tr><td>Section</td><td>while a section is selected</td><td><a href="settings1.htm">Section Settings</a></td></tr>
<tr><td>Album</td><td>while the album is selected</td><td><a href="settings2.htm">Album Settings</a></td></tr>
<tr><td>Welcome</td><td>while no album is open</td><td><a href="welcometab.htm">Welcome Tab</a></td></tr>
</table>
<h2>The tool bar</h2>
<table class="keys">
<tr><th>Button</th><th>Key</th><th>What it does</th></tr>
<tr><td>Save Album</td><td>Ctrl+S</td><td>saves the album; the first time it asks for a file name</td></tr>
<tr><td>Add Section</td><td>Ctrl+=</td><td>asks for a name and adds an empty section</td></tr>
<tr><td>Delete Section</td><td></td><td>removes the selected section from the album after a question (the picture files stay on disk)</td></tr>
<tr><td>Upload Section</td><td>F7</td><td>sends the selected section to the web site and opens it in your browser</td></tr>
<tr><td>Upload Album</td><td>F8</td><td>sends every section and the index page</td></tr>
<tr><td>Preview Index</td><td>F9</td><td>shows the album index page as it will look</td></tr>
<tr><td>Preview Section</td><td></td><td>shows the selected section's first page</td></tr>
<tr><td>Preview Album</td><td>F11</td><td>builds the whole album in the preview folder and shows its index page</td></tr>
<tr><td>Information</td><td>Ctrl+I</td><td>lists the sections with their picture counts, sizes and dates</td></tr>
</table>
<p>The buttons are available while an album is open. The two upload buttons stay off until the
upload settings of the album are complete; Delete, Upload and Preview Section need a selected section.</p>
<h2>The status bar</h2>
<p>The first panel explains the control under the mouse; the second shows <b>Modified</b> while the album has changes that are not saved.</p>
"""),
("piclisttab.htm", "Picture List Tab", """
<p>The Picture List tab shows the pictures of the selected section, in the order in which they appear on the pages.</p>
<h2>Adding pictures</h2>
<ul>
<li><b>add individual pictures</b> opens a file dialog; choose one or several JPEG files.</li>
<li><b>add a whole directory</b> adds every <code>.jpg</code> file of a folder and of all its sub-folders.</li>
</ul>
<p>Pictures are added at the end of the list, each with the caption the photo carries: the
description a camera, a phone or a photo program wrote into it (IPTC, XMP or Exif), when there
is one. A picture whose file has gone, or that is not a
readable JPEG file (a PNG picture renamed to <code>.jpg</code>, say), is still listed, with a
small warning sign in front of it; its tool tip says what is wrong, and the preview of a missing
file shows a "picture not found" card. A preview, upload or build that needs such a picture stops
before it writes or connects, with one message that lists every one of them: remove them, or put
the right files in their place, and start it again.</p>
<h2>Removing pictures</h2>
<p><b>remove picture</b> (or the Delete key) takes the highlighted picture out of the section; <b>remove all</b> empties the section after a question. Files on disk are never deleted.</p>
<h2>Changing the order</h2>
<p>The pages show the pictures in the order of the list. To move the highlighted picture one place,
right-click it and choose <b>Move Up</b> or <b>Move Down</b>, or press <kbd>Ctrl+Up</kbd> or
<kbd>Ctrl+Down</kbd> while the list has the focus. <b>Sort by Date Taken</b> on the same menu puts
the whole section in the order the photos were taken, oldest first, by the date the camera wrote
into each (handy when the photos come from two cameras); pictures without such a date go to the
end, in the order they had. These commands live only on the list's right-click menu, not in the
main menus.</p>
<h2>Captions</h2>
<p>Each picture may have a caption of its own, shown in grey after its name in the list. Highlight
a picture and type its caption in <b>Picture caption</b> under the list; the picture viewer shows
it too. The section's own caption is on the Section tab.</p>
<h2>The index picture</h2>
<p>Each section has one picture that stands for it on the album index page. Highlight a picture and
press <b>index image</b>, or right-click it and choose <b>Set as Index image</b>. The index picture is
drawn in dark red in the list with a small marker in front of it, and shown under the caption
"Index image". The Section tab's Details page holds the same choice as a file name.</p>
<h2>Looking at pictures</h2>
<p>Clicking an entry shows it in the small preview; clicking the preview, the context menu's
<b>Image Viewer</b> or View, Picture Browser (<kbd>Ctrl+P</kbd>) opens the picture viewer, where
<b>Previous</b> and <b>Next</b> step through the section with the size and date of each file, and
each picture's caption and the date the photo was taken.</p>
<p>The <b>Info</b> box shows how many pictures the section holds and how large their files are together.</p>
"""),
("themetab.htm", "Theme Tab", """
<p>The Theme tab chooses the look of the selected section's pages. The list <b>Available Themes</b>
holds every theme of the program's <code>themes</code> folder; below it the browser shows a sample
section page drawn in the chosen theme: its title bar with the caption "Theme Preview" and the
navigation bar with page links, over the colour of the page body. It holds no thumbnails; press
<b>Preview Section</b> to see the section's own pages in the theme.</p>
<p class="shot"><img src="images/theme_tab.png" alt="The Theme tab of a section"></p>
<p><b>edit theme</b> starts the theme editor on the chosen theme. When you save a theme there, or
change anything in the themes folder, the lists of Pelmora are filled again at once and keep the
theme you had chosen.</p>
<p>The album index page has its own theme, chosen on the <a href="settings2.htm">Album</a> tab.</p>
<h2>Themes that come with Pelmora</h2>
<table class="keys">
<tr><th>Theme</th><th>Look</th></tr>
<tr><td>Harbour Blue</td><td>light and cool: a blue title bar over a pale marbled page</td></tr>
<tr><td>Night Sky</td><td>dusky blue: stars in the title bar, deep navy links</td></tr>
<tr><td>Terracotta</td><td>light and warm: sunset bar, sand and cream paper</td></tr>
<tr><td>Meadow</td><td>light and green: olive bar on white canvas</td></tr>
<tr><td>Espresso</td><td>warm: plain caramel and coffee browns</td></tr>
<tr><td>Slate</td><td>cool greys with deep blue links</td></tr>
<tr><td>Classic White</td><td>plain black on white</td></tr>
<tr><td>Lavender</td><td>soft violet on linen</td></tr>
<tr><td>Old Parchment</td><td>dusty rose bar over old paper</td></tr>
</table>
<p>The themes marked as factory themes can be changed in the theme editor too; it asks before it overwrites one. Use Save As to keep your changes under a new name instead.</p>
"""),
("welcometab.htm", "Welcome Tab", """
<p>The Welcome tab is shown while no album is open. Its four large buttons open an album, start a
new album, start the new album wizard and show the sample albums.</p>
<p class="shot"><img src="images/welcome.png" alt="The Welcome tab with one recently opened album"></p>
<h2>Last opened albums</h2>
<p>Below the buttons is the list of albums you opened or saved before, with their number of sections
and pictures and the date they were last opened. Click a title to open that album. Albums whose file
has been moved or deleted are left off the list. The list is brought up to date each time Pelmora
starts.</p>
<h2>Sample albums</h2>
<p>The sample albums show a finished album with several sections and themes. Their pictures are in
the <code>samples</code> folder of the program, wherever it is installed. Save a sample under a new
name (File, Save As) before you change it.</p>
"""),
("menus.htm", "Menus", """
<h2>File</h2>
<table class="keys">
<tr><td>New Album</td><td></td><td>starts a new, empty album (asks first when an album is open)</td></tr>
<tr><td>New Album Wizard</td><td></td><td>starts a new album step by step</td></tr>
<tr><td>Open</td><td></td><td>opens an album file (<code>.pma</code>)</td></tr>
<tr><td>Close</td><td></td><td>closes the album; asks first when it has changes</td></tr>
<tr><td>Save</td><td>Ctrl+S</td><td>saves the album to its file</td></tr>
<tr><td>Save As</td><td>Alt+S</td><td>saves the album to a new file, which later saves then use</td></tr>
<tr><td>Exit</td><td></td><td>ends Pelmora</td></tr>
</table>
<h2>Edit</h2>
<table class="keys"><tr><td>Settings</td><td></td><td>the <a href="preferences.htm">preferences</a></td></tr></table>
<h2>View</h2>
<table class="keys">
<tr><td>Checklist</td><td>Ctrl+L</td><td>the <a href="checklist.htm">album checklist</a></td></tr>
<tr><td>Picture Browser</td><td>Ctrl+P</td><td>the picture viewer for the selected section</td></tr>
</table>
<h2>Generate</h2>
<table class="keys">
<tr><td>Upload, Section Index pages</td><td></td><td>sends only the pages of the selected section, not its pictures</td></tr>
<tr><td>Upload, Album Index</td><td></td><td>sends only the album index page and its index pictures</td></tr>
<tr><td>Build local album image, Automatic</td><td></td><td>writes the whole site into a folder you choose, with an <code>autorun.inf</code> so that a CD opens it</td></tr>
<tr><td>Build local album image, Wizard</td><td></td><td>the same, choosing the sections and whether the index page is written</td></tr>
</table>
<h2>Tools</h2>
<table class="keys">
<tr><td>Rename</td><td>Ctrl+R</td><td>renames the files of the section's pictures to a stem and a number, for example <code>Holidays_07.jpg</code></td></tr>
<tr><td>Theme Editor</td><td>Ctrl+E</td><td>starts <a href="editindex.htm">Pelmedit</a></td></tr>
<tr><td>Email this album's details</td><td></td><td>opens a new message in your mail program with the subject "My online web album", for you to fill in</td></tr>
</table>
<h2>Help</h2>
<table class="keys">
<tr><td>Help</td><td>F1</td><td>this help, at its <a href="index.htm">contents</a></td></tr>
<tr><td>Context Help</td><td>F2</td><td>the help page of the tab that is shown</td></tr>
<tr><td>Pelmora Website</td><td></td><td>opens the product's web site in your browser</td></tr>
<tr><td>Check for new version</td><td></td><td>asks the web site whether a newer version exists</td></tr>
<tr><td>About</td><td>F10</td><td>the about box</td></tr>
</table>
<p class="note">F10 belongs to About, so the Preview Section button has no key: click it instead.</p>
"""),
("settings1.htm", "Section Settings", """
<p>The Section tab holds the settings of the selected section only. It has four pages.</p>
<h2>Details</h2>
<ul>
<li><b>Caption</b>: the title at the top of each page of the section.</li>
<li><b>Description</b>: shown beside the section's index picture on the album index page.</li>
<li><b>Image to use on the Album's index page</b>: the index picture, the picture that stands for the section (see <a href="piclisttab.htm">Picture List Tab</a>); the <b>...</b> button chooses its file.</li>
<li><b>Page Customisations</b>: a line of text above and below the thumbnails, each with a check box that turns it on.</li>
</ul>
<p class="note">These texts go into the pages as you type them, so HTML in them works: <code>&lt;b&gt;bold&lt;/b&gt;</code>
shows <b>bold</b>, and a link written as <code>&lt;a href="..."&gt;</code> is a link. To show a "&lt;" or "&amp;" as
itself, type <code>&amp;lt;</code> or <code>&amp;amp;</code>.</p>
<h2>Thumbnails</h2>
<ul>
<li><b>Maximum number of thumbnails per page</b> and <b>Number of thumbnails across page</b> decide how many pages the section gets, and <b>Thumbnail width (pixels)</b> how wide each thumbnail is; the box "With current settings..." shows the number of <b>Pages</b> and, as <b>Thumbnail Width</b>, the width in pixels of a full row of thumbnails.</li>
<li><b>don't include links to larger images</b>: the pages show the thumbnails only, and the pictures themselves are not sent.</li>
</ul>
<h2>Pictures</h2>
<p><b>Resize uploaded images</b> sends the pictures reduced to fit the given <b>Width</b> and <b>Height</b>, with their proportions kept. Previews always use the pictures as they are.</p>
<h2>Advanced</h2>
<p>The <b>meta tags</b> are written into the head of each page of the section, where search engines
read them. The add button asks for a name (KEYWORDS, AUTHOR, DESCRIPTION, ROBOTS or one of your own)
and a content, and adds the tag, for example <code>&lt;meta name="KEYWORDS" content="harbour, boats"&gt;</code>.
A new section starts with the meta tags of the section shown before it.</p>
"""),
("settings2.htm", "Album Settings", """
<p>The Album tab is shown when you click the album at the top of the tree. Its settings apply to the whole album.</p>
<h2>Index Page</h2>
<ul>
<li><b>Album Title</b>: the title of the album index page and of the album in the recent list.</li>
<li><b>Thumbnail width (pixels)</b>: the width of the sections' index pictures on the index page.</li>
<li><b>Available Themes</b>: the theme of the index page, with a preview below; <b>edit theme</b> opens it in the theme editor.</li>
</ul>
<p class="shot"><img src="images/online_settings.png" alt="The Online Settings page of the Album tab"></p>
<h2>Online Settings</h2>
<table class="keys">
<tr><td>Website URL</td><td>the web address at which the album root can be seen, for example <code>http://www.example.net/albums</code></td></tr>
<tr><td>FTP Host</td><td>the name of your FTP server</td></tr>
<tr><td>Connection</td><td>how the album is sent: <b>FTP</b> sends your password in clear; <b>FTP with TLS (explicit)</b> and <b>SFTP</b> encrypt the whole connection, where your host offers them. With TLS the server's certificate must be one your system trusts, and a host that does not offer TLS is refused rather than sent the password in clear. To trust a certificate of your own, or your host's own authority, name its file under Trusted certificates in the Settings. An SFTP server's host key must be in your <code>~/.ssh/known_hosts</code>: the first connection test shows the key's fingerprint and offers to accept it. SFTP logs in with the password, or with your own SSH key (<code>~/.ssh/id_ed25519</code>, <code>id_ecdsa</code> or <code>id_rsa</code>) when you leave the password empty. SFTP uses port 22 while the FTP port of the preferences is 21.</td></tr>
<tr><td>Album Root</td><td>the location of the album on your web site, for example <code>family</code>: the folder on the server that holds it, as the server names it after you log in</td></tr>
<tr><td>Absolute Path</td><td>shown, not typed: Website URL and Album Root joined, the address you give to other people to see the album</td></tr>
<tr><td>Username, Password</td><td>your FTP login; the password is stored in the album file in a protected form that only your user account can read back</td></tr>
<tr><td>'Home' link for this album</td><td>a web address that the index page links back to, such as your home page</td></tr>
<tr><td>Send only changed files</td><td>off at first: every upload sends every file. Ticked, an upload first lists each folder of the album on the server and sends only the files that differ from what was last sent there from your user account on this computer, that the server lacks, or that it holds at another size; so fixing one caption sends only that section's pages. What was sent is recorded on this computer, in <code>~/.cache/pelmora/sent</code>, never on the server; without a record, everything is sent</td></tr>
</table>
<p><b>test these settings</b> opens the FTP Test window: it connects and logs in with the FTP Host,
Username and Password, changes into the Album Root and sends a small file, <code>ftptest.bmp</code>, there
(into the folder the server opens after the login when the Album Root cannot be entered), writing
each step into its log. The test runs again whenever you come back to the window. The file stays on
the server. <b>auto configure</b> opens the quick configuration: choose your provider and type your
account name, and it fills in the Website URL, FTP Host, Username and, where the provider needs one,
the Password; the Album Root is left for you.</p>
<p>Uploads stay off until Website URL, FTP Host, Album Root, Username and Password are all filled in (for SFTP, the Password may stay empty).</p>
"""),
("preferences.htm", "Application Preferences", """
<p>Edit, Settings opens the preferences. They are kept for your user account and saved when Pelmora closes.
Choose a page on the left; <b>Save</b> keeps the changes, <b>Cancel</b> (or Escape) drops them.</p>
<table class="keys">
<tr><th>Page</th><th>Setting</th><th>Meaning</th></tr>
<tr><td>General</td><td>Show tips</td><td>show the short hints at the first use of a command</td></tr>
<tr><td>General</td><td>Remove location from published photos</td><td>on at first: the pictures a local build copies and the photos an upload sends as they are go without their GPS position and without the places IPTC and XMP name (city, state, country, sub-location); every other tag and the picture itself stay, and your own photos are never changed. A photo whose metadata cannot be read stops the build with its name rather than leave with a position in it. <code>pelmora-cli --keep-location</code> keeps the location for one run</td></tr>
<tr><td>Upload</td><td>Use default website details</td><td>fill the upload settings of every new album with the Website URL, FTP Host, Connection, Username, Password and 'Home' link given here</td></tr>
<tr><td>Connection</td><td>Passive FTP mode</td><td>lets the server open the data connections; needed behind most firewalls and routers</td></tr>
<tr><td>Connection</td><td>FTP Port</td><td>the port of the FTP server, normally 21 (an SFTP album then uses SSH's port 22)</td></tr>
<tr><td>Connection</td><td>Trusted certificates (TLS)</td><td>a file of certificates (PEM) that FTP with TLS trusts besides your system's, such as your host's own authority; empty for the system's alone</td></tr>
<tr><td>Sounds</td><td>Play sounds</td><td>play a sound when an upload has finished</td></tr>
<tr><td>Sounds</td><td>Upload Complete</td><td>the WAV file to play; the browse button starts in the <code>sounds</code> folder, which holds <code>upload_complete.wav</code>, <code>bell.wav</code> and <code>attention.wav</code>; the test button plays it</td></tr>
</table>
"""),
("checklist.htm", "Checklist", """
<p>View, Checklist (<kbd>Ctrl+L</kbd>) shows what the album still needs before it is published.
A red circle marks an item that is not done yet; move the mouse over an item to read more.</p>
<table class="keys">
<tr><th>Item</th><th>Done when</th></tr>
<tr><td>Index Images</td><td>every section has an index picture</td></tr>
<tr><td>Index Theme</td><td>the album index page has a theme</td></tr>
<tr><td>Index Title</td><td>the album has a title other than "untitled"</td></tr>
<tr><td>Section Titles</td><td>every section has a caption</td></tr>
<tr><td>Section Descriptions</td><td>every section has a description</td></tr>
<tr><td>Section Themes</td><td>every section has a theme</td></tr>
<tr><td>Upload Settings</td><td>the online settings of the album are complete</td></tr>
</table>
<p>Albums can be previewed and built with items left undone; only the upload needs the upload settings.</p>
"""),
("whatsnew.htm", "What's New", """
<h2>In this version</h2>
<ul>
<li>A command line, <code>pelmora-cli</code>, that builds, previews and uploads albums with no window (see <a href="cool.htm">Cool Stuff</a>).</li>
<li>FTP passwords are stored in album files in a protected form.</li>
<li>New factory themes: Harbour Blue, Night Sky, Terracotta, Meadow, Espresso, Slate, Classic White, Lavender and Old Parchment.</li>
<li>Two sample albums, Coast and Countryside, on the Welcome tab.</li>
<li>Sounds for the end of an upload in the <code>sounds</code> folder.</li>
</ul>
"""),
("editindex.htm", "Theme Editor Index", """
<p><b>Pelmedit</b>, the theme editor, makes and changes the themes that Pelmora's pages use. Start it
from Pelmora's Tools menu (<kbd>Ctrl+E</kbd>) or with the <b>edit theme</b> buttons, which open it
on the theme that is chosen there.</p>
<p class="shot"><img src="images/pelmedit.png" alt="Pelmedit, the theme editor"></p>
<ul>
<li><a href="pelmedit/overview.htm">Overview</a>: what a theme holds and how to make one</li>
<li><a href="pelmedit/layout.htm">Layout</a>: the editor's window, tabs, tool bar and menus</li>
<li><a href="index.htm">Pelmora Home</a>: the help of the album builder</li>
</ul>
<h2>In short</h2>
<ol>
<li>Load a theme (tool bar <b>Load</b>) or start a new one (File, New).</li>
<li>Change colours, font sizes and background pictures on the tabs Top, Menu and Thumbnail Display.</li>
<li>Press <b>Preview</b> to see the result; <b>Mode</b> switches between a section page and an index page.</li>
<li>Save it (<kbd>Ctrl+S</kbd>), or File, Save As under a new name; Pelmora lists it at once.</li>
</ol>
"""),
("about.htm", "About", """
<p><b>Pelmora</b> makes small static web albums from folders of JPEG photos. It is one of three programs:</p>
<ul>
<li><code>pelmora</code>, the album builder described in this help;</li>
<li><code>pelmedit</code>, the <a href="editindex.htm">theme editor</a>;</li>
<li><code>pelmora-cli</code>, the <a href="cool.htm">command line</a>.</li>
</ul>
<p>Help, About (<kbd>F10</kbd>) shows the version. Help, Pelmora Website opens the product's web site,
and Help, Check for new version asks it whether a newer version is out.</p>
<h2>Where things are</h2>
<table class="keys">
<tr><td><code>themes</code></td><td>one folder per theme</td></tr>
<tr><td><code>textures</code></td><td>background pictures for themes</td></tr>
<tr><td><code>samples</code></td><td>the sample albums and their pictures</td></tr>
<tr><td><code>saves</code></td><td>where album files are saved by default</td></tr>
<tr><td><code>preview</code></td><td>the previews; emptied and written again by each preview</td></tr>
<tr><td><code>sounds</code></td><td>sounds for the end of an upload</td></tr>
</table>
<p>These folders lie beside the programs. The preferences live in your own configuration folder.</p>
"""),
("cool.htm", "Cool Stuff", """
<h2>The command line</h2>
<p><code>pelmora-cli</code> does the album builder's work with no window, for scripts and servers.
It prints errors on standard error and ends with status 1 when something failed.
<code>pelmora-cli --help</code> lists the commands with their options; <code>--app-dir DIR</code>
in front of a command uses another application folder.</p>
<table class="keys">
<tr><th>Command</th><th>What it does</th></tr>
<tr><td><code>build ALBUM.pma DIR</code></td><td>writes the local copy of the site into DIR; <code>--sections A,B</code> builds only those sections, <code>--no-index</code> leaves out the index page, <code>--save</code> saves the album afterwards</td></tr>
<tr><td><code>preview ALBUM.pma --section NAME</code><br><code>preview ALBUM.pma --index</code><br><code>preview ALBUM.pma --album</code></td><td>builds a preview in the <code>preview</code> folder and prints the page's path; <code>--open</code> shows it in your browser</td></tr>
<tr><td><code>upload ALBUM.pma</code></td><td>sends the whole album, or with <code>--section NAME</code> one section, <code>--index</code> the index page, <code>--pages NAME</code> one section's pages, and prints the web address</td></tr>
<tr><td><code>ftp-test ALBUM.pma</code></td><td>tests the album's upload settings as the "test these settings" button does</td></tr>
<tr><td><code>check ALBUM.pma</code></td><td>prints the album checklist</td></tr>
<tr><td><code>new ALBUM.pma --section NAME FOLDER</code></td><td>makes a new album with one section per folder given, holding the folder's JPEG files; <code>--title</code> and <code>--theme</code> set the title and theme</td></tr>
<tr><td><code>resave ALBUM.pma OUT.pma</code></td><td>reads an album file and writes it again, as the album builder would</td></tr>
<tr><td><code>info ALBUM.pma</code></td><td>prints the sections with their picture counts and sizes</td></tr>
<tr><td><code>themes</code></td><td>lists the installed themes with the index that the theme editor takes on its command line</td></tr>
<tr><td><code>thumbnail SRC WIDTH DEST</code></td><td>makes the thumbnail of the picture SRC, WIDTH pixels wide, in the file DEST, as a build makes it</td></tr>
</table>
<pre>pelmora-cli new trip.pma --title "Summer 2005" --section Beach ~/Pictures/beach
pelmora-cli build trip.pma ~/trip-site</pre>
<h2>Keys worth knowing</h2>
<p><kbd>F7</kbd> upload section, <kbd>F8</kbd> upload album, <kbd>F9</kbd> preview index,
<kbd>F11</kbd> preview album, <kbd>Ctrl+I</kbd> information, <kbd>F2</kbd> help for the tab you are on.</p>
<h2>Themes by hand</h2>
<p>A theme is a folder under <code>themes</code> with a text file <code>this.theme</code>. A
<code>Graphic</code> path that is not a full path is read from the theme's own folder, so a theme
folder can be copied to another computer as it is.</p>
"""),
]

EDITOR_PAGES = [
("overview.htm", "Theme Editor Overview", """
<p>A theme gives each of the three areas of a page a background colour, a font colour, a font size,
a highlight colour for links under the mouse and, if you like, a background picture:</p>
<table class="keys">
<tr><th>Area</th><th>Tab in the editor</th><th>On the page</th></tr>
<tr><td>Top</td><td>Top</td><td>the title bar with the caption</td></tr>
<tr><td>Middle</td><td>Menu</td><td>the navigation bar with the page numbers</td></tr>
<tr><td>Bottom</td><td>Thumbnail Display</td><td>the page body with the thumbnails and texts</td></tr>
</table>
<p>Pages show their plain texts (the caption, the page numbers, header and footer) in black, so
choose background colours and pictures that black text reads well on. The font and highlight
colours colour the links: the Menu tab's those of the navigation bars and the credit line, which
stand on the Menu background and on the Thumbnail Display background; the Thumbnail Display tab's
those of the section descriptions on the index page.</p>
<h2>Making a theme</h2>
<ol>
<li>File, New gives a plain grey and blue theme; Load starts from an existing one.</li>
<li>Click a colour swatch to choose a colour; the size box sets the font size in pixels.</li>
<li><b>Choose...</b> under <b>Image</b> picks a JPEG picture as the area's background; it starts
in the <code>textures</code> folder, whose pictures repeat without seams. <b>Clear</b> removes it.</li>
<li><b>Preview</b> draws the page; <b>Mode</b> switches between a section page and an index page.</li>
<li>File, Save As asks for a <b>Simple name</b> (the theme's folder), a <b>Description</b> (the name
shown in the theme lists) and an <b>Author</b>. Save writes the theme again under its folder.</li>
</ol>
<p>The editor copies the chosen pictures into the theme's folder as <code>i1.jpg</code>,
<code>i2.jpg</code> and <code>i3.jpg</code>, so the theme keeps working when the originals move.
Factory themes, the ones that came with Pelmora, can be saved over after a question.</p>
<p>Back to the <a href="../editindex.htm">Theme Editor Index</a>.</p>
"""),
("layout.htm", "Theme Editor Layout", """
<h2>The window</h2>
<p>On the left is a tool bar and the tabs <b>Main</b>, <b>Top</b>, <b>Menu</b> and <b>Thumbnail Display</b>;
on the right the preview. The Main tab holds nothing yet. The status bar explains the control under the mouse. The title bar shows
the name of the theme that was loaded or saved.</p>
<h2>The tool bar</h2>
<table class="keys">
<tr><td>Save</td><td>saves the current theme (<kbd>Ctrl+S</kbd>)</td></tr>
<tr><td>Load</td><td>loads another theme from the list of installed themes</td></tr>
<tr><td>Preview</td><td>draws the preview with the values on the tabs</td></tr>
<tr><td>Mode</td><td>switches the preview between the album's section page and its index page; its picture shows which one is drawn</td></tr>
</table>
<h2>The area tabs</h2>
<p>Each of Top, Menu and Thumbnail Display has <b>Font</b> with Size (1 to 72), Colour and Highlight
Colour, and <b>Background</b> with Colour and Image (the picture's file name, with <b>Choose...</b>
and <b>Clear</b>), the picture itself shown below them.</p>
<h2>Menus</h2>
<table class="keys">
<tr><td>File</td><td>New, Load, Save (<kbd>Ctrl+S</kbd>), Save As, Exit</td></tr>
<tr><td>Help</td><td>Help (<kbd>F1</kbd>), About (<kbd>F10</kbd>)</td></tr>
</table>
<p>Changes are not saved when you close the editor; nothing asks about them, so save first.</p>
<p>Back to the <a href="../editindex.htm">Theme Editor Index</a>.</p>
"""),
]

TIPS = [
("tip_needftp.htm", "Upload settings needed", """
<p>Pelmora needs to know where to send the album. Click the album at the top of the tree, open the
<b>Album</b> tab and its <b>Online Settings</b> page, and fill in Website URL, FTP Host, Album Root,
Username and Password. <b>test these settings</b> checks them.</p>
"""),
("tip_new.htm", "A new album", """
<p>Your new album is empty. Press <b>Add Section</b> (<kbd>Ctrl+=</kbd>) to make its first section,
then add pictures on the <b>Picture List</b> tab. Give the album a title on the <b>Album</b> tab.</p>
"""),
("tip_add.htm", "A new section", """
<p>Add pictures with <b>add individual pictures</b> or <b>add a whole directory</b>. Then choose an
index picture, a caption and a description, and pick a theme on the <b>Theme</b> tab.</p>
"""),
("tip_checklist.htm", "Before you preview", """
<p>The <b>Checklist</b> (View menu, <kbd>Ctrl+L</kbd>) shows what the album still needs: index
pictures, titles, descriptions, themes and the upload settings.</p>
"""),
("tip_addedimages.htm", "Pictures added", """
<p>Highlight the picture that should stand for this section on the album index page and press
<b>index image</b>. It is drawn in dark red in the list.</p>
"""),
("tip_thumbnailsonly.htm", "Thumbnails only", """
<p>With <b>don't include links to larger images</b> ticked, the section's pages show the thumbnails
only, and the full pictures are not sent to the web site. Uploads are much quicker.</p>
"""),
]
