#pragma once
// Small pieces around lists: a drag forwarder from a child control to the enclosing scroll
// rect, scrolling a plain vertical scroll rect to an item, cell hit tests, a data holder that
// always notifies, and the picker wheel.
#include <any>
#include <cstdint>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "client/core/native/zel_picker.h"
#include "client/ui/framework/scroll/zel_scroll_view_base.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Zel::UI::ScrollView {

class MultiScroller : public engine::MonoBehaviour,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
 public:
  enum class ScrollDirection : int32_t { None = 0, Horizontal = 1, Vertical = 2 };
  enum class ScrollTransfer : int32_t { Both = 1, HorizontalOnly = 2, VerticalOnly = 3 };
  MultiScroller() = default;
  MultiScroller(const MultiScroller& o) : engine::MonoBehaviour(o), _transfer(o._transfer), _scrollRect(o._scrollRect) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_scrollRect); }
  engine::ScrollRect* ScrollRect() const { return _scrollRect.get(); }
  ScrollDirection Direction() const { return direction_; }
  void Start() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  ScrollTransfer _transfer = ScrollTransfer::Both;
  engine::Ref<engine::ScrollRect> _scrollRect;

 private:
  bool Passes() const;
  engine::IDragHandler* _dragHandler = nullptr;
  engine::IBeginDragHandler* _beginDragHandler = nullptr;
  engine::IEndDragHandler* _endDragHandler = nullptr;
  engine::Ref<engine::ScrollRect> handlersOf_;
  ScrollDirection direction_ = ScrollDirection::None;
};

struct ScrollPositionUtility {
  static float ScrollToBeBottom(engine::ScrollRect* s, engine::GameObject* item) { return ScrollToCore(s, item, 0); }
  static float ScrollToBeTop(engine::ScrollRect* s, engine::GameObject* item) { return ScrollToCore(s, item, 1); }
  static float ScrollToCentering(engine::ScrollRect* s, engine::GameObject* item) { return ScrollToCore(s, item, 0.5f); }
  // Sets the vertical normalised position that puts the item at the align point of the view
  // (0 bottom, 1 top); 0 and nothing set when the content is not taller than the view.
  static float ScrollToCore(engine::ScrollRect* s, engine::GameObject* item, float align);
  static float GetPosY(const engine::RectTransform* r) { return r->localPosition().y + r->rect().y; }
};

struct ScrollCellHitTestUtilityEx {
  // direction: 0 horizontal, 1 vertical, -1 both, anything else never.
  static bool IsCellInWorldCorner(const engine::Vector3 rect[4], const Zel_ScrollRectCellBase* cell, int32_t direction);
  static bool IsHitWorldPositionCell(const Zel_ScrollRectCellBase* cell, engine::Vector3 world) {
    return ScrollCellHitTestUtility::HitTest(cell, world);
  }
  static engine::Vector3 GetWorldPositionFromPointerEventData(const engine::PointerEventData& e);
  static engine::Vector2 GetLocalPositionFromPointerEventData(const engine::RectTransform* r, const engine::PointerEventData& e);
};

// One observable value; setting it notifies even when it is the same as before.
template <class T>
class ReactiveDataHolder {
 public:
  engine::rx::ReactiveProperty<std::shared_ptr<T>>& Data() { return *_data; }
  void SetData(std::shared_ptr<T> data) { _data->SetValueAndForceNotify(std::move(data)); }

 private:
  std::shared_ptr<engine::rx::ReactiveProperty<std::shared_ptr<T>>> _data =
      std::make_shared<engine::rx::ReactiveProperty<std::shared_ptr<T>>>();
};

}  // namespace Zel::UI::ScrollView

namespace Zel::UI {

struct Zel_PickerScrollCellData {
  Zel_PickerScrollCellData() = default;
  Zel_PickerScrollCellData(std::string text, std::any value) : viewText(std::move(text)), data(std::move(value)) {}
  std::string viewText;
  std::any data;
};

class Zel_DummyPickerScrollCell : public ScrollView::Zel_ScrollViewCellBase {
 public:
  Zel_DummyPickerScrollCell() = default;
  Zel_DummyPickerScrollCell(const Zel_DummyPickerScrollCell& o) : Zel_ScrollViewCellBase(o), rowText(o.rowText) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(rowText); }
  void SetUpData(const Zel_PickerScrollCellData& inData) {
    InData = inData;
    if (rowText) rowText->SetText(inData.viewText);
  }
  engine::Ref<engine::Text> rowText;
  Zel_PickerScrollCellData InData;
};

// The wheel of the placeholder pickers: the row at the reference point is the choice, and each
// change of it is raised (`ChangeMainNoEventCallback`, and the listener the picker gives).
class Zel_DummyPickerScrollView : public ScrollView::Zel_ScrollViewBaseBase<Zel_DummyPickerScrollCell, Zel_PickerScrollCellData>,
                                  public Zel::Common::IPickerWheel {
 public:
  const Zel_PickerScrollCellData* GetCurrentData() const { return GetDataByIndex(currentMainCellNo); }
  engine::UIEvent<int32_t> ChangeMainNoEventCallback;

  // One row per text, each row standing for its index; `current` kept within the rows.
  void SetRows(const std::vector<std::string>& rows, int32_t current) override;
  void SetRowChangedListener(std::function<void(int32_t)> listener) override { rowChanged_ = std::move(listener); }

 protected:
  void SetTheContents(Zel_DummyPickerScrollCell* cell, int32_t, const Zel_PickerScrollCellData& data) override {
    cell->SetUpData(data);
  }
  void OnChangeCurrentMainCellNo(int32_t no) override {
    Zel_ScrollViewBaseBase::OnChangeCurrentMainCellNo(no);
    ChangeMainNoEventCallback.Invoke(no);
    if (rowChanged_) rowChanged_(no);
  }

 private:
  std::function<void(int32_t)> rowChanged_;
};

// The placeholder pickers' templates (`Zel_DummyDatePicker`, `Zel_DummyTimePicker`,
// `Zel_DummyCustomPicker`): an overlay with one wheel per column and an OK and a cancel button.
void RegisterDummyPickerTemplates();

}  // namespace Zel::UI
