/*
 * Filters pictures to what a viewer with one kind of dichromacy sees. A pixel goes from sRGB bytes
 * to linear light, through a 3x3 matrix and back to bytes. The screenshot function lets the
 * backend write its PNG first, then decodes that file, filters it and writes over it, so an
 * unfiltered screenshot needs just the first step.
 */
#include "app/colour_vision.h"

#include <array>
#include <cmath>

#include "engine/backend/image_codec.h"
#include "engine/core/math.h"

namespace app {

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Full dichromacy in linear RGB (Machado, Oliveira and Fernandes 2009, severity 1).
constexpr Matrix kProtan = {{{0.152286f, 1.052583f, -0.204868f},
                             {0.114503f, 0.786281f, 0.099216f},
                             {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix kDeutan = {{{0.367322f, 0.860646f, -0.227968f},
                             {0.280085f, 0.672501f, 0.047413f},
                             {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix kTritan = {{{1.255528f, -0.076749f, -0.178779f},
                             {-0.078411f, 0.930809f, 0.147602f},
                             {0.004733f, 0.691367f, 0.303900f}}};

// The matrices hold for linear light, so the sRGB curve is undone first: byte 128 is 0.502 and
// becomes about 0.216, while bytes up to 10 take the straight part.
float ToLinear(std::uint8_t v) {
  const float c = static_cast<float>(v) / 255;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

std::uint8_t ToSrgb(float c) {
  // The matrices have negative weights, so a result can leave the range: pure blue under kProtan
  // gives red -0.205, which becomes 0 here.
  c = engine::ClampFinite(c, 0.0f, 1.0f);
  return engine::ChannelByte(c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f);
}

}  // namespace

std::optional<ColourVision> ColourVisionNamed(const std::string& name) {
  if (name == "deutan") return ColourVision::Deutan;
  if (name == "protan") return ColourVision::Protan;
  if (name == "tritan") return ColourVision::Tritan;
  return std::nullopt;
}

void SimulateColourVision(engine::Image& image, ColourVision vision) {
  if (vision == ColourVision::Normal || image.empty()) return;
  const Matrix& m = vision == ColourVision::Protan ? kProtan : vision == ColourVision::Deutan ? kDeutan : kTritan;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      // The three channels are read before the first is written, since each row needs the original
      // colour.
      const float rgb[3] = {ToLinear(p[0]), ToLinear(p[1]), ToLinear(p[2])};
      for (int row = 0; row < 3; ++row) {
        p[row] = ToSrgb(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2]);
      }
    }
  }
}

bool SaveReviewScreenshot(engine::Engine& engine, const std::string& file, ColourVision vision, std::string* error) {
  if (!engine.backend().SaveScreenshot(engine.BuildDrawList(), file, error)) return false;
  if (vision == ColourVision::Normal) return true;
  std::optional<engine::Image> picture = engine::backend::DecodeImageFile(file, error);
  // When decoding fails, the unfiltered picture stays in the file although the call reports
  // failure.
  if (!picture) return false;
  SimulateColourVision(*picture, vision);
  return engine::backend::EncodePng(*picture, file, error);
}

}  // namespace app
