/*
 * Fills three popups with investigation data and registers the builders for their layouts. Each
 * popup's SetupData writes its texts and then its rows: the list and the reward detail hand theirs
 * to a scroll view that binds cells, while the time-saving popup clones a cell template per entry
 * into two columns. A tap on an open time-saving row travels from the cell to the popup and on to
 * the handler given to SetApiEvent, together with the stored detail view and the send type. The
 * builders at the end create the objects and references that the SetupData methods rely on, and
 * RemapReferences carries those references over to a clone.
 */
#include "client/features/investigation/investigation_popups.h"

#include "client/ui/framework/scroll/vertical_list_build.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// An unset reference is skipped, so a layout may leave out a text without its SetupData having to
// check for it.
void InvestigationPopupText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

// Every child of `root` but `keep` goes.
void InvestigationPopupClear(engine::Transform* root, const engine::GameObject* keep) {
  // The children are gathered before the first Destroy, so the index walk never runs over a child
  // list that is changing.
  std::vector<engine::GameObject*> gone;
  for (int i = 0; i < root->childCount(); ++i)
    if (engine::GameObject* g = root->GetChild(i)->gameObject(); g != keep) gone.push_back(g);
  for (engine::GameObject* g : gone) engine::Object::Destroy(g);
}

// The confirm button's listeners become one that closes `popup`.
void InvestigationPopupConfirmCloses(LudraPopupBase* popup, LudraButton* confirm) {
  // A layout without a confirm button is left alone.
  if (!confirm) return;
  // SetupData may run again on the same popup; clearing first keeps it at one closing listener
  // instead of one more per call.
  confirm->onClick.RemoveAllListeners();
  // The listener holds a Ref and looks the popup up at the click, so a popup that is gone by then
  // is skipped rather than reached through a stale pointer.
  engine::Ref<LudraPopupBase> self = popup;
  confirm->AddClickListener([self] {
    if (LudraPopupBase* p = self.get()) p->Close();
  });
}

// A cell template's root: laid out from the list's top edge downwards, with the list's parts.
template <class Cell>
Cell* InvestigationPopupCellRoot(engine::GameObject* root) {
  // Anchor and pivot both sit at the top centre, so a cell's anchored y is the distance of its top
  // edge from the list's top: y = -160 puts the top edge 160 units down, whatever the cell's
  // height.
  root->rectTransform()->SetAnchorMin({0.5f, 1});
  root->rectTransform()->SetAnchorMax({0.5f, 1});
  root->rectTransform()->SetPivot({0.5f, 1});
  auto* cell = root->AddComponent<Cell>();
  cell->_scrollViewCellCommon = root->AddComponent<ScrollView::LudraScrollViewCellCommon>();
  cell->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
  return cell;
}

}  // namespace

// ---- the list of every investigation ----

void InvestigationListPopupCell::RemapReferences(const engine::CloneMap& map) {
  // The copy constructor copies the references as they stand, still naming the source's objects;
  // here they are exchanged for the clone's own. A new reference field therefore needs adding in
  // both places, or a cloned cell would write into its source's texts.
  Base::RemapReferences(map);
  for (auto* t : {&_descriptionText, &_timeText, &_goldLabel, &_goldValue, &_itemLabel, &_itemValue, &_expLabel, &_expValue,
                  &_closenessLabel, &_closenessValue})
    map.Remap(*t);
  map.Remap(_starIconView);
}

// Runs when the list binds data to a cell, and cells are pooled. Each text is therefore written
// even when its value is missing: an absent Text becomes an empty string, so the row shown before
// cannot linger. A negative CompleteSeconds is shown as zero time.
void InvestigationListPopupCell::SetupData(const InvestigationLabelInfo& info) {
  Base::SetupData(info);
  Info = info;
  LogoImagePath = ResourcePathUtility::GetInvestigationLogoPath(info.ImageFileName.value_or(""));
  InvestigationPopupText(_descriptionText, info.Text.value_or(""));
  InvestigationPopupText(_timeText, InvestigationCountdown::FormatSeconds(std::max(0, info.CompleteSeconds)));
  if (RealityStarIconView* stars = _starIconView.get()) stars->SetupActive(info.Rare);
  InvestigationPopupText(_goldLabel, Localization::Get("GetGold"));
  InvestigationPopupText(_itemLabel, Localization::Get("GetItem"));
  InvestigationPopupText(_expLabel, Localization::Get("GetExp"));
  InvestigationPopupText(_closenessLabel, Localization::Get("GetCloseness"));
  InvestigationPopupText(_goldValue, Localization::Format("InvestigationRewardGold", info.Gold));
  InvestigationPopupText(_itemValue, Localization::Format("InvestigationRewardItem", info.ItemNum));
  InvestigationPopupText(_expValue, Localization::Format("InvestigationRewardExp", info.Exp));
  InvestigationPopupText(_closenessValue, Localization::Format("InvestigationRewardCloseness", info.FriendlyPoint));
}

void InvestigationListPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_confirmButton);
  map.Remap(_titleText);
  map.Remap(_descriptionText);
  map.Remap(_scrollView);
}

// The offers are copied into a shared vector for the scroll view, so the caller's list need not
// outlive this call. An empty list is passed on like any other.
void InvestigationListPopup::SetupData(const std::vector<InvestigationLabelInfo>& list) {
  InvestigationPopupText(_titleText, Localization::Get("InvestigationTargetAll"));
  if (_scrollView) _scrollView->Activate(std::make_shared<std::vector<InvestigationLabelInfo>>(list), 0, false, false);
  InvestigationPopupConfirmCloses(this, _confirmButton.get());
}

// A popup without a scroll view gives an empty result rather than failing; otherwise the active
// cells come sorted by their index, since pool order need not be list order.
std::vector<InvestigationListPopupCell*> InvestigationListPopup::Cells() const {
  return _scrollView ? _scrollView->Cells() : std::vector<InvestigationListPopupCell*>{};
}

// ---- the time saving ----

void InvestigationSaveTimePopupCell::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_savingText);
  map.Remap(_labelText);
  map.Remap(_valueText);
  map.Remap(_grayOut);
}

// Shared by both views, which differ just in the three localization keys. The division drops a
// started hour: 5400 seconds reads 1, and a negative saving reads 0. The cover is set on each
// draw, so an earlier gray-out does not stick.
void InvestigationSaveTimePopupCell::Draw(const InvestigationTimesaving& entry, bool grayOut, const char* saving,
                                          const char* label, const char* cost) {
  // Whole hours, as the confirmation counts them: a day's saving reads 24, not 0.
  InvestigationPopupText(_savingText, Localization::Format(saving, std::max(0, entry.Seconds) / 3600));
  InvestigationPopupText(_labelText, Localization::Get(label));
  InvestigationPopupText(_valueText, Localization::Format(cost, entry.SpendValue));
  SetEnableTapGuard(grayOut);
}

void InvestigationSaveTimePopupCell::DrawStoneView(const InvestigationTimesaving& entry, bool grayOut) {
  Draw(entry, grayOut, StoneSavingKey, StoneLabelKey, StoneCostKey);
}
void InvestigationSaveTimePopupCell::DrawItemView(const InvestigationTimesaving& entry, bool grayOut) {
  Draw(entry, grayOut, ItemSavingKey, ItemLabelKey, ItemCostKey);
}

// Adds a listener without removing earlier ones, so call it once per cell; a second call would run
// an action twice per tap. BuildCells keeps to this by binding each fresh clone once.
void InvestigationSaveTimePopupCell::SetButtonEvent(std::function<void(const InvestigationTimesaving&)> action) {
  LudraButton* b = _button.get();
  if (!b) return;
  engine::Ref<InvestigationSaveTimePopupCell> self = this;
  b->AddClickListener([self, action] {
    InvestigationSaveTimePopupCell* c = self.get();
    // The gray-out covers the button: a grayed-out saving takes no tap.
    if (!c || !action || (c->_grayOut && c->_grayOut->activeSelf())) return;
    // Entry is read at the tap, not when the listener was added, so the action gets what SetData
    // stored last. DrawStoneView and DrawItemView do not store it.
    action(c->Entry);
  });
}

void InvestigationSaveTimePopupCell::SetEnableTapGuard(bool enable) {
  if (engine::GameObject* g = _grayOut.get()) g->SetActive(enable);
}

// The two cell templates matter most here: BuildCells clears everything under a root except the
// template it is given, so a template reference still naming another popup's object would leave
// this popup's own template to be destroyed.
void InvestigationSaveTimePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t :
       {&_titleText, &_attentionText, &_stoneMiniTitle, &_stoneLabel, &_stoneValue, &_itemMiniTitle, &_itemLabel, &_itemValue})
    map.Remap(*t);
  map.Remap(_stoneCellRoot);
  map.Remap(_itemCellRoot);
  map.Remap(_stoneCellTemplate);
  map.Remap(_itemCellTemplate);
  map.Remap(detail_);
}

// Looks at direct children alone and passes over `skip`, the template that lives under the same
// root as its clones. Child order is the order BuildCells made them in, hence list order. A
// missing root gives an empty result.
std::vector<InvestigationSaveTimePopupCell*> InvestigationSaveTimePopup::CellsUnder(engine::RectTransform* root,
                                                                                    InvestigationSaveTimePopupCell* skip) {
  std::vector<InvestigationSaveTimePopupCell*> out;
  if (!root) return out;
  for (int i = 0; i < root->transform()->childCount(); ++i)
    if (auto* c = root->transform()->GetChild(i)->gameObject()->GetComponent<InvestigationSaveTimePopupCell>(); c && c != skip)
      out.push_back(c);
  return out;
}

// Paid and free stones are added as 64-bit, since two large 32-bit counts could overflow:
// 2,000,000,000 of each gives 4,000,000,000. A negative count adds 0, and without player data the
// text reads 0.
void InvestigationSaveTimePopup::RedrawStoneCount() {
  const auto& player = DataManager::PlayerData();
  const int64_t stones =
      player ? static_cast<int64_t>(std::max(0, player->StoneInfo.Paid)) + std::max(0, player->StoneInfo.Free) : 0;
  InvestigationPopupText(_stoneValue, std::to_string(stones));
}

// Rebuilds one column from scratch. `entries` must come in ascending order of Seconds, because the
// gray-out of each row is judged by the row before it and nothing is sorted here. Without a root
// or a template the column stays as it is.
void InvestigationSaveTimePopup::BuildCells(engine::RectTransform* root, InvestigationSaveTimePopupCell* cellTemplate,
                                            const std::vector<InvestigationTimesaving>& entries, int32_t sendType,
                                            int32_t remainSeconds) {
  if (!root || !cellTemplate) return;
  // The template is switched on just for the cloning, so that the clones start active; it goes off
  // again at the end and does not show as a row of its own.
  cellTemplate->gameObject()->SetActive(true);
  // Rows from an earlier SetupData go first, or the new ones would be laid over them.
  InvestigationPopupClear(root->transform(), cellTemplate->gameObject());
  engine::Ref<InvestigationSaveTimePopup> self = this;
  int32_t previous = 0;
  float y = 0;
  for (const InvestigationTimesaving& entry : entries) {
    engine::GameObject* g = engine::Instantiate(cellTemplate->gameObject(), root->transform());
    g->SetName("Saving" + std::to_string(entry.Seconds));
    g->rectTransform()->SetAnchoredPosition({0, y});
    // Rows step down by 90, and the template built below is 80 high, which leaves a gap of 10: y
    // runs 0, -90, -180.
    y -= 90;
    auto* cell = g->GetComponent<InvestigationSaveTimePopupCell>();
    cell->SetData(entry);
    // A saving is closed once the one before it already more than covers the remaining time. With
    // 7200 seconds left and savings of 3600, 10800 and 28800, the checks are 7200 < 0, 7200 < 3600
    // and 7200 < 10800, so just the third is grayed out. The first saving large enough to finish
    // stays open, and on an exact match the next one does too.
    const bool grayOut = remainSeconds < previous;
    if (sendType == InvestigationConst::TimeSavingSendTypeStone)
      cell->DrawStoneView(entry, grayOut);
    else
      cell->DrawItemView(entry, grayOut);
    // Handler and detail view are looked up at the tap, so SetApiEvent may come after SetupData.
    // Without a handler the tap does nothing. The handler should expect a null detail view, as
    // that reference may have emptied meanwhile.
    cell->SetButtonEvent([self, sendType](const InvestigationTimesaving& chosen) {
      InvestigationSaveTimePopup* p = self.get();
      if (p && p->handler_) p->handler_(chosen, p->detail_.get(), sendType);
    });
    previous = entry.Seconds;
  }
  cellTemplate->gameObject()->SetActive(false);
}

// Can be called again to refresh: both columns are rebuilt and the counts reread. A missing stone
// or item list counts as empty, which leaves that column with its headings and no rows.
void InvestigationSaveTimePopup::SetupData(const InvestigationTimesavingInfo& info, InvestigationDetailView* detail,
                                           int32_t remainSeconds) {
  detail_ = detail;
  InvestigationPopupText(_titleText, Localization::Get("TimeSave"));
  InvestigationPopupText(_attentionText, Localization::Get("InvestigationSaveTimePopupAttention"));
  const std::string stoneName = ItemInfoUtility::GetItemName(static_cast<int32_t>(ItemType::FreeStone), 1);
  const std::string itemName = ItemInfoUtility::GetItemName(static_cast<int32_t>(ItemType::InvestigationItem), 1);
  InvestigationPopupText(_stoneMiniTitle, Localization::Format("InvestigationSaveTimeMiniTitle", stoneName));
  InvestigationPopupText(_stoneLabel, stoneName);
  RedrawStoneCount();
  BuildCells(_stoneCellRoot.get(), _stoneCellTemplate.get(), info.StoneList.value_or(std::vector<InvestigationTimesaving>{}),
             InvestigationConst::TimeSavingSendTypeStone, remainSeconds);
  InvestigationPopupText(_itemMiniTitle, Localization::Format("InvestigationSaveTimeMiniTitle", itemName));
  InvestigationPopupText(_itemLabel, itemName);
  const auto& player = DataManager::PlayerData();
  InvestigationPopupText(_itemValue, std::to_string(player ? player->GetInvestigationTimesavingItemCount() : 0));
  BuildCells(_itemCellRoot.get(), _itemCellTemplate.get(), info.ItemList.value_or(std::vector<InvestigationTimesaving>{}),
             InvestigationConst::TimeSavingSendTypeItem, remainSeconds);
}

// The stone count is read again once the popup has opened, as it may have changed since SetupData;
// the item count is not reread here. The base class's steps are yielded afterwards, so its own
// completion work still takes place.
engine::Steps InvestigationSaveTimePopup::OnOpenPopupComplete() {
  RedrawStoneCount();
  engine::Steps base = LudraPopupBase::OnOpenPopupComplete();
  co_yield base;
}

// ---- the reward detail ----

void InvestigationRewardDetailPopupCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_nameText);
}

// Also usable without the list, as it needs just the item's type and id. The icon is not loaded
// here: its key is stored, and an item without one clears the key left by the item shown before.
void InvestigationRewardDetailPopupCell::SetData(const ItemInfo& info) {
  InvestigationPopupText(_nameText, ItemInfoUtility::GetItemName(info.ItemType, info.ItemId));
  IconAssetKey = ItemInfoUtility::GetItemAssetkey(info.ItemType, info.ItemId).value_or("");
}

void InvestigationRewardDetailPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_confirmButton);
  map.Remap(_titleText);
  map.Remap(_descriptionText);
  map.Remap(_scrollView);
}

// Each item becomes one cell data in the given order, with duplicates kept as separate rows. The
// vector is local because Activate copies it into a shared one.
void InvestigationRewardDetailPopup::SetupData(const std::vector<ItemInfo>& items) {
  InvestigationPopupText(_titleText, Localization::Get("RewardDetail"));
  InvestigationPopupText(_descriptionText, Localization::Get("InvestigationRewardDetailDescription"));
  std::vector<InvestigationRewardDetailPopupCellData> data;
  for (const ItemInfo& item : items) data.push_back({item});
  if (_scrollView) _scrollView->Activate(data);
  InvestigationPopupConfirmCloses(this, _confirmButton.get());
}

std::vector<InvestigationRewardDetailPopupCell*> InvestigationRewardDetailPopup::Cells() const {
  return _scrollView ? _scrollView->Cells() : std::vector<InvestigationRewardDetailPopupCell*>{};
}

// ---- templates ----

void RegisterInvestigationPopupTemplates() {
  using namespace PopupLayout;
  // The cell is registered under the same TemplateName that the list popup passes to
  // BuildVerticalList, so the two must stay in step. Its height is the popup's CellSize.
  engine::Templates::Register(InvestigationListPopupCell::TemplateName, [] {
    engine::GameObject* root =
        MakeRect(InvestigationListPopupCell::TemplateName, nullptr, {}, {700, InvestigationListPopup::CellSize});
    auto* cell = InvestigationPopupCellRoot<InvestigationListPopupCell>(root);
    engine::Transform* t = root->transform();
    cell->_descriptionText = MakeText("DescriptionText", t, {0, 50}, {500, 30});
    cell->_timeText = MakeText("TimeText", t, {250, 50}, {150, 30});
    // `texts` and `names` are matched by position: reordering or extending one means doing the
    // same to the other and to the loop's count of 8.
    engine::Ref<engine::Text>* texts[] = {&cell->_goldLabel, &cell->_goldValue, &cell->_itemLabel,      &cell->_itemValue,
                                          &cell->_expLabel,  &cell->_expValue,  &cell->_closenessLabel, &cell->_closenessValue};
    const char* names[] = {"GoldLabel", "GoldValue", "ItemLabel",      "ItemValue",
                           "ExpLabel",  "ExpValue",  "ClosenessLabel", "ClosenessValue"};
    // Labels and values alternate in one row, 75 apart and 70 wide, so 5 units stay free between
    // them: GoldLabel is at x = -260, GoldValue at -185 and ClosenessValue at 265.
    for (int i = 0; i < 8; ++i) *texts[i] = MakeText(names[i], t, {-260.0f + 75 * i, -20}, {70, 30});
    engine::GameObject* stars = MakeRect("Stars", t, {-250, 50}, {150, 30});
    auto* starView = stars->AddComponent<RealityStarIconView>();
    starView->root = stars;
    starView->iconBase = MakeRect("Star", stars->transform(), {}, {24, 24});
    starView->iconBase->SetActive(false);
    cell->_starIconView = starView;
    return root;
  });
  engine::Templates::Register(InvestigationListPopup::PrefabPath, [] {
    InvestigationListPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame sets `popup` and `inner` through its last two arguments; both are null before
    // this call and used right after it.
    engine::GameObject* root = BuildFrame<InvestigationListPopup>(InvestigationListPopup::PrefabPath, 900, true, popup, inner);
    popup->_titleText = MakeText("TitleText", inner, {0, 340}, {600, 50});
    popup->_descriptionText = MakeText("DescriptionText", inner, {0, 290}, {600, 40});
    popup->_scrollView = ScrollView::BuildVerticalList<InvestigationListPopupScrollView, InvestigationListPopupCell>(
        MakeRect("List", inner, {0, 200}, {700, 500}), InvestigationListPopupCell::TemplateName, 700);
    popup->_confirmButton = MakeButton("ConfirmButton", inner, {0, -360}, {240, 70});
    return root;
  });
  engine::Templates::Register(InvestigationRewardDetailPopupCell::TemplateName, [] {
    engine::GameObject* root =
        MakeRect(InvestigationRewardDetailPopupCell::TemplateName, nullptr, {}, {600, InvestigationRewardDetailPopup::CellSize});
    auto* cell = InvestigationPopupCellRoot<InvestigationRewardDetailPopupCell>(root);
    // No field of the cell refers to the icon object; it is reachable just as a child of the root,
    // by its name.
    MakeRect("Icon", root->transform(), {-240, 0}, {100, 100});
    cell->_nameText = MakeText("NameText", root->transform(), {60, 0}, {440, 40});
    return root;
  });
  engine::Templates::Register(InvestigationRewardDetailPopup::PrefabPath, [] {
    InvestigationRewardDetailPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<InvestigationRewardDetailPopup>(InvestigationRewardDetailPopup::PrefabPath, 800, true, popup, inner);
    popup->_titleText = MakeText("TitleText", inner, {0, 300}, {600, 50});
    popup->_descriptionText = MakeText("DescriptionText", inner, {0, 250}, {600, 40});
    popup->_scrollView =
        ScrollView::BuildVerticalList<InvestigationRewardDetailPopupScrollView, InvestigationRewardDetailPopupCell>(
            MakeRect("List", inner, {0, 170}, {600, 400}), InvestigationRewardDetailPopupCell::TemplateName, 600);
    popup->_confirmButton = MakeButton("ConfirmButton", inner, {0, -310}, {240, 70});
    return root;
  });
  engine::Templates::Register(InvestigationSaveTimePopup::PrefabPath, [] {
    InvestigationSaveTimePopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<InvestigationSaveTimePopup>(InvestigationSaveTimePopup::PrefabPath, 900, true, popup, inner);
    popup->_titleText = MakeText("TitleText", inner, {0, 360}, {600, 50});
    popup->_attentionText = MakeText("AttentionText", inner, {0, 310}, {600, 40});
    // Builds one column and writes its objects into the popup fields passed by reference, so
    // stones and items share one layout. At x = -210 and 210 with a width of 400, the columns
    // leave 20 units between them.
    auto part = [inner](const char* name, float x, engine::Ref<engine::Text>& title, engine::Ref<engine::Text>& label,
                        engine::Ref<engine::Text>& value, engine::Ref<engine::RectTransform>& cellRoot,
                        engine::Ref<InvestigationSaveTimePopupCell>& cellTemplate) {
      engine::GameObject* g = MakeRect(name, inner, {x, 0}, {400, 600});
      title = MakeText("MiniTitle", g->transform(), {0, 250}, {380, 40});
      label = MakeText("Label", g->transform(), {-80, 200}, {200, 40});
      value = MakeText("Value", g->transform(), {120, 200}, {150, 40});
      cellRoot = MakeRect("Cells", g->transform(), {0, 120}, {380, 400})->rectTransform();
      // The template sits under the very root that its clones go into, which is why clearing and
      // listing the cells both have to pass over it.
      engine::GameObject* c = MakeRect("CellTemplate", cellRoot->transform(), {}, {380, 80});
      auto* cell = c->AddComponent<InvestigationSaveTimePopupCell>();
      cell->_button = MakeButton("Button", c->transform(), {}, {380, 80});
      cell->_savingText = MakeText("SavingText", c->transform(), {-120, 0}, {140, 40});
      cell->_labelText = MakeText("LabelText", c->transform(), {20, 0}, {100, 40});
      cell->_valueText = MakeText("ValueText", c->transform(), {130, 0}, {100, 40});
      cell->_grayOut = MakeRect("GrayOut", c->transform(), {}, {380, 80});
      // Starts hidden because the cover's active state is also what the tap listener checks: left
      // on, it would block the button until a draw turned it off.
      cell->_grayOut->SetActive(false);
      c->SetActive(false);
      cellTemplate = cell;
    };
    part("Stones", -210, popup->_stoneMiniTitle, popup->_stoneLabel, popup->_stoneValue, popup->_stoneCellRoot,
         popup->_stoneCellTemplate);
    part("Items", 210, popup->_itemMiniTitle, popup->_itemLabel, popup->_itemValue, popup->_itemCellRoot,
         popup->_itemCellTemplate);
    return root;
  });
}

}  // namespace Ludra
