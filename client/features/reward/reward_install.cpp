/*
 * Registers the templates of the reward screens and popups, then fills the hooks through which
 * other areas reach them without linking this code. Each hook is a lambda that forwards its
 * arguments to a popup, a presenter or a utility when it is called, so nothing is opened and no
 * player data is read during installation. The popup hooks pass the caller's closing callback on,
 * and the treasure box hook hands out a bundle of callbacks that share one presenter.
 */
#include "client/features/reward/reward_install.h"

#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/reward/achievement_bonus_calculator.h"
#include "client/features/reward/achievement_screen.h"
#include "client/features/reward/login_bonus_popup.h"
#include "client/features/reward/mission_all_receive_popup.h"
#include "client/features/reward/mission_screen.h"
#include "client/features/reward/treasure_house_top_screen.h"
#include "client/features/reward/present_all_receive_popup.h"
#include "client/features/reward/present_box_screen.h"
#include "client/features/reward/reward_popup.h"
#include "client/features/reward/reward_popups.h"
#include "client/battle/treasure/treasure_box.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"

namespace Ludra {

void InstallReward() {
  RegisterRewardPopupTemplates();
  RegisterMissionAllReceivePopupTemplate();
  RegisterPresentAllReceivePopupTemplate();
  RegisterPresentBoxTemplates();
  RegisterMissionScreenTemplate();
  RegisterTreasureHouseTopScreenTemplate();
  RegisterAchievementScreenTemplate();
  RegisterLoginBonusPopupTemplate();
  RegisterRewardPopupTemplate();
  // Other areas' single rewards (a closeness story's first read) are announced in the reward popup.
  RewardAnnouncementServices::Open() = [](const std::string& titleKey, const std::string& buttonKey, const std::string& bodyKey,
                                          const RewardInfo& reward, std::function<void()> closed) {
    RewardPopup::Open(titleKey, buttonKey, bodyKey, reward, std::move(closed));
  };
  // The home screen's arrival shows the day's login bonuses with the player's login count.
  LoginBonusPopupHook::Open() = [](const LoginBonusInfo& info, std::function<void()> closed) {
    const auto& player = DataManager::PlayerData();
    // The login count is read when the popup opens, so it is current then. Without player data it
    // falls back to 0 and the bonuses are still shown.
    OpenLoginBonusPopup(info, player ? player->PlayerInfo.LoginAccumCount : 0, std::move(closed));
  };
  // The investigation result's boxes.
  TreasureBoxServices::Make() = [](engine::Transform* parent,
                                   IconBase::IconSize size) -> std::optional<TreasureBoxServices::Box> {
    TreasureBoxPresenter* made = TreasureBoxPresenter::Build(parent);
    made->Initialize(size);
    // Each callback below copies this reference, so they all drive the same presenter and can test
    // it before use. The plain pointer could not tell them that the box has gone.
    engine::Ref<TreasureBoxPresenter> box = made;
    TreasureBoxServices::Box out;
    out.object = made->gameObject();
    out.switchType = [box](TreasureBoxType type) {
      if (box) box->SwitchTreasureBox(type);
    };
    out.open = [box](const ItemIconData& data, TreasureBoxType type, const std::string& se, engine::Transform* root) {
      // With the box gone the caller receives a default-constructed sequence, so the return value
      // has the same type in both cases.
      return box ? box->OpenSequence(data, type, se, root) : engine::tween::Sequence{};
    };
    out.showOpen = [box](const ItemIconData& data, TreasureBoxType type) {
      if (box) box->DefaultOpen(data, type, false);
    };
    return out;
  };
  // The reward popup and the follow-ups of new characters, for the areas that cannot link this one.
  RewardPopupServices::Open() = [](RewardPopupServices::Request r) {
    // The callback holds its own copy of the request, which leaves r.destroyed usable in the
    // fallback below.
    auto* popup = CommonPopupUtility::CreateRewardPopup<RewardPopup>([r](RewardPopup* p) {
      p->SetTitle(r.title);
      p->SetRewardItemInSlot(r.item, 0);
      // The request words its own text, so the item goes in through the slot call; SetRewardItem
      // would replace the text with the standard sentence.
      p->SetTextWithSendPresentBox(r.text, r.sentToPresentBox);
      p->OnButtonClickedListener = r.onButton;
      if (r.destroyed) p->SetDestroyedAction(r.destroyed);
    });
    // A caller may be waiting for destroyed. With no popup there is nothing whose destruction
    // could run it, so it runs at once.
    if (popup)
      popup->Open();
    else if (r.destroyed)
      r.destroyed();
  };
  RewardPopupServices::AfterProcess() = [](PopupCommandQueue& queue, const std::vector<int32_t>& added,
                                           const std::vector<UpOverDriveLevelInfo>& overdrives,
                                           const std::vector<int32_t>& overdriveOver, const std::vector<UpLuckInfo>& lucks,
                                           const std::vector<GetUnitLimitBreakCrystalInfo>& crystals, const std::string& text) {
    // This route carries no duplicate titles. Their command is still queued, but with nullopt it
    // ends at its first check without a popup.
    RewardAfterProcessUtility::ExecuteGetRewardAfterProcess(queue, added, overdrives, overdriveOver, lucks, crystals, text,
                                                            std::nullopt);
  };
  // The player data's bonus queries (and through them the battle data) sum the owned titles.
  PlayerDataAccessorHooks::AchievementBonusEffectValue() = [](int32_t effectType, int32_t effectStatus) {
    return AchievementBonusCalculator::GetAchievementBonusEffectValue(effectType, effectStatus);
  };
}

}  // namespace Ludra
