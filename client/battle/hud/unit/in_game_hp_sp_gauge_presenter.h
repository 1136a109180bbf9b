#pragma once
// Drives one unit's HP/SP/MP gauge: every change goes to the gauge model first, then the model's
// values, ratios and previous values go to the view, at once or as an animation the caller waits
// for. It holds no battle rule; the callers read the values from the unit's battle data.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_hp_sp_gauge_model.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"

namespace Ludra {

class InGameHpSpGaugeView;
class InGameCommandData;
struct HitDamageData;

class InGameHpSpGaugePresenter : public Zel::Common::MonoBase {
 public:
  static constexpr float CommandTextDisableGrey = 0.5f;

  void Initialize(std::shared_ptr<InGameHpSpGaugeModel> model);

  void SetHp(int64_t hp, std::optional<int64_t> hpLimit = std::nullopt);
  void SetSp(int32_t sp, std::optional<int32_t> spLimit = std::nullopt);
  void SetMp(int32_t mp);
  void SetRole(int32_t role, bool isEnemy);
  void SetUnitType(int32_t unitType);
  void SetTribe(int32_t tribe);
  void SetCommandText(const InGameCommandData& command);
  void SetCommandText(const std::string& name, const std::string& ruby);
  void SetCommandTextEnableColor(bool enabled);
  void SetCharacterImage(int32_t variationId);
  void SetActiveInfoButton(bool active);

  engine::Steps FadeInEnumerator(float duration);
  engine::Steps FadeOutEnumerator(float duration);
  engine::Steps DamageEnumerator(int64_t damage);
  // Applies only the hits not shown yet and marks them shown, so a hit never lowers HP twice.
  engine::Steps DamageEnumerator(const std::vector<HitDamageData>& hits);
  engine::Steps HealEnumerator(int64_t heal);
  engine::Steps UpdateHpEnumerator(int64_t hp);
  engine::Steps UpdateHpEnumerator();
  engine::Steps MpRecoverEnumerator(int32_t mp);
  engine::Steps SetMpEnumerator(int32_t mp);
  engine::Steps GetSpEnumerator(int32_t sp);
  engine::Steps UseSpEnumerator(int32_t sp);
  engine::Steps UpdateSpEnumerator(int32_t sp);
  engine::Steps UpdateSpEnumerator(float startRate);

  const std::shared_ptr<InGameHpSpGaugeModel>& Model() const { return _model; }
  InGameHpSpGaugeView* View() const { return _view; }

  InGameHpSpGaugeView* _view = nullptr;
  std::shared_ptr<InGameHpSpGaugeModel> _model;
  std::function<void()> OnInfoButtonClickedListener;

 private:
  engine::Steps HpAnimation();
  engine::Steps MpAnimation();
  engine::Steps SpAnimation(float startRate);
  // Runs the steps side by side and ends once every one has ended.
  engine::Steps Parallel(std::vector<engine::Steps> steps);
};

}  // namespace Ludra
