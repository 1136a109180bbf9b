/*
 * Drives the emblem picker popup and builds its template. Each of the three choices (frame,
 * symbol, colour) has a reactive current value bound both ways to a toggle group, so a value set
 * from code and a tap on a cell both redraw the preview and agree on the selection.
 * RegisterTemplate supplies the hierarchy with one inactive cell per kind, OnAwake creates the
 * current values and wires the handlers, and the SetAvailable methods clone cells from those
 * inactive ones. The current values are dereferenced without a check, so they may be used only
 * once OnAwake has run.
 */
#include "client/features/guild/emblem/guild_emblem_edit_popup.h"

#include <string>

#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"

namespace Ludra {

// A cloned cell starts with references copied from its template. Remapping swaps them for the
// clone's own children; without it UpdateByMaster would write the name and preview into the
// template.
void GuildFrameObject::RemapReferences(const engine::CloneMap& map) {
  map.Remap(toggle);
  map.Remap(nameText);
  map.Remap(preview);
}
// A missing text or preview is skipped. If the display colour id has no master row, the frame is
// still set and the preview keeps the colour it had.
void GuildFrameObject::UpdateByMaster(const MasterLegionEmblemFrame& frame) {
  if (nameText) nameText->SetText(frame.name);
  if (!preview) return;
  preview->SetFrame(frame.legion_emblem_frame_id);
  // The frame's own display colour, not the colour chosen for the guild.
  if (const auto color = MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(frame.DisplayColorId()))
    preview->SetColor(GuildEmblemColorOf(*color));
}

void GuildColorObject::RemapReferences(const engine::CloneMap& map) {
  map.Remap(toggle);
  map.Remap(colorImage);
}
void GuildColorObject::UpdateByMaster(const MasterLegionEmblemColor& color) {
  if (colorImage) colorImage->SetColor(GuildEmblemColorOf(color));
}

void GuildSymbolObject::RemapReferences(const engine::CloneMap& map) {
  map.Remap(toggle);
  map.Remap(preview);
}
void GuildSymbolObject::UpdateByMaster(const MasterLegionEmblemSymbol& symbol) {
  if (preview) preview->SetSymbol(symbol.legion_emblem_symbol_id);
}

// ---- the popup ----

void GuildEmblemEditPopup::RemapReferences(const engine::CloneMap& map) {
  // The base remaps its own references first, then the popup adds its fields. The three cell
  // templates belong here too, so that a popup instance clones the cells inside itself and not
  // those of the popup it was copied from.
  LudraPopupBase::RemapReferences(map);
  map.Remap(preview);
  map.Remap(frameGroup);
  map.Remap(symbolGroup);
  map.Remap(colorGroup);
  map.Remap(frameRoot);
  map.Remap(symbolRoot);
  map.Remap(colorRoot);
  map.Remap(frameTemplate);
  map.Remap(symbolTemplate);
  map.Remap(colorTemplate);
  map.Remap(decideButton);
  map.Remap(cancelButton);
}

namespace {
// The current value's changes redraw the preview and select the toggle of its id; a toggle's
// selection makes the master record of that id the current value.
template <class Record, class Lookup, class Draw>
void GuildEmblemEditBind(engine::rx::ReactiveProperty<std::shared_ptr<const Record>>& current, SingleSelectToggleGroup* group,
                         int32_t Record::*id, Lookup lookup, Draw draw, engine::rx::CompositeDisposable& bag) {
  // The group is held as a Ref and tested again at each change, since the handler outlives this
  // call.
  engine::Ref<SingleSelectToggleGroup> g(group);
  current
      .Subscribe([g, id, draw](const std::shared_ptr<const Record>& r) {
        // No choice has been made while the value is null, so the preview and the toggles are left
        // as they are.
        if (!r) return;
        draw(*r);
        // This also triggers the group handler below, which finds the ids equal and stops. With
        // frame 3 current, a tap on 4 looks up row 4 and makes it current; that writes 4 back
        // here, and the round ends.
        if (g) g->SelectedValue().SetValue((*r).*id);
      })
      .AddTo(bag);
  // Without a group the preview still follows the current value; only the toggle side is dropped.
  if (!group) return;
  // A raw pointer to a property that the popup owns. The subscription has to be disposed before
  // that property goes, which OnDestroy takes care of through the bag.
  auto* target = &current;
  group->SelectedValue()
      .Subscribe([target, id, lookup](const int32_t& value) {
        const auto& now = target->Value();
        if (now && (*now).*id == value) return;
        // An id with no master row gives null and leaves the current value unchanged.
        if (auto r = lookup(value)) target->SetValue(r);
      })
      .AddTo(bag);
}

// Clones one cell under the row and fills it from the record. Returns null when the template or
// the row is missing, and the callers then record no cell.
template <class Cell, class Record>
Cell* GuildEmblemEditCell(const engine::Ref<Cell>& model, const engine::Ref<engine::Transform>& root,
                          SingleSelectToggleGroup* group, const Record& record, int32_t id) {
  if (!model || !root) return nullptr;
  engine::GameObject* g = engine::Instantiate(model->gameObject(), root.get());
  // The template is kept inactive and its clone starts that way, so it has to be switched on.
  g->SetActive(true);
  // The id is appended to the template's name: FrameCell with id 3 becomes FrameCell3.
  g->SetName(model->gameObject()->name() + std::to_string(id));
  Cell* cell = g->GetComponent<Cell>();
  cell->UpdateByMaster(record);
  // Registering the toggle under the record id is what lets the group's selected value be used
  // directly as a master key.
  if (group && cell->toggle) group->Add(cell->toggle.get(), id);
  return cell;
}
}  // namespace

void GuildEmblemEditPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  // Made fresh for this instance, because a copied shared_ptr would share one property with its
  // source. They must exist before the bindings below dereference them.
  currentFrame_ = std::make_shared<engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemFrame>>>();
  currentSymbol_ = std::make_shared<engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemSymbol>>>();
  currentColor_ = std::make_shared<engine::rx::ReactiveProperty<std::shared_ptr<const MasterLegionEmblemColor>>>();
  engine::Ref<GuildEmblem> emblem = preview;
  // The draw step sets the frame alone. The frame's display colour is for its cell; the preview
  // takes its colour from the current colour.
  GuildEmblemEditBind(
      *currentFrame_, frameGroup.get(), &MasterLegionEmblemFrame::legion_emblem_frame_id,
      MasterLegionEmblemFrameRepository::RetrieveByLegionEmblemFrameId,
      [emblem](const MasterLegionEmblemFrame& r) {
        if (emblem) emblem->SetFrame(r.legion_emblem_frame_id);
      },
      disposables_);
  GuildEmblemEditBind(
      *currentSymbol_, symbolGroup.get(), &MasterLegionEmblemSymbol::legion_emblem_symbol_id,
      MasterLegionEmblemSymbolRepository::RetrieveByLegionEmblemSymbolId,
      [emblem](const MasterLegionEmblemSymbol& r) {
        if (emblem) emblem->SetSymbol(r.legion_emblem_symbol_id);
      },
      disposables_);
  GuildEmblemEditBind(
      *currentColor_, colorGroup.get(), &MasterLegionEmblemColor::legion_emblem_color_id,
      MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId,
      [emblem](const MasterLegionEmblemColor& r) {
        if (emblem) emblem->SetColor(GuildEmblemColorOf(r));
      },
      disposables_);
  engine::Ref<GuildEmblemEditPopup> self(this);
  if (decideButton)
    decideButton->AddClickListener([self] {
      // Raises the event and leaves the popup open; closing is up to the listener. Cancel closes
      // without raising it.
      if (self) self->OnDecide.Invoke(self.get());
    });
  if (cancelButton)
    cancelButton->AddClickListener([self] {
      if (self) self->Close();
    });
}

void GuildEmblemEditPopup::OnDestroy() {
  // Ends the bindings while the properties they point to are still alive, before the base tears
  // down.
  disposables_.Dispose();
  LudraPopupBase::OnDestroy();
}

// New cells are added after those already made; an earlier call's cells are not removed.
void GuildEmblemEditPopup::SetAvailableFrames(const std::vector<MasterLegionEmblemFrame>& records) {
  for (const auto& r : records)
    if (auto* c = GuildEmblemEditCell(frameTemplate, frameRoot, frameGroup.get(), r, r.legion_emblem_frame_id))
      frameCells_.emplace_back(c);
}
void GuildEmblemEditPopup::SetAvailableSymbols(const std::vector<MasterLegionEmblemSymbol>& records) {
  for (const auto& r : records)
    if (auto* c = GuildEmblemEditCell(symbolTemplate, symbolRoot, symbolGroup.get(), r, r.legion_emblem_symbol_id))
      symbolCells_.emplace_back(c);
}
void GuildEmblemEditPopup::SetAvailableColors(const std::vector<MasterLegionEmblemColor>& records) {
  for (const auto& r : records)
    if (auto* c = GuildEmblemEditCell(colorTemplate, colorRoot, colorGroup.get(), r, r.legion_emblem_color_id))
      colorCells_.emplace_back(c);
}

// ---- the template ----

namespace {

// The row's transform serves as the parent of its cells, and its game object carries the toggle
// group.
engine::Transform* GuildEmblemEditRow(const std::string& name, engine::Transform* inner, float y) {
  return PopupLayout::MakeRect(name, inner, {0, y}, {500, 120})->transform();
}
}  // namespace

void GuildEmblemEditPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildEmblemEditPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // Fills in p and inner, which everything below builds on.
    engine::GameObject* root = BuildFrame<GuildEmblemEditPopup>(PrefabPath, 900, false, p, inner);
    p->preview = GuildEmblem::Build("Preview", inner);
    p->preview->gameObject()->rectTransform()->SetAnchoredPosition({0, 280});

    // The rows sit at 120, -20 and -160, which is 140 apart, so rows 120 high leave 20 between
    // them.
    engine::Transform* frames = GuildEmblemEditRow("Frames", inner, 120);
    p->frameRoot = frames;
    // Each row has a group of its own, so choosing a frame does not clear the symbol or the
    // colour.
    p->frameGroup = frames->gameObject()->AddComponent<SingleSelectToggleGroup>();
    engine::GameObject* frameCell = MakeRect("FrameCell", frames, {}, {110, 140});
    auto* f = frameCell->AddComponent<GuildFrameObject>();
    f->toggle = GuildLayoutToggle("Toggle", frameCell->transform(), {}, {110, 110});
    f->nameText = MakeText("Name", frameCell->transform(), {0, -60}, {110, 20});
    f->preview = GuildEmblemSymbol::Build("Preview", frameCell->transform());
    // Stays hidden and serves only as the source for clones; GuildEmblemEditCell activates each
    // copy.
    frameCell->SetActive(false);
    p->frameTemplate = f;

    engine::Transform* symbols = GuildEmblemEditRow("Symbols", inner, -20);
    p->symbolRoot = symbols;
    p->symbolGroup = symbols->gameObject()->AddComponent<SingleSelectToggleGroup>();
    engine::GameObject* symbolCell = MakeRect("SymbolCell", symbols, {}, {110, 110});
    auto* s = symbolCell->AddComponent<GuildSymbolObject>();
    s->toggle = GuildLayoutToggle("Toggle", symbolCell->transform(), {}, {110, 110});
    s->preview = GuildEmblemSymbol::Build("Preview", symbolCell->transform());
    symbolCell->SetActive(false);
    p->symbolTemplate = s;

    engine::Transform* colors = GuildEmblemEditRow("Colors", inner, -160);
    p->colorRoot = colors;
    p->colorGroup = colors->gameObject()->AddComponent<SingleSelectToggleGroup>();
    engine::GameObject* colorCell = MakeRect("ColorCell", colors, {}, {80, 80});
    auto* c = colorCell->AddComponent<GuildColorObject>();
    c->toggle = GuildLayoutToggle("Toggle", colorCell->transform(), {}, {110, 110});
    c->colorImage = MakeRect("Color", colorCell->transform(), {}, {60, 60})->AddComponent<engine::Image>();
    colorCell->SetActive(false);
    p->colorTemplate = c;

    p->decideButton = MakeButton("DecideButton", inner, {120, -300}, {200, 60});
    p->cancelButton = MakeButton("CancelButton", inner, {-120, -300}, {200, 60});
    return root;
  });
}

}  // namespace Ludra
