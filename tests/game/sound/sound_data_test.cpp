/*
 * Creates the shipped common object in an empty scene and asks its sound manager for an effect by
 * number, an effect by name and a music track, which shows that the shipped lists hold what the
 * code asks for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene/object_template.h"
#include "game/sound/sound_manager.h"
#include "tests/support/test_engine.h"

namespace {

// The shipped common object, from the game's own data and the sounds the build makes.
TEST(SoundDataTest, CommonObjectCarriesTheSoundManagerWithTheItemSoundFirst) {
  testing_support::TestEngine t({540, 960}, /*game_assets=*/true);
  engine::Engine& engine = t.engine();
  engine.scenes().CreateScene("Home");

  std::string error;
  auto common = engine.resources().Load<engine::ObjectTemplate>("Prefabs/CommonData", &error);
  ASSERT_TRUE(common) << error;
  auto* manager = engine.scenes().Instantiate(*common->root())->GetComponent<SoundManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_EQ(engine.audio().master_volume(), 1) << "m_DefaultVolume 0 would silence the game";

  // The number is a place in the manager's effect list, so reordering that list in the data would
  // change which sound plays here.
  std::shared_ptr<SoundPlayer> item = manager->PlaySE(SoundManager::GET_ITEM, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->source()->clip()->name(), "se_get_item");
  EXPECT_NE(manager->PlaySE("se_tap", 0), nullptr);
  manager->PlayBGM("bgm_demo", 0, true);
  EXPECT_TRUE(manager->IsPlayBGM());
}

}  // namespace
