#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem found in a data file, with where it is.
struct DataError {
  std::string file;
  int line = 0;    // 1-based; 0 when unknown
  int column = 0;  // 1-based; 0 when unknown
  std::string field;  // field path, e.g. "/Room/Box#TouchEvent.m_GetItem"
  std::string message;

  std::string ToString() const;
};

using DataErrors = std::vector<DataError>;

// "did you mean 'x'?" for the closest of `candidates` to `name`, or empty when none is close.
std::string SuggestName(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace engine
