#pragma once
// Terminal descriptions of the tests' own, compiled where the tests and the benchmarks can
// point TERMINFO at them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vorn::terminal {

// Descriptions this machine may lack: one taking RGB values as ncurses' direct-colour
// entries do, and one of sixteen colours.
inline constexpr std::string_view test_descriptions = R"(
vorn-direct|a terminal of direct colour for the tests,
	colors#0x1000000, pairs#0x10000, RGB,
	setab=\E[%?%p1%{8}%<%t4%p1%d%e48\:2\:\:%p1%{65536}%/%d\:%p1%{256}%/%{255}%&%d\:%p1%{255}%&%d%;m,
	setaf=\E[%?%p1%{8}%<%t3%p1%d%e38\:2\:\:%p1%{65536}%/%d\:%p1%{256}%/%{255}%&%d\:%p1%{255}%&%d%;m,
	use=xterm-256color,
vorn-16color|a terminal of sixteen colours for the tests,
	colors#16, pairs#256,
	setab=\E[%?%p1%{8}%<%t%p1%{40}%+%e%p1%{92}%+%;%dm,
	setaf=\E[%?%p1%{8}%<%t%p1%{30}%+%e%p1%{82}%+%;%dm,
	use=xterm,
)";

// Compiles them into `folder` with tic; false where tic is missing or refuses them.
inline bool compile_test_descriptions(const std::filesystem::path& folder) {
  std::ofstream(folder / "test.src") << test_descriptions;
  const std::string compile = "tic -x -o '" + folder.string() + "' '" +
                              (folder / "test.src").string() + "' >/dev/null 2>&1";
  return std::system(compile.c_str()) == 0;
}

}  // namespace vorn::terminal
