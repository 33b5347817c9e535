/*
 * Renders small scenes without a window and checks single pixels of the result. Objects are built
 * in code or loaded from a scene file, the engine turns them into a draw list, the test backend
 * paints that list into an image, and probe points in world units are converted to pixels and
 * compared with an expected colour. The first fixture covers placement, blending, order, masks and
 * the camera with pictures made in memory. The second covers PNG files read through the resources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/image_codec.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_engine.h"
#include "tests/support/test_images.h"

using engine::Color;
using engine::GameObject;
using engine::MaskInteraction;
using engine::Vec2;
using engine::Vec3;
using testing_support::SolidImage;
using testing_support::TestEngine;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhite;

namespace {

// 270x480 screen, camera size 5: 48 pixels a unit, world (0, 0) at (135, 240).
constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr float kPixelsPerUnit = 48;
// Test pictures have 4 pixels a unit, so they stay tiny.
constexpr int kPicturePixelsPerUnit = 4;


struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// The size in pixels is units times 4, cut to a whole number: 2 by 0.5 units gives an 8 by 2
// picture. Sizes should therefore be multiples of a quarter unit, or the sprite comes out smaller
// than asked.
std::shared_ptr<engine::Sprite> SolidSprite(Color c, Vec2 units = {1, 1}) {
  auto sprite = std::make_shared<engine::Sprite>();
  int w = static_cast<int>(units.x * kPicturePixelsPerUnit), h = static_cast<int>(units.y * kPicturePixelsPerUnit);
  sprite->image = std::make_shared<const engine::Image>(SolidImage(w, h, c));
  sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  sprite->pixels_per_unit = kPicturePixelsPerUnit;
  return sprite;
}

// World y points up and screen y points down, hence the minus sign: world (1, 2) lands at (135 +
// 48, 240 - 96) = (183, 144). This holds for camera size 5 with the camera at the origin.
Vec2 ScreenOf(Vec2 world) {
  return {kWidth / 2.0f + world.x * kPixelsPerUnit, kHeight / 2.0f - world.y * kPixelsPerUnit};
}

// Cuts the coordinates to whole pixels and does no bounds check of its own, so probes must lie on
// the screen.
Rgba PixelAt(const engine::Image& image, Vec2 screen) {
  const std::uint8_t* p = image.Pixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
  return {p[0], p[1], p[2], p[3]};
}

// Compares red, green and blue but not alpha. The tolerance of 2 absorbs rounding in blending and
// in the conversion to bytes.
void ExpectNear(Rgba actual, Rgba expected, int tolerance = 2) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

Rgba Of(Color c) {
  return {engine::ChannelByte(c.r), engine::ChannelByte(c.g), engine::ChannelByte(c.b), engine::ChannelByte(c.a)};
}

class RenderTest : public ::testing::Test {
 protected:
  // The scene is created before the first object, and the camera gets a blue background so that a
  // pixel no sprite covers differs from both the red and green sprites and the black used without
  // a camera.
  RenderTest() : t({kWidth, kHeight}) {
    t.engine().scenes().CreateScene("Render");
    camera = t.engine().scenes().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->background = kBlue;
  }

  GameObject* Add(const std::string& name, Vec3 position = {}, GameObject* parent = nullptr) {
    GameObject* object = t.engine().scenes().CreateObject(name, parent);
    object->set_local_position(position);
    return object;
  }

  engine::SpriteRenderer* AddSprite(const std::string& name, Color c, Vec3 position = {}, Vec2 units = {1, 1},
                                    GameObject* parent = nullptr) {
    auto* renderer = Add(name, position, parent)->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = SolidSprite(c, units);
    return renderer;
  }

  // Builds the draw list directly instead of running a frame, so changes a test has just made to
  // objects show up at once.
  engine::Image Frame() { return t.backend().RenderToImage(t.engine().BuildDrawList()); }
  Rgba At(const engine::Image& frame, Vec2 world) { return PixelAt(frame, ScreenOf(world)); }

  TestEngine t;
  engine::Camera* camera = nullptr;
};

TEST_F(RenderTest, SpriteCoversItsWorldRectangleOverTheCameraBackground) {
  AddSprite("Red", kRed, {1, 2, 0});
  engine::Image frame = Frame();
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);
  // One unit square centred on (1, 2): inside up to half a unit from the centre.
  for (Vec2 inside : {Vec2{1, 2}, Vec2{0.6f, 1.6f}, Vec2{1.4f, 2.4f}}) ExpectNear(At(frame, inside), Of(kRed));
  // These points lie at least 0.1 unit, about 5 pixels, past an edge, far enough that edge
  // rounding cannot decide the result.
  for (Vec2 outside : {Vec2{0.4f, 2}, Vec2{1.6f, 2}, Vec2{1, 1.4f}, Vec2{1, 2.6f}, Vec2{0, 0}}) {
    ExpectNear(At(frame, outside), Of(kBlue));
  }
}

struct BlendCase {
  const char* name;
  float picture_alpha;
  float color_alpha;
};

TEST_F(RenderTest, HalfTransparentSpriteMixesWithWhatIsBehind) {
  const BlendCase cases[] = {
      {"transparent picture", 0.5f, 1}, {"transparent colour", 1, 0.5f}, {"both multiply", 0.5f, 0.5f}};
  AddSprite("Back", kGreen);
  // A smaller z is nearer to the camera, so this sprite covers the green one, which stays opaque
  // throughout.
  auto* front = AddSprite("Front", kRed, {0, 0, -1});
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Picture alpha is stored in the pixels, so each case needs a new sprite, while colour alpha
    // is set on the renderer.
    front->sprite = SolidSprite({1, 0, 0, c.picture_alpha});
    front->color = {1, 1, 1, c.color_alpha};
    // The two alphas multiply: 0.5 and 0.5 give 0.25, so red is 63 and the green behind keeps 191.
    float alpha = c.picture_alpha * c.color_alpha;
    ExpectNear(At(Frame(), {0, 0}), {static_cast<int>(255 * alpha), static_cast<int>(255 * (1 - alpha)), 0, 255});
  }
}

TEST_F(RenderTest, ColourMultipliesThePicture) {
  auto* renderer = AddSprite("Tinted", kWhite);
  // White times the colour gives the colour itself: 0.5 becomes about 128 and 0.25 about 64.
  renderer->color = {1, 0.5f, 0.25f, 1};
  ExpectNear(At(Frame(), {0, 0}), {255, 128, 64, 255});
  renderer->sprite = SolidSprite({0.5f, 1, 1, 1});
  // Picture and colour multiply channel by channel: red 0.5 * 0.5 = 0.25 gives 64, green stays
  // 255, blue 1 * 0.5 gives 128.
  renderer->color = {0.5f, 1, 0.5f, 1};
  ExpectNear(At(Frame(), {0, 0}), {64, 255, 128, 255});
}

struct OrderCase {
  const char* name;
  int order_a, order_b;
  float z_a, z_b;
  bool a_on_top;  // A comes first in the hierarchy
};

// Three rules apply in turn: the higher sorting order wins, then the smaller z, then the later
// place in the hierarchy. The first two cases set depth against sorting order, so a renderer that
// looked at depth first would fail them.
TEST_F(RenderTest, SortingOrderBeatsDepthAndDepthBeatsHierarchy) {
  const OrderCase cases[] = {
      {"higher sorting order on top despite depth", 1, 0, 5, -5, true},
      {"lower sorting order under despite depth", -1, 0, -5, 5, false},
      {"nearer depth on top despite hierarchy", 0, 0, -1, 0, true},
      {"farther depth under", 0, 0, 1, 0, false},
      {"later in hierarchy on top", 0, 0, 0, 0, false},
  };
  auto* a = AddSprite("A", kRed);
  auto* b = AddSprite("B", kGreen);
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sprites are reused, so each case sets order and depth on both and nothing carries over
    // from the case before.
    a->sorting_order = c.order_a;
    b->sorting_order = c.order_b;
    a->game_object().set_local_position({0, 0, c.z_a});
    b->game_object().set_local_position({0, 0, c.z_b});
    ExpectNear(At(Frame(), {0, 0}), Of(c.a_on_top ? kRed : kGreen));
  }
}

struct MaskCase {
  const char* name;
  MaskInteraction interaction;
  bool with_mask;
  Vec2 mask_offset;
  std::vector<Vec2> shown;
  std::vector<Vec2> hidden;
};

TEST_F(RenderTest, MaskedSpriteShowsOnlyInsideItsMask) {
  // The mask is 2 by 2 units, so without an offset it spans -1 to 1: 0.8 is inside and 1.2
  // outside. An offset of 1 in x moves that span to 0 to 2, which shows 1.8 and hides -0.2.
  const MaskCase cases[] = {
      {"inside the mask only", MaskInteraction::VisibleInsideMask, true, {0, 0}, {{0, 0}, {0.8f, 0.8f}},
       {{1.2f, 0}, {0, -1.2f}, {-1.5f, 1.5f}}},
      {"the offset moves the mask", MaskInteraction::VisibleInsideMask, true, {1, 0}, {{0.2f, 0}, {1.8f, 0}},
       {{-0.2f, 0}, {1, 1.2f}}},
      {"unmasked sprites ignore masks", MaskInteraction::None, true, {0, 0}, {{0, 0}, {1.5f, 0}, {0, -1.5f}}, {}},
      {"no mask, nowhere to show", MaskInteraction::VisibleInsideMask, false, {0, 0}, {}, {{0, 0}, {1.5f, 0}}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* window = Add("Window");
    if (c.with_mask) {
      auto* mask = window->AddComponent<engine::SpriteMask>();
      mask->size = {2, 2};
      mask->offset = c.mask_offset;
    }
    // The picture sits one level below the mask and is far larger than it.
    GameObject* row = Add("Row", {}, window);
    // The content spans -2 to 2, so it would cover each probe point if nothing cut it. A blue
    // pixel can then come from masking alone.
    AddSprite("Content", kRed, {}, {4, 4}, row)->mask_interaction = c.interaction;
    engine::Image frame = Frame();
    for (Vec2 p : c.shown) ExpectNear(At(frame, p), Of(kRed));
    for (Vec2 p : c.hidden) ExpectNear(At(frame, p), Of(kBlue));
    // Earlier windows stay in the scene, so they are switched off. Otherwise their pictures would
    // show in later cases, and an old mask could stand in for the one missing in the last case.
    window->SetActive(false);
  }
}

// The mask is 1 by 1 but its object is stretched to twice its width at x -1, so it opens from -2
// to 0 across and from -0.5 to 0.5 up. The probes sit 0.1 or 0.2 units to either side of those
// edges.
TEST_F(RenderTest, MaskFollowsItsObjectsScale) {
  GameObject* window = Add("Window", {-1, 0, 0});
  window->set_local_scale({2, 1, 1});
  window->AddComponent<engine::SpriteMask>()->size = {1, 1};
  AddSprite("Content", kRed, {}, {4, 4}, window)->mask_interaction = MaskInteraction::VisibleInsideMask;
  engine::Image frame = Frame();
  ExpectNear(At(frame, {-1.8f, 0}), Of(kRed));
  ExpectNear(At(frame, {-0.2f, 0.4f}), Of(kRed));
  ExpectNear(At(frame, {-1, 0.6f}), Of(kBlue));
  ExpectNear(At(frame, {-2.2f, 0}), Of(kBlue));
}

struct TransformCase {
  const char* name;
  Vec3 parent_position;
  float parent_rotation;
  float parent_scale;
  Vec3 child_position;
  std::vector<Vec2> inside;
  std::vector<Vec2> outside;
};

// Rotation is in degrees, counter-clockwise. In the last case the child's offset (1, 0) turns into
// (0, 1), so from a parent at (1, 1) its centre lands at (1, 2). The upright bar then covers y 1
// to 3 and x 0.75 to 1.25.
TEST_F(RenderTest, WorldTransformPlacesScalesAndTurnsThePicture) {
  // The picture is 2 units wide and half a unit tall.
  const TransformCase cases[] = {
      {"as is", {}, 0, 1, {}, {{0.8f, 0}, {-0.8f, 0.2f}}, {{0, 0.4f}, {1.2f, 0}}},
      {"turned a quarter", {}, 90, 1, {}, {{0, 0.8f}, {0.2f, -0.8f}}, {{0.4f, 0}, {0, 1.2f}}},
      {"scaled by the parent", {}, 0, 2, {}, {{1.8f, 0}, {0, 0.4f}}, {{2.2f, 0}, {0, 0.6f}}},
      {"turned parent carries the child round", {1, 1, 0}, 90, 1, {1, 0, 0}, {{1, 2}, {1, 2.8f}, {1, 1.2f}},
       {{1.4f, 2}, {2, 1}}},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = Add("Parent", c.parent_position);
    parent->set_local_rotation(c.parent_rotation);
    parent->set_local_scale({c.parent_scale, c.parent_scale, 1});
    AddSprite("Bar", kRed, c.child_position, {2, 0.5f}, parent);
    engine::Image frame = Frame();
    for (Vec2 p : c.inside) ExpectNear(At(frame, p), Of(kRed));
    for (Vec2 p : c.outside) ExpectNear(At(frame, p), Of(kBlue));
    // Keeps this bar out of the pictures of the following cases.
    parent->SetActive(false);
  }
}

TEST_F(RenderTest, CameraSizeSetsTheScale) {
  AddSprite("Unit", kRed);
  // Probes 36 and 60 pixels right of the centre: inside a unit square only when a unit
  // is more than 72 pixels wide.
  struct Case {
    float size;
    bool near_inside, far_inside;
  };
  // The 480-pixel height shows twice the camera size, so a unit is 240 / size pixels: 48, 96 and
  // 160. Half the square is then 24, 48 and 80 pixels, to be compared with probes at 36 and 60.
  for (Case c : {Case{5, false, false}, Case{2.5f, true, false}, Case{1.5f, true, true}}) {
    SCOPED_TRACE(c.size);
    camera->orthographic_size = c.size;
    engine::Image frame = Frame();
    // Probes are given in pixels because ScreenOf assumes size 5 and would move along with the
    // wrong scale.
    ExpectNear(PixelAt(frame, {kWidth / 2.0f + 36, kHeight / 2.0f}), Of(c.near_inside ? kRed : kBlue));
    ExpectNear(PixelAt(frame, {kWidth / 2.0f + 60, kHeight / 2.0f}), Of(c.far_inside ? kRed : kBlue));
  }
}

// Of six sprites one should be drawn. The others are ruled out by a disabled component, an
// inactive object, zero alpha, a missing picture and an inactive parent.
TEST_F(RenderTest, OnlyShownSpritesReachTheDrawList) {
  AddSprite("Shown", kRed);
  AddSprite("Disabled", kRed)->SetEnabled(false);
  AddSprite("Inactive", kRed)->game_object().SetActive(false);
  AddSprite("Invisible", kRed)->color = {1, 1, 1, 0};
  AddSprite("Pictureless", kRed)->sprite = nullptr;
  engine::GameObject* hidden_parent = Add("HiddenParent");
  AddSprite("UnderHidden", kRed, {}, {1, 1}, hidden_parent);
  hidden_parent->SetActive(false);
  EXPECT_EQ(t.engine().BuildDrawList().quads.size(), 1u);
  // Every frame starts the list afresh rather than adding to the last one.
  EXPECT_EQ(t.engine().BuildDrawList().quads.size(), 1u);
}

TEST_F(RenderTest, WithoutCameraOnlyTheClearColourIsDrawn) {
  AddSprite("Red", kRed);
  camera->game_object().SetActive(false);
  const engine::DrawList& list = t.engine().BuildDrawList();
  EXPECT_TRUE(list.quads.empty());
  // Opaque black, not the blue background, which belongs to the camera that was just switched off.
  EXPECT_EQ(list.clear, (Color{0, 0, 0, 1}));
}

// Pictures from PNG files, through the resources and a scene file.
class SpriteFileTest : public ::testing::Test {
 protected:
  // Makes the folders first, since writing a file does not create them. A failed ASSERT in here
  // returns from this helper and marks the test failed, but the calling test goes on.
  void WritePng(const std::string& relative, const engine::Image& image) {
    auto file = t.assets() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(engine::backend::EncodePng(image, file.string(), &error)) << error;
  }
  std::shared_ptr<engine::Sprite> Load(const std::string& path, std::string* error) {
    return t.engine().resources().Load<engine::Sprite>(path, error);
  }
  TestEngine t{{kWidth, kHeight}};
};

// A file of 384 by 96 pixels must come out as 2 by 0.5 units, which pins the default of 192 pixels
// a unit. The pivot defaults to the centre.
TEST_F(SpriteFileTest, LoadedSpriteTakesItsNameAndSizeFromTheFile) {
  WritePng("Items/key_gold.png", SolidImage(384, 96, kRed));
  std::string error;
  auto sprite = Load("Items/key_gold", &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->name, "key_gold");
  EXPECT_EQ(sprite->texture_name, "key_gold");
  EXPECT_EQ(sprite->rect.w, 384);
  EXPECT_EQ(sprite->rect.h, 96);
  EXPECT_FLOAT_EQ(sprite->world_width(), 2);
  EXPECT_FLOAT_EQ(sprite->world_height(), 0.5f);
  EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(sprite->pivot.y, 0.5f);
  EXPECT_EQ(sprite->image->Pixel(10, 10)[0], 255);
}

TEST_F(SpriteFileTest, MissingOrBrokenPictureIsAnErrorNamingIt) {
  // This file exists under the right extension but cannot be decoded, while Items/absent does not
  // exist, so the loop covers both ways of failing.
  t.WriteAsset("Items/broken.png", "this is not a picture");
  for (std::string path : {"Items/absent", "Items/broken"}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_EQ(Load(path, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

TEST_F(SpriteFileTest, SceneFileSetsEveryPictureField) {
  WritePng("Pics/white.png", SolidImage(96, 96, kWhite));
  t.WriteAsset("Scenes/Pictures.yaml", R"(
objects:
  - name: Main Camera
    components: [{type: Camera, orthographicSize: 5, background: [0, 0, 1, 1]}]
  - name: Window
    components: [{type: SpriteMask, size: [2, 2], offset: [0, 0]}]
    children:
      - name: Masked
        components:
          - {type: SpriteRenderer, sprite: Pics/white, color: [1, 0, 0, 1], size: [4, 4],
             sortingOrder: 2, maskInteraction: VisibleInsideMask}
  - name: Under
    position: [0, 0, -5]
    components: [{type: SpriteRenderer, sprite: Pics/white, color: [0, 1, 0, 1], sortingOrder: 1}]
)");
  ASSERT_TRUE(t.Load("Pictures"));
  engine::Image frame = t.backend().RenderToImage(t.engine().BuildDrawList());
  // The green half-unit square is under the red one for all its nearer depth.
  ExpectNear(PixelAt(frame, ScreenOf({0, 0})), Of(kRed));
  // The white picture is 96 pixels, half a unit, so red this far out shows that the size field
  // stretched it to 4 by 4.
  ExpectNear(PixelAt(frame, ScreenOf({0.9f, 0.9f})), Of(kRed));
  // Still within the 4 by 4 picture but past the mask's edge at 1, so the background must show.
  ExpectNear(PixelAt(frame, ScreenOf({1.5f, 0})), Of(kBlue));
  EXPECT_TRUE(t.LogLines(engine::LogLevel::Warning).empty());
}

}  // namespace
