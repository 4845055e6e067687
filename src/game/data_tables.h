#pragma once
// The game's built-in data: the credit codes, the word tables and the course catalogue.
#include <array>
#include <string_view>

namespace vorn {

// Character codes of the credit string shown after the version number.
inline constexpr std::array<int, 12> credit_codes{
    'a', ' ', 'm', 'a', 'g', 'i', 'c', ' ', 't', 'a', 'l', 'e'};

inline constexpr std::array<std::string_view, 3> ordinal_word_list{"1st", "2nd", "3rd"};
inline constexpr std::array<std::string_view, 3> rating_word_list{"shocking", "reasonable",
                                                                   "good"};

struct CourseRecord {
  std::string_view name;
  int days;
  int physique_required;
  int intellect_required;
};

// In course-number order, 1 to 8.
inline constexpr std::array<CourseRecord, 8> course_records{{
    // name              days  physique  intellect
    {"Magic Code",         4,     0,       100},
    {"Super Strength",     3,     6,        50},
    {"Invisible",          5,     1,        75},
    {"Floating",           3,     2,        55},
    {"Knife",              2,     6,        65},
    {"Wheel of Fire",      5,     5,       110},
    {"Lock Pick",          3,     0,        95},
    {"Incantation",        6,     3,       130},
}};

}  // namespace vorn
