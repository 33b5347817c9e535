#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

// The whole of a file, byte for byte (empty when it cannot be read).
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of tests/fixtures/, such as "hints/HintStage_sample.xml".
inline std::string Fixture(const std::string& name) {
  return ReadFile(std::filesystem::path(WL_TEST_FIXTURES) / name);
}

}  // namespace testing_support
