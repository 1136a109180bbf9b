/*
 * Keeps toggles, their visuals and the selection they stand for in step. The base toggle switches
 * objects and colours with its state. The select groups subscribe in both directions: a toggle's
 * state changes the selection, and a changed selection sets the toggles, with unchanged values
 * ending the circle. The tab views pass a clicked index up to their group, which updates every tab
 * before it tells its listener. Callbacks hold a Ref to their owner and check it, since they may
 * run after the owner is gone.
 */
#include "client/ui/framework/widgets/toggles.h"

#include "client/core/util/action_extensions.h"
#include "client/resources/manager/sprite_name_utility.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Zel::UI::ToggleUI {

void Zel_ToggleBase::Awake() {
  engine::Toggle::Awake();
  engine::Ref<Zel_ToggleBase> self(this);
  onValueChanged.AddListener([self](bool v) {
    if (self && self->onValueChangedAction) self->onValueChangedAction(v);
  });
}

void Zel_ToggleBase::OnEnable() {
  engine::Toggle::OnEnable();
  // Changes made while the toggle was disabled had no listener, so the parts are brought up to
  // date before following starts again.
  ApplyParts(isOn());
  engine::Ref<Zel_ToggleBase> self(this);
  followToken_ = onValueChanged.AddListener([self](bool v) {
    if (self) self->ApplyParts(v);
  });
}

void Zel_ToggleBase::OnDisable() {
  engine::Toggle::OnDisable();
  // Without the removal each enable would add one more follower.
  onValueChanged.RemoveListener(followToken_);
  followToken_ = 0;
}

void Zel_ToggleBase::OnDestroy() {
  engine::Toggle::OnDestroy();
  onValueChangedAction = nullptr;
}

void Zel_ToggleBase::ApplyParts(bool state) {
  if (!engine::Application::isPlaying()) return;
  for (auto& g : m_activeObjects)
    if (g) g->SetActive(state);
  for (auto& g : m_deactiveObjects)
    if (g) g->SetActive(!state);
  for (auto& c : m_colorChanges) {
    if (!c.targetImage) {
      engine::Engine::Current().logger().LogError("Zel_Toggle", "targetImage is null. ");
      continue;
    }
    c.targetImage->SetColor(state ? c.activeColor : c.deactiveColor);
  }
}

void Zel_ToggleBase::OnPointerDown(engine::PointerEventData& e) {
  if (!m_IsInvalidTap) engine::Toggle::OnPointerDown(e);
}
void Zel_ToggleBase::OnPointerUp(engine::PointerEventData& e) {
  if (!m_IsInvalidTap) engine::Toggle::OnPointerUp(e);
}
void Zel_ToggleBase::OnPointerEnter(engine::PointerEventData& e) {
  if (!m_IsInvalidTap) engine::Toggle::OnPointerEnter(e);
}
void Zel_ToggleBase::OnPointerExit(engine::PointerEventData& e) {
  if (!m_IsInvalidTap) engine::Toggle::OnPointerExit(e);
}
void Zel_ToggleBase::OnPointerClick(engine::PointerEventData& e) {
  if (m_IsInvalidTap) return;
  // A listener may move the screen away and destroy this toggle with it.
  engine::Ref<Zel_ToggleBase> alive(this);
  // Must come before the base class flips the state. In a group, a click on the toggle that is
  // already on gives no click event; without a group each accepted click does.
  if (!group() || !isOn()) m_onClick.Invoke();
  if (alive) engine::Toggle::OnPointerClick(e);
}

}  // namespace Zel::UI::ToggleUI

namespace Ludra {

// ---- single select --------------------------------------------------------------------------

std::map<const ToggleImageCustom*, int32_t>& SingleSelectToggleGroup::TogglesValue() {
  // Built on first use from the list and keyed by toggle address. Clear resets it, so the next use
  // builds it again.
  if (!_togglesValue) {
    _togglesValue.emplace();
    for (auto& t : _toggles)
      if (t.Toggle) (*_togglesValue)[t.Toggle.get()] = t.Value;
  }
  return *_togglesValue;
}

void SingleSelectToggleGroup::Awake() {
  _disposable = engine::rx::CompositeDisposable();
  int32_t s = _selectedValue->Value();
  // Sets the starting state of each toggle. Pairwise below reports only once it has seen two
  // values, so it cannot do this.
  for (auto& t : _toggles) SubscribeToggle(t, s);
  engine::Ref<SingleSelectToggleGroup> self(this);
  _selectedValue->AsObservable()
      .Pairwise()
      .Subscribe([self](const engine::rx::Pair<int32_t>& p) {
        if (!self) return;
        for (auto& t : self->_toggles) {
          if (!t.Toggle) continue;
          // Going from 1 to 2 turns toggle 2 on and locks its button, turns toggle 1 off and
          // unlocks it, and leaves a toggle with value 3 alone. Turning toggle 2 on writes the
          // value 2 back through SubscribeToggle, which relies on an equal value raising no
          // further change.
          if (t.Value == p.Current) {
            t.Toggle->State().SetValue(true);
            if (t.Toggle->Button()) t.Toggle->Button()->SetEnabled(false);
          } else if (t.Value == p.Previous) {
            t.Toggle->State().SetValue(false);
            if (t.Toggle->Button()) t.Toggle->Button()->SetEnabled(true);
          }
        }
      })
      .AddTo(_disposable);
}

void SingleSelectToggleGroup::SubscribeToggle(const ValuedToggleImageCustom& t, int32_t s) {
  if (!t.Toggle) return;
  t.Toggle->State().SetValue(s == t.Value);
  // The selected toggle's button is disabled, so a click cannot leave the group with nothing
  // selected.
  if (t.Toggle->Button()) t.Toggle->Button()->SetEnabled(s != t.Value);
  engine::Ref<SingleSelectToggleGroup> self(this);
  engine::Ref<ToggleImageCustom> toggle = t.Toggle;
  t.Toggle->State()
      .Subscribe([self, toggle](const bool& on) {
        // Turning off is ignored: the selection moves only when another toggle turns on.
        if (!on || !self || !toggle) return;
        auto& map = self->TogglesValue();
        auto it = map.find(toggle.get());
        // After Clear a former toggle is still subscribed but has no entry in the map, so it
        // cannot change the selection.
        if (it != map.end()) self->_selectedValue->SetValue(it->second);
      })
      .AddTo(_disposable);
}

void SingleSelectToggleGroup::Add(const ValuedToggleImageCustom& t) {
  _toggles.push_back(t);
  // If the map is not built yet, the new entry reaches it later through the list.
  if (_togglesValue && t.Toggle) (*_togglesValue)[t.Toggle.get()] = t.Value;
  SubscribeToggle(t, _selectedValue->Value());
}

void SingleSelectToggleGroup::Clear() {
  _toggles.clear();
  _togglesValue.reset();
}

// ---- multi select ---------------------------------------------------------------------------

void MultiSelectToggleGroup::Awake() {
  _disposable = engine::rx::CompositeDisposable();
  engine::Ref<MultiSelectToggleGroup> self(this);
  _limit
      ->Subscribe([self](const int32_t& l) {
        if (self) self->ApplyLimit(l);
      })
      .AddTo(_disposable);
  // The add and remove listeners are connected before the toggles, so a state reported during
  // SubscribeToggle already reaches them.
  _onAddSelectedValue
      .Subscribe([self](const int32_t& v) {
        if (self) self->OnValueChanged(v, true);
      })
      .AddTo(_disposable);
  _onRemoveSelectedValue
      .Subscribe([self](const int32_t& v) {
        if (self) self->OnValueChanged(v, false);
      })
      .AddTo(_disposable);
  _togglesDisposable = engine::rx::CompositeDisposable();
  // The toggles' subscriptions have their own group inside the main one. Clear can drop them alone
  // and keep the listeners for the limit and the values.
  _disposable.Add(_togglesDisposable.AsDisposable());
  for (auto& t : _toggles) SubscribeToggle(t);
}

void MultiSelectToggleGroup::SubscribeToggle(const ValuedToggleImageCustom& t) {
  if (!t.Toggle) return;
  engine::Ref<MultiSelectToggleGroup> self(this);
  int32_t value = t.Value;
  t.Toggle->State()
      .Subscribe([self, value](const bool& on) {
        if (!self) return;
        if (on)
          self->AddValue(value);
        else
          self->RemoveValue(value);
      })
      .AddTo(_togglesDisposable);
}

bool MultiSelectToggleGroup::AddValue(int32_t v) {
  // A value already in the set ends the call here. This also stops the circle in which
  // OnValueChanged turns on the toggle that started the change.
  if (!_selectedValues.insert(v).second) return false;
  _onAddSelectedValue.OnNext(v);
  return true;
}

bool MultiSelectToggleGroup::RemoveValue(int32_t v) {
  if (_selectedValues.erase(v) == 0) return false;
  _onRemoveSelectedValue.OnNext(v);
  return true;
}

void MultiSelectToggleGroup::ClearValues() {
  if (_selectedValues.empty()) return;
  // RemoveValue erases from the set, which would invalidate the iterator of a loop over the set
  // itself.
  auto snapshot = _selectedValues;
  for (int32_t v : snapshot) RemoveValue(v);
}

// Sets every toggle with this value, so a value added from code shows on screen as a click would.
void MultiSelectToggleGroup::OnValueChanged(int32_t v, bool added) {
  for (auto& t : _toggles)
    if (t.Toggle && t.Value == v) t.Toggle->State().SetValue(added);
  ApplyLimit(_limit->Value());
}

void MultiSelectToggleGroup::ApplyLimit(int32_t limit) {
  int32_t n = static_cast<int32_t>(_selectedValues.size());
  for (auto& t : _toggles) {
    // Toggles that are on keep their buttons, so the user can still deselect. With a limit of 2
    // and two values chosen, 2 < 2 is false and the off buttons lock; after one is removed, 1 < 2
    // unlocks them. The limit acts on buttons only: AddValue does not check it, and lowering it
    // removes no value.
    if (!t.Toggle || t.Toggle->State().Value() || !t.Toggle->Button()) continue;
    t.Toggle->Button()->SetEnabled(n < limit);
  }
}

void MultiSelectToggleGroup::Add(const ValuedToggleImageCustom& t) {
  _toggles.push_back(t);
  if (!t.Toggle) return;
  // Set before subscribing, so the new toggle starts from the existing selection instead of
  // altering it.
  t.Toggle->State().SetValue(_selectedValues.count(t.Value) != 0);
  SubscribeToggle(t);
}

void MultiSelectToggleGroup::Clear() {
  // Subscriptions go first, so the old toggles can no longer touch the selection. The values are
  // then dropped without remove events, unlike in ClearValues.
  _togglesDisposable.Clear();
  _toggles.clear();
  _selectedValues.clear();
}

// ---- tabs -----------------------------------------------------------------------------------

void ToggleButtonView::Initialize(int32_t index, std::function<void(int32_t)> onClicked) {
  // Call once per view, since each call adds another click listener to the button.
  _buttonIndex = index;
  _onClickListener = std::move(onClicked);
  if (_button) {
    engine::Ref<ToggleButtonView> self(this);
    _button->AddClickListener([self] {
      if (self) Zel::Common::SafeCall(self->_onClickListener, self->_buttonIndex);
    });
  }
}

void ToggleButtonView::SetSelecting(bool isSelect) {
  // The chosen tab cannot be clicked again until another one is selected.
  if (_button) _button->SetEnabled(!isSelect);
  if (_buttonImage)
    _buttonImage->SetSpriteName(isSelect ? SpriteNameUtility::GetToggleOnButtonSpriteName()
                                         : SpriteNameUtility::GetToggleOffButtonSpriteName());
}

void ToggleButtonGroupView::Initialize(std::function<void(int32_t)> onClicked) {
  engine::Ref<ToggleButtonGroupView> self(this);
  // The index is the place in the list, and empty places still count: with the second view
  // missing, the third reports 2. No tab is selected here; that takes a click or
  // SetToggleButtonActive.
  for (size_t i = 0; i < _toggleButtonViewList.size(); ++i)
    if (_toggleButtonViewList[i])
      _toggleButtonViewList[i]->Initialize(static_cast<int32_t>(i), [self](int32_t index) {
        if (!self) return;
        self->SetToggleButtonActive(index);
        Zel::Common::SafeCall(self->OnToggleButtonClickedListener, index);
      });
  OnToggleButtonClickedListener = std::move(onClicked);
}

// An index that no view has leaves all tabs unselected and clickable.
void ToggleButtonGroupView::SetToggleButtonActive(int32_t index) {
  for (auto& v : _toggleButtonViewList)
    if (v) v->SetSelecting(v->Index() == index);
}

}  // namespace Ludra
