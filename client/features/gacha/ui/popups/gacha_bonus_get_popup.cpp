#include "client/features/gacha/ui/popups/gacha_bonus_get_popup.h"
#include "client/features/gacha/ui/popups/gacha_popup_utility.h"

#include <memory>

#include "client/core/log/localization.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {

std::vector<GachaBonusGetModel> GachaBonusGetModel::CreateBonusGetScrollViewCellData(std::string infoText,
                                                                                     std::vector<std::string> texts) {
  return {GachaBonusGetModel{std::move(infoText), std::move(texts)}};
}

std::string GachaBonusGetModel::BonusText() const {
  std::string out;
  for (const std::string& name : BonusTextList) out += name + "\n";
  return out;
}

float GachaBonusGetScrollView::GetBonusTextHeight(int32_t lines) {
  if (lines < 1) return 177.5f;
  return static_cast<float>(lines - 1) * 30 + 24 + 177.5f + 12;
}

void GachaBonusGetPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(titleText);
  map.Remap(button);
  map.Remap(buttonText);
  map.Remap(commentText);
  map.Remap(bonusGetInfoText);
  map.Remap(bonusText);
}

void GachaBonusGetPopup::Initialize(const std::string& infoText, const std::vector<std::string>& texts) {
  if (button && !wired_) {
    wired_ = true;
    button->AddClickListener(this, &GachaBonusGetPopup::OnButtonClicked);
  }
  if (commentText) commentText->SetText(Localization::Get(CommentKey));
  const std::vector<GachaBonusGetModel> cells = GachaBonusGetModel::CreateBonusGetScrollViewCellData(infoText, texts);
  const GachaBonusGetModel& cell = cells.front();
  if (bonusGetInfoText) bonusGetInfoText->SetText(cell.BonusGetInfoText);
  if (bonusText) bonusText->SetText(cell.BonusText());
  cellHeight_ = GachaBonusGetScrollView::GetPrototypeCellSize(cell);
}

void GachaBonusGetPopup::SetTitle(const std::string& text) {
  if (titleText) titleText->SetText(text);
}

void GachaBonusGetPopup::SetButtonText(const std::string& text) {
  if (buttonText) buttonText->SetText(text);
}

void GachaBonusGetPopup::OnButtonClicked() {
  if (OnButtonClickedListener) OnButtonClickedListener();
  Close();
}

engine::Steps GachaBonusGetPopupCommand::Execute(std::function<void()> openEvent) {
  auto complete = std::make_shared<bool>(false);
  auto* popup = GachaPopupUtility::CreateGachaBonusGetPopup([this, openEvent, complete](GachaBonusGetPopup* p) {
    if (!p) return;
    if (openEvent) p->openedEvent.Add(openEvent);
    p->Initialize(BonusGetInfoText, BonusGetItemNameList);
    p->SetTitle(Localization::Get(GachaBonusGetPopup::TitleKey));
    p->SetButtonText(Localization::Get(GachaBonusGetPopup::ButtonKey));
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
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    GachaBonusGetPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GachaBonusGetPopup>(path, 560, false, p, inner);
    p->titleText = MakeText("TitleText", inner, {0, 230}, {600, 50});
    p->commentText = MakeText("CommentText", inner, {0, 170}, {600, 50});
    p->bonusGetInfoText = MakeText("BonusGetInfoText", inner, {0, 100}, {600, 60});
    p->bonusText = MakeText("BonusText", inner, {0, -20}, {600, 160});
    p->button = MakeButton("DecisionButton", inner, {0, -210}, {237.4f, 60});
    p->buttonText = MakeText("Text", p->button->transform(), {}, {230, 50});
    return root;
  });
}

}  // namespace Ludra
