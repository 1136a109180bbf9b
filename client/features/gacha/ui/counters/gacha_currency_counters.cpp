/*
 * Counts reach the screen in two stages. Initialize makes a new model and subscribes the view to
 * it; the refresh then copies the player data into that model, and the model's notifications write
 * the text. Before Initialize there is no model and the refresh does nothing, so a presenter may
 * be enabled earlier. The ticket presenters also keep their id in the model, where it picks both
 * the picture and the count to read.
 */
#include "client/features/gacha/ui/counters/gacha_currency_counters.h"

#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/gacha/rules/gacha_currency_counter.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
// The count, once read (0 and above), with group separators; the bindings end with the counter.
template <class Property>
void GachaCounterBindCount(engine::MonoBehaviour* owner, const Property& count, engine::Ref<engine::Text> text) {
  // The starting -1 is filtered out, so the text keeps what it showed until a real count arrives,
  // 0 included.
  count.AsObservable()
      .Where([](const int32_t& v) { return v >= 0; })
      .Subscribe([text](const int32_t& v) {
        // The binding lasts as long as the presenter, not the text, so the text is tested at each
        // notification.
        if (text) text->SetText(Zel::Common::StringUtility::Get3digitSeparatorString(v));
      })
      .AddTo(owner);
}

void GachaCounterSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}
}  // namespace

// The copy constructors take the source's references as they are. Each reference needs its Remap
// here to follow the clone, so a new reference field must be added in both places.
void HavingStoneView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(stoneNumText);
}
void HavingFriendPointView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(friendPointText);
}
void HavingGachaTicketView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(havingTicketNumText);
  map.Remap(ticketImage);
  map.Remap(eventTicketImage);
}
void HavingEventTicketView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(havingTicketNumText);
  map.Remap(ticketImage);
}

void GachaCurrencyCounterBase::SetActiveSafe(bool active) {
  // Compares the object's own flag, so a hidden parent makes no difference, and a call that
  // changes nothing is dropped.
  if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

void HavingStonePresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(view);
}

void HavingStonePresenter::Initialize() {
  // A repeated call replaces the model. The refresh writes only to the new one, so bindings to the
  // old model get no further counts from it.
  Model = std::make_shared<HavingStoneModel>();
  if (view) GachaCounterBindCount(this, Model->Stone(), view->stoneNumText);
}

void HavingStonePresenter::SetStone() {
  if (!Model || !TutorialStateHelper::IsPlayerInfo()) return;
  Model->SetStone(PlayerDataAccessor().Stone());
}

void HavingFriendPointPresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(view);
}

void HavingFriendPointPresenter::Initialize() {
  Model = std::make_shared<FriendPointModel>();
  if (view) GachaCounterBindCount(this, Model->FriendPoint(), view->friendPointText);
}

void HavingFriendPointPresenter::SetFriendPoint() {
  if (!Model || !TutorialStateHelper::IsPlayerInfo()) return;
  Model->SetFriendPoint(PlayerDataAccessor().FriendPoint());
}

void HavingGachaTicketPresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(view);
}

void HavingGachaTicketPresenter::Initialize(int32_t ticketId) {
  Model = std::make_shared<HavingGachaTicketModel>();
  if (view) {
    GachaCounterBindCount(this, Model->TicketNum(), view->havingTicketNumText);
    engine::Ref<HavingGachaTicketView> v = view;
    // The value held when bound is skipped; the id set below shows its image.
    Model->TicketId()
        .AsObservable()
        .Skip(1)
        .Subscribe([v](const int32_t& id) {
          if (!v) return;
          // Exactly one of the two images ends up active: id 2 shows ticketImage, 3001 shows
          // eventTicketImage, and 0 or a negative id also counts as an event ticket.
          const bool plain = id >= 1 && id <= 3;
          GachaCounterSetActive(v->ticketImage.get(), plain);
          GachaCounterSetActive(v->eventTicketImage.get(), !plain);
          // Only the string for the chosen kind is written; the other keeps its value from an
          // earlier id.
          if (plain)
            v->TicketSprite = SpriteNameUtility::GetGachaTicket(id);
          else
            v->EventTicketIconPath = ResourcePathUtility::GetEventGachaTicketIconPath(id);
        })
        .AddTo(this);
  }
  // The id must be set after subscribing. Set earlier, it would be the value that Skip(1) drops,
  // and no image would be chosen.
  Model->SetTicketId(ticketId);
}

void HavingGachaTicketPresenter::SetTicketNum() {
  if (!Model || !TutorialStateHelper::IsPlayerInfo()) return;
  Model->SetTicketNum(HavingGachaTicketCount(Model->TicketId().Value()));
}

void HavingEventTicketPresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(view);
}

void HavingEventTicketPresenter::Initialize(int32_t itemId) {
  Model = std::make_shared<HavingEventTicketModel>();
  if (view) {
    GachaCounterBindCount(this, Model->TicketNum(), view->havingTicketNumText);
    engine::Ref<HavingEventTicketView> v = view;
    // Skip(1) drops the model's starting -1, so no icon path is built from it; as above, the real
    // id has to follow the subscription.
    Model->ItemId()
        .AsObservable()
        .Skip(1)
        .Subscribe([v](const int32_t& id) {
          if (v) v->TicketIconPath = ResourcePathUtility::GetEventGachaTicketIconPath(id);
        })
        .AddTo(this);
  }
  // Despite the setter's name, this writes the value that ItemId() returns, which serves for both
  // the icon path and the count.
  Model->SetTicketId(itemId);
}

void HavingEventTicketPresenter::SetTicketNum() {
  if (!Model || !TutorialStateHelper::IsPlayerInfo()) return;
  Model->SetTicketNum(PlayerDataAccessor().GetEventGachaTicketCountFromTicketId(Model->ItemId().Value()));
}

}  // namespace Ludra
