/*
 * Builds the gacha side menu by cloning one hidden template cell per gacha and keeps one of the
 * clones highlighted. A press runs from the cell's button through `OnSelect` to the list's
 * `OnSelectedCell`, which moves the highlight and reports the cell's index through
 * `OnSelectGacha`; `ScrollTo` moves the highlight from outside and reports nothing. The list and
 * its cells share `_currentCell`, which has to be dimmed before another cell takes its place.
 * Cells of beginner and comeback gachas also rewrite their end-time label on each update.
 */
#include "client/features/gacha/ui/screen/gacha_menu_table_view.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/string_format.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_utilities.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

namespace {
// Accepts null, so a cell without one of its optional parts still works.
void GachaMenuTableSetActive(engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

// Changes the width alone; the height stays as the layout set it.
void GachaMenuTableSetWidth(engine::Component* c, float width) {
  if (!c) return;
  auto* r = c->gameObject()->rectTransform();
  r->SetSizeDelta({width, r->sizeDelta().y});
}

void GachaMenuTableSetSize(engine::Component* c, float width, float height) {
  if (c) c->gameObject()->rectTransform()->SetSizeDelta({width, height});
}
}  // namespace

// ---- cell

void GachaMenuTableCell::RemapReferences(const engine::CloneMap& map) {
  // The copy constructor copies the references as they are, so a clone would still point at the
  // template's parts until they are remapped. A new part reference has to be added both there and
  // here, or clones would draw into the template.
  MonoBehaviour::RemapReferences(map);
  map.Remap(_frameImage);
  map.Remap(_logoImage);
  map.Remap(_endTimeLabel);
  map.Remap(_newImage);
  map.Remap(_button);
}

void GachaMenuTableCell::Awake() {
  MonoBehaviour::Awake();
  _rectTransform = gameObject()->rectTransform();
  engine::Ref<GachaMenuTableCell> self(this);
  if (_button) {
    // The press sound is the cell's own, so the button plays none.
    _button->SetOnClickedSystemSe(SeDefine::System::None);
    // The listener holds a `Ref` and tests it on each press instead of capturing a bare `this`,
    // because `Setup` of the list destroys cells.
    _button->AddClickListener([self] {
      if (self) self->OnSelect();
    });
  }
}

void GachaMenuTableCell::Setup(const GachaInfoModel& gacha, std::function<void(GachaMenuTableCell*)> onSelected) {
  if (_frameImage)
    _frameImage->SetSpriteName(SpriteNameUtility::GetGachaMenuFrameSpriteName(gacha.HasStoneConsume(), gacha.HasEndTime()));
  GachaMenuTableSetActive(_endTimeLabel.get(), gacha.HasEndTime());
  // This text stays for most kinds; for beginner and comeback gachas `Update` replaces it with the
  // time left.
  if (_endTimeLabel && gacha.HasEndTime()) _endTimeLabel->SetText(gacha.EndTimeText());
  _endDateTime = gacha.EndTimeDateTime();
  _gachaType = gacha.Type();
  _onSelected = std::move(onSelected);
  GachaMenuTableSetActive(_newImage.get(), gacha.IsNewGacha());
  // Each cell starts dimmed, and the list brightens the first one once the cells are made.
  SetHighlight(false);
  logoPath_ = ResourcePathUtility::GetGachaLogoPath(gacha.SeriesId());
  if (_logoImage) _logoImage->LoadAsset(logoPath_);
}

// The dimmed sizes are about 0.893 of the bright ones: 300 to 268, the badge 73 to 65.21, the font
// 20 to 17.86. The label's width has its own pair, 250 and 217.94. The badge is resized but keeps
// its colour, while frame, logo and label are tinted.
void GachaMenuTableCell::SetHighlight(bool highlight) {
  // Covers a call that comes before `Awake` has filled the pointer.
  if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
  _rectTransform->SetSizeDelta(highlight ? engine::Vector2{300, 126} : engine::Vector2{268, 113});
  GachaMenuTableSetWidth(_endTimeLabel.get(), highlight ? 250.0f : 217.94f);
  GachaMenuTableSetSize(_newImage.get(), highlight ? 73.0f : 65.21f, highlight ? 22.0f : 19.65f);
  if (_endTimeLabel) _endTimeLabel->SetFontSize(highlight ? 20.0f : 17.86f);
  const engine::Color color = highlight ? engine::Color::white() : _lowlightColor;
  if (_frameImage) _frameImage->SetColor(color);
  if (_logoImage) _logoImage->SetColor(color);
  if (_endTimeLabel) _endTimeLabel->SetColor(color);
}

// The sound plays even for the cell already selected, since it is the list that ignores that
// press.
void GachaMenuTableCell::OnSelect() {
  LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Ok);
  if (_onSelected) _onSelected(this);
}

void GachaMenuTableCell::Update() {
  MonoBehaviour::Update();
  if (!_endDateTime || !_endTimeLabel) return;
  if (_gachaType != GachaTypes::ViewType::BeginnerGacha && _gachaType != GachaTypes::ViewType::ComebackGacha) return;
  using Zel::Common::StringFormatUtility;
  const Zel::Common::TimeSpan r = *_endDateTime - ServerTimeUtility::GetCurrentDateTime();
  // Whole days come first and drop the hours: 1 day 5 hours reads as 1 day. Below a day, `Hours()`
  // is the full number of hours left, so 2 h 15 min gives 2 and 15.
  if (r.TotalDays() >= 1) {
    _endTimeLabel->SetText(StringFormatUtility::Fmt(Localization::Get(RemainDaysKey), {r.Days()}));
  } else if (r.TotalMinutes() <= 0) {
    _endTimeLabel->SetText(Localization::Get(EndedKey));
  } else if (r.Hours() >= 1) {
    _endTimeLabel->SetText(StringFormatUtility::Fmt(Localization::Get(RemainHoursMinutesKey), {r.Hours(), r.Minutes()}));
  } else {
    _endTimeLabel->SetText(StringFormatUtility::Fmt(Localization::Get(RemainMinutesKey), {r.Minutes()}));
  }
}

// ---- list

void GachaMenuTableView::RemapReferences(const engine::CloneMap& map) {
  MonoBehaviour::RemapReferences(map);
  map.Remap(_scrollRect);
  map.Remap(_baseCell);
}

void GachaMenuTableView::Awake() {
  MonoBehaviour::Awake();
  // The template lies in the same content as its clones; left active, it would take up a row.
  GachaMenuTableSetActive(_baseCell.get(), false);
}

void GachaMenuTableView::Setup(const std::vector<std::shared_ptr<const GachaInfoModel>>& gachas) {
  for (auto& cell : _cells)
    if (cell) engine::Object::DestroyImmediate(cell->gameObject());
  _cells.clear();
  _currentCell = nullptr;
  if (!_baseCell) {
    // An empty list needs no template, so only a list with something to show is an error.
    if (!gachas.empty()) engine::Debug::LogError("GachaMenuTableView: no cell template");
    return;
  }
  engine::Transform* content =
      _scrollRect && _scrollRect->content() ? static_cast<engine::Transform*>(_scrollRect->content()) : transform();
  engine::Ref<GachaMenuTableView> self(this);
  for (const auto& gacha : gachas) {
    // A null entry gets no cell. The indices of `ScrollTo` and `OnSelectGacha` count the cells
    // made, not the entries passed in.
    if (!gacha) continue;
    engine::GameObject* made = engine::Instantiate(_baseCell->gameObject(), content);
    made->SetName("GachaMenuCell" + std::to_string(gacha->SeriesId()));
    // The clone takes over the template's inactive state.
    made->SetActive(true);
    auto* cell = made->GetComponent<GachaMenuTableCell>();
    cell->Setup(*gacha, [self](GachaMenuTableCell* c) {
      if (self) self->OnSelectedCell(c);
    });
    _cells.emplace_back(cell);
    if (!_currentCell) _currentCell = cell;
  }
  // `OnSelectGacha` isn't called for this first selection.
  if (_currentCell) _currentCell->SetHighlight(true);
}

void GachaMenuTableView::ScrollTo(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_cells.size())) return;
  // Dimming comes first, so scrolling to the current cell leaves it bright.
  if (_currentCell) _currentCell->SetHighlight(false);
  _currentCell = _cells[index];
  _currentCell->SetHighlight(true);
  // Moving from cell 0 to cell 2 with spacing 6, the top of cell 2 shifts from 126 + 6 + 113 + 6 =
  // 251 to 113 + 6 + 113 + 6 = 238. Positions from the old layout would scroll 13 too far.
  if (_scrollRect) {
    // The new sizes must be placed before the position is worked out.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_scrollRect->gameObject()->rectTransform());
    Zel::UI::ScrollView::ScrollPositionUtility::ScrollToBeTop(_scrollRect.get(), _currentCell->gameObject());
  }
}

void GachaMenuTableView::OnSelectedCell(GachaMenuTableCell* cell) {
  if (!cell || cell == _currentCell.get()) return;
  int32_t index = -1;
  for (size_t i = 0; i < _cells.size(); ++i)
    if (_cells[i].get() == cell) index = static_cast<int32_t>(i);
  // A cell that isn't in the list is dropped before the highlight is touched.
  if (index < 0) return;
  if (_currentCell) _currentCell->SetHighlight(false);
  _currentCell = cell;
  _currentCell->SetHighlight(true);
  // Called last, so a handler that reads `CurrentCell` or calls `ScrollTo` meets the new
  // selection.
  if (OnSelectGacha) OnSelectGacha(index);
}

GachaMenuTableView* MakeGachaMenuTableView(engine::Transform* parent, engine::Vector2 position) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("GachaMenuTableView", parent, position, {320, 760});
  auto* view = root->AddComponent<GachaMenuTableView>();
  view->_scrollRect = root->AddComponent<engine::ScrollRect>();
  engine::GameObject* viewport = MakeRect("Viewport", root->transform(), {}, {320, 760});
  engine::GameObject* content = MakeRect("Content", viewport->transform(), {}, {320, 760});
  auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(6);
  view->_scrollRect->SetViewport(viewport->rectTransform());
  view->_scrollRect->SetContent(content->rectTransform());
  // The same size as a dimmed cell in `SetHighlight`; the two must be changed together.
  engine::GameObject* cellObject = MakeRect("BaseCell", content->transform(), {}, {268, 113});
  auto* cell = cellObject->AddComponent<GachaMenuTableCell>();
  cell->_button = MakeButton("Button", cellObject->transform(), {}, {268, 113});
  cell->_frameImage = MakeRect("Frame", cellObject->transform(), {}, {268, 113})->AddComponent<LudraImageCustom>();
  cell->_logoImage = MakeRect("Logo", cellObject->transform(), {0, 10}, {240, 70})->AddComponent<LudraImageCustom>();
  cell->_endTimeLabel = MakeRect("EndTime", cellObject->transform(), {0, -40}, {217.94f, 24})->AddComponent<engine::RichText>();
  cell->_newImage = MakeRect("New", cellObject->transform(), {-100, 45}, {65.21f, 19.65f})->AddComponent<LudraImageCustom>();
  // The pictures lie over the button: they let its taps through.
  for (LudraImageCustom* picture : {cell->_frameImage.get(), cell->_logoImage.get(), cell->_newImage.get()})
    picture->SetRaycastTarget(false);
  view->_baseCell = cell;
  // Hidden here as well, because the view was added before `_baseCell` was set and its `Awake` may
  // already have run without a template to hide.
  cellObject->SetActive(false);
  return view;
}

}  // namespace Ludra
