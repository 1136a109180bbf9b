/*
 * Builds the meshes for UI images and picks the texture they are drawn with. OnPopulateMesh clears
 * the vertex helper and hands over to one generator by image type, and each generator turns the
 * active sprite's borders, padding and uvs into quads in the rect's local space. Positions and uvs
 * are cut by the same fractions throughout, so a partly shown sprite is cropped, not squeezed. The
 * generators read the active sprite without checking it, so they may run only after OnPopulateMesh
 * has found one. Setters mark the graphic dirty so that the mesh is built again later.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace engine {

namespace {
// Corners go in the order min-min, min-max, max-max, max-min, the order RadialCut also expects.
// The vertex count is read before adding, so the triangle indices stay right when the mesh already
// holds other quads.
void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 c, Vector2 uvMin, Vector2 uvMax) {
  int s = vh.currentVertCount();
  vh.AddVert({posMin.x, posMin.y, 0}, c, {uvMin.x, uvMin.y});
  vh.AddVert({posMin.x, posMax.y, 0}, c, {uvMin.x, uvMax.y});
  vh.AddVert({posMax.x, posMax.y, 0}, c, {uvMax.x, uvMax.y});
  vh.AddVert({posMax.x, posMin.y, 0}, c, {uvMax.x, uvMin.y});
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 2, s + 3, s);
}

// Takes four free corners instead of a min and max, because a radial cut leaves a quad that is no
// longer a rectangle.
void AddQuad(VertexHelper& vh, const Vector2 xy[4], Color32 c, const Vector2 uv[4]) {
  int s = vh.currentVertCount();
  for (int i = 0; i < 4; ++i) vh.AddVert({xy[i].x, xy[i].y, 0}, c, uv[i]);
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 2, s + 3, s);
}

// Moves the corners so that only the part on one side of a ray from `corner` is left. Dividing cos
// and sin by the larger one gives the point where the ray leaves a unit square, used as fractions
// of the way from i0 to the opposite corner i2. For corner 0, not inverted, at 22.5 degrees, sin
// becomes 0.414 and cos 1: i1 and i2 both land on the far side at 0.414 of the height, leaving a
// triangle.
void RadialCutCorners(Vector2 xy[4], float cos, float sin, bool invert, int corner) {
  int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  if ((corner & 1) == 1) {
    if (sin > cos) {
      cos /= sin;
      sin = 1;
      if (invert) {
        xy[i1].x = lerp(xy[i0].x, xy[i2].x, cos);
        xy[i2].x = xy[i1].x;
      }
    } else if (cos > sin) {
      sin /= cos;
      cos = 1;
      if (!invert) {
        xy[i2].y = lerp(xy[i0].y, xy[i2].y, sin);
        xy[i3].y = xy[i2].y;
      }
    } else {
      cos = 1;
      sin = 1;
    }
    // Reads the axis of i2 that the branch above left alone, so working in place does not disturb
    // the result.
    if (!invert)
      xy[i3].x = lerp(xy[i0].x, xy[i2].x, cos);
    else
      xy[i1].y = lerp(xy[i0].y, xy[i2].y, sin);
  } else {
    if (cos > sin) {
      sin /= cos;
      cos = 1;
      if (!invert) {
        xy[i1].y = lerp(xy[i0].y, xy[i2].y, sin);
        xy[i2].y = xy[i1].y;
      }
    } else if (sin > cos) {
      cos /= sin;
      sin = 1;
      if (invert) {
        xy[i2].x = lerp(xy[i0].x, xy[i2].x, cos);
        xy[i3].x = xy[i2].x;
      }
    } else {
      // At exactly 45 degrees the ray meets the opposite corner, so i2 stays and only one
      // neighbour moves onto it.
      cos = 1;
      sin = 1;
    }
    if (invert)
      xy[i3].y = lerp(xy[i0].y, xy[i2].y, sin);
    else
      xy[i1].x = lerp(xy[i0].x, xy[i2].x, cos);
  }
}
}  // namespace

// After the flip below, a cut that is not inverted keeps the part next to the horizontal edge, and
// an inverted one keeps the part next to the vertical edge. Both arrays are changed in place, so
// callers must refill them before cutting another quad.
bool RadialCut(Vector2 xy[4], Vector2 uv[4], float fill, bool invert, int corner) {
  if (fill < 0.001f) return false;
  // Going round the corners, the next one is a vertical neighbour from an even corner and a
  // horizontal one from an odd corner. Flipping here keeps the turning direction the same for all
  // four.
  if ((corner & 1) == 1) invert = !invert;
  if (!invert && fill > 0.999f) return true;
  float angle = mathf::Clamp01(fill);
  // An inverted cut keeps what lies beyond the ray, so the ray starts from the other end: a fill
  // of 0.75 puts it at 0.25 * 90 = 22.5 degrees and keeps the 67.5 above it.
  if (invert) angle = 1.0f - angle;
  angle *= 90.0f * kDeg2Rad;
  float c = std::cos(angle), s = std::sin(angle);
  RadialCutCorners(xy, c, s, invert, corner);
  RadialCutCorners(uv, c, s, invert, corner);
  return true;
}

void Image::SetSprite(SpritePtr s) {
  // Setting the same sprite again returns early and so causes no rebuild.
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetAllDirty();
}

void Image::SetOverrideSprite(SpritePtr s) {
  if (s == override_sprite_) return;
  override_sprite_ = std::move(s);
  SetAllDirty();
}

// Squaring makes a border on any one side count, whatever its sign. Without a sprite the answer is
// false.
bool Image::hasBorder() const {
  const auto& s = activeSprite();
  if (!s) return false;
  Vector4 b = s->border();
  return b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w > 0;
}

// Dividing sprite pixels by this gives canvas units: a sprite at 50 on a canvas with reference 100
// gives 0.5, so 10 pixels cover 20 units. A zero reference falls back to 100 to avoid dividing by
// it.
float Image::pixelsPerUnit() const {
  float sprite_ppu = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
  Canvas* c = canvas();
  float ref = c ? c->referencePixelsPerUnit() : 100.0f;
  return ref != 0 ? sprite_ppu / ref : sprite_ppu / 100.0f;
}

// The sprite's texture wins over the material's, and white is the last resort.
std::shared_ptr<Texture> Image::mainTexture() const {
  if (const auto& s = activeSprite(); s && s->texture()) return s->texture();
  auto m = material();
  if (m && m->mainTexture()) return m->mainTexture();
  return Texture2D::whiteTexture();
}

void Image::SetNativeSize() {
  const auto& s = activeSprite();
  if (!s || !rectTransform()) return;
  float ppu = pixelsPerUnit();
  float w = s->rect().width / ppu, h = s->rect().height / ppu;
  // The size delta is added to the span between the anchors, so it equals the full size only once
  // the anchors coincide.
  rectTransform()->SetAnchorMax(rectTransform()->anchorMin());
  rectTransform()->SetSizeDelta({w, h});
  SetAllDirty();
}

// Padding becomes fractions of the rounded sprite size, applied to the rect after any aspect
// change. A left padding of 10 on a sprite 100 wide starts the drawing 20 units into a rect 200
// wide. A sprite rounded to zero size uses the whole rect.
Vector4 Image::GetDrawingDimensions(bool preserve) const {
  const auto& s = activeSprite();
  Vector4 padding = s ? s->padding() : Vector4{};
  Vector2 size = s ? s->size() : Vector2{};
  Rect r = GetPixelAdjustedRect();
  float sw = std::floor(size.x + 0.5f), sh = std::floor(size.y + 0.5f);
  Vector4 v = sw > 0 && sh > 0 ? Vector4{padding.x / sw, padding.y / sh, (sw - padding.z) / sw, (sh - padding.w) / sh}
                               : Vector4{0, 0, 1, 1};
  if (preserve && size.sqrMagnitude() > 0) {
    float sprite_ratio = size.x / size.y;
    float rect_ratio = r.height != 0 ? r.width / r.height : 0;
    Vector2 pivot = rectTransform()->pivot();
    // The sprite is relatively wider than the rect, so the width stays and the height shrinks. The
    // spare height is shared out by the pivot: a 2:1 sprite in a 100 x 100 rect becomes 50 high
    // and, with a centred pivot, moves up 25.
    if (sprite_ratio > rect_ratio) {
      float old = r.height;
      r.height = r.width / sprite_ratio;
      r.y += (old - r.height) * pivot.y;
    } else {
      float old = r.width;
      r.width = r.height * sprite_ratio;
      r.x += (old - r.width) * pivot.x;
    }
  }
  return {r.x + r.width * v.x, r.y + r.height * v.y, r.x + r.width * v.z, r.y + r.height * v.w};
}

// Index `axis` is the left or bottom border and `axis + 2` the one facing it. They first follow
// the change in size from the plain rect to the pixel-adjusted one.
Vector4 Image::GetAdjustedBorders(Vector4 border, const Rect& adjusted) const {
  Rect original = rectTransform()->rect();
  float b[4] = {border.x, border.y, border.z, border.w};
  Vector2 osize = original.size(), asize = adjusted.size();
  for (int axis = 0; axis < 2; ++axis) {
    float o = axis == 0 ? osize.x : osize.y, a = axis == 0 ? asize.x : asize.y;
    if (o != 0) {
      float ratio = a / o;
      b[axis] *= ratio;
      b[axis + 2] *= ratio;
    }
    float combined = b[axis] + b[axis + 2];
    // Borders too large for the rect shrink in proportion until they just meet: 30 and 30 in a
    // width of 40 become 20 and 20, so the middle part never gets a negative size.
    if (a < combined && combined != 0) {
      float ratio = a / combined;
      b[axis] *= ratio;
      b[axis + 2] *= ratio;
    }
  }
  return {b[0], b[1], b[2], b[3]};
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  // Without a sprite the base class draws the mesh, whatever the image type.
  if (!activeSprite()) {
    Graphic::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  switch (type_) {
    case Type::Simple: GenerateSimple(vh, preserve_aspect_); break;
    case Type::Sliced: GenerateSliced(vh); break;
    case Type::Tiled: GenerateTiled(vh); break;
    case Type::Filled: GenerateFilled(vh, preserve_aspect_); break;
  }
}

void Image::GenerateSimple(VertexHelper& vh, bool preserve) const {
  Vector4 v = GetDrawingDimensions(preserve);
  Vector4 uv = sprite_utility::GetOuterUV(activeSprite().get());
  AddQuad(vh, {v.x, v.y}, {v.z, v.w}, Color32::FromColor(color_), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSliced(VertexHelper& vh) const {
  // With no border there is nothing to slice. Aspect is not preserved here, so the result fills
  // the rect as the sliced one does.
  if (!hasBorder()) {
    GenerateSimple(vh, false);
    return;
  }
  const Sprite* s = activeSprite().get();
  Vector4 outer = sprite_utility::GetOuterUV(s), inner = sprite_utility::GetInnerUV(s);
  Vector4 padding = s->padding();
  Rect rect = GetPixelAdjustedRect();
  float ppu = multipliedPixelsPerUnit();
  Vector4 b = s->border();
  // Borders are turned into canvas units first, because they are then compared with the rect's
  // size.
  Vector4 adj = GetAdjustedBorders({b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu}, rect);
  padding = {padding.x / ppu, padding.y / ppu, padding.z / ppu, padding.w / ppu};
  // Four points along the diagonal hold the grid lines: their x values split the columns and their
  // y values the rows. They are measured from the rect's corner, and the loop below shifts them to
  // its real position.
  Vector2 vert[4] = {{padding.x, padding.y},
                     {adj.x, adj.y},
                     {rect.width - adj.z, rect.height - adj.w},
                     {rect.width - padding.z, rect.height - padding.w}};
  for (auto& p : vert) p += rect.position();
  Vector2 uv[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
  Color32 c = Color32::FromColor(color_);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      // Leaving out the centre gives a frame of eight quads.
      if (!fill_center_ && x == 1 && y == 1) continue;
      AddQuad(vh, {vert[x].x, vert[y].y}, {vert[x + 1].x, vert[y + 1].y}, c, {uv[x].x, uv[y].y}, {uv[x + 1].x, uv[y + 1].y});
    }
}

// Draws the sprite's middle part repeatedly, the edges repeated along their length and the corners
// once each.
void Image::GenerateTiled(VertexHelper& vh) const {
  const Sprite* s = activeSprite().get();
  Vector4 outer = sprite_utility::GetOuterUV(s), inner = sprite_utility::GetInnerUV(s);
  Vector4 b = s->border();
  Vector2 size = s->size();
  Rect rect = GetPixelAdjustedRect();
  float ppu = multipliedPixelsPerUnit();
  // The tile size needs the border in sprite pixels, so it is worked out before `b` is overwritten
  // with the adjusted canvas units.
  float tw = (size.x - b.x - b.z) / ppu, th = (size.y - b.y - b.w) / ppu;
  b = GetAdjustedBorders({b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu}, rect);
  Vector2 uvMin{inner.x, inner.y}, uvMax{inner.z, inner.w};
  float xMin = b.x, xMax = rect.width - b.z, yMin = b.y, yMax = rect.height - b.w;
  // A sprite whose borders leave no middle gets one tile stretched over the whole inner span.
  if (tw <= 0) tw = xMax - xMin;
  if (th <= 0) th = yMax - yMin;
  // A mesh stays below 65000 vertices: very small tiles are enlarged to fit.
  if (tw > 0 && th > 0) {
    double tiles = std::ceil((xMax - xMin) / tw) * std::ceil((yMax - yMin) / th);
    if (tiles > 16000) {
      // Both sides grow by the square root, so the count falls by about the full ratio: 64000
      // tiles give k = 2 and about 16000 tiles, or 64000 vertices at four each.
      float k = static_cast<float>(std::sqrt(tiles / 16000.0));
      tw *= k;
      th *= k;
    }
  }
  Color32 c = Color32::FromColor(color_);
  Vector2 pos = rect.position();
  // Whole tiles from `from` to `to`; the last one cut, with the fraction of it that is kept.
  auto tiles = [](float from, float to, float tile, auto&& fn) {
    // A tile of no size would never advance the loop.
    if (tile <= 0) return;
    for (float a = from; a < to;) {
      float b = a + tile;
      float kept = 1;
      if (b > to) {
        // Must come before `b` is pulled back, as it needs the full tile length. From 0 to 25 with
        // tiles of 10, the last call gets (20, 25, 0.5).
        kept = (to - a) / (b - a);
        b = to;
      }
      fn(a, b, kept);
      a = b;
    }
  };
  auto cut = [](float lo, float hi, float kept) { return lo + (hi - lo) * kept; };
  if (fill_center_ && tw > 0 && th > 0)
    tiles(yMin, yMax, th, [&](float y1, float y2, float ky) {
      tiles(xMin, xMax, tw, [&](float x1, float x2, float kx) {
        AddQuad(vh, Vector2{x1, y1} + pos, Vector2{x2, y2} + pos, c, uvMin,
                {cut(uvMin.x, uvMax.x, kx), cut(uvMin.y, uvMax.y, ky)});
      });
    });
  if (!hasBorder()) return;
  // Left and right edges use the same rows as the centre, so their tile seams line up.
  tiles(yMin, yMax, th, [&](float y1, float y2, float k) {
    float v = cut(uvMin.y, uvMax.y, k);
    AddQuad(vh, Vector2{0, y1} + pos, Vector2{xMin, y2} + pos, c, {outer.x, uvMin.y}, {uvMin.x, v});
    AddQuad(vh, Vector2{xMax, y1} + pos, Vector2{rect.width, y2} + pos, c, {uvMax.x, uvMin.y}, {outer.z, v});
  });
  tiles(xMin, xMax, tw, [&](float x1, float x2, float k) {
    float u = cut(uvMin.x, uvMax.x, k);
    AddQuad(vh, Vector2{x1, 0} + pos, Vector2{x2, yMin} + pos, c, {uvMin.x, outer.y}, {u, uvMin.y});
    AddQuad(vh, Vector2{x1, yMax} + pos, Vector2{x2, rect.height} + pos, c, {uvMin.x, uvMax.y}, {u, outer.w});
  });
  AddQuad(vh, Vector2{0, 0} + pos, Vector2{xMin, yMin} + pos, c, {outer.x, outer.y}, {uvMin.x, uvMin.y});
  AddQuad(vh, Vector2{xMax, 0} + pos, Vector2{rect.width, yMin} + pos, c, {uvMax.x, outer.y}, {outer.z, uvMin.y});
  AddQuad(vh, Vector2{0, yMax} + pos, Vector2{xMin, rect.height} + pos, c, {outer.x, uvMax.y}, {uvMin.x, outer.w});
  AddQuad(vh, Vector2{xMax, yMax} + pos, Vector2{rect.width, rect.height} + pos, c, {uvMax.x, uvMax.y}, {outer.z, outer.w});
}

// Linear fills shrink the drawing rectangle and uvs together; radial fills cut one, two or four
// quads with RadialCut. A fill near zero leaves the mesh empty.
void Image::GenerateFilled(VertexHelper& vh, bool preserve) const {
  if (fill_amount_ < 0.001f) return;
  Vector4 v = GetDrawingDimensions(preserve);
  Vector4 outer = sprite_utility::GetOuterUV(activeSprite().get());
  Color32 c = Color32::FromColor(color_);
  float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;
  if (fill_method_ == FillMethod::Horizontal) {
    float fill = (tx1 - tx0) * fill_amount_;
    // Origin 1 keeps the max edge in place. On a drawing from 0 to 200 with a fill of 0.25 it
    // covers 150 to 200, otherwise 0 to 50.
    if (fill_origin_ == 1) {
      v.x = v.z - (v.z - v.x) * fill_amount_;
      tx0 = tx1 - fill;
    } else {
      v.z = v.x + (v.z - v.x) * fill_amount_;
      tx1 = tx0 + fill;
    }
  } else if (fill_method_ == FillMethod::Vertical) {
    float fill = (ty1 - ty0) * fill_amount_;
    if (fill_origin_ == 1) {
      v.y = v.w - (v.w - v.y) * fill_amount_;
      ty0 = ty1 - fill;
    } else {
      v.w = v.y + (v.w - v.y) * fill_amount_;
      ty1 = ty0 + fill;
    }
  }
  Vector2 xy[4] = {{v.x, v.y}, {v.x, v.w}, {v.z, v.w}, {v.z, v.y}};
  Vector2 uv[4] = {{tx0, ty0}, {tx0, ty1}, {tx1, ty1}, {tx1, ty0}};
  auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
  // Sets all corners and uvs to a sub-rectangle given in fractions, which also wipes out what
  // RadialCut did to the previous piece.
  auto part = [&](float fx0, float fx1, float fy0, float fy1) {
    xy[0].x = xy[1].x = lerp(v.x, v.z, fx0);
    xy[2].x = xy[3].x = lerp(v.x, v.z, fx1);
    xy[0].y = xy[3].y = lerp(v.y, v.w, fy0);
    xy[1].y = xy[2].y = lerp(v.y, v.w, fy1);
    uv[0].x = uv[1].x = lerp(tx0, tx1, fx0);
    uv[2].x = uv[3].x = lerp(tx0, tx1, fx1);
    uv[0].y = uv[3].y = lerp(ty0, ty1, fy0);
    uv[1].y = uv[2].y = lerp(ty0, ty1, fy1);
  };
  if (fill_amount_ < 1 && fill_method_ != FillMethod::Horizontal && fill_method_ != FillMethod::Vertical) {
    if (fill_method_ == FillMethod::Radial90) {
      // The origin serves directly as the corner index.
      if (RadialCut(xy, uv, fill_amount_, fill_clockwise_, fill_origin_)) AddQuad(vh, xy, c, uv);
      return;
    }
    if (fill_method_ == FillMethod::Radial180) {
      for (int side = 0; side < 2; ++side) {
        float fx0, fx1, fy0, fy1;
        // For origins 2 and 3 the halves swap places, so that side 0 is still the one a clockwise
        // fill covers first.
        int even = fill_origin_ > 1 ? 1 : 0;
        if (fill_origin_ == 0 || fill_origin_ == 2) {
          fy0 = 0;
          fy1 = 1;
          if (side == even) {
            fx0 = 0;
            fx1 = 0.5f;
          } else {
            fx0 = 0.5f;
            fx1 = 1;
          }
        } else {
          fx0 = 0;
          fx1 = 1;
          if (side == even) {
            fy0 = 0.5f;
            fy1 = 1;
          } else {
            fy0 = 0;
            fy1 = 0.5f;
          }
        }
        part(fx0, fx1, fy0, fy1);
        // Each half spans half the fill. Clockwise at 0.75, side 0 gets 1.5, clamped to full, and
        // side 1 gets 0.5.
        float val = fill_clockwise_ ? fill_amount_ * 2 - side : fill_amount_ * 2 - (1 - side);
        // The corner picked is the one at the middle of the origin's edge: for origin 0 it is
        // corner 3 of the left half and corner 0 of the right half, both at bottom centre.
        if (RadialCut(xy, uv, mathf::Clamp01(val), fill_clockwise_, (side + fill_origin_ + 3) % 4)) AddQuad(vh, xy, c, uv);
      }
      return;
    }
    // Radial 360: four corners.
    for (int corner = 0; corner < 4; ++corner) {
      // Quarters run bottom-left, top-left, top-right, bottom-right, which is clockwise like the
      // corner order.
      float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
      float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f, fy1 = (corner == 0 || corner == 3) ? 0.5f : 1.0f;
      part(fx0, fx1, fy0, fy1);
      // Clockwise from origin 0 at 0.6, the quarters get 2.4, 1.4, 0.4 and -0.6: two full, one cut
      // and one dropped after clamping. The origin shifts which quarter comes first.
      float val = fill_clockwise_ ? fill_amount_ * 4 - static_cast<float>((corner + fill_origin_) % 4)
                                  : fill_amount_ * 4 - static_cast<float>(3 - (corner + fill_origin_) % 4);
      // The corner opposite the quarter's own is the centre of the whole drawing, around which all
      // four pieces turn.
      if (RadialCut(xy, uv, mathf::Clamp01(val), fill_clockwise_, (corner + 2) % 4)) AddQuad(vh, xy, c, uv);
    }
    return;
  }
  // Reached by linear fills, already shortened above, and by radial fills at the full amount,
  // which need no cut.
  AddQuad(vh, xy, c, uv);
}

bool Image::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
  // The default threshold of 0 ends here without a texture read. Above 1, no alpha in the range 0
  // to 1 could pass.
  if (alphaHitTestMinimumThreshold <= 0) return true;
  if (alphaHitTestMinimumThreshold > 1) return false;
  const auto& s = activeSprite();
  if (!s || !s->texture()) return true;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), sp, cam, local)) return false;
  Rect r = GetPixelAdjustedRect();
  // An empty rect takes no hits, and the divisions below need a size above zero.
  if (r.width <= 0 || r.height <= 0) return false;
  // The point's place in the rect maps onto the sprite's rect in the texture.
  float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
  Rect tr = s->rect();
  // The sprite may be one region of a larger texture, so its rect's origin is added: at x 64 and
  // width 32, the middle maps to pixel 80.
  int px = static_cast<int>(std::floor(tr.x + u * tr.width)), py = static_cast<int>(std::floor(tr.y + v * tr.height));
  return s->texture()->GetPixel(px, py).a >= alphaHitTestMinimumThreshold;
}

// ----------------------------------------------------------------------------- RawImage

std::shared_ptr<Texture> RawImage::mainTexture() const {
  if (texture_) return texture_;
  auto m = material();
  if (m && m->mainTexture()) return m->mainTexture();
  return Texture2D::whiteTexture();
}

void RawImage::SetNativeSize() {
  auto t = mainTexture();
  if (!t || !rectTransform()) return;
  rectTransform()->SetAnchorMax(rectTransform()->anchorMin());
  // One texel becomes one unit, with no pixels-per-unit scaling: a 256 wide texture with a uv
  // width of 0.5 gives 128.
  rectTransform()->SetSizeDelta({t->width() * uv_rect_.width, t->height() * uv_rect_.height});
  SetAllDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  Rect r = GetPixelAdjustedRect();
  Color32 c = Color32::FromColor(color_);
  Rect u = uv_rect_;
  vh.AddVert({r.xMin(), r.yMin(), 0}, c, {u.xMin(), u.yMin()});
  vh.AddVert({r.xMin(), r.yMax(), 0}, c, {u.xMin(), u.yMax()});
  vh.AddVert({r.xMax(), r.yMax(), 0}, c, {u.xMax(), u.yMax()});
  vh.AddVert({r.xMax(), r.yMin(), 0}, c, {u.xMax(), u.yMin()});
  // Fixed indices work because the helper was cleared above and holds just these four vertices.
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

}  // namespace engine
