#pragma once
// The names of the temporary files a save writes beside the table: "<name>.tmp.<pid>.<n>".
#include <string>
#include <string_view>

namespace vorn {

inline std::string temporary_stem(std::string_view table) { return std::string(table) + ".tmp."; }

// Whether `name` is one of them, for the table whose stem is given.
bool is_unfinished_save(std::string_view name, std::string_view stem);

}  // namespace vorn
