#!/usr/bin/env python3
"""Fails when a source file includes a file of a module that is not below its own.

Each folder of src/ (and each engine module of src/core) is one module. A module may include
its own files and those of the modules listed for it here, nothing upward or sideways; the
engine (src/core) and the command line never include Qt. Every include is resolved to the file
it names, however it is spelled ("site/x.h", "core/site/x.h", "../site/x.h"), by looking for it
beside the including file and under each folder that could serve as an include root; the file
found decides the module. Tests take the module of the folder they test.
Usage: check_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

CORE = ["platform", "theme", "album", "metadata", "images", "pages", "transfer", "site", "editor_logic", "builder_logic"]

# What each module may include besides itself (already closed under "below").
ALLOWED = {
    "platform": set(),
    "theme": {"platform"},
    "album": {"platform"},
    "metadata": {"platform"},
    "images": {"metadata", "platform"},
    "pages": {"theme", "album", "images", "metadata", "platform"},
    "transfer": {"album", "platform"},
    "site": {"transfer", "pages", "theme", "album", "images", "metadata", "platform"},
    "editor_logic": {"theme", "platform"},
    "builder_logic": {"site", "transfer", "pages", "theme", "album", "images", "metadata", "platform"},
    "gui": {"platform"},
    "editor": {"gui", "editor_logic", "theme", "platform"},
    "builder": {"gui", "builder_logic", "site", "transfer", "pages", "theme", "album", "images", "metadata", "platform"},
    "cli": {"builder_logic", "site", "transfer", "pages", "theme", "album", "images", "metadata", "platform"},
}
QT_MODULES = {"gui", "editor", "builder"}
# Folders whose files any test may include: the shared test support.
SHARED_TEST_FOLDERS = [("tests", "support"), ("tests", "gui", "common")]
# Where an include may be found besides the including file's folder: every folder that is, or
# once was, an include root of the build.
SEARCH_ROOTS = ["src/core", "src", "tests", "tests/gui", "tests/core", "."]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def module_of(path: pathlib.Path, root: pathlib.Path):
    """The module a file belongs to, "shared" for the tests' support, or None for files
    outside the layered tree (benchmarks, fuzz targets, tools)."""
    parts = path.relative_to(root).parts
    if len(parts) < 3:
        return None
    if parts[0] == "src":
        if parts[1] == "core":
            return parts[2] if len(parts) > 3 and parts[2] in CORE else None
        return parts[1] if parts[1] in ALLOWED else None
    if parts[0] == "tests":
        for shared in SHARED_TEST_FOLDERS:
            if parts[: len(shared)] == shared:
                return "shared"
        if parts[1] == "core" and parts[2] in CORE:
            return parts[2]
        if parts[1] == "gui" and parts[2] in ("builder", "editor"):
            return parts[2]
    return None


def may_include_qt(path: pathlib.Path, own: str, root: pathlib.Path):
    """The window programs and their tests may; the engine, the command line and the support
    that the engine's tests share may not."""
    if own == "shared":
        return path.relative_to(root).parts[:3] == ("tests", "gui", "common")
    return own in QT_MODULES


def resolve(name: str, including: pathlib.Path, root: pathlib.Path, quoted: bool):
    """The project file an include names, or None for a header from outside the project."""
    places = [including.parent] if quoted else []
    places += [root / folder for folder in SEARCH_ROOTS]
    for place in places:
        candidate = (place / name).resolve()
        if candidate.is_file() and root in candidate.parents:
            return candidate
    return None


def check(root: pathlib.Path):
    problems = []
    files = [p for p in root.glob("src/**/*") if p.suffix in (".cpp", ".h")]
    files += [p for p in root.glob("tests/**/*") if p.suffix in (".cpp", ".h")]
    for path in sorted(files):
        own = module_of(path, root)
        if own is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for bracket, name in INCLUDE.findall(text):
            where = path.relative_to(root)
            if bracket == "<" and not may_include_qt(path, own, root) and re.match(r"Q[A-Z]|Qt", name):
                problems.append(f"{where}: the engine includes Qt <{name}>")
                continue
            target = resolve(name, path, root, bracket == '"')
            if target is None:
                continue
            theirs = module_of(target, root)
            if theirs is None or theirs == own or theirs == "shared" or own == "shared":
                continue
            if theirs not in ALLOWED[own]:
                problems.append(
                    f'{where}: module "{own}" includes "{name}" of module "{theirs}" (upward or sideways)')
    return problems, len(files)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems, count = check(root)
    for line in problems:
        print(line)
    if problems:
        print(f"{len(problems)} include(s) out of their layer")
        return 1
    print(f"layers: {count} files checked, every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
