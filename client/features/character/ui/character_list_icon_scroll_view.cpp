#include "client/features/character/ui/character_list_icon_scroll_view.h"

#include "client/core/log/localization.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/ui/ui_cache_manager.h"
#include "client/screens/icon_scroll_view_const.h"
#include "client/ui/common/sort/unit_list_sorter.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"

namespace Ludra {

// ---- the cell ----

void CharacterListIconScrollViewCell::MinimumSetupData(const CharacterListIconScrollCellData& data) {
  CharacterListCellIcon::NameCell(this->gameObject(), data.UnitInfoModel().get());
  EnsureIcon();
  CharacterListCellIcon::ShowUnit(CharacterIcon.get(), data.UnitInfoModel().get(), data.DependantGameObject());
}

void CharacterListIconScrollViewCell::SetupData(const CharacterListIconScrollCellData& data) {
  Base::SetupData(data);
  MinimumSetupData(data);
  CharacterListCellIcon::ShowMarks(CharacterIcon.get(), data.UnitInfoModel().get(), data.IsEdit(),
                                   data.IsEqualCharacterIdEdited(), static_cast<int32_t>(data.SortType()), data.IsOverlay());
}

void CharacterListIconScrollViewCell::SetParameterText() {
  if (!CharacterIcon || !CellData || !CellData->UnitInfoModel()) return;
  CharacterIcon->SetParameterText(static_cast<int32_t>(CellData->SortType()),
                                  unit_sort_detail::ReadKeys(*CellData->UnitInfoModel()));
}

void CharacterListIconScrollViewCell::OnIconButtonClicked() {
  if (!CellData || !CellData->IsClickable()) return;
  if (OnIconButtonClickedListener) OnIconButtonClickedListener(this);
}
void CharacterListIconScrollViewCell::OnIconButtonLongPressed() {
  if (OnIconButtonLongPressedListener) OnIconButtonLongPressedListener(this);
}
void CharacterListIconScrollViewCell::OnIconButtonUp() {
  if (OnIconButtonUpListener) OnIconButtonUpListener(this);
}

// ---- the list ----

CharacterListIconScrollViewCell* CharacterListIconScrollView::FindCell(int32_t unitId) const {
  for (CharacterListIconScrollViewCell* c : ShownCells())
    if (c->CellData->UnitInfoModel() && c->CellData->UnitInfoModel()->UnitId == unitId) return c;
  return nullptr;
}

// ---- the director ----

void CharacterListIconScrollViewDirector::Initialize() {
  if (initialized_ || !CharacterListIconScrollView) return;
  initialized_ = true;
  // Six icons to a row over the full-screen grid.
  CharacterListIconScrollView->SetMaxSubCellCount(6);
}

CharacterListIconScrollView* CharacterListIconScrollViewDirector::Shared() {
  auto* cache = UICacheManager::Instance();
  engine::GameObject* g = cache ? cache->CharacterListIconScrollView() : nullptr;
  auto* director = g ? g->GetComponent<CharacterListIconScrollViewDirector>() : nullptr;
  if (!director) return nullptr;
  director->Initialize();
  return director->CharacterListIconScrollView.get();
}

// ---- templates ----

void RegisterCharacterListIconScrollViewTemplates() {
  using namespace PopupLayout;
  RegisterCharacterIconTemplate();
  const std::string path = AssetPathTable::GetCharacterListIconScrollViewDirector();
  engine::Templates::Register(path, [path] {
    engine::GameObject* root = engine::GameObject::CreateUI(path);
    auto* director = root->AddComponent<CharacterListIconScrollViewDirector>();
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("CharacterListIconScrollView", root->transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    canvasObject->rectTransform()->SetSizeDelta({1920, 1080});
    auto* group = canvasObject->AddComponent<engine::CanvasGroup>();

    engine::GameObject* listObject = MakeRect("IconScrollView", canvasObject->transform(), {60, -60}, {1200, 840});
    auto parts = ScrollView::BeginScrollListTemplate<CharacterListIconScrollViewCell>(listObject, "IconCell", {190, 230});
    parts.cell->_characterIconPrefab = AssetPathTable::GetCharacterIconPrefab();
    engine::GameObject* bar = MakeRect("Scrollbar", listObject->transform(), {620, 0}, {20, 840});
    auto* scrollbar = bar->AddComponent<engine::Scrollbar>();

    // The not-found view's prototype: the message over a background, instantiated by the list.
    engine::GameObject* notFound = MakeRect("NotFoundView", nullptr, {}, {1200, 840});
    notFound->SetActive(false);
    auto* nf = notFound->AddComponent<NotFoundView>();
    nf->_notFoundMessage =
        MakeRect("NotFoundMessage", notFound->transform(), {}, {800, 60})->AddComponent<LudraTextMeshProText>();
    nf->_rectTransformBgImage = MakeRect("NotFoundBackground", notFound->transform(), {}, {1200, 840})->rectTransform();
    notFound->transform()->SetParent(root->transform(), false);

    // The list wakes once, with its scroll bar and not-found prototype in place.
    auto* list = listObject->AddComponent<CharacterListIconScrollView>();
    list->SetContent(parts.content);
    list->SetHorizontal(false);
    list->SetVertical(true);
    list->cellBase = parts.cell;
    list->_scrollViewCommon = listObject->AddComponent<ScrollView::LudraScrollViewCommon>();
    list->SetVerticalScrollbar(scrollbar);
    list->_notFoundViewPrefab = notFound;
    list->_notFoundViewRoot = listObject->transform();
    list->_canvas = canvas;
    list->_canvasGroup = group;
    listObject->SetActive(true);
    director->CharacterListIconScrollView = list;
    return root;
  });
}

}  // namespace Ludra
