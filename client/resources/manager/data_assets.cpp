#include <map>

#include "client/resources/manager/assets.h"
#include "engine/anim/animation_clip.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"

namespace Zel::ResourceControl {

namespace {

// Clips parsed from bundles, by asset name, for the asset references of timelines.
std::map<std::string, std::weak_ptr<engine::AnimationClip>>& LoadedClips() {
  static std::map<std::string, std::weak_ptr<engine::AnimationClip>> m;
  return m;
}

const bool kResolver = [] {
  engine::Engine::AddRunResetHook([] { LoadedClips().clear(); });
  engine::PlayableDirector::SetDefaultAssetResolver([](const std::string& name, std::type_index type) -> std::shared_ptr<void> {
    if (type != std::type_index(typeid(engine::AnimationClip))) return nullptr;
    auto it = LoadedClips().find(name);
    return it == LoadedClips().end() ? nullptr : it->second.lock();
  });
  return true;
}();

}  // namespace

DataAsset* MakeDataAsset(const std::string& type, const std::string& name, std::string json) {
  (void)kResolver;
  std::string error;
  DataAsset* d = nullptr;
  if (type == "clip") {
    auto clip = engine::AnimationClip::FromJson(json, &error);
    if (clip) {
      if (clip->name().empty()) clip->SetName(name);
      auto* a = AssetStore::Create<AnimationClip>(name);
      a->clip = clip;
      LoadedClips()[name] = clip;
      d = a;
    }
  } else {
    auto timeline = engine::TimelineAsset::FromJson(json, &error);
    if (timeline) {
      if (timeline->name().empty()) timeline->SetName(name);
      auto* a = AssetStore::Create<PlayableAsset>(name);
      a->timeline = timeline;
      d = a;
    }
  }
  if (!d) {
    engine::Debug::LogError("[AssetBundle] the " + type + " '" + name + "' is malformed: " + error);
    return nullptr;
  }
  d->kind = type;
  d->json = std::move(json);
  return d;
}

}  // namespace Zel::ResourceControl
