#pragma once
// Small counters of what the player holds: stones, friend points, one gacha ticket, one event
// gacha ticket. Each presenter keeps its model's count equal to the player data (each frame once
// enabled) and its view shows the count with group separators; the start value −1 shows nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/common/currency/currency_models.h"
#include "engine/component.h"
#include "engine/rx/rx.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Ludra {

class HavingGachaTicketModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<int32_t> TicketId() const { return ticketId_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> TicketNum() const { return ticketNum_.AsReadOnly(); }
  void SetTicketId(int32_t v) { ticketId_.SetValue(v); }
  void SetTicketNum(int32_t v) { ticketNum_.SetValue(v); }

 private:
  engine::rx::ReactiveProperty<int32_t> ticketId_{0};
  engine::rx::ReactiveProperty<int32_t> ticketNum_{-1};
};

class HavingEventTicketModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<int32_t> ItemId() const { return itemId_.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> TicketNum() const { return ticketNum_.AsReadOnly(); }
  void SetTicketId(int32_t v) { itemId_.SetValue(v); }
  void SetTicketNum(int32_t v) { ticketNum_.SetValue(v); }

 private:
  engine::rx::ReactiveProperty<int32_t> itemId_{-1};
  engine::rx::ReactiveProperty<int32_t> ticketNum_{-1};
};

class HavingStoneView : public engine::MonoBehaviour {
 public:
  HavingStoneView() = default;
  HavingStoneView(const HavingStoneView& o) : MonoBehaviour(o), stoneNumText(o.stoneNumText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> stoneNumText;
};

class HavingFriendPointView : public engine::MonoBehaviour {
 public:
  HavingFriendPointView() = default;
  HavingFriendPointView(const HavingFriendPointView& o) : MonoBehaviour(o), friendPointText(o.friendPointText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> friendPointText;
};

class HavingGachaTicketView : public engine::MonoBehaviour {
 public:
  HavingGachaTicketView() = default;
  HavingGachaTicketView(const HavingGachaTicketView& o)
      : MonoBehaviour(o), havingTicketNumText(o.havingTicketNumText), ticketImage(o.ticketImage),
        eventTicketImage(o.eventTicketImage) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> havingTicketNumText;
  engine::Ref<engine::Image> ticketImage, eventTicketImage;
  // The sprite of a gacha ticket, or the asset key an event ticket's icon was loaded from.
  std::string TicketSprite, EventTicketIconPath;
};

class HavingEventTicketView : public engine::MonoBehaviour {
 public:
  HavingEventTicketView() = default;
  HavingEventTicketView(const HavingEventTicketView& o)
      : MonoBehaviour(o), havingTicketNumText(o.havingTicketNumText), ticketImage(o.ticketImage) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> havingTicketNumText;
  engine::Ref<engine::Image> ticketImage;
  std::string TicketIconPath;
};

// What the four presenters share: showing and hiding, and the refresh while enabled.
class GachaCurrencyCounterBase : public engine::MonoBehaviour {
 public:
  void SetActiveSafe(bool active);
  void SetEvent() {}
  // Reads the count into the model (nothing without a model or player info).
  virtual void Refresh() = 0;

 protected:
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
};

class HavingStonePresenter : public GachaCurrencyCounterBase {
 public:
  HavingStonePresenter() = default;
  HavingStonePresenter(const HavingStonePresenter& o) : GachaCurrencyCounterBase(o), view(o.view) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize();
  void SetStone();
  void Refresh() override { SetStone(); }
  engine::Ref<HavingStoneView> view;
  std::shared_ptr<HavingStoneModel> Model;
};

class HavingFriendPointPresenter : public GachaCurrencyCounterBase {
 public:
  HavingFriendPointPresenter() = default;
  HavingFriendPointPresenter(const HavingFriendPointPresenter& o) : GachaCurrencyCounterBase(o), view(o.view) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize();
  void SetFriendPoint();
  void Refresh() override { SetFriendPoint(); }
  engine::Ref<HavingFriendPointView> view;
  std::shared_ptr<FriendPointModel> Model;
};

class HavingGachaTicketPresenter : public GachaCurrencyCounterBase {
 public:
  HavingGachaTicketPresenter() = default;
  HavingGachaTicketPresenter(const HavingGachaTicketPresenter& o) : GachaCurrencyCounterBase(o), view(o.view) {}
  void RemapReferences(const engine::CloneMap& map) override;
  // Ids 1-3 a gacha ticket (bronze, silver, gold); any other id an event gacha ticket.
  void Initialize(int32_t ticketId);
  void SetTicketNum();
  void Refresh() override { SetTicketNum(); }
  engine::Ref<HavingGachaTicketView> view;
  std::shared_ptr<HavingGachaTicketModel> Model;
};

class HavingEventTicketPresenter : public GachaCurrencyCounterBase {
 public:
  HavingEventTicketPresenter() = default;
  HavingEventTicketPresenter(const HavingEventTicketPresenter& o) : GachaCurrencyCounterBase(o), view(o.view) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize(int32_t itemId);
  void SetTicketNum();
  void Refresh() override { SetTicketNum(); }
  engine::Ref<HavingEventTicketView> view;
  std::shared_ptr<HavingEventTicketModel> Model;
};

}  // namespace Ludra
