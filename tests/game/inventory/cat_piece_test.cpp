/*
 * Checks the cat piece counter of the inventory bar: its digits, the pieces laid on the silhouette
 * and the effects around them. Adding a piece item to the bar starts a PieceGetEvent, whose
 * animation later raises the count and places the picture; the last piece also starts the
 * all-pieces effect. Some tests call the counter directly and so skip the effect. Time passes only
 * through the Seconds calls, which makes the moments of counting and removal testable.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/inventory/num_tex.h"
#include "game/inventory/piece_get_event.h"
#include "tests/game/inventory/inventory_world.h"

using inventory_testing::InventoryWorld;
using Strings = std::vector<std::string>;

namespace {

class CatPieceTest : public ::testing::Test {
 protected:
  std::string Digit(const std::string& name) {
    auto* picture = w.Object("/InventoryBar/CatPiece/" + name)->GetComponent<engine::SpriteRenderer>();
    return picture->sprite ? picture->sprite->path : "";
  }
  // The pictures of the pieces on the silhouette, in the order they were put there.
  Strings Pieces() {
    Strings sprites;
    for (engine::GameObject* piece : w.Object("/InventoryBar/CatPiece/CatBase")->children()) {
      sprites.push_back(piece->GetComponent<engine::SpriteRenderer>()->sprite->path);
    }
    return sprites;
  }
  std::vector<PieceGetEvent*> Effects() { return w.t.engine().scenes().FindObjectsOfType<PieceGetEvent>(); }
  size_t AllPieceEffects() {
    size_t count = 0;
    // The comparison adds 1 or 0, so this counts the children with that name and would show an
    // effect started twice.
    for (engine::GameObject* child : w.counter().game_object().children()) count += child->name() == "AllPieceGetEffect";
    return count;
  }
  // Item names count from 1 but pictures from 0: picking up CAT_PIECE1 places cat_piece_0.
  void PickUp(int number) {
    const std::string name = "Piece" + std::to_string(number);
    w.WriteItem(name, "CAT_PIECE" + std::to_string(number));
    w.Add(name, false);
  }

  InventoryWorld w;
};

TEST(CatPieceStageTest, TheFourthPieceHasItsOwnPictureOnlyOnAFivePieceStage) {
  struct Case {
    int max;
    std::string fourth;
  };
  for (const Case& c : {Case{5, "Art/Inventory/cat_piece_3_of_5"}, Case{4, "Art/Inventory/cat_piece_3"}}) {
    InventoryWorld world;
    // The maximum has to be set before the piece is added, because it decides which picture the
    // piece gets. Index 3 is the fourth piece, and a new world for each case keeps the silhouette
    // free of earlier pieces.
    world.counter().SetMax(c.max);
    world.counter().Add(3);
    auto pieces = world.Object("/InventoryBar/CatPiece/CatBase")->children();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->GetComponent<engine::SpriteRenderer>()->sprite->path, c.fourth) << c.max << " pieces";
  }
}

TEST_F(CatPieceTest, APieceSitsOnTheSilhouetteInFrontOfIt) {
  w.counter().Add(1);
  engine::GameObject* piece = w.Object("/InventoryBar/CatPiece/CatBase")->child(0);
  engine::GameObject* base = w.Object("/InventoryBar/CatPiece/CatBase");
  EXPECT_NEAR(piece->position().x, base->position().x, 1e-4) << "the template is placed on the silhouette";
  EXPECT_NEAR(piece->position().y, base->position().y, 1e-4);
  // Only the depth is checked relative to the silhouette, as the small negative offset is what
  // puts the piece in front of it.
  EXPECT_FLOAT_EQ(piece->local_position().z, -0.2f);
  EXPECT_EQ(Digit("NowNum"), "Art/Inventory/num_1");
}

TEST_F(CatPieceTest, PickedUpPiecesCountThroughTheirEffectAndTheLastStartsTheAllPiecesEffectOnce) {
  w.bar().SetPieceMax(3);
  EXPECT_EQ(Digit("MaxNum"), "Art/Inventory/num_3");
  EXPECT_EQ(Digit("NowNum"), "Art/Inventory/num_0");

  PickUp(1);
  EXPECT_EQ(w.counter().m_NowNum, 0) << "counted by the effect's animation, not at once";
  ASSERT_EQ(Effects().size(), 1u);
  // Long enough for the animation to reach its counting step but not the removal, which comes a
  // second after it; the next wait of 1.1 seconds covers that.
  w.Seconds(0.6f);
  EXPECT_EQ(w.counter().m_NowNum, 1);
  EXPECT_EQ(Digit("NowNum"), "Art/Inventory/num_1");
  w.Seconds(1.1f);
  EXPECT_TRUE(Effects().empty()) << "the effect removes itself a second after counting";

  // Two effects now run side by side and both count within the same wait, taking the counter from
  // 1 to 3. The all-pieces effect must still start just once.
  PickUp(2);
  PickUp(3);
  w.Seconds(0.6f);
  EXPECT_EQ(w.counter().m_NowNum, 3);
  EXPECT_TRUE(w.bar().IsGetAllCatPiece());
  EXPECT_EQ(AllPieceEffects(), 1u);
  EXPECT_EQ(Pieces(), (Strings{"Art/Inventory/cat_piece_0", "Art/Inventory/cat_piece_1", "Art/Inventory/cat_piece_2"}));
  w.Seconds(1.5f);
  EXPECT_EQ(AllPieceEffects(), 1u) << "the all-pieces effect stays";
  // Piece items feed the counter only, so they leave the bar's slots free for ordinary items.
  EXPECT_EQ(w.bar().GetItemDataNum(), 0) << "no piece took a slot";
}

TEST_F(CatPieceTest, LastOnePieceAndAllPiecesFollowTheCount) {
  struct Case {
    int max;
    int now;
    bool last1;
    bool all;
  };
  for (const Case& c : {Case{3, 2, true, false}, Case{3, 3, false, true}, Case{3, 0, false, false},
                        Case{0, 0, false, true}}) {
    // The fields are set directly, as both answers depend on nothing but these two numbers. One is
    // missing at 2 of 3; all are there when they are equal, which makes 0 of 0 complete as well.
    w.counter().m_Max = c.max;
    w.counter().m_NowNum = c.now;
    EXPECT_EQ(w.counter().IsGetLast1Piece(), c.last1) << c.now << " of " << c.max;
    EXPECT_EQ(w.counter().IsGetAllPiece(), c.all) << c.now << " of " << c.max;
  }
}

TEST_F(CatPieceTest, SetNumMaxPutsEveryPieceOfTheStageInOrder) {
  w.bar().SetPieceMax(4);
  // Fills in pieces 0 to 3 without pickups or waiting, and the digit follows the count.
  w.bar().SetPieceNumMax();
  EXPECT_EQ(w.counter().m_NowNum, 4);
  EXPECT_EQ(Digit("NowNum"), "Art/Inventory/num_4");
  EXPECT_EQ(Pieces(), (Strings{"Art/Inventory/cat_piece_0", "Art/Inventory/cat_piece_1", "Art/Inventory/cat_piece_2",
                               "Art/Inventory/cat_piece_3"}));
}

TEST_F(CatPieceTest, APieceBeyondThePictureListStillCounts) {
  // There is no picture for index 7, so nothing is placed, but the count goes up by one all the
  // same.
  w.counter().Add(7);
  EXPECT_EQ(w.counter().m_NowNum, 1);
  EXPECT_TRUE(Pieces().empty());
}

TEST_F(CatPieceTest, AnEffectWithoutACounterCountsNothingAndStays) {
  PickUp(1);
  ASSERT_EQ(Effects().size(), 1u);
  // Cuts the link before the animation gets to its counting step. The removal hangs on that step,
  // so the effect is still there after 2.5 seconds, when a normal one would be gone.
  Effects()[0]->m_CatPieceManager.Reset();
  w.Seconds(2.5f);
  EXPECT_EQ(w.counter().m_NowNum, 0);
  EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(CatPieceTest, ADigitOutsideItsListLeavesThePictureAsItIs) {
  auto* digit = w.Object("/InventoryBar/CatPiece/MaxNum")->GetComponent<NumTex>();
  // Only 7 has a picture; 12 and -1 lie beyond the two ends of the list, and each leaves the 7
  // showing.
  digit->SetNo(7);
  digit->SetNo(12);
  digit->SetNo(-1);
  EXPECT_EQ(Digit("MaxNum"), "Art/Inventory/num_7");
}

}  // namespace
