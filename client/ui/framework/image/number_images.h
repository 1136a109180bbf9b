#pragma once
// Numbers drawn with one image per character: ImageNumberView (gold, silver and guild-level
// digits) and NumberSprite (digits and a decimal point by a name format). Neither positions
// its images: the parent's layout does.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/ui/framework/image/ludra_image_custom.h"

namespace Ludra {

class ImageNumberView : public Zel::Common::MonoBase {
 public:
  enum class ImgType : int32_t { Gold = 0, Silber = 1, GuildLevel = 2 };

  ImageNumberView() = default;
  ImageNumberView(const ImageNumberView& o)
      : MonoBase(o), baseImg(o.baseImg), imgParent(o.imgParent), _keepBaseSize(o._keepBaseSize) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(baseImg);
    map.Remap(imgParent);
    map.Remap(imageNumberList);
  }
  void SetNum(int32_t num, ImgType type);
  void Clear();
  static int32_t GetDigit(int32_t num);
  void DrawNum(LudraImageCustom* image, int32_t digit, ImgType type);
  void OnEnable() override;
  const std::vector<engine::Ref<LudraImageCustom>>& ImageNumberList() const { return imageNumberList; }

  engine::Ref<LudraImageCustom> baseImg;
  engine::Ref<engine::Transform> imgParent;
  bool _keepBaseSize = false;

 private:
  std::vector<engine::Ref<LudraImageCustom>> imageNumberList;
};

class NumberSprite : public Zel::Common::MonoBase {
 public:
  static constexpr const char* PireodSpriteName = "vip_number_a_period";
  static constexpr int32_t NumberMax = 10;

  NumberSprite() = default;
  NumberSprite(const NumberSprite& o) : MonoBase(o), _spriteBase(o._spriteBase), _numberFormat(o._numberFormat) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_spriteBase);
    map.Remap(_numberSpriteLis);
  }
  void Awake() override;
  void SetValue(int32_t v) { SetNumber(v); }
  void SetNumber(int32_t v);
  // General format: at most seven significant digits, a period as decimal point.
  void SetNumber(float v);
  // The text must be an int32; it is then drawn as given (leading zeros stay).
  void SetNumber(const std::string& text);
  // Refuses (with an error log) a text with a character that has no sprite.
  void CreateStringSprite(const std::string& text);
  const std::vector<engine::Ref<LudraImageCustom>>& Images() const { return _numberSpriteLis; }

  engine::Ref<LudraImageCustom> _spriteBase;
  std::string _numberFormat;

 private:
  std::vector<engine::Ref<LudraImageCustom>> _numberSpriteLis;
  std::map<char, std::string> _dicSprite;
};

}  // namespace Ludra
