#pragma once
// What follows a receipt: the have-unit popup (what became of a character the player already
// owned), the duplicate title popup, their queue commands, and the after-reward process that
// queues them in order behind the friendship release popup.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/mission.records.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/shared.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

// One before → after row of the have-unit popup.
struct ChangeParamRow {
  std::string LabelKey;
  int32_t Before = 0;
  int32_t After = 0;
  bool operator==(const ChangeParamRow&) const = default;
};

// A before → after row of the have-unit popup on screen: the left text before, the right after.
class ChangeParamView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Text> _leftText, _rightText;
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_leftText);
    map.Remap(_rightText);
  }
  void Set(const std::string& before, const std::string& after);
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

// One title already owned: its name, how it is won and its icon.
class DuplicateAchievementCell : public ScrollView::LudraScrollViewCell<std::shared_ptr<const MasterAchievement>> {
  using Base = ScrollView::LudraScrollViewCell<std::shared_ptr<const MasterAchievement>>;

 public:
  static constexpr float CellSize = 60.0f;
  static constexpr const char* TemplateName = "DuplicateAchievementCell";
  DuplicateAchievementCell() = default;
  DuplicateAchievementCell(const DuplicateAchievementCell& o) : Base(o), _nameText(o._nameText), _routeText(o._routeText) {}
  engine::Ref<engine::Text> _nameText, _routeText;
  std::string IconPath;  // the icon's asset path
  void RemapReferences(const engine::CloneMap& map) override;
  // The title's texts and icon; the cell takes its name ("Achievement<Id>").
  void SetupData(const std::shared_ptr<const MasterAchievement>& title) override;
};

// The list of the popup: the engine's recycling list of cells 60 high, the titles in the order
// given.
class DuplicateAchievementScrollView
    : public ScrollView::LudraScrollView<DuplicateAchievementCell, std::shared_ptr<const MasterAchievement>> {
 public:
  void SetData(const std::vector<std::shared_ptr<const MasterAchievement>>& titles);
  // The pooled cells now showing a title, in list order.
  std::vector<DuplicateAchievementCell*> Cells() const;
};

class DuplicateAchievementView : public engine::MonoBehaviour {
 public:
  engine::Ref<DuplicateAchievementScrollView> _scrollView;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_scrollView); }
};

class DuplicateAchievementPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "DuplicateAchievementPopup";
  engine::Ref<LudraButton> _okButton;
  engine::Ref<DuplicateAchievementView> _view;

  using LudraPopupBase::Initialize;  // the popup's own one-time initialisation
  // Ids the master lacks are dropped by the lookup; the rest are listed in the lookup's order.
  void Initialize(int32_t achievementId) { Initialize(std::vector<int32_t>{achievementId}); }
  void Initialize(const std::vector<int32_t>& achievementIds);
  const std::vector<int32_t>& ShownIds() const { return shown_; }
  void RemapReferences(const engine::CloneMap& map) override;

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

// The friendship release popup as a step of a popup queue: the character area's command, made
// when the step's turn comes (`FriendshipReleaseServices`; unset: logged, the step ends at once).
class RewardFriendshipReleaseCommand : public PopupCommandBase {
 public:
  explicit RewardFriendshipReleaseCommand(std::vector<int32_t> ids) : ids_(std::move(ids)) {}
  engine::Steps Execute(std::function<void()> openEvent) override;

 private:
  std::vector<int32_t> ids_;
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
