#pragma once
// A vertical scroll rect for long lists of rows of different heights (the chat): only rows
// near the window have live cells; cells that leave are parked per reuse identifier and handed
// back to the data source. Lists can load from their end, grow at the end and grow at the start
// without moving what the user sees.
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <string>

#include "engine/ui/scroll_rect.h"

namespace Ludra {

class IReusableCell {
 public:
  virtual ~IReusableCell() = default;
  virtual int32_t index() const = 0;
  virtual void SetIndex(int32_t i) = 0;
  virtual const std::string& ReuseIdentifier() const = 0;
  virtual void SetReuseIdentifier(std::string id) = 0;
  virtual float height() const = 0;
  virtual engine::RectTransform* rectTransform() const = 0;
};

class ReusableScrollRect;

class IReusableScrollRectDelegate {
 public:
  virtual ~IReusableScrollRectDelegate() = default;
  virtual int32_t CountOfRows(ReusableScrollRect* s) = 0;
  virtual float HeightForRow(ReusableScrollRect* s, int32_t index) = 0;
  virtual IReusableCell* CellForRow(ReusableScrollRect* s, int32_t index) = 0;
  // directionTEST: -1 when the content moved up since the last update, +1 otherwise, 0 on a load.
  virtual void WillAppear(ReusableScrollRect* s, int32_t index, int32_t directionTEST) = 0;
  virtual void WillDisappear(ReusableScrollRect* s, int32_t index, int32_t directionTEST) = 0;
};

class ReusableScrollRect : public engine::ScrollRect {
 public:
  static constexpr float ViewPortMargin = 50;
  ReusableScrollRect() = default;
  ReusableScrollRect(const ReusableScrollRect& o) : engine::ScrollRect(o), _marginY(o._marginY), _topM(o._topM), _btnM(o._btnM) {}

  void Awake() override;
  void NewLoad();
  void NewAddLoad();
  void OldAddLoad();
  void Clear();
  // A parked cell of that identifier when the queue's head is a T; none otherwise.
  template <class T>
  T* DequeueReusableCell(const std::string& identifier) {
    auto it = _chachedCellDict.find(identifier);
    if (it == _chachedCellDict.end()) return nullptr;
    auto& q = it->second;
    while (!q.empty() && !q.front()) q.pop_front();  // destroyed meanwhile
    if (q.empty()) return nullptr;
    T* head = dynamic_cast<T*>(q.front().get());
    if (!head) return nullptr;
    q.pop_front();
    return head;
  }
  void EnqueueReusableCell(IReusableCell* cell);
  void UpdateCell();
  std::list<IReusableCell*> UsingCellList() const;
  IReusableCell* FirestOrDefault() const { return _usingCellList.empty() ? nullptr : Cell(_usingCellList.front()); }
  float ViewPortWidth() const;
  size_t ParkedCount(const std::string& identifier) const {
    auto it = _chachedCellDict.find(identifier);
    return it == _chachedCellDict.end() ? 0 : it->second.size();
  }

  IReusableScrollRectDelegate* Delegate = nullptr;
  float _marginY = 0, _topM = 0, _btnM = 0;

 private:
  float ContentY() const;
  void SetContentY(float y);
  float ViewHeight() const;
  void Place(IReusableCell* cell, int32_t index, float localY);
  void OnValueChangedHandler();
  bool AddPass();
  bool RemovePass();
  void Park(IReusableCell* cell, int32_t direction);
  // Cells are components that also implement IReusableCell; they are held by engine handles.
  static IReusableCell* Cell(const engine::Ref<engine::Component>& r) {
    return r ? dynamic_cast<IReusableCell*>(r.get()) : nullptr;
  }
  static engine::Ref<engine::Component> RefOf(IReusableCell* c) {
    return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(c));
  }
  void DropDeadCells();

  int32_t _countOfRows = 0;
  bool _disableReusable = false;
  float _prevContentPosY = 0;
  std::list<engine::Ref<engine::Component>> _usingCellList;
  std::map<std::string, std::deque<engine::Ref<engine::Component>>> _chachedCellDict;
};

}  // namespace Ludra
