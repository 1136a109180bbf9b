/*
 * Runs the login bonus popup as a chain of coroutines. OpenLoginBonusPopup turns the bonus data
 * into sheet plans, hands them over through Setup and then calls Open; after the opening, the
 * event assets are fetched and the sheets follow one by one. A sheet view fills its stamps and
 * passes the stamping on to today's stamp, whose state decides what a tap does. The waiting sheet
 * coroutine and the tap handler meet in sheetDisplayed_, anyTapAction_ and closing_. Setup has to
 * come before Open, since the plans are read once the opening has ended.
 */
#include "client/features/reward/login_bonus_popup.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/screens/see_line.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace tw = engine::tween;

namespace {
// Accepts null, so callers can pass the raw pointer of an unset reference without a check of their
// own.
void LoginBonusSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// Reads the colour back first so that the tint stays as it is and just the alpha changes. The
// image must not be null; both callers test _stampImage beforehand.
void LoginBonusSetImageAlpha(engine::Image* image, float alpha) {
  engine::Color c = image->color();
  c.a = alpha;
  image->SetColor(c);
}

void LoginBonusPlaySe(SeDefine::System se) {
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(se);
}
}  // namespace

// ---- stamps

void LoginBonusStampView::RemapReferences(const engine::CloneMap& map) {
  // The copy constructor takes these references over unchanged, so a clone needs them pointed at
  // its own children here. A new reference field needs a line in both places.
  MonoBehaviour::RemapReferences(map);
  map.Remap(_stampImage);
  map.Remap(_countPrefixText);
  map.Remap(_countText);
  map.Remap(_iconParent);
}

// Brings the view back to rest with a new reward. One sheet view can serve several plans in a row,
// so nothing from an earlier stamping may remain.
void LoginBonusStampView::Initialized(const LoginBonusStampReward& reward, float iconSize, bool stamped) {
  state_ = LoginBonusAnimationState::Stoping;
  reward_ = reward;
  if (_iconParent) _iconParent->SetSizeDelta({iconSize, iconSize});
  // The stamp's own texts carry the count of a counted reward.
  const bool counted = reward.RewardCount > 1;
  // A reward count of 1 empties the text and hides it with its prefix; 300 shows "300" with the
  // prefix beside it.
  if (_countText) _countText->SetText(counted ? std::to_string(reward.RewardCount) : std::string());
  LoginBonusSetActive(_countText.get(), counted);
  LoginBonusSetActive(_countPrefixText.get(), counted);
  if (_stampImage) {
    // StartStampingAnimation sets the mark to scale 15 and alpha 0, so the resting values are
    // restored before the mark is shown or hidden.
    _stampImage->transform()->SetLocalScale(engine::Vector3::one());
    LoginBonusSetImageAlpha(_stampImage.get(), 1.0f);
    _stampImage->gameObject()->SetActive(stamped);
  }
}

// Plays the fall on a timeline that starts after the delay. With a delay of 0.2 s the mark falls
// from 0.2 to 0.84 s and the sound comes at 0.62 s, shortly before it lands.
void LoginBonusStampView::StartStampingAnimation(float delay) {
  state_ = LoginBonusAnimationState::Playing;
  // With no mark to animate the state goes straight to Finished, so the next tap ends the sheet.
  if (!_stampImage) {
    state_ = LoginBonusAnimationState::Finished;
    return;
  }
  engine::GameObject* stamp = _stampImage->gameObject();
  stamp->SetActive(true);
  // A canvas of its own so the stamp draws above the sheet while it falls.
  auto* canvas = stamp->GetComponent<engine::Canvas>();
  // An existing canvas is reused; the completion callback below removes whichever one is there.
  if (!canvas) canvas = stamp->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(StampSortingLayer);
  canvas->SetSortingOrder(StampSortingOrder);
  // The start pose is set now and not by the tweens, so the mark is already fully transparent
  // while the delay runs.
  stamp->transform()->SetLocalScale({StampStartScale, StampStartScale, 1.0f});
  LoginBonusSetImageAlpha(_stampImage.get(), 0.0f);
  // The callback holds this reference and tests it, because the view may be destroyed while the
  // sequence is still running.
  engine::Ref<LoginBonusStampView> self(this);
  sequence_ = tw::Tweens::NewSequence();
  hasSequence_ = true;
  // InQuart keeps the start slow: 0.4 s into the 0.64 s, progress is 0.625 to the fourth power,
  // about 0.15, so the scale is still near 12.9 of 15.
  sequence_.Insert(delay, tw::ScaleX(stamp->transform(), 1.0f, StampDuration).SetEase(tw::Ease::InQuart));
  sequence_.Insert(delay, tw::ScaleY(stamp->transform(), 1.0f, StampDuration).SetEase(tw::Ease::InQuart));
  sequence_.Insert(delay, tw::Fade(_stampImage.get(), 1.0f, StampDuration).SetEase(tw::Ease::InQuart));
  sequence_.InsertCallback(delay + StampingSeDelay, [] { LoginBonusPlaySe(SeDefine::System::MagicCircleOpen); });
  // Finished is what lets the next tap end the sheet. Destroying the canvas puts the landed mark
  // back into the sheet's normal drawing order.
  sequence_.OnComplete([self] {
    if (!self) return;
    self->state_ = LoginBonusAnimationState::Finished;
    if (self->_stampImage)
      if (auto* c = self->_stampImage->gameObject()->GetComponent<engine::Canvas>()) engine::Object::Destroy(c);
  });
}

// The flag is cleared first, so a second call does nothing. Completing before killing matters: the
// completion callback sets Finished and removes the canvas, which a bare kill would leave undone.
void LoginBonusStampView::StopStampingAnimation() {
  if (!hasSequence_) return;
  hasSequence_ = false;
  sequence_.Complete(true);
  sequence_.Kill();
}

// ---- sheets

void LoginBonusPopupSheetView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_titleImage);
  map.Remap(_periodText);
  map.Remap(_loginCountText);
  for (auto& s : StampViews) map.Remap(s);
}

void LoginBonusPopupSheetView::Initialized(const std::map<int32_t, LoginBonusStampReward>& rewards, int32_t todayStampCount,
                                           std::optional<int32_t> loginCount, std::optional<std::string> periodText,
                                           std::optional<std::string> titleImagePath, bool playOpenSound) {
  TitleImagePath = titleImagePath.value_or(std::string());
  // Presence decides here, not content: an empty string that was passed in still switches the
  // title image on.
  LoginBonusSetActive(_titleImage.get(), titleImagePath.has_value());
  if (_loginCountText) {
    // Without a count the old text stays in place, unseen, because the object is hidden just
    // below.
    if (loginCount)
      _loginCountText->SetText(Zel::Common::StringFormatUtility::Fmt(Localization::Get(LoginCountKey), {*loginCount}));
    LoginBonusSetActive(_loginCountText.get(), loginCount.has_value());
  }
  if (_periodText) {
    if (periodText) _periodText->SetText(*periodText);
    LoginBonusSetActive(_periodText.get(), periodText.has_value());
  }
  // Views are reused, so the stamp of an earlier plan has to be forgotten. Otherwise a plan with
  // no stamp for today would animate the old one.
  today_ = nullptr;
  for (size_t i = 0; i < StampViews.size(); ++i) {
    // Stamps are stored from index 0 and rewards are keyed from day 1.
    const int32_t day = static_cast<int32_t>(i) + 1;
    LoginBonusStampView* stamp = StampViews[i].get();
    if (!stamp) continue;
    auto reward = rewards.find(day);
    // A day without a reward is skipped before the comparison with today's count, so today_ stays
    // null when today has no reward. With rewards for days 1 to 3 and a count of 5, no stamp is
    // today's.
    if (reward == rewards.end()) {
      stamp->gameObject()->SetActive(false);
      continue;
    }
    stamp->gameObject()->SetActive(true);
    // The comparison is strict: with a count of 3, days 1 and 2 arrive stamped, while day 3
    // arrives bare and gets its mark from the animation.
    stamp->Initialized(reward->second, IconSize, day < todayStampCount);
    if (day == todayStampCount) today_ = stamp;
  }
  if (playOpenSound) LoginBonusPlaySe(SeDefine::System::Popup);
}

void LoginBonusPopupSheetView::StartStampingAnimation(float delay) {
  if (today_) today_->StartStampingAnimation(delay);
}
void LoginBonusPopupSheetView::StopStampingAnimation() {
  if (today_) today_->StopStampingAnimation();
}
// UnKnown means that the sheet has no stamp for today; the popup's tap handler closes everything
// in that case.
LoginBonusAnimationState LoginBonusPopupSheetView::AnimationState() const {
  return today_ ? today_->AnimeState() : LoginBonusAnimationState::UnKnown;
}

// ---- the popup

void LoginBonusPopup::Setup(std::vector<LoginBonusSheetPlan> sheets, int32_t accumulatedLoginCount,
                            std::function<void()> closeAction) {
  sheets_ = std::move(sheets);
  loginCount_ = accumulatedLoginCount;
  closeAction_ = std::move(closeAction);
}

// The four sheet views lie at the same place, so one left active would show through during the
// download and under the first sheet.
void LoginBonusPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  LoginBonusSetActive(_backgroundImage.get(), false);
  for (auto* sheet : {_eventSheet5.get(), _eventSheet10.get(), _normalSheet.get(), _monthlySheet.get()})
    LoginBonusSetActive(sheet, false);
}

engine::Steps LoginBonusPopup::DownloadSheetAssetsEnumerator() {
  std::vector<std::string> keys;
  for (const LoginBonusSheetPlan& plan : sheets_) {
    if (!plan.Event) continue;
    if (!plan.Event->bg_name.empty()) keys.push_back(plan.Event->bg_name);
    // An id of 0 stands for an event without a character, so no voices are asked for.
    if (plan.Event->character_id != 0)
      for (const std::string& key : SoundAssetNaming::GetVoiceEventLoginbonusAssetKeyList(plan.Event->event_login_bonus_id))
        keys.push_back(key);
  }
  // Leaving here keeps the loading step out of a popup whose plans carry no event assets.
  if (keys.empty()) co_return;
  // Only what the asset server has: an event without a background or voices of its own still shows.
  auto* resources = Zel::ResourceControl::Zel_ResourceManager::Instance();
  // Without a resource manager the list becomes empty, and the sheets go on with no download.
  keys = resources ? resources->FilterExistAssetOnServer(keys) : std::vector<std::string>{};
  if (keys.empty()) co_return;
  engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingEnumerator(std::move(keys), nullptr);
  co_yield download;
}

engine::Steps LoginBonusPopup::OnOpenPopupComplete() {
  engine::Steps base = LudraPopupBase::OnOpenPopupComplete();
  co_yield base;
  engine::Ref<LoginBonusPopup> self(this);
  struct Run {
    // A static function with the reference as a parameter keeps that reference in the coroutine's
    // own frame. Captures of a lambda coroutine would live in the lambda object, which may be gone
    // at the next resume.
    static engine::Steps Go(engine::Ref<LoginBonusPopup> p) {
      if (!p) co_return;
      engine::Steps download = p->DownloadSheetAssetsEnumerator();
      co_yield download;
      // The popup may have been destroyed during the download, so the reference is tested again
      // before it is used.
      if (!p) co_return;
      engine::Steps sheets = p->SheetSequence();
      co_yield sheets;
    }
  };
  StartCoroutine(Run::Go(self));  // the sheets run on their own; the open does not wait for them
}

// Null comes back for a view that was not set as well as for a value outside the four kinds;
// OneSheet logs it and skips that sheet.
LoginBonusPopupSheetView* LoginBonusPopup::SheetOf(LoginBonusSheetKind kind) const {
  switch (kind) {
    case LoginBonusSheetKind::Event5: return _eventSheet5.get();
    case LoginBonusSheetKind::Event10: return _eventSheet10.get();
    case LoginBonusSheetKind::Normal: return _normalSheet.get();
    case LoginBonusSheetKind::Monthly: return _monthlySheet.get();
  }
  return nullptr;
}

// Shows the plans strictly in order and closes the popup after the last one. With no plans it
// closes at once.
engine::Steps LoginBonusPopup::SheetSequence() {
  bool first = true;
  for (const LoginBonusSheetPlan& plan : sheets_) {
    // A tap on a sheet without today's stamp closes the whole popup; this check keeps the
    // remaining sheets from appearing.
    if (closing_) co_return;
    engine::Steps sheet = OneSheet(plan, first);
    co_yield sheet;
    first = false;
  }
  if (!closing_) ClosePopup();
}

// The plan is taken by value so that it lives in the coroutine's frame through the waits; its type
// and target are still needed for the report at the end.
engine::Steps LoginBonusPopup::OneSheet(LoginBonusSheetPlan plan, bool /*first*/) {
  LoginBonusPopupSheetView* sheet = SheetOf(plan.Kind);
  if (!sheet) {
    Zel::Common::DebugLog::LogError("LoginBonus: no sheet view for a sheet kind");
    co_return;
  }
  // The character and its background.
  std::shared_ptr<const LoginBonusCharacterModel> model =
      plan.Event ? std::make_shared<EventLoginBonusCharacterModel>(plan.Event) : std::make_shared<LoginBonusCharacterModel>();
  LoginBonusShownCharacter character;
  character.Position = Live2dPosition;
  if (model->IsCharacterSetting()) {
    character.IsDefault = false;
    character.LoginBonusId = model->LoginBonusId();
    character.CharacterId = model->CharacterId();
    character.VariationId = model->VariationId();
    character.BodyMotion = model->BodyMotion();
    character.EyeMotion = model->EyeMotion();
    character.MouthMotion = model->MouthMotion();
  } else {
    // Eye and mouth motion keep their initial -1, and IsDefault stays true, which VoiceEnumerator
    // relies on.
    character.CharacterId = DefaultCharacterId;
    character.VariationId = DefaultVariationId;
    character.BodyMotion = DefaultBodyMotion;
  }
  // Chosen apart from the character, so an event that has a background but no character puts the
  // default character in front of its own background.
  character.BgName = model->IsBgName() ? model->BgName() : std::string(DefaultBackground);
  // The background shows at once: a sprite that never arrives does not hold the sheet.
  if (_backgroundImage) {
    _backgroundImage->gameObject()->SetName(character.BgName);
    _backgroundImage->gameObject()->SetActive(true);
  }
  character_ = character;
  engine::Ref<LoginBonusPopup> self(this);
  struct Speak {
    static engine::Steps Go(engine::Ref<LoginBonusPopup> p, LoginBonusShownCharacter c) {
      if (!p) co_return;
      engine::Steps voice = p->VoiceEnumerator(c);
      co_yield voice;
    }
  };
  // Started beside the sheet, so the delay before the voice does not hold up the stamping.
  StartCoroutine(Speak::Go(self, character));

  std::optional<int32_t> loginCount;
  // A count the server never sent (-1) is left out rather than shown as a day.
  if (plan.ShowLoginCount && loginCount_ >= 0) loginCount = loginCount_;
  // Filled while still hidden, so a view used for two plans in a row never shows the earlier
  // stamps.
  sheet->Initialized(plan.Stamps, plan.TodayStampCount, loginCount, plan.PeriodText, plan.TitleImagePath, plan.PlayOpenSound);
  // The run's line of the sheet shown: its bonus type, today's stamp and the login count's text.
  std::string seen = "see: login bonus sheet type=" + std::to_string(static_cast<int32_t>(plan.Type)) +
                     " stamp=" + std::to_string(plan.TodayStampCount);
  if (loginCount && sheet->_loginCountText) seen += " \"" + sheet->_loginCountText->text() + "\"";
  SeeLine::Print(seen);
  sheet->gameObject()->SetActive(true);
  current_ = sheet;
  currentPlan_ = plan;
  sheet->StartStampingAnimation(StampDelaySeconds);
  // Has to be true before the wait below, which would otherwise end at once.
  sheetDisplayed_ = true;
  // A tap has three outcomes. With no stamp for today it closes the popup and drops the remaining
  // sheets; during the fall it completes the stamping and the sheet stays; after that it hides the
  // sheet and releases the wait below.
  anyTapAction_ = [self, sheet] {
    if (!self) return;
    switch (sheet->AnimationState()) {
      case LoginBonusAnimationState::UnKnown: self->ClosePopup(); break;
      case LoginBonusAnimationState::Playing: sheet->StopStampingAnimation(); break;
      default:
        sheet->gameObject()->SetActive(false);
        self->sheetDisplayed_ = false;
        // Comes last because it drops the closure that is running; self and sheet must not be used
        // after it.
        self->anyTapAction_ = nullptr;
        break;
    }
  };
  engine::WaitUntil ended{[self] { return !self || !self->sheetDisplayed_ || self->closing_; }};
  co_yield ended;
  // A sheet left because the popup is closing is not reported as shown. The reference is tested
  // first, since closing_ belongs to the popup.
  if (!self || closing_) co_return;
  // Cleared before the interval, so CurrentSheet is null between two sheets.
  current_ = nullptr;
  currentPlan_.reset();
  LoginBonusApiClient::RequestLoginBonusUpdateDisplayStatus(static_cast<int32_t>(plan.Type), plan.TargetId, nullptr);
  // The interval also follows the last sheet, so the popup closes 0.32 s after the final tap.
  engine::WaitForSeconds interval{SheetIntervalSeconds};
  co_yield interval;
}

engine::Steps LoginBonusPopup::VoiceEnumerator(LoginBonusShownCharacter character) {
  // The default character speaks once per popup; an event character lets it speak again.
  if (character.IsDefault) {
    // For the order default, default, event, default, the default character speaks on the first
    // and fourth sheets. The flag is set before the delay, so a quick second sheet cannot make it
    // speak twice.
    if (defaultSpoke_) co_return;
    defaultSpoke_ = true;
  } else {
    defaultSpoke_ = false;
  }
  engine::WaitForSeconds wait{VoiceDelaySeconds};
  co_yield wait;
  auto* sound = LudraSoundManager::Instance();
  if (character.IsDefault) {
    const int32_t number = engine::Random::Range(LoginBonusSuffixMin, LoginBonusSuffixMax);
    // Recorded before the sound manager is tested, so the draw is noted even when nothing can
    // play.
    defaultVoices_.push_back(number);
    if (sound) sound->PlayVoiceSystem(VoiceDefine::SysemPrefix::Loginbonus, number);
  } else if (sound) {
    sound->PlayVoiceEventLoginbonus(character.LoginBonusId, character.CharacterId);
  }
}

// The action is empty during the download, between sheets and once closing has begun; a tap then
// does nothing.
void LoginBonusPopup::OnAnyTapButtonClicked() {
  if (anyTapAction_) anyTapAction_();
}

// Setting closing_ first makes repeated calls harmless and releases the sheet's wait. The close
// action runs before Close, so the popup still exists at that point.
void LoginBonusPopup::ClosePopup() {
  if (closing_) return;
  closing_ = true;
  anyTapAction_ = nullptr;
  if (closeAction_) closeAction_();
  Close();
}

void OpenLoginBonusPopup(const LoginBonusInfo& info, int32_t accumulatedLoginCount, std::function<void()> closed) {
  std::vector<LoginBonusSheetPlan> sheets = BuildLoginBonusSheetPlans(
      LoginBonusUtility::GetEventLoginBonusInfos(&info), LoginBonusUtility::GetNormalLoginBonusInfo(&info),
      LoginBonusUtility::GetMonthlyLoginBonusInfo(&info), LoginBonusUtility::GetComebackLoginBonusInfo(&info),
      LoginBonusUtility::GetBeginnerLoginBonusInfo(&info));
  auto* popup = LudraPopupManager::CreateOncePopup<LoginBonusPopup>(LoginBonusPopup::PrefabPath);
  if (!popup) {
    Zel::Common::DebugLog::LogError("LoginBonus: the popup could not be made");
    // The caller waits for this callback to go on, so it runs even though no popup appeared.
    if (closed) closed();
    return;
  }
  // Moved just after the failure branch, which still needs the callback. The shared pointer lets
  // copies of the lambda below refer to the same callable.
  auto done = std::make_shared<std::function<void()>>(std::move(closed));
  // No close action is given: the caller's callback hangs on the popup's destruction instead, so
  // it runs once the popup has gone and not when closing begins.
  popup->Setup(std::move(sheets), accumulatedLoginCount, nullptr);
  popup->SetDestroyedAction([done] {
    if (*done) (*done)();
  });
  popup->Open();
}

void RegisterLoginBonusPopupTemplate() {
  engine::Templates::Register(LoginBonusPopup::PrefabPath, [] {
    using namespace PopupLayout;
    LoginBonusPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<LoginBonusPopup>(LoginBonusPopup::PrefabPath, 1000, false, popup, inner);
    popup->_backgroundImage = MakeRect("Background", inner, {}, {1920, 1080})->AddComponent<engine::Image>();
    // As large as the background, so a tap need not hit the sheet itself.
    popup->_anyTapButton = MakeButton("AnyTapButton", root->transform(), {}, {1920, 1080});
    auto makeSheet = [inner](const char* name, int32_t stamps) {
      engine::GameObject* object = MakeRect(name, inner, {-200, 0}, {900, 700});
      auto* sheet = object->AddComponent<LoginBonusPopupSheetView>();
      sheet->_titleImage = MakeRect("Title", object->transform(), {0, 300}, {600, 80})->AddComponent<engine::Image>();
      sheet->_periodText = MakeText("Period", object->transform(), {0, 240}, {600, 40});
      sheet->_loginCountText = MakeText("LoginCount", object->transform(), {300, 300}, {200, 40});
      for (int32_t day = 1; day <= stamps; ++day) {
        // Five columns 180 apart and rows 200 apart. Day 1 lies at (-360, 100), day 7 at (-180,
        // -100) and day 31 at (-360, -1100).
        const float x = -360.0f + 180.0f * static_cast<float>((day - 1) % 5),
                    y = 100.0f - 200.0f * static_cast<float>((day - 1) / 5);
        engine::GameObject* stampObject = MakeRect("Stamp" + std::to_string(day), object->transform(), {x, y}, {160, 160});
        auto* stamp = stampObject->AddComponent<LoginBonusStampView>();
        stamp->_iconParent = MakeRect("Icon", stampObject->transform(), {}, {100, 100})->rectTransform();
        stamp->_countPrefixText = MakeText("CountPrefix", stampObject->transform(), {20, -60}, {30, 30});
        stamp->_countPrefixText->SetText("×");
        stamp->_countText = MakeText("Count", stampObject->transform(), {50, -60}, {60, 30});
        stamp->_stampImage = MakeRect("StampMark", stampObject->transform(), {}, {140, 140})->AddComponent<engine::Image>();
        // Added in day order, because the sheet's Initialized takes index plus one as the day.
        sheet->StampViews.emplace_back(stamp);
      }
      return sheet;
    };
    // The numbers set how many days a view can show. A reward beyond them has no stamp, and if it
    // is today's, the sheet counts as having none for today.
    popup->_eventSheet5 = makeSheet("EventSheet5", 5);
    popup->_eventSheet10 = makeSheet("EventSheet10", 10);
    popup->_normalSheet = makeSheet("NormalSheet", 10);
    popup->_monthlySheet = makeSheet("MonthlySheet", 31);
    return root;
  });
}

}  // namespace Ludra
