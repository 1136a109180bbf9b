#pragma once
// One popup for founding a guild (establish mode), editing the own guild (edit mode) and reading
// any guild with the actions the player's relation to it allows (read mode). The edit values
// live in `GuildInfoEditModel`, the shown ones in `GuildInfoModel`; each filter below lets a
// value through only in its own mode, so leaving edit mode shows the read values again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/util/event.h"
#include "client/features/guild/edit/guild_info_edit_model.h"
#include "client/features/guild/info/guild_info_model.h"
#include "client/screens/common/icons/guild_emblem.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/image/number_images.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/widgets/toggles.h"
#include "engine/rx/rx.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace engine {
class Animator;
}

namespace Ludra {

class GuildEmblemEditPopup;
namespace Popups {
class LudraSimplePopup;
}

// A small popup over the others with the localised title and text (empty keys: empty texts),
// one OK button (`onOk`) and the close button (`onClose`, when given).
Popups::LudraSimplePopup* GuildMessagePopup(const std::string& titleKey, const std::string& textKey,
                                            std::function<void()> onOk = nullptr, std::function<void()> onClose = nullptr);
// Template parts of the guild popups: a toggle (image, tint button, both sprites the image's), an
// input field with its text, a policy tag cell (hidden, as a template).
ToggleImageCustom* GuildLayoutToggle(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                     engine::Vector2 size = {120, 50});
LudraInputField* GuildLayoutInput(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
class LudraGuildPolicyTagBase;
LudraGuildPolicyTagBase* GuildLayoutTagCell(const std::string& name, engine::Transform* parent);

// A yes/no question over the others; yes runs `onYes`.
void GuildConfirmPopup(const std::string& title, const std::string& text, std::function<void()> onYes,
                       std::optional<std::string> yesText = std::nullopt);

// A policy tag: its toggle and name.
class LudraGuildPolicyTagBase : public engine::MonoBehaviour {
 public:
  engine::Ref<ToggleImageCustom> toggle;
  engine::Ref<engine::Text> text;
  LudraGuildPolicyTagBase() = default;
  LudraGuildPolicyTagBase(const LudraGuildPolicyTagBase& o) : engine::MonoBehaviour(o), toggle(o.toggle), text(o.text) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(toggle);
    map.Remap(text);
  }
};

// Every tag row of the master, in the rows' order, one toggle each in a multi-select group; the
// group's limit (set on the view) caps how many may be chosen.
class LudraGuildPolicyTagsView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> parent;
  engine::Ref<LudraGuildPolicyTagBase> cellTemplate;
  engine::Ref<MultiSelectToggleGroup> group;
  int32_t limit = 3;
  LudraGuildPolicyTagsView() = default;
  LudraGuildPolicyTagsView(const LudraGuildPolicyTagsView& o)
      : engine::MonoBehaviour(o), parent(o.parent), cellTemplate(o.cellTemplate), group(o.group), limit(o.limit) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Start() override { Build(); }
  // Makes the cells once (the popup calls it before selecting tags of its own).
  void Build();
  const std::vector<engine::Ref<LudraGuildPolicyTagBase>>& Cells() const { return cells_; }

 private:
  bool built_ = false;
  std::vector<engine::Ref<LudraGuildPolicyTagBase>> cells_;
};

class GuildInfoEditPopupViewCommon : public engine::MonoBehaviour {
 public:
  engine::Ref<GuildEmblem> emblem;
  engine::Ref<LudraButton> emblemEditButton;
  // The emblem's animator: it plays only while the emblem can be edited.
  engine::Ref<engine::Animator> emblemAnimator;
  engine::Ref<LudraInputField> nameInput;
  engine::Ref<engine::Text> nameAttentionText, commentAttentionText;
  engine::Ref<engine::GameObject> editOnlyGroup, readOnlyGroup;
  GuildInfoEditPopupViewCommon() = default;
  GuildInfoEditPopupViewCommon(const GuildInfoEditPopupViewCommon& o)
      : engine::MonoBehaviour(o), emblem(o.emblem), emblemEditButton(o.emblemEditButton), emblemAnimator(o.emblemAnimator),
        nameInput(o.nameInput), nameAttentionText(o.nameAttentionText), commentAttentionText(o.commentAttentionText),
        editOnlyGroup(o.editOnlyGroup), readOnlyGroup(o.readOnlyGroup) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override { ClearAttentions(); }
  // The emblem button, its animator and the name field work only in edit mode; read mode clears
  // the name attention.
  void SetEditMode(bool editing);
  void ClearAttentions();
  void SetNameAttention(const std::string& text) {
    if (nameAttentionText) nameAttentionText->SetText(text);
  }
  void SetCommentAttention(const std::string& text) {
    if (commentAttentionText) commentAttentionText->SetText(text);
  }
};

class GuildInfoEditPopupViewEdit : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraInputField> commentInput;
  engine::Ref<SingleSelectToggleGroup> approvalGroup;
  engine::Ref<ToggleImageCustom> noLevelLimitToggle;
  engine::Ref<LudraInputField> lowerLevelInput;
  engine::Ref<LudraButton> establishButton, decideButton, cancelButton;
  engine::Ref<LudraGuildPolicyTagsView> policyTags;
  GuildInfoEditPopupViewEdit() = default;
  GuildInfoEditPopupViewEdit(const GuildInfoEditPopupViewEdit& o)
      : engine::MonoBehaviour(o), commentInput(o.commentInput), approvalGroup(o.approvalGroup),
        noLevelLimitToggle(o.noLevelLimitToggle), lowerLevelInput(o.lowerLevelInput), establishButton(o.establishButton),
        decideButton(o.decideButton), cancelButton(o.cancelButton), policyTags(o.policyTags) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetDecideButtonsInteractable(bool v);
};

class GuildInfoEditPopupViewRead : public engine::MonoBehaviour {
 public:
  engine::Ref<ImageNumberView> levelNumber;  // guild-level digits
  engine::Ref<engine::Text> guildIdText, leaderNameText, totalPointText, monthlyPointText, dailyPointText, memberCountText,
      commentText, approvalText, lowerLevelText;
  engine::Ref<engine::Slider> expGauge;
  engine::Ref<engine::Transform> policyTagRoot;
  engine::Ref<LudraGuildPolicyTagBase> policyTagTemplate;
  engine::Ref<LudraButton> guildIdCopyButton, editButton, deleteButton, leaveButton, acceptInvitationButton, requestButton,
      requestCancelButton, closeButton, cancelButton;
  engine::Ref<engine::GameObject> beforeApprovalGroup, myGuildGroup, anotherGuildGroup;
  engine::Ref<LudraButton> beforeApprovalRequestButton, beforeApprovalRequestCancelButton, beforeApprovalCloseButton;
  GuildInfoEditPopupViewRead() = default;
  GuildInfoEditPopupViewRead(const GuildInfoEditPopupViewRead& o) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  // One badge per tag, the old ones gone.
  void SetPolicyTags(const std::vector<MasterLegionTag>& tags);
  size_t PolicyTagBadgeCount() const { return badges_.size(); }

 private:
  std::vector<engine::Ref<LudraGuildPolicyTagBase>> badges_;
};

class GuildInfoEditPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "GuildInfoEditPopup";
  static void RegisterTemplate();

  // The approval and lower-level texts of read mode (keys of our own; see docs/guild.md).
  static constexpr const char* kApprovalManualKey = "GuildApprovalTypeManual";
  static constexpr const char* kApprovalAutoKey = "GuildApprovalTypeAuto";
  static constexpr const char* kLowerLevelFormatKey = "GuildLowerLevelFormat";
  static constexpr const char* kLowerLevelNoneKey = "GuildLowerLevelNone";

  engine::Ref<GuildInfoEditPopupViewCommon> common;
  engine::Ref<GuildInfoEditPopupViewEdit> edit;
  engine::Ref<GuildInfoEditPopupViewRead> read;
  // The inner root's canvas group and its fade.
  engine::Ref<engine::CanvasGroup> innerRootCanvasGroup;
  static constexpr float kInnerRootFadeSeconds = 0.1f;
  // Fades the inner root in (or out) over `kInnerRootFadeSeconds`; a running fade is replaced.
  void EnalbeInnerRoot(bool enable);
  Zel::Common::Event<GuildInfoEditPopup*> OnEstablish, OnCancel;

  void RemapReferences(const engine::CloneMap& map) override;

  void SetupAsEstablishMode(std::shared_ptr<GuildInfoEditModel> model);
  // `onChanged` runs after a join request or its cancel changed the relation.
  void SetupAsReadMode(const ResponseLegionShow& source, GuildRelation relation, std::function<void()> onChanged);
  // A guild found by its code offers no emblem lists (it is never the own guild to edit).
  void SetupAsReadMode(const ResponseLegionShowByCode& source, GuildRelation relation, std::function<void()> onChanged);

  bool IsOnEdit() const { return isOnEdit_ && isOnEdit_->Value(); }
  GuildRelation Relation() const { return guildRelation_.Value(); }
  GuildInfoEditModel* EditModel() const { return editModel_.get(); }
  GuildInfoModel* ReadModel() const { return readModel_.get(); }

  // The handlers the buttons call.
  void OnEstablishButton();
  void OnDecideButton();
  void OnCancelButton();
  void OnEditButton();
  void OnEmblemEditButton();
  void OnNameEndEdit(const std::string& text);
  void OnCommentEndEdit(const std::string& text);
  void OnRequestButton();
  void OnRequestCancelButton();
  void OnAcceptInvitationButton();
  void OnDeleteButton();
  void OnLeaveButton();
  void OnGuildIdCopyButton();

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  template <class Source>
  void SetupRead(const Source& source, GuildRelation relation, std::function<void()> onChanged,
                 std::shared_ptr<const IGuildAvailableEmblemInfo> available);
  engine::rx::ReactiveProperty<bool>& OnEditFlag();
  // A value passes only in its own mode (editing, or reading), and never a missing record.
  template <class T>
  engine::rx::Observable<T> FilterForEditing(const engine::rx::Observable<T>& source);
  template <class T>
  engine::rx::Observable<T> FilterForReading(const engine::rx::Observable<T>& source);
  void BindEditModel();
  void BindReadModel();
  void SetButtonsInteractable(bool v);
  void ShowReadMode();
  void UpdateRelationButtons();
  void OnApprovalChanged(int32_t value);

  std::shared_ptr<GuildInfoEditModel> editModel_;
  std::shared_ptr<GuildInfoModel> readModel_;
  std::shared_ptr<const IGuildAvailableEmblemInfo> available_;
  std::shared_ptr<engine::rx::ReactiveProperty<bool>> isOnEdit_;
  engine::rx::ReactiveProperty<GuildRelation> guildRelation_{GuildRelation::Another};
  engine::rx::ReactiveProperty<bool> guildEditable_{false}, guildDeletable_{false};
  bool isNameInputSuccess_ = false, isCommentInputSuccess_ = true;
  bool editBound_ = false, readBound_ = false;
  GuildApprovalType lastApproval_ = GuildApprovalType::Manual;
  std::function<void()> onChanged_;
  engine::rx::CompositeDisposable editBag_, readBag_;
  engine::tween::Tween innerRootFade_;
};

}  // namespace Ludra
