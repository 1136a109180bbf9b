/*
 * Counts collected drop items in three grades and plays a treasure effect over the icon of each
 * grade that gained something. The presenter asks the view to run the effects, waits until they
 * reach their count moment and then adds the numbers to the model, whose subscriptions write the
 * texts. Initialize() has to come first, since it hides the counter, starts loading the effects
 * and creates the model. Collections may overlap: they share the view and the model but wait
 * separately.
 */
#include "client/battle/hud/periphery/in_game_drop_item_count.h"

#include <string>

#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/rarity_color.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particles.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

namespace {

void DropCountSetText(LudraTextMeshProText* text, int32_t count) {
  if (text) text->SetText(std::to_string(count));
}

// Goes through the whole hierarchy, because setting the layer on the root object alone leaves its
// children where they were.
void DropCountSetLayer(engine::GameObject* go, int32_t layer) {
  go->SetLayer(layer);
  for (engine::Transform* child : go->transform()->children()) DropCountSetLayer(child->gameObject(), layer);
}

// Turns a tween into steps that end when it completes, so a caller can wait for a fade like any
// other sequence.
engine::Steps DropCountWaitTween(engine::tween::Tween tween) {
  std::shared_ptr<engine::CustomYieldInstruction> wait = tween.WaitForCompletion();
  co_yield wait;
}

}  // namespace

// ---- view ----

void InGameDropItemCountView::Initialize(InGameCanvas* canvas) {
  inGameCanvas = canvas;
  if (canvasGroup) canvasGroup->SetAlpha(0);
  // Loading runs on in the background and Initialize() does not wait for it. A collection that
  // comes earlier finds no effect, logs that and still adds its numbers.
  StartCoroutine(LoadDropItemEffectsEnumerator());
}

void InGameDropItemCountView::SetCommonItemCountText(int32_t count) { DropCountSetText(commonItemCountText.get(), count); }
void InGameDropItemCountView::SetRareItemCountText(int32_t count) { DropCountSetText(rareItemCountText.get(), count); }
void InGameDropItemCountView::SetSuperRareItemCountText(int32_t count) { DropCountSetText(superRareItemCountText.get(), count); }

// Not a coroutine itself: the alpha is set or the tween created during the call, not when the
// returned steps are first run. Without a canvas group the steps are empty, so waiting on them is
// harmless.
engine::Steps InGameDropItemCountView::FadeEnumerator(bool isFadeIn, float duration) {
  if (!canvasGroup) return engine::Steps::Empty();
  if (duration <= 0) {
    canvasGroup->SetAlpha(isFadeIn ? 1.0f : 0.0f);
    return engine::Steps::Empty();
  }
  return DropCountWaitTween(
      engine::tween::Fade(canvasGroup.get(), isFadeIn ? 1.0f : 0.0f, duration).SetEase(engine::tween::kDefaultEase));
}

engine::Steps InGameDropItemCountView::LoadOneEffectEnumerator(int32_t rarityColor, engine::Ref<engine::GameObject>* into) {
  // Shared with the callback, so the flag stays valid however late the callback runs. The wait is
  // on the flag and not on the prefab, so a callback that brings null ends it as well.
  auto arrived = std::make_shared<bool>(false);
  const std::string key = ResourcePathUtility::GetDropItemPrefabName(static_cast<RarityColor>(rarityColor), true);
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, gameObject(), [arrived, into](engine::GameObject* go) {
    *into = go;
    *arrived = true;
  });
  while (!*arrived) co_yield engine::NextFrame{};
}

engine::Steps InGameDropItemCountView::LoadDropItemEffectsEnumerator() {
  // The colours are one step off from the parameter names used for collecting: Silver is the
  // common effect, Gold the rare and Rainbow the super rare, while those grades arrive there as
  // bronze, silver and gold. The loads run one after another, so the super rare effect comes last.
  engine::Steps silver = LoadOneEffectEnumerator(static_cast<int32_t>(RarityColor::Silver), &commonItemEffectPrefab);
  co_yield silver;
  engine::Steps gold = LoadOneEffectEnumerator(static_cast<int32_t>(RarityColor::Gold), &rareItemEffectPrefab);
  co_yield gold;
  engine::Steps rainbow = LoadOneEffectEnumerator(static_cast<int32_t>(RarityColor::Rainbow), &superRareItemEffectPrefab);
  co_yield rainbow;
}

engine::Steps InGameDropItemCountView::CollectDropItemsEnumerator(int32_t bronze, int32_t silver, int32_t gold) {
  // The counter is shared by every collection; each collection waits on a count of its own, so
  // a second collection neither ends the first one's wait nor drives the count below zero.
  effectInstantiateCount = 0;
  auto pending = std::make_shared<int32_t>(0);
  // The amounts matter only as zero or not: (3, 0, 1) makes two effects, and (0, 0, 0) leaves
  // pending at 0 so the steps end at once.
  if (bronze != 0) CreateDropItemEffect(commonItemEffectPrefab.get(), commonItemRectTransform.get(), pending);
  if (silver != 0) CreateDropItemEffect(rareItemEffectPrefab.get(), rareItemRectTransform.get(), pending);
  if (gold != 0) CreateDropItemEffect(superRareItemEffectPrefab.get(), superRareItemRectTransform.get(), pending);
  while (*pending >= 1) co_yield engine::NextFrame{};
}

void InGameDropItemCountView::CreateDropItemEffect(engine::GameObject* prefab, engine::RectTransform* icon,
                                                   std::shared_ptr<int32_t> pending) {
  // Returns before pending is raised, so a missing effect cannot hold up its collection.
  if (!prefab) {
    engine::Debug::LogError(kMissingEffect, this);
    return;
  }
  // Without a canvas the order stays 0 and the icon's position is used unconverted.
  engine::Camera* camera = nullptr;
  int32_t canvasOrder = 0;
  if (InGameCanvas* canvas = inGameCanvas.get(); canvas && canvas->Canvas) {
    camera = canvas->Canvas->worldCamera();
    canvasOrder = canvas->Canvas->sortingOrder();
  }
  engine::Vector3 world = icon ? icon->position() : engine::Vector3{};
  if (camera) {
    // Onto the icon's plane as the canvas's camera sees it.
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    world = camera->ScreenToWorldPoint(screen);
  }
  engine::GameObject* instance = engine::Instantiate(prefab);
  DropCountSetLayer(instance, EffectLayer);
  // Inactive renderers are included. Adding the same amount to each keeps their order among
  // themselves: on a canvas of order 10, renderers 0 and 2 become 11 and 13, both above the
  // canvas.
  for (auto* renderer : instance->GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
    renderer->sortingOrder = canvasOrder + renderer->sortingOrder + 1;
  instance->transform()->SetPosition(world);
  ++effectInstantiateCount;
  // Raised in the same step that creates the effect, so the collection's loop already sees it when
  // it first checks. WaitingAnimation() takes it down again once.
  ++*pending;
  StartCoroutine(WaitingAnimation(engine::Ref<engine::GameObject>(instance), pending));
}

engine::Steps InGameDropItemCountView::WaitingAnimation(engine::Ref<engine::GameObject> instance,
                                                        std::shared_ptr<int32_t> pending) {
  // The delayed destroy is scheduled before the wait, so the effect's life runs from its creation.
  // It outlasts the count moment: the numbers appear at 0.5 s and the effect goes at 2 s.
  if (instance) engine::Object::Destroy(instance.get(), EffectLifeSeconds);
  co_yield engine::WaitForSeconds{EffectCountSeconds};
  // Played once per effect, so a collection with two grades plays it twice. Without a sound
  // manager the counting goes on silently.
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeInGame(SeDefine::InGame::Drop);
  --effectInstantiateCount;
  --*pending;
}

// ---- presenter ----

void InGameDropItemCountPresenter::Initialize(InGameCanvas* canvas) {
  if (view) view->Initialize(canvas);
  // A fresh model on each call, so the counts start over.
  SetModel(std::make_shared<InGameDropItemCountModel>());
}

// Replaces the counts' source and rebinds at once. A null model leaves the texts as they are, with
// nothing subscribed.
void InGameDropItemCountPresenter::SetModel(std::shared_ptr<InGameDropItemCountModel> model) {
  model_ = std::move(model);
  Bind();
}

void InGameDropItemCountPresenter::Bind() {
  // Dropped first, even when there is nothing new to bind, so a replaced model can no longer write
  // to the texts.
  bindings_.Clear();
  if (!model_ || !view) return;
  // The callbacks hold a checked reference to the view instead of the presenter, so a count that
  // changes after the view is gone is ignored.
  engine::Ref<InGameDropItemCountView> v = view;
  bindings_.Add(model_->CommonItemCount().Subscribe([v](int32_t n) {
    if (v) v->SetCommonItemCountText(n);
  }));
  bindings_.Add(model_->RareItemCount().Subscribe([v](int32_t n) {
    if (v) v->SetRareItemCountText(n);
  }));
  bindings_.Add(model_->SuperRareItemCount().Subscribe([v](int32_t n) {
    if (v) v->SetSuperRareItemCountText(n);
  }));
}

engine::Steps InGameDropItemCountPresenter::FadeEnumerator(bool isFadeIn, float duration) {
  return view ? view->FadeEnumerator(isFadeIn, duration) : engine::Steps::Empty();
}

engine::Steps InGameDropItemCountPresenter::CollectDropItemsEnumerator(int32_t bronze, int32_t silver, int32_t gold) {
  if (view) {
    // The numbers wait for the effects, so texts and sound change together. Without a view they
    // are added straight away.
    engine::Steps collect = view->CollectDropItemsEnumerator(bronze, silver, gold);
    co_yield collect;
  }
  if (!model_) co_return;
  // The current value is read after the wait, not before it, so overlapping collections add up:
  // one common item and then one rare item give 1/0/0 and then 1/1/0.
  model_->SetCommonItemCount(model_->CommonItemCount().Value() + bronze);
  model_->SetRareItemCount(model_->RareItemCount().Value() + silver);
  model_->SetSuperRareItemCount(model_->SuperRareItemCount().Value() + gold);
}

// ---- template ----

void InGameDropItemCountTemplates::Register() {
  engine::Templates::Register(Path, [] {
    auto* go = engine::GameObject::CreateUI("InGameDropItemCount");
    auto* view = go->AddComponent<InGameDropItemCountView>();
    view->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    // The icons also mark where the effects appear. They stand 130 apart, at 0, 130 and 260, with
    // the count 56 to the right of each.
    auto icon = [go](const char* name, float x) {
      auto* child = engine::GameObject::CreateUI(name, go->transform());
      child->rectTransform()->SetSizeDelta({48, 48});
      child->rectTransform()->SetAnchoredPosition({x, 0});
      return child->rectTransform();
    };
    auto text = [go](const char* name, float x) {
      auto* child = engine::GameObject::CreateUI(name, go->transform());
      child->rectTransform()->SetSizeDelta({64, 40});
      child->rectTransform()->SetAnchoredPosition({x, 0});
      return child->AddComponent<LudraTextMeshProText>();
    };
    view->commonItemRectTransform = icon("commonItemRectTransform", 0);
    view->commonItemCountText = text("commonItemCountText", 56);
    view->rareItemRectTransform = icon("rareItemRectTransform", 130);
    view->rareItemCountText = text("rareItemCountText", 186);
    view->superRareItemRectTransform = icon("superRareItemRectTransform", 260);
    view->superRareItemCountText = text("superRareItemCountText", 316);
    // Presenter and view share the root object, so the presenter can be fetched straight from the
    // instantiated template.
    go->AddComponent<InGameDropItemCountPresenter>()->view = view;
    return go;
  });
}

}  // namespace Ludra
