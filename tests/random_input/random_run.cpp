/*
 * Plays one seeded run of the whole program on random keys and turns what happened into a
 * RunReport. The seed sets the clock's start and date and is handed to the keyboard, which hears
 * of prompts through the PromptWatch display. Whether play returns or throws, the counts, last
 * screen and recent keys are gathered; the frame, credits and high score checks are made only once
 * play has returned.
 */
#include "random_run.h"

#include <exception>
#include <random>

#include "high_score_checks.h"
#include "testing/answering_keyboard.h"
#include "testing/screen_checks.h"
#include "testing/whole_game/whole_game.h"

namespace vorn::random_input {

namespace {

constexpr double day_seconds = 86400;

// Where the virtual clock starts: any time of day, and now and then just before
// midnight so that a pause runs across it.
testing::GameStart start_for(std::uint64_t seed) {
  // The keyboard gets the plain seed, so this engine is started from a different number.
  std::mt19937_64 setup(seed ^ 0x9e3779b97f4a7c15u);
  std::uniform_real_distribution<double> fraction(0, 1);
  // About one start in twenty falls in the last minute: a second draw of 0.25 gives 86400 - 15 =
  // 86385.
  const double start = fraction(setup) < 0.05 ? day_seconds - 60 * fraction(setup)
                                              : day_seconds * fraction(setup);
  // Days stop at 28 so that the date exists in February too.
  const Date date{.year = 1993 + static_cast<int>(setup() % 100),
                  .month = 1 + static_cast<int>(setup() % 12),
                  .day = 1 + static_cast<int>(setup() % 28)};
  return {start, date};
}

}  // namespace

RunReport play_random_run(std::uint64_t seed, const std::filesystem::path& folder,
                          const KeyboardLimits& limits) {
  RunReport report;
  report.seed = seed;
  testing::WholeGame game(folder / "RORUDO.HST", start_for(seed));
  RandomKeyboard keys(game.clock, seed, limits);
  PromptWatch display(keys);
  // Read before play, because the virtual date may have moved on by the time the expected years
  // are set.
  const int first_year = game.clock.today().year;

  std::string failure;
  try {
    // Until attach has run, the display has no console and passes no prompt to the keyboard.
    game.play(keys, display, [&](const Console& console) { display.attach(console); });
    report.finished = true;
  } catch (const InputClosed&) {
    failure = keys.gave_up() ? keys.give_up_reason() : "the keyboard closed";
  } catch (const std::exception& error) {
    failure = std::string("an exception escaped: ") + error.what();
  } catch (...) {
    failure = "an exception of no standard type escaped";
  }

  report.games = keys.replay_questions();
  report.keys = keys.keys_taken();
  report.most_keys_in_a_game = keys.most_keys_in_a_game();
  report.screen = testing::dump(game.console().screen());
  report.recent_keys = keys.recent_keys();
  report.last_prompt = testing::read_question(game.console()).prompt;

  if (!report.finished) {
    report.problems.push_back("the run did not end: " + failure);
    return report;
  }
  if (!display.unsaid().empty()) report.problems.push_back(display.unsaid());
  if (!keys.at_credits_prompt())
    report.problems.push_back("the run ended without the closing credits' prompt");
  const FileExpectations expected{.games = report.games,
                                  .years = {first_year, game.clock.today().year}};
  for (std::string& problem : high_score_file_problems(folder / "RORUDO.HST", expected))
    report.problems.push_back(std::move(problem));
  return report;
}

// Serves an unfinished run too, since play_random_run fills the prompt, screen and keys before its
// early return.
std::string describe(const RunReport& report) {
  std::string text = "random run seed " + std::to_string(report.seed) + ": " +
                     std::to_string(report.games) + " game(s), " + std::to_string(report.keys) +
                     " keys\n";
  for (const std::string& problem : report.problems) text += "  " + problem + "\n";
  text += "last prompt: " + report.last_prompt + "\n";
  text += "the screen at the end:\n" + report.screen;
  text += "the last keys:\n" + report.recent_keys + "\n";
  text += "replay it alone: VORN_RANDOM_FIRST_SEED=" + std::to_string(report.seed) +
          " VORN_RANDOM_GAMES=1 random_input_tests\n";
  return text;
}

}  // namespace vorn::random_input
