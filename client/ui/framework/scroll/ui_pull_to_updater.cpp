#include "client/ui/framework/scroll/ui_pull_to_updater.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Ludra {
namespace tw = engine::tween;

void UIPullToUpdater::Awake() {
  if (!_delegate && Delegate)
    for (const auto& c : Delegate->components())
      if (auto* d = dynamic_cast<IPullToUpdateDelegate*>(c.get())) {
        _delegate = d;
        break;
      }
  SetIndicatorY(fromPosY);
}

void UIPullToUpdater::SetIndicatorY(float y) {
  if (!_targetRect) return;
  engine::Vector2 p = _targetRect->anchoredPosition();
  _targetRect->SetAnchoredPosition({p.x, y});
}

void UIPullToUpdater::Update() {
  if (_state == State::Updating) {
    if (_hogeRect) {
      engine::Vector3 e = _hogeRect->localEulerAngles();
      _hogeRect->SetLocalEulerAngles({e.x, e.y, e.z + -240.0f * engine::Time::deltaTime()});
    }
  } else if (_state == State::Dragging && _targetRect) {
    float r = (fromPosY - _targetRect->anchoredPosition().y) / (fromPosY - toPosY);
    if (_canvasGroup) _canvasGroup->SetAlpha(std::clamp(r, 0.0f, 1.0f));
    if (_hogeRect) _hogeRect->SetLocalEulerAngles({0, 0, r * -180.0f});
  }
}

void UIPullToUpdater::OnBeginDrag(engine::PointerEventData& e) {
  _dragBeginPos = e.position;
  if (_scrollRect) _scrollRect->SetMovementType(engine::ScrollRect::MovementType::Clamped);
  if (_state == State::initial || _state == State::Canceling) {
    StopSlideBack();
    _state = State::Dragging;
  }
}

void UIPullToUpdater::OnDrag(engine::PointerEventData& e) {
  bool clamped = e.position.y <= _dragBeginPos.y;
  if (_scrollRect)
    _scrollRect->SetMovementType(clamped ? engine::ScrollRect::MovementType::Clamped : engine::ScrollRect::MovementType::Elastic);
  if (_state != State::Dragging) return;
  engine::RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  if (clamped && content && content->localPosition().y <= 10) {
    SetIndicatorY(std::max(fromPosY - (_dragBeginPos.y - e.position.y), limitPosY));
  } else {
    _dragBeginPos = e.position;
  }
}

void UIPullToUpdater::OnEndDrag(engine::PointerEventData& e) {
  if (_scrollRect) _scrollRect->SetMovementType(engine::ScrollRect::MovementType::Elastic);
  if (_state != State::Dragging) return;
  float pulled = _dragBeginPos.y - e.position.y;
  float threshold = fromPosY - toPosY;
  if (pulled < threshold) {
    SlideBack();
    return;
  }
  engine::Debug::LogWarning("[UIPullToUpdater] pulled " + std::to_string(pulled));
  engine::Debug::LogWarning("[UIPullToUpdater] threshold " + std::to_string(threshold));
  engine::Debug::LogWarning("[UIPullToUpdater] start " + std::to_string(_dragBeginPos.y) + " pointer " +
                            std::to_string(e.position.y) + " from " + std::to_string(fromPosY) + " to " + std::to_string(toPosY));
  StartUpdate();
}

void UIPullToUpdater::StartUpdate() {
  if (!_delegate) {
    SlideBack();
    return;
  }
  if (_targetRect) moveTween_ = tw::AnchorPosY(_targetRect.get(), toPosY, 0.28f);
  _state = State::Updating;
  _delegate->Update(this);
}

void UIPullToUpdater::EndUpdate() {
  engine::Ref<UIPullToUpdater> self(this);
  if (!_targetRect) {
    _state = State::initial;
    return;
  }
  moveTween_ = tw::AnchorPosY(_targetRect.get(), fromPosY, 0.28f).OnComplete([self] {
    if (self) self->_state = State::initial;
  });
}

void UIPullToUpdater::SlideBack() {
  StopSlideBack();
  engine::Ref<UIPullToUpdater> self(this);
  if (_targetRect)
    _cancelTween = tw::AnchorPosY(_targetRect.get(), fromPosY, 0.28f).OnComplete([self] {
      if (self) self->_state = State::initial;
    });
  _state = State::Canceling;
}

void UIPullToUpdater::StopSlideBack() {
  if (!_cancelTween) return;
  _cancelTween.Kill(false);
  _cancelTween = {};
  SetIndicatorY(fromPosY);
}

}  // namespace Ludra
