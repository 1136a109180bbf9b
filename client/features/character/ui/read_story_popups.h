#pragma once
// The popups that offer a character's stories or a unit story's episodes for re-reading: one row
// per entry with its number, name and, while locked, its opening condition (locked rows take no
// tap). A tap passes the row's index to the listener and closes the popup; a popup closed any
// other way passes none, so whoever waits on it is never left waiting.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/features/character/character_quest_models.h"
#include "client/features/character/closeness_story_models.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class ReadStorySelectPopupBase : public LudraPopupBase {
 public:
  static constexpr const char* NumberKey = "Quest_StoryCount";
  struct Entry {
    int32_t Number = 0;
    std::string Name, LockText;
    bool IsLocked = false;
  };
  ReadStorySelectPopupBase() = default;
  ReadStorySelectPopupBase(const ReadStorySelectPopupBase& o) : LudraPopupBase(o), _cellRoot(o._cellRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // The listener gets the tapped row, or none when the popup closed without one.
  std::function<void(std::optional<size_t>)> OnCellClickedListener;
  void OnCellClicked(size_t index);

  engine::Ref<engine::Transform> _cellRoot;
  std::vector<engine::Ref<LudraButton>> Cells;

 protected:
  void SetEntries(const std::vector<Entry>& entries);
  void OnDestroy() override;

 private:
  bool answered_ = false;
};

class ReadCharacterStorySelectPopup : public ReadStorySelectPopupBase {
 public:
  static constexpr const char* PrefabPath = "ReadCharacterStorySelectPopup";
  static constexpr const char* LockKey = "ReadCharacterStoryUnLockConditionText";
  using ReadStorySelectPopupBase::ReadStorySelectPopupBase;
  void SetCellDataList(const std::vector<ReadCharacterStoryCellData>& stories);
};

class ReadUnitStorySelectPopup : public ReadStorySelectPopupBase {
 public:
  static constexpr const char* PrefabPath = "ReadUnitStorySelectPopup";
  static constexpr const char* LockKey = "ReadUnitStoryUnLockConditionText";
  using ReadStorySelectPopupBase::ReadStorySelectPopupBase;
  void SetCellDataList(const std::vector<ReadUnitStorySelectScrollViewCellData>& episodes);
};

// Registers both popups and makes them the closeness screen's story choices.
void InstallReadStoryPopups();

}  // namespace Ludra
