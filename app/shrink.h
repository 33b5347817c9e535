#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace app {

// The shortest list it can find that still fails: first whole halves, quarters and so on
// are removed, then single entries, each kept out when the rest still fails. Stops after
// `budget` tries.
template <class T>
std::vector<T> Shrink(std::vector<T> items, const std::function<bool(const std::vector<T>&)>& fails, int budget) {
  for (size_t chunk = items.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
    for (size_t start = 0; start < items.size() && budget > 0;) {
      std::vector<T> rest(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start));
      size_t end = std::min(items.size(), start + chunk);
      rest.insert(rest.end(), items.begin() + static_cast<std::ptrdiff_t>(end), items.end());
      --budget;
      if (fails(rest)) {
        items = std::move(rest);
      } else {
        start += chunk;
      }
    }
  }
  return items;
}

}  // namespace app
