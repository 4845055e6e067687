#pragma once
// The words every obstacle scene is written in: its text, its checks in order, its
// failure. One protocol (play_scene) plays them all.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace vorn {

// A short list of constant rows, written as a braced list inside a table row.
template <class T, std::size_t capacity>
class FixedList {
 public:
  constexpr FixedList() = default;
  constexpr FixedList(std::initializer_list<T> items) : size_(items.size()) {
    if (items.size() > capacity) throw "more rows than the list holds";
    std::copy(items.begin(), items.end(), items_.begin());
  }
  constexpr const T* begin() const { return items_.data(); }
  constexpr const T* end() const { return items_.data() + size_; }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }

 private:
  std::array<T, capacity> items_{};
  std::size_t size_ = 0;
};

// Whole numbers low..high, both included.
struct Range {
  int low = 0;
  int high = 0;
  constexpr bool contains(int value) const { return low <= value && value <= high; }
};

// One message. A named line starts with the chosen adventurer's name; an open line
// leaves the row running for the message that follows.
struct Line {
  std::string_view text;
  bool named = false;
  bool open = false;
  constexpr bool empty() const { return text.empty() && !named; }
};

constexpr Line plain(std::string_view text) { return {.text = text}; }
constexpr Line named(std::string_view text) { return {.text = text, .named = true}; }
constexpr Line named_open(std::string_view text) {
  return {.text = text, .named = true, .open = true};
}

// What a check or a failure does besides its message, in the order listed.
enum class Effect {
  injure_random,     // a random living adventurer is hurt
  injure_trapped,    // the prisoner of a trapping scene is hurt
  harsher_injuries,  // every later injure_random of the encounter costs one more
  start_fight,       // the fought flag: no second fight on this try
};
using Effects = FixedList<Effect, 3>;

// What a check asks for besides its course.
enum class Need {
  nothing,
  princess,     // she was freed in the castle
  roll_within,  // the scene's roll lies in the check's range
  unfought,     // no fight was started on this try
};

enum class Result {
  solved,  // the obstacle is overcome
  futile,  // the message stands, and the next check is tried
  ablaze,  // fails, and sets the obstacle alight: no second try, and the failure burns
};

// The check's own draw: a uniform integer 1..sides, which wins inside `wins`.
struct Draw {
  int sides = 0;  // 0: no draw
  Range wins{};
};

// One check of a scene, tried on the chosen adventurer in the scene's order. When it
// applies, `call` is said, its own draw is made, then `said` (or `miss` on a lost draw).
struct Check {
  int course = 0;  // the course he must hold; 0 for none
  Need need = Need::nothing;
  Range roll{};  // for Need::roll_within
  Line call{};
  Draw draw{};
  Line said{};
  Line miss{};
  float score = 0;
  Effects effects{};
  Result result = Result::solved;
};

struct Outcome {
  Line said{};
  Effects effects{};
};

// A number drawn for the whole scene: once per encounter, or afresh on every try.
struct Roll {
  int sides = 0;  // 0: no roll
  bool each_try = false;
};

enum class SceneId {
  // The approach catalogue, in its pool order.
  fallen_rocks,
  giant_troll,
  wooden_door,
  guard,
  evil_wizard,
  darkness,
  pit_of_fire,
  spikes,
  electric_wire,
  oil_slick,
  rope_bridge_troll,
  boulder,
  gas_room,
  pyramid,
  bramble,
  // Met only on the way out of the castle.
  frog,
  man_in_the_way,
  metal_door,
  tree_roots,
  long_drop,
  river,
  chain_saw,
  tiger,
  ice_block,
  oil_tanker,
  thief,
  guardsmen,
  dragon_cage,
};

struct Scene {
  SceneId id;
  bool traps = false;  // a living adventurer is made prisoner; the text follows his name
  Roll roll{};
  std::string_view text;
  FixedList<Check, 7> checks;
  Outcome failure;
  Outcome burnt{};  // after the failure, when a check set the obstacle alight
};

}  // namespace vorn
