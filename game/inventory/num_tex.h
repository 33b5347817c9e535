#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

// A picture that shows one digit: entry i of m_NumTexList shows the number i.
class NumTex : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // A number outside the list leaves the picture as it is.
  void SetNo(int no);

  std::vector<std::shared_ptr<engine::Sprite>> m_NumTexList;
  // The first picture on the object or its active descendants, found at first use.
  engine::Ref<engine::SpriteRenderer> m_Render;
};
