/*
 * Draws a picture whose cells are stored diced in an atlas, and hit-tests it. Setting the data or
 * a pattern resolves the pattern name to its layout and atlas texture, then marks the graphic
 * dirty so that the mesh is rebuilt. Mesh building and hit testing walk the same cell list with
 * the same rectangle, UV window and skip flag, so the clickable cells match the drawn ones.
 */
#include "client/ui/framework/image/zel_dicing_image.h"

#include <algorithm>

#include "client/resources/manager/assets.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"

namespace Zel::UI::Dicing {

void Zel_DicingImageBase::SetDicingData(Zel_DicingTextureContainer* c) {
  dicingData = c;
  // Pattern names belong to a container, so the old choice is dropped and SetPattern must be
  // called again after new data is set.
  pattern.clear();
  ResolvePattern();
  SetAllDirty();
}

void Zel_DicingImageBase::SetPattern(const std::string& p) {
  // An unknown name, or a call before any data is set, leaves the current pattern in place.
  if (!dicingData || !dicingData->ContainPattern(p)) return;
  pattern = p;
  ResolvePattern();
  SetAllDirty();
}

std::vector<std::string> Zel_DicingImageBase::GetPatternNames() const {
  return dicingData ? dicingData->GetPatternNames() : std::vector<std::string>{};
}

void Zel_DicingImageBase::ResolvePattern() {
  // With nothing to look up, the plain white texture stands in.
  if (pattern.empty() || !dicingData) {
    myTexture = engine::Texture2D::whiteTexture();
    return;
  }
  patternData = dicingData->GetTextureData(pattern);
  if (patternData) {
    engine::Texture2D* atlas = dicingData->GetAtlasTexture(patternData->AtlasName());
    myTexture = atlas ? ResourceControl::AssetStore::Shared(atlas) : nullptr;
  }
}

std::shared_ptr<engine::Texture> Zel_DicingImageBase::mainTexture() const {
  // The atlas wins over the material's own texture, and white is the last resort, so the result
  // does not depend on a pattern being set.
  if (myTexture) return myTexture;
  if (auto m = material(); m && m->mainTexture()) return m->mainTexture();
  return engine::Texture2D::whiteTexture();
}

engine::Vector2 Zel_DicingImageBase::GetNaitiveSize() const {
  if (!patternData) return {};
  // The size covers only the visible UV window: a 200 by 100 pattern with a window 0.5 wide and 1
  // high gives 100 by 100.
  return {uvRect.width * static_cast<float>(patternData->Width()), uvRect.height * static_cast<float>(patternData->Height())};
}

void Zel_DicingImageBase::SetNativeSize() {
  if (!patternData) return;
  // The size delta equals the real size only when both anchors coincide, so they are joined before
  // it is set.
  rectTransform()->SetAnchorMax(rectTransform()->anchorMin());
  rectTransform()->SetSizeDelta(GetNaitiveSize());
  SetAllDirty();
}

void Zel_DicingImageBase::OnPopulateMesh(engine::VertexHelper& vh) {
  // The pattern is looked up again on each rebuild, so the mesh uses what the container holds now.
  ResolvePattern();
  if (!patternData) {
    engine::MaskableGraphic::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  engine::Color32 c = engine::Color32::FromColor(color());
  engine::Rect r = GetPixelAdjustedRect();
  // Index of the current cell's first vertex. Each cell adds four, so the second cell's triangles
  // are 4, 5, 6 and 6, 7, 4.
  int i = 0;
  patternData->ForeachVertexList(r, uvRect, skipTransParentCell, dicingData.get(),
                                 [&](const engine::Rect& p, const engine::Rect& uv) {
                                   float x0 = p.x, y0 = p.y, x1 = p.x + p.width, y1 = p.y + p.height;
                                   float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
                                   vh.AddVert({x0, y0, 0}, c, {u0, v0});
                                   vh.AddVert({x0, y1, 0}, c, {u0, v1});
                                   vh.AddVert({x1, y1, 0}, c, {u1, v1});
                                   vh.AddVert({x1, y0, 0}, c, {u1, v0});
                                   vh.AddTriangle(i, i + 1, i + 2);
                                   vh.AddTriangle(i + 2, i + 3, i);
                                   i += 4;
                                 });
}

bool Zel_DicingImageBase::HitTest(engine::Vector2 local) const {
  if (!patternData) return false;
  engine::Rect r = GetPixelAdjustedRect();
  // The left and bottom edges count as inside and the right and top edges do not, so a point on
  // the border between two adjoining areas belongs to one of them only.
  if (local.x < r.x || local.y < r.y || local.x >= r.xMax() || local.y >= r.yMax()) return false;
  if (!isRaycastHitCellOnly) return true;
  bool hit = false;
  patternData->ForeachVertexList(r, uvRect, skipTransParentCell, dicingData.get(),
                                 [&](const engine::Rect& p, const engine::Rect&) {
                                   // Sorting the corners keeps the test valid for a cell with
                                   // negative width or height: x 10 with width -4 covers 6 to 10.
                                   float x0 = std::min(p.x, p.x + p.width), x1 = std::max(p.x, p.x + p.width);
                                   float y0 = std::min(p.y, p.y + p.height), y1 = std::max(p.y, p.y + p.height);
                                   // The walk goes on after a match, so the result is accumulated
                                   // and a later miss cannot undo it.
                                   hit = hit || (local.x >= x0 && local.x < x1 && local.y >= y0 && local.y < y1);
                                 });
  return hit;
}

bool Zel_DicingImageBase::Raycast(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
  // The base test runs first, and cells are examined only for points it accepts. The point is then
  // converted to the rectangle's local space, which HitTest expects.
  if (!engine::MaskableGraphic::Raycast(screenPoint, eventCamera)) return false;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local))
    return false;
  return HitTest(local);
}

}  // namespace Zel::UI::Dicing
