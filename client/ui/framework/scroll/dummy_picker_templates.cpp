// The placeholder pickers' wheels and templates. The pickers themselves are the framework core's
// (client/core/native/zel_picker.h); they turn their wheels through `IPickerWheel`.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/core/native/zel_picker.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_utilities.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace Zel::UI {

void Zel_DummyPickerScrollView::SetRows(const std::vector<std::string>& rows, int32_t current) {
  auto list = std::make_shared<std::vector<Zel_PickerScrollCellData>>();
  list->reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) list->emplace_back(rows[i], static_cast<int32_t>(i));
  const int32_t last = std::max(0, static_cast<int32_t>(rows.size()) - 1);
  Activate(list, std::clamp(current, 0, last), false);
}

namespace {

using Ludra::PopupLayout::MakeButton;
using Ludra::PopupLayout::MakeRect;
using Ludra::PopupLayout::MakeText;

constexpr float kDummyPickerRowHeight = 100;
constexpr float kDummyPickerWheelHeight = 500;

// A vertical wheel of 100-high rows, five in view, the middle one the choice.
Zel_DummyPickerScrollView* MakeDummyPickerWheel(const std::string& name, engine::Transform* parent, float x, float width) {
  engine::GameObject* g = MakeRect(name, parent, {x, 60}, {width, kDummyPickerWheelHeight});
  g->AddComponent<engine::Image>();  // what a drag on the wheel lands on
  engine::GameObject* content = engine::GameObject::CreateUI("Content", g->transform());
  content->rectTransform()->SetAnchorMin({0, 1});
  content->rectTransform()->SetAnchorMax({0, 1});
  content->rectTransform()->SetPivot({0, 1});
  engine::GameObject* row = engine::GameObject::CreateUI("Row", content->transform());
  row->rectTransform()->SetSizeDelta({width, kDummyPickerRowHeight});
  auto* cell = row->AddComponent<Zel_DummyPickerScrollCell>();
  cell->Reset();
  cell->rowText = MakeText("Text", row->transform(), {width / 2, -kDummyPickerRowHeight / 2}, {width, kDummyPickerRowHeight});
  auto* wheel = g->AddComponent<Zel_DummyPickerScrollView>();
  wheel->SetContent(content->rectTransform());
  wheel->SetHorizontal(false);
  wheel->SetVertical(true);
  wheel->cellBase = cell;
  wheel->cellReferencePoint = ScrollView::ScrollCellReferencePoint::Center;
  return wheel;
}

// The overlay every placeholder stands on, with its OK and cancel buttons.
template <class T>
T* MakeDummyPickerRoot(const char* path, engine::GameObject*& root) {
  root = engine::GameObject::CreateUI(path);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingLayerName("Front");
  root->AddComponent<engine::GraphicRaycaster>();
  T* picker = root->AddComponent<T>();
  picker->cancelButton = MakeButton("CancelButton", root->transform(), {-160, -300}, {240, 80});
  picker->okButton = MakeButton("OkButton", root->transform(), {160, -300}, {240, 80});
  return picker;
}

engine::GameObject* BuildDummyDatePicker() {
  engine::GameObject* root = nullptr;
  auto* p = MakeDummyPickerRoot<Common::Zel_DummyDatePicker>(Common::Zel_DummyDatePicker::PrefabPath, root);
  p->yearWheel = MakeDummyPickerWheel("YearWheel", root->transform(), -260, 220);
  p->monthWheel = MakeDummyPickerWheel("MonthWheel", root->transform(), 0, 160);
  p->dayWheel = MakeDummyPickerWheel("DayWheel", root->transform(), 220, 160);
  return root;
}

engine::GameObject* BuildDummyTimePicker() {
  engine::GameObject* root = nullptr;
  auto* p = MakeDummyPickerRoot<Common::Zel_DummyTimePicker>(Common::Zel_DummyTimePicker::PrefabPath, root);
  p->hourWheel = MakeDummyPickerWheel("HourWheel", root->transform(), -100, 160);
  p->minuteWheel = MakeDummyPickerWheel("MinuteWheel", root->transform(), 100, 160);
  return root;
}

engine::GameObject* BuildDummyCustomPicker() {
  engine::GameObject* root = nullptr;
  auto* p = MakeDummyPickerRoot<Common::Zel_DummyCustomPicker>(Common::Zel_DummyCustomPicker::PrefabPath, root);
  p->listWheel = MakeDummyPickerWheel("ListWheel", root->transform(), 0, 480);
  return root;
}

}  // namespace

void RegisterDummyPickerTemplates() {
  engine::Templates::Register(Common::Zel_DummyDatePicker::PrefabPath, BuildDummyDatePicker);
  engine::Templates::Register(Common::Zel_DummyTimePicker::PrefabPath, BuildDummyTimePicker);
  engine::Templates::Register(Common::Zel_DummyCustomPicker::PrefabPath, BuildDummyCustomPicker);
}

}  // namespace Zel::UI
