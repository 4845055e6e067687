#pragma once
// How every obstacle scene is played: its text, the choice, its checks, a second try.
#include "game/game.h"
#include "journey/scene.h"

namespace vorn {

// Plays one encounter with the scene, from its set-up to solved or failed; on return
// attempt_state tells which (0 first try, 1 second try, 2 failed).
void play_scene(Game& game, const Scene& scene);

}  // namespace vorn
