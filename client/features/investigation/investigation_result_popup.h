#pragma once
// The popup of a received investigation: the slot's panel, one status panel per party member
// whose level and closeness gauges fill from the values before to those after (a full fill for
// each level passed), the bonus item count, the title, and the rewards as treasure boxes that
// open together; then the closeness level-ups, one popup after another, and only then the close
// button works. Input waits behind the `Popup` modal layer meanwhile.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/features/investigation/investigation_detail_view.h"
#include "client/features/investigation/investigation_result_model.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/gauges.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Ludra {

class InvestigationResultGaugeView : public engine::MonoBehaviour {
 public:
  static constexpr float SliderValueUpDuration = 0.5f;
  engine::Ref<LudraGaugeViewBase> _gauge;

  // Both sliders at once.
  void SetDefalutGaugeValue(float value);
  void SetCurrentGaugeSliderValue(float value);
  // The up slider with its sounds; with `resetAtFull` a full bar empties both sliders.
  void SetUpGaugeSliderValue(float value, bool resetAtFull);
  // A fill from `start` to `end` in `SliderValueUpDuration`, each update and the end setting the
  // up slider (clamped to 0..1); `endAction` after the last.
  engine::tween::Sequence StartSliderValueUpSequence(float start, float end, std::function<void()> endAction, bool resetAtFull);
  float UpValue() const;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_gauge); }
};

class InvestigationResultCharaStatusView : public engine::MonoBehaviour {
 public:
  static constexpr float GotValueTextMoveHeight = 10.0f;
  static constexpr float GotValueTextMoveDuration = 0.5f;
  // Our wording: {0} level, {1} its maximum.
  static constexpr const char* LevelFormatKey = "InvestigationResultLevelFormat";
  static constexpr const char* ClosenessLevelFormatKey = "InvestigationResultClosenessLevelFormat";

  engine::Ref<CharacterIcon> _characterIcon;
  engine::Ref<engine::Text> _levelText, _levelUpText, _gotExpText, _closenessLevelText, _closenessLevelUpText, _gotClosenessText;
  engine::Ref<engine::GameObject> _closenessGotTodayMark, _closenessRoot;
  engine::Ref<InvestigationResultGaugeView> _expGauge, _closenessGauge;

  void Initialize(const InvestigationResultMember& member);
  // The member's fills: the experience and, with a closeness record, the closeness together.
  engine::tween::Sequence ParameterUpSequence();
  void SetLevelText(int32_t level);
  void SetFriendShipLevelText(int32_t level);
  const std::vector<InvestigationGaugeStep>& ExpSteps() const { return expSteps_; }
  const std::vector<InvestigationGaugeStep>& ClosenessSteps() const { return closenessSteps_; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::tween::Sequence FillPart(InvestigationResultGaugeView* gauge, engine::Text* gotText, int64_t gained,
                                   const std::vector<InvestigationGaugeStep>& steps, bool closeness);
  InvestigationResultMember member_;
  int32_t maxLevel_ = 0;
  int64_t gainedExp_ = 0, gainedCloseness_ = 0;
  std::vector<InvestigationGaugeStep> expSteps_, closenessSteps_;
};

class ResultTitleView : public engine::MonoBehaviour {
 public:
  static constexpr float ShowTitleTime = 0.5f;
  engine::Ref<engine::CanvasGroup> _titleGroup;
  engine::Ref<engine::Image> _completionImage, _effectLineImage, _effectPointImage;
  engine::Ref<engine::GameObject> _effectRoot;

  void Initilize();
  // The title comes in with its line and point effects; with `playSound` the clear sound, then
  // the result music.
  engine::Steps ShowEnumerator(bool playSound);
  engine::Steps HideEnumerator();
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  bool soundPlaying_ = false;
};

// One reward: its treasure box, closed until the opening (cells made after it appear open).
class InvestigationResultRewardScrollViewCell : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RectTransform> _boxRoot;
  std::optional<InvestigationResultRewardCellData> Data;
  void SetupData(const InvestigationResultRewardCellData& data);
  engine::tween::Sequence OpenTreasureBox(engine::Transform* effectRoot);
  const std::optional<TreasureBoxServices::Box>& Box() const { return box_; }
  // Shared by every reward cell: the opening has run.
  static bool& IsOpenSequence();
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_boxRoot); }

 protected:
  void Awake() override { IsOpenSequence() = false; }

 private:
  std::optional<TreasureBoxServices::Box> box_;
};

class InvestigationResultRewardScrollView : public engine::MonoBehaviour {
 public:
  static constexpr const char* CellTemplate = "InvestigationResultRewardCell";
  static constexpr float CellSize = 130.0f;
  engine::Ref<engine::RectTransform> _content;
  std::vector<engine::Ref<InvestigationResultRewardScrollViewCell>> Cells;
  void Activate(const std::vector<InvestigationResultRewardCellData>& list);
  // Every shown cell with data opens at the same time.
  engine::tween::Sequence OpenAllTreasureBox(engine::Transform* effectRoot);
  void RemapReferences(const engine::CloneMap& map) override;
};

class InvestigationResultPopupView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<LudraButton> _closeButton;
  engine::Ref<InvestigationDetailViewStateBase> _detailPanel;
  std::vector<engine::Ref<InvestigationResultCharaStatusView>> _statusViews;
  engine::Ref<InvestigationResultRewardScrollView> _rewardList;
  engine::Ref<ResultTitleView> _titleView;
  engine::Ref<engine::Text> _bonusItemText;
  engine::Ref<engine::GameObject> _screenGraphicsCast;

  void SetItemBonusCount(int32_t count);
  void SetupDetail(InvestigationDetailView* detail);
  void InvestigationingCharactersStatus(const std::vector<InvestigationResultMember>& members);
  // Every shown panel's fills at time 0, together.
  void SetParameterUpSequence();
  void SkipPerformance();
  engine::Steps BehaviourEnunerator();
  // Each entry with a level up, in order: its closeness popup, waited for.
  engine::Steps FriendLevelUp(std::vector<UpCharacterFriendlyInfo> list);
  void SetCloseEvent(std::function<void()> close);
  void SetEnalbeScreenGraphicsCast(bool enable);
  const engine::tween::Sequence& ParameterUp() const { return parameterUp_; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::tween::Sequence parameterUp_;
};

class InvestigationResultPopupPresenter : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InvestigationResultPopup";
  static constexpr float BoxStartWait = 1.0f;
  static constexpr float AddPointSoundDelay = 0.4f;
  static constexpr float AfterBoxWait = 1.0f;

  engine::Ref<InvestigationResultPopupView> _view;

  void SetupData(InvestigationDetailView* detail, ResponseInvestigationReceive response);
  // The performance has run to its end and the close button works.
  bool IsPerformanceEnded() const { return ended_; }
  void AndroidBack() override;
  void OnModalLayerAnyTapButtonClicked() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnOpenBefore() override;
  engine::Steps OnOpenPopupComplete() override;

 private:
  engine::Steps BoxEnumerator();
  engine::Steps TitleEnumerator();
  engine::Steps ParameterEnumerator();
  engine::Ref<InvestigationDetailView> detail_;
  std::optional<ResponseInvestigationReceive> response_;
  std::optional<InvestigationResultModel> model_;
  bool built_ = false, isInitialize_ = false, ended_ = false;
};

void RegisterInvestigationResultPopupTemplate();

}  // namespace Ludra
