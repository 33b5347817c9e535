/*
 * Holds the table of properties that animation tracks can drive and turns each into a setter for a
 * given object. MakeProperties fills the table once; FindAnimatedProperty looks a name up in it,
 * and the entry's bind then looks at the target and returns a function that writes one value.
 * Vector and colour setters change a single part and write the whole back, so separate tracks can
 * drive the parts of one value. Picture properties go through a second table, which hides the
 * differences between the component types.
 */
#include "engine/anim/animated_property.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

// A picture component colour ("color.r/g/b/a") and sprite tracks can drive. A new kind of
// picture gets an entry in the table below.
struct AnimatablePicture {
  // Null when the object has no component of this kind. The other three functions cast without
  // checking, so they must only be given a component that this entry's own find returned.
  std::function<Component*(GameObject&)> find;
  std::function<Color(const Component&)> get_color;
  std::function<void(Component&, const Color&)> set_color;
  std::function<void(Component&, const std::shared_ptr<Sprite>&)> set_sprite;
};

const std::vector<AnimatablePicture>& Pictures() {
  // Order matters: an object carrying both kinds is driven through its SpriteRenderer. The table
  // is static and never changes, so setters can keep plain pointers to its entries.
  static const std::vector<AnimatablePicture> pictures = {
      {
          [](GameObject& o) -> Component* { return o.GetComponent<SpriteRenderer>(); },
          [](const Component& c) { return static_cast<const SpriteRenderer&>(c).color; },
          [](Component& c, const Color& color) { static_cast<SpriteRenderer&>(c).color = color; },
          [](Component& c, const std::shared_ptr<Sprite>& s) { static_cast<SpriteRenderer&>(c).sprite = s; },
      },
      {
          [](GameObject& o) -> Component* { return o.GetComponent<UiImage>(); },
          [](const Component& c) { return static_cast<const UiImage&>(c).color(); },
          [](Component& c, const Color& color) { static_cast<UiImage&>(c).set_color(color); },
          [](Component& c, const std::shared_ptr<Sprite>& s) { static_cast<UiImage&>(c).set_sprite(s); },
      },
  };
  return pictures;
}

// The first kind of picture the target carries, and the component itself.
const AnimatablePicture* PictureOn(GameObject& target, Component*& component) {
  for (auto& picture : Pictures()) {
    // The assignment inside the test hands the component to the caller. When no entry matches, it
    // is left null.
    if ((component = picture.find(target))) return &picture;
  }
  return nullptr;
}

// One axis of a local vector of the transform.
using VectorGet = const Vec3& (GameObject::*)() const;
using VectorSet = void (GameObject::*)(const Vec3&);

AnimatedProperty VectorAxis(std::string name, VectorGet get, VectorSet set, float Vec3::*axis) {
  return {std::move(name), PropertyKind::Float, [get, set, axis](GameObject& target) -> PropertySetter {
            // The setter keeps a Ref, not the bare pointer, and resolves it at each call, so a
            // setter that outlives its object does nothing.
            return FloatSetter([object = Ref<GameObject>(&target), get, set, axis](float v) {
              if (GameObject* o = object.get()) {
                // Reads the current vector at each write rather than at binding. With the position
                // at (1, 2, 3), a "position.y" value of 5 writes (1, 5, 3), keeping what other
                // tracks or game code did to x and z.
                Vec3 value = (o->*get)();
                value.*axis = v;
                (o->*set)(value);
              }
            });
          }};
}

AnimatedProperty ColorChannel(std::string name, float Color::*channel) {
  return {std::move(name), PropertyKind::Float, [channel](GameObject& target) -> PropertySetter {
            Component* component = nullptr;
            // The picture is looked up once, when the track is bound. A picture component added to
            // the object later is not driven until the track is bound again.
            const AnimatablePicture* picture = PictureOn(target, component);
            // Still the Float alternative of the variant, but with no function inside. Callers
            // must test for this, since calling an empty std::function throws.
            if (!picture) return FloatSetter();
            return FloatSetter([ref = Ref<Component>(component), picture, channel](float v) {
              if (Component* c = ref.get()) {
                // Only one channel is replaced, so an alpha track fades a picture without
                // disturbing its tint.
                Color color = picture->get_color(*c);
                color.*channel = v;
                picture->set_color(*c, color);
              }
            });
          }};
}

std::vector<AnimatedProperty> MakeProperties() {
  std::vector<AnimatedProperty> list;
  // Gives position.x, scale.x, position.y and so on; the suffix and the member pointer are paired
  // here so that a name cannot drift from its axis.
  for (auto [suffix, axis] : {std::pair{"x", &Vec3::x}, std::pair{"y", &Vec3::y}, std::pair{"z", &Vec3::z}}) {
    list.push_back(VectorAxis(std::string("position.") + suffix, &GameObject::local_position,
                              &GameObject::set_local_position, axis));
    list.push_back(
        VectorAxis(std::string("scale.") + suffix, &GameObject::local_scale, &GameObject::set_local_scale, axis));
  }
  list.push_back({"rotation", PropertyKind::Float, [](GameObject& target) -> PropertySetter {
                    return FloatSetter([object = Ref<GameObject>(&target)](float degrees) {
                      if (GameObject* o = object.get()) o->set_local_rotation(degrees);
                    });
                  }});
  for (auto [suffix, channel] :
       {std::pair{"r", &Color::r}, std::pair{"g", &Color::g}, std::pair{"b", &Color::b}, std::pair{"a", &Color::a}}) {
    list.push_back(ColorChannel(std::string("color.") + suffix, channel));
  }
  list.push_back({"sprite", PropertyKind::Sprite, [](GameObject& target) -> PropertySetter {
                    Component* component = nullptr;
                    const AnimatablePicture* picture = PictureOn(target, component);
                    if (!picture) return SpriteSetter();
                    return SpriteSetter(
                        [ref = Ref<Component>(component), picture](const std::shared_ptr<Sprite>& sprite) {
                          // A null sprite is passed on as it is; a clip uses one for a key with an
                          // empty sprite path.
                          if (Component* c = ref.get()) picture->set_sprite(*c, sprite);
                        });
                  }});
  list.push_back({"active", PropertyKind::Bool, [](GameObject& target) -> PropertySetter {
                    return BoolSetter([object = Ref<GameObject>(&target)](bool active) {
                      if (GameObject* o = object.get()) o->SetActive(active);
                    });
                  }});
  return list;
}

const std::vector<AnimatedProperty>& Properties() {
  // Built on first use and never altered afterwards. FindAnimatedProperty hands out pointers into
  // this vector and tracks store them, so adding entries later could leave those pointers
  // dangling.
  static const std::vector<AnimatedProperty> properties = MakeProperties();
  return properties;
}

}  // namespace

// Exact, case-sensitive match; null for an unknown name, which the clip loader reports together
// with a suggestion.
const AnimatedProperty* FindAnimatedProperty(const std::string& name) {
  for (auto& property : Properties()) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

std::vector<std::string> AnimatedPropertyNames() {
  std::vector<std::string> names;
  for (auto& property : Properties()) names.push_back(property.name);
  return names;
}

}  // namespace engine
