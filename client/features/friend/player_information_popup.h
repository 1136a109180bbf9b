#pragma once
// The profile popup: the signed-in player's own profile (with the name, comment and title edits)
// or another player's (with the friend and guild actions of the friend information block). Both
// share the common block: leader, name, level and experience, comment, plate, title, VIP and guild.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/friend/friend_information.h"
#include "client/battle/summary/player_summary_data.h"
#include "client/screens/header_icons.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

class CommonInformationView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _nameText, _levelText, _commentText, _achievementNameText;
  engine::Ref<engine::GameObject> _vipRoot, _guildRoot;
  engine::Ref<engine::Text> _guildNameText, _guildRoleText, _guildLevelText, _guildTotalPointText, _guildOwnPointText;
  // What the view shows as images: asset paths and sprite names (loaded by the renderer).
  std::string LeaderImagePath, AchievementIconPath, PlateRankSpriteName;
  float ExpGaugeValue = 0;
  int32_t EmblemSymbolId = 0, EmblemFrameId = 0, EmblemColorId = 0;
  int32_t RedrawCount = 0;

  void UpdateView(const PlayerSummaryData& data);
  // The guild block from `guild` (none: nothing changes).
  void SetGuildData(const std::optional<LegionInfo>& guild);
  VipIcon* ShownVipIcon() const;
  void RemapReferences(const engine::CloneMap& map) override;
};

class CommonInformationPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<CommonInformationView> view;

  // A fresh model whose every record with a leader unit redraws the view.
  void Initialize(std::shared_ptr<const PlayerSummaryData> data);
  void SetPlayerInformationData(std::shared_ptr<const PlayerSummaryData> data);
  const PlayerSummaryData& PlayerInfoData() const { return model_->PlayerInformationData(); }
  // The guild block: the signed-in player's own record when `isSelf`, else the summary's.
  void SetGuildData(const PlayerSummaryData& data, bool isSelf);
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::shared_ptr<CommonInformationModel> model_ = std::make_shared<CommonInformationModel>();
};

class PlayerInformationView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFriendCountFormatKey = "PlayerInformationFriendCountFormat";
  static constexpr const char* kTotalLoginFormatKey = "PlayerInformationTotalLoginFormat";
  engine::Ref<engine::Text> _unitCountText, _friendCountText, _playerCodeText, _questProgressText, _totalLoginText;
  engine::Ref<LudraButton> _commentEditButton, _nameEditButton, _achievementEditButton;
  engine::Ref<engine::GameObject> _achievementEditIcon;
  std::vector<engine::Ref<engine::GameObject>> _hideList, _notInGuildHideList;

  void UpdateView(const PlayerProfileModel& data);
  void RemapReferences(const engine::CloneMap& map) override;
};

class PlayerInformationPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<PlayerInformationView> view;
  void Initialize(const PlayerProfileModel& data);
  void RemapReferences(const engine::CloneMap& map) override;
};

class PlayerInformationPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "PlayerInformationPopup";

  engine::Ref<CommonInformationPresenter> _commonInformationPresenter;
  engine::Ref<PlayerInformationPresenter> _playerInformationPresenter;
  engine::Ref<FriendInformationPresenter> _friendInformationPresenter;
  engine::Ref<engine::CanvasGroup> _viewCanvasGroup;

  // The signed-in player's own profile with its three edit buttons.
  void SetPlayerData(std::shared_ptr<PlayerProfileModel> data);
  // Another player's profile; `onClose` gets the friend information model and the code when the
  // popup goes, `onOutGenericOperatorEvent` runs after a banishment's completion popup.
  void SetFriendData(std::shared_ptr<PlayerInformationModel> data,
                     std::function<void(std::shared_ptr<FriendInformationModel>, const std::string&)> onClose,
                     std::function<void()> onOutGenericOperatorEvent);
  void SetViewCanvasGroupActive(bool active);
  void OnAchievementEditButtonClicked();
  CommonInformationPresenter* CommonInfoPresenter() const { return _commonInformationPresenter.get(); }
  // The shown record (the popup's own copy, which the edits change).
  const PlayerSummaryData* Summary() const { return summary_.get(); }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnOpenBefore() override;
  void OnFinalize() override;

 private:
  void OnCommentEditButtonClicked();
  void OnNameEditButtonClicked();
  void OnApplyCancel();
  void OnFriendRequest();
  void OnDelete();
  void OnGuildInvite();
  void OnGuildInviteCancel();
  void OnGuildBanish();
  // Marks the friend block for update and closes the popup.
  void UpdateAndDestroy();
  // Draws the summary again after an edit changed it, so that the change shows at once.
  void RedrawSummary();
  engine::Steps SupporterEnumerator(int kind);
  std::shared_ptr<PlayerSummaryData> summary_;
  bool friendMode_ = false, opened_ = false, busy_ = false;
  std::function<void()> onOutGenericOperatorEvent_;
};

void RegisterPlayerInformationPopupTemplate();

// Opens the profile popup: the own profile, or another player's from a find answer's record.
PlayerInformationPopup* OpenOwnPlayerInformation();
PlayerInformationPopup* OpenOtherPlayerInformation(
    const SupporterInfo& info, bool readOnly,
    std::function<void(std::shared_ptr<FriendInformationModel>, const std::string&)> onClose,
    std::function<void()> onOutGenericOperatorEvent = nullptr);

}  // namespace Ludra
