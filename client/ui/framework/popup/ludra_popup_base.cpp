/*
 * Carries a popup through its open and close phases and settles what happens to the popups beneath
 * it. The "before" hooks snap the window to its starting look. The "start" hooks then run the
 * frame animation and yield a frame at a time until its completion callback sets a flag. The base
 * sizes behind each animation are measured in OnAwake, so that has to run before anything resizes
 * the window. Tweens are stopped before sizes are set directly, because a running tween would
 * write over them.
 */
#include "client/ui/framework/popup/ludra_popup_base.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/logger_manager.h"
#include "client/core/util/action_extensions.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "client/ui/framework/widgets/ui_animation_manager.h"
#include "engine/game_object.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {
namespace tw = engine::tween;

// A button that is present but switched off counts as missing, which also turns off closing by
// layer tap and back key.
bool LudraPopupBase::IsCloseButtonExist() const { return _closeButton && _closeButton->gameObject()->activeSelf(); }

// Copies only the configured fields. Measured sizes, frame parts, click tokens, listeners and the
// release-stack setting start from their defaults, since OnAwake measures and registers for the
// clone itself.
LudraPopupBase::LudraPopupBase(const LudraPopupBase& o)
    : Zel_PopupBase(o), _backgroundRectTransform(o._backgroundRectTransform),
      _heightBackgroundRectTransform(o._heightBackgroundRectTransform), _innerCanvasGroup(o._innerCanvasGroup),
      _contensCanvasGroup(o._contensCanvasGroup), _closeButton(o._closeButton), _anyTapButton(o._anyTapButton),
      _depthPriority(o._depthPriority), _isAndroidBack(o._isAndroidBack), _onClickedSystemSe(o._onClickedSystemSe),
      _isOverridePopup(o._isOverridePopup) {}

// After copying, these references still name the source's objects. A new copied reference needs a
// line here as well as in the constructor; _frameTransform needs none because OnAwake looks it up.
void LudraPopupBase::RemapReferences(const engine::CloneMap& map) {
  Zel_PopupBase::RemapReferences(map);
  map.Remap(_backgroundRectTransform);
  map.Remap(_heightBackgroundRectTransform);
  map.Remap(_innerCanvasGroup);
  map.Remap(_contensCanvasGroup);
  map.Remap(_closeButton);
  map.Remap(_anyTapButton);
}

engine::CanvasGroup* LudraPopupBase::ContentsGroup() const {
  return contents ? contents->GetComponent<engine::CanvasGroup>() : nullptr;
}

void LudraPopupBase::OnAwake() {
  Zel_PopupBase::OnAwake();
  if (_closeButton) {
    closeClickToken_ = _closeButton->AddClickListener([this] { OnCloseButtonClicked(); });
    engine::RectTransform* r = _closeButton->rectTransform();
    engine::Vector2 pivot = r->pivot();
    // The pivot is centred only while the collision size is set, then put back so that the layout
    // keeps its own. With the scale of 1.5, a sizeDelta of 60 by 40 gives 90 by 60.
    r->SetPivot({0.5f, 0.5f});
    engine::Vector2 size = r->sizeDelta();
    _closeButton->SetExtendCollisionSize({size.x * CloseButtonCollisionAreaScale, size.y * CloseButtonCollisionAreaScale});
    r->SetPivot(pivot);
  }
  if (_anyTapButton) {
    _anyTapButton->rectTransform()->SetSizeDelta(CanvasGroupUtility::GetCanvasSize(_anyTapButton->gameObject()));
    anyTapClickToken_ = _anyTapButton->AddClickListener([this] { OnAnyTapButtonClicked(); });
  }
  bool all = FrameAnimation::FindFrameParts(gameObject(), _frameTransform) == PopupFrameMax;
  // Read only when every part was found, as _frameTransform[0] may otherwise be null; the width
  // then stays 0.
  if (all) _baseFrameWidth = _frameTransform[0]->rect().width;
  if (_backgroundRectTransform) {
    _backgroundBaseWidth = _backgroundRectTransform->rect().width;
    _backgroundBaseHeight = _backgroundRectTransform->rect().height;
  }
}

void LudraPopupBase::OnInitializeBegin() {
  Zel_PopupBase::OnInitializeBegin();
  if (_closeButton) _closeButton->SetOnClickedSystemSe(SeDefine::System::Cancel);
}

engine::Steps LudraPopupBase::OnInitializeOnce() {
  _initializeInstanceMode = instanceMode;
  ZEL_RUN_HOOK(Zel_PopupBase::OnInitializeOnce());
  if (auto* layer = LocalModalLayer()) {
    auto* b = layer->gameObject()->AddComponent<LudraButton>();
    // Silent, because the click handler may ignore a tap and plays the sound itself when it
    // accepts one.
    b->SetOnClickedSystemSe(SeDefine::System::None);
    b->AddClickListener([this] { OnModalLayerAnyTapButtonClicked(); });
    _modalLayerAnyTapButton = b;
  }
}

void LudraPopupBase::OnFinalize() {
  // The click handlers capture a raw this, so they are removed here with the tokens kept from
  // OnAwake.
  if (_closeButton) _closeButton->RemoveClickListener(closeClickToken_);
  if (_anyTapButton) _anyTapButton->RemoveClickListener(anyTapClickToken_);
  Zel_PopupBase::OnFinalize();
  StopTween();
}

void LudraPopupBase::OnDestroy() {
  Zel_PopupBase::OnDestroy();
  // The listener is moved out and the member cleared before the call, so it runs at most once even
  // if it reaches back into this popup.
  auto a = std::move(_onDestroyedListener);
  _onDestroyedListener = nullptr;
  Zel::Common::SafeCall(a);
}

void LudraPopupBase::OnChangedPopupActive(bool isActive) {
  Zel_PopupBase::OnChangedPopupActive(isActive);
  if (contents) contents->gameObject()->SetActive(isActive);
}

void LudraPopupBase::Close() {
  if (_initializeInstanceMode == PopupInstanceExistanceMode::Temporary)
    Zel_PopupBase::Close(PopupInstanceExistanceMode::Temporary);
  else
    Zel_PopupBase::Close();
}

// Plays no sound itself, as the button already carries the Cancel sound set in OnInitializeBegin.
void LudraPopupBase::OnCloseButtonClicked() {
  Zel::Common::SafeCall(_closeButtonClickedListener);
  Close();
}

void LudraPopupBase::OnModalLayerAnyTapButtonClicked() {
  if (!IsCloseButtonExist() || currentState != PopupState::Active) return;
  LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Cancel);
  Zel::Common::SafeCall(_closeButtonClickedListener);
  Close();
}

// Unlike a tap on the modal layer, the back key does not run the close button's listener, and its
// sound is the popup's own setting.
void LudraPopupBase::AndroidBack() {
  if (!_isAndroidBack || !IsCloseButtonExist() || currentState != PopupState::Active) return;
  LudraSoundManager::Instance()->PlaySeSystem(_onClickedSystemSe);
  Close();
}

void LudraPopupBase::OnOpenStart() {
  StopTween();
  SetDisplayState(false);
}

void LudraPopupBase::OnCloseStart() {
  StopTween();
  SetDisplayState(true);
}

// A separate height rect is read afresh on each call, so an animation follows content that has
// changed height since OnAwake.
float LudraPopupBase::GetExtendBackgroundHeight() const {
  return _heightBackgroundRectTransform ? _heightBackgroundRectTransform->rect().height : _backgroundBaseHeight;
}

// Jumps to an end state without animating: true is full size and visible, false the collapsed bar.
// During initialization it only logs an error and changes nothing.
void LudraPopupBase::SetDisplayState(bool isShow) {
  if (!contents) return;
  if (IsInitialization()) {
    Zel::Common::DebugLog::LogError("[SetTransformParams Log] Unexecutable! Because IsInitialization() is true");
    return;
  }
  if (auto* g = ContentsGroup()) CanvasGroupUtility::SetCanvasGroupActive(g, isShow);
  if (_innerCanvasGroup) CanvasGroupUtility::SetCanvasGroupActive(_innerCanvasGroup.get(), isShow);
  FrameAnimation::SetSizes(FrameTargets(), isShow);
}

void LudraPopupBase::StopTween() {
  if (!contents) return;
  FrameAnimation::Stop(FrameTweens());
}

FrameAnimation::Targets LudraPopupBase::FrameTargets() const {
  return {_backgroundRectTransform.get(), _backgroundBaseWidth, GetExtendBackgroundHeight(), &_frameTransform, _baseFrameWidth,
          _innerCanvasGroup.get()};
}

FrameAnimation::Tweens LudraPopupBase::FrameTweens() {
  return {_backgroundWidthTween, _backgroundHeightTween, _frameWidthTween, _innerCanvasGroupTween};
}

void LudraPopupBase::StartTween(bool isOpen, std::function<void()> complete) {
  StopTween();
  if (!contents) {
    // Completion is still reported when there is nothing to animate; otherwise the hooks waiting
    // for it would never end.
    Zel::Common::SafeCall(complete);
    return;
  }
  // Needed for closing too: the window must stay visible while it shrinks, and
  // OnClosePopupComplete hides it afterwards.
  if (auto* g = ContentsGroup()) CanvasGroupUtility::SetCanvasGroupActive(g, true);
  FrameAnimation::Start(FrameTargets(), FrameTweens(), isOpen, std::move(complete));
}

void LudraPopupBase::OnOpenBefore() {
  LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnOpenBefore",
                                    Zel::Common::detail::SimpleTypeName(typeid(*this)) + " Open");
  Zel_PopupBase::OnOpenBefore();
  StopTween();
  SetDisplayState(false);
  // Chosen anew at each open, so a priority changed while the popup is closed takes effect the
  // next time.
  if (LudraPopupManager::Exist() && LudraPopupManager::Instance()->Contains(this))
    if (auto* c = CachedCanves()) c->SetSortingLayerName(_depthPriority == DepthPriority::Front ? "FrontPopup" : "Popup");
}

engine::Steps LudraPopupBase::OnOpenPopupBegin() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnOpenPopupBegin());
  LudraPopupManager* m = LudraPopupManager::Instance();
  // The flag is shared with the callback, so it stays valid even if this coroutine is destroyed
  // while it waits.
  auto done = std::make_shared<bool>(false);
  m->WaitForBlockingPopup([done] { *done = true; }, PopupState::Closing);
  while (!*done) co_yield engine::NextFrame{};
  if (!IsOverridePopup()) {
    auto closed = std::make_shared<bool>(false);
    m->CloseAllPopup(
        this, [closed] { *closed = true; }, PopupInstanceExistanceMode::Persistently);
    while (!*closed) co_yield engine::NextFrame{};
  }
}

engine::Steps LudraPopupBase::OnOpenPopupStart() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnOpenPopupStart());
  co_yield engine::NextFrame{};
  LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Popup);
  auto done = std::make_shared<bool>(false);
  StartTween(true, [done] { *done = true; });
  while (!*done) co_yield engine::NextFrame{};
}

engine::Steps LudraPopupBase::OnOpenPopupComplete() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnOpenPopupComplete());
  StopTween();
}

void LudraPopupBase::OnCloseBefore() {
  LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnCloseBefore",
                                    Zel::Common::detail::SimpleTypeName(typeid(*this)) + " Close");
  Zel_PopupBase::OnCloseBefore();
  StopTween();
  // A close that interrupts an opening therefore jumps to full size first and shrinks from there.
  SetDisplayState(true);
}

engine::Steps LudraPopupBase::OnClosePopupStart() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnClosePopupStart());
  co_yield engine::NextFrame{};
  auto done = std::make_shared<bool>(false);
  StartTween(false, [done] { *done = true; });
  while (!*done) co_yield engine::NextFrame{};
}

engine::Steps LudraPopupBase::OnClosePopupComplete() {
  ZEL_RUN_HOOK(Zel_PopupBase::OnClosePopupComplete());
  LudraPopupManager* m = LudraPopupManager::Instance();
  // When this popup is closing because another one is opening, reopening the one beneath would
  // compete with the newcomer.
  if (m->ExistPopup(PopupState::Opening)) co_return;
  StopTween();
  SetDisplayState(false);
  if (instanceMode == PopupInstanceExistanceMode::Temporary) {
    // With a count of 2 and three popups below, the upper two are destroyed and the third is
    // opened.
    if (_isReleaseStack) {
      // Stops when no popup is left below, whatever the count asks for.
      for (int32_t i = 0; i < _releaseStackCount; ++i) {
        Zel_PopupBase* below = m->FindForegroundPopup(true, this);
        if (!below) break;
        // Taken out of the manager before it is destroyed, so the next search cannot return it
        // again.
        m->RemovePopup(below);
        engine::Object::Destroy(below->gameObject());
      }
      if (Zel_PopupBase* next = m->FindForegroundPopup(true, this)) next->Open();
    } else if (Zel_PopupBase* below = m->FindForegroundPopup(true, this); below && !IsOverridePopup()) {
      below->Open();
    }
  }
  co_yield engine::NextFrame{};
}

engine::Steps LudraAutoClosePopupBase::OnOpenPopupComplete() {
  ZEL_RUN_HOOK(LudraPopupBase::OnOpenPopupComplete());
  if (_isAutoClose) {
    // The timer can fire after the popup is gone, so the callback tests a Ref rather than using a
    // raw this. _closeTime is read here, so it must be set before the open ends.
    engine::Ref<LudraAutoClosePopupBase> self(this);
    engine::rx::Timer(_closeTime)
        .Subscribe([self](const int64_t&) {
          if (self) self->Close();
        })
        .AddTo(this);
  }
}

}  // namespace Ludra
