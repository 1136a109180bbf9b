/*
 * Fades in a countdown to a server-clock time, rewrites it once a frame, then fades it out and
 * calls a listener. The presenter holds one countdown coroutine at a time, and a new start stops
 * the one before it. An early stop cuts that coroutine, clears the text, starts its own fade-out
 * and calls the listener if asked to.
 */
#include "client/battle/hud/command/in_game_command_time_limit.h"

#include <string>

#include "client/core/native/server_time_utility.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

void InGameCommandTimeLimitView::SetTimeText(const std::string& text) {
  if (timeText) timeText->SetText(text);
}

void InGameCommandTimeLimitView::SetTextColor(const engine::Color& color) {
  if (timeText) timeText->SetColor(color);
}

engine::Steps InGameCommandTimeLimitView::FadeEnumerator(bool fadeIn, float duration) {
  if (!canvasGroup) co_return;
  const float alpha = fadeIn ? 1.0f : 0.0f;
  if (duration <= 0) {
    canvasGroup->SetAlpha(alpha);
    co_return;
  }
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(canvasGroup, alpha, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

void InGameCommandTimeLimitPresenter::Initialize() {
  Model = std::make_shared<InGameCommandTimeLimitModel>();
  // Hidden directly, because StopCountDown below returns at once when no countdown has been
  // started.
  if (view && view->canvasGroup) view->canvasGroup->SetAlpha(0);
  StopCountDown(false);
}

void InGameCommandTimeLimitPresenter::StartCountDown(int32_t targetTime, std::function<void()> timeOut) {
  if (countDownCoroutine.IsRunning()) StopCoroutine(countDownCoroutine);
  started = true;
  countDownCoroutine = StartCoroutine(CountDownEnumerator(targetTime, std::move(timeOut)));
}

void InGameCommandTimeLimitPresenter::StopCountDown(bool callListener) {
  if (!started) return;
  if (countDownCoroutine.IsRunning()) StopCoroutine(countDownCoroutine);
  countDownCoroutine = {};
  started = false;
  view->SetTimeText("");
  StartCoroutine(view->FadeEnumerator(false, FadeDuration));
  if (callListener) {
    // Moved out and cleared before the call, so it runs once and a listener that starts a new
    // countdown does not lose the new callback.
    auto listener = std::move(timeLimitListener);
    timeLimitListener = nullptr;
    if (listener) listener();
  }
}

engine::Steps InGameCommandTimeLimitPresenter::CountDownEnumerator(int32_t targetTime, std::function<void()> timeOut) {
  timeLimitListener = std::move(timeOut);
  engine::Steps in = view->FadeEnumerator(true, FadeDuration);
  co_yield in;
  for (int32_t now = ServerTimeUtility::GetCurrentUnixTime(); now < targetTime; now = ServerTimeUtility::GetCurrentUnixTime()) {
    // The last second shows 0: with a target of 100, a clock of 90 gives 9 and 99 gives 0. Red
    // begins at 5, here when the clock reaches 94.
    const int32_t left = targetTime - now - 1;
    view->SetTextColor(left > RedSeconds ? LightTextColor : RedColor);
    view->SetTimeText(std::to_string(left));
    co_yield engine::NextFrame{};
  }
  engine::Steps out = view->FadeEnumerator(false, FadeDuration);
  co_yield out;
  view->SetTimeText("");
  auto listener = std::move(timeLimitListener);
  timeLimitListener = nullptr;
  if (listener) listener();
}

}  // namespace Ludra
