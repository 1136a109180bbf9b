#pragma once
// A unit's illustration as the character screens show it: title and name, the picture of the
// unit's variation, the rarity stars and, for units above rarity 3, the unit effect (a template
// per unit type placed over the picture). The information, top, strengthen and equipment select
// screens all make it from one template.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/steps.h"
#include "engine/transform.h"

namespace Ludra {

struct MasterUnit;

// The master unit of one unit id (null when the row is missing).
class CharacterImageModel {
 public:
  explicit CharacterImageModel(int32_t unitId);
  const std::shared_ptr<const MasterUnit>& MasterUnitData() const { return master_; }

 private:
  std::shared_ptr<const MasterUnit> master_;
};

class CharacterImagePresenter : public engine::MonoBehaviour {
 public:
  static constexpr const char* PrefabPath = "CharacterImage";
  enum class CharaImageSize : int32_t { Size_100 = 0, Size_90 = 1, Size_75 = 2 };
  enum class TitleAlignment : int32_t { MiddleLeft = 0, Center = 1 };

  CharacterImagePresenter() = default;
  CharacterImagePresenter(const CharacterImagePresenter& o)
      : engine::MonoBehaviour(o), _titleText(o._titleText), _nameText(o._nameText), _characterImage(o._characterImage),
        _rarityStars(o._rarityStars), _unitNameRoot(o._unitNameRoot), _addColorMaterial(o._addColorMaterial) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraTextMeshProText> _titleText, _nameText;
  engine::Ref<LudraImageCustom> _characterImage;
  std::vector<engine::Ref<LudraImageCustom>> _rarityStars;
  engine::Ref<engine::GameObject> _unitNameRoot;
  std::shared_ptr<engine::Material> _addColorMaterial;

  // Title, name, picture (loading effect on until it arrives), stars and title alignment of the unit.
  void Initialize(int32_t unitId, CharaImageSize size);
  bool CanShowUnitEffect() const;
  // Shows the effect only for units that have one; hides it always.
  void SetActiveSafeUnitEffect(bool isActive);
  void SetActiveUnitNameRoot(bool isActive);
  // Makes the unit effect under `parent` (replacing any earlier one) and hands it to `callback`
  // (null when the unit has none or the template does not load); ends once handed.
  engine::Steps CreateUnitEffectEnumerator(engine::Transform* parent, std::function<void(engine::GameObject*)> callback);
  LudraImageCustom* CharacterImage() const { return _characterImage.get(); }

  // What the presenter last showed (texts hold their content back until a font arrives).
  struct ShownState {
    std::string Title, Name, ImageKey, StarSprite;
    int32_t StarCount = 0;
    TitleAlignment Alignment = TitleAlignment::Center;
    bool IsLoading = false;
  };
  const ShownState& Shown() const { return shown_; }
  engine::GameObject* UnitEffect() const { return unitEffect_.get(); }
  const CharacterImageModel* Model() const { return model_.get(); }

  // The template (`PrefabPath`), registered once by the areas that show it.
  static void RegisterTemplate();

 private:
  std::unique_ptr<CharacterImageModel> model_;
  engine::Ref<engine::GameObject> unitEffect_;
  ShownState shown_;
};

}  // namespace Ludra
