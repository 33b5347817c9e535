#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "engine/prefs/preferences.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& content) { std::ofstream(file, std::ios::binary) << content; }

// A save file in a fresh temporary folder and a log that keeps what it was told.
class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    file_ = dir_ / "prefs.txt";
    log_.set_echo(false);
    log_.AddSink([this](engine::LogLevel level, const std::string& line) { lines_.push_back({level, line}); });
  }

  std::vector<std::string> Lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, line] : lines_) {
      if (l == level) out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempFolder folder_;
  fs::path dir_, file_;
  engine::Log log_;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

TEST_F(PrefsTest, EveryKindRoundTripsThroughTheFile) {
  const std::vector<std::pair<std::string, int>> ints = {{"Zero", 0}, {"Stage01", 2}, {"Low", INT_MIN}, {"High", INT_MAX}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"BGMVol", 0.7f}, {"Third", 1.0f / 3}, {"Tiny", FLT_TRUE_MIN}, {"Huge", FLT_MAX}, {"Negative", -123.456f}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"Empty", ""},
      {"Escapes", "quote \" backslash \\ end"},
      {"Lines", "one\ntwo\r\n\tthree\x01"},
      {"Unicode", "ねこ 猫 🐈"},
      {"Hash", "# not a comment = really"},
  };
  {
    engine::Preferences prefs(file_, log_);
    for (const auto& [k, v] : ints) prefs.SetInt(k, v);
    for (const auto& [k, v] : floats) prefs.SetFloat(k, v);
    for (const auto& [k, v] : strings) prefs.SetString(k, v);
    ASSERT_TRUE(prefs.Save());
  }
  engine::Preferences loaded(file_, log_);
  for (const auto& [k, v] : ints) EXPECT_EQ(loaded.GetInt(k, -1), v) << k;
  for (const auto& [k, v] : floats) EXPECT_EQ(loaded.GetFloat(k, -1), v) << k;
  for (const auto& [k, v] : strings) EXPECT_EQ(loaded.GetString(k, "?"), v) << k;
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefsTest, FileIsSortedReadableText) {
  engine::Preferences prefs(file_, log_);
  prefs.SetString("Name", "a \"cat\" \\ b");
  prefs.SetInt("Stage01", 2);
  prefs.SetFloat("BGMVol", 0.7f);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(ReadFile(file_),
            "# Whiskerlock save data\n"
            "float BGMVol = 0.7\n"
            "string Name = \"a \\\"cat\\\" \\\\ b\"\n"
            "int Stage01 = 2\n");
}

TEST_F(PrefsTest, HandEditedFileLoads) {
  WriteFile(file_,
            "# Whiskerlock save data\r\n"
            "\r\n"
            "   int\tStage01=3   \r\n"
            "  # a note\n"
            "float  BGMVol =  1e-1\n"
            "string Name = \"x\\x41\"  \n"
            "int Stage01 = 4");
  engine::Preferences prefs(file_, log_);
  EXPECT_EQ(prefs.GetInt("Stage01", 0), 4);  // the later line wins
  EXPECT_EQ(prefs.GetFloat("BGMVol", 0), 0.1f);
  EXPECT_EQ(prefs.GetString("Name", ""), "xA");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefsTest, EachKeyHoldsOneKind) {
  engine::Preferences prefs(file_, log_);
  prefs.SetFloat("Volume", 0.5f);
  EXPECT_EQ(prefs.GetInt("Volume", 7), 7);
  EXPECT_EQ(prefs.GetString("Volume", "none"), "none");
  prefs.SetString("Volume", "loud");
  EXPECT_EQ(prefs.GetFloat("Volume", -1), -1);
  EXPECT_EQ(prefs.GetString("Volume", ""), "loud");
  EXPECT_TRUE(prefs.HasKey("Volume"));
  prefs.DeleteKey("Volume");
  EXPECT_FALSE(prefs.HasKey("Volume"));
  EXPECT_EQ(prefs.GetString("Volume", "gone"), "gone");
}

TEST_F(PrefsTest, MissingFileGivesDefaultsAndNothingIsWrittenBeforeSave) {
  engine::Preferences prefs(file_, log_);
  EXPECT_FALSE(prefs.HasKey("Stage01"));
  EXPECT_EQ(prefs.GetInt("Stage01", 5), 5);
  prefs.SetInt("Stage01", 1);
  EXPECT_TRUE(FileNames().empty());
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("Stage01", 9);
  prefs.DeleteKey("Other");
  EXPECT_EQ(engine::Preferences(file_, log_).GetInt("Stage01", 0), 1);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefsTest, BadKeysAreRefusedWithAnError) {
  engine::Preferences prefs(file_, log_);
  for (const std::string key : {"", "two words", "a=b", "say\"hi", "it's", "line\nbreak", "tab\tbed"}) {
    SCOPED_TRACE(key);
    lines_.clear();
    prefs.SetInt(key, 1);
    prefs.SetString(key, "x");
    EXPECT_FALSE(prefs.HasKey(key));
    EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 2u);
  }
  prefs.SetInt("Good", 1);
  ASSERT_TRUE(prefs.Save());
  lines_.clear();
  EXPECT_EQ(engine::Preferences(file_, log_).GetInt("Good", 0), 1);
  EXPECT_TRUE(lines_.empty());
}

struct CorruptCase {
  const char* name;
  const char* content;
  int line;
};

const CorruptCase kCorrupt[] = {
    {"not an entry", "int A = 1\nbogus\n", 2},
    {"no equals sign", "int A 1\n", 1},
    {"no key", "int = 1\n", 1},
    {"unknown kind", "# Whiskerlock save data\nbool A = true\n", 2},
    {"bad whole number", "int A = 1.5\n", 1},
    {"whole number too big", "int A = 99999999999\n", 1},
    {"bad number", "float A = 0.7f\n", 1},
    {"empty number", "float A =\n", 1},
    {"text without quotes", "string A = cat\n", 1},
    {"unclosed text", "int B = 2\n\nstring A = \"cat\n", 3},
    {"text after the quote", "string A = \"cat\" dog\n", 1},
    {"unknown escape", "string A = \"c\\at\"\n", 1},
    {"short hex escape", "string A = \"\\x4\"\n", 1},
    {"quote in key", "int A\"B = 1\n", 1},
};

TEST_F(PrefsTest, CorruptFileGivesDefaultsAWarningAndIsKeptAside) {
  for (const auto& c : kCorrupt) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    lines_.clear();
    WriteFile(file_, c.content);

    engine::Preferences prefs(file_, log_);
    EXPECT_FALSE(prefs.HasKey("A"));
    EXPECT_FALSE(prefs.HasKey("B"));
    auto warnings = Lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file_.string() + ":" + std::to_string(c.line) + ":"), std::string::npos) << warnings[0];
    auto names = FileNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].rfind("prefs.txt.corrupt-", 0), 0u) << names[0];
    EXPECT_NE(warnings[0].find(names[0]), std::string::npos) << warnings[0];
    EXPECT_EQ(ReadFile(dir_ / names[0]), c.content);
  }
}

TEST_F(PrefsTest, AnEarlierBadFileIsNeverOverwritten) {
  WriteFile(file_, "first bad\n");
  engine::Preferences first(file_, log_);
  WriteFile(file_, "second bad\n");
  engine::Preferences second(file_, log_);
  // A directory where the save file belongs cannot be read either.
  fs::create_directory(file_);
  engine::Preferences prefs(file_, log_);
  EXPECT_EQ(Lines(engine::LogLevel::Warning).size(), 3u);

  auto names = FileNames();
  ASSERT_EQ(names.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& name : names) {
    if (fs::is_directory(dir_ / name)) continue;
    contents.push_back(ReadFile(dir_ / name));
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad\n", "second bad\n"}));
  EXPECT_TRUE(prefs.Save());
}

TEST_F(PrefsTest, SaveReplacesAtomicallyAndLeavesNoTemporaryFile) {
  {
    engine::Preferences prefs(dir_ / "new" / "folder" / "prefs.txt", log_);
    prefs.SetInt("A", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(engine::Preferences(prefs.file(), log_).GetInt("A", 0), 1);
  }
  engine::Preferences prefs(file_, log_);
  prefs.SetInt("A", 1);
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("A", 2);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ((std::vector<std::string>{"new", "prefs.txt"}), FileNames());
  EXPECT_EQ(engine::Preferences(file_, log_).GetInt("A", 0), 2);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFile) {
  engine::Preferences prefs(file_, log_);
  prefs.SetInt("A", 1);
  ASSERT_TRUE(prefs.Save());
  const std::string saved = ReadFile(file_);

  // The temporary file cannot be created.
  fs::path temp = file_;
  temp += ".tmp";
  fs::create_directories(temp / "busy");
  prefs.SetInt("A", 2);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(ReadFile(file_), saved);
  EXPECT_TRUE(fs::exists(temp / "busy"));
  fs::remove_all(temp);

  // The rename fails: the temporary file goes again.
  engine::Preferences blocked(dir_ / "blocked.txt", log_);
  fs::create_directories(dir_ / "blocked.txt" / "busy");
  blocked.SetInt("A", 3);
  EXPECT_FALSE(blocked.Save());
  EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 2u);
  EXPECT_EQ((std::vector<std::string>{"blocked.txt", "prefs.txt"}), FileNames());
  EXPECT_EQ(engine::Preferences(file_, log_).GetInt("A", 0), 1);
}

TEST_F(PrefsTest, DeleteAllThenSaveGivesAnEmptyStore) {
  engine::Preferences prefs(file_, log_);
  prefs.SetInt("A", 1);
  prefs.SetString("B", "b");
  ASSERT_TRUE(prefs.Save());
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("A"));
  ASSERT_TRUE(prefs.Save());
  engine::Preferences loaded(file_, log_);
  EXPECT_FALSE(loaded.HasKey("A"));
  EXPECT_FALSE(loaded.HasKey("B"));
  EXPECT_EQ(ReadFile(file_), "# Whiskerlock save data\n");
  EXPECT_TRUE(lines_.empty());
}

// Changes environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PrefsDefaultFileTest, UserDataFolder) {
  struct Case {
    const char* data_home;
    const char* home;
    const char* want;
  };
  const Case cases[] = {
      {"/data", "/home/cat", "/data/whiskerlock/prefs.txt"},
      {nullptr, "/home/cat", "/home/cat/.local/share/whiskerlock/prefs.txt"},
      {"", "/home/cat", "/home/cat/.local/share/whiskerlock/prefs.txt"},
      {"relative/data", "/home/cat", "/home/cat/.local/share/whiskerlock/prefs.txt"},
      {nullptr, nullptr, "whiskerlock/prefs.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", c.data_home);
    environment.Set("HOME", c.home);
    EXPECT_EQ(engine::Preferences::DefaultFile(), fs::path(c.want));
  }
}

}  // namespace
