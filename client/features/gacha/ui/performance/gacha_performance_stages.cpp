/*
 * Plays the visual stages of a gacha draw and builds the templates for two of them, the magic
 * circle and the reveal. Circle materials and name fonts must be loaded before the item setters
 * run, and the setters prepare what the stage timeline then shows. Each timeline is generated as
 * JSON; its first track carries a clip that finds the view through the director's "View" reference
 * and calls OnCompleteTimeline when the graph stops. The movie is polled in Update instead, and
 * the spoken line runs as a coroutine ending in a callback. A rarity is reduced to a class index
 * that picks colours, effects and fonts alike.
 */
#include "client/features/gacha/ui/performance/gacha_performance_stages.h"

#include <algorithm>
#include <cctype>

#include "client/core/log/debug_log.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/features/gacha/rules/gacha_utility.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/playables/playable_graph.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/tween/tween.h"

namespace Ludra {

namespace {
// Accepts either a game object or a component, whose owner is then switched. A null pointer fails
// both casts, so an unset reference is simply ignored.
void GachaStageSetActive(engine::Object* o, bool active) {
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) go->SetActive(active);
  if (auto* c = dynamic_cast<engine::Component*>(o)) c->gameObject()->SetActive(active);
}

// Activates the entry at `index` and deactivates the others. No index, or one past the end, hides
// the whole list. Empty entries are skipped but keep their position, so the remaining indices
// still match.
template <class T>
void GachaStageShowOnly(const std::vector<engine::Ref<T>>& list, std::optional<int32_t> index) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]) GachaStageSetActive(list[i].get(), index && static_cast<int32_t>(i) == *index);
}

// Creates the clip's playable and hands the resolved view to its behaviour. The reference is
// resolved here, once, so the director must know "View" before the graph is built; both
// StartTimeline methods set it before Play for that reason.
template <class Behaviour, class View>
engine::Playable GachaStageEndPlayable(engine::PlayableGraph graph, const engine::ExposedReference<View>& ref) {
  auto playable = engine::ScriptPlayable<Behaviour>::Create(graph);
  if (auto* b = playable.GetBehaviour()) b->View = ref.Resolve(graph.GetResolver());
  return playable;
}

// A stage timeline: an activation track that shows the stage's effect roots from `show` to the
// end, with the end-reporting clip on it. The roots stay shown after the end.
std::shared_ptr<engine::TimelineAsset> GachaStageTimeline(const std::string& name, const std::string& clipType,
                                                          const std::vector<std::string>& tracks, double show, double length) {
  // The names are inserted without escaping, so they must not contain quotes or backslashes.
  std::string json = R"({"format":"ludra-timeline","version":1,"name":")" + name + R"(","durationMode":1,"duration":)" +
                     std::to_string(length) + R"(,"tracks":[)";
  for (size_t i = 0; i < tracks.size(); ++i) {
    if (i) json += ",";
    // The clip runs from `show` to the end of the timeline: with show 0.3 and length 1.5 it starts
    // at 0.3 and lasts 1.2. `show` must therefore stay below `length`.
    json += R"({"type":"ActivationTrack","name":")" + tracks[i] + R"(","postPlaybackState":0,"clips":[{"start":)" +
            std::to_string(show) + R"(,"duration":)" + std::to_string(length - show) + R"(,"asset":)";
    // Only the first track gets the reporting clip. The reveal has five tracks, and a reporting
    // clip on each would call OnCompleteTimeline five times per stop.
    json += i == 0 ? R"({"type":")" + clipType + R"(","View":{"exposedName":"View"}})" : R"({"type":"ActivationPlayableAsset"})";
    json += "}]}";
  }
  json += "]}";
  std::string error;
  auto asset = engine::TimelineAsset::FromJson(json, &error);
  // A parse failure is logged and the null asset is still returned, so the template is built with
  // a director that has no timeline.
  if (!asset) Zel::Common::DebugLog::LogError("GachaPerformance: stage timeline " + name + ": " + error);
  return asset;
}

// The director must not start by itself, because the view reference is only set in StartTimeline.
// It does not loop or hold, so reaching the end stops the graph, and that stop is what reports the
// end of the stage.
engine::PlayableDirector* GachaStageDirector(engine::GameObject* root, std::shared_ptr<engine::TimelineAsset> asset) {
  auto* d = root->AddComponent<engine::PlayableDirector>();
  d->SetPlayOnAwake(false);
  d->SetWrapMode(engine::DirectorWrapMode::None);
  d->SetPlayableAsset(std::move(asset));
  return d;
}
}  // namespace

// The result is used directly as an index into the three-entry effect lists and the font table, so
// their order must stay common, SR, SSR. Rarity 2 gives 0 and rarity 4 gives 1; callers must
// handle the empty result for values such as 0 or 6.
std::optional<int32_t> GachaPerformanceRarityClass(int32_t rarity) {
  if (rarity >= 1 && rarity <= 3) return 0;
  if (rarity == 4) return 1;
  if (rarity == 5) return 2;
  return std::nullopt;
}

// Types 2 and 3 are the character and the equipment. Other items count as rarity 1 and so get the
// common look instead of an empty class.
int32_t GachaPerformanceStageRarity(const GachaItemInfo& item) {
  if (item.ItemType != 2 && item.ItemType != 3) return 1;
  return GachaUtility::GetGachaItemRarity(item);
}

// ---- movie

const char* GachaPerformanceMovieView::MovieEnumName(MovieEnum m) {
  switch (m) {
    case MovieEnum::Start: return "Start";
    case MovieEnum::Rarity_01: return "Rarity_01";
    case MovieEnum::Rarity_02: return "Rarity_02";
    case MovieEnum::Rarity_03: return "Rarity_03";
  }
  return "";
}

std::string GachaPerformanceMovieView::MovieKeyOf(MovieEnum m) {
  std::string lower = MovieEnumName(m);
  // The character goes through unsigned char because tolower is undefined for negative values
  // other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::string(MoviePath) + "/gacha_movie_" + lower + MovieSuffix;
}

std::string GachaPerformanceMovieView::MovieFileOf(MovieEnum m) {
  const std::string key = MovieKeyOf(m);
  // A movie not among the downloaded assets is read from the movie folder by its key.
  std::string path = MoviePathUtility::GetMovePath(key);
  return path.empty() ? key : path;
}

void GachaPerformanceMovieView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_movie);
}

// Queues the start file and the ending as one movie. Clearing started_ keeps Update from taking
// the player's previous end state for the end of the new movie. IsPlayMovie is not touched here;
// it has to be set separately for the end to be reported.
void GachaPerformanceMovieView::SetMovie(MovieEnum rarity) {
  started_ = false;
  MovieFiles = {MovieFileOf(MovieEnum::Start), MovieFileOf(rarity)};
  // MovieFiles is already filled at this point, so the chosen files can be read even without a
  // player.
  if (!_movie) return;
  // The order matters: New replaces what was queued before, and Append then adds the ending behind
  // the start movie.
  _movie->player().SetFile(MovieFiles[0], sdk::movie::SetMode::New);
  _movie->player().SetFile(MovieFiles[1], sdk::movie::SetMode::Append);
  _movie->player().SetVolume(SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory::Se));
}

// Starts the player and pauses it at once, so that StartMovie only has to lift the pause. Call it
// after SetMovie, which supplies the files.
void GachaPerformanceMovieView::ReadyStartMovie() {
  if (!_movie) return;
  _movie->player().Start();
  _movie->player().Pause(true);
}

void GachaPerformanceMovieView::StartMovie() {
  // Set even without a player. MovieStatus then returns Error, which Update treats as the end, so
  // a watched performance goes on instead of waiting forever.
  started_ = true;
  if (_movie) _movie->player().Pause(false);
}

bool GachaPerformanceMovieView::IsMovieRunning() const {
  return _movie && started_ && _movie->player().GetStatus() == sdk::movie::Status::Playing && !_movie->player().IsPaused();
}

void GachaPerformanceMovieView::StopMovie() {
  if (_movie) _movie->player().Stop();
}

sdk::movie::Status GachaPerformanceMovieView::MovieStatus() const {
  return _movie ? _movie->player().GetStatus() : sdk::movie::Status::Error;
}

void GachaPerformanceMovieView::Update() {
  // Watched from the start button on: a movie paused on its first frame has not begun.
  if (!IsPlayMovie || !started_) return;
  // A player in error will never reach its end: it counts as ended, reported once.
  const sdk::movie::Status s = MovieStatus();
  if (s != sdk::movie::Status::PlayEnd && s != sdk::movie::Status::Error) return;
  // Cleared before the callback, so the end is reported once and the callback may itself set the
  // flag again to watch another movie.
  IsPlayMovie = false;
  if (OnFinishMovie) OnFinishMovie();
}

// ---- magic circle

void GachaPerformanceMagicCircle::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_circleImage);
  map.Remap(_view);
}

// Must run before SetMaterialParameter, which switches the turning on for the SSR class. Without
// this reset, a circle that last showed a rarity-5 item would keep turning for a common one;
// called afterwards, it would stop the SSR gradient.
void GachaPerformanceMagicCircle::Initialize() {
  _angle = 45;
  _isUpdate = false;
}

const char* GachaPerformanceMagicCircle::ShaderName(ShaderType type) {
  return type == ShaderType::RadialRainbowGradation ? "Ludra/Gacha/RadialRainbowGradation" : "Ludra/Gacha/RadialGradation";
}

std::shared_ptr<engine::Material> GachaPerformanceMagicCircle::LoadSourceMaterial(ShaderType type) {
  return engine::Material::Create(engine::Shader::Register(ShaderName(type)), AssetPathTable::GetGachaMagicCircleMaterial(type));
}

engine::Steps GachaPerformanceMagicCircle::LoadMaterialAllEnumerator() {
  // Both loads are asynchronous and run side by side: each arrives after a frame.
  co_yield engine::NextFrame{};
  _radialRainbowGradationMat = LoadSourceMaterial(ShaderType::RadialRainbowGradation);
  _radialGradationMat = LoadSourceMaterial(ShaderType::RadialGradation);
}

// Starts the circle over for an item: a fresh material copy with no colours or power recorded.
// SetMaterialParameter and SetPoint write into that copy, so they have to follow. If the source is
// not loaded the copy is null, the later calls skip it, and the image keeps the material it had.
void GachaPerformanceMagicCircle::SetMaterial(int32_t rarity) {
  Material = rarity == 5 ? ShaderType::RadialRainbowGradation : ShaderType::RadialGradation;
  const auto& source = Material == ShaderType::RadialRainbowGradation ? _radialRainbowGradationMat : _radialGradationMat;
  // A new copy on every item: circles of one item never share parameters.
  _overwriteMaterial = source ? engine::Material::Copy(*source) : nullptr;
  if (!source) engine::Debug::LogError("GachaPerformanceMagicCircle: the source material is not loaded");
  Colors.clear();
  Power.reset();
}

// The point is remembered even without a material, but it is not applied later by itself. A call
// before SetMaterial would write to the copy that SetMaterial is about to replace.
void GachaPerformanceMagicCircle::SetPoint(float x, float y) {
  PointX = x, PointY = y;
  if (!_overwriteMaterial) return;
  _overwriteMaterial->SetFloat(PointXProperty, x);
  _overwriteMaterial->SetFloat(PointYProperty, y);
}

void GachaPerformanceMagicCircle::OverWriteMaterial() {
  MaterialGiven = Material;
  if (_circleImage && _overwriteMaterial) _circleImage->SetMaterial(_overwriteMaterial);
}

// Picks colours and power by rarity class, then writes them to the circle's own material. A rarity
// without a class leaves Colors and Power as SetMaterial cleared them, so only the texture is set.
// Without a view there are no values to read and nothing is written.
void GachaPerformanceMagicCircle::SetMaterialParameter(int32_t rarity) {
  const GachaPerformanceMagicCircleView* v = _view.get();
  if (!v) return;
  switch (GachaPerformanceRarityClass(rarity).value_or(-1)) {
    case 0:
      Colors = {v->MagicCircleCommonStartColor, v->MagicCircleCommonEndColor};
      Power = v->MagicCircleCommonPower;
      break;
    case 1:
      Colors = {v->MagicCircleSRStartColor, v->MagicCircleSREndColor};
      Power = v->MagicCircleSRPower;
      break;
    case 2:
      // The order is start, end, middle, matching colorProperties below. Power stays empty here
      // because the SSR power scales the turning speed in Update instead of going into the
      // material.
      Colors = {v->MagicCircleSSRStartColor, v->MagicCircleSSREndColor, v->MagicCircleSSRMidColor};
      _isUpdate = true;
      break;
    default: break;
  }
  // The circle's own material takes the image's texture and what the class gives it.
  engine::Material* m = _overwriteMaterial.get();
  if (!m) return;
  if (_circleImage) m->SetTexture(MainTexProperty, _circleImage->mainTexture());
  const char* colorProperties[3] = {StartColorProperty, EndColorProperty, MiddleColorProperty};
  // The common and SR classes hold two colours, so the loop ends before the middle colour; only
  // the SSR class sets all three.
  for (size_t i = 0; i < Colors.size() && i < 3; ++i) m->SetColor(colorProperties[i], Colors[i]);
  if (Power) m->SetFloat(PowerProperty, *Power);
}

void GachaPerformanceMagicCircle::Update() {
  if (!_isUpdate) return;
  const float power = _view ? _view->MagicCircleSSRPower : 1.0f;
  // At factor 1 the angle grows by 100 degrees a second. The first pass from 45 to 360 takes about
  // 3.15 seconds; later passes restart at 90 and take about 2.7.
  _angle += engine::Time::deltaTime() * Speed * power;
  if (_circleImage)
    if (std::shared_ptr<engine::Material> current = _circleImage->material()) current->SetFloat(AngleProperty, _angle);
  if (_angle >= 360) _angle = 90;
}

// Copies the settings and the references, but not OnCompleteTimeline or the stop flag, so a clone
// does not report to the listener of its source. A new field must be added here too, or clones get
// its default value; a new reference also belongs in RemapReferences.
GachaPerformanceMagicCircleView::GachaPerformanceMagicCircleView(const GachaPerformanceMagicCircleView& o)
    : MonoBehaviour(o), _magicCircleOutRotateSpeed(o._magicCircleOutRotateSpeed),
      _magicCircleInRotateSpeed(o._magicCircleInRotateSpeed), MagicCircleCommonStartColor(o.MagicCircleCommonStartColor),
      MagicCircleCommonEndColor(o.MagicCircleCommonEndColor), MagicCircleCommonPower(o.MagicCircleCommonPower),
      MagicCircleSRStartColor(o.MagicCircleSRStartColor), MagicCircleSREndColor(o.MagicCircleSREndColor),
      MagicCircleSRPower(o.MagicCircleSRPower), MagicCircleSSRStartColor(o.MagicCircleSSRStartColor),
      MagicCircleSSREndColor(o.MagicCircleSSREndColor), MagicCircleSSRMidColor(o.MagicCircleSSRMidColor),
      MagicCircleSSRPower(o.MagicCircleSSRPower), _magicCirclePlayableDirector(o._magicCirclePlayableDirector),
      _magicCircleOut(o._magicCircleOut), _magicCircleIn(o._magicCircleIn),
      _magicCircleCharacterIcon(o._magicCircleCharacterIcon), _magicCircleEquipIcon(o._magicCircleEquipIcon),
      _magicCircleParts(o._magicCircleParts), RarityEffectRoot(o.RarityEffectRoot), _rarityEffects(o._rarityEffects),
      MagicCircleRootCanvas(o.MagicCircleRootCanvas) {}

void GachaPerformanceMagicCircleView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_magicCirclePlayableDirector);
  map.Remap(_magicCircleOut);
  map.Remap(_magicCircleIn);
  map.Remap(_magicCircleCharacterIcon);
  map.Remap(_magicCircleEquipIcon);
  for (auto& p : _magicCircleParts) map.Remap(p);
  map.Remap(RarityEffectRoot);
  for (auto& e : _rarityEffects) map.Remap(e);
  map.Remap(MagicCircleRootCanvas);
}

engine::Steps GachaPerformanceMagicCircleView::LoadMaterialEnumerator() {
  std::vector<engine::Ref<GachaPerformanceMagicCircle>> circles{_magicCircleCharacterIcon, _magicCircleEquipIcon};
  circles.insert(circles.end(), _magicCircleParts.begin(), _magicCircleParts.end());
  // The circles load side by side, as sequences of this stage (the circles are its children, so
  // none outlives them); a stage not shown yet loads them one after another. A circle gone
  // meanwhile no longer counts.
  const bool sideBySide = gameObject() && gameObject()->activeInHierarchy();
  for (auto& c : circles) {
    if (!c) continue;
    if (sideBySide) {
      // Each load waits one frame, so circles started together are ready after about one frame. In
      // the branch below every circle adds a frame of its own, about four for the four circles of
      // the template.
      StartCoroutine(c->LoadMaterialAllEnumerator());
    } else {
      engine::Steps load = c->LoadMaterialAllEnumerator();
      co_yield load;
    }
  }
  // The list is captured by value, so the wait keeps checking the circles it started with even if
  // the view's part list changes meanwhile.
  engine::WaitUntil loaded{[circles] {
    return std::all_of(circles.begin(), circles.end(), [](const auto& c) { return !c || c->IsMaterialLoaded(); });
  }};
  co_yield loaded;
}

// Plays the stage from the beginning. The view reference has to be set before Play, since the end
// clip resolves it when the graph is built. Without a director nothing plays, and
// OnCompleteTimeline is not called.
void GachaPerformanceMagicCircleView::StartTimeline() {
  IsMagicCirclePlayableDirectorStop = false;
  if (auto* d = _magicCirclePlayableDirector.get()) {
    d->SetReferenceValue("View", this);
    d->SetTime(0);
    d->Play();
  }
}

void GachaPerformanceMagicCircleView::StopTimeline() {
  // Set before the stop: the end report the stop causes must find it.
  IsMagicCirclePlayableDirectorStop = true;
  if (auto* d = _magicCirclePlayableDirector.get()) d->Stop();
}

// Shows the centre circle that fits the item and hides the other. An item that is neither
// character nor equipment leaves both as they are.
void GachaPerformanceMagicCircleView::SetMagicCirlceIcon(const GachaItemInfo& item) {
  GachaPerformanceMagicCircle* shown = nullptr;
  GachaPerformanceMagicCircle* hidden = nullptr;
  if (item.ItemType == 3) shown = _magicCircleEquipIcon.get(), hidden = _magicCircleCharacterIcon.get();
  if (item.ItemType == 2) shown = _magicCircleCharacterIcon.get(), hidden = _magicCircleEquipIcon.get();
  if (!shown) return;
  const int32_t rarity = GachaPerformanceStageRarity(item);
  shown->gameObject()->SetActive(true);
  // The call order is fixed: the reset comes first, the material copy must exist before colours
  // and point are written to it, and the finished copy goes to the image last.
  shown->Initialize();
  shown->SetMaterial(rarity);
  shown->SetMaterialParameter(rarity);
  shown->SetPoint(0.5f, 0.5f);
  shown->OverWriteMaterial();
  if (hidden) hidden->gameObject()->SetActive(false);
}

// Unlike the centre icon this applies to every item type: an item that is neither character nor
// equipment gets rarity 1, and with it the common colours and effect.
void GachaPerformanceMagicCircleView::SetMagicCircle(const GachaItemInfo& item) {
  const int32_t rarity = GachaPerformanceStageRarity(item);
  for (auto& part : _magicCircleParts) {
    if (!part) continue;
    part->Initialize();
    part->SetMaterial(rarity);
    part->SetMaterialParameter(rarity);
    part->SetPoint(0, 1);
    part->OverWriteMaterial();
  }
  SetRarityEffect(rarity);
}

// Rarity 4 shows entry 1 and hides the rest; a rarity outside 1 to 5 has no class and hides them
// all.
void GachaPerformanceMagicCircleView::SetRarityEffect(int32_t rarity) {
  GachaStageShowOnly(_rarityEffects, GachaPerformanceRarityClass(rarity));
}

// The two rings turn in opposite directions. Because the step is fixed per frame, speed 1 adds up
// to 6 a second at 60 frames and to 3 at 30.
void GachaPerformanceMagicCircleView::Update() {
  // Per frame, not per second.
  if (_magicCircleOut) _magicCircleOut->Rotate({0, 0, -0.1f * _magicCircleOutRotateSpeed});
  if (_magicCircleIn) _magicCircleIn->Rotate({0, 0, 0.1f * _magicCircleInRotateSpeed});
}

// ---- line

void GachaPerformanceSerifView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_serifText);
  map.Remap(SerifCanvas);
}

// The unit id is kept for every character because the voice is looked up by it later. The text is
// replaced only for a rarity-5 character that has a line in the master data; otherwise _serif
// keeps its value.
void GachaPerformanceSerifView::SetSerif(const GachaItemInfo& item) {
  if (item.ItemType != 2) return;
  auto unit = MasterUnitAccessor::GetUnit(item.ItemId);
  _unitId = item.ItemId;
  if (!unit || unit->rarity != 5) return;
  auto serif = MasterGachaRepository::GetGachaSerif(item.ItemId);
  if (serif) _serif = Zel::Common::StringUtility::ConvertNewLine(serif->serif);
}

void GachaPerformanceSerifView::StartSerif(float fadeIn, std::function<void()> finish) {
  if (_serifText) _serifText->SetText(_serif);
  StartCoroutine(SerifEnumerator(fadeIn, std::move(finish)));
}

// Runs in three steps: the canvas fades in, the voice plays, then `finish` is called. `finish` is
// also reached when the canvas or the unit is missing, so the caller is not left waiting.
engine::Steps GachaPerformanceSerifView::SerifEnumerator(float fadeIn, std::function<void()> finish) {
  engine::Ref<engine::CanvasGroup> canvas = SerifCanvas;
  if (canvas) {
    // The fade starts from the current alpha: from 0 with a fade of 0.8 seconds, the alpha is 0.5
    // after 0.4. With a fade of 0 the loop body, and with it the division, is skipped and the
    // alpha goes straight to 1.
    const float from = canvas->alpha();
    for (float t = 0; t < fadeIn; t += engine::Time::deltaTime()) {
      // The canvas is checked again on each pass because it may be destroyed while the coroutine
      // waits for the next frame.
      if (canvas) canvas->SetAlpha(from + (1 - from) * (t / fadeIn));
      co_yield engine::NextFrame{};
    }
    if (canvas) canvas->SetAlpha(1);
  } else {
    // Without a canvas the same time is still waited, so the voice starts at the same moment.
    co_yield engine::WaitForSeconds{fadeIn};
  }
  // The flag is shared with the sound callback, which may run after this coroutine is gone; a
  // local variable would then be a dangling reference.
  auto ended = std::make_shared<bool>(false);
  // The unit is looked up after the fade, so a SetSerif call during the fade changes which voice
  // is played.
  auto unit = MasterUnitAccessor::GetUnit(_unitId);
  if (unit) {
    SoundPlayOption option;
    option.Finish = [ended] { *ended = true; };
    LudraSoundManager::Instance()->PlayVoiceUnit(VoiceDefine::UnitPrefix::Gacha_Get, unit->character_id, unit->variation_id,
                                                 option);
  } else {
    *ended = true;
  }
  while (!*ended) co_yield engine::NextFrame{};
  if (finish) finish();
}

// ---- reveal

GachaPerformanceResultView::GachaPerformanceResultView(const GachaPerformanceResultView& o)
    : MonoBehaviour(o), _resultPlayableDirector(o._resultPlayableDirector), ResultUiRootCanvas(o.ResultUiRootCanvas),
      _name(o._name), _nameRuby(o._nameRuby), _characterImage(o._characterImage),
      _characterAdditiveImage(o._characterAdditiveImage), _equipImage(o._equipImage), _equipAdditiveImage(o._equipAdditiveImage),
      _equipObj(o._equipObj), RarityEffectBackRoot(o.RarityEffectBackRoot), RarityEffectFrontRoot(o.RarityEffectFrontRoot),
      RarityEffectStarRoot(o.RarityEffectStarRoot), RarityEffectNameRoot(o.RarityEffectNameRoot),
      RarityEffectNEWRoot(o.RarityEffectNEWRoot), _rarityEffectsBack(o._rarityEffectsBack),
      _rarityEffectsFront(o._rarityEffectsFront), _rarityEffectsStar(o._rarityEffectsStar),
      _rarityEffectsName(o._rarityEffectsName), _newEffect(o._newEffect) {}

void GachaPerformanceResultView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_resultPlayableDirector);
  map.Remap(ResultUiRootCanvas);
  map.Remap(_name);
  map.Remap(_nameRuby);
  map.Remap(_characterImage);
  map.Remap(_characterAdditiveImage);
  map.Remap(_equipImage);
  map.Remap(_equipAdditiveImage);
  map.Remap(_equipObj);
  for (auto* r :
       {&RarityEffectBackRoot, &RarityEffectFrontRoot, &RarityEffectStarRoot, &RarityEffectNameRoot, &RarityEffectNEWRoot})
    map.Remap(*r);
  for (auto* l : {&_rarityEffectsBack, &_rarityEffectsFront, &_rarityEffectsStar, &_rarityEffectsName})
    for (auto& e : *l) map.Remap(e);
  map.Remap(_newEffect);
}

// Can be called repeatedly: a font already listed is skipped. The two lists grow together, because
// FontMaterial finds a material by the position of its font. The copy constructor leaves both out,
// so a clone must be initialised itself.
void GachaPerformanceResultView::Initialize() {
  for (FontType f : {FontType::Common, FontType::Gold, FontType::Rainbow}) {
    if (std::find(LoadedFonts.begin(), LoadedFonts.end(), f) != LoadedFonts.end()) continue;
    LoadedFonts.push_back(f);
    _fontMaterials.push_back(
        engine::Material::Create(engine::Shader::Register(NameFontShader), AssetPathTable::GetGachaFontMaterial(f)));
  }
}

std::shared_ptr<engine::Material> GachaPerformanceResultView::FontMaterial(FontType type) const {
  for (size_t i = 0; i < LoadedFonts.size() && i < _fontMaterials.size(); ++i)
    if (LoadedFonts[i] == type) return _fontMaterials[i];
  return nullptr;
}

void GachaPerformanceResultView::StartTimeline() {
  IsResultPlayableDirectorStop = false;
  if (auto* d = _resultPlayableDirector.get()) {
    d->SetReferenceValue("View", this);
    d->SetTime(0);
    d->Play();
  }
}

void GachaPerformanceResultView::StopTimeline() {
  // Raised before Stop, because stopping the graph calls OnCompleteTimeline, and the callback can
  // then tell a forced stop from a timeline that ran out.
  IsResultPlayableDirectorStop = true;
  if (auto* d = _resultPlayableDirector.get()) d->Stop();
}

// Switches between the character and the equipment picture; other item types change nothing.
// SetCurrentSprite has to be called first, since the container it stored is recorded here as the
// shown image.
void GachaPerformanceResultView::SetGachaResultImage(const GachaItemInfo& item) {
  const bool equip = item.ItemType == 3;
  if (!equip && item.ItemType != 2) return;
  GachaStageSetActive(_characterImage.get(), !equip);
  GachaStageSetActive(_characterAdditiveImage.get(), !equip);
  // _equipImage needs no switch of its own because the template places it under _equipObj. The
  // additive image is a sibling of that object, so it is switched separately.
  GachaStageSetActive(_equipObj.get(), equip);
  GachaStageSetActive(_equipAdditiveImage.get(), equip);
  ShownImage = _currentSpriteContainer;
}

// The title goes to the small text above the name. An item that is not found, or is of another
// type, clears the text, so the title of the previous item does not remain.
void GachaPerformanceResultView::SetNameTitle(const GachaItemInfo& item) {
  std::string title;
  if (item.ItemType == 2)
    if (auto u = MasterUnitAccessor::GetUnit(item.ItemId)) title = u->title;
  if (item.ItemType == 3)
    if (auto e = EquipmentMasterAccessor::GetEquipment(item.ItemId)) title = e->title;
  if (_nameRuby) _nameRuby->SetText(title);
}

// The rarity comes straight from the master row, without the fallback to 1 used elsewhere. For an
// unknown item it stays 0, so the name is emptied and NameFontEnumerator logs the rarity error.
void GachaPerformanceResultView::SetName(const GachaItemInfo& item) {
  std::string name;
  int32_t rarity = 0;
  if (item.ItemType == 2)
    if (auto u = MasterUnitAccessor::GetUnit(item.ItemId)) name = u->name, rarity = u->rarity;
  if (item.ItemType == 3)
    if (auto e = EquipmentMasterAccessor::GetEquipment(item.ItemId)) name = e->name, rarity = e->rarity;
  if (_name) _name->SetText(name);
  StartCoroutine(NameFontEnumerator(rarity));
}

engine::Steps GachaPerformanceResultView::NameFontEnumerator(int32_t rarity) {
  // The text is laid out first; the font follows one frame later.
  co_yield engine::NextFrame{};
  // Indexed by rarity class, so the order must match GachaPerformanceRarityClass: rarity 5 gives
  // class 2 and the rainbow font.
  static constexpr FontType kFonts[] = {FontType::Common, FontType::Gold, FontType::Rainbow};
  if (auto c = GachaPerformanceRarityClass(rarity)) {
    NameFont = kFonts[*c];
    // If Initialize has not run, the lookup gives null: NameFont records the choice, but the text
    // keeps its current material.
    if (std::shared_ptr<engine::Material> m = FontMaterial(*NameFont); m && _name) _name->SetMaterial(m);
  } else
    Zel::Common::DebugLog::LogError(RarityErrorText + std::to_string(rarity));
}

// The stars are indexed by the rarity itself, not by its class: rarity 4 shows entry 3 of five.
// Everything is hidden first, so a rarity outside 1 to 5 shows no stars. EquipRarityFrame changes
// only for equipment.
void GachaPerformanceResultView::SetRarity(const GachaItemInfo& item) {
  GachaStageShowOnly(_rarityEffectsStar, std::nullopt);
  const int32_t rarity = GachaPerformanceStageRarity(item);
  if (item.ItemType == 3) EquipRarityFrame = rarity;
  if (rarity >= 1 && rarity <= 5) GachaStageShowOnly(_rarityEffectsStar, rarity - 1);
}

void GachaPerformanceResultView::SetRarityEffect(const GachaItemInfo& item) {
  const auto c = GachaPerformanceRarityClass(GachaPerformanceStageRarity(item));
  GachaStageShowOnly(_rarityEffectsBack, c);
  GachaStageShowOnly(_rarityEffectsFront, c);
  GachaStageShowOnly(_rarityEffectsName, c);
}

void GachaPerformanceResultView::SetNewActive(const GachaItemInfo& item) {
  if (_newEffect) _newEffect->SetActive(item.IsNew == 1);
}

engine::Playable GachaPerformanceMagicCirclePlayableAsset::CreatePlayable(engine::PlayableGraph graph, engine::GameObject*) {
  return GachaStageEndPlayable<GachaPerformanceMagicCirclePlayableBehaviour>(graph, View);
}

engine::Playable GachaPerformanceResultPlayableAsset::CreatePlayable(engine::PlayableGraph graph, engine::GameObject*) {
  return GachaStageEndPlayable<GachaPerformanceResultPlayableBehaviour>(graph, View);
}

// ---- templates

namespace {
// Creates numbered effect objects, all hidden, in the order GachaStageShowOnly indexes them. The
// count must cover the index range: three for rarity classes, five for stars.
std::vector<engine::Ref<engine::GameObject>> GachaStageEffects(engine::Transform* root, const std::string& name, int count) {
  std::vector<engine::Ref<engine::GameObject>> list;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* e = PopupLayout::MakeRect(name + std::to_string(i), root, {}, {100, 100});
    e->SetActive(false);
    list.emplace_back(e);
  }
  return list;
}

// The circle gets its view here because it reads its colours, powers and turning speed from it.
GachaPerformanceMagicCircle* GachaStageCircle(const std::string& name, engine::Transform* parent,
                                              GachaPerformanceMagicCircleView* view) {
  engine::GameObject* o = PopupLayout::MakeRect(name, parent, {}, {600, 600});
  auto* c = o->AddComponent<GachaPerformanceMagicCircle>();
  c->_circleImage = o->AddComponent<engine::Image>();
  c->_view = view;
  return c;
}
}  // namespace

// Must run before a stage is created from its template. The registered clip names have to equal
// the type strings passed to GachaStageTimeline, since the generated JSON refers to the clips by
// these names.
void RegisterGachaPerformanceStages() {
  using namespace PopupLayout;
  engine::TimelineTypes::RegisterClip<GachaPerformanceMagicCirclePlayableAsset>("GachaPerformanceMagicCirclePlayableAsset");
  engine::TimelineTypes::RegisterClip<GachaPerformanceResultPlayableAsset>("GachaPerformanceResultPlayableAsset");

  engine::Templates::Register(ResourcePathUtility::GetGachaPerformanceMagicCirclePrefabPath(), [] {
    engine::GameObject* root = MakeRect("GachaPerformanceMagicCircle", nullptr, {}, {1920, 1080});
    auto* view = root->AddComponent<GachaPerformanceMagicCircleView>();
    view->MagicCircleRootCanvas = root->AddComponent<engine::CanvasGroup>();
    view->_magicCircleOut = MakeRect("MagicCircleOut", root->transform(), {}, {900, 900})->transform();
    view->_magicCircleIn = MakeRect("MagicCircleIn", root->transform(), {}, {700, 700})->transform();
    view->_magicCircleCharacterIcon = GachaStageCircle("CharacterCircle", root->transform(), view);
    view->_magicCircleEquipIcon = GachaStageCircle("EquipCircle", root->transform(), view);
    for (int i = 0; i < 2; ++i)
      view->_magicCircleParts.emplace_back(GachaStageCircle("PartCircle" + std::to_string(i), root->transform(), view));
    engine::GameObject* effects = MakeRect("RarityEffectRoot", root->transform(), {}, {900, 900});
    view->RarityEffectRoot = effects->transform();
    view->_rarityEffects = GachaStageEffects(effects->transform(), "RarityEffect", 3);
    // The root starts hidden and the timeline shows it at 0.3 seconds. SetRarityEffect only
    // chooses the child, which becomes visible once the root is active too.
    effects->SetActive(false);
    auto* d = GachaStageDirector(root, GachaStageTimeline("gacha_magic_circle", "GachaPerformanceMagicCirclePlayableAsset",
                                                          {"RarityEffectRoot"}, 0.3, 1.5));
    // The binding key must equal the track name given to the timeline; otherwise the track has no
    // object to switch.
    d->SetGenericBinding("RarityEffectRoot", effects);
    view->_magicCirclePlayableDirector = d;
    return root;
  });

  engine::Templates::Register(ResourcePathUtility::GetGachaPerformanceResultPrefabPath(), [] {
    engine::GameObject* root = MakeRect("GachaPerformanceResult", nullptr, {}, {1920, 1080});
    auto* view = root->AddComponent<GachaPerformanceResultView>();
    view->ResultUiRootCanvas = root->AddComponent<engine::CanvasGroup>();
    view->_characterImage = MakeRect("CharacterImage", root->transform(), {}, {800, 1000})->AddComponent<engine::Image>();
    view->_characterAdditiveImage =
        MakeRect("CharacterAdditive", root->transform(), {}, {800, 1000})->AddComponent<engine::Image>();
    view->_equipObj = MakeRect("Equip", root->transform(), {}, {600, 600});
    view->_equipImage = MakeRect("EquipImage", view->_equipObj->transform(), {}, {600, 600})->AddComponent<engine::Image>();
    view->_equipAdditiveImage = MakeRect("EquipAdditive", root->transform(), {}, {600, 600})->AddComponent<engine::Image>();
    view->_nameRuby = MakeText("NameRuby", root->transform(), {0, -330}, {900, 40});
    view->_name = MakeText("Name", root->transform(), {0, -380}, {900, 60});
    std::vector<std::string> tracks;
    // Creates a hidden, full-size effect root, stores it in the view and adds its name to the
    // tracks. It must be called for every root before the timeline is generated from that list,
    // and the first root created gets the track that reports the end.
    const auto root5 = [&](const char* name, engine::Ref<engine::Transform>& slot) {
      engine::GameObject* o = MakeRect(name, root->transform(), {}, {1920, 1080});
      o->SetActive(false);
      slot = o->transform();
      tracks.emplace_back(name);
      return o->transform();
    };
    view->_rarityEffectsBack = GachaStageEffects(root5("RarityEffectBackRoot", view->RarityEffectBackRoot), "Back", 3);
    view->_rarityEffectsFront = GachaStageEffects(root5("RarityEffectFrontRoot", view->RarityEffectFrontRoot), "Front", 3);
    view->_rarityEffectsStar = GachaStageEffects(root5("RarityEffectStarRoot", view->RarityEffectStarRoot), "Star", 5);
    view->_rarityEffectsName = GachaStageEffects(root5("RarityEffectNameRoot", view->RarityEffectNameRoot), "NameEffect", 3);
    engine::Transform* newRoot = root5("RarityEffectNEWRoot", view->RarityEffectNEWRoot);
    view->_newEffect = MakeRect("NewEffect", newRoot, {}, {200, 100});
    // The roots appear at 0.2 seconds and the stage ends at 1.0, so each activation clip lasts
    // 0.8.
    auto* d =
        GachaStageDirector(root, GachaStageTimeline("gacha_result", "GachaPerformanceResultPlayableAsset", tracks, 0.2, 1.0));
    // Each track name is also the name of a direct child of the root, so the objects can be found
    // again by name. Renaming one without the other would break this lookup.
    for (const std::string& t : tracks) d->SetGenericBinding(t, root->transform()->Find(t)->gameObject());
    view->_resultPlayableDirector = d;
    return root;
  });
}

}  // namespace Ludra
