/*
 * Formats data errors as text and proposes a near name for a misspelt one, by the edit distance
 * from the name to each candidate.
 */
#include "engine/data/data_error.h"

#include <algorithm>

namespace engine {

std::string DataError::ToString() const {
  std::string out = file;
  if (line > 0) {
    out += ":" + std::to_string(line);
    if (column > 0) out += ":" + std::to_string(column);
  }
  out += ": ";
  if (!field.empty()) out += field + ": ";
  out += message;
  return out;
}

namespace {

// Levenshtein distance kept in a single row: row[j] still holds the value for the previous prefix
// of `a` until it is overwritten, and `diagonal` saves the one to its left from before that.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      size_t cost = (a[i - 1] == b[j - 1]) ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string SuggestName(const std::string& name, const std::vector<std::string>& candidates) {
  const std::string* best = nullptr;
  size_t best_distance = 0;
  for (auto& c : candidates) {
    size_t d = EditDistance(name, c);
    if (!best || d < best_distance) {
      best = &c;
      best_distance = d;
    }
  }
  // Two edits are allowed, and from nine bytes on a third of the length: a name of 12 allows 4.
  size_t limit = std::max<size_t>(2, name.size() / 3);
  if (!best || best_distance > limit) return {};
  return "did you mean '" + *best + "'?";
}

}  // namespace engine
