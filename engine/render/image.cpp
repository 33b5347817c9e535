#include "engine/render/image.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace engine {

const std::vector<std::uint8_t>& Image::pixels() const {
  if (!source) return rgba;
  std::lock_guard lock(source->mutex);
  if (rgba.empty() && source->decode) {
    // Decoded into a copy that only this thread sees, so a failure leaves nothing half-made.
    Image decoded;
    decoded.width = width;
    decoded.height = height;
    if (source->decode(decoded, &source->error) && decoded.rgba.size() == static_cast<size_t>(width) * height * 4) {
      rgba = std::move(decoded.rgba);
    }
  }
  return rgba;
}

bool Image::needs_decoding() const {
  if (!source) return false;
  std::lock_guard lock(source->mutex);
  return rgba.empty();
}

void Image::ReleasePixels() const {
  if (!source || !source->decode) return;
  std::lock_guard lock(source->mutex);
  std::vector<std::uint8_t>().swap(rgba);
}

std::string Image::decode_error() const {
  if (!source) return {};
  std::lock_guard lock(source->mutex);
  return source->error;
}

void DecodeInParallel(const std::vector<const Image*>& images) {
  if (images.empty()) return;
  // Decoding is most of the work: a few threads beside this one, which helps too.
  const size_t hardware = std::max(1u, std::thread::hardware_concurrency());
  const size_t helpers = std::min<size_t>({4, hardware - 1, images.size() - 1});
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < images.size(); i = next++) images[i]->pixels();
  };
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

}  // namespace engine
