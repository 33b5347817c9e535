/*
 * Plays a three by three sliding puzzle through taps and compares its tile numbers with the
 * pictures on the board and on two mirrors. SlidingWorld is a plain struct, not a fixture, so that
 * a test can build a fresh world for each case in a loop. Tests call Enter, run one frame so the
 * start layout is in place, then tap cells. A tap only begins a slide; the tiles change when it
 * ends, which is why most steps go through SlideCell or FinishSlide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/hints/hint_manager.h"
#include "game/puzzles/gimmick_pazzule.h"
#include "game/room/bg_changer.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleWorld;
using Board = std::vector<int>;
using Slide = GimmickPazzule::ePZLSTEP_LIST;
using Step = GimmickBase::eSTEP_LIST;

// Stands for the cell without a tile, both in the puzzle's own values and in the boards written
// out below.
constexpr int E = GimmickPazzule::kEmpty;
// The fixture's start; cells 7, 4, 5 and 8 solve it.
const Board kStart = {0, 1, 2, 3, 7, 4, 6, 5, E};
const Board kSolved = {0, 1, 2, 3, 4, 5, 6, 7, E};

std::string CellPath(int i) { return "/Room/Wall/Board/Cell" + std::to_string(i); }

struct SlidingWorld {
  PuzzleWorld w{"PuzzleSliding"};
  // Refers into w, so w has to be declared first.
  GimmickPazzule& puzzle = w.Get<GimmickPazzule>("/Room/Wall/Board");

  // Goes to the puzzle's view; its first frame is the next one.
  void Enter() { w.Get<BgChanger>("/BgChanger").InstantChange(w.Object("/Room/Wall")); }

  Board Tiles() {
    Board out;
    for (int i = 0; i < GimmickPazzule::kCells; ++i) out.push_back(puzzle.tile(i));
    return out;
  }
  // The tile number a set of pictures shows, cell by cell, by sprite name ("tile_3").
  Board Pictures(const std::string& board) {
    Board out;
    for (int i = 0; i < GimmickPazzule::kCells; ++i) {
      // Dropping the five characters of "tile_" leaves the number, so "tile_3" gives 3. A cell
      // without a sprite counts as empty. A sprite named in another way would make substr or stoi
      // throw.
      const auto& sprite = w.Get<engine::SpriteRenderer>(board + "/Cell" + std::to_string(i)).sprite;
      out.push_back(sprite ? std::stoi(sprite->name.substr(5)) : E);
    }
    return out;
  }
  // The board and both mirrors all show `tiles`.
  void ExpectDrawn(const Board& tiles) {
    EXPECT_EQ(Tiles(), tiles);
    for (const char* board : {"/Room/Wall/Board", "/Room/Painting", "/Room/Wall/Note"}) {
      EXPECT_EQ(Pictures(board), tiles) << board;
    }
  }
  // Runs frames until the slide under way has ended.
  void FinishSlide() {
    // The limit of 120 frames keeps a slide that never ends from hanging the test; the checks that
    // follow then fail instead. With no slide under way it runs no frame.
    for (int i = 0; i < 120 && puzzle.slide_step() != Slide::NONE; ++i) w.Frames(1);
  }
  void SlideCell(int cell) {
    w.Tap(CellPath(cell));
    FinishSlide();
  }
};

TEST(GimmickPazzuleTest, StartsFromTheLayoutWithTheEmptyCellBottomRight) {
  struct Case {
    const char* name;
    std::vector<std::string> layout;  // tile pictures by cell
    Board board;
  };
  // An empty layout keeps the fixture's own list. In the short list tile 4 appears twice, because
  // cells 2 to 8 are filled as if solved without regard to the tiles already placed.
  const std::vector<Case> cases = {
      {"fixture", {}, kStart},
      {"short list keeps the rest solved", {"tile_4", "tile_0"}, {4, 0, 2, 3, 4, 5, 6, 7, E}},
      {"a picture that is no tile", {"tile_1", "part"}, {1, E, 2, 3, 4, 5, 6, 7, E}},
      {"the ninth entry is overwritten",
       {"tile_0", "tile_1", "tile_2", "tile_3", "tile_4", "tile_5", "tile_7", "tile_6", "tile_7"},
       {0, 1, 2, 3, 4, 5, 7, 6, E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SlidingWorld s;
    if (!c.layout.empty()) {
      // The list is replaced before Enter and the first frame, so the puzzle starts from it.
      s.puzzle.m_InitSpriteList.clear();
      for (const std::string& name : c.layout) {
        std::string error;
        auto sprite = s.w.t.engine().resources().Load<engine::Sprite>("Sprites/" + name, &error);
        ASSERT_TRUE(sprite) << error;
        s.puzzle.m_InitSpriteList.push_back(sprite);
      }
    }
    s.Enter();
    s.w.Frames(1);
    s.ExpectDrawn(c.board);
    EXPECT_EQ(s.puzzle.step(), Step::CHECK);
  }
}

TEST(GimmickPazzuleTest, SolvedStartingLayoutIsSolvedOnTheFirstFrame) {
  SlidingWorld s;
  // Eight entries are enough, since the ninth cell starts empty whatever the list says.
  s.puzzle.m_InitSpriteList.resize(8);
  for (int v = 0; v < 8; ++v) s.puzzle.m_InitSpriteList[v] = s.puzzle.m_SpriteList[v];
  s.Enter();
  s.w.Frames(1);
  EXPECT_EQ(s.puzzle.step(), Step::WAIT);
}

TEST(GimmickPazzuleTest, ResetButtonShowsTheLanguagePicture) {
  SlidingWorld s;
  s.Enter();
  const auto& sprite = s.w.Get<engine::SpriteRenderer>("/Room/Wall/Board/Reset").sprite;
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->path, "Language/ja/Textures/icon/btn_reset");
}

TEST(GimmickPazzuleTest, TileNextToTheEmptyCellSlidesIntoIt) {
  SlidingWorld s;
  s.Enter();
  s.w.Frames(1);
  // Cell 7 lies directly left of cell 8, so during the slide x has to lie between these two
  // positions.
  const engine::Vec3 home = s.w.Object(CellPath(7))->local_position();
  const engine::Vec3 empty = s.w.Object(CellPath(8))->local_position();

  s.w.Tap(CellPath(7));
  EXPECT_EQ(s.puzzle.slide_step(), Slide::WAIT);
  EXPECT_EQ(s.w.Plays("se_move"), 1);
  s.w.Frames(7);
  const engine::Vec3 moving = s.w.Object(CellPath(7))->local_position();
  EXPECT_GT(moving.x, home.x);
  EXPECT_LT(moving.x, empty.x);
  EXPECT_EQ(s.Tiles(), kStart) << "the board changes at the end of the slide";

  s.FinishSlide();
  EXPECT_EQ(s.w.Object(CellPath(7))->local_position().x, home.x) << "the cell object snaps back";
  s.ExpectDrawn({0, 1, 2, 3, 7, 4, 6, E, 5});
}

TEST(GimmickPazzuleTest, TapsThatCannotSlideAreIgnored) {
  // Cell 8 is the empty one, cell 0 is far from it, and cell 4 touches it only at a corner.
  for (int cell : {8, 0, 4}) {
    SCOPED_TRACE(cell);
    SlidingWorld s;
    s.Enter();
    s.w.Frames(1);
    s.w.Tap(CellPath(cell));
    EXPECT_EQ(s.puzzle.slide_step(), Slide::NONE);
    EXPECT_EQ(s.w.Plays("se_move"), 0);
    EXPECT_EQ(s.Tiles(), kStart);
  }
}

TEST(GimmickPazzuleTest, TapsDuringASlideAreIgnored) {
  SlidingWorld s;
  s.Enter();
  s.w.Frames(1);
  s.w.Tap(CellPath(7));
  // Cell 5 also borders the empty cell 8, so this tap would be a proper move if no slide were
  // under way.
  s.w.Tap(CellPath(5));
  s.w.Tap("/Room/Wall/Board/Reset");
  EXPECT_EQ(s.w.Plays("se_move"), 1);
  s.FinishSlide();
  s.ExpectDrawn({0, 1, 2, 3, 7, 4, 6, E, 5});
}

TEST(GimmickPazzuleTest, ResetRestoresTheStartSilently) {
  SlidingWorld s;
  s.Enter();
  s.w.Frames(1);
  s.SlideCell(7);
  // The first slide emptied cell 7, so tile 7 now drops from cell 4 into it and leaves cell 4
  // empty.
  s.SlideCell(4);
  ASSERT_EQ(s.Tiles(), (Board{0, 1, 2, 3, E, 4, 6, 7, 5}));
  s.w.Tap("/Room/Wall/Board/Reset");
  s.ExpectDrawn(kStart);
  // Both sounds come from the two slides; the reset adds none.
  EXPECT_EQ(s.w.Plays("se_move"), 2);
}

TEST(GimmickPazzuleTest, SolvingRunsTheSuccessSequenceAndEndsPlay) {
  SlidingWorld s;
  s.Enter();
  s.w.Frames(1);
  // Tile 5 goes to cell 8, tile 7 to cell 7 and tile 4 to cell 4. Cell 5 is then empty, and
  // sliding cell 8 into it solves the board.
  for (int cell : {7, 4, 5}) s.SlideCell(cell);
  EXPECT_EQ(s.puzzle.step(), Step::CHECK);
  s.w.Tap(CellPath(8));
  EXPECT_EQ(s.puzzle.step(), Step::CHECK) << "the board changes at the end of the slide";
  s.FinishSlide();
  s.ExpectDrawn(kSolved);
  EXPECT_EQ(s.puzzle.step(), Step::CHECK) << "the base looked before the slide ended, this frame";
  // The view is already the puzzle's; the frame after this is the one in which the finished board
  // is noticed.
  s.Enter();
  s.w.Frames(1);
  EXPECT_EQ(s.puzzle.step(), Step::WAIT);
  EXPECT_EQ(s.w.Get<HintManager>("/Hint").now_check_point_list(), std::vector<int32_t>{5});
  EXPECT_FALSE(s.w.Shown("/Room/Wall/Board/Reset"));

  s.w.Seconds(0.5f + puzzle_testing::kFrame);
  EXPECT_TRUE(s.w.Shown("/Room/Wall/Key"));
  // The button must be back on screen, or the tap on it below would prove nothing.
  ASSERT_TRUE(s.w.Shown("/Room/Wall/Board/Reset"));

  // Cell 7 borders the empty cell 8, so only the end of play can stop this slide.
  s.w.Tap(CellPath(7));
  s.w.Tap("/Room/Wall/Board/Reset");
  s.FinishSlide();
  s.ExpectDrawn(kSolved);
  EXPECT_EQ(s.w.Plays("se_move"), 4);
  EXPECT_EQ(s.w.Errors(), "");
}

}  // namespace
