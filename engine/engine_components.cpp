#include "engine/engine_components.h"

#include "engine/engine.h"
#include "engine/input/collider.h"
#include "engine/input/world_hit_tester.h"
#include "engine/render/camera.h"

namespace engine {

void RegisterEngineComponents() {
  Camera::StaticType();
  BoxCollider2D::StaticType();
  CircleCollider2D::StaticType();
}



void InstallEngineSystems(Engine& engine) {
  engine.input().AddHitTester(std::make_unique<WorldHitTester>(engine), Input::kWorldOrder);
}

}  // namespace engine
