/*
 * Tests what happens when a scene change cannot be carried out. A test asks the scene manager for
 * a scene by name or by index in the build list, runs a frame, then looks at the active scene, the
 * error log and the names passed to the failure handler. A failed request must leave the old scene
 * in place, and later requests must still work.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_engine.h"

namespace {

using testing_support::TestEngine;

// A home scene with a second scene beside it in the build list, and a broken third one.
class SceneManagerFailureTest : public ::testing::Test {
 protected:
  // Broken exists as a file but is not in the build list, where Home is 0 and Stage01 is 1. The
  // handler is set after Home has loaded, so failed collects what the tests themselves ask for.
  void SetUp() override {
    t.WriteAsset("Scenes/Home.yaml", "objects: [{name: Lamp}]\n");
    t.WriteAsset("Scenes/Stage01.yaml", "objects: [{name: Stage}]\n");
    t.WriteAsset("Scenes/Broken.yaml", "objects: [{name: Box, components: [{type: NoSuchThing}]}]\n");
    t.engine().scenes().set_build_list({"Home", "Stage01"});
    ASSERT_TRUE(t.Load("Home"));
    t.engine().scenes().set_load_failure_handler([this](const std::string& scene) { failed.push_back(scene); });
  }
  size_t Errors() const { return t.LogLines(engine::LogLevel::Error).size(); }

  TestEngine t;
  std::vector<std::string> failed;
};

TEST_F(SceneManagerFailureTest, KnowsWhichScenesCanBeLoaded) {
  auto& scenes = t.engine().scenes();
  EXPECT_TRUE(scenes.CanLoad("Stage01"));
  EXPECT_TRUE(scenes.CanLoad("Broken")) << "its errors show only when it is loaded";
  EXPECT_FALSE(scenes.CanLoad("Stage02"));
  EXPECT_FALSE(scenes.CanLoad(""));
  EXPECT_EQ(Errors(), 0u) << "asking logs nothing";
}

TEST_F(SceneManagerFailureTest, AFailedChangeKeepsTheCurrentSceneAndLogsItsReasonOnce) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneManager&)> request;
    const char* reported;
  };
  // Index 2 is one past the two entries of the build list. With no name to give, the handler gets
  // the index as "#2".
  const std::vector<Case> cases = {
      {"missing file", [](auto& s) { s.LoadScene("Stage02"); }, "Stage02"},
      {"beyond the build list", [](auto& s) { s.LoadScene(2); }, "#2"},
      {"data errors", [](auto& s) { s.LoadScene("Broken"); }, "Broken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failed.clear();
    const size_t errors_before = Errors();
    for (int attempt = 0; attempt < 3; ++attempt) {
      c.request(t.engine().scenes());
      // The outcome is read after a frame has run, not straight after the request.
      t.Frames(1);
    }
    EXPECT_EQ(failed, (std::vector<std::string>(3, c.reported))) << "every attempt is reported";
    EXPECT_GT(Errors(), errors_before);
    const size_t errors_after_first = Errors();
    c.request(t.engine().scenes());
    t.Frames(1);
    EXPECT_EQ(Errors(), errors_after_first) << "the reason is logged once";
    ASSERT_NE(t.engine().scenes().active_scene(), nullptr);
    EXPECT_EQ(t.engine().scenes().active_scene()->name(), "Home");
    // Finding Lamp shows that the objects of Home survived, not just the scene's name.
    EXPECT_NE(t.engine().scenes().Find("/Lamp"), nullptr) << "the current scene keeps working";
  }

  t.engine().scenes().LoadScene(1);
  t.Frames(1);
  EXPECT_EQ(t.engine().scenes().active_scene()->name(), "Stage01") << "a scene that exists still loads";
}

}  // namespace
