#pragma once
// The units' furniture as tests see it: every piece is a plain object under its parent that
// records each call and ends every step sequence at once. Linking this library makes it the
// default furniture behind the HUD's and the effects' factories (DefaultUnitFurnitureFactoryHook());
// the game never links it.
#include <memory>
#include <string>

#include "client/battle/presentation/units/unit_furniture.h"
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

// The stand-in: objects named "<Kind>(<owner>)" that record "<Kind>(<owner>).<Operation>(...)"
// and remember whether they are faded in.
class RecordingUnitFurnitureFactory : public IUnitFurnitureFactory {
 public:
  explicit RecordingUnitFurnitureFactory(std::shared_ptr<SeamRecorder> recorder) : r_(std::move(recorder)) {}
  std::shared_ptr<IInGameHpSpGauge> CreateHpSpGauge(engine::Transform* parent, const std::string& owner,
                                                    bool worldRaidBoss) override;
  std::shared_ptr<IUnitStatusIconGroup> CreateStatusIconGroup(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IInGameTargetCursor> CreateTargetCursor(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IUnitEffectText> CreateUnitEffectText(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IInGameCommandTargetArrow> CreateCommandTargetArrow(engine::Transform* parent,
                                                                      const std::string& owner) override;
  std::shared_ptr<ICountSkillUiGroup> CreateCountSkillGroup(engine::Transform* parent, const std::string& owner) override;
  std::shared_ptr<IUnitBarrierEffect> CreateBarrierEffect(engine::Transform* parent, const std::string& owner) override;
  const std::shared_ptr<SeamRecorder>& Recorder() const { return r_; }

 private:
  std::shared_ptr<SeamRecorder> r_;
};

// What a recorded piece remembers, for tests.
struct RecordedFurnitureState {
  bool Shown = true;
  std::string CommandText;
  bool CommandTextEnabled = true;
  int32_t StatusCount = 0;
};
// The state of a piece made by the recording factory (none for any other piece).
const RecordedFurnitureState* RecordedStateOf(const IUnitFurniture* piece);

}  // namespace Ludra
