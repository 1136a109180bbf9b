/*
 * Lets the player choose how much AP the next raid battle spends, then leads on to party
 * selection. Setup binds the buttons and feeds in the stored cost. From then on each change of
 * cost goes through AddCost, which hands it to choice_, refreshes the buttons and calls ShowCost
 * only if the cost moved. OnOk either opens the recovery popup or sets isTransition_ and closes.
 * OnFinalize reads that flag, so the screen change waits until this popup is finished.
 */
#include "client/features/event/raid/raid_ap_boost_popup.h"

#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/event/raid/attack_point_recovery_popup.h"
#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Ludra {

namespace {

// Enabled: interactable with its own sprite; disabled: not interactable with the normal sprite.
void SetApBoostButton(LudraButton* button, bool enabled, const std::string& sprite) {
  // A template without this button is tolerated. A button without a LudraImageCustom still changes
  // its interactable state and just keeps its look.
  if (!button) return;
  button->SetInteractable(enabled);
  if (auto* image = button->GetComponent<LudraImageCustom>())
    image->SetSpriteName(enabled ? sprite : SpriteNameUtility::GetNormalButtonSpriteName());
}

}  // namespace

// The copy constructor copies the references as they stand, so a clone would still point at the
// source's children. Each one is redirected here, and a new reference member needs a line both
// here and in the copy constructor. The choice and the counters are not copied, so a clone starts
// with fresh state.
void RaidEventAPBoostPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_okButton);
  map.Remap(_resetButton);
  map.Remap(_maxButton);
  map.Remap(_addCostButton);
  map.Remap(_removeCostButton);
  for (auto& image : costImages) map.Remap(image);
  map.Remap(_costText);
  map.Remap(_damageText);
}

// The listeners hold an engine::Ref and test it on each click, so a click that arrives after the
// popup is gone does nothing. A button missing from the template is skipped.
void RaidEventAPBoostPopup::Setup() {
  engine::Ref<RaidEventAPBoostPopup> self(this);
  auto bind = [&self](LudraButton* button, std::function<void(RaidEventAPBoostPopup&)> action) {
    if (button)
      button->AddClickListener([self, action] {
        if (self) action(*self);
      });
  };
  bind(_okButton.get(), [](RaidEventAPBoostPopup& p) { p.OnOk(); });
  bind(_addCostButton.get(), [](RaidEventAPBoostPopup& p) { p.AddCost(p.Cost() + 1); });
  bind(_removeCostButton.get(), [](RaidEventAPBoostPopup& p) { p.AddCost(p.Cost() - 1); });
  bind(_resetButton.get(), [](RaidEventAPBoostPopup& p) { p.AddCost(RaidApBoostChoice::MinCost); });
  bind(_maxButton.get(), [](RaidEventAPBoostPopup& p) { p.AddCost(RaidApBoostChoice::MaxCost); });
  SetApBoostButton(_okButton.get(), true, SpriteNameUtility::GetPositiveButtonSpriteName());
  AddCost(RaidEventStageStorage::Instance().BP());
}

// The value is the cost wanted, not a step: at cost 3 the add button passes 4 and the remove
// button 2, while reset and max pass the limits themselves. The button states are set even when
// the cost stays the same; the icons and texts are redrawn only on a change, so a refused step
// starts no animation.
void RaidEventAPBoostPopup::AddCost(int32_t value) {
  const int32_t before = choice_.Cost;
  choice_.AddCost(value);
  const std::string purchase = SpriteNameUtility::GetPurchaseButtonSpriteName();
  SetApBoostButton(_addCostButton.get(), choice_.AddEnabled, SpriteNameUtility::GetPositiveButtonSpriteName());
  SetApBoostButton(_maxButton.get(), choice_.MaxEnabled, purchase);
  SetApBoostButton(_removeCostButton.get(), choice_.RemoveEnabled, SpriteNameUtility::GetPositiveButtonSpriteName());
  SetApBoostButton(_resetButton.get(), choice_.ResetEnabled, purchase);
  if (choice_.Cost != before) ShowCost();
}

void RaidEventAPBoostPopup::ShowCost() {
  for (size_t i = 0; i < costImages.size(); ++i)
    if (costImages[i])
      costImages[i]->SetSpriteName(SpriteNameUtility::GetRaidApIconImage(static_cast<int32_t>(i) < choice_.Cost));
  // The icons newly turned on pop in one after the other.
  for (int32_t i = prevCost_, order = 0; i < choice_.Cost && i < static_cast<int32_t>(costImages.size()); ++i, ++order) {
    if (!costImages[i]) continue;
    engine::Transform* t = costImages[i]->transform();
    // The icon is shrunk right away, so it is already small while its tween waits out the delay.
    t->SetLocalScale(engine::Vector3{IconPopFromScale, IconPopFromScale, IconPopFromScale});
    engine::tween::Scale(t, 1.0f, IconPopDuration).SetEase(engine::tween::Ease::OutBack).SetDelay(order * _animDelayTime);
    ++popCount_;
  }
  if (_costText) _costText->SetText(Localization::Format(CostTextKey, choice_.Cost));
  if (_damageText) _damageText->SetText(Localization::Format(DamageTextKey, choice_.Cost));
  // Updated last, because the loop above needs the old cost as its starting index.
  prevCost_ = choice_.Cost;
}

void RaidEventAPBoostPopup::OnOk() {
  // Once the popup is on its way out, a second press must not run the choice again.
  if (isTransition_) return;
  if (choice_.Ok(RaidApCalculator::GetAP(), RaidEventStageStorage::Instance()) == RaidApBoostChoice::OkResult::OpenRecovery) {
    ++recoveryOpened_;
    AttackPointRecoveryPopup::OpenPopup(RaidApBoostChoice::RecoveryReleaseCount);
    return;
  }
  // Set before Close, so OnFinalize finds the flag whether it runs within the call or later. The
  // recovery branch leaves it false, so a later close does not change the screen.
  isTransition_ = true;
  Close();
}

void RaidEventAPBoostPopup::OnFinalize() {
  LudraPopupBase::OnFinalize();
  if (isTransition_) MoveToPartySelect();
}

void RaidEventAPBoostPopup::MoveToPartySelect() {
  auto& storage = RaidEventStageStorage::Instance();
  auto episode = RaidEventApiUtility::GetEpisodeInfo(RaidEpisodeId);
  // A player without the record still plays the raid as a raid episode, never as the episode
  // another screen left in the quest selection.
  if (!episode) {
    MainEpisodeInfo record;
    record.MainEpisodeId = RaidEpisodeId;
    episode = std::make_shared<RaidEventEpisodeInfoModel>(record);
  }
  // Must come before the quest selection is filled, which reads the episode model back from this
  // storage.
  storage.SetEpisodeInfoModel(episode);
  auto& quest = QuestStageStorageModel::Instance();
  quest.SetQuestType(QuestType::Raid);
  quest.SetMultiSoloType(MultiSoloType::Solo);
  quest.SetSelectedEpisodeId(storage.RaidId());
  quest.SetEpisodeInfoModelBase(storage.EpisodeInfoModel());
  // Without a manager the selection is still stored, but no screen change follows.
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true});
}

RaidEventAPBoostPopup* RaidEventAPBoostPopup::OpenOverScreen() {
  return LudraPopupManager::CreateOncePopup<RaidEventAPBoostPopup>(PrefabPath, [](RaidEventAPBoostPopup* p) {
    if (!p) return;
    p->Setup();
    p->Open();
  });
}

void RaidEventAPBoostPopup::RegisterTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PrefabPath, [] {
    RaidEventAPBoostPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RaidEventAPBoostPopup>(PrefabPath, 600, true, p, inner);
    // Icon centers lie 100 apart from -250, so six of them end at 250 and sit evenly around the
    // middle.
    for (size_t i = 0; i < p->costImages.size(); ++i)
      p->costImages[i] =
          MakeRect("CostImage" + std::to_string(i), inner, {-250.0f + 100 * i, 140}, {80, 80})->AddComponent<LudraImageCustom>();
    p->_costText = MakeText("CostText", inner, {0, 60}, {500, 50});
    p->_damageText = MakeText("DamageText", inner, {0, 0}, {500, 50});
    auto button = [inner](const char* name, engine::Vector2 pos) {
      engine::GameObject* g = MakeRect(name, inner, pos, {120, 70});
      // SetApBoostButton looks for this image on the button's own object to swap sprites.
      g->AddComponent<LudraImageCustom>();
      return g->AddComponent<LudraButton>();
    };
    p->_resetButton = button("ResetButton", {-240, -80});
    p->_removeCostButton = button("RemoveCostButton", {-80, -80});
    p->_addCostButton = button("AddCostButton", {80, -80});
    p->_maxButton = button("MaxButton", {240, -80});
    p->_okButton = button("OkButton", {0, -180});
    return root;
  });
}

}  // namespace Ludra
