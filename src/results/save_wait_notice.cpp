#include "results/save_wait_notice.h"

namespace vorn {

namespace {

// A pause the clock says took longer was a stop of the game (Ctrl+Z) or a jump of the clock.
constexpr double longest_pause = 1.0;

}  // namespace

bool SaveWaitNotice::wait() {
  // Checked before the pause, so that the lock is asked for once more after the last one.
  if (waited_ >= save_wait_limit) return false;
  if (waited_ >= save_wait_quiet && !shown_) show();
  const double before = con_.clock_seconds();
  con_.pause_for(save_wait_step);
  const double took = con_.clock_seconds() - before;
  // The clock goes back at midnight: such a pause counts as the step it was asked for.
  waited_ += took >= 0 && took <= longest_pause ? took : save_wait_step;
  return true;
}

void SaveWaitNotice::show() {
  // A cursor waiting to wrap cannot be put back where it was, so the game then says nothing.
  if (con_.wrap_pending()) return;
  row_ = con_.row();
  under_.clear();
  const Screen& screen = con_.screen();
  for (int column = 1; column <= static_cast<int>(save_wait_text.size()); ++column) {
    const Cell& cell = screen.at(row_, column);
    under_.push_back({screen.text_of(cell), cell.colour});
  }
  column_ = con_.column();
  const Colour colour = con_.colour();
  con_.locate(row_, 1);
  con_.set_colour(Colour::light_grey);
  con_.write_text(save_wait_text);
  con_.locate(row_, column_);
  con_.set_colour(colour);
  shown_ = true;
}

void SaveWaitNotice::take_away() {
  if (!shown_) return;
  shown_ = false;
  // Text a pause wrote meanwhile (its timing error at midnight) has moved the line on.
  if (con_.row() != row_ || con_.column() != column_ || con_.wrap_pending()) return;
  const Colour colour = con_.colour();
  for (std::size_t at = 0; at < under_.size(); ++at) {
    if (under_[at].text.empty()) continue;
    con_.locate(row_, static_cast<int>(at) + 1);
    con_.set_colour(under_[at].colour);
    con_.write_text(under_[at].text);
  }
  con_.locate(row_, column_);
  con_.set_colour(colour);
}

}  // namespace vorn
