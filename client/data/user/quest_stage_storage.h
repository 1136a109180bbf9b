#pragma once
// The player's current quest choice, carried from the quest lists through party selection and
// co-op rooms to the start of a battle, and the quest enumerations and records the quest screens
// share. One storage exists per run; each property keeps its last value until written again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/tables/key_story.records.h"
#include "client/net/messages/multi.records.h"

namespace Ludra {

// The server sees these values in requests.
enum class QuestType : int32_t {
  None = 0,
  Main = 1,
  Character = 11,
  Daily = 21,
  Time = 22,
  Guerrilla = 23,
  Marathon = 31,
  Unit = 41,
  KeyRelease = 51,
  Advent = 61,
  Raid = 71,
};
// `MultiSoloType`, `StoryEnum` and `QuestDifficulty` come with the master tables.
enum class MultiPlayerType : int32_t { None = 0, Host = 1, Guest = 2 };
// Whether the story recollection screens show main or event stories.
enum class StoryType : int32_t { Main = 0, Event = 1 };

// The co-op flags of the quest being played.
struct MultiPlayModeData {
  bool IsMulti = false;
  Ludra::MultiPlayerType MultiPlayerType = Ludra::MultiPlayerType::None;
  Ludra::MultiSoloType MultiSoloType = static_cast<Ludra::MultiSoloType>(0);  // none chosen yet
};

// The story models the extra quest screens make (their owners define them).
class ExtraStoryInfoModel;
class KeyStoryInfoModel;
class AdventStoryInfoModel;
class EpisodeInfoModelBase;

class QuestStageStorageModel {
 public:
  // The run's one storage.
  static QuestStageStorageModel& Instance();
  // The extra-top time stamp of the last extra-top answer, echoed to the server.
  static int32_t& ExtraTopTime();
  void SetExtraTopTime(int32_t v) { ExtraTopTime() = v; }

  int32_t SelectedEpisodeId() const { return selectedEpisodeId_; }
  void SetSelectedEpisodeId(int32_t v) { selectedEpisodeId_ = v; }
  void SetSelectedEpidodeId(int32_t v) { selectedEpisodeId_ = v; }
  Ludra::QuestType QuestType() const { return questType_; }
  void SetQuestType(Ludra::QuestType v) { questType_ = v; }

  const Ludra::MultiRoominfo& MultiRoominfo() const { return multiRoominfo_; }
  void SetMultiRoominfo(const Ludra::MultiRoominfo& v) { multiRoominfo_ = v; }
  const Ludra::MultiPlayModeData& MultiQuestData() const { return multiQuestData_; }
  void SetMultiQuestData(const Ludra::MultiPlayModeData& v) { multiQuestData_ = v; }
  // Leaving co-op play also leaves the player type: a solo quest has no host or guest.
  void SetIsMulti(bool v) {
    multiQuestData_.IsMulti = v;
    if (!v) multiQuestData_.MultiPlayerType = Ludra::MultiPlayerType::None;
  }
  void SetMultiPlayerType(Ludra::MultiPlayerType v) { multiQuestData_.MultiPlayerType = v; }
  void SetMultiSoloType(Ludra::MultiSoloType v) { multiQuestData_.MultiSoloType = v; }

  const std::shared_ptr<Ludra::ExtraStoryInfoModel>& ExtraStoryInfoModel() const { return extraStory_; }
  void SetExtraStoryInfoModel(std::shared_ptr<Ludra::ExtraStoryInfoModel> v) { extraStory_ = std::move(v); }
  const std::vector<std::shared_ptr<Ludra::KeyStoryInfoModel>>& KeyStoryInfoModelList() const { return keyStories_; }
  void SetKeyStoryInfoModelList(std::vector<std::shared_ptr<Ludra::KeyStoryInfoModel>> v) { keyStories_ = std::move(v); }
  const std::shared_ptr<Ludra::KeyStoryInfoModel>& KeyStoryInfoModel() const { return keyStory_; }
  void SetKeyStoryInfoModel(std::shared_ptr<Ludra::KeyStoryInfoModel> v) { keyStory_ = std::move(v); }
  const std::shared_ptr<Ludra::AdventStoryInfoModel>& AdventStoryInfoModel() const { return advent_; }
  void SetAdventStoryInfoModel(std::shared_ptr<Ludra::AdventStoryInfoModel> v) { advent_ = std::move(v); }
  const std::vector<std::shared_ptr<Ludra::AdventStoryInfoModel>>& AdventStoryInfoModelList() const { return advents_; }
  void SetAdventStoryInfoModelList(std::vector<std::shared_ptr<Ludra::AdventStoryInfoModel>> v) { advents_ = std::move(v); }
  const std::shared_ptr<Ludra::EpisodeInfoModelBase>& EpisodeInfoModelBase() const { return episode_; }
  void SetEpisodeInfoModelBase(std::shared_ptr<Ludra::EpisodeInfoModelBase> v) { episode_ = std::move(v); }

  int32_t CurrentPartyNo() const { return currentPartyNo_; }
  void SetCurrentPartyNo(int32_t v) { currentPartyNo_ = v; }
  int32_t CurrentPartyLeaderUnitId() const { return currentPartyLeaderUnitId_; }
  void SetCurrentPartyLeaderUnitId(int32_t v) { currentPartyLeaderUnitId_ = v; }
  const std::vector<int32_t>& RoomSettingCommentNoList() const { return roomCommentNos_; }
  void SetRoomSettingCommentNoList(std::vector<int32_t> v) { roomCommentNos_ = std::move(v); }
  const std::string& RoomSettingPassword() const { return roomPassword_; }
  void SetRoomSettingPassword(std::string v) { roomPassword_ = std::move(v); }

 private:
  int32_t selectedEpisodeId_ = 0;
  Ludra::MultiRoominfo multiRoominfo_{};
  Ludra::MultiPlayModeData multiQuestData_{};
  std::shared_ptr<Ludra::ExtraStoryInfoModel> extraStory_;
  std::vector<std::shared_ptr<Ludra::KeyStoryInfoModel>> keyStories_;
  std::shared_ptr<Ludra::AdventStoryInfoModel> advent_;
  std::vector<std::shared_ptr<Ludra::AdventStoryInfoModel>> advents_;
  int32_t extraTopTime_ = 0;
  std::shared_ptr<Ludra::KeyStoryInfoModel> keyStory_;
  Ludra::QuestType questType_ = Ludra::QuestType::None;
  int32_t currentPartyNo_ = 0, currentPartyLeaderUnitId_ = 0;
  std::shared_ptr<Ludra::EpisodeInfoModelBase> episode_;
  std::vector<int32_t> roomCommentNos_;
  std::string roomPassword_;
};

// A flat quest record.
struct MasterQuestData {
  int32_t QuestId = 0, QuestStage = 0;
  std::string QuestTitle, QuestSubTitle, QuestDescription;
  int32_t QuestFirstClear = 0, QuestWave = 0, QuestEnemyId = 0, QuestEnemyLevel = 0, QuestBoss = 0;
  int32_t QuestFlag1 = 0, QuestFlag2 = 0, QuestFlag3 = 0, QuestFlag4 = 0, QuestFlag5 = 0, QuestFlag6 = 0;
};

// A quest record read-only; the boss mark and the flags are set exactly when stored as 1.
class QuestDataModel {
 public:
  explicit QuestDataModel(MasterQuestData d) : d_(std::move(d)) {}
  int32_t QuestId() const { return d_.QuestId; }
  int32_t QuestStage() const { return d_.QuestStage; }
  const std::string& QuestTitle() const { return d_.QuestTitle; }
  const std::string& QuestSubTitle() const { return d_.QuestSubTitle; }
  const std::string& QuestDescription() const { return d_.QuestDescription; }
  int32_t QuestFirstClear() const { return d_.QuestFirstClear; }
  int32_t QuestWave() const { return d_.QuestWave; }
  int32_t QuestEnemyId() const { return d_.QuestEnemyId; }
  int32_t QuestEnemyLevel() const { return d_.QuestEnemyLevel; }
  bool QuestBoss() const { return d_.QuestBoss == 1; }
  bool QuestFlag1() const { return d_.QuestFlag1 == 1; }
  bool QuestFlag2() const { return d_.QuestFlag2 == 1; }
  bool QuestFlag3() const { return d_.QuestFlag3 == 1; }
  bool QuestFlag4() const { return d_.QuestFlag4 == 1; }
  bool QuestFlag5() const { return d_.QuestFlag5 == 1; }
  bool QuestFlag6() const { return d_.QuestFlag6 == 1; }

 private:
  MasterQuestData d_;
};

}  // namespace Ludra
