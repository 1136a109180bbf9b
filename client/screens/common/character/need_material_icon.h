#pragma once
// A needed material: how many pieces a step asks for and how many the player holds. Short of
// them, the need is drawn in the caution colour and the icon and its frame in grey; the callers
// read the material and the held count to open the material's get-route popup.
#include <cstdint>
#include <string>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/transform.h"

namespace Ludra {

class NeedMaterialIcon : public engine::MonoBehaviour {
 public:
  static constexpr const char* PrefabPath = "NeedMaterialIcon";
  // The grey of a material the player is short of.
  static constexpr engine::Color ShortageGrey{0.5f, 0.5f, 0.5f, 1.0f};

  NeedMaterialIcon() = default;
  NeedMaterialIcon(const NeedMaterialIcon& o)
      : engine::MonoBehaviour(o), _imageIcon(o._imageIcon), _imageFrame(o._imageFrame), _needCountText(o._needCountText),
        _haveCountText(o._haveCountText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraImageCustom> _imageIcon;
  engine::Ref<engine::Image> _imageFrame;
  engine::Ref<LudraTextMeshProText> _needCountText, _haveCountText;

  void LoadImage(const std::string& imagePath);
  virtual void Initialize(int32_t needCount, int32_t haveCount);
  void SetMaterialId(int32_t id) { materialId_ = id; }
  int32_t MaterialId() const { return materialId_; }
  int32_t HaveCount() const { return haveCount_; }
  bool IsShortage() const { return isShortage_; }
  const std::string& ImagePath() const { return imagePath_; }
  // What the two count texts were last given (a text holds its text back until its font is there).
  struct ShownTexts {
    std::string NeedCount, HaveCount;
  };
  const ShownTexts& Shown() const { return shown_; }

  // The code template: icon, frame and the two counts.
  static void RegisterTemplate();

 private:
  int32_t materialId_ = 0;
  int32_t haveCount_ = 0;
  bool isShortage_ = false;
  std::string imagePath_;
  ShownTexts shown_;
};

}  // namespace Ludra
