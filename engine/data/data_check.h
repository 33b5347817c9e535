#pragma once

#include <functional>
#include <string>

#include "engine/data/data_error.h"

namespace engine {

class Resources;

// Checks one data file of a kind; `path` is its resource path, `file` where it lies.
using DataCheck = std::function<void(Resources& resources, const std::string& path, const std::string& file,
                                     DataErrors* errors)>;

// Data files under `folder` ("Scenes/", "Prefabs/", "Anim/"...) named "*<extension>" are
// checked by `check`.
void RegisterDataCheck(const std::string& folder, DataCheck check, const std::string& extension = ".yaml");

// Checks every data file below the first asset root; returns the errors of all of them.
DataErrors CheckAllData(Resources& resources, int* files_checked);

}  // namespace engine
