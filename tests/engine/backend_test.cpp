/*
 * Checks the headless backend's pixels, clock, input queue and error texts, then the SDL drawing
 * and input code behind separate entry points. Drawing tests build a DrawList with the small
 * helpers, render it and compare single pixels with values worked out by hand. Input tests feed
 * hand-made SDL events to a PointerTranslator, which remembers the held button and fingers between
 * calls, so the order of the events is part of each case. Tests that own an SDL renderer draw into
 * a memory surface and tear down drawer, renderer and surface in that order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/test_images.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/image_codec.h"
#include "engine/backend/sdl_draw.h"
#include "engine/backend/sdl_events.h"
#include "engine/render/camera.h"
#include "tests/support/test_engine.h"

using engine::Color;
using engine::DrawList;
using engine::DrawQuad;
using engine::Image;
using engine::PointerEvent;
using engine::backend::HeadlessBackend;

namespace {

// The expected colours below rely on the gradient: in a 16x16 picture red runs from 0 to 255
// across the columns (136 at column 8), green from 0 in the top row to 255 in the bottom one, and
// blue stays at 40. A pixel therefore tells which part of the picture it came from.
std::shared_ptr<const Image> SharedGradient(int width, int height) {
  return std::make_shared<const Image>(testing_support::GradientImage(width, height, 40));
}

// Corners go round from the picture's top left, so passing a left greater than right mirrors the
// picture. Without an image the source keeps its default and the quad is plain colour.
DrawQuad Quad(float left, float top, float right, float bottom, Color color = {1, 1, 1, 1},
              std::shared_ptr<const Image> image = nullptr) {
  DrawQuad quad;
  quad.corners = {engine::Vec2{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  quad.color = color;
  // The size must be read before the pointer is moved into the quad, since the move leaves image
  // null.
  if (image) quad.source = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
  quad.image = std::move(image);
  return quad;
}

DrawList Frame(int width, int height, Color clear = {0, 0, 0, 1}) {
  DrawList list;
  list.width = width;
  list.height = height;
  list.clear = clear;
  return list;
}

// The file and a direct render of the same list must agree in every byte, which works because PNG
// loses nothing and drawing the list twice gives the same pixels.
TEST(HeadlessBackend, ScreenshotDecodesBackToTheDrawnPixels) {
  HeadlessBackend backend({64, 48});
  DrawList frame = Frame(64, 48, {0.2f, 0.4f, 0.6f, 1});
  DrawQuad turned;
  turned.image = SharedGradient(16, 8);
  turned.source = {0, 0, 16, 8};
  // A slanted parallelogram, so the comparison also covers a picture that is both turned and
  // stretched.
  turned.corners = {engine::Vec2{30, 2}, {46, 14}, {38, 26}, {22, 14}};
  frame.quads.push_back(turned);
  frame.quads.push_back(Quad(4, 30, 30, 44, {1, 0, 0, 0.5f}));
  testing_support::TempFolder dir;
  std::string error;
  ASSERT_TRUE(backend.SaveScreenshot(frame, dir.Path("shot.png"), &error)) << error;

  auto decoded = backend.DecodeImage(dir.Path("shot.png"), &error);
  ASSERT_TRUE(decoded) << error;
  Image drawn = backend.RenderToImage(frame);
  ASSERT_EQ(decoded->width, 64);
  ASSERT_EQ(decoded->height, 48);
  EXPECT_EQ(decoded->rgba, drawn.rgba);
  // This pixel lies outside both quads and shows the clear colour: 0.2, 0.4 and 0.6 of 255 are 51,
  // 102 and 153.
  EXPECT_EQ(testing_support::RgbAt(drawn, 60, 2), (std::vector<int>{51, 102, 153}));
  // Half-transparent red over the clear colour.
  std::vector<int> mixed = testing_support::RgbAt(drawn, 10, 40);
  // Half of 255 plus half of 51 is 153; green is half of 102, and blue half of 153, about 77. The
  // tolerance of 2 leaves room for rounding in the blend.
  EXPECT_NEAR(mixed[0], 153, 2);
  EXPECT_NEAR(mixed[1], 51, 2);
  EXPECT_NEAR(mixed[2], 77, 2);
}

TEST(HeadlessBackend, DecodeErrorsNameTheFile) {
  testing_support::TempFolder dir;
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before anything tries to decode it.
  std::ofstream(dir.Path("broken.png")) << "\x89PNG\r\n\x1a\n but nothing after the signature";
  std::ofstream(dir.Path("empty.png"));
  HeadlessBackend backend;
  for (std::string name : {"absent.png", "broken.png", "empty.png"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(backend.DecodeImage(dir.Path(name), &error));
    EXPECT_NE(error.find(dir.Path(name)), std::string::npos) << error;
  }
}

// Polling hands over the queued events and empties the queue; its return value is separate from
// that and turns false once a quit has been requested.
TEST(HeadlessBackend, QueuedEventsComeBackOnceInOrder) {
  HeadlessBackend backend;
  backend.QueueEvent({PointerEvent::Kind::Down, 0, 10, 20});
  backend.QueueEvent({PointerEvent::Kind::Move, 1, 30, 40});
  backend.QueueEvent({PointerEvent::Kind::Up, 0, 50, 60});
  std::vector<PointerEvent> events;
  EXPECT_TRUE(backend.PollEvents(events));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, PointerEvent::Kind::Move);
  EXPECT_EQ(events[1].touch, 1);
  EXPECT_EQ(events[2].x, 50);
  EXPECT_EQ(events[2].y, 60);
  // Cleared so that the emptiness check below speaks of the second poll alone.
  events.clear();
  EXPECT_TRUE(backend.PollEvents(events));
  EXPECT_TRUE(events.empty());
  backend.RequestQuit();
  EXPECT_FALSE(backend.PollEvents(events));
}

TEST(HeadlessBackend, ClockMovesOnlyWhenAdvanced) {
  HeadlessBackend backend;
  double start = backend.NowSeconds();
  EXPECT_EQ(backend.NowSeconds(), start);
  backend.AdvanceClock(0.25);
  EXPECT_DOUBLE_EQ(backend.NowSeconds(), start + 0.25);
}

// Frames are counted even while rendering is off, but leave no picture behind: one frame without
// rendering and two with it give a count of 3.
TEST(HeadlessBackend, RenderingOnDrawsEveryPresentedFrame) {
  testing_support::TestEngine t({90, 160});
  t.engine().scenes().CreateScene("Shown");
  t.engine().scenes().CreateObject("Main Camera")->AddComponent<engine::Camera>()->background = {0, 1, 0, 1};
  t.Frames(1);
  EXPECT_TRUE(t.backend().LastFrame().empty());
  t.backend().set_rendering(true);
  t.Frames(2);
  Image last = t.backend().LastFrame();
  ASSERT_EQ(last.width, 90);
  EXPECT_EQ(testing_support::RgbAt(last, 45, 80), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(t.backend().presented_frames(), 3);
}

// One row of the drawing table: a single quad on a black 20x20 frame, and the colour expected at
// pixel x, y.
struct DrawCase {
  const char* name;
  DrawQuad quad;
  int x, y;
  std::vector<int> expected;
};

// The clip reads as x, y, width, height: {4, 4, 4, 4} covers pixels 4 to 7 both ways. The separate
// flag is what lets an empty rectangle hide everything instead of meaning no clip.
DrawQuad Clipped(DrawQuad quad, engine::ClipRect clip) {
  quad.clipped = true;
  quad.clip = clip;
  return quad;
}

DrawQuad Part(DrawQuad quad, engine::Rect source) {
  quad.source = source;
  return quad;
}

// In the row that picks a part, the source starts at column 8 and is drawn unscaled, so screen
// pixel 0 shows picture column 8, with red 136. In the mirrored row, screen pixel 15 shows column
// 0, with red 0.
TEST(SdlDraw, QuadsDrawAsTheListSays) {
  auto gradient = SharedGradient(16, 16);
  const DrawQuad whole = Quad(0, 0, 16, 16, {1, 1, 1, 1}, gradient);
  const DrawCase cases[] = {
      {"plain quad in its colour", Quad(2, 2, 10, 10, {1, 1, 0, 1}), 5, 5, {255, 255, 0}},
      {"picture drawn unscaled", whole, 15, 0, {255, 0, 40}},
      {"picture keeps its rows top to bottom", whole, 0, 15, {0, 255, 40}},
      {"inside the clip rectangle", Clipped(Quad(0, 0, 20, 20, {1, 0, 0, 1}), {4, 4, 4, 4}), 5, 5, {255, 0, 0}},
      {"outside the clip rectangle", Clipped(Quad(0, 0, 20, 20, {1, 0, 0, 1}), {4, 4, 4, 4}), 10, 5, {0, 0, 0}},
      {"an empty clip rectangle hides all", Clipped(Quad(0, 0, 20, 20, {1, 0, 0, 1}), {4, 4, 0, 4}), 5, 5, {0, 0, 0}},
      {"source rectangle picks a part", Part(Quad(0, 0, 8, 16, {1, 1, 1, 1}, gradient), {8, 0, 8, 16}), 0, 15,
       {136, 255, 40}},
      {"mirrored corners mirror the picture", Quad(16, 0, 0, 16, {1, 1, 1, 1}, gradient), 15, 0, {0, 0, 40}},
  };
  // One backend serves all rows, so a clip left over from the empty-clip row would hide the quad
  // of the row after it.
  HeadlessBackend backend;
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList frame = Frame(20, 20);
    frame.quads.push_back(c.quad);
    EXPECT_EQ(testing_support::RgbAt(backend.RenderToImage(frame), c.x, c.y), c.expected);
  }
}

// The 5x10 list fills a 10x20 viewport at x 15, a factor of 2. The red quad lands on x 15 to 24
// and y 0 to 9, the green one below it is cut off at the viewport's edges.
TEST(SdlDraw, ListIsScaledIntoTheViewport) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    // The inner scope ends the drawer's life before the renderer it draws with is destroyed.
    engine::backend::SdlDrawer drawer(renderer, engine::Log::Global());
    // Black differs from the list's blue clear colour, so a clear that reached beyond the viewport
    // would show in the bars.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    DrawList frame = Frame(5, 10, {0, 0, 1, 1});
    frame.quads.push_back(Quad(0, 0, 5, 5, {1, 0, 0, 1}));
    frame.quads.push_back(Quad(-10, 5, 20, 30, {0, 1, 0, 1}));  // spills over the viewport's edges
    drawer.Draw(frame, {15, 0, 10, 20});
    Image pixels = engine::backend::ReadRendererPixels(renderer, 40, 20);
    EXPECT_EQ(testing_support::RgbAt(pixels, 16, 2), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(testing_support::RgbAt(pixels, 24, 9), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(testing_support::RgbAt(pixels, 20, 15), (std::vector<int>{0, 255, 0}));
    // The bars stay as they were.
    EXPECT_EQ(testing_support::RgbAt(pixels, 14, 15), (std::vector<int>{0, 0, 0}));
    // Columns 14 and 25 are the nearest ones outside the viewport, which ends at 15 + 10.
    EXPECT_EQ(testing_support::RgbAt(pixels, 25, 15), (std::vector<int>{0, 0, 0}));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(SdlDraw, TexturesLastAsLongAsTheirPictures) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    engine::backend::SdlDrawer drawer(renderer, engine::Log::Global());
    auto first = SharedGradient(4, 4);
    auto second = SharedGradient(4, 4);
    DrawList frame = Frame(8, 8);
    // Two quads share one picture and must share one texture.
    frame.quads = {Quad(0, 0, 4, 4, {1, 1, 1, 1}, first), Quad(4, 4, 8, 8, {1, 1, 1, 1}, first)};
    drawer.Draw(frame, {0, 0, 8, 8});
    EXPECT_EQ(drawer.texture_count(), 1u);
    frame.quads = {Quad(0, 0, 4, 4, {1, 1, 1, 1}, second)};
    // Replacing the quads dropped the frame's references, so this reset releases the last one the
    // test holds. A texture still kept for the first picture beside one for the second would make
    // the count 2.
    first.reset();
    drawer.Draw(frame, {0, 0, 8, 8});
    EXPECT_EQ(drawer.texture_count(), 1u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

struct FitCase {
  int width, height;
  SDL_Rect expected;
};

// The viewport is 9:16 at full height, centred: 900 * 9 / 16 is 506.25, so 506 wide, with (1600 -
// 506) / 2 = 547 on the left. For 1000x1000, 562.5 rounds up to 563 and the offset 218.5 is cut to
// 218. An output narrower than 9:16, such as 500x1000, is used whole.
TEST(SdlEvents, ViewportKeepsPortraitWithBarsAtTheSides) {
  const FitCase cases[] = {
      {540, 960, {0, 0, 540, 960}},   {1080, 1920, {0, 0, 1080, 1920}}, {500, 1000, {0, 0, 500, 1000}},
      {1600, 900, {547, 0, 506, 900}}, {1000, 1000, {218, 0, 563, 1000}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SDL_Rect r = engine::backend::FitPortraitViewport(c.width, c.height);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
}

// Positions are in window points. Passing SDL_TOUCH_MOUSEID as which marks the click as one SDL
// made up from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's window points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Puts a whole event sequence into one string, so a single comparison checks kinds, touch numbers,
// positions and order. Fractions of a pixel are cut off.
std::string Describe(const std::vector<PointerEvent>& events) {
  std::string out;
  for (const PointerEvent& e : events) {
    const char* kind = e.kind == PointerEvent::Kind::Down ? "down" : e.kind == PointerEvent::Kind::Up ? "up" : "move";
    out += std::string(kind) + " " + std::to_string(e.touch) + " " + std::to_string(static_cast<int>(e.x)) + "," +
           std::to_string(static_cast<int>(e.y)) + "; ";
  }
  return out;
}

// A 2x high-DPI window 800x450 points wide, letterboxed: the viewport is 506x900 pixels
// from x 547 of a 1600x900 drawable.
engine::backend::WindowLayout WideHighDpiLayout() {
  engine::backend::WindowLayout layout;
  layout.window_width = 800;
  layout.window_height = 450;
  layout.output_width = 1600;
  layout.output_height = 900;
  layout.viewport = engine::backend::FitPortraitViewport(1600, 900);
  return layout;
}

// Window point 300,10 is pixel 600,20, and 600 - 547 gives 53 in the viewport. Motion before the
// press or after the release, the right button and the touch-made click must all yield nothing.
TEST(SdlEvents, MouseIsTouchZeroWhileTheLeftButtonIsHeld) {
  engine::backend::PointerTranslator translator;
  translator.set_layout(WideHighDpiLayout());
  std::vector<PointerEvent> out;
  for (const SDL_Event& e : {MouseMotion(300, 10), MouseButton(true, 300, 10, SDL_BUTTON_RIGHT),
                             MouseButton(true, 300, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), MouseButton(true, 300, 10),
                             MouseMotion(310, 20), MouseButton(false, 320, 30), MouseMotion(330, 40)}) {
    translator.Translate(e, out);
  }
  EXPECT_EQ(Describe(out), "down 0 53,20; move 0 73,40; up 0 93,60; ");
}

// Finger 9 comes down while both touches are taken and stays ignored, even when it moves after
// finger 7 has freed touch 0. Only a new press, finger 10, gets the free number.
TEST(SdlEvents, FingersTakeTouchZeroAndOne) {
  engine::backend::PointerTranslator translator;
  translator.set_layout(WideHighDpiLayout());
  std::vector<PointerEvent> out;
  for (const SDL_Event& e : {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.5f, 0.25f),
                             Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 8, 0.5f, 0.75f),
                             Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f),
                             Finger(SDL_FINGERDOWN, 10, 0.5f, 1.0f)}) {
    translator.Translate(e, out);
  }
  // 0.5 of 1600 pixels is 800, 253 into the viewport.
  EXPECT_EQ(Describe(out), "down 0 253,450; down 1 253,225; move 1 253,675; up 0 253,450; down 0 253,900; ");
}

}  // namespace
