/*
 * Plays a chess puzzle through simulated taps and checks its pictures, sounds, stored squares and
 * solved state. Every test begins in the Study view after one frame. Put picks a piece up and taps
 * a square, Look tells which of the piece's two pictures shows, and At reads positions from the
 * scene. Going to the Hall is what makes the puzzle put its pieces back, so Leave and Enter drive
 * the reset test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hints/hint_manager.h"
#include "game/puzzles/gimmick_chess.h"
#include "game/room/bg_changer.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleWorld;
using Step = GimmickBase::eSTEP_LIST;

constexpr const char* kTable = "/Room/Study/Table";

std::string Part(const std::string& name) { return std::string(kTable) + "/" + name; }

// The fixture's board: the knight (piece 0) belongs on square 3, the rook (piece 1) on 0.
class GimmickChessTest : public ::testing::Test {
 protected:
  // The members, w among them, are initialised before this body runs, so Enter already has a world
  // to act on. The frame lets the puzzle run once in its view before a test taps.
  GimmickChessTest() {
    Enter();
    w.Frames(1);
  }

  void Enter() { w.Get<BgChanger>("/BgChanger").InstantChange(w.Object("/Room/Study")); }
  void Leave() { w.Get<BgChanger>("/BgChanger").InstantChange(w.Object("/Room/Hall")); }

  ChessData& Knight() { return chess.m_ChessDataList[0]; }
  ChessData& Rook() { return chess.m_ChessDataList[1]; }
  // "normal", "highlighted" or "both"/"none" when the pictures disagree with each other.
  std::string Look(const std::string& piece) {
    const bool normal = w.Shown(Part(piece));
    const bool highlighted = w.Shown(Part(piece + "Sel"));
    if (normal != highlighted) return normal ? "normal" : "highlighted";
    return normal ? "both" : "none";
  }
  engine::Vec3 At(const std::string& name) { return w.Object(Part(name))->position(); }
  // A tap on the square's corner, clear of any piece standing in its middle.
  void TapSquareCorner(int square) {
    const engine::Vec3 at = At("Square" + std::to_string(square));
    // Takes world (0, 0) to be at pixel (270, 480), with 96 pixels to a unit and screen y growing
    // downwards, hence the minus. A square at (1, 2) is tapped at 270 + 1.45 * 96 = 409.2 and 480
    // - 2.45 * 96 = 244.8.
    w.t.Tap(270 + (at.x + 0.45f) * 96, 480 - (at.y + 0.45f) * 96);
  }
  void Put(const std::string& piece, int square) {
    w.Tap(Part(piece));
    TapSquareCorner(square);
  }

  PuzzleWorld w{"PuzzleChess"};
  // Refers into w, so it must stay declared after it: members are initialised in order of
  // declaration.
  GimmickChess& chess = w.Get<GimmickChess>(kTable);
};

TEST_F(GimmickChessTest, TappedPieceIsPickedUpAndAnotherTapSwapsThePick) {
  w.Tap(Part("Knight"));
  EXPECT_EQ(Look("Knight"), "highlighted");
  EXPECT_EQ(chess.now_select_chess(), &Knight());
  EXPECT_EQ(w.Plays("se_select"), 1);

  w.Tap(Part("Rook"));
  EXPECT_EQ(Look("Knight"), "normal");
  EXPECT_EQ(Look("Rook"), "highlighted");
  EXPECT_FALSE(Knight().m_IsSelect);
  EXPECT_EQ(chess.now_select_chess(), &Rook());
  EXPECT_EQ(w.Plays("se_select"), 2);

  // Tapping the highlighted picture puts the piece down, which plays the move sound and leaves the
  // select count at 2.
  w.Tap(Part("RookSel"));
  EXPECT_EQ(Look("Rook"), "normal");
  EXPECT_EQ(chess.now_select_chess(), nullptr);
  EXPECT_EQ(w.Plays("se_move"), 1);
  EXPECT_EQ(w.Plays("se_select"), 2);
}

TEST_F(GimmickChessTest, SquareTakesTheSelectedPieceOnly) {
  TapSquareCorner(2);
  EXPECT_EQ(w.Plays("se_move"), 0) << "nothing selected";
  EXPECT_EQ(Knight().m_Pos, -1);

  // The two pictures have their own depths. A move copies only the square's x and y, so each z is
  // noted before the move and compared after it.
  const float depth = At("Knight").z;
  const float highlighted_depth = At("KnightSel").z;
  Put("Knight", 2);
  EXPECT_EQ(Knight().m_Pos, 2);
  EXPECT_EQ(Look("Knight"), "normal");
  EXPECT_EQ(chess.now_select_chess(), nullptr);
  EXPECT_EQ(w.Plays("se_move"), 1);
  for (const char* picture : {"Knight", "KnightSel"}) {
    EXPECT_EQ(At(picture).x, At("Square2").x) << picture;
    EXPECT_EQ(At(picture).y, At("Square2").y) << picture;
  }
  EXPECT_EQ(At("Knight").z, depth);
  EXPECT_EQ(At("KnightSel").z, highlighted_depth);
}

TEST_F(GimmickChessTest, PiecesMayShareASquareAndOnlyAllTargetsSolveIt) {
  Put("Knight", 1);
  Put("Rook", 1);
  EXPECT_EQ(Knight().m_Pos, 1);
  EXPECT_EQ(Rook().m_Pos, 1);
  // The rook, nearer the viewer, is the one picked up from the shared square.
  Put("Rook", 0);
  // Gives the puzzle a further frame to look at the board, so that CHECK means it looked and found
  // the answer incomplete.
  w.Frames(1);
  EXPECT_EQ(chess.step(), Step::CHECK) << "the knight is not on its square yet";

  Put("Knight", 3);
  EXPECT_EQ(chess.step(), Step::WAIT);
  EXPECT_EQ(w.Get<HintManager>("/Hint").now_check_point_list(), std::vector<int32_t>{6});
  EXPECT_FALSE(w.Shown(Part("Cloth"))) << "both candles burn";
  w.Seconds(0.5f + puzzle_testing::kFrame);
  EXPECT_TRUE(w.Shown(Part("Light")));

  w.Tap(Part("Knight"));
  EXPECT_EQ(Look("Knight"), "normal") << "a solved board takes no taps";
  // The four picks are knight, rook, rook again from the shared square, and knight; the tap on the
  // solved board adds none.
  EXPECT_EQ(w.Plays("se_select"), 4);
}

TEST_F(GimmickChessTest, PieceNeverPutDownMatchesNoSquare) {
  // With one answer for two pieces, only piece 0 has a target. The rook on square 3 must not count
  // for the knight, whose m_Pos is still -1.
  chess.m_AnsPosList = {3};
  Put("Rook", 3);
  w.Frames(1);
  EXPECT_EQ(chess.step(), Step::CHECK) << "the rook is not piece 0";
  Put("Knight", 3);
  EXPECT_EQ(chess.step(), Step::WAIT);
}

TEST_F(GimmickChessTest, LeavingTheViewPutsEveryPieceBack) {
  const engine::Vec3 start = At("Knight");
  Put("Knight", 1);
  // The rook stays picked up, so leaving has both a moved piece and a selection to undo.
  w.Tap(Part("Rook"));
  ASSERT_EQ(Look("Rook"), "highlighted");

  Leave();
  EXPECT_EQ(Knight().m_Pos, -1);
  EXPECT_EQ(At("Knight").x, start.x);
  EXPECT_EQ(At("Knight").y, start.y);
  EXPECT_EQ(At("KnightSel").x, start.x);
  EXPECT_EQ(Look("Rook"), "normal");
  EXPECT_EQ(chess.now_select_chess(), nullptr);

  Enter();
  w.Frames(1);
  w.Tap(Part("Knight"));
  EXPECT_EQ(Look("Knight"), "highlighted");
  EXPECT_EQ(Look("Rook"), "normal");
  EXPECT_EQ(chess.now_select_chess(), &Knight());
}

TEST_F(GimmickChessTest, CheckBoardHidesTheBackOnlyWhenEveryCheckedObjectIsShown) {
  struct Case {
    const char* name;
    bool keep_list;
    bool candle2;
    bool back_shown;
  };
  for (const Case& c : {Case{"both candles", true, true, false}, Case{"one candle out", true, false, true},
                        Case{"nothing to check", false, false, false}}) {
    SCOPED_TRACE(c.name);
    // Shown again before each case, since an earlier case may have hidden it.
    w.Object(Part("Cloth"))->SetActive(true);
    w.Object(Part("Candle2"))->SetActive(c.candle2);
    // The cleared list is not refilled and the world is shared by the cases, so this case has to
    // come last.
    if (!c.keep_list) chess.m_CheckList.clear();
    chess.CheckBoard();
    EXPECT_EQ(w.Shown(Part("Cloth")), c.back_shown);
  }
}

}  // namespace
