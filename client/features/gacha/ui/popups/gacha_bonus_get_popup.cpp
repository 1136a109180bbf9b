/*
 * Shows a message and a list of names in a popup with a one-cell scroll list, and holds a command
 * queue until the popup is gone. The command's Execute has the popup created, fills it in the
 * creation callback, opens it and then yields until the popup's destroyed action sets a shared
 * flag. Initialize turns the message and names into one model, from which the cell takes both its
 * texts and its height. The template builder at the end creates the objects that these steps write
 * to, so it has to be registered before the command runs.
 */
#include "client/features/gacha/ui/popups/gacha_bonus_get_popup.h"
#include "client/features/gacha/ui/popups/gacha_popup_utility.h"

#include <memory>

#include "client/core/log/localization.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/ludra_scroll_view_common.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// The result holds exactly one model even when there are no names, which is why Initialize may
// call front() on it unchecked.
std::vector<GachaBonusGetModel> GachaBonusGetModel::CreateBonusGetScrollViewCellData(std::string infoText,
                                                                                     std::vector<std::string> texts) {
  return {GachaBonusGetModel{std::move(infoText), std::move(texts)}};
}

std::string GachaBonusGetModel::BonusText() const {
  std::string out;
  // The last name gets a line break too: A and B give "A\nB\n", and an empty list gives an empty
  // string.
  for (const std::string& name : BonusTextList) out += name + "\n";
  return out;
}

// One name gives 0 × 30 + 24 + 177.5 + 12 = 213.5, the same as MinCellSize; three names give 60 +
// 24 + 177.5 + 12 = 273.5.
float GachaBonusGetScrollView::GetBonusTextHeight(int32_t lines) {
  if (lines < 1) return 177.5f;
  return static_cast<float>(lines - 1) * 30 + 24 + 177.5f + 12;
}

// The copy constructor takes the references over as they are, so a text reference added to the
// cell has to be passed to the map here as well.
void GachaBonusGetScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(bonusGetInfoText);
  map.Remap(bonusText);
}

void GachaBonusGetScrollViewCell::SetupData(const GachaBonusGetModel& data) {
  Base::SetupData(data);
  if (bonusGetInfoText) bonusGetInfoText->SetText(data.BonusGetInfoText);
  if (bonusText) bonusText->SetText(data.BonusText());
}

// The copy constructor leaves out wired_, cellHeight_ and the listener, so a copied popup starts
// unwired and Initialize can hook its own button.
void GachaBonusGetPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(titleText);
  map.Remap(button);
  map.Remap(buttonText);
  map.Remap(commentText);
  map.Remap(scrollView);
}

void GachaBonusGetPopup::Initialize(const std::string& infoText, const std::vector<std::string>& texts) {
  // A second listener would run OnButtonClicked twice for one press. Without a button the flag
  // stays false, so a later call can still wire it.
  if (button && !wired_) {
    wired_ = true;
    button->AddClickListener(this, &GachaBonusGetPopup::OnButtonClicked);
  }
  if (commentText) commentText->SetText(Localization::Get(CommentKey));
  auto cells =
      std::make_shared<std::vector<GachaBonusGetModel>>(GachaBonusGetModel::CreateBonusGetScrollViewCellData(infoText, texts));
  // Taken from the model rather than from the list, so CellHeight() is right even if the popup has
  // no scroll view.
  cellHeight_ = GachaBonusGetScrollView::GetPrototypeCellSize(cells->front());
  if (scrollView) scrollView->Activate(cells, 0, false, true);
}

void GachaBonusGetPopup::SetTitle(const std::string& text) {
  if (titleText) titleText->SetText(text);
}

void GachaBonusGetPopup::SetButtonText(const std::string& text) {
  if (buttonText) buttonText->SetText(text);
}

void GachaBonusGetPopup::OnButtonClicked() {
  // The listener runs before Close, while the popup is still open; without one the press just
  // closes.
  if (OnButtonClickedListener) OnButtonClickedListener();
  Close();
}

engine::Steps GachaBonusGetPopupCommand::Execute(std::function<void()> openEvent) {
  // Shared by the coroutine and the destroyed action, so the flag stays valid whichever of the two
  // ends first.
  auto complete = std::make_shared<bool>(false);
  // The callback reads the message and names through this, so the command must still exist when it
  // runs.
  auto* popup = GachaPopupUtility::CreateGachaBonusGetPopup([this, openEvent, complete](GachaBonusGetPopup* p) {
    if (!p) return;
    if (openEvent) p->openedEvent.Add(openEvent);
    p->Initialize(BonusGetInfoText, BonusGetItemNameList);
    p->SetTitle(Localization::Get(GachaBonusGetPopup::TitleKey));
    p->SetButtonText(Localization::Get(GachaBonusGetPopup::ButtonKey));
    // The wait depends on the popup's destruction, not on its button, so closing it in another way
    // also lets the queue go on.
    p->SetDestroyedAction([complete] { *complete = true; });
  });
  // Without its template the popup cannot show; the queue goes on.
  if (!popup) co_return;
  popup->Open();
  engine::WaitUntil done{[complete] { return *complete; }};
  co_yield done;
}

void RegisterGachaBonusGetPopupTemplate() {
  const std::string path = AssetPathTable::GetGachaBonusGetPopupPrefab();
  // The builder runs after this function has returned, hence its own copy of path.
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    GachaBonusGetPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame sets p and inner, which the lines below use as the popup to fill and the parent
    // to build under.
    engine::GameObject* root = BuildFrame<GachaBonusGetPopup>(path, 560, false, p, inner);
    p->titleText = MakeText("TitleText", inner, {0, 230}, {600, 50});
    p->commentText = MakeText("CommentText", inner, {0, 170}, {600, 50});
    engine::GameObject* listObject = MakeRect("ScrollView", inner, {0, 20}, {600, 300});
    engine::GameObject* content = MakeRect("Content", listObject->transform(), {}, {600, 0});
    // The cell starts at the height for one name.
    engine::GameObject* cellObject = MakeRect("Cell", content->transform(), {}, {600, GachaBonusGetScrollView::MinCellSize});
    auto* cell = cellObject->AddComponent<GachaBonusGetScrollViewCell>();
    cell->_scrollViewCellCommon = cellObject->AddComponent<ScrollView::LudraScrollViewCellCommon>();
    cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
    cell->bonusGetInfoText = MakeText("BonusGetInfoText", cellObject->transform(), {0, 70}, {580, 60});
    cell->bonusText = MakeText("BonusText", cellObject->transform(), {0, -40}, {580, 160});
    auto* list = listObject->AddComponent<GachaBonusGetScrollView>();
    list->SetContent(content->rectTransform());
    list->SetHorizontal(false);
    list->SetVertical(true);
    list->cellBase = cell;
    list->_scrollViewCommon = listObject->AddComponent<ScrollView::LudraScrollViewCommon>();
    p->scrollView = list;
    p->button = MakeButton("DecisionButton", inner, {0, -210}, {237.4f, 60});
    p->buttonText = MakeText("Text", p->button->transform(), {}, {230, 50});
    return root;
  });
}

}  // namespace Ludra
