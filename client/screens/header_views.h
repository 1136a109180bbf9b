#pragma once
// The header's faces: the common strip (stamina, money, stones and the menu), the home screen's
// player block and the title-and-back block. The presenter keeps every value; the views only
// show them and hand their buttons' clicks back.
#include <string>

#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

class HeaderTitleAndBackView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> BackButton;
  engine::Ref<engine::Text> _titleText;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(BackButton);
    map.Remap(_titleText);
  }
  void Build();
  void SetTitleText(const std::string& title);
  // The back button's object on or off.
  void SetEnableBackButton(bool enable);
};

class HeaderMyPageView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _nameText, _levelLabelText, _levelText;
  engine::Ref<engine::Image> _expGauge, _achievementImage;
  engine::Ref<engine::Button> AchievementButton;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_nameText);
    map.Remap(_levelLabelText);
    map.Remap(_levelText);
    map.Remap(_expGauge);
    map.Remap(_achievementImage);
    map.Remap(AchievementButton);
  }
  void Build();
  void Set(const std::string& name, const std::string& levelLabel, const std::string& level, float expGauge,
           const std::string& achievementKey);
  const std::string& AchievementKey() const { return achievementKey_; }

 private:
  std::string achievementKey_;
};

class HeaderView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _staminaText, _staminaMaxText, _staminaTimeText, _moneyText, _stoneText;
  engine::Ref<engine::GameObject> _staminaBlock;
  engine::Ref<engine::Image> _menuButtonImage, _staminaSymbolImage;
  engine::Ref<engine::Button> MenuButton, StaminaButton, StoneButton, TutorialButton, OverlayButton;
  engine::Ref<HeaderMyPageView> MyPageView;
  engine::Ref<HeaderTitleAndBackView> TitleAndBackView;
  void RemapReferences(const engine::CloneMap& map) override {
    for (auto* t : {&_staminaText, &_staminaMaxText, &_staminaTimeText, &_moneyText, &_stoneText}) map.Remap(*t);
    map.Remap(_staminaBlock);
    map.Remap(_menuButtonImage);
    map.Remap(_staminaSymbolImage);
    for (auto* b : {&MenuButton, &StaminaButton, &StoneButton, &TutorialButton, &OverlayButton}) map.Remap(*b);
    map.Remap(MyPageView);
    map.Remap(TitleAndBackView);
  }
  // Builds the parts under the presenter's three groups: the main group holds the blocks, the
  // common group the stamina, money and stone strip, the menu group the menu and overlay.
  void Build(engine::Transform* main, engine::Transform* common, engine::Transform* menu);
  struct Values {
    std::string stamina, staminaMax, staminaTime, money, stone, menuSprite, staminaSymbol;
    bool staminaBlock = false, staminaTime_ = false, overlay = false, tutorialButton = false;
  };
  void Set(const Values& v);
  const std::string& MenuSprite() const { return menuSprite_; }
  const std::string& StaminaSymbol() const { return staminaSymbol_; }

 private:
  std::string menuSprite_, staminaSymbol_;
};

}  // namespace Ludra
