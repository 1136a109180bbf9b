#include "client/story/stage/ludra_adventure_background_manager.h"

#include <algorithm>
#include <memory>

#include "client/resources/paths/resource_path_utility.h"
#include "client/story/stage/adventure_graphic_key_utility.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "engine/resources.h"

namespace Zel::Adventure {
namespace {
engine::Steps Done() { co_return; }
}  // namespace

// ---- view ----------------------------------------------------------------------------------------

void LudraAdventureBackgroundView::SetUp(Zel_IAdventureManager* manager, const std::string& objectName,
                                         engine::RectTransform* area) {
  adventureManager = manager;
  gameObject()->SetName(objectName);
  areaRectTransform = area;
  OnInitialize();
}

engine::Steps LudraAdventureBackgroundView::Load(int32_t backgroundId, int32_t situationId) {
  auto reported = std::make_shared<bool>(false);
  std::string key = Ludra::ResourcePathUtility::GetAdvBackgroundImagePath(backgroundId, situationId);
  if (ImageCustom) {
    ImageCustom->SetSpriteName(StageCells::AssetNameOf(key));
    ImageCustom->LoadAsset(key, StageCells::AssetNameOf(key), "", [reported](bool) { *reported = true; });
  } else {
    *reported = true;
  }
  return [](std::shared_ptr<bool> reported, engine::Ref<LudraAdventureBackgroundView> self) -> engine::Steps {
    while (!*reported && self) co_yield engine::NextFrame{};
  }(reported, engine::Ref<LudraAdventureBackgroundView>(this));
}

void LudraAdventureBackgroundView::SetPosition(engine::Vector2 position) {
  if (auto* rt = gameObject()->rectTransform()) rt->SetAnchoredPosition(position);
}

engine::Steps LudraAdventureBackgroundView::ShowEnumerator(float time) {
  gameObject()->SetActive(true);
  if (!ImageCustom) return Done();
  return StageFades::WaitTween(StageFades::GraphicAlpha(ImageCustom.get(), 0, 1, time));
}

engine::Steps LudraAdventureBackgroundView::HideEnumerator(float time) {
  if (!ImageCustom) return Done();
  return [](engine::Ref<LudraAdventureBackgroundView> self, engine::tween::Tween fade) -> engine::Steps {
    LUDRA_STAGE_RUN(StageFades::WaitTween(fade));
    if (self) self->gameObject()->SetActive(false);
  }(engine::Ref<LudraAdventureBackgroundView>(this), StageFades::GraphicAlpha(ImageCustom.get(), 1, 0, time));
}

void LudraAdventureBackgroundView::Show() {
  gameObject()->SetActive(true);
  if (ImageCustom && ImageCustom->color().a != 1) {
    engine::Color c = ImageCustom->color();
    c.a = 1;
    ImageCustom->SetColor(c);
  }
}

void LudraAdventureBackgroundView::Hide() {
  if (ImageCustom && ImageCustom->color().a != 0) {
    engine::Color c = ImageCustom->color();
    c.a = 0;
    ImageCustom->SetColor(c);
  }
  gameObject()->SetActive(false);
}

engine::Steps LudraAdventureBackgroundView::ShowAsync() {
  Show();
  return Done();
}

engine::Steps LudraAdventureBackgroundView::HideAsync() {
  Hide();
  return Done();
}

void LudraAdventureBackgroundView::Remove() { engine::Object::DestroyImmediate(gameObject()); }

// ---- manager -------------------------------------------------------------------------------------

void LudraAdventureBackgroundManager::SetUp(Zel_IAdventureManager* manager) {
  adventureManager = manager;
  Initialize();
}

void LudraAdventureBackgroundManager::Initialize() {
  while (!viewDic_.empty()) RemoveAt(viewDic_.begin());
  if (originalView) originalView->Hide();
}

void LudraAdventureBackgroundManager::RemoveAt(ViewList::iterator it) {
  engine::Ref<LudraAdventureBackgroundView> view = it->second;
  viewDic_.erase(it);
  if (view) view->Remove();
}

LudraAdventureBackgroundView* LudraAdventureBackgroundManager::GetObjectByName(const std::string& name) const {
  for (const auto& [key, view] : viewDic_) {
    if (key == name) return view.get();
  }
  return nullptr;
}

std::string LudraAdventureBackgroundManager::GetViewName(const Zel_AdventureUniversalData& data) {
  return AdventureGraphicKeyUtility::GetBackgroundKey(StageCells::Int(data.Arg1(), "Arg1"), StageCells::Int(data.Arg2(), "Arg2"));
}

LudraAdventureBackgroundView* LudraAdventureBackgroundManager::GetView(const Zel_AdventureUniversalData& data) {
  std::string name = GetViewName(data);
  if (auto* found = GetObjectByName(name)) return found;
  if (!originalView) return nullptr;
  engine::GameObject* copy = engine::Instantiate(originalView->gameObject(), areaRectTransform.get());
  auto* view = copy->GetComponent<LudraAdventureBackgroundView>();
  view->SetUp(adventureManager, name, areaRectTransform.get());
  view->Hide();
  viewDic_.emplace_back(name, view);
  return view;
}

engine::Steps LudraAdventureBackgroundManager::Load(const Zel_AdventureUniversalData& data) {
  int32_t bg = StageCells::Int(data.Arg1(), "Arg1");
  int32_t situation = StageCells::Int(data.Arg2(), "Arg2");
  auto* view = GetView(data);
  return view ? view->Load(bg, situation) : Done();
}

engine::Steps LudraAdventureBackgroundManager::SetBackGround(const Zel_AdventureUniversalData& data) {
  auto* view = GetView(data);
  return view ? view->ShowAsync() : Done();
}

engine::Steps LudraAdventureBackgroundManager::SetVisibleEnumerator(const Zel_AdventureUniversalData& data, bool isShow) {
  auto* view = GetView(data);
  float time = StageCells::Seconds(data);
  if (!view) return Done();
  if (!isShow) return view->HideEnumerator(time);
  return FadeIn(GetViewName(data), view->ShowEnumerator(time));
}

engine::Steps LudraAdventureBackgroundManager::FadeIn(std::string name, engine::Steps show) {
  engine::Ref<LudraAdventureBackgroundManager> self(this);
  LUDRA_STAGE_RUN(show);
  if (!self) co_return;
  // Only now, with the new background fully opaque, do the others go.
  for (auto it = self->viewDic_.begin(); it != self->viewDic_.end();) {
    if (it->first != name) {
      self->RemoveAt(it);
      it = self->viewDic_.begin();
    } else {
      ++it;
    }
  }
}

void LudraAdventureBackgroundManager::Remove(const Zel_AdventureUniversalData& data) {
  std::string name = GetViewName(data);
  auto it = std::find_if(viewDic_.begin(), viewDic_.end(), [&](const auto& e) { return e.first == name; });
  if (it != viewDic_.end()) RemoveAt(it);
}

}  // namespace Zel::Adventure
