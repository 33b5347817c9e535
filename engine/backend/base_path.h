#pragma once

#include <filesystem>

namespace engine::backend {

// The folder the running program's file is in (SDL's base path); empty when the system
// cannot tell.
std::filesystem::path ExecutableFolder();

}  // namespace engine::backend
