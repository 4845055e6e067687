#pragma once
// The two scene catalogues and the lookup by scene.
#include <array>
#include <cstddef>

#include "journey/scene.h"

namespace vorn {

inline constexpr std::size_t approach_scene_count = 15;
inline constexpr std::size_t escape_scene_count = 13;

// Rows in SceneId order: fallen_rocks .. bramble.
extern const std::array<Scene, approach_scene_count> approach_scenes;
// Rows in SceneId order: frog .. dragon_cage.
extern const std::array<Scene, escape_scene_count> escape_scenes;

inline const Scene& scene(SceneId id) {
  const auto index = static_cast<std::size_t>(id);
  return index < approach_scene_count ? approach_scenes[index]
                                      : escape_scenes[index - approach_scene_count];
}

// Rows whose ids run from `first` in order, so that scene() finds each one.
template <std::size_t count>
constexpr bool in_id_order(const std::array<Scene, count>& rows, SceneId first) {
  for (std::size_t i = 0; i < count; ++i)
    if (static_cast<std::size_t>(rows[i].id) != static_cast<std::size_t>(first) + i) return false;
  return true;
}

}  // namespace vorn
