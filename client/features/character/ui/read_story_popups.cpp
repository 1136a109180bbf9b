/*
 * Lets the player pick a story or an episode from a popup of buttons and reports the index picked,
 * or no value when the popup goes away unanswered. Both popups turn their data into common
 * entries, and the base class draws these and sees that the listener is told once at most. Callers
 * reach them through the `ClosenessScreenServices` hooks set at the end, and the answer comes back
 * through the callback, not as a return value.
 */
#include "client/features/character/ui/read_story_popups.h"

#include "client/core/log/localization.h"
#include "client/features/character/ui/closeness_information_screen.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra {

void ReadStorySelectPopupBase::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_cellRoot);
  for (auto& c : Cells) map.Remap(c);
}

// Replaces all cells, so it can be called again. Entries keep their order and locked ones are not
// left out, so a cell's index is also the index in the caller's list.
void ReadStorySelectPopupBase::SetEntries(const std::vector<Entry>& entries) {
  using namespace PopupLayout;
  for (auto& c : Cells)
    if (c) engine::Object::DestroyImmediate(c->gameObject());
  Cells.clear();
  engine::Transform* root = _cellRoot ? _cellRoot.get() : transform();
  engine::Ref<ReadStorySelectPopupBase> self(this);
  float y = 200;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    LudraButton* b = MakeButton("Cell_" + std::to_string(i), root, {0, y}, {640, 110});
    MakeText("Number", b->transform(), {-220, 20}, {180, 40})->SetText(Localization::Format(NumberKey, e.Number));
    MakeText("Name", b->transform(), {80, 20}, {400, 40})->SetText(e.Name);
    if (e.IsLocked) {
      MakeRect("LockCover", b->transform(), {}, {640, 110});
      MakeText("LockText", b->transform(), {0, -30}, {600, 36})->SetText(e.LockText);
      // The click listener is added to locked cells too; this is what keeps them from answering.
      b->SetInteractable(false);
    }
    b->AddClickListener([self, i] {
      if (self) self->OnCellClicked(i);
    });
    Cells.emplace_back(b);
    // Cells are 110 high, so a step of 120 leaves a gap of 10: they sit at 200, 80, -40 and so on.
    y -= 120;
  }
}

void ReadStorySelectPopupBase::OnCellClicked(size_t index) {
  if (answered_) return;
  // Set before the listener runs, so a second tap, or a listener that itself destroys the popup,
  // cannot cause another answer.
  answered_ = true;
  if (OnCellClickedListener) OnCellClickedListener(index);
  Close();
}

void ReadStorySelectPopupBase::OnDestroy() {
  // Covers every way of closing without a choice, so the caller is not left waiting. After a click
  // the flag is already set and nothing more is sent.
  if (!answered_) {
    answered_ = true;
    if (OnCellClickedListener) OnCellClickedListener(std::nullopt);
  }
  LudraPopupBase::OnDestroy();
}

void ReadCharacterStorySelectPopup::SetCellDataList(const std::vector<ReadCharacterStoryCellData>& stories) {
  std::vector<Entry> entries;
  for (const auto& s : stories)
    entries.push_back({s.MasterCharacterStory.StoryNo(), s.MasterCharacterStory.Name(), Localization::Get(LockKey), s.IsLocked});
  SetEntries(entries);
}

void ReadUnitStorySelectPopup::SetCellDataList(const std::vector<ReadUnitStorySelectScrollViewCellData>& episodes) {
  std::vector<Entry> entries;
  // The lock text names the level that opens the episode. It is made for every entry but drawn
  // only on locked ones.
  for (const auto& e : episodes)
    entries.push_back({e.MasterUnitEpisodeModel.EpisodeNo(), e.MasterUnitEpisodeModel.Name(),
                       Localization::Format(LockKey, e.LockReleaseConditionalLevel), e.IsLocked});
  SetEntries(entries);
}

namespace {

template <class Popup>
void RegisterReadStoryPopupTemplate() {
  engine::Templates::Register(Popup::PrefabPath, [] {
    Popup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame<Popup>(Popup::PrefabPath, 700, true, p, inner);
    // Stays empty in the template; `SetEntries` fills it once the data is known.
    p->_cellRoot = PopupLayout::MakeRect("Cells", inner, {}, {660, 560})->transform();
    return root;
  });
}

template <class Popup, class Cells>
void OpenReadStoryPopup(const Cells& cells, std::function<void(std::optional<size_t>)> chosen) {
  // The callback is needed in two places, by the popup's setup and by the fallback below. The
  // setup copies it, so the held one stays callable if no popup comes back.
  auto held = std::make_shared<std::function<void(std::optional<size_t>)>>(std::move(chosen));
  Popup* popup = LudraPopupManager::CreateOncePopup<Popup>(Popup::PrefabPath, [cells, held](Popup* p) {
    if (!p) return;
    p->SetCellDataList(cells);
    p->OnCellClickedListener = *held;
  });
  // No popup: the choice ends unchosen at once. A made popup is opened here: made alone it stays
  // inactive, its cells hidden from every tap.
  if (popup) {
    popup->Open();
    return;
  }
  if (*held) (*held)(std::nullopt);
}

}  // namespace

void InstallReadStoryPopups() {
  RegisterReadStoryPopupTemplate<ReadCharacterStorySelectPopup>();
  RegisterReadStoryPopupTemplate<ReadUnitStorySelectPopup>();
  auto& services = ClosenessScreenServices::Get();
  services.chooseCharacterStory = [](const std::vector<ReadCharacterStoryCellData>& stories,
                                     std::function<void(std::optional<size_t>)> chosen) {
    OpenReadStoryPopup<ReadCharacterStorySelectPopup>(stories, std::move(chosen));
  };
  services.chooseUnitStory = [](const std::vector<ReadUnitStorySelectScrollViewCellData>& episodes,
                                std::function<void(std::optional<size_t>)> chosen) {
    OpenReadStoryPopup<ReadUnitStorySelectPopup>(episodes, std::move(chosen));
  };
}

}  // namespace Ludra
