/*
 * Places stills in the story's slot views, fades them, and reports fades and removals to StorySee.
 * The manager picks the view by slot and notes in `_viewDic` which still it holds; the view
 * handles the image and its alpha. SetUp has to come first, since it gives each view its key and
 * area. Load registers a still but leaves it hidden, so SetVisibleEnumerator must follow. Rows are
 * read during these calls, so a bad cell throws there and not in a later step.
 */
#include "client/story/stage/ludra_adventure_still_manager.h"

#include <algorithm>
#include <memory>

#include "client/resources/paths/resource_path_utility.h"
#include "client/story/player/story_observer.h"
#include "client/story/script/story_script_error.h"
#include "client/story/stage/adventure_graphic_key_utility.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "client/story/stage/stage_positions.h"
#include "engine/game_object.h"

namespace Zel::Adventure {
namespace {
engine::Steps Done() { co_return; }
void See(const std::string& key, Ludra::StoryStageChange change) {
  Ludra::StorySee::Stage(Ludra::StoryStageKind::Still, key, change);
}
}  // namespace

// ---- view ----------------------------------------------------------------------------------------

float LudraAdventureStillView::Alpha() const { return _imageCustom ? _imageCustom->color().a : 0.0f; }

engine::Steps LudraAdventureStillView::Load(const Zel_AdventureUniversalData& data) {
  return Load(StageCells::Int(data.Arg2(), "Arg2"));
}

// The flag is shared with the image's callback, so a report that arrives after the routine was
// dropped still has a live bool to write to. The callback ignores its argument: whatever the load
// reports ends the wait. Without an image no frame is spent.
engine::Steps LudraAdventureStillView::Load(int32_t stillId) {
  std::string key = Ludra::ResourcePathUtility::GetAdvStillImagePath(stillId);
  auto reported = std::make_shared<bool>(false);
  if (_imageCustom) {
    _imageCustom->SetSpriteName(StageCells::AssetNameOf(key));
    _imageCustom->LoadAsset(key, StageCells::AssetNameOf(key), "", [reported](bool) { *reported = true; });
  } else {
    *reported = true;
  }
  Hide();
  // Both values are parameters because a coroutine copies those into its frame, while captures
  // would die with this temporary lambda. `self` ends the wait if the view goes before the report.
  return [](std::shared_ptr<bool> reported, engine::Ref<LudraAdventureStillView> self) -> engine::Steps {
    while (!*reported && self) co_yield engine::NextFrame{};
  }(reported, engine::Ref<LudraAdventureStillView>(this));
}

// The tween is made during this call; the returned routine only waits for it.
engine::Steps LudraAdventureStillView::Fade(float from, float to, float time) {
  if (!_imageCustom) return Done();
  // A fade without time is its end value at once, without waiting a frame.
  if (time <= 0) {
    engine::Color c = _imageCustom->color();
    c.a = to;
    _imageCustom->SetColor(c);
    return Done();
  }
  return StageFades::WaitTween(StageFades::GraphicAlpha(_imageCustom.get(), from, to, time));
}

engine::Steps LudraAdventureStillView::ShowEnumerator(float time) { return Fade(0, 1, time); }
engine::Steps LudraAdventureStillView::HideEnumerator(float time) { return Fade(1, 0, time); }

void LudraAdventureStillView::Show() {
  if (_imageCustom && _imageCustom->color().a != 1) {
    engine::Color c = _imageCustom->color();
    c.a = 1;
    _imageCustom->SetColor(c);
  }
}

void LudraAdventureStillView::Hide() {
  if (_imageCustom && _imageCustom->color().a != 0) {
    engine::Color c = _imageCustom->color();
    c.a = 0;
    _imageCustom->SetColor(c);
  }
}

void LudraAdventureStillView::Remove() { engine::Object::DestroyImmediate(gameObject()); }

// ---- manager -------------------------------------------------------------------------------------

void LudraAdventureStillManager::SetUp(Zel_IAdventureManager* manager) {
  AdventureManager = manager;
  Initialize();
}

// Drops the entries without reporting the stills as gone. A null slot is skipped but still counts,
// so later views keep the key of their own index.
void LudraAdventureStillManager::Initialize() {
  _viewDic.clear();
  for (size_t i = 0; i < _originalViews.size(); ++i) {
    auto& view = _originalViews[i];
    if (!view) continue;
    view->SetUp(AdventureManager, AdventureGraphicKeyUtility::GetStillKey(static_cast<int32_t>(i)), _areaRectTransform.get());
    view->Hide();
  }
}

LudraAdventureStillView* LudraAdventureStillManager::GetObjectByName(const std::string& name) const {
  for (const auto& [key, view] : _viewDic) {
    if (key.starts_with(name)) return view.get();
  }
  return nullptr;
}

// With three filled slots, "2" gives the last view, while "3" and "-1" throw. The bounds are
// tested before the null check indexes the vector.
LudraAdventureStillView* LudraAdventureStillManager::GetView(const Zel_AdventureUniversalData& data) const {
  int32_t slot = StageCells::Int(data.Arg1(), "Arg1");
  if (slot < 0 || static_cast<size_t>(slot) >= _originalViews.size() || !_originalViews[slot]) {
    throw StoryScriptError("Arg1", "no still slot " + std::to_string(slot));
  }
  return _originalViews[slot].get();
}

void LudraAdventureStillManager::RemoveViewDic(const Zel_AdventureUniversalData& data) {
  std::string slotKey = AdventureGraphicKeyUtility::GetStillKey(StageCells::Int(data.Arg1(), "Arg1"));
  auto it = std::find_if(_viewDic.begin(), _viewDic.end(), [&](const auto& e) { return e.first.starts_with(slotKey); });
  if (it == _viewDic.end()) return;
  if (it->second) it->second->Hide();
  // Copied because the erase destroys the entry, and the report still needs its key.
  std::string key = it->first;
  _viewDic.erase(it);
  See(key, Ludra::StoryStageChange::Gone);
}

// Every cell is read before the old still is removed, so a row that throws leaves the slot
// unchanged. Loading the same still again also reports it gone and moves its entry to the end.
void LudraAdventureStillManager::AddViewDic(const Zel_AdventureUniversalData& data) {
  LudraAdventureStillView* view = GetView(data);
  int32_t slot = StageCells::Int(data.Arg1(), "Arg1");
  int32_t stillId = StageCells::Int(data.Arg2(), "Arg2");
  RemoveViewDic(data);
  _viewDic.emplace_back(AdventureGraphicKeyUtility::GetStillKey(slot, stillId), view);
}

engine::Steps LudraAdventureStillManager::Load(const Zel_AdventureUniversalData& data) {
  int32_t stillId = StageCells::Int(data.Arg2(), "Arg2");
  AddViewDic(data);
  return GetView(data)->Load(stillId);
}

void LudraAdventureStillManager::SetPosition(const Zel_AdventureUniversalData& data) {
  LudraAdventureStillView* view = GetView(data);
  engine::Vector3 p = StagePosition(AdventureManager, view->AreaRectTransform(), data.Position());
  view->SetPosition(data, {p.x, p.y});
}

engine::Steps LudraAdventureStillManager::SetVisibleEnumerator(const Zel_AdventureUniversalData& data, bool isShow) {
  LudraAdventureStillView* view = GetView(data);
  float time = StageCells::Seconds(data);
  std::string key = AdventureGraphicKeyUtility::GetStillKey(StageCells::Int(data.Arg1(), "Arg1"));
  // Looks up the full key so the report names the still and not just its slot. An empty slot keeps
  // the bare slot key, and its view fades all the same.
  for (const auto& [registered, registeredView] : _viewDic) {
    if (registered.starts_with(key)) {
      key = registered;
      break;
    }
  }
  return Fade(key, isShow ? view->ShowEnumerator(time) : view->HideEnumerator(time), isShow);
}

// `key` is taken by value because the coroutine outlives the call. The report follows the last
// step of the fade, so a routine dropped half way reports nothing.
engine::Steps LudraAdventureStillManager::Fade(std::string key, engine::Steps fade, bool isShow) {
  LUDRA_STAGE_RUN(fade);
  See(key, isShow ? Ludra::StoryStageChange::In : Ludra::StoryStageChange::Out);
}

void LudraAdventureStillManager::Remove(const Zel_AdventureUniversalData& data) { RemoveViewDic(data); }

}  // namespace Zel::Adventure
