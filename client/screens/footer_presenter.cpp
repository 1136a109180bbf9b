#include "client/screens/footer_presenter.h"

#include <memory>

#include "client/core/log/logger_manager.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/parallel_steps.h"
#include "engine/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/run_reset_value.h"

namespace Ludra {
std::function<bool()>& NewFooterPresenter::TutorialPlayingSource() {
  static engine::RunResetValue<std::function<bool()>> hook;
  return *hook;
}

const std::map<NewFooterPresenter::Button, NewFooterPresenter::Move>& NewFooterPresenter::ButtonMoveTable() {
  using B = Button;
  using S = ScreenName;
  using L = LoadingConst::Type;
  static const std::map<Button, Move> table = {
      {B::Home, {S::MyPageScreen, std::nullopt, true}},
      {B::Character, {S::CharacterTopScreen, std::nullopt, true}},
      {B::Equipment, {S::EquipTopScreen, std::nullopt, true}},
      {B::Present, {S::PresentBoxScreen, L::None, false}},
      {B::Friend, {S::FriendScreen, L::None, false}},
      {B::Mission, {S::MissionScreen, std::nullopt, true}},
      {B::Setting, {S::ConfigTopScreen, std::nullopt, true}},
      {B::Investigation, {S::InvestigationTop, L::Black, true}},
      {B::Shop, {S::CommonShopScreen, std::nullopt, true}},
      {B::Gacha, {S::GachaScreen, std::nullopt, true}},
      {B::Item, {S::BelongingsScreen, std::nullopt, true}},
  };
  return table;
}

LoadingConst::Type NewFooterPresenter::GetTransitionLoadingType() {
  return LudraTransitionScreenManager::Instance()->CurrentScreenName() == ScreenName::MyPageScreen
             ? LoadingConst::Type::None
             : LoadingConst::Type::Black;
}

void NewFooterPresenter::Initialize() {
  if (!root_) {
    root_ = engine::GameObject::CreateUI("FooterRoot", transform());
    group_ = root_->AddComponent<engine::CanvasGroup>();
    auto badge = [this](const char* name) {
      NotiView* v = engine::GameObject::CreateUI(name, root_->transform())->AddComponent<NotiView>();
      v->Initialize();
      return v;
    };
    missionNoti_ = badge("MissionNoti");
    presentNoti_ = badge("PresentNoti");
    noticeNoti_ = badge("NoticeNoti");
    friendNoti_ = badge("FriendNoti");
    itemNoti_ = badge("ItemNoti");
    guildNoti_ = badge("GuildNoti");
  }
  engine::Ref<NewFooterPresenter> self = this;
  model_.IsNotiActive.Subscribe([self](const bool& v) {
    if (self) self->noticeNoti_->SetNotiActive(v);
  }).AddTo(this);
  model_.PresentNotiCount.Subscribe([self](const int32_t& n) {
    if (!self) return;
    self->presentNoti_->SetNotiActive(n > 0);
    self->presentNoti_->SetNumber(n, true);
  }).AddTo(this);
  model_.IsFriendNotiActive.Subscribe([self](const bool& v) {
    if (self) self->friendNoti_->SetNotiActive(v);
  }).AddTo(this);
  model_.IsItemNotiActive.Subscribe([self](const bool& v) {
    if (self) self->itemNoti_->SetNotiActive(v);
  }).AddTo(this);
  SetFooterActive(false);
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) {
    header->OnMenuButtonFooterListener = [self](bool on) {
      if (self) self->OnMenuButton(on);
    };
    header->OnOverlayHideFooter = [self] {
      if (self) self->StartCoroutine(self->HideEnumerator());
    };
  }
}

void NewFooterPresenter::SetFooterActive(bool active) {
  if (root_ && root_->activeSelf() != active) root_->SetActive(active);
  if (group_) {
    group_->SetAlpha(active ? 1.0f : 0.0f);
    group_->SetBlocksRaycasts(active);
  }
}

engine::Steps NewFooterPresenter::ShowEnumerator(float canvasGroupAlphaDuration) {
  isActive_ = true;
  if (root_) root_->SetActive(true);
  group_->SetBlocksRaycasts(true);
  engine::Steps fade = WaitTween(engine::tween::Fade(group_.get(), 1.0f, canvasGroupAlphaDuration));
  co_yield fade;
}

engine::Steps NewFooterPresenter::HideEnumerator() {
  isActive_ = false;
  if (!group_ || !root_ || !root_->activeSelf()) co_return;
  group_->SetBlocksRaycasts(false);
  engine::Steps fade = WaitTween(engine::tween::Fade(group_.get(), 0.0f, ShowAlphaDuration));
  co_yield fade;
  if (root_) root_->SetActive(false);
}

void NewFooterPresenter::StopShowSequence() {
  if (showHandle_) StopCoroutine(showHandle_);
  showHandle_ = {};
}

void NewFooterPresenter::OnMenuButton(bool isOn) {
  HeaderPresenter* header = UIRootManager::HeaderOrNull();
  if (header && header->Model()->HeaderType() == HeaderSetting::HeaderTypeEnum::MyPage) return;
  StopShowSequence();
  if (hideHandle_) StopCoroutine(hideHandle_);
  hideHandle_ = {};
  engine::tween::Tweens::Kill(group_.get());
  showHandle_ = StartCoroutine(isOn ? ShowEnumerator(ShowAlphaDuration) : HideEnumerator());
}

TransitionRequestResult NewFooterPresenter::OnButtonClicked(Button button) {
  const Move& m = ButtonMoveTable().at(button);
  if (m.log)
    LudraLoggerManager::LogAutoFormat(engine::LogType::Log, this, "OnButtonClicked",
                                      "Footer move: " + std::string(ScreenNameText(m.screen)));
  return LudraTransitionScreenManager::Instance()->DisposeMoveScreen(m.screen,
                                                                     m.loading.value_or(GetTransitionLoadingType()));
}

std::function<void()>& NewFooterPresenter::GuildButtonHook() {
  static engine::RunResetValue<std::function<void()>> hook;
  return *hook;
}

void NewFooterPresenter::OnGuildButtonClicked() {
  if (auto& hook = GuildButtonHook()) {
    hook();
    return;
  }
  LudraLoggerManager::LogAutoFormat(engine::LogType::Warning, this, "OnGuildButtonClicked", "no guild entry installed");
}

void NewFooterPresenter::SetMissionNotiIconViewActive(bool v) {
  if (missionNoti_) missionNoti_->SetNotiActive(v && !TutorialPlaying());
}

}  // namespace Ludra
