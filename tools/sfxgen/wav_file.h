#pragma once

#include <string>

#include "tools/sfxgen/synthesizer.h"

namespace tools {

// The bytes of a 16-bit PCM WAV file; samples beyond -1..1 are clipped.
std::string WavBytes(const Pcm& pcm);

}  // namespace tools
