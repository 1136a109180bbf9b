/*
 * Shows closeness changes in popups and runs the closeness advice on the home screen. The popup
 * commands and the advice wait in the same way: a callback sets a shared flag, and a coroutine
 * yields until it reads that flag as true. The release popup's text and its cell height both come
 * from the names `FriendshipReleaseRules` finds for the ids, so lines and height agree. The advice
 * goes from `Make` through `Initialize` to `Finish`, and destroys its own object at the end. The
 * two functions at the end of the code register the release popup's template and hand out
 * factories for the commands.
 */
#include "client/features/character/ui/friendship_popups.h"

#include <algorithm>
#include <memory>
#include <string>

#include "client/core/log/localization.h"
#include "client/features/character/character_quest_models.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/services/friendship_entry.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

// The copy constructor takes over the template's references as they are; this points them at the
// clone's own parts. A new reference member needs a line both there and here, or the clone would
// go on using the template's part.
void FriendshipReleasePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_buttonText);
  map.Remap(_button);
  map.Remap(_scrollView);
}

void FriendshipReleaseScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_namesText);
}

// Every name ends with a line break, the last one too: Aria and Bram give "Aria\nBram\n". The
// whole text is replaced, so filling a cell again leaves no old names behind.
void FriendshipReleaseScrollViewCell::SetupData(const FriendshipReleaseCellData& data) {
  Base::SetupData(data);
  std::string text;
  for (const auto& name : FriendshipReleaseRules::Names(data.CharacterIdList)) text += name + "\n";
  if (_namesText) _namesText->SetText(text);
}

float FriendshipReleaseScrollView::GetMinCellSize() { return FriendshipReleaseRules::BaseCellHeight; }

// Starts from the base height, so an empty list still gives a usable size instead of 0.
float FriendshipReleaseScrollView::GetMaxCellSize() {
  float most = GetMinCellSize();
  for (const auto& data : this->DataSortList()) most = std::max(most, GetPrototypeCellSize(nullptr, 0, data));
  return most;
}

// Measures from the data alone and ignores the cell and the index, which is why `GetMaxCellSize`
// can pass null and 0. It counts the names found, not the ids, so an id without a name adds no
// height. Three names take 178 + 2 * 66 = 310.
float FriendshipReleaseScrollView::GetPrototypeCellSize(FriendshipReleaseScrollViewCell*, int32_t,
                                                        const FriendshipReleaseCellData& data) {
  return FriendshipReleaseRules::CellHeight(FriendshipReleaseRules::Names(data.CharacterIdList).size());
}

// Skips cells that are inactive or have no data yet. The list holds a single entry, so the first
// match is the one that shows the names.
engine::Text* FriendshipReleasePopup::NamesText() const {
  if (!_scrollView) return nullptr;
  for (FriendshipReleaseScrollViewCell* cell : _scrollView->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData) return cell->_namesText.get();
  return nullptr;
}

void FriendshipReleasePopup::OnAwake() {
  LudraPopupBase::OnAwake();
  // The click handler holds a reference it can test, not a bare `this`, so a click that arrives
  // after the popup has gone does nothing.
  engine::Ref<FriendshipReleasePopup> self(this);
  if (_button)
    _button->AddClickListener([self] {
      if (!self) return;
      // The listener runs before the popup starts to close, so it still finds the popup open.
      if (self->OnButtonClickedListener) self->OnButtonClickedListener();
      self->Close();
    });
}

void FriendshipReleasePopup::Initialize(const std::vector<int32_t>& characterIdList) {
  if (_titleText) _titleText->SetText(Localization::Get(TitleKey));
  if (_buttonText) _buttonText->SetText(Localization::Get(ButtonKey));
  // Worked out by the same rule as `GetPrototypeCellSize`, so `CellHeight` matches the size the
  // list uses, and it is set even without a scroll view.
  cellHeight_ = FriendshipReleaseRules::CellHeight(FriendshipReleaseRules::Names(characterIdList).size());
  if (_scrollView)
    _scrollView->Activate(std::make_shared<std::vector<FriendshipReleaseCellData>>(
                              std::vector<FriendshipReleaseCellData>{FriendshipReleaseCellData{characterIdList}}),
                          0, false, true);
}

engine::Steps FriendshipLevelUpPopupCommand::Execute(std::function<void()> openEvent) {
  FriendshipLevelUpRequest request;
  request.beforeLevel = BeforeLevel;
  request.afterLevel = AfterLevel;
  request.info = UpCharacterFriendlyInfo;
  request.autoClose = IsAutoCloseMode;
  request.overridePopup = IsOverridePopup;
  request.opened = std::move(openEvent);
  // Shared between the callback and this coroutine, so the callback can still write to it if the
  // coroutine has been dropped in the meantime.
  auto destroyed = std::make_shared<bool>(false);
  // An uninstalled popup answers at once (logged), so the command never waits for nothing.
  FriendshipEntry::OpenLevelUpPopup(request, [destroyed] { *destroyed = true; });
  engine::WaitUntil done{[destroyed] { return *destroyed; }};
  co_yield done;
}

engine::Steps FriendshipReleasePopupCommand::Execute(std::function<void()> openEvent) {
  // With no ids, or when no popup could be made, the command ends at once and `openEvent` is never
  // called.
  if (CharacterIdList.empty()) co_return;
  engine::Ref<FriendshipReleasePopup> popup = CommonPopupUtility::CreateFriendshipReleasePopup<FriendshipReleasePopup>();
  if (!popup) co_return;
  auto destroyed = std::make_shared<bool>(false);
  // The opened event, the names and the destroyed action are all set before `Open`, so neither the
  // opening nor a very early close can be missed. Without the destroyed action the wait below
  // would never end.
  if (openEvent) popup->openedEvent.Add(openEvent);
  popup->Initialize(CharacterIdList);
  popup->SetDestroyedAction([destroyed] { *destroyed = true; });
  popup->Open();
  engine::WaitUntil done{[destroyed] { return *destroyed; }};
  co_yield done;
}

// ---- the advice ----

void FriendshipAdviceView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_tapArea);
  map.Remap(_characterRoot);
  map.Remap(_plateRoot);
  map.Remap(_canvasGroup);
}

engine::Steps FriendshipAdviceView::ShowEnumerator() {
  if (!_plateRoot) co_return;
  // Starts from nothing, so the plate grows from zero even if the template left it at full size.
  _plateRoot->SetLocalScale({0, 0, 0});
  auto grow = engine::tween::Scale(_plateRoot.get(), 1.0f, ShowTime).SetEase(engine::tween::Ease::OutExpo);
  auto done = std::make_shared<bool>(false);
  grow.OnComplete([done] { *done = true; });
  engine::WaitUntil ended{[done] { return *done; }};
  co_yield ended;
}

engine::Steps FriendshipAdviceView::HideEnumerator() {
  if (!_canvasGroup) co_return;
  auto done = std::make_shared<bool>(false);
  engine::tween::Fade(_canvasGroup.get(), 0.0f, HideTime).OnComplete([done] { *done = true; });
  engine::WaitUntil ended{[done] { return *done; }};
  co_yield ended;
  // Comes after the fade has ended; switching the group off earlier would cut the fade short.
  CanvasGroupUtility::SetCanvasGroupActive(_canvasGroup.get(), false);
}

void FriendshipAdvicePresenter::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_view);
  map.Remap(Character);
}

// Has to run before `Finish` has any effect, since the model is made here. Set `Character` and
// `OnFinishListener` before the first tap can come.
void FriendshipAdvicePresenter::Initialize() {
  model_.emplace();
  engine::Ref<FriendshipAdvicePresenter> self(this);
  if (_view && _view->_tapArea)
    _view->_tapArea->AddClickListener([self] {
      if (self) self->Finish();
    });
  if (_view) StartCoroutine(_view->ShowEnumerator());
}

void FriendshipAdvicePresenter::Finish() {
  if (!model_ || model_->IsFinishing) return;
  // Set before the coroutine starts, so a second tap during the 0.1 s fade cannot run the listener
  // or the destruction twice.
  model_->IsFinishing = true;
  StartCoroutine(FinishEnumerator());
}

engine::Steps FriendshipAdvicePresenter::FinishEnumerator() {
  engine::Ref<FriendshipAdvicePresenter> self(this);
  // A missing view or character counts as done from the start; otherwise the wait for both would
  // never end.
  auto viewDone = std::make_shared<bool>(!_view);
  auto characterDone = std::make_shared<bool>(!Character);
  // The view's fade and the character's hide run side by side.
  if (_view) {
    engine::Ref<FriendshipAdviceView> view = _view;
    // The lambda captures nothing and takes its values as parameters, because a coroutine keeps
    // its parameters in its own frame, while captures would die with the temporary lambda. The
    // flag is set even when the view has gone, so the wait still ends.
    StartCoroutine([](engine::Ref<FriendshipAdviceView> v, std::shared_ptr<bool> done) -> engine::Steps {
      if (v) {
        engine::Steps hide = v->HideEnumerator();
        co_yield hide;
      }
      *done = true;
    }(view, viewDone));
  }
  if (Character) {
    engine::Ref<CharacterCubismPresenter> character = Character;
    StartCoroutine([](engine::Ref<CharacterCubismPresenter> c, std::shared_ptr<bool> done) -> engine::Steps {
      if (c) {
        // Uses the view's hide time, so character and plate vanish together.
        engine::Steps hide = c->HideEnumerator(FriendshipAdviceView::HideTime);
        co_yield hide;
      }
      *done = true;
    }(character, characterDone));
  }
  engine::WaitUntil both{[viewDone, characterDone] { return *viewDone && *characterDone; }};
  co_yield both;
  // The object may have been destroyed during the wait; its members must not be touched then.
  if (!self) co_return;
  if (OnFinishListener) OnFinishListener();
  if (_view && _view->_tapArea) _view->_tapArea->gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}

// Builds the object only: the caller still has to call `Initialize`. The tap area is as large as
// the root, 1920 by 1080, so the player need not hit the plate itself.
FriendshipAdvicePresenter* FriendshipAdvicePresenter::Make(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("FriendshipAdvice", parent, {}, {1920, 1080});
  auto* view = root->AddComponent<FriendshipAdviceView>();
  view->_canvasGroup = root->AddComponent<engine::CanvasGroup>();
  view->_tapArea = MakeButton("TapArea", root->transform(), {}, {1920, 1080});
  view->_characterRoot = MakeRect("CharacterRoot", root->transform(), {-500, 0}, {10, 10})->transform();
  view->_plateRoot = MakeRect("Plate", root->transform(), {300, -300}, {900, 240})->transform();
  auto* presenter = root->AddComponent<FriendshipAdvicePresenter>();
  presenter->_view = view;
  return presenter;
}

// Only stores factories; a command does nothing until its `Execute` runs. The return types are
// spelled out so that both lambdas yield the base command pointer.
void InstallFriendshipPopupCommands() {
  FriendshipLevelUpServices::Command() = [](int32_t beforeLevel, int32_t afterLevel, const UpCharacterFriendlyInfo& info,
                                            bool autoClose, bool overridePopup) -> std::shared_ptr<PopupCommandBase> {
    return std::make_shared<FriendshipLevelUpPopupCommand>(beforeLevel, afterLevel, info, autoClose, overridePopup);
  };
  FriendshipReleaseServices::Command() = [](const std::vector<int32_t>& characterIds) -> std::shared_ptr<PopupCommandBase> {
    return std::make_shared<FriendshipReleasePopupCommand>(characterIds);
  };
}

void RegisterFriendshipPopupTemplates() {
  const std::string path = AssetPathTable::GetFriendshipReleasePopupPrefab();
  // The builder keeps its own copy of the path, since the local one is gone when this function
  // returns.
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    FriendshipReleasePopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<FriendshipReleasePopup>(path, 600, false, p, inner);
    p->_titleText = MakeText("Title", inner, {0, 220}, {600, 50});
    // The list area is 300 high: two names (178 + 66 = 244) fit, while three (310) are taller than
    // it.
    engine::GameObject* listObject = MakeRect("ReleaseList", inner, {0, 40}, {600, 300});
    auto parts = ScrollView::BeginScrollListTemplate<FriendshipReleaseScrollViewCell>(
        listObject, "ReleaseCell", {600, FriendshipReleaseRules::BaseCellHeight});
    parts.cell->CanvasGroup = parts.cell->gameObject()->AddComponent<engine::CanvasGroup>();
    parts.cell->_namesText = MakeText("Names", parts.cell->transform(), {}, {600, FriendshipReleaseRules::BaseCellHeight});
    p->_scrollView = ScrollView::EndScrollListTemplate<FriendshipReleaseScrollView>(parts, false);
    p->_button = MakeButton("Button", inner, {0, -220}, {240, 70});
    p->_buttonText = MakeText("ButtonText", p->_button->transform(), {}, {220, 50});
    return root;
  });
}

}  // namespace Ludra
