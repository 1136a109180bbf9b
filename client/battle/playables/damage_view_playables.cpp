/*
 * Turns a command result's damage and heals into the numbers that each clip of a track shows.
 * GetPlayableBehaviour runs for one clip at a time: it reads the result from the owner's
 * CinemaDirector, splits each unit's total into one part per clip, and gives the whole plan to the
 * clip's behaviour, whose Init keeps the parts matching the clip's rank by start time. Play then
 * starts the number coroutines on the units, and pause hides the damage numbers if the clip asks
 * for it. The director must hold the result before the playables are built, or the clips have
 * nothing to show.
 */
#include "client/battle/playables/damage_view_playables.h"

#include <algorithm>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/playables/damage_view_table.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
// Null for an empty unit or a presenter of another type; Init drops such entries.
Character3dInGameBasePresenter* DamagePresenterOf(const UnitPtr& unit) {
  return unit ? dynamic_cast<Character3dInGameBasePresenter*>(unit->Character3dInGame().get()) : nullptr;
}
// The counter is shared by all behaviours in the process, so two of them do not hide each other's
// numbers. The first id is 1.
int32_t NextManagementId() {
  static int32_t next = 0;
  return ++next;
}
}  // namespace

Character3dDamageViewPlayableBehaviour::Character3dDamageViewPlayableBehaviour() : _managementId(NextManagementId()) {}

void Character3dDamageViewPlayableBehaviour::Init(const std::vector<CountCharacterDetails>& planned) {
  _damage.clear();
  _heal.clear();
  _alive.clear();
  for (const auto& p : planned) {
    // Part indices start at 0, so a behaviour whose TrackCount is -1 matches nothing and stays
    // empty.
    if (p.TrackCount != TrackCount || !p.DamagedCharacter) continue;
    _alive.emplace(p.DamagedCharacter, p.DamagedCharacter);
    // Adds up, because a unit hit by two effects has two entries for the same clip: 1000 and 300
    // show as a single 1300.
    if (p.IsDamage) _damage[p.DamagedCharacter] += p.DamageCount;
    if (p.IsHeal) _heal[p.DamagedCharacter] += p.HealCount;
  }
}

// The raw pointer serves as a lookup key and is not dereferenced, so it may belong to a destroyed
// unit.
Character3dInGameBasePresenter* Character3dDamageViewPlayableBehaviour::Alive(Character3dInGameBasePresenter* unit) const {
  auto it = _alive.find(unit);
  return it == _alive.end() ? nullptr : it->second.get();
}

void Character3dDamageViewPlayableBehaviour::OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) {
  for (const auto& [key, total] : _damage)
    if (auto* unit = Alive(key)) unit->StartCoroutine(unit->ShowDamageOnlyEnumerator(total, _managementId));
  // Heal numbers carry no management id, so the pause below cannot hide them.
  for (const auto& [key, total] : _heal)
    if (auto* unit = Alive(key)) unit->StartCoroutine(unit->ShowHealCountEnumerator(total, false));
}

void Character3dDamageViewPlayableBehaviour::OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) {
  if (!IsHiddenTextClipEnd) return;
  for (const auto& [key, total] : _damage)
    if (auto* unit = Alive(key)) unit->HideDamageOnly(_managementId);
}

int32_t Character3dDamageViewPlayableTrack::GetTrackStartIndexOrder(const engine::TimelineClip& clip) const {
  std::vector<const engine::TimelineClip*> sorted;
  for (const auto& c : clips()) sorted.push_back(&c);
  // Ranks by start time, as clips may be listed in any order: starts 0.5, 0.3, 0.1 get ranks 2, 1,
  // 0. Equal starts keep their list order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->start < b->start; });
  for (size_t i = 0; i < sorted.size(); ++i)
    if (sorted[i] == &clip) return static_cast<int32_t>(i);
  // Clips are matched by address, so a copy of a listed clip also ends here.
  return -1;
}

engine::ScriptPlayable<Character3dDamageViewPlayableBehaviour> Character3dDamageViewPlayableTrack::GetPlayableBehaviour(
    engine::PlayableGraph graph, engine::GameObject* owner, engine::TimelineClip& timelineClip) {
  auto playable = LudraCinemaDirectorPlayableTrackAssetBase::GetPlayableBehaviour(graph, owner, timelineClip);
  _planned.clear();
  const int32_t tableCount = static_cast<int32_t>(clips().size());
  auto* director = owner ? owner->GetComponent<CinemaDirector>() : nullptr;
  const CommandResultPtr result = director ? director->UnitDirectionData.OneCommandResultData() : nullptr;
  if (result) {
    for (const auto& effect : result->EffectResultList) {
      if (!effect) continue;
      if (!effect->DamageUnitDataList.empty()) {
        // One table serves all damaged units of the effect, so within a clip they vary by the same
        // percentage; heals draw their own table.
        const std::vector<int32_t> table = CreateDamageTable(tableCount);
        for (const UnitDamageData& d : effect->DamageUnitDataList) {
          int64_t total = 0;
          for (const HitDamageData& hit : d.DamageList)
            if (hit.DamageData) total += hit.DamageData->Damage;
          const std::vector<int64_t> parts = SplitDamageCount(total, table);
          for (size_t i = 0; i < parts.size(); ++i) {
            CountCharacterDetails p;
            p.DamagedCharacter = DamagePresenterOf(d.DamagedUnit);
            p.DamageCount = parts[i];
            p.IsDamage = true;
            p.TrackCount = static_cast<int32_t>(i);
            _planned.push_back(p);
          }
        }
      }
      if (!effect->HealUnitDataList.empty()) {
        const std::vector<int32_t> table = CreateDamageTable(tableCount);
        for (const HealData& h : effect->HealUnitDataList) {
          int64_t total = 0;
          for (int64_t v : h.HealList) total += v;
          const std::vector<int64_t> parts = SplitDamageCount(total, table);
          for (size_t i = 0; i < parts.size(); ++i) {
            CountCharacterDetails p;
            p.DamagedCharacter = DamagePresenterOf(h.HealedUnit);
            p.HealCount = parts[i];
            p.IsHeal = true;
            p.TrackCount = static_cast<int32_t>(i);
            _planned.push_back(p);
          }
        }
      }
    }
  }
  if (Character3dDamageViewPlayableBehaviour* b = playable.GetBehaviour()) {
    if (const Character3dDamageViewPlayableClip* clip = GetPlayableClip(owner, timelineClip))
      b->IsHiddenTextClipEnd = clip->IsHiddenTextClipEnd;
    // Must be set before Init, which filters the plan by it.
    b->TrackCount = GetTrackStartIndexOrder(timelineClip);
    b->Init(_planned);
  }
  return playable;
}

void RegisterDamageViewPlayableTypes() {
  engine::TimelineTypes::RegisterTrack<Character3dDamageViewPlayableTrack>("Character3dDamageViewPlayableTrack");
  engine::TimelineTypes::RegisterClip<Character3dDamageViewPlayableClip>("Character3dDamageViewPlayableClip");
}

}  // namespace Ludra
