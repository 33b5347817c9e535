/*
 * Turns a YAML object entry into a GameObject tree, calling itself for each child. Build starts
 * from an empty object or a copy of a template, then applies the look, transform, components,
 * children and overrides in that order. Most mistakes are reported to the shared LoadContext and
 * the rest of the entry is still read, so one load can show many errors. A running object count
 * spans the whole life of the builder; once it passes the limit, further Build calls return null.
 */
#include "engine/scene/object_builder.h"

#include <algorithm>
#include <vector>

#include "engine/data/component_type.h"
#include "engine/data/field_traits.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_cloner.h"
#include "engine/scene/object_template.h"

namespace engine {

namespace {

// Far beyond any room of the game; an alias bomb or a fan-out of templates stops here
// instead of building millions of objects.
constexpr size_t kMaxObjectsPerFile = 20000;

// Counts the object itself and all its descendants: a root with three childless children gives 4.
size_t CountObjects(const GameObject& object) {
  size_t count = 1;
  for (size_t i = 0; i < object.child_count(); ++i) count += CountObjects(*object.child(i));
  return count;
}

// A key that Build or its helpers read must also be listed here, or it is reported as unknown. The
// list also feeds the spelling hints.
const std::vector<std::string> kObjectKeys = {"name",     "tag",        "active",   "position", "scale",
                                              "rotation", "components", "children", "template", "set"};

std::string WithHint(std::string message, const std::string& hint) {
  return hint.empty() ? message : message + "; " + hint;
}

}  // namespace

std::unique_ptr<GameObject> ObjectBuilder::Build(const YAML::Node& entry) {
  // Once the limit is passed, the remaining entries unwind quickly without adding more errors.
  if (too_many_) return nullptr;
  if (!entry.IsMap()) {
    ctx_.Error(entry, "expected an object entry (a mapping with name, components, children...)");
    return nullptr;
  }
  for (auto key : entry) {
    const std::string k = key.first.Scalar();
    // An unknown key is an error but does not stop the object from being built.
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), k) == kObjectKeys.end()) {
      ctx_.Error(key.first, WithHint("unknown object key '" + k + "'", SuggestName(k, kObjectKeys)));
    }
  }
  std::unique_ptr<GameObject> object = Start(entry);
  if (!object) return nullptr;
  // Opened after Start because it needs the object's final name, and before the loaders so that
  // their errors and paths refer to this object.
  LoadContext::ObjectScope scope(ctx_, object.get(), "/" + object->name());
  LoadLook(entry, *object);
  LoadTransform(entry, *object);
  if (const YAML::Node list = entry["components"]) LoadComponents(list, *object);
  if (const YAML::Node list = entry["children"]) LoadChildren(list, *object);
  // Overrides run last, so they can reach components and children this entry has just added, as
  // well as those from the template.
  if (const YAML::Node overrides = entry["set"]) ApplyOverrides(*object, overrides);
  return object;
}

// A fresh object, or a copy of the template the entry names; either way with its name.
std::unique_ptr<GameObject> ObjectBuilder::Start(const YAML::Node& entry) {
  std::unique_ptr<GameObject> object;
  if (const YAML::Node t = entry["template"]) {
    // Instance has already counted the objects of the template, so only the plain branch below
    // calls Count.
    object = Instance(t);
    if (!object) return nullptr;
  } else {
    object = std::make_unique<GameObject>();
    if (!Count(entry, 1)) return nullptr;
  }
  // Without a "name" key, an instance keeps the name of its template's root.
  std::string name = object->name();
  if (const YAML::Node n = entry["name"]) field_detail::LoadText(n, name, ctx_);
  object->set_name(name);
  return object;
}

std::unique_ptr<GameObject> ObjectBuilder::Instance(const YAML::Node& t) {
  std::string path;
  if (!field_detail::LoadText(t, path, ctx_) || path.empty()) {
    ctx_.Error(t, "expected a template path");
    return nullptr;
  }
  if (!ctx_.resources()) return nullptr;
  std::string error;
  // The path goes through the resource cache, so several instances can share one loaded template;
  // each gets its own clone below and the template stays unchanged.
  auto found = ctx_.resources()->Load<ObjectTemplate>(path, &error);
  if (!found) {
    ctx_.Error(t, error);
    return nullptr;
  }
  // Counted before cloning, so a copy that would pass the limit is not made.
  if (!Count(t, CountObjects(*found->root()))) return nullptr;
  return ObjectCloner::Clone(*found->root());
}

// False, with one error for the file, once the objects built pass the limit.
bool ObjectBuilder::Count(const YAML::Node& at, size_t objects) {
  // Exactly 20000 objects are allowed. With 19990 built, a template of 20 brings the total to
  // 20010 and is refused.
  built_ += objects;
  if (built_ <= kMaxObjectsPerFile) return true;
  if (!too_many_) {
    ctx_.Error(at, "more than " + std::to_string(kMaxObjectsPerFile) +
                       " objects in one file (aliases or templates repeated too often?)");
  }
  too_many_ = true;
  return false;
}

// A value that fails to load leaves the object as it was, so an instance keeps its template's tag
// or active state.
void ObjectBuilder::LoadLook(const YAML::Node& entry, GameObject& object) {
  if (const YAML::Node n = entry["tag"]) {
    std::string tag;
    if (field_detail::LoadText(n, tag, ctx_)) object.set_tag(tag);
  }
  if (const YAML::Node n = entry["active"]) {
    bool active = true;
    if (field_detail::LoadBool(n, active, ctx_)) object.SetActiveForCopy(active);
  }
}

void ObjectBuilder::LoadTransform(const YAML::Node& entry, GameObject& object) {
  if (const YAML::Node n = entry["position"]) {
    // Loading starts from the current position, so any part the load leaves untouched keeps its
    // value.
    Vec3 p = object.local_position();
    FieldTraits<Vec3>::Load(n, p, ctx_);
    object.set_local_position(p);
  }
  if (const YAML::Node n = entry["scale"]) {
    Vec3 s = object.local_scale();
    // A single number scales all three axes: 2 gives {2, 2, 2}.
    if (n.IsScalar()) {
      double v = 1;
      if (field_detail::LoadFloat(n, v, ctx_)) s = {float(v), float(v), float(v)};
    } else {
      // Reset before the load, so a z that the value does not fill in becomes 1 and not the
      // template's z.
      s.z = 1;
      FieldTraits<Vec3>::Load(n, s, ctx_);
    }
    object.set_local_scale(s);
  }
  if (const YAML::Node n = entry["rotation"]) {
    double r = 0;
    if (field_detail::LoadFloat(n, r, ctx_)) object.set_local_rotation(float(r));
  }
}

void ObjectBuilder::LoadComponents(const YAML::Node& list, GameObject& object) {
  if (!list.IsSequence()) {
    ctx_.Error(list, "expected a list of components");
    return;
  }
  for (auto c : list) AddComponent(object, c);
}

void ObjectBuilder::LoadChildren(const YAML::Node& list, GameObject& object) {
  if (!list.IsSequence()) {
    ctx_.Error(list, "expected a list of child objects");
    return;
  }
  for (auto c : list) {
    // A child that could not be built is left out, and its siblings are still read.
    if (auto child = Build(c)) object.AdoptForCopy(std::move(child));
  }
}

void ObjectBuilder::AddComponent(GameObject& object, const YAML::Node& entry) {
  // An entry that is not a mapping gives a null node, which fails the scalar test below and gets
  // the same error as a missing type.
  const YAML::Node type_node = entry.IsMap() ? entry["type"] : YAML::Node();
  if (!type_node.IsDefined() || !type_node.IsScalar()) {
    ctx_.Error(entry, "expected a component entry with a 'type'");
    return;
  }
  const std::string type_name = type_node.Scalar();
  const ComponentType* type = Registry::Get().Find(type_name);
  if (!type) {
    ctx_.Error(type_node,
               WithHint("unknown component '" + type_name + "'", SuggestName(type_name, Registry::Get().Names())));
    return;
  }
  // A type without a create function can be found by name, for instance as a base in an override,
  // but has nothing to make an instance with.
  if (!type->create) {
    ctx_.Error(type_node, "component '" + type_name + "' is a base type and cannot be placed in a scene");
    return;
  }
  bool enabled = true;
  // Read ahead of the other fields because attaching needs it; it stays true if absent.
  if (const YAML::Node e = entry["enabled"]) field_detail::LoadBool(e, enabled, ctx_);
  // Each entry attaches a new component, even if the template already has one of that type.
  // Changing an existing one takes a "set" override.
  Component* component = object.AttachForCopy(type->create(), *type, enabled);
  LoadContext::FieldScope scope(ctx_, "#" + type_name);
  for (auto field : entry) {
    const std::string key = field.first.Scalar();
    if (key == "type" || key == "enabled") continue;
    LoadField(*component, key, field.first, field.second);
  }
}

// Shared by component entries and overrides, so both report unknown fields in the same way.
void ObjectBuilder::LoadField(Component& component, const std::string& key, const YAML::Node& key_node,
                              const YAML::Node& value) {
  const FieldInfo* info = component.type().FindField(key);
  if (!info) {
    ctx_.Error(key_node,
               WithHint("unknown field '" + key + "' on " + component.type().name + " at " + ctx_.object_path(),
                        SuggestName(key, component.type().FieldNames())));
    return;
  }
  LoadContext::FieldScope scope(ctx_, key);
  // The untyped pointer must come from a Component*, as it does when ObjectCloner copies fields.
  info->load(static_cast<void*>(&component), value, ctx_);
}

void ObjectBuilder::ApplyOverrides(GameObject& object, const YAML::Node& overrides) {
  if (!overrides.IsMap()) {
    ctx_.Error(overrides, "expected a mapping of \"Child/Path#Component.field\": value");
    return;
  }
  for (auto entry : overrides) ApplyOverride(object, entry.first, entry.second);
}

// "Child/Path#Type.field" (or "#Type.field" for the instance itself) to a value; object
// paths in the value start at the object that holds the field.
void ObjectBuilder::ApplyOverride(GameObject& object, const YAML::Node& key_node, const YAML::Node& value) {
  const std::string key = key_node.Scalar();
  const size_t hash = key.find('#');
  // The search starts at the '#', so a dot in a child's name does no harm. Without a '#' there is
  // no dot either, and one test covers both.
  const size_t dot = hash == std::string::npos ? std::string::npos : key.find('.', hash);
  if (dot == std::string::npos) {
    ctx_.Error(key_node, "expected \"Child/Path#Component.field\", got '" + key + "'");
    return;
  }
  const std::string child_path = key.substr(0, hash);
  // In "Strip/Icon#SpriteRenderer.sortingOrder" the '#' is at 10 and the dot at 25, so 14
  // characters from 11 give "SpriteRenderer".
  const std::string type_name = key.substr(hash + 1, dot - hash - 1);
  GameObject* target = child_path.empty() ? &object : object.FindChild(child_path);
  if (!target) {
    std::vector<std::string> names;
    for (GameObject* child : object.children()) names.push_back(child->name());
    // The hint compares just the first step with the direct children: for "Stirp/Icon" it looks
    // for a name near "Stirp".
    const std::string first = child_path.substr(0, child_path.find('/'));
    ctx_.Error(key_node, WithHint("no child '" + child_path + "' in " + ctx_.object_path(), SuggestName(first, names)));
    return;
  }
  LoadContext::ObjectScope scope(ctx_, target, child_path.empty() ? "" : "/" + child_path);
  Component* component = nullptr;
  std::vector<std::string> type_names;
  for (size_t i = 0; i < target->component_count() && !component; ++i) {
    // IsA lets a key name a base type; the first matching component in attachment order takes the
    // value.
    if (target->component(i)->type().IsA(type_name)) component = target->component(i);
    type_names.push_back(target->component(i)->type().name);
  }
  if (!component) {
    ctx_.Error(key_node, WithHint("object '" + ctx_.object_path() + "' has no component " + type_name,
                                  SuggestName(type_name, type_names)));
    return;
  }
  LoadContext::FieldScope field_scope(ctx_, "#" + type_name);
  LoadField(*component, key.substr(dot + 1), key_node, value);
}

}  // namespace engine
