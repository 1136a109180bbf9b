/*
 * Lets the player choose how many pieces of each upgrade material to spend, in rows of a small, a
 * middle and a large icon, and adds up the choice. A tap travels from the view's button to the
 * icon's presenter, which changes its model and calls the cell. The cell copies the counts of its
 * icons into the row data and then calls the screen. The totals are read from that row data and
 * not from the icons, so the row must be written before the screen hears of the tap. A hold
 * repeats the same tap in a coroutine until the release clears its flag.
 */
#include "client/screens/common/character/strengthen_material.h"

#include <algorithm>
#include <tuple>

#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"

namespace Ludra {

// ---- the icon's view ----

void UseMaterialIconView::RemapReferences(const engine::CloneMap& map) {
  IconBase::RemapReferences(map);
  map.Remap(_haveCountText);
  map.Remap(_countText);
  map.Remap(_subCountButton);
}

void UseMaterialIconView::Awake() {
  IconBase::Awake();
  if (iconButton) iconButton->SetOnClickedSystemSe(SeDefine::System::Add);
}

void UseMaterialIconView::Initialize() {
  // Initialize runs again whenever a cell is given a new row. The old listeners are removed by
  // their tokens first, or one tap on the minus would be handled once for each earlier run.
  if (_subCountButton) {
    _subCountButton->RemoveClickListener(subClickToken_);
    _subCountButton->RemoveLongPressListener(subLongPressToken_);
    _subCountButton->RemovePushReleaseListener(subUpToken_);
  }
  IconBase::Initialize();
  // Set after the base's Initialize, so these settings stand over whatever the base sets.
  if (iconButton) {
    iconButton->isLongPressEnable = true;
    iconButton->SetOnClickedSystemSe(SeDefine::System::Add);
  }
  if (!_subCountButton) return;
  _subCountButton->isLongPressEnable = true;
  _subCountButton->SetOnClickedSystemSe(SeDefine::System::Minus);
  subClickToken_ = _subCountButton->AddClickListener([this] { OnSubCountButtonClicked(); });
  subLongPressToken_ = _subCountButton->AddLongPressListener([this] { OnSubCountButtonLongPress(); });
  // The minus's release ends a hold as the icon's does.
  subUpToken_ = _subCountButton->AddPushReleaseListener([this] { OnIconButtonUp(); });
}

void UseMaterialIconView::OnSubCountButtonClicked() {
  if (OnSubCountButtonClickedListener) OnSubCountButtonClickedListener();
}

void UseMaterialIconView::OnSubCountButtonLongPress() {
  if (OnSubCountButtonLongPressListener) OnSubCountButtonLongPressListener();
}

// Takes the total held and shows what would remain: with 10 held and 3 chosen the texts get 3 and
// 7. The minus is hidden at 0, where there is nothing to take back.
void UseMaterialIconView::SetupData(int32_t count, int32_t haveCount) {
  if (_countText) _countText->SetText(std::to_string(count));
  if (_haveCountText) _haveCountText->SetText(Localization::Format(UseMaterialIconPresenter::HaveCountFormat, haveCount - count));
  if (_subCountButton) _subCountButton->gameObject()->SetActive(count > 0);
  SetOverlayCountButton(count, haveCount);
}

void UseMaterialIconView::SetOverlayCountButton(int32_t count, int32_t haveCount) {
  const bool left = haveCount - count > 0;
  // The last piece taken: the icon stops taking taps and springs back from its pressed size. Its
  // click sound was fixed when the press began, so the tap that took it still sounds.
  if (!left && iconButton) iconButton->ReturnOriginalSize(false);
  SetIconButtonInteractable(left);
}

void UseMaterialIconView::LoadUnitUpgradeMaterialImage(int32_t id, int32_t sizeType) {
  LoadIconImage(ResourcePathUtility::GetUpgradeMaterialIcon(id, sizeType));
}

void UseMaterialIconView::LoadSkillUpgradeMaterialImage(int32_t type, int32_t sizeType) {
  LoadIconImage(ResourcePathUtility::GetSkillUpgradeMaterialIcon(type, sizeType));
}

// ---- one icon ----

LudraButton* UseMaterialIconPresenter::IconButton() const { return _view ? _view->iconButton.get() : nullptr; }

// The result is a reference, so without a view it points to a static empty string and not to a
// temporary.
const std::string& UseMaterialIconPresenter::IconKey() const {
  static const std::string none;
  return _view ? _view->IconAssetKey() : none;
}

std::shared_ptr<const MasterUnitUpgradeMaterial> UseMaterialIconPresenter::MasterData() const {
  return model_ ? model_->MasterData() : nullptr;
}

// Does not stop the coroutine itself: it lowers the flag StartRepeat raised, and the hold ends
// through the model.
void UseMaterialIconPresenter::OnIconButtonUp() {
  if (model_) model_->IsLongPress = false;
}

void UseMaterialIconPresenter::StartRepeat(bool isAdd) {
  if (!model_) return;
  model_->IsLongPress = true;
  // Plus and minus share one repeat handle, so a new hold replaces the running one and two loops
  // never step the same count.
  if (repeat_) StopCoroutine(repeat_);
  repeat_ = StartCoroutine(OnIconLongClickedEnumerator(isAdd));
}

// Every 0.03 s while held: the add or minus sound when the last step changed the count, then one
// tap. A piece the screen takes back inside the tap leaves the count as it was, so the hold goes
// on silently until the release.
engine::Steps UseMaterialIconPresenter::OnIconLongClickedEnumerator(bool isAdd) {
  // Lives outside the loop because it is carried from one step to the next, starting from the
  // count before the hold.
  int32_t remembered = model_ ? model_->UseCount : 0;
  for (;;) {
    // Checked on each round, since the coroutine sleeps between steps and reads the model afresh
    // every time.
    if (!model_) co_return;
    bool playSound = false;
    // The lambda captures playSound by reference, so it sees the value at the moment of the tap
    // and not the false it starts with.
    const bool going = UseMaterialRepeatStep::Run(*model_, isAdd, remembered, playSound, [this, isAdd, &playSound] {
      if (playSound)
        if (auto* sound = LudraSoundManager::Instance())
          sound->PlaySeSystem(isAdd ? SeDefine::System::Add : SeDefine::System::Minus);
      if (isAdd)
        OnIconButtonClicked();
      else
        OnSubCountButtonClicked();
    });
    if (!going) co_return;
    co_yield engine::WaitForSeconds{UseMaterialIconModel::RepeatSeconds};
  }
}

// Sets the icon up for one material, and again when its cell gets another row. The use count comes
// in from the row, so a choice made earlier reappears when the row is scrolled back into view. The
// model must exist before Redraw, which does nothing without one.
void UseMaterialIconPresenter::Initialize(LoadImageType type, int32_t materialId, int32_t typeId, int32_t sizeType,
                                          int32_t haveCount, int32_t useCount, std::function<void(int32_t)> onClickCount) {
  if (_view) {
    _view->Initialize();
    // The type decides which of the two path builders receives the type id and size.
    if (type == LoadImageType::CharacterSkillUpgradeItem)
      _view->LoadSkillUpgradeMaterialImage(typeId, sizeType);
    else
      _view->LoadUnitUpgradeMaterialImage(typeId, sizeType);
  }
  model_ = std::make_unique<UseMaterialIconModel>(materialId, haveCount, useCount);
  onClickCount_ = std::move(onClickCount);
  if (_view) {
    // The listeners are stored in the view, so they hold a checked reference to the presenter and
    // do nothing once it is gone.
    engine::Ref<UseMaterialIconPresenter> self(this);
    _view->OnIconButtonClickedListener = [self](IconBase*) {
      if (self) self->OnIconButtonClicked();
    };
    _view->OnSubCountButtonClickedListener = [self] {
      if (self) self->OnSubCountButtonClicked();
    };
    _view->OnSubCountButtonLongPressListener = [self] {
      if (self) self->OnSubCountButtonLongClicked();
    };
    _view->OnIconButtonLongPressListener = [self](IconBase*) {
      if (self) self->OnIconButtonLongClicked();
    };
    _view->OnIconButtonUpListener = [self](IconBase*) {
      if (self) self->OnIconButtonUp();
    };
  }
  Redraw();
}

// Brings the view in line with the model without calling the screen, so the methods that correct
// or clear a count can use it without setting off another click.
void UseMaterialIconPresenter::Redraw() {
  if (!model_) return;
  if (_view) _view->SetupData(model_->UseCount, model_->HaveCount);
  model_->UpdateMaterialData();
}

void UseMaterialIconPresenter::OnIconButtonClicked() {
  if (!model_) return;
  model_->AddOne();
  // The screen is called between the change and the redraw, so it can refuse the piece from inside
  // the callback through SubUseItemCount. A tap from 4 to 5 that is taken back there is at 4 again
  // when the last redraw comes.
  if (onClickCount_) onClickCount_(model_->MaterialId);
  Redraw();
}

void UseMaterialIconPresenter::OnSubCountButtonClicked() {
  if (!model_) return;
  // Same order as for the plus: model, screen, redraw.
  model_->SubOne();
  if (onClickCount_) onClickCount_(model_->MaterialId);
  Redraw();
}

void UseMaterialIconPresenter::UseCountClear() {
  if (!model_) return;
  model_->UseCountClear();
  Redraw();
}

void UseMaterialIconPresenter::UpdateUseItemCount() {
  if (!model_) return;
  model_->UpdateUseItemCount();
  Redraw();
}

// Takes pieces back on the screen's behalf. The click callback is left out on purpose of order:
// this may itself run inside that callback, and calling it again would nest the two.
void UseMaterialIconPresenter::SubUseItemCount(int32_t count) {
  if (!model_) return;
  model_->SubUseItemCount(count);
  Redraw();
}

// Builds the icon by code, with presenter and view on the same object, and returns the presenter
// for the cell to keep.
UseMaterialIconPresenter* UseMaterialIconPresenter::MakeTemplate(const std::string& name, engine::Transform* parent,
                                                                 engine::Vector2 pos) {
  using namespace PopupLayout;
  engine::GameObject* icon = MakeRect(name, parent, pos, {160, 160});
  auto* p = icon->AddComponent<UseMaterialIconPresenter>();
  auto* view = icon->AddComponent<UseMaterialIconView>();
  p->_view = view;
  // The picture is the button's own graphic, so a tap on it reaches the button.
  engine::GameObject* button = MakeRect("IconButton", icon->transform(), {}, {150, 150});
  view->iconImage = button->AddComponent<LudraImageCustom>();
  view->iconButton = button->AddComponent<LudraColorTintButton>();
  view->iconButton->isLongPressEnable = true;
  view->_subCountButton = MakeButton("SubCountButton", icon->transform(), {60, 60}, {50, 50});
  view->_countText = MakeRect("Count", icon->transform(), {0, -60}, {150, 30})->AddComponent<LudraTextMeshProText>();
  view->_haveCountText = MakeRect("HaveCount", icon->transform(), {0, -90}, {150, 30})->AddComponent<LudraTextMeshProText>();
  return p;
}

// ---- the cell ----

void CharacterStrengthenMaterialViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_materialS);
  map.Remap(_materialM);
  map.Remap(_materialL);
}

void CharacterStrengthenMaterialViewCell::SetupData(const CharacterStrengthenMaterialRow& row) {
  Base::SetupData(row);
  // The name carries the row's index while the cell is in use; SetActiveCell puts the plain name
  // back when the cell is released.
  gameObject()->SetName(RowNamePrefix + std::to_string(Index()));
  if (!row) return;
  // The icons keep the click callback, so it checks that the cell still exists.
  engine::Ref<CharacterStrengthenMaterialViewCell> self(this);
  auto click = [self](int32_t id) {
    if (self) self->OnClickCount(id);
  };
  // Pairs each icon with the address of its model pointer and its saved use count. The addresses
  // point into the row, which stays alive for the whole call.
  const std::pair<UseMaterialIconPresenter*, std::pair<const std::shared_ptr<UnitUpgradeMaterialModel>*, int32_t>> icons[] = {
      {_materialS.get(), {&row->UpgradeModelS, row->UseCountS}},
      {_materialM.get(), {&row->UpgradeModelM, row->UseCountM}},
      {_materialL.get(), {&row->UpgradeModelL, row->UseCountL}}};
  for (const auto& [icon, model] : icons) {
    if (!icon || !*model.first) continue;
    const auto& m = **model.first;
    // Without a master row the material keeps its own id, and type and size fall back to 0.
    auto master = m.MasterData();
    icon->Initialize(UseMaterialIconPresenter::LoadImageType::CharacterUpgradeItem,
                     master ? master->unit_upgrade_material_id : m.Id(), master ? master->type : 0, master ? master->size : 0,
                     m.Count(), model.second, click);
  }
}

void CharacterStrengthenMaterialViewCell::SetActiveCell(bool isActive) {
  Base::SetActiveCell(isActive);
  if (!isActive) gameObject()->SetName(CellName);
}

// Copies the counts of all three icons, not just the tapped one, into the row and then calls the
// screen. The order matters: a screen that asks for the total use, exp or money inside its
// callback gets sums that already include this tap.
void CharacterStrengthenMaterialViewCell::OnClickCount(int32_t materialId) {
  if (!CellData || !*CellData) return;
  CharacterStrengthenMaterialCellData& row = **CellData;
  row.UseCountS = _materialS ? _materialS->UseCount() : 0;
  row.UseCountM = _materialM ? _materialM->UseCount() : 0;
  row.UseCountL = _materialL ? _materialL->UseCount() : 0;
  if (row.OnClickCount) row.OnClickCount(materialId);
}

// Takes pieces back from the icon that holds this material and tells the caller whether one was
// found. The row is optional: without it the icon is still changed.
bool CharacterStrengthenMaterialViewCell::SubUseItemCount(int32_t id, int32_t count) {
  CharacterStrengthenMaterialCellData* row = CellData && *CellData ? CellData->get() : nullptr;
  const std::pair<UseMaterialIconPresenter*, int32_t*> icons[] = {{_materialS.get(), row ? &row->UseCountS : nullptr},
                                                                  {_materialM.get(), row ? &row->UseCountM : nullptr},
                                                                  {_materialL.get(), row ? &row->UseCountL : nullptr}};
  for (const auto& [icon, use] : icons) {
    if (!icon || !icon->Model() || icon->MaterialId() != id) continue;
    icon->SubUseItemCount(count);
    // Read back from the icon and not worked out here, so row and icon agree whatever the model
    // made of the subtraction.
    if (use) *use = icon->UseCount();
    return true;
  }
  return false;
}

void CharacterStrengthenMaterialViewCell::UpdateUseItemCount() {
  for (auto* icon : {_materialS.get(), _materialM.get(), _materialL.get()})
    if (icon) icon->UpdateUseItemCount();
}

void CharacterStrengthenMaterialViewCell::UseCountAllClear() {
  for (auto* icon : {_materialS.get(), _materialM.get(), _materialL.get()})
    if (icon) icon->UseCountClear();
}

engine::Vector3 CharacterStrengthenMaterialViewCell::IconPosition(const UseMaterialIconPresenter* icon) {
  return icon ? icon->transform()->position() : engine::Vector3{};
}

// ---- the list ----

void CharacterStrengthenMaterialScrollView::Activate(DataList list, int32_t, bool, bool) {
  // The start index and both flags of the caller are ignored; the list is activated with 0, false
  // and false.
  Base::Activate(std::move(list), 0, false, false);
}

std::vector<CharacterStrengthenMaterialViewCell*> CharacterStrengthenMaterialScrollView::ShownCells() const {
  std::vector<CharacterStrengthenMaterialViewCell*> cells;
  // The cell list can also hold cells that are not in use, so those without an active state or
  // data are left out.
  for (CharacterStrengthenMaterialViewCell* c : CellList())
    if (c && c->IsActiveCell() && c->CellData) cells.push_back(c);
  // The order of the cell list need not be the order of the rows, so they are sorted by index;
  // Icon and GetUseItemPosition rely on the topmost row coming first.
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return cells;
}

CharacterStrengthenMaterialScrollView* CharacterStrengthenMaterialScrollView::Build(engine::GameObject* listObject) {
  auto parts = ScrollView::BeginScrollListTemplate<CharacterStrengthenMaterialViewCell>(
      listObject, CharacterStrengthenMaterialViewCell::CellName, CellSize);
  CharacterStrengthenMaterialViewCell* cell = parts.cell;
  engine::Ref<UseMaterialIconPresenter>* icons[] = {&cell->_materialS, &cell->_materialM, &cell->_materialL};
  const char* names[] = {"MaterialS", "MaterialM", "MaterialL"};
  // The middle icon sits at the centre and the others 250 to each side: x is -250, 0 and 250.
  for (int i = 0; i < 3; ++i)
    *icons[i] = UseMaterialIconPresenter::MakeTemplate(names[i], cell->transform(), {-250.0f + 250 * i, 0});
  return ScrollView::EndScrollListTemplate<CharacterStrengthenMaterialScrollView>(parts, false);
}

// ---- the scroll ----

void CharacterStrengthenMaterialScrollPresenter::Activate(const std::vector<CharacterStrengthenMaterialCellData>& list) {
  if (!ScrollView) return;
  auto rows = std::make_shared<std::vector<CharacterStrengthenMaterialRow>>();
  // Every row is copied, so the counts the cells write go into the scroll's own rows and the
  // caller's list stays as it was. Rows gives the current state back.
  for (const auto& row : list) rows->push_back(std::make_shared<CharacterStrengthenMaterialCellData>(row));
  ScrollView->Activate(rows, 0, false, false);
}

std::vector<CharacterStrengthenMaterialViewCell*> CharacterStrengthenMaterialScrollPresenter::Cells() const {
  return ScrollView ? ScrollView->ShownCells() : std::vector<CharacterStrengthenMaterialViewCell*>{};
}

// Returns copies, so changing a count in the result does not reach the list; the material models
// inside are still shared.
std::vector<CharacterStrengthenMaterialCellData> CharacterStrengthenMaterialScrollPresenter::Rows() const {
  std::vector<CharacterStrengthenMaterialCellData> out;
  if (ScrollView)
    for (const auto& row : ScrollView->DataSortList())
      if (row) out.push_back(*row);
  return out;
}

// Looks at the topmost shown row, which is not row 0 once the list has been scrolled. The result
// is null when no cell is shown or the cell has no such icon.
UseMaterialIconPresenter* CharacterStrengthenMaterialScrollPresenter::Icon(MaterialSize size) const {
  const auto cells = Cells();
  if (cells.empty()) return nullptr;
  switch (size) {
    case MaterialSize::Small: return cells.front()->_materialS.get();
    case MaterialSize::Middle: return cells.front()->_materialM.get();
    case MaterialSize::Large: return cells.front()->_materialL.get();
  }
  return nullptr;
}

namespace {
// Walks the row data and not the cells, so a material chosen in a row that has since been scrolled
// out of view is still counted. Each row calls f three times, in the order small, middle, large.
template <class F>
void ForEachStrengthenMaterial(const CharacterStrengthenMaterialScrollView* view, F f) {
  if (!view) return;
  for (const auto& row : view->DataSortList()) {
    if (!row) continue;
    f(row->UpgradeModelS, row->UseCountS);
    f(row->UpgradeModelM, row->UseCountM);
    f(row->UpgradeModelL, row->UseCountL);
  }
}
}  // namespace

// Adds the raw counts and needs no master data, unlike the exp and money sums.
int32_t CharacterStrengthenMaterialScrollPresenter::GetUseTotalCount() const {
  int32_t total = 0;
  ForEachStrengthenMaterial(ScrollView.get(), [&](const auto&, int32_t use) { total += use; });
  return total;
}

int64_t CharacterStrengthenMaterialScrollPresenter::GetUseMaterialTotalExp() const {
  int64_t total = 0;
  ForEachStrengthenMaterial(ScrollView.get(), [&](const std::shared_ptr<UnitUpgradeMaterialModel>& m, int32_t use) {
    if (!m || use == 0) return;
    // The count is widened to 64 bits before the product: 300 pieces at 10,000,000 each make
    // 3,000,000,000, more than 32 bits signed can hold. A material without a master row adds
    // nothing.
    if (auto row = UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(m->Id())) total += int64_t{use} * row->exp;
  });
  return total;
}

int64_t CharacterStrengthenMaterialScrollPresenter::GetUseMaterialTotalMoney() const {
  int64_t total = 0;
  ForEachStrengthenMaterial(ScrollView.get(), [&](const std::shared_ptr<UnitUpgradeMaterialModel>& m, int32_t use) {
    if (!m || use == 0) return;
    if (auto row = UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(m->Id())) total += int64_t{use} * row->money;
  });
  return total;
}

// Lists what was chosen as id and count, without the unused materials. Entries are not merged, so
// an id that stands in two rows appears twice.
std::vector<UnitUpgradeMaterialInfo> CharacterStrengthenMaterialScrollPresenter::GetUnitUpgradeMaterialInfoList() const {
  std::vector<UnitUpgradeMaterialInfo> out;
  ForEachStrengthenMaterial(ScrollView.get(), [&](const std::shared_ptr<UnitUpgradeMaterialModel>& m, int32_t use) {
    if (!m || use == 0) return;
    UnitUpgradeMaterialInfo info;
    info.UnitUpgradeMaterialId = m->Id();
    info.Count = use;
    out.push_back(info);
  });
  return out;
}

// Fills two lists that belong together by index, with at most one entry for each size. If the
// small icon is used in rows 0 and 1 and the large one in row 1, the result is Small at row 0 and
// Large at row 1.
void CharacterStrengthenMaterialScrollPresenter::GetUseItemPosition(std::vector<engine::Vector3>& positions,
                                                                    std::vector<MaterialSize>& sizes) const {
  positions.clear();
  sizes.clear();
  const auto cells = Cells();
  using Pick = const UseMaterialIconModel* (CharacterStrengthenMaterialViewCell::*)() const;
  using Place = engine::Vector3 (CharacterStrengthenMaterialViewCell::*)() const;
  const std::tuple<Pick, Place, MaterialSize> kinds[] = {
      {&CharacterStrengthenMaterialViewCell::SelectMaterialIconModelS,
       &CharacterStrengthenMaterialViewCell::SelectMaterialIconPositionS, MaterialSize::Small},
      {&CharacterStrengthenMaterialViewCell::SelectMaterialIconModelM,
       &CharacterStrengthenMaterialViewCell::SelectMaterialIconPositionM, MaterialSize::Middle},
      {&CharacterStrengthenMaterialViewCell::SelectMaterialIconModelL,
       &CharacterStrengthenMaterialViewCell::SelectMaterialIconPositionL, MaterialSize::Large}};
  // Size is the outer loop, so the entries come out small, middle, large; the break keeps the
  // topmost shown row that uses the size.
  for (const auto& [pick, place, size] : kinds)
    for (const CharacterStrengthenMaterialViewCell* cell : cells) {
      const UseMaterialIconModel* m = (cell->*pick)();
      if (!m || m->UseCount == 0) continue;
      positions.push_back((cell->*place)());
      sizes.push_back(size);
      break;
    }
}

void CharacterStrengthenMaterialScrollPresenter::UseGradeItem() {
  for (CharacterStrengthenMaterialViewCell* cell : Cells()) {
    // The update comes before the clear, while the chosen counts are still in the models.
    cell->UpdateUseItemCount();
    cell->UseCountAllClear();
  }
}

void CharacterStrengthenMaterialScrollPresenter::SubUseGradeItem(int32_t upgradeMaterialId, int32_t count) {
  // Stops at the first cell that reports the material, so the pieces are not taken off twice.
  for (CharacterStrengthenMaterialViewCell* cell : Cells())
    if (cell->SubUseItemCount(upgradeMaterialId, count)) return;
}

}  // namespace Ludra
