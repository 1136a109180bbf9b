/*
 * Shows a short particle burst where the screen is pressed, using a pool of copies of one
 * template. OnInitialize fills the pool with inactive copies. On a press, Update takes an inactive
 * copy, places it before the effect camera and plays it, and a coroutine deactivates it once its
 * particles have died. The active flag therefore doubles as the mark that a copy is in use. The
 * scale follows display height and dpi and is worked out again when the screen width changes.
 */
#include "client/ui/framework/widgets/tap_slide_effect.h"

#include <sstream>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

struct InitialDisplay {
  int32_t systemHeight = 0;
  bool recorded = false;
};
InitialDisplay& initialDisplay() {
  static engine::RunResetValue<InitialDisplay> d;
  return *d;
}

// Walks the whole subtree because a camera culls each object by its own layer, not by its
// parent's.
void SetLayerRecursively(engine::GameObject* g, int layer) {
  if (g->layer() != layer) g->SetLayer(layer);
  for (engine::Transform* child : g->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

// The primary pointer: the first finger when one is down, else the left mouse button.
struct Pointer {
  bool held = false;
  bool down = false;
  engine::Vector3 position;
};
// While a finger is reported the mouse is not read at all. A touch that has just begun is both
// down and held; one that has ended or been cancelled is neither.
Pointer ReadPrimaryPointer() {
  Pointer p;
  if (engine::Input::touchCount() > 0) {
    engine::Touch t = engine::Input::GetTouch(0);
    p.down = t.phase == engine::TouchPhase::Began;
    p.held = t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled;
    p.position = {t.position.x, t.position.y, 0};
    return p;
  }
  p.down = engine::Input::GetMouseButtonDown(0);
  p.held = engine::Input::GetMouseButton(0);
  p.position = engine::Input::mousePosition();
  return p;
}

}  // namespace

// The first call fixes the height, and later calls return that value even if the display has
// changed since. A separate flag marks the reading as taken, so a first height of 0 is kept too.
int32_t TapSlideEffect::InitialDisplaySystemHeight() {
  InitialDisplay& d = initialDisplay();
  if (!d.recorded) {
    d.recorded = true;
    d.systemHeight = engine::Display::main().systemHeight;
  }
  return d.systemHeight;
}

void TapSlideEffect::OnInitialize() {
  if (engine::GameObject* prefab = _tapEffectPrefab.get()) {
    SetLayerRecursively(prefab, kTapEffectLayer);
  } else {
    engine::Debug::LogError("GameObject is null.");
  }
  _screenWidth = static_cast<float>(engine::Screen::width());
  _effectScreenSize = EffectDisplayOnScreenInch;
  (void)InitialDisplaySystemHeight();
  // Without a template _created stays false, which makes Update return at once.
  if (!_tapEffectPrefab) return;

  const engine::Vector3 scale = GetEffectScale();
  const int frontLayer = engine::SortingLayer::NameToID("Front");
  for (EffectInstance& e : _tapEffects) {
    engine::GameObject* g = engine::Instantiate(_tapEffectPrefab.get(), transform());
    // A template's copy is built afresh by its factory, so the layer is set on the copy too.
    SetLayerRecursively(g, kTapEffectLayer);
    g->transform()->SetLocalScale(scale);
    g->SetActive(false);
    e._instance = g;
    // The copy is already inactive here, so the search has to include inactive objects.
    for (engine::ParticleSystem* ps : g->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      e._particles.emplace_back(ps);
      if (auto* r = ps->GetComponent<engine::ParticleSystemRenderer>()) {
        r->sortingLayerID = frontLayer;
        r->sortingOrder = 20;
      }
    }
  }
  _created = true;
}

engine::Vector3 TapSlideEffect::GetEffectScale() const {
  float ratio = 1.0f;
  const engine::Display display = engine::Display::main();
  const int32_t initialHeight = InitialDisplaySystemHeight();
  // The ratio stays 1 if one of the heights is unknown. With a rendering height of 1080 and a
  // first system height of 2160 it is 0.5.
  if (display.renderingHeight != 0 && display.systemHeight != 0 && initialHeight != 0)
    ratio = static_cast<float>(display.renderingHeight) / static_cast<float>(initialHeight);
  float dpi = engine::Screen::dpi();
  if (dpi == 0) dpi = ScreenDefaultDpi;
  float inch = 0;
  if (engine::Camera* cam = _tapSlideEffectCamera.get()) {
    // Measures how long dpi pixels, one inch of screen, are in world units at depth 10. Without a
    // camera the inch stays 0, and so does the scale.
    const engine::Vector3 a = cam->ScreenToWorldPoint({0, 0, 10});
    const engine::Vector3 b = cam->ScreenToWorldPoint({dpi, 0, 10});
    inch = (b - a).magnitude();
  }
  const float s = ratio * _effectScreenSize * inch * 0.41666666f;
  return {s, s, s};
}

void TapSlideEffect::ResizeEffect(const engine::Vector3& scale) {
  for (EffectInstance& e : _tapEffects)
    if (engine::GameObject* g = e._instance.get()) g->transform()->SetLocalScale(scale);
}

engine::Vector3 TapSlideEffect::GetTapPosition(const engine::Vector3& screenPosition) const {
  engine::Camera* cam = _tapSlideEffectCamera.get();
  if (!cam) return {};
  const engine::Vector3 world = cam->ScreenToWorldPoint(screenPosition);
  // Pointer positions carry a z of 0, so the point is pushed 10 units forward, the distance at
  // which GetEffectScale measures an inch.
  return world + cam->transform()->forward() * 10.0f;
}

TapSlideEffect::EffectInstance* TapSlideEffect::GetValidTapEffect() {
  for (EffectInstance& e : _tapEffects)
    if (engine::GameObject* g = e._instance.get(); g && !g->activeSelf()) return &e;
  return nullptr;
}

void TapSlideEffect::StartTapEffectAnimation(const engine::Vector3& screenPosition) {
  EffectInstance* e = GetValidTapEffect();
  // When every copy is playing the press shows nothing, and no running effect is cut short.
  if (!e) return;
  StartTapEffectAnimation(e, GetTapPosition(screenPosition));
}

void TapSlideEffect::StartTapEffectAnimation(EffectInstance* instance, const engine::Vector3& worldPosition) {
  if (!instance) return;
  engine::GameObject* g = instance->_instance.get();
  if (!g) return;
  // Activation comes before Play because particles on an inactive object do not run; it also takes
  // the copy out of the free ones.
  g->SetActive(true);
  g->transform()->SetPosition(worldPosition);
  for (auto& ps : instance->_particles)
    if (engine::ParticleSystem* p = ps.get()) {
      // Simulating zero seconds with a restart rewinds the system but leaves it paused, so Play
      // has to follow.
      p->Simulate(0, true, true);
      p->Play();
    }
  engine::Ref<engine::GameObject> target = g;
  std::vector<engine::Ref<engine::ParticleSystem>> particles = instance->_particles;
  // The lambda captures nothing and takes its data as parameters, because those are copied into
  // the coroutine's frame. Captures would live in the temporary closure, which is gone by the time
  // the coroutine resumes.
  StartCoroutine(
      [](engine::Ref<engine::GameObject> target, std::vector<engine::Ref<engine::ParticleSystem>> particles) -> engine::Steps {
        // The wait ends as soon as one system is dead or destroyed, so with several systems the
        // shortest-lived one decides when the copy is freed.
        engine::WaitWhile allAlive{[particles] {
          for (const auto& ps : particles) {
            const engine::ParticleSystem* p = ps.get();
            if (!p || !p->IsAlive()) return false;
          }
          return true;
        }};
        co_yield allAlive;
        // The copy may have been destroyed during the wait, so the reference is checked again.
        if (engine::GameObject* obj = target.get()) obj->SetActive(false);
      }(target, std::move(particles)));
}

int32_t TapSlideEffect::PlayingCount() const {
  int32_t n = 0;
  for (const EffectInstance& e : _tapEffects)
    if (const engine::GameObject* g = e._instance.get(); g && g->activeSelf()) ++n;
  return n;
}

std::string TapSlideEffect::DumpState() const {
  int32_t pooled = 0;
  for (const EffectInstance& e : _tapEffects)
    if (e._instance) ++pooled;
  std::ostringstream o;
  o << "TapSlideEffect(pool=" << pooled << " playing=" << PlayingCount() << ")";
  return o.str();
}

void TapSlideEffect::Update() {
  if (!_created) return;
  const float width = static_cast<float>(engine::Screen::width());
  // Only a change of width triggers a resize; a change in height or dpi alone does not.
  if (width != _screenWidth) {
    ResizeEffect(GetEffectScale());
    _screenWidth = width;
  }
  const Pointer p = ReadPrimaryPointer();
  if (p.held) {
    _isSlideEffectActive = true;
  } else {
    _isSlideEffectActive = false;
    // A press reported in a frame where the button is no longer held still gets its effect.
    if (!p.down) return;
  }
  if (p.down) StartTapEffectAnimation(p.position);
}

void TapSlideEffect::OnDestroy() {
  for (EffectInstance& e : _tapEffects) {
    if (engine::GameObject* g = e._instance.get()) engine::Object::Destroy(g);
    // Emptying the entry also drops its particle references, so the pool keeps nothing of the
    // destroyed copy.
    e = EffectInstance{};
  }
  _created = false;
  Zel_SingletonBehaviour<TapSlideEffect>::OnDestroy();
}

void RegisterTapSlideEffectTemplates() {
  // One short burst: eight particles living 0.5 s, no continuous emission.
  engine::Templates::Register(TapSlideEffect::kEffectPrefabPath, [] {
    engine::GameObject* root = engine::GameObject::Create("TapEffect");
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 0.5f;
    // A looping system would stay alive, and its copy would never return to the pool.
    ps->main.loop = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.5f);
    ps->main.startSpeed = engine::MinMaxCurve(1.0f);
    // Activating a copy must not start it; StartTapEffectAnimation rewinds and plays it
    // explicitly.
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {engine::ParticleBurst{0, 8, 1, 0.01f}};
    root->AddComponent<engine::ParticleSystemRenderer>();
    return root;
  });
  engine::Templates::Register(TapSlideEffect::kPrefabPath, [] {
    engine::GameObject* root = engine::GameObject::Create(TapSlideEffect::kPrefabPath);
    engine::GameObject* cam = engine::GameObject::Create("TapSlideEffectCamera", root->transform());
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->depth = 100;
    // This camera draws the effect layer alone, which is why each copy is moved to that layer with
    // all its children.
    camera->cullingMask = 1 << TapSlideEffect::kTapEffectLayer;
    auto* effect = root->AddComponent<TapSlideEffect>();
    effect->_tapSlideEffectCamera = camera;
    // Looked up when this factory runs, so the effect template must be registered by then.
    effect->_tapEffectPrefab = engine::Resources::LoadTemplate(TapSlideEffect::kEffectPrefabPath);
    return root;
  });
}

}  // namespace Ludra
