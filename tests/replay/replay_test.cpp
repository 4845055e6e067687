// Every recorded game under games/ is played again and must show, wait by wait, the
// screens of its golden transcript and leave the same RORUDO.HST. With
// VORN_UPDATE_GOLDEN=1 the transcripts are written afresh instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "replay/game_script.h"
#include "replay/played.h"
#include "replay/story.h"
#include "replay/transcript.h"
#include "testing/files.h"

namespace vorn::replay {
namespace {

const std::filesystem::path games = VORN_REPLAY_GAMES;
// The limit is 204800 bytes, and a transcript has to stay below it.
constexpr std::size_t transcript_limit = 200 * 1024;

// directory_iterator gives no fixed order, so the names are sorted to keep the order of the tests
// stable.
std::vector<std::string> recorded_games() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(games))
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Only the exact value "1" counts; unset, "0" or "yes" all mean comparing. The null check comes
// first because a string_view cannot be built from a null pointer.
bool updating() {
  const char* flag = std::getenv("VORN_UPDATE_GOLDEN");
  return flag != nullptr && std::string_view(flag) == "1";
}

class RecordedGame : public ::testing::TestWithParam<std::string> {};

TEST_P(RecordedGame, ShowsItsGoldenTranscript) {
  const std::filesystem::path script_path = games / (GetParam() + ".script");
  const std::filesystem::path golden_path = games / (GetParam() + ".golden");
  const GameScript script = parse_script(testing::read_whole_file(script_path).value_or(""));
  const Played played = play_script(script, games);
  EXPECT_EQ(played.trouble, "");

  // The scenario is what the script says it is, whatever the transcript holds.
  const auto story = story_of(played.transcript.moments);
  EXPECT_EQ(endings_of(story), script.expected) << "the endings the game reached";
  // ASSERT leaves the test here on an empty list, since back() in the next check needs at least
  // one moment.
  ASSERT_FALSE(played.transcript.moments.empty());
  EXPECT_EQ(played.transcript.moments.back().waiting_for, "line \"Press ENTER to finish\"")
      << "the program ends at the closing credits";

  const std::string actual = write_transcript(played.transcript);
  EXPECT_LT(actual.size(), transcript_limit);
  if (updating()) {
    // Binary mode keeps the line ends as written on every platform, which the byte-for-byte
    // comparison below relies on.
    std::ofstream(golden_path, std::ios::binary) << actual;
    std::cout << "wrote " << golden_path.string() << "\n";
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(golden_path))
      << golden_path << " is missing; write it with VORN_UPDATE_GOLDEN=1";
  const std::string golden = testing::read_whole_file(golden_path).value_or("");
  // The bytes alone decide. Parsing serves only to explain a mismatch, and finds no difference
  // when, say, just the leading comment lines have changed.
  if (golden == actual) return;
  const Difference difference =
      describe_difference(parse_transcript(golden), parse_transcript(actual));
  std::string answered;
  // Moments count from 1 and pair with the answers in order, so moment 3 was answered by
  // answers[2]. Moment 0 means that the difference belongs to no single moment, and then no answer
  // is named.
  if (difference.moment > 0 && difference.moment <= script.answers.size())
    answered = "answered by line " + std::to_string(difference.moment) + " of the keys: " +
               write_keys(script.answers[difference.moment - 1]) + "\n";
  ADD_FAILURE() << GetParam() << " no longer plays as recorded; "
                << (difference.text.empty() ? "only the transcript's wording differs\n"
                                            : difference.text)
                << answered
                << "If the change is intended: VORN_UPDATE_GOLDEN=1 ctest -R RecordedGame";
}

// The script's file name becomes part of the test's name, so it may hold only ASCII letters,
// digits and underscores, as GoogleTest requires.
std::string game_name(const ::testing::TestParamInfo<std::string>& game) { return game.param; }

// The folder is listed when the tests are registered, so a new .script file gets its test without
// a change here.
INSTANTIATE_TEST_SUITE_P(Games, RecordedGame, ::testing::ValuesIn(recorded_games()), game_name);

}  // namespace
}  // namespace vorn::replay
