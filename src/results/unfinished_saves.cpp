// What saves stopped half-way left beside the table, and its tidying up.
#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "results/high_score_file.h"
#include "results/temporary_names.h"

namespace vorn {

namespace {

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

bool is_unfinished_save(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem)) return false;
  name.remove_prefix(stem.size());
  const std::size_t dot = name.find('.');
  return dot != std::string_view::npos && all_digits(name.substr(0, dot)) &&
         all_digits(name.substr(dot + 1));
}

void remove_unfinished_saves(const TablePlace& place) {
  // A listing of its own, since reading the folder moves the descriptor's place in it.
  const int listed = ::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* items = ::fdopendir(listed);
  if (items == nullptr) {
    ::close(listed);
    return;
  }
  const std::string stem = temporary_stem(place.name);
  while (const dirent* item = ::readdir(items))
    if (is_unfinished_save(item->d_name, stem)) ::unlinkat(place.folder.get(), item->d_name, 0);
  ::closedir(items);
}

}  // namespace vorn
