#pragma once
// A unit's text container: short status texts ("MISS", a buff's name …) that fade in, rise and
// fade out, and the number pop-ups of damage, totals, heals, MP and SP. It keeps a pool of five
// status texts and ten pop-ups, made on its first frame, and hands out a free member for each new
// text so several play at once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_text_effect.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Material;
class Transform;
}  // namespace engine

namespace Ludra {

class LudraTextMeshProText;
class InGameEffectTextPresenter;

class UnitEffectTextView : public Zel::Common::MonoBase {
 public:
  static constexpr int32_t CreateCommonTextInstanceCount = 5;
  static constexpr int32_t CreateEffectTextInstanceCount = 10;
  using MaterialType = InGameTextEffectParamTable::TextMaterialType;

  void SetUiCanvasSortingOrder(int32_t order);
  void SetCanvasIgnoreParentGroups(bool ignore);
  // Plays one status text; the parameters' move time is raised to cover both fades (stored).
  engine::Steps StartEffectTextAnimationEnumerator(std::shared_ptr<InGameTextEffectParam> param);
  engine::Steps ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowDamageOnlyAnimationEnumerator(int64_t damage, int32_t managementId);
  engine::Steps ShowHealAnimationEnumerator(int64_t heal);
  engine::Steps ShowMpRecoverAnimationEnumerator(int32_t mp);
  engine::Steps ShowSpBoostAnimationEnumerator(int32_t sp);
  void HideDamageOnlyAnimation(int32_t managementId);

  // The index in the status text pool of the text to use next; -1 for an empty pool.
  int32_t GetAvailableCommonText() const;
  InGameEffectTextPresenter* GetAvailableEffectText();
  void SetTextMaterial(LudraTextMeshProText* text, MaterialType type);
  std::shared_ptr<engine::Material> MaterialOf(MaterialType type) const;

  engine::CanvasGroup* _canvasGrounp = nullptr;
  engine::Transform* _commonTextRoot = nullptr;
  std::string _commonTextPrefab;  // template path of a status text
  std::vector<LudraTextMeshProText*> _commonTextCacheList;
  engine::Transform* _effectTextRoot = nullptr;
  std::string _effectTextPrefab;  // template path of a number pop-up
  std::vector<InGameEffectTextPresenter*> _effectTextCacheList;
  std::shared_ptr<engine::Material> _noramlOutlineTextMaterial, _criticalTextMaterial, _weakTextMaterial, _healTextMaterial,
      _debuffTextMaterial, _buffTextMaterial, _abnormalTextMaterial, _advantageTextMaterial, _missTextMaterial;
  bool _isCurrentIgnoreParentGroups = false;
  std::map<int32_t, InGameEffectTextPresenter*> _effectTextPresenterDic;
  engine::Canvas* _effectTextRootCanvas = nullptr;
  int32_t _uiCanvasSortingOrder = 0;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Steps PlayNumber(InGameEffectTextPresenter* popUp, engine::Steps number);
  // The running sequence of each status text, by pool index.
  std::vector<engine::tween::Sequence> _commonTextSequences;
};

class UnitEffectTextPresenter : public Zel::Common::MonoBase {
 public:
  void Initialize(int32_t uiCanvasSortingOrder);
  void SetCanvasIgnoreParentGroups(bool ignore);
  engine::Steps StartTextAnimationEnumerator(std::shared_ptr<InGameTextEffectParam> param);
  engine::Steps ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowDamageOnlyAnimationEnumerator(int64_t damage, int32_t managementId);
  engine::Steps ShowHealAnimationEnumerator(int64_t heal);
  engine::Steps ShowMpRecoverAnimationEnumerator(int32_t mp);
  engine::Steps ShowSpBoostAnimationEnumerator(int32_t sp);
  void HideDamageOnlyAnimation(int32_t managementId);

  UnitEffectTextView* _view = nullptr;
};

}  // namespace Ludra
