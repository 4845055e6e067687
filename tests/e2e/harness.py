"""What every terminal test script shares: skipping when a tool is missing, starting the
game in a tmux session through the launcher, and running named checks side by side.

A test whose tool is missing skips (exit 77) and says why; where the environment variable
CI is set, it fails instead and names the tool, so a green CI run means every test ran.
skip() and skipped_part() are the one place of that rule for these scripts."""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

from tmux_screen import Tmux
from waits import POLL, Failure, deadline, remaining, wait_for_file, within

SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))
# Pauses take a fiftieth of their time, on a clock that starts at noon of a fixed day: a
# game run in the minutes before the real midnight would otherwise run into it.
SPEED = "@2031-06-15 12:00:00 x50"


def strict():
    """CI is set: nothing may skip."""
    return bool(os.environ.get("CI"))


def skip(reason):
    """Ends the script: skipped, saying why, or failed under CI."""
    if strict():
        print(f"FAIL: {reason}; CI is set, so the test may not skip")
        sys.exit(1)
    print(f"SKIP: {reason}")
    sys.exit(SKIPPED)


def skipped_part(title, reason):
    """The result line of one part of a test that cannot run here: skipped, saying why,
    or a failure under CI (run_checks and run_threads count a line starting with FAIL)."""
    if strict():
        return f"FAIL {title}: {reason}; CI is set, so no part of a test may skip"
    return f"SKIPPED: {title}: {reason}"


def faketime_preload():
    """The library the faketime command preloads, so the game can be started with it
    directly and keep its own pid (the command itself forks). Fails unless it speeds
    up the clock as SPEED asks."""
    if shutil.which("faketime") is None:
        skip("faketime is not installed, so the game's clock cannot be sped up or set")
    # A few tries: libfaketime may have left a semaphore named after a process gone, whose
    # pid the command then happens to get ("sem_open: File exists").
    for _ in range(5):
        probe = subprocess.run(["faketime", "-f", "+0", "/bin/sh", "-c",
                                'printf %s "$LD_PRELOAD"'],
                               capture_output=True, text=True, check=False, timeout=remaining())
        if probe.returncode == 0 and probe.stdout:
            break
    if probe.returncode != 0 or not probe.stdout:
        skip(f"faketime does not run here: {probe.stderr.strip()}")
    check_speed_up(probe.stdout)
    return probe.stdout


# Under the sped-up clock: the time, then, once a line comes, the time again.
CLOCK_PROBE = "import sys, time\nprint(time.time(), flush=True)\nsys.stdin.readline()\n" \
              "print(time.time(), flush=True)\n"


def check_speed_up(preload, window=0.3):
    """The clock under SPEED runs well ahead of the real one. Only a lower bound of real
    time is relied on, which no load can shorten: the probe's two readings of its clock
    stand on either side of a window of at least `window` real seconds that the test
    holds open, so a clock fifty times as fast moves at least fifty windows; a real clock
    would move one and a little."""
    env = dict(os.environ, LD_PRELOAD=preload, FAKETIME=SPEED)
    with subprocess.Popen([sys.executable, "-c", CLOCK_PROBE], env=env, text=True,
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE) as probe:
        first = float(probe.stdout.readline())
        opened = time.monotonic()
        keeps_holding(window, lambda: probe.poll() is None, "the clock probe waiting")
        held = time.monotonic() - opened
        probe.stdin.write("\n")
        probe.stdin.flush()
        moved = float(probe.stdout.readline()) - first
    if moved < 10 * held:
        raise SystemExit(f"FAIL: faketime {SPEED!r} moved the clock {moved:.2f} s in {held:.2f} s "
                         "of real time: it does not speed up the clock here")


def keeps_holding(seconds, condition, what):
    """Watches condition() for `seconds`, a window of observation rather than a wait for
    something; fails as soon as it stops holding."""
    end = time.monotonic() + seconds
    while True:
        if not condition():
            raise Failure(f"{what} stopped within {seconds} s")
        if time.monotonic() >= end:
            return
        time.sleep(POLL)


def version_of(drvorn):
    """The version the program gives (`drvorn --version` prints "drvorn" and it), which its
    title banners show."""
    run = subprocess.run([drvorn, "--version"], capture_output=True, text=True, check=False,
                         timeout=remaining())
    shown = run.stdout.split()
    if run.returncode != 0 or len(shown) != 2 or shown[0] != "drvorn":
        raise SystemExit(f"FAIL: drvorn --version ended with {run.returncode}, printing "
                         f"{run.stdout!r}{run.stderr!r}")
    return shown[1]


def needs_tmux():
    if shutil.which("tmux") is None:
        skip("tmux is not installed, so the game cannot be run on a terminal here")


class Games:
    """Starts the game in sessions of one tmux server, each through the launcher, which
    records its pid, exit status, CPU time and the terminal's modes afterwards."""

    def __init__(self, tmux, drvorn, work, preload):
        self.tmux = tmux
        self.drvorn = drvorn
        self.work = work
        self.preload = preload
        self.started = []

    def folder(self, name):
        """A folder of the scenario's own, for its RORUDO.HST."""
        path = os.path.join(self.work, name + ".folder")
        os.makedirs(path, exist_ok=True)
        return path

    def record(self, name, kind):
        return os.path.join(self.work, f"{name}.{kind}")

    def start(self, name, width=80, height=25, term="tmux-256color", clock=SPEED,
              folder=None, extra=(), game=None, environment=None):
        """Starts the game and returns its pid; `environment`, variables given to the game
        beside the terminal's own (such as NO_COLOR)."""
        folder = folder or self.folder(name)
        variables = [f"{key}={value}" for key, value in (environment or {}).items()]
        command = (["env", *variables] if variables else []) + [
            sys.executable, os.path.join(HERE, "launch_game.py"),
            os.path.join(self.work, name), "--term", term, "--hold", *extra]
        if clock:
            command += ["--faketime", clock, "--preload", self.preload]
        command += ["--", game or self.drvorn]
        self.tmux.start(name, f"cd {shlex.quote(folder)} && exec {shlex.join(command)}",
                        width, height)
        self.started.append(name)
        pid = self.record(name, "pid")  # written whole, so there once it exists
        view = self.tmux.wait_for(name, lambda v: os.path.exists(pid) or v.dead,
                                  "the game's start")
        if not os.path.exists(pid):
            raise Failure(f"{name}: the launcher ended before the game started:\n"
                          f"{view.all_text()}")
        return int(wait_for_file(pid))

    def wait_for_all(self):
        """Once the terminals are closed: every launcher has written its last record, or
        has gone without it."""
        for name in self.started:
            if not os.path.exists(self.record(name, "launcher")):
                continue  # it never ran
            launcher = int(wait_for_file(self.record(name, "launcher")))
            end = deadline()
            while not os.path.exists(self.record(name, "status")) and not gone(launcher) \
                    and time.monotonic() < end:
                time.sleep(POLL)

    def status(self, name, seconds=None):
        return int(wait_for_file(self.record(name, "status"), seconds))

    def modes(self, name):
        return wait_for_file(self.record(name, "modes")).split()

    def cpu_seconds(self, name):
        return float(wait_for_file(self.record(name, "cpu")))

    def errors(self, name):
        with open(self.record(name, "err"), encoding="utf-8") as f:
            return f.read()


def normal_modes(flags):
    """What stty shows for a terminal back in its normal line mode, with the flow control
    (Ctrl+S, Ctrl+Q) that a tmux pane starts with."""
    return "icanon" in flags and "echo" in flags and "ixon" in flags


def line_modes(flags):
    """The flags normal_modes looks at, for a readable failure."""
    return [f for f in flags if f.lstrip("-") in ("icanon", "echo", "ixon")]


def gone(pid):
    """The process has ended (a zombie waiting for its parent counts as ended)."""
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as f:
            return f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except (FileNotFoundError, ProcessLookupError):
        return True


def wait_until_gone(pid, seconds=None, what="it was stopped"):
    end = deadline(seconds)
    while not gone(pid):
        if time.monotonic() >= end:
            raise Failure(f"the game (pid {pid}) did not end {within(seconds)} after {what}")
        time.sleep(POLL)


def run_script(doc, label, checks, sped_up=True):
    """The whole main of a script that plays the game in tmux, given the game as its one
    argument: tmux is needed, and with sped_up faketime's library too; checks, a list of
    (title, check(games)) or a function that makes one once those are found, run side by
    side (run_checks). Ends the script with the exit status for ctest."""
    if len(sys.argv) != 2:
        print(doc)
        sys.exit(2)
    needs_tmux()
    preload = faketime_preload() if sped_up else None
    sys.exit(run_checks(label, sys.argv[1], checks() if callable(checks) else checks, preload))


def run_checks(label, drvorn, checks, preload=None):
    """Runs the checks side by side on one tmux server in a temporary folder and reports
    them; returns the exit status for ctest."""
    drvorn = os.path.abspath(drvorn)
    with tempfile.TemporaryDirectory(prefix=f"drvorn-{label}-") as work:
        with Tmux(work, label) as tmux:
            games = Games(tmux, drvorn, work, preload)
            results = run_threads(games, checks)
        games.wait_for_all()
    return report(checks, results)


def report(checks, results):
    """Prints each check's line of result, in the checks' order; returns the exit status
    for ctest."""
    for title, _ in checks:
        print(results[title])
    return 1 if any(r.startswith("FAIL") for r in results.values()) else 0


def run_threads(games, checks):
    """Each (title, check(games)) in a thread of its own; a line of result for each."""
    results = {}

    def run(title, check):
        started = time.monotonic()
        try:
            check(games)
            results[title] = f"ok   {title} ({time.monotonic() - started:.1f} s)"
        except Failure as failure:
            results[title] = f"FAIL {title}: {failure}"
        except Exception:  # a fault in the test itself still reports the rest
            results[title] = f"FAIL {title}: {traceback.format_exc()}"

    threads = [threading.Thread(target=run, args=check) for check in checks]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return results
