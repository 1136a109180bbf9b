/*
 * Gives timeline clips their filtered call-backs and ties character tracks to battle units. The
 * director behaviours share one first-frame flag between play, pause and destroy, which decides
 * whether a hook runs. For a character track, the parent group's name gives the side, and the
 * binder found on the owner or above it turns name and side into a unit. A separate clip type
 * calls scene actions at its start and end, and the registration at the bottom makes it known to
 * the timeline system.
 */
#include "client/timeline/ludra_playable_bases.h"

#include <cctype>
#include <charconv>
#include <regex>

#include "client/core/log/debug_log.h"
#include "engine/application.h"
#include "engine/game_object.h"

namespace Ludra {
using Zel::Common::DebugLog;

void LogPlayableClipTypeError(const engine::TrackAsset& track, const engine::TimelineClip& clip) {
  DebugLog::LogError("clip asset " + clip.assetType + " does not fit track " + track.name());
}

namespace {
bool GraphPlaying(engine::Playable playable) { return playable.GetGraph().IsPlaying(); }
}  // namespace

void LudraCinemaDirectorPlayableBehaviourBase::OnPlayableDestroy(engine::Playable playable) {
  // Cleared before the hook, so an override that reads the flag here already sees false.
  _isFirstFrameHappened = false;
  OnBasePlayableDestroy(playable);
}
void LudraCinemaDirectorPlayableBehaviourBase::OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) {
  // A scrub in a paused graph or a second start of one behaviour must not act again.
  if (!GraphPlaying(playable) || _isFirstFrameHappened) return;
  // The flag is set only after this hook, so an override can still see that it is in its first
  // start. A pause does not clear it; only destroying the playable does.
  OnBaseBehaviourPlay(playable, info);
  _isFirstFrameHappened = true;
}
void LudraCinemaDirectorPlayableBehaviourBase::OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) {
  // Only a clip that was left: started, advanced, and now out of the mix.
  if (_isFirstFrameHappened && playable.GetTime() != 0 && info.weight == 0) OnBaseBehaviourPause(playable, info);
}
void LudraCinemaDirectorPlayableBehaviourBase::ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                                                            engine::Object* playerData) {
  if (GraphPlaying(playable)) OnBaseProcessFrame(playable, info, playerData);
}

// Order matters only if one prefix begins another; a longer prefix would then have to stand before
// the shorter one.
const UnitTrackNameTable::Entry UnitTrackNameTable::TrackNameDic[4] = {
    {"Player", Presentation::UnitSideType::Player},
    {"Enemy", Presentation::UnitSideType::Enemy},
    {"Ally", Presentation::UnitSideType::Player},
    {"Rival", Presentation::UnitSideType::Enemy},
};
Presentation::UnitSideType UnitTrackNameTable::SideOf(const std::string& groupName) {
  for (const auto& e : TrackNameDic)
    if (groupName.rfind(e.prefix, 0) == 0) return e.side;
  return Presentation::UnitSideType::None;
}

const std::regex& PlayableTrackNameParser::BonusedAttackTrackNameRegex() {
  static const std::regex bonused("_Bonus[0-9]*");
  return bonused;
}

const std::regex& PlayableTrackNameParser::NumberSampleRegex() {
  static const std::regex notNumber("[^0-9]+");
  return notNumber;
}

// The bonus marker must go first, because its digits would otherwise join the unit number:
// "Player2_Bonus1" becomes "Player2", then "2", then index 1, where "21" would have given 20. A
// unit number of 0 gives -1, just like a name without a number.
int32_t PlayableTrackNameParser::GetOperationUnitTargetIndex(const std::string& trackName) {
  std::string rest = trackName;
  if (std::regex_search(rest, BonusedAttackTrackNameRegex())) rest = std::regex_replace(rest, BonusedAttackTrackNameRegex(), "");
  rest = std::regex_replace(rest, NumberSampleRegex(), "");
  if (rest.empty()) return -1;
  int32_t n = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  // Only digits are left by now, so this catches overflow: 2147483648 does not fit and gives -1
  // without an exception.
  if (ec != std::errc() || end != rest.data() + rest.size()) return -1;
  return n - 1;
}

namespace {
// A binder on the owner itself wins over one further up.
ICharacter3dTrackBinder* LudraPlayableBasesBinderOf(engine::GameObject* owner) {
  if (!owner) return nullptr;
  auto* d = owner->GetComponent<ICharacter3dTrackBinder>();
  return d ? d : owner->GetComponentInParent<ICharacter3dTrackBinder>();
}
// A track without a parent gives an empty name, which matches no side and so ends in the logged
// error when a unit is bound.
std::string LudraPlayableBasesGroupOf(const engine::TrackAsset& track) {
  return track.parent() ? track.parent()->name() : std::string();
}
}  // namespace

// The side comes from the caller, so the group name is neither checked nor logged here.
int32_t Character3dTrackUnitIndex(const engine::TrackAsset& track, engine::GameObject* owner, Presentation::UnitSideType side) {
  const ICharacter3dTrackBinder* d = LudraPlayableBasesBinderOf(owner);
  return d ? d->GetTrackUnitIndex(LudraPlayableBasesGroupOf(track), side) : -1;
}

ICharacter3dDirectionUnit* BindCharacter3dTrack(const engine::TrackAsset& track, engine::GameObject* owner,
                                                ICharacter3dTrackBinder** director) {
  ICharacter3dTrackBinder* d = LudraPlayableBasesBinderOf(owner);
  // Written before any early return, so the caller's pointer is set, possibly to null, even when
  // no unit is bound.
  if (director) *director = d;
  if (!d) return nullptr;  // not a direction's timeline
  const std::string group = LudraPlayableBasesGroupOf(track);
  auto side = Presentation::UnitSideType::None;
  // Dynamic groups skip the side table and reach the binder with side None. The word may stand
  // anywhere in the name, unlike a side prefix.
  if (group.find("DynamicUnit") == std::string::npos) {
    side = UnitTrackNameTable::SideOf(group);
    if (side == Presentation::UnitSideType::None) {
      DebugLog::LogError(kInvalidUnitTrackMessage);
      return nullptr;
    }
  }
  auto* unit = d->BindTrackUnit(group, side);
  // A unit that takes no part is returned as none, which keeps the character behaviours silent, as
  // they test their unit before each hook. This is asked once, when the playable is made.
  return unit && unit->IsPlayDirection() ? unit : nullptr;
}

void ActiveActionTimelinePlayableBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
  if (engine::Application::isEditor()) return;
  _isStart = true;
  if (auto* d = DataComponent.get(); d && d->OnStart) d->OnStart();
}
void ActiveActionTimelinePlayableBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
  // A pause that comes before any start must not call the end action.
  if (engine::Application::isEditor() || !_isStart) return;
  if (auto* d = DataComponent.get(); d && d->OnEnd) d->OnEnd();
}
engine::Playable ActiveActionTimelinePlayableAsset::CreatePlayable(engine::PlayableGraph graph, engine::GameObject*) {
  auto playable = engine::ScriptPlayable<ActiveActionTimelinePlayableBehaviour>::Create(graph);
  // The reference is resolved through this graph's resolver and stored in the behaviour, so the
  // shared asset holds no scene object.
  if (auto* b = playable.GetBehaviour())
    b->DataComponent = engine::Ref<ActiveActionTimelinePlayableAssetData>(DataComponent.Resolve(graph.GetResolver()));
  return playable;
}

void RegisterTimelineBaseTypes() {
  // The plain track a document puts general clips on (the activation-action clip among them).
  engine::TimelineTypes::RegisterTrack<engine::TrackAsset>("PlayableTrack");
  engine::TimelineTypes::RegisterClip<ActiveActionTimelinePlayableAsset>("ActiveActionTimelinePlayableAsset");
}

}  // namespace Ludra
