#pragma once

#include <SDL.h>

namespace engine::backend {

// Room for a quad cut by the four sides of a rectangle.
constexpr int kMaxClippedVertices = 8;

// Cuts a quad (corners top-left, top-right, bottom-right, bottom-left of its picture, one
// colour) to what `clip` can show, texture coordinates moved with the positions, into
// `out`; returns the vertex count, 0 when nothing shows. `texels` is the picture's size
// (0 x 0 for a plain quad). SDL's software renderer then never sees geometry far off the
// canvas: it scales an upright quad whole before clipping it, and its triangles go wrong
// far past the edge.
int CutQuad(const SDL_Vertex (&corners)[4], const SDL_Rect& clip, SDL_FPoint texels, SDL_Vertex* out);

// Cuts the convex polygon `in` (count vertices, one colour) to `rect`, into `out`; returns
// how many vertices are left (0 when nothing is).
int ClipPolygonToRect(const SDL_Vertex* in, int count, const SDL_FRect& rect, SDL_Vertex* out);

}  // namespace engine::backend
