/*
 * Carries out the script rows for backgrounds, stills and pictures by passing each one to a
 * manager of the stage. Every access goes from the story player to its graphic manager and from
 * there to the wanted manager, and a null on the way ends in a StoryScriptError. Background and
 * still commands keep nothing and hand over the whole row when a phase runs. Picture commands
 * parse their cells into members in OnInitialize, so that has to run before either phase uses
 * them.
 */
#include "client/story/stage/ludra_adventure_stage_commands.h"

#include "client/story/script/story_script_error.h"
#include "client/story/stage/ludra_adventure_background_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_picture_manager.h"
#include "client/story/stage/ludra_adventure_still_manager.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"

namespace Zel::Adventure {
namespace {

// Gives a reference rather than a pointer, so the accessors below can chain straight on; a player
// without a stage throws here instead.
LudraAdventureGraphicManager& Graphic(Zel_IAdventureManager* manager) {
  auto* graphic = LudraAdventureGraphicManager::Of(manager);
  if (!graphic) throw StoryScriptError("", "the story player has no stage");
  return *graphic;
}

// Turns a null manager into a script error naming it: a null with "still manager" reports "the
// stage has no still manager".
template <class T>
T& Required(T* manager, const char* what) {
  if (!manager) throw StoryScriptError("", std::string("the stage has no ") + what);
  return *manager;
}

}  // namespace

// Looked up again at each call and not stored, so the stage has to exist when a phase runs, not
// when the command is made.
LudraAdventureBackgroundManager& LudraAdventureCommandBackgroundBase::LudraBackgroundManager() const {
  return Required(Graphic(adventureManager()).LudraBackgroundManager(), "background manager");
}

LudraAdventureStillManager& LudraAdventureCommandStillBase::LudraStillManager() const {
  return Required(Graphic(adventureManager()).StillManager(), "still manager");
}

LudraAdventurePictureManager& LudraAdventureCommandPictureBase::manager() const {
  return Required(Graphic(adventureManager()).PictureManager(), "picture manager");
}

// With `withPosition` false the Position cell is never read, so whatever it holds cannot fail the
// row, and the three coordinates keep their initial 0.
void LudraAdventureCommandPictureBase::ReadPicture(const Zel_AdventureUniversalData& data, bool withPosition) {
  id = StageCells::Int(data.Arg1(), "Arg1");
  index_ = StageCells::Int(data.Arg2(), "Arg2");
  time_ = StageCells::Seconds(data);
  if (withPosition) {
    engine::Vector3 p = StageCells::Vector(data.Position(), "Position");
    position_x = p.x;
    position_y = p.y;
    position_z = p.z;
  }
}

// The shared pointer is taken by value, so the coroutine itself keeps the sequence alive across
// the yielded frame. A reference could dangle once the caller's temporary is gone.
engine::Steps LudraAdventureCommandPictureBase::PlayAndPause(std::shared_ptr<Zel::Common::CoroutineSequence> sequence) {
  sequence->Play();
  co_yield engine::NextFrame{};
}

// ---- backgrounds ---------------------------------------------------------------------------------

void LudraAdventureCommandBackgroundLoad::OnInitialize(const Zel_AdventureUniversalData&) {}
engine::Steps LudraAdventureCommandBackgroundLoad::OnExecutePrev() {
  LUDRA_STAGE_RUN(LudraBackgroundManager().Load(*UniversalData()));
}
engine::Steps LudraAdventureCommandBackgroundLoad::OnExecute() { return engine::Steps::Empty(); }

void LudraAdventureCommandBackgroundVisible::OnInitialize(const Zel_AdventureUniversalData&) {}
engine::Steps LudraAdventureCommandBackgroundVisible::OnExecutePrev() { return engine::Steps::Empty(); }
// The state is in Arg3 here but in Arg2 for stills. Any other text, an empty cell included, passes
// false and so hides.
engine::Steps LudraAdventureCommandBackgroundVisible::OnExecute() {
  LUDRA_STAGE_RUN(LudraBackgroundManager().SetVisibleEnumerator(*UniversalData(), UniversalData()->Arg3() == "on"));
}

void LudraAdventureCommandBackgroundDelete::OnInitialize(const Zel_AdventureUniversalData&) {}
engine::Steps LudraAdventureCommandBackgroundDelete::OnExecutePrev() { return engine::Steps::Empty(); }
// Not a coroutine: the removal is done during the call itself, before the empty steps are
// returned.
engine::Steps LudraAdventureCommandBackgroundDelete::OnExecute() {
  LudraBackgroundManager().Remove(*UniversalData());
  return engine::Steps::Empty();
}

// ---- stills --------------------------------------------------------------------------------------

void LudraAdventureCommandStillLoad::OnInitialize(const Zel_AdventureUniversalData&) {}
engine::Steps LudraAdventureCommandStillLoad::OnExecutePrev() { LUDRA_STAGE_RUN(LudraStillManager().Load(*UniversalData())); }
// Placing waits for the main phase because the still is loaded in the prev phase; the same row
// serves both.
engine::Steps LudraAdventureCommandStillLoad::OnExecute() {
  LudraStillManager().SetPosition(*UniversalData());
  return engine::Steps::Empty();
}

void LudraAdventureCommandStillVisible::OnInitialize(const Zel_AdventureUniversalData&) {}
engine::Steps LudraAdventureCommandStillVisible::OnExecutePrev() { return engine::Steps::Empty(); }
engine::Steps LudraAdventureCommandStillVisible::OnExecute() {
  LUDRA_STAGE_RUN(LudraStillManager().SetVisibleEnumerator(*UniversalData(), UniversalData()->Arg2() == "on"));
}

void LudraAdventureCommandStillDelete::OnInitialize(const Zel_AdventureUniversalData&) {}
engine::Steps LudraAdventureCommandStillDelete::OnExecutePrev() { return engine::Steps::Empty(); }
engine::Steps LudraAdventureCommandStillDelete::OnExecute() {
  LudraStillManager().Remove(*UniversalData());
  return engine::Steps::Empty();
}

// ---- pictures ------------------------------------------------------------------------------------

void LudraAdventureCommandPictureVisible::OnInitialize(const Zel_AdventureUniversalData& data) {
  // The shared cells are read first, then the two that only this command has. The scale defaults
  // of 1 are overwritten here.
  ReadPicture(data, true);
  layerId = StageCells::Int(data.Arg4(), "Arg4");
  engine::Vector3 scale = StageCells::Vector(data.Arg3(), "Arg3");
  scale_x = scale.x;
  scale_y = scale.y;
  scale_z = scale.z;
}
// Uses the numbers stored by OnInitialize; `layerId` matters only for this load and is not passed
// to Show.
engine::Steps LudraAdventureCommandPictureVisible::OnExecutePrev() { LUDRA_STAGE_RUN(manager().Load(id, index_, layerId)); }
// Show is called at once, while its arguments for PlayAndPause are evaluated, so a missing picture
// manager throws from this call and not from a later step. A Time of 2 does not hold the command
// for two seconds: it ends after one frame.
engine::Steps LudraAdventureCommandPictureVisible::OnExecute() {
  return PlayAndPause(manager().Show(id, index_, time_, position_x, position_y, position_z, scale_x, scale_y, scale_z));
}

void LudraAdventureCommandPictureMove::OnInitialize(const Zel_AdventureUniversalData& data) { ReadPicture(data, true); }
// Touches no manager, so a missing picture manager shows up only in the main phase.
engine::Steps LudraAdventureCommandPictureMove::OnExecutePrev() { co_yield engine::NextFrame{}; }
engine::Steps LudraAdventureCommandPictureMove::OnExecute() {
  return PlayAndPause(manager().Move(id, index_, time_, position_x, position_y, position_z));
}

// Hiding needs just id, index and time, hence no position.
void LudraAdventureCommandPictureDelete::OnInitialize(const Zel_AdventureUniversalData& data) { ReadPicture(data, false); }
engine::Steps LudraAdventureCommandPictureDelete::OnExecutePrev() { return engine::Steps::Empty(); }
engine::Steps LudraAdventureCommandPictureDelete::OnExecute() { return PlayAndPause(manager().Hide(id, index_, time_)); }

}  // namespace Zel::Adventure
