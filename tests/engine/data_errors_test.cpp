/*
 * Feeds broken scenes, templates and resource paths to the engine and checks that each is refused
 * with a message that tells a data author where and what the mistake is. Each test writes small
 * YAML assets into a TestEngine, loads or checks them, and searches the logged or returned error
 * for key phrases rather than comparing it whole. Later tests cover input that could make loading
 * run away: templates that include themselves, very deep nesting, and small files that expand to
 * huge numbers of objects.
 */
#include <gtest/gtest.h>

#include "engine/data/data_check.h"
#include "engine/data/yaml_data.h"
#include "engine/scene/object_template.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using testing_support::TestEngine;

namespace {

// One row of the table: a scene text and the error it must cause. Adding a row is enough to cover
// another mistake, as a single test runs them all.
struct BrokenScene {
  // Shown in the trace when a row fails, as all rows share the same asset name.
  const char* name;
  const char* yaml;
  // Counted from 1 within the yaml text; 0 means that the row leaves the line unchecked, as the
  // syntax row does.
  int line;
  // Only a part of the logged message, so a row can pin the wording that matters and leave out the
  // rest.
  const char* message;
};

// Each broken scene must fail to load with one clear message at the right line.
const BrokenScene kBroken[] = {
    {"syntax", "objects:\n  - name: [unclosed\n", 0, "bad YAML"},
    {"comma first, which hangs the YAML parser", "# rooms\n, objects: []\n", 2, "a line cannot start with ','"},
    {"unknown component", "objects:\n  - name: A\n    components: [{type: Recorderr}]\n", 3,
     "unknown component 'Recorderr'; did you mean 'Recorder'?"},
    {"unknown field", "objects:\n  - name: A\n    components:\n      - {type: Recorder, m_Lable: x}\n", 4,
     "unknown field 'm_Lable' on Recorder at /A; did you mean 'm_Label'?"},
    {"wrong kind", "objects:\n  - name: A\n    components:\n      - type: Recorder\n        m_Count: many\n", 5,
     "expected a whole number, got 'many'"},
    {"dangling reference", "objects:\n  - name: A\n    components:\n      - {type: Recorder, m_Target: /Nope}\n", 4,
     "no object at '/Nope'"},
    {"missing template", "objects:\n  - template: Prefabs/Missing\n", 2, "Prefabs/Missing"},
    {"unknown operation",
     "objects:\n  - name: A\n    components:\n      - type: Recorder\n"
     "        m_Events: [{call: \"/A#Recorder.Pok\"}]\n",
     5, "unknown operation 'Pok' on Recorder; did you mean 'Poke'?"},
    {"argument kind",
     "objects:\n  - name: A\n    components:\n      - type: Recorder\n"
     "        m_Events: [{call: \"/A#Recorder.SetFlag\", arg: 3}]\n",
     5, "expected true or false"},
    {"missing component on target",
     "objects:\n  - name: A\n    components:\n      - {type: Recorder, m_Peer: /B}\n"
     "  - name: B\n",
     4, "object '/B' has no component Recorder"},
    {"object key", "objects:\n  - name: A\n    compnents: []\n", 3, "unknown object key 'compnents'"},
    {"object key twice", "objects:\n  - name: A\n    active: false\n    active: true\n", 4,
     "the key 'active' is written twice"},
    {"field twice",
     "objects:\n  - name: A\n    components:\n      - type: Recorder\n        m_Count: 1\n"
     "        m_Count: 2\n",
     6, "the key 'm_Count' is written twice"},
    {"unknown field deep down",
     "objects:\n  - name: Room\n    children:\n      - name: Main\n        children:\n"
     "          - {name: Tail, components: [{type: Recorder, m_Lable: x}]}\n",
     6, "unknown field 'm_Lable' on Recorder at /Room/Main/Tail"},
    {"misspelt absolute path",
     "objects:\n  - name: Room\n    components:\n      - {type: Recorder, m_Target: /Room/Bxo}\n"
     "    children: [{name: Box}]\n",
     4, "no object at '/Room/Bxo': no object 'Bxo' there; did you mean 'Box'?"},
    {"misspelt root", "objects:\n  - name: Room\n    components: [{type: Recorder, m_Target: /Rom}]\n", 3,
     "did you mean 'Room'?"},
    {"misspelt relative path",
     "objects:\n  - name: Room\n    children:\n      - name: A\n        components:\n"
     "          - {type: Recorder, m_Target: ../Bx/Lid}\n      - name: Box\n",
     6, "no object at '../Bx/Lid' (/Room/Bx/Lid): no object 'Bx' there; did you mean 'Box'?"},
    {"relative path above the top",
     "objects:\n  - name: A\n    components:\n      - {type: Recorder, m_Target: ../../B}\n", 4,
     "no object at '../../B' (/B): '..' leads above the top"},
    {"relative call to a missing child",
     "objects:\n  - name: A\n    components:\n      - type: Recorder\n"
     "        m_Events: [{call: \"./Kid#Recorder.Poke\"}]\n",
     5, "no object at './Kid' (/A/Kid)"},
    {"key of a call",
     "objects:\n  - name: A\n    components:\n      - type: Recorder\n"
     "        m_Events: [{call: \"#Recorder.SetCount\", agr: 3}]\n",
     5, "unknown key 'agr' of a call (call, arg); did you mean 'arg'?"},
    {"override of a misspelt child",
     "objects:\n  - name: A\n    children: [{name: Box}]\n"
     "    set: {\"Bx#Recorder.m_Count\": 1}\n",
     4, "no child 'Bx' in /A; did you mean 'Box'?"},
    // Numbers: only finite decimals that fit the field, never wrapped or rounded to infinity.
    {"nan", "objects:\n  - name: A\n    components: [{type: Recorder, m_Speed: nan}]\n", 3,
     "expected a finite decimal number, got 'nan'"},
    {"inf", "objects:\n  - name: A\n    components: [{type: Recorder, m_Speed: -inf}]\n", 3,
     "expected a finite decimal number, got '-inf'"},
    {"beyond a double", "objects:\n  - name: A\n    components: [{type: Recorder, m_Speed: 1e400}]\n", 3,
     "expected a finite decimal number, got '1e400'"},
    {"beyond a float", "objects:\n  - name: A\n    components: [{type: Recorder, m_Speed: 1e300}]\n", 3,
     "expected a finite decimal number, got '1e300'"},
    {"hex float", "objects:\n  - name: A\n    components: [{type: Recorder, m_Speed: 0x1p3}]\n", 3,
     "expected a finite decimal number, got '0x1p3'"},
    {"nan in a vector", "objects:\n  - name: A\n    position: [0, nan]\n", 3, "got 'nan'"},
    {"nan slider", "objects:\n  - name: A\n    components: [{type: Slider, value: nan}]\n", 3, "got 'nan'"},
    {"whole number wraps",
     "objects:\n  - name: A\n    components: [{type: SpriteRenderer, sortingOrder: 4294967297}]\n", 3,
     "the whole number 4294967297 lies outside -2147483648 to 2147483647"},
    {"negative collider size", "objects:\n  - name: A\n    components: [{type: BoxCollider2D, size: [-1, 2]}]\n", 3,
     "a size cannot be negative"},
    {"negative radius", "objects:\n  - name: A\n    components: [{type: CircleCollider2D, radius: -0.5}]\n", 3,
     "a size cannot be negative"},
    {"event argument wraps",
     "objects:\n  - name: A\n    components:\n      - type: Recorder\n"
     "        m_Events: [{call: \"/A#Recorder.SetCount\", arg: 4294967297}]\n",
     5, "lies outside"},
};

// Goes through the normal scene load, so it covers the log as well as the checks behind it. A
// refused scene must also leave no active scene, not one holding the objects read before the
// mistake.
TEST(DataErrorsTest, BrokenScenesReportFileLineAndFieldAndLoadNothing) {
  for (const auto& c : kBroken) {
    SCOPED_TRACE(c.name);
    // A new engine for each row keeps the log and the assets of earlier rows out of this one.
    TestEngine t;
    t.WriteAsset("Scenes/Bad.yaml", c.yaml);
    EXPECT_EQ(t.Load("Bad"), nullptr);
    auto errors = t.LogLines(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // Only the first error is judged: a mistake may cause follow-up errors, but the one that
    // explains it has to come first.
    const std::string& first = errors.front();
    EXPECT_NE(first.find("Bad.yaml"), std::string::npos) << first;
    if (c.line > 0) {
      EXPECT_NE(first.find("Bad.yaml:" + std::to_string(c.line) + ":"), std::string::npos) << first;
    }
    EXPECT_NE(first.find(c.message), std::string::npos) << first;
    EXPECT_EQ(t.engine().scenes().active_scene(), nullptr);
  }
}

// The path joins the object's place in the tree, '#', the component, '.', and the field, the same
// form that the scenes use for overrides and calls. The nested Box shows that the parents are
// included.
TEST(DataErrorsTest, FieldPathNamesTheObjectComponentAndField) {
  TestEngine t;
  t.WriteAsset("Scenes/Bad.yaml",
               "objects:\n  - name: Room\n    children:\n      - name: Box\n        components:\n"
               "          - {type: Recorder, m_Speed: fast}\n");
  EXPECT_EQ(t.Load("Bad"), nullptr);
  auto errors = t.LogLines(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("/Room/Box#Recorder.m_Speed"), std::string::npos) << errors.front();
}

// Three unrelated mistakes in one scene, a wrong kind of value, an unknown component and a
// reference to nothing, must give three errors from a single check. Stopping at the first would
// give 1.
TEST(DataErrorsTest, AllErrorsOfAFileAreCollected) {
  TestEngine t;
  t.WriteAsset("Scenes/Bad.yaml",
               "objects:\n  - name: A\n    components:\n      - {type: Recorder, m_Count: x}\n"
               "      - {type: Nope}\n      - {type: Recorder, m_Target: /Gone}\n");
  // Set by the check to the number of data files it looked at, here the one scene.
  int files = 0;
  auto errors = engine::CheckAllData(t.engine().resources(), &files);
  EXPECT_EQ(files, 1);
  EXPECT_EQ(errors.size(), 3u);
}

// The build list is checked when the engine starts, before any scene is asked for by name. The
// error points at the entry itself, the third line of the list, and not at the list as a whole.
TEST(DataErrorsTest, BuildListNamingAMissingSceneIsAnError) {
  TestEngine t;
  t.WriteAsset("Scenes/build_list.yaml", "scenes:\n  - Home\n  - Stage01\n");
  // Home has to exist so that Stage01 is the only missing scene and the count of exactly one error
  // holds.
  t.WriteAsset("Scenes/Home.yaml", "objects: []\n");
  engine::DataErrors errors;
  EXPECT_FALSE(t.engine().Start(&errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 3);
  EXPECT_NE(errors[0].message.find("missing scene 'Stage01'"), std::string::npos);
}

// Covers a path that starts by climbing, an absolute one, one that climbs out halfway and one with
// a drive letter. Each must give both a null result and a reason.
TEST(DataErrorsTest, ResourcePathsOutsideTheAssetsAreRefused) {
  TestEngine t;
  t.WriteAsset("Prefabs/Ok.yaml", "name: Ok\n");
  for (const char* path : {"../Prefabs/Ok", "/etc/passwd", "Prefabs/../../x", "C:\\Windows\\x"}) {
    std::string error;
    EXPECT_EQ(t.engine().resources().Load<engine::ObjectTemplate>(path, &error), nullptr) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
  std::string error;
  // A backslash is accepted as a separator when the path stays inside the assets, so the drive
  // path above is not refused merely for its backslashes.
  EXPECT_NE(t.engine().resources().Load<engine::ObjectTemplate>("Prefabs\\Ok", &error), nullptr) << error;
}

// The hint names the one part of the path that is wrong, whether file or folder: with
// Prefabs/Rom/BackStrip it suggests 'Room', even though the file name after it is spelt correctly.
TEST(DataErrorsTest, MisspeltTemplateAndPicturePathsNameTheNearestFile) {
  TestEngine t;
  t.WriteAsset("Prefabs/Room/BackStrip.yaml", "name: BackStrip\n");
  // An empty file will do, because the picture is only looked up by name here and never decoded.
  t.WriteAsset("Art/key_room.png", "");
  for (auto [path, hint] : {std::pair{"Prefabs/Room/BakStrip", "did you mean 'BackStrip'?"},
                            std::pair{"Prefabs/Rom/BackStrip", "did you mean 'Room'?"}}) {
    std::string error;
    EXPECT_EQ(t.engine().resources().Load<engine::ObjectTemplate>(path, &error), nullptr) << path;
    EXPECT_NE(error.find(hint), std::string::npos) << error;
  }
  std::string error;
  // The locator gets the path without its extension and the extensions to try, and its hint leaves
  // the extension out too.
  EXPECT_FALSE(t.engine().resources().locator().Find("Art/key_rom", {".png"}, &error));
  EXPECT_NE(error.find("did you mean 'key_room'?"), std::string::npos) << error;
}

// The template is its own child, so following the reference without a check would never end. That
// the test returns at all is part of what it shows.
TEST(DataErrorsTest, ATemplateThatIncludesItselfIsAnErrorNotALoop) {
  TestEngine t;
  t.WriteAsset("Prefabs/Loop.yaml", "name: Loop\nchildren:\n  - template: Prefabs/Loop\n");
  std::string error;
  EXPECT_EQ(t.engine().resources().Load<engine::ObjectTemplate>("Prefabs/Loop", &error), nullptr);
  EXPECT_NE(error.find("includes itself"), std::string::npos) << error;
}

}  // namespace

namespace {

// Each mapping is looked at once, a shared one too, and the errors keep the text's order
// whatever the nesting.
TEST(DataErrorsTest, KeysWrittenTwiceAreFoundInTextOrderAndASharedMappingOnce) {
  const std::string text =
      "a: &shared {x: 1, x: 2}\n"
      "b:\n"
      "  c: [{k: 1, k: 2}]\n"
      "  c: 2\n"
      "d: [*shared, *shared]\n"
      "a: 3\n";
  engine::DataErrors errors;
  // A repeated key does not make parsing itself fail: the result is still usable and the mistakes
  // are only found in errors, so callers have to look at both.
  ASSERT_TRUE(engine::ParseYaml(text, "dup.yaml", &errors));
  std::vector<std::string> found;
  // Line and column go into the compared string, so position, wording and order are all checked at
  // once.
  for (const auto& e : errors) found.push_back(std::to_string(e.line) + ":" + std::to_string(e.column) + " " + e.message);
  EXPECT_EQ(found, (std::vector<std::string>{"1:19 the key 'x' is written twice in this mapping",
                                             "3:14 the key 'k' is written twice in this mapping",
                                             "4:3 the key 'c' is written twice in this mapping",
                                             "6:1 the key 'a' is written twice in this mapping"}));
}

// The loop closes only at the second step, A to B and back to A, so comparing a template with its
// direct parent would miss it. Both files must appear in the chain, each followed by an arrow to
// the next.
TEST(DataErrorsTest, TemplatesIncludingEachOtherNameTheChain) {
  TestEngine t;
  t.WriteAsset("Prefabs/A.yaml", "name: A\nchildren:\n  - template: Prefabs/B\n");
  t.WriteAsset("Prefabs/B.yaml", "name: B\nchildren:\n  - template: Prefabs/A\n");
  std::string error;
  EXPECT_EQ(t.engine().resources().Load<engine::ObjectTemplate>("Prefabs/A", &error), nullptr);
  EXPECT_NE(error.find("includes itself: "), std::string::npos) << error;
  EXPECT_NE(error.find("A.yaml -> "), std::string::npos) << error;
  EXPECT_NE(error.find("B.yaml -> "), std::string::npos) << error;
}

TEST(DataErrorsTest, TemplateNestingIsLimitedAndTheChainIsReported) {
  TestEngine t;
  // Far beyond the limit of 32, so a chain printed in full would be easy to tell from one that
  // stops in time.
  const int kLevels = 400;
  for (int i = 0; i < kLevels; ++i) {
    t.WriteAsset("Prefabs/L" + std::to_string(i) + ".yaml",
                 "name: L\nchildren:\n  - template: Prefabs/L" + std::to_string(i + 1) + "\n");
  }
  // The last template is a plain leaf. The chain thus has no loop and no missing file, and its
  // depth is the only thing left to fail on.
  t.WriteAsset("Prefabs/L" + std::to_string(kLevels) + ".yaml", "name: Leaf\n");
  std::string error;
  EXPECT_EQ(t.engine().resources().Load<engine::ObjectTemplate>("Prefabs/L0", &error), nullptr);
  EXPECT_NE(error.find("templates nest deeper than 32: "), std::string::npos) << error.substr(0, 2000);
  EXPECT_NE(error.find("L0.yaml -> "), std::string::npos);
  // L0 to L31 are the 32 levels that are allowed, and all the files past L32 must stay out of the
  // message.
  EXPECT_NE(error.find("L31.yaml -> "), std::string::npos);
  EXPECT_EQ(error.find("L33.yaml"), std::string::npos) << "the chain stops at the limit";
}

// The same growth is tried in two ways, by YAML aliases within one file and by templates across
// files. Both are only seven levels deep, well under the nesting limit, so it must be the count of
// objects that stops them.
TEST(DataErrorsTest, AnAliasBombOrATemplateFanOutStopsAtTheObjectLimit) {
  // Ten objects per level: a million objects at level six without the limit.
  std::string bomb = "objects:\n  - &l0 {name: x}\n";
  // Each level is one object with ten copies of the level below: 1, 11, 111, 1111, 11111 and so
  // on. The scene lists every level, so levels 0 to 4 add up to 12345 objects and level 5, with
  // 111111 more, passes 20000.
  for (int level = 1; level <= 6; ++level) {
    bomb += "  - &l" + std::to_string(level) + " {name: x, children: [";
    // Only the first alias goes without a comma, which gives [*l0, *l0, ...] for level 1.
    for (int i = 0; i < 10; ++i) bomb += (i ? ", *l" : "*l") + std::to_string(level - 1);
    bomb += "]}\n";
  }
  for (const char* scene : {"Bomb", "FanOut"}) {
    SCOPED_TRACE(scene);
    TestEngine t;
    t.WriteAsset("Scenes/Bomb.yaml", bomb);
    t.WriteAsset("Prefabs/F0.yaml", "name: F\n");
    // F6 alone would expand to 1111111 objects, although each file holds just ten references.
    for (int level = 1; level <= 6; ++level) {
      std::string entry = "name: F\nchildren:\n";
      for (int i = 0; i < 10; ++i) entry += "  - template: Prefabs/F" + std::to_string(level - 1) + "\n";
      t.WriteAsset("Prefabs/F" + std::to_string(level) + ".yaml", entry);
    }
    t.WriteAsset("Scenes/FanOut.yaml", "objects:\n  - template: Prefabs/F6\n");
    EXPECT_EQ(t.Load(scene), nullptr);
    auto errors = t.LogLines(engine::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("more than 20000 objects in one file"), std::string::npos) << errors.front();
  }
}

}  // namespace
