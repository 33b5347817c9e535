#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/platform/backend.h"
#include "engine/render/draw_list.h"
#include "engine/render/text_style.h"
#include "engine/ui/canvas_space.h"

namespace engine {

// What a widget draws with: its canvas's space, the frame's list and the text rasterizer.
struct UiDrawContext {
  const CanvasSpace& space;
  DrawList& out;
  Backend& backend;
  FontFace language_face;
  float text_scale = 1;

  // Appends `image`'s `source` pixels (a plain quad without an image) stretched over the
  // `local` rectangle of `object`.
  void AddQuad(const GameObject& object, const Rect& local, std::shared_ptr<const Image> image, const Rect& source,
               Color color) const;
};

// Where a widget takes presses: a rectangle in the local units of `object`.
struct PointerArea {
  const GameObject* object = nullptr;
  Rect local;
};

// A component that lives under a canvas: drawn in hierarchy order, later on top, and hit
// in the reverse order.
class UiWidget : public Component {
 public:
  virtual void Draw(const UiDrawContext&) {}
  // None for widgets that let presses through.
  virtual std::optional<PointerArea> pointer_area() const { return std::nullopt; }
};

}  // namespace engine
