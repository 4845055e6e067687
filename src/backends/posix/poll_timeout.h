#pragma once
// The timeout of a poll that waits the seconds given: none below nothing, at most a day
// (longer waits wake and wait again).
#include <ctime>

namespace vorn::posix {

timespec relative_timeout(double seconds);

}  // namespace vorn::posix
