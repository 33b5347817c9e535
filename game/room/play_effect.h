#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

// Plays a one-shot effect through the sound manager; nothing without a clip, so scenes
// without sound do not ask for the manager.
void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
