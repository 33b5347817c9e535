#pragma once

#include "app/options.h"

namespace app {

// --audit [SCENE]: the hints, texts, touch targets and ways back of one scene, or of every
// scene of the build list and Option. Prints a table; returns 1 on any failure.
int RunAudit(const Options& options);

}  // namespace app
