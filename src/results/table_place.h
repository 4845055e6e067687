#pragma once
// Where the high-score table really is, found a part of its path at a time so that no link
// on the way escapes the game's look, and held open so that nothing renamed or linked
// meanwhile can send the save elsewhere.
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "results/descriptor.h"

namespace vorn {

inline constexpr int most_links = 40;  // as many as the system itself follows on one path

struct TablePlace {
  // The folder the table is in, opened only to be passed through (O_PATH): the game reads,
  // replaces, locks and tidies up the table in this folder whatever its path leads to by
  // then, opening it again where it must read it.
  Descriptor folder;
  std::string name;  // the table's name in it, the last part of the path or of a link
};

// Follows the path a part at a time, and each link on the way, whether to a folder or to the
// table, as the system would. Nothing when a link on the way belongs to someone other than
// the player or root (it may have been planted to make the game overwrite one of the
// player's own files), when more than most_links links are met, or when a folder on the way
// cannot be opened; errno is then ENOENT where one does not exist.
std::optional<TablePlace> find_table(const std::filesystem::path& file);

// Opens the plain file at the place for `access` (O_RDONLY or O_WRONLY) without ever waiting
// on it: a FIFO, a device, a socket, a folder or a link is refused, and so is a file swapped
// for one meanwhile. The descriptor, with what fstat says of it in `about`; or none with
// errno ENOENT when there is no file of that name.
Descriptor open_plain_file(const TablePlace& place, int access, struct stat* about = nullptr);

}  // namespace vorn
