/*
 * Shows the character quest list as a column of buttons and opens a character's stories on a tap.
 * OnInitialize finishes the base steps, builds the cell data and has ShowCells turn it into
 * buttons. An active button carries its own copy of its cell to OnCellButtonClicked, which passes
 * the character and background on to the story screen.
 */
#include "client/features/character/ui/character_quest_screen.h"

#include "client/core/log/localization.h"
#include "client/features/character/ui/character_story_screen.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra {

engine::Steps CharacterQuestScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  // The base steps come first, since ShowCells does nothing without a view.
  co_yield base;
  cells_ = CharacterQuestRules::BuildCellDataList();
  ShowCells();
}

void CharacterQuestScreenPresenter::ShowCells() {
  auto* v = QuestView();
  if (!v) return;
  // Old buttons are destroyed at once, so a rebuild never has two cells of the same name under the
  // root.
  for (auto& b : v->Cells)
    if (b) engine::Object::DestroyImmediate(b->gameObject());
  v->Cells.clear();
  // Without a cell root the buttons go directly under the view.
  engine::Transform* root = v->_cellRoot ? v->_cellRoot.get() : v->transform();
  engine::Ref<CharacterQuestScreenPresenter> self(this);
  // Each row is 136 high and the step is 146, leaving a gap of 10: the rows sit at 300, 154, 8 and
  // so on.
  float y = 300;
  for (const CharacterQuestCellData& cell : cells_) {
    const int32_t id = cell.MasterCharacterModel.CharacterId();
    LudraButton* b = PopupLayout::MakeButton("CharacterCell_" + std::to_string(id), root, {0, y}, {800, 136});
    PopupLayout::MakeText("Name", b->transform(), {-100, 20}, {500, 50})->SetText(cell.MasterCharacterModel.Name());
    if (cell.IsActive) {
      PopupLayout::MakeText("StoryCount", b->transform(), {200, -30}, {300, 40})
          ->SetText(Localization::Format(StoryCountKey, cell.StoryCount));
      // The listener outlives the loop, so it keeps a copy; a reference into cells_ would dangle
      // once that list is replaced.
      const CharacterQuestCellData held = cell;
      b->AddClickListener([self, held] {
        if (self) self->OnCellButtonClicked(held);
      });
    } else {
      // Not met yet: the cover, no status or count, no tap.
      PopupLayout::MakeRect("NotOpenCover", b->transform(), {}, {800, 136});
      b->SetInteractable(false);
    }
    v->Cells.emplace_back(b);
    y -= 146;
  }
}

void CharacterQuestScreenPresenter::OnCellButtonClicked(const CharacterQuestCellData& cell) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // Tested again because this method is public and can be called without going through a button.
  if (!manager || !cell.IsActive) return;
  const int32_t characterId = cell.MasterCharacterModel.CharacterId();
  const std::string background =
      ResourcePathUtility::GetAdvBackgroundImagePath(cell.MasterCharacterModel.Location(), cell.MasterCharacterModel.Situation());
  // The callback holds the id and path by value, so it needs neither the cell nor this screen,
  // which the move disposes. The background is set even if the story screen has no model.
  manager->MoveScreen<CharacterStoryScreenPresenter>(
      ScreenName::CharacterStoryScreen, {.dispose = true,
                                         .loading = LoadingConst::Type::Black,
                                         .sendParam = [characterId, background](CharacterStoryScreenPresenter* stories) {
                                           if (!stories) return;
                                           stories->SetBackgroundPath(background);
                                           if (auto* m = stories->StoryModel()) m->SetCharacter(characterId);
                                         }});
}

void RegisterCharacterQuestScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::CharacterQuestScreen));
  engine::Templates::Register(name, [name] {
    // Filled in through the reference taken by BuildScreenTemplateRoot, so it is usable only after
    // that call.
    CharacterQuestScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<CharacterQuestScreenPresenter>(name, view);
    // Below the header's strip, whose buttons lie over whatever reaches up to it.
    view->_cellRoot = PopupLayout::MakeRect("Cells", root->transform(), {0, -70}, {900, 660})->transform();
    return root;
  });
}

}  // namespace Ludra
