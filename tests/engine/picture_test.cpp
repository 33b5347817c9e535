// Drawing on the software canvas across its edges, and pictures read from files: decoded
// when first drawn, let go once a texture holds them, never missing when drawn again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless_backend.h"
#include "engine/backend/image_codec.h"
#include "engine/backend/sdl_draw.h"
#include "engine/render/sprite.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_images.h"
#include "tests/support/test_engine.h"

using engine::Color;
using engine::DrawList;
using engine::DrawQuad;
using engine::Image;
using engine::Vec2;

namespace {

Image Gradient(int width, int height) { return testing_support::GradientImage(width, height, 90); }

// A w x h picture turned by `degrees` about `centre`, in canvas pixels.
DrawQuad TurnedQuad(std::shared_ptr<const Image> image, Vec2 centre, float w, float h, float degrees) {
  DrawQuad quad;
  const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
  const Vec2 local[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
  for (int i = 0; i < 4; ++i) {
    quad.corners[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
  }
  quad.source = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
  quad.image = std::move(image);
  quad.color = {1, 1, 1, 1};
  return quad;
}

DrawList Frame(int width, int height, std::vector<DrawQuad> quads) {
  DrawList list;
  list.width = width;
  list.height = height;
  list.clear = {0.1f, 0.2f, 0.3f, 1};
  list.quads = std::move(quads);
  return list;
}

int ChannelDistance(const Image& a, int ax, int ay, const Image& b, int bx, int by) {
  const std::uint8_t *p = a.Pixel(ax, ay), *q = b.Pixel(bx, by);
  int worst = 0;
  for (int i = 0; i < 4; ++i) worst = std::max(worst, std::abs(p[i] - q[i]));
  return worst;
}

}  // namespace

// A turned picture across any edge or corner of the canvas shows exactly the part of it
// that the same picture shows inside a canvas large enough to hold it whole.
TEST(SoftwareCanvas, TurnedPicturesAcrossEveryEdgeShowTheirInsidePart) {
  // Larger than the canvas, so it is cut even where the cut lies past the edge.
  constexpr int kW = 200, kH = 150, kMargin = 400;
  constexpr float kQuadW = 360, kQuadH = 200;
  auto picture = std::make_shared<const Image>(Gradient(40, 24));
  const Vec2 places[] = {{0, 75}, {200, 75}, {100, 0}, {100, 150}, {0, 0}, {200, 0}, {200, 150}, {0, 150}, {-150, 75}};
  engine::backend::SoftwareCanvas small(engine::Log::Global()), large(engine::Log::Global());
  for (const Vec2& place : places) {
    for (float degrees : {0.0f, 10.0f, 30.0f, 45.0f, 90.0f, 135.0f, 200.0f, 315.0f}) {
      SCOPED_TRACE("centre " + std::to_string(place.x) + "," + std::to_string(place.y) + " turned " +
                   std::to_string(degrees));
      Image cut = small.Render(Frame(kW, kH, {TurnedQuad(picture, place, kQuadW, kQuadH, degrees)}));
      Image whole = large.Render(Frame(kW + 2 * kMargin, kH + 2 * kMargin,
                                       {TurnedQuad(picture, {place.x + kMargin, place.y + kMargin}, kQuadW, kQuadH, degrees)}));
      ASSERT_FALSE(cut.empty());
      ASSERT_FALSE(whole.empty());
      int differing = 0;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) differing += ChannelDistance(cut, x, y, whole, x + kMargin, y + kMargin) > 12;
      }
      // SDL rounds a triangle's corners to whole pixels and texels, so the two can differ
      // by a texel here and there (SDL's own clipping does as much): a wrong cut would
      // differ over the whole picture.
      EXPECT_LE(differing, kW * kH / 100);
    }
  }
}

// The fade overlay: a small picture stretched far past every edge fills the canvas.
TEST(SoftwareCanvas, PictureFarLargerThanTheCanvasCoversIt) {
  Image white;
  white.width = white.height = 64;
  white.rgba.assign(64 * 64 * 4, 255);
  auto picture = std::make_shared<const Image>(std::move(white));
  engine::backend::SoftwareCanvas canvas(engine::Log::Global());
  for (float degrees : {0.0f, 30.0f}) {
    SCOPED_TRACE(degrees);
    DrawQuad overlay = TurnedQuad(picture, {540, 960}, 7680, 7680, degrees);
    overlay.color = {0, 0, 0, 0.5f};
    Image drawn = canvas.Render(Frame(1080, 1920, {overlay, TurnedQuad(picture, {5000, 5000}, 100, 100, 30)}));
    ASSERT_FALSE(drawn.empty());
    for (Vec2 at : {Vec2{0, 0}, Vec2{1079, 1919}, Vec2{540, 960}, Vec2{1079, 0}}) {
      const std::uint8_t* p = drawn.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
      EXPECT_NEAR(p[0], 13, 2);
      EXPECT_NEAR(p[1], 26, 2);
      EXPECT_NEAR(p[2], 38, 2);
    }
  }
}

// One-colour pictures are drawn as plain quads of their colour, tinted as a picture is.
TEST(SoftwareCanvas, OneColourPictureShowsItsColourTimesTheTint) {
  Image orange;
  orange.width = orange.height = 4;
  for (int i = 0; i < 16; ++i) orange.rgba.insert(orange.rgba.end(), {255, 128, 0, 255});
  Image nearly = orange;
  nearly.Pixel(3, 3)[3] = 254;  // one pixel not quite opaque: a picture like any other
  auto solid = std::make_shared<const Image>(std::move(orange));
  auto other = std::make_shared<const Image>(std::move(nearly));
  DrawQuad tinted = TurnedQuad(solid, {8, 8}, 16, 16, 0);
  tinted.color = {1, 0.5f, 1, 0.5f};
  DrawQuad plain = TurnedQuad(other, {24, 8}, 16, 16, 0);
  engine::backend::SoftwareCanvas canvas(engine::Log::Global());
  DrawList frame = Frame(32, 16, {tinted, plain});
  frame.clear = {0, 0, 0, 1};
  Image drawn = canvas.Render(frame);
  EXPECT_NEAR(drawn.Pixel(8, 8)[0], 128, 2);
  EXPECT_NEAR(drawn.Pixel(8, 8)[1], 32, 2);
  EXPECT_EQ(drawn.Pixel(8, 8)[2], 0);
  EXPECT_NEAR(drawn.Pixel(20, 4)[0], 255, 1);
  EXPECT_NEAR(drawn.Pixel(20, 4)[1], 128, 1);
}

// What lies under an opaque picture covering the whole frame is not drawn at all (a
// broken picture there is not even reported), and the frame shows the cover.
TEST(SoftwareCanvas, NothingUnderAnOpaqueFullFrameCoverIsDrawn) {
  Image cover = Gradient(8, 8);
  auto backdrop = std::make_shared<const Image>(cover);
  testing_support::TempFolder dir;
  std::string error;
  ASSERT_TRUE(engine::backend::EncodePng(Gradient(4, 4), dir.Path("under.png"), &error)) << error;
  std::filesystem::resize_file(dir.Path("under.png"), 60);
  auto under = std::make_shared<const Image>(*engine::backend::OpenImageFile(dir.Path("under.png"), &error));
  Image seethrough = Gradient(4, 4);
  seethrough.Pixel(0, 0)[3] = 0;
  auto above = std::make_shared<const Image>(std::move(seethrough));

  engine::Log log;
  int warnings = 0;
  log.AddSink([&](engine::LogLevel level, const std::string&) { warnings += level == engine::LogLevel::Warning; });
  engine::backend::SoftwareCanvas canvas(log);
  DrawList frame = Frame(16, 16, {TurnedQuad(under, {8, 8}, 16, 16, 0), TurnedQuad(backdrop, {8, 8}, 18, 18, 0),
                                  TurnedQuad(above, {4, 4}, 8, 8, 0)});
  Image drawn = canvas.Render(frame);
  EXPECT_EQ(warnings, 0);
  EXPECT_GT(drawn.Pixel(15, 15)[0], 200);  // the cover's far corner
  EXPECT_EQ(drawn.Pixel(7, 7)[0], 255);    // the picture above it
  // Half transparent, the same cover hides nothing.
  frame.quads[1].color.a = 0.5f;
  canvas.Render(frame);
  EXPECT_EQ(warnings, 1);
}

class PictureFileTest : public ::testing::Test {
 protected:
  std::string WritePicture(const std::string& name, const Image& image) {
    std::string error;
    const std::string file = dir.Path(name);
    EXPECT_TRUE(engine::backend::EncodePng(image, file, &error)) << error;
    return file;
  }
  testing_support::TempFolder dir;
};

TEST_F(PictureFileTest, OpeningReadsTheSizeAndDrawingDecodesThePixels) {
  const Image source = Gradient(30, 20);
  std::string error;
  auto opened = engine::backend::OpenImageFile(WritePicture("g.png", source), &error);
  ASSERT_TRUE(opened) << error;
  EXPECT_EQ(opened->width, 30);
  EXPECT_EQ(opened->height, 20);
  EXPECT_TRUE(opened->needs_decoding());
  auto picture = std::make_shared<const Image>(std::move(*opened));

  engine::backend::SoftwareCanvas first(engine::Log::Global()), second(engine::Log::Global());
  DrawList frame = Frame(30, 20, {TurnedQuad(picture, {15, 10}, 30, 20, 0)});
  Image drawn = first.Render(frame);
  // The texture holds the pixels now: the picture let its own copy go.
  EXPECT_TRUE(picture->needs_decoding());
  // A second canvas (the window's screenshots) still gets every pixel.
  Image again = second.Render(frame);
  EXPECT_EQ(again.rgba, drawn.rgba);
  EXPECT_EQ(picture->pixels(), source.rgba);
  EXPECT_EQ(drawn.Pixel(29, 19)[0], source.Pixel(29, 19)[0]);
  EXPECT_EQ(drawn.Pixel(0, 19)[1], source.Pixel(0, 19)[1]);
}

TEST_F(PictureFileTest, PicturesDecodedSideBySideAreAllWhole) {
  std::vector<Image> opened;
  std::vector<Image> sources;
  for (int i = 0; i < 12; ++i) {
    sources.push_back(Gradient(8 + i, 30 - i));
    std::string error;
    auto image = engine::backend::OpenImageFile(WritePicture("p" + std::to_string(i) + ".png", sources.back()), &error);
    ASSERT_TRUE(image) << error;
    opened.push_back(std::move(*image));
  }
  std::vector<const Image*> all;
  for (const Image& image : opened) all.push_back(&image);
  engine::DecodeInParallel(all);
  for (size_t i = 0; i < opened.size(); ++i) {
    EXPECT_FALSE(opened[i].needs_decoding());
    EXPECT_EQ(opened[i].pixels(), sources[i].rgba) << i;
  }
}

// A file whose header reads but whose data is cut off: the picture is left out with a
// warning naming the file, and nothing else on the frame goes missing.
TEST_F(PictureFileTest, PictureWhoseDataIsBrokenIsLeftOutWithAWarning) {
  const std::string file = WritePicture("cut.png", Gradient(64, 64));
  std::filesystem::resize_file(file, 60);
  std::string error;
  auto opened = engine::backend::OpenImageFile(file, &error);
  ASSERT_TRUE(opened) << error;
  auto broken = std::make_shared<const Image>(std::move(*opened));
  auto good = std::make_shared<const Image>(Gradient(8, 8));

  engine::Log log;
  std::vector<std::string> warnings;
  log.AddSink([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Warning) warnings.push_back(m);
  });
  engine::backend::SoftwareCanvas canvas(log);
  DrawList frame = Frame(16, 16, {TurnedQuad(broken, {8, 8}, 16, 16, 0), TurnedQuad(good, {4, 4}, 8, 8, 0)});
  Image drawn = canvas.Render(frame);
  canvas.Render(frame);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];
  EXPECT_EQ(drawn.Pixel(12, 12)[2], 77);  // the clear colour where the broken picture was
  EXPECT_EQ(drawn.Pixel(7, 7)[0], 255);
}

// Through the resources: a sprite's picture is there whenever it is drawn, also after the
// scene that first showed it has let its texture's copy go.
TEST(SpritePictures, LoadedSpriteIsDecodedOnlyWhenDrawn) {
  testing_support::TestEngine t;
  std::string error;
  const Image source = Gradient(96, 48);
  std::filesystem::create_directories(t.assets() / "Items");
  ASSERT_TRUE(engine::backend::EncodePng(source, (t.assets() / "Items" / "bell.png").string(), &error)) << error;
  auto sprite = t.engine().resources().Load<engine::Sprite>("Items/bell", &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->rect.w, 96);
  EXPECT_TRUE(sprite->image->needs_decoding());
  Image drawn = t.backend().RenderToImage(Frame(96, 48, {TurnedQuad(sprite->image, {48, 24}, 96, 48, 0)}));
  EXPECT_EQ(drawn.Pixel(95, 0)[0], 255);
  EXPECT_EQ(drawn.Pixel(0, 47)[1], 255);
  EXPECT_EQ(sprite->image->pixels(), source.rgba);
}

// A small window's half-size set: the same world size from a quarter of the pixels, and
// the full picture wherever there is no half-size one.
TEST(SpritePictures, HalfSizeSetKeepsTheWorldSize) {
  struct Case {
    bool half_size_art;
    bool half_file;
    float expected_width;  // pixels of the picture loaded
  };
  for (const Case& c : {Case{false, true, 96}, Case{true, true, 48}, Case{true, false, 96}}) {
    SCOPED_TRACE(std::to_string(c.half_size_art) + " " + std::to_string(c.half_file));
    testing_support::TestEngine t;
    t.engine().resources().set_half_size_art(c.half_size_art);
    std::filesystem::create_directories(t.assets() / "Items");
    std::string error;
    ASSERT_TRUE(engine::backend::EncodePng(Gradient(96, 48), (t.assets() / "Items" / "bell.png").string(), &error));
    if (c.half_file) {
      ASSERT_TRUE(engine::backend::EncodePng(Gradient(48, 24), (t.assets() / "Items" / "bell@half.png").string(), &error));
    }
    auto sprite = t.engine().resources().Load<engine::Sprite>("Items/bell", &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->name, "bell");
    EXPECT_EQ(sprite->rect.w, c.expected_width);
    EXPECT_EQ(sprite->image->width, c.expected_width);
    EXPECT_FLOAT_EQ(sprite->world_width(), 0.5f);
    EXPECT_FLOAT_EQ(sprite->world_height(), 0.25f);
  }
}
