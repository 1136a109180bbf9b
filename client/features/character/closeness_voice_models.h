#pragma once
// The voice tab's list and its rules: which of a character's voice lines are listed and in what
// order, which are locked, new or heard, the ids heard for the first time on one visit, and how
// far the music is lowered while a line plays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ludra {

enum class VoiceType : int32_t { Character = 1, Unit = 2 };
enum class VoiceStatusType : int32_t { Locked = 0, New = 1, Played = 2 };

struct ClosenessVoiceCellData {
  VoiceStatusType VoiceStatus = VoiceStatusType::Locked;
  std::string Text;
  int32_t VoiceId = 0;
  int32_t UnlockLevel = 0;
  bool IsPlaying = false;
  std::string VoiceFileName;
};

struct ClosenessVoiceRules {
  // The character's own lines in the lookup's order, then the lines of the units the player owns
  // by unit id and priority; none (logged) when the player has no record of the character.
  static std::optional<std::vector<ClosenessVoiceCellData>> BuildVoiceCellDataList(
      int32_t characterId, const std::vector<int32_t>& alreadyPlayedVoiceIdList);
  // The music volume while a line plays, from the stored setting (0..100): lowered to 0.2, never raised.
  static float DuckedBgmVolume(int32_t settingBgmVolume);
  static constexpr float VoiceBgmVolume = 0.2f;
};

// The ids heard for the first time on one visit, each once, in the order first heard.
class ClosenessFirstTimePlayedVoices {
 public:
  // Marks a new line as played (a locked or heard one is left alone); true when the id was added.
  bool Play(ClosenessVoiceCellData& cell);
  const std::vector<int32_t>& VoiceIdList() const { return ids_; }
  bool Empty() const { return ids_.empty(); }
  void Clear() { ids_.clear(); }

 private:
  std::vector<int32_t> ids_;
};

}  // namespace Ludra
