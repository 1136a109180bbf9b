/*
 * Builds the tween sequences that slide and fade a result group in or out. The overloads without a
 * data argument fetch the tuning through Data and pass it to the ones that take it, so the motion
 * is defined in one place for each direction. Nothing is kept between calls, and the caller owns
 * the returned sequence's timing and must have placed the group at its starting x.
 */
#include "client/battle/presentation/directions/in_game_result_tween_factory.h"

#include "engine/tween/ui_tweens.h"

namespace Ludra {

const InGameResultAnimationDataScriptableObject& InGameResultTweenFactory::Data() {
  // Static, so the reference returned without a manager stays valid after the call.
  static const InGameResultAnimationDataScriptableObject defaults;
  // The manager's asset when one runs; none is made here for it.
  auto* manager = UiAnimationManager::Exist() ? UiAnimationManager::Instance() : nullptr;
  return manager ? manager->InGameResultAnimationData : defaults;
}

engine::tween::Sequence InGameResultTweenFactory::CreateInGameShowSequence(engine::Transform* transform,
                                                                           engine::CanvasGroup* group, float positionX) {
  return CreateInGameShowSequence(Data(), transform, group, positionX);
}
engine::tween::Sequence InGameResultTweenFactory::CreateInGameHideSequence(engine::Transform* transform,
                                                                           engine::CanvasGroup* group) {
  return CreateInGameHideSequence(Data(), transform, group);
}

engine::tween::Sequence InGameResultTweenFactory::CreateInGameShowSequence(const InGameResultAnimationDataScriptableObject& data,
                                                                           engine::Transform* transform,
                                                                           engine::CanvasGroup* group, float positionX) {
  engine::tween::Sequence sequence = engine::tween::Tweens::NewSequence();
  // Slide and fade are both inserted at time 0 and so start together, each with its own duration
  // and curve. A null transform or group just leaves its part out; with both null the sequence is
  // empty.
  if (transform)
    sequence = sequence.Insert(0, engine::tween::LocalMoveX(transform, positionX, data.MoveTime).SetEase(data.MoveInCurve));
  if (group) {
    // The fade starts from the first alpha, whatever the group showed before.
    engine::Ref<engine::CanvasGroup> ref(group);
    // This tween runs through a plain setter, so SetTarget is what links it to the group. The
    // setter looks the group up each time, as it may be gone before the fade ends.
    sequence = sequence.Insert(0, engine::tween::FromTo(
                                      data.FadeFirstAlpha, 1,
                                      [ref](float a) {
                                        if (auto* g = ref.get()) g->SetAlpha(a);
                                      },
                                      data.FadeTime)
                                      .SetEase(data.FadeInCurve)
                                      .SetTarget(group));
  }
  return sequence;
}

engine::tween::Sequence InGameResultTweenFactory::CreateInGameHideSequence(const InGameResultAnimationDataScriptableObject& data,
                                                                           engine::Transform* transform,
                                                                           engine::CanvasGroup* group) {
  engine::tween::Sequence sequence = engine::tween::Tweens::NewSequence();
  // The target is a fixed -1334, wherever the group stands when it leaves.
  if (transform)
    sequence =
        sequence.Insert(0, engine::tween::LocalMoveX(transform, -ReferenceScreenWidth, data.MoveTime).SetEase(data.MoveOutCurve));
  if (group) {
    engine::Ref<engine::CanvasGroup> ref(group);
    // The fade stops at the first alpha, not at 0. If that were 0.2, the group would stay faintly
    // visible, so the completion step drops it to 0.
    sequence = sequence.Insert(
        0, engine::tween::Fade(group, data.FadeFirstAlpha, data.FadeTime).SetEase(data.FadeOutCurve).OnComplete([ref] {
          if (auto* g = ref.get()) g->SetAlpha(0);
        }));
  }
  return sequence;
}

}  // namespace Ludra
