/*
 * Shows, fades and removes background views, and reports each change to the story observer. The
 * manager turns a row into a view name, gets or creates the view, and wraps the view's fade steps
 * in its own, which report and clean up once the fade has run. These steps outlive the call that
 * made them, so they hold names by value and check references again after waiting.
 */
#include "client/story/stage/ludra_adventure_background_manager.h"

#include <memory>

#include "client/resources/paths/resource_path_utility.h"
#include "client/story/player/story_observer.h"
#include "client/story/stage/adventure_graphic_key_utility.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryStageChange;
using Ludra::StoryStageKind;

void See(const std::string& name, StoryStageChange change) { Ludra::StorySee::Stage(StoryStageKind::Background, name, change); }
}  // namespace

// ---- view ----------------------------------------------------------------------------------------

engine::Steps LudraAdventureBackgroundView::Load(const Zel_AdventureUniversalData& data) {
  return Load(StageCells::Int(data.Arg1(), "Arg1"), StageCells::Int(data.Arg2(), "Arg2"));
}

engine::Steps LudraAdventureBackgroundView::Load(int32_t backgroundId, int32_t situationId) {
  // The flag is shared because the load callback and the waiting steps can each outlive this call.
  // The load itself starts here, not when the returned steps are first run.
  auto reported = std::make_shared<bool>(false);
  std::string key = Ludra::ResourcePathUtility::GetAdvBackgroundImagePath(backgroundId, situationId);
  if (imageCustom) {
    imageCustom->SetSpriteName(StageCells::AssetNameOf(key));
    imageCustom->LoadAsset(key, StageCells::AssetNameOf(key), "", [reported](bool) { *reported = true; });
  } else {
    *reported = true;
  }
  // The values are passed as parameters, not captured, because the lambda object is gone once this
  // statement ends while the parameters live on in the coroutine. The wait also ends when the view
  // goes away before the load reports.
  return [](std::shared_ptr<bool> reported, engine::Ref<LudraAdventureBackgroundView> self) -> engine::Steps {
    while (!*reported && self) co_yield engine::NextFrame{};
  }(reported, engine::Ref<LudraAdventureBackgroundView>(this));
}

engine::Steps LudraAdventureBackgroundView::ShowEnumerator(float time) {
  gameObject()->SetActive(true);
  if (!imageCustom) return engine::Steps::Empty();
  return StageFades::WaitTween(StageFades::GraphicAlpha(imageCustom.get(), 0, 1, time));
}

engine::Steps LudraAdventureBackgroundView::HideEnumerator(float time) {
  if (!imageCustom) return engine::Steps::Empty();
  return [](engine::Ref<LudraAdventureBackgroundView> self, engine::tween::Tween fade) -> engine::Steps {
    LUDRA_STAGE_RUN(StageFades::WaitTween(fade));
    // The view may have been removed during the fade, so it is checked before being deactivated.
    if (self) self->gameObject()->SetActive(false);
  }(engine::Ref<LudraAdventureBackgroundView>(this), StageFades::GraphicAlpha(imageCustom.get(), 1, 0, time));
}

// ---- manager -------------------------------------------------------------------------------------

std::string LudraAdventureBackgroundManager::GetViewName(const Zel_AdventureUniversalData& data) {
  return AdventureGraphicKeyUtility::GetBackgroundKey(StageCells::Int(data.Arg1(), "Arg1"), StageCells::Int(data.Arg2(), "Arg2"));
}

Zel_AdventureBackgroundViewBase* LudraAdventureBackgroundManager::GetView(const Zel_AdventureUniversalData& data) {
  return GetOrCreate(GetViewName(data));
}

LudraAdventureBackgroundView* LudraAdventureBackgroundManager::GetLudraView(const Zel_AdventureUniversalData& data) {
  return dynamic_cast<LudraAdventureBackgroundView*>(GetView(data));
}

LudraAdventureBackgroundView* LudraAdventureBackgroundManager::FindView(const std::string& name) const {
  return dynamic_cast<LudraAdventureBackgroundView*>(Find(name));
}

engine::Steps LudraAdventureBackgroundManager::Load(const Zel_AdventureUniversalData& data) {
  auto* view = GetLudraView(data);
  return view ? view->Load(data) : engine::Steps::Empty();
}

engine::Steps LudraAdventureBackgroundManager::SetBackGround(const Zel_AdventureUniversalData& data) {
  auto* view = GetView(data);
  if (!view) return engine::Steps::Empty();
  // In is reported as soon as the show is requested, without waiting for the returned steps. Other
  // backgrounds stay registered, unlike after a fade-in.
  auto show = view->ShowAsync();
  See(GetViewName(data), StoryStageChange::In);
  return show;
}

engine::Steps LudraAdventureBackgroundManager::SetVisibleEnumerator(const Zel_AdventureUniversalData& data, bool isShow) {
  auto* view = GetLudraView(data);
  float time = StageCells::Seconds(data);
  if (!view) return engine::Steps::Empty();
  // Name and steps are handed over by value, so the fade no longer needs the row.
  if (!isShow) return FadeOut(GetViewName(data), view->HideEnumerator(time));
  return FadeIn(GetViewName(data), view->ShowEnumerator(time));
}

engine::Steps LudraAdventureBackgroundManager::FadeIn(std::string name, engine::Steps show) {
  engine::Ref<LudraAdventureBackgroundManager> self(this);
  LUDRA_STAGE_RUN(show);
  // The manager can be destroyed while the fade runs; past that point no member may be touched,
  // and nothing is reported.
  if (!self) co_return;
  See(name, StoryStageChange::In);
  // Only now, with the new background fully opaque, do the others go.
  std::vector<std::string> others;
  // Names are copied out first because RemoveNamed erases from viewDic, which would invalidate the
  // iterator of this loop.
  for (const auto& [key, view] : self->viewDic) {
    if (key != name) others.push_back(key);
  }
  for (const auto& key : others) self->RemoveNamed(key);
}

engine::Steps LudraAdventureBackgroundManager::FadeOut(std::string name, engine::Steps hide) {
  LUDRA_STAGE_RUN(hide);
  // No check of the manager is needed here, since only the coroutine's own name and a free
  // function are used.
  See(name, StoryStageChange::Out);
}

void LudraAdventureBackgroundManager::RemoveNamed(const std::string& name) {
  auto it = viewDic.find(name);
  if (it == viewDic.end()) return;
  // The reference is taken before the erase, so the entry is already unregistered when the view's
  // Remove runs. The name is read again afterwards, so callers must not pass a reference to the
  // map's own key. An entry whose view is already gone is still erased and reported.
  engine::Ref<Zel_AdventureBackgroundViewBase> view = it->second;
  viewDic.erase(it);
  if (view) view->Remove();
  See(name, StoryStageChange::Gone);
}

void LudraAdventureBackgroundManager::Remove(const Zel_AdventureUniversalData& data) { RemoveNamed(GetViewName(data)); }

}  // namespace Zel::Adventure
