#pragma once
// Music, sound effects, voices and the story movie. Each acts in its main phase through the
// game's sound manager; only the movie waits (it holds its block until it has ended). Sound
// outlives the command and its block. The option words are exact: "crossfade" cross-fades the
// music, "loop" loops a sound effect; any other spelling plays without.
#include <memory>
#include <string>

#include "client/story/framework/zel_adventure_command.h"
#include "client/story/player/ludra_adventure_manager.h"

namespace Ludra {

class LudraAdventureMovieManager;
using Zel::Adventure::Zel_AdventureCommand;
using Zel::Adventure::Zel_AdventureCommandType;

// Shared shape of the game's commands: keyword, class name, block type.
template <class Self>
class LudraAdventureCommandOf : public Zel_AdventureCommand {
 protected:
  std::shared_ptr<Zel_AdventureCommand> NewInstance() const override { return std::make_shared<Self>(); }
};

// "BGMPlay": Arg2 the cue, Arg3 "crossfade" cross-fades. Keep; ends at once.
class LudraAdventureCommandBgmPlay : public LudraAdventureCommandOf<LudraAdventureCommandBgmPlay> {
 public:
  std::string CommandName() const override { return "BGMPlay"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::Keep; }
  std::string ClassName() const override { return "LudraAdventureCommandBgmPlay"; }

 protected:
  engine::Steps OnExecute() override;
};

// "BgmStop": fades the music out over 0.5 s. Keep; ends at once.
class LudraAdventureCommandBgmStop : public LudraAdventureCommandOf<LudraAdventureCommandBgmStop> {
 public:
  static constexpr float FadeOutTime = 0.5f;
  std::string CommandName() const override { return "BgmStop"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::Keep; }
  std::string ClassName() const override { return "LudraAdventureCommandBgmStop"; }

 protected:
  engine::Steps OnExecute() override;
};

// "SEPlay": Arg2 the cue, Arg3 "loop" loops. Keep; ends at once.
class LudraAdventureCommandSePlay : public LudraAdventureCommandOf<LudraAdventureCommandSePlay> {
 public:
  std::string CommandName() const override { return "SEPlay"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::Keep; }
  std::string ClassName() const override { return "LudraAdventureCommandSePlay"; }

 protected:
  engine::Steps OnExecute() override;
};

// "SEStop": stops the sound effect Arg2. Keep; ends at once.
class LudraAdventureCommandSeStop : public LudraAdventureCommandOf<LudraAdventureCommandSeStop> {
 public:
  std::string CommandName() const override { return "SEStop"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::Keep; }
  std::string ClassName() const override { return "LudraAdventureCommandSeStop"; }

 protected:
  engine::Steps OnExecute() override;
};

// "VoicePlay": Arg2 the cue. Counted by auto mode: the block's auto wait is not over before the
// voice has ended, and when it ends last the block moves on 0.5 s after it. Keep; ends at once.
class LudraAdventureCommandVoicePlay : public LudraAdventureCommandOf<LudraAdventureCommandVoicePlay>,
                                       public IAdventureAutoModeCommand {
 public:
  static constexpr float LastCommandEndWaitTime = 0.5f;
  std::string CommandName() const override { return "VoicePlay"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::Keep; }
  std::string ClassName() const override { return "LudraAdventureCommandVoicePlay"; }

  bool IsAutoModeFinish() override { return *isPlayVoiceFinished; }
  float GetLastCommandEndWaitTime() override { return LastCommandEndWaitTime; }

 protected:
  engine::Steps OnExecute() override;

 private:
  // Shared with the voice's finish callback, which may come after this command is gone.
  std::shared_ptr<bool> isPlayVoiceFinished = std::make_shared<bool>(false);
};

// "VoiceStop": stops the voice Arg2. Keep; ends at once.
class LudraAdventureCommandVoiceStop : public LudraAdventureCommandOf<LudraAdventureCommandVoiceStop> {
 public:
  std::string CommandName() const override { return "VoiceStop"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::Keep; }
  std::string ClassName() const override { return "LudraAdventureCommandVoiceStop"; }

 protected:
  engine::Steps OnExecute() override;
};

// "MoviePlay": plays the movie Arg1 through the story's movie manager and ends in the first
// step after the movie has ended (an Error counts as the end). SystemWait.
class LudraAdventureCommandMoviePlay : public LudraAdventureCommandOf<LudraAdventureCommandMoviePlay> {
 public:
  std::string CommandName() const override { return "MoviePlay"; }
  Zel_AdventureCommandType CommandType() const override { return Zel_AdventureCommandType::SystemWait; }
  std::string ClassName() const override { return "LudraAdventureCommandMoviePlay"; }
  // The graphic manager's (ILudraAdventureMovieManagerHolder), else the story template's.
  LudraAdventureMovieManager* MovieManager() const;

 protected:
  engine::Steps OnExecute() override;
};

}  // namespace Ludra
