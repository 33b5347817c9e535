/*
 * Finds a sound file, has the backend's audio device decode it and wraps the result in an
 * AudioClip. Each failing step returns nullptr and fills `error` if given.
 */
#include "engine/audio/audio_clip.h"

#include "engine/platform/backend.h"
#include "engine/resources/resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::LoadResource(Resources& resources, const std::string& path,
                                                   std::string* error) {
  std::string message;
  auto file = resources.locator().Find(path, {".wav", ".ogg"}, &message);
  if (!file) {
    if (error) *error = message.empty() ? "no sound '" + path + ".wav' or '" + path + ".ogg'" : message;
    return nullptr;
  }
  Backend* backend = resources.backend();
  if (!backend) {
    if (error) *error = "cannot decode " + file->string() + ": no backend";
    return nullptr;
  }
  auto data = backend->audio().Decode(file->string(), &message);
  if (!data) {
    if (error) *error = message;
    return nullptr;
  }
  // For path "Sfx/hit" found as hit.ogg, the name is "hit" and the path stays "Sfx/hit".
  return std::make_shared<AudioClip>(file->stem().string(), path, std::move(data));
}

}  // namespace engine
