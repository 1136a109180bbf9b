/*
 * Polls the player's values and turns them into the header strip: `Update` writes them to the
 * model, the subscriptions made in `Bind` turn each change into display fields, and `SyncViews`
 * copies those fields to the view. Button taps go the other way, through hooks that may be
 * unfilled. The header type picks the blocks on show, and coroutines fade and slide the groups
 * when screens change. The VIP badge and the experience-boost icon are implemented here too.
 * `Initialize` has to run before the rest, since it builds the objects and the model that the
 * other methods use.
 */
#include "client/core/device/canvas_screen_fit.h"
#include "client/core/util/action_extensions.h"
#include "client/screens/header_presenter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "client/core/log/localization.h"
#include "client/core/log/logger_manager.h"
#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/canvas_list.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/parallel_steps.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

using Type = HeaderSetting::HeaderTypeEnum;

// What the presenter asks of the rest of the program, kept in one object so that the static
// accessors below hand out references into the same storage and a caller can fill a hook in place.
struct HeaderHooks {
  engine::Hook<std::optional<HeaderPlayerValues>()> values;
  engine::Hook<bool()> tutorial;
  engine::Hook<void(const std::string&, const std::string&, std::function<void()>)> systemPopup;
  HeaderServices services;
};

HeaderHooks& Hooks() {
  static engine::RunResetValue<HeaderHooks> h;
  return *h;
}

}  // namespace

auto HeaderPresenter::PlayerValuesSource() -> engine::Hook<std::optional<HeaderPlayerValues>()>& { return Hooks().values; }
auto HeaderPresenter::TutorialPlayingSource() -> engine::Hook<bool()>& { return Hooks().tutorial; }
HeaderServices& HeaderPresenter::Services() { return Hooks().services; }
auto HeaderPresenter::SystemPopupHook() -> engine::Hook<void(const std::string&, const std::string&, std::function<void()>)>& {
  return Hooks().systemPopup;
}

// The model's values decide, so the tap agrees with the numbers last published. 30 of 50 opens the
// recovery popup; 50 of 50, or 60 of 50, gets the notice that stamina is full.
void HeaderPresenter::OnStaminaButtonClicked() {
  const int32_t s = model_->_currentStamina.Value(), m = model_->_maxStamina.Value();
  if (s < m) {
    engine::Ref<HeaderPresenter> self = this;
    if (auto& open = Services().staminaRecovery)
      open([self](bool isSameStoneCount) {
        // The popup may answer after the header is gone, so the reference is tested here and not
        // only at the tap. Listeners are called only when the stone count has changed.
        if (self && !isSameStoneCount) Zel::Common::SafeCall(self->OnStoneChanged);
      });
    else
      LudraLoggerManager::LogAutoFormat(engine::LogType::Warning, this, "OnStaminaButtonClicked", "no recovery popup");
    return;
  }
  if (auto& popup = SystemPopupHook())
    popup(Localization::Get(kFullStaminaTitleKey), Localization::Get(kFullStaminaTextKey), nullptr);
}

void HeaderPresenter::OnStoneButtonClicked() {
  // A reference to the hook, not a copy; an unfilled one ends in a warning and the tap does
  // nothing else.
  auto& open = Services().stoneShop;
  if (!open) {
    LudraLoggerManager::LogAutoFormat(engine::LogType::Warning, this, "OnStoneButtonClicked", "no stone shop popup");
    return;
  }
  engine::Ref<HeaderPresenter> self = this;
  open([self](bool boughtLimitedStone, bool isSameStoneCount) {
    HeaderPresenter* p = self.get();
    if (!p) return;
    // Buying the limited stone is reported even if the count stayed the same, since the purchase
    // itself may change what listeners show.
    if (boughtLimitedStone || !isSameStoneCount) Zel::Common::SafeCall(p->OnStoneChanged);
    // While the footer shows its stone sale, the purchase may have ended it, so the home data are
    // asked for again. Without a footer there is nothing to refresh.
    NewFooterPresenter* footer = UIRootManager::FooterOrNull();
    if (footer && footer->GetStoneSaleViewActive()) p->StartCoroutine(p->RequestMypageTopEnumerator());
  });
}

// Asks for the home data and then has the footer set its sale view anew. An unfilled hook and a
// request that ends without calling back take the same way out: the error is logged and the footer
// is left alone.
engine::Steps HeaderPresenter::RequestMypageTopEnumerator() {
  // Shared with the callback, because the callback may be kept longer than this coroutine's frame;
  // a plain local captured by reference would dangle then.
  auto answered = std::make_shared<bool>(false);
  if (auto& request = Services().mypageTop) {
    engine::Steps top = request([answered] { *answered = true; });
    co_yield top;
  }
  if (!*answered) {
    Zel::Common::DebugLog::LogError(kMypageTopNullError);
    co_return;
  }
  // The footer is looked up again after the wait, as the one seen before the request may be gone
  // by now.
  if (NewFooterPresenter* footer = UIRootManager::FooterOrNull()) footer->SetStoneSaleViewActive();
}

void HeaderPresenter::OnAchievementButtonclicked() {
  if (auto& open = Services().playerInformation)
    open();
  else
    LudraLoggerManager::LogAutoFormat(engine::LogType::Warning, this, "OnAchievementButtonclicked", "no profile popup");
}

void ExpBoostIcon::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_expBoostButton);
  map.Remap(_expBoostButtonImage);
  map.Remap(_remainingTimeRoot);
  map.Remap(_remainingTimeText);
}

// Switching off hides the time label as well, since its root lies beside the button and not under
// it. Switching on leaves the label alone: `SetExpBoostIconState` decides whether it shows.
void ExpBoostIcon::SetExpBoostIconActive(bool v) {
  active_ = v;
  if (_expBoostButton) _expBoostButton->gameObject()->SetActive(v);
  if (!v && _remainingTimeRoot) _remainingTimeRoot->SetActive(false);
}

// Reads `active_` and `expireTime_`, so both have to be set first for the label to be right;
// `Update` calls the three setters in that order.
void ExpBoostIcon::SetExpBoostIconState(bool boosting) {
  boosting_ = boosting;
  if (_expBoostButtonImage) _expBoostButtonImage->SetSpriteName(SpriteNameUtility::GetExpBoostIconImage(boosting));
  const bool shown = boosting && active_;
  if (_remainingTimeRoot) _remainingTimeRoot->SetActive(shown);
  if (shown && _remainingTimeText) {
    const std::string left = ServerTimeUtility::GetRemainingTimeMSFormatText(expireTime_);
    // This runs on each update while the text changes once a second, so the label is written only
    // when it differs.
    if (_remainingTimeText->text() != left) _remainingTimeText->SetText(left);
  }
}

// The listener is kept even without a button, so `OnClicked` still works when called directly.
void ExpBoostIcon::SetOnClickListener(std::function<void()> f) {
  onClick_ = std::move(f);
  if (!_expBoostButton) return;
  _expBoostButton->SetOnClickedSystemSe(SeDefine::System::Tap);
  engine::Ref<ExpBoostIcon> self(this);
  // Clearing first means a repeated call still leaves one listener, and one tap calls `OnClicked`
  // once.
  _expBoostButton->onClick.RemoveAllListeners();
  _expBoostButton->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
}

VipIcon::Status& VipIcon::Services() {
  static engine::RunResetValue<Status> services;
  return *services;
}

// The defaulted copy constructor carries the references over as they are, so each is passed
// through the map here. A reference added to the class needs its line here too.
void VipIcon::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_iconButton);
  map.Remap(_iconImage);
  for (auto& star : _vipLevel3Stars) map.Remap(star);
  for (auto& base : _vipLevel3StarsBase) map.Remap(base);
}

// Fills only the references that are still empty, so a second call makes no second set of objects.
// The order matters: the button is the image's parent and each base is its star's parent, so the
// parent has to exist first.
void VipIcon::Initialize() {
  initialized_ = true;
  if (!_iconButton) {
    engine::GameObject* button = engine::GameObject::CreateUI("IconButton", transform());
    // The size is taken from the icon's own rectangle at this moment; whoever makes a bare icon
    // has to size it before calling `Initialize`.
    button->rectTransform()->SetSizeDelta(gameObject()->rectTransform()->sizeDelta());
    button->AddComponent<engine::Image>();
    _iconButton = button->AddComponent<LudraColorTintButton>();
  }
  if (!_iconImage)
    _iconImage = engine::GameObject::CreateUI("IconImage", _iconButton->transform())->AddComponent<LudraImageCustom>();
  for (int32_t i = 0; i < LevelCount; ++i) {
    // Object names count from 1 while the arrays count from 0: index 0 is `StarBase1` and `Star1`.
    const std::string n = std::to_string(i + 1);
    if (!_vipLevel3StarsBase[i])
      _vipLevel3StarsBase[i] = engine::GameObject::CreateUI("StarBase" + n, transform())->AddComponent<LudraImageCustom>();
    if (!_vipLevel3Stars[i])
      _vipLevel3Stars[i] =
          engine::GameObject::CreateUI("Star" + n, _vipLevel3StarsBase[i]->transform())->AddComponent<LudraImageCustom>();
  }
  // Only the button takes touches; the stars lie over it.
  for (int32_t i = 0; i < LevelCount; ++i) {
    _vipLevel3Stars[i]->SetRaycastTarget(false);
    _vipLevel3StarsBase[i]->SetRaycastTarget(false);
  }
  _iconButton->SetOnClickedSystemSe(SeDefine::System::Tap);
  engine::Ref<VipIcon> self(this);
  // `Initialize` may run again on the same button; without this, one tap would then call the
  // listener twice.
  _iconButton->onClick.RemoveAllListeners();
  _iconButton->onClick.AddListener([self] {
    if (self) self->OnClicked();
  });
}

void VipIcon::SetButtonEnable(bool enable) {
  if (_iconButton) _iconButton->SetEnabled(enable);
}

void VipIcon::SetScreenType(ScreenType t) {
  screenType_ = t;
  // The other screen types are only recorded and change nothing in the layout.
  if (t != ScreenType::VipPurchasePopup && t != ScreenType::MultiRoomPlayerInformation) return;
  if (_iconImage) _iconImage->SetNativeSize();
  for (int32_t i = 0; i < LevelCount; ++i)
    for (LudraImageCustom* image : {_vipLevel3Stars[i].get(), _vipLevel3StarsBase[i].get()}) {
      if (!image) continue;
      if (t == ScreenType::VipPurchasePopup) {
        // The object is switched off, not the component: `SetLevelStarView` only sets the
        // component's enabled state, so a later VIP state cannot bring the stars back on this
        // screen.
        image->gameObject()->SetActive(false);
      } else if (engine::RectTransform* r = image->rectTransform()) {
        engine::Vector2 at = r->anchoredPosition();
        at.y -= 10;
        r->SetAnchoredPosition(at);
      }
    }
}

void VipIcon::SetVipState(int32_t vipClass, bool isVip) {
  const Status& s = Services();
  // An unfilled hook gives false here, which leads to the branch that shows the class with its
  // stars.
  SetVipState(vipClass, isVip, s.isVip170Open && s.isVip170Open());
}

// The class and flag are stored even when no badge ends up shown, so `VipClass` and `IsVipShown`
// tell what was asked for, not what is visible.
void VipIcon::SetVipState(int32_t vipClass, bool isVip, bool isVip170Open) {
  vipClass_ = vipClass;
  isVip_ = isVip;
  const Status& s = Services();
  if (!isVip170Open) {
    SetVipIconImage(vipClass);
    // The hook is asked, not `isVip`, because a player on a trial has no VIP but still gets a
    // badge. With class 5 and `isVip` false, the badge of rank 2 shows without stars.
    SetVipLevel(vipClass);
  } else if (s.isEitherVip && s.isEitherVip()) {
    SetVipIconImage(vipClass);
    if (isVip)
      SetVipLevel(vipClass);
    else
      SetLevelStarView(0);
  } else {
    ShowNoBadge();
  }
}

void VipIcon::SetVipState(int32_t vipRank, int32_t vipLevel, bool isVip, bool isFriend) {
  // Rank 2 with level 3 gives 3 + 3 x 1 = 6, the last class of that rank. The `max` keeps rank 0
  // from going below zero: rank 0 with level 0 gives class 0, which shows no badge.
  const int32_t vipClass = vipLevel + LevelCount * std::max(0, vipRank - 1);
  // Only this form sets the flag; the forms that take a class leave it as it was.
  isOtherPlayer_ = isFriend;
  if (isFriend)
    SetFriendVipState(vipClass, isVip);
  else
    SetVipState(vipClass, isVip);
}

// Does not consult `Services`, whose answers are about the own player and say nothing of a friend.
// The badge image therefore shows for a valid class even when `isVip` is false.
void VipIcon::SetFriendVipState(int32_t vipClass, bool isVip) {
  vipClass_ = vipClass;
  isVip_ = isVip;
  SetVipIconImage(vipClass);
  if (isVip)
    SetVipLevel(vipClass);
  else
    SetLevelStarView(0);
}

void VipIcon::SetVipIconImage(int32_t vipClass) {
  if (!_iconImage) return;
  // Rounds up to the rank, three classes to each: 1 and 3 give (1 + 2) / 3 = 1 and (3 + 2) / 3 =
  // 1, 4 gives 2 and 15 gives 5.
  if (vipClass >= 1 && vipClass <= 5 * LevelCount) {
    _iconImage->SetSpriteName(SpriteNameUtility::GetVipIconSpriteName((vipClass + LevelCount - 1) / LevelCount));
  } else if (vipClass == TrialClass) {
    _iconImage->SetSpriteName(SpriteNameUtility::GetVipTrialIconSpriteName());
  } else {
    // The sprite name stays set on the hidden image, which is why `ShownBadge` looks at the
    // object's active state first.
    _iconImage->gameObject()->SetActive(false);
    return;
  }
  // An earlier class may have hidden the object, so it is switched on again. The native size comes
  // from the sprite and is therefore taken after the new name is set.
  _iconImage->gameObject()->SetActive(true);
  _iconImage->SetNativeSize();
}

void VipIcon::SetVipLevel(int32_t vipClass) {
  if (vipClass == 0 || vipClass == TrialClass) {
    SetLevelStarView(0);
  } else if (vipClass >= 1 && vipClass <= 5 * LevelCount) {
    // The place within the rank, from 1 to 3: class 4 gives 3 % 3 + 1 = 1 and class 6 gives 5 % 3
    // + 1 = 3.
    SetLevelStarView((vipClass - 1) % LevelCount + 1);
  } else {
    Zel::Common::DebugLog::LogError("VipIcon: no level for the VIP class " + std::to_string(vipClass));
    // The stars are cleared as well as the error logged, or those of the class shown before would
    // stay.
    SetLevelStarView(0);
  }
}

// Level 2 lights the first two stars and shows the three bases, so the third place is seen empty.
// Level 0 takes the bases away too.
void VipIcon::SetLevelStarView(int32_t level) {
  for (int32_t i = 0; i < LevelCount; ++i) {
    if (_vipLevel3Stars[i]) _vipLevel3Stars[i]->SetEnabled(level >= i + 1);
    if (_vipLevel3StarsBase[i]) _vipLevel3StarsBase[i]->SetEnabled(level != 0);
  }
}

void VipIcon::ShowNoBadge() {
  if (_iconImage) _iconImage->gameObject()->SetActive(false);
  SetLevelStarView(0);
}

std::string VipIcon::ShownBadge() const {
  return _iconImage && _iconImage->gameObject()->activeSelf() ? _iconImage->SpriteName() : std::string();
}

int32_t VipIcon::ShownStars() const {
  int32_t n = 0;
  // Both states count: the purchase popup switches the star's object off while `SetLevelStarView`
  // may still enable its component.
  for (const auto& star : _vipLevel3Stars) n += star && star->enabled() && star->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

// A running trial without VIP leads to the trial's purchase popup; everything else, including VIP
// and trial at once, leads to the ordinary VIP popup.
void HeaderPresenter::OnVipButtonClicked() {
  HeaderServices& s = Services();
  const auto& vip = model_->_vipInfo.Value();
  const auto& trial = model_->_vipTrialInfo.Value();
  const bool isVip = vip && vip->IsActive, isTrial = trial && trial->IsActive;
  engine::Ref<HeaderPresenter> self = this;
  // Holds a reference to the header and not its listener, so the listener set at the time of the
  // answer is called, and none if the header is gone.
  auto listener = [self](bool bought) {
    if (self && self->OnVipButtonListener) self->OnVipButtonListener(bought);
  };
  if (isTrial && !isVip) {
    // Handed to the tutorial as its continuation, so the hook is looked up when it runs and not at
    // the tap. If it is unfilled, nothing opens.
    auto confirm = [listener] {
      if (auto& open = Services().vipTrialPurchaseConfirm) open(listener);
    };
    if (s.personalTutorial)
      s.personalTutorial(vip170Open_ ? kVip170Tutorial : kVipTutorial, confirm);
    else
      confirm();
    return;
  }
  if (s.vipConfirm)
    s.vipConfirm([listener] { listener(false); }, [listener] { listener(true); });
  else
    LudraLoggerManager::LogAutoFormat(engine::LogType::Warning, this, "OnVipButtonClicked", "no VIP popup");
}

void HeaderPresenter::OnExpBoostButtonClicked() {
  if (auto& open = Services().expBoostConfirm)
    open();
  else
    LudraLoggerManager::LogAutoFormat(engine::LogType::Warning, this, "OnExpBoostButtonClicked", "no boost popup");
}

// Needs `vipIconPlace_`, so it can be called only once `Initialize` has built the groups.
VipIcon* HeaderPresenter::GetVipIcon() {
  if (!vipIcon_) {
    // Made on first use under its place, set up for the home screen.
    vipIcon_ = engine::GameObject::CreateUI("VipIcon", vipIconPlace_->transform())->AddComponent<VipIcon>();
    // Set before `Initialize`, which copies this size to the tap button it makes.
    vipIcon_->gameObject()->rectTransform()->SetSizeDelta(vipIconPlace_->rectTransform()->sizeDelta());
    vipIcon_->Initialize();
    vipIcon_->SetScreenType(VipIcon::ScreenType::MyPage);
  }
  return vipIcon_.get();
}

void HeaderPresenter::ClearData() {
  // Without the hook, a default-made pair stands in, so the model is cleared to empty records.
  auto records = Services().vipRecords ? Services().vipRecords() : decltype(Services().vipRecords()){};
  model_->ClearData(records.first, records.second);
}

// The objects are built on the first call only, with `mainGroup_` as the mark. Each call makes a
// new model with its subscriptions and hides the header again, so it also serves as a restart.
void HeaderPresenter::Initialize() {
  if (!mainGroup_) {
    mainGroup_ = engine::GameObject::CreateUI("HeaderMain", transform())->AddComponent<engine::CanvasGroup>();
    menuGroup_ = engine::GameObject::CreateUI("HeaderMenu", transform())->AddComponent<engine::CanvasGroup>();
    commonGroup_ = engine::GameObject::CreateUI("HeaderCommon", transform())->AddComponent<engine::CanvasGroup>();
    // The badge sits in the strip right of the player's name, clear of the other buttons.
    vipIconPlace_ = engine::GameObject::CreateUI("VipIconPlace", mainGroup_->transform());
    vipIconPlace_->rectTransform()->SetAnchoredPosition({-230, 320});
    vipIconPlace_->rectTransform()->SetSizeDelta({80, 80});
    // The boost button sits under the badge, clear of the strip and of the screen below it; its
    // time label takes no touch.
    expBoostIcon_ = engine::GameObject::CreateUI("ExpBoostIcon", mainGroup_->transform())->AddComponent<ExpBoostIcon>();
    expBoostIcon_->gameObject()->rectTransform()->SetAnchoredPosition({-180, 240});
    expBoostIcon_->gameObject()->rectTransform()->SetSizeDelta({80, 80});
    engine::GameObject* boostButton = engine::GameObject::CreateUI("ExpBoostButton", expBoostIcon_->transform());
    boostButton->rectTransform()->SetSizeDelta({80, 80});
    boostButton->AddComponent<engine::Image>();
    // Unlike the VIP badge, the boost icon makes none of its own parts, so they are created and
    // assigned here.
    expBoostIcon_->_expBoostButton = boostButton->AddComponent<LudraColorTintButton>();
    expBoostIcon_->_expBoostButtonImage =
        engine::GameObject::CreateUI("ExpBoostButtonImage", boostButton->transform())->AddComponent<LudraImageCustom>();
    // A child of the icon, not of the button, so switching the button off does not hide it;
    // `SetExpBoostIconActive` does that separately.
    expBoostIcon_->_remainingTimeRoot = engine::GameObject::CreateUI("RemainingTimeRoot", expBoostIcon_->transform());
    expBoostIcon_->_remainingTimeRoot->rectTransform()->SetAnchoredPosition({0, -52});
    expBoostIcon_->_remainingTimeRoot->rectTransform()->SetSizeDelta({120, 24});
    expBoostIcon_->_remainingTimeText =
        engine::GameObject::CreateUI("RemainingTimeText", expBoostIcon_->_remainingTimeRoot->transform())
            ->AddComponent<engine::Text>();
    expBoostIcon_->_remainingTimeText->SetRaycastTarget(false);
    // The header draws on a canvas of its own (the template's when it has one), which its
    // buttons' taps are cast against.
    engine::Canvas* canvas = gameObject()->GetComponent<engine::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<engine::Canvas>();
    CanvasScreenFit::Add(gameObject());
    if (!gameObject()->GetComponent<engine::GraphicRaycaster>()) gameObject()->AddComponent<engine::GraphicRaycaster>();
    // `SetHeaderRenderCamera` and `SetHeaderOrderInLayer` reach the canvas through this list.
    _canvasList.emplace_back(canvas);
    // The menu and its overlay lie over the rest of the strip.
    menuGroup_->transform()->SetAsLastSibling();
    view_ = gameObject()->AddComponent<HeaderView>();
    view_->Build(mainGroup_->transform(), commonGroup_->transform(), menuGroup_->transform());
    // Stays inside the first-call block because it adds listeners without clearing old ones; a
    // second run would make each tap count twice.
    BindViewButtons();
  }
  auto records = Services().vipRecords ? Services().vipRecords() : decltype(Services().vipRecords()){};
  // The model has to be in place before `Bind`, which subscribes to its values.
  model_ = std::make_unique<HeaderModel>(records.first, records.second);
  Bind();
  SetEvent();
  expGauge_ = 0;
  // Comes after `Bind`, whose header type subscription can switch the groups on, so the header
  // starts hidden either way.
  SetHeaderActive(false);
}

void HeaderPresenter::BindViewButtons() {
  engine::Ref<HeaderPresenter> self = this;
  // Takes the handler as a member pointer and resolves the presenter at each tap, so a button that
  // outlives the presenter calls nothing.
  auto bind = [self](engine::Button* b, void (HeaderPresenter::*handler)()) {
    b->onClick.AddListener([self, handler] {
      if (HeaderPresenter* p = self.get()) (p->*handler)();
    });
  };
  bind(view_->MenuButton.get(), &HeaderPresenter::OnMenuButtonClicked);
  bind(view_->StaminaButton.get(), &HeaderPresenter::OnStaminaButtonClicked);
  bind(view_->StoneButton.get(), &HeaderPresenter::OnStoneButtonClicked);
  bind(view_->TutorialButton.get(), &HeaderPresenter::OnTutorialButtonClicked);
  bind(view_->OverlayButton.get(), &HeaderPresenter::OnOverlayButton);
  bind(view_->MyPageView->AchievementButton.get(), &HeaderPresenter::OnAchievementButtonclicked);
  bind(view_->TitleAndBackView->BackButton.get(), &HeaderPresenter::OnBackButtonClicked);
}

// Copies the display fields to the view and reads nothing from the model. Before the view is built
// there is nothing to do.
void HeaderPresenter::SyncViews() {
  if (!view_) return;
  HeaderView::Values v;
  v.stamina = staminaText_, v.staminaMax = staminaMaxText_, v.staminaTime = staminaTimeValue_;
  v.money = moneyText_, v.stone = stoneText_, v.menuSprite = menuSprite_, v.staminaSymbol = staminaSymbol_;
  // The two names are close: `staminaTime_` is whether the time shows, while `staminaTime` above
  // is its text.
  v.staminaBlock = staminaBlock_, v.staminaTime_ = staminaTimeText_, v.overlay = overlayActive_;
  v.tutorialButton = tutorialButtonActive_;
  view_->Set(v);
  engine::GameObject* myPage = view_->MyPageView->gameObject();
  // Switched only on a difference, so a block that stays as it is gets no repeated activation.
  if (myPage->activeSelf() != myPageBlock_) myPage->SetActive(myPageBlock_);
  view_->MyPageView->Set(nameText_, levelLabel_, levelText_, expGauge_, achievementKey_);
  engine::GameObject* titleAndBack = view_->TitleAndBackView->gameObject();
  if (titleAndBack->activeSelf() != titleAndBackBlock_) titleAndBack->SetActive(titleAndBackBlock_);
  view_->TitleAndBackView->SetTitleText(title_);
  view_->TitleAndBackView->SetEnableBackButton(backButtonShown_);
  engine::Button* back = view_->TitleAndBackView->BackButton.get();
  // Separate from the visibility set above: the back button can be shown and yet refuse taps while
  // `SetHeaderBtnEnabled` has it off.
  if (back->interactable() != backButtonEnabled_) back->SetInteractable(backButtonEnabled_);
}

// Both listeners replace the former ones, so this can run at each `Initialize`. The first call
// also makes the VIP badge, through `GetVipIcon`.
void HeaderPresenter::SetEvent() {
  engine::Ref<HeaderPresenter> self = this;
  GetVipIcon()->OnIconButtonListener = [self] {
    if (self) self->OnVipButtonClicked();
  };
  expBoostIcon_->SetOnClickListener([self] {
    if (self) self->OnExpBoostButtonClicked();
  });
}

void HeaderPresenter::OnVipStateChanged() {
  // The feature's state as the player's values last brought it: a record set by the title's
  // reset refreshes the badge without asking the master data, which may be gone by then (an
  // account transfer removes it) and is read again only once the next player's data arrive.
  const auto& vip = model_->_vipInfo.Value();
  const auto& trial = model_->_vipTrialInfo.Value();
  // An inactive record is passed as class 0, so the class it still carries does not show.
  if (vip) GetVipIcon()->SetVipState(vip->IsActive ? vip->VipClass : 0, vip->IsActive, vip170Open_);
  // Runs second so that the trial overrides the line above, but only when the feature is open and
  // VIP is not active. With inactive VIP and an active trial of class 200, the badge is first set
  // to 0 and then to 200.
  if (trial && vip170Open_ && !(vip && vip->IsActive))
    GetVipIcon()->SetVipState(trial->IsActive ? trial->VipClass : 0, trial->IsActive, vip170Open_);
}

// Subscriptions only fill the display fields or start follow-up work. Negative numbers count as no
// value, so the text shown before stays.
void HeaderPresenter::Bind() {
  engine::Ref<HeaderPresenter> self = this;
  // Wraps a handler so that it is skipped once the presenter is gone, and counts each publication
  // that gets through.
  auto on = [self](auto fn) {
    return [self, fn](const auto& v) {
      if (HeaderPresenter* p = self.get()) {
        ++p->publishCount_;
        fn(p, v);
      }
    };
  };
  model_->_headerType.Subscribe(on([](HeaderPresenter* p, Type t) { p->OnHeaderTypeChanged(t); })).AddTo(this);
  model_->_currentStamina
      .Subscribe(on([](HeaderPresenter* p, int32_t v) {
        if (v < 0) return;
        if (auto& push = Services().staminaRecoveryPush) push();
        p->staminaText_ = std::to_string(v);
      }))
      .AddTo(this);
  model_->_maxStamina
      .Subscribe(on([](HeaderPresenter* p, int32_t v) {
        if (v >= 0) p->staminaMaxText_ = std::to_string(v);
      }))
      .AddTo(this);
  model_->_staminaUpRemainTime
      .Subscribe(on([](HeaderPresenter* p, int32_t v) {
        if (v < 0) return;
        char buf[32];
        // Minutes are not folded into hours: 125 seconds give 02:05 and 3725 give 62:05.
        std::snprintf(buf, sizeof buf, "%02d:%02d", v / 60, v % 60);
        p->staminaTimeValue_ = buf;
      }))
      .AddTo(this);
  model_->_money
      .Subscribe(on([](HeaderPresenter* p, int32_t v) {
        if (v >= 0) p->moneyText_ = Zel::Common::StringUtility::Get3digitSeparatorString(v);
      }))
      .AddTo(this);
  model_->_stone
      .Subscribe(on([](HeaderPresenter* p, int32_t v) {
        if (v >= 0) p->stoneText_ = Zel::Common::StringUtility::Get3digitSeparatorString(v);
      }))
      .AddTo(this);
  model_->_playerName.Subscribe(on([](HeaderPresenter* p, const std::string& v) { p->nameText_ = v; })).AddTo(this);
  model_->_level
      .Subscribe(on([](HeaderPresenter* p, int32_t v) {
        if (v < 0) return;
        p->levelText_ = std::to_string(v);
        // Set together with the number, so the label does not appear before a level is known.
        p->levelLabel_ = Localization::Get(kLevelLabelKey);
      }))
      .AddTo(this);
  model_->_achievementId
      .Subscribe(on([](HeaderPresenter* p, int32_t v) {
        if (v >= 0) p->achievementKey_ = ResourcePathUtility::GetAchievementIconPath(v);
      }))
      .AddTo(this);
  model_->_exp
      .Subscribe(on([](HeaderPresenter* p, int32_t exp) {
        if (exp < 0 || !Services().playerLevelRow) return;
        // The level is read from the model, so `Update` has to set it before the experience;
        // otherwise the gauge would use the previous level's row.
        const int32_t level = p->model_->_level.Value();
        std::optional<HeaderLevelRow> row = Services().playerLevelRow(level);
        if (!row) return;
        // At the highest level the gauge is full whatever the experience. Below it, 150 of 600
        // gives 0.25; the casts keep the division from being cut to 0.
        p->expGauge_ = level < row->MaxPlayerLevel ? static_cast<float>(exp) / static_cast<float>(row->ExpMax) : 1.0f;
      }))
      .AddTo(this);
  model_->_vipInfo.Subscribe(on([](HeaderPresenter* p, const std::optional<HeaderVipRecord>&) { p->OnVipStateChanged(); }))
      .AddTo(this);
  model_->_vipTrialInfo.Subscribe(on([](HeaderPresenter* p, const std::optional<HeaderVipRecord>&) { p->OnVipStateChanged(); }))
      .AddTo(this);
  model_->_isVip
      .Subscribe(on([](HeaderPresenter* p, bool v) { p->staminaSymbol_ = SpriteNameUtility::GetStaminaSymbolImage(v); }))
      .AddTo(this);
}

// `rootActive_` also gates `Update`, so a header switched off stops taking in player values.
void HeaderPresenter::SetHeaderActive(bool v) {
  rootActive_ = v;
  for (auto* g : {mainGroup_.get(), menuGroup_.get(), commonGroup_.get()})
    if (g && g->gameObject()->activeSelf() != v) g->gameObject()->SetActive(v);
}

void HeaderPresenter::OnHeaderTypeChanged(Type type) {
  // Comes before the blocks are chosen and follows the model's type; `None` switches the three
  // groups off and leaves the block flags for the next type.
  SetHeaderActive(model_->HeaderType() != Type::None);
  switch (type) {
    case Type::MyPage: myPageBlock_ = true, titleAndBackBlock_ = false; break;
    case Type::TitleAndBackButton: myPageBlock_ = false, titleAndBackBlock_ = true; break;
    // The stamina block is hidden at once here; for the other types `Update` shows it again when
    // the values are valid.
    case Type::Raid: myPageBlock_ = false, staminaBlock_ = false, titleAndBackBlock_ = true; break;
    case Type::DailyShop:
    // The title block keeps the state of the header before it; only the home block is taken away.
    case Type::Mixer: myPageBlock_ = false; break;
    case Type::None: break;
  }
}

void HeaderPresenter::SwitchHeader(const HeaderSetting& setting) {
  // The blocks are not touched here: the model's header type subscription calls
  // `OnHeaderTypeChanged`.
  model_->SetHeaderType(setting.HeaderType());
  title_ = setting.HeaderTitle().value_or(std::string());
}

void HeaderPresenter::TutorialSwitchHeader(const HeaderSetting& setting, ScreenName screen) {
  using S = ScreenName;
  SwitchHeader(setting);
  if (screen != S::MyPageScreen && screen != S::CharacterTopScreen && screen != S::PartyFormationScreen &&
      screen != S::GachaScreen && screen != S::GachaResultScreen)
    return;
  // Called directly, so that the blocks are in place whether or not setting the type published a
  // change.
  OnHeaderTypeChanged(setting.HeaderType());
  rootActive_ = true;
  // Overrides what the call above did to the groups: on these tutorial screens only the main one
  // shows, without the menu and the common part.
  if (mainGroup_) mainGroup_->gameObject()->SetActive(true);
  if (commonGroup_) commonGroup_->gameObject()->SetActive(false);
  if (menuGroup_) menuGroup_->gameObject()->SetActive(false);
  title_ = setting.HeaderTitle().value_or(std::string());
}

// `HideEnumerator` and `SwitchMenuButtonImage` compare against this type, so it has to be set
// before either of them runs for the move.
void HeaderPresenter::SetNextMoveHeaderType(ScreenName screen) {
  model_->NextMoveHeaderType = HeaderSettingConst::GetHeaderSetting(screen)->HeaderType();
}

void HeaderPresenter::InitMenuButtonAndOverlayButton() {
  SwitchMenuButtonImage(false);
  // Set explicitly because `SwitchMenuButtonImage` leaves the overlay alone on the home screen.
  SetOverlayButtonActive(false);
}

void HeaderPresenter::SwitchMenuButtonImage(bool isOn) {
  // On the home screen the menu opens without the overlay, so its state is not touched there.
  if (model_->HeaderType() != Type::MyPage) SetOverlayButtonActive(isOn);
  model_->SetMenuButtonOn(isOn);
  // Towards the home screen the sprites swap: its menu opens from the other side.
  const bool onSprite = model_->NextMoveHeaderType == Type::MyPage ? !isOn : isOn;
  menuSprite_ = onSprite ? SpriteNameUtility::GetMenuOnSpriteName() : SpriteNameUtility::GetMenuOffSpriteName();
}

// The state is switched before the listeners are called, so one that reads the model sees the new
// value.
void HeaderPresenter::OnMenuButtonClicked() {
  const bool next = !model_->IsMenuButtonOn();
  SwitchMenuButtonImage(next);
  if (OnMenuButtonMyPageListener) OnMenuButtonMyPageListener(next);
  if (OnMenuButtonFooterListener) OnMenuButtonFooterListener(next);
}

// Closes the menu without calling the two menu listeners; only the footer's hide listener is told.
void HeaderPresenter::OnOverlayButton() {
  SwitchMenuButtonImage(false);
  if (OnOverlayHideFooter) OnOverlayHideFooter();
}

void HeaderPresenter::OnBackButtonClicked() {
  ScreenPresenterBase* current = LudraTransitionScreenManager::Instance()->CurrentScreen();
  // The screen is asked first and returns true when it has dealt with the tap itself; then neither
  // the log nor `OnBackScreen` follows. With no current screen both casts give null and the tap
  // does nothing.
  if (auto* e = dynamic_cast<IHeaderBackEvent*>(current); e && e->HeaderBackEvent()) return;
  LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnBackButtonClicked", kBackLog);
  if (auto* screen = dynamic_cast<LudraScreenPresenter*>(current)) screen->OnBackScreen();
}

// The groups stop taps by their raycasts, while the back button's own state is only stored here
// and reaches the view in `SyncViews`.
void HeaderPresenter::SetHeaderBtnEnabled(bool b) {
  model_->HeaderBtnEnabled = b;
  backButtonEnabled_ = b;
  if (mainGroup_) mainGroup_->SetBlocksRaycasts(b);
  if (menuGroup_) menuGroup_->SetBlocksRaycasts(b);
}

// Fades the main and menu groups in while the strip slides down to its place. `duration` applies
// to the main group's fade only; the other parts use the fixed times.
engine::Steps HeaderPresenter::ViewShow(float duration) {
  rootActive_ = true;
  std::vector<TimedSteps> parts;
  // While the menu is open the main group stays as it is, so that it does not come back behind the
  // menu.
  if (!model_->IsMenuButtonOn() && mainGroup_) {
    mainGroup_->gameObject()->SetActive(true);
    parts.push_back({0, WaitTween(engine::tween::Fade(mainGroup_.get(), 1.0f, duration))});
  }
  if (menuGroup_) {
    if (TutorialPlaying()) {
      menuGroup_->gameObject()->SetActive(false);
    } else {
      menuGroup_->gameObject()->SetActive(true);
      parts.push_back({0, WaitTween(engine::tween::Fade(menuGroup_.get(), 1.0f, AlphaTransitionTime))});
    }
  }
  // The slide reads its start from here, so the strip is put at the hidden height first, wherever
  // an earlier run left it.
  uiRootY_ = HeaderHideY;
  parts.push_back({0, WaitTween(engine::tween::To([this] { return uiRootY_; }, [this](float y) { uiRootY_ = y; }, 0.0f,
                                                  AnimationTransitionTime)
                                    .SetEase(engine::tween::Ease::OutQuint)
                                    .SetTarget(this))});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

engine::Steps HeaderPresenter::ViewHide(bool isMenuButtonActive) {
  std::vector<TimedSteps> parts;
  if (mainGroup_) {
    // Taps are blocked from the start of the fade, so a half-faded button cannot be pressed;
    // `Hide` turns them on again at the end.
    mainGroup_->SetBlocksRaycasts(false);
    parts.push_back({0, WaitTween(engine::tween::Fade(mainGroup_.get(), 0.0f, AlphaTransitionTime))});
  }
  if (!isMenuButtonActive && menuGroup_) {
    menuGroup_->SetBlocksRaycasts(false);
    parts.push_back({0, WaitTween(engine::tween::Fade(menuGroup_.get(), 0.0f, AlphaTransitionTime))});
  }
  parts.push_back({0, WaitTween(engine::tween::To([this] { return uiRootY_; }, [this](float y) { uiRootY_ = y; }, HeaderHideY,
                                                  AnimationTransitionTime)
                                    .SetEase(engine::tween::Ease::OutQuint)
                                    .SetTarget(this))});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
  // Runs after the animations, since it switches the groups' objects off and would otherwise cut
  // the fade short.
  Hide(isMenuButtonActive);
}

engine::Steps HeaderPresenter::ShowEnumerator(bool isForceChange, float duration) {
  // Without force, nothing plays when the type is the same as before or when there is no header to
  // show.
  if (!isForceChange && (model_->PrevHeaderType == model_->HeaderType() || model_->HeaderType() == Type::None)) co_return;
  show_ = StartCoroutine(ViewShow(duration));
  // `StopShowSequence` clears the member, so the wait holds a copy of the handle.
  engine::Coroutine show = show_;
  co_yield show;
}

engine::Steps HeaderPresenter::HideEnumerator(bool isForceChange, bool isMenuButtonActive) {
  // When the next screen uses the same header type, the strip stays up instead of leaving and
  // coming back.
  if (!isForceChange && model_->HeaderType() == model_->NextMoveHeaderType) co_return;
  hide_ = StartCoroutine(ViewHide(isMenuButtonActive));
  engine::Coroutine hide = hide_;
  co_yield hide;
}

void HeaderPresenter::StopShowSequence() {
  if (show_) StopCoroutine(show_);
  show_ = {};
}

void HeaderPresenter::StopHideSequence() {
  if (hide_) StopCoroutine(hide_);
  hide_ = {};
}

void HeaderPresenter::SetEnableCommonMenuBlock(bool b) {
  if (menuGroup_) menuGroup_->SetBlocksRaycasts(b);
}

void HeaderPresenter::SetHeaderRenderCamera(engine::Camera* camera) { CanvasList::SetRenderCamera(_canvasList, camera); }
void HeaderPresenter::SetHeaderOrderInLayer(int order) { CanvasList::SetOrderInLayer(_canvasList, order); }

// Puts the header straight into its hidden state, without animation. With `isMenuButtonActive` the
// menu group is left as it is.
void HeaderPresenter::Hide(bool isMenuButtonActive) {
  if (mainGroup_) {
    mainGroup_->SetAlpha(0);
    // Turned back on although the group is hidden: the object is inactive anyway, and the next
    // `ViewShow` does not set it, so the buttons would stay dead.
    mainGroup_->SetBlocksRaycasts(true);
    mainGroup_->gameObject()->SetActive(false);
  }
  if (!isMenuButtonActive && menuGroup_) {
    menuGroup_->SetAlpha(0);
    menuGroup_->SetBlocksRaycasts(true);
    menuGroup_->gameObject()->SetActive(false);
  }
  uiRootY_ = HeaderHideY;
  // With the menu button still shown the header counts as active, so `Update` goes on.
  if (!isMenuButtonActive) rootActive_ = false;
}

// Changes only the alpha of the two groups; their objects have to be active already for the fade
// to be seen. During the tutorial the menu button is left out.
engine::Steps HeaderPresenter::ShowCommonUIAndMenuButtonEnumerator() {
  std::vector<TimedSteps> parts;
  parts.push_back({0, WaitTween(engine::tween::Fade(commonGroup_.get(), 1.0f, AnimationTransitionTime))});
  if (!TutorialPlaying()) parts.push_back({0, WaitTween(engine::tween::Fade(menuGroup_.get(), 1.0f, AnimationTransitionTime))});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

engine::Steps HeaderPresenter::HideCommonUIAndMenuButtonEnumerator() {
  std::vector<TimedSteps> parts;
  parts.push_back({0, WaitTween(engine::tween::Fade(commonGroup_.get(), 0.0f, AnimationTransitionTime))});
  // Faded out during the tutorial too, unlike in the showing counterpart.
  parts.push_back({0, WaitTween(engine::tween::Fade(menuGroup_.get(), 0.0f, AnimationTransitionTime))});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

// Feeds the model from the player values. The order of the setters counts, because the
// subscriptions read other values while they run.
void HeaderPresenter::Update() {
  if (!model_ || !rootActive_ || !PlayerValuesSource()) return;
  std::optional<HeaderPlayerValues> v = PlayerValuesSource()();
  if (!v) return;  // no player info yet
  // At full stamina the remaining time is taken as 0, so whatever the source holds then cannot
  // fail the check below.
  const int32_t s = v->stamina, m = v->staminaMax, t = s < m ? v->staminaUpRemainTime : 0;
  // A negative number means the values are not usable yet: the stamina block is hidden and the
  // rest of the update is skipped, the other values included.
  if (s < 0 || m < 0 || t < 0) {
    staminaBlock_ = false;
    return;
  }
  staminaBlock_ = model_->HeaderType() != Type::Raid;
  model_->SetIsVip(v->isVip);
  model_->SetCurrentStamina(s);
  model_->SetMaxStamina(m);
  // At the maximum the old time text stays in its field; `staminaTimeText_` below is what hides
  // it.
  if (s < m) model_->SetStaminaUpRemainTime(t);
  model_->SetMoney(v->money);
  model_->SetStone(v->stone);
  staminaTimeText_ = s < m;
  // Set before the VIP records, since `OnVipStateChanged` reads it while they are being published.
  vip170Open_ = v->isVip170Open;
  // These values appear in the home block only, so they are not passed on while another header
  // type has it hidden.
  if (myPageBlock_) {
    model_->SetAchievementId(TutorialPlaying() ? 1 : v->achievementId);
    model_->SetPlayerName(v->playerName);
    model_->SetLevel(v->level);
    model_->SetVipInfo(v->vipInfo);
    model_->SetVipTrialInfo(v->vipTrialInfo);
    model_->SetExp(v->exp);
  }
  // Active state and expiry come first, because the last call uses both to decide on the time
  // label and to write it.
  expBoostIcon_->SetExpBoostIconActive(v->isExpBoostOpen);
  expBoostIcon_->SetExpBoostExpireTime(v->expBoostExpireTime);
  expBoostIcon_->SetExpBoostIconState(v->isExpBoosting);
}

}  // namespace Ludra
