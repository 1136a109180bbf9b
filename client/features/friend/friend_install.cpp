#include "client/features/friend/friend_install.h"

#include <memory>

#include "client/battle/hud/result/in_game_friend_result.h"
#include "client/core/log/localization.h"
#include "client/features/friend/achievement_select_popup.h"
#include "client/features/friend/comment_edit_popup.h"
#include "client/features/friend/friend_popups.h"
#include "client/features/friend/friend_screen.h"
#include "client/features/friend/player_information_popup.h"
#include "client/screens/header_presenter.h"
#include "client/screens/services/player_information_services.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/log.h"

namespace Ludra {

namespace {

// A co-op member of the battle's friend result as the found-player popup shows it; only members
// who are not friends are offered, so the popup's OK takes taps.
SupporterInfo FriendRequestPlayerOf(const OtherMemberInfo& member) {
  SupporterInfo s;
  s.PlayerCode = member.PlayerCode;
  s.LeaderUnitId = member.LeaderUnitId;
  s.LeaderUnitLevel = member.LeaderUnitLevel;
  s.MissionRank = member.MissionRank;
  s.PlayerName = member.PlayerName;
  s.Level = member.Level;
  s.AchievementId = member.AchievementId;
  s.LastLoginTime = member.LastLoginTime;
  s.Comment = member.Comment;
  s.Status = 0;
  return s;
}

// The found-player popup for a result's member: `done` runs once, when it is gone, with whether
// the application was answered (at once, false, when it cannot be made).
void OpenFriendRequestForMember(const OtherMemberInfo& member, std::function<void(bool)> done) {
  auto answered = std::make_shared<bool>(false);
  auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
  auto finish = [once, answered] {
    if (!*once) return;
    auto run = std::move(*once);
    *once = nullptr;
    run(*answered);
  };
  auto* popup = LudraPopupManager::CreateOncePopup<FriendSearchResultsPopup>(
      FriendSearchResultsPopup::PrefabPath, [member, answered, finish](FriendSearchResultsPopup* p) {
        if (!p) return;
        p->SetTitleText(Localization::Get("FriendRequest"));
        p->SetPlayerInfo(FriendRequestPlayerOf(member), member.PlayerCode.value_or(""));
        // A co-player just played with: when they last logged in says nothing here.
        p->SetLastLoginTimeTextActive(false);
        p->OnSupporterApplySuccessListener = [answered](const ResponseSupporterpetitionApply&) { *answered = true; };
        p->SetDestroyedAction(finish);
        p->Open();
      });
  if (!popup) finish();
}

}  // namespace

void InstallFriend() {
  RegisterCommentEditPopupTemplate();
  RegisterPlayerAchievementSelectPopupTemplate();
  RegisterFriendPopupTemplates();
  RegisterFriendScreenTemplate();
  RegisterIdCopyPopupTemplate();  // the search row's code copy
  RegisterPlayerInformationPopupTemplate();
  // The header's title button opens the own profile.
  HeaderPresenter::Services().playerInformation = [] { OpenOwnPlayerInformation(); };
  // Other areas (the guild's member list) open another player's profile; `changed` runs when the
  // popup goes after an action changed the relation.
  PlayerInformationServices::Get().open = [](const SupporterInfo& player, std::function<void()> changed) {
    OpenOtherPlayerInformation(player, false, [changed](std::shared_ptr<FriendInformationModel> model, const std::string&) {
      if (changed && model && model->IsUpdate) changed();
    });
  };
  // The battle's friend result page: a member's friend request, and the members whose trust
  // reached its maximum (not waited for).
  InGameResultFriendGroupPresenter::FriendRequestOpener() = [](const OtherMemberInfo& member, std::function<void(bool)> done) {
    OpenFriendRequestForMember(member, std::move(done));
  };
  InGameFriendResultPresenter::FriendTrustMaxOpener() = [](const std::vector<std::string>& names, int32_t count) {
    auto* popup = LudraPopupManager::CreateOncePopup<FriendTrustMaxPopup>(FriendTrustMaxPopup::PrefabPath,
                                                                          [names, count](FriendTrustMaxPopup* p) {
                                                                            if (!p) return;
                                                                            p->SetTrusMaxNameText(names);
                                                                            p->SetTrusMaxCountText(count);
                                                                            p->Open();
                                                                          });
    if (!popup) engine::Debug::LogError("the trust-maximum popup could not be made");
  };
}

}  // namespace Ludra
