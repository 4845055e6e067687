#pragma once
// Signals while the game runs: the handlers only note what arrived and wake the waits,
// which act on it. A crash still leaves the terminal usable.
#include <string_view>

#include <csignal>

#include <termios.h>

namespace vorn::terminal {

// Installs the handlers for the program's lifetime; the destructor puts the old ones back.
// SIGINT, SIGTERM and SIGHUP ask the game to stop (a signal inherited as ignored stays so),
// SIGWINCH, SIGTSTP and SIGCONT are noted, and the fatal signals and SIGQUIT reset the
// terminal first.
class SignalHandlers {
 public:
  SignalHandlers();
  ~SignalHandlers();
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;
};

// What the handlers have noted since the last look; each call takes its note away.
int take_stop_signal();  // the signal number, or 0
bool take_resize();
bool take_suspend();
bool take_resume();
// Whether anything is noted, without taking it.
bool signal_noted();

// Readable once a signal has been noted, so that a wait polling it wakes for a signal
// that comes just before it sleeps; -1 while no handlers are installed. Each note writes
// a byte, which take_wake_ups reads away.
int wake_fd();
void take_wake_ups();

// Ctrl+Z: stops the process with the default action; returns when it is continued. When a
// continue has been noted since the last take_resume, the shell has already sent it: the
// process was stopped on its way here and goes on without stopping again.
void stop_process();

// What a crash writes before the default action: the reset sequences to the output
// and the terminal modes to restore. Copied into fixed storage; empty text disarms.
void arm_crash_reset(int output_fd, std::string_view sequences, int input_fd,
                     const termios& modes);
void disarm_crash_reset();

}  // namespace vorn::terminal
