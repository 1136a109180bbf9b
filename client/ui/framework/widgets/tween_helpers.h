#pragma once
// Shared pieces of UI motion: the tween factory (safe kill, blinks, floating motions), the
// blink and float behaviours, canvas-group helpers and a per-frame alpha fader.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/rx/rx.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Ludra {

using GraphicList = std::vector<engine::Ref<engine::Graphic>>;

struct TweenSequenceFactory {
  // Kills without completing; nothing for an empty handle.
  static void KillSafe(const engine::tween::Tween& t) {
    if (t) t.Kill(false);
  }
  static void KillSafe(const engine::tween::Sequence& s) {
    if (s) s.Kill(false);
  }
  // Endless alpha blink 1 -> 0.4 -> 1 (1 s each way, in/out cubic) of the graphics of the list;
  // the list is read at every step, so graphics added later blink too. It must outlive the
  // sequence (its owner kills the sequence first).
  static engine::tween::Sequence CreateBlinkSequence(const GraphicList* graphics);
  // The same with in/out quart.
  static engine::tween::Sequence CreateGachaAppealTextBlinkSequence(const GraphicList* graphics);
  // Endless back-and-forth local move to endPos, 0.75 s each way (out-quad).
  static engine::tween::Tween CreateFluffySequence(engine::Transform* t, engine::Vector3 endPos);
  // The same, 0.55 s each way.
  static engine::tween::Tween CreateMyPageArrowFluffySequence(engine::Transform* t, engine::Vector3 endPos);
};

enum class BlinkType : int32_t { Normal = 0, GachaAppealText = 1 };

class LudraBlink : public engine::MonoBehaviour {
 public:
  LudraBlink() = default;
  LudraBlink(const LudraBlink& o)
      : engine::MonoBehaviour(o), _blinkType(o._blinkType), _graphic(o._graphic), _graphics(o._graphics),
        _playOnStart(o._playOnStart) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_graphic);
    map.Remap(_graphics);
  }
  void Awake() override;
  void Start() override;
  void OnDestroy() override { CleartBlink(); }
  void StartBlink();
  void CleartBlink();
  const engine::tween::Sequence& CurrentSequence() const { return _sequence; }

  BlinkType _blinkType = BlinkType::Normal;
  engine::Ref<engine::Graphic> _graphic;
  GraphicList _graphics;
  bool _playOnStart = true;

 private:
  engine::tween::Sequence _sequence;
};

enum class FluffyType : int32_t { Normal = 0, MyPageArrow = 1 };

class LudraFluffy : public Zel::Common::MonoBase {
 public:
  LudraFluffy() = default;
  LudraFluffy(const LudraFluffy& o)
      : MonoBase(o), _fluffyType(o._fluffyType), _transform(o._transform), _playOnStart(o._playOnStart),
        _animationOffsetX(o._animationOffsetX), _animationOffsetY(o._animationOffsetY) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_transform); }
  void StartFluffy();
  void OnDestroy() override { TweenSequenceFactory::KillSafe(_sequence); }

  FluffyType _fluffyType = FluffyType::Normal;
  engine::Ref<engine::Transform> _transform;
  bool _playOnStart = true;
  float _animationOffsetX = 0, _animationOffsetY = 0;

 protected:
  void OnStart() override {
    if (_playOnStart) StartFluffy();
  }

 private:
  engine::tween::Tween _sequence;
};

struct CanvasGroupUtility {
  // Alpha 1 and rays blocked, or alpha 0 and rays passed through.
  static void SetCanvasGroupActive(engine::CanvasGroup* group, bool isActive);
  static void SetCanvasGroupAlphaActive(engine::CanvasGroup* group, bool isActive);
  // Exactly alpha 1.
  static bool IsCanvasGroupActive(const engine::CanvasGroup* group);
  static engine::Canvas* GetCanvas(const engine::GameObject* obj);
  static engine::Vector2 GetCanvasSize(const engine::GameObject* obj);
  // Alpha to 0, the middle callback, alpha to 1, the final callback (FadeOut: to 1, then 0).
  static engine::tween::Sequence FadeIn(engine::CanvasGroup* group, float canvasFadeTime, std::function<void()> appendCallback,
                                        std::function<void()> onComplete);
  static engine::tween::Sequence FadeOut(engine::CanvasGroup* group, float canvasFadeTime, std::function<void()> appendCallback,
                                         std::function<void()> onComplete);
};

// Fades one graphic's alpha frame by frame, driven by a behaviour's updates.
class GraphicAlphaFader {
 public:
  GraphicAlphaFader(engine::MonoBehaviour* mono, engine::Graphic* graphic);
  void SetAlphaFade(float alpha, float time);
  void UpdateColor();

 private:
  struct State;
  static void Apply(State& s);
  struct State {
    engine::Ref<engine::Graphic> graphic;
    float time = 0;
    engine::Color afterColor, beforeColor;
    float updateTime = 0;
  };
  engine::Ref<engine::MonoBehaviour> _mono;
  std::shared_ptr<State> s_;
};

}  // namespace Ludra
