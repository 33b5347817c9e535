#pragma once

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/text_style.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_widget.h"

namespace engine {

// Draws the canvases above the world and finds the widget under a press before the world
// colliders are asked. Both walk the same list: canvases by sorting order, then hierarchy
// order; widgets of a canvas in hierarchy order. A canvas inside another one is a canvas
// of its own, sorted by its own order.
class UiSystem : public FrameSystem, public HitTester {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}
  ~UiSystem() override { engine_.input().RemoveHitTester(this); }
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The glyph forms of labels that leave their face to the language.
  FontFace language_face() const { return language_face_; }
  void set_language_face(FontFace face) { language_face_ = face; }
  // How much larger than their own size labels draw their texts (1: as made).
  float text_scale() const { return text_scale_; }
  void set_text_scale(float scale) { text_scale_ = scale; }

  // Appends the quads of every shown canvas to the frame's draw list.
  void Run(Engine& engine) override;
  // The object of the topmost widget that takes presses at each point.
  void HitTest(const std::vector<Vec2>& screen_points, std::vector<GameObject*>& hits) override;
  std::optional<Vec2> ScreenCenterOf(GameObject& object) override;

 private:
  struct Layer {
    const Canvas* canvas;
    std::vector<UiWidget*> widgets;
  };
  std::vector<Layer> CollectLayers() const;

  Engine& engine_;
  FontFace language_face_ = FontFace::Japanese;
  float text_scale_ = 1;
};

// Adds the UI system to the render phase (after the world pictures) and its hit tester
// ahead of the world's.
UiSystem& InstallUiSystem(Engine& engine);

}  // namespace engine
