/*
 * Fills the rows of a skill list and builds the list's template in code. Build makes a prototype
 * row with its roots and texts, and RemapReferences points a copied row at its own objects.
 * SetupData reduces a row's data to one UnitSkillCellTexts, keeps it in shown_ and writes it to
 * the screen, so Shown() and the drawn row come from the same value. ShownCells collects the rows
 * that are active and hold data.
 */
#include "client/screens/common/character/unit_skill_scroll_view.h"

#include <algorithm>

#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/application.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

void UnitSkillRowText(const engine::Ref<LudraTextMeshProText>& text, const std::string& value) {
  if (LudraTextMeshProText* t = text.get()) t->SetText(value);
}
void UnitSkillRowShow(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

// The copy constructor copies these references as they are, so they still name the source row's
// objects until they are remapped here. A new reference field needs a line in both places.
void UnitSkillScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_skillRoot);
  map.Remap(_overdriveRoot);
  map.Remap(_mpRoot);
  map.Remap(_nameText);
  map.Remap(_rubyText);
  map.Remap(_descriptionText);
  map.Remap(_levelText);
  map.Remap(_levelMaxText);
  map.Remap(_mpText);
}

void UnitSkillScrollViewCell::SetupData(const UnitSkillCellData& data) {
  Base::SetupData(data);
  shown_ = UnitSkillCellTexts::For(data);
  UnitSkillRowShow(_skillRoot, shown_.SkillRoot);
  UnitSkillRowShow(_overdriveRoot, shown_.OverdriveRoot);
  UnitSkillRowShow(_mpRoot, shown_.MpRoot);
  UnitSkillRowText(_nameText, shown_.Name);
  UnitSkillRowText(_rubyText, shown_.Ruby);
  UnitSkillRowText(_descriptionText, shown_.Description);
  UnitSkillRowText(_levelText, shown_.Level);
  UnitSkillRowText(_levelMaxText, shown_.LevelMax);
  UnitSkillRowText(_mpText, shown_.Mp);
}

void UnitSkillScrollView::Awake() {
  if (!engine::Application::isPlaying()) return;
  Base::Awake();
}

std::vector<UnitSkillScrollViewCell*> UnitSkillScrollView::ShownCells() const {
  std::vector<UnitSkillScrollViewCell*> cells;
  for (UnitSkillScrollViewCell* c : CellList())
    if (c && c->IsActiveCell() && c->CellData) cells.push_back(c);
  // The order of CellList is not relied on; the row index decides.
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return cells;
}

UnitSkillScrollView* UnitSkillScrollView::Build(engine::GameObject* listObject, engine::Vector2 cellSize) {
  using namespace PopupLayout;
  auto parts = ScrollView::BeginScrollListTemplate<UnitSkillScrollViewCell>(listObject, "UnitSkillCell", cellSize);
  UnitSkillScrollViewCell* cell = parts.cell;
  engine::Transform* t = cell->transform();
  cell->_skillRoot = MakeRect("SkillRoot", t, {}, cellSize);
  cell->_overdriveRoot = MakeRect("OverdriveRoot", t, {}, cellSize);
  // With a cell 600 wide, _mpRoot sits at x = 240 (600 / 2 - 60).
  cell->_mpRoot = MakeRect("MpRoot", t, {cellSize.x / 2 - 60, 0}, {100, 40});
  auto text = [](const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
    return MakeRect(name, parent, pos, size)->AddComponent<LudraTextMeshProText>();
  };
  cell->_nameText = text("NameText", t, {-100, 30}, {400, 40});
  cell->_rubyText = text("RubyText", t, {-100, 60}, {400, 24});
  cell->_descriptionText = text("DescriptionText", t, {0, -20}, {cellSize.x - 40, 60});
  cell->_levelText = text("LevelText", t, {cellSize.x / 2 - 160, 30}, {80, 40});
  cell->_levelMaxText = text("LevelMaxText", t, {cellSize.x / 2 - 80, 30}, {80, 40});
  // Parented to _mpRoot, so hiding that root in SetupData hides this text too. The other texts
  // hang directly on the row and do not follow any of the three roots.
  cell->_mpText = text("MpText", cell->_mpRoot->transform(), {}, {100, 40});
  return ScrollView::EndScrollListTemplate<UnitSkillScrollView>(parts, false);
}

}  // namespace Ludra
