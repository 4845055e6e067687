/*
 * Opens a pseudo-terminal, runs the curses back-end on its slave end, and types keys and collects
 * output on the master end. The constructor drains without waiting, so it discards only output
 * that has already arrived. A Pty owns both descriptors and closes them after the back-end is
 * gone.
 */
#include "pty_console.h"

#include <clocale>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <unistd.h>

namespace vorn::bench {

PtyEnds open_pty(int lines, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(lines);
  size.ws_col = static_cast<unsigned short>(columns);
  PtyEnds ends;
  if (openpty(&ends.master, &ends.slave, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("no pseudo-terminal to be had");
  // drain relies on this: a read with nothing waiting fails at once instead of hanging.
  fcntl(ends.master, F_SETFL, fcntl(ends.master, F_GETFL) | O_NONBLOCK);
  return ends;
}

Pty::Pty(int lines, int columns, const char* type) {
  const PtyEnds ends = open_pty(lines, columns);
  master_ = ends.master;
  slave_ = ends.slave;
  // The description alone says what the terminal takes, as it does for the curses anchor.
  terminal_ = std::make_unique<terminal::CursesTerminal>(terminal::TerminalSetup{
      .input_fd = slave_, .output_fd = slave_, .type = type, .announced_colours = "",
      .no_colour = ""});
  drain();
}

Pty::~Pty() {
  terminal_.reset();
  close(slave_);
  close(master_);
}

void Pty::type(const std::string& keys) {
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    throw std::runtime_error("the keys could not be typed");
}

std::string Pty::drain(int quiet_ms) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    pollfd output{master_, POLLIN, 0};
    // Each chunk restarts the wait: 50 means 50 ms of silence, not 50 ms in all. With 0, the first
    // empty read ends it.
    if (quiet_ms <= 0 || poll(&output, 1, quiet_ms) <= 0) break;
  }
  return bytes;
}

void use_utf8_locale() {
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "");
}

void keep_to_this_processor() {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  // Pid 0 is the calling thread; whatever it starts later inherits the mask.
  sched_setaffinity(0, sizeof one, &one);
}

}  // namespace vorn::bench
