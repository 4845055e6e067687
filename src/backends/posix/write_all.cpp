/*
 * Sends bytes to a descriptor, calling write again from where a short write stopped, until all are
 * taken or it fails.
 */
#include "backends/posix/write_all.h"

#include <cerrno>

#include <unistd.h>

namespace vorn::posix {

void write_all(int fd, std::string_view bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + sent, bytes.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

}  // namespace vorn::posix
