/*
 * Shows the player's items of one category as a grid of icon cells below a row of tabs. On
 * opening, the exp boosts are requested first and the presenter then subscribes to the category
 * held by the model. A tab tap only changes that category; the subscription builds new cell data
 * from the player's records and the master tables, and the view swaps all of its cells. A tapped
 * cell leads to the exchange choice for a ticket or to the detail popup for other items, and using
 * an item or closing the popup goes through the same rebuild, so the grid follows the stored data.
 */
#include "client/features/settings/belongings_screen.h"

#include <algorithm>
#include <unordered_map>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/shop_entry.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
// An event ticket gets a limit time from its `limit_date` only when its row has this type; with
// another type the cell keeps its default.
constexpr int32_t kBelongingsLimitDateType = 2;

// Asked once while a cell's data is being constructed, so a badge that changes later shows after
// the next rebuild.
bool BelongingsBadge(ItemType type, int32_t id) {
  return PlayerManager::PlayerModel().IsShowBadgeByItem(static_cast<int32_t>(type), id);
}

// The item models of one kind with a count above 0, by id (ties kept in list order), as cells.
template <class Model>
void BelongingsAppendById(BelongingsCellList& out, std::vector<std::shared_ptr<Model>> list,
                          const std::function<bool(const Model&)>& keep = nullptr) {
  // `list` is a by-value copy, so sorting it leaves the caller's order alone. Models with ids 3, 1
  // and 2, where 1 has a count of 0, come out as 2, 3.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
  for (const auto& m : list)
    if (m && m->Count() > 0 && (!keep || keep(*m))) out.push_back(std::make_shared<BelongingsListIconScrollViewCellData>(*m));
}
// The rows of a master table by their id (the first row of an id, as a condition read answers):
// one whole-table read for a list instead of a condition read for each of its records.
template <class R, class IdOf>
std::unordered_map<int32_t, const R*> BelongingsRowsById(const RecordList<R>& all, IdOf idOf) {
  // The values point into the table's records, so the map must not outlive the table; the callers
  // keep both in neighbouring locals. A table that could not be read gives an empty map, and every
  // lookup then finds nothing.
  std::unordered_map<int32_t, const R*> out;
  if (!all) return out;
  out.reserve(all->size());
  for (const R& r : *all) out.emplace(idOf(r), &r);
  return out;
}

template <class R>
const R* BelongingsRow(const std::unordered_map<int32_t, const R*>& rows, int32_t id) {
  const auto it = rows.find(id);
  return it == rows.end() ? nullptr : it->second;
}
}  // namespace

// For player records that have no item model: the caller supplies the texts, and a limit time has
// to be set afterwards if there is one.
BelongingsListIconScrollViewCellData::BelongingsListIconScrollViewCellData(ItemType type, int32_t count, int32_t id,
                                                                           std::string description, std::string name, bool canUse)
    : type_(type), description_(std::move(description)), name_(std::move(name)), canUse_(canUse) {
  SetCount(count);
  SetId(id);
  IsBadge = BelongingsBadge(type, id);
}

// For items with a model: texts, count and limit time are copied, so the cell shows the state at
// this moment and does not follow the model.
BelongingsListIconScrollViewCellData::BelongingsListIconScrollViewCellData(const ItemModelBase& item)
    : type_(item.Type()), description_(item.Description()), name_(item.Name()), canUse_(item.CanUse()) {
  SetCount(item.Count());
  SetId(item.Id());
  SetLimitTime(item.LimitTime());
  IsBadge = BelongingsBadge(type_, item.Id());
}

// Works from stored data and sends no request to the server. The order in which the groups are
// appended is the order on screen, since nothing sorts the combined list.
BelongingsCellList BelongingsScreenPresenter::CreateScrollViewCellDataList(BelongingsCategory category) {
  BelongingsCellList out;
  auto& model = PlayerManager::PlayerModel();
  const auto& data = DataManager::PlayerData();
  switch (category) {
    case BelongingsCategory::Normal: {
      const auto stamina = model.GetStaminaItemInfoModelList();
      // Two passes over the same list put items without a time limit ahead of limited ones, each
      // group by id. A limited item 1 and an unlimited item 2 appear as 2, 1, and a limited item
      // whose time is over is left out.
      BelongingsAppendById<StaminaItemModel>(out, stamina, [](const StaminaItemModel& m) { return !m.IsLimitTime(); });
      BelongingsAppendById<StaminaItemModel>(out, stamina,
                                             [](const StaminaItemModel& m) { return m.IsLimitTime() && !m.IsLimitTimeOver(); });
      // Everything further down reads the player's records, so without them the category holds the
      // stamina items alone.
      if (!data) break;
      // The table is read only when the player holds such a ticket; otherwise the null handed on
      // gives an empty row map that is never consulted.
      const auto gachaTickets =
          data->GachaTicketList.empty() ? nullptr : MasterDataDatabase::Instance()->FetchTable<MasterGachaTicket>();
      const auto gachaRows = BelongingsRowsById(gachaTickets, [](const MasterGachaTicket& r) { return r.gacha_ticket_id; });
      for (const auto& t : data->GachaTicketList) {
        // A ticket without a master row is still listed, with an empty name and description.
        const MasterGachaTicket* row = BelongingsRow(gachaRows, t.GachaTicketId);
        out.push_back(std::make_shared<BelongingsListIconScrollViewCellData>(
            ItemType::GachaTicket, t.Count, t.GachaTicketId, row ? row->description : "", row ? row->name : "", true));
      }
      const auto eventTickets =
          data->EventGachaTicketList.empty() ? nullptr : MasterDataDatabase::Instance()->FetchTable<MasterEventGachaTicket>();
      const auto eventRows =
          BelongingsRowsById(eventTickets, [](const MasterEventGachaTicket& r) { return r.event_gacha_ticket_id; });
      for (const auto& t : data->EventGachaTicketList) {
        const MasterEventGachaTicket* row = BelongingsRow(eventRows, t.EventGachaTicketId);
        auto cell = std::make_shared<BelongingsListIconScrollViewCellData>(
            ItemType::EventGachaTicket, t.Count, t.EventGachaTicketId, row ? row->description : "", row ? row->name : "", true);
        if (row && row->limit_time_type == kBelongingsLimitDateType)
          cell->SetLimitTime(ServerTimeUtility::ConvertUnixTimeTextToInt(row->limit_date));
        out.push_back(std::move(cell));
      }
      // Every time-saving record shows as the standard item.
      const auto timesaving = data->InvestigationTimesavingItemList.empty()
                                  ? nullptr
                                  : MasterInvestigationTimesavingItem::GetMasterInvestigationTimesavingItem(
                                        MasterInvestigationTimesavingItem::InvestigationSaveTimeItemDefaultId);
      // Counts are not added up: records of 2 and 3 give two cells with the same id, name and
      // picture.
      for (const auto& t : data->InvestigationTimesavingItemList) {
        const auto& row = timesaving;
        out.push_back(std::make_shared<BelongingsListIconScrollViewCellData>(
            ItemType::InvestigationItem, t.Count, MasterInvestigationTimesavingItem::InvestigationSaveTimeItemDefaultId,
            row ? row->description : "", row ? row->name : "", true));
      }
      for (const auto& t : data->ExchangeTicketList) {
        if (t.Count <= 0) continue;
        auto row = MasterExchangeTicket::GetExchangeTicket(t.ExchangeTicketId);
        out.push_back(std::make_shared<BelongingsListIconScrollViewCellData>(
            ItemType::ExchangeTicket, t.Count, t.ExchangeTicketId, row ? row->description : "", row ? row->name : "", true));
      }
      // Sorted in a local copy. The boosts come last in this category, and the detail popup's
      // callback relies on finding them here when it rebuilds Normal.
      auto boosts = model.GetOwnExpBoostList();
      std::stable_sort(boosts.begin(), boosts.end(), [](const auto& a, const auto& b) { return a.Id() < b.Id(); });
      // A boost shows as its item model, named and described by its master row.
      for (const auto& b : boosts) out.push_back(std::make_shared<BelongingsListIconScrollViewCellData>(b));
      break;
    }
    case BelongingsCategory::Upgrade:
      // Each call sorts only its own list, so ids start over at the second group: unit materials 5
      // and 9 are followed by skill material 2.
      BelongingsAppendById(out, model.GetUnitUpgradeMaterialInfoModelList());
      BelongingsAppendById(out, model.GetUnitSkillUpgradeMaterialInfoModelList());
      break;
    case BelongingsCategory::LimitBreak:
      BelongingsAppendById(out, model.GetUnitLimitBreakMaterialInfoModelList());
      BelongingsAppendById(out, model.GetUnitSkillLimitBreakMaterialInfoModelList());
      BelongingsAppendById(out, model.GetUnitLimitBreakCrystalInfoModelList());
      break;
    // The empty list makes the presenter hide the grid and show the text for no items.
    case BelongingsCategory::Event: break;
  }
  return out;
}

void BelongingsListIconScrollViewCell::RemapReferences(const engine::CloneMap& map) { map.Remap(ItemIcon); }

// The icon is created on the first call and reused later, so its click listener is added once
// however often the data changes.
void BelongingsListIconScrollViewCell::SetupData(std::shared_ptr<BelongingsListIconScrollViewCellData> data) {
  data_ = std::move(data);
  if (!ItemIcon) {
    // The icon's template may not have been registered by another screen yet, and it is needed
    // before the icon can be instantiated.
    if (!engine::Templates::Has(NotiItemIcon::PrefabPath)) RegisterNotiItemIconTemplate();
    if (engine::GameObject* icon = engine::InstantiateTemplate(NotiItemIcon::PrefabPath, transform())) {
      ItemIcon = icon->GetComponent<NotiItemIcon>();
      if (ItemIcon) {
        ItemIcon->Initialize();
        engine::Ref<BelongingsListIconScrollViewCell> self(this);
        if (ItemIcon->iconButton)
          ItemIcon->iconButton->AddClickListener([self] {
            if (self && self->OnIconButtonClickedListener) self->OnIconButtonClickedListener(self.get());
          });
      }
    }
  }
  // With no data the icon keeps whatever it showed before.
  if (!ItemIcon || !data_) return;
  ItemIcon->SetCount(data_->Count());
  ItemIcon->LoadItemImage(static_cast<int32_t>(data_->Type()), data_->Id());
  ItemIcon->SetNotiIconActive(data_->IsBadge);
}

// The limit text is written again on each update, while count, picture and badge change only
// through SetupData.
void BelongingsListIconScrollViewCell::Update() {
  if (data_ && ItemIcon) ItemIcon->SetLimitTimeText(data_->LimitTime());
}

void BelongingsScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  for (auto& t : _tabButtonViewList) map.Remap(t);
  map.Remap(_noneItemTextObj);
  map.Remap(_scrollViewCanvasGroup);
  map.Remap(_cellRoot);
}

// A tab's index in the list is its category's value, so the order of the buttons carries meaning.
// Call this once: a second call would add a second listener to each button.
void BelongingsScreenView::InitializeTabs() {
  engine::Ref<BelongingsScreenView> self(this);
  for (size_t i = 0; i < _tabButtonViewList.size(); ++i) {
    if (LudraButton* b = _tabButtonViewList[i].get())
      b->AddClickListener([self, i] {
        if (self && self->OnTabButtonClickedListener) self->OnTabButtonClickedListener(static_cast<BelongingsCategory>(i));
      });
  }
}

// The selected tab is made non-interactable and the others interactable, so the current category
// cannot be chosen again by a tap.
void BelongingsScreenView::SetSelectedTab(BelongingsCategory category) {
  selected_ = static_cast<int32_t>(category);
  for (size_t i = 0; i < _tabButtonViewList.size(); ++i)
    if (LudraButton* b = _tabButtonViewList[i].get()) b->SetInteractable(static_cast<int32_t>(i) != selected_);
}

bool BelongingsScreenView::IsTabSelected(BelongingsCategory category) const {
  return static_cast<int32_t>(category) == selected_;
}

void BelongingsScreenView::SetCells(const BelongingsCellList& list,
                                    std::function<void(BelongingsListIconScrollViewCell*)> clicked) {
  if (!_cellRoot) return;
  // Runs from the last child to the first because each removal shortens the list. The removal is
  // immediate because Cells() reads the children directly and would otherwise still return the old
  // ones.
  for (int i = _cellRoot->childCount() - 1; i >= 0; --i) engine::Object::DestroyImmediate(_cellRoot->GetChild(i)->gameObject());
  int n = 0;
  for (const auto& data : list) {
    // Seven cells to a row, with integer division giving the row: cell 8 has column 1 and row 1,
    // so it sits at x = -600 + 200 = -400 and y = 250 - 200 = 50.
    engine::GameObject* cellObj = PopupLayout::MakeRect("Cell_" + std::to_string(n), _cellRoot.get(),
                                                        {-600.0f + 200.0f * (n % 7), 250.0f - 200.0f * (n / 7)}, {180, 180});
    auto* cell = cellObj->AddComponent<BelongingsListIconScrollViewCell>();
    cell->OnIconButtonClickedListener = clicked;
    cell->SetupData(data);
    ++n;
  }
}

// The pointers are good until the next SetCells, which destroys these cells.
std::vector<BelongingsListIconScrollViewCell*> BelongingsScreenView::Cells() const {
  std::vector<BelongingsListIconScrollViewCell*> out;
  if (!_cellRoot) return out;
  for (int i = 0; i < _cellRoot->childCount(); ++i)
    if (auto* c = _cellRoot->GetChild(i)->gameObject()->GetComponent<BelongingsListIconScrollViewCell>()) out.push_back(c);
  return out;
}

// `then` is taken by value so that it lives in the coroutine's frame while the request is pending.
// A response without a boost list leaves the stored one as it is, and `then` is still called.
engine::Steps BelongingsScreenPresenter::RequestExpBoosts(std::function<void()> then) {
  engine::Steps request = ShopApiClient::RequestPlayerExpBoostsInfoEnumerator([then](const ResponseShopPlayerExpBoost& r) {
    if (r.ShopExpBoostItemList) DataManager::MutablePlayerData().ExpBoostItemList = *r.ShopExpBoostItemList;
    if (then) then();
  });
  co_yield request;
}

engine::Steps BelongingsScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // A failed request keeps the stored list; the screen opens either way.
  engine::Steps boosts = RequestExpBoosts(nullptr);
  // Waits for the boosts before subscribing, so the first list built through the subscription
  // already reads the refreshed ones.
  co_yield boosts;
  auto* model = BelongingsModel();
  auto* v = View();
  if (!model || !v) co_return;
  engine::Ref<BelongingsScreenPresenter> self(this);
  model->BelongingsType
      .Subscribe([self](const BelongingsCategory& c) {
        if (self) self->OnBelongingsTypeChanged(c);
      })
      .AddTo(this);
  v->OnTabButtonClickedListener = [self](BelongingsCategory c) {
    if (self) self->OnTabButtonClicked(c);
  };
  v->InitializeTabs();
}

// The single place that refreshes the screen, reached from the subscription as well as from the
// popup's callbacks. The data is built before the view is touched, since its being empty decides
// what is shown.
void BelongingsScreenPresenter::OnBelongingsTypeChanged(BelongingsCategory category) {
  auto* v = View();
  if (!v) return;
  const BelongingsCellList list = CreateScrollViewCellDataList(category);
  // The grid and the text for no items are switched by opposite conditions, so one of them is
  // visible and never both.
  if (v->_scrollViewCanvasGroup) v->_scrollViewCanvasGroup->gameObject()->SetActive(!list.empty());
  engine::Ref<BelongingsScreenPresenter> self(this);
  v->SetCells(list, [self](BelongingsListIconScrollViewCell* cell) {
    if (self) self->OnCellIconButtonClicked(cell);
  });
  if (v->_noneItemTextObj) v->_noneItemTextObj->SetActive(list.empty());
  v->SetSelectedTab(category);
}

void BelongingsScreenPresenter::OnTabButtonClicked(BelongingsCategory category) {
  // Sets the model alone; the subscription made in OnInitialize does the redrawing.
  if (auto* m = BelongingsModel()) m->SetBelongingsType(category);
}

void BelongingsScreenPresenter::OnCellIconButtonClicked(BelongingsListIconScrollViewCell* cell) {
  if (!cell || !cell->Data()) return;
  // The callbacks below capture this data and not the cell, because a rebuild destroys the cells
  // while the popup may still be open.
  const auto data = cell->Data();
  engine::Ref<BelongingsScreenPresenter> self(this);
  // Reads the category when it runs, not when the cell was tapped, so the grid is redrawn for the
  // tab that is selected by then.
  auto rebuild = [self] {
    if (self && self->BelongingsModel()) self->OnBelongingsTypeChanged(self->BelongingsModel()->BelongingsType.Value());
  };
  if (data->Type() == ItemType::ExchangeTicket) {
    // The choice a ticket is traded for belongs to the exchange shop; without it nothing opens.
    const auto& select = ShopEntryServices::Get().exchangeTicketSelect;
    if (!select) {
      Zel::Common::DebugLog::LogWarning("BelongingsScreen: no ExchangeableItemSelectPopup");
      return;
    }
    select(data->Id());
    return;
  }
  // The listeners are attached while the popup is being set up, before Open, so an early close or
  // use already reaches them.
  auto* popup = LudraPopupManager::CreateOncePopup<ItemDetailPopup>(ItemDetailPopup::PrefabPath, [=](ItemDetailPopup* p) {
    p->closedEvent.Add(rebuild);
    p->Initialize(data);
    p->OnUseItemListener = [self, data, rebuild](int32_t) {
      if (!self) return;
      // A used boost is refetched first, and the rebuild waits in the callback, since redrawing at
      // once would show the old stored list. It names Normal outright because boosts are listed
      // nowhere else. Other items redraw straight from the stored data.
      if (data->Type() == ItemType::ExpBoost) {
        self->StartCoroutine(self->RequestExpBoosts([self] {
          if (self) self->OnBelongingsTypeChanged(BelongingsCategory::Normal);
        }));
      } else {
        rebuild();
      }
    };
  });
  if (popup) popup->Open();
}

void BelongingsScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::BelongingsScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    BelongingsScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<BelongingsScreenPresenter>(name, view);
    // Buttons are added in category order, as InitializeTabs expects, 260 apart: tab 0 at x =
    // -600, tab 1 at -340, tab 2 at -80.
    for (int i = 0; i < BelongingsTypes::kCategoryCount; ++i)
      view->_tabButtonViewList.push_back(MakeButton("BelongingsTab_" + std::to_string(i), root->transform(),
                                                    {-600.0f + 260.0f * static_cast<float>(i), 420}, {240, 80}));
    engine::GameObject* scroll = MakeRect("ScrollView", root->transform(), {0, -50}, {1500, 800});
    view->_scrollViewCanvasGroup = scroll->AddComponent<engine::CanvasGroup>();
    view->_cellRoot = MakeRect("Cells", scroll->transform(), {}, {1500, 800})->transform();
    // Placed under the root beside the scroll view and not inside it, so it stays visible when an
    // empty category switches the scroll view off.
    engine::Text* none = MakeText("NoneItemText", root->transform(), {0, 0}, {800, 60});
    none->SetText(Localization::Get("BelongingsScreenNoneItemText"));
    view->_noneItemTextObj = none->gameObject();
    return root;
  });
}

}  // namespace Ludra
