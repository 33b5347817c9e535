/*
 * Drives the save store through real files in a temporary folder: values set on one Preferences
 * object are saved, then read back by a second one built on the same path. Loading happens in the
 * constructor, so a test writes the file first and builds the object after it. The fixture's log
 * collects lines in lines_, and tests that load in a loop clear it each round so that counts
 * belong to one load. FailingCalls stands between WriteFileAtomically and the system to break a
 * save at a chosen step.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/atomic_file.h"
#include "engine/prefs/preferences.h"
#include "tests/support/file_text.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\r\n" and a bare "\r" byte for byte. The stream is a temporary that closes at
// the end of the statement, so the whole content is there when the caller loads the file next.
void WriteFile(const fs::path& file, const std::string& content) { std::ofstream(file, std::ios::binary) << content; }

// A save file in a fresh temporary folder and a log that keeps what it was told.
class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    file_ = dir_ / "prefs.txt";
    log_.set_echo(false);
    // The level is kept beside the text so that Lines can count warnings apart from errors.
    log_.AddSink([this](engine::LogLevel level, const std::string& line) { lines_.push_back({level, line}); });
  }

  std::vector<std::string> Lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, line] : lines_) {
      if (l == level) out.push_back(line);
    }
    return out;
  }
  // A directory iterator promises no order, so the names are sorted to compare with a literal
  // list. Folders are listed too, but not what is inside them.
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
  // Floats that are hard to carry as text: 1.0f / 3 has no short decimal form, and FLT_TRUE_MIN is
  // a denormal, which a parser that takes underflow for an error would refuse.
  const std::vector<std::pair<std::string, float>> floats = {
      {"BGMVol", 0.7f}, {"Third", 1.0f / 3}, {"Tiny", FLT_TRUE_MIN}, {"Huge", FLT_MAX}, {"Negative", -123.456f}};
  // Line breaks, quotes, backslashes and the control byte cannot stand raw in a file of one entry
  // per line, so they must be escaped and restored. "#" and "=" must lose their meaning inside
  // quotes.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"Empty", ""},
      {"Escapes", "quote \" backslash \\ end"},
      {"Lines", "one\ntwo\r\n\tthree\x01"},
      {"Unicode", "ねこ 猫 🐈"},
      {"Hash", "# not a comment = really"},
  };
  {
    // The writing object is gone before the next one is built, so the values below can only come
    // from the file.
    engine::Preferences prefs(file_, log_);
    for (const auto& [k, v] : ints) prefs.SetInt(k, v);
    for (const auto& [k, v] : floats) prefs.SetFloat(k, v);
    for (const auto& [k, v] : strings) prefs.SetString(k, v);
    ASSERT_TRUE(prefs.Save());
  }
  engine::Preferences loaded(file_, log_);
  // The defaults -1 and "?" are not among the stored values, so a lost key cannot pass for a found
  // one.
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
  // Entries are sorted by key, not by kind or by the order they were set: BGMVol, Name, Stage01.
  // 0.7f is written as 0.7, not as its longer exact value 0.69999998...
  EXPECT_EQ(testing_support::ReadFile(file_),
            "# Whiskerlock save data\n"
            "float BGMVol = 0.7\n"
            "string Name = \"a \\\"cat\\\" \\\\ b\"\n"
            "int Stage01 = 2\n");
}

TEST_F(PrefsTest, HandEditedFileLoads) {
  // Mixes both line endings, a blank line, tabs, an indented comment, uneven spaces around "=" and
  // a repeated key. The file holds \x41, the code of "A", so Name reads as xA.
  WriteFile(file_,
            "# Whiskerlock save data\r\n"
            "\r\n"
            "   int\tStage01=3   \r\n"
            "  # a note\n"
            "float  BGMVol =  1e-1\n"
            "string Name = \"x\\x41\"  \n"
            "int Stage01 = 4\n");
  engine::Preferences prefs(file_, log_);
  EXPECT_EQ(prefs.GetInt("Stage01", 0), 4);  // the later line wins
  EXPECT_EQ(prefs.GetFloat("BGMVol", 0), 0.1f);
  EXPECT_EQ(prefs.GetString("Name", ""), "xA");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefsTest, EachKeyHoldsOneKind) {
  engine::Preferences prefs(file_, log_);
  prefs.SetFloat("Volume", 0.5f);
  // A read of another kind gets the caller's default and no conversion: 0.5 is not cut to 0 or
  // turned into text.
  EXPECT_EQ(prefs.GetInt("Volume", 7), 7);
  EXPECT_EQ(prefs.GetString("Volume", "none"), "none");
  // Setting the same key with a new kind replaces the old value, so the float is gone and the read
  // below falls back to -1.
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
  // Setting a value changes memory only; the folder stays empty until Save.
  EXPECT_TRUE(FileNames().empty());
  ASSERT_TRUE(prefs.Save());
  prefs.SetInt("Stage01", 9);
  prefs.DeleteKey("Other");
  // Read while prefs still holds the unsaved 9, so the file must give the 1 of the last Save.
  EXPECT_EQ(engine::Preferences(file_, log_).GetInt("Stage01", 0), 1);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefsTest, BadKeysAreRefusedWithAnError) {
  engine::Preferences prefs(file_, log_);
  // A key stands bare between the kind and the "=", so blanks, line breaks, quotes or "=" in it
  // would make the line unreadable on the next load.
  for (const std::string key : {"", "two words", "a=b", "say\"hi", "it's", "line\nbreak", "tab\tbed"}) {
    SCOPED_TRACE(key);
    lines_.clear();
    prefs.SetInt(key, 1);
    prefs.SetString(key, "x");
    EXPECT_FALSE(prefs.HasKey(key));
    // One error for each of the two setters; HasKey on a bad key adds none.
    EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 2u);
  }
  // The refused keys must leave no trace: the store still saves, and the file loads without a
  // warning.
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
    // A fresh folder each round, or the files kept aside in earlier rounds would be counted below.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    lines_.clear();
    WriteFile(file_, c.content);

    engine::Preferences prefs(file_, log_);
    EXPECT_FALSE(prefs.HasKey("A"));
    // One bad line drops the whole file: in "unclosed text" B is read from a good line before the
    // bad one and still must not be there.
    EXPECT_FALSE(prefs.HasKey("B"));
    auto warnings = Lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file_.string() + ":" + std::to_string(c.line) + ":"), std::string::npos) << warnings[0];
    auto names = FileNames();
    // A single name means the bad file was moved aside, not copied: prefs.txt itself is gone.
    ASSERT_EQ(names.size(), 1u);
    // rfind from position 0 can match only at the start, so this is a test for the prefix; the
    // rest of the name is left open.
    EXPECT_EQ(names[0].rfind("prefs.txt.corrupt-", 0), 0u) << names[0];
    EXPECT_NE(warnings[0].find(names[0]), std::string::npos) << warnings[0];
    EXPECT_EQ(testing_support::ReadFile(dir_ / names[0]), c.content);
  }
}

TEST_F(PrefsTest, AnEarlierBadFileIsNeverOverwritten) {
  WriteFile(file_, "first bad\n");
  // Building the object moves the bad file away, which frees prefs.txt for the next bad content.
  // The third object finds no file, so the warnings stay at two.
  engine::Preferences first(file_, log_);
  WriteFile(file_, "second bad\n");
  engine::Preferences second(file_, log_);
  engine::Preferences prefs(file_, log_);
  EXPECT_EQ(Lines(engine::LogLevel::Warning).size(), 2u);

  auto names = FileNames();
  ASSERT_EQ(names.size(), 2u);
  std::vector<std::string> contents;
  for (const auto& name : names) contents.push_back(testing_support::ReadFile(dir_ / name));
  // The suffixes do not tell here which file came first, so the contents are compared in sorted
  // order.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad\n", "second bad\n"}));
  EXPECT_TRUE(prefs.Save());
}

TEST_F(PrefsTest, SaveReplacesAtomicallyAndLeavesNoTemporaryFile) {
  {
    // Neither folder exists yet, so Save has to create both.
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
  // "new" is the folder made above. A temporary file left by one of the saves would show up here
  // as one more name.
  EXPECT_EQ((std::vector<std::string>{"new", "prefs.txt"}), FileNames());
  EXPECT_EQ(engine::Preferences(file_, log_).GetInt("A", 0), 2);
  EXPECT_TRUE(lines_.empty());
}

// Fails one chosen call of a save; everything else goes to the system.
class FailingCalls : public engine::FileCalls {
 public:
  // ShortWriteThenFull takes half of the first write and refuses the next, as a disk that fills up
  // does. None lets every call through.
  enum class Step { None, CreateTemporary, Write, ShortWriteThenFull, Sync, Close, Rename, OpenFolder, SyncFolder };
  explicit FailingCalls(Step step) : step_(step) {}

  // The temporary file and its folder are both opened here, and O_DIRECTORY tells them apart. The
  // folder's descriptor is remembered because Sync and Close get only a number.
  int Open(const char* path, int flags, mode_t mode) override {
    const bool folder = (flags & O_DIRECTORY) != 0;
    if ((step_ == Step::CreateTemporary && !folder) || (step_ == Step::OpenFolder && folder)) return Fail(EACCES);
    int fd = FileCalls::Open(path, flags, mode);
    if (folder) folder_fd_ = fd;
    return fd;
  }
  ssize_t Write(int fd, const void* data, size_t size) override {
    if (step_ == Step::Write) return Fail(EIO);
    if (step_ == Step::ShortWriteThenFull) {
      if (short_written_) return Fail(ENOSPC);
      // A short write is a success to the system: offered 100000 bytes, this call reports 50000. A
      // writer that ignored the count would put half a file in place.
      short_written_ = true;
      return FileCalls::Write(fd, data, size / 2);
    }
    return FileCalls::Write(fd, data, size);
  }
  int Sync(int fd) override {
    const bool folder = fd == folder_fd_;
    if ((step_ == Step::Sync && !folder) || (step_ == Step::SyncFolder && folder)) return Fail(EIO);
    return FileCalls::Sync(fd);
  }
  int Close(int fd) override {
    // The descriptor is really closed before the failure is reported, so the failing case does not
    // leak it.
    int result = FileCalls::Close(fd);
    if (step_ == Step::Close && fd != folder_fd_) return Fail(EIO);
    return result;
  }
  int Rename(const char* from, const char* to) override {
    // EXDEV is what the system gives for a rename across file systems.
    if (step_ == Step::Rename) return Fail(EXDEV);
    return FileCalls::Rename(from, to);
  }

 private:
  static int Fail(int error) {
    errno = error;
    return -1;
  }
  Step step_;
  bool short_written_ = false;
  // No open descriptor is negative, so until the folder is opened every Sync and Close counts as
  // one on the temporary file.
  int folder_fd_ = -1;
};

TEST_F(PrefsTest, EveryFailingStepOfASaveLeavesTheOldOrTheNewFileAndNoTemporary) {
  using Step = FailingCalls::Step;
  // The contents differ in length and letters, so a cut or mixed file equals neither.
  const std::string old_content = "old content\n", new_content(100000, 'n');
  const struct {
    Step step;
    bool replaced;  // the rename happened before the failure
  } kSteps[] = {{Step::CreateTemporary, false}, {Step::Write, false}, {Step::ShortWriteThenFull, false},
                {Step::Sync, false},            {Step::Close, false}, {Step::Rename, false},
                {Step::OpenFolder, true},       {Step::SyncFolder, true}};
  for (const auto& c : kSteps) {
    SCOPED_TRACE(static_cast<int>(c.step));
    // Puts the old content back, since a round that fails after the rename leaves the new one.
    WriteFile(file_, old_content);
    FailingCalls calls(c.step);
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(file_, new_content, &error, calls));
    EXPECT_FALSE(error.empty());
    // A failure after the rename still returns false though the new content is in place: until the
    // folder is synced, the rename may not survive a power loss.
    EXPECT_EQ(testing_support::ReadFile(file_), c.replaced ? new_content : old_content);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"prefs.txt"}));
  }
  // The control: with no step failing, the same class lets the save through, so the failures above
  // come from the chosen steps.
  FailingCalls none(Step::None);
  EXPECT_TRUE(engine::WriteFileAtomically(file_, new_content, nullptr, none));
}

// A file size limit (ulimit -f) turns the save into a failed write, not a killed game.
TEST_F(PrefsTest, AFileSizeLimitFailsTheSaveInsteadOfKillingTheGame) {
  {
    engine::Preferences prefs(file_, log_);
    prefs.SetInt("A", 1);
    ASSERT_TRUE(prefs.Save());
  }
  const std::string saved = testing_support::ReadFile(file_);
  // The limit holds for a whole process, so it is set in a child and the tests that follow keep
  // writing freely.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 64 bytes is far less than the 1000 letters saved below. Going past the limit raises SIGXFSZ,
    // which by default ends the process.
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    // The child needs its own log and count, since lines added to its copy of lines_ would never
    // reach the parent.
    engine::Log log;
    log.set_echo(false);
    int errors = 0;
    log.AddSink([&](engine::LogLevel level, const std::string&) { errors += level == engine::LogLevel::Error; });
    engine::Preferences prefs(file_, log);
    prefs.SetString("Long", std::string(1000, 'x'));
    // _exit runs no destructors or exit handlers, so the child does not tear down the fixture it
    // shares with the parent. The exit code carries the result: 0 only if the save failed with
    // exactly one error.
    _exit(!prefs.Save() && errors == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code means something only after a normal exit, so this comes first.
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testing_support::ReadFile(file_), saved);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"prefs.txt"}));
}

TEST_F(PrefsTest, NumbersTheGameCannotUseFallBackToTheirDefaultWithAWarning) {
  // 1e39 is past FLT_MAX (about 3.4e38) but fits a double, while 1e400 overflows both.
  for (const char* value : {"nan", "-nan", "inf", "-inf", "infinity", "1e39", "1e400"}) {
    SCOPED_TRACE(value);
    lines_.clear();
    WriteFile(file_, std::string("int Stage01 = 2\nfloat BGMVol = ") + value + "\nfloat SEVol = 0.5\n");
    engine::Preferences prefs(file_, log_);
    EXPECT_EQ(prefs.GetFloat("BGMVol", 0.7f), 0.7f);
    EXPECT_FALSE(prefs.HasKey("BGMVol"));
    EXPECT_EQ(prefs.GetInt("Stage01", 0), 2);
    EXPECT_EQ(prefs.GetFloat("SEVol", 0), 0.5f);
    auto warnings = Lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file_.string() + ":2: 'BGMVol'"), std::string::npos) << warnings[0];
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"prefs.txt"}));
  }
}

TEST_F(PrefsTest, AFileThatDoesNotEndAsWrittenKeepsItsEntriesAndIsReported) {
  const struct {
    const char* name;
    // Split at "\n" alone, the first content would be one long comment and lose both entries. In
    // the second, the last "1" could be the start of a longer number, so it is kept but reported.
    const char* content;
    const char* warning;
  } kCases[] = {
      {"bare carriage returns", "# Whiskerlock save data\rint Stage01 = 2\rint Stage02 = 1\r", ":1: lines end in a bare"},
      {"cut short after a number", "# Whiskerlock save data\nint Stage01 = 2\nint Stage02 = 1", ":3: the file does not end"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    WriteFile(file_, c.content);
    engine::Preferences prefs(file_, log_);
    EXPECT_EQ(prefs.GetInt("Stage01", 0), 2);
    EXPECT_EQ(prefs.GetInt("Stage02", 0), 1);
    auto warnings = Lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file_.string() + c.warning), std::string::npos) << warnings[0];
  }
}

TEST_F(PrefsTest, ASavePathThatIsNoRegularFileIsLeftAloneAndNeverSaved) {
  fs::create_directory(file_);
  WriteFile(file_ / "inside", "keep me");
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // Opening a FIFO to read waits for a writer, so a load that did not look at the kind of file
  // first would hang here. A rename onto one of these paths could put a plain file in its place.
  for (const fs::path& path : {file_, fifo, fs::path("/dev/null")}) {
    SCOPED_TRACE(path.string());
    lines_.clear();
    engine::Preferences prefs(path, log_);
    EXPECT_EQ(Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_FALSE(prefs.saving());
    prefs.SetInt("A", 1);
    EXPECT_FALSE(prefs.Save());
  }
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(testing_support::ReadFile(file_ / "inside"), "keep me");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"fifo", "prefs.txt"}));
}

TEST_F(PrefsTest, ASymlinkedSaveStaysALinkAndItsTargetIsReplaced) {
  fs::create_directory(dir_ / "real");
  const fs::path target = dir_ / "real" / "save.txt";
  WriteFile(target, "int A = 1\n");
  // The link's text is relative, so it counts from the folder of the link and not from the working
  // directory.
  fs::create_symlink(fs::path("real") / "save.txt", file_);
  engine::Preferences prefs(file_, log_);
  EXPECT_EQ(prefs.GetInt("A", 0), 1);
  prefs.SetInt("A", 2);
  ASSERT_TRUE(prefs.Save());
  // A rename onto the link's own path would replace the link with a plain file, so the save has to
  // go to the target.
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(engine::Preferences(target, log_).GetInt("A", 0), 2);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefsTest, ASecondInstanceOnTheSameSaveRunsWithoutSaving) {
  engine::Preferences first(file_, log_);
  ASSERT_TRUE(first.Lock());
  engine::Preferences second(file_, log_);
  // Both objects live in one process, so the lock must tell them apart; one owned by the process
  // as a whole would let the second in.
  EXPECT_FALSE(second.Lock());
  EXPECT_EQ(Lines(engine::LogLevel::Warning).size(), 1u);
  second.SetInt("A", 2);
  // Without the lock, second still takes values in memory but its Save is refused.
  EXPECT_FALSE(second.Save());
  first.SetInt("A", 1);
  EXPECT_TRUE(first.Save());
  EXPECT_EQ(engine::Preferences(file_, log_).GetInt("A", 0), 1);
}

TEST_F(PrefsTest, TheLockHolderClearsTemporaryFilesOfKilledSaves) {
  // Both names look like leftovers of a save, but only those that start with this save's own file
  // name may go. The lock file stays while the lock is held.
  WriteFile(dir_ / "prefs.txt.tmp-123-0-42", "half a sa");
  WriteFile(dir_ / "other.txt.tmp-1-0-1", "not ours");
  engine::Preferences prefs(file_, log_);
  ASSERT_TRUE(prefs.Lock());
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"other.txt.tmp-1-0-1", "prefs.txt.lock"}));
}

TEST_F(PrefsTest, ALeftoverTemporaryFileDoesNotStopTheSave) {
  // What an older build or another instance may have left behind.
  fs::create_directories(dir_ / "prefs.txt.tmp" / "busy");
  engine::Preferences prefs(file_, log_);
  prefs.SetInt("A", 1);
  // The folder is not empty, so it can be neither opened for writing nor removed by a plain rmdir;
  // the save has to use another name.
  EXPECT_TRUE(prefs.Save());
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
  // An empty store still writes its header line, so the old entries are really replaced on disk.
  EXPECT_EQ(testing_support::ReadFile(file_), "# Whiskerlock save data\n");
  EXPECT_TRUE(lines_.empty());
}

TEST(PrefsDefaultFileTest, UserDataFolder) {
  struct Case {
    const char* data_home;
    const char* home;
    const char* want;
  };
  // XDG_DATA_HOME counts only as an absolute path: unset, empty and "relative/data" all lead to
  // .local/share under HOME. With neither variable the path is relative to the working directory.
  const Case cases[] = {
      {"/data", "/home/cat", "/data/whiskerlock/prefs.txt"},
      {nullptr, "/home/cat", "/home/cat/.local/share/whiskerlock/prefs.txt"},
      {"", "/home/cat", "/home/cat/.local/share/whiskerlock/prefs.txt"},
      {"relative/data", "/home/cat", "/home/cat/.local/share/whiskerlock/prefs.txt"},
      {nullptr, nullptr, "whiskerlock/prefs.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    // Both variables are replaced in each round, so the tester's own folders cannot decide the
    // result.
    testing_support::ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    testing_support::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::Preferences::DefaultFile(), fs::path(c.want));
  }
}

}  // namespace
