/*
 * Plays the reveal of a gacha draw: an opening movie, then for each item a magic circle, a serif
 * stage for rarity 5 units, the result and sometimes a grade-up effect, until it moves to another
 * screen. The view owns the stages and resets them per item; the presenter drives them through
 * _currentState and the model's NowGachaCount. Stages report their end through callbacks wired in
 * OnPrepareInEnumerator, so loading must finish before the run starts. Waits run as coroutines in
 * Sequence slots, which taps stop to jump ahead. Skip replaces the shown list with the pickups,
 * and a second skip leaves for the result screen.
 */
#include "client/features/gacha/ui/performance/gacha_performance_screen.h"

#include <algorithm>

#include "client/screens/ludra_scene_manager.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/core/util/collection_helpers.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/gacha/rules/gacha_utility.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/screen_setting.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"

namespace Ludra {

namespace {
void GachaPerformanceSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
// Writes the alpha alone: the colour is read back first, so the text keeps its red, green and
// blue.
void GachaPerformanceSetTextAlpha(engine::Text* t, float a) {
  if (!t) return;
  engine::Color c = t->color();
  c.a = a;
  t->SetColor(c);
}
bool GachaPerformanceIsShown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

// These names go into the result log. The same codes steer the rest of the code: 2 is looked up in
// the unit master, 3 in the equipment master, and other types load no image.
const char* GachaPerformanceItemTypeName(int32_t type) {
  switch (type) {
    case 1: return "Item";
    case 2: return "Unit";
    case 3: return "Equipment";
    default: return "Other";
  }
}
}  // namespace

// ---- view

GachaPerformanceScreenView::GachaPerformanceScreenView(const GachaPerformanceScreenView& o)
    : LudraScreenView(o), _movieView(o._movieView), _magicCircleView(o._magicCircleView), _resultView(o._resultView),
      _serifView(o._serifView), GachaStartButton(o.GachaStartButton), OverlayButton(o.OverlayButton), SkipButton(o.SkipButton),
      _background(o._background), _topImageCanvas(o._topImageCanvas), _tapText(o._tapText),
      _magicCircleParantRoot(o._magicCircleParantRoot), _resultParantRoot(o._resultParantRoot) {}

// Points a cloned view at its own children. Each reference copied by the copy constructor needs a
// line here as well, or the clone would go on holding the source's object. A new member therefore
// has to be added in both places.
void GachaPerformanceScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_movieView);
  map.Remap(_magicCircleView);
  map.Remap(_resultView);
  map.Remap(_serifView);
  map.Remap(GachaStartButton);
  map.Remap(OverlayButton);
  map.Remap(SkipButton);
  map.Remap(_background);
  map.Remap(_topImageCanvas);
  map.Remap(_tapText);
  map.Remap(_magicCircleParantRoot);
  map.Remap(_resultParantRoot);
}

void GachaPerformanceScreenView::Initialize() {
  SetSkipButtonActive(true);
  if (_movieView) _movieView->IsPlayMovie = true;
}

// Resets the stages for one item before its magic circle starts. It runs for the first item before
// the screen moves in, and again through InitializeItem for each later one. The caller passes the
// image because the view does not know which list the item came from; it may be null when nothing
// was loaded.
void GachaPerformanceScreenView::InitializePersonalPerformance(const GachaItemInfo& item,
                                                               Zel::ResourceControl::Zel_SpriteContainerBase* image) {
  // The previous item's timeline is stopped before the view is initialized again, so it does not
  // go on animating parts that are being reset.
  if (_resultView) _resultView->StopTimeline();
  if (_magicCircleView && _magicCircleView->RarityEffectRoot) _magicCircleView->RarityEffectRoot->gameObject()->SetActive(false);
  if (_resultView) {
    _resultView->Initialize();
    _resultView->SetCurrentSprite(image);
  }
  // The effect roots stay off after the reset, so nothing of the previous item shows through while
  // the new circle plays.
  SetResultViewTimeLineAllObjectActive(false);
  SetGachaResultInfo(item);
  // The top image and the tap prompt breathe between 0.2 and 1, one second each way.
  if (_topImageCanvas) _topImageCanvas->SetAlpha(0.2f);
  GachaPerformanceSetTextAlpha(_tapText.get(), 0.2f);
  // The tween has no end, so it captures references to its two targets rather than this, and tests
  // each one at every step. Either target may be absent.
  engine::Ref<engine::CanvasGroup> top = _topImageCanvas;
  engine::Ref<engine::Text> tap = _tapText;
  if (top || tap)
    engine::tween::To([top] { return top ? top->alpha() : 0.2f; },
                      [top, tap](float a) {
                        if (top) top->SetAlpha(a);
                        GachaPerformanceSetTextAlpha(tap.get(), a);
                      },
                      1.0f, 1.0f)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
  // Both stages stay inactive until the presenter turns them on: the circle in
  // StartMagicCircleAnimation, the serif in SpecialResultEnumerator.
  GachaPerformanceSetActive(_magicCircleView.get(), false);
  GachaPerformanceSetActive(_serifView.get(), false);
  // The canvas groups are switched off separately from the game objects. Showing a stage therefore
  // takes both steps, as StartMagicCircleAnimation does for the circle and ActivateGachaResult for
  // the result.
  if (_magicCircleView) CanvasGroupUtility::SetCanvasGroupActive(_magicCircleView->MagicCircleRootCanvas.get(), false);
  if (_resultView) CanvasGroupUtility::SetCanvasGroupActive(_resultView->ResultUiRootCanvas.get(), false);
  if (_serifView) CanvasGroupUtility::SetCanvasGroupActive(_serifView->SerifCanvas.get(), false);
}

// Hands one item to each stage that exists. Everything is filled in up front, while the stages are
// hidden, so later steps merely show them and start their timelines.
void GachaPerformanceScreenView::SetGachaResultInfo(const GachaItemInfo& item) {
  if (auto* m = _magicCircleView.get()) {
    m->SetMagicCirlceIcon(item);
    m->SetMagicCircle(item);
  }
  if (auto* r = _resultView.get()) {
    r->SetGachaResultImage(item);
    r->SetNameTitle(item);
    r->SetName(item);
    r->SetRarity(item);
    r->SetRarityEffect(item);
    r->SetNewActive(item);
  }
  if (_serifView) _serifView->SetSerif(item);
}

// Switches the five effect roots of the result stage together. The loop takes pointers to the
// view's own references, and a root that is not set is passed over.
void GachaPerformanceScreenView::SetResultViewTimeLineAllObjectActive(bool active) {
  auto* r = _resultView.get();
  if (!r) return;
  for (auto* root : {&r->RarityEffectBackRoot, &r->RarityEffectFrontRoot, &r->RarityEffectStarRoot, &r->RarityEffectNEWRoot,
                     &r->RarityEffectNameRoot})
    if (*root) (*root)->gameObject()->SetActive(active);
}

void GachaPerformanceScreenView::SetSkipButtonActive(bool active) { GachaPerformanceSetActive(SkipButton.get(), active); }

// Builds the stages and waits for their materials and the background. It must end before the
// presenter wires callbacks, since _magicCircleView and _resultView are assigned here.
engine::Steps GachaPerformanceScreenView::LoadAssetViewEnumerator() {
  // The background loads while the stages are made; its end (whether or not it came) is awaited.
  auto backgroundEnded = std::make_shared<bool>(!_background);
  // The flag starts as true when there is no background, otherwise the wait at the end would never
  // finish. It is shared with the callback, so a load that ends after these steps are gone still
  // writes to live memory.
  if (_background)
    _background->LoadAsset(ResourcePathUtility::GetBackgroundImagePath(static_cast<int32_t>(BackgroundId::GachaResult)), {},
                           [backgroundEnded](bool) { *backgroundEnded = true; });
  // The stages are our own templates; a stage that is not there stays absent and the screen goes on.
  const auto make = [](const std::string& path, engine::Transform* parent) -> engine::GameObject* {
    engine::GameObject* o = engine::Templates::Has(path) ? engine::InstantiateTemplate(path, parent) : nullptr;
    if (!o) Zel::Common::DebugLog::LogWarning("GachaPerformance: no stage " + path);
    return o;
  };
  if (auto* o = make(ResourcePathUtility::GetGachaPerformanceMagicCirclePrefabPath(), _magicCircleParantRoot.get()))
    _magicCircleView = o->GetComponent<GachaPerformanceMagicCircleView>();
  if (auto* o = make(ResourcePathUtility::GetGachaPerformanceResultPrefabPath(), _resultParantRoot.get()))
    _resultView = o->GetComponent<GachaPerformanceResultView>();
  if (_magicCircleView) {
    // The steps are kept in a local that lives across the yield, and the materials are in place
    // before the stage is reported as loaded.
    engine::Steps materials = _magicCircleView->LoadMaterialEnumerator();
    co_yield materials;
  }
  engine::WaitUntil background{[backgroundEnded] { return *backgroundEnded; }};
  co_yield background;
}

// Cuts the stages' links back to the presenter. LeaveCommon calls it, so a movie or timeline that
// ends while the screen is closing starts no further step.
void GachaPerformanceScreenView::DeleteEvent() {
  if (_movieView) _movieView->OnFinishMovie = nullptr;
  if (_magicCircleView) _magicCircleView->OnCompleteTimeline = nullptr;
  if (_resultView) _resultView->OnCompleteTimeline = nullptr;
}

// ---- presenter: rules

const char* GachaPerformanceScreenPresenter::PerformanceStateName(PerformanceState s) {
  switch (s) {
    case PerformanceState::Movie: return "Movie";
    case PerformanceState::MagicCircle: return "MagicCircle";
    case PerformanceState::Serif: return "Serif";
    case PerformanceState::Result: return "Result";
    case PerformanceState::ResultEnd: return "ResultEnd";
    case PerformanceState::ScreenChange: return "ScreenChange";
  }
  return "";
}

// Decides which items survive a skip. Rarity 5 counts whether new or not, rarity 4 only when new,
// and lower rarities do not count even when new.
bool GachaPerformanceScreenPresenter::IsPickup(const GachaItemInfo& item) {
  const int32_t rarity = GachaUtility::GetGachaItemRarity(item);
  return rarity == 5 || (rarity == 4 && item.IsNew == 1);
}

// Picks the movie's ending from the best unit or equipment in the draw. A draw of rarities 3, 4
// and 3 gives Rarity_02. Rarity 5 is rolled, so the ending can understate the draw but does not
// promise more than it holds.
GachaPerformanceMovieView::MovieEnum GachaPerformanceScreenPresenter::GetGachaPerformanceRarity(
    const std::vector<GachaItemInfo>& list) {
  using M = GachaPerformanceMovieView::MovieEnum;
  // Other item types are left out of the maximum, so an empty draw or one made only of such items
  // stays at 0 and falls through to the last return, Rarity_01.
  int32_t best = 0;
  for (const GachaItemInfo& item : list)
    if (item.ItemType == 2 || item.ItemType == 3) best = std::max(best, GachaUtility::GetGachaItemRarity(item));
  if (best >= 1 && best <= 3) return M::Rarity_01;
  if (best == 4) return M::Rarity_02;
  if (best == 5) {
    // Reduced by remainder, so a seed gives the same ending with every standard library.
    const int32_t r = static_cast<int32_t>(Zel::Common::RandomUtility::Generator()() % 100);
    // A remainder of 7 gives Rarity_01, 15 gives Rarity_02, and 20 or more gives Rarity_03. Of the
    // hundred remainders, ten show the lowest ending, ten the middle one and eighty the highest.
    return r < 10 ? M::Rarity_01 : r < 20 ? M::Rarity_02 : M::Rarity_03;
  }
  return M::Rarity_01;
}

// Collects icon and image keys from the whole draw, not from the list being shown, so the answer
// is the same after a skip. The optional always holds a list, which is empty when the draw has no
// unit or equipment.
std::optional<std::vector<std::string>> GachaPerformanceScreenPresenter::GetPredownloadAssetkeyList() const {
  std::vector<std::string> keys;
  for (const GachaItemInfo& item : _allResultList) {
    if (item.ItemType == 3) {
      auto e = EquipmentMasterAccessor::GetEquipment(item.ItemId);
      // Equipment without a master row still yields keys, built from the item's own id. A unit
      // without one is passed over, because its paths need the variation id from the master.
      const int32_t id = e ? e->equipment_id : item.ItemId;
      keys.push_back(ResourcePathUtility::GetEquipIcon(id));
      keys.push_back(ResourcePathUtility::GetEquipImage(id));
    } else if (item.ItemType == 2) {
      auto u = MasterUnitAccessor::GetUnit(item.ItemId);
      if (!u) continue;
      keys.push_back(ResourcePathUtility::GetCharacterIcon(u->variation_id));
      keys.push_back(ResourcePathUtility::GetCharacterImage(u->variation_id));
      // Voice keys are added from rarity 4 upwards: the unit's own voices and those of its voice
      // type.
      if (u->rarity > 3) {
        for (auto& k : SoundAssetNaming::GetVoiceUnitAssetKeyList(u->variation_id)) keys.push_back(k);
        for (auto& k : SoundAssetNaming::GetVoiceTypeAssetKeyList(u->character_id, u->voice_type)) keys.push_back(k);
      }
    }
  }
  return keys;
}

// Chooses the route with the serif stage. Rarity 5 equipment does not qualify and takes the normal
// route.
bool GachaPerformanceScreenPresenter::IsHighRarityChatacter(const GachaItemInfo& item) const {
  return item.ItemType == 2 && GachaUtility::GetGachaItemRarity(item) == 5;
}

// Gives the item at NowGachaCount in the list being shown, or null without a model or when the
// count is out of range. The pointer goes into _gachaResultList, so it must not be kept across
// SwitchToPickupList, which replaces that list.
const GachaItemInfo* GachaPerformanceScreenPresenter::CurrentItem() const {
  auto* m = ScreenModel();
  if (!m || m->NowGachaCount < 0 || m->NowGachaCount >= static_cast<int32_t>(_gachaResultList.size())) return nullptr;
  return &_gachaResultList[m->NowGachaCount];
}

// Images are stored under their position in the whole draw, while index counts in the list being
// shown. After a skip the position is translated: with pickups at 3 and 7, index 1 finds the image
// stored under 7. Null means the item has no loaded image.
Zel::ResourceControl::Zel_SpriteContainerBase* GachaPerformanceScreenPresenter::ImageOf(size_t index) const {
  size_t whole = index;
  if (showingPickups_) {
    if (index >= _gachaNewResultIndexList.size()) return nullptr;
    whole = static_cast<size_t>(_gachaNewResultIndexList[index]);
  }
  auto it = _resourceList.find(whole);
  return it == _resourceList.end() ? nullptr : it->second;
}

// ---- presenter: steps

engine::Steps GachaPerformanceScreenPresenter::OnInitialize() {
  if (auto* v = ScreenView()) v->Initialize();
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
}

// Fills the lists, chooses and fetches the movie, loads images and stages, and wires the buttons
// and callbacks last, once the stages exist. The view is read again after each wait rather than
// carried over it.
engine::Steps GachaPerformanceScreenPresenter::OnPrepareInEnumerator() {
  GachaResultModel& store = LudraScreenManager::GachaStorageModel();
  // The tutorial's two draws show their own answers; every other draw the stored one.
  if (!TutorialStateHelper::IsTutorialPlaying()) {
    // A response without a result list counts as an empty draw. OnFinishMovie handles that case by
    // going straight to the result screen.
    if (store.ResponseGachaSummon) _allResultList = store.ResponseGachaSummon->GachaResult.value_or(std::vector<GachaItemInfo>{});
  } else if (TutorialStateHelper::GetTutorialStep() == static_cast<int32_t>(TutorialStep::RetryGacha)) {
    if (store.ResponseTutorialTryRetryGacha)
      _allResultList = store.ResponseTutorialTryRetryGacha->GachaResult.value_or(std::vector<GachaItemInfo>{});
  } else if (store.ResponseTutorialSummon) {
    _allResultList = store.ResponseTutorialSummon->GachaResult.value_or(std::vector<GachaItemInfo>{});
  }
  // The run starts with the full draw as the shown list. _allResultList stays whole afterwards,
  // while a skip replaces _gachaResultList and GachaCount.
  _gachaResultList = _allResultList;
  if (auto* m = ScreenModel()) m->GachaCount = static_cast<int32_t>(_gachaResultList.size());
  _isPerformanceOnly = store.IsPerformanceOnly;
  _gachaNewResultList.clear();
  _gachaNewResultIndexList.clear();
  // The two lists run in parallel: entry n of the index list is the place in the whole draw of
  // pickup n. The indices come out ascending, which SetNextPickup relies on when it takes the
  // first one past the current item.
  for (size_t i = 0; i < _allResultList.size(); ++i)
    if (IsPickup(_allResultList[i])) {
      _gachaNewResultList.push_back(_allResultList[i]);
      _gachaNewResultIndexList.push_back(static_cast<int32_t>(i));
    }
  auto* v = ScreenView();
  std::optional<GachaPerformanceMovieView::MovieEnum> movie;
  // The choice is made once and kept, since a rarity 5 draw rolls a random number: the file
  // downloaded, the name logged and the movie played must be the same ending. In performance-only
  // mode it stays unset and the movie steps below are passed over.
  if (!_isPerformanceOnly && v && v->_movieView) {
    movie = GetGachaPerformanceRarity(_allResultList);
    movieKeys_ = {GachaPerformanceMovieView::MovieKeyOf(GachaPerformanceMovieView::MovieEnum::Start),
                  GachaPerformanceMovieView::MovieKeyOf(*movie)};
    _showResultNameLog +=
        Zel::Common::StringFormatUtility::Fmt("[movieのレアリティ : {0}]", {GachaPerformanceMovieView::MovieEnumName(*movie)});
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  // The movie plays from downloaded files: its start and the ending chosen are fetched first (a
  // file that does not come leaves the player in error, which counts as the movie's end).
  auto* resources = Zel::ResourceControl::Zel_ResourceManager::Instance();
  if (movie && resources && resources->Logic()) {
    engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(movieKeys_, nullptr);
    co_yield download;
  }
  v = ScreenView();
  if (movie && v && v->_movieView) {
    v->_movieView->SetMovie(*movie);
    v->_movieView->ReadyStartMovie();
  }
  // The items' images and the stages load side by side; both must end.
  auto viewLoaded = std::make_shared<bool>(v == nullptr);
  // Runs as a coroutine of its own, so that the image loads below can proceed in this one. Without
  // a view the flag is already true and the later wait ends at once.
  if (v) StartCoroutine(AssetViewEnumerator(v->LoadAssetViewEnumerator(), viewLoaded));
  engine::Steps images = LoadAssetEnumerator();
  co_yield images;
  engine::WaitUntil stagesLoaded{[viewLoaded] { return *viewLoaded; }};
  co_yield stagesLoaded;
  v = ScreenView();

  // The callbacks hold a reference and test it before use, because a stage may report its end
  // after the presenter has gone.
  engine::Ref<GachaPerformanceScreenPresenter> self(this);
  if (v) {
    if (v->GachaStartButton) v->GachaStartButton->AddClickListener(this, &GachaPerformanceScreenPresenter::OnGachaStartButton);
    if (v->SkipButton) v->SkipButton->AddClickListener(this, &GachaPerformanceScreenPresenter::OnSkipButton);
    if (v->OverlayButton) v->OverlayButton->AddClickListener(this, &GachaPerformanceScreenPresenter::OnOverlayButton);
    if (v->_movieView)
      v->_movieView->OnFinishMovie = [self] {
        if (self) self->OnFinishMovie();
      };
    if (v->_magicCircleView)
      v->_magicCircleView->OnCompleteTimeline = [self] {
        if (self) self->StartGachaResultAnimation();
      };
    if (v->_resultView)
      v->_resultView->OnCompleteTimeline = [self] {
        if (self) self->CheckUpgradeEffect();
      };
  }
  // From here on an early end of the screen is worth logging; OnDestroy checks this flag.
  prepared_ = true;
}

// Wraps the view's loading so that a coroutine started on its own can tell the waiting one that it
// has ended.
engine::Steps GachaPerformanceScreenPresenter::AssetViewEnumerator(engine::Steps load, std::shared_ptr<bool> done) {
  co_yield load;
  *done = true;
}

// Loads the images one after another, each awaited before the next starts. Results are stored by
// position in the whole draw, so the same unit drawn twice has two entries.
engine::Steps GachaPerformanceScreenPresenter::LoadAssetEnumerator() {
  for (size_t i = 0; i < _allResultList.size(); ++i) {
    const GachaItemInfo& item = _allResultList[i];
    std::string key;
    if (item.ItemType == 2)
      if (auto u = MasterUnitAccessor::GetUnit(item.ItemId)) key = ResourcePathUtility::GetCharacterImage(u->variation_id);
    if (item.ItemType == 3) key = ResourcePathUtility::GetEquipImage(item.ItemId);
    // An item that is neither loads no image; its load ends at once.
    if (key.empty()) continue;
    engine::Ref<GachaPerformanceScreenPresenter> self(this);
    engine::Steps load = Zel::ResourceControl::ResourceLoadUtility::LoadSpriteCustomAssetEnumerator(
        key, gameObject(), [self, i](Zel::ResourceControl::Zel_SpriteContainerBase* c) {
          if (self) self->_resourceList[i] = c;
        });
    co_yield load;
  }
}

engine::Steps GachaPerformanceScreenPresenter::BeforeMoveInEnumerator() {
  // The first item is set up before the base class moves the screen in, so the stages are already
  // reset and hidden when the screen appears.
  if (auto* v = ScreenView(); v && !_gachaResultList.empty()) v->InitializePersonalPerformance(_gachaResultList[0], ImageOf(0));
  engine::Steps base = LudraScreenPresenter::BeforeMoveInEnumerator();
  co_yield base;
  if (!_isPerformanceOnly) co_return;
  if (auto* v = ScreenView()) {
    GachaPerformanceSetActive(v->GachaStartButton.get(), false);
    v->SetSkipButtonActive(false);
  }
  // Performance-only mode has no movie and no start button: the movie is marked as over and the
  // first circle starts by itself as soon as the move-in steps end.
  _isCompleteMovie = true;
  StartMagicCircleAnimation();
}

// The back key acts as whichever button is showing. The start button is tested first because both
// are visible before the movie, and back should then start the run rather than skip it.
void GachaPerformanceScreenPresenter::AndroidBack() {
  auto* v = ScreenView();
  if (!v) return;
  if (GachaPerformanceIsShown(v->GachaStartButton.get()))
    OnGachaStartButton();
  else if (GachaPerformanceIsShown(v->SkipButton.get()))
    OnSkipButton();
}

void GachaPerformanceScreenPresenter::OnDestroy() {
  // Logs what was revealed so far if the screen is destroyed in the middle of the run. When it was
  // left through LeaveCommon, left_ is set and nothing is written here.
  if (!left_ && prepared_) LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnApplicationQuit", _showResultNameLog);
  LudraScreenPresenter::OnDestroy();
}

// ---- presenter: the run

void GachaPerformanceScreenPresenter::StartSequence(Sequence& s, engine::Steps steps) {
  StopSequence(s);
  s.running = StartCoroutine(std::move(steps));
}

void GachaPerformanceScreenPresenter::StopSequence(Sequence& s) {
  if (s.running && s.running->IsRunning()) StopCoroutine(*s.running);
  s.running.reset();
}

void GachaPerformanceScreenPresenter::StopAllSequences() {
  for (Sequence* s : {&_startNormalGachaResultAnimation, &_startSpecialGachaResultAnimation, &_upgradeEffectAnimation,
                      &_startRoopGachaResultAnimation, &_startSceneChange})
    StopSequence(*s);
}

// Entry point for each item: after the movie, after a loop to the next item and after a skip. The
// view must have been prepared for that item by InitializePersonalPerformance beforehand.
void GachaPerformanceScreenPresenter::StartMagicCircleAnimation() {
  _currentState = PerformanceState::MagicCircle;
  // Taps outside pickup mode are ignored while the circle plays. StartGachaResultAnimation allows
  // them once the timeline has ended and the item takes the normal route.
  _isTapSkipResult = false;
  auto* v = ScreenView();
  if (v && v->_magicCircleView) {
    v->_magicCircleView->gameObject()->SetActive(true);
    CanvasGroupUtility::SetCanvasGroupActive(v->_magicCircleView->MagicCircleRootCanvas.get(), true);
  }
  // Also needed here, since performance-only mode reaches this point without passing through
  // OnFinishMovie, and without the overlay no tap would arrive.
  if (v) GachaPerformanceSetActive(v->OverlayButton.get(), true);
  if (v && v->_magicCircleView) {
    v->_magicCircleView->StartTimeline();
  } else {
    // Without the stage there is no timeline to report its end: the circle is over at once.
    engine::Ref<GachaPerformanceScreenPresenter> self(this);
    Invoke(
        [self] {
          if (self) self->StartGachaResultAnimation();
        },
        0);
  }
  LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::MagicCircleOpen);
}

// Starts the movie, or the first circle in performance-only mode. The overlay is hidden meanwhile,
// so a tap cannot reach OnOverlayButton until the movie is over.
void GachaPerformanceScreenPresenter::OnGachaStartButton() {
  auto* v = ScreenView();
  if (v) GachaPerformanceSetActive(v->GachaStartButton.get(), false);
  _currentState = PerformanceState::Movie;
  if (v) GachaPerformanceSetActive(v->OverlayButton.get(), false);
  if (_isPerformanceOnly) {
    _isCompleteMovie = true;
    StartMagicCircleAnimation();
    return;
  }
  if (v && v->_movieView) v->_movieView->StartMovie();
  _isCompleteMovie = false;
}

// Called when the movie ends or fails. The flag is set before StopMovie, so a second report, even
// one raised from inside that call, returns at the guard and the first circle starts once. A skip
// during the movie sets the same flag.
void GachaPerformanceScreenPresenter::OnFinishMovie() {
  if (_isCompleteMovie) return;
  _isCompleteMovie = true;
  auto* v = ScreenView();
  if (v && v->_movieView) {
    v->_movieView->StopMovie();
    v->_movieView->gameObject()->SetActive(false);
  }
  if (v) GachaPerformanceSetActive(v->OverlayButton.get(), true);
  // With nothing to reveal there is no item for a circle, so the run goes directly to the result
  // screen.
  if (_gachaResultList.empty()) {
    MoveToGachaResult();
    return;
  }
  StartMagicCircleAnimation();
}

// Runs when the circle's timeline completes. A completion that arrives after the timeline was
// stopped, or after a tap has already moved the state to Result, is dropped; otherwise the result
// would be activated twice for one item.
void GachaPerformanceScreenPresenter::StartGachaResultAnimation() {
  auto* v = ScreenView();
  if (v && v->_magicCircleView && v->_magicCircleView->IsMagicCirclePlayableDirectorStop) return;
  if (_currentState != PerformanceState::MagicCircle) return;
  const GachaItemInfo* item = CurrentItem();
  if (!item) return;
  if (IsHighRarityChatacter(*item)) {
    StartSequence(_startSpecialGachaResultAnimation, SpecialResultEnumerator());
  } else {
    // From now until the delay runs out, a tap may jump to the result. The route for rarity 5
    // units leaves this false, so its serif can be cut short only in pickup mode.
    _isTapSkipResult = true;
    StartSequence(_startNormalGachaResultAnimation, NormalResultEnumerator());
  }
}

engine::Steps GachaPerformanceScreenPresenter::NormalResultEnumerator() {
  co_yield engine::WaitForSeconds{_gachaPerformanceParameter.GachaResultDelayTime};
  ActivateGachaResult();
}

// Shows the serif stage, waits for it to end, then activates the result. The state stays
// MagicCircle during the first delay and becomes Serif after it, which is how the tap and skip
// handlers tell the two apart.
engine::Steps GachaPerformanceScreenPresenter::SpecialResultEnumerator() {
  auto* v = ScreenView();
  if (v) GachaPerformanceSetActive(v->_serifView.get(), true);
  co_yield engine::WaitForSeconds{_gachaPerformanceParameter.GachaResultDelayTime};
  _currentState = PerformanceState::Serif;
  // Shared with the serif's completion, which may come after this sequence was stopped and its
  // locals are gone.
  auto ended = std::make_shared<bool>(false);
  v = ScreenView();
  if (v && v->_serifView) {
    CanvasGroupUtility::SetCanvasGroupAlphaActive(v->_serifView->SerifCanvas.get(), false);
    v->_serifView->StartSerif(_gachaPerformanceParameter.GachaResultSerifFadeInDelayTime, [ended] { *ended = true; });
  } else {
    *ended = true;
  }
  while (!*ended) co_yield engine::NextFrame{};
  ActivateGachaResult();
  // The serif object is hidden after the result is up. If a tap or skip stops this sequence first,
  // this line is never reached, so those handlers hide the object themselves.
  if (auto* view = ScreenView()) GachaPerformanceSetActive(view->_serifView.get(), false);
}

// Shows the result of the current item, writes it to the log, plays sound and voice and starts the
// result timeline. Both routes end here, as does a tap that cuts the circle or the serif short.
void GachaPerformanceScreenPresenter::ActivateGachaResult() {
  _currentState = PerformanceState::Result;
  auto* m = ScreenModel();
  // A tap may not move on to the next item until CheckRoop sets this again, after the timeline and
  // any grade-up effect.
  if (m) m->IsTapSkipRoop = false;
  auto* v = ScreenView();
  if (v && v->_resultView) {
    v->_resultView->gameObject()->SetActive(true);
    CanvasGroupUtility::SetCanvasGroupActive(v->_resultView->ResultUiRootCanvas.get(), true);
  }
  if (v && v->_serifView) CanvasGroupUtility::SetCanvasGroupActive(v->_serifView->SerifCanvas.get(), false);
  const GachaItemInfo* item = CurrentItem();
  if (!item) return;
  const std::string name = v && v->_resultView ? v->_resultView->Name() : std::string();
  // The number is one-based and counts in the list being shown: after a skip the second pickup is
  // logged as 2 even if it was seventh in the draw.
  _showResultNameLog += Zel::Common::StringFormatUtility::Fmt(
      "[{0}回目 : type {1} : 名前 {2}]", {(m ? m->NowGachaCount : 0) + 1, GachaPerformanceItemTypeName(item->ItemType), name});
  if (item->ItemType != 2) {
    LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::EquipmentEmergence);
  } else {
    LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::CharacterEmergence);
    auto unit = MasterUnitAccessor::GetUnit(item->ItemId);
    if (item->IsNew == 1 && unit) {
      // Set before the voice starts, so that a Finish call arriving at once is not overwritten.
      // RoopEnumerator and SceneChangeEnumerator wait on this flag to let the greeting play out.
      _isFirstGetVoicePlaying = true;
      engine::Ref<GachaPerformanceScreenPresenter> self(this);
      SoundPlayOption option;
      option.Finish = [self] {
        if (self) self->_isFirstGetVoicePlaying = false;
      };
      // Units of rarity 4 and 5 greet with a voice of their own, lower ones with the voice shared
      // by their voice type.
      if (unit->rarity > 3)
        LudraSoundManager::Instance()->PlayVoiceUnit(VoiceDefine::UnitPrefix::Gacha_Greet_02, unit->character_id,
                                                     unit->variation_id, option);
      else
        LudraSoundManager::Instance()->PlayVoiceType(VoiceDefine::TypePrefix::Gacha_Greet_01, unit->character_id,
                                                     unit->voice_type, option);
    }
  }
  if (v && v->_resultView) {
    v->_resultView->StartTimeline();
  } else {
    engine::Ref<GachaPerformanceScreenPresenter> self(this);
    // Without a result stage no timeline will report its end, so the next step is called directly
    // after a delay of zero.
    Invoke(
        [self] {
          if (self) self->CheckUpgradeEffect();
        },
        0);
  }
}

// Runs when the result timeline completes. If the timeline was stopped, its parts are hidden and
// the run is not advanced, since whoever stopped it has already chosen the next step.
void GachaPerformanceScreenPresenter::CheckUpgradeEffect() {
  auto* v = ScreenView();
  if (v && v->_resultView && v->_resultView->IsResultPlayableDirectorStop) {
    v->SetResultViewTimeLineAllObjectActive(false);
    return;
  }
  if (_currentState != PerformanceState::Result) return;
  const GachaItemInfo* item = CurrentItem();
  if (!item) return;
  std::string text;
  // An overdrive level takes precedence: an item with TotalBeforeOverDriveLevel 1 and a crystal id
  // shows the level text. With neither, the text stays empty and the run moves on without an
  // effect.
  if (item->TotalBeforeOverDriveLevel >= 1)
    text = Localization::Get(UpOverDriveLevelKey);
  else if (item->UnitLimitBreakCrystalId != 0)
    text = Localization::Get(GetCrystalKey);
  if (text.empty()) {
    CheckRoop();
    return;
  }
  StartSequence(_upgradeEffectAnimation, UpgradeEffectEnumerator(std::move(text)));
}

// Takes the text by value, because the coroutine goes on after CheckUpgradeEffect has returned.
engine::Steps GachaPerformanceScreenPresenter::UpgradeEffectEnumerator(std::string text) {
  auto done = std::make_shared<bool>(false);
  OutGameEffectData data(OutGameEffectConst::EffectType::Gradeup);
  // A tap clears the effect early without its completion: it ends the wait too, or the reveals
  // would wait for an effect that has gone.
  auto finish = [done] { *done = true; };
  data.UpgradeEffectData.emplace(text, true, true, finish, finish);
  // When no effect can be made, the wait below is passed over and the run continues, so a missing
  // effect cannot hold up the reveals.
  OutGameEffectBase* effect = _loader.CreateEffect(data);
  if (!effect) Zel::Common::DebugLog::Log("GachaPerformance: no grade-up effect for \"" + text + "\"");
  while (effect && !*done) co_yield engine::NextFrame{};
  CheckRoop();
}

// Decides between another item and the end. With GachaCount 10, count 8 gives 9 < 10 and loops,
// while count 9 gives 10 and ends the run.
void GachaPerformanceScreenPresenter::CheckRoop() {
  auto* m = ScreenModel();
  if (!m) return;
  m->IsTapSkipRoop = true;
  if (m->NowGachaCount + 1 < m->GachaCount) {
    StartSequence(_startRoopGachaResultAnimation, RoopEnumerator());
    return;
  }
  // Leaving Result also shuts out taps outside pickup mode, which act on the Result state, so the
  // scene change runs its full delay.
  _currentState = PerformanceState::ResultEnd;
  StartSequence(_startSceneChange, SceneChangeEnumerator());
}

// Waits for the greeting voice first and starts the delay after it, so the pause follows the voice
// instead of running underneath it.
engine::Steps GachaPerformanceScreenPresenter::RoopEnumerator() {
  while (_isFirstGetVoicePlaying) co_yield engine::NextFrame{};
  co_yield engine::WaitForSeconds{_gachaPerformanceParameter.GachaResultRoopDelayTime};
  auto* m = ScreenModel();
  if (!m) co_return;
  ++m->NowGachaCount;
  InitializeItem(m->NowGachaCount);
}

engine::Steps GachaPerformanceScreenPresenter::SceneChangeEnumerator() {
  while (_isFirstGetVoicePlaying) co_yield engine::NextFrame{};
  co_yield engine::WaitForSeconds{_gachaPerformanceParameter.SceneChangeDelayTime};
  // Written before the move, while _showResultNameLog holds the movie's ending and each item
  // shown.
  LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "StartSceneChange", _showResultNameLog);
  if (_isPerformanceOnly)
    MoveToNextScreen();
  else
    MoveToGachaResult();
}

// Prepares the view for an item and starts its circle. The index counts in the list being shown;
// one outside it does nothing, and the screen stays as it is.
void GachaPerformanceScreenPresenter::InitializeItem(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_gachaResultList.size())) return;
  if (auto* v = ScreenView()) v->InitializePersonalPerformance(_gachaResultList[index], ImageOf(static_cast<size_t>(index)));
  StartMagicCircleAnimation();
}

// Changes the run over to the pickups. From here NowGachaCount counts in the pickup list and
// ImageOf translates positions, so this must come before InitializeItem or ActivateGachaResult.
// Position is the place among the pickups, not in the whole draw.
void GachaPerformanceScreenPresenter::SwitchToPickupList(int32_t position) {
  _gachaResultList = _gachaNewResultList;
  showingPickups_ = true;
  if (auto* m = ScreenModel()) {
    m->GachaCount = static_cast<int32_t>(_gachaResultList.size());
    m->NowGachaCount = position;
  }
}

// Cuts the circle or the serif short. The state changes before StopTimeline, so a completion
// raised by the stop finds it no longer MagicCircle and is dropped. Both delayed routes are
// stopped too, or they would activate the result a second time.
void GachaPerformanceScreenPresenter::TapMagicCircleToResult() {
  _currentState = PerformanceState::Result;
  if (auto* v = ScreenView(); v && v->_magicCircleView) v->_magicCircleView->StopTimeline();
  StopSequence(_startNormalGachaResultAnimation);
  StopSequence(_startSpecialGachaResultAnimation);
  ActivateGachaResult();
}

void GachaPerformanceScreenPresenter::NextItemNow() {
  auto* m = ScreenModel();
  if (!m) return;
  ++m->NowGachaCount;
  InitializeItem(m->NowGachaCount);
}

void GachaPerformanceScreenPresenter::OnOverlayButton() {
  auto* m = ScreenModel();
  auto* v = ScreenView();
  if (!m || left_) return;
  // Before a skip, taps work at two points: after the circle has ended on the normal route, and
  // once CheckRoop has allowed moving on. Others are ignored.
  if (!_isPickupSkipMode) {
    if (_currentState == PerformanceState::MagicCircle && _isTapSkipResult) {
      TapMagicCircleToResult();
      _isTapSkipResult = false;
    } else if (_currentState == PerformanceState::Result && m->IsTapSkipRoop) {
      // The waiting loop must be stopped before stepping by hand, otherwise it would raise
      // NowGachaCount again and pass over an item.
      StopSequence(_startRoopGachaResultAnimation);
      LudraSoundManager::Instance()->StopAllVoice();
      // The voice was cut off, so the flag is cleared here as well; the next item's loop would
      // otherwise depend on a Finish call to get past its wait.
      _isFirstGetVoicePlaying = false;
      NextItemNow();
      m->IsTapSkipRoop = false;
    }
    return;
  }
  // In pickup mode a tap cuts short whatever is showing, including the serif and the grade-up
  // wait, without looking at the two tap flags.
  switch (_currentState) {
    case PerformanceState::MagicCircle: TapMagicCircleToResult(); break;
    case PerformanceState::Serif:
      TapMagicCircleToResult();
      if (v) GachaPerformanceSetActive(v->_serifView.get(), false);
      break;
    case PerformanceState::Result:
    case PerformanceState::ResultEnd:
      StopAllSequences();
      // With three pickups, a tap at count 1 shows the last one, and a tap at count 2 leaves the
      // screen. The waits were stopped just above, so neither the loop nor the scene change can
      // act on top of this.
      if (m->NowGachaCount + 1 < m->GachaCount) {
        LudraSoundManager::Instance()->StopAllVoice();
        NextItemNow();
      } else if (_isPerformanceOnly) {
        MoveToNextScreen();
      } else {
        MoveToGachaResult();
      }
      break;
    default: break;
  }
}

// The first press enters pickup mode and keeps revealing the pickups that remain; the second goes
// to the result screen. What the first press does depends on whether the movie is over and on the
// item being shown.
void GachaPerformanceScreenPresenter::OnSkipButton() {
  auto* m = ScreenModel();
  auto* v = ScreenView();
  if (!m || left_) return;
  if (_isPickupSkipMode) {
    LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnSkipButton", _showResultNameLog);
    MoveToGachaResult();
    return;
  }
  _isPickupSkipMode = true;
  if (!_isCompleteMovie) {
    // Marks the movie as over before it is stopped, so that its finish callback returns at once
    // and does not start a circle for the full draw.
    _isCompleteMovie = true;
    if (_gachaNewResultList.empty()) {
      LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnSkipButton", _showResultNameLog);
      MoveToGachaResult();
      return;
    }
    if (v && v->_movieView) {
      v->_movieView->StopMovie();
      v->_movieView->gameObject()->SetActive(false);
    }
    if (v) GachaPerformanceSetActive(v->GachaStartButton.get(), false);
    if (v) GachaPerformanceSetActive(v->OverlayButton.get(), true);
    SwitchToPickupList(0);
    InitializeItem(0);
    return;
  }
  // NowGachaCount still counts in the whole draw here, since pickup mode has only just begun, so
  // it can be compared with the stored indices. With pickups at 2 and 6 and count 6, the position
  // is 1.
  const auto found = std::find(_gachaNewResultIndexList.begin(), _gachaNewResultIndexList.end(), m->NowGachaCount);
  // A pickup still in its circle or serif is taken straight to its result. One whose result
  // already shows has been revealed, so it goes on to the next pickup instead.
  if (found != _gachaNewResultIndexList.end() && _currentState != PerformanceState::Result) {
    const int32_t position = static_cast<int32_t>(found - _gachaNewResultIndexList.begin());
    switch (_currentState) {
      case PerformanceState::Serif:
        SwitchToPickupList(position);
        StopSequence(_startSpecialGachaResultAnimation);
        TapMagicCircleToResult();
        if (v) GachaPerformanceSetActive(v->_serifView.get(), false);
        return;
      case PerformanceState::MagicCircle:
        // The lists are switched before the result is activated, because that reads CurrentItem
        // and logs the count. The same item stands at the new position, so the stages need no new
        // setup.
        SwitchToPickupList(position);
        TapMagicCircleToResult();
        return;
      default:
        // A running scene change goes on.
        Zel::Common::DebugLog::LogError(SkipErrorText);
        return;
    }
  }
  SetNextPickup();
}

// Moves to the first pickup after the current item, or to the result screen when none is left.
// With pickups at 2 and 6, count 3 leads to position 1 and count 6 ends the run.
void GachaPerformanceScreenPresenter::SetNextPickup() {
  auto* m = ScreenModel();
  if (!m) return;
  StopAllSequences();
  LudraSoundManager::Instance()->StopAllVoice();
  _isFirstGetVoicePlaying = false;
  // NowGachaCount must still be a place in the whole draw, so this search has to come before
  // SwitchToPickupList overwrites it with a place among the pickups.
  const auto next = std::find_if(_gachaNewResultIndexList.begin(), _gachaNewResultIndexList.end(),
                                 [&](int32_t i) { return i > m->NowGachaCount; });
  if (next == _gachaNewResultIndexList.end()) {
    LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnSkipButton", _showResultNameLog);
    MoveToGachaResult();
    return;
  }
  const int32_t position = static_cast<int32_t>(next - _gachaNewResultIndexList.begin());
  SwitchToPickupList(position);
  InitializeItem(position);
}

// Shared by both exits and run before the move. It marks the screen as left, which makes further
// taps return early and keeps OnDestroy from logging, then ends the waits, listeners, stage
// callbacks and voices that could still drive the run.
void GachaPerformanceScreenPresenter::LeaveCommon() {
  left_ = true;
  StopAllSequences();
  if (auto* v = ScreenView()) {
    if (v->GachaStartButton) v->GachaStartButton->RemoveClickListener(this, &GachaPerformanceScreenPresenter::OnGachaStartButton);
    if (v->SkipButton) v->SkipButton->RemoveClickListener(this, &GachaPerformanceScreenPresenter::OnSkipButton);
    if (v->OverlayButton) v->OverlayButton->RemoveClickListener(this, &GachaPerformanceScreenPresenter::OnOverlayButton);
    v->DeleteEvent();
  }
  LudraSoundManager::Instance()->StopAllVoice();
}

void GachaPerformanceScreenPresenter::MoveToGachaResult() {
  LeaveCommon();
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaResultScreen,
                                                       {.dispose = true, .loading = LoadingConst::Type::Black});
}

// Exit for performance-only mode: whoever stored GachaPerformanceOnlyParam decides which screen
// follows and what runs once it is shown.
void GachaPerformanceScreenPresenter::MoveToNextScreen() {
  LeaveCommon();
  const auto& param = LudraScreenManager::GachaStorageModel().GachaPerformanceOnlyParam;
  LudraTransitionScreenManager::Instance()->MoveScreen(
      param.NextScreen, {.dispose = true, .loading = LoadingConst::Type::Black, .onCurrentScreenShowed = param.NextScreenAction});
}

// ---- templates

void RegisterGachaPerformanceScreenTemplates() {
  using namespace PopupLayout;
  RegisterGachaPerformanceStages();
  const std::string name(ScreenNameText(ScreenName::GachaPerformanceScreen));
  // The name is captured by value, because the builder runs after this function has returned.
  engine::Templates::Register(name, [name] {
    GachaPerformanceScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<GachaPerformanceScreenPresenter>(name, view);
    view->_background = MakeRect("Background", root->transform(), {}, {1920, 1080})->AddComponent<LudraImageCustom>();
    view->_background->SetRaycastTarget(false);
    engine::GameObject* movie = MakeRect("MovieView", root->transform(), {}, {1920, 1080});
    view->_movieView = movie->AddComponent<GachaPerformanceMovieView>();
    view->_movieView->_movie = movie->AddComponent<sdk::movie::MovieController>();
    view->_magicCircleParantRoot = MakeRect("MagicCircleRoot", root->transform(), {}, {1920, 1080})->transform();
    view->_resultParantRoot = MakeRect("ResultRoot", root->transform(), {}, {1920, 1080})->transform();
    engine::GameObject* serif = MakeRect("SerifView", root->transform(), {600, 0}, {200, 900});
    view->_serifView = serif->AddComponent<GachaPerformanceSerifView>();
    view->_serifView->SerifCanvas = serif->AddComponent<engine::CanvasGroup>();
    view->_serifView->_serifText = MakeText("SerifText", serif->transform(), {}, {200, 900});
    // Starts inactive; the serif appears only on the route for rarity 5 units, which turns this
    // object on.
    serif->SetActive(false);
    engine::GameObject* top = MakeRect("TopImage", root->transform(), {0, 480}, {1920, 120});
    view->_topImageCanvas = top->AddComponent<engine::CanvasGroup>();
    view->_tapText = MakeText("TapText", root->transform(), {0, -480}, {600, 40});
    view->OverlayButton = MakeButton("OverlayButton", root->transform(), {}, {1920, 1080});
    view->OverlayButton->SetOnClickedSystemSe(SeDefine::System::None);
    // The overlay and the start button cover the same area. The overlay starts hidden so that the
    // first tap starts the movie, and it is shown when the reveals begin.
    view->OverlayButton->gameObject()->SetActive(false);
    view->GachaStartButton = MakeButton("GachaStartButton", root->transform(), {}, {1920, 1080});
    view->GachaStartButton->SetOnClickedSystemSe(SeDefine::System::None);
    view->SkipButton = MakeButton("SkipButton", root->transform(), {840, 480}, {200, 80});
    view->SkipButton->SetOnClickedSystemSe(SeDefine::System::None);
    // Over the reveal: the grade-up effect of an overdrive level up or a crystal.
    root->GetComponent<GachaPerformanceScreenPresenter>()->_loader.AddUpgradeEffect(root->transform());
    return root;
  });
}

}  // namespace Ludra
