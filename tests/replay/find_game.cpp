// Finds a recorded game that ends as asked: plays whole games with a player who answers
// from the screen, over many start times and habits, and prints the script of the first
// game whose last ending starts with the one wanted. See README.md.
//   replay_finder <ending|any|tally> [--from N] [--tries N] [--replays N] [--reckless|--wise]
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "console/key.h"
#include "console/utf8.h"
#include "replay/game_script.h"
#include "replay/played.h"
#include "replay/player.h"
#include "replay/story.h"
#include "replay/transcript.h"
#include "testing/files.h"
#include "testing/whole_game/whole_game.h"

namespace vorn::replay {
namespace {

// What the command line asked for. The wanted text is compared with the start of a game's last
// ending; "any" accepts every game that has an ending.
struct Search {
  std::string wanted;
  int from = 1;
  int tries = 2000;
  int replays = 0;
  Style style = Style::careless;
};

// Only trailing blanks go. Leading ones must stay, because prompt_note knows a list row by its
// first blank.
std::string trim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// What the answer was typed at, for the script's margin: the prompt, or for a bare "?"
// the question above the list.
std::string prompt_note(const testing::Question& q, const Console& console) {
  if (q.space_wait) return "Press [SPACE]";
  const std::string prompt = trim(q.prompt);
  if (prompt != "?") return prompt;
  const auto text_of = [&console](int row) { return trim(console.screen().row_text(row)); };
  // The search goes upwards from the row above the cursor, past empty rows and list rows, to the
  // nearest other text.
  for (int row = console.row() - 1; row >= 1; --row) {
    std::string text = text_of(row);
    // A row such as "  1 . North" counts as part of the list: it begins with a blank and has " . "
    // in it.
    const bool list_row =
        text.size() > 4 && text[0] == ' ' && text.find(" . ") != std::string::npos;
    if (text.empty() || list_row) continue;
    // A question that ran over its row: start where it starts.
    while (row > 1 && utf8_length(text_of(row - 1)) == static_cast<std::size_t>(screen_columns))
      text = text_of(--row) + text;
    // The text is cut as code points, not bytes, so that the limit of 60 cannot split a UTF-8
    // letter.
    return "? after: " + trim(encode_utf8(decode_utf8(text).substr(0, 60)));
  }
  return prompt;
}

// The answering player's keys: a carriage return is Enter.
std::vector<Key> keys_of(const std::string& answer) {
  std::vector<Key> keys;
  for (const char32_t ch : decode_utf8(answer)) keys.emplace_back(ch);
  return keys;
}

// A played game with its script so far. The endings stay empty if the player gave up, and
// search_games then passes the try over.
struct Try {
  GameScript script;
  std::vector<std::string> endings;
};

Try play_try(const Search& search, int number, const std::filesystem::path& high_score_file) {
  Try result;
  GameScript& script = result.script;
  script.clock = 30000 + std::fmod(number * 13.25, 50000.0);  // daytime, never near midnight
  Recorder recorder;
  const Console* shown = nullptr;
  testing::AnsweringKeyboard::Answer player;
  testing::AnsweredGame game(high_score_file, {script.clock, script.date},
                             [&](const testing::Question& q) {
                               const std::string answer = player(q);
                               script.answers.push_back(keys_of(answer));
                               script.prompts.push_back(prompt_note(q, *shown));
                               return answer;
                             },
                             20000);
  std::filesystem::remove(high_score_file);
  try {
    game.play(recorder, [&](const Console& console) {
      shown = &console;
      recorder.attach(console);
      player = make_player(console, search.style, number, search.replays);
    });
  } catch (const InputClosed&) {
    std::cerr << "try " << number << ": the player gave up at " << script.prompts.back() << "\n";
    return result;
  }
  result.endings = endings_of(story_of(recorder.moments()));
  return result;
}

int search_games(const Search& search) {
  const testing::ScratchFolder folder("finder");
  std::map<std::string, int> tally;
  for (int number = search.from; number < search.from + search.tries; ++number) {
    Try found = play_try(search, number, folder.high_score_file());
    for (const std::string& ending : found.endings) ++tally[ending];
    if (found.endings.empty()) continue;
    if (search.wanted != "any" && !found.endings.back().starts_with(search.wanted)) continue;
    // The script is judged by its replay, so that it claims what the test will see.
    GameScript& script = found.script;
    const Played played = play_script(script, folder.path());
    script.expected = endings_of(story_of(played.transcript.moments));
    if (!played.trouble.empty() || script.expected != found.endings) {
      std::cerr << "try " << number << " does not replay: " << played.trouble << "\n";
      continue;
    }
    script.notes = {"Found by: replay_finder \"" + search.wanted + "\" --from " +
                    std::to_string(number) + " --tries 1 --replays " +
                    std::to_string(search.replays) +
                    (search.style == Style::reckless ? " --reckless"
                     : search.style == Style::wise   ? " --wise"
                                                     : "")};
    std::cout << write_script(script);
    return 0;
  }
  for (const auto& [ending, count] : tally) std::cerr << count << "\t" << ending << "\n";
  return search.wanted == "tally" ? 0 : 1;
}

}  // namespace
}  // namespace vorn::replay

int main(int argc, char** argv) {
  using namespace vorn::replay;
  Search search;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that lacks its value matches none of the valued branches and falls to the last
    // one. That clears the wanted text and ends the loop, which leads to the usage message; a
    // second bare word does the same.
    const bool valued = i + 1 < argc;
    if (arg == "--from" && valued) search.from = std::stoi(argv[++i]);
    else if (arg == "--tries" && valued) search.tries = std::stoi(argv[++i]);
    else if (arg == "--replays" && valued) search.replays = std::stoi(argv[++i]);
    else if (arg == "--reckless") search.style = Style::reckless;
    else if (arg == "--wise") search.style = Style::wise;
    else if (search.wanted.empty() && !arg.starts_with("--")) search.wanted = arg;
    else search.wanted.clear(), i = argc;
  }
  if (search.wanted.empty()) {
    std::cerr << "usage: replay_finder <ending|tally> [--from N] [--tries N] [--replays N]"
                 " [--reckless|--wise]\n";
    return 2;
  }
  return search_games(search);
}
