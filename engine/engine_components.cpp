/*
 * Registers the built-in component types and installs the built-in systems and the world hit
 * tester. The engine's constructor calls both functions, registration first, and installs only
 * once the input exists, because the tester is added to it.
 */
#include "engine/engine_components.h"

#include "engine/anim/anim_data_check.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/input/collider.h"
#include "engine/input/world_hit_tester.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Each accessor keeps its type in a static, so a second engine in the same process does not
// register the types again.
void RegisterEngineComponents() {
  Camera::StaticType();
  // The abstract Collider2D needs no line of its own, as both colliders inherit from its
  // description.
  BoxCollider2D::StaticType();
  CircleCollider2D::StaticType();
  SpriteRenderer::StaticType();
  SpriteMask::StaticType();
  Animator::StaticType();
  AudioSource::StaticType();
  AudioListener::StaticType();
  Canvas::StaticType();
  UiImage::StaticType();
  Button::StaticType();
  Slider::StaticType();
  TextLabel::StaticType();
  RegisterAnimationDataCheck();
}

void InstallEngineSystems(Engine& engine) {
  // The input takes ownership of the tester; the order value decides when it is asked relative to
  // the others.
  engine.input().AddHitTester(std::make_unique<WorldHitTester>(engine), Input::kWorldOrder);
  InstallAnimationSystem(engine);
  InstallAudioSystem(engine);
  // The world first, then the UI above it: the render phase runs in this order.
  InstallRenderSystem(engine);
  InstallUiSystem(engine);
}

}  // namespace engine
