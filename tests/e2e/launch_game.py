#!/usr/bin/env python3
"""Runs the game on the terminal it is started in, the way a shell would, and records
what the terminal session tests need: the game's pid, its exit status (128 + the signal
when a signal ended it), the CPU time it used, and the terminal's modes afterwards.

Usage: launch_game.py RECORD [--term TYPE] [--faketime SPEC --preload LIBRARY]
                      [--ignore-hangup] [--as-user NAME] [--hold] [--terminal-up]
                      -- GAME [ARGS...]
RECORD.launcher (its own pid), RECORD.pid, RECORD.status, RECORD.cpu, RECORD.modes and
RECORD.err are written.
"""

import argparse
import os
import pwd
import resource
import select
import signal
import subprocess
import sys
import termios
import time


def write(path, text):
    # Written whole under a temporary name, so a reader never sees half of it.
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text + "\n")
    os.replace(path + ".part", path)


STOP_SIGNALS = (signal.SIGINT, signal.SIGQUIT, signal.SIGHUP)


def default_actions(ignore_hangup):
    """The game starts with the default actions, as from a shell (or nohup)."""
    def run():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # a quit or a crash leaves no core
        for s in STOP_SIGNALS:
            signal.signal(s, signal.SIG_DFL)
        if ignore_hangup:
            signal.signal(signal.SIGHUP, signal.SIG_IGN)
    return run


def terminal_up():
    """Waits until the terminal answers a question (its device attributes), as one that a
    player starts the game in has long been up: an emulator just opened reads its input
    only once its window is up, later than the game waits for the answers to its own."""
    fd = sys.stdin.fileno()
    modes = termios.tcgetattr(fd)
    quiet = list(modes)
    quiet[3] &= ~(termios.ICANON | termios.ECHO)
    termios.tcsetattr(fd, termios.TCSANOW, quiet)
    try:
        os.write(sys.stdout.fileno(), b"\x1b[c")
        answer = b""
        end = time.monotonic() + float(os.environ.get("VORN_E2E_LIMIT") or 540)
        while not answer.endswith(b"c"):
            if not select.select([fd], [], [], max(end - time.monotonic(), 0))[0]:
                sys.exit(f"the terminal did not answer its device attributes: {answer!r}")
            answer += os.read(fd, 64)
    finally:
        termios.tcsetattr(fd, termios.TCSAFLUSH, modes)


def drop_clock_leftovers(pid):
    """libfaketime may leave a semaphore and a shared memory named after the game's pid
    (a game ended by Ctrl+\\ does): the faketime command, run later with that pid,
    could not start."""
    for name in (f"faketime_shm_{pid}", f"sem.faketime_sem_{pid}"):
        try:
            os.unlink(os.path.join("/dev/shm", name))
        except FileNotFoundError:
            pass


def forward_hangup(pid):
    def forward(*_):
        try:
            os.kill(pid, signal.SIGHUP)
        except ProcessLookupError:
            pass  # the game has just ended by itself
    return forward


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("record")
    parser.add_argument("--term")
    parser.add_argument("--faketime", help="a FAKETIME value, e.g. '+0 x20'")
    parser.add_argument("--preload", help="the libfaketime library to preload")
    parser.add_argument("--ignore-hangup", action="store_true")
    parser.add_argument("--as-user")
    parser.add_argument("--hold", action="store_true", help="keep the terminal open afterwards")
    parser.add_argument("--terminal-up", action="store_true",
                        help="start the game once the terminal answers")
    arguments = sys.argv[1:]
    split = arguments.index("--") if "--" in arguments else len(arguments)
    options = parser.parse_args(arguments[:split])
    game = arguments[split + 1:]
    write(options.record + ".launcher", str(os.getpid()))
    if options.terminal_up:
        terminal_up()

    env = dict(os.environ)
    if options.term:
        env["TERM"] = options.term
    if options.faketime:
        env["FAKETIME"] = options.faketime
        env["LD_PRELOAD"] = options.preload
        # A sanitizer build wants its runtime first, but runs as well behind the clock's.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                     "verify_asan_link_order=0"]))
    user = {}
    if options.as_user:
        entry = pwd.getpwnam(options.as_user)
        user = {"user": entry.pw_uid, "group": entry.pw_gid, "extra_groups": []}

    # Like a shell, the launcher outlives a Ctrl+C and passes a hangup on to the game.
    for s in STOP_SIGNALS:
        signal.signal(s, signal.SIG_IGN)
    with open(options.record + ".err", "w", encoding="utf-8") as err:
        child = subprocess.Popen(game, env=env, stderr=err, **user,
                                 preexec_fn=default_actions(options.ignore_hangup))
        signal.signal(signal.SIGHUP, forward_hangup(child.pid))
        write(options.record + ".pid", str(child.pid))
        # Ended but not yet reaped, so its pid is nobody else's while its leftovers go.
        os.waitid(os.P_PID, child.pid, os.WEXITED | os.WNOWAIT)
        if options.faketime:
            drop_clock_leftovers(child.pid)
        _, status, usage = os.wait4(child.pid, 0)
        signal.signal(signal.SIGHUP, signal.SIG_IGN)
    code = 128 + os.WTERMSIG(status) if os.WIFSIGNALED(status) else os.WEXITSTATUS(status)
    write(options.record + ".cpu", f"{usage.ru_utime + usage.ru_stime:.3f}")
    modes = subprocess.run(["stty", "-a"], capture_output=True, text=True, check=False)
    write(options.record + ".modes", modes.stdout.strip() if modes.returncode == 0 else "")
    write(options.record + ".status", str(code))
    if options.hold:
        try:
            sys.stdout.write("[the game has ended]\n")
            sys.stdout.flush()
            sys.stdin.read()  # until the terminal closes
        except OSError:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
