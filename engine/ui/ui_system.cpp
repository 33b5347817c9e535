/*
 * Gathers the active widgets of each active canvas into layers, bottom first, and uses that one
 * order for drawing, hit-testing and finding an object's screen position. Layers are collected
 * afresh on each call and hold bare pointers, so they must not outlive it. Run walks them forwards
 * so later widgets cover earlier ones, while HitTest walks them backwards.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

void CollectWidgets(const GameObject& object, std::vector<UiWidget*>& out) {
  for (size_t i = 0; i < object.component_count(); ++i) {
    auto* widget = object.component(i)->As<UiWidget>();
    if (widget && widget->IsActiveAndEnabled()) out.push_back(widget);
  }
  for (size_t i = 0; i < object.child_count(); ++i) {
    const GameObject& child = *object.child(i);
    // An inactive child hides its whole subtree. A nested canvas becomes a layer of its own in
    // CollectLayers, so entering it here would draw its widgets twice.
    if (!child.active_self() || child.GetComponent<Canvas>()) continue;
    CollectWidgets(child, out);
  }
}

}  // namespace

std::vector<UiSystem::Layer> UiSystem::CollectLayers() const {
  std::vector<Layer> layers;
  for (Canvas* canvas : engine_.scenes().FindObjectsOfType<Canvas>()) {
    if (!canvas->IsActiveAndEnabled()) continue;
    Layer layer{canvas, {}};
    CollectWidgets(canvas->game_object(), layer.widgets);
    layers.push_back(std::move(layer));
  }
  // Stable, so canvases of equal order keep the order in which they were found.
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
    return a.canvas->sorting_order() < b.canvas->sorting_order();
  });
  return layers;
}

void UiSystem::Run(Engine& engine) {
  ScreenSize screen = engine.screen_size();
  for (const Layer& layer : CollectLayers()) {
    CanvasSpace space(*layer.canvas, screen);
    UiDrawContext ctx{space, engine.draw_list(), engine.backend(), language_face_, text_scale_};
    for (UiWidget* widget : layer.widgets) widget->Draw(ctx);
  }
}

void UiSystem::HitTest(const std::vector<Vec2>& screen_points, std::vector<GameObject*>& hits) {
  // The widgets that take presses, topmost first.
  struct Target {
    // Held by value, because the space it is copied from ends with its layer's turn of the loop.
    CanvasSpace space;
    PointerArea area;
    GameObject* object;
  };
  std::vector<Target> targets;
  ScreenSize screen = engine_.screen_size();
  auto layers = CollectLayers();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    CanvasSpace space(*layer->canvas, screen);
    for (auto widget = layer->widgets.rbegin(); widget != layer->widgets.rend(); ++widget) {
      if (auto area = (*widget)->pointer_area()) targets.push_back({space, *area, &(*widget)->game_object()});
    }
  }
  for (size_t i = 0; i < screen_points.size(); ++i) {
    // A point that already has a hit keeps it. `hits` must be at least as long as `screen_points`.
    if (hits[i]) continue;
    for (const Target& t : targets) {
      if (t.space.RectContains(*t.area.object, t.area.local, screen_points[i])) {
        hits[i] = t.object;
        break;
      }
    }
  }
}

std::optional<Vec2> UiSystem::ScreenCenterOf(GameObject& object) {
  ScreenSize screen = engine_.screen_size();
  for (const Layer& layer : CollectLayers()) {
    CanvasSpace space(*layer.canvas, screen);
    for (UiWidget* widget : layer.widgets) {
      if (&widget->game_object() != &object) continue;
      // A widget without an area is passed over, so an object with a label and an image is still
      // found through the image.
      if (auto area = widget->pointer_area()) {
        const Rect& r = area->local;
        return space.LocalToScreen(*area->object, {r.x + r.w / 2, r.y + r.h / 2});
      }
    }
  }
  return std::nullopt;
}

UiSystem& InstallUiSystem(Engine& engine) {
  auto system = std::make_unique<UiSystem>(engine);
  // Taken before the move below empties `system`; the object itself stays where it is on the heap.
  UiSystem& installed = *system;
  engine.input().AddHitTester(&installed, Input::kUiOrder);
  engine.AddSystem(FramePhase::Render, std::move(system));
  return installed;
}

}  // namespace engine
