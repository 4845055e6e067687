#pragma once
// The terminal back-end on a pseudo-terminal, for the tests: the test plays the user and
// the terminal emulator on the master side.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/screen.h"
#include "backends/terminal/curses_terminal.h"
#include "testing/printing.h"
#include "testing/terminal/xterm_model.h"
#include "console/utf8.h"

namespace vorn::terminal {

// How long anything the tests wait for may take on a busy machine.
inline constexpr std::chrono::seconds patience{30};

// A pseudo-terminal: the back-end works on its slave side, the test plays the user
// (and the terminal emulator) on the master side. What the terminal shows is what a model
// of xterm shows after every byte the back-end sent.
class PtyTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) std::setlocale(LC_ALL, "");
    resize_pty(25, 80);
  }

  void TearDown() override {
    terminal_.reset();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    std::setlocale(LC_ALL, "C");
  }

  // From any thread. What the back-end sent before is to be looked at first: bytes read
  // after it are taken at the new size.
  void resize_pty(int lines, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(lines);
    size.ws_col = static_cast<unsigned short>(columns);
    if (master_ < 0) {
      ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
      fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    } else {
      ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
    }
    const std::lock_guard lock(seen_mutex_);
    seen_.resize(lines, columns);
  }

  // `announced` stands for COLORTERM, which the tests never take from their environment.
  CursesTerminal& open(const char* type = "xterm-256color", const char* announced = "",
                       bool theme_colours = false) {
    return open_with(
        {.type = type, .announced_colours = announced, .theme_colours = theme_colours});
  }

  // The terminal on the pty as `setup` has it; COLORTERM and NO_COLOR are never taken
  // from the tests' environment. What it sent while opening is kept in `opened_`.
  CursesTerminal& open_with(TerminalSetup setup) {
    setup.input_fd = slave_;
    setup.output_fd = slave_;
    if (setup.announced_colours == nullptr) setup.announced_colours = "";
    if (setup.no_colour == nullptr) setup.no_colour = "";
    terminal_ = std::make_unique<CursesTerminal>(setup);
    opened_ = drain();
    return *terminal_;
  }

  // Everything the back-end has sent to the terminal since the last look, however long the
  // system takes to pass it on.
  std::string drain() {
    follow_all_sent();
    std::string bytes = std::move(unread_);
    unread_.clear();
    return bytes;
  }

  // The keys the terminal hands over, waited for until `count` have come, with all it holds
  // by then; fewer where they have not come by a generous limit.
  std::vector<Key> keys_taken(CursesTerminal& terminal, std::size_t count) {
    const auto give_up = std::chrono::steady_clock::now() + patience;
    std::vector<Key> keys;
    for (;;) {
      while (auto key = terminal.next_key()) keys.push_back(*key);
      const std::chrono::duration<double> left = give_up - std::chrono::steady_clock::now();
      if (keys.size() >= count || left.count() <= 0) return keys;
      terminal.wait_for_key(left.count());
    }
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // What the terminal shows at a line and column, both from 0, once it has taken every
  // byte the back-end has sent so far.
  ShownCell shown(int line, int column) {
    follow_all_sent();
    const std::lock_guard lock(seen_mutex_);
    if (line < 0 || line >= seen_.lines() || column < 0 || column >= seen_.columns()) return {};
    return seen_.at(line, column).cell;
  }

  // The background a cell shows in: the terminal's colour number, -1 for its own.
  int shown_background(int line, int column) {
    follow_all_sent();
    const std::lock_guard lock(seen_mutex_);
    if (line < 0 || line >= seen_.lines() || column < 0 || column >= seen_.columns()) return -1;
    return seen_.at(line, column).background;
  }

  // A shown row of the game area as text, marks after their characters, a wide character
  // once for its two columns.
  std::string shown_text(int line, int first_column, int count) {
    follow_all_sent();
    const std::lock_guard lock(seen_mutex_);
    std::u32string text;
    for (int column = first_column; column < first_column + count; ++column) {
      if (line < 0 || line >= seen_.lines() || column < 0 || column >= seen_.columns()) continue;
      const testing::XtermModel::Shown& cell = seen_.at(line, column);
      if (cell.cell.ch != 0) text += cell.cell.ch + cell.marks;
    }
    return encode_utf8(text);
  }

  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<CursesTerminal> terminal_;
  std::string opened_;

 private:
  // Written after the back-end's bytes on the same terminal: when it comes out on the
  // master side, so has everything before it. The model takes it for a string it ignores.
  static constexpr std::string_view sent_mark = "\x1b_vorn-test-mark\x1b\\";

  std::string read_master() {
    std::string bytes;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    unfollowed_ += bytes;
    return bytes;
  }

  void follow_all_sent() {
    ASSERT_EQ(write(slave_, sent_mark.data(), sent_mark.size()),
              static_cast<ssize_t>(sent_mark.size()));
    const auto give_up = std::chrono::steady_clock::now() + patience;
    std::size_t mark = std::string::npos;
    while ((mark = unfollowed_.find(sent_mark)) == std::string::npos) {
      ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the terminal's output stalled";
      pollfd output{master_, POLLIN, 0};
      poll(&output, 1, 1000);
      unread_ += read_master();
    }
    {
      const std::lock_guard lock(seen_mutex_);
      seen_.feed(std::string_view(unfollowed_).substr(0, mark));
    }
    unfollowed_.erase(0, mark + sent_mark.size());
    for (std::size_t at; (at = unread_.find(sent_mark)) != std::string::npos;)
      unread_.erase(at, sent_mark.size());
  }

  std::string unread_;      // read while following, not yet handed to the test
  std::string unfollowed_;  // read, not yet fed to the model
  std::mutex seen_mutex_;   // a resize may come from another thread
  testing::XtermModel seen_{25, 80};
};

inline void write_row(Screen& screen, int row, std::u32string_view text, Colour colour) {
  for (std::size_t i = 0; i < text.size(); ++i)
    screen.at(row, static_cast<int>(i) + 1) = Cell{text[i], colour};
}

// Follows the colours a stream of terminal output sets and tells whether every character
// and every erase it sends lands on a black background. Pair 0 would mean the terminal's
// own background, which on a light theme is white.
inline bool everything_on_black(const std::string& bytes, std::string& why) {
  bool black = false;  // the terminal's own background until a 40 comes
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
      if (end >= bytes.size()) break;
      const std::string params = bytes.substr(i + 2, end - i - 2);
      const char final = bytes[end];
      if (final == 'm') {
        std::vector<int> codes;
        std::size_t start = 0;
        for (;;) {
          const std::size_t semi = params.find(';', start);
          const std::string code = params.substr(start, semi - start);
          codes.push_back(code.empty() ? 0 : std::stoi(code));
          if (semi == std::string::npos) break;
          start = semi + 1;
        }
        for (std::size_t k = 0; k < codes.size(); ++k) {
          const int code = codes[k];
          // 40 and 48;5;0 are the theme's black, which a theme may change.
          if (code == 0 || code == 49 || code == 40) black = false;
          else if ((code >= 41 && code <= 47) || (code >= 100 && code <= 107)) black = false;
          else if (code == 48 && k + 2 < codes.size() && codes[k + 1] == 5) {
            black = codes[k + 2] == 16;
            k += 2;
          } else if (code == 48 && k + 4 < codes.size() && codes[k + 1] == 2) {
            black = codes[k + 2] == 0 && codes[k + 3] == 0 && codes[k + 4] == 0;
            k += 4;
          } else if ((code == 38) && k + 1 < codes.size()) {
            k += codes[k + 1] == 2 ? 4 : 2;
          }
        }
      } else if ((final == 'K' || final == 'J' || final == 'X') && !black) {
        why = "an erase at byte " + std::to_string(i) + " on the terminal's own background";
        return false;
      }
      i = end;
    } else if (c == '\x1b') {
      ++i;  // a two-byte sequence such as the character set's "\x1b(B"
      if (i < bytes.size() && (bytes[i] == '(' || bytes[i] == ')')) ++i;
    } else if (static_cast<unsigned char>(c) >= 0x20 && !black) {
      why = "the character '" + std::string(1, c) + "' at byte " + std::to_string(i) +
            " on the terminal's own background";
      return false;
    }
  }
  return true;
}

// Control characters shown as escapes, for a readable failure.
inline std::string printable(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (c == '\x1b') {
      out += "\\e";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vorn::terminal
