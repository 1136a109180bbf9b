/*
 * Shows the owned titles as tappable rows and sends the chosen one to the server. Initialize
 * copies the player's titles into _rows and hands them to the scroll view, which builds cells that
 * point into that vector. A tap travels from the cell's button through the list's listener to
 * OnAnyCellClicked, which moves the selection and records the id. OK then either closes the popup
 * or runs ChangeEnumerator, with _sending shutting out further taps until the request ends.
 */
#include "client/features/friend/achievement_select_popup.h"

#include <memory>
#include <optional>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/reward_api_clients.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/resources.h"

namespace Ludra {

void PlayerAchievementScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_nameText);
  map.Remap(_routeText);
  map.Remap(_button);
}

void PlayerAchievementScrollViewCell::Set(AchievementSelectCellData* data) {
  // SetSelected writes through Data, so Data has to be set first. The pointer is borrowed from the
  // popup's _rows.
  Data = data;
  // A row without a model still gets a cell, with empty texts and the icon path of id 0.
  const auto& m = data->MasterAchievementModel;
  if (engine::Text* t = _nameText.get()) t->SetText(m ? m->Name() : std::string());
  if (engine::Text* t = _routeText.get()) t->SetText(m ? m->RouteText() : std::string());
  IconPath = ResourcePathUtility::GetAchievementIconPath(m ? m->Id() : 0);
  SetSelected(data->IsSelecting);
}

void PlayerAchievementScrollViewCell::SetSelected(bool selected) {
  if (Data) Data->IsSelecting = selected;
  FrameSpriteName = selected ? kSelectedFrameSprite : kFrameSprite;
}

void PlayerAchievementSelectPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_view);
  map.Remap(_okButton);
}

void PlayerAchievementSelectPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // The listener asks the Ref for the popup at each tap and does nothing when it gets null.
  engine::Ref<PlayerAchievementSelectPopup> self = this;
  if (LudraButton* b = _okButton.get())
    b->AddClickListener([self] {
      PlayerAchievementSelectPopup* p = self.get();
      if (!p || p->_sending) return;
      // The current title is read again at the tap, so a change made since Initialize counts in
      // the comparison.
      const int32_t current = DataManager::MutablePlayerData().PlayerInfo.AchievementId;
      if (p->_selectedAchievementId == current) {
        p->Close();
        return;
      }
      p->StartCoroutine(p->ChangeEnumerator(p->_selectedAchievementId));
    });
}

void PlayerAchievementSelectPopup::Initialize() {
  const PlayerData& player = DataManager::MutablePlayerData();
  // An id that no owned title has, such as 9 with titles 3 and 5, selects no row but stays the
  // chosen id, so OK without a tap just closes.
  _selectedAchievementId = player.PlayerInfo.AchievementId;
  // On a repeated call the old cells still point into _rows, so their Data must not be used from
  // here until Activate replaces them.
  _rows.clear();
  for (const auto& owned : player.AchievementList)
    _rows.push_back({std::make_shared<::Ludra::MasterAchievementModel>(owned.AchievementId),
                     owned.AchievementId == _selectedAchievementId, owned.AchievementId});
  PlayerAchievementScrollView* list = _view ? _view->_scrollView.get() : nullptr;
  if (!list) return;
  engine::Ref<PlayerAchievementSelectPopup> self = this;
  list->OnAnyCellClickedListener = [self](PlayerAchievementScrollViewCell* cell) {
    if (PlayerAchievementSelectPopup* p = self.get(); p && cell) p->OnAnyCellClicked(cell);
  };
  // The cells take the addresses of the elements, so _rows has to be complete here and must not
  // grow while they exist.
  list->Activate(_rows);
}

void PlayerAchievementScrollView::Activate(std::vector<AchievementSelectCellData>& rows) {
  for (auto& c : cells_)
    if (c) engine::Object::Destroy(c->gameObject());
  cells_.clear();
  engine::Transform* parent = _content ? _content->transform() : transform();
  engine::Ref<PlayerAchievementScrollView> self = this;
  for (size_t i = 0; i < rows.size(); ++i) {
    using namespace PopupLayout;
    const int32_t id = rows[i].AchievementId;
    // Rows run downwards: y is 0 for the first, -110 for the second and -220 for the third, which
    // leaves a gap of 10 between rows 100 high.
    engine::GameObject* g =
        MakeRect("Achievement" + std::to_string(id), parent, {0, -110.0f * static_cast<float>(i)}, {500, 100});
    // The row's frame takes a tap anywhere on the row (its texts alone leave gaps, its middle
    // among them).
    g->AddComponent<engine::Image>();
    auto* cell = g->AddComponent<PlayerAchievementScrollViewCell>();
    cell->_nameText = MakeText("NameText", g->transform(), {0, 20}, {480, 40});
    cell->_routeText = MakeText("RouteText", g->transform(), {0, -20}, {480, 40});
    cell->_button = g->AddComponent<LudraButton>();
    // Set fills the two texts, so they must be assigned before it.
    cell->Set(&rows[i]);
    engine::Ref<PlayerAchievementScrollViewCell> ref = cell;
    // The listener is looked up at the tap, so a new OnAnyCellClickedListener also serves cells
    // already built.
    cell->_button->AddClickListener([self, ref] {
      PlayerAchievementScrollView* v = self.get();
      if (v && ref && v->OnAnyCellClickedListener) v->OnAnyCellClickedListener(ref.get());
    });
    cells_.push_back(cell);
  }
}

std::vector<PlayerAchievementScrollViewCell*> PlayerAchievementScrollView::Cells() const {
  std::vector<PlayerAchievementScrollViewCell*> out;
  for (const auto& c : cells_)
    if (c) out.push_back(c.get());
  return out;
}

std::vector<PlayerAchievementScrollViewCell*> PlayerAchievementSelectPopup::Cells() const {
  PlayerAchievementScrollView* list = _view ? _view->_scrollView.get() : nullptr;
  return list ? list->Cells() : std::vector<PlayerAchievementScrollViewCell*>{};
}

void PlayerAchievementSelectPopup::OnAnyCellClicked(PlayerAchievementScrollViewCell* cell) {
  // Rows are matched by address, not by id, so one row at most is selected even if an id came
  // twice.
  for (auto& row : _rows) row.IsSelecting = &row == cell->Data;
  // This pass also switches the frame sprites, which the row flags alone do not do.
  for (auto* c : Cells()) c->SetSelected(c == cell);
  if (cell->Data && cell->Data->MasterAchievementModel) _selectedAchievementId = cell->Data->MasterAchievementModel->Id();
}

engine::Steps PlayerAchievementSelectPopup::ChangeEnumerator(int32_t achievementId) {
  _sending = true;
  // Unset while no answer came: the request failed, and the request error handling has told the
  // player; the popup stays open for another choice or another try.
  auto result = std::make_shared<std::optional<bool>>();
  engine::Steps request = AchievementApi::RequestAchievementChangeEnumerator(
      achievementId, [result](bool ok) { *result = ok; }, [](int32_t) {});
  // Control comes back when the request has ended; the result is then unset, false or true.
  co_yield request;
  // Cleared before the result is looked at, so OK works again on the path that keeps the popup
  // open.
  _sending = false;
  if (!result->has_value()) co_return;
  // An answer of false is logged and closes the popup too, but the listener hears of a true answer
  // only.
  if (!**result) Zel::Common::DebugLog::LogError(kChangeErrorLog);
  Close();
  if (**result && OnOkButtonClickedListener) OnOkButtonClickedListener(achievementId);
}

void RegisterPlayerAchievementSelectPopupTemplate() {
  engine::Templates::Register(PlayerAchievementSelectPopup::PrefabPath, [] {
    using namespace PopupLayout;
    PlayerAchievementSelectPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<PlayerAchievementSelectPopup>(PlayerAchievementSelectPopup::PrefabPath, 900, true, popup, inner);
    MakeText("TitleText", inner, {0, 330}, {500, 40})->SetText(Localization::Get("AchievementSelectTitle"));
    engine::GameObject* view = MakeRect("View", inner, {0, 0}, {500, 500});
    popup->_view = view->AddComponent<PlayerAchievementSelectView>();
    engine::GameObject* list = MakeRect("List", view->transform(), {}, {500, 500});
    popup->_view->_scrollView = list->AddComponent<PlayerAchievementScrollView>();
    // The content sits at 250, half the list's height of 500, and the cells run down from there.
    popup->_view->_scrollView->_content = MakeRect("Content", list->transform(), {0, 250}, {500, 500})->rectTransform();
    popup->_okButton = MakeButton("OkButton", inner, {0, -330}, {220, 60});
    MakeText("Text", popup->_okButton->transform(), {}, {220, 60})->SetText(Localization::Get("ConfirmText"));
    return root;
  });
}

}  // namespace Ludra
