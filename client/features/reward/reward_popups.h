#pragma once
// What follows a receipt: the have-unit popup (what became of a character the player already
// owned), the duplicate title popup, their queue commands, and the after-reward process that
// queues them in order behind the friendship release popup.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/protocol/messages/shared.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

// What the reward area needs of the character feature; unset: logged and ends at once.
struct RewardServices {
  // The friendship release popup for newly added characters; `closed` once it has gone.
  std::function<void(const std::vector<int32_t>& characterIds, std::function<void()> closed)> friendshipReleasePopup;
  static RewardServices& Get();
};

// One before → after row of the have-unit popup.
struct ChangeParamRow {
  std::string LabelKey;
  int32_t Before = 0;
  int32_t After = 0;
  bool operator==(const ChangeParamRow&) const = default;
};

// The have-unit popup's content, decided from the reward and the owned unit.
struct HaveUnitPopupContent {
  std::vector<std::string> TextKeys;  // the first is formatted with the unit's name
  bool ShowChangeArrow = false;
  float UnitIconX = 0.0f;
  int32_t CrystalId = 0;
  int32_t CrystalCount = 0;
  std::vector<ChangeParamRow> Rows;
};

class HaveUnitPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "HaveUnitPopup";
  static constexpr float CrystalUnitIconX = -170.0f;
  static constexpr float SentenceBand = 136.0f;
  static constexpr float RowGap = 36.0f;
  static constexpr float RowPitch = 24.0f;

  engine::Ref<engine::Text> _titleText, _text, _buttonText;
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::RectTransform> _unitIconRoot, _crystalIconRoot, _changeArrow, _rowRoot;
  std::function<void()> OnButtonClickedListener;

  // Reads the owned unit (the first entry of the unit list with that id); a unit the player does
  // not hold is logged and shows only the sentence.
  static HaveUnitPopupContent BuildContent(const RewardInfoModel& reward, int32_t upOverdriveLevel, int32_t upLuck,
                                           int32_t unitLimitBreakCrystalId, bool isOverDriveLevelOver);

  void SetUnit(const RewardInfoModel& reward, int32_t upOverdriveLevel, int32_t upLuck, int32_t unitLimitBreakCrystalId,
               bool isOverDriveLevelOver);
  void SetTitle(const std::string& text);
  void SetButtonText(const std::string& text);
  // Changes the text only when it differs.
  void SetText(const std::string& text);
  const HaveUnitPopupContent& Content() const { return content_; }
  // The row objects "Row0".. in order (after SetUnit).
  std::vector<engine::RectTransform*> Rows() const;

  void Update() override;

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  HaveUnitPopupContent content_;
  bool isSet_ = false;
  std::optional<float> sentenceY_;
  int64_t buttonToken_ = 0;
};

class HaveUnitPopupCommand : public PopupCommandBase {
 public:
  HaveUnitPopupCommand(RewardInfoModel reward, int32_t upOverdriveLevel, int32_t upLuck, int32_t unitLimitBreakCrystalId,
                       bool isOverDriveLevelOver, std::string popupTitle = {})
      : RewardModel(reward), UpOverdriveLevel(upOverdriveLevel), UpLuck(upLuck), UnitLimitBreakCrystalId(unitLimitBreakCrystalId),
        IsOverDriveLevelOver(isOverDriveLevelOver), PopupTitle(std::move(popupTitle)) {}
  // An overdrive rise first shows its help page; the command ends when the popup is destroyed.
  engine::Steps Execute(std::function<void()> openEvent) override;

  RewardInfoModel RewardModel;
  int32_t UpOverdriveLevel = 0;
  int32_t UpLuck = 0;
  int32_t UnitLimitBreakCrystalId = 0;
  bool IsOverDriveLevelOver = false;
  std::string PopupTitle;
};

class DuplicateAchievementPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "DuplicateAchievementPopup";
  engine::Ref<LudraButton> _okButton;
  engine::Ref<engine::RectTransform> _listRoot;  // one "Achievement<Id>" cell per title

  using LudraPopupBase::Initialize;  // the popup's own one-time initialisation
  // Ids the master lacks are dropped; the rest are listed in the given order.
  void Initialize(int32_t achievementId) { Initialize(std::vector<int32_t>{achievementId}); }
  void Initialize(const std::vector<int32_t>& achievementIds);
  const std::vector<int32_t>& ShownIds() const { return shown_; }

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  std::vector<int32_t> shown_;
  int64_t okToken_ = 0;
};

class DuplicateAchievementPopupCommand : public PopupCommandBase {
 public:
  explicit DuplicateAchievementPopupCommand(std::optional<std::vector<int32_t>> ids) : AchievementIds(std::move(ids)) {}
  // No ids: ends at once and shows nothing.
  engine::Steps Execute(std::function<void()> openEvent) override;
  std::optional<std::vector<int32_t>> AchievementIds;
};

// The friendship release popup as a step of a popup queue, through the character area's hook
// (unset: logged, the step ends at once).
class RewardFriendshipReleaseCommand : public PopupCommandBase {
 public:
  explicit RewardFriendshipReleaseCommand(std::vector<int32_t> ids) : ids_(std::move(ids)) {}
  engine::Steps Execute(std::function<void()> openEvent) override;

 private:
  std::vector<int32_t> ids_;
};

// The popup of one received item: a title, the item (its name and count), a text with the note
// that the item went to the present box when it did, and an OK button.
class RewardPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RewardPopup";
  static constexpr const char* kPresentBoxNoteKey = "RewardSendPresentBoxText";
  static constexpr const char* kItemFormatKey = "RewardPopupItemFormat";  // "{0} ×{1}": name, count

  engine::Ref<engine::Text> _titleText, _itemText, _text;
  engine::Ref<LudraButton> _button;
  // Runs before the popup closes on its button.
  std::function<void()> OnButtonClickedListener;

  void SetTitle(const std::string& text);
  void SetRewardItem(const RewardInfoModel& reward);
  void SetTextWithSendPresentBox(const std::string& text, bool sentToPresentBox);
  const std::optional<RewardInfoModel>& RewardItem() const { return reward_; }

 protected:
  void OnAwake() override;
  void OnFinalize() override;

 private:
  std::optional<RewardInfoModel> reward_;
  int64_t buttonToken_ = 0;
};

struct RewardAfterProcessUtility {
  // Queues, in order: the friendship release popup (new characters), one have-unit popup per
  // distinct unit of the luck, overdrive, overdrive-over and crystal lists (first occurrence
  // kept) carrying all of its values, and the duplicate title popup. The caller plays the queue.
  static void ExecuteGetRewardAfterProcess(PopupCommandQueue& executer, const std::vector<int32_t>& addCharacterIdList,
                                           const std::vector<UpOverDriveLevelInfo>& upOverDriveLevelList,
                                           const std::vector<int32_t>& overDriveLevelOverUnitIdList,
                                           const std::vector<UpLuckInfo>& upLuckList,
                                           const std::vector<GetUnitLimitBreakCrystalInfo>& getUnitLimitBreakCrystalList,
                                           const std::string& haveUnitPopupTitle,
                                           std::optional<std::vector<int32_t>> duplicateAchievementIds);
};

// The reward popups' built-in templates.
void RegisterRewardPopupTemplates();

}  // namespace Ludra
