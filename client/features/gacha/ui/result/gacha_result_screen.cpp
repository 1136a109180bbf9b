/*
 * Shows what a gacha draw gave: the item icons with their badges, the button to draw again, the
 * currency left, and the popups that follow a draw. On initialization the presenter subscribes to
 * one of three stored answers, for a normal draw, the first tutorial draw or the tutorial's retry
 * draw, and the matching handler builds the whole screen from it. The shared gacha store supplies
 * the gacha, the pressed button and a flag that keeps the follow-up popups from playing twice for
 * one draw. Pressing an icon leads to the item's information screen, and coming back builds the
 * result again from the stored answer. The registrations at the end supply the icon, frame, button
 * and screen templates that the code above instantiates.
 */
#include "client/features/gacha/ui/result/gacha_result_screen.h"

#include "client/screens/ludra_scene_manager.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/gacha/rules/gacha_utility.h"
#include "client/features/gacha/ui/popups/gacha_bonus_get_popup.h"
#include "client/features/gacha/ui/screen/gacha_screen.h"
#include "client/platform/store_review.h"
#include "client/protocol/clients/gacha_api.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/personal_tutorial_popup_command.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

namespace {
// Takes a null component so that callers can pass optional template parts without checking them
// first.
void GachaResultSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// The name is looked up by item type, 2 in the unit master and 3 in the equipment master. Another
// type, or an id without a master row, gives an empty name and the icon is still made.
std::string GachaResultItemName(const GachaItemInfo& item) {
  if (item.ItemType == 2)
    if (auto u = MasterUnitAccessor::GetUnit(item.ItemId)) return u->name;
  if (item.ItemType == 3)
    if (auto e = EquipmentMasterAccessor::GetEquipment(item.ItemId)) return e->name;
  return "";
}
}  // namespace

// ---- icons

void GachaResultIconView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_newText);
  map.Remap(_overdriveLevelUpText);
  map.Remap(_obtainCrystalText);
  map.Remap(_luckRoot);
}

// Fills the fixed texts and hides all four badges, so this has to run before SetBadges; the other
// way round it would hide the badges just shown.
void GachaResultIconView::Initialize() {
  if (_newText) _newText->SetText(Localization::Get(NewTextKey));
  if (_overdriveLevelUpText) _overdriveLevelUpText->SetText(Localization::Get(OverdriveLevelUpTextKey));
  if (_obtainCrystalText) _obtainCrystalText->SetText(Localization::Get(ObtainCrystalTextKey));
  GachaResultSetActive(_newText.get(), false);
  GachaResultSetActive(_overdriveLevelUpText.get(), false);
  GachaResultSetActive(_obtainCrystalText.get(), false);
  if (_luckRoot) _luckRoot->SetActive(false);
}

void GachaResultIconView::SetBadges(const GachaItemInfoModel& model) {
  GachaResultSetActive(_newText.get(), model.IsNew());
  GachaResultSetActive(_overdriveLevelUpText.get(), model.IsOverDriveLevelUp());
  // The luck badge means a change, not a value: 3 before and 4 after shows it, 4 and 4 hides it.
  if (_luckRoot) _luckRoot->SetActive(model.TotalBeforeLuck() != model.TotalUpLuck());
  // A crystal id of zero stands for no crystal obtained.
  GachaResultSetActive(_obtainCrystalText.get(), model.UnitLimitBreakCrystalId() != 0);
}

void GachaResultItemIcon::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(iconButton);
  map.Remap(nameText);
}

// ---- view

GachaResultScreenView::GachaResultScreenView(const GachaResultScreenView& o)
    : LudraScreenView(o), _iconGroup(o._iconGroup), _gachaButtonGroup(o._gachaButtonGroup), BackButton(o.BackButton),
      BackButtonImage(o.BackButtonImage), BackButtonText(o.BackButtonText), HavingStone(o.HavingStone),
      HavingGachaTicket(o.HavingGachaTicket), HavingFriendPoint(o.HavingFriendPoint),
      _fixedDrawAppealText(o._fixedDrawAppealText), _discountInfoView(o._discountInfoView) {}

// The copy constructor lists these fields by hand as well. A new view reference must be added in
// both places: without the constructor it is lost in the copy, and without this method it keeps
// pointing at the template.
void GachaResultScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_iconGroup);
  map.Remap(_gachaButtonGroup);
  map.Remap(BackButton);
  map.Remap(BackButtonImage);
  map.Remap(BackButtonText);
  map.Remap(HavingStone);
  map.Remap(HavingGachaTicket);
  map.Remap(HavingFriendPoint);
  map.Remap(_fixedDrawAppealText);
  map.Remap(_discountInfoView);
}

// A counter missing from the template is skipped, so callers need no checks of their own.
void GachaResultScreenView::SetAllCountersActive(bool active) {
  if (HavingStone) HavingStone->SetActiveSafe(active);
  if (HavingGachaTicket) HavingGachaTicket->SetActiveSafe(active);
  if (HavingFriendPoint) HavingFriendPoint->SetActiveSafe(active);
}

// ---- presenter

std::unique_ptr<ScreenModelBase> GachaResultScreenPresenter::CreateModel() {
  // The gacha comes from the shared store, where it was left before the move to this screen. It
  // may be null, and later users of the model check for that.
  auto model = std::make_unique<GachaResultScreenModel>();
  model->SetGachaInfoModel(LudraScreenManager::GachaStorageModel().GachaInfoModel);
  return model;
}

GachaButtonPresenterBase* GachaResultScreenPresenter::RetryButton() const { return retryButton_.get(); }

void GachaResultScreenPresenter::RemapReferences(const engine::CloneMap& map) {
  LudraScreenPresenter::RemapReferences(map);
  map.Remap(_stepStateView);
}

engine::Steps GachaResultScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // The step display stays hidden until a handler calls Setup on it. The first tutorial draw's
  // handler never does, so there it remains hidden.
  if (_stepStateView) _stepStateView->gameObject()->SetActive(false);
  auto* m = ScreenModel();
  auto* v = ScreenView();
  if (!m) co_return;
  engine::Ref<GachaResultScreenPresenter> self(this);
  // The property already holds the stored answer: the handler runs now, once.
  if (!TutorialStateHelper::IsTutorialPlaying()) {
    responseSubscription_ = m->ResponseGachaSummon().Subscribe([self](const ResponseGachaSummon& r) {
      if (self) self->OnSetResponceGachaSummon(r);
    });
  } else if (TutorialStateHelper::GetTutorialStep() != static_cast<int32_t>(TutorialStep::RetryGacha)) {
    // The tutorial is running but has not reached the retry step, so the answer to show is that of
    // the first tutorial draw.
    responseSubscription_ = m->ResponseTutorialSummon().Subscribe([self](const ResponseTutorialSummon& r) {
      if (self) self->OnSetResponceTutorialSummon(r);
    });
  } else {
    // The retry step's draw is shown as a plain draw without its follow-up popups.
    responseSubscription_ = m->ResponseTutorialRetrySummon().Subscribe([self](const ResponseTutorialTryRetryGacha& r) {
      if (self) self->OnSetResponceTutorialRetrySummon(r);
    });
  }
  // This comes after the subscription, whose handler has already run. For the first tutorial draw
  // that handler has hidden this button, so the listener set here matters only in the retry step
  // and in normal play.
  if (v && v->BackButton) {
    if (TutorialStateHelper::IsTutorialPlaying()) {
      // While the tutorial plays the back button is the retry draw's confirmation.
      v->BackButton->onClick.RemoveAllListeners();
      if (v->BackButtonText) v->BackButtonText->SetText(Localization::Get(TutorialRetryConfirmKey));
      v->BackButton->AddClickListener([self] {
        if (self) self->RetryGachaConfirm();
      });
    } else {
      v->BackButton->AddClickListener([self] {
        if (self) self->OnBackScreen();
      });
    }
  }
}

engine::Steps GachaResultScreenPresenter::OnPrepareInEnumerator() {
  // The header's back button is locked before the screen moves in, so the tutorial cannot be left
  // that way; OnMoveOutEnumerator unlocks it again.
  if (TutorialStateHelper::IsTutorialPlaying())
    if (auto* header = UIRootManager::HeaderOrNull()) header->SetEnableHeaderBackButton(false);
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

engine::Steps GachaResultScreenPresenter::BeforeMoveInEnumerator() {
  // Back from a drawn item's information screen: the guide goes on from its entry 2.
  const ScreenName prev = LudraTransitionScreenManager::Instance()->PrevScreenName();
  if (TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep() &&
      (prev == ScreenName::EquipInfoScreen || prev == ScreenName::CharacterInformationScreen))
    TutorialStateHelper::GuideNext(kGuideBackFromInformationEntry);
  engine::Steps base = LudraScreenPresenter::BeforeMoveInEnumerator();
  co_yield base;
}

engine::Steps GachaResultScreenPresenter::OnMoveEndEnumerator() {
  if (TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep()) TutorialStateHelper::GuideNext();
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
}

engine::Steps GachaResultScreenPresenter::OnMoveOutEnumerator() {
  // The destination decides whether the popup flag survives. Going to a unit's or a piece of
  // equipment's information keeps it set, so the rebuilt result stays quiet; any other destination
  // clears it so that the next draw plays its popups.
  const ScreenName to = LudraTransitionScreenManager::Instance()->TransitionDistinationScreenName();
  // A return from an information screen comes back here without the popups again.
  if (to != ScreenName::CharacterInformationScreen && to != ScreenName::EquipInfoScreen)
    LudraScreenManager::GachaStorageModel().SetIsOpenGachaResultPopup(false);
  engine::Steps base = LudraScreenPresenter::OnMoveOutEnumerator();
  co_yield base;
  // Unlocked only after the base move-out steps have finished, so the button cannot be pressed
  // during the move.
  if (TutorialStateHelper::IsTutorialPlaying())
    if (auto* header = UIRootManager::HeaderOrNull()) header->SetEnableHeaderBackButton(true);
}

void GachaResultScreenPresenter::AndroidBack() {
  // In the retry step the key is swallowed, which leaves the on-screen buttons as the way on and
  // keeps the guide in step with them.
  if (TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep()) return;
  LudraScreenPresenter::AndroidBack();
}

void GachaResultScreenPresenter::OnBackScreen() {
  // During the tutorial there is no gacha screen to go back to, so a back request is handled as
  // the confirmation and leads to the tutorial screen.
  if (TutorialStateHelper::IsTutorialPlaying()) {
    OnConfirmButtonClicked();
    return;
  }
  const auto gacha = ScreenModel() ? ScreenModel()->GachaInfoModel() : nullptr;
  // The series id is read now and captured by value, because this screen is disposed before or
  // while the next one is set up. It lets the gacha screen open on the series just drawn; without
  // a gacha the id is 0.
  const int32_t seriesId = gacha ? gacha->SeriesId() : 0;
  LudraTransitionScreenManager::Instance()->MoveScreen<GachaScreenPresenter>(
      ScreenName::GachaScreen, {.dispose = true,
                                .loading = LoadingConst::Type::Black,
                                .back = true,
                                .sendParam = [seriesId](GachaScreenPresenter* screen) {
                                  if (screen && screen->ScreenModel()) screen->ScreenModel()->SetGachaSeriesId(seriesId);
                                }});
}

// Asks whether to keep the last retry draw. The guide moves one entry on when the popup is
// requested, and closing without a choice sets it back, so the two calls have to stay paired.
void GachaResultScreenPresenter::RetryGachaConfirm() {
  TutorialStateHelper::GuideNext();
  engine::Ref<GachaResultScreenPresenter> self(this);
  auto* popup = CommonPopupUtility::CreateLudraSimpleDynamicFontPopupM([self](Popups::LudraSimpleDynamicFontPopup* p) {
    // The device's back key is switched off because the guide is set back only by the close
    // button's action; another way out would leave it one entry ahead.
    p->SetAndroidBack(false);
    p->SetTitleText(Localization::Get(TutorialRetryConfirmTitleKey));
    p->SetText(Localization::Get(TutorialRetryConfirmDescriptionKey));
    p->SetOkButton([self] {
      // If the screen is gone there is nothing to run the coroutine on, so no request is sent. The
      // move to the next screen waits for the answer and does not happen on the press itself.
      if (!self) return;
      // The draw kept is the last one; the answer moves the tutorial on to the party update.
      self->StartCoroutine(GachaApi::RequestTutorialRetryGachaConfirm([](const ResponseTutorialConfirmRetryGacha&) {
        LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen,
                                                             {.dispose = true, .loading = LoadingConst::Type::Black});
      }));
    });
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
    p->SetCloseButtonClickedAction(
        [] { TutorialStateHelper::GuideNext(GachaButtonPresenterBase::RetryGachaConfirmDailogBeforeStep); });
  });
  if (popup) popup->Open();
}

void GachaResultScreenPresenter::OnTutorialIconButtonLongPressed(const GachaItemInfoModel& model) {
  TutorialStateHelper::GuideNext();
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  // A new copy of what was drawn (the draw is not kept until the confirmation): level 1, limit
  // break 1, and no list to step through.
  if (model.ItemType() == static_cast<int32_t>(ItemType::Unit)) {
    // The model is built from the item id instead of being looked up in the player's data, which
    // does not contain the drawn unit yet.
    auto unit = std::make_shared<UnitModel>(model.ItemId(), 1);
    manager->MoveScreen(ScreenName::CharacterInformationScreen,
                        {.dispose = true, .makeScreenAhead = true, .sendParam = [unit](ScreenPresenterBase* screen) {
                           // The move names the screen only by its id, so the presenter arrives as
                           // its base type. The cast finds the receiving interface, and a screen
                           // without it is left as it is.
                           auto* receiver = dynamic_cast<ICharacterInformationReceiver*>(screen);
                           if (!receiver) return;
                           receiver->SetUnitInfoModel(unit, CharacterInformationTabs::TabCategory::TabStatus, {});
                           receiver->SetCharacterChangeEnabled(false);
                         }});
    return;
  }
  if (model.ItemType() != static_cast<int32_t>(ItemType::Equipment)) return;
  auto piece = std::make_shared<EquipmentInfoModel>(model.ItemId(), 1, 1, 0);
  manager->MoveScreen(ScreenName::EquipInfoScreen,
                      {.dispose = true, .makeScreenAhead = true, .sendParam = [piece](ScreenPresenterBase* screen) {
                         auto* receiver = dynamic_cast<IEquipInformationReceiver*>(screen);
                         if (!receiver) return;
                         receiver->SetPlayerEquipDataModel(piece, nullptr);
                         // Protecting and changing equipment act on an owned piece, and this one
                         // is only a preview, so both are switched off.
                         receiver->SetProtectIconActive(false);
                         receiver->SetEquipChangeEnabled(false);
                       }});
}

void GachaResultScreenPresenter::OnConfirmButtonClicked() {
  LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Ok);
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::TutorialScreen,
                                                       {.dispose = true, .loading = LoadingConst::Type::Black});
}

// Handles a normal draw in two parts. The icons, buttons, texts and counters are built each time,
// since the screen may have been created anew; the follow-up popups after the store check play
// once per draw.
void GachaResultScreenPresenter::OnSetResponceGachaSummon(const ResponseGachaSummon& response) {
  auto* v = ScreenView();
  // An absent list is treated as empty, so the rest of the handler can loop over it without a
  // check.
  const std::vector<GachaItemInfo> items = response.GachaResult.value_or(std::vector<GachaItemInfo>{});
  engine::Ref<GachaResultScreenPresenter> self(this);
  CreateGachaResultIcon(items, [self](const GachaItemInfoModel& model) {
    if (self) self->OnIconButtonLongPressed(model);
  });
  CreateGachaButton(response.RetryButtonInfo);
  if (v && v->_fixedDrawAppealText) {
    using Zel::Common::StringUtility;
    // The guaranteed-draw line needs both numbers to be at least 1. A FixedCount of 3 and a
    // FixedNumber of 1 go into the text in that order, each in a size 40 tag; if either is 0 the
    // line is emptied, which also clears any template text.
    v->_fixedDrawAppealText->SetText(
        response.FixedCount >= 1 && response.FixedNumber >= 1
            ? Zel::Common::StringFormatUtility::Fmt(Localization::Get(FixedDrawAppealKey),
                                                    {StringUtility::InsertSizeTag(std::to_string(response.FixedCount), 40),
                                                     StringUtility::InsertSizeTag(std::to_string(response.FixedNumber), 40)})
            : "");
  }
  SetupHavingView();
  // The step view takes a pointer, null when the answer has no retry button.
  if (_stepStateView) _stepStateView->Setup(response.RetryButtonInfo ? &*response.RetryButtonInfo : nullptr);
  GachaResultModel& store = LudraScreenManager::GachaStorageModel();
  // The flag lives in the shared store and not in the presenter, so it is still set when a new
  // presenter shows the same draw after a visit to an information screen.
  if (store.IsOpenGachaResultPopup) return;
  // Commands are added in the order the player should see them: new characters, the overdrive
  // tutorial, bonus rewards, and the store review last.
  PopupCommandQueue queue(LudraPopupManager::Instance());
  // The characters this draw met for the first time (the character area's popup).
  const std::vector<int32_t> met = response.AddCharacterIdList.value_or(std::vector<int32_t>{});
  if (!met.empty()) {
    // The popup comes through an installed hook, so this screen does not depend on the character
    // area. Without the hook only this popup is left out and the queue goes on.
    if (const auto& release = FriendshipReleaseServices::Command())
      queue.AddCommand(release(met));
    else
      Zel::Common::DebugLog::LogWarning("GachaResultScreen: no friendship release popup installed");
  }
  bool overdrive = false;
  // The items are reduced to a single flag, so three overdrive level-ups in one draw still add the
  // tutorial once.
  for (const GachaItemInfo& item : items) overdrive = overdrive || GachaItemInfoModel(item).IsOverDriveLevelUp();
  if (overdrive) queue.AddCommand(std::make_shared<PersonalTutorialPopupCommand>(OverDrivePersonalTutorial));
  const std::vector<std::string> bonus = response.BonusRewardList.value_or(std::vector<std::string>{});
  // The bonus popup needs both rewards and a message that is not empty; either one alone adds
  // nothing.
  if (!bonus.empty() && response.BonusMessage && !response.BonusMessage->empty())
    queue.AddCommand(std::make_shared<GachaBonusGetPopupCommand>(*response.BonusMessage, bonus));
  // The review request needs its own condition to hold as well as a rarity 5 character in this
  // draw.
  if (StoreReviewLeadCondition::IsLeadGetGachaStar5() && GachaUtility::HasRarity5Character(items))
    queue.AddCommand(std::make_shared<StoreReviewPopupCommand>());
  queued_ = queue.Count();
  // The callback sets the flag that Update waits for, so the date change check does not start its
  // popup on top of these.
  queue.Play([self](bool) {
    if (self) self->isResponceGachaSummonSetted = true;
  });
  // Set in the same call that plays the queue, so any later handling of this draw returns at the
  // check above.
  store.SetIsOpenGachaResultPopup(true);
}

// The answer is converted to a normal one so that the icon and step code can be shared. What
// differs is the press handler, the retry button's own factory and the hidden counters.
void GachaResultScreenPresenter::OnSetResponceTutorialRetrySummon(const ResponseTutorialTryRetryGacha& response) {
  auto* v = ScreenView();
  const ResponseGachaSummon plain = GachaUtility::ConvertResponseGachaSummonFromTutorialList(response);
  engine::Ref<GachaResultScreenPresenter> self(this);
  CreateGachaResultIcon(plain.GachaResult.value_or(std::vector<GachaItemInfo>{}), [self](const GachaItemInfoModel& model) {
    if (self) self->OnTutorialIconButtonLongPressed(model);
  });
  if (v && plain.RetryButtonInfo) {
    // Without a button group the screen's own transform is the parent, so the retry button exists
    // even in a reduced template.
    const auto gacha = ScreenModel() ? ScreenModel()->GachaInfoModel() : nullptr;
    engine::Transform* parent = v->_gachaButtonGroup ? v->_gachaButtonGroup.get() : transform();
    retryButton_ = GachaButtonPresenterBase::CreateRetryGachaButton(parent, *plain.RetryButtonInfo, gacha);
  }
  if (v && v->_discountInfoView) v->_discountInfoView->SetDiscountInfo(0, 0, GachaTypes::RewardType::Unit);
  // The back button was in the group first, and the horizontal layout follows sibling order.
  // Moving it to the end keeps it after the retry button just added.
  if (v && v->BackButton) v->BackButton->transform()->SetAsLastSibling();
  // The order matters: SetupHavingView switches one counter on and records its kind, and the next
  // line hides it again. Swapped, the counter would stay visible during the tutorial.
  SetupHavingView();
  if (v) v->SetAllCountersActive(false);
  if (_stepStateView) _stepStateView->Setup(plain.RetryButtonInfo ? &*plain.RetryButtonInfo : nullptr);
}

void GachaResultScreenPresenter::OnSetResponceTutorialSummon(const ResponseTutorialSummon& response) {
  auto* v = ScreenView();
  // No press handler is passed, so these icons do not react and the player cannot wander off to an
  // information screen.
  CreateGachaResultIcon(response.GachaResult.value_or(std::vector<GachaItemInfo>{}));
  if (v) {
    engine::Transform* parent = v->_gachaButtonGroup ? v->_gachaButtonGroup.get() : transform();
    if (engine::GameObject* o = engine::InstantiateTemplate(AssetPathTable::GetTutorialGachaButtonPrefab(), parent)) {
      engine::Ref<GachaResultScreenPresenter> self(this);
      if (auto* b = o->GetComponentInChildren<LudraButton>())
        b->AddClickListener([self] {
          if (self) self->OnConfirmButtonClicked();
        });
    }
    // The tutorial button made above is meant to be the one way forward, so the usual back button
    // is hidden.
    GachaResultSetActive(v->BackButton.get(), false);
    if (v->_discountInfoView) v->_discountInfoView->SetDiscountInfo(0, 0, GachaTypes::RewardType::Unit);
    v->SetAllCountersActive(false);
  }
}

// Makes one icon per item, in the order of the answer. The detail handler is optional; with an
// empty one the icons are only for display.
void GachaResultScreenPresenter::CreateGachaResultIcon(const std::vector<GachaItemInfo>& items,
                                                       std::function<void(const GachaItemInfoModel&)> detail) {
  auto* v = ScreenView();
  engine::Transform* parent = v && v->_iconGroup ? v->_iconGroup.get() : transform();
  for (const GachaItemInfo& item : items) {
    const GachaItemInfoModel model(item);
    engine::GameObject* o = engine::InstantiateTemplate(GachaResultItemIcon::PrefabPath, parent);
    auto* icon = o ? o->GetComponent<GachaResultItemIcon>() : nullptr;
    // An item whose template or icon component is missing is skipped, and the others are still
    // shown.
    if (!icon) continue;
    // The number comes from the icons made so far, so a skipped item leaves no gap: the first two
    // that succeed are GachaResultIcon0 and GachaResultIcon1.
    o->SetName("GachaResultIcon" + std::to_string(icons_.size()));
    // The amount is added only above one, so a Count of 3 reads as the name followed by x3 and a
    // Count of 1 as the name alone.
    if (icon->nameText)
      icon->nameText->SetText(GachaResultItemName(item) + (item.Count > 1 ? " x" + std::to_string(item.Count) : ""));
    // Badges and frame hang under the button so that they are placed relative to the picture and
    // not to the name below it. Without a button the icon's root takes its place.
    engine::Transform* button = icon->iconButton ? icon->iconButton->transform() : o->transform();
    if (engine::GameObject* b = engine::InstantiateTemplate(AssetPathTable::GetGachaResultIconViewPrefab(), button)) {
      icon->badges = b->GetComponent<GachaResultIconView>();
      if (icon->badges) {
        icon->badges->Initialize();
        icon->badges->SetBadges(model);
      }
    }
    if (model.IsSpecial())
      if (engine::GameObject* f = engine::InstantiateTemplate(GachaResultItemIcon::SpecialFramePath, button)) {
        // The frame template below is 180 wide, so at 0.83 it measures about 149 and fits within
        // the 160 wide button.
        f->transform()->SetLocalScale({0.83f, 0.83f, 1});
        f->transform()->SetAsFirstSibling();  // drawn behind the icon
        icon->specialFrame = f;
      }
    if (detail && icon->iconButton) {
      // A click and a long press open the same details. The item is captured by value and the
      // model rebuilt on the press, because the list passed in is gone by then.
      icon->iconButton->AddClickListener([detail, item] { detail(GachaItemInfoModel(item)); });
      icon->iconButton->isLongPressEnable = true;
      icon->iconButton->onLongPress.AddListener([detail, item] { detail(GachaItemInfoModel(item)); });
    }
    icons_.emplace_back(icon);
  }
}

// Opens the details of a drawn item from the player's own data, where a normal draw has already
// been added. Item types other than unit and equipment have no details and do nothing.
void GachaResultScreenPresenter::OnIconButtonLongPressed(const GachaItemInfoModel& model) {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  PlayerDataAccessor accessor;
  if (model.ItemType() == static_cast<int32_t>(ItemType::Unit)) {
    auto units = accessor.GetUnitInfoModelList();
    std::shared_ptr<UnitModel> unit;
    // Units are matched by their master id and the first match is taken.
    for (const auto& u : units)
      if (u && u->UnitId == model.ItemId()) {
        unit = u;
        break;
      }
    manager->MoveScreen(ScreenName::CharacterInformationScreen,
                        {.dispose = true, .makeScreenAhead = true, .sendParam = [unit, units](ScreenPresenterBase* screen) {
                           auto* receiver = dynamic_cast<ICharacterInformationReceiver*>(screen);
                           if (!receiver || !unit) return;
                           // The whole list goes along with the unit, unlike in the tutorial
                           // version, which passes an empty one.
                           receiver->SetUnitInfoModel(unit, CharacterInformationTabs::TabCategory::TabStatus, units);
                           receiver->SetCharacterChangeEnabled(false);
                         }});
    return;
  }
  if (model.ItemType() != static_cast<int32_t>(ItemType::Equipment)) return;
  auto list = accessor.GetEquipInfoModelList();
  // Several copies of the same equipment can be owned, and the answer does not say here which one
  // is new, so the lowest level stands in for it. With copies at levels 30, 1 and 1 the first
  // level 1 piece is chosen, since an equal level does not replace it.
  std::shared_ptr<EquipmentInfoModel> lowest;
  for (const auto& e : list)
    if (e && e->EquipId() == model.ItemId() && (!lowest || e->CurrentLevel() < lowest->CurrentLevel())) lowest = e;
  manager->MoveScreen(ScreenName::EquipInfoScreen,
                      {.dispose = true, .makeScreenAhead = true, .sendParam = [lowest, list](ScreenPresenterBase* screen) {
                         auto* receiver = dynamic_cast<IEquipInformationReceiver*>(screen);
                         if (!receiver || !lowest) return;
                         receiver->SetPlayerEquipDataModel(lowest, &list);
                         receiver->SetProtectIconActive(false);
                         receiver->SetEquipChangeEnabled(false);
                       }});
}

// Builds the button to draw again and the discount panel. Without a record no button is made, but
// the panel is still set so that it does not keep template content.
void GachaResultScreenPresenter::CreateGachaButton(const std::optional<GachaButtonInfo>& record) {
  auto* v = ScreenView();
  if (!v) return;
  const auto gacha = ScreenModel() ? ScreenModel()->GachaInfoModel() : nullptr;
  // Without a record the panel shows no discount, for characters.
  int32_t remaining = 0, total = 0;
  GachaTypes::RewardType rewardType = GachaTypes::RewardType::Unit;
  if (record) {
    const GachaButtonInfoModel info(*record, gacha ? gacha->SeriesId() : 0);
    // A daily draw gets no button to repeat it. Its discount numbers below are still taken from
    // the record.
    if (info.GachaOption() != GachaTypes::Option::Daily) {
      engine::Transform* parent = v->_gachaButtonGroup ? v->_gachaButtonGroup.get() : transform();
      retryButton_ = GachaButtonPresenterBase::Create(parent, *record, gacha, true);
    }
    remaining = record->DiscountNumber;
    total = record->DiscountTotalNumber;
    if (gacha) rewardType = gacha->RewardType();
  }
  if (v->_discountInfoView) v->_discountInfoView->SetDiscountInfo(remaining, total, rewardType);
  // Done after the retry button is created, for the same reason as in the tutorial handler:
  // sibling order decides the place in the row.
  if (v->BackButton) v->BackButton->transform()->SetAsLastSibling();
}

void GachaResultScreenPresenter::SetupHavingView() {
  auto* v = ScreenView();
  if (!v) return;
  // The three counters share one position on the screen, so all are hidden before one is chosen;
  // otherwise two could overlap.
  v->SetAllCountersActive(false);
  shownCounter_ = GachaCurrencyCounterKind::None;
  // The currency follows the stored button that was pressed for this draw, not the retry button in
  // the answer. With no stored button no counter is shown and the kind stays None.
  const auto button = LudraScreenManager::GachaStorageModel().GachaButtonInfoModel;
  if (!button) return;
  const GachaCurrencyCounterChoice choice = ChooseGachaCurrencyCounter(*button);
  // The chosen kind is recorded even if the template lacks that counter, so it tells what was
  // chosen and not what is visible.
  shownCounter_ = choice.kind;
  switch (choice.kind) {
    case GachaCurrencyCounterKind::Stone:
      if (auto* c = v->HavingStone.get()) {
        c->SetActiveSafe(true);
        c->Initialize();
        c->SetStone();
      }
      break;
    case GachaCurrencyCounterKind::FriendPoint:
      if (auto* c = v->HavingFriendPoint.get()) {
        c->SetActiveSafe(true);
        c->Initialize();
        c->SetFriendPoint();
      }
      break;
    case GachaCurrencyCounterKind::GachaTicket:
      if (auto* c = v->HavingGachaTicket.get()) {
        c->SetActiveSafe(true);
        // This counter alone needs an id, because the player may hold several kinds of ticket.
        c->Initialize(choice.ticketId);
        c->SetTicketNum();
      }
      break;
    case GachaCurrencyCounterKind::None: break;
  }
}

// Watches for the server's day changing while the result is open.
void GachaResultScreenPresenter::Update() {
  LudraScreenPresenter::Update();
  const int32_t day = ServerTimeUtility::GetCurrentDateTime().Day();
  // Nothing happens while the day is the recorded one, while no day is recorded (0), or until the
  // popup queue has reported back. With 14 recorded, the first update on the 15th gets past this
  // line.
  if (day == GachaUtility::DayEnterGacha() || GachaUtility::DayEnterGacha() == 0 || !isResponceGachaSummonSetted) return;
  // The new day is stored before the request starts. Otherwise the following updates would each
  // start another request until the first one was answered.
  GachaUtility::SetDayEnterGacha(day);
  StartCoroutine(DateChangeEnumerator());
}

engine::Steps GachaResultScreenPresenter::DateChangeEnumerator() {
  // The local lives in the coroutine's frame, which waits at the yield below, so the callback may
  // write to it by reference. If no answer arrives it stays empty and no popup opens.
  std::optional<ResponseGachaList> response;
  engine::Steps request = GachaApi::RequestGachaListEnumerator([&response](const ResponseGachaList& r) { response = r; });
  co_yield request;
  if (response) GachaScreenPresenter::OpenDateChangePopupIfFreeDaily(*response);
}

// ---- templates

void RegisterGachaResultScreenTemplates() {
  using namespace PopupLayout;
  engine::Templates::Register(AssetPathTable::GetGachaResultIconViewPrefab(), [] {
    engine::GameObject* root = MakeRect("GachaResultIconView", nullptr, {}, {160, 160});
    auto* view = root->AddComponent<GachaResultIconView>();
    view->_newText = MakeText("NewText", root->transform(), {-40, 60}, {80, 30});
    view->_overdriveLevelUpText = MakeText("OverdriveLevelUpText", root->transform(), {0, -60}, {160, 30});
    view->_obtainCrystalText = MakeText("ObtainCrystalText", root->transform(), {0, -60}, {160, 30});
    view->_luckRoot = MakeRect("LuckRoot", root->transform(), {50, 60}, {50, 30});
    return root;
  });
  engine::Templates::Register(GachaResultItemIcon::PrefabPath, [] {
    engine::GameObject* root = MakeRect(GachaResultItemIcon::PrefabPath, nullptr, {}, {160, 200});
    auto* icon = root->AddComponent<GachaResultItemIcon>();
    icon->iconButton = MakeButton("IconButton", root->transform(), {0, 20}, {160, 160});
    // The button's own click sound is switched off for the result icons.
    icon->iconButton->SetOnClickedSystemSe(SeDefine::System::None);
    icon->nameText = MakeText("Name", root->transform(), {0, -80}, {200, 30});
    return root;
  });
  // The tutorial summon's result leads on by this one button (the screen gives it its listener).
  engine::Templates::Register(AssetPathTable::GetTutorialGachaButtonPrefab(), [] {
    engine::GameObject* root = MakeRect(AssetPathTable::GetTutorialGachaButtonPrefab(), nullptr, {}, {300, 120});
    LudraButton* button = MakeButton("TutorialNextButton", root->transform(), {}, {300, 120});
    MakeText("Text", button->transform(), {}, {280, 40})->SetText(Localization::Get(GachaResultScreenPresenter::TutorialNextKey));
    return root;
  });
  engine::Templates::Register(GachaResultItemIcon::SpecialFramePath, [] {
    return MakeRect(GachaResultItemIcon::SpecialFramePath, nullptr, {}, {180, 180});
  });
  // The name is copied into the lambda, since the builder runs later, when the screen is first
  // instantiated.
  const std::string name(ScreenNameText(ScreenName::GachaResultScreen));
  engine::Templates::Register(name, [name] {
    GachaResultScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<GachaResultScreenPresenter>(name, view);
    view->_iconGroup = MakeRect("IconGroup", root->transform(), {0, 100}, {1200, 500})->rectTransform();
    auto* grid = view->_iconGroup->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Cells 200 wide give six to a row in the 1200 wide group before any spacing, so ten items
    // take two rows, 440 of its 500 in height.
    grid->SetCellSize({200, 220});
    view->_fixedDrawAppealText = MakeText("FixedDrawAppeal", root->transform(), {0, -220}, {900, 50});
    view->_discountInfoView = MakeDiscountInfoView(root->transform(), {300, -300});
    view->_gachaButtonGroup = MakeRect("GachaButtonGroup", root->transform(), {0, -400}, {1000, 140})->rectTransform();
    view->_gachaButtonGroup->gameObject()->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(40);
    // A child of the button group from the start, which is why code that adds a draw button moves
    // this one to the end afterwards.
    view->BackButton = MakeButton("BackButton", view->_gachaButtonGroup->transform(), {-300, 0}, {300, 120});
    view->BackButtonImage = view->BackButton->GetComponent<engine::Image>();
    view->BackButtonText = MakeText("Text", view->BackButton->transform(), {}, {280, 40});
    // The stone, ticket and friend point counters are all placed at the same spot, which relies on
    // SetupHavingView showing no more than one of them.
    engine::GameObject* stone = MakeRect("HavingStone", root->transform(), {700, 470}, {200, 40});
    view->HavingStone = stone->AddComponent<HavingStonePresenter>();
    view->HavingStone->view = stone->AddComponent<HavingStoneView>();
    view->HavingStone->view->stoneNumText = MakeText("StoneNum", stone->transform(), {20, 0}, {160, 40});
    engine::GameObject* ticket = MakeRect("HavingGachaTicket", root->transform(), {700, 470}, {200, 40});
    view->HavingGachaTicket = ticket->AddComponent<HavingGachaTicketPresenter>();
    auto* ticketView = ticket->AddComponent<HavingGachaTicketView>();
    view->HavingGachaTicket->view = ticketView;
    ticketView->havingTicketNumText = MakeText("TicketNum", ticket->transform(), {20, 0}, {160, 40});
    ticketView->ticketImage = MakeRect("TicketImage", ticket->transform(), {-80, 0}, {40, 40})->AddComponent<engine::Image>();
    ticketView->eventTicketImage =
        MakeRect("EventTicketImage", ticket->transform(), {-80, 0}, {40, 40})->AddComponent<engine::Image>();
    engine::GameObject* friendPoint = MakeRect("HavingFriendPoint", root->transform(), {700, 470}, {200, 40});
    view->HavingFriendPoint = friendPoint->AddComponent<HavingFriendPointPresenter>();
    view->HavingFriendPoint->view = friendPoint->AddComponent<HavingFriendPointView>();
    view->HavingFriendPoint->view->friendPointText = MakeText("FriendPointNum", friendPoint->transform(), {20, 0}, {160, 40});
    // The step view belongs to the presenter and not to the screen view, so it is set there and
    // remapped in the presenter's own RemapReferences.
    root->GetComponent<GachaResultScreenPresenter>()->_stepStateView = MakeGachaStepStateView(root->transform(), {650, -150});
    return root;
  });
}

}  // namespace Ludra
