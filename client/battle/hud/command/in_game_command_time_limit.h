#pragma once
// The seconds left to choose commands in a co-op battle. It counts down to a Unix time on the
// server-adjusted clock; the end of the time itself is announced by the server, so the countdown
// only shows it.
#include <cstdint>
#include <functional>
#include <memory>

#include "client/core/app/mono_base.h"
#include "engine/math.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
}

namespace Ludra {

class LudraTextMeshProText;

class InGameCommandTimeLimitModel {};

class InGameCommandTimeLimitView : public Zel::Common::MonoBase {
 public:
  void SetTimeText(const std::string& text);
  void SetTextColor(const engine::Color& color);
  engine::Steps FadeEnumerator(bool fadeIn, float duration);

  engine::CanvasGroup* canvasGroup = nullptr;
  LudraTextMeshProText* timeText = nullptr;
};

class InGameCommandTimeLimitPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr float FadeDuration = 0.2f;
  // The palette's light text colour and its red (8-bit 240, 237, 232 and 249, 55, 91).
  static constexpr engine::Color LightTextColor{240 / 255.0f, 237 / 255.0f, 232 / 255.0f, 1.0f};
  static constexpr engine::Color RedColor{249 / 255.0f, 55 / 255.0f, 91 / 255.0f, 1.0f};
  static constexpr int32_t RedSeconds = 5;

  void Initialize();
  void StartCountDown(int32_t targetTime, std::function<void()> timeOut = nullptr);
  void StopCountDown(bool callListener);
  engine::Steps CountDownEnumerator(int32_t targetTime, std::function<void()> timeOut);
  bool IsCounting() const { return countDownCoroutine.IsRunning(); }

  InGameCommandTimeLimitView* view = nullptr;
  std::shared_ptr<InGameCommandTimeLimitModel> Model;

 private:
  engine::Coroutine countDownCoroutine;
  bool started = false;
  std::function<void()> timeLimitListener;
};

}  // namespace Ludra
