#!/usr/bin/env python3
"""Keys and job control on a real terminal, under an interactive bash in tmux.

Ctrl+Z and fg bring the game back every time, also when a plain /bin/sh script started
it, where the shell sees the script stop at once and takes the terminal back while the
game is still on its way to stopping; that race is why the rounds are many. Ctrl+S
does not freeze the game after all those rounds either. (bash puts its own terminal
modes back whenever a job stops or ends, so the modes the game leaves are checked by the
launcher's tests, harness.normal_modes.) A byte that is not text loses only itself, and
a UTF-8 name typed in the C locale arrives whole.

Usage: keys_and_job_control.py <drvorn>. Exits 77 (skipped) when tmux is missing.
"""

import os
import shlex
import subprocess

from harness import run_script
from tmux_screen import Key
from waits import Failure

PROMPT = "shell> "
NAME_PROMPT = "Enter your name:"
ROUNDS = 12


def start_shell(games, name):
    games.tmux.start(name, f"env PS1={shlex.quote(PROMPT)} bash --norc --noprofile -i")
    games.tmux.wait_for_text(name, PROMPT.strip())


def at_the_shell(view):
    """The game's screen is gone and the shell waits on the cursor's line."""
    return not view.alternate and view.text(view.cursor_line).startswith(PROMPT.strip())


def to_name_prompt(games, name):
    games.tmux.wait_for_text(name, "Press Enter")
    games.tmux.keys(name, "Enter")
    games.tmux.wait_for_text(name, NAME_PROMPT)


def process_state(pid):
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except FileNotFoundError:
        return "gone"


def child_of(pid):
    with open(f"/proc/{pid}/task/{pid}/children", encoding="ascii") as f:
        children = f.read().split()
    if len(children) != 1:
        raise Failure(f"the script (pid {pid}) runs {len(children)} programs, not the game")
    return int(children[0])


def suspended_from_a_script(games):
    name = "script"
    start_shell(games, name)
    script = os.path.join(games.work, "play.sh")
    pid_file = os.path.join(games.work, "script.pid")
    # No exec: the job the shell knows is this script, and the game is its child. The file
    # is written by a program of its own: a script this process held open for writing could
    # be inherited by another thread's fork for a moment, and then not run ("text file busy").
    text = f"#!/bin/sh\necho $$ > {shlex.quote(pid_file)}\n{shlex.quote(games.drvorn)}\n"
    subprocess.run(["sh", "-c", 'cat > "$1" && chmod 755 "$1"', "sh", script],
                   input=text.encode("ascii"), check=True)
    games.tmux.type(name, f"cd {shlex.quote(games.work)}; ./play.sh\r")
    to_name_prompt(games, name)
    with open(pid_file, encoding="ascii") as f:
        script_pid = int(f.read())
    game = child_of(script_pid)

    for round_number in range(1, ROUNDS + 1):
        games.tmux.keys(name, "C-z")
        # The shell may print its prompt before the game has left its screen, and the
        # prompt goes with that screen; the shell reads fg all the same.
        try:
            games.tmux.wait_for(name, lambda v: not v.alternate and process_state(game) == "T"
                                and process_state(script_pid) == "T",
                                f"round {round_number}: the game and the script stopped")
        except Failure as failure:
            raise Failure(f"the script is in state {process_state(script_pid)} and the game in "
                          f"{process_state(game)}: {failure}") from None
        games.tmux.type(name, "fg\r")
        try:
            games.tmux.wait_for(name, lambda v: v.alternate and v.find(NAME_PROMPT),
                                "the game's screen back")
        except Failure as failure:
            raise Failure(f"round {round_number} of {ROUNDS}: after fg the game is in state "
                          f"{process_state(game)}: {failure}") from None

    # Ctrl+S is only a key to the game: what is typed after it still shows.
    games.tmux.keys(name, "C-s")
    games.tmux.type(name, "Zo")
    games.tmux.wait_for_text(name, NAME_PROMPT + "Zo")
    games.tmux.keys(name, "C-c")
    games.tmux.wait_for(name, at_the_shell, "the shell back after Ctrl+C")


def typed_bytes(locale):
    def check(games):
        name = f"bytes_{locale.replace('.', '_')}"
        start_shell(games, name)
        games.tmux.type(name, f"cd {shlex.quote(games.work)}; "
                              f"LC_ALL={locale} {shlex.quote(games.drvorn)}\r")
        to_name_prompt(games, name)
        games.tmux.keys(name, "-H", *"61 62 ff 63 64 20 65 66 20".split())  # ab, 0xff, cd ef
        games.tmux.type(name, "Zoë Ångström", Key("BSpace"))
        games.tmux.wait_for_text(name, NAME_PROMPT + "abcd ef Zoë Ångströ")
        games.tmux.keys(name, "C-c")
        games.tmux.wait_for(name, at_the_shell, "the shell back after Ctrl+C")
    return check


if __name__ == "__main__":
    run_script(__doc__, "keys", [
        (f"Ctrl+Z and fg {ROUNDS} times through a /bin/sh script, then Ctrl+S",
         suspended_from_a_script),
        ("a bad byte and a UTF-8 name in C.UTF-8", typed_bytes("C.UTF-8")),
        ("a bad byte and a UTF-8 name in the C locale", typed_bytes("C")),
    ], sped_up=False)
