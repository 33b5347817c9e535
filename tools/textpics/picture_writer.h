#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/text/font_rasterizer.h"
#include "tools/textpics/text_table.h"

namespace tools {

// Draws every picture of the table in every language into PNG files below `root`.
// Returns the files written, relative to `root`; nullopt and *error at the first picture
// that cannot be drawn or written. A picture is replaced whole or not at all.
std::optional<std::vector<std::filesystem::path>> DrawTextPictures(const std::vector<TextPicture>& pictures,
                                                                   const std::filesystem::path& root,
                                                                   engine::backend::FontRasterizer& fonts,
                                                                   std::string* error);

// The list of files the last run wrote, one a line; empty when there is none.
std::vector<std::filesystem::path> ReadFileList(const std::filesystem::path& list_file);
bool WriteFileList(const std::filesystem::path& list_file, const std::vector<std::filesystem::path>& files,
                   std::string* error);

// Deletes the files of `previous` that are not in `current` (pictures taken out of the
// table), so the generated folder holds what the table says and nothing else.
void RemoveStaleFiles(const std::filesystem::path& root, const std::vector<std::filesystem::path>& previous,
                      const std::vector<std::filesystem::path>& current);

}  // namespace tools
