/*
 * Fills and wires the mixer's popups and registers the templates they are built from.
 * RegisterMixerPopupTemplates has to run before a popup is created by its PrefabPath; the
 * creator's set-up callback then calls SetData, which hands the rewards to the scroll list and
 * binds the buttons. Both reward lists draw their rows through DailyShopMixerRewardCell, whose
 * constructor flag decides whether money gets an icon. Listeners that reach back into a popup hold
 * an engine::Ref and test it before use, and SetData skips a widget that is null.
 */
#include "client/features/shop/ui/mixer_popups.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// These are compared with the ItemType a reward or a mixer row carries, so they have to stay equal
// to the values in that data. A type that is not listed falls to the default of IconAssetKey and
// has no icon.
constexpr int32_t kMixerItemMoney = 4, kMixerItemStamina = 9, kMixerItemUnitUpgrade = 10, kMixerItemUnitLimitBreak = 11,
                  kMixerItemCrystal = 12, kMixerItemSkillUpgrade = 13, kMixerItemSkillLimitBreak = 14, kMixerItemGachaTicket = 15,
                  kMixerItemQuestKey = 26, kMixerItemEventTicket = 35;
// Also the unit of the list heights below: the confirmation shows 4 * 70 = 280 units of rows, the
// result 5 * 70 = 350.
constexpr float kMixerRewardCellHeight = 70.0f;

void MixerPopupText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// Static because the mixer list's cells in mixer_view.cpp use the same rule for a mixer's own
// icon. Money ignores the item id: (4, 0, true) gives the money icon, (4, 0, false) an empty key.
std::string DailyShopMixerRewardCell::IconAssetKey(int32_t itemType, int32_t itemId, bool withMoney) {
  switch (itemType) {
    case kMixerItemMoney: return withMoney ? ResourcePathUtility::GetMoneyIcon() : std::string();
    case kMixerItemStamina: return ResourcePathUtility::GetStaminaItemIcon(itemId);
    case kMixerItemUnitUpgrade: return ResourcePathUtility::GetUpgradeMaterialIcon(itemId);
    case kMixerItemUnitLimitBreak: return ResourcePathUtility::GetLimitbreakMaterialIcon(itemId);
    case kMixerItemCrystal: return ResourcePathUtility::GetLimitBreakCrystalIcon(itemId);
    case kMixerItemSkillUpgrade: return ResourcePathUtility::GetSkillUpgradeMaterialIcon(itemId);
    case kMixerItemSkillLimitBreak: return ResourcePathUtility::GetSkillLimitbreakMaterialIcon(itemId);
    case kMixerItemGachaTicket: return ResourcePathUtility::GetGachaTicketIcon(itemId);
    case kMixerItemQuestKey: return ResourcePathUtility::GetQuestUnlockKeyItemIcon(itemId);
    case kMixerItemEventTicket: return ResourcePathUtility::GetGachaEventTicketIcon(itemId);
    default: return {};
  }
}

void DailyShopMixerRewardCell::SetupData(const RewardInfo& reward) {
  Base::SetupData(reward);
  // The key is stored whether or not there is an image, so IconKey() answers for the reward set
  // last. It is overwritten even by an empty key, so a cell that is filled again doesn't report
  // the earlier item.
  _iconKey = IconAssetKey(reward.ItemType, reward.ItemId, _withMoneyIcon);
  if (_icon) _icon->LoadAsset(_iconKey);
  MixerPopupText(
      _name, Localization::Format(kItemFormatKey, ItemInfoUtility::GetItemName(reward.ItemType, reward.ItemId), reward.Count));
}

namespace {

// Builds one row as the pattern and closes the list around it. The cell's references have to be
// set between Begin and End, while `parts.cell` is the row being laid out.
template <class List, class Cell>
List* MixerPopupRewardList(engine::Transform* parent, engine::Vector2 position, float height) {
  auto parts = ScrollView::BeginScrollListTemplate<Cell>(PopupLayout::MakeRect("List", parent, position, {500, height}), "Reward",
                                                         {500, kMixerRewardCellHeight});
  // The arguments depend on Cell, so the type of the call does too; `template` is what makes the
  // parser read the following < as the start of an argument list.
  parts.cell->_icon =
      PopupLayout::MakeRect("Icon", parts.cell->transform(), {-200, 0}, {60, 60})->template AddComponent<LudraImageCustom>();
  parts.cell->_name = PopupLayout::MakeText("Name", parts.cell->transform(), {40, 0}, {400, 60});
  return ScrollView::EndScrollListTemplate<List>(parts, false);
}

}  // namespace

// ---- the confirmation ----

void DailyShopMixerConfirmationPopup::RemapReferences(const engine::CloneMap& map) {
  // A copied popup starts with the references of the popup it was copied from, and each is
  // remapped to the clone's own widget here. A new engine::Ref member needs its line too.
  // `_rewards` and `OkTapEvent` refer to no scene object and are left out.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_scrollView);
  map.Remap(_okButton);
  map.Remap(_title);
  map.Remap(_headerText);
  map.Remap(_footerText);
}

void DailyShopMixerConfirmationPopup::SetData(std::vector<RewardInfo> rewards) {
  // The popup keeps its own rewards because OnOkButtonClicked checks them for rare materials only
  // when OK is tapped.
  _rewards = std::move(rewards);
  if (_scrollView) _scrollView->Activate(_rewards);
  if (_okButton) {
    // Cleared first, so a second SetData doesn't leave two listeners that would run the
    // confirmation twice on one tap.
    _okButton->onClick.RemoveAllListeners();
    _okButton->AddClickListener(this, &DailyShopMixerConfirmationPopup::OnOkButtonClicked);
  }
}

void DailyShopMixerConfirmationPopup::SetTitle(const std::string& text) { MixerPopupText(_title, text); }
void DailyShopMixerConfirmationPopup::SetHeaderText(const std::string& text) { MixerPopupText(_headerText, text); }
void DailyShopMixerConfirmationPopup::SetFooterText(const std::string& text) { MixerPopupText(_footerText, text); }

void DailyShopMixerConfirmationPopup::OnOkButtonClicked() {
  // The callback may run much later, from the OK of the rare question, and this popup can be gone
  // by then.
  engine::Ref<DailyShopMixerConfirmationPopup> self = this;
  CheckRare(_rewards, [self] {
    if (!self) return;
    // `OkTapEvent` is read at the tap and not when SetData binds the button, so callers may assign
    // it after SetData, as the mixer view does. It runs before Close, while this popup still
    // exists.
    Zel::Common::SafeCall(self->OkTapEvent);
    self->Close();
  });
}

// Type and id decide together; the count plays no part. Type 10 with id 3 is rare, type 10 with id
// 2 is not.
bool DailyShopMixerConfirmationPopup::IsRare(const RewardInfo& reward) {
  return IsRareMixerMaterial(reward.ItemType, reward.ItemId);
}

void DailyShopMixerConfirmationPopup::CheckRare(const std::vector<RewardInfo>& rewards, std::function<void()> callBack) {
  // none_of is true for an empty list, so no rewards means no question and `callBack` runs within
  // this same call.
  if (std::none_of(rewards.begin(), rewards.end(), [](const RewardInfo& r) { return IsRare(r); })) {
    Zel::Common::SafeCall(callBack);
    return;
  }
  // `callBack` is captured by value twice, in the set-up and in the OK listener, because the
  // latter runs after this function has returned. It is reached through OK alone; if no popup is
  // created, it is not run and the mix or sale doesn't go ahead.
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupM([callBack](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get("Confirm"));
    p->SetText(Localization::Get(kRareTextKey));
    p->SetOkButton([callBack] { Zel::Common::SafeCall(callBack); });
  });
  if (popup) popup->Open();
}

// ---- the result ----

void DailyShopMixerResultPopup::SetData(const std::vector<RewardInfo>& rewards) {
  // The rewards go to the list alone; this popup keeps no copy, since its OK has nothing to check.
  if (_scrollView) _scrollView->Activate(rewards);
  if (_okButton) {
    _okButton->onClick.RemoveAllListeners();
    engine::Ref<DailyShopMixerResultPopup> self = this;
    _okButton->AddClickListener([self] {
      if (self) self->Close();
    });
  }
}

// ---- the material popup ----

void DailyShopMixerMaterialPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_materialIcon);
  // A braced list of addresses needs one element type, so the texts and the buttons are looped
  // over separately and the icon and the slider are remapped by themselves.
  for (auto* r : {&_materialPoint, &_possession, &_savePoint, &_requiredGold, &_cost}) map.Remap(*r);
  map.Remap(_costSlider);
  for (auto* r : {&_minusCostButton, &_plusCostButton, &_okButton}) map.Remap(*r);
}

void DailyShopMixerMaterialPopup::SetData(const std::string& assetKey, int32_t materialPoint, int32_t possession,
                                          int32_t savePoint) {
  if (_materialIcon) _materialIcon->LoadAsset(assetKey);
  MixerPopupText(_materialPoint, std::to_string(materialPoint));
  MixerPopupText(_possession, std::to_string(possession));
  MixerPopupText(_savePoint, std::to_string(savePoint) + "/500");
  MixerPopupText(_requiredGold, "0");
  MixerPopupText(_cost, "0");
  engine::Ref<DailyShopMixerMaterialPopup> self = this;
  if (_costSlider) {
    // The material point is the upper end of the cost: with 10 points the slider's maximum is 10,
    // and SetCost reads its limit back from there.
    _costSlider->SetMaxValue(static_cast<float>(materialPoint));
    _costSlider->onValueChanged.RemoveAllListeners();
    // Dragging and the two step buttons all arrive here through the slider's change event, so
    // SetCost is the one place that updates the cost and its label.
    _costSlider->onValueChanged.AddListener([self](float v) {
      if (self) self->SetCost(v);
    });
  }
  // Makes a button listener that moves the slider and leaves the cost to the event above, which
  // keeps handle and label together. From 7.6 a plus tap gives 8.6, shown as 8.
  auto step = [self](float by) {
    return [self, by] {
      if (self && self->_costSlider) self->_costSlider->SetValue(self->_costSlider->value() + by);
    };
  };
  for (auto [button, by] : {std::pair{_minusCostButton, -1.0f}, std::pair{_plusCostButton, 1.0f}}) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->AddClickListener(step(by));
  }
  if (_okButton) {
    _okButton->onClick.RemoveAllListeners();
    _okButton->AddClickListener([self] {
      if (self) self->Close();
    });
  }
}

void DailyShopMixerMaterialPopup::SetCost(float value) {
  // Without a slider the limit is 0 and so is the cost. With a maximum of 10, 7.6 becomes 7, 25
  // becomes 10 and -3 becomes 0.
  _currentCost = ClampMixerCost(value, _costSlider ? _costSlider->maxValue() : 0.0f);
  MixerPopupText(_cost, std::to_string(_currentCost));
}

void RegisterMixerPopupTemplates() {
  using namespace PopupLayout;
  // Captured by value in the three factories, which are stored by Register and run after this
  // function has returned.
  auto button = [](const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* g = MakeRect(name, parent, pos, size);
    g->AddComponent<engine::Image>();
    return g->AddComponent<LudraColorTintButton>();
  };
  engine::Templates::Register(DailyShopMixerConfirmationPopup::PrefabPath, [button] {
    DailyShopMixerConfirmationPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<DailyShopMixerConfirmationPopup>(DailyShopMixerConfirmationPopup::PrefabPath, 800, true, p, inner);
    p->_title = MakeText("Title", inner, {0, 240}, {500, 50});
    p->_headerText = MakeText("Header", inner, {0, 180}, {500, 50});
    p->_scrollView = MixerPopupRewardList<DailyShopMixerConfirmationScrollView, DailyShopMixerConfirmationScrollViewCell>(
        inner, {0, 20}, 4 * kMixerRewardCellHeight);
    p->_footerText = MakeText("Footer", inner, {0, -160}, {500, 50});
    p->_okButton = button("OkButton", inner, {0, -230}, {237.4f, 60});
    return root;
  });
  engine::Templates::Register(DailyShopMixerResultPopup::PrefabPath, [button] {
    DailyShopMixerResultPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<DailyShopMixerResultPopup>(DailyShopMixerResultPopup::PrefabPath, 800, false, p, inner);
    p->_scrollView = MixerPopupRewardList<DailyShopMixerResultScrollView, DailyShopMixerResultScrollViewCell>(
        inner, {0, 20}, 5 * kMixerRewardCellHeight);
    p->_okButton = button("OkButton", inner, {0, -230}, {237.4f, 60});
    return root;
  });
  engine::Templates::Register(DailyShopMixerMaterialPopup::PrefabPath, [button] {
    DailyShopMixerMaterialPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<DailyShopMixerMaterialPopup>(DailyShopMixerMaterialPopup::PrefabPath, 700, true, p, inner);
    p->_materialIcon = MakeRect("MaterialIcon", inner, {0, 180}, {120, 120})->AddComponent<LudraImageCustom>();
    p->_materialPoint = MakeText("MaterialPoint", inner, {-150, 90}, {200, 40});
    p->_possession = MakeText("Possession", inner, {150, 90}, {200, 40});
    p->_savePoint = MakeText("SavePoint", inner, {-150, 40}, {200, 40});
    p->_requiredGold = MakeText("RequiredGold", inner, {150, 40}, {200, 40});
    p->_cost = MakeText("Cost", inner, {0, -10}, {200, 40});
    p->_costSlider = MakeRect("CostSlider", inner, {0, -70}, {360, 30})->AddComponent<LudraSlider>();
    // The step buttons sit at the slider's height, y -70, one on each side of it; moving the
    // slider means moving all three.
    p->_minusCostButton = button("MinusCostButton", inner, {-220, -70}, {60, 60});
    p->_plusCostButton = button("PlusCostButton", inner, {220, -70}, {60, 60});
    p->_okButton = button("OkButton", inner, {0, -180}, {237.4f, 60});
    return root;
  });
}

}  // namespace Ludra
