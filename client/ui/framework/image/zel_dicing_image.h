#pragma once
// Draws one pattern of a dicing texture container as a mesh of cell quads, with a uv rectangle
// that can offset, repeat and mirror the picture, leave out fully transparent cells, and
// restrict pointer hits to drawn cells.
#include <memory>
#include <string>
#include <vector>

#include "client/resources/manager/dicing_texture_container.h"
#include "engine/ui/graphic.h"

namespace Zel::UI::Dicing {

class Zel_DicingImageBase : public engine::MaskableGraphic {
 public:
  Zel_DicingImageBase() = default;
  Zel_DicingImageBase(const Zel_DicingImageBase& o) = default;

  Zel_DicingTextureContainer* DicingData() const { return dicingData.get(); }
  // Clears the pattern; the next pattern must be one of the new container.
  void SetDicingData(Zel_DicingTextureContainer* c);
  const std::string& Pattern() const { return pattern; }
  // Accepted only when the container has a record of that name; ignored silently otherwise.
  void SetPattern(const std::string& p);
  const std::shared_ptr<Zel_DicingTextureData>& PatternData() const { return patternData; }
  void SetPatternData(std::shared_ptr<Zel_DicingTextureData> d) { patternData = std::move(d); }
  bool SkipTransParentCell() const { return skipTransParentCell; }
  void SetSkipTransParentCell(bool v) { skipTransParentCell = v; }
  bool IsRaycastHitCellOnly() const { return isRaycastHitCellOnly; }
  void SetIsRaycastHitCellOnly(bool v) { isRaycastHitCellOnly = v; }
  engine::Rect UvRect() const { return uvRect; }
  void SetUvRect(engine::Rect r) {
    uvRect = r;
    SetAllDirty();
  }
  std::vector<std::string> GetPatternNames() const;
  engine::Vector2 GetNaitiveSize() const;
  void SetNativeSize() override;
  bool HitTest(engine::Vector2 localPosition) const;
  bool Raycast(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;
  std::shared_ptr<engine::Texture> mainTexture() const override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  void ResolvePattern();
  std::shared_ptr<engine::Texture> myTexture;
  engine::Ref<Zel_DicingTextureContainer> dicingData;
  std::string pattern;
  std::shared_ptr<Zel_DicingTextureData> patternData;
  bool skipTransParentCell = true;
  bool isRaycastHitCellOnly = false;
  engine::Rect uvRect{0, 0, 1, 1};
};

class Zel_DicingImage : public Zel_DicingImageBase {
 public:
  using Zel_DicingImageBase::Zel_DicingImageBase;
};

}  // namespace Zel::UI::Dicing
