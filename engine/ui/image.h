#pragma once
// Images: a sprite drawn simple, sliced (nine parts by the sprite's border), tiled or filled
// (horizontal, vertical, radial 90/180/360), and the raw image that draws a texture with a uv
// rectangle.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/texture.h"

namespace engine {

class Image : public MaskableGraphic, public ICanvasRaycastFilter {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Fill origins per method: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1; radial 90
  // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 Bottom 0, Left 1, Top 2,
  // Right 3; radial 360 Bottom 0, Right 1, Top 2, Left 3.
  Image() = default;
  Image(const Image& o) = default;

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s);
  const SpritePtr& overrideSprite() const { return override_sprite_; }
  void SetOverrideSprite(SpritePtr s);
  // The override sprite when one is set, else the sprite.
  const SpritePtr& activeSprite() const { return override_sprite_ ? override_sprite_ : sprite_; }
  bool hasBorder() const;

  Type type() const { return type_; }
  void SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
  }
  bool preserveAspect() const { return preserve_aspect_; }
  void SetPreserveAspect(bool v) {
    preserve_aspect_ = v;
    SetVerticesDirty();
  }
  bool fillCenter() const { return fill_center_; }
  void SetFillCenter(bool v) {
    fill_center_ = v;
    SetVerticesDirty();
  }
  FillMethod fillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod m) {
    fill_method_ = m;
    fill_origin_ = 0;
    SetVerticesDirty();
  }
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float v) {
    fill_amount_ = mathf::Clamp01(v);
    SetVerticesDirty();
  }
  bool fillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool v) {
    fill_clockwise_ = v;
    SetVerticesDirty();
  }
  int fillOrigin() const { return fill_origin_; }
  void SetFillOrigin(int v) {
    fill_origin_ = v;
    SetVerticesDirty();
  }
  float pixelsPerUnitMultiplier() const { return ppu_multiplier_; }
  void SetPixelsPerUnitMultiplier(float v) {
    ppu_multiplier_ = v < 0.01f ? 0.01f : v;
    SetVerticesDirty();
  }
  // Pointer hits only where the sprite's alpha reaches this (0: everywhere in the rect).
  float alphaHitTestMinimumThreshold = 0;

  // The sprite's pixels per unit over the canvas's reference pixels per unit (100 / 100
  // without a sprite or canvas).
  float pixelsPerUnit() const;
  float multipliedPixelsPerUnit() const { return pixelsPerUnit() * ppu_multiplier_; }
  std::shared_ptr<Texture> mainTexture() const override;
  // Size of the active sprite in canvas units; anchors collapse to the anchor minimum.
  void SetNativeSize() override;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

  // The drawing rectangle (x min, y min, x max, y max) of the active sprite in the rect, its
  // padding taken off and, when asked, shrunk to the sprite's aspect ratio.
  Vector4 GetDrawingDimensions(bool shouldPreserveAspect) const;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  void GenerateSimple(VertexHelper& vh, bool preserve) const;
  void GenerateSliced(VertexHelper& vh) const;
  void GenerateTiled(VertexHelper& vh) const;
  void GenerateFilled(VertexHelper& vh, bool preserve) const;
  Vector4 GetAdjustedBorders(Vector4 border, const Rect& adjusted) const;

  SpritePtr sprite_, override_sprite_;
  Type type_ = Type::Simple;
  bool preserve_aspect_ = false;
  bool fill_center_ = true;
  FillMethod fill_method_ = FillMethod::Radial360;
  float fill_amount_ = 1.0f;
  bool fill_clockwise_ = true;
  int fill_origin_ = 0;
  float ppu_multiplier_ = 1.0f;
};

// Cuts one quad (positions and uvs in the order min-min, min-max, max-max, max-min) for a
// radial fill around `corner`; false when nothing of it remains.
bool RadialCut(Vector2 xy[4], Vector2 uv[4], float fill, bool invert, int corner);

class RawImage : public MaskableGraphic {
 public:
  RawImage() = default;
  RawImage(const RawImage& o) = default;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) {
    texture_ = std::move(t);
    SetVerticesDirty();
    SetMaterialDirty();
  }
  Rect uvRect() const { return uv_rect_; }
  void SetUvRect(Rect r) {
    uv_rect_ = r;
    SetVerticesDirty();
  }
  std::shared_ptr<Texture> mainTexture() const override;
  // The texture's size times the uv rect's size.
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uv_rect_{0, 0, 1, 1};
};

}  // namespace engine
