/*
 * Tests the canvas widgets: images, text labels, buttons and sliders. A headless engine runs
 * frames, and each test then compares two views of the same scene: the colours in the rendered
 * picture and the object that picking or pointer input reaches. The pointer helpers drive presses
 * and drags, whose effects show in widget state, listeners or the picture. Most tests build their
 * widgets in code through UiScene, and the last one loads them from a scene file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_images.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using testing_support::Journal;
using testing_support::TestEngine;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhite;
using testing_support::kYellow;

namespace {

// 540x960 screen, camera size 5: 96 pixels a canvas unit, canvas (0, 0) at (270, 480).
constexpr float kCanvasPixelsPerUnit = 96;
// Turns canvas units into screen pixels, flipping y because the screen counts downwards: (1, 2)
// gives (270 + 96, 480 - 192) = (366, 288).
Vec2 Screen(float x, float y) { return {270 + x * kCanvasPixelsPerUnit, 480 - y * kCanvasPixelsPerUnit}; }


// A picture of one colour; at 192 pixels a unit, `pixels` wide is pixels / 192 units.
std::shared_ptr<engine::Sprite> SolidSprite(const std::string& name, int pixels, Color c) {
  auto image = std::make_shared<engine::Image>(testing_support::SolidImage(pixels, pixels, c));
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = sprite->texture_name = name;
  sprite->image = image;
  sprite->rect = {0, 0, static_cast<float>(pixels), static_cast<float>(pixels)};
  return sprite;
}

// The colour at a screen point, by name, so failures read well.
std::string ColorAt(const engine::Image& image, Vec2 at) {
  // Coordinates are cut to whole pixels and not checked against the picture's size, so a probe
  // must lie on it.
  const std::uint8_t* p = image.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  struct Named {
    const char* name;
    int r, g, b;
  };
  static const Named kNames[] = {{"black", 0, 0, 0},   {"white", 255, 255, 255}, {"red", 255, 0, 0},
                                 {"green", 0, 255, 0}, {"blue", 0, 0, 255},      {"yellow", 255, 255, 0}};
  for (const Named& n : kNames) {
    // The named colours differ by 255 in at least one channel, so a margin of 24 can match no more
    // than one of them. Alpha is ignored.
    if (std::abs(p[0] - n.r) < 24 && std::abs(p[1] - n.g) < 24 && std::abs(p[2] - n.b) < 24) return n.name;
  }
  return "rgb(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + ")";
}

struct DarkPixels {
  int count = 0;
  // Starting with min above any pixel and max below any makes the first dark pixel set both. If
  // none is found they keep these values, so callers check count before using the bounds.
  int min_x = 1 << 30, max_x = -1, min_y = 1 << 30, max_y = -1;
};

DarkPixels FindDark(const engine::Image& image) {
  DarkPixels dark;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.Pixel(x, y);
      // Dark means that none of the three channels is above 100, so the light grey edges of
      // smoothed letters do not widen the bounds.
      if (p[0] > 100 || p[1] > 100 || p[2] > 100) continue;
      ++dark.count;
      dark.min_x = std::min(dark.min_x, x);
      dark.max_x = std::max(dark.max_x, x);
      dark.min_y = std::min(dark.min_y, y);
      dark.max_y = std::max(dark.max_y, y);
    }
  }
  return dark;
}

// A headless engine with an empty scene, a main camera and helpers to build UI in code.
class UiScene {
 public:
  // The scene comes first because the camera is created in it. The camera keeps its default
  // background, which the tests see as black.
  UiScene() {
    t.engine().scenes().CreateScene("Ui");
    camera = Object("Main Camera")->AddComponent<engine::Camera>();
  }

  GameObject* Object(const std::string& name, GameObject* parent = nullptr, Vec3 position = {}) {
    GameObject* object = t.engine().scenes().CreateObject(name, parent);
    object->set_local_position(position);
    return object;
  }
  engine::Canvas* NewCanvas(const std::string& name, int sorting_order = 0) {
    auto* canvas = Object(name)->AddComponent<engine::Canvas>();
    canvas->set_sorting_order(sorting_order);
    return canvas;
  }
  // Callers may pass a size of zero to have the image take its sprite's size. Without a sprite,
  // the image shows as a plain rectangle of the given colour.
  engine::UiImage* NewImage(const std::string& name, GameObject* parent, Vec3 position, Vec2 size, Color color) {
    auto* image = Object(name, parent, position)->AddComponent<engine::UiImage>();
    image->set_size(size);
    image->set_color(color);
    return image;
  }
  // Dereferences the result without a check, so it relies on the engine having a UiSystem.
  engine::UiSystem& ui() { return *t.engine().FindSystem<engine::UiSystem>(); }

  // The picture of the frame just run.
  engine::Image Picture() { return t.backend().RenderToImage(t.engine().draw_list()); }
  // Runs one frame before drawing, so that changes just made in code reach the draw list.
  // Picture() alone shows the list as the last frame left it.
  engine::Image Frame() {
    t.Frames(1);
    return Picture();
  }
  GameObject* Pick(Vec2 at) { return t.engine().input().Pick(at.x, at.y); }
  void Press(Vec2 at) { t.Press(at.x, at.y); }
  void Move(Vec2 at) { t.Move(at.x, at.y); }
  void Release(Vec2 at) { t.Release(at.x, at.y); }

  TestEngine t;
  engine::Camera* camera;
};

class UiTest : public ::testing::Test {
 protected:
  UiScene s;
};

// ---------------------------------------------------------------------------------------
// Placement: drawing and hit-testing agree on where a widget is.

struct PlacementCase {
  // Each case places a canvas, a panel on it and an image in the panel, so that the three
  // transforms combine. The two probe points are in screen pixels, worked out by hand and not
  // through Screen().
  const char* name;
  float camera_size;
  float reference_height;
  Vec3 canvas_position;
  float canvas_scale;
  Vec3 panel_position;
  float panel_scale;
  float panel_rotation;
  Vec3 image_position;
  Vec2 image_size;
  Vec2 inside;   // screen pixels on the image
  Vec2 outside;  // screen pixels just beside it
};

TEST(UiPlacementTest, ImagesDrawAndAreHitWhereTheirTransformPutsThem) {
  // In the plain case the centre (1, 2) is at pixel (366, 288) and one unit is 96 pixels, so the
  // right edge is at 414: 406 is inside and 422 is outside. Doubling either the camera size or the
  // reference height halves a unit to 48 pixels. The canvas object's own position and scale have
  // no effect.
  const PlacementCase cases[] = {
      {"plain", 5, 10, {}, 1, {}, 1, 0, {1, 2, 0}, {1, 1}, {406, 248}, {422, 288}},
      // Camera 10: the canvas shows 20 units, 48 pixels each.
      {"larger camera", 10, 10, {}, 1, {}, 1, 0, {2, 0, 0}, {2, 2}, {410, 524}, {418, 480}},
      {"reference height", 5, 20, {}, 1, {}, 1, 0, {2, 0, 0}, {2, 2}, {410, 524}, {418, 480}},
      {"canvas object placed anywhere", 5, 10, {100, 50, 3}, 0.01f, {}, 1, 0, {1, 2, 0}, {1, 1}, {406, 248},
       {422, 288}},
      // Centre at canvas (1, 0), twice the size.
      {"scaled parent", 5, 10, {}, 1, {0.5f, 0, 0}, 2, 0, {0.25f, 0, 0}, {1, 1}, {456, 570}, {466, 480}},
      // Centre at canvas (0, 1), standing upright: 0.5 wide, 2 tall.
      {"rotated parent", 5, 10, {}, 1, {}, 1, 90, {1, 0, 0}, {2, 0.5f}, {290, 294}, {300, 384}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so no canvas from an earlier one is drawn or hit.
    UiScene s;
    s.camera->orthographic_size = c.camera_size;
    engine::Canvas* canvas = s.NewCanvas("Canvas");
    canvas->set_reference_height(c.reference_height);
    canvas->game_object().set_local_position(c.canvas_position);
    canvas->game_object().set_local_scale({c.canvas_scale, c.canvas_scale, 1});
    GameObject* panel = s.Object("Panel", &canvas->game_object(), c.panel_position);
    panel->set_local_scale({c.panel_scale, c.panel_scale, 1});
    panel->set_local_rotation(c.panel_rotation);
    engine::UiImage* image = s.NewImage("Image", panel, c.image_position, c.image_size, kRed);

    engine::Image picture = s.Frame();
    EXPECT_EQ(ColorAt(picture, c.inside), "red");
    EXPECT_EQ(ColorAt(picture, c.outside), "black");
    // Picking must agree with the picture at the same two points. A transform applied in one of
    // the two places alone would pass the colour checks and fail here, or the other way round.
    EXPECT_EQ(s.Pick(c.inside), &image->game_object());
    EXPECT_EQ(s.Pick(c.outside), nullptr);
  }
}

TEST_F(UiTest, AnImageWithoutSizeTakesItsSpritesSize) {
  engine::Canvas* canvas = s.NewCanvas("Canvas");
  // A size of (0, 0) stands for "as large as the sprite".
  engine::UiImage* image = s.NewImage("Image", &canvas->game_object(), {}, {0, 0}, kWhite);
  image->set_sprite(SolidSprite("half", 96, kGreen));  // half a unit: 48 screen pixels
  engine::Image picture = s.Frame();
  // The image reaches 24 pixels from its centre, so 20 is inside and 28 outside.
  EXPECT_EQ(ColorAt(picture, {270 + 20, 480 - 20}), "green");
  EXPECT_EQ(ColorAt(picture, {270 + 28, 480}), "black");
}

// The world sprite gets what would put it in front: a nearer depth and sorting order 1000 against
// the canvas's -1000. The canvas must still cover it, so sorting orders are not compared between
// the two kinds.
TEST_F(UiTest, CanvasDrawsOverTheWorld) {
  GameObject* world = s.Object("World", nullptr, {0, 0, -5});
  auto* picture = world->AddComponent<engine::SpriteRenderer>();
  picture->sprite = SolidSprite("world", 384, kBlue);  // 2 units
  picture->sorting_order = 1000;
  engine::Canvas* canvas = s.NewCanvas("Canvas", -1000);
  s.NewImage("Image", &canvas->game_object(), {}, {1, 1}, kGreen);

  engine::Image frame = s.Frame();
  EXPECT_EQ(ColorAt(frame, Screen(0, 0)), "green");
  // The sprite reaches 1 unit from the centre and the image half a unit, so 0.75 shows the sprite
  // and 1.25 the background.
  EXPECT_EQ(ColorAt(frame, Screen(0.75f, 0)), "blue");
  EXPECT_EQ(ColorAt(frame, Screen(1.25f, 0)), "black");
}

TEST(UiOrderTest, CanvasesDrawBySortingOrderThenHierarchy) {
  struct Case {
    int first_order, second_order;
    const char* on_top;
  };
  // Red belongs to the first canvas and green to the second. With equal orders the later one in
  // the hierarchy is on top, as the first case shows.
  const Case cases[] = {{0, 0, "green"}, {5, 1, "red"}, {1, 5, "green"}, {-2, 4, "green"}, {3, -3, "red"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first_order) + " then " + std::to_string(c.second_order));
    UiScene s;
    engine::Canvas* first = s.NewCanvas("First", c.first_order);
    engine::UiImage* red = s.NewImage("Red", &first->game_object(), {}, {2, 2}, kRed);
    engine::Canvas* second = s.NewCanvas("Second", c.second_order);
    engine::UiImage* green = s.NewImage("Green", &second->game_object(), {}, {2, 2}, kGreen);

    EXPECT_EQ(ColorAt(s.Frame(), Screen(0, 0)), c.on_top);
    // A press must go to the widget the player sees, so the expected hit follows from the expected
    // colour.
    engine::UiImage* top = std::string(c.on_top) == "red" ? red : green;
    EXPECT_EQ(s.Pick(Screen(0, 0)), &top->game_object());
  }
}

TEST_F(UiTest, WidgetsOfACanvasDrawInHierarchyOrderAndTheTopOneIsHit) {
  engine::Canvas* canvas = s.NewCanvas("Canvas");
  engine::UiImage* parent = s.NewImage("Parent", &canvas->game_object(), {}, {3, 3}, kRed);
  engine::UiImage* child = s.NewImage("Child", &parent->game_object(), {}, {1, 1}, kGreen);
  engine::UiImage* later = s.NewImage("Later", &canvas->game_object(), {0.5f, 0, 0}, {1, 1}, kBlue);

  struct Probe {
    float x;
    const char* color;
    engine::UiImage* hit;
  };
  // The parent spans -1.5 to 1.5, the child -0.5 to 0.5 and the later image 0 to 1. At 0.25 all
  // three overlap and the last in the hierarchy wins. At -0.25 the child covers its parent.
  const Probe probes[] = {{-1, "red", parent}, {-0.25f, "green", child}, {0.25f, "blue", later}, {0.75f, "blue", later}};
  engine::Image picture = s.Frame();
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.x);
    EXPECT_EQ(ColorAt(picture, Screen(p.x, 0)), p.color);
    EXPECT_EQ(s.Pick(Screen(p.x, 0)), &p.hit->game_object());
  }
}

TEST(UiVisibilityTest, HiddenWidgetsAreNeitherDrawnNorHit) {
  struct Case {
    const char* name;
    void (*hide)(engine::Canvas&, engine::UiImage&);
  };
  // These lambdas capture nothing, which lets them convert to the plain function pointer in Case.
  const Case cases[] = {
      {"canvas switched off", [](engine::Canvas& c, engine::UiImage&) { c.SetEnabled(false); }},
      {"canvas object inactive", [](engine::Canvas& c, engine::UiImage&) { c.game_object().SetActive(false); }},
      {"image switched off", [](engine::Canvas&, engine::UiImage& i) { i.SetEnabled(false); }},
      {"image's parent inactive",
       [](engine::Canvas&, engine::UiImage& i) { i.game_object().parent()->SetActive(false); }},
      {"not a raycast target (drawn, not hit)", [](engine::Canvas&, engine::UiImage& i) { i.set_raycast_target(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene s;
    engine::Canvas* canvas = s.NewCanvas("Canvas");
    GameObject* panel = s.Object("Panel", &canvas->game_object());
    engine::UiImage* image = s.NewImage("Image", panel, {}, {1, 1}, kRed);
    c.hide(*canvas, *image);
    // Among these cases, only the last clears the raycast flag, and it is the one where the image
    // stays visible. The flag therefore tells which colour to expect.
    bool still_drawn = !image->raycast_target();
    EXPECT_EQ(ColorAt(s.Frame(), Screen(0, 0)), still_drawn ? "red" : "black");
    EXPECT_EQ(s.Pick(Screen(0, 0)), nullptr);
  }
}

// ---------------------------------------------------------------------------------------
// Text labels.

class TextLabelTest : public UiTest {
 protected:
  TextLabelTest() {
    canvas_ = s.NewCanvas("Canvas");
    // The white sheet is 576 by 1056 pixels, larger than the 540 by 960 screen. Without it the
    // black background would count as dark pixels in FindDark.
    s.NewImage("Paper", &canvas_->game_object(), {}, {6, 11}, kWhite);
  }
  // The label is created after the paper, so it is drawn over it. It must stay dark for FindDark,
  // and a font size of 48 comes out as 24-pixel text on this screen.
  engine::TextLabel* NewLabel(const std::string& text, Vec2 box) {
    auto* label = s.Object("Label", &canvas_->game_object())->AddComponent<engine::TextLabel>();
    label->set_text(text);
    label->set_font_size(48);
    label->set_color(kBlack);
    label->set_size(box);
    return label;
  }
  // The pictures of the last frame's text quads, in drawing order.
  std::vector<const engine::Image*> TextPictures() {
    std::vector<const engine::Image*> out;
    for (const engine::DrawQuad& q : s.t.engine().draw_list().quads) {
      // The paper is tinted white and the labels are not, so a red channel other than 1 picks out
      // text. A label coloured with full red would be missed here.
      if (q.image && q.image->width != 0 && q.color.r != 1) out.push_back(q.image.get());
    }
    return out;
  }
  engine::Canvas* canvas_;
};

TEST_F(TextLabelTest, GlyphsLandInsideTheBoxOnTheAlignedSide) {
  // The box is 4 by 1 units around the screen centre, hence 384 by 96 pixels.
  engine::TextLabel* label = NewLabel("Hamburg", {4, 1});  // x 78..462, y 432..528
  struct Case {
    engine::TextAlign align;
    const char* name;
    bool left_of_centre, right_of_centre;
  };
  // The word is shorter than half the box, so aligned left it stays left of the middle at x 270,
  // aligned right it stays right of it, and centred it crosses it.
  const Case cases[] = {{engine::TextAlign::Left, "left", true, false},
                        {engine::TextAlign::Center, "center", true, true},
                        {engine::TextAlign::Right, "right", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label->set_align(c.align);
    DarkPixels dark = FindDark(s.Frame());
    // Without enough dark pixels the bounds below would say nothing about the text.
    ASSERT_GT(dark.count, 20);
    EXPECT_GE(dark.min_x, 78);
    EXPECT_LE(dark.max_x, 462);
    EXPECT_GE(dark.min_y, 432);
    EXPECT_LE(dark.max_y, 528);
    EXPECT_EQ(dark.min_x < 270, c.left_of_centre);
    EXPECT_EQ(dark.max_x > 270, c.right_of_centre);
  }
}

TEST_F(TextLabelTest, LongTextWrapsToTheBoxWidth) {
  NewLabel("one two three four five six seven eight", {2, 3});  // x 174..366, y 336..624
  DarkPixels dark = FindDark(s.Frame());
  ASSERT_GT(dark.count, 20);
  EXPECT_GE(dark.min_x, 174);
  EXPECT_LE(dark.max_x, 366);
  EXPECT_GE(dark.min_y, 336);
  EXPECT_LE(dark.max_y, 624);
  EXPECT_GT(dark.max_y - dark.min_y, 40) << "one line of 24-pixel text cannot hold it all";
}

TEST_F(TextLabelTest, TheUiSystemsTextScaleDrawsTextsLargerStillWrappedToTheirBox) {
  NewLabel("one two three four five six", {2, 3});  // x 174..366, y 336..624
  s.Frame();
  ASSERT_EQ(TextPictures().size(), 1u);
  // The height is stored as a number before the scale changes, because the next frame may replace
  // the picture.
  const int plain_height = TextPictures().front()->height;
  s.t.engine().FindSystem<engine::UiSystem>()->set_text_scale(1.25f);
  DarkPixels dark = FindDark(s.Frame());
  ASSERT_EQ(TextPictures().size(), 1u);
  // The scale grows by 1.25, and asking for a little over 1.2 leaves room for rounding to whole
  // pixels. The width checks below show that the larger text is wrapped anew and not just
  // stretched.
  EXPECT_GT(TextPictures().front()->height, plain_height * 1.2);
  EXPECT_GE(dark.min_x, 174);
  EXPECT_LE(dark.max_x, 366);
}

TEST_F(TextLabelTest, AHugeTextIsCutBeforeItIsWrappedWithAWarning) {
  std::string huge;
  // "cat " is 4 bytes, so the text has 400000, the number quoted in the warning.
  for (int i = 0; i < 100000; ++i) huge += "cat ";
  engine::TextLabel* label = NewLabel(huge, {4, 1});
  s.Frame();
  EXPECT_EQ(label->text().size(), huge.size()) << "the label keeps its text; only the picture is cut";
  auto warnings = s.t.LogLines(engine::LogLevel::Warning);
  // Exactly one, so a long text does not add a line for each step of drawing it.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("a text of 400000 bytes is cut to 4096"), std::string::npos) << warnings[0];
}

// Two labels with the same text differ in their face: one follows the UI language and the other is
// fixed. Pictures are compared by address, so equality means that the same picture was used again,
// not that a new one looks alike.
TEST_F(TextLabelTest, TextIsRasterizedAgainOnlyWhenTextOrFaceChanges) {
  engine::TextLabel* automatic = NewLabel("Volume", {4, 1});
  engine::TextLabel* fixed = NewLabel("Volume", {4, 1});
  fixed->game_object().set_local_position({0, 2, 0});
  fixed->set_face(engine::LabelFace::Japanese);

  s.Frame();
  // Quads come in drawing order, so index 0 is the automatic label and index 1 the fixed one.
  auto first = TextPictures();
  ASSERT_EQ(first.size(), 2u);
  s.Frame();
  EXPECT_EQ(TextPictures(), first) << "unchanged labels keep their pictures";

  // Red is 0.2 here, so TextPictures still recognises the label as text.
  automatic->set_color({0.2f, 0.2f, 0.2f, 0.5f});
  s.Frame();
  EXPECT_EQ(TextPictures(), first) << "a colour change only tints the picture";

  s.ui().set_language_face(engine::FontFace::TraditionalChinese);
  s.Frame();
  auto after_language = TextPictures();
  EXPECT_NE(after_language[0], first[0]) << "Auto follows the language face";
  EXPECT_EQ(after_language[1], first[1]) << "a fixed face ignores it";

  // With the face unchanged, the new text alone must bring a new picture.
  fixed->set_text("Effects");
  s.Frame();
  EXPECT_NE(TextPictures()[1], first[1]);
}

// ---------------------------------------------------------------------------------------
// Buttons.

class ButtonTest : public UiTest {
 protected:
  // The button shows a different colour in each state: red normally, green pressed, blue disabled.
  // The white tint leaves the sprites' colours as they are, and the zero size makes the image as
  // large as its sprite.
  ButtonTest() {
    engine::Canvas* canvas = s.NewCanvas("Canvas");
    image = s.NewImage("Button", &canvas->game_object(), {}, {0, 0}, kWhite);
    image->set_sprite(SolidSprite("btn", 192, kRed));  // one unit: 96 screen pixels
    button = image->game_object().AddComponent<engine::Button>();
    button->set_pressed_sprite(SolidSprite("btn_on", 192, kGreen));
    button->set_disabled_sprite(SolidSprite("btn_off", 192, kBlue));
    button->AddClickListener([this] { ++clicks; });
  }
  // Draws the last frame's list and runs no frame itself. The tests call it straight after pointer
  // input, but run a frame first after changing the button in code.
  std::string Look() { return ColorAt(s.Picture(), Screen(0, 0)); }

  engine::UiImage* image;
  engine::Button* button;
  int clicks = 0;
};

// The press stays with the button for as long as it is held: leaving takes the pressed look away,
// and coming back restores it without a new press.
TEST_F(ButtonTest, ShowsThePressedPictureWhileAPressIsHeldOverIt) {
  s.Frame();
  EXPECT_EQ(Look(), "red");
  s.Press(Screen(0, 0));
  EXPECT_EQ(Look(), "green");
  // The button reaches 0.5 units from the centre, so 2 is well outside and 0.2 inside.
  s.Move(Screen(2, 0));
  EXPECT_EQ(Look(), "red") << "the pointer left the button";
  s.Move(Screen(0.2f, 0));
  EXPECT_EQ(Look(), "green") << "the pointer came back";
  s.Move(Screen(-2, 0));
  EXPECT_EQ(Look(), "red") << "the pointer left again";
  s.Move(Screen(0.2f, 0));
  s.Release(Screen(0.2f, 0));
  EXPECT_EQ(Look(), "red");
  // The pressed look is applied when drawing. If it overwrote the image's sprite, the normal
  // picture would be lost after the first press.
  EXPECT_EQ(image->sprite()->name, "btn") << "the image keeps its own sprite";
}

// The disabled look must hold through a press as well, and go away once the button is interactable
// again.
TEST_F(ButtonTest, ShowsTheDisabledPictureWhenNotInteractable) {
  button->set_interactable(false);
  s.Frame();
  EXPECT_EQ(Look(), "blue");
  s.Press(Screen(0, 0));
  EXPECT_EQ(Look(), "blue");
  s.Release(Screen(0, 0));
  button->set_interactable(true);
  s.Frame();
  EXPECT_EQ(Look(), "red");
}

TEST_F(ButtonTest, SwappingTheImagesSpriteChangesTheNormalLook) {
  // What localising a button does: a new image sprite and a new pressed sprite.
  image->set_sprite(SolidSprite("btn_en", 192, kYellow));
  // The pressed sprite is separate from the image's sprite, so both are replaced. Otherwise a
  // press would bring back the old picture.
  button->set_pressed_sprite(SolidSprite("btn_on_en", 192, kWhite));
  s.Frame();
  EXPECT_EQ(Look(), "yellow");
  s.Press(Screen(0, 0));
  EXPECT_EQ(Look(), "white");
  s.Release(Screen(0, 0));
  EXPECT_EQ(Look(), "yellow");
}

// A click needs both the press and the release on the button, and what happens in between does not
// matter. Pressing elsewhere and sliding onto it gives none.
TEST(ButtonClickTest, ClicksOnceWhenReleasedOverAButtonThatCanClick) {
  struct Case {
    const char* name;
    bool interactable;
    bool enabled;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release at the last
    int clicks;
  };
  // The button spans -0.5 to 0.5 both ways, so beside is still on it, near a corner, while off is
  // clear of it.
  const Vec2 on = Screen(0, 0), beside = Screen(0.4f, 0.3f), off = Screen(2, 2);
  const Case cases[] = {
      {"released over it", true, true, {on}, 1},
      {"moved on it", true, true, {on, beside}, 1},
      {"released outside", true, true, {on, off}, 0},
      {"left and came back", true, true, {on, off, beside}, 1},
      {"pressed outside", true, true, {off, on}, 0},
      {"not interactable", false, true, {on}, 0},
      {"component switched off", true, false, {on}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene s;
    engine::Canvas* canvas = s.NewCanvas("Canvas");
    engine::UiImage* image = s.NewImage("Button", &canvas->game_object(), {}, {1, 1}, kWhite);
    auto* button = image->game_object().AddComponent<engine::Button>();
    int clicks = 0;
    button->AddClickListener([&] { ++clicks; });
    button->set_interactable(c.interactable);
    button->SetEnabled(c.enabled);
    // A frame runs before the press, so the button has been laid out when the pointer arrives.
    s.Frame();

    s.Press(c.path.front());
    // Starts at 1 because the press used the first point. A path of one point has no moves and is
    // released where it was pressed.
    for (size_t i = 1; i < c.path.size(); ++i) s.Move(c.path[i]);
    s.Release(c.path.back());
    s.Frame();
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(ButtonTest, ListenersCanBeRemoved) {
  s.Frame();
  // Removes the fixture's listener too, so clicks must stay 0 while the listener added afterwards
  // hears the click.
  button->RemoveAllClickListeners();
  int other = 0;
  button->AddClickListener([&] { ++other; });
  s.Press(Screen(0, 0));
  s.Release(Screen(0, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(other, 1);
}

// ---------------------------------------------------------------------------------------
// Sliders.

class SliderTest : public UiTest {
 protected:
  // The slider sits on the track object, with fill and handle as its children. Neither child takes
  // presses, so pointer input over them reaches the slider. The handle comes after the fill and is
  // drawn over it.
  SliderTest() {
    engine::Canvas* canvas = s.NewCanvas("Canvas");
    GameObject* track = s.Object("Volume", &canvas->game_object(), {0, -1, 0});  // y 576 on screen
    fill = s.NewImage("Fill", track, {}, {4, 0.5f}, kRed);
    fill->set_raycast_target(false);
    handle = s.NewImage("Handle", track, {}, {0.5f, 0.5f}, kWhite);
    handle->set_raycast_target(false);
    slider = track->AddComponent<engine::Slider>();
    slider->set_size({4, 0.5f});  // x 78..462 on screen
    slider->set_handle(&handle->game_object());
    slider->set_fill(fill);
    // Records each notification, which lets the tests check how many there were and in what order,
    // not just the final value.
    slider->AddValueChangedListener([this](float v) { heard.push_back(v); });
    s.Frame();
  }
  // The track is 4 units wide around x 0, so value 0 is at -2, value 0.25 at -1 and value 1 at 2.
  Vec2 Track(float value) { return Screen(-2 + 4 * value, -1); }

  engine::UiImage* fill;
  engine::UiImage* handle;
  engine::Slider* slider;
  std::vector<float> heard;
};

TEST_F(SliderTest, PressAndDragSetTheValueClampedToTheTrack) {
  s.Press(Track(0.25f));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  s.Move(Track(0.75f));
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // The handle's place is relative to the track: -2 + 4 * 0.75 = 1.
  EXPECT_FLOAT_EQ(handle->game_object().local_position().x, 1);
  EXPECT_FLOAT_EQ(handle->game_object().local_position().y, 0);
  // Far below the track and past its right end. The drag goes on regardless of height, and the
  // value stops at 1.
  s.Move({539, 900});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // The value is still 1, so this move must not notify: the list below has four entries for five
  // positions.
  s.Move({539, 100});
  s.Move({0, 576});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  s.Release({0, 576});
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1, 0}));
}

// A tap presses and releases at one place. The release finds the value already set, so it must not
// notify again.
TEST_F(SliderTest, ATapSetsTheValueOnce) {
  s.t.Tap(Track(0.5f).x, Track(0.5f).y);
  EXPECT_EQ(heard, (std::vector<float>{0.5f}));
}

TEST_F(SliderTest, TheFillShowsTheShareUpToTheValue) {
  s.Press(Track(0.25f));
  engine::Image picture = s.Picture();
  EXPECT_EQ(ColorAt(picture, Track(0.1f)), "red");
  // The handle is half a unit wide, an eighth of the track, so it covers values from about 0.19 to
  // 0.31. The probe at 0.1 therefore sees the bare fill.
  EXPECT_EQ(ColorAt(picture, Track(0.25f)), "white") << "the handle";
  // The track has no picture of its own, so past the fill the background shows.
  EXPECT_EQ(ColorAt(picture, Track(0.6f)), "black");
}

// A listener hears a change of the clamped value, not each call. From a silent 0.5, -3 becomes 0
// and is heard, 7 becomes 1 and is heard, and the second 7 changes nothing.
TEST_F(SliderTest, SettingInCodeNotifiesOnlyChangesAndClamps) {
  slider->SetValue(0);  // already 0
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // Skipping the notification does not skip the visuals: the handle moves to the middle of the
  // track and the fill follows.
  EXPECT_FLOAT_EQ(handle->game_object().local_position().x, 0);
  EXPECT_FLOAT_EQ(fill->fill_amount(), 0.5f);
  slider->SetValue(-3);
  slider->SetValue(7);
  slider->SetValue(7);
  EXPECT_EQ(heard, (std::vector<float>{0, 1}));
}

TEST_F(SliderTest, NotANumberIsTheBottomOfTheTrackAndDrawsAsSuch) {
  slider->SetValue(0.5f);
  // Comparisons with NaN are false, so a plain clamp could let it through. The slider must turn it
  // into 0 before it reaches the handle and the fill.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->value(), 0);
  EXPECT_EQ(fill->fill_amount(), 0);
  // The image guards its own fill amount too, since it can be set without a slider.
  fill->set_fill_amount(std::nanf(""));
  EXPECT_EQ(fill->fill_amount(), 0);
  EXPECT_EQ(ColorAt(s.Picture(), Track(0.6f)), "black");
}

// ---------------------------------------------------------------------------------------
// UI before the world.

TEST(UiInputTest, WidgetsTakePressesBeforeWorldCollidersBehindThem) {
  struct Case {
    const char* name;
    bool raycast_target;
    bool with_button;
    bool button_enabled;
    bool world_pressed;
  };
  // Either part is enough to stop a press: an enabled button does so even when its image lets
  // presses through, and an image that is a raycast target still does so when its button is
  // switched off.
  const Case cases[] = {
      {"image", true, false, false, false},
      {"image that lets presses through", false, false, false, true},
      {"button", true, true, true, false},
      {"button whose own picture lets presses through", false, true, true, false},
      {"switched-off button", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene s;
    GameObject* box = s.Object("Box");
    // The collider is larger than the widget and centred on the same point, so a press that the UI
    // does not take must land on it.
    box->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
    box->AddComponent<Recorder>()->m_Label = "world";
    engine::Canvas* canvas = s.NewCanvas("Canvas");
    engine::UiImage* image = s.NewImage("Widget", &canvas->game_object(), {}, {1, 1}, kWhite);
    image->set_raycast_target(c.raycast_target);
    engine::Button* button = nullptr;
    if (c.with_button) {
      button = image->game_object().AddComponent<engine::Button>();
      button->SetEnabled(c.button_enabled);
    }
    s.Frame();
    // Cleared after the frame and before the press, so that lines from earlier cases or from
    // starting up cannot be taken for this press.
    Journal().clear();

    s.Press(Screen(0, 0));
    bool world_pressed = std::find(Journal().begin(), Journal().end(), "world:press Box") != Journal().end();
    EXPECT_EQ(world_pressed, c.world_pressed);
    if (button) {
      // A switched-off button must not enter the pressed state, even though its image took the
      // press.
      EXPECT_EQ(button->pressed(), c.button_enabled);
    }
    s.Release(Screen(0, 0));
  }
}

// ---------------------------------------------------------------------------------------
// Widgets from scene data.

TEST(UiDataTest, WidgetsLoadFromSceneDataAndButtonsRunTheirEventLists) {
  TestEngine t;
  // Gives most fields a value that can be recognised when read back, and connects widgets by path.
  // Handle names an object, while the fill names the UiImage component on one. The Fill image asks
  // for a fill amount of 1, which the slider must override with its own value.
  t.WriteAsset("Scenes/Menu.yaml", R"(
objects:
  - name: Main Camera
    components: [{type: Camera, orthographicSize: 5}]
  - {name: Target, components: [{type: Recorder, m_Label: target}]}
  - name: Canvas
    components: [{type: Canvas, sortingOrder: 3, planeDistance: 120, referenceHeight: 10}]
    children:
      - name: Ok
        position: [0, 2, 0]
        components:
          - {type: UiImage, color: "#00ff00", size: [1, 1]}
          - {type: Button, interactable: true, onClick: [{call: "/Target#Recorder.Poke"}]}
      - name: Volume
        position: [0, -1, 0]
        components:
          - type: Slider
            value: 0.25
            size: [4, 0.5]
            handle: /Canvas/Volume/Handle
            fill: "/Canvas/Volume/Fill#UiImage"
            onValueChanged: [{call: "/Target#Recorder.SetText", arg: "moved"}]
        children:
          - name: Fill
            components: [{type: UiImage, color: "#ff0000", size: [4, 0.5], raycastTarget: false, fillAmount: 1}]
          - name: Handle
            components: [{type: UiImage, size: [0.5, 0.5]}]
      - name: Label
        components:
          - {type: TextLabel, text: "BGM Volume", fontSize: 40, color: "#000000", align: Right, size: [4, 1], bold: true, face: Korean}
)");
  ASSERT_TRUE(t.Load("Menu"));
  t.Frames(1);
  auto& scenes = t.engine().scenes();
  auto* canvas = scenes.FindPath("/Canvas")->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas->sorting_order(), 3);
  EXPECT_FLOAT_EQ(canvas->plane_distance(), 120);
  auto* slider = scenes.FindPath("/Canvas/Volume")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // The loaded value has to move the handle without any input: -2 + 4 * 0.25 = -1.
  EXPECT_FLOAT_EQ(scenes.FindPath("/Canvas/Volume/Handle")->local_position().x, -1);
  EXPECT_FLOAT_EQ(slider->fill()->fill_amount(), 0.25f);
  auto* label = scenes.FindPath("/Canvas/Label")->GetComponent<engine::TextLabel>();
  EXPECT_EQ(label->text(), "BGM Volume");
  EXPECT_EQ(label->font_size(), 40);
  EXPECT_EQ(label->align(), engine::TextAlign::Right);
  EXPECT_EQ(label->face(), engine::LabelFace::Korean);
  EXPECT_TRUE(label->bold());

  // Scripted taps aim at a widget's centre.
  auto centre = t.engine().input().ScreenCenterOf(*scenes.FindPath("/Canvas/Ok"));
  ASSERT_TRUE(centre.has_value());
  // Ok is at canvas (0, 2), so its centre is in the middle across and 192 pixels above the middle.
  EXPECT_FLOAT_EQ(centre->x, 270);
  EXPECT_FLOAT_EQ(centre->y, 480 - 2 * 96);

  Journal().clear();
  t.Tap(centre->x, centre->y);
  // The middle of the slider, one unit below the centre. It moves the value from 0.25 to 0.5, a
  // real change, so onValueChanged runs.
  t.Tap(270, 480 + 96);
  std::vector<std::string> calls;
  // Frames also log an update line for the target, and their number depends on how many frames the
  // taps take, so these lines are left out of the comparison.
  std::copy_if(Journal().begin(), Journal().end(), std::back_inserter(calls),
               [](const std::string& line) { return line != "target:update"; });
  EXPECT_EQ(calls, (std::vector<std::string>{"target:poke", "target:text=moved"}));
  EXPECT_TRUE(t.LogLines(engine::LogLevel::Warning).empty());
}

}  // namespace
