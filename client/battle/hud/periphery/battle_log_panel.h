#pragma once
// The battle log panel: the list of what has happened in the battle (wave and turn titles, one
// line per event), opened by scaling its panel out and closed the same way back. Closing it with
// its own button remembers, in the local settings, that the next battle starts with it closed.
#include <functional>
#include <vector>

#include "client/battle/presentation/panels/battle_log.h"
#include "client/core/app/mono_base.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
}

namespace Ludra {

class LudraButton;
class LudraImageCustom;

class BattleLogScrollView : public ScrollView::LudraVariableSizeScrollView<BattleLogScrollViewCell, BattleLogCellData> {
 public:
  static constexpr float TitleCellSize = 60, LineCellSize = 36;

  float GetMinCellSize() override { return LineCellSize; }
  float GetMaxCellSize() override { return TitleCellSize; }
  float GetPrototypeCellSize(BattleLogScrollViewCell* cell, int32_t index, const BattleLogCellData& data) override;
  // The rows the list was last filled with.
  const std::vector<BattleLogCellData>& Rows() const { return *this->dataOriginalList; }

 protected:
  void SetTheContents(BattleLogScrollViewCell* cell, int32_t index, float cellSize, const BattleLogCellData& data) override;
};

class BattleLogView : public Zel::Common::MonoBase {
 public:
  static constexpr float StepSeconds = 0.2f;  // each of the three steps of an open or a close

  engine::Ref<LudraButton> CloseButton;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<LudraImageCustom> background;
  engine::Ref<engine::CanvasGroup> scrollViewCanvasGroup;
  engine::tween::Sequence animationCache;

  void Initialize();
  engine::Steps FadeEnumerator(bool isFadeIn, float duration);
  // Open: width, then height, then the list (0.6 s); close: the reverse.
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  // A running open or close completes first (its end state and callbacks), then the panel is
  // set open or closed.
  void ShowImmediate();
  void HideImmediate();

 private:
  engine::Steps PlayEnumerator(bool open);
  void SetOpen(bool open);
};

class BattleLogPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<BattleLogView> view;
  engine::Ref<BattleLogScrollView> scrollView;
  bool IsShowing = false;
  engine::Coroutine animationCoroutineCahce;
  // Called after the close button stored the closed setting (the battle forgets the log is open).
  std::function<void()> OnCloseButtonClicked;

  BattleLogScrollView* ScrollView() const { return scrollView.get(); }
  void Initialize();
  void SetEvent();
  engine::Steps FadeEnunerator(bool isFadeIn, float duration);
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void ShowImmediate();
  void HideImmediate();
  // The list replaced by `rows` and scrolled to its bottom.
  void SetRows(std::vector<BattleLogCellData> rows);

 private:
  void ForgetAnimation();
  // Each show or hide, and each forgetting, starts a new one: a waiting show or hide whose
  // animation was stopped or replaced ends there.
  int32_t animationGeneration_ = 0;
};

// The panel's template, made by code (objects named after the view's fields); its list's cell is
// the presentation's row cell.
struct BattleLogTemplates {
  static constexpr const char* Path = "Battle/Hud/BattleLog";
  static void Register();
};

}  // namespace Ludra
