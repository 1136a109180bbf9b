/*
 * Lets the player restore stamina from a list of items, either by using one that is held or by
 * buying one with stones. Initialize requests the list; the answer is filtered and ordered into
 * cells, and each cell's button leads to the use path or the purchase path. Both paths refuse when
 * stamina is already full, ask through a confirmation popup, and then run a coroutine that sends
 * the request. StaminaRecoveryPopupCommand wraps the popup as a queue entry that lasts until the
 * popup is destroyed. The templates registered at the end have to be in place before the popups
 * are created.
 */
#include "client/features/quest/stamina_recovery_popup.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popups/item_common_confirm_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
int32_t CurrentStamina() { return PlayerManager::PlayerModel().Stamina(); }
int32_t CurrentStaminaMax() { return PlayerManager::PlayerModel().StaminaMax(); }
void PlayPortion() {
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Portion);
}
void OpenStaminaMaxPopup() {
  CommonPopupUtility::OpenSystemPopup(Localization::Get(StaminaRecoveryPopup::kTitleKey),
                                      Localization::Get("StaminaMaxDescription"));
}
}  // namespace

// ---- the popup ----

void StaminaRecoveryPopup::Initialize() {
  // The stone count at opening, which IsSameStoneCount compares with the current one. Initialize
  // also runs again after an expired item, and that moves the baseline to the count at that time.
  _beforePlayerStone = PlayerManager::PlayerModel().Stone();
  UpdateStaminaItemList();
}

bool StaminaRecoveryPopup::IsSameStoneCount() const { return PlayerManager::PlayerModel().Stone() == _beforePlayerStone; }

void StaminaRecoveryPopup::UpdateStaminaItemList() {
  // The popup can be destroyed before the answer arrives, so the callback holds a Ref and tests
  // it. The other callbacks in this file do the same.
  engine::Ref<StaminaRecoveryPopup> self(this);
  engine::Steps request = ShopApiClient::RequestShopStaminaNewEnumerator([self](const ResponseShopStaminanew& response) {
    if (self) self->ActivateStaminaItemList(response);
  });
  StartCoroutine(request);
}

float StaminaRecoveryPopup::ListWidth(size_t n) { return StaminaShopCellList::Width(n); }

void StaminaRecoveryPopup::ActivateStaminaItemList(const ResponseShopStaminanew& response) {
  // An answer without its list leaves the list as it was.
  if (!response.ShopStaminaItemList) return;
  const auto& entries = *response.ShopStaminaItemList;
  _productListData.clear();
  bool hasApRecover = false;
  // This needs a pass of its own: the filter below applies to all entries, including those listed
  // before the ApRecover one.
  for (const auto& e : entries)
    if (e.StaminaItemId == static_cast<int32_t>(StaminaItemId::ApRecover)) hasApRecover = true;
  std::vector<std::shared_ptr<StaminaShopScrollViewCellData>> dated;
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  for (const auto& e : entries) {
    auto master = MasterStaminaItemRepository::GetStaminaItem(e.StaminaItemId);
    // With ApRecover in the answer, only entries whose master row is in the Stamina group remain,
    // and an entry without a master row is dropped. Without ApRecover such an entry is kept, and
    // its cell is built with a null master.
    if (hasApRecover && (!master || master->group_id != static_cast<int32_t>(MasterStaminaGroupId::Stamina))) continue;
    auto cell = std::make_shared<StaminaShopScrollViewCellData>(e, master);
    SetButtonEvent(*cell);
    // A dated item is listed only while its limit lies ahead and some are left. With now at 1000,
    // a LimitTime of 1001 passes and 1000 does not. The `continue` stands outside the inner if, so
    // that a rejected dated item does not slip into the undated list.
    if (master && master->limit_time_type == StaminaShopScrollViewCellData::kDatedLimitTimeType) {
      if (now < e.LimitTime && e.Count > 0) dated.push_back(cell);
      continue;
    }
    _productListData.push_back(cell);
  }
  // Dated items go first, and both groups keep the answer's order: A, D1, B, D2 becomes D1, D2, A,
  // B.
  _productListData.insert(_productListData.begin(), dated.begin(), dated.end());
  ActivateScrollView();
}

void StaminaRecoveryPopup::ActivateScrollView() {
  StaminaShopCellList::Show(_productListData, _productScrollListRectTrans.get(), _cellRoot ? _cellRoot.get() : transform(),
                            cellButtons_);
}

void StaminaRecoveryPopup::SetButtonEvent(StaminaShopScrollViewCellData& cell) {
  engine::Ref<StaminaRecoveryPopup> self(this);
  // Buying is offered only when none is held and the item has a shop package; anything else gets
  // the use action. The choice depends on HaveCount, so this must be called again whenever that
  // count changes.
  if (cell.HaveCount < 1 && cell._info.ShopPackageId != 0)
    cell.ButtonEvent = [self](StaminaShopScrollViewCellData& c) {
      if (self) self->OnBuyStaminaByStoneButtonClicked(c);
    };
  else
    cell.ButtonEvent = [self](StaminaShopScrollViewCellData& c) {
      if (self) self->OnUseButtonClicked(c);
    };
}

// Returns the amount to add, not the resulting stamina. A full recovery gives the whole maximum,
// so 30 of 100 leads to 130. A ratio is cut down to a whole number: 50 percent of a maximum of 145
// is 72.5 and gives 72. An unknown type gives 0.
int32_t StaminaRecoveryPopup::GetStaminaRecoverCount(const StaminaShopScrollViewCellData& cell) {
  if (cell.IsMaxRecovery()) return CurrentStaminaMax();
  if (cell.RecoveryType == static_cast<int32_t>(Ludra::StaminaRecoverType::Count)) return cell.RecoveryCount;
  if (cell.RecoveryType == static_cast<int32_t>(Ludra::StaminaRecoverType::Ratio))
    return static_cast<int32_t>(static_cast<float>(cell.RecoveryCount) / 100.0f * static_cast<float>(CurrentStaminaMax()));
  return 0;
}

void StaminaRecoveryPopup::OnUseButtonClicked(StaminaShopScrollViewCellData& cellRef) {
  if (CurrentStamina() >= CurrentStaminaMax()) {
    OpenStaminaMaxPopup();
    return;
  }
  std::shared_ptr<StaminaShopScrollViewCellData> cell;
  // Finds the shared pointer that owns the tapped cell, so that the callbacks below keep the cell
  // alive even if the list is rebuilt meanwhile. A cell that is no longer in the list is ignored.
  for (auto& d : _productListData)
    if (d.get() == &cellRef) cell = d;
  if (!cell) return;
  engine::Ref<StaminaRecoveryPopup> self(this);
  // Both values are taken at the tap and only feed the confirmation's display: 30 now with a
  // recovery of 50 shows 80.
  const int32_t now = CurrentStamina(), next = now + GetStaminaRecoverCount(*cell);
  LudraPopupManager::CreateOncePopup<ItemCommonConfirmPopup>(
      ItemCommonConfirmPopup::PrefabPath, [self, cell, now, next](ItemCommonConfirmPopup* confirm) {
        if (!confirm) return;
        confirm->InitializeUseRecoveryItem(static_cast<int32_t>(ItemType::Stamina), cell->StaminaItemId, now, next);
        confirm->SetTitle(Localization::Get(kTitleKey));
        confirm->SetDescription(Localization::Get("StaminaConfirmDescription"));
        engine::Ref<ItemCommonConfirmPopup> confirmRef(confirm);
        confirm->SetSuccessEvent([self, cell, confirmRef] {
          if (!self) return;
          // The limit is tested at the moment of confirming, because it can pass while the
          // confirmation is open. In that case nothing is sent, and the notice's button runs
          // Initialize to fetch a fresh list.
          if (ServerTimeUtility::CheckOverCurrentTime(cell->LimitTimeUnix)) {
            if (confirmRef) confirmRef->Close();
            auto* limited = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
            if (!limited) return;
            limited->SetTitleText(Localization::Get(kTitleKey));
            limited->SetText(Localization::Get("StaminaRecoveryLimitedTimeDescription"));
            limited->SetOkButton([self] {
              if (self) self->Initialize();
            });
            limited->Open();
            return;
          }
          PlayPortion();
          // Kept so that the coroutine can close the confirmation once the use has succeeded;
          // until then it stays open.
          self->confirm_ = confirmRef;
          self->StartCoroutine(self->RecoveryStaminaByItemEnumerator(cell));
        });
        confirm->Open();
      });
}

engine::Steps StaminaRecoveryPopup::RecoveryStaminaByItemEnumerator(std::shared_ptr<StaminaShopScrollViewCellData> cell) {
  // Stamina is compared again because it may have filled up since the item was tapped. The other
  // branch only shows the notice and uses no item.
  if (CurrentStamina() < CurrentStaminaMax()) {
    auto done = std::make_shared<bool>(false);
    // The flag is shared with the callback, which sets it on success. After the yield it is the
    // only sign of whether the use went through.
    engine::Steps request = ShopApiClient::RequestShopStaminaRecoverEnumerator(cell->StaminaItemId, [done] { *done = true; });
    co_yield request;
    // A failed use leaves the confirmation open; the request layer has shown its error.
    if (!*done) co_return;
  } else {
    auto gone = std::make_shared<bool>(false);
    auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
    if (!popup) co_return;
    popup->SetTitleText(Localization::Get(kTitleKey));
    popup->SetText(Localization::Get("StaminaMaxDescription"));
    popup->SetOkButton(nullptr);
    // The wait hangs on the popup's destruction and not on its button, so it ends whichever way
    // the popup is closed.
    popup->SetDestroyedAction([gone] { *gone = true; });
    popup->Open();
    engine::WaitUntil closed{[gone] { return *gone; }};
    co_yield closed;
    co_return;
  }
  if (confirm_) {
    confirm_->SetClosedRealseStack(1);
    confirm_->Close();
  }
  // The count is lowered locally, without asking for the list again. Going from 1 to 0 on an item
  // with a shop package turns its button from use to buy, so the event is chosen anew before the
  // list is redrawn.
  cell->HaveCount -= 1;
  SetButtonEvent(*cell);
  ActivateScrollView();
  Zel::Common::SafeCall(OnUseStaminaItemListener, cell->StaminaItemId);
}

void StaminaRecoveryPopup::OnBuyStaminaByStoneButtonClicked(StaminaShopScrollViewCellData& cell) {
  if (CurrentStamina() >= CurrentStaminaMax()) {
    OpenStaminaMaxPopup();
    return;
  }
  // Holding exactly the price is enough; with fewer stones the stone shop opens instead of the
  // confirmation.
  if (PlayerManager::PlayerModel().Stone() < cell._info.Price) {
    Popups::ShopSidePopupOpeners::OpenStoneShopPopup();
    return;
  }
  engine::Ref<StaminaRecoveryPopup> self(this);
  // The item's data and amount are copied, because `cell` is only a reference and the list may be
  // rebuilt before the player confirms.
  const ShopStaminaItemInfo info = cell._info;
  const int32_t restored = GetStaminaRecoverCount(cell);
  LudraPopupManager::CreateOncePopup<StaminaRepairConfirmPopup>(
      StaminaRepairConfirmPopup::PrefabPath, [self, info, restored](StaminaRepairConfirmPopup* confirm) {
        if (!confirm) return;
        engine::Ref<LudraPopupBase> confirmRef(confirm);
        confirm->Initialize(info, restored, [self, info, confirmRef] {
          if (self) self->StartCoroutine(self->RecoveryStaminaByStoneEnumerator(info.ShopPackageId, confirmRef));
        });
        confirm->Open();
      });
}

engine::Steps StaminaRecoveryPopup::RecoveryStaminaByStoneEnumerator(int32_t shopPackageId, engine::Ref<LudraPopupBase> confirm) {
  auto answered = std::make_shared<bool>(false);
  engine::Steps request = ShopApiClient::RequestShopBuyStaminaEnumerator(
      shopPackageId, [answered](const ResponseShopBuyStamina&) { *answered = true; });
  co_yield request;
  // The confirmation closes whether or not an answer came, unlike the item path, which leaves it
  // open on failure. The sound and the stack setting belong to success only, and the setting has
  // to be made before Close.
  if (*answered) {
    PlayPortion();
    if (confirm) confirm->SetClosedRealseStack(1);
  }
  if (confirm) confirm->Close();
}

void StaminaRecoveryPopup::OnFinalize() {
  // The popup's own button list is emptied before the base class finalizes.
  cellButtons_.clear();
  LudraPopupBase::OnFinalize();
}

// ---- the purchase confirmation ----

void StaminaRepairConfirmPopup::Initialize(const ShopStaminaItemInfo& info, int32_t staminaRecoverCount,
                                           std::function<void()> callback) {
  SetTitle(Localization::Get(StaminaRecoveryPopup::kTitleKey));
  const int32_t now = PlayerManager::PlayerModel().Stamina();
  // The sentence shows the price, the item's name (empty if the answer had none), and the stamina
  // before and after: 20 with a recovery of 50 reads 20 and 70.
  SetText(Localization::Format("StaminaRepairConfirmSentenceText",
                               Zel::Common::StringUtility::Get3digitSeparatorString(info.Price), info.Name.value_or(""), now,
                               now + staminaRecoverCount));
  SetCounterText(Zel::Common::StringUtility::Get3digitSeparatorString(PlayerManager::PlayerModel().Stone()),
                 Zel::Common::StringUtility::Get3digitSeparatorString(info.Price));
  SetButtonText(Localization::Get("SimplePopupTextBtn_Yes"));
  OnButtonClickedListener = std::move(callback);
}

// ---- the popup command ----

engine::Steps StaminaRecoveryPopupCommand::Execute(std::function<void()> openEvent) {
  // Shared with the popup's destroyed action, so the flag stays valid for whichever of the two
  // lives longer.
  auto complete = std::make_shared<bool>(false);
  auto* popup = LudraPopupManager::CreateOncePopup<StaminaRecoveryPopup>(StaminaRecoveryPopup::PrefabPath,
                                                                         [this, openEvent, complete](StaminaRecoveryPopup* p) {
                                                                           if (!p) return;
                                                                           // The listener, the list request and the destroyed
                                                                           // action are all set up before Open, so that neither
                                                                           // the opening nor an early close is missed.
                                                                           if (openEvent) p->openedEvent.Add(openEvent);
                                                                           p->Initialize();
                                                                           p->SetDestroyedAction([this, complete] {
                                                                             SetIsForceEnd(true);
                                                                             *complete = true;
                                                                           });
                                                                           p->Open();
                                                                         });
  // If no popup could be created, no destroyed action will ever set the flag, so the command ends
  // here instead of waiting forever.
  if (!popup) {
    SetIsForceEnd(true);
    co_return;
  }
  engine::WaitUntil done{[complete] { return *complete; }};
  co_yield done;
}

// ---- templates ----

void RegisterStaminaPopupTemplates() {
  using namespace PopupLayout;
  engine::Templates::Register(StaminaRecoveryPopup::PrefabPath, [] {
    StaminaRecoveryPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame fills in `p` and `inner`, so it has to run before the list is attached to them.
    engine::GameObject* root = BuildFrame<StaminaRecoveryPopup>(StaminaRecoveryPopup::PrefabPath, 560, true, p, inner);
    engine::GameObject* list =
        MakeRect("ProductScrollList", inner, {0, -20}, {StaminaRecoveryPopup::DefaultCellScrollViewWidth, 340});
    // One object serves as both the scroll area and the parent of the cells, so popups from this
    // template do not need ActivateScrollView's fallback to their own transform.
    p->_productScrollListRectTrans = list->rectTransform();
    p->_cellRoot = list->transform();
    return root;
  });
  engine::Templates::Register(StaminaRepairConfirmPopup::PrefabPath, [] {
    StaminaRepairConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<StaminaRepairConfirmPopup>(StaminaRepairConfirmPopup::PrefabPath, 500, true, p, inner);
    // The inner parts come from the shared builder of the recovery confirmations, so a change
    // there shows up in this popup too.
    RecoveryConfirmPopupBase::BuildParts(p, inner);
    return root;
  });
}

}  // namespace Ludra
