/*
 * Supplies the steps shared by the game's screens as they are prepared, brought in and taken out.
 * Most steps collect parts in a list and yield once on RunParallel, so the base class's work, the
 * header, the background and the character move together. The preparation makes a hidden balloon,
 * the entry steps switch the header, choose the BGM and fill that balloon, and the leaving steps
 * mask the background and hide header and footer. Navigator calls go to one NavigatorTalk made on
 * demand, and view calls do nothing without a view. Back moves take their parent from the settings
 * table, or from the saved history when the table lists several.
 */
#include "client/screens/ludra_screen_presenter.h"

#include <cmath>
#include <set>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/screens/background_manager.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {
using Zel::Common::DebugLog;

int32_t LudraScreenPresenter::ScreenInTime = 0;

namespace {
bool ApproximatelyZero(float v) { return std::fabs(v) < 1e-6f; }
}  // namespace

// The tests run from the top and a screen that none of them names gets the MyPage track, so a new
// screen plays that until it is listed here. DailyQuestScreen, for example, is in the quest set
// and yields Play with the Quest track.
ScreenBgm ScreenBgm::For(ScreenName s) {
  using S = ScreenName;
  using B = BgmDefine::Bgm;
  static const std::set<S> quest = {S::QuestChapterSelectScreen,
                                    S::QuestStorySelectScreen,
                                    S::QuestEpisodeSelectScreen,
                                    S::PartySelectScreen,
                                    S::ExtraQuestTopScreen,
                                    S::GuerrillaQuestScreen,
                                    S::DailyQuestScreen,
                                    S::TimeQuestScreen,
                                    S::CharacterQuestScreen,
                                    S::CharacterStoryScreen,
                                    S::CharacterEpisodeScreen,
                                    S::ExtraQuestReleaseScreen,
                                    S::ExtraQuestReleaseEpisodeScreen,
                                    S::AdventScreen};
  static const std::set<S> keep = {S::InGameScreen,
                                   S::AdventureScreen,
                                   S::MarathonEventTopScreen,
                                   S::MarathonEventStorySelectScreen,
                                   S::MarathonEventEpisodeSelectScreen,
                                   S::TutorialScreen,
                                   S::RaidEventTopScreen};
  if (s == S::TitleScreen || s == S::DownloadScreen) return {Action::Play, B::Title};
  if (quest.count(s)) return {Action::Play, B::Quest};
  if (s == S::GachaScreen || s == S::GachaResultScreen) return {Action::Play, B::GachaTop};
  if (s == S::GachaPerformanceScreen) return {Action::Play, B::GachaPerformance};
  if (s == S::MultiRoomScreen) return {Action::Play, B::MultiRoom};
  // For Stop and Keep the track is a filler: PlayScreenBgm reads it just for Play, and operator==
  // ignores it for the other two actions.
  if (s == S::MovieScreen) return {Action::Stop, B::MyPage};
  if (keep.count(s)) return {Action::Keep, B::MyPage};
  return {Action::Play, B::MyPage};
}

// Holds no value until a screen has run PlayScreenBgm, which writes through the returned
// reference. Readers must allow for the empty case.
std::optional<ScreenBgm>& ScreenBgm::Last() {
  static engine::RunResetValue<std::optional<ScreenBgm>> last;
  return *last;
}

// One hook serves all presenters. While nothing is installed, PredownloadEnumerator skips the
// download and the screen is still prepared.
auto LudraScreenPresenter::PredownloadHook() -> engine::Hook<engine::Steps(std::vector<std::string>)>& {
  static engine::RunResetValue<engine::Hook<engine::Steps(std::vector<std::string>)>> hook;
  return *hook;
}

engine::Steps LudraScreenPresenter::OnInitialize() {
  engine::Steps base = ScreenPresenterBase::OnInitialize();
  co_yield base;
  // The copy constructor does not carry the model over, so a cloned presenter builds its own here.
  // A second initialisation keeps the existing model and its state.
  if (!_model) _model = CreateModel();
  // The listener goes on the view and not on the balloon, because the balloon is made later and
  // may be replaced. The view's own callback looks this listener up at the moment the text is
  // complete.
  if (_view) _view->OnBalloonShowAllTextListener = [this] { OnBalloonShowAllText(); };
  // The header is shared by the screens, so a listener left by an earlier one is dropped here. A
  // screen that wants stone changes has to set its listener after this base step has finished.
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->OnStoneChanged = nullptr;
}

engine::Steps LudraScreenPresenter::OnPrepareInEnumerator() {
  ScreenInTime = ServerTimeUtility::GetCurrentUnixTime();
  // Made during the preparation but left empty and inactive; ShowInitialBalloonText turns it on
  // when the screen comes in.
  CreateBalloon();
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) {
    // Assigned on each entry, even when null, so that the previous screen's tutorial action cannot
    // stay on the shared header. The button's visibility follows from whether the function is set.
    header->OnTutorialButtonListener = GetTutorialBtnClickedEvent();
    header->SetTutorialBtnActive(static_cast<bool>(header->OnTutorialButtonListener));
  }
  // The base preparation and the download are started side by side, so neither may rely on the
  // other having finished.
  std::vector<TimedSteps> parts;
  parts.push_back({0, ScreenPresenterBase::OnPrepareInEnumerator()});
  parts.push_back({0, PredownloadEnumerator()});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

engine::Steps LudraScreenPresenter::PredownloadEnumerator() {
  std::optional<std::vector<std::string>> keys = GetPredownloadAssetkeyList();
  // Three cases end the step at once: no list, an empty list, and no installed downloader. An
  // empty list therefore never reaches the hook.
  if (!keys || keys->empty() || !PredownloadHook()) co_return;
  engine::Steps download = PredownloadHook()(std::move(*keys));
  co_yield download;
}

const std::string& LudraScreenPresenter::BackgroundPath() {
  // The optional tells "not worked out yet" from "no picture": for the id None an empty string is
  // stored, and later reads return it without asking again. A path set before the first read wins,
  // and a background id that changes after that read has no effect.
  if (!_backgroundPath) {
    BackgroundId id = GetBackgroundId();
    _backgroundPath = id != BackgroundId::None ? BackgroundPathUtility::GetBackgroundImagePath(id) : std::string();
  }
  return *_backgroundPath;
}

const std::optional<std::string>& LudraScreenPresenter::BgPrefabPath() {
  if (_bgPrefabPath) return _bgPrefabPath;
  BackgroundId id = GetBackgroundId();
  // Here nothing is stored, so the caller gets an unset value and the setting is asked again on
  // the next read. An unset value thus means the id loads no prefab, while an empty string means
  // the id was None or such a path was set.
  if (!ScreenSettingRepository::IsBackgroundPrefabLoad(id)) return _bgPrefabPath;
  _bgPrefabPath = id != BackgroundId::None ? BackgroundPathUtility::GetBackgroundPrefabPath(id) : std::string();
  return _bgPrefabPath;
}

// Switches the header's content before OnInEnumerator shows the header, and asks for the BGM last,
// once the base steps are through.
engine::Steps LudraScreenPresenter::BeforeInEnumerator() {
  engine::Steps base = ScreenPresenterBase::BeforeInEnumerator();
  co_yield base;
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) {
    // Both branches dereference the setting, so an override of GetHeaderSetting must not return
    // null for a screen that runs with a header.
    std::shared_ptr<HeaderSetting> setting = GetHeaderSetting();
    auto& tutorialStep = TutorialHeaderStepSource();
    // An uninstalled hook counts as "not in the tutorial" and leads to the normal header.
    if (tutorialStep && tutorialStep())
      header->TutorialSwitchHeader(*setting, GetScreenName());
    else
      header->SwitchHeader(*setting);
  }
  PlayScreenBgm();
}

engine::Steps LudraScreenPresenter::OnInEnumerator() {
  // Set before the fades are started, so the balloon comes in with the screen instead of popping
  // up afterwards.
  ShowInitialBalloonText();
  std::vector<TimedSteps> parts;
  parts.push_back({0, ScreenPresenterBase::OnInEnumerator()});
  HeaderPresenter* header = UIRootManager::HeaderOrNull();
  if (!_isNotShowHeaderOnInEnumerator && header)
    parts.push_back({0, header->ShowEnumerator(false, HeaderPresenter::AlphaTransitionTime)});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
  // This comes after the fades, so a character left from the previous screen stays until the new
  // screen is in. It is cleared when this screen has no talk or its talk names character 0; a
  // screen with its own character leaves the manager alone.
  std::optional<NavigatorTalkData> talk = GetCubismCharacterInitialParametor();
  if ((!talk || talk->CharacterData.CharacterId == 0) && CharacterCubismManager::Exist())
    CharacterCubismManager::Instance()->DestroyAllCubismCharacter();
}

engine::Steps LudraScreenPresenter::BeforeOutEnumerator() {
  std::vector<TimedSteps> parts;
  parts.push_back({0, ScreenPresenterBase::BeforeOutEnumerator()});
  parts.push_back({0, BackgroundManager::Instance()->MaskEnumerator()});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

engine::Steps LudraScreenPresenter::OnOutEnumerator() {
  std::vector<TimedSteps> parts;
  parts.push_back({0, ScreenPresenterBase::OnOutEnumerator()});
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) parts.push_back({0, header->HideEnumerator(false, false)});
  if (NewFooterPresenter* footer = UIRootManager::FooterOrNull()) parts.push_back({0, footer->HideEnumerator()});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
  // Done after the fades, so that a voice still running does not carry out its finish action for a
  // screen that has already left.
  RemoveCurrentPlayingCubismVoiceFinishAction();
}

auto LudraScreenPresenter::TutorialHeaderStepSource() -> engine::Hook<bool()>& {
  static engine::RunResetValue<engine::Hook<bool()>> hook;
  return *hook;
}

void LudraScreenPresenter::PlayScreenBgm() {
  LudraSoundManager* sound = LudraSoundManager::Instance();
  // A BGM of the screen's own overrides the table completely, even where the table says Stop or
  // Keep. A MovieScreen without one gets Stop and fades the music out over StopFadeTime.
  std::optional<BgmDefine::Bgm> own = Bgm();
  ScreenBgm b = own ? ScreenBgm{ScreenBgm::Action::Play, *own} : ScreenBgm::For(GetScreenName());
  // Recorded before the sound calls and for each action. Keep then matches neither test below, so
  // whatever is playing goes on.
  ScreenBgm::Last() = b;
  if (b.action == ScreenBgm::Action::Play) sound->PlayBgm(b.bgm);
  if (b.action == ScreenBgm::Action::Stop) sound->StopBgm(ScreenBgm::StopFadeTime);
}

// Without a view the whole step ends, the character's fade included. The character joins in when
// the duration is not about zero and a show has already given the navigator a character.
engine::Steps LudraScreenPresenter::FadeInScreenEnumerator() {
  if (!_view) co_return;
  // The canvas groups and the 3D objects fade together.
  std::vector<TimedSteps> parts;
  parts.push_back({0, _view->FadeInScreenEnumerator()});
  parts.push_back({0, _view->FadeMeshRenderersEnumerator(1)});
  CharacterCubismManagePresenter* m = GetCubismCharacterManagePresenter();
  const float duration = GetCubismCharacterFadeDuration();
  if (!ApproximatelyZero(duration) && m && m->Character()) parts.push_back({0, m->Character()->ShowEnumerator(duration)});
  engine::Steps fade = RunParallel(this, std::move(parts));
  co_yield fade;
}

// The mirror of the fade-in: canvas groups and 3D objects go to 0 and the character is hidden over
// its own duration, under the same conditions.
engine::Steps LudraScreenPresenter::FadeOutScreenEnumerator() {
  if (!_view) co_return;
  std::vector<TimedSteps> parts;
  parts.push_back({0, _view->FadeOutScreenEnumerator()});
  parts.push_back({0, _view->FadeMeshRenderersEnumerator(0)});
  CharacterCubismManagePresenter* m = GetCubismCharacterManagePresenter();
  const float duration = GetCubismCharacterFadeDuration();
  if (!ApproximatelyZero(duration) && m && m->Character()) parts.push_back({0, m->Character()->HideEnumerator(duration)});
  engine::Steps fade = RunParallel(this, std::move(parts));
  co_yield fade;
}

void LudraScreenPresenter::SetAllObjectVisible(bool isVisible) {
  ScreenPresenterBase::SetAllObjectVisible(isVisible);
  if (_view) _view->SetAllObjectVisible(isVisible);
}

void LudraScreenPresenter::SetAllCanvasGroupAlpha(float alpha) {
  if (_view) _view->SetAllCanvasGroupAlpha(alpha);
}

void LudraScreenPresenter::SetAllCanvasRaycasterActive(bool active) {
  if (_view) _view->SetAllCanvasRaycasterActive(active);
}

void LudraScreenPresenter::SetAll3dObjectAlpha(float alpha) {
  if (_view) _view->SetAll3dObjectAlpha(alpha);
}

void LudraScreenPresenter::AlignCameraDepth(float baseDepth) {
  if (_view) _view->AlignCameraDepth(baseDepth);
}

bool LudraScreenPresenter::CheckScreenMoved() const {
  LudraTransitionScreenManager* m = LudraTransitionScreenManager::Instance();
  return m->IsScreenChanging() || m->CurrentScreenName() != GetScreenName();
}

// With one parent in the table the answer is fixed. With two or more it depends on how the screen
// was reached, so the entry saved under this screen's name decides.
ScreenName LudraScreenPresenter::GetParentScreenName() const {
  // Read the table directly: a screen without a row logs the one "no setting" error here.
  const auto& rows = ScreenSettingConst::ScreenSettingDictionary();
  auto it = rows.find(GetScreenName());
  const ScreenNameList* parents =
      it != rows.end() && it->second->ParentScreenNameList() ? it->second->ParentScreenNameList().get() : nullptr;
  // A missing row, a missing or empty list and a list holding just None all mean "no parent" and
  // share one error.
  if (!parents || parents->empty() || (parents->size() == 1 && parents->front() == ScreenName::None)) {
    DebugLog::LogError(kNoSettingError);
    return ScreenName::None;
  }
  if (parents->size() == 1) return parents->front();
  const auto& history = LudraTransitionScreenManager::Instance()->LastTransitionHistoryDictionary();
  auto h = history.find(GetScreenName());
  if (h == history.end()) {
    DebugLog::LogError(kNoHistoryError);
    return ScreenName::None;
  }
  return h->second;
}

// A screen with several parents needs this before its back action; without a saved entry
// GetParentScreenName logs an error and returns None.
void LudraScreenPresenter::SaveLastTransitionParentScreenName(ScreenName parent) {
  LudraTransitionScreenManager::Instance()->SetLastTransitionParent(GetScreenName(), parent);
}

void LudraScreenPresenter::OnBackScreen() {
  // Tested before the parent lookup, so a screen whose header allows no back stays quiet instead
  // of logging a missing parent.
  if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
  ScreenName parent = GetParentScreenName();
  if (parent == ScreenName::None) return;
  LudraTransitionScreenManager::Instance()->MoveScreen(parent, {.dispose = true, .back = true});
}

void LudraScreenPresenter::BackToParentKeepingIt() {
  if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  p.dispose = false;
  p.back = true;
  p.forceFade = true;
  manager->MoveScreen(GetParentScreenName(), std::move(p));
}

void LudraScreenPresenter::AndroidBack() {
  if (!ScreenSettingRepository::IsHeaderBack(GetScreenName())) return;
  // No parent: the key does nothing, not even its sound (the lookup logged why).
  if (GetParentScreenName() == ScreenName::None) return;
  // The sound is played once the move is known to have a target. OnBackScreen is virtual, so an
  // override reached from the back key has already passed both checks above.
  LudraSoundManager::Instance()->PlaySeSystem(onClickedSystemSe);
  OnBackScreen();
}

// Made on first use with callbacks bound to this presenter. A cloned presenter starts without a
// navigator, so its callbacks are bound to the clone and not to the original. The end of a voice
// goes through the virtual OnFinishCubismCharacterPlayVoice, which lets a screen replace the
// reaction.
NavigatorTalk& LudraScreenPresenter::Navigator() {
  if (!navigator_) {
    navigator_ = std::make_unique<NavigatorTalk>();
    navigator_->OnFinishVoice = [this] { OnFinishCubismCharacterPlayVoice(); };
    navigator_->SetBalloonText = [this](const std::string& text) {
      if (_view) _view->SetBalloonText(text);
    };
  }
  return *navigator_;
}

// The talk is fetched anew here, for the first text, for the character's show and after the entry
// fades. An override of GetCubismCharacterInitialParametor should therefore give the same answer
// each time and have no side effects.
void LudraScreenPresenter::CreateBalloon() {
  if (!IsCreateBalloon() || !_view) return;
  std::optional<NavigatorTalkData> talk = GetCubismCharacterInitialParametor();
  if (talk) _view->CreateBalloon(talk->BalloonData);
}

void LudraScreenPresenter::ShowInitialBalloonText() {
  if (!IsCreateBalloon() || !_view) return;
  std::optional<NavigatorTalkData> talk = GetCubismCharacterInitialParametor();
  // An empty line of speech leaves the balloon hidden, because the view ties its visibility to the
  // text.
  if (talk) _view->SetBalloonText(talk->BalloonData.SerifText);
}

engine::Steps LudraScreenPresenter::ShowCubismCharacterEnumerator() {
  engine::Steps show = Navigator().ShowEnumerator(GetCubismCharacterInitialParametor(), GetCubismCharacterFadeDuration());
  co_yield show;
}

// Asking does not create a navigator, so the fades can call this on screens that have none and
// simply get null.
CharacterCubismManagePresenter* LudraScreenPresenter::GetCubismCharacterManagePresenter() const {
  return navigator_ ? navigator_->ManagePresenter() : nullptr;
}

void LudraScreenPresenter::OnFinishCubismCharacterPlayVoice() { Navigator().FinishVoice(); }

// This and the other motion, voice and update calls create the navigator if needed, so they may
// come before any character is shown.
void LudraScreenPresenter::SetCubismCharacterMotion(const CubismMotionSet& motionData, bool isPlayMotionOnEndAnimation) {
  Navigator().SetMotion(motionData, isPlayMotionOnEndAnimation);
}

void LudraScreenPresenter::SetCubismCharacterMotionOnly(const CubismMotionSet& motionData) {
  Navigator().SetMotionOnly(motionData);
}

void LudraScreenPresenter::SetCubismCharacterBalloonTextTalk(const CubismMotionSet& motionData, const std::string& text) {
  Navigator().SetBalloonTextTalk(motionData, text);
}

void LudraScreenPresenter::PlayCubismCharacterVoice(std::optional<CubismMotionSet> startMotionData,
                                                    const CubismMotionSet& endMotionData, VoiceDefine::SysemPrefix prefix,
                                                    int32_t suffix) {
  Navigator().PlayVoice(std::move(startMotionData), endMotionData, prefix, suffix);
}

// OnOutEnumerator calls this for screens with and without a navigator; the test avoids making one
// just to clear it.
void LudraScreenPresenter::RemoveCurrentPlayingCubismVoiceFinishAction() {
  if (navigator_) navigator_->RemoveCurrentPlayingVoiceFinishAction();
}

void LudraScreenPresenter::UpdateCubismCharacter(const CubismCharacterPlacement& characterData,
                                                 const NavigatorMotionIdSet& animData) {
  Navigator().UpdateCharacter(characterData, animData);
}

void LudraScreenPresenter::OnBalloonShowAllText() {
  if (navigator_) navigator_->OnBalloonShowAllText();
}

}  // namespace Ludra
