#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/log.h"
#include "engine/resources/resource_locator.h"
#include "engine/resources/resource_path.h"

namespace engine {

class Backend;

// Loads resources by path without extension and caches them. A resource type R provides
//   static constexpr const char* kResourceKind = "sprite";
//   static constexpr bool kKeepLoaded = false;  // true: cached for the whole run
//   static std::shared_ptr<R> LoadResource(Resources&, const std::string& path, std::string* error);
// Resources that are not kept stay cached while something still holds them.
class Resources {
 public:
  Resources(ResourceLocator locator, Backend* backend, Log& log)
      : locator_(std::move(locator)), backend_(backend), log_(log) {}

  template <class R>
  std::shared_ptr<R> Load(std::string_view path, std::string* error);

  const ResourceLocator& locator() const { return locator_; }
  Backend* backend() const { return backend_; }
  Log& log() const { return log_; }

  // Pictures from the half-size art set where there is one ("<name>@half"), for small
  // windows; set before anything is loaded.
  void set_half_size_art(bool on) { half_size_art_ = on; }
  bool half_size_art() const { return half_size_art_; }

  // Forgets cached resources nothing holds any more.
  void CollectUnused();
  size_t cached_count() const { return cache_.size(); }

 private:
  struct Entry {
    std::shared_ptr<void> kept;
    std::weak_ptr<void> weak;
  };
  ResourceLocator locator_;
  Backend* backend_;
  Log& log_;
  bool half_size_art_ = false;
  std::map<std::pair<std::type_index, std::string>, Entry> cache_;
};

template <class R>
std::shared_ptr<R> Resources::Load(std::string_view path, std::string* error) {
  std::string message;
  auto normalized = NormalizeResourcePath(path, &message);
  if (!normalized) {
    if (error) *error = message;
    return nullptr;
  }
  auto key = std::make_pair(std::type_index(typeid(R)), *normalized);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    if (auto alive = it->second.weak.lock()) return std::static_pointer_cast<R>(alive);
  }
  std::shared_ptr<R> loaded = R::LoadResource(*this, *normalized, &message);
  if (!loaded) {
    if (error) *error = message;
    return nullptr;
  }
  Entry entry;
  entry.weak = loaded;
  if constexpr (R::kKeepLoaded) entry.kept = loaded;
  cache_[key] = entry;
  return loaded;
}

}  // namespace engine
