/*
 * Renders the table's pictures to PNG files and keeps the list that lets the next run delete what
 * is no longer wanted. DrawTextPictures returns paths relative to the root, and the same form is
 * stored in the list and compared by RemoveStaleFiles. The old list must be read before
 * WriteFileList replaces it, or the names of the removed pictures are lost.
 */
#include "tools/textpics/picture_writer.h"

#include <algorithm>
#include <fstream>

#include "engine/backend/image_codec.h"
#include "engine/prefs/atomic_file.h"

namespace tools {

namespace {

// Drawn beside its place and moved there when whole: a failed run leaves no half picture.
bool WritePicture(const engine::Image& image, const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // In the same folder as the target, so the rename does not have to cross file systems.
  const std::string temporary = file.string() + ".tmp";
  if (engine::backend::EncodePng(image, temporary, error)) {
    std::filesystem::rename(temporary, file, ec);
    if (!ec) return true;
    *error = "cannot write " + file.string() + ": " + ec.message();
  }
  // Reached when encoding or renaming failed. The message is already in *error, so ec can be
  // reused here.
  std::filesystem::remove(temporary, ec);
  return false;
}

}  // namespace

std::optional<std::vector<std::filesystem::path>> DrawTextPictures(const std::vector<TextPicture>& pictures,
                                                                   const std::filesystem::path& root,
                                                                   engine::backend::FontRasterizer& fonts,
                                                                   std::string* error) {
  std::vector<std::filesystem::path> written;
  for (const TextPicture& picture : pictures) {
    for (const Language& language : Languages()) {
      engine::Image image = fonts.Render(picture.*language.text, PictureStyle(picture, language));
      if (image.empty()) {
        *error = "cannot draw the " + std::string(language.code) + " text of '" + picture.name + "' (no font)";
        // Pictures finished before this one stay on disk, but the caller gets no list of them.
        return std::nullopt;
      }
      const std::filesystem::path relative = PicturePath(picture, language);
      if (!WritePicture(image, root / relative, error)) return std::nullopt;
      // Added only after the file is in place, so the list names finished pictures only.
      written.push_back(relative);
    }
  }
  return written;
}

std::vector<std::filesystem::path> ReadFileList(const std::filesystem::path& list_file) {
  std::vector<std::filesystem::path> files;
  std::ifstream in(list_file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) files.emplace_back(line);
  }
  return files;
}

bool WriteFileList(const std::filesystem::path& list_file, const std::vector<std::filesystem::path>& files,
                   std::string* error) {
  std::string content;
  // generic_string puts forward slashes between folders on every platform, and a path read back
  // from that form still compares equal to a freshly built one.
  for (const auto& file : files) content += file.generic_string() + "\n";
  return engine::WriteFileAtomically(list_file, content, error);
}

void RemoveStaleFiles(const std::filesystem::path& root, const std::vector<std::filesystem::path>& previous,
                      const std::vector<std::filesystem::path>& current) {
  for (const auto& file : previous) {
    // Only our own kind of file, and never outside the folder: the list could be stale or edited.
    if (file.is_absolute() || file.extension() != ".png" ||
        std::find(file.begin(), file.end(), "..") != file.end()) {
      continue;
    }
    if (std::find(current.begin(), current.end(), file) != current.end()) continue;
    std::error_code ec;
    // With an error_code this overload reports failure without throwing, and a file that is
    // already gone does not count as an error.
    std::filesystem::remove(root / file, ec);
  }
}

}  // namespace tools
