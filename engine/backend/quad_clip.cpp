#include "engine/backend/quad_clip.h"

#include <algorithm>
#include <cmath>

namespace engine::backend {

namespace {

// One side of the rectangle: keeps what lies where `Distance` is at least 0.
template <class Distance>
int ClipBySide(const SDL_Vertex* in, int count, SDL_Vertex* out, Distance distance) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const SDL_Vertex& from = in[(i + count - 1) % count];
    const SDL_Vertex& to = in[i];
    const float d_from = distance(from), d_to = distance(to);
    if ((d_from < 0) != (d_to < 0)) {
      const float t = d_from / (d_from - d_to);
      SDL_Vertex cut = to;
      cut.position = {from.position.x + (to.position.x - from.position.x) * t,
                      from.position.y + (to.position.y - from.position.y) * t};
      cut.tex_coord = {from.tex_coord.x + (to.tex_coord.x - from.tex_coord.x) * t,
                       from.tex_coord.y + (to.tex_coord.y - from.tex_coord.y) * t};
      out[kept++] = cut;
    }
    if (d_to >= 0) out[kept++] = to;
  }
  return kept;
}

// How far past the clip rectangle a turned quad is cut. SDL draws triangles with their
// corners rounded to whole pixels and texels, which bends the picture on a thin sliver:
// cut this far out, the slivers are off the canvas.
constexpr float kTurnedGuard = 64;

// An upright quad is drawn as a scaled rectangle of whole texels, so its cut is moved out
// to the nearest texel boundary past `edge` (SDL's clip rectangle takes off the rest) and
// the picture does not shift by the part of a texel the cut falls in. p0, p1 are the
// quad's sides along one axis and t0, t1 the texel positions there.
float CutAtTexel(float edge, bool lower_edge, float p0, float p1, float t0, float t1) {
  if (t0 == t1) return edge;
  const float t = t0 + (edge - p0) * (t1 - t0) / (p1 - p0);
  const bool outward_is_smaller_t = lower_edge == ((p1 - p0) / (t1 - t0) > 0);
  const float snapped = outward_is_smaller_t ? std::floor(t) : std::ceil(t);
  return p0 + (snapped - t0) * (p1 - p0) / (t1 - t0);
}

// The upright quad cut to the rectangle, its corners kept in their order so that SDL still
// sees a rectangle (and draws it filtered, as it draws a whole one).
int CutUprightQuad(const SDL_Vertex (&corners)[4], const SDL_Rect& clip, SDL_FPoint texels, SDL_Vertex* out) {
  const SDL_Vertex &tl = corners[0], &tr = corners[1], &bl = corners[3];
  const float x0 = tl.position.x, x1 = tr.position.x, y0 = tl.position.y, y1 = bl.position.y;
  if (x0 == x1 || y0 == y1) return 0;
  float left = static_cast<float>(clip.x), top = static_cast<float>(clip.y);
  float right = left + static_cast<float>(clip.w), bottom = top + static_cast<float>(clip.h);
  if (texels.x > 0 && texels.y > 0) {
    const float u0 = tl.tex_coord.x * texels.x, u1 = tr.tex_coord.x * texels.x;
    const float v0 = tl.tex_coord.y * texels.y, v1 = bl.tex_coord.y * texels.y;
    left = CutAtTexel(left, true, x0, x1, u0, u1);
    right = CutAtTexel(right, false, x0, x1, u0, u1);
    top = CutAtTexel(top, true, y0, y1, v0, v1);
    bottom = CutAtTexel(bottom, false, y0, y1, v0, v1);
  }
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& p = corners[i].position;
    out[i] = corners[i];
    out[i].position = {std::clamp(p.x, std::min(left, right), std::max(left, right)),
                       std::clamp(p.y, std::min(top, bottom), std::max(top, bottom))};
    out[i].tex_coord = {tl.tex_coord.x + (out[i].position.x - x0) * (tr.tex_coord.x - tl.tex_coord.x) / (x1 - x0),
                        tl.tex_coord.y + (out[i].position.y - y0) * (bl.tex_coord.y - tl.tex_coord.y) / (y1 - y0)};
  }
  const bool empty = out[0].position.x == out[1].position.x || out[0].position.y == out[3].position.y;
  return empty ? 0 : 4;
}

}  // namespace

int CutQuad(const SDL_Vertex (&corners)[4], const SDL_Rect& clip, SDL_FPoint texels, SDL_Vertex* out) {
  const SDL_FPoint &tl = corners[0].position, &tr = corners[1].position, &br = corners[2].position,
                   &bl = corners[3].position;
  if (tl.y == tr.y && tr.x == br.x && br.y == bl.y && bl.x == tl.x) return CutUprightQuad(corners, clip, texels, out);
  const SDL_FRect bounds{clip.x - kTurnedGuard, clip.y - kTurnedGuard, clip.w + 2 * kTurnedGuard,
                         clip.h + 2 * kTurnedGuard};
  return ClipPolygonToRect(corners, 4, bounds, out);
}

int ClipPolygonToRect(const SDL_Vertex* in, int count, const SDL_FRect& rect, SDL_Vertex* out) {
  const float left = rect.x, top = rect.y, right = rect.x + rect.w, bottom = rect.y + rect.h;
  bool inside = true;
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint& p = in[i].position;
    inside = inside && p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
  }
  if (inside) {
    std::copy(in, in + count, out);
    return count;
  }
  // Each side adds at most one vertex to a convex polygon.
  SDL_Vertex a[kMaxClippedVertices], b[kMaxClippedVertices];
  int n = ClipBySide(in, count, a, [&](const SDL_Vertex& v) { return v.position.x - left; });
  n = ClipBySide(a, n, b, [&](const SDL_Vertex& v) { return right - v.position.x; });
  n = ClipBySide(b, n, a, [&](const SDL_Vertex& v) { return v.position.y - top; });
  n = ClipBySide(a, n, out, [&](const SDL_Vertex& v) { return bottom - v.position.y; });
  return n >= 3 ? n : 0;
}

}  // namespace engine::backend
