#pragma once
// Writes every byte to the terminal, through interruptions by signals. Where the terminal
// has gone it stops: the next read says so.
#include <string_view>

namespace vorn::posix {

void write_all(int fd, std::string_view bytes);

}  // namespace vorn::posix
