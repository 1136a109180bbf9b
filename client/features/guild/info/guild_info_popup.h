#pragma once
// A plain popup of one guild's information, with its two presenters: the own guild (edit, leave,
// dissolve) and another guild the player may ask to join (request, drop the request).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/features/guild/edit/guild_info_edit_model.h"
#include "client/features/guild/info/guild_info_model.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

class GuildInfoPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildInfoPopup";
  static void RegisterTemplate();
  static constexpr const char* kNoLevelLimitText = "なし";
  static constexpr const char* kAutoApprovalText = "自動承認";
  static constexpr const char* kManualApprovalText = "手動承認";

  engine::Ref<engine::Text> guildNameText, guildIdText, levelText, leaderNameText, totalPointText, peopleCountText, commentText,
      approvalTypeText, playerLevelLimitText;
  engine::Ref<engine::GameObject> policyTagObject1, policyTagObject2, policyTagObject3;
  engine::Ref<engine::Text> policyTagText1, policyTagText2, policyTagText3;
  engine::Ref<engine::GameObject> requestObject, dropObject, editObject, leaveObject, dissolveObject;
  engine::Ref<engine::GameObject> myGuildObjects, requestObjects;
  engine::Ref<engine::GameObject> copiedGuildIdObject;
  float durationForCopiedGuildIdObject = 2.0f;
  engine::Ref<LudraButton> GuildIdCopyButton, EditButton, CancelButton, RequestButton, DropButton, LeaveButton, DissolveButton,
      InfoCloseButton;

  void RemapReferences(const engine::CloneMap& map) override;

  // The popup owns the model from now on; it is bound at once once the popup has started, else
  // when it starts.
  void SetViewModel(std::shared_ptr<GuildInfoModel> model);
  GuildInfoModel* ViewModel() const { return viewModel_.get(); }

  void SetGuildName(const std::string& name);
  void SetGuildId(const std::string& code);
  void SetLevel(int32_t level);
  void SetLeaderName(const std::string& name);
  void SetTotalPoint(int64_t point);
  void SetPeopleCount(int32_t count);
  void SetComment(const std::string& comment);
  void SetApprovalType(int32_t type);
  void SetPlayerLevelLimit(int32_t level);
  void SetPlayerLevelLimitNone();
  void SetPolicyTag1(const MasterLegionTag* tag) { SetPolicyTag(policyTagObject1, policyTagText1, tag); }
  void SetPolicyTag2(const MasterLegionTag* tag) { SetPolicyTag(policyTagObject2, policyTagText2, tag); }
  void SetPolicyTag3(const MasterLegionTag* tag) { SetPolicyTag(policyTagObject3, policyTagText3, tag); }
  void SetRequestObjectVisible(bool v) { Show(requestObject, v); }
  void SetDropObjectVisible(bool v) { Show(dropObject, v); }
  void SetEditButtonVisible(bool v) { Show(editObject, v); }
  void SetLeaveObjectVisible(bool v) { Show(leaveObject, v); }
  void SetDissolveObjectVisible(bool v) { Show(dissolveObject, v); }
  // The requesting group shown, the own guild's hidden; and the reverse.
  void DisplayRequestObjects();
  void DisplayMyGuildObjects();
  // Shows the "copied" mark for `durationForCopiedGuildIdObject` seconds.
  void DisplayCopiedGuildIdObject();

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  void Start() override;
  static void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    engine::SetObjectActive(object.get(), visible);
  }
  static void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
  }
  static void SetPolicyTag(const engine::Ref<engine::GameObject>& slot, const engine::Ref<engine::Text>& text,
                           const MasterLegionTag* tag);
  void BindViewModel();

  std::shared_ptr<GuildInfoModel> viewModel_;
  bool started_ = false, bound_ = false;
  engine::rx::Disposable copiedTimer_;
};

// The own guild: editing for who may edit, dissolving for who may dissolve, leaving for every
// member but the leader.
class GuildInfoPopupPresenter : public GuildInfoModel {
 public:
  // The confirmations' texts (keys of our own; see docs/guild.md).
  static constexpr const char* kLeaveTitleKey = "GuildInfoLeaveConfirmTitle";
  static constexpr const char* kLeaveTextKey = "GuildInfoLeaveConfirmDescription";
  static constexpr const char* kDissolveTitleKey = "GuildInfoDissolveConfirmTitle";
  static constexpr const char* kDissolveTextKey = "GuildInfoDissolveConfirmDescription";

  engine::rx::ReactiveProperty<bool> editable{false}, dissolvable{false};
  engine::rx::ReactiveProperty<std::string> leaderCode;

  void Update(const ResponseLegionShow& source);
  void Update(const ResponseLegionShowByCode& source);
  void Bind(GuildInfoPopup* popup) override;
  const IGuildAvailableEmblemInfo* AvailableEmblemInfo() const { return availableEmblemInfo_.get(); }

  // Home without a transition, the popup closed.
  void GotoMypage();
  void OnEdit();
  void OnLeave();
  void OnDissolve();

 private:
  std::shared_ptr<const IGuildAvailableEmblemInfo> availableEmblemInfo_;
  // What the edit button opens the editing popup with: the record this guild was shown from.
  std::function<void()> openEditing_;
  bool editOpened_ = false;
};

// Another guild: asking to join, or dropping the request.
class GuildInfoRequestPresenter : public GuildInfoModel {
 public:
  engine::rx::ReactiveProperty<bool> IsRequesting{false};
  std::function<void(GuildInfoRequestPresenter*)> Request, Cancel;

  void Bind(GuildInfoPopup* popup) override;
  void ClosePopup();
};

}  // namespace Ludra
