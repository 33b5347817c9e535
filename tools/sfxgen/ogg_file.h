#pragma once

#include <optional>
#include <string>

#include "tools/sfxgen/synthesizer.h"

namespace tools {

// The bytes of an Ogg Vorbis file of `pcm` (libvorbis, variable bit rate). Music is long,
// and as WAV it would make the game many times larger. The same samples always give the
// same bytes. nullopt and the reason when the encoder refuses.
std::optional<std::string> OggVorbisBytes(const Pcm& pcm, std::string* error);

}  // namespace tools
