/*
 * Draws a guild emblem from two parts: a symbol part, layered from frame back, symbol and frame
 * front, and a ribbon part. `GuildEmblem` keeps one hidden template of each and clones it under
 * its root when a setter first needs it; later calls reuse the clone. Setting a frame makes the
 * symbol part, setting a symbol makes both parts, and setting a colour makes neither, so the
 * colour has to come after the parts exist. Image keys come from `ResourcePathUtility` and colours
 * from the master rows.
 */
#include "client/screens/common/icons/guild_emblem.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/other_master.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"

namespace Ludra {

engine::Color GuildEmblemColorOf(const MasterLegionEmblemColor& row) {
  const MasterLegionEmblemColor::ColorValue c = row.Color();
  return engine::Color{c.r, c.g, c.b, c.a};
}

// ---- GuildEmblemSymbol ----

namespace {
LudraImageCustom* GuildEmblemImage(const std::string& name, engine::Transform* parent) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetSizeDelta({150, 150});
  auto* image = g->AddComponent<LudraImageCustom>();
  // The emblem's pictures take no raycasts, so a tap goes through to what lies around or behind
  // them.
  image->SetRaycastTarget(false);
  return image;
}
}  // namespace

GuildEmblemSymbol* GuildEmblemSymbol::Build(const std::string& name, engine::Transform* parent) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  auto* s = g->AddComponent<GuildEmblemSymbol>();
  // The creation order is the sibling order, and so the drawing order: background, symbol, then
  // foreground on top.
  s->backImages.emplace_back(GuildEmblemImage("FrameBack", g->transform()));
  s->symbolImage = GuildEmblemImage("Symbol", g->transform());
  s->frontImages.emplace_back(GuildEmblemImage("FrameFront", g->transform()));
  return s;
}

GuildEmblemRibbon* GuildEmblemRibbon::Build(const std::string& name, engine::Transform* parent) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  auto* r = g->AddComponent<GuildEmblemRibbon>();
  r->backImage = GuildEmblemImage("RibbonBack", g->transform());
  return r;
}

GuildEmblem* GuildEmblem::Build(const std::string& name, engine::Transform* parent, bool withButton) {
  engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetSizeDelta({150, 150});
  auto* e = g->AddComponent<GuildEmblem>();
  // The ribbon's root is created before the symbol's, which puts the ribbon underneath.
  engine::GameObject* ribbons = engine::GameObject::CreateUI("RibbonRoot", g->transform());
  engine::GameObject* symbols = engine::GameObject::CreateUI("SymbolRoot", g->transform());
  e->ribbonRoot = ribbons->transform();
  e->symbolRoot = symbols->transform();
  e->ribbonTemplate = GuildEmblemRibbon::Build("GuildEmblemRibbon", ribbons->transform());
  // Both templates stay hidden; the clones are switched on when they are made.
  e->ribbonTemplate->gameObject()->SetActive(false);
  e->symbolTemplate = GuildEmblemSymbol::Build("GuildEmblemSymbol", symbols->transform());
  e->symbolTemplate->gameObject()->SetActive(false);
  if (withButton) {
    engine::GameObject* b = engine::GameObject::CreateUI("EmblemButton", g->transform());
    b->rectTransform()->SetSizeDelta({150, 150});
    // The button needs a graphic of its own to be hit, because the emblem's images ignore
    // raycasts.
    b->AddComponent<engine::Image>();
    e->button = b->AddComponent<LudraButton>();
  }
  return e;
}

void GuildEmblemSymbol::RemapReferences(const engine::CloneMap& map) {
  map.Remap(symbolImage);
  map.Remap(frontImages);
  map.Remap(backImages);
}

void GuildEmblemSymbol::SetSymbol(int32_t id) {
  symbolKey_ = ResourcePathUtility::GetGuildEmblemSymbolPath(id);
  if (symbolImage) symbolImage->LoadAsset(symbolKey_);
}

void GuildEmblemSymbol::SetFrame(int32_t id) {
  frameForegroundKey_ = ResourcePathUtility::GetGuildEmblemFrameForegroundPath(id);
  frameBackgroundKey_ = ResourcePathUtility::GetGuildEmblemFrameBackgroundPath(id);
  for (auto& image : frontImages)
    if (image) image->LoadAsset(frameForegroundKey_);
  for (auto& image : backImages)
    if (image) image->LoadAsset(frameBackgroundKey_);
}

void GuildEmblemSymbol::SetColor(const engine::Color& color) {
  for (auto& image : backImages)
    if (image) image->SetColor(color);
}

void GuildEmblemRibbon::SetColor(const engine::Color& color) {
  if (backImage) backImage->SetColor(color);
}

// ---- GuildEmblem ----

void GuildEmblem::RemapReferences(const engine::CloneMap& map) {
  map.Remap(symbolRoot);
  map.Remap(ribbonRoot);
  map.Remap(symbolTemplate);
  map.Remap(ribbonTemplate);
  map.Remap(button);
  // Copying an emblem also copies the references to the parts it has made. Remapping them gives
  // the clone its own parts; otherwise its setters would repaint those of the emblem it was copied
  // from.
  map.Remap(symbol_);
  map.Remap(ribbon_);
}

namespace {
// Returns the part already made, or clones the template under the root and remembers the clone. On
// a missing root or template it logs and returns null without remembering the failure, so each
// later call tries and logs again.
template <class Part>
Part* GuildEmblemMakePart(engine::Ref<Part>& made, const engine::Ref<engine::Transform>& root, const engine::Ref<Part>& model,
                          const char* what) {
  if (made) return made.get();
  if (!root || !model) {
    Zel::Common::DebugLog::LogError(std::string("guild emblem: no ") + what + " root or template");
    return nullptr;
  }
  engine::GameObject* g = engine::Instantiate(model->gameObject(), root.get());
  // The template is inactive and so is its fresh clone, which would stay invisible without this.
  g->SetActive(true);
  made.Reset(g->GetComponent<Part>());
  return made.get();
}
}  // namespace

GuildEmblemSymbol* GuildEmblem::EnsureSymbol() { return GuildEmblemMakePart(symbol_, symbolRoot, symbolTemplate, "symbol"); }
GuildEmblemRibbon* GuildEmblem::EnsureRibbon() { return GuildEmblemMakePart(ribbon_, ribbonRoot, ribbonTemplate, "ribbon"); }

void GuildEmblem::SetFrame(int32_t frameId) {
  if (GuildEmblemSymbol* s = EnsureSymbol()) s->SetFrame(frameId);
}

void GuildEmblem::SetSymbol(int32_t symbolId) {
  if (GuildEmblemSymbol* s = EnsureSymbol()) {
    s->SetSymbol(symbolId);
    // The clone takes its template's plain name. The renaming happens here and not on creation, so
    // a part first made by `SetFrame` gets the name at the next `SetSymbol`.
    s->gameObject()->SetName(symbolTemplate->gameObject()->name());
  }
  // Asked for outside the symbol's branch, so the ribbon is made even when the symbol part cannot
  // be.
  if (GuildEmblemRibbon* r = EnsureRibbon()) r->gameObject()->SetName(ribbonTemplate->gameObject()->name());
}

void GuildEmblem::SetColor(const engine::Color& color) {
  // The parts are read directly, without making them: a colour set before the first frame or
  // symbol is not kept for later.
  if (symbol_) symbol_->SetColor(color);
  if (ribbon_) ribbon_->SetColor(color);
}

void GuildEmblem::SetColor(int32_t colorId) {
  const auto row = MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(colorId);
  if (row) SetColor(GuildEmblemColorOf(*row));
}

void GuildEmblem::SetEnableButton(bool enable) {
  // Until a symbol part has been made, the button keeps its present state.
  if (symbol_ && button) button->SetInteractable(enable);
}

}  // namespace Ludra
