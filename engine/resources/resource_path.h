#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Resource paths are relative and carry no extension: "Items/Key1",
// "Language/ja/Textures/icon/btn_home". A backslash counts as a folder separator and
// repeated separators collapse; "." segments are dropped. Refused, with the reason in
// *error: an empty path, an absolute one ("/x", "C:\x", "\\server"), any ".." segment and
// a NUL byte, so no resource name can reach outside the asset folders.
std::optional<std::string> NormalizeResourcePath(std::string_view path, std::string* error);

}  // namespace engine
