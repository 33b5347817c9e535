#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_device.h"

namespace engine {

class Resources;

// A sound loaded from "<path>.wav" or "<path>.ogg" and decoded by the backend's audio
// device. The game keys its clips by name: the file name without extension.
class AudioClip {
 public:
  static constexpr const char* kResourceKind = "audio clip";
  static constexpr bool kKeepLoaded = false;

  AudioClip(std::string name, std::string path, std::shared_ptr<const SoundData> data)
      : name_(std::move(name)), path_(std::move(path)), data_(std::move(data)) {}

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }  // resource path it was loaded from
  float length() const { return static_cast<float>(data_->length()); }  // seconds
  const std::shared_ptr<const SoundData>& data() const { return data_; }

  static std::shared_ptr<AudioClip> LoadResource(Resources& resources, const std::string& path, std::string* error);

 private:
  std::string name_;
  std::string path_;
  std::shared_ptr<const SoundData> data_;
};

}  // namespace engine
