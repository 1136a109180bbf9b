#include "client/battle/presentation/install_battle_presentation.h"

#include <memory>
#include <utility>

#include "client/battle/presentation/directions/cinema_director_seam.h"
#include "client/battle/presentation/directions/in_game_timeline_asset_keys.h"
#include "client/battle/presentation/directions/in_game_quest_clear_title.h"
#include "client/battle/presentation/directions/in_game_skill_name.h"
#include "client/battle/presentation/directions/in_game_stage_fail.h"
#include "client/battle/presentation/directions/install_command_result_direction.h"
#include "client/battle/presentation/directions/stage_fail_panel_hud.h"
#include "client/battle/presentation/stage/in_game_back_ground_setter.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/in_game_resource_list_builder.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/director/cinema_director_companions.h"
#include "client/battle/director/cinema_director_playables.h"
#include "client/battle/director/shadow_map.h"
#include "client/battle/playables/camera_playables.h"
#include "client/battle/playables/character_small_playables.h"
#include "client/battle/playables/damage_view_playables.h"
#include "client/battle/playables/effect_playables.h"
#include "client/battle/playables/field_playables.h"
#include "client/battle/playables/layout_playables.h"
#include "client/battle/playables/status_view_playables.h"
#include "client/battle/playables/unit_visibility_playables.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/timeline/sound_tracks.h"
#include "engine/random.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

// The screen's seams with the whole presentation in front of whatever the source installed
// before gives (the HUD's, or the default seams when none was).
struct BattlePresentationSource {
  std::function<InGameSeams()> earlier;
  InGameSeams operator()() const { return MakeRealBattlePresentationSeams(earlier ? earlier() : InGameSeams::Default()); }
};

// The end panels of the seams made last. The screen makes its seams just before its canvas and
// progress parts, so the parts' maker finds its battle's panels here.
std::weak_ptr<StageFailPanelHud>& LastStageFailPanels() {
  static engine::RunResetValue<std::weak_ptr<StageFailPanelHud>> last;
  return *last;
}

// The director's share of the screen: it draws on the screen's canvas, and the end panels go
// under its stage-fail root, the cleared battle's finish banner under its finish root.
void MakeDirectorProgressPart(InGameProgressPresenter&, const InGameProgressInitializeParam& param, const InGameSeams& seams,
                              InGameProgressPart part) {
  if (part != InGameProgressPart::Units) return;
  InGameCanvas* canvas = param.InGameCanvas;
  if (auto panels = LastStageFailPanels().lock(); panels && canvas) {
    panels->PlaceOn(canvas->StageFailUiRoot.get());
    panels->PlaceFinishOn(canvas->FinishUiRoot.get());
    panels->PlaceSkillNameOn(canvas->SkillNameRoot.get());
  }
  auto seam = std::dynamic_pointer_cast<CinemaDirectorSeam>(seams.Director);
  if (!seam) return;
  seam->PlaceOnScreen(nullptr, canvas ? canvas->CanvasRectTransform.get() : nullptr);
  // The last wave's final blow plays over the stage-clear cut-in root.
  if (canvas) seam->CreateLastKillEffect(canvas->StageClearCutInUiRoot.get());
}

}  // namespace

InGameSeams MakeRealBattlePresentationSeams(InGameSeams earlier) {
  InGameSeams seams = std::move(earlier);
  // The directions' own draws (the charge and guard delays) start afresh from the battle's seed,
  // so a battle's directions do not depend on what was drawn before it; the battle's generator
  // is only read.
  engine::Random::InitState(static_cast<uint32_t>(InGameRandomSingleton::Instance()->CurrentSeed()));
  // The director first: the field's unit presenter is initialised with it.
  auto director = CinemaDirectorSeam::Create();
  seams.Director = director;
  seams = MakeBattlePresentationSeams(std::move(seams));
  // The units take their move effects as the director's stage sets them.
  if (auto field = BattlePresentationField::Of(seams); field && field->UnitPresenter())
    field->UnitPresenter()->SetMotionEffectSetting(std::make_shared<StageMotionEffectSetting>(
        [weak = std::weak_ptr<CinemaDirectorSeam>(director)]() -> const MotionEffectSetting* {
          auto seam = weak.lock();
          CinemaDirector* d = seam ? seam->Director() : nullptr;
          return d ? d->GetMotionEffectSetting() : nullptr;
        }));
  // The end panels and the skill name banner in front of the HUD, once the screen's canvas gives
  // them their roots.
  auto panels = std::make_shared<StageFailPanelHud>(seams.Hud);
  seams.Hud = panels;
  LastStageFailPanels() = panels;
  // The direction last: it reaches the HUD through the panels (its skill names) and the field's
  // router.
  seams.DirectionFactory = director->WatchDirectionFactory(MakeCommandResultDirectionFactory(seams));
  return seams;
}

void InstallBattlePresentation() {
  RegisterBattlePresentationField();
  // The directions' panels: a lost battle's game-over and raid escape, a skill's name banner, the
  // clear title of the results and the last kill's effect.
  RegisterInGameStageFailTemplates();
  RegisterInGameSkillNameTemplate();
  RegisterInGameQuestClearTitleTemplate();
  LastKillEffectPresenter::RegisterTemplate();
  // The tracks and clips the battle's direction timelines are written with: without them a
  // downloaded timeline reads with its tracks unknown and plays nothing.
  RegisterDirectionPlayableTypes();
  RegisterCharacterSmallPlayableTypes();
  RegisterEffectPlayableTypes();
  RegisterCameraPlayableTypes();
  RegisterFieldPlayableTypes();
  // The characters' shadow panel, which the director loads unless the stage casts its own shadows.
  RegisterShadowMapTemplate(ResourcePathUtility::Get3dCharacterShadowmapPrefabPath());
  RegisterLayoutPlayableTypes();
  RegisterDamageViewPlayableTypes();
  RegisterStatusViewPlayableTypes();
  RegisterCinemaDirectorPlayableTypes();
  RegisterSoundTimelineTypes();
  InGameProgressPresenter::PartMakers()["BattleDirector"] = MakeDirectorProgressPart;
  // The second download list reads each timeline by its direction tracks, as the directions load it.
  InGameResourceListBuilder::PlayableResourceListSource() = InGameTimelineAssetKeys::GetPlayableResourceList;
  auto& source = InGameScreenPresenter::SeamsSource();
  if (source && source.target<BattlePresentationSource>()) return;
  source = BattlePresentationSource{source};
}

}  // namespace Ludra
