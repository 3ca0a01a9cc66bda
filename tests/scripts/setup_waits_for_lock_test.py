#!/usr/bin/python3
"""The set-up script's apt-get wrapper waits while another process holds a package manager lock,
then goes on. Takes the real locks the way apt and dpkg do (a POSIX record lock; flock(1) takes
another kind that apt does not see), so it needs root; it skips when it is not root or when a
real package manager is busy.

Usage: setup_waits_for_lock_test.py SETUP_SCRIPT"""
import fcntl
import os
import subprocess
import sys
import tempfile
import time

SKIP = 77
# How long a lock is held at least: longer when the call alone is slow, so that a wrapper
# still running at the release has waited.
HOLD_SECONDS = 1.5
WAIT_LINE = "setup: another package manager is busy"
# A harmless call that takes the dpkg front-end lock as root (with -s it would take none).
APT_CALL = ["check", "-qq"]

# (lock held while the wrapper runs or None, whether apt-get itself takes it)
CASES = [
    (None, False),
    ("/var/lib/dpkg/lock-frontend", True),
    ("/var/lib/apt/lists/lock", False),
]


C_LOCALE = dict(os.environ, LC_ALL="C")


class Skip(Exception):
    pass


def take_lock(path):
    fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o640)
    try:
        fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        os.close(fd)
        raise Skip(f"another package manager holds {path}")
    return fd


def release_lock(fd):
    fcntl.lockf(fd, fcntl.LOCK_UN)
    os.close(fd)


def run_case(setup, lock, apt_takes_it, hold):
    """Returns the failures of one case and how long the wrapper ran."""
    failures = []
    if not lock:
        # The case without a lock needs every lock free.
        for other, _ in CASES[1:]:
            release_lock(take_lock(other))
    fd = take_lock(lock) if lock else None
    try:
        if lock and apt_takes_it:
            # Without a timeout the chosen call must fail at once, or this case proves nothing.
            r = subprocess.run(["apt-get", "-o", "DPkg::Lock::Timeout=0", *APT_CALL],
                               capture_output=True, text=True, timeout=60, env=C_LOCALE)
            if r.returncode == 0 or f"Could not get lock {lock}" not in r.stderr:
                failures.append(f"apt-get {' '.join(APT_CALL)} does not take {lock}: "
                                f"status {r.returncode}, {r.stderr.strip()!r}")
        start = time.monotonic()
        wrapper = subprocess.Popen(["bash", setup, "--apt-get", *APT_CALL], env=C_LOCALE,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if lock:
            time.sleep(hold)
            if wrapper.poll() is not None:
                failures.append(f"ended while {lock} was held (status {wrapper.returncode})")
    finally:
        if fd is not None:
            release_lock(fd)
    out, err = wrapper.communicate(timeout=120)
    elapsed = time.monotonic() - start
    name = lock or "no lock held"
    if wrapper.returncode != 0:
        failures.append(f"status {wrapper.returncode}: {err.strip()!r}")
    waits_told = sum(1 for line in out.splitlines() if line.startswith(WAIT_LINE))
    if waits_told != (1 if lock else 0):
        failures.append(f"said {waits_told} times that it waits: {out!r}")
    print(f"{name}: status {wrapper.returncode} after {elapsed:.1f} s")
    return [f"{name}: {f}" for f in failures], elapsed


def main():
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    if os.geteuid() != 0:
        print("skipped: taking the package manager's locks needs root")
        return SKIP
    failures = []
    # Two runs of this test at once would see each other's locks: take turns.
    turn = open(os.path.join(tempfile.gettempdir(), "pelmora-setup-lock-test.lock"), "w")
    fcntl.flock(turn, fcntl.LOCK_EX)
    try:
        hold = HOLD_SECONDS
        for lock, apt_takes_it in CASES:
            case_failures, elapsed = run_case(sys.argv[1], lock, apt_takes_it, hold)
            failures += case_failures
            if not lock:
                hold = max(HOLD_SECONDS, 1.5 * elapsed + 0.5)
    except Skip as why:
        print(f"skipped: {why}")
        return SKIP
    for f in failures:
        print(f"FAILED {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
