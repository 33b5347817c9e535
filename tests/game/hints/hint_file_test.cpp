/*
 * Checks the way from hint XML to HintData records and on to the lookup by checkpoint in
 * CommonData. The parser tests feed fixtures or built text to ParseHintFile and collect what it
 * logs; faults show up as warnings with file and line, while records already read are kept.
 * Smaller tests cover the file path, the number format and the check over all data files. The last
 * group writes stage files per language and loads them through LoadHintData, each load replacing
 * the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text_limit.h"
#include "engine/data/data_check.h"
#include "game/core/commondata.h"
#include "game/hints/hint_file.h"
#include "game/hints/hint_number.h"
#include "tests/game/core/common_scene.h"
#include "tests/support/file_text.h"
#include "tests/support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Warnings written while the object lives.
class Warnings {
 public:
  // The callback writes into this object, so the sink is registered for exactly as long as the
  // object lives. Levels above Warning are collected too.
  Warnings() {
    sink_ = engine::Log::Global().AddSink([this](engine::LogLevel level, const std::string& line) {
      if (level >= engine::LogLevel::Warning) lines.push_back(line);
    });
  }
  ~Warnings() { engine::Log::Global().RemoveSink(sink_); }
  std::vector<std::string> lines;

 private:
  int sink_ = 0;
};

// The bare file name is passed on as the name to report, which is why the tests look for texts
// such as "HintStage_broken.xml:8".
std::vector<HintData> Parse(const std::string& fixture) {
  return ParseHintFile(testing_support::Fixture("hints/" + fixture), fixture, engine::Log::Global());
}

TEST(HintFileTest, ReadsEveryRecordInDocumentOrderWithItsFields) {
  Warnings warnings;
  const std::vector<HintData> hints = Parse("HintStage_sample.xml");
  // The sample holds unusual but accepted forms, such as repeated children and a record without a
  // checkpoint, and none of them may cause a warning.
  EXPECT_TRUE(warnings.lines.empty());
  ASSERT_EQ(hints.size(), 5u);

  EXPECT_EQ(hints[0].m_CheckPoint, 1) << "white space around the number";
  EXPECT_EQ(hints[0].m_Hint1, "Look under the rug.");
  EXPECT_EQ(hints[0].m_Hint2, "The rug\nhides a key.") << "line breaks kept";
  EXPECT_EQ(hints[0].m_Hint3, "Take the key.");

  EXPECT_EQ(hints[1].m_CheckPoint, 2) << "nested in another element, with a sign";
  EXPECT_EQ(hints[1].m_Hint1, "First bold and plain.") << "nested text joined";
  EXPECT_EQ(hints[1].m_Hint2, "new") << "a repeated child: the later wins";
  // A child that does not occur gives nullopt, which callers can tell from the empty text of an
  // empty element.
  EXPECT_EQ(hints[1].m_Hint3, std::nullopt);

  EXPECT_EQ(hints[2].m_CheckPoint, 2) << "a second record for a checkpoint is kept";
  EXPECT_EQ(hints[2].m_Hint1, "A second record for checkpoint 2.");

  EXPECT_EQ(hints[3].m_CheckPoint, 0) << "no checkpoint";
  EXPECT_EQ(hints[3].m_Hint2, std::nullopt);

  EXPECT_EQ(hints[4].m_Hint1, "") << "an empty element is an empty text, not none";
  EXPECT_EQ(hints[4].m_Hint2, "Press <3> & <4>.");
}

TEST(HintFileTest, BrokenFileKeepsTheRecordsBeforeTheFaultAndNamesTheLine) {
  Warnings warnings;
  const std::vector<HintData> hints = Parse("HintStage_broken.xml");
  // The count is left open on purpose of the check: what is fixed is that the first record
  // survives and that checkpoint 3, behind the fault, does not appear.
  ASSERT_GE(hints.size(), 1u);
  EXPECT_EQ(hints[0].m_CheckPoint, 1);
  EXPECT_EQ(hints[0].m_Hint1, "Complete record.");
  EXPECT_TRUE(std::none_of(hints.begin(), hints.end(), [](const HintData& h) { return h.m_CheckPoint == 3; }))
      << "nothing after the fault";
  // Reading stops at the fault, so one broken place gives one warning and no string of further
  // ones.
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("HintStage_broken.xml:8"), std::string::npos) << warnings.lines[0];
}

TEST(HintFileTest, CheckpointThatIsNotAnIntegerIsWarnedAboutAndLeftAtZero) {
  Warnings warnings;
  const std::vector<HintData> hints = Parse("HintStage_bad_checkpoint.xml");
  ASSERT_EQ(hints.size(), 3u);
  EXPECT_EQ(hints[0].m_CheckPoint, 1);
  // A bad number costs only the number: the record stays in the list with its texts, and the
  // checkpoint keeps the same 0 as a record that names none.
  EXPECT_EQ(hints[1].m_CheckPoint, 0);
  EXPECT_EQ(hints[1].m_Hint1, "Broken number.");
  EXPECT_EQ(hints[2].m_CheckPoint, 0) << "beyond 32 bits";
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_NE(warnings.lines[0].find("HintStage_bad_checkpoint.xml:7"), std::string::npos) << warnings.lines[0];
  // The warning quotes the text as found, so the wrong value can be searched for in the file.
  EXPECT_NE(warnings.lines[0].find("'two'"), std::string::npos) << warnings.lines[0];
  EXPECT_NE(warnings.lines[1].find("HintStage_bad_checkpoint.xml:11"), std::string::npos) << warnings.lines[1];
}

TEST(HintFileTest, DeeplyNestedFileIsReadWithoutExhaustingTheStack) {
  // A reader calling itself once per level would need 200000 nested calls here. The text at the
  // bottom must still reach m_Hint1, since nested text is joined into the field around it.
  const int depth = 200000;
  std::string xml = "<HintData><m_CheckPoint>4</m_CheckPoint><m_Hint1>";
  for (int i = 0; i < depth; ++i) xml += "<b>";
  xml += "deep";
  for (int i = 0; i < depth; ++i) xml += "</b>";
  xml += "</m_Hint1></HintData>";
  const std::vector<HintData> hints = ParseHintFile(xml, "deep.xml", engine::Log::Global());
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].m_Hint1, "deep");
}

TEST(HintFileTest, AHugeHintIsCutAtACharacterBoundaryWithAWarning) {
  Warnings warnings;
  // Each round adds two characters, six bytes, so the loop ends at 1000002 bytes.
  std::string huge;
  while (huge.size() < 1000000) huge += "ねこ";  // three bytes a character
  const std::string xml = "<Hints>\n<HintData><m_CheckPoint>1</m_CheckPoint>\n<m_Hint2>" + huge +
                          "</m_Hint2></HintData></Hints>";
  const std::vector<HintData> hints = ParseHintFile(xml, "huge.xml", engine::Log::Global());
  ASSERT_EQ(hints.size(), 1u);
  ASSERT_TRUE(hints[0].m_Hint2.has_value());
  // Together these three checks allow a single size: the largest multiple of three that is not
  // above the limit. With a limit of 100 bytes, for example, it would be 99, since 100 would split
  // the last character.
  EXPECT_LE(hints[0].m_Hint2->size(), engine::kMaxTextBytes);
  EXPECT_GT(hints[0].m_Hint2->size(), engine::kMaxTextBytes - 3);
  EXPECT_EQ(hints[0].m_Hint2->size() % 3, 0u) << "no character cut in half";
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("huge.xml:3: m_Hint2 holds"), std::string::npos) << warnings.lines[0];
}

TEST(HintFileTest, AFileWithoutOneRootIsWarnedAbout) {
  // No root at all, a comment only, and two roots: each is well enough formed to reach the end but
  // lacks the single root element.
  for (const char* xml : {"", "<!-- nothing -->", "<HintData/><HintData/>"}) {
    SCOPED_TRACE(xml);
    // Made anew in each round, so the count of one starts from zero for every text and the earlier
    // sink is already removed.
    Warnings warnings;
    ParseHintFile(xml, "roots.xml", engine::Log::Global());
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("roots.xml"), std::string::npos) << warnings.lines[0];
  }
}

TEST(HintFileTest, TheDataCheckReadsEveryHintFile) {
  TestEngine t;
  // One good file and three with different faults: elements left open (en), two roots (ko) and a
  // checkpoint that is no number (zh). Even the last, which the parser only warns about, counts as
  // an error in the data check.
  t.WriteAsset("Language/ja/Text/HintStage01.xml", "<Hints><HintData><m_CheckPoint>1</m_CheckPoint></HintData></Hints>");
  t.WriteAsset("Language/en/Text/HintStage01.xml", "<Hints><HintData>");
  t.WriteAsset("Language/ko/Text/HintStage01.xml", "<A/><B/>");
  t.WriteAsset("Language/zh/Text/HintStage01.xml",
               "<Hints><HintData><m_CheckPoint>x</m_CheckPoint></HintData></Hints>");
  int files = 0;
  const engine::DataErrors errors = engine::CheckAllData(t.engine().resources(), &files);
  // The good file is counted as well, which proves that it was read and found without error, not
  // passed over.
  EXPECT_EQ(files, 4);
  std::vector<std::string> broken;
  // Going up twice from .../en/Text/HintStage01.xml gives .../en, whose last part is the language.
  // Sorting makes the comparison independent of the order in which files are visited.
  for (const auto& e : errors) broken.push_back(std::filesystem::path(e.file).parent_path().parent_path().filename());
  std::sort(broken.begin(), broken.end());
  EXPECT_EQ(broken, (std::vector<std::string>{"en", "ko", "zh"}));
}

// Two digits are a minimum width, not a limit: 3 becomes 03, but 123 keeps all its digits. The
// path carries no extension, so the loader can find either an .xml or a .txt file.
TEST(HintFileTest, PathHasAtLeastTwoDigits) {
  EXPECT_EQ(HintFilePath("Language/ja/", 3), "Language/ja/Text/HintStage03");
  EXPECT_EQ(HintFilePath("Language/en/", 12), "Language/en/Text/HintStage12");
  EXPECT_EQ(HintFilePath("Language/en/", 123), "Language/en/Text/HintStage123");
  EXPECT_EQ(HintFilePath("Language/ko/", 0), "Language/ko/Text/HintStage00");
}

// The whole text has to be one decimal number. Anything left over, as in "3a" or "1 2", rejects it
// instead of yielding the leading digits, and 2147483648 is one more than an int32_t can hold.
TEST(HintNumberTest, DecimalWithSignAndSurroundingSpaceOnly) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  for (const Case& c : {Case{"7", 7}, Case{" \n 12\t", 12}, Case{"-3", -3}, Case{"+4", 4}, Case{"0", 0},
                        Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"1 2", std::nullopt},
                        Case{"3a", std::nullopt}, Case{"0x10", std::nullopt}, Case{"+-1", std::nullopt},
                        Case{"2147483648", std::nullopt}, Case{"1.5", std::nullopt}}) {
    EXPECT_EQ(ParseHintNumber(c.text), c.value) << "'" << c.text << "'";
  }
}

class LoadHintDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = core_testing::LoadCommonScene(t);
    ASSERT_NE(data, nullptr);
  }
  TestEngine t;
  CommonData* data = nullptr;
};

TEST_F(LoadHintDataTest, ReadsTheStageFileOfTheCurrentLanguage) {
  // Both languages have a file for stage 3, with five records in Korean and one in Japanese, so
  // the size alone tells which file was read.
  t.WriteAsset("Language/ko/Text/HintStage03.xml", testing_support::Fixture("hints/HintStage_sample.xml"));
  t.WriteAsset("Language/ja/Text/HintStage03.xml", "<r><HintData><m_CheckPoint>1</m_CheckPoint></HintData></r>");
  data->set_lang(CommonData::eLANG_LIST::HANGUL);
  data->LoadHintData(3);
  EXPECT_EQ(data->hint_list().size(), 5u);
  ASSERT_NE(data->GetHintData(1), nullptr);
  EXPECT_EQ(data->GetHintData(1)->m_Hint1, "Look under the rug.");
}

TEST_F(LoadHintDataTest, LookupTakesTheFirstRecordOfACheckpoint) {
  t.WriteAsset("Language/ja/Text/HintStage01.xml", testing_support::Fixture("hints/HintStage_sample.xml"));
  data->LoadHintData(1);
  // The sample has two records for checkpoint 2. The parser keeps both in document order, and the
  // lookup returns the earlier one.
  ASSERT_NE(data->GetHintData(2), nullptr);
  EXPECT_EQ(data->GetHintData(2)->m_Hint1, "First bold and plain.");
  EXPECT_EQ(data->GetHintData(4), nullptr) << "after the last checkpoint";
}

TEST_F(LoadHintDataTest, TextFileIsReadTooAndEachLoadReplacesTheList) {
  t.WriteAsset("Language/ja/Text/HintStage01.xml", testing_support::Fixture("hints/HintStage_sample.xml"));
  t.WriteAsset("Language/ja/Text/HintStage02.txt",
               "<r><HintData><m_CheckPoint>9</m_CheckPoint><m_Hint1>nine</m_Hint1></HintData></r>");
  data->LoadHintData(1);
  // The second file has one record, so a size of 1 and the loss of checkpoint 1 show that the five
  // records of stage 1 were replaced, not added to.
  data->LoadHintData(2);
  ASSERT_EQ(data->hint_list().size(), 1u);
  EXPECT_EQ(data->GetHintData(9)->m_Hint1, "nine");
  EXPECT_EQ(data->GetHintData(1), nullptr);
}

TEST_F(LoadHintDataTest, MissingFileIsAWarningAndLeavesNoHints) {
  t.WriteAsset("Language/ja/Text/HintStage01.xml", testing_support::Fixture("hints/HintStage_sample.xml"));
  // Fills the list first; otherwise an empty list after the failed load would not show that old
  // hints are cleared.
  data->LoadHintData(1);
  data->LoadHintData(4);
  EXPECT_TRUE(data->hint_list().empty());
  const auto warnings = t.LogLines(engine::LogLevel::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("Language/ja/Text/HintStage04"), std::string::npos) << warnings.back();
}

}  // namespace
