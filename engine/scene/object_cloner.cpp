/*
 * Copies a GameObject tree in two passes: first the objects and empty components, then the field
 * values. CloneContext records which copy stands for which original, and the pair list carries the
 * components from the first pass to the second.
 */
#include "engine/scene/object_cloner.h"

#include <utility>
#include <vector>

#include "engine/data/component_type.h"
#include "engine/data/load_context.h"

namespace engine {

std::unique_ptr<GameObject> ObjectCloner::CopyStructure(const GameObject& original, CloneContext& cc,
                                                        ComponentPairs& pairs) {
  auto copy = std::make_unique<GameObject>(original.name());
  copy->set_tag(original.tag());
  copy->set_local_position(original.local_position());
  copy->set_local_scale(original.local_scale());
  copy->set_local_rotation(original.local_rotation());
  cc.Map(&original, copy.get());
  for (size_t i = 0; i < original.component_count(); ++i) {
    const Component* from = original.component(i);
    // Types that cannot be created are left out of both the map and the pairs, so no fields are
    // copied for them.
    if (!from->type().create) continue;
    Component* to = copy->AttachForCopy(from->type().create(), from->type(), from->enabled());
    cc.Map(from, to);
    pairs.emplace_back(from, to);
  }
  for (size_t i = 0; i < original.child_count(); ++i) {
    copy->AdoptForCopy(CopyStructure(*original.child(i), cc, pairs));
  }
  copy->SetActiveForCopy(original.active_self());
  return copy;
}

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& original) {
  CloneContext cc;
  ComponentPairs pairs;
  auto copy = CopyStructure(original, cc, pairs);
  // Waits until the whole tree is mapped, so a field in the first object that refers to a later
  // child can already find that child's copy in cc.
  for (auto& [from, to] : pairs) {
    for (auto& field : from->type().fields) {
      field.copy(static_cast<const void*>(from), static_cast<void*>(to), cc);
    }
  }
  return copy;
}

}  // namespace engine
