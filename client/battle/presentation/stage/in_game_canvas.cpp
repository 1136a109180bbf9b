/*
 * Builds the battle HUD's canvas in code and registers that builder as a template. One table of
 * member pointers gives each root field its position, so building, listing and clone remapping
 * walk the same order. The builder pairs table entry i with name i, creates a stretched child and
 * stores its rect in that field; Roots() later reads the fields back. Registration has to come
 * before the template is instantiated by its path.
 */
#include "client/battle/presentation/stage/in_game_canvas.h"

#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {
using RootField = engine::Ref<engine::RectTransform> InGameCanvas::*;
// Must match RootNames entry for entry, since the builder pairs the two by index: index 13 is
// WaveCountRoot in both. Two swapped entries would still compile, but each field would then hold
// the child named after the other.
constexpr std::array<RootField, 21> kRootFields = {&InGameCanvas::Character3dUiRoot,
                                                   &InGameCanvas::CommandInputUiRoot,
                                                   &InGameCanvas::UnitDetailRoot,
                                                   &InGameCanvas::UnitStatusDetailRoot,
                                                   &InGameCanvas::DropItemCountRoot,
                                                   &InGameCanvas::SkillNameRoot,
                                                   &InGameCanvas::TurnCountCutInUiRoot,
                                                   &InGameCanvas::WaveCountCutInUiRoot,
                                                   &InGameCanvas::StageTitleUiRoot,
                                                   &InGameCanvas::StageClearCutInUiRoot,
                                                   &InGameCanvas::SideMenuUiRoot,
                                                   &InGameCanvas::BattleLogRoot,
                                                   &InGameCanvas::ValueEffectUiRoot,
                                                   &InGameCanvas::WaveCountRoot,
                                                   &InGameCanvas::FaderRoot,
                                                   &InGameCanvas::FinishUiRoot,
                                                   &InGameCanvas::StageFailUiRoot,
                                                   &InGameCanvas::InGameResultRoot,
                                                   &InGameCanvas::LeavePlayerNotificationRoot,
                                                   &InGameCanvas::StampButtonRoot,
                                                   &InGameCanvas::SecretCutInRoot};

engine::GameObject* BuildCanvas() {
  engine::GameObject* root = engine::GameObject::CreateUI(InGameCanvas::TemplatePath);
  root->SetLayer(5);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Children are laid out in units of a 1334 x 750 screen and scaled from there; the wave band's
  // ReferenceScreenWidth is the same 1334.
  scaler->referenceResolution = {1334, 750};
  auto* c = root->AddComponent<InGameCanvas>();
  c->Canvas = canvas;
  c->CanvasRectTransform = root->rectTransform();
  for (size_t i = 0; i < kRootFields.size(); ++i) {
    engine::GameObject* r = engine::GameObject::CreateUI(InGameCanvas::RootNames[i], root->transform());
    r->SetLayer(5);
    engine::RectTransform* rt = r->rectTransform();
    // Anchors on opposite corners with a zero size delta make the child exactly as large as its
    // parent, whatever size that takes.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    c->*kRootFields[i] = rt;
  }
  return root;
}
}  // namespace

std::array<engine::RectTransform*, 21> InGameCanvas::Roots() const {
  std::array<engine::RectTransform*, 21> out{};
  for (size_t i = 0; i < kRootFields.size(); ++i) out[i] = (this->*kRootFields[i]).get();
  return out;
}

void InGameCanvas::SetCamera(engine::Camera* camera) {
  if (auto* c = Canvas.get()) c->SetWorldCamera(camera);
}

// A clone's references have to lead to its own children, not the template's. A reference field
// added outside the table needs its own line here.
void InGameCanvas::RemapReferences(const engine::CloneMap& map) {
  map.Remap(Canvas);
  map.Remap(CanvasRectTransform);
  for (RootField f : kRootFields) map.Remap(this->*f);
}

void RegisterInGameCanvasTemplate() { engine::Templates::Register(InGameCanvas::TemplatePath, BuildCanvas); }

}  // namespace Ludra
