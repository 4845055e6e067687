#pragma once
// The plain C locale names no encoding; nearly every terminal speaks UTF-8, so the game
// takes it as UTF-8 (LC_CTYPE becomes C.UTF-8). Only the encoding: messages and numbers
// keep the locale they have.

namespace vorn::posix {

void take_plain_locale_as_utf8();

}  // namespace vorn::posix
