#!/usr/bin/env python3
"""Fails when a source file includes a module that is not below its own.

Each folder of src/ (and each engine module of src/core) is one module. A module may include
itself and the modules listed for it here, nothing upward or sideways; the engine (src/core)
never includes Qt. Tests and benchmarks may include what the module they test may include.
Usage: check_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

CORE = ["platform", "theme", "album", "metadata", "images", "pages", "publish", "editor_logic", "builder_logic"]

# What each module may include besides itself (already closed under "below").
ALLOWED = {
    "platform": set(),
    "theme": {"platform"},
    "album": {"platform"},
    "metadata": {"platform"},
    "images": {"metadata", "platform"},
    "pages": {"theme", "album", "images", "metadata", "platform"},
    "publish": {"pages", "theme", "album", "images", "metadata", "platform"},
    "editor_logic": {"theme", "platform"},
    "builder_logic": {"publish", "pages", "theme", "album", "images", "metadata", "platform"},
    "gui": {"platform"},
    "editor": {"gui", "editor_logic", "theme", "platform"},
    "builder": {"gui", "builder_logic", "publish", "pages", "theme", "album", "images", "metadata", "platform"},
    "cli": {"builder_logic", "publish", "pages", "theme", "album", "images", "metadata", "platform"},
}
QT_MODULES = {"gui", "editor", "builder"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def module_of(path: pathlib.Path, root: pathlib.Path):
    """The module a file belongs to, or None for files outside the layered tree."""
    parts = path.relative_to(root).parts
    if parts[0] == "src":
        if parts[1] == "core":
            return parts[2] if len(parts) > 3 and parts[2] in CORE else None
        return parts[1] if parts[1] in ALLOWED else None
    if parts[0] == "tests" and len(parts) > 2:
        if parts[1] == "core" and parts[2] in CORE:
            return parts[2]
        if parts[1] == "gui" and parts[2] in ("builder", "editor"):
            return parts[2]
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
            if bracket == "<":
                if own not in QT_MODULES and re.match(r"Q[A-Z]|Qt", name):
                    problems.append(f"{path.relative_to(root)}: the engine includes Qt <{name}>")
                continue
            first = name.split("/")[0]
            if "/" not in name:
                continue  # a header of the file's own folder
            if first == own or first in ("support", "gtest", "gmock"):
                continue
            if first in ALLOWED and first not in ALLOWED[own]:
                problems.append(f'{path.relative_to(root)}: module "{own}" includes "{name}" (upward or sideways)')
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
