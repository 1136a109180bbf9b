/*
 * Builds and runs two guild popups: one lists point thresholds and their rewards on a player tab
 * and a guild tab, the other shows received rewards in a guild section and a player section. Both
 * open through GuildBonusOpen, which needs the popup's RegisterTemplate to have run and passes
 * Prepare to the popup manager as a callback. Prepare stores the data; the first popup builds its
 * rows when a tab is selected, the second builds its cells just before opening. Rows and the coin
 * split come from GuildBonusRules, and both popups make their icons through GuildBonusIcon.
 */
#include "client/features/guild/bonus/guild_bonus_popups.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/core/util/action_extensions.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

constexpr int32_t kGuildBonusUnitType = 2, kGuildBonusEquipmentType = 3;

// This helper and the next skip empty references, which lets a layout leave out a text or an
// object without checks at the call sites.
void GuildBonusSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

void GuildBonusShow(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* g = object.get()) g->SetActive(on);
}

// The popup's icon templates (kept inactive in its template) and the factory over them.
std::shared_ptr<const ItemIconLoaderScriptableObject> GuildBonusIconLoader(engine::GameObject* root) {
  engine::GameObject* templates = PopupLayout::MakeRect("IconTemplates", root->transform(), {}, {150, 150});
  templates->SetActive(false);
  return CreateItemIconLoaderFromTemplates(templates->transform());
}

// The reward's icon under `parent`; a tap or a long press opens the item's detail popup.
IconBase* GuildBonusIcon(const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader, engine::Transform* parent,
                         const ItemIconData& data, bool interactable) {
  if (!loader) {
    Zel::Common::DebugLog::LogWarning("guild bonus: no icon loader, the reward shows no icon");
    return nullptr;
  }
  IconBase* icon = loader->CreateIcon(parent, data, interactable);
  if (!icon) return nullptr;
  // The data is copied into the handler because the handler outlives this call; the tap and the
  // long press each hold their own copy of it.
  auto detail = [data](IconBase*) {
    CommonPopupUtility::OpenGeneralDetailPopup(LudraDetailPopupIconModel::IconCreateDataConvert(data));
  };
  icon->OnIconButtonClickedListener = detail;
  icon->OnIconButtonLongPressListener = detail;
  return icon;
}

// A missing template is logged and counts as closed, so a notice chain never waits on it.
template <class Popup>
void GuildBonusOpen(std::function<void(Popup*)> prepare, std::function<void()> closed) {
  // The template is looked up first so that an unregistered path never reaches CreateOncePopup.
  // closed is moved only after the null check, so the failure path below can still call it.
  Popup* popup = engine::Templates::Has(Popup::PrefabPath)
                     ? LudraPopupManager::CreateOncePopup<Popup>(Popup::PrefabPath, std::move(prepare))
                     : nullptr;
  if (!popup) {
    Zel::Common::DebugLog::LogWarning(std::string("guild: no popup ") + Popup::PrefabPath);
    Zel::Common::SafeCall(closed);
    return;
  }
  // Set before Open so the callback is in place however soon the popup closes.
  popup->SetDestroyedAction(std::move(closed));
  popup->Open();
}

}  // namespace

// The response is copied into the callback, so the callback does not depend on the caller's object
// staying alive.
void GuildBonusInfoPopup::Show(const ResponseLegionBonusList& response, std::function<void()> closed) {
  GuildBonusOpen<GuildBonusInfoPopup>([response](GuildBonusInfoPopup* p) { p->Prepare(response); }, std::move(closed));
}

// The lists are moved into the callback but copied from there to Prepare, because the captures of
// a non-mutable lambda are const.
void GuildGetBonusPopup::Show(std::vector<LegionRewardInfo> legionBonusRewardList,
                              std::vector<LegionRewardInfo> playerBonusRewardList, std::function<void()> closed) {
  GuildBonusOpen<GuildGetBonusPopup>([legion = std::move(legionBonusRewardList), player = std::move(playerBonusRewardList)](
                                         GuildGetBonusPopup* p) { p->Prepare(legion, player); },
                                     std::move(closed));
}

// Types 2 and 3 use the longer ItemIconData constructor with both trailing flags set; other types
// leave those flags to the shorter call.
ItemIconData GuildBonusIconData(int32_t type, int32_t id, int64_t count) {
  const auto n = static_cast<int32_t>(count);
  if (type == kGuildBonusUnitType || type == kGuildBonusEquipmentType) return ItemIconData(type, id, n, true, true);
  return ItemIconData(type, id, n);
}

// ---- the threshold list ----

void GuildBonusInfoListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  map.Remap(labelText);
  map.Remap(pointText);
  map.Remap(clearedMark);
  map.Remap(iconParent);
  map.Remap(iconTemplate);
}

// The template sits under the same parent as the icons and is left out of the count: a template
// and three icons give 3.
size_t GuildBonusInfoListScrollViewCell::IconCount() const {
  if (!iconParent) return 0;
  size_t n = 0;
  for (int i = 0; i < iconParent->childCount(); ++i) n += iconParent->GetChild(i)->gameObject() != iconTemplate.get() ? 1 : 0;
  return n;
}

// May run again on the same cell. Without master data the row shows 0 points, and its old icons
// are removed with no new ones made.
void GuildBonusInfoListScrollViewCell::SetupData(const GuildBonusInfoRow& row,
                                                 const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader) {
  const auto& master = row.mLegionBonus;
  GuildBonusSetText(labelText, Localization::Get(row.IsGuildOrSelf ? "GuildBonusGuildTotalLabel" : "GuildSelfTotalPointLable"));
  GuildBonusSetText(pointText, Localization::Format("GuildBonusPoint", master ? master->BonusValue() : 0));
  GuildBonusShow(clearedMark, row.IsReached());
  if (!iconParent) return;
  // The icons of an earlier set-up go; the template stays.
  std::vector<engine::GameObject*> old;
  // Collects first and destroys afterwards, so the child indexes do not shift during the walk.
  for (int i = 0; i < iconParent->childCount(); ++i)
    if (engine::GameObject* g = iconParent->GetChild(i)->gameObject(); g != iconTemplate.get()) old.push_back(g);
  for (engine::GameObject* g : old) engine::Object::Destroy(g);
  if (!master) return;
  GuildBonusShow(iconTemplate, true);
  // New icons take the template's scale, so rescaling the template rescales the rewards; without a
  // template they get a scale of 1.
  const engine::Vector3 scale = iconTemplate ? iconTemplate->transform()->localScale() : engine::Vector3{1, 1, 1};
  const std::pair<int32_t, std::pair<int32_t, int32_t>> slots[] = {
      {master->Item1Type(), {master->Item1Id(), master->Item1Value()}},
      {master->Item2Type(), {master->Item2Id(), master->Item2Value()}},
      {master->Item3Type(), {master->Item3Id(), master->Item3Value()}},
      {master->Item4Type(), {master->Item4Id(), master->Item4Value()}},
      {master->Item5Type(), {master->Item5Id(), master->Item5Value()}}};
  for (const auto& [type, idValue] : slots) {
    // A type below 1 marks an unused slot. With types 2, 0, 3, 0, 0 the row asks for two icons,
    // from slots 1 and 3.
    if (type < 1) continue;
    if (IconBase* icon = GuildBonusIcon(loader, iconParent.get(), GuildBonusIconData(type, idValue.first, idValue.second), true))
      icon->transform()->SetLocalScale(scale);
  }
  GuildBonusShow(iconTemplate, false);
}

// listRoot and cellTemplate must point into the clone, or BuildList would add its rows to the
// source object.
void GuildBonusInfoPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(tabGroup);
  map.Remap(playerTab);
  map.Remap(guildTab);
  for (auto* t : {&playerTotalText, &playerPointText, &guildTotalText}) map.Remap(*t);
  for (auto* g : {&playerTotalParent, &playerPointParent, &guildTotalParent}) map.Remap(*g);
  map.Remap(listRoot);
  map.Remap(cellTemplate);
  map.Remap(confirmButton);
  map.Remap(cells_);
}

// The values 0 and 1 are the ones ChangeTab tests for, so the two places must change together.
void GuildBonusInfoPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  if (tabGroup && playerTab && guildTab) {
    tabGroup->Add(playerTab.get(), 0);
    tabGroup->Add(guildTab.get(), 1);
  }
}

// Fills the totals of both tabs at once; ChangeTab later just shows or hides them. A part absent
// from the response is read as a default-made record. This has to run before a tab is chosen,
// since ChangeTab builds no list without response_.
void GuildBonusInfoPopup::Prepare(const ResponseLegionBonusList& response) {
  response_ = response;
  const LegionPlayerBonusInfo player = response.PlayerBonusInfo.value_or(LegionPlayerBonusInfo{});
  const LegionLegionBonusInfo guild = response.LegionBonusInfo.value_or(LegionLegionBonusInfo{});
  GuildBonusSetText(playerTotalText, Localization::Format("GuildBonusPoint", player.TotalPoint));
  GuildBonusSetText(playerPointText, Localization::Format("GuildBonusPoint", player.LegionPoint));
  GuildBonusSetText(guildTotalText, Localization::Format("GuildBonusPoint", guild.TotalPoint));
}

void GuildBonusInfoPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  if (bag_.Count() != 0) return;  // once: a second open keeps its bindings
  // The handlers hold a Ref and test it, so one that fires after the popup is gone does nothing.
  engine::Ref<GuildBonusInfoPopup> self(this);
  if (confirmButton)
    confirmButton->AddClickListener([self] {
      if (self) self->Close();
    });
  if (tabGroup)
    tabGroup->SelectedValue()
        .Subscribe([self](int32_t tab) {
          if (self) self->ChangeTab(tab);
        })
        .AddTo(bag_);
}

void GuildBonusInfoPopup::OnDestroy() {
  // Drops the tab subscription before the base class tears down, so no tab change arrives during
  // that.
  bag_.Clear();
  LudraPopupBase::OnDestroy();
}

// Tab 1 shows the guild's points and rows, tab 0 the player's. Another value hides the point
// headers and leaves the rows as they were.
void GuildBonusInfoPopup::ChangeTab(int32_t tab) {
  for (auto* g : {&playerTotalParent, &playerPointParent, &guildTotalParent}) GuildBonusShow(*g, false);
  if (!response_) return;
  // The points that decide progress in the rows come from the stored player data, while the header
  // totals come from the response. Without player data or a guild entry in it they count as 0.
  const auto& data = DataManager::PlayerData();
  const auto* legion = data && data->PlayerInfo.LegionInfo ? &*data->PlayerInfo.LegionInfo : nullptr;
  if (tab == 1) {
    GuildBonusShow(guildTotalParent, true);
    const auto guild = response_->LegionBonusInfo.value_or(LegionLegionBonusInfo{});
    BuildList(guild.LegionBonusInfoList.value_or(std::vector<LegionBonusInfo>{}), legion ? legion->LegionTotalPoint : 0, true);
  } else if (tab == 0) {
    GuildBonusShow(playerTotalParent, true);
    GuildBonusShow(playerPointParent, true);
    const auto player = response_->PlayerBonusInfo.value_or(LegionPlayerBonusInfo{});
    BuildList(player.LegionBonusInfoList.value_or(std::vector<LegionBonusInfo>{}), legion ? legion->PlayerTotalPoint : 0, false);
  }
}

void GuildBonusInfoPopup::BuildList(const std::vector<LegionBonusInfo>& list, int64_t havePoint, bool isGuild) {
  for (auto& c : cells_)
    if (c) engine::Object::Destroy(c->gameObject());
  cells_.clear();
  const GuildBonusRows rows = GuildBonusRules::BuildRows(list, havePoint, isGuild);
  scrollBarValue_ = rows.scrollBarValue;
  if (!listRoot || !cellTemplate) return;
  for (const GuildBonusInfoRow& row : rows.rows) {
    engine::GameObject* g = engine::Instantiate(cellTemplate->gameObject(), listRoot.get());
    g->SetActive(true);
    // Rows are placed by hand. The size before the append is the new row's index, so rows sit at
    // 0, -120, -240 and so on, 10 apart given the template's cell height of 110. Changing that
    // height means changing this step too.
    g->rectTransform()->SetAnchoredPosition({0, -120.0f * static_cast<float>(cells_.size())});
    auto* cell = g->GetComponent<GuildBonusInfoListScrollViewCell>();
    cell->SetupData(row, itemIconLoaderSO);
    cells_.emplace_back(cell);
  }
}

// Show can find the popup only after this has run; until then GuildBonusOpen logs a warning and
// calls the closed callback at once.
void GuildBonusInfoPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildBonusInfoPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GuildBonusInfoPopup>(PrefabPath, 1000, false, p, inner);
    p->tabGroup = MakeRect("Tabs", inner, {0, 400}, {500, 60})->AddComponent<SingleSelectToggleGroup>();
    p->playerTab = GuildLayoutToggle("PlayerTab", p->tabGroup->transform(), {-120, 0}, {220, 60});
    p->guildTab = GuildLayoutToggle("GuildTab", p->tabGroup->transform(), {120, 0}, {220, 60});
    p->playerTotalParent = MakeRect("PlayerTotal", inner, {0, 330}, {500, 40});
    p->playerTotalText = MakeText("Text", p->playerTotalParent->transform(), {}, {500, 40});
    p->playerPointParent = MakeRect("PlayerPoint", inner, {0, 285}, {500, 40});
    p->playerPointText = MakeText("Text", p->playerPointParent->transform(), {}, {500, 40});
    // Shares its position with PlayerTotal, which works because ChangeTab shows at most one of the
    // two at a time.
    p->guildTotalParent = MakeRect("GuildTotal", inner, {0, 330}, {500, 40});
    p->guildTotalText = MakeText("Text", p->guildTotalParent->transform(), {}, {500, 40});
    engine::GameObject* scroll = MakeRect("Scroll", inner, {0, -60}, {500, 640});
    p->listRoot = MakeRect("Content", scroll->transform(), {0, 260}, {500, 110})->transform();
    engine::GameObject* cell = MakeRect("BonusCell", p->listRoot.get(), {}, {500, 110});
    auto* c = cell->AddComponent<GuildBonusInfoListScrollViewCell>();
    c->labelText = MakeText("Label", cell->transform(), {-150, 30}, {200, 36});
    c->pointText = MakeText("Point", cell->transform(), {-150, -10}, {200, 36});
    c->clearedMark = MakeRect("Cleared", cell->transform(), {200, 30}, {80, 40});
    c->iconParent = MakeRect("Icons", cell->transform(), {80, -20}, {300, 70})->transform();
    c->iconTemplate = MakeRect("IconTemplate", c->iconParent.get(), {}, {70, 70});
    c->iconTemplate->SetActive(false);
    cell->SetActive(false);
    p->cellTemplate = c;
    p->confirmButton = MakeButton("ConfirmButton", inner, {0, -430}, {240, 70});
    p->itemIconLoaderSO = GuildBonusIconLoader(root);
    return root;
  });
}

// ---- the received bonuses ----

void GuildBonusRewardListScrollViewCell::SetupData(const LegionRewardInfo& info,
                                                   const std::shared_ptr<const ItemIconLoaderScriptableObject>& loader) {
  info_ = info;
  // Adds an icon without removing an earlier one, so it is meant to run once per cell; Build keeps
  // to that by making new cells.
  if (iconParent) GuildBonusIcon(loader, iconParent.get(), GuildBonusIconData(info.ItemType, info.ItemId, info.Count), true);
}

void GuildGetBonusPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (Section* s : {&guildSection, &playerSection}) {
    map.Remap(s->root);
    map.Remap(s->coinParent);
    map.Remap(s->coinText);
    map.Remap(s->listRoot);
    map.Remap(s->cellTemplate);
    map.Remap(s->cells);
  }
  map.Remap(confirmButton);
}

// Wired here instead of in OnOpenBefore, so a repeated open adds no second listener.
void GuildGetBonusPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<GuildGetBonusPopup> self(this);
  if (confirmButton)
    confirmButton->AddClickListener([self] {
      if (self) self->Close();
    });
}

// Has to come before OnOpenBefore, which reads these lists; nothing on screen changes here.
void GuildGetBonusPopup::Prepare(std::vector<LegionRewardInfo> legionBonusRewardList,
                                 std::vector<LegionRewardInfo> playerBonusRewardList) {
  legionBonusRewardList_ = std::move(legionBonusRewardList);
  playerBonusRewardList_ = std::move(playerBonusRewardList);
}

void GuildGetBonusPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  Build(guildSection, legionBonusRewardList_);
  Build(playerSection, playerBonusRewardList_);
}

// Can run again: cells of the last run are destroyed before the empty check, so a section that
// turns empty keeps none. An empty list hides the section's root and with it the coin line and the
// reward cells.
void GuildGetBonusPopup::Build(Section& section, const std::vector<LegionRewardInfo>& list) {
  GuildBonusShow(section.root, !list.empty());
  for (auto& c : section.cells)
    if (c) engine::Object::Destroy(c->gameObject());
  section.cells.clear();
  if (list.empty()) return;
  const GuildBonusRules::Received received = GuildBonusRules::SplitRewards(list);
  // A coin total of 0 hides the coin line, and its text is then left as it was.
  const bool coins = received.coins > 0;
  GuildBonusShow(section.coinParent, coins);
  if (section.coinText) {
    section.coinText->gameObject()->SetActive(coins);
    if (coins) section.coinText->SetText(received.CoinText());
  }
  if (!section.listRoot || !section.cellTemplate) return;
  for (const LegionRewardInfo& reward : received.rewards) {
    engine::GameObject* g = engine::Instantiate(section.cellTemplate->gameObject(), section.listRoot.get());
    g->SetActive(true);
    // Indexed like the threshold rows, but sideways: x is 0, 100, 200 and so on, which leaves 10
    // between cells 90 wide.
    g->rectTransform()->SetAnchoredPosition({100.0f * static_cast<float>(section.cells.size()), 0});
    auto* cell = g->GetComponent<GuildBonusRewardListScrollViewCell>();
    cell->SetupData(reward, itemIconLoaderSO);
    section.cells.emplace_back(cell);
  }
}

void GuildGetBonusPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildGetBonusPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GuildGetBonusPopup>(PrefabPath, 900, false, p, inner);
    // Builds one section. The two calls below differ in target, name and vertical position, so a
    // layout change made here reaches both sections.
    auto section = [&](Section& s, const std::string& name, float y) {
      s.root = MakeRect(name, inner, {0, y}, {500, 280});
      s.coinParent = MakeRect("Coins", s.root->transform(), {0, 100}, {400, 50});
      s.coinText = MakeText("CoinText", s.coinParent->transform(), {}, {400, 50});
      s.listRoot = MakeRect("Content", s.root->transform(), {-200, -40}, {500, 100})->transform();
      engine::GameObject* cell = MakeRect("RewardCell", s.listRoot.get(), {}, {90, 90});
      auto* c = cell->AddComponent<GuildBonusRewardListScrollViewCell>();
      // The cell serves as its own icon parent, so the reward icon sits directly on it.
      c->iconParent = cell->transform();
      cell->SetActive(false);
      s.cellTemplate = c;
    };
    section(p->guildSection, "GuildSection", 200);
    section(p->playerSection, "PlayerSection", -120);
    p->confirmButton = MakeButton("ConfirmButton", inner, {0, -360}, {240, 70});
    p->itemIconLoaderSO = GuildBonusIconLoader(root);
    return root;
  });
}

}  // namespace Ludra
