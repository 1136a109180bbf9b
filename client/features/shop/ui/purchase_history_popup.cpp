/*
 * Shows the player's stone balances and a paged list of stone gains and uses. OnAwake fills the
 * fixed labels and wires the pager; opening requests the first page and waits for it. Later
 * presses go through _paging, which decides whether a page may be requested, and run the same
 * request coroutine. An answer is stored in _responseData, passed to _paging and then drawn by
 * UpdatePageScrollView. Every request must end in OnAnswer or OnFailure, since the opening waits
 * while _paging reports one under way.
 */
#include "client/features/shop/ui/purchase_history_popup.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// Distance from one row to the next; the row itself is 4 units lower, which leaves a gap.
constexpr float kHistoryRowHeight = 60.0f;

// Skips a label that is not assigned, so callers need no check of their own.
void HistoryText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

std::string HistorySeparated(int32_t v) { return Zel::Common::StringUtility::Get3digitSeparatorString(v); }

}  // namespace

// ---- a row ----

void PurchaseHistoryScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // Iterates over pointers to the fields so that Remap changes the members themselves and not
  // copies.
  for (auto* t : {&_useDateAndTimeText, &_useText, &_paidRemainingValueText, &_freeRemainingValueText}) map.Remap(*t);
  map.Remap(_separateLineImage);
}

std::string PurchaseHistoryScrollViewCell::DateText(int32_t unixTime) {
  return ServerTimeUtility::ConvertToDateTime(unixTime).ToString(DateFormat);
}

// The value columns show what this entry moved, derived from its in/out type and its paid and free
// amounts; the balances are in the popup's header.
void PurchaseHistoryScrollViewCell::SetupData(const PurchaseHistoryCellData& data) {
  const PaymentStoneHistoryModel& h = data.ShopStoneHistoryModel;
  HistoryText(_useDateAndTimeText, DateText(h.Date()));
  HistoryText(_useText, h.Reason());
  HistoryText(_paidRemainingValueText, HistorySeparated(StoneHistoryAmount(h.InoutType(), h.Paid())));
  HistoryText(_freeRemainingValueText, HistorySeparated(StoneHistoryAmount(h.InoutType(), h.Free())));
  // The line separates a row from the one below, so a cell marked as last hides it.
  if (_separateLineImage) _separateLineImage->SetActive(!data.IsLastCell);
}

// ---- the popup ----

void PurchaseHistoryPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_scrollView);
  map.Remap(_notFound);
  map.Remap(PageView);
  for (auto* t : {&_explanationText, &_commentText, &_titleText, &_paidStoneRemainingText, &_paidStoneRemainingValueText,
                  &_freeStoneRemainingText, &_freeStoneRemainingValueText, &_useDateAndTimeHeaderText, &_useHeaderText,
                  &_paidHeaderText, &_freeHeaderText})
    map.Remap(*t);
}

void PurchaseHistoryPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  const std::pair<engine::Ref<engine::Text>*, const char*> labels[] = {
      {&_titleText, "PurchaseHistory_PopupTitle"},
      {&_paidStoneRemainingText, "PurchaseHistory_PaidStoneRemainingText"},
      {&_freeStoneRemainingText, "PurchaseHistory_FreeStoneRemainingText"},
      {&_useDateAndTimeHeaderText, "PurchaseHistory_UseDateAndTimeHeaderText"},
      {&_useHeaderText, "PurchaseHistory_UseHeaderText"},
      {&_paidHeaderText, "PurchaseHistory_PaidHeaderText"},
      {&_freeHeaderText, "PurchaseHistory_FreeHeaderText"},
      {&_explanationText, "PurchaseHistoryPopupExplanationText"},
      {&_commentText, "PurchaseHistoryPopupCommentText"}};
  for (const auto& [text, key] : labels) HistoryText(*text, Localization::Get(key));
  // The stones held are read once, at creation; paging does not refresh them.
  const auto& player = DataManager::PlayerData();
  // Without player data both balances read 0.
  HistoryText(_paidStoneRemainingValueText, HistorySeparated(player ? player->StoneInfo.Paid : 0));
  HistoryText(_freeStoneRemainingValueText, HistorySeparated(player ? player->StoneInfo.Free : 0));
  if (PageView) {
    // The pager's callbacks capture a Ref in place of a bare this, so a press arriving after the
    // popup is destroyed does nothing.
    engine::Ref<PurchaseHistoryPopup> self = this;
    PageView->OnLeftButtonClickedListener = [self] {
      if (self) self->OnLeftButtonClicked();
    };
    PageView->OnRightButtonClickedListener = [self] {
      if (self) self->OnRightButtonClicked();
    };
    PageView->Initilize();
  }
  // Stays hidden until an answer has actually come back without rows.
  if (_notFound) _notFound->SetActive(false);
}

// The wait ends on failure as well as on an answer, so an error does not block the opening; the
// popup then appears with no rows.
engine::Steps PurchaseHistoryPopup::OnOpenPopupBegin() {
  ZEL_RUN_HOOK(LudraPopupBase::OnOpenPopupBegin());
  // The request runs as a step sequence of its own (the opening phases step their hooks by hand);
  // the opening waits for it.
  StartCoroutine(RequestPaymentStoneHistoryEnumerator(_paging.Open()));
  while (_paging.IsRequesting()) co_yield engine::NextFrame{};
}

engine::Steps PurchaseHistoryPopup::RequestPaymentStoneHistoryEnumerator(int32_t page) {
  engine::Ref<PurchaseHistoryPopup> self = this;
  // Shared between this coroutine and the callback, so that after the request the coroutine can
  // tell an answer from an error.
  auto answered = std::make_shared<bool>(false);
  engine::Steps request =
      ShopApiClient::RequestPaymentStoneHistoryEnumerator(page, [self, answered](const ResponseShopPaymentStoneHistory& r) {
        *answered = true;
        // The answer may arrive after the popup is gone; it is then discarded.
        if (!self) return;
        self->_responseData = r;
        // _paging has to be updated before the redraw, which reads the arrows' visibility from it.
        self->_paging.OnAnswer(r.Page, r.LastPage);
        self->UpdatePageScrollView();
      });
  co_yield request;
  // An error leaves the page shown as it was, and the pager usable again.
  if (self && !*answered) _paging.OnFailure();
}

// delta is -1 for the left button and 1 for the right. When _paging returns no page, no request
// starts.
void PurchaseHistoryPopup::Press(int32_t delta) {
  // A press while a page is on its way is ignored: the page index follows the answers only.
  if (auto page = _paging.Press(delta)) StartCoroutine(RequestPaymentStoneHistoryEnumerator(*page));
}

void PurchaseHistoryPopup::OnLeftButtonClicked() { Press(-1); }
void PurchaseHistoryPopup::OnRightButtonClicked() { Press(1); }

void PurchaseHistoryPopup::UpdatePageScrollView() {
  if (!_responseData) return;
  // An answer without a list is treated as an empty page.
  const auto rows = _responseData->StoneHistoryList.value_or(std::vector<ShopStoneHistory>{});
  if (_scrollView) {
    // Each answer replaces the whole list; without this the previous page's rows would remain
    // under the new ones.
    Zel::Common::TransformChildrenExtensions::DestroyChildren(_scrollView.get());
    using namespace PopupLayout;
    // Rows run downwards from the container's origin: row 0 at 0, row 1 at -60, row 2 at -120.
    float y = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      engine::GameObject* g = MakeRect("Row" + std::to_string(i), _scrollView.get(), {0, y}, {900, kHistoryRowHeight - 4});
      auto* cell = g->AddComponent<PurchaseHistoryScrollViewCell>();
      // The x positions and widths of the four columns repeat those of the headers in the template
      // below; move both together or the columns no longer line up.
      cell->_useDateAndTimeText = MakeText("Date", g->transform(), {-330, 0}, {220, 40});
      cell->_useText = MakeText("Reason", g->transform(), {-40, 0}, {340, 40});
      cell->_paidRemainingValueText = MakeText("Paid", g->transform(), {220, 0}, {140, 40});
      cell->_freeRemainingValueText = MakeText("Free", g->transform(), {380, 0}, {140, 40});
      // A row is 56 high, so -28 puts the line on its bottom edge.
      cell->_separateLineImage = MakeRect("Line", g->transform(), {0, -28}, {900, 2});
      cell->SetupData(PurchaseHistoryCellData{PaymentStoneHistoryModel(rows[i]), false});
      y -= kHistoryRowHeight;
    }
  }
  if (_notFound) _notFound->SetActive(rows.empty());
  if (PageView) {
    PageView->SetViewActiveSafe(true);
    // Both numbers come from the server's answer, not from the page that was asked for.
    PageView->SetPageText(
        Zel::Common::StringUtility::ToSlashText(std::to_string(_responseData->Page), std::to_string(_responseData->LastPage)));
    PageView->SetPagerLeftButtonActiveSafe(_paging.LeftVisible());
    PageView->SetPagerRightButtonActiveSafe(_paging.RightVisible());
  }
}

void RegisterPurchaseHistoryPopupTemplate() {
  using namespace PopupLayout;
  engine::Templates::Register(PurchaseHistoryPopup::PrefabPath, [] {
    PurchaseHistoryPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<PurchaseHistoryPopup>(PurchaseHistoryPopup::PrefabPath, 900, true, p, inner);
    p->_titleText = MakeText("Title", inner, {0, 330}, {600, 50});
    p->_paidStoneRemainingText = MakeText("PaidLabel", inner, {-300, 270}, {200, 40});
    p->_paidStoneRemainingValueText = MakeText("Paid", inner, {-100, 270}, {160, 40});
    p->_freeStoneRemainingText = MakeText("FreeLabel", inner, {100, 270}, {200, 40});
    p->_freeStoneRemainingValueText = MakeText("Free", inner, {300, 270}, {160, 40});
    p->_useDateAndTimeHeaderText = MakeText("DateHeader", inner, {-330, 210}, {220, 40});
    p->_useHeaderText = MakeText("UseHeader", inner, {-40, 210}, {340, 40});
    p->_paidHeaderText = MakeText("PaidHeader", inner, {220, 210}, {140, 40});
    p->_freeHeaderText = MakeText("FreeHeader", inner, {380, 210}, {140, 40});
    // Parent of the rows built for each answer. UpdatePageScrollView destroys all its children, so
    // nothing permanent belongs under it.
    p->_scrollView = MakeRect("Rows", inner, {0, 160}, {900, 0})->transform();
    p->_notFound = MakeRect("NotFound", inner, {0, 0}, {600, 60});
    // This label has no field in the popup, so its text is looked up while the template is built,
    // not in OnAwake like the others.
    MakeText("Text", p->_notFound->transform(), {}, {600, 60})->SetText(Localization::Get(PurchaseHistoryPopup::kNotFoundKey));
    p->_explanationText = MakeText("Explanation", inner, {0, -250}, {800, 40});
    p->_commentText = MakeText("Comment", inner, {0, -290}, {800, 40});
    engine::GameObject* pager = MakeRect("PageView", inner, {0, -200}, {400, 60});
    p->PageView = pager->AddComponent<Ludra::PageView>();
    auto button = [&](const char* name, float x) {
      engine::GameObject* b = MakeRect(name, pager->transform(), {x, 0}, {60, 60});
      b->AddComponent<engine::Image>();
      return b->AddComponent<LudraColorTintButton>();
    };
    // The pager's widgets belong to the PageView component, which the popup reaches only through
    // its PageView reference.
    p->PageView->PagerLeftButton = button("Left", -150);
    p->PageView->PagerRightButton = button("Right", 150);
    p->PageView->_pageText = MakeRect("PageText", pager->transform(), {}, {200, 50})->AddComponent<engine::RichText>();
    return root;
  });
}

}  // namespace Ludra
