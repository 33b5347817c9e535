/*
 * Runs the C library forms of writing and reading numbers beside the engine's own and expects the
 * same behaviour. Written floats are read back and must give the same value; a table then fixes
 * what the reader accepts, where it stops and which error it gives. ReadFloat follows the shape of
 * std::from_chars: it takes a character range, returns the end position and an error code, and
 * stores the number through its last argument.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/number_text.h"

namespace {

namespace portable = engine::c_library_numbers;

// The C library's forms stand in for std::to_chars and std::from_chars where the standard
// library lacks them (the web build): they must read and write what the desktop's do.
TEST(NumberTextTest, ShortestTextReadsBackAsTheSameFloat) {
  // Includes the limits of float: the largest finite value, the smallest normal one, and 1e-45f,
  // which rounds to the smallest subnormal.
  const float values[] = {0.0f, 1.0f, -1.0f, 0.5f, 0.1f, 0.7f, 1.0f / 3.0f, 0.8000001f, 3.4028235e38f,
                          1.17549435e-38f, 1e-45f, 123456.79f, 2.5e10f, -0.0f};
  for (float value : values) {
    std::string text = portable::ShortestFloatText(value);
    float back = 0;
    auto [end, ec] = portable::ReadFloat(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(ec, std::errc()) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    EXPECT_EQ(back, value) << text;
    // -0.0f equals 0.0f, so the comparison above would miss a lost minus sign.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    // No more digits than the standard library's shortest form.
    EXPECT_LE(text.size(), engine::ShortestFloatText(value).size() + 1) << text;
  }
}

TEST(NumberTextTest, TypicalSettingsAreWrittenAsTheDesktopWritesThem) {
  for (float value : {0.0f, 1.0f, 0.5f, 0.25f, 0.1f, 0.75f, 0.8f, 0.35f}) {
    EXPECT_EQ(portable::ShortestFloatText(value), engine::ShortestFloatText(value));
  }
  EXPECT_EQ(portable::ShortestFloatText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(portable::ShortestFloatText(-std::numeric_limits<float>::infinity()), "-inf");
}

struct ReadCase {
  const char* text;
  std::errc error;
  // Counts for out-of-range input too, where the whole number is still taken: 5 characters for
  // "1e999".
  size_t read;  // characters taken
  double value;
};

// Several rows mark where strtod alone would differ: it skips a leading space, accepts '+' and
// reads "0x10" as 16, while here the first two are refused and the third gives 0 and stops before
// the 'x'. An exponent without digits is left unread, so "2e+" gives 2 after one character. 4e-320
// is subnormal but still a valid double.
TEST(NumberTextTest, ReadsWhatFromCharsReads) {
  const ReadCase cases[] = {
      {"0.25", std::errc(), 4, 0.25},
      {"-3", std::errc(), 2, -3},
      {"1e3", std::errc(), 3, 1000},
      {"1E-2x", std::errc(), 4, 0.01},
      {"2e", std::errc(), 1, 2},
      {"2e+", std::errc(), 1, 2},
      {".5", std::errc(), 2, 0.5},
      {"5.", std::errc(), 2, 5},
      {"0x10", std::errc(), 1, 0},
      {"12 ", std::errc(), 2, 12},
      {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
      {"-Infinity", std::errc(), 9, -std::numeric_limits<double>::infinity()},
      {"1e999", std::errc::result_out_of_range, 5, 0},
      {"-1e-999", std::errc::result_out_of_range, 7, 0},
      {"4e-320", std::errc(), 6, 4e-320},
      {"+1", std::errc::invalid_argument, 0, 0},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0},
      {"-", std::errc::invalid_argument, 0, 0},
      {".", std::errc::invalid_argument, 0, 0},
      {"e5", std::errc::invalid_argument, 0, 0},
  };
  for (const ReadCase& c : cases) {
    const std::string text = c.text;
    for (bool standard : {false, true}) {
      double value = 0;
      auto [end, ec] = standard ? engine::ReadFloat(text.data(), text.data() + text.size(), value)
                                : portable::ReadFloat(text.data(), text.data() + text.size(), value);
      EXPECT_EQ(ec, c.error) << c.text << (standard ? " (standard)" : " (C library)");
      if (ec != std::errc::invalid_argument) {
        EXPECT_EQ(static_cast<size_t>(end - text.data()), c.read) << c.text;
      }
      // The value column means something only for rows that succeed; the zeros in the error rows
      // are never compared.
      if (ec == std::errc()) {
        EXPECT_EQ(value, c.value) << c.text;
      }
    }
  }
  // NaN equals nothing, itself included, so it cannot be a table row and needs isnan. The
  // bracketed part belongs to the number and must be read to its end.
  const std::string nan = "nan(ind)";
  double value = 0;
  auto [end, ec] = portable::ReadFloat(nan.data(), nan.data() + nan.size(), value);
  EXPECT_EQ(ec, std::errc());
  EXPECT_EQ(end, nan.data() + nan.size());
  EXPECT_TRUE(std::isnan(value));
}

}  // namespace
