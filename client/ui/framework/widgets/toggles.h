/*
 * Keeps the wiring of the controls in public fields and most of their running state in private
 * ones. The copy constructors written out here carry the wiring alone, so a clone starts without
 * the listeners set on its source. The two groups pair toggles with integer values and publish the
 * selection, one as a reactive property, the other as a set with add and remove streams. The tab
 * row holds its buttons in a list, and a button reports a tap by index, so list order and index
 * have to agree.
 */
#pragma once
// On/off controls: the framework toggle (switches object lists and colours with its state, has
// its own click event, can ignore taps), single- and multi-select groups of valued image
// toggles, a row of tab buttons, and an image following an on/off state.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/ui/framework/image/image_groups.h"
#include "engine/rx/rx.h"
#include "engine/ui/selectable.h"

namespace Zel::UI::ToggleUI {

// The state and its display are separate. While the component is disabled, SetIsOn still changes
// the state and tells the value listener, but objects and colours stay as they were; enabling it
// again brings them up to date.
class Zel_ToggleBase : public engine::Toggle {
 public:
  // Both colours default to white. A setting whose targetImage is empty is reported in the log
  // when the colours are applied.
  struct ColorSetting {
    engine::Ref<engine::Image> targetImage;
    engine::Color activeColor = engine::Color::white();
    engine::Color deactiveColor = engine::Color::white();
  };

  Zel_ToggleBase() = default;
  // m_onClick, onValueChangedAction and followToken_ are left out on purpose: the copy starts with
  // none, so tapping a clone does not call listeners registered on its source.
  Zel_ToggleBase(const Zel_ToggleBase& o)
      : engine::Toggle(o), m_activeObjects(o.m_activeObjects), m_deactiveObjects(o.m_deactiveObjects),
        m_colorChanges(o.m_colorChanges), m_IsInvalidTap(o.m_IsInvalidTap) {}

  engine::UIEvent<>& onClick() { return m_onClick; }
  // Replaces the one listener set by code.
  void AddValueChangedListener(std::function<void(bool)> action) { onValueChangedAction = std::move(action); }
  // Click listeners add up, unlike the single value listener above, so registering twice calls
  // twice.
  void AddOnClickListener(std::function<void()> action) { m_onClick.AddListener(std::move(action)); }
  // Only stores the reference. The current state is not applied to the object here, so add objects
  // before the state is set or the component is enabled.
  void AddActiveObject(engine::GameObject* g) { m_activeObjects.emplace_back(g); }
  void AddDeactiveObject(engine::GameObject* g) { m_deactiveObjects.emplace_back(g); }
  void AddColorSetting(engine::Image* image, engine::Color active, engine::Color deactive) {
    m_colorChanges.push_back({engine::Ref<engine::Image>(image), active, deactive});
  }
  void AddColorSetting(const ColorSetting& s) { m_colorChanges.push_back(s); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  std::vector<engine::Ref<engine::GameObject>> m_activeObjects, m_deactiveObjects;
  std::vector<ColorSetting> m_colorChanges;
  // While true, a tap leaves the state alone, but SetIsOn from code still works. Clones inherit
  // it.
  bool m_IsInvalidTap = false;
  std::function<void(bool)> onValueChangedAction;

 private:
  // True shows the active objects, hides the deactive ones and uses activeColor; false does the
  // reverse.
  void ApplyParts(bool state);
  engine::UIEvent<> m_onClick;
  int64_t followToken_ = 0;
};

class Zel_Toggle : public Zel_ToggleBase {
 public:
  using Zel_ToggleBase::Zel_ToggleBase;
};

}  // namespace Zel::UI::ToggleUI

namespace Ludra {

// Built as {toggle, value} in several places, so the member order matters.
struct ValuedToggleImageCustom {
  engine::Ref<ToggleImageCustom> Toggle;
  int32_t Value = 0;
};

// The selected value decides and the toggles follow it. The selected toggle's button is disabled,
// so it cannot be tapped off. With values 1, 2, 3 and 2 selected, tapping the third sets 3 and
// enables the second again; setting 9 turns all three off.
class SingleSelectToggleGroup : public engine::MonoBehaviour {
 public:
  engine::rx::ReactiveProperty<int32_t>& SelectedValue() { return *_selectedValue; }
  void Add(ToggleImageCustom* toggle, int32_t value) { Add(ValuedToggleImageCustom{toggle, value}); }
  void Add(const ValuedToggleImageCustom& t);
  void Clear();
  void Awake() override;
  void OnDestroy() override { _disposable.Dispose(); }

  std::vector<ValuedToggleImageCustom> _toggles;

 private:
  void SubscribeToggle(const ValuedToggleImageCustom& t, int32_t selected);
  std::map<const ToggleImageCustom*, int32_t>& TogglesValue();
  // Starts at 0, which is an ordinary value and not a mark for an empty selection.
  std::shared_ptr<engine::rx::ReactiveProperty<int32_t>> _selectedValue =
      std::make_shared<engine::rx::ReactiveProperty<int32_t>>(0);
  engine::rx::CompositeDisposable _disposable;
  std::optional<std::map<const ToggleImageCustom*, int32_t>> _togglesValue;
};

// Once the number of selected values reaches the limit, unselected buttons are disabled while
// selected ones stay tappable, so a choice can be undone. Raising the limit enables them again.
class MultiSelectToggleGroup : public engine::MonoBehaviour {
 public:
  engine::rx::ReactiveProperty<int32_t>& Limit() { return *_limit; }
  // This is the live set. Copy it before calling RemoveValue in a loop, because erasing an element
  // invalidates its iterator.
  const std::set<int32_t>& SelectedValues() const { return _selectedValues; }
  engine::rx::Observable<int32_t> OnAddSelectedValue() const { return _onAddSelectedValue.AsObservable(); }
  engine::rx::Observable<int32_t> OnRemoveSelectedValue() const { return _onRemoveSelectedValue.AsObservable(); }
  void Add(ToggleImageCustom* toggle, int32_t value) { Add(ValuedToggleImageCustom{toggle, value}); }
  void Add(const ValuedToggleImageCustom& t);
  // Returns false when the value is already selected.
  bool AddValue(int32_t v);
  bool RemoveValue(int32_t v);
  // Deselects the values but keeps the toggles registered; with nothing selected it reports no
  // removals.
  void ClearValues();
  void Clear();
  void Awake() override;
  void OnDestroy() override { _disposable.Dispose(); }

  std::vector<ValuedToggleImageCustom> _toggles;

 private:
  void SubscribeToggle(const ValuedToggleImageCustom& t);
  void OnValueChanged(int32_t v, bool added);
  void ApplyLimit(int32_t limit);
  std::shared_ptr<engine::rx::ReactiveProperty<int32_t>> _limit = std::make_shared<engine::rx::ReactiveProperty<int32_t>>(0);
  engine::rx::CompositeDisposable _disposable, _togglesDisposable;
  engine::rx::Subject<int32_t> _onAddSelectedValue, _onRemoveSelectedValue;
  std::set<int32_t> _selectedValues;
};

class ToggleButtonView : public Zel::Common::MonoBase {
 public:
  ToggleButtonView() = default;
  // The index and listener are not copied, so a clone has index 0 and no listener until Initialize
  // is called on it.
  ToggleButtonView(const ToggleButtonView& o) : MonoBase(o), _button(o._button), _buttonImage(o._buttonImage) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_button);
    map.Remap(_buttonImage);
  }
  void Awake() override {
    if (_button) _button->SetOnClickedSystemSe(SeDefine::System::Select);
  }
  void Initialize(int32_t index, std::function<void(int32_t)> onClicked);
  void SetSelecting(bool isSelect);
  int32_t Index() const { return _buttonIndex; }

  engine::Ref<LudraButton> _button;
  engine::Ref<LudraImageCustom> _buttonImage;

 private:
  int32_t _buttonIndex = 0;
  std::function<void(int32_t)> _onClickListener;
};

class ToggleButtonGroupView : public Zel::Common::MonoBase {
 public:
  void Initialize(std::function<void(int32_t)> onClicked);
  void SetToggleButtonActive(int32_t index);
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_toggleButtonViewList); }
  std::vector<engine::Ref<ToggleButtonView>> _toggleButtonViewList;
  std::function<void(int32_t)> OnToggleButtonClickedListener;
};

// Holds no on/off state of its own: SetToggleState just swaps the sprite, so the caller has to
// remember the state.
class ToggleImage : public engine::MonoBehaviour {
 public:
  ToggleImage() = default;
  ToggleImage(const ToggleImage& o)
      : engine::MonoBehaviour(o), _button(o._button), _image(o._image), _onSprite(o._onSprite), _offSprite(o._offSprite) {}
  // The sprites are left out because they are shared assets, not objects inside the cloned
  // hierarchy.
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_button);
    map.Remap(_image);
  }
  LudraButton* Button() const { return _button.get(); }
  void SetToggleState(bool on) {
    if (_image) _image->SetSprite(on ? _onSprite : _offSprite);
  }
  void Start() override {
    if (_button) _button->SetOnClickedSystemSe(SeDefine::System::Select);
  }
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Image> _image;
  engine::SpritePtr _onSprite, _offSprite;
};

}  // namespace Ludra
