/*
 * Builds the widgets the party screens share and carries out the decisions behind them. The view
 * creates its UI view and reaches the shared slide view. The presenter template then asks the
 * static rules for pages and a first index, and routes taps to the functions that open popups or
 * move to other screens. The rules hold no state of their own: they read the background mask, the
 * party edit's state and the local save each time they are called. A screen move carries a
 * callback that sets up the destination through an interface cast, so a screen without that
 * interface is left as it is.
 */
#include "client/features/party/ui/party_common_screen.h"

#include "client/core/log/localization.h"
#include "client/core/log/debug_log.h"
#include "client/data/user/local_save_data.h"
#include "client/protocol/clients/party_api_client.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/see_line.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/party/party_edit.h"
#include "client/screens/common/sort/sort_models.h"
#include "client/screens/common/sort/unit_list_sorter.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// Takes a null component and does nothing. It calls SetActive only when the object's own flag
// differs, so callers can repeat a state on every slide at no cost.
void PartyCommonSetActive(engine::Component* c, bool v) {
  if (c && c->gameObject()->activeSelf() != v) c->gameObject()->SetActive(v);
}

}  // namespace

CharacterUnitList PartyCommonScreenRules::InformationUnitList() {
  CharacterUnitList units = PlayerManager::PlayerModel().GetUnitInfoModelList();
  // If the sort model yields no settings, the units come back in the order the player model lists
  // them.
  const auto settings = CharacterSortModel(false, false, false, false).CharacterSortSettingData().Value();
  return settings ? UnitListSorter::Sort(*settings, units) : units;
}

// ---- the UI view ----

void PartyCommonUIView::RemapReferences(const engine::CloneMap& map) {
  // The defaulted copy constructor gives a clone the same references as its source, and these
  // calls point them at the clone's own objects. A Ref member added to the class needs its line
  // here too, or the clone would keep driving the source's widget.
  map.Remap(AutoFormationButton);
  map.Remap(DecisionButton);
  map.Remap(PartyNameEditButton);
  map.Remap(_decisionButtonText);
  map.Remap(_partyNameText);
  map.Remap(_partyAutoEditButtonText);
  map.Remap(_partyBlankWarningText);
  map.Remap(_partyNameFrameRoot);
}

void PartyCommonUIView::Initialize() {
  // Only the fixed labels are filled here. The party name is set later through SetPartyNameText,
  // once a page is on show.
  if (_partyAutoEditButtonText) _partyAutoEditButtonText->SetText(Localization::Get(AutoEditButtonKey));
  if (_decisionButtonText) _decisionButtonText->SetText(Localization::Get(DecisionButtonKey));
  if (_partyBlankWarningText) _partyBlankWarningText->SetText(Localization::Get(BlankWarningKey));
}

// The presenter calls this after every slide and page load. The button stays visible when locked,
// because only its interactable state changes; hiding it is left to SetDecisionButtonActive.
void PartyCommonUIView::SetBlankSetting(bool isBlank) {
  if (DecisionButton) DecisionButton->SetInteractable(!isBlank);
  SetPartyBlankWarningTextActive(isBlank);
}
bool PartyCommonUIView::IsBlankWarningShown() const {
  // The warning object's active flag is the only record of this state, so no separate bool can
  // drift from what is displayed.
  return _partyBlankWarningText && _partyBlankWarningText->gameObject()->activeSelf();
}
void PartyCommonUIView::SetDecisionButtonActive(bool v) { PartyCommonSetActive(DecisionButton.get(), v); }
void PartyCommonUIView::SetDecisionButtonText(const std::string& text) {
  if (_decisionButtonText) _decisionButtonText->SetText(text);
}
void PartyCommonUIView::SetAutoFormationButtonActive(bool v) { PartyCommonSetActive(AutoFormationButton.get(), v); }
void PartyCommonUIView::SetPartyNameText(const std::string& text) {
  if (_partyNameText) _partyNameText->SetText(text);
}
// The result seeds the name popup's input field, and is an empty string when there is no label.
std::string PartyCommonUIView::GetPartyNameText() const { return _partyNameText ? _partyNameText->text() : std::string(); }
void PartyCommonUIView::SetPartyBlankWarningTextActive(bool v) { PartyCommonSetActive(_partyBlankWarningText.get(), v); }
void PartyCommonUIView::SetPartyNameFrameRootActive(bool v) {
  // This member is a GameObject rather than a Component, so the same null and change tests are
  // written out instead of using PartyCommonSetActive.
  if (_partyNameFrameRoot && _partyNameFrameRoot->activeSelf() != v) _partyNameFrameRoot->SetActive(v);
}

// ---- the screen view ----

void PartyCommonScreenView::Initialize() {
  // The guard makes a repeated call harmless: an existing UI view is neither built nor initialised
  // again. If the template or its component is missing, the reference stays null and
  // GetPartyCommonUIView returns null, which the presenter tests for.
  if (!_partyCommonUIView) {
    engine::GameObject* g = engine::InstantiateTemplate(PartyCommonUIView::PrefabPath,
                                                        _partyCommonUIViewRoot ? _partyCommonUIViewRoot.get() : transform());
    if (g) _partyCommonUIView = g->GetComponent<PartyCommonUIView>();
    if (_partyCommonUIView) _partyCommonUIView->Initialize();
  }
  SlideView();  // made and initialised once, by whichever party screen comes first
}

void PartyCommonScreenView::OnEnable() {
  LudraScreenView::OnEnable();
  // All party screens switch the same slide view, so whichever of OnEnable and OnDisable runs last
  // decides whether it shows. When moving between two party screens, the old one must be disabled
  // before the new one is enabled.
  if (auto* slide = PartyCommonSlideViewDirector::Shared()) slide->SetActive(true);
}
void PartyCommonScreenView::OnDisable() {
  LudraScreenView::OnDisable();
  // Leaving (or tearing down) makes no slide view that was never shown.
  if (!UICacheManager::Exist()) return;
  if (auto* slide = PartyCommonSlideViewDirector::Shared()) slide->SetActive(false);
}

// ---- the name popup ----

void InputPartyNamePopup::RemapReferences(const engine::CloneMap& map) {
  // The base class remaps its own references first; the lines below cover only the members this
  // popup adds.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_text);
  map.Remap(_inputField);
  map.Remap(_decisionButton);
}
void InputPartyNamePopup::OnAwake() {
  LudraPopupBase::OnAwake();
  SetTitleText(Localization::Get(TitleKey));
  SetText(Localization::Get(TextKey));
  // The listener holds a Ref and tests it on each click, so a click that arrives after the popup
  // is gone does nothing.
  engine::Ref<InputPartyNamePopup> self(this);
  if (_decisionButton)
    clickToken_ = _decisionButton->AddClickListener([self] {
      if (self) self->OnDecisionButtonClicked();
    });
}
void InputPartyNamePopup::OnDecisionButtonClicked() {
  // The listener has to run before Close, because it reads the input field of this popup. Close
  // follows whatever the listener decides, so an empty name also closes the popup, with the error
  // popup opened on top of that.
  if (OnDecisionButtonClickedListener) OnDecisionButtonClickedListener();
  Close();
}
void InputPartyNamePopup::SetTitleText(const std::string& text) {
  if (_titleText) _titleText->SetText(text);
}
void InputPartyNamePopup::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}
void InputPartyNamePopup::SetInputFieldText(const std::string& text) {
  if (_inputField) _inputField->SetText(text);
}
std::string InputPartyNamePopup::GetInputFieldText() const { return _inputField ? _inputField->text() : std::string(); }
void InputPartyNamePopup::OnFinalize() {
  // Token 0 means no listener was registered. Resetting it after the removal keeps a second
  // finalize from removing the same listener again.
  if (_decisionButton && clickToken_) _decisionButton->RemoveClickListener(clickToken_);
  clickToken_ = 0;
  LudraPopupBase::OnFinalize();
}

// ---- rules ----

std::vector<PartySlideContentsData> PartyCommonScreenRules::BuildPages(const std::vector<std::shared_ptr<PartyModel>>& list) {
  std::vector<PartySlideContentsData> pages;
  // Party numbers start at 1 and page indices at 0. With parties 1 and 3 in the list, page 0 holds
  // party 1, page 1 is a placeholder for number 2 and page 2 holds party 3. Null entries are
  // skipped, the first of two models with the same number wins, and numbers outside the range get
  // no page.
  for (int32_t no = 1; no <= PartyConstants::PartyMaxCount; ++no) {
    std::shared_ptr<PartyModel> found;
    for (const auto& m : list)
      if (m && m->PartyNo() == no) {
        found = m;
        break;
      }
    pages.push_back(found ? PartySlideContentsData(no, found) : PartySlideContentsData(no));
  }
  return pages;
}

int32_t PartyCommonScreenRules::FirstPageIndex() {
  auto editing = PartyEditSwapModel::GetEditPartyInfoModel();
  const int32_t n = editing ? editing->PartyNo() : LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo;
  // Turns a party number into a page index and clamps it. Party 4 gives 3, an unset 0 gives -1 and
  // is raised to 0, and with ten parties a stored 12 gives 11 and is lowered to 9.
  return std::min(std::max(n - 1, 0), PartyConstants::PartyMaxCount - 1);
}

bool PartyCommonScreenRules::IsEditing() {
  auto* bg = BackgroundManager::Instance();
  // Without a background manager the answer is false, so the screens behave as if no edit were
  // open.
  return bg && bg->IsMask();
}

Ludra::PartyEditState* PartyCommonScreenRules::EditState() {
  auto* manager = LudraScreenManager::Instance();
  auto edit = manager ? manager->PartyEditManagePresenter() : nullptr;
  // The pointer is borrowed from the edit presenter's model. Callers fetch it anew for each use
  // and test it for null rather than storing it.
  return edit ? edit->Model().get() : nullptr;
}

void PartyCommonScreenRules::MoveKeepingEdit(ScreenName screen, std::function<void(ScreenPresenterBase*)> send) {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  // This value, not the one in the initialiser, is what MoveScreen receives. Disposing the screen
  // here would lose the place the player returns to after picking a unit or a piece.
  p.dispose = false;
  p.sendParam = std::move(send);
  manager->MoveScreen(screen, std::move(p));
}

std::vector<std::shared_ptr<EquipmentInfoModel>> PartyCommonScreenRules::InformationEquipList() {
  auto pieces = PlayerManager::PlayerModel().GetEquipInfoModelList();
  const auto& sort = EquipListSortServices::Sort();
  const auto settings = EquipSortModel(false, true, false, false, false, false, false, nullptr).EquipSortSettingData().Value();
  // Either a missing sort function or missing settings leads here, so the message can appear even
  // with a sort function installed. The list is still complete, only unordered.
  if (!sort || !settings) {
    Zel::Common::DebugLog::LogError("party screens: no equipment sort installed; the information pages the pieces unsorted");
    return pieces;
  }
  return sort(*settings, pieces);
}

void PartyCommonScreenRules::OpenCharacterSelect(bool disposeMove, std::optional<bool> isMulti) {
  auto send = [isMulti](ScreenPresenterBase* s) {
    // An absent isMulti leaves the select screen's mode untouched, which differs from passing
    // false.
    if (auto* select = dynamic_cast<ICharacterSelectReceiver*>(s); select && isMulti) select->SetIsMulti(*isMulti);
  };
  if (!disposeMove) {
    MoveKeepingEdit(ScreenName::CharacterSelectScreen, send);
    return;
  }
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  p.sendParam = send;
  manager->MoveScreen(ScreenName::CharacterSelectScreen, std::move(p));
}

void PartyCommonScreenRules::OpenCharacterInformation(PartySlotPresenter* slot, std::optional<bool> isMulti) {
  // The slot must not be null. Its unit and the sorted list are captured when the move is
  // requested, so later changes to the slot do not alter what the information screen is given.
  MoveKeepingEdit(ScreenName::CharacterInformationScreen,
                  [unit = slot->UnitInfoModel(), list = InformationUnitList(), isMulti](ScreenPresenterBase* s) {
                    auto* target = dynamic_cast<ICharacterInformationReceiver*>(s);
                    if (!target) return;
                    target->SetUnitInfoModel(unit, CharacterInformationTabs::TabCategory::TabStatus, list);
                    if (isMulti) target->SetIsMulti(*isMulti);
                    target->SetCharacterChangeEnabled(false);
                  });
}

void PartyCommonScreenRules::OpenEquipInformation(PartySlotPresenter* slot, std::optional<bool> isMulti) {
  auto piece = slot ? slot->EquipmentInfoModel() : nullptr;
  // A null slot and a slot without a piece both end here, before the equipment list is fetched and
  // sorted.
  if (!piece) return;
  MoveKeepingEdit(ScreenName::EquipInfoScreen, [piece, list = InformationEquipList(), isMulti](ScreenPresenterBase* s) {
    auto* target = dynamic_cast<IEquipInformationReceiver*>(s);
    if (!target) return;
    // The pointer refers to the list held inside this callback, so it is valid only as long as the
    // callback itself lives.
    target->SetPlayerEquipDataModel(piece, &list);
    if (isMulti) target->SetIsMulti(*isMulti);
    target->SetEquipChangeEnabled(false);
  });
}

void PartyCommonScreenRules::OpenEquipSelect(PartySlotPresenter* slot, bool isMulti) {
  if (auto* edit = EditState()) {
    auto unit = slot->UnitInfoModel();
    // Written before the move so that the id is in place when the select screen opens; 0 stands
    // for a slot without a unit. With no edit state the move still happens, but no unit is noted.
    edit->SelectedUnitId = unit ? unit->UnitId : 0;
  }
  MoveKeepingEdit(ScreenName::EquipSelectScreen, [isMulti](ScreenPresenterBase* s) {
    auto* select = dynamic_cast<IEquipSelectScreenOpener*>(s);
    if (!select) return;
    select->SetIsMulti(isMulti);
    // The reset comes after SetIsMulti, so it runs with the new mode already set.
    select->ResetScreen();
  });
}

void PartyCommonScreenRules::OpenEndEditPartyCheckPopup(std::function<void()> okCallBack) {
  CommonPopupUtility::CreateLudraSimplePopupS([okCallBack](Popups::LudraSimplePopup* popup) {
    popup->SetTitleText(Localization::Get(EditCheckTitleKey));
    popup->SetText(Localization::Get(EditCheckTextKey));
    popup->SetOkButtonFrameType(ButtonFrameType::Positive);
    popup->SetOkButton(
        [okCallBack] {
          // Ending the edit first means the callback runs with the edit already dropped. Only OK
          // is given a handler here, so dismissing the question another way leaves the edit as it
          // was.
          PartyEditSwapModel::EndEditParty();
          if (okCallBack) okCallBack();
        },
        Localization::Get(DecisionKey));
  })->Open();
}

void PartyCommonScreenRules::OpenInputErrorPopup() {
  CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* popup) {
    popup->SetTitleText(Localization::Get(InputErrorTitleKey));
    popup->SetText(Localization::Get(InputErrorTextKey));
    popup->SetOkButtonFrameType(ButtonFrameType::Positive);
    // The null handler is deliberate: the popup only informs, and OK has nothing further to run.
    popup->SetOkButton(nullptr, Localization::Get(ConfirmKey));
  })->Open();
}

void PartyCommonScreenRules::OpenAutoEditPopup(const PartyInfo& party, std::function<void()> done) {
  // The popup is answered later, when the caller's reference may no longer be valid, so the
  // lambdas carry their own copy. It also fixes which party gets filled, whatever page is on show
  // by then.
  PartyInfo copy = party;
  CommonPopupUtility::CreateLudraSimplePopupS([copy, done](Popups::LudraSimplePopup* popup) {
    // During this tutorial step the guide advances once while the popup is being set up, and the
    // close button is hidden to steer the player to OK.
    if (TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep()) {
      TutorialStateHelper::GuideNext();
      popup->SetCloseButtonActive(false);
    }
    popup->SetTitleText(Localization::Get(AutoEditTitleKey));
    popup->SetText(Localization::Get(AutoEditTextKey));
    popup->SetOkButtonFrameType(ButtonFrameType::Positive);
    popup->SetOkButton(
        [copy, done] {
          // The step is tested again at the click, since the guide has already advanced once after
          // the popup was created.
          if (TutorialStateHelper::IsTutorialPlayingAndPartyUpdateStep()) TutorialStateHelper::GuideNext();
          PartyEditSwapModel::AutoEdit(copy, done);
        },
        Localization::Get(ConfirmKey));
  })->Open();
}

engine::Steps PartyCommonScreenRules::UpdatePartyEnumerator(std::function<void()> onSaved) {
  auto* edit = EditState();
  // With nothing under edit the coroutine logs and ends without sending, and onSaved is not
  // called.
  if (!edit || !edit->EditingPartyInfo().Value()) {
    Zel::Common::DebugLog::LogError("party save without a party under edit");
    co_return;
  }
  // The request gets its own copy, so moving it away below leaves the working copy in the edit
  // state intact. Only one branch of the conditional runs, so the copy is moved from once.
  PartyInfo party = *edit->EditingPartyInfo().Value();
  auto callback = [onSaved](bool) {
    if (onSaved) onSaved();
  };
  engine::Steps send = TutorialStateHelper::IsTutorialPlaying()
                           ? PartyApiClient::RequestTutorialPartyUpdateEnumerator(std::move(party), callback)
                           : PartyApiClient::RequestPartyUpdateEnumerator(std::move(party), callback);
  co_yield send;
}

void PartyCommonScreenRules::OpenPartyNamePopup(int32_t partyNo, const std::string& shownName, engine::MonoBehaviour* host,
                                                std::function<void(const std::string&)> accepted) {
  // The name check is started on the host rather than on the popup, because the popup closes as
  // soon as its listener returns. If the host is gone by then, the name is dropped without a
  // request.
  engine::Ref<engine::MonoBehaviour> hostRef(host);
  auto* popup = LudraPopupManager::CreateOncePopup<InputPartyNamePopup>(
      InputPartyNamePopup::PrefabPath, [shownName](InputPartyNamePopup* p) { p->SetInputFieldText(shownName); });
  if (!popup) return;
  engine::Ref<InputPartyNamePopup> popupRef(popup);
  popup->OnDecisionButtonClickedListener = [popupRef, hostRef, partyNo, accepted] {
    if (!popupRef) return;
    std::string text = popupRef->GetInputFieldText();
    if (text.empty()) {
      OpenInputErrorPopup();
      return;
    }
    if (!hostRef) return;
    hostRef->StartCoroutine(
        PartyApiClient::RequestPartyCheckNameEnumerator(partyNo, text, [text, accepted](const ResponsePartyCheckName& response) {
          // The check answers the name with what it does not accept replaced.
          if (response.PartyName.value_or("") != text) {
            // A reply without a name is treated as empty and, since the text is not empty here,
            // counts as a refusal. For example, "Team A" answered as "Team *" is refused, and only
            // an identical "Team A" reaches `accepted`.
            OpenInputErrorPopup();
            return;
          }
          if (accepted) accepted(text);
        }));
  };
  popup->Open();
}

std::string PartyCommonScreenRules::SeeLineOf(const PartySlideContentsData& page, bool editing) {
  // A placeholder page has no model and yields an empty string.
  if (!page.PartyInfoModel) return {};
  std::string line =
      "see: party " + std::to_string(page.PartyInfoModel->PartyNo()) + " \"" + page.PartyInfoModel->PartyName() + "\"";
  const auto& slots = page.PartyInfoModel->PartySlotInfoList();
  // Walks the fixed number of slots, not the list's length, so a short list is padded with
  // "empty". A party 3 named "Team" whose first slot holds unit 101 at level 5 starts as: see:
  // party 3 "Team" | 101 Lv5 | empty.
  for (int32_t i = 0; i < PartyConstants::PartyUnitMaxCount; ++i) {
    PartySlotInfo info;
    info.UnitId = 0;
    if (i < static_cast<int32_t>(slots.size())) info = slots[static_cast<size_t>(i)];
    PartySlotInfoModel model(info, i);
    const auto& unit = model.UnitInfoModel();
    line += " | ";
    line += unit && unit->UnitId != 0 ? std::to_string(unit->UnitId) + " Lv" + std::to_string(unit->Level) : std::string("empty");
  }
  line += editing ? " | editing" : " | saved";
  return line;
}

void PartyCommonScreenRules::PrintSeeLine(const PartySlideContentsData* page, bool editing) {
  // Testing the sink first avoids building slot models for a line nobody would receive.
  if (!SeeLine::Sink() || !page) return;
  SeeLine::Print(SeeLineOf(*page, editing));
}

}  // namespace Ludra
