/*
 * Builds the level-up popup's object tree in code, fills it for one level change and closes it
 * from its button. RegisterTemplate stores a builder under the prefab path, and RemapReferences
 * points a copy's fields at the copy's own objects. OnInitializeOnce hides the pattern row and
 * connects the button. SetLevelUpParameter writes both levels and clones the pattern row for each
 * row that PlayerLevelUpParameters returns. A click tells the listener first and then closes the
 * popup.
 */
#include "client/battle/hud/result/player_level_up_popup.h"

#include "client/battle/presentation/directions/in_game_result_slider.h"
#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {

void LevelUpParameterView::SetParameter(const std::string& name, int32_t before, int32_t after) {
  if (_parameterNameText) _parameterNameText->SetText(name);
  if (_beforeValueText) _beforeValueText->SetText(std::to_string(before));
  if (_afterValueText) _afterValueText->SetText(std::to_string(after));
}

// A cloned row has to write to its own texts; without the remap, SetParameter on the copy would
// still use the references of the row it was cloned from.
void LevelUpParameterView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_parameterNameText);
  map.Remap(_beforeValueText);
  map.Remap(_afterValueText);
}

void PlayerLevelUpPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_levelUpParameterViewBase);
  map.Remap(_levelUpParameterViewRoot);
  map.Remap(_beforePlayerLevelText);
  map.Remap(_afterPlayerLevelValueText);
}

engine::Steps PlayerLevelUpPopup::OnInitializeOnce() {
  if (_levelUpParameterViewBase) _levelUpParameterViewBase->gameObject()->SetActive(false);
  engine::Steps base = LudraPopupBase::OnInitializeOnce();
  co_yield base;
  if (_button) {
    // The listener holds a Ref and tests it, so a click that arrives after the popup is gone does
    // nothing.
    engine::Ref<PlayerLevelUpPopup> self(this);
    _button->AddClickListener([self] {
      if (self) self->OnButtonClicked();
    });
  }
}

void PlayerLevelUpPopup::SetLevelUpParameter(int32_t beforeLevel, int32_t afterLevel) {
  if (_beforePlayerLevelText) {
    std::string text = Localization::Get("PlayerLevel");
    // The pattern comes from the localization table, so its placeholder may not fit; the
    // unformatted text is then shown and an error logged. "Player level {0}" with level 2 gives
    // "Player level 2".
    try {
      text = Zel::Common::StringFormatUtility::Fmt(text, {beforeLevel});
    } catch (const Zel::Common::FormatException&) {
      engine::Debug::LogError("the text of PlayerLevel does not fit a level", this);
    }
    _beforePlayerLevelText->SetText(text);
  }
  if (_afterPlayerLevelValueText) _afterPlayerLevelValueText->SetText(std::to_string(afterLevel));
  if (!_levelUpParameterViewBase) return;
  for (const auto& row : PlayerLevelUpParameters::Rows(beforeLevel, afterLevel)) {
    auto* go = engine::Instantiate(_levelUpParameterViewBase->gameObject(), _levelUpParameterViewRoot.get());
    auto* view = go ? go->GetComponent<LevelUpParameterView>() : nullptr;
    if (!view) continue;
    // The pattern row is hidden at initialization, so its copies are switched on here.
    go->SetActive(true);
    // Just y is replaced, so x and z stay as the pattern row has them.
    engine::Vector3 p = go->transform()->localPosition();
    p.y = row.LocalY;
    go->transform()->SetLocalPosition(p);
    view->SetParameter(Localization::Get(row.NameKey), row.Before, row.After);
  }
}

void PlayerLevelUpPopup::OnButtonClicked() {
  // The listener runs while the popup is still open; it may be empty, and the popup then simply
  // closes.
  if (OnButtonClickedListener) OnButtonClickedListener();
  Close();
}

void PlayerLevelUpPopup::RegisterTemplate() {
  const std::string path = AssetPathTable::GetPlayerLevelUpPopupPrefab();
  // The path is captured by value because the builder outlives this function.
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    PlayerLevelUpPopup* p = nullptr;
    engine::Transform* in = nullptr;
    // BuildFrame sets p and in through its parameters; the lines below depend on both.
    engine::GameObject* root = BuildFrame(path, 560, false, p, in);
    MakeText("Title", in, {0, 150}, {500, 50})->SetText(Localization::Get("PlayerLevelUpPopupTitle"));
    p->_beforePlayerLevelText = MakeText("_beforePlayerLevelText", in, {-100, 90}, {300, 40});
    p->_afterPlayerLevelValueText = MakeText("_afterPlayerLevelValueText", in, {150, 90}, {120, 40});
    p->_levelUpParameterViewRoot = MakeRect("_levelUpParameterViewRoot", in, {0, 30}, {500, 100})->transform();
    engine::GameObject* row = MakeRect("LevelUpParameterView", p->_levelUpParameterViewRoot.get(), {}, {500, 30});
    auto* view = row->AddComponent<LevelUpParameterView>();
    view->_parameterNameText = MakeText("_parameterNameText", row->transform(), {-120, 0}, {240, 30});
    view->_beforeValueText = MakeText("_beforeValueText", row->transform(), {80, 0}, {80, 30});
    view->_afterValueText = MakeText("_afterValueText", row->transform(), {180, 0}, {80, 30});
    p->_levelUpParameterViewBase = view;
    engine::GameObject* button = MakeRect("_button", in, {0, -150}, {220, 60});
    button->AddComponent<engine::Image>();
    p->_button = button->AddComponent<LudraColorTintButton>();
    MakeText("Text", button->transform(), {}, {220, 60})->SetText("OK");
    return root;
  });
}

}  // namespace Ludra
