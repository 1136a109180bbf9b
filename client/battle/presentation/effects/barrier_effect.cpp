/*
 * Plays a unit's barrier effect in coroutines and keeps it in step with the unit's statuses. An
 * update hands the statuses to the model; when the barrier type differs, the model's subscription
 * starts a change on the view, which takes down the old barrier, plays start, loop and end in turn
 * and then records the type. The update waits on a shared flag that the change clears at its end,
 * then shows the loop again. The first subscription delivers the current type at once, and that
 * change loads the templates.
 */
#include "client/battle/presentation/effects/barrier_effect.h"

#include "client/characters3d/effects/character3d_effect_const.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/core/log/debug_log.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::DebugLog;
using AdvantageType = SkillEnum::AdvantageType;

namespace {

constexpr AdvantageType kLoadOrder[3] = {AdvantageType::NoEffectPhysics, AdvantageType::NoEffectMagic,
                                         AdvantageType::NoEffectAbnormal};

// A null object or one without a controller counts as zero seconds, so a caller can wait on the
// result without a check of its own.
float DurationOf(engine::GameObject* effect) {
  auto* controller = effect ? effect->GetComponent<EffectController>() : nullptr;
  return controller ? controller->Duration() : 0.0f;
}

// The start and end instances pass true and are destroyed when their duration has run; the loop
// passes false because it has to outlive its playing.
void PlayOnce(engine::GameObject* effect, bool isLifeDelete) {
  if (auto* controller = effect ? effect->GetComponent<EffectController>() : nullptr) controller->PlayEffect(isLifeDelete);
}

}  // namespace

// ---- view ----

std::string BarrierEffectView::TemplatePath(AdvantageType type, Size size, State state) {
  const int s = static_cast<int>(size);
  int32_t id = 0;
  switch (type) {
    case AdvantageType::NoEffectPhysics: id = Character3dEffectConst::BarrierNoEffectPhysicsStartId[s]; break;
    case AdvantageType::NoEffectMagic: id = Character3dEffectConst::BarrierNoEffectMagicStartId[s]; break;
    case AdvantageType::NoEffectAbnormal: id = Character3dEffectConst::BarrierNoEffectAbnormalStartId[s]; break;
    default: return std::string();
  }
  // S gives the variations 10, 11 and 12 for start, loop and end; M gives 20, 21 and 22.
  return ResourcePathUtility::Get3dNormalEffectPath(id, 10 + 10 * s + static_cast<int>(state));
}

// The three sets are created together before the first request goes out, so this is already true
// while the templates are still arriving. IsLoading tells the two situations apart.
bool BarrierEffectView::IsAlreadyLoaded() const {
  return _noEffectPhysicsTemplates.has_value() || _noEffectMagicTemplates.has_value() || _noEffectAbnormalTemplates.has_value();
}

// Null means the type is not one of the three kinds; an empty optional means its set has not been
// created or was dropped. Callers test both before they index.
const std::optional<BarrierEffectView::TemplateArray>* BarrierEffectView::TemplatesOf(AdvantageType type) const {
  switch (type) {
    case AdvantageType::NoEffectAbnormal: return &_noEffectAbnormalTemplates;
    case AdvantageType::NoEffectMagic: return &_noEffectMagicTemplates;
    case AdvantageType::NoEffectPhysics: return &_noEffectPhysicsTemplates;
    default: return nullptr;
  }
}

// Requests one template at a time and waits for its answer before the next. The kinds change
// fastest, then the states, then the sizes, so the abnormal end effect of size M comes last.
engine::Steps BarrierEffectView::LoadTemplatesEnumerator() {
  if (IsAlreadyLoaded()) co_return;
  // Created before the first wait, so that the slots exist when an answer arrives and a second
  // call returns at once instead of loading again.
  _noEffectPhysicsTemplates.emplace();
  _noEffectMagicTemplates.emplace();
  _noEffectAbnormalTemplates.emplace();
  _isLoading = true;
  engine::Ref<BarrierEffectView> self(this);
  for (int size = 0; size < Character3dEffectConst::BarrierSizeNum; ++size) {
    for (int state = 0; state < Character3dEffectConst::BarrierEffectStateNum; ++state) {
      for (AdvantageType type : kLoadOrder) {
        // A load that fails answers null: it counts as delivered, so one missing asset does not
        // hold every later change of the barrier; the change that needs it reports NullError.
        auto delivered = std::make_shared<bool>(false);
        // The callback can run after this coroutine was stopped or the view destroyed. It
        // therefore shares ownership of the flag and reaches the view through a Ref, and it stores
        // nothing if the set was dropped meanwhile.
        Zel::ResourceControl::ResourceLoadUtility::LoadTemplateAsset(
            TemplatePath(type, static_cast<Size>(size), static_cast<State>(state)), gameObject(),
            [self, delivered, type, size, state](engine::GameObject* asset) {
              *delivered = true;
              if (!self) return;
              auto* set = const_cast<std::optional<TemplateArray>*>(self->TemplatesOf(type));
              if (set && set->has_value()) (**set)[size][state] = asset;
            });
        engine::WaitUntil wait{[delivered] { return *delivered; }};
        co_yield wait;
      }
    }
  }
  _isLoading = false;
}

// Runs one whole change: load if needed, take down the old barrier, then play the new one. The
// type is written last, so CurrentBarrierType names the previous barrier for as long as the new
// one plays, and the error exits leave it as it was.
engine::Steps BarrierEffectView::ChangeBarrierViewEnumerator(AdvantageType type, engine::Vector3 position,
                                                             engine::Quaternion rotation) {
  if (!IsAlreadyLoaded()) {
    engine::Steps load = LoadTemplatesEnumerator();
    co_yield load;
  }
  if (_currentBarrierType != AdvantageType::None) {
    engine::Steps disappear = DissaperBarrierEnumerator();
    co_yield disappear;
  }
  // With nothing to play, the change ends here. If the old end effect has already played, there
  // was no wait on the way, and the change finishes inside the call that started it.
  if (type == AdvantageType::None) {
    _currentBarrierType = AdvantageType::None;
    co_return;
  }
  const std::optional<TemplateArray>* set = TemplatesOf(type);
  if (!set || !set->has_value()) {
    DebugLog::LogError(std::string(kMissingTemplateArray) + std::to_string(static_cast<int>(type)));
    co_return;
  }
  const auto& row = (**set)[static_cast<int>(_useSize)];
  engine::GameObject* startTemplate = row[static_cast<int>(State::Start)].get();
  engine::GameObject* loopTemplate = row[static_cast<int>(State::Loop)].get();
  engine::GameObject* endTemplate = row[static_cast<int>(State::End)].get();
  // All three states are needed before anything is created, so a set with one null slot shows no
  // part of its barrier.
  if (!startTemplate || !loopTemplate || !endTemplate) {
    DebugLog::LogError(kNullError);
    co_return;
  }
  // Read from the template because CreateEffectInstance keeps no reference to the start instance,
  // which destroys itself.
  const float startDuration = DurationOf(startTemplate);
  CreateEffectInstance(startTemplate, loopTemplate, endTemplate, position, rotation);
  co_yield engine::WaitForSeconds{startDuration};
  // Fetched again after the wait, since a change started meanwhile may have destroyed or replaced
  // the instance.
  if (engine::GameObject* loop = _barrierLoopObject.get()) {
    loop->SetActive(true);
    PlayOnce(loop, false);
    // The loop shows for a fixed second, whatever its own duration, and is then switched off so
    // that the end effect plays alone. The presenter's update switches the same instance on again
    // afterwards.
    co_yield engine::WaitForSeconds{1.0f};
    SetParticleInActive(_barrierLoopObject.get());
    if (engine::GameObject* end = _barrierDissaperObject.get()) {
      end->SetActive(true);
      PlayOnce(end, true);
      const float endDuration = DurationOf(end);
      // The end instance now destroys itself. Letting go of it before the wait keeps a later
      // take-down from playing it a second time.
      _barrierDissaperObject = nullptr;
      co_yield engine::WaitForSeconds{endDuration};
    }
  }
  _currentBarrierType = type;
}

// Removes the loop at once and plays the end effect only if it is still waiting unplayed. After a
// change that ran to its end the reference is null, so this finishes without a wait.
engine::Steps BarrierEffectView::DissaperBarrierEnumerator() {
  if (engine::GameObject* loop = _barrierLoopObject.get()) engine::Object::Destroy(loop);
  _barrierLoopObject = nullptr;
  if (engine::GameObject* end = _barrierDissaperObject.get()) {
    end->SetActive(true);
    _barrierDissaperObject = nullptr;
    if (end->GetComponent<EffectController>()) {
      PlayOnce(end, true);
      co_yield engine::WaitForSeconds{DurationOf(end)};
    }
  }
}

// Instances become children of the view, and their pose is set after the parenting.
engine::GameObject* BarrierEffectView::MakeInstance(engine::GameObject* original, const engine::Vector3& position,
                                                    const engine::Quaternion& rotation) {
  engine::GameObject* instance = engine::Instantiate(original, transform());
  if (instance) instance->transform()->SetPositionAndRotation(position, rotation);
  return instance;
}

// Replaces the held loop and end instances. Start plays immediately, while loop and end are made
// now but stay inactive until the change reaches them.
void BarrierEffectView::CreateEffectInstance(engine::GameObject* startTemplate, engine::GameObject* loopTemplate,
                                             engine::GameObject* endTemplate, const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
  DestroyAllBarrierInstance();
  if (engine::GameObject* start = MakeInstance(startTemplate, position, rotation)) PlayOnce(start, true);
  _barrierLoopObject = MakeInstance(loopTemplate, position, rotation);
  SetParticleInActive(_barrierLoopObject.get());
  _barrierDissaperObject = MakeInstance(endTemplate, position, rotation);
  SetParticleInActive(_barrierDissaperObject.get());
}

void BarrierEffectView::DestroyAllBarrierInstance() {
  if (engine::GameObject* loop = _barrierLoopObject.get()) engine::Object::Destroy(loop);
  if (engine::GameObject* end = _barrierDissaperObject.get()) engine::Object::Destroy(end);
  _barrierLoopObject = nullptr;
  _barrierDissaperObject = nullptr;
}

// Turning playOnAwake off keeps a later SetActive(true) from starting the particles by itself;
// they start through the controller or an explicit Play.
void BarrierEffectView::SetParticleInActive(engine::GameObject* obj) {
  if (!obj) {
    DebugLog::LogError(kMissingObject);
    return;
  }
  for (auto* particle : obj->GetComponentsInChildren<engine::ParticleSystem>(true)) particle->main.playOnAwake = false;
  obj->SetActive(false);
}

// The instance is kept, so SetLoopEffectVisible can bring it back without a new change.
void BarrierEffectView::StopBarrierEffect() {
  engine::GameObject* loop = _barrierLoopObject.get();
  if (!loop) return;
  loop->SetActive(false);
  if (auto* controller = loop->GetComponent<EffectController>()) controller->StopEffect(true);
}

void BarrierEffectView::SetLoopEffectTransform(const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (engine::GameObject* loop = _barrierLoopObject.get()) loop->transform()->SetPositionAndRotation(position, rotation);
}

void BarrierEffectView::SetLoopEffectVisible() {
  engine::GameObject* loop = _barrierLoopObject.get();
  if (!loop) return;
  loop->SetActive(true);
  // Activation alone would not start the particles, because playOnAwake was turned off when the
  // loop was created.
  for (auto* particle : loop->GetComponentsInChildren<engine::ParticleSystem>(true)) particle->Play(false);
}

void BarrierEffectView::SetLoopEffectInvisible() {
  engine::GameObject* loop = _barrierLoopObject.get();
  if (!loop) return;
  loop->SetActive(false);
  for (auto* particle : loop->GetComponentsInChildren<engine::ParticleSystem>(true)) particle->Stop(false);
}

// Hides through the controller and leaves the loop object active, unlike SetLoopEffectInvisible,
// which deactivates the object and stops its particles.
void BarrierEffectView::HydeBarrierEffect() {
  engine::GameObject* loop = _barrierLoopObject.get();
  if (auto* controller = loop ? loop->GetComponent<EffectController>() : nullptr) controller->HydeEffect();
}

void BarrierEffectView::UnhydeBarrierEffect() {
  engine::GameObject* loop = _barrierLoopObject.get();
  if (auto* controller = loop ? loop->GetComponent<EffectController>() : nullptr) controller->UnhydeEffect();
}

// Templates that finished loading survive a disable. A partly filled set is dropped, because
// IsAlreadyLoaded would otherwise take it for a complete one.
void BarrierEffectView::OnDisable() {
  if (!_isLoading) return;
  _isLoading = false;
  OnDestroy();
}

void BarrierEffectView::OnDestroy() {
  _noEffectPhysicsTemplates.reset();
  _noEffectMagicTemplates.reset();
  _noEffectAbnormalTemplates.reset();
}

// ---- presenter ----

void BarrierEffectPresenter::SetCharacter(engine::Transform* unit, std::function<bool()> isPlayDirection) {
  _unit = unit;
  _isPlayDirection = std::move(isPlayDirection);
}

void BarrierEffectPresenter::OnStart() {
  _model = std::make_unique<BarrierViewStatusModel>();
  engine::Ref<BarrierEffectPresenter> self(this);
  // Subscribing delivers the model's current type at once, so a change to None starts here and
  // sets the template loading going.
  _subscription = _model->LatestAppliedBarrierTypeObservable().Subscribe([self](const AdvantageType& type) {
    if (self) self->StartCoroutine(self->ChangeBarrierViewEnumerator(type));
  });
}

void BarrierEffectPresenter::OnDestroy() { _subscription.Dispose(); }

// If the unit is gone, the last recorded pose stays in use.
void BarrierEffectPresenter::RecordUnitTransform() {
  if (engine::Transform* unit = _unit.get()) {
    _position = unit->position();
    _rotation = unit->rotation();
  }
}

void BarrierEffectPresenter::UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>& advantageList) {
  // This stops only the waiting update. The change it set off is a coroutine of its own and plays
  // on, and the new update can wait for it.
  if (_updateBarrierViewStatusTask) StopCoroutine(_updateBarrierViewStatusTask);
  _updateBarrierViewStatusTask = StartCoroutine(UpdateBarrierViewStatusEnumerator(advantageList));
}

engine::Steps BarrierEffectPresenter::UpdateBarrierViewStatusEnumerator(std::vector<UnitStatusPtr> advantageList) {
  // An update that comes before the engine started the presenter starts it here, so that the
  // model and its subscription exist.
  if (!_model) Start();
  // Returns before the model sees the list, so the model's latest type stays as it was and no
  // change starts.
  if (_isPlayDirection && !_isPlayDirection()) {
    if (_view) _view->StopBarrierEffect();
    co_return;
  }
  // An update that comes while the templates still load (a resumed unit's first statuses)
  // waits for them; its change would otherwise find the templates missing and never show.
  while (_view && _view->IsLoading()) co_yield engine::NextFrame{};
  // Must come before the model's update, because the change reads the recorded pose as soon as it
  // starts inside that call.
  RecordUnitTransform();
  // The change the model sets off starts inside the call and may end there too (a barrier that
  // is only taken away); the flag is raised first so that such a change can clear it, and put
  // back when nothing changed.
  const bool wasWaiting = isUpdateBarrierWaiting;
  isUpdateBarrierWaiting = true;
  // Example: a second update with the same barrier while the first change plays gets false here,
  // but the flag was already true and stays true, so this update still waits for that change.
  if (!_model->UpdateBarrierViewStatus(advantageList)) isUpdateBarrierWaiting = wasWaiting;
  while (isUpdateBarrierWaiting) co_yield engine::NextFrame{};
  // The change leaves the loop inactive after its second on show; this is where it becomes
  // lasting.
  if (_model->LatestAppliedBarrierType() != AdvantageType::None && _view) _view->SetLoopEffectVisible();
}

engine::Steps BarrierEffectPresenter::ChangeBarrierViewEnumerator(AdvantageType type) {
  if (BarrierEffectView* view = _view.get()) {
    engine::Steps change = view->ChangeBarrierViewEnumerator(type, _position, _rotation);
    co_yield change;
  }
  // Cleared without a view too, and after a change that ended in an error; otherwise the update
  // would wait on the flag for good.
  isUpdateBarrierWaiting = false;
}

void BarrierEffectPresenter::StopBarrierEffect(bool isRestart) {
  // The reset publishes None, whose change destroys the loop, and it makes the same barrier count
  // as new in the next update.
  if (isRestart && _model) _model->ResetLatestAppliedBarrierType();
  if (_view) _view->StopBarrierEffect();
}

void BarrierEffectPresenter::SetBarrierVisible() {
  // The loop stands where the unit was at its last recorded pose, so the pose is taken afresh
  // before showing it.
  RecordUnitTransform();
  if (!_view) return;
  _view->SetLoopEffectTransform(_position, _rotation);
  _view->SetLoopEffectVisible();
}

void BarrierEffectPresenter::SetBarrierInvisible() {
  if (_view) _view->SetLoopEffectInvisible();
}
void BarrierEffectPresenter::HydeBarrierEffect() {
  if (_view) _view->HydeBarrierEffect();
}
void BarrierEffectPresenter::UnhydeBarrierEffect() {
  if (_view) _view->UnhydeBarrierEffect();
}

}  // namespace Ludra
