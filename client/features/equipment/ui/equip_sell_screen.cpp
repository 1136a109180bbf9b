/*
 * Runs the sale of equipment, either of pieces picked by tapping icons or of a recommended set
 * shown in a popup. The director holds the pick and the model holds its gold total; the presenter
 * subscribes to that total and repaints the sell bar when it changes. Both ways of selling end in
 * Sell, which lets one request run at a time and, on success, empties the pick and rebuilds the
 * list. Popup and screen are built in code by the templates registered at the end.
 */
#include "client/features/equipment/ui/equip_sell_screen.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/features/equipment/equip_utility.h"
#include "client/protocol/clients/equipment_api.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
// Both helpers skip a missing widget, so callers can pass the raw pointer of an unset reference.
void EquipSellSetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void EquipSellSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
}  // namespace

// ---- the recommended sale ----

void EquipSellRecommendedSellScrollView::Activate(const std::vector<EquipSellRecommendedSellCellData>& rows) {
  // Rows of an earlier call are destroyed first, so a second call replaces the list instead of
  // adding to it. An empty input leaves no rows.
  for (auto& r : rows_)
    if (r) engine::Object::Destroy(r->gameObject());
  rows_.clear();
  // Without a Content the rows hang directly under this component's own transform.
  engine::Transform* parent = Content ? Content.get() : transform();
  float y = 0;
  for (const auto& row : rows) {
    auto* text = PopupLayout::MakeRect("Row", parent, {0, y}, {500, 40})->AddComponent<engine::Text>();
    text->SetText(RowText(row));
    rows_.emplace_back(text);
    // Rows are 40 high and placed 44 apart, which leaves a gap of 4: the first three sit at 0, -44
    // and -88.
    y -= 44;
  }
}

// Rows whose object is gone are skipped, so the result can be shorter than what Activate was
// given.
std::vector<std::string> EquipSellRecommendedSellScrollView::RowTexts() const {
  std::vector<std::string> out;
  for (const auto& r : rows_)
    if (r) out.push_back(r->text());
  return out;
}

std::string EquipSellRecommendedSellScrollView::RowText(const EquipSellRecommendedSellCellData& row) {
  // With no "Counter" text the bare number is used: a piece named Sword with a count of 3 reads
  // "Sword 3".
  const std::string count =
      Localization::Get("Counter").empty() ? std::to_string(row.Count) : Localization::Format("Counter", row.Count);
  return row.EquipName + " " + count;
}

// The loop takes the addresses of the fields so that the map changes the references themselves,
// not copies. A new reference field has to be added here to be remapped on cloning.
void EquipSellRecommendedSellPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(sellButton);
  map.Remap(cancelButton);
  for (auto* r : {&cancelButtonText, &confirmText, &notFoundText, &notSelectText, &sellGoldText}) map.Remap(*r);
  map.Remap(sellGoldRoot);
  map.Remap(scrollView);
}

void EquipSellRecommendedSellPopup::Initialize() {
  engine::Ref<EquipSellRecommendedSellPopup> self(this);
  if (cancelButton)
    cancelButton->AddClickListener([self] {
      if (self) self->Close();
    });
  if (sellButton)
    sellButton->AddClickListener([self] {
      // The listener is looked up at the click, not when the button is bound, so it may be
      // assigned after Initialize, as OnRecommendedButtonClicked does.
      if (self) Zel::Common::SafeCall(self->OnSellButtonClickedListener);
    });
}

// One flag switches the popup between two states: with candidates the confirm lines, the sell
// button and the gold show; without them only the not-found line does. The scroll view is filled
// in both cases, so an empty list also clears old rows.
void EquipSellRecommendedSellPopup::Setup(const std::vector<std::shared_ptr<EquipmentInfoModel>>& candidates) {
  const bool any = !candidates.empty();
  EquipSellSetActive(notFoundText.get(), !any);
  EquipSellSetActive(confirmText.get(), any);
  EquipSellSetActive(sellButton.get(), any);
  EquipSellSetActive(notSelectText.get(), any);
  if (sellGoldRoot) sellGoldRoot->SetActive(any);
  if (scrollView)
    scrollView->Activate(EquipSellRecommendedSellCellData::CreateEquipSellRecommendedSellScrollViewCellData(candidates));
  if (!any) {
    EquipSellSetText(cancelButtonText.get(), Localization::Get("ReturnText"));
    return;
  }
  // Summed in 64 bits; prices of 300 and 450 give 750.
  int64_t total = 0;
  for (const auto& c : candidates) total += c->Price();
  EquipSellSetText(sellGoldText.get(), Zel::Common::StringUtility::Get3digitSeparatorString(total));
}

// ---- the view ----

void EquipSellScreenView::RemapReferences(const engine::CloneMap& map) {
  EquipIconListScreenViewBase::RemapReferences(map);
  for (auto* r : {&sellGoldText, &selectText, &currentPossessionText, &maxPossessionText, &titleText}) map.Remap(*r);
  map.Remap(SellButton);
  map.Remap(RecommendedSellButton);
  map.Remap(sellButtonImage);
}

// A base padding of 40 would become 140.
float EquipSellScreenView::ScrollViewPaddingAtEnd() const { return EquipIconListScreenViewBase::ScrollViewPaddingAtEnd() + 100; }

// The button starts disabled and stays so until a gold total or a list update finds something to
// sell.
void EquipSellScreenView::Initialize() {
  SetSellButtonActive(false);
  EquipSellSetText(titleText.get(), Localization::Get(TitleKey));
}

void EquipSellScreenView::SetSellButtonActive(bool active) {
  // The state is kept apart from the widgets, so IsSellButtonActive answers even where the button
  // is missing.
  sellActive_ = active;
  if (SellButton) SellButton->SetInteractable(active);
  if (sellButtonImage)
    sellButtonImage->SetSpriteName(active ? SpriteNameUtility::GetPositiveButtonSpriteName()
                                          : SpriteNameUtility::GetNormalButtonSpriteName());
}

void EquipSellScreenView::ShowSell(int32_t gold, int32_t count) {
  EquipSellSetText(sellGoldText.get(), Zel::Common::StringUtility::Get3digitSeparatorString(gold));
  EquipSellSetText(selectText.get(), std::to_string(count));
}

void EquipSellScreenView::SetPossession(int32_t current, int32_t max) {
  EquipSellSetText(currentPossessionText.get(), std::to_string(current));
  EquipSellSetText(maxPossessionText.get(), std::to_string(max));
}

// ---- the presenter ----

engine::Steps EquipSellScreenPresenter::OnInitialize() {
  // The base steps are held in a local and finish before the screen's own widgets and director are
  // set up.
  engine::Steps base = EquipIconListScreenPresenterBase::OnInitialize();
  co_yield base;
  if (auto* v = SellView()) v->Initialize();
  // The director is added once and reused if initialization runs again; the Initialize that
  // follows empties its pick.
  if (!director_) director_ = gameObject()->AddComponent<EquipSellDirector>();
  director_->Initialize();
  if (auto* m = GoldModel()) {
    engine::Ref<EquipSellScreenPresenter> self(this);
    // The callback tests its reference to the presenter, so a change arriving after the presenter
    // is gone does nothing.
    goldDisposable_ = m->SellGold().Subscribe([self](const int32_t& gold) {
      if (self) self->OnSellGoldChanged(gold);
    });
  }
}

engine::Steps EquipSellScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = EquipIconListScreenPresenterBase::OnPrepareInEnumerator();
  co_yield base;
  // Pieces worn in the first party and protected pieces go last.
  if (auto* tab = SortMenuTab()) {
    tab->Initialize(SortKind::Equip, true, true, false, true, false, false, false);
    tab->SetActiveHavingInfo(false);
  }
  // The total is taken afresh from the director's pick, because SetEquipSelectSaveData and
  // ResetScreen change the pick without touching the model.
  if (auto* m = GoldModel(); m && director_) m->SetSellGold(director_->TotalPrice());
}

void EquipSellScreenPresenter::SetEvent() {
  EquipIconListScreenPresenterBase::SetEvent();
  RemoveButtonEvents();  // one binding per button, however often the screen prepares
  auto* v = SellView();
  if (!v) return;
  engine::Ref<EquipSellScreenPresenter> self(this);
  if (v->SellButton)
    sellToken_ = v->SellButton->AddClickListener([self] {
      if (self) self->OnSellButtonClicked();
    });
  if (v->RecommendedSellButton)
    recommendedToken_ = v->RecommendedSellButton->AddClickListener([self] {
      if (self) self->OnRecommendedButtonClicked();
    });
}

void EquipSellScreenPresenter::RemoveEvent() {
  EquipIconListScreenPresenterBase::RemoveEvent();
  RemoveButtonEvents();
}

// A token of 0 means nothing is bound, so calling this twice, or before SetEvent, does no harm.
// Both tokens are cleared even when the view is missing.
void EquipSellScreenPresenter::RemoveButtonEvents() {
  auto* v = SellView();
  if (v && v->SellButton && sellToken_) v->SellButton->RemoveClickListener(sellToken_);
  if (v && v->RecommendedSellButton && recommendedToken_) v->RecommendedSellButton->RemoveClickListener(recommendedToken_);
  sellToken_ = recommendedToken_ = 0;
}

// The setting is stored first because Sell reads it back to rebuild the list after a sale. The
// director is given the cells only after the base call, so that it works with the new ones.
void EquipSellScreenPresenter::OnEquipSortSettingDataChanged(const SortSetting& setting) {
  if (auto* m = GoldModel()) m->CurrentSortSettings = setting;
  EquipIconListScreenPresenterBase::OnEquipSortSettingDataChanged(setting);  // padding, then the list
  if (director_) director_->UpdateDataList(cells_);
  const auto& player = PlayerManager::PlayerModel();
  if (auto* v = SellView()) {
    // The first number counts every piece the player owns, not just those the list shows.
    v->SetPossession(static_cast<int32_t>(player.GetEquipInfoModelList().size()), player.EquipmentLimit());
    v->SetSellButtonActive(director_ && !director_->SellDataList().empty());
  }
}

// Cells carry no pick of their own from one list to the next. The mark is set again from the
// director by unique id, so a pick survives a new sort or filter. Before the director exists, no
// cell is marked.
void EquipSellScreenPresenter::PrepareCells(std::vector<std::shared_ptr<EquipIconCellData>>& cells) {
  const auto worn = EquipUtility::GetPartyUnitEquipmentList();
  for (auto& c : cells) {
    const std::string& id = c->PlayerEquipDataModel->UniqueEquipId();
    c->SetIsEdit(std::find(worn.begin(), worn.end(), id) != worn.end());
    c->SetSellTarget(director_ && director_->CheckSelectedEquip(id));
  }
}

void EquipSellScreenPresenter::OnEquipIconClicked(EquipListIconScrollViewCell* cell) {
  auto* m = GoldModel();
  // Taps are ignored while a request runs, so the pick cannot change between sending it and
  // clearing it.
  if (!cell || !cell->Data() || !m || !director_ || selling_) return;
  // When the director turns the tap down, the frame stays as it was. Otherwise only this one icon
  // is repainted, without rebuilding the list.
  if (!director_->OnEquipIconClicked(cell->Data(), *m)) return;
  if (cell->EquipIcon_) cell->EquipIcon_->SetSelectFrame(cell->Data()->IsSelectFrame());
}

void EquipSellScreenPresenter::OnEquipIconLongPressed(EquipListIconScrollViewCell* cell) {
  if (!cell || !cell->Data() || !director_) return;
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  MoveScreenOptions<> p{.dispose = true};
  p.dispose = false;
  // Piece, shown models and pick are copied into the closure, so later changes here do not reach
  // the next screen. The address of `shown` points at the closure's own copy and is valid only as
  // long as the closure lives.
  p.sendParam = [piece = cell->Data()->PlayerEquipDataModel, shown = ShownModels(),
                 pick = director_->SellDataList()](ScreenPresenterBase* s) {
    auto* target = dynamic_cast<IEquipInformationReceiver*>(s);
    if (!target) return;
    target->SetPlayerEquipDataModel(piece, &shown);
    target->SetBackScreenSelectSaveData(pick);
  };
  manager->MoveScreen(ScreenName::EquipInfoScreen, std::move(p));
}

void EquipSellScreenPresenter::ResetScreen() {
  if (director_) director_->Initialize();
}

// The map is taken by value, so dropping the protected pieces leaves the caller's copy alone. They
// must go before the director takes the pick over, or they would be offered for sale again.
void EquipSellScreenPresenter::SetEquipSelectSaveData(EquipSellPickMap data) {
  if (!director_) return;
  EquipUtility::RemoveLocklEquipDataList(data);
  director_->Initialize(&data);
}

void EquipSellScreenPresenter::ReceiveEquipSelectSaveData(const std::any& data, bool /*isMulti*/) {
  // The pointer form of any_cast gives null for an empty value or another type, and such data is
  // ignored without an exception.
  if (const auto* pick = std::any_cast<EquipSellPickMap>(&data)) SetEquipSelectSaveData(*pick);
}

void EquipSellScreenPresenter::OnSellGoldChanged(int32_t gold) {
  auto* v = SellView();
  if (!v) return;
  // The count is read from the director at the moment the gold changes, so the pick has to be up
  // to date before the total is set.
  v->ShowSell(gold, director_ ? static_cast<int32_t>(director_->SellDataList().size()) : 0);
  v->SetSellButtonActive(gold > 0);
}

void EquipSellScreenPresenter::OnSellButtonClicked() {
  if (!director_ || director_->SellDataList().empty() || selling_) return;
  std::vector<std::string> ids;
  // The ids are fixed when the popup opens; what is confirmed is the pick described in its text,
  // whatever the director holds by then.
  for (const auto& [id, cell] : director_->SellDataList()) ids.push_back(id);
  const std::string body = director_->ConfirmationText();
  engine::Ref<EquipSellScreenPresenter> self(this);
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) {
    Zel::Common::DebugLog::LogError("EquipSellScreen: no confirmation popup template");
    return;
  }
  popup->SetTitleText(Localization::Get("EquipSellConfirmationTitle"));
  popup->SetText(body);
  popup->SetOkButton(
      [self, ids] {
        if (self) self->Sell(ids, nullptr);
      },
      Localization::Get("Decision"));
  popup->Open();
}

void EquipSellScreenPresenter::OnRecommendedButtonClicked() {
  if (selling_) return;
  engine::Ref<EquipSellScreenPresenter> self(this);
  auto* popup = LudraPopupManager::CreateOncePopup<EquipSellRecommendedSellPopup>(
      EquipSellRecommendedSellPopup::PrefabPath, [self](EquipSellRecommendedSellPopup* p) {
        if (!p) return;
        // Rows, total and ids come from the same candidate list, so what is sold matches what the
        // popup shows.
        const auto candidates = EquipSellRecommendedSellCellData::Candidates();
        p->Initialize();
        p->Setup(candidates);
        std::vector<std::string> ids;
        for (const auto& c : candidates) ids.push_back(c->UniqueEquipId());
        engine::Ref<EquipSellRecommendedSellPopup> popupRef(p);
        // The popup closes only through the `sold` callback. After a failed request it stays open
        // and the sale can be tried again.
        p->OnSellButtonClickedListener = [self, ids, popupRef] {
          if (self)
            self->Sell(ids, [popupRef] {
              if (popupRef) popupRef->Close();
            });
        };
      });
  if (popup)
    popup->Open();
  else
    Zel::Common::DebugLog::LogError("EquipSellScreen: no recommended sale popup template");
}

void EquipSellScreenPresenter::Sell(std::vector<std::string> ids, std::function<void()> sold) {
  // Refuses an empty list and a second sale while one is running; in both cases `sold` is never
  // called.
  if (ids.empty() || selling_) return;
  selling_ = true;
  engine::Ref<EquipSellScreenPresenter> self(this);
  const int64_t moneyBefore = PlayerManager::PlayerModel().Money();
  // Taken before the ids are moved into the coroutine, since the log line needs the count
  // afterwards.
  const size_t count = ids.size();
  // The lambda captures nothing and gets its values as parameters. Parameters are copied into the
  // coroutine's frame, while captures would live in the temporary lambda and be gone once it
  // resumes.
  StartCoroutine([](engine::Ref<EquipSellScreenPresenter> self, std::vector<std::string> ids, std::function<void()> sold,
                    int64_t moneyBefore, size_t count) -> engine::Steps {
    bool ok = false;
    engine::Steps request = EquipmentApi::RequestEquipmentSellEnumerator(std::move(ids), [&ok](bool success) { ok = success; });
    co_yield request;
    // The presenter may have been destroyed while the request ran, so it is tested before any
    // member is used.
    if (!self) co_return;
    // Released before the result is looked at, so a failed sale does not leave the screen locked.
    self->selling_ = false;
    if (!ok) co_return;  // the transport reported it; pick, total and list stay
    // The gold earned is the difference in the player's money: 1000 before and 1750 after prints
    // 750.
    SeeLine::Print("see: equipment sold " + std::to_string(count) + " for " +
                   std::to_string(PlayerManager::PlayerModel().Money() - moneyBefore));
    self->ClearSell();
    // Passing the stored setting back in rebuilds the list, the possession count and the button in
    // the same sort order. Without a stored setting the list is left alone.
    if (auto* m = self->GoldModel(); m && m->CurrentSortSettings) self->OnEquipSortSettingDataChanged(*m->CurrentSortSettings);
    Zel::Common::SafeCall(sold);
  }(self, std::move(ids), std::move(sold), moneyBefore, count));
}

void EquipSellScreenPresenter::ClearSell() {
  // The pick is emptied before the total drops to 0, because OnSellGoldChanged reads the count
  // from the director. The other way round, the view could show 0 gold beside the old count.
  if (director_) director_->Initialize();
  if (auto* m = GoldModel()) m->SetSellGold(0);
}

// ---- templates ----

void RegisterEquipSellScreenTemplates() {
  using namespace PopupLayout;
  engine::Templates::Register(EquipSellRecommendedSellPopup::PrefabPath, [] {
    EquipSellRecommendedSellPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<EquipSellRecommendedSellPopup>(EquipSellRecommendedSellPopup::PrefabPath, 600, false, p, inner);
    auto text = [&](const char* n, engine::Transform* parent, engine::Vector2 pos) {
      return MakeRect(n, parent, pos, {560, 40})->AddComponent<engine::Text>();
    };
    auto button = [&](const char* n, engine::Vector2 pos) {
      engine::GameObject* g = MakeRect(n, inner, pos, {237.4f, 60});
      g->AddComponent<engine::Image>();
      return g->AddComponent<LudraColorTintButton>();
    };
    p->confirmText = text("ConfirmText", inner, {0, 240});
    p->notFoundText = text("NotFoundText", inner, {0, 60});
    p->notSelectText = text("NotSelectText", inner, {0, -160});
    engine::GameObject* list = MakeRect("RecommendedSellScrollView", inner, {0, 60}, {560, 300});
    p->scrollView = list->AddComponent<EquipSellRecommendedSellScrollView>();
    p->scrollView->Content = MakeRect("Content", list->transform(), {}, {560, 300})->transform();
    p->sellGoldRoot = MakeRect("SellGoldRoot", inner, {0, -120}, {560, 40});
    // Placed under sellGoldRoot, so Setup hides the amount by switching off the root alone.
    p->sellGoldText = text("SellGoldText", p->sellGoldRoot->transform(), {});
    // The two buttons are 280 apart and 237.4 wide, which leaves 42.6 between them.
    p->sellButton = button("SellButton", {140, -240});
    p->cancelButton = button("CancelButton", {-140, -240});
    p->cancelButtonText = text("CancelButtonText", p->cancelButton->transform(), {});
    // With candidates to sell the button cancels; with none it turns into a way back.
    p->cancelButtonText->SetText(Localization::Get("CancelText"));
    return root;
  });
  // A string of its own, copied into the lambda, because the template is built after this function
  // has returned.
  const std::string name(ScreenNameText(ScreenName::EquipSellScreen));
  engine::Templates::Register(name, [name] {
    EquipSellScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<EquipSellScreenPresenter>(name, view);
    auto text = [&](const char* n, engine::Vector2 pos, engine::Vector2 size) {
      return MakeRect(n, root->transform(), pos, size)->AddComponent<engine::Text>();
    };
    auto button = [&](const char* n, engine::Vector2 pos) {
      engine::GameObject* g = MakeRect(n, root->transform(), pos, {300, 100});
      g->AddComponent<engine::Image>();
      return g->AddComponent<LudraColorTintButton>();
    };
    view->SortMenuTabRoot = MakeRect("SortMenuTabRoot", root->transform(), {600, 440}, {520, 90})->transform();
    view->titleText = text("TitleText", {-600, 440}, {500, 60});
    view->sellGoldText = text("SellGoldText", {-200, -460}, {300, 50});
    view->selectText = text("SelectText", {100, -460}, {120, 50});
    view->currentPossessionText = text("CurrentPossession", {700, -460}, {120, 40});
    view->maxPossessionText = text("MaxPossession", {820, -460}, {120, 40});
    view->SellButton = button("SellButton", {400, -460});
    // SetSellButtonActive swaps the sprite on this image, which sits on the button's own object.
    view->sellButtonImage = view->SellButton->gameObject()->AddComponent<LudraImageCustom>();
    view->RecommendedSellButton = button("RecommendedSellButton", {-600, -460});
    return root;
  });
}

}  // namespace Ludra
