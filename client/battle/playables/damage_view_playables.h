#pragma once
// The damage view track: each unit's damage and heal totals of one effect are split across the
// track's clips (damage_view_table.h), and each clip shows its parts when it starts.
#include <cstdint>
#include <map>
#include <vector>

#include "client/timeline/ludra_playable_bases.h"
#include "engine/object.h"
#include "engine/records.h"

namespace Ludra {

class Character3dInGameBasePresenter;

class Character3dDamageViewPlayableBehaviour : public LudraCinemaDirectorPlayableBehaviourBase {
 public:
  struct CountCharacterDetails {
    Character3dInGameBasePresenter* DamagedCharacter = nullptr;
    int64_t DamageCount = 0, HealCount = 0;
    bool IsDamage = false, IsHeal = false;
    int32_t TrackCount = 0;
  };
  Character3dDamageViewPlayableBehaviour();
  int32_t TrackCount = 0;
  bool IsHiddenTextClipEnd = false;
  // The id the clip's numbers are shown and hidden under (one per behaviour).
  int32_t ManagementId() const { return _managementId; }
  void Init(const std::vector<CountCharacterDetails>& planned);
  const std::map<Character3dInGameBasePresenter*, int64_t>& DamageMap() const { return _damage; }
  const std::map<Character3dInGameBasePresenter*, int64_t>& HealMap() const { return _heal; }

 protected:
  void OnBaseBehaviourPlay(engine::Playable, const engine::FrameData&) override;
  void OnBaseBehaviourPause(engine::Playable, const engine::FrameData&) override;

 private:
  // The unit behind a key while it exists (the clip may end after its unit was destroyed).
  Character3dInGameBasePresenter* Alive(Character3dInGameBasePresenter* unit) const;
  int32_t _managementId = 0;
  std::map<Character3dInGameBasePresenter*, int64_t> _damage, _heal;
  std::map<Character3dInGameBasePresenter*, engine::Ref<Character3dInGameBasePresenter>> _alive;
};
struct Character3dDamageViewPlayableClip : LudraPlayableClipBase<Character3dDamageViewPlayableBehaviour> {
  bool IsHiddenTextClipEnd = false;
  ENGINE_RECORD(Character3dDamageViewPlayableClip, IsHiddenTextClipEnd)
};
class Character3dDamageViewPlayableTrack
    : public LudraCinemaDirectorPlayableTrackAssetBase<Character3dDamageViewPlayableClip,
                                                       Character3dDamageViewPlayableBehaviour> {
 public:
  using CountCharacterDetails = Character3dDamageViewPlayableBehaviour::CountCharacterDetails;
  engine::ScriptPlayable<Character3dDamageViewPlayableBehaviour> GetPlayableBehaviour(engine::PlayableGraph graph,
                                                                                      engine::GameObject* owner,
                                                                                      engine::TimelineClip& clip) override;
  int32_t GetTrackStartIndexOrder(const engine::TimelineClip& clip) const;
  const std::vector<CountCharacterDetails>& Planned() const { return _planned; }

 private:
  std::vector<CountCharacterDetails> _planned;
};

void RegisterDamageViewPlayableTypes();

}  // namespace Ludra
