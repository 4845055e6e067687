#pragma once
// Why a test may skip even where CI is set: what it checks can only be made by root (games
// of other users, files in their names, devices). A CI runner need not be root, and no tool
// it could install gives it that right. Every other skip under CI is a failure.
#include <string_view>

namespace vorn::testing {

inline constexpr std::string_view needs_root = "needs root: ";

}  // namespace vorn::testing
