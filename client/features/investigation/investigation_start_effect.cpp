/*
 * Plays the effect shown when a party sets out, and slides one character's image in for the
 * smaller view. StartEffect hides what is showing and starts MotionEnumerator, which shows the
 * images, waits for the animator's end state, hides them again and only then calls back.
 * ImagePaths serves both LoadAsset and the display, so the keys downloaded are the keys shown for
 * the same variation ids. The smaller view needs Setup before StartAnimation: Setup moves the
 * image aside and stores the end action that the slide finishes with.
 */
#include "client/features/investigation/investigation_start_effect.h"

#include "client/data/master/tables/unit_master.h"
#include "client/features/investigation/investigation_detail_view.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/log.h"
#include "engine/game_object.h"

namespace Ludra {

std::vector<std::string> InvestigationStartEffect::ImagePaths(const std::vector<int32_t>& variationIds) {
  std::vector<std::string> paths;
  // The size is chosen once for the whole party: two ids both get the full image, three all get
  // the medium one.
  const bool medium = variationIds.size() > 2;
  for (int32_t id : variationIds)
    paths.push_back(medium ? ResourcePathUtility::GetCharacterImageM(id) : ResourcePathUtility::GetCharacterImage(id));
  return paths;
}

engine::Steps InvestigationStartEffect::LoadAsset(std::vector<int32_t> variationIds) {
  engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(ImagePaths(variationIds), nullptr);
  co_yield download;
}

void InvestigationStartEffect::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_animator);
  map.Remap(_root);
  for (auto& g : _placeRoots) map.Remap(g);
  for (auto& i : _characterImages) map.Remap(i);
  for (auto& i : _shadowImages) map.Remap(i);
}

// Hides all the places, not just those of the last party, so nothing has to remember how many were
// shown.
void InvestigationStartEffect::EndAnimation() {
  if (engine::GameObject* r = _root.get()) r->SetActive(false);
  for (auto& g : _placeRoots)
    if (engine::GameObject* p = g.get()) p->SetActive(false);
}

void InvestigationStartEffect::StartAniamtion(const std::vector<int32_t>& variationIds) {
  if (engine::GameObject* r = _root.get()) r->SetActive(true);
  // From its first state each time: the animator keeps its place while the root is hidden.
  if (engine::Animator* a = _animator.get()) a->Rebind();
  loaded_ = ImagePaths(variationIds);
  // More characters than places: the rest are not shown.
  for (size_t i = 0; i < loaded_.size() && i < _placeRoots.size(); ++i) {
    if (engine::GameObject* p = _placeRoots[i].get()) p->SetActive(true);
    // Places, character images and shadow images are matched by index. A shorter image list or an
    // empty entry leaves that part unloaded while its place still shows.
    if (i < _characterImages.size() && _characterImages[i]) _characterImages[i]->LoadAsset(loaded_[i]);
    if (i < _shadowImages.size() && _shadowImages[i]) _shadowImages[i]->LoadAsset(loaded_[i]);
  }
  // A static function captures nothing, so the waiting coroutine holds no reference to this call's
  // locals.
  struct Sound {
    static engine::Steps Play() {
      co_yield engine::WaitForSeconds{InvestigationConst::PlaySeWaitTimeStartEffect};
      if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::MaterialAbsorption);
    }
  };
  StartCoroutine(Sound::Play());
}

engine::Steps InvestigationStartEffect::MotionEnumerator(std::vector<int32_t> variationIds, std::function<void()> onComplete) {
  StartAniamtion(variationIds);
  // Both conditions are needed: another state could also reach a normalized time of 1. With an end
  // state of 0.5 s, 0.2 s played gives 0.4 and the wait goes on.
  engine::WaitUntil played{[this] {
    engine::Animator* a = _animator.get();
    if (!a) return true;  // nothing to wait for
    const auto state = a->GetCurrentAnimatorStateInfo(0);
    return state.IsName(_endStateName) && state.normalizedTime >= 1.f;
  }};
  co_yield played;
  // Hidden before the callback, so a callback that starts the effect again does not have its new
  // run hidden.
  EndAnimation();
  if (onComplete) onComplete();
}

void InvestigationStartEffect::StartEffect(std::vector<int32_t> variationIds, std::function<void()> onComplete) {
  // Clears the places of an earlier, larger party: after three characters, a start with one must
  // not leave places two and three showing.
  EndAnimation();
  StartCoroutine(MotionEnumerator(std::move(variationIds), std::move(onComplete)));
}

void InvestigationStartEffectView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_stillImage);
}

void InvestigationStartEffectView::Setup(int32_t unitId, std::function<void()> endAction) {
  gameObject()->SetActive(false);
  auto unit = MasterUnitAccessor::GetUnit(unitId);
  // An unknown unit gives an empty key; no image is loaded then, though the image is still moved
  // aside.
  StillImageKey = unit ? ResourcePathUtility::GetCharacterImageM(unit->variation_id) : std::string();
  if (LudraImageCustom* image = _stillImage.get()) {
    if (!StillImageKey.empty()) image->LoadAsset(StillImageKey);
    engine::RectTransform* rect = image->rectTransform();
    // Places the image one width to the right: at x 0 with a width of 300 it starts from 300. The
    // height is kept.
    rect->SetAnchoredPosition({rect->anchoredPosition().x + rect->sizeDelta().x, rect->anchoredPosition().y});
  }
  // A null action leaves the one from an earlier Setup in place.
  if (endAction) endAction_ = std::move(endAction);
}

void InvestigationStartEffectView::StartAnimation() {
  gameObject()->SetActive(true);
  LudraImageCustom* image = _stillImage.get();
  if (!image) {
    // Nothing to slide: said, and the caller goes on rather than waiting for a slide that never ends.
    engine::Debug::LogError("InvestigationStartEffectView " + gameObject()->name() + ": no still image");
    if (endAction_) endAction_();
    return;
  }
  // The tween's callbacks run over later frames, so they hold references that are tested on each
  // use instead of raw pointers.
  engine::Ref<engine::RectTransform> rect(image->rectTransform());
  engine::Ref<InvestigationStartEffectView> self = this;
  slide_ = engine::tween::To([rect]() -> float { return rect ? rect->anchoredPosition().x : 0.f; },
                             [rect](float x) {
                               if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
                             },
                             0.f, _slideDuration)
               .SetEase(_ease)
               .OnComplete([self] {
                 if (InvestigationStartEffectView* v = self.get(); v && v->endAction_) v->endAction_();
               });
}

}  // namespace Ludra
