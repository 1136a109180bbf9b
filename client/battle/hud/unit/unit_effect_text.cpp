/*
 * Shows the floating texts and numbers over a unit from two pools that OnStart fills. Common texts
 * are animated here by a tween sequence kept under the same index as the text, and their enabled
 * flag marks them as taken. Numbers go to pop-up presenters, which play their own steps and are
 * switched off by PlayNumber. When a pool is exhausted its first entry is reused, so each clean-up
 * first checks that the entry is still its own. The presenter at the end passes calls on to the
 * view.
 */
#include "client/battle/hud/unit/unit_effect_text.h"

#include <algorithm>

#include "client/battle/hud/unit/in_game_effect_text.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {
void SetTextAlpha(LudraTextMeshProText* text, float alpha) {
  engine::Color c = text->color();
  c.a = alpha;
  text->SetColor(c);
}
}  // namespace

// A template that cannot be made or lacks its component is skipped, so a pool can end up smaller
// than its constant, or empty. The methods that take from the pools handle the empty case.
void UnitEffectTextView::OnStart() {
  for (int32_t i = 0; i < CreateCommonTextInstanceCount; ++i) {
    engine::GameObject* go = engine::InstantiateTemplate(_commonTextPrefab, _commonTextRoot);
    auto* text = go ? go->GetComponent<LudraTextMeshProText>() : nullptr;
    if (!text) continue;
    text->SetEnabled(false);
    _commonTextCacheList.push_back(text);
  }
  // Sized after the texts are collected, so each text has a sequence entry at its own index.
  _commonTextSequences.resize(_commonTextCacheList.size());
  for (int32_t i = 0; i < CreateEffectTextInstanceCount; ++i) {
    engine::GameObject* go = engine::InstantiateTemplate(_effectTextPrefab, _effectTextRoot);
    auto* popUp = go ? go->GetComponent<InGameEffectTextPresenter>() : nullptr;
    if (!popUp) continue;
    popUp->Initialize();
    go->SetActive(false);
    _effectTextCacheList.push_back(popUp);
  }
  if (_effectTextRoot) {
    _effectTextRootCanvas = _effectTextRoot->gameObject()->AddComponent<engine::Canvas>();
    _effectTextRootCanvas->SetOverrideSorting(true);
    // One above the order of the unit's UI canvas, so the numbers are drawn over it.
    _effectTextRootCanvas->SetSortingOrder(_uiCanvasSortingOrder + 1);
  }
}

// Ends the running text sequences together with the view, so that none keeps writing to its texts.
void UnitEffectTextView::OnDestroy() {
  for (auto& sequence : _commonTextSequences)
    if (sequence) sequence.Kill();
}

// Works before and after OnStart: the order is remembered for the canvas made there, and applied
// directly once that canvas exists.
void UnitEffectTextView::SetUiCanvasSortingOrder(int32_t order) {
  _uiCanvasSortingOrder = order;
  if (_effectTextRootCanvas) _effectTextRootCanvas->SetSortingOrder(order + 1);
}

void UnitEffectTextView::SetCanvasIgnoreParentGroups(bool ignore) {
  // Remembered as well, because each pop-up receives the current setting only when it is taken
  // from the pool.
  _isCurrentIgnoreParentGroups = ignore;
  if (_canvasGrounp) _canvasGrounp->SetIgnoreParentGroups(ignore);
}

std::shared_ptr<engine::Material> UnitEffectTextView::MaterialOf(MaterialType type) const {
  switch (type) {
    case MaterialType::Critical: return _criticalTextMaterial;
    case MaterialType::Weak: return _weakTextMaterial;
    case MaterialType::Heal: return _healTextMaterial;
    case MaterialType::Debuff: return _debuffTextMaterial;
    case MaterialType::Buff: return _buffTextMaterial;
    case MaterialType::Abnormal: return _abnormalTextMaterial;
    case MaterialType::Advantage: return _advantageTextMaterial;
    case MaterialType::Miss: return _missTextMaterial;
    default: return _noramlOutlineTextMaterial;
  }
}

void UnitEffectTextView::SetTextMaterial(LudraTextMeshProText* text, MaterialType type) {
  // A type without a material leaves the text with the one it already has.
  if (auto material = MaterialOf(type)) text->SetFontMaterial(material);
}

// Returns -1 only for an empty pool. If all texts are busy it returns 0, so the first text is
// taken over and its caller has to stop the old sequence.
int32_t UnitEffectTextView::GetAvailableCommonText() const {
  if (_commonTextCacheList.empty()) return -1;
  for (size_t i = 0; i < _commonTextCacheList.size(); ++i)
    if (!_commonTextCacheList[i]->enabled()) return static_cast<int32_t>(i);
  return 0;
}

// Takes the first available pop-up, or the front one when none is free, and returns null only for
// an empty pool. The pop-up is already active when handed out, so its number can start directly.
InGameEffectTextPresenter* UnitEffectTextView::GetAvailableEffectText() {
  if (_effectTextCacheList.empty()) return nullptr;
  InGameEffectTextPresenter* chosen = _effectTextCacheList.front();
  for (auto* popUp : _effectTextCacheList) {
    if (popUp->IsAvailable()) {
      chosen = popUp;
      break;
    }
  }
  chosen->gameObject()->SetActive(true);
  chosen->SetCanvasIgnoreParentGroups(_isCurrentIgnoreParentGroups);
  return chosen;
}

engine::Steps UnitEffectTextView::StartEffectTextAnimationEnumerator(std::shared_ptr<InGameTextEffectParam> param) {
  const int32_t index = GetAvailableCommonText();
  if (index < 0) co_return;
  LudraTextMeshProText* text = _commonTextCacheList[index];
  // A busy text taken from an exhausted pool: its old sequence would hide the new text when it
  // ends, so it goes first.
  if (_commonTextSequences[index]) _commonTextSequences[index].Kill();
  _commonTextSequences[index] = {};
  SetTextMaterial(text, param->TextMaterialType);
  text->SetFontSize(static_cast<float>(param->FontSize));
  // The move must be long enough to hold both fades: with 0.2 s in, 0.3 s out and a move of 0.1 s,
  // it becomes 0.5 s. The change is made in the shared parameter object, so the caller sees it
  // too.
  if (param->MoveDuration < param->FadeInDuration + param->FadeOutDuration)
    param->MoveDuration = param->FadeInDuration + param->FadeOutDuration;
  // Enabled before the delay, so that a call made meanwhile does not find this text free. The zero
  // alpha set next keeps it invisible until the sequence starts.
  text->SetEnabled(true);
  SetTextAlpha(text, 0);
  text->SetText(param->Text);
  engine::Transform* t = text->transform();
  engine::Vector3 p = t->localPosition();
  t->SetLocalPosition({p.x, param->LocalPosYViewOffset, p.z});
  if (param->Delay > 0) co_yield engine::WaitForSeconds{param->Delay};

  engine::tween::Sequence sequence = engine::tween::Tweens::NewSequence();
  sequence.Insert(0, engine::tween::Fade(text, 1, param->FadeInDuration).SetEase(engine::tween::kDefaultEase))
      .Insert(0, engine::tween::LocalMoveY(t, param->LocalPosYViewOffset + param->MoveHeight, param->MoveDuration)
                     .SetEase(param->TextEase))
      .SetLoops(std::max(param->LoopTime, 1), engine::tween::LoopType::Restart);
  // Timed so that the fade-out ends together with the wait: a move of 0.5 s, a wait of 1 s and a
  // fade of 0.3 s start it at 1.2 s and end it at 1.5 s. The loops set above apply to the whole
  // sequence, this fade included, and a LoopTime below 1 plays once.
  sequence.Insert(param->MoveDuration + param->WaitDuration - param->FadeOutDuration,
                  engine::tween::Fade(text, 0, param->FadeOutDuration).SetEase(engine::tween::kDefaultEase));
  // The callback holds a reference it can test, since the text may be destroyed before the
  // sequence completes. Disabling the text is what returns it to the pool.
  engine::Ref<LudraTextMeshProText> ref(text);
  sequence.OnComplete([ref] {
    if (!ref) return;
    SetTextAlpha(ref.get(), 0);
    ref->SetEnabled(false);
  });
  _commonTextSequences[index] = sequence;
  sequence.Play();
  std::shared_ptr<engine::CustomYieldInstruction> wait = sequence.WaitForCompletion();
  co_yield wait;
  // Cleared only if the entry is still this sequence. A later text that took over the index has
  // stored its own, which must stay reachable for Kill.
  if (_commonTextSequences[index] == sequence) _commonTextSequences[index] = {};
}

// Common ending of all number kinds. The steps are taken by value and so live in this coroutine
// until they have run to their end.
engine::Steps UnitEffectTextView::PlayNumber(InGameEffectTextPresenter* popUp, engine::Steps number) {
  co_yield number;
  // Hidden early and already taken by the next number, the pop-up is no longer ours to close.
  if (popUp->IsAvailable()) popUp->gameObject()->SetActive(false);
}

engine::Steps UnitEffectTextView::ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical, bool isCurse) {
  InGameEffectTextPresenter* popUp = GetAvailableEffectText();
  // Happens only with an empty pool; the number is then dropped without a message.
  if (!popUp) co_return;
  engine::Steps number = PlayNumber(popUp, popUp->ShowDamageAnimationEnumerator(hitCount, damage, isCritical, isCurse));
  co_yield number;
}

engine::Steps UnitEffectTextView::ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse) {
  InGameEffectTextPresenter* popUp = GetAvailableEffectText();
  if (!popUp) co_return;
  engine::Steps number = PlayNumber(popUp, popUp->ShowTotalDamageAnimationEnumerator(damage, isCritical, isCurse));
  co_yield number;
}

engine::Steps UnitEffectTextView::ShowDamageOnlyAnimationEnumerator(int64_t damage, int32_t managementId) {
  InGameEffectTextPresenter* popUp = GetAvailableEffectText();
  if (!popUp) co_return;
  // Registered before the number plays, so HideDamageOnlyAnimation can find it meanwhile. A second
  // number with the same id replaces the entry, and the earlier one can no longer be hidden by id.
  _effectTextPresenterDic[managementId] = popUp;
  engine::Steps number = PlayNumber(popUp, popUp->ShowDamageOnlyAnimationEnumerator(damage));
  co_yield number;
  // A later number of the same id keeps its entry, so it can still be hidden.
  auto it = _effectTextPresenterDic.find(managementId);
  if (it != _effectTextPresenterDic.end() && it->second == popUp) _effectTextPresenterDic.erase(it);
}

// Like the other kinds without a managementId, this number is not registered and cannot be hidden
// early through HideDamageOnlyAnimation.
engine::Steps UnitEffectTextView::ShowHealAnimationEnumerator(int64_t heal) {
  InGameEffectTextPresenter* popUp = GetAvailableEffectText();
  if (!popUp) co_return;
  engine::Steps number = PlayNumber(popUp, popUp->ShowHealAnimationEnumerator(heal));
  co_yield number;
}

engine::Steps UnitEffectTextView::ShowMpRecoverAnimationEnumerator(int32_t mp) {
  InGameEffectTextPresenter* popUp = GetAvailableEffectText();
  if (!popUp) co_return;
  engine::Steps number = PlayNumber(popUp, popUp->ShowMpRecoverAnimationEnumerator(mp));
  co_yield number;
}

engine::Steps UnitEffectTextView::ShowSpBoostAnimationEnumerator(int32_t sp) {
  InGameEffectTextPresenter* popUp = GetAvailableEffectText();
  if (!popUp) co_return;
  engine::Steps number = PlayNumber(popUp, popUp->ShowSpBoostAnimationEnumerator(sp));
  co_yield number;
}

// Does nothing for an id that is unknown or whose number has already ended. With the entry erased
// here, the number's own clean-up finds nothing of its own left to remove.
void UnitEffectTextView::HideDamageOnlyAnimation(int32_t managementId) {
  auto it = _effectTextPresenterDic.find(managementId);
  if (it == _effectTextPresenterDic.end()) return;
  InGameEffectTextPresenter* popUp = it->second;
  _effectTextPresenterDic.erase(it);
  popUp->gameObject()->SetActive(false);
}

void UnitEffectTextPresenter::Initialize(int32_t uiCanvasSortingOrder) { _view->SetUiCanvasSortingOrder(uiCanvasSortingOrder); }
void UnitEffectTextPresenter::SetCanvasIgnoreParentGroups(bool ignore) { _view->SetCanvasIgnoreParentGroups(ignore); }

// Runs the text as a coroutine of this presenter and waits for it, whereas the number methods
// below return the view's steps for the caller to run.
engine::Steps UnitEffectTextPresenter::StartTextAnimationEnumerator(std::shared_ptr<InGameTextEffectParam> param) {
  engine::Coroutine text = StartCoroutine(_view->StartEffectTextAnimationEnumerator(std::move(param)));
  co_yield text;
}

engine::Steps UnitEffectTextPresenter::ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical,
                                                                     bool isCurse) {
  return _view->ShowDamageAnimationEnumerator(hitCount, damage, isCritical, isCurse);
}
engine::Steps UnitEffectTextPresenter::ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse) {
  return _view->ShowTotalDamageAnimationEnumerator(damage, isCritical, isCurse);
}
engine::Steps UnitEffectTextPresenter::ShowDamageOnlyAnimationEnumerator(int64_t damage, int32_t managementId) {
  return _view->ShowDamageOnlyAnimationEnumerator(damage, managementId);
}
engine::Steps UnitEffectTextPresenter::ShowHealAnimationEnumerator(int64_t heal) {
  return _view->ShowHealAnimationEnumerator(heal);
}
engine::Steps UnitEffectTextPresenter::ShowMpRecoverAnimationEnumerator(int32_t mp) {
  return _view->ShowMpRecoverAnimationEnumerator(mp);
}
engine::Steps UnitEffectTextPresenter::ShowSpBoostAnimationEnumerator(int32_t sp) {
  return _view->ShowSpBoostAnimationEnumerator(sp);
}
void UnitEffectTextPresenter::HideDamageOnlyAnimation(int32_t managementId) { _view->HideDamageOnlyAnimation(managementId); }

}  // namespace Ludra
