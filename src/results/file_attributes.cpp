#include "results/file_attributes.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if VORN_HAVE_XATTR
#include <sys/xattr.h>
#endif
#if VORN_HAVE_ACL
#include <acl/libacl.h>
#include <sys/acl.h>
#endif

namespace vorn {

#if VORN_HAVE_XATTR
namespace {

// The names under which the system keeps a file's access list among its attributes.
constexpr std::string_view access_list = "system.posix_acl_access";
constexpr std::string_view default_list = "system.posix_acl_default";

bool is_access_list(std::string_view name) { return name == access_list || name == default_list; }

// The file system keeps no attributes of this kind.
bool unsupported(int error) { return error == ENOTSUP || error == ENOSYS; }

// The names of the file's attributes, or nothing where they cannot be read.
std::optional<std::vector<std::string>> attribute_names(int file) {
  for (;;) {
    const ssize_t size = ::flistxattr(file, nullptr, 0);
    if (size < 0 && unsupported(errno)) return std::vector<std::string>();
    if (size < 0) return std::nullopt;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(file, list.data(), list.size());
    if (got < 0 && errno == ERANGE) continue;  // one was added meanwhile
    if (got < 0) return std::nullopt;
    list.resize(static_cast<std::size_t>(got));
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size();) {
      const std::size_t end = list.find('\0', at);
      names.push_back(list.substr(at, end - at));
      at = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
  }
}

// Its value, or nothing where the file has no such attribute or it cannot be read.
std::optional<std::string> attribute_value(int file, const std::string& name) {
  for (;;) {
    const ssize_t size = ::fgetxattr(file, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::fgetxattr(file, name.c_str(), value.data(), value.size());
    if (got < 0 && errno == ERANGE) continue;
    if (got < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(got));
    return value;
  }
}

bool has(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

#if VORN_HAVE_ACL
bool take_on_access_list(int old_file, int new_file, const std::vector<std::string>&,
                         const std::vector<std::string>&) {
  // Even a file with none has the list its mode gives; set on the new file, it takes away
  // whatever list the new file was given by its folder.
  const acl_t list = ::acl_get_fd(old_file);
  if (list == nullptr) return unsupported(errno);
  const bool given = ::acl_set_fd(new_file, list) == 0;
  ::acl_free(list);
  return given;
}
#else
bool take_on_access_list(int, int, const std::vector<std::string>& old_names,
                         const std::vector<std::string>& new_names) {
  return !has(old_names, access_list) && !has(new_names, access_list);
}
#endif

}  // namespace

bool take_on_attributes(int old_file, int new_file) {
  const std::optional<std::vector<std::string>> old_names = attribute_names(old_file);
  const std::optional<std::vector<std::string>> new_names = attribute_names(new_file);
  if (!old_names || !new_names) return false;
  if (!take_on_access_list(old_file, new_file, *old_names, *new_names)) return false;
  for (const std::string& name : *old_names) {
    if (is_access_list(name)) continue;
    const std::optional<std::string> value = attribute_value(old_file, name);
    if (!value) return false;
    // A label the system gave the new file already needs no right to set.
    if (attribute_value(new_file, name) == value) continue;
    if (::fsetxattr(new_file, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  for (const std::string& name : *new_names)
    if (!is_access_list(name) && !has(*old_names, name) &&
        ::fremovexattr(new_file, name.c_str()) != 0)
      return false;
  return true;
}

bool same_access_list(int old_file, int new_file) {
#if VORN_HAVE_ACL
  const acl_t old_list = ::acl_get_fd(old_file);
  const acl_t new_list = ::acl_get_fd(new_file);
  const bool same = (old_list == nullptr && new_list == nullptr && unsupported(errno)) ||
                    (old_list != nullptr && new_list != nullptr &&
                     ::acl_cmp(old_list, new_list) == 0);
  if (old_list != nullptr) ::acl_free(old_list);
  if (new_list != nullptr) ::acl_free(new_list);
  return same;
#else
  return attribute_value(old_file, std::string(access_list)) ==
         attribute_value(new_file, std::string(access_list));
#endif
}

#else
// A file system without extended attributes (the page's own) has none to carry.
bool take_on_attributes(int, int) { return true; }
bool same_access_list(int, int) { return true; }
#endif

}  // namespace vorn
