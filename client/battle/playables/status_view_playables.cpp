/*
 * Ties each clip on the track to one status effect of the command result and starts the matching
 * unit animations when the clip plays. The choice is made in GetPlayableBehaviour, which reads the
 * result from the director and stores the effect in the behaviour, so the result must be set on
 * the director before that call. OnBaseBehaviourPlay then works from the stored effect alone,
 * writing shown flags back into the result's own entries.
 */
#include "client/battle/playables/status_view_playables.h"

#include <algorithm>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
using EPT = SkillEnum::EffectParamType;
// An effect without an option or effect parameter is no status effect. GetSkillStatusEffect relies
// on this when its sort reads Option.
bool IsStatusEffect(const InGameOneEffectResultData& e) {
  if (!e.Option || !e.Option->EffectParameter()) return false;
  switch (e.Option->EffectParameter()->EffectParamType()) {
    case EPT::Buff:
    case EPT::Debuff:
    case EPT::Advantage:
    case EPT::Abnormal:
    case EPT::Dispel: return true;
    default: return false;
  }
}
// Null for a null unit and for a 3D character that is not a Character3dInGameBasePresenter, so
// callers must test the result.
Character3dInGameBasePresenter* PresenterOf(const UnitPtr& unit) {
  return unit ? dynamic_cast<Character3dInGameBasePresenter*>(unit->Character3dInGame().get()) : nullptr;
}
}  // namespace

// The clip is found by address, so a copy of a track clip gives -1. Clips starting at 1.3, 0.1 and
// 0.7 get indexes 2, 0 and 1.
int32_t Character3dStatusViewPlayableTrack::GetClipIndex(const engine::TimelineClip& clip) const {
  std::vector<const engine::TimelineClip*> sorted;
  for (const auto& c : clips()) sorted.push_back(&c);
  // Sorting pointers leaves the track's own clip order untouched, and the stable sort keeps that
  // order for equal starts.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->start < b->start; });
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i] == &clip) return static_cast<int32_t>(i);
  return -1;
}

EffectPtr Character3dStatusViewPlayableTrack::GetSkillStatusEffect(const InGameOneCommandResultData* result, int32_t index) {
  if (!result || index < 0) return nullptr;
  std::vector<EffectPtr> statuses;
  for (const auto& e : result->EffectResultList)
    if (e && IsStatusEffect(*e)) statuses.push_back(e);
  // Manage ids 12, 5, 12 become 5, first 12, second 12.
  std::stable_sort(statuses.begin(), statuses.end(),
                   [](const EffectPtr& a, const EffectPtr& b) { return a->Option->ManageId() < b->Option->ManageId(); });
  // A clip beyond the last status effect gets null: with two effects, index 2 shows nothing.
  return index < static_cast<int32_t>(statuses.size()) ? statuses[index] : nullptr;
}

engine::ScriptPlayable<Character3dStatusViewPlayableBehaviour> Character3dStatusViewPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  Character3dStatusViewPlayableBehaviour* b = playable.GetBehaviour();
  if (!b) return playable;
  if (const Character3dStatusViewPlayableClip* clip = GetPlayableClip(owner, timelineClip)) {
    b->StatusType = clip->StatusType;
    b->BuffType = clip->BuffType;
    b->DebuffType = clip->DebuffType;
    b->AdvantageType = clip->AdvantageType;
    b->AbnormalType = clip->AbnormalType;
    b->DispelType = clip->DispelType;
  }
  _cinemaDirector = owner ? owner->GetComponent<Ludra::CinemaDirector>() : nullptr;
  b->CinemaDirector = _cinemaDirector;
  // Without a director the effect stays null, and playing the clip does nothing.
  if (!_cinemaDirector) return playable;
  b->SkillStatusResultEffect =
      GetSkillStatusEffect(_cinemaDirector->UnitDirectionData.OneCommandResultData().get(), GetClipIndex(timelineClip));
  b->IsOverdriveDirect = _cinemaDirector->IsOverdriveDirect();
  return playable;
}

void Character3dStatusViewPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  InGameOneEffectResultData* effect = SkillStatusResultEffect.get();
  if (!effect) return;
  for (AddedStatusData& status : effect->StatusList) {
    // Skipped entries keep their shown flag as it was.
    if (status.IsAvoided || status.IsNoEffect || !status.IsHit()) continue;
    // Set before the presenter lookup, so a status whose unit has no presenter is marked too. In
    // overdrive the flag is written as false, though the animation still starts.
    status.IsShowedInTimeline = !IsOverdriveDirect;
    Character3dInGameBasePresenter* unit = PresenterOf(status.Target);
    if (!unit) continue;
    const UnitStatusData& s = *status.UnitStatusData;
    switch (s.UnitStatus) {
      case UnitStatusType::Buff: unit->StartCoroutine(unit->AddBuffStateDirectionEnumerator(s.ToBuff(), &status, true)); break;
      case UnitStatusType::Debuff:
        unit->StartCoroutine(unit->AddDeBuffStateDirectionEnumerator(s.ToDebuff(), &status, true));
        break;
      case UnitStatusType::Advantage:
        unit->StartCoroutine(unit->AddAdvantageStateDirectionEnumerator(s.ToAdvantage(), &status));
        break;
      case UnitStatusType::Abnormal:
        unit->StartCoroutine(unit->AddAbnormalityStateDirectionEnumerator(s.ToAbnormal(), &status));
        break;
      default: break;
    }
  }
  // Runs after the status loop without waiting for the coroutines started there.
  for (DispelData& dispel : effect->DispelList) {
    if (dispel.IsAvoided || !dispel.IsHit()) continue;
    dispel.IsShowedInTimeline = !IsOverdriveDirect;
    if (Character3dInGameBasePresenter* unit = PresenterOf(dispel.Target))
      unit->StartCoroutine(unit->DispelEnumerator(dispel.DispelType, &dispel));
  }
}

void RegisterStatusViewPlayableTypes() {
  engine::TimelineTypes::RegisterTrack<Character3dStatusViewPlayableTrack>("Character3dStatusViewPlayableTrack");
  engine::TimelineTypes::RegisterClip<Character3dStatusViewPlayableClip>("Character3dStatusViewPlayableClip");
}

}  // namespace Ludra
