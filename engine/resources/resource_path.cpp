/*
 * Checks a resource path and rebuilds it with single forward slashes, so different spellings of
 * one path give the same string for file lookups and cache keys. The first rule broken ends the
 * work with nullopt and a reason.
 */
#include "engine/resources/resource_path.h"

#include <utility>

namespace engine {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::optional<std::string> Refuse(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NormalizeResourcePath(std::string_view path, std::string* error) {
  // Tested before the path is quoted, so no message carries a NUL byte.
  if (path.find('\0') != std::string_view::npos) return Refuse(error, "resource path contains a NUL byte");
  const std::string quoted = "'" + std::string(path) + "'";
  if (path.empty()) return Refuse(error, "empty resource path");
  // "\\server" and "//x" start with a separator too.
  if (IsSeparator(path.front())) return Refuse(error, "resource path " + quoted + " is absolute");
  // This also refuses "C:x", which has no separator after the colon.
  if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
    return Refuse(error, "resource path " + quoted + " starts with a drive letter");
  }

  std::string normalized;
  size_t start = 0;
  // Splits at separators and keeps the useful segments: "a//./b\c" becomes "a/b/c". A trailing
  // separator yields one last empty segment, which is dropped.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::string_view segment = path.substr(start, end - start);
    if (segment == "..") return Refuse(error, "resource path " + quoted + " contains '..'");
    if (!segment.empty() && segment != ".") {
      if (!normalized.empty()) normalized += '/';
      normalized += segment;
    }
    start = end + 1;
  }
  // Reached by paths such as "." or "./", whose segments were all dropped.
  if (normalized.empty()) return Refuse(error, "resource path " + quoted + " names no file");
  return normalized;
}

}  // namespace engine
