#!/usr/bin/env python3
"""Fails when a commit made after the base commit has a subject not of the house form.

The form: "area: summary", the area one or more lower-case names of a module or part of the
project ("publish", "pelmora-cli", "tests, fuzz"), the summary at least one word and no full
stop at its end, the whole at most 72 characters. Merges are not checked: their subjects are
git's own. The base, the commit after which subjects are checked, is in
tools/commit_subjects_base, so that the history from before the rule does not fail.
Usage: check_commit_subjects.py [REPOSITORY]   default: the repository this file is in
"""
import pathlib
import re
import subprocess
import sys

MAX_LENGTH = 72
AREA = r"[a-z0-9][a-z0-9_.+/-]*"
FORM = re.compile(rf"^{AREA}(, {AREA})*: \S")


def problem(subject):
    """What is wrong with a subject, or None."""
    if not FORM.match(subject):
        return 'not of the form "area: summary"'
    if len(subject) > MAX_LENGTH:
        return f"{len(subject)} characters, more than {MAX_LENGTH}"
    if subject.endswith("."):
        return "ends in a full stop"
    return None


def git(repository, *arguments):
    result = subprocess.run(["git", "-C", str(repository), *arguments], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"commit-subjects: git {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


def main():
    repository = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    base_file = repository / "tools" / "commit_subjects_base"
    base = base_file.read_text(encoding="utf-8").split()[0]
    git(repository, "cat-file", "-e", f"{base}^{{commit}}")
    log = git(repository, "log", "--no-merges", "--format=%h%x00%s", f"{base}..HEAD")
    commits = [line.split("\0", 1) for line in log.splitlines()]
    bad = [(commit, subject, problem(subject)) for commit, subject in commits if problem(subject)]
    for commit, subject, what in bad:
        print(f"commit-subjects: {commit} {subject!r}: {what}")
    if bad:
        print(f"commit-subjects: {len(bad)} of {len(commits)} commits since {base[:12]} are off")
        return 1
    print(f'commit-subjects: {len(commits)} commits since {base[:12]}, each "area: summary" within {MAX_LENGTH} characters')
    return 0


if __name__ == "__main__":
    sys.exit(main())
