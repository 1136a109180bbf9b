/*
 * Shows, fades and hides the 2D characters and plays their motions. A show request goes to the
 * manager, which finds the character by its ids or creates an inactive one; the character is then
 * placed, activated and animated, at once if it existed and a frame later if it is new. The
 * manager's list serves the hide, layer and destroy calls, and each presenter keeps a history of
 * its motions that decides whether an equal one is played again.
 */
#include "client/ui/common/navigator/portrait_character.h"

#include <memory>

#include "engine/tween/tween.h"

namespace Ludra {
namespace {

PortraitMotionSet ToMotion(const NavigatorMotionIdSet& m) { return {m.BodyAnimId, m.EyeAnimId, m.MouthAnimId}; }

// Ends when the tween is no longer active, so a caller that yields these steps waits for the whole
// fade. Both lambdas check the reference first: if the presenter goes away during the fade, the
// getter gives 0 and the setter does nothing.
engine::Steps Fade(PortraitCharacterPresenter* p, float to, float duration) {
  engine::Ref<PortraitCharacterPresenter> self = p;
  engine::tween::Tween t = engine::tween::To([self] { return self ? self->Alpha() : 0.0f; },
                                             [self](float a) {
                                               if (self) self->SetAlpha(a);
                                             },
                                             to, duration)
                               .SetTarget(p);
  engine::WaitUntil done{[t] { return !t.IsActive(); }};
  co_yield done;
}

}  // namespace

engine::Steps PortraitCharacterPresenter::ShowEnumerator(float duration) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // A fade-in starts from transparent, as the screen it enters with does.
  SetAlpha(0);
  engine::Steps fade = Fade(this, 1.0f, duration);
  co_yield fade;
}

// Only the alpha changes: the object is still active at alpha 0, and deactivating it is left to
// the caller.
engine::Steps PortraitCharacterPresenter::HideEnumerator(float duration) {
  engine::Steps fade = Fade(this, 0.0f, duration);
  co_yield fade;
}

// The history is more than a record, since PlayAnimation compares its last entry with the next
// request.
void PortraitCharacterPresenter::PlayMotion(const PortraitMotionSet& motion) { played_.push_back(motion); }

void PortraitCharacterPresenter::PlayEndAnimation() {
  // The count goes up even when no end motion is set, so it tells how often the end was asked for,
  // not how many motions were played.
  ++endAnimations_;
  if (endMotion_) played_.push_back(*endMotion_);
}

void PortraitCharacterManagePresenter::PlayAnimation(const PortraitMotionSet& motion, bool isOverrideEqualAnimation) {
  PortraitCharacterPresenter* c = Character();
  if (!c) return;
  // Only the latest motion counts. After {3, 12, 11} the same set is skipped, but once the end
  // motion {1, 12, 11} has been added, {3, 12, 11} plays again.
  if (!isOverrideEqualAnimation && !c->PlayedMotions().empty() && c->PlayedMotions().back() == motion) return;
  c->PlayMotion(motion);
}

void PortraitCharacterManagePresenter::PlayEndAnimation() {
  if (PortraitCharacterPresenter* c = Character()) c->PlayEndAnimation();
}

void PortraitCharacterManager::SetRenderCamera(engine::Camera* camera) { camera_ = camera; }
void PortraitCharacterManager::SetLayer(int layer) {
  layer_ = layer;
  for (auto* m : Characters()) m->gameObject()->SetLayer(layer);
}

// Returns a new list without the entries whose object is gone, so callers need no null check and
// may change characters_ afterwards.
std::vector<PortraitCharacterManagePresenter*> PortraitCharacterManager::Characters() const {
  std::vector<PortraitCharacterManagePresenter*> out;
  for (const auto& c : characters_)
    if (c) out.push_back(c.get());
  return out;
}

void PortraitCharacterManager::AllHidePortraitCharacter() {
  for (auto* m : Characters()) m->gameObject()->SetActive(false);
}

void PortraitCharacterManager::DestroyAllPortraitCharacter() {
  for (auto* m : Characters()) engine::Object::Destroy(m->gameObject());
  // The list is emptied at once so that a later GetOrCreate makes a new character and does not
  // hand out a destroyed one.
  characters_.clear();
}

PortraitCharacterManagePresenter* PortraitCharacterManager::GetOrCreate(const PortraitCharacterData& data, bool& created) {
  created = false;
  for (auto* m : Characters()) {
    // Both ids must match, so another variation of the same character gets its own object. The
    // position is not compared; the caller applies it.
    const PortraitCharacterData& d = m->Character()->Data;
    if (d.CharacterId == data.CharacterId && d.VariationId == data.VariationId) return m;
  }
  created = true;
  engine::GameObject* go = engine::GameObject::Create(
      "PortraitCharacter_" + std::to_string(data.CharacterId) + "_" + std::to_string(data.VariationId), transform());
  // SetLayer reaches only the characters that exist when it is called, so a new one takes the
  // stored layer here.
  go->SetLayer(layer_);
  auto* character = go->AddComponent<PortraitCharacterPresenter>();
  character->Data = data;
  auto* manage = go->AddComponent<PortraitCharacterManagePresenter>();
  manage->SetCharacter(character);
  go->SetActive(false);
  characters_.emplace_back(manage);
  return manage;
}

void PortraitCharacterUtility::ShowPortraitCharacterAndPlayAnim(const PortraitCharacterData& characterData,
                                                                const NavigatorMotionIdSet& animData,
                                                                std::optional<PortraitMotionSet> endAnimationMotion,
                                                                std::function<void(PortraitCharacterManagePresenter*)> callback) {
  PortraitCharacterManager* manager = PortraitCharacterManager::Instance();
  if (!manager) return;
  bool created = false;
  engine::Ref<PortraitCharacterManagePresenter> manage = manager->GetOrCreate(characterData, created);
  // Everything is captured by value because, for a new character, this runs after the function has
  // returned. The character may be destroyed in between, hence the check on the reference.
  auto show = [manage, characterData, animData, endAnimationMotion, callback] {
    PortraitCharacterManagePresenter* m = manage.get();
    if (!m) return;
    PortraitCharacterPresenter* c = m->Character();
    c->Data = characterData;
    m->transform()->SetLocalPosition({characterData.Position.x, characterData.Position.y, 0});
    m->gameObject()->SetActive(true);
    m->PlayAnimation(ToMotion(animData), animData.IsOverrideEqualAnimation);
    // Without a new end motion, a reused character keeps the one it had.
    if (endAnimationMotion) c->SetEndAnimationMotion(*endAnimationMotion);
    if (callback) callback(m);
  };
  if (!created) {
    // For an existing character the callback runs before this function returns; for a new one it
    // runs later, so callers must cope with both orders.
    show();
    return;
  }
  // A new character loads its model first: it is shown a frame later.
  manager->StartCoroutine([](std::function<void()> f) -> engine::Steps {
    // The function comes in as a parameter, which the coroutine keeps in its own frame. A lambda
    // capture would be gone with the temporary lambda before the next frame.
    co_yield engine::NextFrame{};
    f();
  }(show));
}

}  // namespace Ludra
