/*
 * Tests object templates: trees of objects read from YAML and copied into a scene. Components hold
 * references to other objects as paths, and copying must point these at the matching objects of
 * the copy instead of the original. Copies are made in code from a template or a live object, and
 * by scene files that may also override single fields. Recorder components expose the resolved
 * references and log their hooks to a shared journal.
 */
#include <gtest/gtest.h>

#include "engine/scene/object_template.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using testing_support::TestEngine;

namespace {

constexpr const char* kBarTemplate = R"(
name: Bar
components:
  - type: Recorder
    m_Label: bar
    m_Target: /Bar/Strip/Icon
    m_Peer: /Bar/Strip#Recorder
    m_List: [/Bar/Strip, /Bar]
    m_Events: [{call: "/Bar/Strip#Recorder.SetCount", arg: 3}]
children:
  - name: Strip
    components: [{type: Recorder, m_Label: strip}]
    children:
      - name: Icon
        active: false
)";

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal is shared between tests, so lines left by an earlier one would spoil the count
    // of create hooks.
    testing_support::Journal().clear();
    t.WriteAsset("Prefabs/Bar.yaml", kBarTemplate);
  }
  TestEngine t;
};

// Makes two copies, one at the top level and one under another object. Expected targets are looked
// up with FindChild from each copy, because both copies hold objects of the same names and a
// search by path could not prove which copy a reference belongs to.
TEST_F(TemplateTest, CopiesPointAtTheirOwnObjectsAndTheTemplateStaysUntouched) {
  t.WriteAsset("Scenes/S.yaml", "objects: [{name: Outside}]\n");
  ASSERT_TRUE(t.Load("S"));
  std::string error;
  auto bar = t.engine().resources().Load<engine::ObjectTemplate>("Prefabs/Bar", &error);
  ASSERT_TRUE(bar) << error;
  auto& scenes = t.engine().scenes();
  engine::GameObject* first = scenes.Instantiate(*bar->root());
  engine::GameObject* second = scenes.Instantiate(*bar->root(), scenes.FindPath("/Outside"));

  for (engine::GameObject* copy : {first, second}) {
    auto* r = copy->GetComponent<Recorder>();
    EXPECT_EQ(r->m_Target.get(), copy->FindChild("Strip/Icon"));
    EXPECT_EQ(r->m_Peer.get(), copy->FindChild("Strip")->GetComponent<Recorder>());
    // ASSERT stops the test here, so the indexing below never reads past a short list.
    ASSERT_EQ(r->m_List.size(), 2u);
    EXPECT_EQ(r->m_List[0].get(), copy->FindChild("Strip"));
    EXPECT_EQ(r->m_List[1].get(), copy);
    ASSERT_EQ(r->m_Events.size(), 1u);
    EXPECT_EQ(r->m_Events.calls[0].component.get(), copy->FindChild("Strip")->GetComponent<Recorder>());
    // Being inactive is part of the copied data.
    EXPECT_FALSE(copy->FindChild("Strip/Icon")->active_self());
  }
  EXPECT_EQ(second->parent(), scenes.FindPath("/Outside"));
  // Instantiating must not rewrite the source, or the next copy would start from references into
  // the previous one.
  auto* proto = bar->root()->GetComponent<Recorder>();
  EXPECT_EQ(proto->m_Target.get(), bar->root()->FindChild("Strip/Icon")) << "the template keeps its own references";
  EXPECT_FALSE(bar->root()->active_in_hierarchy()) << "a template is never live";
  auto& journal = testing_support::Journal();
  // The template's root carries the same label, so a hook run on it would raise the count to 3.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "bar:create"), 2) << "only the copies run hooks";
}

TEST_F(TemplateTest, SceneInstancesTakeOverrides) {
  // A key in the set block names a child path, a component type and a field. With no path before
  // '#', it means the root of the instance. Other is declared after the instance that refers to
  // it, so references must resolve regardless of the order in the file.
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - template: Prefabs/Bar
    name: MyBar
    position: [1, 2]
    set:
      "#Recorder.m_Label": mine
      "Strip#Recorder.m_Count": 7
      "Strip#Recorder.m_Target": /Other
  - name: Other
)");
  ASSERT_TRUE(t.Load("S"));
  auto& scenes = t.engine().scenes();
  engine::GameObject* bar = scenes.FindPath("/MyBar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->GetComponent<Recorder>()->m_Label, "mine");
  // A position of two numbers leaves z at 0.
  EXPECT_EQ(bar->position(), (engine::Vec3{1, 2, 0}));
  auto* strip = scenes.FindPath("/MyBar/Strip")->GetComponent<Recorder>();
  EXPECT_EQ(strip->m_Count, 7);
  EXPECT_EQ(strip->m_Target.get(), scenes.FindPath("/Other"));
  // The template spells this path /Bar/Strip/Icon, yet it must still lead to the instance's own
  // Icon after the root is renamed to MyBar.
  EXPECT_EQ(bar->GetComponent<Recorder>()->m_Target.get(), scenes.FindPath("/MyBar/Strip/Icon"));
}

TEST_F(TemplateTest, LiveObjectsCopyWithTheirCurrentData) {
  t.WriteAsset("Scenes/S.yaml", "objects: [{template: Prefabs/Bar}]\n");
  ASSERT_TRUE(t.Load("S"));
  auto& scenes = t.engine().scenes();
  engine::GameObject* bar = scenes.FindPath("/Bar");
  bar->GetComponent<Recorder>()->m_Count = 42;
  bar->set_local_position({3, 4, 5});
  // The source here is a live object, so the copy must take the values changed since loading,
  // while its references move to its own children.
  engine::GameObject* copy = scenes.Instantiate(*bar);
  EXPECT_EQ(copy->GetComponent<Recorder>()->m_Count, 42);
  EXPECT_EQ(copy->local_position(), (engine::Vec3{3, 4, 5}));
  EXPECT_EQ(copy->GetComponent<Recorder>()->m_Target.get(), copy->FindChild("Strip/Icon"));
}

// A strip that leads back to a view it is told about, and taps itself.
constexpr const char* kStripTemplate = R"(
name: Strip
components:
  - type: Recorder
    m_Label: strip
    m_Target: ./Icon
    m_Peer: "#Recorder"
    m_Events: [{call: "#Recorder.SetCount", arg: 1}, {call: "./Icon#GameObject.SetActive", arg: true}]
children:
  - name: Icon
    active: false
    components: [{type: Recorder, m_Label: icon, m_Target: .., m_List: [../Icon, .]}]
)";

TEST_F(TemplateTest, RelativePathsStartAtTheObjectTheFieldIsOn) {
  t.WriteAsset("Prefabs/Strip.yaml", kStripTemplate);
  // Relative paths climb like folder paths. From /Room/Close/Back, ../../Main goes up to Close,
  // then to Room, then down to Main. From its Icon, ../../Back goes up to Back, then to Close, and
  // down to Back again.
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: Room
    children:
      - name: Main
        components: [{type: Recorder, m_Label: main, m_Target: ../Close/Back, m_List: [/Room/Close, ./Lamp]}]
        children: [{name: Lamp}]
      - name: Close
        children:
          - template: Prefabs/Strip
            name: Back
            set: {"#Recorder.m_Target": ../../Main, "Icon#Recorder.m_List": [../../Back]}
)");
  ASSERT_TRUE(t.Load("S"));
  auto& scenes = t.engine().scenes();
  engine::GameObject* main = scenes.FindPath("/Room/Main");
  engine::GameObject* back = scenes.FindPath("/Room/Close/Back");
  ASSERT_TRUE(main && back);
  auto* strip = back->GetComponent<Recorder>();
  auto* icon = back->FindChild("Icon")->GetComponent<Recorder>();
  EXPECT_EQ(main->GetComponent<Recorder>()->m_Target.get(), back);
  EXPECT_EQ(main->GetComponent<Recorder>()->m_List[1].get(), scenes.FindPath("/Room/Main/Lamp"));
  EXPECT_EQ(strip->m_Target.get(), main) << "an override's path starts at the object it sets";
  EXPECT_EQ(strip->m_Peer.get(), strip) << "'#Type' is the object itself";
  EXPECT_EQ(icon->m_Target.get(), back) << "'..' is the parent, in the copy";
  // The template lists two entries and the override one, so a size of 1 shows that the override
  // replaces the list and does not add to it.
  ASSERT_EQ(icon->m_List.size(), 1u);
  EXPECT_EQ(icon->m_List[0].get(), back->parent()->FindChild("Back"));
  ASSERT_EQ(strip->m_Events.size(), 2u);
  EXPECT_EQ(strip->m_Events.calls[0].component.get(), strip);
  // A call on GameObject keeps the object itself as its target, where the call before it keeps a
  // component.
  EXPECT_EQ(strip->m_Events.calls[1].object.get(), back->FindChild("Icon"));
}

}  // namespace
