#!/usr/bin/python3
"""The layer check passes on the tree as it is and fails on each include planted in a scratch
copy that runs upward or sideways, however the include is spelled, naming the file.

Usage: check_layers_test.py SOURCE_DIR"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

# (file to plant in, include line, what the report must say)
PLANTED = [
    ("src/core/images/thumbnail.cpp", '#include "site/publish_context.h"', 'module "images" includes "site/publish_context.h"'),
    ("src/core/images/thumbnail.cpp", '#include "core/site/publish_context.h"', 'of module "site"'),
    ("src/core/transfer/ftp_listing.cpp", '#include "../site/staging_folder.h"', 'module "transfer" includes "../site/staging_folder.h"'),
    ("src/core/album/album.h", "#include <site/staging_folder.h>", 'module "album" includes "site/staging_folder.h"'),
    ("src/core/theme/theme_data.h", '#include "pages/section_page.h"', 'module "theme" includes "pages/section_page.h"'),
    ("src/gui/qt_text.h", '#include "builder/main_window.h"', 'module "gui" includes "builder/main_window.h"'),
    ("tests/core/theme/theme_reading_test.cpp", '#include "core/pages/section_page.h"', 'module "theme" includes'),
    ("src/core/platform/clock.h", "#include <QString>", "the engine includes Qt <QString>"),
    ("src/cli/main.cpp", "#include <QWidget>", "the engine includes Qt <QWidget>"),
]


def run_check(checker: pathlib.Path, tree: pathlib.Path):
    result = subprocess.run([sys.executable, str(checker), str(tree)], capture_output=True, text=True)
    return result.returncode, result.stdout


def main():
    source = pathlib.Path(sys.argv[1]).resolve()
    checker = source / "tools" / "check_layers.py"
    failures = []
    code, output = run_check(checker, source)
    if code != 0:
        failures.append(f"the tree itself fails the check:\n{output}")
    with tempfile.TemporaryDirectory() as scratch:
        tree = pathlib.Path(scratch)
        for folder in ("src", "tests"):
            shutil.copytree(source / folder, tree / folder,
                            ignore=lambda _, names: [n for n in names if n.endswith((".png", ".jpg", ".pma"))])
        for file, line, expected in PLANTED:
            target = tree / file
            if not target.is_file():
                failures.append(f"{file}: no such file to plant in")
                continue
            original = target.read_text(encoding="utf-8")
            target.write_text(original + "\n" + line + "\n", encoding="utf-8")
            code, output = run_check(checker, tree)
            target.write_text(original, encoding="utf-8")
            if code == 0:
                failures.append(f"{file}: {line} passed the check")
            elif f"{file}: " not in output or expected not in output:
                failures.append(f"{file}: {line}: the report does not say {expected!r}:\n{output}")
    for failure in failures:
        print(failure)
    print(f"{len(PLANTED)} planted includes, {len(failures)} problem(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
