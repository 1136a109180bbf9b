/*
 * Lets the player turn stones or raid AP items into raid attack points through a list, a picker
 * and a confirmation. The list builds its cells from the player's stones and a shop response, and
 * a cell's button opens the picker with that cell's count. The picker changes only its local
 * choice until the confirmation is accepted, which starts a coroutine that checks the conditions
 * again and sends the request. On success the result travels back through ApRecoveredListner,
 * which updates the cell and redraws the list. Callbacks hold an engine::Ref and test it, because
 * a popup may be gone before they run.
 */
#include "client/features/event/raid/attack_point_recovery_popup.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/common/popups/item_common_confirm_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

constexpr const char* kApRecoveryTitleKey = "StaminaRecoveryConfirmTitle";
constexpr int32_t kApRecoveryReleaseAll = 100;

int32_t ApRecoveryStones() { return PlayerManager::PlayerModel().Stone(); }

// Enabled: interactable with the positive sprite; disabled: not interactable with the normal one.
void SetApRecoveryButton(LudraButton* button, bool enabled) {
  // A missing button is skipped, and a button without the custom image still gets its interactable
  // state.
  if (!button) return;
  button->SetInteractable(enabled);
  if (auto* image = button->GetComponent<LudraImageCustom>())
    image->SetSpriteName(enabled ? SpriteNameUtility::GetPositiveButtonSpriteName()
                                 : SpriteNameUtility::GetNormalButtonSpriteName());
}

// A small popup of one text that closes every popup when it goes.
Popups::LudraSimplePopup* OpenApRecoverySmallPopup(const char* titleKey, const char* textKey,
                                                   std::function<void()> ok = nullptr) {
  // Returns null when no popup could be made; otherwise the texts, the OK action and the release
  // count are all set before it opens.
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) return nullptr;
  popup->SetTitleText(Localization::Get(titleKey));
  popup->SetText(Localization::Get(textKey));
  popup->SetOkButton(std::move(ok));
  popup->SetClosedRealseStack(kApRecoveryReleaseAll);
  popup->Open();
  return popup;
}

void OpenApFullSystemPopup() {
  CommonPopupUtility::OpenSystemPopup(Localization::Get("RaidApMaxText"), Localization::Get("RaidApMaxDescription"));
}

}  // namespace

void OpenAttackPointRaidNotOpenPopup() { OpenApRecoverySmallPopup("ApRecoverConfirmTitle", "ApRecoverRaidNotOpenText"); }

// ---- the list ----

void AttackPointRecoveryPopup::RemapReferences(const engine::CloneMap& map) {
  // A cloned popup starts with references copied from its template, and this points them at the
  // clone's own objects. A new widget reference needs a line here and one in the copy constructor.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_productScrollListRectTrans);
  map.Remap(_cellRoot);
}

void AttackPointRecoveryPopup::Initialize(int32_t realseStack) {
  _realseStack = realseStack;
  _beforePlayerStone = ApRecoveryStones();
  UpdateAttackPointItemList();
}

void AttackPointRecoveryPopup::UpdateAttackPointItemList() {
  // The popup can be closed while the request is running, so the response is used only if the
  // reference still holds.
  engine::Ref<AttackPointRecoveryPopup> self(this);
  StartCoroutine(ShopApiClient::RequestShopStaminaNewEnumerator([self](const ResponseShopStaminanew& response) {
    if (self) self->ActivateRaidItemList(response);
  }));
}

float AttackPointRecoveryPopup::ListWidth(size_t n) { return StaminaShopCellList::Width(n); }

// The action is picked from HaveCount at the time of this call, so it has to be called again
// whenever the count changes. With 5 stones the button opens the picker; with 4 it opens the stone
// shop.
void AttackPointRecoveryPopup::SetStoneCellButton(StaminaShopScrollViewCellData& cell) {
  engine::Ref<AttackPointRecoveryPopup> self(this);
  if (cell.HaveCount >= AttackPointUseChoice::StonesPerPoint)
    cell.ButtonEvent = [self](StaminaShopScrollViewCellData& c) {
      if (self) self->OnUseButtonClicked(c);
    };
  else
    cell.ButtonEvent = [self](StaminaShopScrollViewCellData&) {
      if (self) self->OpenStoneShop();
    };
}

void AttackPointRecoveryPopup::OpenStoneShop() {
  engine::Ref<AttackPointRecoveryPopup> self(this);
  // Each purchase shows on the stone cell at once, and the cell's button follows the new count.
  Popups::ShopSidePopupOpeners::OpenStoneShopPopup([self](Popups::StoneShopPopup* shop) {
    if (!shop) return;
    shop->OnBuyApRecoveredItemListner = [self] {
      // Reads stoneCell_ at purchase time instead of capturing the cell, so a list rebuilt in the
      // meantime has its current cell updated.
      if (!self || !self->stoneCell_) return;
      self->stoneCell_->HaveCount = ApRecoveryStones();
      self->SetStoneCellButton(*self->stoneCell_);
      self->ActivateScrollView();
    };
  });
}

void AttackPointRecoveryPopup::ActivateRaidItemList(const ResponseShopStaminanew& response) {
  _productListData.clear();
  // The stone cell is built from the player's balance and not from the response, so it is present
  // even when the server lists no items.
  stoneCell_ = std::make_shared<StaminaShopScrollViewCellData>();
  stoneCell_->_info.ShopPackageId = StoneCellPackageId;
  stoneCell_->ProductName = Localization::Get("Stone");
  stoneCell_->HaveCount = ApRecoveryStones();
  stoneCell_->IsRecoveryStone = true;
  stoneCell_->IsHiddenDescriptText = true;
  SetStoneCellButton(*stoneCell_);
  _productListData.push_back(stoneCell_);

  engine::Ref<AttackPointRecoveryPopup> self(this);
  std::vector<std::shared_ptr<StaminaShopScrollViewCellData>> limited;
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  // A response without a list is treated as an empty one, which leaves just the stone cell.
  for (const auto& entry : response.ShopStaminaItemList.value_or(std::vector<ShopStaminaItemInfo>{})) {
    auto master = MasterStaminaItemRepository::GetStaminaItem(entry.StaminaItemId);
    // Entries with no master row, and stamina items that do not recover AP, are left out.
    if (!master || !master->IsApRecoveryItem()) continue;
    auto cell = std::make_shared<StaminaShopScrollViewCellData>(entry, master);
    cell->IsHiddenDescriptText = true;
    cell->ButtonEvent = [self](StaminaShopScrollViewCellData& c) {
      if (self) self->OnUseButtonClicked(c);
    };
    // Dated items are collected apart and kept only while the limit lies ahead and some are held;
    // at now == LimitTime an item is already dropped. Undated items skip both tests.
    if (master->limit_time_type == StaminaShopScrollViewCellData::kDatedLimitTimeType) {
      if (now < entry.LimitTime && entry.Count > 0) limited.push_back(cell);
      continue;
    }
    _productListData.push_back(cell);
  }
  // Relies on the stone cell having been pushed first, so begin() + 1 exists. With undated A and
  // dated B and C in the response, the list becomes stones, B, C, A.
  _productListData.insert(_productListData.begin() + 1, limited.begin(), limited.end());
  ActivateScrollView();
}

void AttackPointRecoveryPopup::ActivateScrollView() {
  // Without a cell root the cells go under the popup's own transform.
  StaminaShopCellList::Show(_productListData, _productScrollListRectTrans.get(), _cellRoot ? _cellRoot.get() : transform(),
                            cellButtons_);
}

// Both refusals come before the picker is made: no open raid first, then AP already full.
void AttackPointRecoveryPopup::OnUseButtonClicked(StaminaShopScrollViewCellData& cellRef) {
  if (!RaidEventMasterRepository::IsCurrentOpenRaid()) {
    OpenAttackPointRaidNotOpenPopup();
    return;
  }
  if (RaidApCalculator::IsAPMax()) {
    OpenApFullSystemPopup();
    return;
  }
  // Finds the shared pointer behind the reference, so the picker's callbacks keep the cell alive
  // even if the list is rebuilt meanwhile. A cell that is no longer in the list opens nothing.
  std::shared_ptr<StaminaShopScrollViewCellData> cell;
  for (auto& d : _productListData)
    if (d.get() == &cellRef) cell = d;
  if (!cell) return;
  engine::Ref<AttackPointRecoveryPopup> self(this);
  // Copied out so the picker can be set up without reading this popup again.
  const int32_t release = _realseStack;
  LudraPopupManager::CreateOncePopup<AttackPointUseConfilmPopup>(
      AttackPointUseConfilmPopup::PrefabPath, [self, cell, release](AttackPointUseConfilmPopup* use) {
        if (!use) return;
        if (cell->IsRecoveryStone) {
          // Stones have no item id and no time limit, so both are passed as 0.
          use->InitializeUseRecoveryApItem(static_cast<int32_t>(ItemType::FreeStone), 0, cell->HaveCount, release, 0);
          use->SetDescription(Localization::Get("RaidApConfirmStoneDescription"));
        } else {
          use->InitializeUseRecoveryApItem(static_cast<int32_t>(ItemType::Stamina), cell->StaminaItemId, cell->HaveCount, release,
                                           cell->LimitTimeUnix);
          use->SetDescription(Localization::Get("RaidApConfirmItemDescription"));
        }
        use->SetTitle(Localization::Get(kApRecoveryTitleKey));
        use->ApRecoveredListner = [self, cell](int32_t restored) {
          if (!self) return;
          // Stones are read again from the player model, and the button is chosen anew because the
          // balance may have fallen below 5. Items are counted down by the number passed: 8 held
          // and 3 used leaves 5.
          if (cell->IsRecoveryStone) {
            cell->HaveCount = ApRecoveryStones();
            self->SetStoneCellButton(*cell);
          } else {
            cell->HaveCount -= restored;
            Zel::Common::SafeCall(self->OnUseRaidItemListener);
          }
          self->ActivateScrollView();
        };
        use->Open();
      });
}

void AttackPointRecoveryPopup::OnFinalize() {
  cellButtons_.clear();
  LudraPopupBase::OnFinalize();
}

AttackPointRecoveryPopup* AttackPointRecoveryPopup::OpenPopup(int32_t realseStack) {
  return LudraPopupManager::CreateOncePopup<AttackPointRecoveryPopup>(PrefabPath, [realseStack](AttackPointRecoveryPopup* p) {
    // Initialize only starts the request, so the popup opens without waiting for it and the cells
    // are filled in when the response arrives.
    if (!p) return;
    p->Initialize(realseStack);
    p->Open();
  });
}

// ---- the picker ----

void AttackPointUseConfilmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  // The icon loader is not remapped: it is a shared pointer that the copy constructor hands to the
  // clone.
  for (auto* r : {&_titleText, &_description, &_useItemCountText, &_haveItemCountText, &_totalItemHaveCountText}) map.Remap(*r);
  for (auto* r : {&_okButton, &_resetButton, &_allRecoveryButton, &_addButton, &_subButton}) map.Remap(*r);
  for (auto& image : _raidAp) map.Remap(image);
  map.Remap(_symbolIcon);
  map.Remap(_iconRoot);
}

void AttackPointUseConfilmPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  // Keeps each listener's token beside its button so that OnFinalize can remove exactly these
  // listeners. The button is held as a reference and tested there, as it may be gone first.
  auto bind = [this](LudraButton* button, void (AttackPointUseConfilmPopup::*action)()) {
    if (button)
      tokens_.emplace_back(engine::Ref<LudraButton>(button), button->AddClickListener([this, action] { (this->*action)(); }));
  };
  bind(_okButton.get(), &AttackPointUseConfilmPopup::OnOkButtonClicked);
  bind(_resetButton.get(), &AttackPointUseConfilmPopup::OnResetButtonClicked);
  bind(_allRecoveryButton.get(), &AttackPointUseConfilmPopup::OnAllRecoveryButtonClicked);
  bind(_addButton.get(), &AttackPointUseConfilmPopup::OnAddButtonClicked);
  bind(_subButton.get(), &AttackPointUseConfilmPopup::OnSubButtonClicked);
}

void AttackPointUseConfilmPopup::OnFinalize() {
  for (auto& [button, token] : tokens_)
    if (button) button->RemoveClickListener(token);
  tokens_.clear();
  LudraPopupBase::OnFinalize();
}

// Sets the picker up from scratch and is also run a second time by Reinitialize, so everything an
// earlier choice changed has to be put back here.
void AttackPointUseConfilmPopup::InitializeUseRecoveryApItem(int32_t itemType, int32_t itemId, int32_t itemHaveCount,
                                                             int32_t realseStack, int32_t limitTime) {
  itemType_ = itemType;
  staminaItemId_ = itemId;
  staminaItemLimitTime_ = limitTime;
  realseStack_ = realseStack;
  choice_ = AttackPointUseChoice{};
  choice_.CurrentAp = RaidApCalculator::GetAP();
  choice_.HaveCount = itemHaveCount;
  choice_.IsStone = itemType == static_cast<int32_t>(ItemType::FreeStone);
  // The former icon is destroyed before another is made; otherwise a second setup would leave two
  // under the same root.
  if (icon_) engine::Object::Destroy(icon_->gameObject());
  icon_.Reset(nullptr);
  if (_itemIconLoaderSO && _iconRoot) {
    icon_.Reset(_itemIconLoaderSO->CreateIcon(_iconRoot.get(), ItemIconData(itemType, itemId, 0), false));
    // The icon's own count is hidden, as the popup writes the counts in its own texts.
    if (auto* counted = dynamic_cast<CountIconBase*>(icon_.get())) counted->SetCountActivity(false);
  }
  // Places below the current AP are lit: with 2 AP, 0 and 1 are on and 2 to 5 are off.
  for (int32_t i = 0; i < AttackPointUseChoice::MaxAp; ++i) SetIcon(i, i < choice_.CurrentAp);
  SetOkAndReset(false);
  SetAllRecovery(true);
  if (_addButton) _addButton->SetInteractable(true);
  if (_subButton) _subButton->SetInteractable(false);
  if (_symbolIcon)
    _symbolIcon->SetSpriteName(choice_.IsStone ? SpriteNameUtility::GetCrystalSymbolImage()
                                               : SpriteNameUtility::GetRaidApItemSymbolImage());
  WriteTexts();
}

void AttackPointUseConfilmPopup::SetTitle(const std::string& text) {
  if (_titleText) _titleText->SetText(text);
}
void AttackPointUseConfilmPopup::SetDescription(const std::string& text) {
  if (_description) _description->SetText(text);
}

// Has to follow every change of Chosen, since the texts are not bound to it. With 17 stones and 3
// points chosen it writes 17 held, 3 used and 2 left.
void AttackPointUseConfilmPopup::WriteTexts() {
  if (_haveItemCountText) _haveItemCountText->SetText(std::to_string(choice_.HaveCount));
  if (_useItemCountText) _useItemCountText->SetText(std::to_string(choice_.Chosen));
  if (_totalItemHaveCountText) _totalItemHaveCountText->SetText(std::to_string(choice_.LeftCount()));
}

void AttackPointUseConfilmPopup::SetOkAndReset(bool enabled) {
  // The flag is what OnOkButtonClicked tests, so it is changed together with the look of the
  // buttons.
  okEnabled_ = enabled;
  SetApRecoveryButton(_okButton.get(), enabled);
  SetApRecoveryButton(_resetButton.get(), enabled);
}

void AttackPointUseConfilmPopup::SetAllRecovery(bool enabled) {
  allEnabled_ = enabled;
  SetApRecoveryButton(_allRecoveryButton.get(), enabled);
}

void AttackPointUseConfilmPopup::SetIcon(int32_t index, bool on) {
  // Ignores an index outside the six places and a place whose image is not set.
  if (index < 0 || index >= AttackPointUseChoice::MaxAp || !_raidAp[index]) return;
  _raidAp[index]->SetSpriteName(SpriteNameUtility::GetRaidApIconImage(on));
}

void AttackPointUseConfilmPopup::OnAddButtonClicked() {
  if (choice_.Chosen + choice_.CurrentAp > AttackPointUseChoice::MaxAp - 1) return;
  // Chosen points light up directly after those already held, so the next place is their sum: 2 AP
  // and 1 chosen light index 3.
  const int32_t lit = choice_.CurrentAp + choice_.Chosen;
  SetIcon(lit, true);
  if (choice_.Chosen == 0) {
    SetOkAndReset(true);
    if (_subButton) _subButton->SetInteractable(true);
  }
  // What is left after this point must pay for one more (stones: 5 more than the 4 a point needs
  // beyond), and the row has six places.
  const bool cannotPayMore = choice_.IsStone
                                 ? choice_.HaveCount - (choice_.Chosen + 1) * AttackPointUseChoice::StonesPerPoint <= 4
                                 : choice_.HaveCount - (choice_.Chosen + 1) <= 0;
  // Chosen has not been raised yet, hence the + 1 in the test above. With 12 stones the first
  // point leaves 7 and adding stays possible; the second leaves 2 and stops it. Filling place 5
  // stops it too, whatever is left.
  if (cannotPayMore || lit == AttackPointUseChoice::MaxAp - 1) {
    if (_addButton) _addButton->SetInteractable(false);
    SetAllRecovery(false);
  }
  choice_.Chosen += 1;
  WriteTexts();
}

void AttackPointUseConfilmPopup::OnSubButtonClicked() {
  if (choice_.Chosen <= 0) return;
  // Lowered first, so that the sum is the index of the last lit place: 2 AP with 3 chosen becomes
  // 2 chosen, and index 4 goes dark.
  choice_.Chosen -= 1;
  SetIcon(choice_.CurrentAp + choice_.Chosen, false);
  if (choice_.Chosen == 0) {
    SetOkAndReset(false);
    if (_subButton) _subButton->SetInteractable(false);
  }
  // Taking a point back frees a place and its cost, so adding is possible again.
  SetAllRecovery(true);
  if (_addButton) _addButton->SetInteractable(true);
  WriteTexts();
}

void AttackPointUseConfilmPopup::OnAllRecoveryButtonClicked() {
  if (choice_.Chosen + choice_.CurrentAp > AttackPointUseChoice::MaxAp - 1) return;
  // Stops at whichever comes first, a full row or the end of what can be paid. With 1 AP and 17
  // stones it chooses 3 points, reaching 4 AP with 2 stones left.
  while (choice_.Chosen + choice_.CurrentAp < AttackPointUseChoice::MaxAp && choice_.CanPay(1)) {
    SetIcon(choice_.CurrentAp + choice_.Chosen, true);
    choice_.Chosen += 1;
  }
  SetOkAndReset(true);
  SetAllRecovery(false);
  // The loop ended at one of its limits, so no further point can be added until one is taken back.
  if (_addButton) _addButton->SetInteractable(false);
  if (_subButton) _subButton->SetInteractable(true);
  WriteTexts();
}

void AttackPointUseConfilmPopup::OnResetButtonClicked() {
  if (choice_.Chosen <= 0) return;
  // Goes from the last chosen place downwards and leaves the points already held lit.
  while (choice_.Chosen > 0) {
    choice_.Chosen -= 1;
    SetIcon(choice_.CurrentAp + choice_.Chosen, false);
  }
  SetOkAndReset(false);
  SetAllRecovery(true);
  if (_addButton) _addButton->SetInteractable(true);
  if (_subButton) _subButton->SetInteractable(false);
  WriteTexts();
}

// Common end of both paths once the coroutine reports a result. The confirmation is closed after a
// refusal as well as after a recovery, but the sound and the listener need a recovery, and the
// sound also needs the stone path's portion flag.
void AttackPointUseConfilmPopup::FinishRecovery(engine::Ref<LudraPopupBase> confirm, bool recovered, int32_t restored,
                                                bool portion) {
  if (recovered && portion)
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Portion);
  if (confirm) {
    // The release count is set before Close so that it applies to this closing.
    confirm->SetClosedRealseStack(realseStack_);
    confirm->Close();
  }
  if (recovered) Zel::Common::SafeCall(ApRecoveredListner, restored);
}

void AttackPointUseConfilmPopup::OnOkButtonClicked() {
  if (!okEnabled_) return;
  // Checked again because the raid may have ended while the player was choosing; the coroutine
  // repeats the check once the confirmation is accepted.
  if (!RaidEventMasterRepository::IsCurrentOpenRaid()) {
    OpenAttackPointRaidNotOpenPopup();
    return;
  }
  engine::Ref<AttackPointUseConfilmPopup> self(this);
  // These copies feed the confirmation's figures and the reported result. The request itself reads
  // choice_ when it is sent.
  const int32_t chosen = choice_.Chosen, current = choice_.CurrentAp;
  if (choice_.IsStone) {
    LudraPopupManager::CreateOncePopup<AttackPointConfirmPopup>(
        AttackPointConfirmPopup::PrefabPath, [self, chosen, current](AttackPointConfirmPopup* confirm) {
          if (!confirm || !self) return;
          engine::Ref<LudraPopupBase> confirmRef(confirm);
          // With 2 AP, 3 points chosen and 40 stones, the confirmation gets 2, 5, 40 and 15.
          confirm->Initialize(
              current, current + chosen, self->choice_.HaveCount, chosen * AttackPointUseChoice::StonesPerPoint,
              [self, confirmRef, chosen] {
                if (!self) return;
                self->StartCoroutine(self->RecoveryAttackPointpByItemEnumerator([self, confirmRef, chosen](bool ok) {
                  if (self) self->FinishRecovery(confirmRef, ok, chosen * AttackPointUseChoice::StonesPerPoint, true);
                }));
              });
          confirm->Open();
        });
    return;
  }
  const int32_t itemId = staminaItemId_;
  LudraPopupManager::CreateOncePopup<ItemCommonConfirmPopup>(
      ItemCommonConfirmPopup::PrefabPath, [self, chosen, current, itemId](ItemCommonConfirmPopup* confirm) {
        // Unlike the stone path, nothing is read from the picker while this confirmation is set
        // up, so the reference is first tested when the player accepts.
        if (!confirm) return;
        confirm->InitializeUseRecoveryItem(static_cast<int32_t>(ItemType::Stamina), itemId, current, current + chosen);
        confirm->SetTitle(Localization::Get(kApRecoveryTitleKey));
        confirm->SetDescription(Localization::Get("RaidApConfirmItemDescription"));
        engine::Ref<LudraPopupBase> confirmRef(confirm);
        confirm->SetSuccessEvent([self, confirmRef, chosen] {
          if (!self) return;
          self->StartCoroutine(self->RecoveryAttackPointpByItemEnumerator([self, confirmRef, chosen](bool ok) {
            if (self) self->FinishRecovery(confirmRef, ok, chosen, false);
          }));
        });
        confirm->Open();
      });
}

void AttackPointUseConfilmPopup::Reinitialize() {
  // The count is passed by value, so it survives the reset of choice_ inside. The AP is read
  // afresh and the choice returns to 0.
  InitializeUseRecoveryApItem(itemType_, staminaItemId_, choice_.HaveCount, realseStack_, staminaItemLimitTime_);
}

// Ends in one of three ways: success(false) after a refusal, success(true) after an answered
// request, or no call at all when the request got no answer. In the last case FinishRecovery does
// not run, so the confirmation is not closed from here.
engine::Steps AttackPointUseConfilmPopup::RecoveryAttackPointpByItemEnumerator(std::function<void(bool)> success) {
  if (!RaidEventMasterRepository::IsCurrentOpenRaid()) {
    OpenAttackPointRaidNotOpenPopup();
    Zel::Common::SafeCall(success, false);
    co_return;
  }
  // The item may have expired since the list was built, so its limit is tested once more just
  // before sending. The popup's OK action sets the picker up again if it still exists.
  if (ServerTimeUtility::CheckOverCurrentTime(staminaItemLimitTime_)) {
    engine::Ref<AttackPointUseConfilmPopup> self(this);
    OpenApRecoverySmallPopup(kApRecoveryTitleKey, "StaminaRecoveryLimitedTimeDescription", [self] {
      if (self) self->Reinitialize();
    });
    Zel::Common::SafeCall(success, false);
    co_return;
  }
  if (choice_.CurrentAp > AttackPointUseChoice::MaxAp) {
    // The popup's destroy action and the waiting coroutine share this flag, and the refusal is
    // reported only once the popup is gone. If no popup could be made, there is no wait.
    auto gone = std::make_shared<bool>(false);
    if (auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr)) {
      popup->SetTitleText(Localization::Get(kApRecoveryTitleKey));
      popup->SetText(Localization::Get("RaidApMaxDescription"));
      popup->SetOkButton(nullptr);
      popup->SetDestroyedAction([gone] { *gone = true; });
      popup->Open();
      engine::WaitUntil closed{[gone] { return *gone; }};
      co_yield closed;
    }
    Zel::Common::SafeCall(success, false);
    co_return;
  }
  // Set nowhere but in the response callback, so a value still false after the yield means that no
  // response was delivered.
  auto answered = std::make_shared<bool>(false);
  engine::Steps request = ShopApiClient::RequestRaidApItemEnumerator(staminaItemId_, choice_.Chosen, choice_.IsStone,
                                                                     [answered](const ResponseRaidBpItem&) { *answered = true; });
  co_yield request;
  // A failed request has shown its error; the popups stay for another try.
  if (!*answered) co_return;
  Zel::Common::SafeCall(success, true);
}

// ---- the stone confirmation ----

void AttackPointConfirmPopup::Initialize(int32_t currentAp, int32_t recoverAp, int32_t haveCount, int32_t useCount,
                                         std::function<void()> callback) {
  SetTitle(Localization::Get(kApRecoveryTitleKey));
  // Shows the AP before and after the recovery, while the counter below shows the stones held and
  // the stones to be spent.
  SetText(Localization::Format("RaidApRepairConfirmSentenceText", currentAp, recoverAp));
  SetCounterText(std::to_string(haveCount), std::to_string(useCount));
  SetButtonText(Localization::Get("SimplePopupTextBtn_Yes"));
  OnButtonClickedListener = std::move(callback);
}

// ---- templates ----

void AttackPointRecoveryPopup::RegisterTemplates() {
  using namespace PopupLayout;
  // One call registers the templates of all three popups, each under its own PrefabPath.
  // BuildFrame fills in p and inner, and the references set on p here are the ones a clone later
  // remaps.
  engine::Templates::Register(PrefabPath, [] {
    AttackPointRecoveryPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<AttackPointRecoveryPopup>(PrefabPath, 560, true, p, inner);
    engine::GameObject* list = MakeRect("ProductScrollList", inner, {0, -20}, {DefaultCellScrollViewWidth, 340});
    p->_productScrollListRectTrans = list->rectTransform();
    p->_cellRoot = list->transform();
    return root;
  });
  engine::Templates::Register(AttackPointUseConfilmPopup::PrefabPath, [] {
    AttackPointUseConfilmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<AttackPointUseConfilmPopup>(AttackPointUseConfilmPopup::PrefabPath, 620, true, p, inner);
    p->_titleText = MakeText("TitleText", inner, {0, 250}, {500, 40});
    p->_description = MakeText("Description", inner, {0, 200}, {500, 50});
    // Spreads the six places evenly about the centre, from x = -250 for index 0 to x = 250 for
    // index 5.
    for (size_t i = 0; i < p->_raidAp.size(); ++i)
      p->_raidAp[i] =
          MakeRect("RaidAp" + std::to_string(i), inner, {-250.0f + 100 * i, 120}, {80, 80})->AddComponent<LudraImageCustom>();
    p->_symbolIcon = MakeRect("SymbolIcon", inner, {-200, 40}, {40, 40})->AddComponent<LudraImageCustom>();
    p->_iconRoot = MakeRect("IconRoot", inner, {-200, -40}, {100, 100})->transform();
    // The stones' or the AP item's icon, made from the popup's own hidden set of icon templates.
    p->_itemIconLoaderSO = CreateItemIconLoaderFromTemplates(root->transform());
    p->_haveItemCountText = MakeText("HaveItemCount", inner, {0, 40}, {200, 40});
    p->_useItemCountText = MakeText("UseItemCount", inner, {0, 0}, {200, 40});
    p->_totalItemHaveCountText = MakeText("TotalItemHaveCount", inner, {0, -40}, {200, 40});
    auto button = [inner](const char* name, engine::Vector2 pos) {
      engine::GameObject* g = MakeRect(name, inner, pos, {140, 70});
      // The image sits on the same object as the button because SetApRecoveryButton looks it up
      // there to change the sprite.
      g->AddComponent<LudraImageCustom>();
      return g->AddComponent<LudraButton>();
    };
    p->_subButton = button("SubButton", {-240, -120});
    p->_addButton = button("AddButton", {240, -120});
    p->_resetButton = button("ResetButton", {-160, -220});
    p->_allRecoveryButton = button("AllRecoveryButton", {0, -220});
    p->_okButton = button("OkButton", {160, -220});
    return root;
  });
  engine::Templates::Register(AttackPointConfirmPopup::PrefabPath, [] {
    AttackPointConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<AttackPointConfirmPopup>(AttackPointConfirmPopup::PrefabPath, 500, true, p, inner);
    RecoveryConfirmPopupBase::BuildParts(p, inner);
    return root;
  });
}

}  // namespace Ludra
