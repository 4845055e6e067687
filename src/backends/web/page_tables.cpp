#include "backends/web/page_tables.h"

#include <system_error>
#include <utility>

#include <emscripten.h>

namespace vorn::web {

namespace {

// 1: the turn is this tab's; 0: another tab has it; -1: there is none, as the browser keeps
// nothing for the page.
EM_ASYNC_JS(int, page_take_turn, (), { return await Module.vorn.scores.takeTurn(); });

EM_JS(void, page_end_turn, (), { Module.vorn.scores.endTurn(); });

// Writes the table as the browser keeps it into the file, or removes the file when none is
// kept. 0 when it cannot be read.
EM_ASYNC_JS(int, page_read_table, (const char* file), {
  const path = UTF8ToString(file);
  try {
    const bytes = await Module.vorn.scores.read();
    if (bytes) {
      FS.writeFile(path, bytes);
    } else if (FS.analyzePath(path).exists) {
      FS.unlink(path);
    }
    return 1;
  } catch (error) {
    console.warn("the high scores could not be read:", error);
    return 0;
  }
});

// 1: the browser has committed the file; 0: another tab saved first; -1: it cannot be kept.
EM_ASYNC_JS(int, page_keep_table, (const char* file, const char* name), {
  try {
    const kept = await Module.vorn.scores.keep(FS.readFile(UTF8ToString(file)), UTF8ToString(name));
    return kept === "kept" ? 1 : 0;
  } catch (error) {
    console.warn("the high scores could not be kept:", error);
    return -1;
  }
});

// 1 when the save of that name is in the table as the browser keeps it.
EM_ASYNC_JS(int, page_was_saved, (const char* name), {
  try {
    return await Module.vorn.scores.wasSaved(UTF8ToString(name)) ? 1 : 0;
  } catch (error) {
    console.warn("the high scores could not be read:", error);
    return 0;
  }
});

class PageTurn final : public FileTurn {
 public:
  PageTurn(std::filesystem::path file, bool held, const std::string& save_name)
      : file_(std::move(file)), held_(held), read_(page_read_table(file_.c_str()) == 1),
        save_name_(save_name) {}
  ~PageTurn() override {
    if (held_) page_end_turn();
  }
  PageTurn(const PageTurn&) = delete;
  PageTurn& operator=(const PageTurn&) = delete;

  bool held() const override { return held_; }

  // A table written over one that was never read would lose every entry the browser keeps.
  Kept keep() override {
    if (!read_) return Kept::lost;
    switch (page_keep_table(file_.c_str(), save_name_.c_str())) {
      case 1: return Kept::lasting;
      case 0: return Kept::overtaken;
      default: return Kept::lost;
    }
  }

 private:
  std::filesystem::path file_;
  bool held_;
  bool read_;
  const std::string& save_name_;  // the name the next save is given
};

}  // namespace

PageTables::PageTables(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
}

std::unique_ptr<FileTurn> PageTables::take(const std::filesystem::path& file,
                                           const TurnWait& wait) {
  int taken = page_take_turn();
  for (; taken == 0; taken = page_take_turn()) {
    if (!wait) {
      emscripten_sleep(50);
    } else if (!wait()) {
      return nullptr;  // another tab has held it too long: this game leaves the table alone
    }
  }
  return std::make_unique<PageTurn>(file, taken == 1, next_save_);
}

bool PageTables::was_saved(const std::string& name) { return page_was_saved(name.c_str()) == 1; }

}  // namespace vorn::web
