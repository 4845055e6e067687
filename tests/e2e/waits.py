"""Waiting for a condition within one limit for the whole script.

Everything polls for a condition; nothing sleeps a fixed time in place of a poll. A
script has one generous limit for all it waits for (LIMIT, from the start of the script):
a loaded machine may be slow at any step, and a step that never comes is reported, with
what was awaited, when the limit is reached.
"""

import os
import time


class Failure(Exception):
    pass


POLL = 0.02
# ctest gives each script a minute more (tests/e2e/CMakeLists.txt), so that the script itself
# says what it was waiting for.
LIMIT = float(os.environ.get("VORN_E2E_LIMIT") or 540)
_DEADLINE = time.monotonic() + LIMIT


def deadline(seconds=None):
    """When a wait gives up: `seconds` from now where given, else the script's limit."""
    return time.monotonic() + seconds if seconds is not None else _DEADLINE


def remaining():
    """The seconds left of the script's limit, for a command's own timeout."""
    return max(_DEADLINE - time.monotonic(), 1.0)


def within(seconds):
    """How a failure names the limit it reached."""
    return f"within {seconds} s" if seconds is not None else f"within the test's {LIMIT:.0f} s"


def wait_for_file(path, seconds=None):
    """The file's text once it is complete (ended by a line end)."""
    end = deadline(seconds)
    while True:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if text.endswith("\n"):
                return text.strip()
        if time.monotonic() >= end:
            break
        time.sleep(POLL)
    raise Failure(f"{path} was not written {within(seconds)}")
