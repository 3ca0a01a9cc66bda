#!/usr/bin/env python3
"""The commit subject check passes the house form and fails every other, only for commits
after the base: each case is a scratch repository whose history before the base is off.

Usage: check_commit_subjects_test.py SOURCE_DIR"""
import os
import pathlib
import subprocess
import sys
import tempfile

# (subject of the commit after the base, whether the check passes)
CASES = [
    ("publish: close the connection when an upload is cancelled", True),
    ("tests, fuzz: one starter for the servers", True),
    ("pelmora-cli: " + "x" * (72 - len("pelmora-cli: ")), True),
    ("pelmora-cli: " + "x" * (73 - len("pelmora-cli: ")), False),
    ("Publish: an area in capitals", False),
    ("close the connection when an upload is cancelled", False),
    ("publish:no space after the colon", False),
    ("publish:", False),
    ("publish: close the connection.", False),
]
ENVIRONMENT = dict(
    os.environ,
    GIT_AUTHOR_NAME="Test",
    GIT_AUTHOR_EMAIL="test@example.org",
    GIT_COMMITTER_NAME="Test",
    GIT_COMMITTER_EMAIL="test@example.org",
    GIT_CONFIG_GLOBAL=os.devnull,
    GIT_CONFIG_NOSYSTEM="1",
)


def git(repository, *arguments):
    return subprocess.run(["git", "-C", str(repository), *arguments], env=ENVIRONMENT, check=True,
                          capture_output=True, text=True).stdout.strip()


def commit(repository, subject, name):
    (repository / name).write_text(subject + "\n", encoding="utf-8")
    git(repository, "add", name)
    git(repository, "commit", "-q", "--allow-empty-message", "-m", subject)
    return git(repository, "rev-parse", "HEAD")


def scratch_repository(folder):
    """A history whose commits up to the base are off, then the base file's own commit."""
    repository = pathlib.Path(folder)
    git(repository, "init", "-q", "-b", "main")
    commit(repository, "An old subject of the kind the rule came to stop, much longer than seventy-two.", "a")
    base = commit(repository, "Older still.", "b")
    (repository / "tools").mkdir()
    (repository / "tools" / "commit_subjects_base").write_text(base + "\n", encoding="utf-8")
    git(repository, "add", "tools")
    git(repository, "commit", "-q", "-m", "tools: check the subjects of new commits")
    return repository


def check(checker, repository):
    return subprocess.run([sys.executable, str(checker), str(repository)], capture_output=True, text=True)


def main():
    checker = pathlib.Path(sys.argv[1]) / "tools" / "check_commit_subjects.py"
    failures = []
    for subject, passes in CASES:
        with tempfile.TemporaryDirectory() as folder:
            repository = scratch_repository(folder)
            commit(repository, subject, "c")
            result = check(checker, repository)
            if (result.returncode == 0) != passes:
                failures.append(f"{subject!r}: exit {result.returncode}, wanted {'0' if passes else '1'}\n{result.stdout}{result.stderr}")
            elif not passes and repr(subject) not in result.stdout:
                failures.append(f"{subject!r}: the report does not name it\n{result.stdout}")

    # A merge's subject is git's own and is not checked; the branch's commits are.
    with tempfile.TemporaryDirectory() as folder:
        repository = scratch_repository(folder)
        git(repository, "checkout", "-q", "-b", "side")
        commit(repository, "fuzz: a commit on a branch", "d")
        git(repository, "checkout", "-q", "main")
        commit(repository, "docs: a commit on main", "e")
        git(repository, "merge", "-q", "--no-ff", "-m", "Merge branch 'side'", "side")
        result = check(checker, repository)
        if result.returncode != 0 or "3 commits" not in result.stdout:
            failures.append(f"merge: exit {result.returncode}, wanted 0 over 3 commits\n{result.stdout}{result.stderr}")

    # A base that is not in the history is an error, not a pass.
    with tempfile.TemporaryDirectory() as folder:
        repository = scratch_repository(folder)
        (repository / "tools" / "commit_subjects_base").write_text("0" * 40 + "\n", encoding="utf-8")
        result = check(checker, repository)
        if result.returncode == 0:
            failures.append(f"missing base: passed\n{result.stdout}")

    for failure in failures:
        print("FAIL", failure)
    print(f"{len(CASES) + 2 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
