/*
 * Plays the title cards a story shows at the start of a scene. The command's before phase has the
 * card manager load a prefab, place it on the overlay and fill its texts from story objects; its
 * main phase then steps the card through its phases and destroys it. The two phases share only the
 * manager's current card, so loading has to come first, and a failed load leaves nothing to play.
 * Cards animate with tweens and with the story player's colour mask. The last part builds the
 * prefabs in code and hooks the manager into the stage.
 */
#include "client/story/screen/ludra_adventure_prefab_animation.h"

#include <memory>

#include "client/core/device/canvas_screen_fit.h"
#include "client/core/log/debug_log.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/player/adventure_asset_key_utility.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/player/story_observer.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

// The story's phases are stepped by hand, one step a frame: a nested sequence is stepped the same
// way (yielding it would skip it).
#define CARD_RUN(inner)                                                                       \
  for (engine::Steps card_run_ = (inner); card_run_.MoveNext();) co_yield engine::NextFrame { \
    }

namespace Ludra {

namespace {

using engine::tween::Ease;
using engine::tween::Tween;

// Waits until the tween completes or is killed (its target gone included).
engine::Steps WaitFor(Tween tween) {
  while (tween.IsActive() && !tween.IsComplete()) co_yield engine::NextFrame{};
}

// Both colours have zero red, green and blue, so a fade between them changes alpha alone and
// passes through no other tint.
constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Color kBlack{0, 0, 0, 1};

// Sets the layer on the object and then on its whole subtree, one object at a time, because the
// labels and groups of a card are objects of their own.
void SetLayerRecursively(engine::Transform* t, int layer) {
  t->gameObject()->SetLayer(layer);
  for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

}  // namespace

// ---- views ------------------------------------------------------------------------------------

void LudraAdventurePrefabAnimationViewBase::SetCamera(engine::Camera* camera, int32_t sortingOrder) {
  if (!_canvas) return;
  _canvas->SetWorldCamera(camera);
  // The card is placed inside the stage's tree, so its canvas is told to sort by its own order
  // instead of its parent's.
  _canvas->SetOverrideSorting(true);
  _canvas->SetSortingOrder(sortingOrder);
}

engine::Steps LudraAdventurePrefabAnimationViewBase::Wait(float time) {
  // Frames pass between steps and the card may be destroyed meanwhile; the reference lets the loop
  // notice that before anything else is read.
  engine::Ref<LudraAdventurePrefabAnimationViewBase> self(this);
  // The end is a fixed point in engine time, not a count of frames: Wait(5) begun at 12 s ends on
  // the first frame at or after 17 s.
  const float end = engine::Time::time() + time;
  while (self && engine::Time::time() < end) co_yield engine::NextFrame{};
}

engine::Steps LudraAdventurePrefabAnimationViewBase::MaskFade(engine::Color to, float time) {
  auto* mask = adventureManager ? adventureManager->ColorMaskManager() : nullptr;
  if (!mask) co_return;
  // The flag is shared with the end action, which can still run after these steps have been
  // dropped; a plain local would be gone by then.
  auto ended = std::make_shared<bool>(false);
  mask->ColorFade(to, time, [ended] { *ended = true; });
  // A mask destroyed in mid-fade might not run its end action, so the loop also stops when the
  // mask is gone.
  engine::Ref<Zel::Adventure::Zel_AdventureColorMaskManagerBase> ref(mask);
  while (!*ended && ref) co_yield engine::NextFrame{};
}

std::string LudraAdventurePrefabAnimationViewBase::StoryText(const std::string& key) const {
  if (!adventureManager) return std::string();
  return adventureManager->GetAdventureObject<std::string>(key).value_or(std::string());
}

// Puts the card into its starting state during the load phase: spacing at -20 and the chapter
// transparent. The tweens in OnExecute give only their end values, so they depend on this having
// run.
engine::Steps LudraAdventurePrefabAnimationChapterTitleView::InitializeEnumerator() {
  if (_chapter) _chapter->SetText(StoryText(KeyChapterValue));
  if (_title) {
    _title->SetText(StoryText(KeyChapterTitle));
    _title->SetCharacterSpacing(_initTitleCharacterSpacing);
  }
  if (_chapterCanvasGroup) _chapterCanvasGroup->SetAlpha(0);
  // Nothing is awaited here, but the keyword makes the function a coroutine, which its return type
  // needs when no Steps object is returned.
  co_return;
}

engine::Steps LudraAdventurePrefabAnimationChapterTitleView::OnExecute() {
  // The mask is cleared completely before the tweens are created; otherwise their first second
  // would play behind it.
  CARD_RUN(MaskFade(kClear, _fadeTime));
  std::vector<Tween> together;
  if (_chapterCanvasGroup)
    together.push_back(engine::tween::Fade(_chapterCanvasGroup.get(), 1, _showChapterCanvasGroupTime).SetEase(Ease::Linear));
  if (_title) together.push_back(engine::tween::CharacterSpacing(_title.get(), 0, _titleShowSpaceingTime).SetEase(Ease::Linear));
  // The tweens already run side by side, so waiting for them in turn costs the longest, not the
  // sum. With 1 s and 3 s, the first wait takes 1 s and the second only the 2 s left. A tween that
  // has already finished is passed at once.
  for (const Tween& t : together) {
    CARD_RUN(WaitFor(t));
  }
}

// The mask stays black when this phase ends, so the card is destroyed out of sight. Unlike
// BlackThenClear, no clear is started here.
engine::Steps LudraAdventurePrefabAnimationChapterTitleView::OnExecuteAfter() { CARD_RUN(MaskFade(kBlack, _fadeTime)); }

engine::Steps LudraAdventurePrefabAnimationStoryTitleView::InitializeEnumerator() {
  if (_story) _story->SetText(StoryText(KeyStoryValue));
  if (_title) _title->SetText(StoryText(KeyStoryTitle));
  if (_englishTitle) _englishTitle->SetText(StoryText(KeyStoryEnglishTitle));
  if (_storyRectTransform) {
    // Only x moves to the starting offset of -200; y and z keep the values laid out in the prefab,
    // and the later MoveX to 0 leaves them alone too.
    engine::Vector3 p = _storyRectTransform->localPosition();
    _storyRectTransform->SetLocalPosition({_initRectPosition, p.y, p.z});
  }
  if (_storyCanvasGroup) _storyCanvasGroup->SetAlpha(0);
  co_return;
}

engine::Steps LudraAdventurePrefabAnimationStoryTitleView::OnExecute() {
  std::vector<Tween> together;
  if (_storyCanvasGroup)
    together.push_back(engine::tween::Fade(_storyCanvasGroup.get(), 1, _storyTitleAlphaAnimationStartTime).SetEase(Ease::Linear));
  if (_storyRectTransform)
    together.push_back(
        engine::tween::MoveX(_storyRectTransform.get(), 0, _storyTitleMoveAnimationStartTime).SetEase(Ease::Linear));
  for (const Tween& t : together) {
    CARD_RUN(WaitFor(t));
  }
  // The hold starts after both tweens have ended, so the finished title stands still for a full
  // second.
  CARD_RUN(Wait(1));
}

// Fades the group on the card's root, which covers everything on the card, whereas OnExecute faded
// in only the story block's group. The colour mask is not used, so the scene behind shows through
// as the card goes.
engine::Steps LudraAdventurePrefabAnimationStoryTitleView::OnExecuteAfter() {
  if (!_canvasGroup) co_return;
  CARD_RUN(WaitFor(engine::tween::Fade(_canvasGroup.get(), 0, _storyTitleAnimationEndTime).SetEase(Ease::Linear)));
}

namespace {
// The story start and sample cards' end: black in 3 s, then a short clear the card does not wait for.
engine::Steps BlackThenClear(LudraAdventurePrefabAnimationViewBase& view) {
  // The mask must be fully black before the clear begins. The clear belongs to the mask manager,
  // not the card, so it carries on while ExecuteEnumerator destroys the card in the same step.
  CARD_RUN(view.MaskFade(kBlack, 3));
  if (auto* mask = view.adventureManager ? view.adventureManager->ColorMaskManager() : nullptr)
    mask->ColorFade(kClear, 0.1f, nullptr);
}
}  // namespace

engine::Steps LudraAdventurePrefabAnimationStoryStartView::InitializeEnumerator() {
  if (_title) _title->SetText(StoryText("story_title"));
  co_return;
}

engine::Steps LudraAdventurePrefabAnimationStoryStartView::OnExecute() { CARD_RUN(Wait(5)); }

engine::Steps LudraAdventurePrefabAnimationStoryStartView::OnExecuteAfter() { return BlackThenClear(*this); }

engine::Steps LudraAdventurePrefabAnimationSampleView::OnExecute() {
  // An endless back-and-forth pulse. It must not be passed to WaitFor, because a tween with -1
  // loops never completes; the length of this phase comes from the character's tween below.
  if (_title) engine::tween::Scale(_title->transform(), 1.2f, 0.5f).SetLoops(-1, engine::tween::LoopType::Yoyo);
  if (!_characterTransform) co_return;
  CARD_RUN(WaitFor(engine::tween::Scale(_characterTransform.get(), 1.5f, 10).SetEase(Ease::Linear)));
}

engine::Steps LudraAdventurePrefabAnimationSampleView::OnExecuteAfter() { return BlackThenClear(*this); }

// ---- manager ----------------------------------------------------------------------------------

LudraAdventurePrefabAnimationManager* LudraAdventurePrefabAnimationManager::Of(Zel::Adventure::Zel_IAdventureManager* manager) {
  auto* graphic = Zel::Adventure::LudraAdventureGraphicManager::Of(manager);
  return graphic ? graphic->PrefabAnimationManager() : nullptr;
}

// Has to run before a card is loaded, since LoadEnumerator hands the stored manager on to the
// card. Initialize also removes a card left from an earlier set-up.
void LudraAdventurePrefabAnimationManager::SetUp(Zel::Adventure::Zel_IAdventureManager* manager) {
  AdventureManager = manager;
  Initialize();
}

void LudraAdventurePrefabAnimationManager::DestroyPrefab() {
  // The immediate form removes the object before this returns, so a card loaded next never
  // overlaps the old one. Calling this with no card does nothing, which lets set-up, load, play
  // and disable all call it freely.
  if (_prefabAnimationBase) engine::Object::DestroyImmediate(_prefabAnimationBase->gameObject());
  _prefabAnimationBase = nullptr;
}

engine::Steps LudraAdventurePrefabAnimationManager::LoadEnumerator(int32_t id, std::string assetKey) {
  DestroyPrefab();
  // Two levels tell two cases apart: an empty optional means the load has not answered yet, while
  // one holding a null reference means it answered without a prefab. The wait below tests only for
  // an answer, so a null result ends it.
  auto loaded = std::make_shared<std::optional<engine::Ref<engine::GameObject>>>();
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(assetKey, gameObject(),
                                                             [loaded](engine::GameObject* g) { *loaded = g; });
  while (!loaded->has_value()) co_yield engine::NextFrame{};
  engine::GameObject* asset = (*loaded)->get();
  auto* view = asset ? asset->GetComponent<LudraAdventurePrefabAnimationViewBase>() : nullptr;
  // Also catches a prefab without a card view. The current card stays null after DestroyPrefab
  // above, so ExecuteEnumerator returns at once.
  if (!view) {
    Zel::Common::DebugLog::LogError("SceneStartEffectAnim " + std::to_string(id) + ": no scene-start card " + assetKey);
    co_return;
  }
  engine::GameObject* instance = engine::Instantiate(asset, _rootTransform ? _rootTransform.get() : transform());
  instance->transform()->SetLocalPosition({0, 0, 0});
  instance->transform()->SetLocalRotation(engine::Quaternion::identity());
  instance->transform()->SetLocalScale({1, 1, 1});
  // Done after instantiation so the copy takes the manager's layer throughout, whatever layer the
  // prefab was built with.
  SetLayerRecursively(instance->transform(), gameObject()->layer());
  _prefabAnimationBase = instance->GetComponent<LudraAdventurePrefabAnimationViewBase>();
  _prefabAnimationBase->SetCamera(_camera.get(), SortingOrder);
  // Must be set before InitializeEnumerator, which reads the story texts through it. If the cast
  // gives null, the texts come out empty and the mask fades end at once.
  _prefabAnimationBase->adventureManager = dynamic_cast<LudraAdventureManager*>(AdventureManager);
  CARD_RUN(_prefabAnimationBase->InitializeEnumerator());
}

engine::Steps LudraAdventurePrefabAnimationManager::ExecuteEnumerator() {
  // A reference of its own, tested again before each phase, because OnDisable can destroy the card
  // between any two frames.
  engine::Ref<LudraAdventurePrefabAnimationViewBase> card = _prefabAnimationBase;
  if (!card) co_return;
  // Copied now because the card may be gone by the end, and the closing report must still name the
  // same kind as the opening one.
  const std::string kind = card->Kind();
  StorySee::Card(kind, true);
  CARD_RUN(card->OnExecutePrev());
  if (card) {
    CARD_RUN(card->OnExecute());
  }
  if (card) {
    CARD_RUN(card->OnExecuteAfter());
  }
  DestroyPrefab();
  StorySee::Card(kind, false);
}
#undef CARD_RUN  // it would reach the sources that share this one's unity batch

// ---- templates --------------------------------------------------------------------------------

namespace {

engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 position, int size) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetSizeDelta({1000, 80});
  g->rectTransform()->SetAnchoredPosition(position);
  auto* text = g->AddComponent<engine::Text>();
  text->SetFontSize(size);
  return text;
}

// The card's root: a full-screen canvas of its own with a group for its alpha.
template <class View>
View* CardRoot(const char* name, engine::GameObject*& root) {
  // The root goes back through the parameter because the template registry needs the object, while
  // the caller fills in the returned view.
  root = engine::GameObject::CreateUI(name);
  root->rectTransform()->SetSizeDelta({Zel::Adventure::kAdventureCanvasWidth, Zel::Adventure::kAdventureCanvasHeight});
  auto* canvas = root->AddComponent<engine::Canvas>();
  Ludra::CanvasScreenFit::Add(root);
  root->AddComponent<engine::CanvasGroup>();
  View* view = root->AddComponent<View>();
  // SetCamera does nothing without this reference; on a copy, RemapReferences points it at the
  // copy's own canvas.
  view->_canvas = canvas;
  return view;
}

engine::GameObject* BuildChapterTitle() {
  engine::GameObject* root = nullptr;
  auto* view = CardRoot<LudraAdventurePrefabAnimationChapterTitleView>("ChapterTitle", root);
  engine::GameObject* bg = engine::GameObject::CreateUI("Background", root->transform());
  engine::RectTransformUtility::StretchToParent(bg->rectTransform());
  view->_backgroundImage = bg->AddComponent<engine::Image>();
  view->_backgroundSpriteKey = SceneStartCardTemplate::ChapterBackgroundKey;
  engine::GameObject* group = engine::GameObject::CreateUI("Chapter", root->transform());
  view->_chapterCanvasGroup = group->AddComponent<engine::CanvasGroup>();
  view->_chapter = Label("ChapterValue", group->transform(), {0, 60}, 32);
  // The title is a sibling of the chapter group, not its child, so the group's fade does not touch
  // it: it shows as soon as the mask clears, and only its letter spacing moves.
  engine::GameObject* title = engine::GameObject::CreateUI("ChapterTitle", root->transform());
  title->rectTransform()->SetSizeDelta({1000, 100});
  title->rectTransform()->SetAnchoredPosition({0, -20});
  view->_title = title->AddComponent<engine::RichText>();
  return root;
}

engine::GameObject* BuildStoryTitle() {
  engine::GameObject* root = nullptr;
  auto* view = CardRoot<LudraAdventurePrefabAnimationStoryTitleView>("StoryTitle", root);
  // The card keeps two groups: this one on the root for the final fade-out and one on the block
  // for the fade-in. At the end the block stays at alpha 1 while the root goes to 0.
  view->_canvasGroup = root->GetComponent<engine::CanvasGroup>();
  engine::GameObject* block = engine::GameObject::CreateUI("Story", root->transform());
  block->rectTransform()->SetSizeDelta({1000, 300});
  view->_storyRectTransform = block->rectTransform();
  view->_storyCanvasGroup = block->AddComponent<engine::CanvasGroup>();
  view->_story = Label("StoryValue", block->transform(), {0, 80}, 28);
  view->_title = Label("StoryTitle", block->transform(), {0, 0}, 40);
  view->_englishTitle = Label("StoryEnglishTitle", block->transform(), {0, -70}, 24);
  return root;
}

engine::GameObject* BuildStoryStart() {
  engine::GameObject* root = nullptr;
  auto* view = CardRoot<LudraAdventurePrefabAnimationStoryStartView>("StoryStart", root);
  view->_title = Label("StoryTitle", root->transform(), {0, 0}, 40);
  return root;
}

engine::GameObject* BuildSample() {
  engine::GameObject* root = nullptr;
  auto* view = CardRoot<LudraAdventurePrefabAnimationSampleView>("Sample", root);
  view->_title = Label("Title", root->transform(), {0, 200}, 40);
  view->_characterTransform = engine::GameObject::CreateUI("Character", root->transform())->transform();
  return root;
}

}  // namespace

void InstallSceneStartCardParts() {
  engine::Templates::Register(SceneStartCardTemplate::ChapterTitle, BuildChapterTitle);
  engine::Templates::Register(SceneStartCardTemplate::StoryTitle, BuildStoryTitle);
  engine::Templates::Register(SceneStartCardTemplate::StoryStart, BuildStoryStart);
  engine::Templates::Register(SceneStartCardTemplate::Sample, BuildSample);
  // Assigning replaces any reader set before. A null instance, a prefab without a card view and a
  // card that names no keys all give an empty list.
  AdventureAssetKeyUtility::InnerKeyReaderHook() = [](engine::GameObject* instance) {
    auto* view = instance ? instance->GetComponent<LudraAdventurePrefabAnimationViewBase>() : nullptr;
    auto keys = view ? view->GetPredownloadAssetKeyList() : std::nullopt;
    return keys ? *keys : std::vector<std::string>{};
  };
  auto& parts = Zel::Adventure::LudraAdventureSceneParts();
  // Runs for each stage tree that is built, giving every story player its own card manager. The
  // entry is appended, so installing twice would put two managers into each tree.
  parts.Extras.push_back([](const Zel::Adventure::AdventureSceneTree& tree) {
    engine::GameObject* g = engine::GameObject::CreateUI("SceneStartAnimation", tree.Layer("Overlay"));
    engine::RectTransformUtility::StretchToParent(g->rectTransform());
    auto* cards = g->AddComponent<LudraAdventurePrefabAnimationManager>();
    cards->_rootTransform = g->transform();
    // With another kind of manager the camera stays null, and SetCamera passes that null on to the
    // card's canvas.
    if (auto* story = dynamic_cast<LudraAdventureManager*>(tree.manager)) cards->_camera = story->frontCamera;
    // The graphic manager holds the cards and sets them up with the rest of the stage.
    if (auto* graphic = Zel::Adventure::LudraAdventureGraphicManager::Of(tree.manager)) graphic->prefabAnimationManager = cards;
  });
}

}  // namespace Ludra

namespace Zel::Adventure {

void LudraAdventureCommandSceneStartEffectAnimation::OnInitialize(const Zel_AdventureUniversalData& data) {
  id_ = AdventureCommandParameterParser::GetSceneStartEffectPrefabId(data);
}

engine::Steps LudraAdventureCommandSceneStartEffectAnimation::OnExecutePrev() {
  auto* cards = Ludra::LudraAdventurePrefabAnimationManager::Of(adventureManager());
  // A stage without a card manager is a script error and throws, unlike a missing card, which is
  // only logged. This function is not a coroutine, so it throws on the call itself, before any
  // step runs.
  if (!cards) throw StoryScriptError("", "the story player has no scene-start cards");
  return cards->LoadEnumerator(id_, Ludra::ResourcePathUtility::GetAdvSceneStartEffectPrefab(id_));
}

engine::Steps LudraAdventureCommandSceneStartEffectAnimation::OnExecute() {
  // Looked up again instead of being kept from the before phase, so no pointer is held across the
  // frames the load took.
  auto* cards = Ludra::LudraAdventurePrefabAnimationManager::Of(adventureManager());
  if (!cards) throw StoryScriptError("", "the story player has no scene-start cards");
  return cards->ExecuteEnumerator();
}

}  // namespace Zel::Adventure
