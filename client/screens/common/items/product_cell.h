#pragma once
// The presenter and model every product cell of the shop and recovery lists is built on: the
// model holds the cell data as a reactive value, the presenter shows it through its view and
// hands a tap on the view's buy button to the cell data's `OnButtonEvent`.
#include <functional>
#include <memory>

#include "client/core/app/mono_base.h"
#include "engine/rx/rx.h"

namespace Ludra {

// A cell's model: the cell data as a reactive value. `UpdateMaterialData` notifies even when the
// data is the one held.
template <class Data>
class ProductCellModelOf {
 public:
  explicit ProductCellModelOf(std::shared_ptr<Data> data) : ProductData(data) {}
  engine::rx::ReactiveProperty<std::shared_ptr<Data>> ProductData;
  void UpdateMaterialData(std::shared_ptr<Data> data) { ProductData.SetValueAndForceNotify(std::move(data)); }
};

// The presenter of a cell: a new model and binding at every `Initialize`, the view shown from the
// model, and the buy button calling the cell data's `OnButtonEvent`.
template <class View, class Data>
class ProductCellPresenterOf : public Zel::Common::MonoBase {
 public:
  ProductCellPresenterOf() = default;
  ProductCellPresenterOf(const ProductCellPresenterOf& o) : Zel::Common::MonoBase(o), _view(o._view) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
  engine::Ref<View> _view;

  ProductCellModelOf<Data>* Model() const { return _model.get(); }
  void Initialize(std::shared_ptr<Data> data) {
    _binding.Dispose();
    _model = std::make_unique<ProductCellModelOf<Data>>(data);
    Bind();
    SetEvent();
    _model->UpdateMaterialData(data);
  }

 protected:
  virtual void SetEvent() {
    std::weak_ptr<Data> data = _model->ProductData.Value();
    if (_view)
      _view->SetButtonEvent([data] {
        if (auto d = data.lock()) d->OnButtonEvent();
      });
  }

 private:
  void Bind() {
    engine::Ref<View> view = _view;
    _binding = _model->ProductData.Subscribe([view](const std::shared_ptr<Data>& d) {
      if (d && view) view->SetupData(d);
    });
    _binding.AddTo(this);
  }
  std::unique_ptr<ProductCellModelOf<Data>> _model;
  engine::rx::Disposable _binding;
};

}  // namespace Ludra
