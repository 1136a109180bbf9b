#pragma once
// The counters above an enemy, one per active skill with a turn count: a counter slides in when
// the count starts, changes with a short fade at each countdown, takes the zero colour and
// pulses at zero, and hides until the count is reset. The enemy unit makes its group from the
// group template (Initialize, SetCountInverval); the unit presenter runs CountEnumerator at the
// start of each command input, FadeEnumerator with the other HUD parts and DeadEnumerator when
// the enemy dies.
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/battle/rules/battle_unit.h"
#include "client/core/app/mono_base.h"
#include "client/data/master/tables/unit.records.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Ludra {

class CountSkillUiView : public Zel::Common::MonoBase {
 public:
  static constexpr float CountTextStartPosY = 20;
  static constexpr float kDuration = 0.4f;

  engine::Color OneCountOverColor = engine::Color32{255, 238, 180, 255}.ToColor();
  engine::Color ZeroCountColor = engine::Color32{243, 67, 104, 255}.ToColor();
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _animationRoot;
  engine::Ref<engine::Text> _countText;
  engine::tween::Sequence _loopAnimation;

  void Initialize();
  void SetCountText(int32_t count);
  void StartZeroAnimation();
  void StopZeroAnimation();
  engine::Steps CountShowEnumerator(int32_t count);
  engine::Steps CountDownEnumerator(int32_t count);
  engine::Steps CountEndEnumerator(int32_t count);
  engine::Steps CountHideEnumerator();

 private:
  engine::Steps ChangeCountEnumerator(int32_t count, bool isZeroEnd);
};

class CountSkillUiPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<CountSkillUiView> _view;
  const std::shared_ptr<CountSkillUiModel>& Model() const { return _model; }

  void Initialize();
  void Bind() {}
  void SetEvent() {}
  engine::Steps CountShowEnumerator(int32_t count);
  engine::Steps CountDownEnumerator(int32_t count);
  engine::Steps CountEndEnumerator(int32_t count);
  engine::Steps CountHideEnumerator();

 private:
  std::shared_ptr<CountSkillUiModel> _model;
};

class CountSkillUiGroupView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  void FadeImmediate(bool isFadeIn);
  engine::Steps FadeEnumerator(bool isFadeIn, float duration);
};

class CountSkillUiGroupPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr const char* kPositionError = "CountSkillUiGroupPresenter: no position for count skill UI index ";

  engine::Ref<CountSkillUiGroupView> _view;
  // The counter's template path (engine::Templates).
  std::string _countUiTemplate;
  std::vector<engine::Vector2> _skillCountPostions;
  std::vector<engine::Ref<CountSkillUiPresenter>> _countUiList;
  ModelSize _modelSize = ModelSize::S;

  void Initialize(int32_t countUiNum, ModelSize modelSize);
  // The group is copied: the counters change from the counts of this moment.
  engine::Steps CountEnumerator(UnitCountSkillGroupModel countSkillGroup);
  engine::Steps FadeEnumerator(bool isFadeIn, float duration);
  engine::Steps DeadEnumerator();
  void SetCountInverval();
};

}  // namespace Ludra
