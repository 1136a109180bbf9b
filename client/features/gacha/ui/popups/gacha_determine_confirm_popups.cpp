/*
 * Fills the draw confirmations, handles the press of their button and registers the templates they
 * are built from. A confirmation gets its term, listener and texts from the caller; Initialize
 * hooks the button, and a press runs through OnButtonClicked into GachaConfirmPress, which picks
 * the listener or the expiry notice before the popup closes. Text is written through references
 * that may be unset, in which case that text is skipped. The friend point notice stays outside
 * this press path: it has no term to check, and its second button leads to the link popup.
 */
#include "client/features/gacha/ui/popups/gacha_determine_confirm_popups.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/features/gacha/ui/popups/gacha_link_popup.h"
#include "client/features/gacha/ui/popups/gacha_popup_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

#include <type_traits>

namespace Ludra {

namespace {
// The press of any confirmation: the period is checked now, not when the popup opened.
void GachaConfirmPress(LudraColorTintButton* button, const std::function<void()>& listener, int32_t start, int32_t end) {
  // Both bounds are 0 if SetTerm was not called on the popup.
  if (ServerTimeUtility::CheckInTerm(start, end)) {
    // Which sound fits depends on the check, so it is set at the press and not when the button is
    // wired.
    if (button) button->SetOnClickedSystemSe(SeDefine::System::SummonsButton);
    Zel::Common::SafeCall(listener);
  } else {
    if (button) button->SetOnClickedSystemSe(SeDefine::System::Ok);
    // The listener is left alone here, so an expired gacha starts no draw.
    GachaPopupUtility::OpenGachaExpireNotifyPopup();
  }
}

void GachaConfirmSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void GachaConfirmPressPopupBase::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_sentenceText);
}

void GachaDetermineConfirmPopupBase::RemapReferences(const engine::CloneMap& map) {
  GachaConfirmPressPopupBase::RemapReferences(map);
  // The loop goes over addresses because a braced list of the references themselves would hold
  // copies, and remapping those would leave the members unchanged.
  for (auto* t : {&_consumeValueText, &_havingValueText, &_consumedValueText}) map.Remap(*t);
}

void GachaConfirmPressPopupBase::SetEvent() {
  // The flag is set only once there is a button, so a call made too early can be repeated.
  if (listening_ || !_button) return;
  listening_ = true;
  // The listener holds a bare this, which is why OnFinalize takes it off the button again.
  _button->AddClickListener([this] { OnButtonClicked(); });
}

// The difference is not clamped: 100 held and 300 consumed come out as minus 200, so whether the
// cost can be paid has to be settled before this popup opens.
void GachaDetermineConfirmPopupBase::SetChangeValue(int32_t havingValue, int32_t consumeValue) {
  using Zel::Common::StringUtility;
  GachaConfirmSetText(_consumeValueText, StringUtility::Get3digitSeparatorString(consumeValue));
  GachaConfirmSetText(_havingValueText, StringUtility::Get3digitSeparatorString(havingValue));
  GachaConfirmSetText(_consumedValueText, StringUtility::Get3digitSeparatorString(havingValue - consumeValue));
}

// The press is handled before Close, so the listener or the expiry notice runs while this popup is
// still there. An unset button is passed on as null, and GachaConfirmPress then skips the sound.
void GachaConfirmPressPopupBase::OnButtonClicked() {
  GachaConfirmPress(_button.get(), OnButtonClickedListener, _startTime, _endTime);
  Close();
}

void GachaConfirmPressPopupBase::OnFinalize() {
  // This clears whatever else was added to the button's onClick too. Resetting the flag lets
  // SetEvent wire the popup again.
  if (_button) _button->onClick.RemoveAllListeners();
  listening_ = false;
  LudraPopupBase::OnFinalize();
}

// The draw count goes into the sentence; two line breaks put an empty line between it and the
// coloured remark.
void FreeStoneGachaDetermineConfirmPopup::SetupSentenseText(int32_t times) {
  GachaConfirmSetText(_sentenceText, Localization::Format(SentenceKey, times) + "\n\n<color=#f9375b>" +
                                         Localization::Get(PriorityCommentKey) + "</color>");
}

void PaidStoneGachaDetermineConfirmPopup::SetupSentenseText(int32_t times) {
  GachaConfirmSetText(_sentenceText, Localization::Format(SentenceKey, times));
}

void FriendPointGachaDetermineConfirmPopup::SetupSentenseText(int32_t times) {
  GachaConfirmSetText(_sentenceText, Localization::Format(SentenceKey, times));
}

// Unlike in the other confirmations, the single number here is a ticket id and not a draw count.
// Passing a second argument selects the event ticket overload, so the argument count decides how
// the first number is read.
void TicketGachaDetermineConfirmPopup::SetupSentenseText(int32_t ticketId) {
  const char* nameKey = ticketId == 1   ? "Ticket_Copper"
                        : ticketId == 2 ? "Ticket_Silver"
                        : ticketId == 3 ? "Ticket_Gold"
                                        : nullptr;
  if (!nameKey) return;
  // Two lookups: id 2 gives the key Ticket_Silver, whose localized text is then put into the
  // sentence.
  GachaConfirmSetText(_sentenceText, Localization::Format(TicketSentenceKey, Localization::Get(nameKey)));
}

void TicketGachaDetermineConfirmPopup::SetupSentenseText(int32_t eventTicketId, int32_t times) {
  auto row = MasterGachaRepository::GetEventGachaTicket(eventTicketId);
  if (!row) {
    Zel::Common::DebugLog::LogError("eventGachaTicketが見つかりません　eventTicketId : " + std::to_string(eventTicketId));
    return;
  }
  // The name goes in as the master row has it, without a Localization lookup, unlike the names of
  // the plain tickets.
  GachaConfirmSetText(_sentenceText, Localization::Format(EventTicketSentenceKey, row->name, times));
}

void TicketGachaDetermineConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  GachaDetermineConfirmPopupBase::RemapReferences(map);
  for (auto& image : _ticketImageList) map.Remap(image);
  for (auto& image : _eventTicketImageList) map.Remap(image);
}

void TicketGachaDetermineConfirmPopup::SetTicketImage(int32_t ticketId) {
  for (auto& image : _ticketImageList)
    if (image) image->SetSpriteName(SpriteNameUtility::GetGachaTicket(ticketId));
  for (auto& image : _eventTicketImageList)
    if (image) image->gameObject()->SetActive(false);
}

// Both kinds of id are int32_t, so the EventTicket wrapper is what tells this overload from the
// one above.
void TicketGachaDetermineConfirmPopup::SetTicketImage(EventTicket eventTicket) {
  for (auto& image : _ticketImageList)
    if (image) image->gameObject()->SetActive(false);
  EventTicketIconPath = ResourcePathUtility::GetEventGachaTicketIconPath(eventTicket.id);
  for (auto& image : _eventTicketImageList)
    if (image) image->LoadAsset(EventTicketIconPath);
}

void FriendPointShortageNotifyPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_sentenceText, &_buttonText, &_havingText, &_friendPointText}) map.Remap(*t);
  map.Remap(_button);
  map.Remap(_getButton);
}

// The texts are written again on each call, but the buttons are wired once, so the link popup
// keeps the series of the first call. The number of points is not set here; that takes a call of
// SetHavingFriendPointText.
void FriendPointShortageNotifyPopup::Initialize(std::shared_ptr<const GachaButtonInfoModel> button) {
  SetEvent(std::move(button));
  SetHavingText(Localization::Get(HavingTextKey));
  SetTitle(Localization::Get(TitleKey));
  SetButtonText(Localization::Get(ButtonTextKey));
  SetText(Localization::Get(SentenceKey));
}

void FriendPointShortageNotifyPopup::SetEvent(std::shared_ptr<const GachaButtonInfoModel> button) {
  // The flag is set whether or not the buttons exist, so their references must be in place before
  // the first Initialize.
  if (wired_) return;
  wired_ = true;
  // The listener tests this reference before it touches the popup.
  engine::Ref<FriendPointShortageNotifyPopup> self(this);
  if (_button)
    _button->AddClickListener([self] {
      if (!self) return;
      Zel::Common::SafeCall(self->OnButtonClickedListener);
      self->Close();
    });
  // The number is copied out so that the listener need not keep the model; a null model gives
  // series 0.
  const int32_t series = button ? button->SeriesId : 0;
  // The notice stays open beneath the link popup; the link popup closes both.
  if (_getButton) _getButton->AddClickListener([series] { OpenGachaLinkPopup(series); });
}

void FriendPointShortageNotifyPopup::SetHavingFriendPointText(int32_t friendPoint) {
  GachaConfirmSetText(_friendPointText, std::to_string(friendPoint));
}
void FriendPointShortageNotifyPopup::SetHavingText(const std::string& text) { GachaConfirmSetText(_havingText, text); }
void FriendPointShortageNotifyPopup::SetTitle(const std::string& text) { GachaConfirmSetText(_titleText, text); }
void FriendPointShortageNotifyPopup::SetButtonText(const std::string& text) { GachaConfirmSetText(_buttonText, text); }
void FriendPointShortageNotifyPopup::SetText(const std::string& text) { GachaConfirmSetText(_sentenceText, text); }

void FreeGachaDetermineConfirmPopup::SetupSentenseText(int32_t times) {
  GachaConfirmSetText(_sentenceText, Localization::Format(SentenceKey, times));
}

namespace {
// The valued kinds get the three value rows; the free draw's confirmation has none.
template <class P>
void RegisterGachaConfirmTemplate() {
  engine::Templates::Register(P::PrefabPath, [] {
    using namespace PopupLayout;
    P* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<P>(P::PrefabPath, 520, true, p, inner);
    p->_sentenceText = MakeText("SentenceText", inner, {0, 110}, {500, 120});
    // The free draw's popup does not derive from GachaDetermineConfirmPopupBase and lacks these
    // fields, so a plain if would not compile for it.
    if constexpr (std::is_base_of_v<GachaDetermineConfirmPopupBase, P>) {
      // From left to right: held, consumed, left over.
      p->_havingValueText = MakeText("HavingValueText", inner, {-150, 0}, {160, 40});
      p->_consumeValueText = MakeText("ConsumeValueText", inner, {0, 0}, {160, 40});
      p->_consumedValueText = MakeText("ConsumedValueText", inner, {150, 0}, {160, 40});
    }
    // The image lists exist in the ticket popup alone.
    if constexpr (std::is_same_v<TicketGachaDetermineConfirmPopup, P>) {
      auto image = [inner](const char* name, engine::Vector2 pos) {
        auto* i = MakeRect(name, inner, pos, {48, 48})->AddComponent<LudraImageCustom>();
        // The icon is there to look at and should not catch touches.
        i->SetRaycastTarget(false);
        return engine::Ref<LudraImageCustom>(i);
      };
      // Both images lie at the same spot, which is why each SetTicketImage overload hides the
      // other list.
      p->_ticketImageList = {image("TicketImage", {-230, 0})};
      p->_eventTicketImageList = {image("EventTicketImage", {-230, 0})};
    }
    // Put together by hand because _button must be a LudraColorTintButton, the type that
    // GachaConfirmPress sets the sound on.
    engine::GameObject* g = MakeRect("SummonButton", inner, {0, -140}, {237.4f, 60});
    g->AddComponent<engine::Image>();
    p->_button = g->AddComponent<LudraColorTintButton>();
    return root;
  });
}
}  // namespace

void RegisterGachaDetermineConfirmPopupTemplates() {
  RegisterGachaConfirmTemplate<FreeStoneGachaDetermineConfirmPopup>();
  RegisterGachaConfirmTemplate<PaidStoneGachaDetermineConfirmPopup>();
  RegisterGachaConfirmTemplate<FriendPointGachaDetermineConfirmPopup>();
  RegisterGachaConfirmTemplate<TicketGachaDetermineConfirmPopup>();
  RegisterGachaConfirmTemplate<FreeGachaDetermineConfirmPopup>();
  // The notice derives straight from LudraPopupBase and has two buttons and a title, so the shared
  // confirmation builder does not fit it.
  engine::Templates::Register(FriendPointShortageNotifyPopup::PrefabPath, [] {
    using namespace PopupLayout;
    FriendPointShortageNotifyPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<FriendPointShortageNotifyPopup>(FriendPointShortageNotifyPopup::PrefabPath, 480, true, p, inner);
    p->_titleText = MakeText("TitleText", inner, {0, 180}, {600, 50});
    p->_sentenceText = MakeText("SentenceText", inner, {0, 90}, {600, 100});
    p->_havingText = MakeText("HavingText", inner, {-80, 0}, {200, 40});
    p->_friendPointText = MakeText("FriendPointText", inner, {80, 0}, {160, 40});
    p->_getButton = MakeButton("GetButton", inner, {-140, -140}, {237.4f, 60});
    p->_button = MakeButton("ConfirmButton", inner, {140, -140}, {237.4f, 60});
    p->_buttonText = MakeText("Text", p->_button->transform(), {}, {230, 50});
    return root;
  });
  // The notice's get button opens the link popup, so registering the notice brings that template
  // along.
  RegisterGachaLinkPopupTemplate();
}

}  // namespace Ludra
