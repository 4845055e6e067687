/*
 * Keeps a folder across visits by mounting IndexedDB on it. The constructor loads what was stored,
 * so it has to finish before the file is read; keep_changes then syncs back when the file's stamp
 * differs from the last one seen. A failed sync is logged to the browser's console and the program
 * goes on.
 */
#include "console/web/score_folder.h"

#include <utility>

#include <emscripten.h>
#include <sys/stat.h>

namespace vorn::web {

namespace {

EM_ASYNC_JS(void, mount_and_load, (const char* folder), {
  const path = UTF8ToString(folder);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  await new Promise(done => FS.syncfs(true, error => {
    if (error) console.warn("the high scores could not be read back:", error);
    done();
  }));
});

EM_ASYNC_JS(void, write_back, (), {
  await new Promise(done => FS.syncfs(false, error => {
    if (error) console.warn("the high scores could not be kept:", error);
    done();
  }));
});

// A rename gives a new inode, a rewrite a new time: either shows a save.
std::string file_stamp(const std::filesystem::path& file) {
  struct stat about {};
  // An empty stamp equals the initial last_seen_, so a table that does not exist yet causes no
  // write.
  if (::stat(file.c_str(), &about) != 0) return {};
  return std::to_string(about.st_ino) + ' ' + std::to_string(about.st_size) + ' ' +
         std::to_string(about.st_mtime);
}

}  // namespace

ScoreFolder::ScoreFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  mount_and_load(folder_.c_str());
}

void ScoreFolder::keep_changes(const std::filesystem::path& file) {
  std::string stamp = file_stamp(file);
  if (stamp == last_seen_) return;
  last_seen_ = std::move(stamp);
  write_back();
}

}  // namespace vorn::web
