/*
 * Connects the sort tab's widgets to a sort model and to the sort menu popup. Initialize builds
 * the model and subscribes to it; from then on a button press or a decided menu changes only the
 * model, and the delivery that follows saves the setting, redraws the view and calls the screen's
 * listener, in that order. The tab presenter serves equipment or characters according to its kind,
 * while the character presenter follows the same path with a view that shows just the direction.
 * The subscriptions capture the presenter itself, so they are disposed before a new one is made
 * and on destruction.
 */
#include "client/screens/common/sort/sort_menu_tab.h"

#include "client/core/log/localization.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/sort/sort_menu_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// Setting a count also shows the info area, so a caller that wants the area hidden has to hide it
// after the last update.
void SortMenuTabView::UpdateCurrentPossessionText(const std::string& text) {
  SetActiveHavingInfo(true);
  if (_currentPossessionText) _currentPossessionText->SetText(text);
}

void SortMenuTabView::UpdateMaxPossessionText(const std::string& text) {
  SetActiveHavingInfo(true);
  if (_maxPossessionText) _maxPossessionText->SetText(text);
}

void SortMenuTabView::SetActiveSortOrderBgImage(bool active) {
  if (_sortOrderBgImage) _sortOrderBgImage->gameObject()->SetActive(active);
}

void SortMenuTabView::SetActiveHavingInfo(bool active) {
  if (_objInfoArea) _objInfoArea->SetActive(active);
}

void SortMenuTabView::ChangeSortOrderImage(bool isAscending) {
  if (_sortOrderImage) _sortOrderImage->SetSpriteName(isAscending ? SortTabSprites::SortUp : SortTabSprites::SortDown);
}

// The name is looked up and stored for the luck sort too, although its text object is hidden then;
// ShownSortName therefore matches the current sort in either case.
void SortMenuTabView::SetCurrentSort(SortType sortType) {
  SetActiveSortOrderIcon(sortType == SortType::Luck);
  if (_sortOrderIcon) _sortOrderIcon->SetSpriteName(SortTabSprites::LuckIcon);
  shownSortName_ = Localization::Get(std::string(SortTabSprites::SortNameKeyPrefix) + SortTypes::Name(sortType));
  if (_sortOrderText) _sortOrderText->SetText(shownSortName_);
}

// Icon and name share one place on the button, so exactly one of the two is switched on.
void SortMenuTabView::SetActiveSortOrderIcon(bool isActive) {
  if (_sortOrderIcon) _sortOrderIcon->gameObject()->SetActive(isActive);
  if (_sortOrderText) _sortOrderText->gameObject()->SetActive(!isActive);
}

// Any kind other than Equip, None included, gets a character model, which takes no account of the
// locked, reinforce, sell and priority map arguments. The model of the other kind is left in place
// from an earlier run; _sortKind decides which one the buttons use.
void SortMenuTabPresenter::Initialize(SortKind sortKind, bool isPartyEditedCheck, bool isAsCendingPartyEdited,
                                      bool isPartyEditing, bool isLockedEquipLowPriority,
                                      bool isReinforceMaterialedEquipLowPriority, bool isSellMaterialedEquipLowPriority,
                                      bool isLimitBreakMaxLevelMaxLowPriority,
                                      std::shared_ptr<PriorityEquipIdMap> priorityEquipIdDictionary) {
  _sortKind = sortKind;
  // The equipment model is thus handed an empty map rather than a null pointer when the caller has
  // no priorities.
  if (!priorityEquipIdDictionary) priorityEquipIdDictionary = std::make_shared<PriorityEquipIdMap>();
  // Without this the previous model could still deliver to this presenter, and its old settings
  // would be saved and drawn over those of the new one.
  if (_modelDisposable) {
    _modelDisposable.Dispose();
    _modelDisposable = {};
  }
  if (sortKind == SortKind::Equip) {
    modelEquip_ =
        std::make_shared<EquipSortModel>(isPartyEditedCheck, isAsCendingPartyEdited, isPartyEditing, isLockedEquipLowPriority,
                                         isReinforceMaterialedEquipLowPriority, isSellMaterialedEquipLowPriority,
                                         isLimitBreakMaxLevelMaxLowPriority, std::move(priorityEquipIdDictionary));
    // The current settings are delivered during this call, so a screen that wants the first
    // delivery must set its listener before Initialize.
    _modelDisposable = modelEquip_->EquipSortSettingData().Subscribe([this](const std::shared_ptr<SortSetting>& s) {
      if (s) OnSortSettingDataChanged(*s);
    });
  } else {
    modelChara_ = std::make_shared<CharacterSortModel>(isPartyEditedCheck, isAsCendingPartyEdited, isPartyEditing,
                                                       isLimitBreakMaxLevelMaxLowPriority);
    _modelDisposable = modelChara_->CharacterSortSettingData().Subscribe([this](const std::shared_ptr<CharacterSortSettings>& s) {
      if (s) OnSortSettingDataChanged(*s);
    });
  }
  // The listeners look up the kind and the model on each press, so they stay right after a later
  // run with another kind. The view must be set before the first run, because the flag below stops
  // later wiring.
  if (!_isInitialized && _view) {
    if (_view->SortButton) _view->SortButton->AddClickListener([this] { OnSortButtonClicked(); });
    if (_view->SortOrderChangeButton)
      _view->SortOrderChangeButton->AddClickListener([this] { OnSortOrderChangeButtonClicked(); });
  }
  _isInitialized = true;
}

// The subscription's callback holds a plain pointer to this presenter, so it must end before the
// object does.
void SortMenuTabPresenter::OnDestroy() {
  if (_modelDisposable) _modelDisposable.Dispose();
}

void SortMenuTabPresenter::SetInfoListCount(const std::string& currentCount, const std::string& maxCount, bool isBackgrond) {
  if (!_view) return;
  _view->SetActiveHavingInfo(true);
  _view->UpdateCurrentPossessionText(currentCount);
  _view->UpdateMaxPossessionText(maxCount);
  _view->SetActiveSortOrderBgImage(isBackgrond);
}

void SortMenuTabPresenter::SetActiveHavingInfo(bool isActive) {
  if (_view) _view->SetActiveHavingInfo(isActive);
}

// Only the model is touched; the arrow image changes when the model delivers the new setting.
// Before Initialize there is no model and the press does nothing.
void SortMenuTabPresenter::OnSortOrderChangeButtonClicked() {
  if (_sortKind == SortKind::Equip) {
    if (modelEquip_) modelEquip_->ToggleSortOrder();
  } else if (modelChara_) {
    modelChara_->ToggleSortOrder();
  }
}

// Saving comes first, so the screen's listener already finds the new setting in the local save.
// Without a view the setting is still saved and passed on.
void SortMenuTabPresenter::OnSortSettingDataChanged(const SortSetting& settings) {
  EquipSortModel::SaveIfChanged(settings);
  if (_view) {
    _view->ChangeSortOrderImage(settings.IsAscending());
    _view->SetCurrentSort(settings.SortType());
  }
  if (OnEquipSortSettingDataChangedListener) OnEquipSortSettingDataChangedListener(settings);
}

void SortMenuTabPresenter::OnSortSettingDataChanged(const CharacterSortSettings& settings) {
  CharacterSortModel::SaveIfChanged(settings);
  if (_view) {
    _view->ChangeSortOrderImage(settings.IsAscending());
    _view->SetCurrentSort(settings.SortType());
  }
  if (OnCharacterSortSettingDataChangedListener) OnCharacterSortSettingDataChangedListener(settings);
}

namespace {
// The character menu on the notifier's current settings; deciding hands the pick to it.
Popups::SortMenuBasePopup* OpenCharacterMenu(std::shared_ptr<CharacterSortModel> model, bool isOverride) {
  if (!model) return nullptr;
  // The setup callback can run after this function has returned, so it holds the model and the
  // flag by value. The shared pointer also keeps the model alive for as long as the popup's decide
  // callback exists.
  auto* popup = LudraPopupManager::CreateOncePopup<Popups::CharacterSortMenuPopup>(
      Popups::CharacterSortMenuPopup::PrefabPath, [model, isOverride](Popups::CharacterSortMenuPopup* p) {
        p->SetIsOverridePopup(isOverride);
        // Both the setting and its filter list are dereferenced unchecked, so the model must hold
        // a setting with a list by the time the popup is set up.
        const auto& current = model->CharacterSortSettingData().Value();
        p->Initialize(current->SortType(), *current->CurrentFilterAttributeList());
        // The decide callback is stored in the popup it refers to, so it keeps an engine
        // reference, which turns null when the popup is destroyed, and tests it before reading the
        // choice.
        engine::Ref<Popups::CharacterSortMenuPopup> self = p;
        p->OnDecideButtonClickedListtener = [model, self] {
          if (self) model->SetSortTypeAndAttributeList(self->GetSortType(), self->GetFilterAttributeList());
        };
      });
  if (popup) popup->Open();
  return popup;
}
}  // namespace

// Returns null when the kind's model has not been built or no popup was created.
Popups::SortMenuBasePopup* SortMenuTabPresenter::OnSortButtonClicked() {
  if (_sortKind != SortKind::Equip) return OpenCharacterMenu(modelChara_, _isOverridePopup);
  // Captured in place of this, the copy lets the popup finish its work even if the tab is
  // destroyed while the menu is open.
  std::shared_ptr<EquipSortModel> model = modelEquip_;
  if (!model) return nullptr;
  const bool isOverride = _isOverridePopup;
  auto* popup = LudraPopupManager::CreateOncePopup<Popups::EquipSortMenuPopup>(
      Popups::EquipSortMenuPopup::PrefabPath, [model, isOverride](Popups::EquipSortMenuPopup* p) {
        p->SetIsOverridePopup(isOverride);
        const auto& current = model->EquipSortSettingData().Value();
        p->Initialize(current->SortType(), *current->CurrentFilterAttributeList());
        // Evaluated when the popup is set up, so the screen current at that moment decides whether
        // the two extra sorts appear.
        p->SetActiveReinforceAndSellSortButton(CheckDisableRestrictionPage());
        engine::Ref<Popups::EquipSortMenuPopup> self = p;
        p->OnDecideButtonClickedListtener = [model, self] {
          if (self) model->SetSortType(self->GetSortType(), self->GetFilterAttributeList());
        };
      });
  if (popup) popup->Open();
  return popup;
}

// True means that the reinforce and sell sorts are allowed, the reverse of what the name suggests;
// a screen not listed here hides them.
bool SortMenuTabPresenter::IsRestrictionPage(ScreenName screen) {
  switch (screen) {
    case ScreenName::EquipRebirthScreen:
    case ScreenName::EquipReinforceScreen:
    case ScreenName::EquipListScreen:
    case ScreenName::EquipSellScreen:
    case ScreenName::EquipSelectScreen: return true;
    default: return false;
  }
}

// Without a screen manager the answer is false, so the two sorts stay hidden, and Instance is not
// called.
bool SortMenuTabPresenter::CheckDisableRestrictionPage() {
  if (!LudraTransitionScreenManager::Exist()) return false;
  return IsRestrictionPage(LudraTransitionScreenManager::Instance()->CurrentScreenName());
}

Popups::SortMenuBasePopup* CharacterSortPresenter::OnSortButtonClicked() { return OpenCharacterMenu(model_, false); }

void CharacterSortView::ChangeSortOrderImage(bool isAscending) {
  if (_sortOrderImage) _sortOrderImage->SetSpriteName(isAscending ? SortTabSprites::SortUp : SortTabSprites::SortDown);
}

// Unlike the tab presenter, this one wires its buttons on each run, so a view that is set later is
// picked up by the next call. Without a view, settings are still saved and passed to the listener.
void CharacterSortPresenter::Initialize(bool isPartyEditedCheck, bool isAsCendingPartyEdited, bool isPartyEditing,
                                        bool isLimitBreakMaxLevelMaxLowPriority) {
  if (subscription_) subscription_.Dispose();
  model_ = std::make_shared<CharacterSortModel>(isPartyEditedCheck, isAsCendingPartyEdited, isPartyEditing,
                                                isLimitBreakMaxLevelMaxLowPriority);
  subscription_ = model_->CharacterSortSettingData().Subscribe([this](const std::shared_ptr<CharacterSortSettings>& s) {
    if (!s) return;
    CharacterSortModel::SaveIfChanged(*s);
    if (_view) _view->ChangeSortOrderImage(s->IsAscending());
    if (OnCharacterSortSettingDataChangedListener) OnCharacterSortSettingDataChangedListener(*s);
  });
  if (!_view) return;
  if (_view->SortButton) {
    _view->SortButton->RemoveClickListener(sortToken_);
    sortToken_ = _view->SortButton->AddClickListener([this] { OnSortButtonClicked(); });
  }
  if (_view->SortOrderChangeButton) {
    // If the old listener stayed, a press after a second Initialize would toggle twice, from
    // descending to ascending and back, and appear to do nothing.
    _view->SortOrderChangeButton->RemoveClickListener(orderToken_);
    orderToken_ = _view->SortOrderChangeButton->AddClickListener([this] {
      if (model_) model_->ToggleSortOrder();
    });
  }
}

void CharacterSortPresenter::OnDestroy() {
  if (subscription_) subscription_.Dispose();
}

// Must run before a screen asks for the tab by its path; the callback then builds the object tree
// and returns its root.
void RegisterSortMenuTabTemplate() {
  engine::Templates::Register(SortMenuTabPresenter::PrefabPath, [] {
    using namespace PopupLayout;
    engine::GameObject* root = MakeRect(SortMenuTabPresenter::PrefabPath, nullptr, {0, 0}, {520, 90});
    auto* view = root->AddComponent<SortMenuTabView>();
    auto tint = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) {
      engine::GameObject* g = MakeRect(name, root->transform(), pos, size);
      g->AddComponent<engine::Image>();
      return g->AddComponent<LudraColorTintButton>();
    };
    // Taking positions as centres, the sort button spans -210 to 90 and the direction button 120
    // to 240, both inside the root's -260 to 260. The info area further down spans -460 to -260,
    // so it sits outside the root's left edge.
    view->SortButton = tint("SortButton", {-60, 0}, {300, 80});
    view->SortOrderChangeButton = tint("SortOrderChangeButton", {180, 0}, {120, 80});
    view->_sortOrderText =
        MakeRect("SortOrderText", view->SortButton->transform(), {0, 0}, {280, 60})->AddComponent<LudraTextMeshProText>();
    // It overlaps the name at the button's centre on purpose: SetActiveSortOrderIcon shows one and
    // hides the other.
    view->_sortOrderIcon =
        MakeRect("SortOrderIcon", view->SortButton->transform(), {0, 0}, {60, 60})->AddComponent<LudraImageCustom>();
    view->_sortOrderImage =
        MakeRect("SortOrderImage", view->SortOrderChangeButton->transform(), {0, 0}, {60, 60})->AddComponent<LudraImageCustom>();
    view->_sortOrderBgImage =
        MakeRect("SortOrderBgImage", root->transform(), {0, 0}, {520, 90})->AddComponent<LudraImageCustom>();
    // The background lies behind the buttons: drawn over them it took every tap meant for them.
    view->_sortOrderBgImage->transform()->SetAsFirstSibling();
    engine::GameObject* info = MakeRect("InfoArea", root->transform(), {-360, 0}, {200, 80});
    view->_objInfoArea = info;
    view->_currentPossessionText =
        MakeRect("CurrentPossessionText", info->transform(), {-50, 0}, {100, 60})->AddComponent<LudraTextMeshProText>();
    view->_maxPossessionText =
        MakeRect("MaxPossessionText", info->transform(), {50, 0}, {100, 60})->AddComponent<LudraTextMeshProText>();
    // Hidden until a screen supplies counts, so lists without them show no empty area.
    info->SetActive(false);
    // The view is linked here so that Initialize finds it and can wire the buttons on its first
    // run.
    root->AddComponent<SortMenuTabPresenter>()->_view = view;
    return root;
  });
}

}  // namespace Ludra
