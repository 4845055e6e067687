// The line mode while another game saves the table: the notice is a line of its own, and
// once it is taken away the game goes on below it. The screen before the notice is never
// told again, though the notice stood on the bottom row and the next line end scrolled it.
#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "backends/lines/lines_terminal.h"
#include "console/console.h"
#include "results/save_wait_notice.h"
#include "testing/scripted_random.h"
#include "testing/virtual_clock.h"

namespace vorn {
namespace {

// Keys come from the line mode's terminal; pauses pass on the virtual clock.
class PausesOnClock final : public Keyboard {
 public:
  PausesOnClock(lines::LinesTerminal& terminal, testing::VirtualClock& clock)
      : terminal_(terminal), clock_(clock) {}
  std::optional<Key> next_key() override { return terminal_.next_key(); }
  void wait_for_key(double seconds) override { terminal_.wait_for_key(seconds); }
  void sleep(double seconds) override { clock_.advance(seconds); }

 private:
  lines::LinesTerminal& terminal_;
  testing::VirtualClock& clock_;
};

std::string numbered_lines(int last) {
  std::string all;
  for (int n = 1; n <= last; ++n) all += "line " + std::to_string(n) + "\n";
  return all;
}

TEST(LinesSaveWait, TheScreenBeforeTheNoticeIsNotToldAgainAfterIt) {
  // A screen up to the bottom row, the cursor on it; or with room below.
  for (const int last : {23, 10}) {
    SCOPED_TRACE(last);
    int keys[2];
    int text[2];
    ASSERT_EQ(pipe(keys), 0);
    ASSERT_EQ(pipe(text), 0);
    fcntl(text[0], F_SETFL, fcntl(text[0], F_GETFL) | O_NONBLOCK);
    ASSERT_EQ(write(keys[1], "\n", 1), 1);
    close(keys[1]);
    testing::VirtualClock clock;
    testing::ScriptedRandom draws;
    {
      lines::LinesTerminal terminal({keys[0], text[1]});
      PausesOnClock keyboard(terminal, clock);
      Console con(keyboard, clock, draws, terminal);
      for (int n = 1; n <= last; ++n) con.write_line("line " + std::to_string(n));
      SaveWaitNotice notice(con);
      for (int k = 0; k < 25; ++k) notice.wait();  // past the second after which it shows
      ASSERT_TRUE(notice.shown());
      notice.take_away();
      con.wait_for_enter();
      con.write_line("High Scores");
      con.pause();
    }
    std::string lines;
    char buffer[4096];
    for (ssize_t n; (n = read(text[0], buffer, sizeof buffer)) > 0;)
      lines.append(buffer, static_cast<std::size_t>(n));
    for (int fd : {keys[0], text[0], text[1]}) close(fd);
    EXPECT_EQ(lines, numbered_lines(last) + std::string(save_wait_text) +
                         "\nPress EnterHigh Scores\n");
  }
}

}  // namespace
}  // namespace vorn
