/*
 * Fills the parts of GameState that start out the same in each game, in two steps with the
 * introduction between them. The first step appends the credit to credit_text, so it relies on
 * reset_game_state having emptied it.
 */
#include "game/fixed_values.h"

#include "game/data_tables.h"
#include "game/version.h"

namespace vorn {

void set_fixed_values(GameState& state) {
  for (int code : credit_codes) state.credit_text += static_cast<char>(code);
  // Shifted by one: list entries 0 to 2 land in slots 1 to 3, and slot 0 stays empty.
  for (int i = 0; i < 3; ++i) state.ordinal_words[i + 1] = ordinal_word_list[i];
  for (int i = 0; i < 3; ++i) state.rating_words[i] = rating_word_list[i];
  state.villain_name = "Dr Vorn";
  state.game_version = version_number;
  state.score = 0;
}

void set_party_values(GameState& state) {
  state.course_count = course_total;
  state.party[0].name = "no-one";
}

}  // namespace vorn
