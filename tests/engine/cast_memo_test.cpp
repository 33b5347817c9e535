#include "engine/core/cast_memo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two bases, so that the second one sits at another address than the object itself, and in
// another place in each class.
struct Shape {
  virtual ~Shape() = default;
  int sides = 0;
};
struct Listener {
  virtual ~Listener() = default;
  virtual std::string Heard() const = 0;
};
struct Polygon : Shape {
  double area = 0;
};
struct Square : Polygon, Listener {
  std::string Heard() const override { return "square"; }
};
struct Bell : Shape {
  char padding[24] = {};
};
struct LoudBell : Bell, Listener {
  std::string Heard() const override { return "bell"; }
};
struct Unrelated {
  virtual ~Unrelated() = default;
};

// The memo answers what dynamic_cast answers, the first time and every time after, for
// the object it learnt from and for others of its class.
template <class T>
void ExpectSameAsDynamicCast(engine::CastMemo& memo, Shape& object) {
  for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(memo.Cast<T>(object), dynamic_cast<T*>(&object)) << "ask " << ask;
}

TEST(CastMemo, FindsTheClassItselfItsBasesAndItsOtherBaseAndNothingElse) {
  engine::CastMemo memo;
  Square first, second;
  for (Square* square : {&first, &second}) {
    Shape& shape = *square;
    ExpectSameAsDynamicCast<Square>(memo, shape);
    ExpectSameAsDynamicCast<Polygon>(memo, shape);
    ExpectSameAsDynamicCast<Listener>(memo, shape);
    ExpectSameAsDynamicCast<Unrelated>(memo, shape);
    ExpectSameAsDynamicCast<LoudBell>(memo, shape);
    ASSERT_NE(memo.Cast<Listener>(shape), nullptr);
    EXPECT_EQ(memo.Cast<Listener>(shape)->Heard(), "square");
  }
  EXPECT_EQ(memo.Cast<Unrelated>(static_cast<Shape&>(second)), nullptr);
}

TEST(CastMemo, AnObjectOfAnotherClassThanTheFirstIsCastAsUsual) {
  engine::CastMemo memo;
  Square square;
  LoudBell bell;
  Shape& first = square;
  Shape& other = bell;
  ASSERT_NE(memo.Cast<Listener>(first), nullptr);
  ExpectSameAsDynamicCast<Listener>(memo, other);
  ExpectSameAsDynamicCast<Polygon>(memo, other);
  ExpectSameAsDynamicCast<Bell>(memo, other);
  EXPECT_EQ(memo.Cast<Listener>(other)->Heard(), "bell");
}

}  // namespace
