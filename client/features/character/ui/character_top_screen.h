#pragma once
// The character top screen (`CharacterTopScreen`, 8): the hub of character management with the
// illustration of the first party's leader and its four menu buttons (formation, strengthening,
// skill strengthening, the list). Each leads on keeping this screen on the stack, with a fade;
// while the tutorial plays the formation button is the guide's target.
#include <optional>
#include <vector>

#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/character/character_image_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

class CharacterTopScreenModel : public ScreenModelBase {};

class CharacterTopScreenPresenter : public LudraScreenPresenter {
 public:
  enum class CharacterTopMenuType : int32_t { Formation = 1, StrengthenOrRebirth = 2, SkillStrengthen = 3, List = 4 };
  static constexpr const char* MenuTitleKeys[4] = {"CharacterScrollCellFormationTitle", "CharacterScrollCellCharaStrengthenTitle",
                                                   "CharacterScrollCellSkillStrengthenTitle", "CharacterScrollCellListTitle"};

  ScreenName GetScreenName() const override { return ScreenName::CharacterTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterTopScreenModel>(); }
  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  void AndroidBack() override;

  // The master unit of the first slot of the player's first party (0: none).
  static int32_t LeaderUnitId();

  // The screen a menu type leads to; none for a type outside 1–4.
  static std::optional<ScreenName> MenuTarget(int32_t menuType);
  // Moves to the menu's screen (nothing for an unknown type).
  void OnMenuButtonClicked(int32_t menuType);
};

class CharacterTopScreenView : public LudraScreenView {
 public:
  struct ButtonData {
    engine::Ref<LudraButton> Button;
    CharacterTopScreenPresenter::CharacterTopMenuType MenuType = CharacterTopScreenPresenter::CharacterTopMenuType::Formation;
  };
  CharacterTopScreenView() = default;
  CharacterTopScreenView(const CharacterTopScreenView& o)
      : LudraScreenView(o), Buttons(o.Buttons), _characterImageRoot(o._characterImageRoot), _unitEffectRoot(o._unitEffectRoot),
        _characterImage(o._characterImage) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenView::RemapReferences(map);
    for (auto& b : Buttons) map.Remap(b.Button);
    map.Remap(_characterImageRoot);
    map.Remap(_unitEffectRoot);
    map.Remap(_characterImage);
  }
  std::vector<ButtonData> Buttons;
  // The leader's illustration (made from its template under its root) and its unit effect's root.
  engine::Ref<engine::Transform> _characterImageRoot, _unitEffectRoot;
  engine::Ref<CharacterImagePresenter> _characterImage;
};

void RegisterCharacterTopScreenTemplate();

}  // namespace Ludra
