#pragma once
// The extra quest top (`ExtraQuestTopScreen`, 42): every quest outside the main story, in single
// and in co-op play. The server's "/quest/extratop" answer is sorted into three tabs (events,
// re-run events, regular extra quests), one cell per entry; a cell moves to its quest's own
// screen. Finished events whose results are still shown sit at the end of their tab.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/extra_story_models.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/net/messages/quest.records.h"
#include "client/screens/header_setting.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_screen_view.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/scroll/ludra_position_fit_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

// One entry of the top: an extra story with its event's schedule, a key story row, or an advent
// record.
struct ExtraQuestTopCellData {
  ExtraQuestTopCellData() = default;
  ExtraQuestTopCellData(LimitedEventScheduleInfo schedule, Ludra::ExtraStoryInfoModel extraStory, bool haventRead);
  explicit ExtraQuestTopCellData(std::shared_ptr<const Ludra::MasterKeyStory> keyStory);
  explicit ExtraQuestTopCellData(Ludra::AdventStoryInfo advent);

  // The event's schedule; an entry of no event holds the empty one (id 0, no name).
  LimitedEventScheduleInfo LimitedEventScheduleInfoModel;
  std::shared_ptr<Ludra::ExtraStoryInfoModel> ExtraStoryInfoModel = std::make_shared<Ludra::ExtraStoryInfoModel>();
  std::shared_ptr<const Ludra::MasterKeyStory> MasterKeyStory;
  std::optional<Ludra::AdventStoryInfo> AdventStoryInfo;
  bool HaventRead = false;

  bool IsKeyStory() const { return MasterKeyStory != nullptr; }
  bool IsAdventStory() const { return AdventStoryInfo.has_value(); }
  // Key release for a key story, advent for an advent record, else the extra story's type.
  Ludra::QuestType GetQuestType() const;
};

// The three tab lists of one answer, built by `CreateExtraQuestTopLists`.
struct ExtraQuestTopLists {
  std::vector<ExtraQuestTopCellData> EventQuestCellDataList, RevivalEventCellDataList, NormalExtraQuestCellDataList;
  // Some listed re-run event has not been seen since it began.
  bool HasUnreadRevivalEvent = false;
};

// Sorts an answer into the tabs on the server clock, and writes the extra-quest context the
// later screens read into the quest stage storage (key stories, the advent entry, the top's
// time). The re-run read marks that expired are dropped from the local save.
ExtraQuestTopLists CreateExtraQuestTopLists(const ResponseQuestExtraTop& response, bool isMulti);

class ExtraQuestTopScreenModel : public ScreenModelBase {
 public:
  std::optional<Ludra::ResponseQuestExtraTop> ResponseQuestExtraTop;
  std::vector<ExtraQuestTopCellData> EventQuestCellDataList, RevivalEventCellDataList, NormalExtraQuestCellDataList;
};

class ExtraQuestTopScrollViewCell;

// The regular look of a cell: title, background, time left, the daily quests' unit type and role
// marks, and the co-op and new marks.
class ExtraQuestTopNormalCellView : public engine::MonoBehaviour {
 public:
  static constexpr const char* RemainPeriodTextFormat = "<size=20>{0}</size>{1}";
  // The word before a time left.
  static constexpr const char* kRemainLabelKey = "ExtraQuestTop_RemainLabel";
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _eventTitleText, _remainPeriodText;
  engine::Ref<LudraImageCustom> _backgroundImage;
  engine::Ref<engine::GameObject> _unitTypeIconGroup, _roleTypeIconGroup;
  engine::Ref<UnitTypeIconView> _spiritIconView, _physicalIconView, _technicIconView, _positiveIconView, _negativeIconView;
  engine::Ref<RoleIconView> _attackRoleIconView, _tankRoleIconView, _enhanceRoleIconView, _healRoleIconView;
  engine::Ref<LudraButton> Button;
  engine::Ref<engine::GameObject> _questInfoRoot, _eventInfoTextObject, _newIconObject;

  void SetEventTitleText(const std::string& text);
  void SetBackgroundImage(const std::string& path);
  void SetRemainPeriodText(const std::string& text, bool isRemainText);
  void SetRemainPeriodTextActive(bool active);
  void SetQuestInfoRootActive(bool isMulti, bool isNew);
  void SetUnitTypeIconGroupActive(bool active);
  void SetUnitTypeIconIsSelected(const std::vector<int32_t>& unitTypes);
  void SetRoleTypeIconGroupActive(bool active);
  void SetRoleTypeIconIsSelected(const std::vector<int32_t>& roleTypes);
  void SetActive(bool active);
};

// The guerrilla quests' look: title, background, time left and the info root.
class ExtraQuestTopGuerrillaCellView : public engine::MonoBehaviour {
 public:
  static constexpr const char* RemainPeriodTextFormat = ExtraQuestTopNormalCellView::RemainPeriodTextFormat;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _eventTitleText, _remainPeriodText;
  engine::Ref<LudraImageCustom> _backgroundImage;
  engine::Ref<LudraButton> Button;
  engine::Ref<engine::GameObject> _questInfoRoot;

  void SetEventTitleText(const std::string& text);
  void SetBackgroundImage(const std::string& path);
  // Always with the label.
  void SetRemainPeriodText(const std::string& text);
  void SetRemainPeriodTextActive(bool active);
  void SetQuestInfoRootActive(bool active);
  void SetActive(bool active);
};

class ExtraQuestTopScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<ExtraQuestTopCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<ExtraQuestTopCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "ExtraQuestCell_";
  static constexpr const char* kMissingStoriesLog = "MasterLimitedEventStoryが存在しません : ";
  static constexpr const char* kOutOfPeriodLog = "期間外のイベントです";
  ExtraQuestTopScrollViewCell() = default;
  ExtraQuestTopScrollViewCell(const ExtraQuestTopScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<ExtraQuestTopGuerrillaCellView> _guerrillaCellView;
  engine::Ref<ExtraQuestTopNormalCellView> _normalCellView;
  std::function<void(ExtraQuestTopScrollViewCell*)> OnCellButtonClickedListener;

  void OnAwake() override;
  void SetupData(const ExtraQuestTopCellData& data) override;
  void OnButtonClicked();

 private:
  void SetUpMarathonPeriod(const ExtraQuestTopCellData& data);
};

class ExtraQuestTopScrollView
    : public ScrollView::LudraPositionFitVariableScrollView<ExtraQuestTopScrollViewCell, ExtraQuestTopCellData> {
  using Base = ScrollView::LudraPositionFitVariableScrollView<ExtraQuestTopScrollViewCell, ExtraQuestTopCellData>;

 public:
  using CellType = ExtraQuestTopScrollViewCell;
  using Base::Activate;
  static constexpr float kCellSize = 200;
  ExtraQuestTopScrollView() = default;
  ExtraQuestTopScrollView(const ExtraQuestTopScrollView& o) : Base(o) {}

  std::function<void(ExtraQuestTopScrollViewCell*)> OnCellButtonClickedListener;

  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  float GetPrototypeCellSize(ExtraQuestTopScrollViewCell*, int32_t, const ExtraQuestTopCellData&) override { return kCellSize; }
  float GetMinCellSize() override { return kCellSize; }
  float GetMaxCellSize() override { return kCellSize; }
  // The shown cells in list order.
  std::vector<ExtraQuestTopScrollViewCell*> ShownCells() const;
};

class ExtraQuestTopScreenPresenter;

class ExtraQuestTopScreenView : public LudraScreenView {
 public:
  enum class ExtraQuestType : int32_t { Event = 1, Revival = 2, Normal = 3 };
  engine::Ref<ExtraQuestTopScrollView> ScrollView;
  engine::Ref<LudraColorTintButton> QuestScheduleButton, EventQuestTabButton, RevivalEventTabButton, NormalExtraQuestTabButton;
  engine::Ref<LudraImageCustom> _eventQuestTabButtonImage, _revivalEventTabButtonImage, _normalExtraQuestTabButtonImage;
  engine::Ref<engine::GameObject> _revivalEventTabNewIconObject;
  ExtraQuestType CurrentTabType = ExtraQuestType::Event;

  void ChangeTab(ExtraQuestType type);
  void SetTabsInteractable(size_t eventCount, size_t revivalEventCount);
  void SetRevivalEventTabNewIconActive(bool active);
};

class ExtraQuestTopScreenPresenter : public LudraScreenPresenter {
 public:
  using ExtraQuestType = ExtraQuestTopScreenView::ExtraQuestType;
  static constexpr int32_t ExtraTopInVoiceSuffix = 1;
  static constexpr const char* kMultiQuestTitleKey = "MultiQuest";
  static constexpr const char* kSingleQuestTitleKey = "SingleQuest";
  static constexpr const char* kScheduleTitleKey = "ExtraQuestSchedulePopupTitle";

  ScreenName GetScreenName() const override { return ScreenName::ExtraQuestTopScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<ExtraQuestTopScreenModel>(); }
  ExtraQuestTopScreenModel* TopModel() const { return dynamic_cast<ExtraQuestTopScreenModel*>(Model()); }
  ExtraQuestTopScreenView* TopView() const { return dynamic_cast<ExtraQuestTopScreenView*>(_view.get()); }
  std::shared_ptr<HeaderSetting> GetHeaderSetting() const override;
  std::function<void()> GetTutorialBtnClickedEvent() override;
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;

 protected:
  engine::Steps OnInEnumerator() override;

 public:
  void CreateScrollViewCellData(const ResponseQuestExtraTop& response);
  void OnTabButtonClicked(ExtraQuestType type);
  void OnEventTabButtonClicked();
  void OnRevivalTabButtonClicked();
  void OnNormalTabButtonClicked();
  void OnCellButtonClicked(ExtraQuestTopScrollViewCell* cell);
  void OnCellButtonClicked(const ExtraQuestTopCellData& cell);
  void OnQuestScheduleButtonClicked();
  void TransitionMarathonEventScreen(const ExtraQuestTopCellData& cell);

 private:
  // Every listed re-run's read mark, set again from the local save.
  void RefreshRevivalReadMarks();
};

void RegisterExtraQuestTopScreenTemplate();

}  // namespace Ludra
