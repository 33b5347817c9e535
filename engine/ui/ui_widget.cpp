/*
 * Turns a widget's local rectangle into a quad with four screen corners and appends it to the
 * frame's draw list.
 */
#include "engine/ui/ui_widget.h"

namespace engine {

void UiDrawContext::AddQuad(const GameObject& object, const Rect& local, std::shared_ptr<const Image> image,
                            const Rect& source, Color color) const {
  DrawQuad quad;
  quad.image = std::move(image);
  quad.source = source;
  quad.corners = space.RectToScreen(object, local);
  quad.color = color;
  out.quads.push_back(std::move(quad));
}

}  // namespace engine
