#pragma once
// What the fuzz targets share: a check that stops the run on the first broken property,
// so libFuzzer and the corpus runner both report the input that broke it.
#include <cstdio>
#include <cstdlib>

namespace vorn::fuzz {

inline void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace vorn::fuzz
