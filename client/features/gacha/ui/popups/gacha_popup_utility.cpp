/*
 * Turns the result of a draw check into the popup the player sees next: a confirmation of the
 * right kind, a stone purchase offer, or a notice. OpenDrawConfirmation is the entry for a button
 * press and switches on the check's step, calling the two notice openers for an expired gacha or a
 * missing ticket. The confirmations go through one template helper, and most of them share a value
 * bundle that sets the draw callback, the amounts and the term. Because a popup's set-up can run
 * after the caller has returned, the set-up lambdas capture copies and no references to the
 * arguments.
 */
#include "client/features/gacha/ui/popups/gacha_popup_utility.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/features/gacha/ui/popups/gacha_bonus_get_popup.h"
#include "client/features/gacha/ui/popups/gacha_determine_confirm_popups.h"
#include "client/features/gacha/ui/popups/gacha_link_popup.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

namespace Ludra {

namespace {
// The set-up may run once the popup has loaded, after the caller has returned: it owns its values.
template <class P>
P* GachaOpenConfirm(std::function<void(P*)> prepare) {
  // No popup may come back from the creation, so the opening is guarded and callers have to accept
  // a null result.
  P* popup = LudraPopupManager::CreateOncePopup<P>(P::PrefabPath, std::move(prepare));
  if (popup) popup->Open();
  return popup;
}

// The values every valued confirmation takes.
struct GachaConfirmValues {
  // Holds copies, including the draw callback, so one bundle can be captured by whichever set-up
  // lambda the step picks.
  GachaDrawCheck check;
  int32_t start = 0, end = 0;
  std::function<void()> draw;
  void Apply(GachaDetermineConfirmPopupBase* p) const {
    p->Initialize();
    p->OnButtonClickedListener = draw;
    p->SetChangeValue(check.having, check.consume);
    p->SetTerm(start, end);
  }
};
}  // namespace

void GachaPopupUtility::OpenGachaExpireNotifyPopup() {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(ExpireTitleKey));
    p->SetText(Localization::Get(ExpireTextKey));
    p->SetOkButton(nullptr, Localization::Get(ExpireOkKey));
    p->SetOkButtonFrameType(Popups::FrameType::Positive);
    // Not a back move: the gacha screen is built again from a fresh list.
    p->SetDestroyedAction([] {
      // The move runs from the destroyed action, when the manager itself may already be gone, so
      // its existence is checked first.
      if (LudraTransitionScreenManager::Exist())
        LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaScreen,
                                                             {.dispose = true, .loading = LoadingConst::Type::Black});
    });
  });
  if (popup) popup->Open();
}

void GachaPopupUtility::OpenNoneTicketNotifyPopup(const GachaButtonInfoModel& button) {
  // Only the id is taken out of the button, since the reference may no longer be valid when the
  // player presses Yes.
  const int32_t series = button.SeriesId;
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([series](Popups::LudraSimplePopup* p) {
    engine::Ref<Popups::LudraSimplePopup> self(p);
    p->SetTitleText(Localization::Get(NoneTicketTitleKey));
    p->SetText(Localization::Get(NoneTicketTextKey));
    // The notice stays open under the link popup, which closes both.
    p->SetIsCloseWhenButtonClicked(false);
    // With closing on a click switched off, neither button closes the notice by itself. Yes leaves
    // it open below the link popup, and No has to call Close explicitly.
    p->SetYesNoButton([series] { OpenGachaLinkPopup(series); },
                      [self] {
                        if (self) self->Close();
                      },
                      Localization::Get(GetButtonTextKey), Localization::Get(ConfirmTextKey));
    p->SetNoButtonFrameType(Popups::FrameType::Positive);
  });
  if (popup) popup->Open();
}

// Unlike the confirmations this popup is not opened here, and the result can be null, so the
// caller checks it before calling Open.
GachaBonusGetPopup* GachaPopupUtility::CreateGachaBonusGetPopup(std::function<void(GachaBonusGetPopup*)> prepare) {
  return LudraPopupManager::CreateOncePopup<GachaBonusGetPopup>(AssetPathTable::GetGachaBonusGetPopupPrefab(),
                                                                std::move(prepare));
}

GachaDrawStep GachaPopupUtility::OpenDrawConfirmation(const GachaDrawCheck& check, const GachaButtonInfoModel& button,
                                                      const GachaInfoModel& gacha, std::function<void()> draw) {
  const int32_t start = gacha.StartTime(), end = gacha.EndTime();
  const int32_t times = button.OneTapGachaTimes();
  // Term, check and callback are gathered once here; the number of draws stays separate because
  // the ticket confirmation does not take it.
  const GachaConfirmValues values{check, start, end, draw};
  using S = GachaDrawStep;
  using Shortage = Popups::StonePurchaseConfirmPopup::ShortageType;
  switch (check.step) {
    case S::FreeConfirm:
      // A free draw has no cost to show, so this case skips Apply, which would set a held and a
      // consumed amount, and sets only the callback, the sentence and the term.
      GachaOpenConfirm<FreeGachaDetermineConfirmPopup>([values, times](FreeGachaDetermineConfirmPopup* p) {
        p->SetEvent();
        p->OnButtonClickedListener = values.draw;
        p->SetupSentenseText(times);
        p->SetTerm(values.start, values.end);
      });
      break;
    case S::StoneConfirm:
      GachaOpenConfirm<FreeStoneGachaDetermineConfirmPopup>([values, times](FreeStoneGachaDetermineConfirmPopup* p) {
        values.Apply(p);
        p->SetupSentenseText(times);
      });
      break;
    case S::PaidStoneConfirm:
      GachaOpenConfirm<PaidStoneGachaDetermineConfirmPopup>([values, times](PaidStoneGachaDetermineConfirmPopup* p) {
        values.Apply(p);
        p->SetupSentenseText(times);
      });
      break;
    case S::FriendPointConfirm:
      GachaOpenConfirm<FriendPointGachaDetermineConfirmPopup>([values, times](FriendPointGachaDetermineConfirmPopup* p) {
        values.Apply(p);
        p->SetupSentenseText(times);
      });
      break;
    case S::TicketConfirm:
      // An ordinary ticket is found by ConsumeTicketId and its sentence takes the ticket alone,
      // without the number of draws.
      GachaOpenConfirm<TicketGachaDetermineConfirmPopup>(
          [values, ticket = button.ConsumeTicketId()](TicketGachaDetermineConfirmPopup* p) {
            values.Apply(p);
            p->SetupSentenseText(ticket);
            p->SetTicketImage(ticket);
          });
      break;
    case S::EventTicketConfirm:
      // The same popup class serves event tickets, but the id comes from ConsumeId. Wrapping it in
      // EventTicket selects the other SetTicketImage overload, so the two kinds of id are not
      // mixed up.
      GachaOpenConfirm<TicketGachaDetermineConfirmPopup>(
          [values, ticket = button.ConsumeId(), times](TicketGachaDetermineConfirmPopup* p) {
            values.Apply(p);
            p->SetupSentenseText(ticket, times);
            p->SetTicketImage(TicketGachaDetermineConfirmPopup::EventTicket{ticket});
          });
      break;
    case S::StoneShortage:
    case S::PaidStoneShortage: {
      // Both shortages open the same purchase popup and differ only in the type passed. Held
      // amounts are clamped at zero: a Paid of -5 is shown as 0, and so are both amounts when
      // there is no player data.
      const auto& player = DataManager::PlayerData();
      Popups::ShopSidePopupOpeners::OpenStonePurchaseConfirmPopup(
          check.step == S::PaidStoneShortage ? Shortage::PaidStone : Shortage::TotalStone, Localization::Get(SummonsInfoKey),
          player ? std::max(player->StoneInfo.Paid, 0) : 0, player ? std::max(player->StoneInfo.Free, 0) : 0, check.consume);
      break;
    }
    case S::NoneTicket: OpenNoneTicketNotifyPopup(button); break;
    case S::Expired: OpenGachaExpireNotifyPopup(); break;
    case S::FriendPointShortage: {
      // The popup is given shared ownership of a copy of the button, so the model can outlive the
      // caller's reference.
      auto model = std::make_shared<const GachaButtonInfoModel>(button);
      auto* popup = LudraPopupManager::CreateOncePopup<FriendPointShortageNotifyPopup>(
          FriendPointShortageNotifyPopup::PrefabPath, [model, having = check.having](FriendPointShortageNotifyPopup* p) {
            p->Initialize(model);
            p->SetHavingFriendPointText(having);
          });
      if (popup) popup->Open();
      break;
    }
  }
  // The step comes back unchanged whether or not a popup could be created, so it tells which path
  // was chosen and not that something is on screen.
  return check.step;
}

}  // namespace Ludra
