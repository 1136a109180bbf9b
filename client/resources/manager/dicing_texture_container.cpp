/*
 * Rebuilds a diced picture as quads: CreateVerts turns a pattern's cell list into picture
 * rectangles paired with atlas uvs, and GetVerts keeps the result for the last container asked. A
 * call with a target position scales the output of the pixel-space overload, which splits the uv
 * rectangle into unrepeated parts and has ForeachVertexListSub clip the cached quads to each part.
 * Cell size, padding and the atlas come from the container, so a pattern yields no quads without
 * one.
 */
#include "client/resources/manager/dicing_texture_container.h"

#include <cmath>

#include "engine/log.h"

namespace Zel::UI::Dicing {
namespace {
// Rounds up so that a partly filled last cell still counts: 300 pixels in steps of 122 give 3. A
// divisor of zero or less gives 0.
int32_t CeilDiv(int32_t a, int32_t b) { return b <= 0 ? 0 : (a + b - 1) / b; }
// Floors rather than truncates, so a negative value wraps into the unit: -0.25 gives 0.75.
float Frac(float v) { return v - std::floor(v); }
}  // namespace

void Zel_DicingTextureData::SetUp(std::string n, std::string atlas, int32_t w, int32_t h, std::vector<int32_t> cells,
                                  int32_t transparent) {
  name = std::move(n);
  atlasName = std::move(atlas);
  width = w;
  height = h;
  cellIndexList = std::move(cells);
  transparentIndex = transparent;
  // The cached quads belong to the old cell list; clearing the container key as well makes the
  // next GetVerts build them again.
  verts.clear();
  lastVertsCreateContainer = nullptr;
}

const std::vector<QuadVerts>& Zel_DicingTextureData::GetVerts(const Zel_DicingTextureContainer* container) {
  // The container pointer alone is the cache key. The returned reference shows the new contents
  // after a rebuild, so callers should not hold on to it.
  if (lastVertsCreateContainer != container || !container) {
    verts = CreateVerts(container);
    lastVertsCreateContainer = container;
  }
  return verts;
}

std::vector<QuadVerts> Zel_DicingTextureData::CreateVerts(const Zel_DicingTextureContainer* container) {
  std::vector<QuadVerts> out;
  if (!container) return out;
  const engine::Texture2D* atlas = container->GetAtlasTexture(atlasName);
  if (!atlas || atlas->width() <= 0 || atlas->height() <= 0) return out;
  const int32_t cell = container->cellSize;
  const int32_t pad = container->padding;
  // Each atlas cell carries padding on both sides, so only its inner part covers the picture: with
  // cell 128 and padding 3, a cell shows 122 pixels.
  const int32_t c = cell - 2 * pad;
  if (c <= 0) return out;
  const float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());
  const int32_t nx = CeilDiv(width, c), ny = CeilDiv(height, c);
  const int32_t ax = CeilDiv(atlas->width(), cell), ay = CeilDiv(atlas->height(), cell);
  auto inAtlas = [&](int32_t a) { return a >= 0 && a < ax * ay; };
  auto uvOf = [&](int32_t a, float w, float h) {
    // Atlas cells are stepped by the full cell size and entered past the padding. With 8 cells per
    // row, index 10 is column 2, row 1, so at the sizes above its texels start at (259, 131).
    return engine::Rect{(static_cast<float>(cell * (a % ax) + pad)) / aw, (static_cast<float>(cell * (a / ax) + pad)) / ah,
                        w / aw, h / ah};
  };
  for (int32_t r = 0; r < ny; ++r)
    for (int32_t k = 0; k < nx; ++k) {
      QuadVerts q;
      float x0 = static_cast<float>(k * c), y0 = static_cast<float>(r * c);
      // The last column and row are cut at the picture's edge: a width of 300 gives a third cell
      // from 244 to 300, and its uv is narrowed to the same 56 pixels.
      float x1 = static_cast<float>(std::min(k * c + c, width)), y1 = static_cast<float>(std::min(r * c + c, height));
      q.v = {x0, y0, x1, y1};
      size_t idx = static_cast<size_t>(r * nx + k);
      int32_t a = idx < cellIndexList.size() ? cellIndexList[idx] : -1;
      if (!inAtlas(a)) {
        // Asset data that names no cell of the atlas: shown as the transparent cell.
        if (!badIndexLogged_) {
          engine::Debug::LogError("[Zel_DicingTextureData] pattern '" + name + "' has no atlas cell at position " +
                                  std::to_string(idx) + "; such cells are drawn transparent");
          badIndexLogged_ = true;
        }
        q.isAllTransparent = true;
        q.uvRect = inAtlas(transparentIndex) ? uvOf(transparentIndex, x1 - x0, y1 - y0) : engine::Rect{};
      } else {
        q.isAllTransparent = a == transparentIndex;
        q.uvRect = uvOf(a, x1 - x0, y1 - y0);
      }
      out.push_back(q);
    }
  return out;
}

void Zel_DicingTextureData::ForeachVertexListSub(const engine::Rect& part, bool skip, const Zel_DicingTextureContainer* container,
                                                 const VertexDelegate& cb) {
  if (!container) return;
  const engine::Texture2D* atlas = container->GetAtlasTexture(atlasName);
  if (!atlas) return;
  const float aw = static_cast<float>(atlas->width()), ah = static_cast<float>(atlas->height());
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  const float px0 = part.x * W, py0 = part.y * H, px1 = px0 + part.width * W, py1 = py0 + part.height * H;
  for (const QuadVerts& q : GetVerts(container)) {
    if (q.isAllTransparent && skip) continue;
    // A quad that only touches the part's edge is dropped too, so no empty rectangle reaches the
    // callback.
    if (q.v.x >= px1 || q.v.y >= py1 || q.v.z <= px0 || q.v.w <= py0) continue;
    float x0 = q.v.x, y0 = q.v.y, x1 = q.v.z, y1 = q.v.w;
    float u0 = q.uvRect.x, v0 = q.uvRect.y, u1 = q.uvRect.x + q.uvRect.width, v1 = q.uvRect.y + q.uvRect.height;
    // One picture pixel is one atlas texel, so an edge moved by n pixels moves its uv by n / atlas
    // size. With a part starting at pixel 150, the cell from 122 to 244 loses 28 pixels and u0
    // grows by 28 / aw.
    if (x0 < px0) {
      u0 += (px0 - x0) / aw;
      x0 = px0;
    }
    if (x1 > px1) {
      u1 -= (x1 - px1) / aw;
      x1 = px1;
    }
    if (y0 < py0) {
      v0 += (py0 - y0) / ah;
      y0 = py0;
    }
    if (y1 > py1) {
      v1 -= (y1 - py1) / ah;
      y1 = py1;
    }
    // The loop is walking the cached quads, so the callback must not call SetUp on this pattern or
    // ask it for another container's quads.
    cb({x0, y0, x1 - x0, y1 - y0}, {u0, v0, u1 - u0, v1 - v0});
  }
}

void Zel_DicingTextureData::ForeachVertexList(const engine::Rect& uvIn, bool skip, const Zel_DicingTextureContainer* container,
                                              const VertexDelegate& cb) {
  if (!container || uvIn.width == 0 || uvIn.height == 0) return;
  float xmin = uvIn.x, ymin = uvIn.y, w = uvIn.width, h = uvIn.height;
  // Whole units are added, which keeps the place within the picture: -0.25 becomes 0.75.
  if (xmin < 0) xmin += std::ceil(-xmin);
  if (ymin < 0) ymin += std::ceil(-ymin);
  const bool mirrorX = w < 0, mirrorY = h < 0;
  w = std::fabs(w);
  h = std::fabs(h);
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  // The whole uv range is fitted into the picture's own size: at uv width 2 each repeat is drawn
  // at half width. A mirrored axis runs backwards from the far edge, hence the offsets below.
  const float sx = (mirrorX ? -1.0f : 1.0f) / w, sy = (mirrorY ? -1.0f : 1.0f) / h;
  const float mx = mirrorX ? W : 0, my = mirrorY ? H : 0;
  // Splits one axis into parts of whole picture units: (start, end, units covered before).
  struct Span {
    float start, end, offset;
  };
  // A start of 0.75 and size 1.5 give (0.75, 1, 0), (0, 1, 0.25) and (0, 0.25, 1.25).
  auto spans = [](float min, float size) {
    std::vector<Span> out;
    float covered = 0;
    float start = Frac(min);
    while (true) {
      bool last = size <= covered + (1 - start) + 1e-6f;
      float end = 1;
      if (last) {
        float f = Frac(min + size);
        // An end on a whole unit has fraction 0 but means the picture's far edge, so 0 to 1 stays
        // one full part.
        end = f == 0 ? 1 : f;
      }
      out.push_back({start, end, covered});
      covered += end - start;
      // The cap bounds the walk when the size is huge or not a number.
      if (last || out.size() > 10000) break;
      start = 0;
    }
    return out;
  };
  for (const Span& row : spans(ymin, h))
    for (const Span& col : spans(xmin, w)) {
      engine::Rect part{col.start, row.start, col.end - col.start, row.end - row.start};
      ForeachVertexListSub(part, skip, container, [&](const engine::Rect& p, const engine::Rect& uv) {
        // p.x counts from the picture's origin, so part.x is taken off before the units already
        // covered are added. For width 100, start 0.75 and size 0.5, the first part lands on 0 to
        // 50 and the second on 50 to 100.
        float x0 = p.x * sx + (col.offset - part.x) * sx * W + mx;
        float x1 = (p.x + p.width) * sx + (col.offset - part.x) * sx * W + mx;
        float y0 = p.y * sy + (row.offset - part.y) * sy * H + my;
        float y1 = (p.y + p.height) * sy + (row.offset - part.y) * sy * H + my;
        // A mirrored axis delivers its edges swapped; the uv follows the same edges.
        engine::Rect pos{x0, y0, x1 - x0, y1 - y0};
        cb(pos, uv);
      });
    }
}

void Zel_DicingTextureData::ForeachVertexList(const engine::Rect& position, const engine::Rect& uv, bool skip,
                                              const Zel_DicingTextureContainer* container, const VertexDelegate& cb) {
  // Guards the divisions below; an empty picture calls nothing back.
  if (width <= 0 || height <= 0) return;
  const float kx = position.width / static_cast<float>(width), ky = position.height / static_cast<float>(height);
  ForeachVertexList(uv, skip, container, [&](const engine::Rect& p, const engine::Rect& u) {
    cb({p.x * kx + position.x, p.y * ky + position.y, p.width * kx, p.height * ky}, u);
  });
}

// Scans in array order, skipping null entries; the first of several equal names wins.
std::shared_ptr<Zel_DicingTextureData> Zel_DicingTextureContainer::GetTextureData(const std::string& pattern) const {
  for (const auto& d : textureDataArray)
    if (d && d->Name() == pattern) return d;
  return nullptr;
}

std::vector<std::string> Zel_DicingTextureContainer::GetPatternNames() const {
  std::vector<std::string> out;
  for (const auto& d : textureDataArray)
    if (d) out.push_back(d->Name());
  return out;
}

// The pointer is borrowed from the container's reference, so it must not outlive that reference.
engine::Texture2D* Zel_DicingTextureContainer::GetAtlasTexture(const std::string& name) const {
  for (const auto& t : atlasTextures)
    if (t && t->name() == name) return t.get();
  return nullptr;
}

}  // namespace Zel::UI::Dicing
