#include "engine/scene/scene_loader.h"

#include <algorithm>

#include "engine/data/component_type.h"
#include "engine/data/field_traits.h"
#include "engine/data/load_context.h"
#include "engine/data/yaml_text.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_cloner.h"
#include "engine/scene/object_template.h"

namespace engine {

namespace {

// Far beyond any room of the game; an alias bomb or a fan-out of templates stops here
// instead of building millions of objects.
constexpr size_t kMaxObjectsPerFile = 20000;
// Templates within templates, deeper than any tree the game needs.
constexpr size_t kMaxTemplateDepth = 32;

size_t CountObjects(const GameObject& object) {
  size_t count = 1;
  for (size_t i = 0; i < object.child_count(); ++i) count += CountObjects(*object.child(i));
  return count;
}

const std::vector<std::string> kObjectKeys = {"name",     "tag",        "active",   "position", "scale",
                                              "rotation", "components", "children", "template", "set"};

class TreeBuilder {
 public:
  explicit TreeBuilder(LoadContext& ctx) : ctx_(ctx) {}

  std::unique_ptr<GameObject> BuildObject(const YAML::Node& entry) {
    if (too_many_) return nullptr;
    if (!entry.IsMap()) {
      ctx_.Error(entry, "expected an object entry (a mapping with name, components, children...)");
      return nullptr;
    }
    for (auto key : entry) {
      std::string k = key.first.Scalar();
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), k) == kObjectKeys.end()) {
        std::string hint = SuggestName(k, kObjectKeys);
        ctx_.Error(key.first, "unknown object key '" + k + "'" + (hint.empty() ? "" : "; " + hint));
      }
    }
    std::unique_ptr<GameObject> object;
    if (const YAML::Node t = entry["template"]) {
      object = Instance(t);
      if (!object) return nullptr;
    } else {
      object = std::make_unique<GameObject>();
      if (!Count(entry, 1)) return nullptr;
    }
    std::string name = object->name();
    if (const YAML::Node n = entry["name"]) field_detail::LoadText(n, name, ctx_);
    object->set_name(name);
    LoadContext::FieldScope scope(ctx_, "/" + name);

    if (const YAML::Node n = entry["tag"]) {
      std::string tag;
      if (field_detail::LoadText(n, tag, ctx_)) object->set_tag(tag);
    }
    if (const YAML::Node n = entry["active"]) {
      bool active = true;
      if (field_detail::LoadBool(n, active, ctx_)) object->SetActiveForCopy(active);
    }
    if (const YAML::Node n = entry["position"]) {
      Vec3 p = object->local_position();
      FieldTraits<Vec3>::Load(n, p, ctx_);
      object->set_local_position(p);
    }
    if (const YAML::Node n = entry["scale"]) {
      Vec3 s = object->local_scale();
      if (n.IsScalar()) {
        double v = 1;
        if (field_detail::LoadFloat(n, v, ctx_)) s = {float(v), float(v), float(v)};
      } else {
        s.z = 1;
        FieldTraits<Vec3>::Load(n, s, ctx_);
      }
      object->set_local_scale(s);
    }
    if (const YAML::Node n = entry["rotation"]) {
      double r = 0;
      if (field_detail::LoadFloat(n, r, ctx_)) object->set_local_rotation(float(r));
    }
    if (const YAML::Node list = entry["components"]) {
      if (!list.IsSequence()) {
        ctx_.Error(list, "expected a list of components");
      } else {
        for (auto c : list) AddComponent(*object, c);
      }
    }
    if (const YAML::Node list = entry["children"]) {
      if (!list.IsSequence()) {
        ctx_.Error(list, "expected a list of child objects");
      } else {
        for (auto c : list) {
          if (auto child = BuildObject(c)) object->AdoptForCopy(std::move(child));
        }
      }
    }
    if (const YAML::Node overrides = entry["set"]) ApplyOverrides(*object, overrides);
    return object;
  }

 private:
  std::unique_ptr<GameObject> Instance(const YAML::Node& t) {
    std::string path;
    if (!field_detail::LoadText(t, path, ctx_) || path.empty()) {
      ctx_.Error(t, "expected a template path");
      return nullptr;
    }
    if (!ctx_.resources()) return nullptr;
    std::string error;
    auto found = ctx_.resources()->Load<ObjectTemplate>(path, &error);
    if (!found) {
      ctx_.Error(t, error);
      return nullptr;
    }
    if (!Count(t, CountObjects(*found->root()))) return nullptr;
    return ObjectCloner::Clone(*found->root());
  }

  // False, with one error for the file, once the objects built pass the limit.
  bool Count(const YAML::Node& at, size_t objects) {
    built_ += objects;
    if (built_ <= kMaxObjectsPerFile) return true;
    if (!too_many_) {
      ctx_.Error(at, "more than " + std::to_string(kMaxObjectsPerFile) +
                         " objects in one file (aliases or templates repeated too often?)");
    }
    too_many_ = true;
    return false;
  }

  void AddComponent(GameObject& object, const YAML::Node& entry) {
    const YAML::Node type_node = entry.IsMap() ? entry["type"] : YAML::Node();
    if (!type_node.IsDefined() || !type_node.IsScalar()) {
      ctx_.Error(entry, "expected a component entry with a 'type'");
      return;
    }
    const std::string type_name = type_node.Scalar();
    const ComponentType* type = Registry::Get().Find(type_name);
    if (!type) {
      std::string hint = SuggestName(type_name, Registry::Get().Names());
      ctx_.Error(type_node, "unknown component '" + type_name + "'" + (hint.empty() ? "" : "; " + hint));
      return;
    }
    if (!type->create) {
      ctx_.Error(type_node, "component '" + type_name + "' is a base type and cannot be placed in a scene");
      return;
    }
    bool enabled = true;
    if (const YAML::Node e = entry["enabled"]) field_detail::LoadBool(e, enabled, ctx_);
    Component* component = object.AttachForCopy(type->create(), *type, enabled);
    LoadContext::FieldScope scope(ctx_, "#" + type_name);
    for (auto field : entry) {
      std::string key = field.first.Scalar();
      if (key == "type" || key == "enabled") continue;
      LoadField(*component, key, field.first, field.second);
    }
  }

  void LoadField(Component& component, const std::string& key, const YAML::Node& key_node,
                 const YAML::Node& value) {
    const FieldInfo* info = component.type().FindField(key);
    if (!info) {
      std::string hint = SuggestName(key, component.type().FieldNames());
      ctx_.Error(key_node, "unknown field '" + key + "' on " + component.type().name + " at " +
                               component.game_object().Path() + (hint.empty() ? "" : "; " + hint));
      return;
    }
    LoadContext::FieldScope scope(ctx_, key);
    info->load(static_cast<void*>(&component), value, ctx_);
  }

  // "Child/Path#Type.field" (or "#Type.field" for the instance itself) to a value.
  void ApplyOverrides(GameObject& object, const YAML::Node& overrides) {
    if (!overrides.IsMap()) {
      ctx_.Error(overrides, "expected a mapping of \"Child/Path#Component.field\": value");
      return;
    }
    for (auto entry : overrides) {
      const std::string key = entry.first.Scalar();
      size_t hash = key.find('#');
      size_t dot = hash == std::string::npos ? std::string::npos : key.find('.', hash);
      if (dot == std::string::npos) {
        ctx_.Error(entry.first, "expected \"Child/Path#Component.field\", got '" + key + "'");
        continue;
      }
      std::string child_path = key.substr(0, hash);
      std::string type_name = key.substr(hash + 1, dot - hash - 1);
      std::string field = key.substr(dot + 1);
      GameObject* target = child_path.empty() ? &object : object.FindChild(child_path);
      if (!target) {
        ctx_.Error(entry.first, "no child '" + child_path + "' in " + object.Path());
        continue;
      }
      Component* component = nullptr;
      for (size_t i = 0; i < target->component_count() && !component; ++i) {
        if (target->component(i)->type().IsA(type_name)) component = target->component(i);
      }
      if (!component) {
        ctx_.Error(entry.first, "object '" + target->Path() + "' has no component " + type_name);
        continue;
      }
      LoadField(*component, field, entry.first, entry.second);
    }
  }

  LoadContext& ctx_;
  size_t built_ = 0;
  bool too_many_ = false;
};

// Templates that are being read right now, outermost first: a template that includes
// itself is an error, and so is a chain deeper than kMaxTemplateDepth.
std::vector<std::string>& TemplatesInProgress() {
  static std::vector<std::string> in_progress;
  return in_progress;
}

std::string TemplateChain(const std::string& last) {
  std::string chain;
  for (auto& file : TemplatesInProgress()) chain += file + " -> ";
  return chain + last;
}

// A shape of node no reader foresaw is still an error in the file, never a crash.
template <class Build>
void CatchUnforeseen(LoadContext& ctx, Build build) {
  try {
    build();
  } catch (const YAML::Exception& e) {
    ctx.Error(e.mark, ctx.field_path(), "unexpected data: " + e.msg);
  }
}

}  // namespace

GameObject* FindByPath(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) {
  if (path.empty() || path[0] != '/') return nullptr;
  std::string rest = path.substr(1);
  size_t slash = rest.find('/');
  std::string root_name = rest.substr(0, slash);
  for (auto& root : roots) {
    if (root->name() != root_name) continue;
    if (slash == std::string::npos) return root.get();
    if (GameObject* found = root->FindChild(rest.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::optional<YAML::Node> SceneLoader::Parse(const std::string& text, const std::string& file) {
  try {
    return LoadYaml(text);
  } catch (const YAML::Exception& e) {
    DataError error;
    error.file = file;
    error.line = e.mark.line >= 0 ? e.mark.line + 1 : 0;
    error.column = e.mark.column >= 0 ? e.mark.column + 1 : 0;
    error.message = "bad YAML: " + e.msg;
    errors_->push_back(error);
    return std::nullopt;
  }
}

std::vector<std::unique_ptr<GameObject>> SceneLoader::LoadScene(const YAML::Node& root, const std::string& file) {
  LoadContext ctx(file, resources_, errors_);
  std::vector<std::unique_ptr<GameObject>> roots;
  const YAML::Node objects = root.IsMap() ? root["objects"] : YAML::Node();
  if (!objects.IsDefined() || !objects.IsSequence()) {
    ctx.Error(root, "a scene file holds {objects: [...]}");
    return {};
  }
  for (auto key : root) {
    if (key.first.Scalar() != "objects") ctx.Error(key.first, "unknown scene key '" + key.first.Scalar() + "'");
  }
  TreeBuilder builder(ctx);
  CatchUnforeseen(ctx, [&] {
    for (auto entry : objects) {
      if (auto object = builder.BuildObject(entry)) roots.push_back(std::move(object));
    }
    ctx.find_object = [&roots](const std::string& path) { return FindByPath(roots, path); };
    ctx.ResolveDeferred();
  });
  if (ctx.has_errors()) return {};
  return roots;
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplate(const YAML::Node& root, const std::string& file) {
  auto& in_progress = TemplatesInProgress();
  if (std::find(in_progress.begin(), in_progress.end(), file) != in_progress.end()) {
    errors_->push_back({file, 0, 0, "", "the template includes itself: " + TemplateChain(file)});
    return nullptr;
  }
  if (in_progress.size() >= kMaxTemplateDepth) {
    const std::string limit = std::to_string(kMaxTemplateDepth);
    errors_->push_back({file, 0, 0, "", "templates nest deeper than " + limit + ": " + TemplateChain(file)});
    return nullptr;
  }
  in_progress.push_back(file);
  LoadContext ctx(file, resources_, errors_);
  TreeBuilder builder(ctx);
  std::vector<std::unique_ptr<GameObject>> roots;
  CatchUnforeseen(ctx, [&] {
    if (auto object = builder.BuildObject(root)) roots.push_back(std::move(object));
    ctx.find_object = [&roots](const std::string& path) { return FindByPath(roots, path); };
    ctx.ResolveDeferred();
  });
  in_progress.pop_back();
  if (ctx.has_errors() || roots.empty()) return nullptr;
  return std::move(roots.front());
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::LoadResource(Resources& resources, const std::string& path,
                                                             std::string* error) {
  std::string message;
  auto file = resources.locator().Find(path, {".yaml"}, &message);
  if (!file) {
    *error = message;
    return nullptr;
  }
  auto text = resources.locator().ReadText(path, {".yaml"}, &message);
  if (!text) {
    *error = message;
    return nullptr;
  }
  DataErrors errors;
  SceneLoader loader(&resources, &errors);
  std::unique_ptr<GameObject> root;
  if (auto node = loader.Parse(*text, file->string())) root = loader.LoadTemplate(*node, file->string());
  if (!root) {
    std::string joined = "template '" + path + "' has errors:";
    for (auto& e : errors) joined += "\n  " + e.ToString();
    *error = joined;
    return nullptr;
  }
  return std::make_shared<ObjectTemplate>(std::move(root));
}

}  // namespace engine
