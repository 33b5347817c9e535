#pragma once

namespace engine::backend {

// ALSA prints its own lines to stderr when there is no sound device ("ALSA lib ...: cannot
// find card"), before SDL reports the failure that we turn into one clear warning. This
// hands ALSA an error handler that drops them. Without ALSA on the system, and in the
// browser (which has no ALSA and cannot load libraries), it does nothing.
void SilenceAlsaMessages();

}  // namespace engine::backend
