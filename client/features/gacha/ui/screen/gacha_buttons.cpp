/*
 * Builds the draw buttons of the gacha screens, fills them from model data and turns a click into
 * a draw request. Code-built templates are registered by asset path; a factory clones one,
 * initializes its presenter and publishes the button info last, since that publication drives the
 * labels, badges and sprites. A click passes the storage check, then a confirmation or the
 * tutorial path, and ends in GachaSummon, which stores the response before moving to the
 * performance screen. Templates must be registered before the factories run, and a presenter must
 * be initialized before its model is used.
 */
#include "client/features/gacha/ui/screen/gacha_buttons.h"

#include <utility>

#include "client/screens/ludra_scene_manager.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/features/gacha/ui/popups/gacha_popup_utility.h"
#include "client/protocol/clients/gacha_api.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/material_limit_notify_command.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/selectable.h"

namespace Ludra {

namespace {
// The two helpers skip an unset reference, so the views can update optional parts without testing
// each one first.
void GachaButtonsSetActive(const engine::Ref<engine::GameObject>& root, bool active) {
  if (engine::GameObject* g = root.get()) g->SetActive(active);
}
void GachaButtonsSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
}  // namespace

// ---- badges

void GachaButtonOptionView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  // A cloned badge view has to point at its own objects instead of the template's. A new root or
  // label field must be added to one of these lists; there are two because an initializer list of
  // pointers needs a single element type.
  for (auto* r : {&_dailyEndInfoRoot, &_dailyLimitBatchRoot, &_stepRoot, &_timesLimitInfoRoot, &_freePeriodLimitInfoRoot,
                  &_discountInfoRoot})
    map.Remap(*r);
  for (auto* t : {&_dailyResetText, &_dailyLimitBatchTitleText, &_stepNumeratorText, &_stepDenominatorText, &_remainingTimesText,
                  &_appealText, &_freePeriodLimitTitleText, &_remainFreePeriodLimitTimesText})
    map.Remap(*t);
}

// Fills in captions that do not depend on the button. The counts and the appeal text are written
// later, with each button info the presenter receives.
void GachaButtonOptionView::Initialize() {
  GachaButtonsSetText(_dailyResetText, Localization::Get(DailyResetTextKey));
  GachaButtonsSetText(_dailyLimitBatchTitleText, Localization::Get(DailyLimitBatchTitleKey));
}

void GachaButtonOptionView::SetDailyEndInfoRootActive(bool active) { GachaButtonsSetActive(_dailyEndInfoRoot, active); }
void GachaButtonOptionView::SetDailyLimitBatchRootActive(bool active) { GachaButtonsSetActive(_dailyLimitBatchRoot, active); }
void GachaButtonOptionView::SetStepRootActive(bool active) { GachaButtonsSetActive(_stepRoot, active); }
void GachaButtonOptionView::SetTimesLimitInfoRootActive(bool active) { GachaButtonsSetActive(_timesLimitInfoRoot, active); }
// The appeal text has no badge root around it, so its own game object is switched.
void GachaButtonOptionView::SetAppealTextActive(bool active) {
  if (engine::Text* t = _appealText.get()) t->gameObject()->SetActive(active);
}
void GachaButtonOptionView::SetFreePeriodLimitInfoRootActive(bool active) {
  GachaButtonsSetActive(_freePeriodLimitInfoRoot, active);
}
void GachaButtonOptionView::SetDiscountInfoRootActive(bool active) { GachaButtonsSetActive(_discountInfoRoot, active); }
void GachaButtonOptionView::SetStepValueText(int32_t current, int32_t max) {
  GachaButtonsSetText(_stepNumeratorText, std::to_string(current));
  GachaButtonsSetText(_stepDenominatorText, std::to_string(max));
}
void GachaButtonOptionView::SetRemainingTimesText(int32_t times) {
  GachaButtonsSetText(_remainingTimesText, std::to_string(times));
}
void GachaButtonOptionView::SetAppealText(const std::string& text) { GachaButtonsSetText(_appealText, text); }
void GachaButtonOptionView::SetAppealTextAlignment(engine::TextAnchor alignment) {
  if (engine::Text* t = _appealText.get()) t->SetAlignment(alignment);
}
void GachaButtonOptionView::SetAppealTextPosition(float x) {
  if (engine::Text* t = _appealText.get()) {
    // The position is copied, changed in x and written back, which keeps the height and depth the
    // template gave the text.
    engine::Vector3 p = t->transform()->localPosition();
    p.x = x;
    t->transform()->SetLocalPosition(p);
  }
}
void GachaButtonOptionView::SetRemainFreePeriodLimitTimesText(int32_t times) {
  GachaButtonsSetText(_remainFreePeriodLimitTimesText, std::to_string(times));
}

// ---- views

void GachaButtonViewBase::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  // The highlight, press and disable sprites are not remapped here, unlike the references to parts
  // of the cloned hierarchy.
  map.Remap(Button);
  map.Remap(_disableImgObj);
  map.Remap(_optionView);
  map.Remap(_gachaTimesText);
}

// Call this once per view. A second call would keep the existing badge view but add the select and
// deselect listeners again.
void GachaButtonViewBase::Initialize() {
  // Badges hang under the button when there is one, so they shrink and grow with it in OnSelect
  // and OnDeSelect.
  engine::Transform* parent = Button ? Button->transform() : transform();
  if (!_optionView) {
    // A failed badge template is logged and leaves _optionView empty. The button itself still
    // works, because the presenter skips its badge updates in that case.
    if (engine::GameObject* o = engine::InstantiateTemplate(AssetPathTable::GetGachaButtonOptionViewPrefab(), parent))
      _optionView = o->GetComponent<GachaButtonOptionView>();
    else
      Zel::Common::DebugLog::LogError("gacha button: no badge template at " + AssetPathTable::GetGachaButtonOptionViewPrefab());
  }
  if (_optionView) _optionView->Initialize();
  // Without a button there is nothing to select, but the badges above have already been set up.
  if (!Button) return;
  auto* trigger = Button->gameObject()->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = Button->gameObject()->AddComponent<engine::EventTrigger>();
  // The listeners hold a checked reference rather than a raw pointer, so an event that arrives
  // after the view is gone does nothing.
  engine::Ref<GachaButtonViewBase> self(this);
  trigger->Add(engine::EventTriggerType::Select).AddListener([self](engine::BaseEventData*) {
    if (self) self->OnSelect();
  });
  trigger->Add(engine::EventTriggerType::Deselect).AddListener([self](engine::BaseEventData*) {
    if (self) self->OnDeSelect();
  });
}

// The count is formatted into one of two localized patterns; a retry uses its own wording for the
// same number.
void GachaButtonViewBase::SetGachaTimesText(int32_t times, bool isRetry) {
  GachaButtonsSetText(_gachaTimesText,
                      Zel::Common::StringFormatUtility::Fmt(Localization::Get(isRetry ? RetryTimesTextKey : TimesTextKey),
                                                            {std::to_string(times)}));
}

void GachaButtonViewBase::OnSelect() {
  // A disabled button keeps its full size when selected, so it does not look as if it reacted.
  if (Button && Button->IsInteractable()) Button->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
}
void GachaButtonViewBase::OnDeSelect() {
  // The scale is restored without asking whether the button is interactable. It may have been
  // disabled while it was selected, and would otherwise stay at 0.9.
  if (Button) Button->transform()->SetLocalScale({1, 1, 1});
}

// Switches the base image and the three state sprites together. Changing one without the others
// would make the button jump between the daily and the normal look as it is pressed or disabled.
void GachaButtonViewBase::SetLook(bool daily) {
  if (!Button) return;
  // The image is optional here: if the component is not found, the state sprites below are still
  // replaced.
  if (auto* image = Button->gameObject()->GetComponent<Zel::UI::ImageUI::Zel_ImageCustomBase>())
    image->SetSpriteName(daily ? SpriteNameUtility::GetDailyGachaButtonSpriteName()
                               : SpriteNameUtility::GetGachaButtonSpriteName());
  Button->spriteState.highlightedSprite = daily ? _dailyHighlightSprite : _highlightSprite;
  Button->spriteState.pressedSprite = daily ? _dailyPressSprite : _pressSprite;
  Button->spriteState.disabledSprite = daily ? _dailyDisableSprite : _disableSprite;
}

void StoneGachaButtonView::RemapReferences(const engine::CloneMap& map) {
  GachaButtonViewBase::RemapReferences(map);
  map.Remap(_consumeText);
  map.Remap(_consumeValueText);
  map.Remap(_retryGachaText);
}
// Clears the retry caption whenever the count is written, as the two texts occupy overlapping
// places. SetRetryGachaButtonView does the reverse, so it has to run after the button info was
// published.
void StoneGachaButtonView::SetGachaTimesText(int32_t times, bool isRetry) {
  GachaButtonViewBase::SetGachaTimesText(times, isRetry);
  GachaButtonsSetText(_retryGachaText, "");
}

void TicketGachaButtonView::RemapReferences(const engine::CloneMap& map) {
  GachaButtonViewBase::RemapReferences(map);
  map.Remap(_consumeText);
  map.Remap(_consumeTicketCountText);
  map.Remap(_ticketImage);
}
void TicketGachaButtonView::Initialize() {
  GachaButtonViewBase::Initialize();
  // Written after the base setup and independent of the button info; the presenter later changes
  // only the ticket image and the count.
  GachaButtonsSetText(_consumeText, Localization::Get(ConsumeCaption()));
}

void FriendGachaButtonView::RemapReferences(const engine::CloneMap& map) {
  GachaButtonViewBase::RemapReferences(map);
  map.Remap(_consumeText);
  map.Remap(_consumeValueText);
}
void FriendGachaButtonView::Initialize() {
  GachaButtonViewBase::Initialize();
  GachaButtonsSetText(_consumeText, Localization::Get(ConsumeCaptionKey));
}

// ---- presenters

void GachaButtonPresenterBase::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  // The template's presenter points at the template's view. Without this step a cloned button
  // would update that view instead of its own.
  map.Remap(_view);
}

// The order matters: Bind dereferences the model, so the model is created first. The view creates
// its badges last, so button info should be published only after this method returns; earlier info
// would find no badge view to fill.
void GachaButtonPresenterBase::Initialize() {
  model_ = CreateModel();
  Bind();
  SetEvent();
  if (_view) _view->Initialize();
}

// Connects the model to the display. Each non-null button info that arrives goes to the virtual
// OnGachaButtonInfoModelChanged, where the kinds add their cost display.
void GachaButtonPresenterBase::Bind() {
  engine::Ref<GachaButtonPresenterBase> self(this);
  buttonSubscription_ = model_->GachaButtonInfoModel().Subscribe([self](const std::shared_ptr<const GachaButtonInfoModel>& b) {
    if (self && b) self->OnGachaButtonInfoModelChanged(*b);
  });
}

// The guide finds its target by object name, so the factory names the object before it calls
// Initialize. For gacha id 12 the target is "GachaButton12".
void GachaButtonPresenterBase::SetEvent() {
  // In the tutorial's retry draw the guide points at the draw button.
  if (TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep())
    TutorialStateHelper::GuideSetAnimationTarget(gameObject()->name());
  engine::Ref<GachaButtonPresenterBase> self(this);
  if (_view && _view->Button)
    _view->Button->AddClickListener([self] {
      if (self) self->OnGachaButtonClicked();
    });
}

// Overrides call this first and then fill in their own cost labels. It needs the retry flag and
// the gacha info already in the model, because it reads both while handling the new button info.
void GachaButtonPresenterBase::OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) {
  SetOptionViewSetting(button);
  if (!_view) return;
  _view->SetGachaTimesText(button.OneTapGachaTimes(), model_ && model_->IsRetry());
  using O = GachaTypes::Option;
  const O o = button.GachaOption();
  // The free options use the daily look while draws remain. With StepMax 3, a Step of 2 still
  // counts as free, while a Step of 3 returns the button to the normal look.
  const bool freeLeft = (o == O::FreeDailyLimit || o == O::FreePeriodLimit) && button.Step() < button.StepMax();
  _view->SetLook(o == O::Daily || freeLeft);
}

// Sets every badge root to shown or hidden on each call instead of only switching on what is
// needed, so nothing remains from a previous button info.
void GachaButtonPresenterBase::SetOptionViewSetting(const GachaButtonInfoModel& button) {
  if (!_view) return;
  using O = GachaTypes::Option;
  const O o = button.GachaOption();
  const bool ended = button.IsEndDailyGacha();
  // An ended daily draw both blocks clicks and shows the shade. The two are set from the same flag
  // so that they cannot disagree.
  if (_view->Button) _view->Button->SetInteractable(!ended);
  GachaButtonsSetActive(_view->_disableImgObj, ended);
  // The interactable state and the shade are settled before this point, so they stay correct even
  // when no badges exist.
  GachaButtonOptionView* badges = _view->OptionView();
  if (!badges) return;
  const auto& gacha = model_ ? model_->GachaInfoModel : nullptr;
  badges->SetDailyLimitBatchRootActive(o == O::Daily);
  // The end notice needs a finished daily draw and is left out on the gacha's last day. With no
  // gacha info the last-day test counts as false, so the notice shows.
  badges->SetDailyEndInfoRootActive(o == O::Daily && ended && !(gacha && gacha->IsLastDay()));
  badges->SetStepRootActive(o == O::Stepup);
  if (o == O::Stepup) badges->SetStepValueText(button.Step(), button.StepMax());
  // A step-up button hides its appeal text even when one is supplied, and shows its step badge
  // instead.
  const bool appeal = !button.AppealText().empty() && o != O::Stepup;
  badges->SetAppealTextActive(appeal);
  if (appeal) {
    badges->SetAppealText(button.AppealText());
    badges->SetAppealTextAlignment(engine::TextAnchor::LowerCenter);
    badges->SetAppealTextPosition(0);
  }
  // Step counts the draws used: with StepMax 5 and Step 2 the badge says 3. At Step 5 nothing is
  // left and the badge disappears.
  const bool freePeriod = o == O::FreePeriodLimit && button.Step() < button.StepMax();
  badges->SetFreePeriodLimitInfoRootActive(freePeriod);
  if (freePeriod) badges->SetRemainFreePeriodLimitTimesText(button.StepMax() - button.Step());
  // Unlike the free-period badge, this one stays visible when the remaining count reaches 0.
  badges->SetTimesLimitInfoRootActive(o == O::TimesLimit);
  if (o == O::TimesLimit) badges->SetRemainingTimesText(button.StepMax() - button.Step());
  // The discount badge follows the model's flag alone and can therefore appear beside the badge of
  // any option.
  badges->SetDiscountInfoRootActive(model_ && model_->IsDiscount());
  // A free daily draw left reads as a daily button, whatever the day's state.
  if (o == O::FreeDailyLimit && button.Step() < button.StepMax()) {
    // This must follow the general settings above, which hide the daily badge for every option but
    // Daily. With Step 0 of 1 the badge comes back; with 1 of 1 it stays hidden.
    badges->SetDailyLimitBatchRootActive(true);
    badges->SetDailyEndInfoRootActive(false);
  }
}

// Entry point of a click: sound first, then the storage check, then GachaProcess either directly
// or after the queued notice has finished.
void GachaButtonPresenterBase::OnGachaButtonClicked() {
  if (!model_) return;
  LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Ok);
  // A full equipment storage stops the draw before its confirmation.
  engine::Ref<GachaButtonPresenterBase> self(this);
  // The button info is read again when this runs, not captured at the click, since a notice may
  // have been open in between. The reference and the model are checked again for the same reason.
  auto process = [self] {
    if (!self || !self->model_) return;
    if (auto button = self->model_->GachaButtonInfoModel().Value()) self->GachaProcess(*button);
  };
  // The check yields a callable that is empty when there is nothing to notify, in which case the
  // draw goes on at once.
  if (const auto& notify = CapacityCheckServices::EquipmentCountLimitCommand()) {
    PopupCommandQueue queue(this);
    queue.AddCommand(notify(this));
    // A stopped queue ends the click here, with no confirmation and no request.
    queue.Play([process](bool stopped) {
      if (!stopped) process();
    });
    return;
  }
  process();
}

// Chooses between the tutorial's retry draw and the normal confirmation. The gacha info is copied
// into a local shared pointer, which keeps it alive through the call even if the model receives
// another one.
void GachaButtonPresenterBase::GachaProcess(const GachaButtonInfoModel& button) {
  const auto gacha = model_ ? model_->GachaInfoModel : nullptr;
  if (!gacha) return;
  // Only the stone button takes the tutorial route; other kinds continue to the ordinary check
  // during that step.
  if (Kind() == GachaButtonKind::Stone && TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep()) {
    TutorialRetryGachaProcess(button.GachaId());
    return;
  }
  // The check compares the button's cost with the current holdings, and its result decides what
  // the confirmation popup offers. It is made for each click, so it does not rely on amounts from
  // when the button was built.
  const GachaDrawCheck check = CheckGachaDraw(Kind(), button, GachaDrawHoldings::Of(button));
  engine::Ref<GachaButtonPresenterBase> self(this);
  // The id is taken out as a plain value because the callback may run after this method's button
  // reference has ended.
  const int32_t gachaId = button.GachaId();
  lastStep_ = GachaPopupUtility::OpenDrawConfirmation(check, button, *gacha, [self, gachaId] {
    if (self) self->GachaSummon(gachaId);
  });
}

// The tutorial's retry draw costs nothing and asks nothing on the gacha screen; on the result
// screen a draw again is asked first. Anywhere else the button does nothing.
void GachaButtonPresenterBase::TutorialRetryGachaProcess(int32_t gachaId) {
  // The same button class serves both screens, so the current screen decides whether a question
  // comes first.
  const ScreenName screen = LudraTransitionScreenManager::Instance()->CurrentScreenName();
  engine::Ref<GachaButtonPresenterBase> self(this);
  if (screen == ScreenName::GachaScreen) {
    TutorialStateHelper::GuideNext();
    GachaSummon(gachaId);
  } else if (screen == ScreenName::GachaResultScreen) {
    TutorialStateHelper::GuideNext();
    // Both answers move the guide to a named step. Accepting sets the step before the draw starts;
    // closing returns it to the step before the confirmation and sends nothing.
    auto* popup = CommonPopupUtility::CreateLudraSimpleDynamicFontPopupM([self, gachaId](Popups::LudraSimpleDynamicFontPopup* p) {
      // Turning off the Android back key leaves the popup's own buttons as the way out, and each
      // of them updates the guide.
      p->SetAndroidBack(false);
      p->SetTitleText(Localization::Get(TutorialRetryTryTitleKey));
      p->SetText(Localization::Get(TutorialRetryTryDescriptionKey));
      p->SetOkButton([self, gachaId] {
        TutorialStateHelper::GuideNext(RetryGachaOneMoreDrawStep);
        if (self) self->GachaSummon(gachaId);
      });
      p->SetOkButtonFrameType(ButtonFrameType::Positive);
      p->SetCloseButtonClickedAction([] { TutorialStateHelper::GuideNext(RetryGachaConfirmDailogBeforeStep); });
    });
    if (popup) popup->Open();
  }
}

// Sends the request and, on success, saves the result and changes the screen. The callbacks hold
// shared copies of the gacha and button info, so the saved result matches what was drawn even if
// the model changes while waiting.
void GachaButtonPresenterBase::GachaSummon(int32_t gachaId) {
  auto gacha = model_ ? model_->GachaInfoModel : nullptr;
  auto button = model_ ? model_->GachaButtonInfoModel().Value() : nullptr;
  // The tutorial request carries no gacha id, so the gachaId argument has no effect on this
  // branch.
  if (TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep()) {
    StartCoroutine(GachaApi::RequestTutorialTryRetryGacha([gacha, button](const ResponseTutorialTryRetryGacha& response) {
      // The tutorial response is converted to the ordinary summon form for Save, then handed over
      // in its own form as well. Both happen before the screen change, so the next screen finds
      // them in the store.
      GachaResultModel& store = LudraScreenManager::GachaStorageModel();
      store.Save(gacha, button, GachaUtility::ConvertResponseGachaSummonFromTutorialList(response));
      store.TutorialTryRetryGacha(response);
      LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaPerformanceScreen,
                                                           {.dispose = true, .loading = LoadingConst::Type::Black});
    }));
    return;
  }
  // The request is never sent again after a transport failure; its error handling is the
  // transport's, and the button stays on its screen.
  StartCoroutine(GachaApi::RequestGachaSummonEnumerator(gachaId, [gacha, button](const ResponseGachaSummon& response) {
    // Saving comes before the move because the performance screen is reached without any parameter
    // carrying the result.
    LudraScreenManager::GachaStorageModel().Save(gacha, button, response);
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaPerformanceScreen,
                                                         {.dispose = true, .loading = LoadingConst::Type::Black});
  }));
}

std::string GachaButtonPresenterBase::PrefabPathOf(GachaButtonKind kind) {
  // There is no default case, so a compiler that checks enum switches can report a kind added
  // without a path. A value outside the enum reaches the return after the switch.
  switch (kind) {
    case GachaButtonKind::Free: return AssetPathTable::GetFreeGachaButtonPrefab();
    case GachaButtonKind::Stone: return AssetPathTable::GetStoneGachaButtonPrefab();
    case GachaButtonKind::Ticket: return AssetPathTable::GetTicketGachaButtonPrefab();
    case GachaButtonKind::Friend: return AssetPathTable::GetFriendGachaButtonPrefab();
    case GachaButtonKind::EventTicket: return AssetPathTable::GetEventTicketGachaButtonPrefab();
  }
  return "";
}

namespace {
// Shared by both factories. Returns null when the template is unknown or has no presenter, so
// callers must test the result.
GachaButtonPresenterBase* GachaButtonsMake(GachaButtonKind kind, engine::Transform* parent, const GachaButtonInfo& record,
                                           std::shared_ptr<const GachaInfoModel> gacha, bool isRetry) {
  // The series id is read here, before the gacha pointer is moved into the model further down.
  // Without a gacha the id is 0.
  auto info = std::make_shared<const GachaButtonInfoModel>(record, gacha ? gacha->SeriesId() : 0);
  engine::GameObject* object = engine::InstantiateTemplate(GachaButtonPresenterBase::PrefabPathOf(kind), parent);
  if (!object) return nullptr;
  object->SetName("GachaButton" + std::to_string(record.GachaId));
  auto* presenter = object->GetComponent<GachaButtonPresenterBase>();
  if (!presenter) return nullptr;
  // Initialize creates the model, so the calls on Model() below are valid only after it.
  presenter->Initialize();
  presenter->Model()->SetIsRetry(isRetry);
  presenter->Model()->SetGachaInfoModel(std::move(gacha));
  // Published last on purpose: subscribers react to this value and read the retry flag and gacha
  // info set just above. In another order the first labels would be drawn from incomplete data.
  presenter->Model()->SetGachaButtonInfoModel(info);
  return presenter;
}
}  // namespace

GachaButtonPresenterBase* GachaButtonPresenterBase::Create(engine::Transform* parent, const GachaButtonInfo& record,
                                                           std::shared_ptr<const GachaInfoModel> gacha, bool isRetry) {
  // This temporary info serves only to choose the kind; GachaButtonsMake builds the shared one
  // that the model keeps.
  const GachaButtonInfoModel info(record, gacha ? gacha->SeriesId() : 0);
  const std::optional<GachaButtonKind> kind = GachaUtility::ChooseGachaButtonKind(info);
  // A record that fits no kind produces no button, and nothing is instantiated for it.
  if (!kind) return nullptr;
  return GachaButtonsMake(*kind, parent, record, std::move(gacha), isRetry);
}

GachaButtonPresenterBase* GachaButtonPresenterBase::CreateRetryGachaButton(engine::Transform* parent,
                                                                           const GachaButtonInfo& record,
                                                                           std::shared_ptr<const GachaInfoModel> gacha) {
  // A retry button skips the choice of kind and is built as a stone button whatever the record's
  // cost type. The cast below also copes with a null presenter.
  auto* presenter = GachaButtonsMake(GachaButtonKind::Stone, parent, record, std::move(gacha), true);
  if (auto* stone = dynamic_cast<StoneGachaButtonPresenter*>(presenter)) stone->SetRetryGachaButtonView();
  return presenter;
}

void StoneGachaButtonPresenter::OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) {
  GachaButtonPresenterBase::OnGachaButtonInfoModelChanged(button);
  auto* view = dynamic_cast<StoneGachaButtonView*>(_view.get());
  if (!view) return;
  // Paid stones get their own caption; any other cost type shown on this button uses the general
  // one.
  const bool paid = button.ConsumeItemType() == GachaTypes::ConsumeItemType::PaidStone;
  GachaButtonsSetText(view->_consumeText, Localization::Get(paid ? PaidTextKey : ConsumeTextKey));
  GachaButtonsSetText(view->_consumeValueText, std::to_string(button.ConsumeItemValue()));
}

// Replaces the draw count and cost with a single retry caption. A later button info would write
// the count again and clear the caption, so this would have to be repeated after it.
void StoneGachaButtonPresenter::SetRetryGachaButtonView() {
  auto* view = dynamic_cast<StoneGachaButtonView*>(_view.get());
  if (!view) return;
  GachaButtonsSetText(view->_gachaTimesText, "");
  GachaButtonsSetText(view->_retryGachaText, Localization::Get(RetryTextKey));
  // Hides the parent that holds both caption and value, not just the caption. This depends on the
  // caption being a direct child of the cost line, as the stone template builds it.
  if (engine::Text* t = view->_consumeText.get())
    if (engine::Transform* line = t->transform()->parent()) line->gameObject()->SetActive(false);
}

void TicketGachaButtonPresenter::OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) {
  GachaButtonPresenterBase::OnGachaButtonInfoModelChanged(button);
  auto* view = dynamic_cast<TicketGachaButtonView*>(_view.get());
  if (!view) return;
  using C = GachaTypes::ConsumeItemType;
  // Stays empty for a cost type that is not one of the three tickets. The error is logged, the
  // image keeps its former sprite and the count is still written.
  std::string sprite;
  switch (button.ConsumeItemType()) {
    case C::CopperTicket: sprite = SpriteNameUtility::GetCopperTicket(); break;
    case C::SilverTicket: sprite = SpriteNameUtility::GetSilverTicket(); break;
    case C::GoldTicket: sprite = SpriteNameUtility::GetGoldTicket(); break;
    default:
      Zel::Common::DebugLog::LogError("ticket gacha button: cost type " +
                                      std::to_string(static_cast<int32_t>(button.ConsumeItemType())) + " is not a ticket");
  }
  if (!sprite.empty() && view->_ticketImage) view->_ticketImage->SetSpriteName(sprite);
  GachaButtonsSetText(view->_consumeTicketCountText, std::to_string(button.ConsumeItemValue()));
}

void FriendGachaButtonPresenter::OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) {
  GachaButtonPresenterBase::OnGachaButtonInfoModelChanged(button);
  if (auto* view = dynamic_cast<FriendGachaButtonView*>(_view.get()))
    GachaButtonsSetText(view->_consumeValueText, std::to_string(button.ConsumeItemValue()));
}

void EventTicketGachaButtonPresenter::OnGachaButtonInfoModelChanged(const GachaButtonInfoModel& button) {
  GachaButtonPresenterBase::OnGachaButtonInfoModelChanged(button);
  auto* view = dynamic_cast<EventTicketGachaButtonView*>(_view.get());
  if (!view) return;
  // Event tickets have an icon per item id, so the image is loaded from a path instead of being
  // picked from the fixed ticket sprites. The path is kept on the view even when it has no image.
  view->TicketIconPath = ResourcePathUtility::GetEventGachaTicketIconPath(button.ConsumeId());
  if (view->_ticketImage) view->_ticketImage->LoadAsset(view->TicketIconPath);
  GachaButtonsSetText(view->_consumeTicketCountText, std::to_string(button.ConsumeItemValue()));
}

// ---- templates

namespace {
using namespace PopupLayout;

// The state is carried by the texture's name alone; the texture itself is a single pixel.
engine::SpritePtr GachaButtonsStateSprite(const std::string& name) {
  auto texture = engine::Texture2D::Create(1, 1);
  texture->SetName(name);
  return engine::Sprite::CreateFromTexture(texture);
}

// The parts every kind's template has: the button with its image, the shade, the two looks'
// state sprites and the draw count.
template <class Presenter, class View>
engine::GameObject* GachaButtonsFrame(const std::string& path, View*& view) {
  // The presenter and view sit on the root and the clickable button is a child. The view is
  // returned through the reference parameter so that each kind can attach its own cost parts to
  // it.
  engine::GameObject* root = MakeRect(path, nullptr, {}, {360, 120});
  auto* presenter = root->AddComponent<Presenter>();
  view = root->AddComponent<View>();
  engine::GameObject* button = MakeRect("Button", root->transform(), {}, {360, 120});
  button->AddComponent<LudraImageCustom>();
  view->Button = button->AddComponent<LudraButton>();
  // The button's own click sound is off because OnGachaButtonClicked plays one; otherwise a click
  // would sound twice.
  view->Button->SetOnClickedSystemSe(SeDefine::System::None);
  engine::GameObject* shade = MakeRect("DisableImage", button->transform(), {}, {360, 120});
  // The shade covers the whole button, so it must not catch pointer input. Blocking clicks is left
  // to the interactable flag.
  shade->AddComponent<engine::Image>()->SetRaycastTarget(false);
  shade->SetActive(false);
  view->_disableImgObj = shade;
  view->_highlightSprite = GachaButtonsStateSprite("button_gacha_highlight");
  view->_pressSprite = GachaButtonsStateSprite("button_gacha_press");
  view->_disableSprite = GachaButtonsStateSprite("button_gacha_disable");
  view->_dailyHighlightSprite = GachaButtonsStateSprite("button_daily_gacha_highlight");
  view->_dailyPressSprite = GachaButtonsStateSprite("button_daily_gacha_press");
  view->_dailyDisableSprite = GachaButtonsStateSprite("button_daily_gacha_disable");
  view->_gachaTimesText = MakeText("GachaTimes", button->transform(), {0, 20}, {300, 40});
  // This link refers to the template's view; RemapReferences redirects it in each clone.
  presenter->_view = view;
  return root;
}

// The cost line: its caption and value side by side under one parent.
engine::Transform* GachaButtonsCostLine(engine::Transform* button) {
  return MakeRect("ConsumeLine", button, {0, -30}, {300, 40})->transform();
}
// A ticket kind's template: the frame and the cost line of caption, ticket image and count.
template <class Presenter, class View>
engine::GameObject* GachaButtonsTicketFrame(const std::string& path) {
  // The view type is deduced from this pointer, which the frame sets before the cost parts are
  // attached below.
  View* v = nullptr;
  engine::GameObject* root = GachaButtonsFrame<Presenter>(path, v);
  engine::Transform* line = GachaButtonsCostLine(v->Button->transform());
  v->_consumeText = MakeText("ConsumeText", line, {-100, 0}, {120, 40});
  v->_ticketImage = MakeRect("TicketImage", line, {10, 0}, {40, 40})->AddComponent<LudraImageCustom>();
  v->_ticketImage->SetRaycastTarget(false);
  v->_consumeTicketCountText = MakeText("ConsumeTicketCount", line, {90, 0}, {100, 40});
  return root;
}
}  // namespace

// Registers one builder per asset path, using the same path table that PrefabPathOf and the view's
// Initialize read. A kind whose path is not registered here gives no button from the factories.
void RegisterGachaButtonTemplates() {
  engine::Templates::Register(AssetPathTable::GetGachaButtonOptionViewPrefab(), [] {
    engine::GameObject* root = MakeRect(AssetPathTable::GetGachaButtonOptionViewPrefab(), nullptr, {}, {360, 120});
    auto* v = root->AddComponent<GachaButtonOptionView>();
    // Badges start hidden, so a fresh clone shows none until its presenter has received button
    // info.
    auto badge = [root](const char* name, engine::Vector2 pos) {
      engine::GameObject* g = MakeRect(name, root->transform(), pos, {160, 36});
      g->SetActive(false);
      return g;
    };
    v->_dailyEndInfoRoot = badge("DailyEndInfo", {0, -80});
    v->_dailyResetText = MakeText("DailyResetText", v->_dailyEndInfoRoot->transform(), {}, {160, 36});
    v->_dailyLimitBatchRoot = badge("DailyLimitBatch", {-140, 60});
    v->_dailyLimitBatchTitleText = MakeText("Title", v->_dailyLimitBatchRoot->transform(), {}, {160, 36});
    v->_stepRoot = badge("Step", {140, 60});
    v->_stepNumeratorText = MakeText("Numerator", v->_stepRoot->transform(), {-30, 0}, {60, 36});
    v->_stepDenominatorText = MakeText("Denominator", v->_stepRoot->transform(), {30, 0}, {60, 36});
    // Shares its position with the step and free-period badges. Each belongs to a different
    // option, so at most one of the three is shown; a badge that can appear together with them
    // needs another place.
    v->_timesLimitInfoRoot = badge("TimesLimitInfo", {140, 60});
    v->_remainingTimesText = MakeText("RemainingTimes", v->_timesLimitInfoRoot->transform(), {}, {160, 36});
    v->_appealText = MakeText("AppealText", root->transform(), {0, 80}, {360, 36});
    // The appeal text is not made through the badge helper, so it has to be hidden separately.
    v->_appealText->gameObject()->SetActive(false);
    v->_freePeriodLimitInfoRoot = badge("FreePeriodLimitInfo", {140, 60});
    v->_freePeriodLimitTitleText = MakeText("Title", v->_freePeriodLimitInfoRoot->transform(), {-30, 0}, {100, 36});
    v->_remainFreePeriodLimitTimesText = MakeText("RemainTimes", v->_freePeriodLimitInfoRoot->transform(), {50, 0}, {60, 36});
    v->_discountInfoRoot = badge("DiscountInfo", {-140, -60});
    return root;
  });
  engine::Templates::Register(AssetPathTable::GetStoneGachaButtonPrefab(), [] {
    StoneGachaButtonView* v = nullptr;
    engine::GameObject* root = GachaButtonsFrame<StoneGachaButtonPresenter>(AssetPathTable::GetStoneGachaButtonPrefab(), v);
    engine::Transform* line = GachaButtonsCostLine(v->Button->transform());
    v->_consumeText = MakeText("ConsumeText", line, {-80, 0}, {140, 40});
    v->_consumeValueText = MakeText("ConsumeValue", line, {80, 0}, {140, 40});
    // Lies 20 units from the draw count while both are 40 high, so the two overlap. That is why
    // one is blanked whenever the other is written.
    v->_retryGachaText = MakeText("RetryGachaText", v->Button->transform(), {0, 0}, {300, 40});
    return root;
  });
  engine::Templates::Register(AssetPathTable::GetTicketGachaButtonPrefab(), [] {
    return GachaButtonsTicketFrame<TicketGachaButtonPresenter, TicketGachaButtonView>(
        AssetPathTable::GetTicketGachaButtonPrefab());
  });
  engine::Templates::Register(AssetPathTable::GetFriendGachaButtonPrefab(), [] {
    FriendGachaButtonView* v = nullptr;
    engine::GameObject* root = GachaButtonsFrame<FriendGachaButtonPresenter>(AssetPathTable::GetFriendGachaButtonPrefab(), v);
    engine::Transform* line = GachaButtonsCostLine(v->Button->transform());
    v->_consumeText = MakeText("ConsumeText", line, {-80, 0}, {140, 40});
    v->_consumeValueText = MakeText("ConsumeValue", line, {80, 0}, {140, 40});
    return root;
  });
  engine::Templates::Register(AssetPathTable::GetFreeGachaButtonPrefab(), [] {
    // The free button adds no cost line. The pointer is needed only to tell the frame which view
    // type to create.
    FreeGachaButtonView* v = nullptr;
    return GachaButtonsFrame<FreeGachaButtonPresenter>(AssetPathTable::GetFreeGachaButtonPrefab(), v);
  });
  engine::Templates::Register(AssetPathTable::GetEventTicketGachaButtonPrefab(), [] {
    // Uses the same layout as the ordinary tickets; the two kinds differ in their presenter and
    // view types, and so in how the ticket image is found.
    return GachaButtonsTicketFrame<EventTicketGachaButtonPresenter, EventTicketGachaButtonView>(
        AssetPathTable::GetEventTicketGachaButtonPrefab());
  });
}

}  // namespace Ludra
