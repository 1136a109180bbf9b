#pragma once
// A game list whose cells make objects of their own at run time (models, effects): they put
// them under one holder the list owns, so that all of them go together. The list has its own
// canvas, shown, hidden and rendered through a camera as a whole.
#include <type_traits>

#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"

namespace Ludra::ScrollView {

// Base of every data record of such a list. The holder is filled in by the list as it fills a
// cell from a record it holds, so it is settable on a shared record.
struct ResourceManageCellData {
  engine::GameObject* DependantGameObject() const { return dependantGameObject_.get(); }
  void SetDependantGameObject(engine::GameObject* g) const { dependantGameObject_ = g; }

 private:
  mutable engine::Ref<engine::GameObject> dependantGameObject_;
};
// The name the investigation's character list gives the same base.
using ResourceManageCellDataBase = ResourceManageCellData;

template <class DATA>
class LudraResourceManageScrollViewCell : public LudraScrollViewCell<DATA> {};

template <class CELL, class DATA>
class LudraResourceManageScrollView : public LudraScrollView<CELL, DATA> {
  static_assert(std::is_base_of_v<ResourceManageCellData, DATA>, "the data of a resource-managed list carries its holder");
  using Base = LudraScrollView<CELL, DATA>;

 public:
  using DataList = typename Base::DataList;
  LudraResourceManageScrollView() = default;
  LudraResourceManageScrollView(const LudraResourceManageScrollView& o)
      : Base(o), _canvas(o._canvas), _canvasGroup(o._canvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_canvas);
    map.Remap(_canvasGroup);
  }

  // Always from the first group and without the first-show fade, whatever the caller asks.
  void Activate(DataList list, int32_t, bool, bool) override {
    if (!_dependantGameObject) {
      _dependantGameObject = engine::GameObject::Create("dependantGo");
      _dependantGameObject->transform()->SetParent(this->transform(), false);
    }
    Base::Activate(std::move(list), 0, false, false);
  }
  using Base::Activate;
  void DestroyDependantGameObject() {
    if (!_dependantGameObject) return;
    engine::Object::DestroyImmediate(_dependantGameObject.get());
    _dependantGameObject = nullptr;
  }
  void SetActive(bool isActive) {
    if (_canvas && _canvas->gameObject()->activeSelf() != isActive) _canvas->gameObject()->SetActive(isActive);
  }
  void SetRenderCamera(engine::Camera* camera) {
    if (_canvas) _canvas->SetWorldCamera(camera);
  }
  engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.get(); }
  engine::GameObject* DependantGameObject() const { return _dependantGameObject.get(); }

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

 protected:
  void SetTheContents(CELL* cell, int32_t index, const DATA& data) override {
    data.SetDependantGameObject(_dependantGameObject.get());
    Base::SetTheContents(cell, index, data);
  }

 private:
  engine::Ref<engine::GameObject> _dependantGameObject;
};

}  // namespace Ludra::ScrollView
