#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `content` so that a crash at any moment leaves either the old file
// or the new one: the content goes to "<file>.tmp" beside it, is flushed to disk and then
// renamed over the old file. The folder is created when missing. False and the reason in
// *error when anything fails; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error);

}  // namespace engine
