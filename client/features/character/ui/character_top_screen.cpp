/*
 * Runs the character hub: it shows the leader of the player's first party and sends a clicked menu
 * button to its screen. The template builds the view with its roots and buttons; initialization
 * then makes the illustration and wires the clicks, prepare-in fills the illustration for the
 * current leader, and the in and out steps switch the unit effect on and off. The leader is read
 * from the player data at prepare-in rather than kept in a field. While the tutorial plays, these
 * same steps also drive its guide.
 */
#include "client/features/character/ui/character_top_screen.h"

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

engine::Steps CharacterTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* view = dynamic_cast<CharacterTopScreenView*>(_view.get());
  if (!view) co_return;
  // An illustration already in the view is kept, so there is one per view. A new one hangs under
  // its own root, or under the screen's transform when the view has none.
  if (!view->_characterImage) {
    engine::GameObject* image = engine::InstantiateTemplate(
        CharacterImagePresenter::PrefabPath, view->_characterImageRoot ? view->_characterImageRoot.get() : transform());
    view->_characterImage = image ? image->GetComponent<CharacterImagePresenter>() : nullptr;
  }
  // The listeners hold a reference that is tested before use, so a click that arrives after the
  // screen is gone does nothing.
  engine::Ref<CharacterTopScreenPresenter> self(this);
  for (const auto& b : view->Buttons) {
    if (!b.Button) continue;
    // The type is copied out here because the listener runs long after the loop's reference `b`
    // has ended.
    const int32_t type = static_cast<int32_t>(b.MenuType);
    b.Button->AddClickListener([self, type] {
      if (self) self->OnMenuButtonClicked(type);
    });
    // The guide finds its target by object name. That name is the one the template gives the
    // button, so renaming it there changes the target here too.
    if (b.MenuType == CharacterTopMenuType::Formation && TutorialStateHelper::IsTutorialPlaying())
      TutorialStateHelper::GuideSetAnimationTarget(b.Button->gameObject()->name());
  }
}

// Takes the first party in list order, without looking at its number, and the first of its slots.
// Slots holding 102 and then 101 give 102; no player, no party, or a missing or empty slot list
// gives 0.
int32_t CharacterTopScreenPresenter::LeaderUnitId() {
  const auto& player = DataManager::PlayerData();
  if (!player || player->PartyList.empty()) return 0;
  const auto& slots = player->PartyList.front().PartySlotInfoList;
  return slots && !slots->empty() ? slots->front().UnitId : 0;
}

engine::Steps CharacterTopScreenPresenter::OnPrepareInEnumerator() {
  auto* view = dynamic_cast<CharacterTopScreenView*>(_view.get());
  // A first party without a unit in its first slot shows no illustration.
  const int32_t leader = LeaderUnitId();
  CharacterImagePresenter* image = view ? view->_characterImage.get() : nullptr;
  if (image) image->gameObject()->SetActive(leader > 0);
  // Dropping the pointer skips both the filling of the illustration and the making of its effect
  // below, while the base steps still run.
  if (leader < 1) image = nullptr;
  if (image) {
    image->Initialize(leader, CharacterImagePresenter::CharaImageSize::Size_100);
    image->SetActiveUnitNameRoot(false);
  }
  // The base preparation and the making of the effect run side by side, and this coroutine goes on
  // once the combined steps are done.
  std::vector<TimedSteps> parts;
  parts.push_back({0, LudraScreenPresenter::OnPrepareInEnumerator()});
  // The effect is hidden as soon as it is made; OnInEnumerator turns it on when the screen comes
  // in.
  if (image)
    parts.push_back(
        {0, image->CreateUnitEffectEnumerator(view->_unitEffectRoot ? view->_unitEffectRoot.get() : transform(),
                                              [image](engine::GameObject*) { image->SetActiveSafeUnitEffect(false); })});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

engine::Steps CharacterTopScreenPresenter::OnInEnumerator() {
  if (TutorialStateHelper::IsTutorialPlaying()) TutorialStateHelper::GuideNext();
  auto* view = dynamic_cast<CharacterTopScreenView*>(_view.get());
  if (view && view->_characterImage) view->_characterImage->SetActiveSafeUnitEffect(true);
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

// The effect goes off before the base out steps begin, so it does not stand over the screen while
// it leaves.
engine::Steps CharacterTopScreenPresenter::OnOutEnumerator() {
  auto* view = dynamic_cast<CharacterTopScreenView*>(_view.get());
  if (view && view->_characterImage) view->_characterImage->SetActiveSafeUnitEffect(false);
  engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
  co_yield base;
}

// Back is swallowed during the tutorial's party update step, which keeps the player on the guided
// path; otherwise the base handles it.
void CharacterTopScreenPresenter::AndroidBack() {
  if (TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep()) return;
  LudraScreenPresenter::AndroidBack();
}

std::optional<ScreenName> CharacterTopScreenPresenter::MenuTarget(int32_t menuType) {
  // The enum has a fixed underlying type, so casting any int32_t is well defined. A value without
  // a case, such as 5, falls out of the switch to the empty result.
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
  // The guide is told after the target and the manager are known to exist, so it does not advance
  // on a click that moves nowhere.
  if (*target == ScreenName::PartyFormationScreen && TutorialStateHelper::IsTutorialPlaying()) TutorialStateHelper::GuideEvent();
  MoveScreenOptions<> p{.dispose = true};
  // Without disposal this screen stays on the stack below the new one, ready for the way back.
  p.dispose = false;
  p.forceFade = true;
  manager->MoveScreen(*target, std::move(p));
}

void RegisterCharacterTopScreenTemplate() {
  // OnInitialize makes the illustration from this template, so it has to be registered before the
  // screen is opened.
  CharacterImagePresenter::RegisterTemplate();
  const std::string name(ScreenNameText(ScreenName::CharacterTopScreen));
  // The builder runs later, when the screen is made, so it owns a copy of the name.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    CharacterTopScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<CharacterTopScreenPresenter>(name, view);
    // The leader's illustration on the left, its unit effect over it.
    view->_characterImageRoot = MakeRect("CharacterImageRoot", root->transform(), {-400, 0}, {1024, 1024})->transform();
    view->_unitEffectRoot = MakeRect("UnitEffectRoot", root->transform(), {-400, 0}, {10, 10})->transform();
    // The buttons are named after their menu type, labelled with the menu's title.
    const std::pair<const char*, CharacterTopScreenPresenter::CharacterTopMenuType> menus[] = {
        {"Formation", CharacterTopScreenPresenter::CharacterTopMenuType::Formation},
        {"StrengthenOrRebirth", CharacterTopScreenPresenter::CharacterTopMenuType::StrengthenOrRebirth},
        {"SkillStrengthen", CharacterTopScreenPresenter::CharacterTopMenuType::SkillStrengthen},
        {"List", CharacterTopScreenPresenter::CharacterTopMenuType::List}};
    // The buttons stand at y 300, 120, -60 and -240: steps of 180 with a height of 140 leave gaps
    // of 40.
    float y = 300;
    for (size_t i = 0; i < 4; ++i) {
      LudraButton* button = MakeButton(menus[i].first, root->transform(), {500, y}, {500, 140});
      // The titles are matched to the menus by index alone, so `menus` and MenuTitleKeys must keep
      // the same order.
      MakeText("Title", button->transform(), {0, 0}, {480, 60})
          ->SetText(Localization::Get(CharacterTopScreenPresenter::MenuTitleKeys[i]));
      view->Buttons.push_back({button, menus[i].second});
      y -= 180;
    }
    return root;
  });
}

}  // namespace Ludra
