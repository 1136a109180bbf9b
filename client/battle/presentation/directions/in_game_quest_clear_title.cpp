/*
 * Plays the quest clear title in and out as coroutines, with the presenter passing its calls on to
 * the view, which drives tweens over canvas groups, images and a material. Showing runs the title
 * steps and the background steps side by side in one CoroutineSequence, and hiding pairs its two
 * halves in the same way. The order of use is Initialize, a poll of the ready and failed checks,
 * ShowEnumerator, then HideEnumerator. The template builder at the end makes the object tree and
 * fills in the references the view works on.
 */
#include "client/battle/presentation/directions/in_game_quest_clear_title.h"

#include "client/core/app/coroutine_sequence.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

void InGameQuestClearTitleView::Initilize() {
  if (auto* g = _clearTitleGroup.get()) g->SetAlpha(0);
  if (auto* g = _background.get()) g->SetAlpha(0);
}

bool InGameQuestClearTitleView::IsReadyShowClearTitle() const {
  // An image with no asset key is not ready, and neither is one still loading, even if it already
  // holds a sprite container.
  const auto* image = _questClearImage.get();
  return image && image->SpriteCustom() && !image->SpriteCustom()->AssetKey().empty() && image->SpriteContainer() &&
         !image->IsImageLoading();
}

bool InGameQuestClearTitleView::IsClearTitleLoadFailed() {
  const auto* image = _questClearImage.get();
  // A missing image counts as failed, so a caller polling this gets an answer. With a key set, a
  // running load gives false, and a finished load without a container gives true; without a key
  // nothing was asked for, so it is not a failure.
  const bool failed = !image || (!image->IsImageLoading() && !image->SpriteContainer() && image->SpriteCustom() &&
                                 !image->SpriteCustom()->AssetKey().empty());
  if (failed && !_loadFailureLogged) {
    _loadFailureLogged = true;
    engine::Debug::LogError("[InGameQuestClearTitleView.IsClearTitleLoadFailed] the clear title image did not load: " +
                            (image && image->SpriteCustom() ? image->SpriteCustom()->AssetKey() : std::string("no image")));
  }
  return failed;
}

void InGameQuestClearTitleView::InitializeShow() {
  auto* image = _questClearImage.get();
  if (!image) return;
  // The flash writes its colour into the material, so it needs a copy: writing to
  // _addColorMaterial would change whatever else uses it. With none set, the image keeps the
  // material it has.
  if (_addColorMaterial) {
    _titleMaterial = std::make_shared<engine::Material>(*_addColorMaterial);
    image->SetMaterial(_titleMaterial);
  }
  image->SetMyLoadingEffectEnable(false);
}

engine::Steps InGameQuestClearTitleView::ShowTitleEnumerator(bool playSe) {
  if (auto* g = _clearTitleGroup.get()) g->SetAlpha(1);
  if (auto* root = _effectRootObj.get()) root->SetActive(true);
  if (playSe)
    if (auto* sound = LudraSoundManager::Instance()) {
      SoundPlaySetting setting;
      setting.Priority = 2;
      // Captures nothing and asks for the manager again, because the sound ends long after this
      // call. HideTitleEnumerator relies on this callback being removable by the sound's name.
      setting.Finish = [] {
        if (auto* s = LudraSoundManager::Instance()) s->PlayBgm(BgmDefine::Bgm::Result);
      };
      sound->PlaySeSystem(SeDefine::System::QuestClear, setting);
    }
  engine::tween::Sequence sequence = engine::tween::Tweens::NewSequence();
  // The lambda below holds its own shared pointer, so the material outlives the tween even if
  // InitializeShow replaces _titleMaterial meanwhile.
  std::shared_ptr<engine::Material> material = _titleMaterial;
  sequence = sequence.Join(engine::tween::FromTo(
      1, 0,
      [material](float n) {
        if (material) material->SetColor(ColorProperty, engine::Color{n, n, n, 1});
      },
      ShowTitleTime));
  if (auto* line = _effectLineImage.get()) {
    // An earlier show leaves y at 0, so it goes back to 1 first; otherwise the line would shrink
    // from nothing. x and z are kept.
    engine::Vector3 s = line->transform()->localScale();
    s.y = 1;
    line->transform()->SetLocalScale(s);
    sequence = sequence.Join(engine::tween::ScaleY(line->transform(), 0, ShowTitleTime));
  }
  if (auto* point = _effectPointImage.get()) {
    point->SetColor(engine::Color{1, 1, 1, 1});
    sequence = sequence.Join(engine::tween::Fade(point, 0, EffectPointFadeTime));
  }
  // The joined tweens start together, so the wait lasts as long as the longest, 0.5 s; the point
  // is gone after 0.25 s.
  auto done = sequence.WaitForCompletion();
  co_yield done;
  if (auto* root = _effectRootObj.get()) root->SetActive(false);
}

engine::Steps InGameQuestClearTitleView::ShowBackgroundEnumerator() {
  // The wait and fade take about 0.25 + 0.2 = 0.45 s, less than the title's 0.5 s, so the title
  // decides how long the whole show lasts.
  co_yield engine::WaitForSeconds{ShowBackgroundWaitTime};
  engine::CanvasGroup* group = _background.get();
  if (!group) co_return;
  engine::tween::Tween fade = engine::tween::Fade(group, BackgroundShownAlpha, BackgroundAnimationTime);
  auto done = fade.WaitForCompletion();
  co_yield done;
}

engine::Steps InGameQuestClearTitleView::HideTitleEnumerator() {
  // Leaving the results before the jingle has ended must not start the result music.
  if (auto* sound = LudraSoundManager::Instance())
    sound->RemoveSeOnFinish(SoundAssetNaming::GetSystemSeCommonSoundName(static_cast<int32_t>(SeDefine::System::QuestClear)));
  if (auto* g = _clearTitleGroup.get()) g->SetAlpha(0);
  // With no other co_ statement in the body, this is what makes the function a coroutine.
  co_return;
}

engine::Steps InGameQuestClearTitleView::HideBackgroundEnumerator() {
  engine::CanvasGroup* group = _background.get();
  if (!group) co_return;
  engine::tween::Tween fade = engine::tween::Fade(group, 0, BackgroundAnimationTime);
  auto done = fade.WaitForCompletion();
  co_yield done;
}

// Points a clone's references at its own children. A new Ref field has to be added here too, or a
// clone would go on driving the template's objects.
void InGameQuestClearTitleView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_clearTitleGroup);
  map.Remap(_background);
  map.Remap(_questClearImage);
  map.Remap(_effectLineImage);
  map.Remap(_effectPointImage);
  map.Remap(_effectRootObj);
}

void InGameQuestClearTitlePresenter::Initialize() {
  Model = std::make_shared<InGameQuestClearTitleModel>();
  if (auto* v = _view.get()) v->Initilize();
}
bool InGameQuestClearTitlePresenter::IsReadyShowClearTitle() const {
  const auto* v = _view.get();
  return v && v->IsReadyShowClearTitle();
}
bool InGameQuestClearTitlePresenter::IsClearTitleLoadFailed() {
  auto* v = _view.get();
  // Without a view the title is never ready, so it must count as failed, or a caller waiting for
  // either answer would wait forever.
  return !v || v->IsClearTitleLoadFailed();
}

engine::Steps InGameQuestClearTitlePresenter::ShowEnumerator(bool playSe) {
  InGameQuestClearTitleView* v = _view.get();
  if (!v) co_return;
  // Has to come before the title steps run, as they pick up the material it creates.
  v->InitializeShow();
  auto sequence = std::make_shared<Zel::Common::CoroutineSequence>(this);
  // Both halves are inserted at time 0 and so run together; the background brings its own delay.
  sequence->Insert(0, v->ShowTitleEnumerator(playSe));
  sequence->Insert(0, v->ShowBackgroundEnumerator());
  engine::Steps run = sequence->Run();
  co_yield run;
}

engine::Steps InGameQuestClearTitlePresenter::HideEnumerator() {
  InGameQuestClearTitleView* v = _view.get();
  if (!v) co_return;
  auto sequence = std::make_shared<Zel::Common::CoroutineSequence>(this);
  sequence->Insert(0, v->HideTitleEnumerator());
  sequence->Insert(0, v->HideBackgroundEnumerator());
  engine::Steps run = sequence->Run();
  co_yield run;
}

void RegisterInGameQuestClearTitleTemplate() {
  engine::Templates::Register(InGameQuestClearTitleTemplate::TemplatePath, [] {
    auto ui = [](const char* name, engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
      go->SetLayer(5);
      engine::RectTransform* rt = go->rectTransform();
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({1, 1});
      rt->SetSizeDelta({0, 0});
      return go;
    };
    engine::GameObject* root = ui(InGameQuestClearTitleTemplate::TemplatePath, nullptr);
    auto* view = root->AddComponent<InGameQuestClearTitleView>();
    auto* presenter = root->AddComponent<InGameQuestClearTitlePresenter>();
    presenter->_view = view;
    engine::GameObject* background = ui("Background", root->transform());
    // The image stays fully black; the darkening comes from the group's alpha alone, 0.8 when
    // shown.
    background->AddComponent<engine::Image>()->SetColor(engine::Color{0, 0, 0, 1});
    view->_background = background->AddComponent<engine::CanvasGroup>();
    engine::GameObject* title = ui("ClearTitleGroup", root->transform());
    view->_clearTitleGroup = title->AddComponent<engine::CanvasGroup>();
    engine::GameObject* image = ui("QuestClearImage", title->transform());
    // With both anchors at the centre the size delta is the actual size, 900 by 220, instead of an
    // offset from the parent's size.
    image->rectTransform()->SetAnchorMin({0.5f, 0.5f});
    image->rectTransform()->SetAnchorMax({0.5f, 0.5f});
    image->rectTransform()->SetSizeDelta({900, 220});
    view->_questClearImage = image->AddComponent<Zel::UI::ImageUI::Zel_ImageCustomBase>();
    // Sits under the title group, so the group's alpha covers the effects, while SetActive on this
    // root switches line and point together.
    engine::GameObject* effects = ui("EffectRoot", title->transform());
    view->_effectRootObj = effects;
    view->_effectLineImage = ui("EffectLine", effects->transform())->AddComponent<engine::Image>();
    view->_effectPointImage = ui("EffectPoint", effects->transform())->AddComponent<engine::Image>();
    return root;
  });
}

}  // namespace Ludra
