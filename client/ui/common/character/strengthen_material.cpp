/*
 * Lets the player choose how many pieces of the S, M and L materials to spend, and adds up what
 * the choice gives and costs. A tap or a held button changes the icon's model, then the icon's
 * callback lets the row copy the counts of its icons into its cell data before it tells the
 * screen. The totals and the request list read that cell data, so it must follow the icons. The
 * screen may take a piece back from inside the callback, which is why an icon redraws after the
 * callback. Activate must run before taps have an effect.
 */
#include "client/ui/common/character/strengthen_material.h"

#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra {

// ---- one icon ----

void UseMaterialIconPresenter::RemapReferences(const engine::CloneMap& map) {
  // A clone starts with the template's references, and this turns them to its own children. A new
  // widget reference has to be added both here and in the copy constructor, which leaves the model
  // and the callback empty until Initialize.
  map.Remap(_iconButton);
  map.Remap(_subCountButton);
  map.Remap(_countText);
  map.Remap(_haveCountText);
}

// The button references must be set before this runs, because the listeners are added nowhere
// else. The listeners capture a Ref and test it on each call, so a press that arrives after the
// presenter is gone does nothing.
void UseMaterialIconPresenter::Awake() {
  engine::Ref<UseMaterialIconPresenter> self(this);
  auto up = [self] {
    if (self) self->OnIconButtonUp();
  };
  if (_iconButton) {
    _iconButton->SetOnClickedSystemSe(SeDefine::System::Add);
    _iconButton->isLongPressEnable = true;
    _iconButton->AddClickListener([self] {
      if (self) self->OnIconButtonClicked();
    });
    _iconButton->AddLongPressListener([self] {
      if (self) self->OnIconButtonLongClicked();
    });
    _iconButton->AddPushReleaseListener(up);
  }
  if (_subCountButton) {
    _subCountButton->SetOnClickedSystemSe(SeDefine::System::Minus);
    _subCountButton->isLongPressEnable = true;
    _subCountButton->AddClickListener([self] {
      if (self) self->OnSubCountButtonClicked();
    });
    _subCountButton->AddLongPressListener([self] {
      if (self) self->OnSubCountButtonLongClicked();
    });
    _subCountButton->AddPushReleaseListener(up);
  }
}

// Clears only the flag and leaves the coroutine alone; the repeat ends by itself when its next
// step finds the hold over.
void UseMaterialIconPresenter::OnIconButtonUp() {
  if (model_) model_->IsLongPress = false;
}

void UseMaterialIconPresenter::StartRepeat(bool isAdd) {
  if (!model_) return;
  // Set before the coroutine starts, because the first step runs at once and would otherwise find
  // no hold.
  model_->IsLongPress = true;
  // A repeat still waiting would see the flag raised again and go on, so two would step the same
  // count.
  if (repeat_) StopCoroutine(repeat_);
  repeat_ = StartCoroutine(OnIconLongClickedEnumerator(isAdd));
}

// Every 0.03 s while held: the add or minus sound when the last step changed the count, then one
// tap. A piece the screen takes back inside the tap leaves the count as it was, so the hold goes
// on silently until the release.
engine::Steps UseMaterialIconPresenter::OnIconLongClickedEnumerator(bool isAdd) {
  // Starts at the current count, so the first tap is silent. With 3 pieces held: the first step
  // goes 0 to 1 silently, the next two sound and reach 2 and 3, and the fourth sounds for the
  // change to 3, finds the cap and ends the hold.
  int32_t remembered = model_ ? model_->UseCount : 0;
  for (;;) {
    // Looked up again after each wait, since Initialize may have put another model in place
    // meanwhile.
    if (!model_) co_return;
    bool playSound = false;
    // The tap captures playSound by reference, because its value is settled inside Run, after the
    // lambda is made. The sound therefore belongs to the change made by the step before, not to
    // the tap that follows it.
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

void UseMaterialIconPresenter::Initialize(LoadImageType type, int32_t materialId, int32_t typeId, int32_t sizeType,
                                          int32_t haveCount, int32_t useCount, std::function<void(int32_t)> onClickCount) {
  // typeId and sizeType only choose the picture. materialId is what the callback reports and what
  // the row matches by.
  iconKey_ = type == LoadImageType::CharacterSkillUpgradeItem ? ResourcePathUtility::GetSkillUpgradeMaterialIcon(typeId, sizeType)
                                                              : ResourcePathUtility::GetUpgradeMaterialIcon(typeId, sizeType);
  if (_iconButton)
    if (auto* image = _iconButton->GetComponent<LudraImageCustom>()) image->LoadAsset(iconKey_);
  // A new model replaces the old one with its count and hold state, so calling this again starts
  // the icon afresh from useCount.
  model_ = std::make_unique<UseMaterialIconModel>(materialId, haveCount, useCount);
  onClickCount_ = std::move(onClickCount);
  Redraw();
}

void UseMaterialIconPresenter::Redraw() {
  if (!model_) return;
  if (_countText) _countText->SetText(std::to_string(model_->UseCount));
  // Shows the pieces that would be left, not the stock: with 5 held and 2 chosen it shows 3.
  if (_haveCountText) _haveCountText->SetText(Localization::Format(HaveCountFormat, model_->HaveCount - model_->UseCount));
  if (_subCountButton) _subCountButton->gameObject()->SetActive(model_->IsMinusShown());
  if (_iconButton) {
    // The last piece taken: the icon stops taking taps and springs back from its pressed size. Its
    // click sound was fixed when the press began, so the tap that took it still sounds.
    if (!model_->IsIconInteractable()) _iconButton->ReturnOriginalSize(false);
    _iconButton->SetInteractable(model_->IsIconInteractable());
  }
  model_->UpdateMaterialData();
}

// The count changes before the callback, so the screen judges the new value and may call
// SubUseItemCount from inside it: 2 becomes 3, the screen takes one back, and the last Redraw
// shows 2. The callback also runs when the cap kept the count as it was.
void UseMaterialIconPresenter::OnIconButtonClicked() {
  if (!model_) return;
  model_->AddOne();
  if (onClickCount_) onClickCount_(model_->MaterialId);
  Redraw();
}

// Same order as adding: the model first, then the callback, then the redraw, which hides the minus
// once the model no longer wants it shown.
void UseMaterialIconPresenter::OnSubCountButtonClicked() {
  if (!model_) return;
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

// Does not call onClickCount_, so the screen can use it from within that callback without starting
// another round.
void UseMaterialIconPresenter::SubUseItemCount(int32_t count) {
  if (!model_) return;
  model_->SubUseItemCount(count);
  Redraw();
}

UseMaterialIconPresenter* UseMaterialIconPresenter::MakeTemplate(const std::string& name, engine::Transform* parent,
                                                                 engine::Vector2 pos) {
  using namespace PopupLayout;
  engine::GameObject* icon = MakeRect(name, parent, pos, {160, 160});
  auto* p = icon->AddComponent<UseMaterialIconPresenter>();
  p->_iconButton = MakeButton("IconButton", icon->transform(), {}, {150, 150});
  // The image has to sit on the button's own object, because Initialize looks for it there to load
  // the icon.
  p->_iconButton->gameObject()->AddComponent<LudraImageCustom>();
  p->_subCountButton = MakeButton("SubCountButton", icon->transform(), {60, 60}, {50, 50});
  p->_countText = MakeRect("Count", icon->transform(), {0, -60}, {150, 30})->AddComponent<LudraTextMeshProText>();
  p->_haveCountText = MakeRect("HaveCount", icon->transform(), {0, -90}, {150, 30})->AddComponent<LudraTextMeshProText>();
  return p;
}

// ---- the row ----

void CharacterStrengthenMaterialScrollPresenter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_materialS);
  map.Remap(_materialM);
  map.Remap(_materialL);
}

// Keeps the whole list but shows only its first row. An empty list clears the stored rows and
// leaves the icons as they are.
void CharacterStrengthenMaterialScrollPresenter::Activate(std::vector<CharacterStrengthenMaterialCellData> list) {
  rows_ = std::move(list);
  if (rows_.empty()) return;
  const CharacterStrengthenMaterialCellData& row = rows_.front();
  engine::Ref<CharacterStrengthenMaterialScrollPresenter> self(this);
  auto click = [self](int32_t id) {
    if (self) self->OnCellClicked(id);
  };
  const std::pair<UseMaterialIconPresenter*, std::pair<const std::shared_ptr<UnitUpgradeMaterialModel>*, int32_t>> icons[] = {
      {_materialS.get(), {&row.UpgradeModelS, row.UseCountS}},
      {_materialM.get(), {&row.UpgradeModelM, row.UseCountM}},
      {_materialL.get(), {&row.UpgradeModelL, row.UseCountL}}};
  for (const auto& [icon, model] : icons) {
    // A size without an icon or a model is passed over, and its icon keeps what it showed before.
    if (!icon || !*model.first) continue;
    const auto& m = **model.first;
    auto master = m.MasterData();
    // Without a master row the icon falls back to the model's own id, with type and size 0.
    icon->Initialize(UseMaterialIconPresenter::LoadImageType::CharacterUpgradeItem,
                     master ? master->unit_upgrade_material_id : m.Id(), master ? master->type : 0, master ? master->size : 0,
                     m.Count(), model.second, click);
  }
}

// Copies all three counts before calling the screen, so totals read inside OnClickCount already
// include this tap. A missing icon counts as 0.
void CharacterStrengthenMaterialScrollPresenter::OnCellClicked(int32_t materialId) {
  if (rows_.empty()) return;
  CharacterStrengthenMaterialCellData& row = rows_.front();
  row.UseCountS = _materialS ? _materialS->UseCount() : 0;
  row.UseCountM = _materialM ? _materialM->UseCount() : 0;
  row.UseCountL = _materialL ? _materialL->UseCount() : 0;
  if (row.OnClickCount) row.OnClickCount(materialId);
}

namespace {
// Visits S, M, L within each row, which fixes the order of the request list. Models may be null
// and counts 0, so the callbacks check for themselves.
template <class F>
void ForEachStrengthenMaterial(const std::vector<CharacterStrengthenMaterialCellData>& rows, F f) {
  for (const auto& row : rows) {
    f(row.UpgradeModelS, row.UseCountS);
    f(row.UpgradeModelM, row.UseCountM);
    f(row.UpgradeModelL, row.UseCountL);
  }
}
}  // namespace

// Adds the counts alone, without asking whether a model or a master row exists.
int32_t CharacterStrengthenMaterialScrollPresenter::GetUseTotalCount() const {
  int32_t total = 0;
  ForEachStrengthenMaterial(rows_, [&](const auto&, int32_t use) { total += use; });
  return total;
}

int64_t CharacterStrengthenMaterialScrollPresenter::GetUseMaterialTotalExp() const {
  int64_t total = 0;
  ForEachStrengthenMaterial(rows_, [&](const std::shared_ptr<UnitUpgradeMaterialModel>& m, int32_t use) {
    if (!m || use == 0) return;
    // The count is widened before the multiplication: 50000 pieces at 100000 each make 5000000000,
    // more than 32 bits hold. A material without a master row adds nothing.
    if (auto row = UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(m->Id())) total += int64_t{use} * row->exp;
  });
  return total;
}

int64_t CharacterStrengthenMaterialScrollPresenter::GetUseMaterialTotalMoney() const {
  int64_t total = 0;
  ForEachStrengthenMaterial(rows_, [&](const std::shared_ptr<UnitUpgradeMaterialModel>& m, int32_t use) {
    if (!m || use == 0) return;
    if (auto row = UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(m->Id())) total += int64_t{use} * row->money;
  });
  return total;
}

// Materials with no pieces chosen are left out, so an untouched row gives an empty list.
std::vector<UnitUpgradeMaterialInfo> CharacterStrengthenMaterialScrollPresenter::GetUnitUpgradeMaterialInfoList() const {
  std::vector<UnitUpgradeMaterialInfo> out;
  ForEachStrengthenMaterial(rows_, [&](const std::shared_ptr<UnitUpgradeMaterialModel>& m, int32_t use) {
    if (!m || use == 0) return;
    UnitUpgradeMaterialInfo info;
    info.UnitUpgradeMaterialId = m->Id();
    info.Count = use;
    out.push_back(info);
  });
  return out;
}

// The two lists run in parallel: the entry at one index in both belongs to the same icon. Counts
// come from the icons here, not from the stored rows.
void CharacterStrengthenMaterialScrollPresenter::GetUseItemPosition(std::vector<engine::Vector3>& positions,
                                                                    std::vector<MaterialSize>& sizes) const {
  positions.clear();
  sizes.clear();
  const std::pair<UseMaterialIconPresenter*, MaterialSize> icons[] = {
      {_materialS.get(), MaterialSize::Small}, {_materialM.get(), MaterialSize::Middle}, {_materialL.get(), MaterialSize::Large}};
  for (const auto& [icon, size] : icons) {
    if (!icon || !icon->Model() || icon->UseCount() == 0) continue;
    positions.push_back(icon->transform()->position());
    sizes.push_back(size);
  }
}

void CharacterStrengthenMaterialScrollPresenter::UseGradeItem() {
  for (auto* icon : {_materialS.get(), _materialM.get(), _materialL.get()}) {
    if (!icon) continue;
    // The stock must be reduced while the count still stands: 10 held and 3 chosen become 7 and 0.
    // Clearing first would leave nothing to subtract.
    icon->UpdateUseItemCount();
    icon->UseCountClear();
  }
}

// Changes the icon and the stored count together, without calling OnClickCount. When a tap raises
// M from 2 to 3 and the screen refuses the piece, both go back to 2 and the totals follow.
void CharacterStrengthenMaterialScrollPresenter::SubUseGradeItem(int32_t upgradeMaterialId, int32_t count) {
  if (rows_.empty()) return;
  CharacterStrengthenMaterialCellData& row = rows_.front();
  const std::pair<UseMaterialIconPresenter*, int32_t*> icons[] = {
      {_materialS.get(), &row.UseCountS}, {_materialM.get(), &row.UseCountM}, {_materialL.get(), &row.UseCountL}};
  for (const auto& [icon, use] : icons) {
    if (!icon || icon->MaterialId() != upgradeMaterialId) continue;
    // The stored count is then read back from the icon and not computed here, so the two agree
    // whatever the model makes of count.
    icon->SubUseItemCount(count);
    *use = icon->UseCount();
    return;
  }
}

}  // namespace Ludra
