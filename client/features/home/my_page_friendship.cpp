/*
 * Plays the friendship gain after a talk: a gauge animation, a tap, then a level-up popup if a
 * level was gained. The presenter needs Initialize, then SetUpCharacterFriendlyInfo, then
 * SetParameter, then StartAnimation, as each uses what the one before left. The player data is
 * read as the state after the gain, and the state before is worked out backwards from the gain
 * record. The view reports the end of its animation by turning the tap area on; the tap leads to
 * EndPerformance, directly or through the popup. FinishPerformanceEnumerator is the other way out,
 * and ended_ lets just one of them finish.
 */
#include "client/features/home/my_page_friendship.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "client/portraits/portrait_character.h"
#include "client/core/device/canvas_screen_fit.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/story.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/friendly_level.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {
namespace {

// Returns a pointer into the player's own list, or null without player data or when the character
// is not owned. Use it at once; a change to the list can leave it dangling.
const CharacterInfo* OwnedCharacter(int32_t characterId) {
  const auto& player = DataManager::PlayerData();
  if (!player) return nullptr;
  for (const auto& c : player->CharacterList)
    if (c.CharacterId == characterId) return &c;
  return nullptr;
}

// No row gives nullopt, which is not the same as a row with 0: SetInfo takes 0 as the sign of the
// highest level.
std::optional<int32_t> PointMaxOf(int32_t level) {
  auto row = FriendlyLevelCalculator::GetFriendlyLevel(level);
  if (!row) return std::nullopt;
  return row->point_max;
}

// Null means either that the table is not there or that no row matches; callers treat both alike.
template <class R, class Match>
std::shared_ptr<const R> FirstRow(Match&& match) {
  auto all = master_lookup::All<R>();
  if (!all) return nullptr;
  return master_lookup::First<R>(all, std::forward<Match>(match));
}

std::string CharacterName(int32_t characterId) {
  auto row = FirstRow<MasterCharacter>([characterId](const MasterCharacter& c) { return c.character_id == characterId; });
  return row ? row->name : std::string();
}

}  // namespace

// ---- performance view --------------------------------------------------------------------------

void MyPageFriendshipPerformanceView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_currentGauge);
  map.Remap(_addGauge);
  map.Remap(_currentExpText);
  map.Remap(_maxExpText);
  map.Remap(_addPointText);
  map.Remap(_tapArea);
  map.Remap(_characterRoot);
  map.Remap(_canvasGroup);
}

void MyPageFriendshipPerformanceView::SetTapAreaActive(bool active) {
  if (_tapArea) _tapArea->gameObject()->SetActive(active);
}

// width_ keeps the value as given, while the layers are clamped to 0..1. Without withCurrentLayer
// only the added layer moves, so the distance between the two layers is the gain.
void MyPageFriendshipPerformanceView::SetWidth(float width, bool withCurrentLayer) {
  width_ = width;
  if (_addGauge) _addGauge->SetFillAmount(std::clamp(width, 0.0f, 1.0f));
  if (withCurrentLayer && _currentGauge) _currentGauge->SetFillAmount(std::clamp(width, 0.0f, 1.0f));
}

// With no passes the coroutine goes straight to OnFinishListener, so the tap area still opens and
// the performance can be ended.
void MyPageFriendshipPerformanceView::StartAnimation(std::vector<HomeRules::FriendshipGaugePass> passes, int32_t currentExp,
                                                     bool finalTalk) {
  animating_ = true;
  StartCoroutine(AnimationEnumerator(std::move(passes), currentExp, finalTalk));
}

// The passes are taken by value because the coroutine lives on after StartAnimation has returned;
// a reference would dangle after the first wait.
engine::Steps MyPageFriendshipPerformanceView::AnimationEnumerator(std::vector<HomeRules::FriendshipGaugePass> passes,
                                                                   int32_t currentExp, bool finalTalk) {
  auto setText = [](engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
  };
  for (size_t i = 0; i < passes.size(); ++i) {
    const HomeRules::FriendshipGaugePass& pass = passes[i];
    // The first pass starts at the points before the gain, with both layers there; each further
    // pass is a level-up that starts the gauge empty again.
    const float from = i == 0 ? pass.from : 0.0f;
    // A final talk fills the current layer itself and keeps the added layer empty; otherwise both
    // layers start at the same place and the added one grows ahead.
    if (finalTalk) {
      width_ = from;
      if (_currentGauge) _currentGauge->SetFillAmount(std::clamp(from, 0.0f, 1.0f));
      if (_addGauge) _addGauge->SetFillAmount(0);
    } else {
      SetWidth(from, true);
    }
    setText(_currentExpText.get(), std::to_string(i == 0 ? currentExp : 0));
    setText(_maxExpText.get(), std::to_string(pass.levelMaxExp));
    float elapsed = 0;
    while (true) {
      co_yield engine::NextFrame{};
      elapsed += engine::Time::deltaTime();
      // Each pass takes GaugeTime however far it has to go, and the cap keeps a long frame from
      // running past pass.to.
      const float t = std::min(elapsed / GaugeTime, 1.0f);
      const float w = from + (pass.to - from) * t;
      if (finalTalk) {
        width_ = w;
        if (_currentGauge) _currentGauge->SetFillAmount(std::clamp(w, 0.0f, 1.0f));
      } else {
        SetWidth(w, false);
      }
      // Below full the text counts the gauge's hundredths; at full a level gauge starts again at
      // 0 and a final talk shows the level's points.
      const bool full = w >= 1.0f;
      // Below full the number does not depend on levelMaxExp: a width of 0.457 gives 45.7, shown
      // as 45.
      setText(_currentExpText.get(), full ? std::to_string(finalTalk ? pass.levelMaxExp : 0)
                                          : std::to_string(static_cast<int32_t>(std::floor(w * 100.0f))));
      if (t >= 1.0f) break;
    }
  }
  // Cleared before the listener runs, so the listener already sees the animation as over.
  animating_ = false;
  if (OnFinishListener) OnFinishListener();
}

// ---- performance presenter ---------------------------------------------------------------------

void MyPageFriendshipPerformancePresenter::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_view);
}

void MyPageFriendshipPerformancePresenter::Initialize() {
  Model = {};
  info_.reset();
  passes_.clear();
  // Both flags are reset even without a view, so the presenter can be used for a new performance.
  ended_ = tapped_ = false;
  if (!_view) return;
  engine::Ref<MyPageFriendshipPerformancePresenter> self(this);
  engine::Ref<MyPageFriendshipPerformanceView> view = _view;
  _view->SetTapAreaActive(false);
  // This is the view's listener, not the presenter's own of the same name: the end of the gauge
  // only allows the tap, and does not end the performance.
  _view->OnFinishListener = [view] {
    if (view) view->SetTapAreaActive(true);
  };
  if (_view->_tapArea)
    _view->_tapArea->AddClickListener([self] {
      if (self) self->OnTapped();
    });
}

void MyPageFriendshipPerformancePresenter::SetUpCharacterFriendlyInfo(const std::vector<UpCharacterFriendlyInfo>& list,
                                                                      int32_t characterId) {
  characterId_ = characterId;
  // The loop does not stop at a match, so the last entry wins if a character is listed twice.
  // Without a match info_ stays as it was, which is empty after Initialize.
  for (const auto& e : list)
    if (e.CharacterId == characterId) info_ = e;
  if (!info_) engine::Debug::LogError("home: no friendship gain for character " + std::to_string(characterId));
}

void MyPageFriendshipPerformancePresenter::SetCubismCharacter(engine::GameObject* character, const engine::Vector3& position) {
  // Kept even when there is no root to put it under, since FinishPerformanceEnumerator looks here
  // for the portrait to hide.
  Character = character;
  if (!character || !_view || !_view->_characterRoot) return;
  character->transform()->SetParent(_view->_characterRoot.get(), false);
  character->transform()->SetLocalPosition(position);
}

void MyPageFriendshipPerformancePresenter::SetParameter(int32_t characterId) {
  characterId_ = characterId;
  const CharacterInfo* character = OwnedCharacter(characterId);
  // Without a gain record the performance still runs, with a gain of 0. Negative gains are raised
  // to 0 too, and a character not owned counts as level 0 with 0 points.
  const UpCharacterFriendlyInfo info = info_.value_or(UpCharacterFriendlyInfo{});
  const int32_t addPoint = std::max(info.AddPoint, 0), upLevel = std::max(info.UpLevel, 0);
  level_ = character ? character->FriendlyLevel : 0;
  afterExp_ = character ? character->FriendlyPoint : 0;
  isMaxLevel_ = character && FriendlyLevelCalculator::IsMaxLevel(level_);
  currentExp_ = HomeRules::FriendshipCurrentExp(level_, afterExp_, addPoint, upLevel, PointMaxOf);
  passes_ = HomeRules::FriendshipGaugePasses(level_, afterExp_, addPoint, upLevel, PointMaxOf);
  if (isMaxLevel_) {
    // The final talk's gauge: from the points before to full against the level below's points.
    const int32_t max = HomeRules::CurrentLevelMaxExp(level_, PointMaxOf);
    // With 30 points before the gain and a maximum of 120 the gauge runs from 0.25 to 1. A maximum
    // of 0 or less starts it at 0 and avoids the division.
    const float from = max > 0 ? static_cast<float>(currentExp_) / static_cast<float>(max) : 0.0f;
    passes_ = {HomeRules::FriendshipGaugePass{level_, max, from, 1.0f}};
  }
  if (_view && _view->_addPointText)
    _view->_addPointText->SetText(Localization::Get(kAddPointPrefixKey) + std::to_string(addPoint));
}

void MyPageFriendshipPerformancePresenter::StartAnimation() {
  if (_view) _view->StartAnimation(passes_, currentExp_, isMaxLevel_);
}

void MyPageFriendshipPerformancePresenter::OnTapped() {
  // tapped_ is set for good at the first tap, so fast repeated taps cannot start the level-up
  // check twice.
  if (tapped_ || ended_) return;
  tapped_ = true;
  if (_view) _view->SetTapAreaActive(false);
  StartCoroutine(CheckLevelUpEnumerator());
}

engine::Steps MyPageFriendshipPerformancePresenter::CheckLevelUpEnumerator() {
  engine::WaitForSeconds wait{kLevelUpCheckDelay};
  co_yield wait;
  if (!info_ || info_->UpLevel <= 0) {
    EndPerformance();
    co_return;
  }
  // Only the contents and the character are switched off. The presenter's own object has to stay
  // active to receive the popup's closing and end the performance.
  if (_view && _view->_canvasGroup) _view->_canvasGroup->gameObject()->SetActive(false);
  if (_view && _view->_characterRoot) _view->_characterRoot->gameObject()->SetActive(false);
  FriendshipLevelUpRequest request;
  // The stored level is the one after the gain: level 5 with an UpLevel of 2 is shown as 3 to 5.
  request.beforeLevel = level_ - info_->UpLevel;
  request.afterLevel = level_;
  request.info = *info_;
  engine::Ref<MyPageFriendshipPerformancePresenter> self(this);
  // Open also calls this when it cannot create the popup, so the performance does not hang with
  // its contents hidden.
  MyPageFriendshipLevelUpPopup::Open(request, [self] {
    if (self) self->EndPerformance();
  });
}

void MyPageFriendshipPerformancePresenter::EndPerformance() {
  if (ended_) return;
  // Set before the listener is called, so a listener that leads back here finds the work done.
  ended_ = true;
  if (OnFinishListener) OnFinishListener();
  if (_view) _view->SetTapAreaActive(false);
  engine::Object::Destroy(gameObject(), kDestroyDelay);
}

// Fades the contents and hides the character side by side, then ends the performance without a tap
// or a popup. It does nothing if the end has already come.
engine::Steps MyPageFriendshipPerformancePresenter::FinishPerformanceEnumerator() {
  if (ended_) co_return;
  engine::Ref<MyPageFriendshipPerformancePresenter> self(this);
  engine::Ref<engine::CanvasGroup> group = _view ? _view->_canvasGroup : engine::Ref<engine::CanvasGroup>();
  // Starts as true so that a missing character, or one without a portrait component, does not hold
  // up the wait below. It is shared because two coroutines use it.
  auto characterDone = std::make_shared<bool>(true);
  if (Character)
    if (auto* portrait = Character->GetComponent<CharacterCubismPresenter>()) {
      *characterDone = false;
      // The lambda captures nothing on purpose: its parameters are copied into the coroutine,
      // while captures would die with the temporary lambda at the first wait.
      StartCoroutine([](engine::Ref<CharacterCubismPresenter> p, std::shared_ptr<bool> done) -> engine::Steps {
        if (p) {
          engine::Steps hide = p->HideEnumerator(kDestroyDelay);
          co_yield hide;
        }
        *done = true;
      }(engine::Ref<CharacterCubismPresenter>(portrait), characterDone));
    }
  float elapsed = 0;
  while (elapsed < kDestroyDelay) {
    co_yield engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    // The alpha falls evenly, to 0.5 at half of kDestroyDelay, and is held at 0 when the last
    // frame overshoots.
    if (group) group->SetAlpha(std::max(0.0f, 1.0f - elapsed / kDestroyDelay));
  }
  engine::WaitUntil both{[characterDone] { return *characterDone; }};
  co_yield both;
  // Checked again because a tap may have led to EndPerformance during the waits; without this the
  // listener would run twice.
  if (!self || ended_) co_return;
  ended_ = true;
  if (OnFinishListener) OnFinishListener();
  if (_view) _view->SetTapAreaActive(false);
  // Destroyed without a delay, unlike in EndPerformance, as the fade has already used that time.
  engine::Object::Destroy(gameObject());
}

// Builds the object tree and links the view to it, but sets no texts and adds no listeners; the
// caller still has to run Initialize.
MyPageFriendshipPerformancePresenter* MyPageFriendshipPerformancePresenter::Make(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* root = engine::GameObject::CreateUI("MyPageFriendshipPerformance", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  Ludra::CanvasScreenFit::Add(root);
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->SetSortingLayerName("Popup");
  root->AddComponent<engine::GraphicRaycaster>();
  root->rectTransform()->SetSizeDelta({1920, 1080});
  auto* view = root->AddComponent<MyPageFriendshipPerformanceView>();
  engine::GameObject* contents = MakeRect("Contents", root->transform(), {}, {1920, 1080});
  view->_canvasGroup = contents->AddComponent<engine::CanvasGroup>();
  // The character stands beside Contents, not inside it, so the canvas group's alpha does not
  // reach it and it needs its own hiding.
  view->_characterRoot = MakeRect("CharacterRoot", root->transform(), {-400, 0}, {10, 10})->transform();
  engine::GameObject* gauge = MakeRect("Gauge", contents->transform(), {300, -300}, {800, 40});
  view->_currentGauge = MakeRect("CurrentGauge", gauge->transform(), {}, {800, 40})->AddComponent<engine::Image>();
  view->_addGauge = MakeRect("AddGauge", gauge->transform(), {}, {800, 40})->AddComponent<engine::Image>();
  for (engine::Image* layer : {view->_addGauge.get(), view->_currentGauge.get()}) {
    layer->SetType(engine::Image::Type::Filled);
    layer->SetRaycastTarget(false);
  }
  view->_currentExpText = MakeText("CurrentExp", contents->transform(), {200, -250}, {200, 50});
  view->_maxExpText = MakeText("MaxExp", contents->transform(), {450, -250}, {200, 50});
  view->_addPointText = MakeText("AddPoint", contents->transform(), {300, -200}, {500, 50});
  // Covers the whole 1920 by 1080 area and is added last, so a tap anywhere on it counts.
  view->_tapArea = MakeButton("TapArea", root->transform(), {}, {1920, 1080});
  auto* presenter = root->AddComponent<MyPageFriendshipPerformancePresenter>();
  presenter->_view = view;
  return presenter;
}

// ---- level-up popup ----------------------------------------------------------------------------

void MyPageFriendshipLevelUpPopup::RemapReferences(const engine::CloneMap& map) {
  LudraAutoClosePopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_headerText);
  map.Remap(_text);
  map.Remap(_beforeLevelText);
  map.Remap(_afterLevelText);
  map.Remap(_levelBlock);
  map.Remap(_unitIcon);
  map.Remap(_okButton);
  map.Remap(_okButtonText);
}

void MyPageFriendshipLevelUpPopup::SetEvent() {
  engine::Ref<MyPageFriendshipLevelUpPopup> self(this);
  if (_okButton)
    _okButton->AddClickListener([self] {
      if (!self) return;
      if (self->OnOkButtonClickedListener) self->OnOkButtonClickedListener();
      self->Close();
    });
  if (_okButtonText) _okButtonText->SetText(Localization::Get(kOkKey));
}

// Works from upCharacterFriendlyInfo, which has to be set before the call. The level comes from
// the player data, not from the level texts of the request.
void MyPageFriendshipLevelUpPopup::SetInfo() {
  const UpCharacterFriendlyInfo& info = upCharacterFriendlyInfo;
  if (_titleText) _titleText->SetText(Localization::Get(kTitleKey));
  const int32_t characterId = info.CharacterId;
  auto character = FirstRow<MasterCharacter>([characterId](const MasterCharacter& c) { return c.character_id == characterId; });
  IconUnitId = character ? character->default_unit_id : -1;
  const std::string name = character ? character->name : std::string();
  const CharacterInfo* owned = OwnedCharacter(characterId);
  const int32_t level = owned ? owned->FriendlyLevel : 0;

  // A level without a row gives -1 here and so does not count as the highest.
  const bool isMax = PointMaxOf(level).value_or(-1) == 0;
  const std::vector<RewardInfo> rewards = info.RewardList.value_or(std::vector<RewardInfo>{});
  const bool hasVoice = static_cast<bool>(FirstRow<MasterCharacterVoice>([characterId, level](const MasterCharacterVoice& v) {
    return v.character_id == characterId && v.release_friendly_level == level;
  }));
  // Only the first reward decides the kind of text; further ones are not named in the popup.
  const bool episode = !rewards.empty() && rewards.front().ItemType == kCharacterEpisodeItemType;
  const HomeRules::FriendshipPopupTexts keys = HomeRules::FriendshipLevelUpPopupTexts(isMax, rewards.empty(), hasVoice, episode);

  std::string text;
  // The chosen key decides which arguments are filled in, so a key renamed in the rules must be
  // renamed here too, or it falls to the last branch and gets none. The item and story keys need a
  // non-empty reward list, since their branches read its first entry.
  if (keys.textKey == "MyPageFriendshipRewardCharacterFriendShipMax" || keys.textKey == "MyPageFriendshipLevelUpText") {
    text = Localization::Format(keys.textKey, name);
  } else if (keys.textKey == "MyPageFriendshipRewardItem") {
    text = Localization::Format(keys.textKey, ItemInfoUtility::GetItemName(rewards.front().ItemType, rewards.front().ItemId));
  } else if (keys.textKey == "MyPageFriendshipRewardCharacterStory") {
    const int32_t episodeId = rewards.front().ItemId;
    // The reward leads to an episode, the episode to its story, and the story to the character and
    // number shown. A missing episode searches for story -1; a missing story is logged and gives
    // an empty name and 0.
    auto ep = FirstRow<MasterCharacterEpisode>(
        [episodeId](const MasterCharacterEpisode& e) { return e.character_episode_id == episodeId; });
    const int32_t storyId = ep ? ep->character_story_id : -1;
    auto story =
        FirstRow<MasterCharacterStory>([storyId](const MasterCharacterStory& s) { return s.character_story_id == storyId; });
    if (!story) engine::Debug::LogError("home: no character story for episode " + std::to_string(episodeId));
    text = Localization::Format(keys.textKey, story ? CharacterName(story->character_id) : std::string(),
                                story ? story->story_no : 0);
  } else {
    text = Localization::Get(keys.textKey);
  }
  if (_text) _text->SetText(text);
  if (_headerText) _headerText->SetText(Localization::Get(keys.headerKey));
  if (_levelBlock) _levelBlock->SetActive(keys.levelBlockShown);
}

void MyPageFriendshipLevelUpPopup::SetLevelText(int32_t before, int32_t after) {
  if (_beforeLevelText) _beforeLevelText->SetText(std::to_string(before));
  if (_afterLevelText) _afterLevelText->SetText(std::to_string(after));
}

// Takes away both the close and the OK button, leaving the closing to the base class.
void MyPageFriendshipLevelUpPopup::SetAutoCloseMode() {
  SetIsAutoClose(true);
  SetCloseButtonActive(false);
  if (_okButton) _okButton->gameObject()->SetActive(false);
}

void MyPageFriendshipLevelUpPopup::Open(const FriendshipLevelUpRequest& request, std::function<void()> closed) {
  auto* popup = LudraPopupManager::CreateOncePopup<MyPageFriendshipLevelUpPopup>(kPath);
  if (!popup) {
    engine::Debug::LogError(std::string("home: no popup ") + kPath);
    // The caller may be waiting for this call to go on, so it is made even though nothing was
    // shown.
    if (closed) closed();
    return;
  }
  popup->SetIsOverridePopup(request.overridePopup);
  if (request.opened) popup->openedEvent.Add(request.opened);
  popup->SetEvent();
  // The record has to be in place before SetInfo reads it, and all texts are filled in before the
  // popup opens.
  popup->upCharacterFriendlyInfo = request.info;
  popup->SetInfo();
  popup->SetLevelText(request.beforeLevel, request.afterLevel);
  if (request.autoClose) popup->SetAutoCloseMode();
  // Tied to the popup's destruction and not to the OK button, so it does not depend on how the
  // popup was closed.
  popup->SetDestroyedAction(std::move(closed));
  popup->Open();
}

void RegisterMyPageFriendshipTemplates() {
  // Registered under the same path that Open asks for, so this has to run before the first popup
  // is opened.
  engine::Templates::Register(MyPageFriendshipLevelUpPopup::kPath, [] {
    using namespace PopupLayout;
    MyPageFriendshipLevelUpPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<MyPageFriendshipLevelUpPopup>(MyPageFriendshipLevelUpPopup::kPath, 700, false, p, inner);
    p->_titleText = MakeText("Title", inner, {0, 240}, {600, 50});
    p->_headerText = MakeText("Header", inner, {0, 170}, {600, 50});
    p->_unitIcon = MakeRect("UnitIcon", inner, {-200, 60}, {120, 120})->AddComponent<engine::Image>();
    // Both level texts are children of this block, so SetInfo hides them together with one switch.
    engine::GameObject* block = MakeRect("LevelBlock", inner, {100, 60}, {300, 80});
    p->_levelBlock = block;
    p->_beforeLevelText = MakeText("BeforeLevel", block->transform(), {-100, 0}, {100, 60});
    p->_afterLevelText = MakeText("AfterLevel", block->transform(), {100, 0}, {100, 60});
    p->_text = MakeText("Text", inner, {0, -80}, {600, 120});
    p->_okButton = MakeButton("OkButton", inner, {0, -240}, {240, 70});
    p->_okButtonText = MakeText("OkText", p->_okButton->transform(), {}, {220, 50});
    return root;
  });
}

}  // namespace Ludra
