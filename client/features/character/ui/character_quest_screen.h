#pragma once
// The character quest list (`CharacterQuestScreen`, 52): the friendship characters with stories
// whose display date has come, by id, each with its story status and story count; a character
// the player has not met shows its cover and takes no tap. A tap opens the character's stories.
//
// Cells are plain buttons ("CharacterCell_<id>") with the name and the count; the character icon
// and the status look come with the shared views.
#include <vector>

#include "client/features/character/character_quest_models.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class CharacterQuestScreenView : public LudraScreenView {
 public:
  engine::Ref<engine::Transform> _cellRoot;
  std::vector<engine::Ref<LudraButton>> Cells;
};

class CharacterQuestScreenPresenter : public LudraScreenPresenter {
 public:
  static constexpr const char* StoryCountKey = "CharacterQuestAllStoryCount";

  ScreenName GetScreenName() const override { return ScreenName::CharacterQuestScreen; }
  CharacterQuestScreenView* QuestView() const { return dynamic_cast<CharacterQuestScreenView*>(_view.get()); }
  const std::vector<CharacterQuestCellData>& CellDataList() const { return cells_; }

  engine::Steps OnInitialize() override;
  // The character's story screen (black loading, this screen disposed) with its background.
  void OnCellButtonClicked(const CharacterQuestCellData& cell);

 private:
  void ShowCells();
  std::vector<CharacterQuestCellData> cells_;
};

void RegisterCharacterQuestScreenTemplate();

}  // namespace Ludra
