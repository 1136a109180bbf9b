#include "client/features/character/ui/character_top_screen.h"

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

engine::Steps CharacterTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* view = dynamic_cast<CharacterTopScreenView*>(_view.get());
  if (!view) co_return;
  engine::Ref<CharacterTopScreenPresenter> self(this);
  for (const auto& b : view->Buttons) {
    if (!b.Button) continue;
    const int32_t type = static_cast<int32_t>(b.MenuType);
    b.Button->AddClickListener([self, type] {
      if (self) self->OnMenuButtonClicked(type);
    });
    if (b.MenuType == CharacterTopMenuType::Formation && TutorialStateHelper::IsTutorialPlaying())
      TutorialStateHelper::GuideSetAnimationTarget(b.Button->gameObject()->name());
  }
}

engine::Steps CharacterTopScreenPresenter::OnInEnumerator() {
  if (TutorialStateHelper::IsTutorialPlaying()) TutorialStateHelper::GuideNext();
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

void CharacterTopScreenPresenter::AndroidBack() {
  if (TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep()) return;
  LudraScreenPresenter::AndroidBack();
}

std::optional<ScreenName> CharacterTopScreenPresenter::MenuTarget(int32_t menuType) {
  switch (static_cast<CharacterTopMenuType>(menuType)) {
    case CharacterTopMenuType::Formation: return ScreenName::PartyFormationScreen;
    case CharacterTopMenuType::StrengthenOrRebirth: return ScreenName::CharacterStrengthenListScreen;
    case CharacterTopMenuType::SkillStrengthen: return ScreenName::CharacterSkillStrengthenListScreen;
    case CharacterTopMenuType::List: return ScreenName::CharacterListScreen;
  }
  return std::nullopt;
}

void CharacterTopScreenPresenter::OnMenuButtonClicked(int32_t menuType) {
  const std::optional<ScreenName> target = MenuTarget(menuType);
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!target || !manager) return;
  if (*target == ScreenName::PartyFormationScreen && TutorialStateHelper::IsTutorialPlaying()) TutorialStateHelper::GuideEvent();
  MoveScreenOptions<> p{.dispose = true};
  p.dispose = false;
  p.forceFade = true;
  manager->MoveScreen(*target, std::move(p));
}

void RegisterCharacterTopScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::CharacterTopScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    CharacterTopScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<CharacterTopScreenPresenter>(name, view);
    // The buttons are named after their menu type, labelled with the menu's title.
    const std::pair<const char*, CharacterTopScreenPresenter::CharacterTopMenuType> menus[] = {
        {"Formation", CharacterTopScreenPresenter::CharacterTopMenuType::Formation},
        {"StrengthenOrRebirth", CharacterTopScreenPresenter::CharacterTopMenuType::StrengthenOrRebirth},
        {"SkillStrengthen", CharacterTopScreenPresenter::CharacterTopMenuType::SkillStrengthen},
        {"List", CharacterTopScreenPresenter::CharacterTopMenuType::List}};
    float y = 300;
    for (size_t i = 0; i < 4; ++i) {
      LudraButton* button = MakeButton(menus[i].first, root->transform(), {500, y}, {500, 140});
      MakeText("Title", button->transform(), {0, 0}, {480, 60})
          ->SetText(Localization::Get(CharacterTopScreenPresenter::MenuTitleKeys[i]));
      view->Buttons.push_back({button, menus[i].second});
      y -= 180;
    }
    return root;
  });
}

}  // namespace Ludra
