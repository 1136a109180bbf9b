#pragma once
// The unit status detail panel: one row per displayed status of a unit, with its icon, turns or
// count, stack or step count, the name and reading of the skill that gave it, its signed effect
// value and the description; a status with an extra skill option shows a second effect line.
// The battle screen holds one for the unit being commanded; the enemy status info popup holds
// four. Opening grows the background along x, then y, then fades the list in (0.2 s each);
// closing runs the same backwards. Only one of the two runs at a time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/rules/unit_status.h"
#include "client/core/app/mono_base.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

// One row of the list: the status it shows.
struct UnitStatusDetailListModel {
  UnitStatusPtr UnitStatusData;
  // One row per status whose icon record is displayed, in the given order.
  static std::vector<UnitStatusDetailListModel> CreateCellDataList(const std::vector<UnitStatusPtr>& statuses);
};

// The texts of a status's signed effect value as a row shows them.
struct UnitStatusEffectValueText {
  std::string Sign;
  std::string Value;
  engine::Color Color{1, 1, 1, 1};
};

class UnitStatusDetailScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<UnitStatusDetailListModel> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<UnitStatusDetailListModel>;

 public:
  static constexpr const char* TurnValueFormat = "{0}T";
  static constexpr const char* EffectValueFormat = "{0}%";
  static constexpr const char* LevelValueFormat = "Lv{0}";
  static constexpr const char* CountTextKey = "InGameUnitStatusDetailCount";
  static constexpr float PercentageRate = 0.01f;
  static constexpr float _noExtraEffectOffset = -10;
  static constexpr engine::Color kPlusColor{1, 0, 0, 1};
  static constexpr engine::Color kMinusColor{0, 0, 1, 1};

  UnitStatusDetailScrollViewCell() = default;
  UnitStatusDetailScrollViewCell(const UnitStatusDetailScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;

  void SetStatusData(const UnitStatusData& status);
  void SetLineRootActive(bool isActive);

  // The signed value a status shows: scaled kinds are 32-bit float products rounded to one
  // decimal (halves away from zero, on the product's exact value); 0 for an unknown status type
  // (logged).
  static float GetEffectValue(const UnitStatusData& status);
  // The sign, value text and colour of the value (empty texts for 0).
  static UnitStatusEffectValueText EffectValueText(const UnitStatusData& status);
  // The turn text: "{0}T" of the calculator's turn string, the localised count text when the
  // status's turns are infinite, empty for an empty string.
  static std::string TurnText(const UnitStatusData& status);
  // A float in its general form with up to seven significant digits (2, 1.5, 12.5).
  static std::string GeneralNumber(float v);

  engine::Ref<LudraImageCustom> _icon;
  engine::Ref<engine::Text> _turnText, _overrapCountText, _countText, _skillNameText, _skillRubyText, _skillEffectText,
      _skillEffectValueSignText, _skillEffectValueText;
  engine::Ref<engine::GameObject> _extraEffectRoot;
  engine::Ref<engine::Text> _extraSkillEffectText, _extraSkillEffectValueSignText, _extraSkillEffectValueText;
  engine::Ref<engine::GameObject> _lineRoot;
  engine::Ref<engine::RectTransform> _offsetRoot;

 private:
  void SetExtraEffectInfo(const UnitStatusData& status);
  // The row content's place in the row template, read before the first fill moves it.
  bool _hasTemplateOffset = false;
  float _templateOffsetY = 0;
};

class UnitStatusDetailScrollView
    : public ScrollView::LudraVariableSizeScrollView<UnitStatusDetailScrollViewCell, UnitStatusDetailListModel> {
  using Base = ScrollView::LudraVariableSizeScrollView<UnitStatusDetailScrollViewCell, UnitStatusDetailListModel>;

 public:
  using CellType = UnitStatusDetailScrollViewCell;
  static constexpr float MinCellSize = 58;
  static constexpr float PrototypeCellSize = 90;
  float GetMinCellSize() override { return MinCellSize; }
  float GetMaxCellSize() override { return PrototypeCellSize; }
  float GetPrototypeCellSize(UnitStatusDetailScrollViewCell*, int32_t, const UnitStatusDetailListModel&) override {
    return PrototypeCellSize;
  }
  // Fills the list from the rows (none: an empty list).
  void ActivateRows(std::vector<UnitStatusDetailListModel> rows);

 protected:
  void SetTheContents(UnitStatusDetailScrollViewCell* cell, int32_t index, float cellSize,
                      const UnitStatusDetailListModel& row) override;
};

class UnitStatusDetailView : public Zel::Common::MonoBase {
 public:
  static constexpr float StepDuration = 0.2f;
  UnitStatusDetailView() = default;
  UnitStatusDetailView(const UnitStatusDetailView& o)
      : MonoBase(o), _canvasGroup(o._canvasGroup), _background(o._background), _scrollViewCanvasGroup(o._scrollViewCanvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // Panel and list transparent, background scaled to nothing.
  void Initialize();
  void SetCanvasGroup(float alpha);
  void ShowImmediate();
  void HideImmediate();
  engine::tween::Tween FadeTween(bool fadeIn, float duration);
  // The open and close sequences (kept as the running one).
  engine::tween::Sequence ShowSequence();
  engine::tween::Sequence HideSequence();
  // Ends the running sequence at its end state.
  void CompleteRunning();
  // Stops the running sequence where it stands.
  void StopRunning();
  const engine::tween::Sequence& RunningSequence() const { return _animationCache; }

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::RectTransform> _background;
  engine::Ref<engine::CanvasGroup> _scrollViewCanvasGroup;

 private:
  engine::tween::Sequence _animationCache;
};

class UnitStatusDetailPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr const char* kTemplatePath = "UnitStatusDetailPresenter";
  UnitStatusDetailPresenter() = default;
  UnitStatusDetailPresenter(const UnitStatusDetailPresenter& o) : MonoBase(o), _view(o._view), _scrollView(o._scrollView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void Initialize();
  UnitStatusDetailScrollView* ScrollView() const { return _scrollView.get(); }
  bool IsShowing() const { return _isShowing; }
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void ShowImmediate();
  void HideImmediate();
  engine::Steps FadeEnumerator(bool fadeIn, float duration);
  void SetEvent() {}
  // Whether an open or close is under way.
  bool IsAnimating() const { return _running; }

  engine::Ref<UnitStatusDetailView> _view;
  engine::Ref<UnitStatusDetailScrollView> _scrollView;

 private:
  // Stops the open or close under way: its view sequence is killed and its step sequence, when
  // it resumes, finds itself replaced and leaves the state alone.
  void StopRunning();
  engine::Steps Run(bool open, int64_t id);
  bool _isShowing = false;
  bool _running = false;
  int64_t _animationTaskCache = 0;
};

// Registers the panel's template ("UnitStatusDetailPresenter").
void RegisterUnitStatusDetailTemplate();

}  // namespace Ludra
