#pragma once
// The script commands of backgrounds, stills and pictures: thin commands that read their row
// and call one stage manager of the story player's graphic manager; the timing lives there.
//
//   BackgroundLoad (SystemWait)  prev: Load(row)                 main: nothing
//   BackGroundVisible (Keep)     main: SetVisibleEnumerator(row, Arg3 == "on")
//   BackgroundDelete (Keep)      main: Remove(row)
//   StillLoad (SystemWait)       prev: Load(row)                 main: SetPosition(row)
//   StillVisible (Keep)          main: SetVisibleEnumerator(row, Arg2 == "on")
//   StillDelete (Keep)           main: Remove(row)
//   PictureVisible (SystemWait)  prev: Load(id, index, layer)    main: starts Show, ends a frame later
//   PictureMove (SystemWait)     prev: one frame                 main: starts Move, ends a frame later
//   PictureDelete (SystemWait)   main: starts Hide, ends a frame later
//
// "on" is compared exactly (case matters). Loads run in the prev phase, so a block's images are
// all loaded before any of its commands shows one. A picture row's numbers are read with the row
// (a bad one makes no command); a missing stage manager is a script error of the phase.
#include <cstdint>
#include <memory>
#include <string>

#include "client/core/app/coroutine_sequence.h"
#include "client/story/framework/zel_adventure_command.h"
#include "engine/math.h"

namespace Zel::Adventure {

class LudraAdventureBackgroundManager;
class LudraAdventureStillManager;
class LudraAdventurePictureManager;

// One command class per keyword: its keyword, class name and type are its own.
template <class Self, class Base>
class LudraStageCommand : public Base {
 public:
  std::string CommandName() const override { return std::string(Self::Keyword); }
  Zel_AdventureCommandType CommandType() const override { return Self::Type; }
  std::string ClassName() const override { return std::string(Self::Class); }

 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Self>(); }
};

class LudraAdventureCommandBackgroundBase : public Zel_AdventureCommand {
 protected:
  LudraAdventureBackgroundManager& LudraBackgroundManager() const;
};

class LudraAdventureCommandStillBase : public Zel_AdventureCommand {
 protected:
  LudraAdventureStillManager& LudraStillManager() const;
};

class LudraAdventureCommandPictureBase : public Zel_AdventureCommand {
 protected:
  LudraAdventurePictureManager& manager() const;
  // id (Arg1), index_ (Arg2) and time_ (Time); `withPosition` also the Position x,y,z.
  void ReadPicture(const Zel_AdventureUniversalData& data, bool withPosition);
  // Plays `sequence` (the manager's Show, Move or Hide), then ends a frame later: the picture
  // goes on moving by itself.
  static engine::Steps PlayAndPause(std::shared_ptr<Zel::Common::CoroutineSequence> sequence);

  int32_t id = 0;
  int32_t index_ = 0;
  float time_ = 0;
  float position_x = 0, position_y = 0, position_z = 0;
  // "PictureVisible" only: Arg4 and Arg3 (x,y,z).
  int32_t layerId = 0;
  float scale_x = 1, scale_y = 1, scale_z = 1;
};

#define LUDRA_STAGE_COMMAND(Name, Base, KeywordText, TypeValue)                           \
  class Name : public LudraStageCommand<Name, Base> {                                     \
   public:                                                                                \
    static constexpr std::string_view Keyword = KeywordText;                              \
    static constexpr std::string_view Class = #Name;                                      \
    static constexpr Zel_AdventureCommandType Type = Zel_AdventureCommandType::TypeValue; \
                                                                                          \
   protected:                                                                             \
    engine::Steps OnExecute() override;                                                   \
    engine::Steps OnExecutePrev() override;                                               \
    void OnInitialize(const Zel_AdventureUniversalData& data) override;                   \
  }

LUDRA_STAGE_COMMAND(LudraAdventureCommandBackgroundLoad, LudraAdventureCommandBackgroundBase, "BackgroundLoad", SystemWait);
LUDRA_STAGE_COMMAND(LudraAdventureCommandBackgroundVisible, LudraAdventureCommandBackgroundBase, "BackGroundVisible", Keep);
LUDRA_STAGE_COMMAND(LudraAdventureCommandBackgroundDelete, LudraAdventureCommandBackgroundBase, "BackgroundDelete", Keep);
LUDRA_STAGE_COMMAND(LudraAdventureCommandStillLoad, LudraAdventureCommandStillBase, "StillLoad", SystemWait);
LUDRA_STAGE_COMMAND(LudraAdventureCommandStillVisible, LudraAdventureCommandStillBase, "StillVisible", Keep);
LUDRA_STAGE_COMMAND(LudraAdventureCommandStillDelete, LudraAdventureCommandStillBase, "StillDelete", Keep);
LUDRA_STAGE_COMMAND(LudraAdventureCommandPictureVisible, LudraAdventureCommandPictureBase, "PictureVisible", SystemWait);
LUDRA_STAGE_COMMAND(LudraAdventureCommandPictureMove, LudraAdventureCommandPictureBase, "PictureMove", SystemWait);
LUDRA_STAGE_COMMAND(LudraAdventureCommandPictureDelete, LudraAdventureCommandPictureBase, "PictureDelete", SystemWait);

#undef LUDRA_STAGE_COMMAND

}  // namespace Zel::Adventure
