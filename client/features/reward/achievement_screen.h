#pragma once
// The titles screen (`AchievementScreen`, 40), reached from the treasure house: every title the
// player may see, owned or not, and the summary of the bonuses the owned titles give. Each of the
// two lists is built the first time its tab shows; later showings only scroll it back to the top.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/other_master.h"
#include "client/features/reward/achievement_bonus_calculator.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

// A row of the title list. This screen never selects a title (`IsSelecting` stays false).
struct AchievementCellData {
  std::shared_ptr<::Ludra::MasterAchievementModel> MasterAchievementModel;
  bool IsGot = false;
  bool IsSelecting = false;

  // Every title of the master, in master order, that may be listed; `IsGot` from the player's titles.
  static std::vector<AchievementCellData> CreateCellDataList();
};

class AchievementScreenModel : public ScreenModelBase {
 public:
  enum class ScrollViewType : int32_t { List = 0, BonusEffect = 1 };
  engine::rx::ReactiveProperty<ScrollViewType> ShowScrollViewType{ScrollViewType::List};
};
using AchievementScrollViewType = AchievementScreenModel::ScrollViewType;

// One title: its bonus part (bonus type, name and value) or its conditions part (how it is won).
// A pooled cell takes the name of the title it shows ("Achievement<Id>").
class AchievementScrollViewCell : public ScrollView::LudraScrollViewCell<AchievementCellData> {
  using Base = ScrollView::LudraScrollViewCell<AchievementCellData>;

 public:
  static constexpr float CellSize = 150.0f;
  static constexpr const char* TemplateName = "AchievementScrollViewCell";
  AchievementScrollViewCell() = default;
  AchievementScrollViewCell(const AchievementScrollViewCell& o)
      : Base(o), _nameText(o._nameText), _bonusTypeText(o._bonusTypeText), _bonusNameText(o._bonusNameText),
        _bonusValueText(o._bonusValueText), _routeText(o._routeText), _bonusRoot(o._bonusRoot), _conditionRoot(o._conditionRoot),
        _lockImage(o._lockImage), _grayOut(o._grayOut) {}
  engine::Ref<engine::Text> _nameText, _bonusTypeText, _bonusNameText, _bonusValueText, _routeText;
  engine::Ref<engine::RectTransform> _bonusRoot, _conditionRoot, _lockImage, _grayOut;
  int32_t IconAchievementId = 0;  // the icon shown (the title's own)
  // Whether the cell shows its conditions part (the list's info flip) rather than its bonus.
  bool ShowConditions = false;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const AchievementCellData& data) override;
  void SetData(const AchievementCellData& data, bool showConditions);
  const AchievementCellData& Data() const { return *CellData; }
};

// The title list: the engine's recycling list of cells 150 high.
class AchievementScrollView : public ScrollView::LudraScrollView<AchievementScrollViewCell, AchievementCellData> {};

// The title list's presenter: its rows in the list, the info flip between bonus and conditions.
class AchievementListPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<AchievementScrollView> ScrollView;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  void Setup(std::vector<AchievementCellData> rows);
  // Flips every cell between its bonus and its conditions, then shows the current rows again.
  void ChangeInfoView();
  bool IsConditionView() const { return showConditions_; }
  void ScrollToTop();
  // The pooled cells now showing a title, in list order.
  std::vector<AchievementScrollViewCell*> Cells() const;

 private:
  bool showConditions_ = false;
};

// One block of the bonus effect list: the leader block's fixed rows and extra rows, or the
// player block's rows. Rows are made again on each set-up.
class AchievementBonusEffectScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<AchievementBonusEffectCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<AchievementBonusEffectCellData>;

 public:
  static constexpr const char* TemplateName = "AchievementBonusEffectScrollViewCell";
  static constexpr const char* PlusKey = "Plus";
  // The first extra leader row and the first player row in the cell's space.
  static constexpr float FirstLeaderExtraRowX = -230.0f, FirstLeaderExtraRowY = -260.0f;
  static constexpr float FirstPlayerRowX = 41.75f, FirstPlayerRowY = -45.0f;
  // The leader block's separator with no extra rows (ours).
  static constexpr float SeparatorBaseY = -258.0f;
  struct Row {
    std::string Name;
    std::string Value;
  };
  AchievementBonusEffectScrollViewCell() = default;
  AchievementBonusEffectScrollViewCell(const AchievementBonusEffectScrollViewCell& o)
      : Base(o), _rowRoot(o._rowRoot), _separator(o._separator) {
    for (int32_t i = 0; i < 9; ++i) _fixedValueTexts[i] = o._fixedValueTexts[i];
  }
  // HP, attack, defence, speed, then the five attribute boosts.
  engine::Ref<engine::Text> _fixedValueTexts[9];
  engine::Ref<engine::RectTransform> _rowRoot, _separator;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const AchievementBonusEffectCellData& data) override { Setup(data); }
  void Setup(const AchievementBonusEffectCellData& data);
  const std::vector<Row>& Rows() const { return rows_; }
  std::vector<engine::RectTransform*> RowObjects() const;
  float Height() const { return height_; }
  // The block's height for the player's effective bonuses, before any set-up.
  static float BlockHeightOf(const AchievementBonusEffectCellData& data);

 private:
  std::vector<Row> rows_;
  std::vector<engine::Ref<engine::RectTransform>> rowObjects_;
  float height_ = 0;
};

// The bonus effect list: the engine's recycling list of blocks of 82 and more, each as high as
// its rows make it.
class AchievementBonusEffectScrollView
    : public ScrollView::LudraVariableSizeScrollView<AchievementBonusEffectScrollViewCell, AchievementBonusEffectCellData> {
 public:
  static constexpr float MinCellSize = 82.0f;
  float GetMinCellSize() override { return MinCellSize; }
  float GetMaxCellSize() override { return MinCellSize; }
  float GetPrototypeCellSize(AchievementBonusEffectScrollViewCell*, int32_t,
                             const AchievementBonusEffectCellData& data) override {
    return AchievementBonusEffectScrollViewCell::BlockHeightOf(data);
  }
};

class AchievementBonusEffectListPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<AchievementBonusEffectScrollView> ScrollView;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  // The leader block always, the player block for a player with a player bonus, stacked by height.
  void Setup();
  void ScrollToTop();
  // The pooled blocks now showing, in list order.
  std::vector<AchievementBonusEffectScrollViewCell*> Cells() const;
};

class AchievementScreenView : public LudraScreenView {
 public:
  engine::Ref<LudraButton> _tabButtons[2];
  engine::Ref<LudraButton> _infoButton;
  engine::Ref<AchievementListPresenter> _listPresenter;
  engine::Ref<AchievementBonusEffectListPresenter> _bonusEffectPresenter;
  engine::Ref<FrameBackgroundView> _frameBackgroundView;
  void RemapReferences(const engine::CloneMap& map) override;
};

class AchievementScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr int32_t GuideCharacterId = 252;
  static constexpr int32_t GuideVariation = 1;
  static constexpr int32_t EnterVoiceSuffix = 1;
  static constexpr int32_t ListVoiceSuffix = 2;
  static constexpr int32_t BonusEffectVoiceSuffix = 3;
  // The guide's motions (ours): waiting, and the move into and out of a talk.
  static constexpr CubismMotionSet WaitMotion{1, 12, 11};
  static constexpr CubismMotionSet TalkMotion{2, 12, 11};

  ScreenName GetScreenName() const override { return ScreenName::AchievementScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<AchievementScreenModel>(); }
  AchievementScreenModel* AchievementModel() const { return dynamic_cast<AchievementScreenModel*>(Model()); }
  AchievementScreenView* AchievementView() const { return dynamic_cast<AchievementScreenView*>(_view.get()); }
  std::optional<NavigatorTalkData> GetCubismCharacterInitialParametor() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  engine::Steps OnInitialize() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;

  void SelectTab(AchievementScrollViewType tab);
  // The guide voices asked for (suffixes of the `Achieve` group).
  const std::vector<int32_t>& PlayedVoices() const { return voices_; }

 private:
  void ShowTab(AchievementScrollViewType tab);
  void PlayGuideVoice(int32_t suffix);
  std::vector<int32_t> voices_;
  bool listBuilt_ = false, bonusBuilt_ = false;
  engine::rx::Disposable tabSubscription_;
};

void RegisterAchievementScreenTemplate();

}  // namespace Ludra
