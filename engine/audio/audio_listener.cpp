/*
 * Registers AudioListener as a component type; the empty callback adds nothing.
 */
#include "engine/audio/audio_listener.h"

#include "engine/data/type_builder.h"

namespace engine {

WL_REGISTER_COMPONENT(AudioListener, [](auto&) {});

}  // namespace engine
