/*
 * Runs the screen where a player unlocks a key story, free or for keys, and goes on to its
 * episodes. On entry the presenter joins the key stories of the master data with the state kept in
 * QuestStageStorageModel, and the list orders them and fills its cells. A tap passes from cell to
 * list to presenter, which moves on, reloads or opens a popup. The tap puts its story into the
 * storage before that, and the unlock request reads it from there and writes the answer back. The
 * templates at the end must be registered before the screen or its confirmation popup can be
 * built.
 */
#include "client/features/quest/ui/extra_quest_release_screen.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/ui/rotation_quest_screens.h"
#include "client/protocol/clients/account_clients.h"
#include "client/protocol/clients/quest_api.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popup_builder.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

// Used by the tutorial button and by the run at move-in, so both lead to the same tutorial.
constexpr int32_t kKeyQuestTutorial = 20;
constexpr const char* kCounterKey = "Counter";

// A missing part is skipped, so a template without one of the marks still works.
void ShowReleasePart(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Takes the first row with the id. Without player data or a matching row the count is 0, which
// sends a story that costs keys to the popup about missing keys.
int32_t HeldKeyCount(int32_t keyItemId) {
  if (const auto& data = DataManager::PlayerData())
    for (const Unlockkeyitem& key : data->UnlockKeyItemList)
      if (key.UnlockKeyItemId == keyItemId) return key.Count;
  return 0;
}

// None also stands for a missing root, presenter or model. OnPrepareInEnumerator then uses the
// stored key stories and sends no request.
LoadingConst::Type CurrentLoadingType() {
  auto* root = UIRootManager::Exist() ? UIRootManager::Instance() : nullptr;
  LoadingPresenter* loading = root ? root->GetLoadingPresenter() : nullptr;
  return loading && loading->Model() ? loading->Model()->LoadingType() : LoadingConst::Type::None;
}

// May return null, so callers test the result. They ask again after a request instead of keeping
// the pointer over the wait.
LoadingBarPresenter* LoadingBar() {
  auto* root = UIRootManager::Exist() ? UIRootManager::Instance() : nullptr;
  return root ? root->GetLoadingBarPresenter() : nullptr;
}

}  // namespace

// ---- data ----

ExtraQuestReleaseCellData::ExtraQuestReleaseCellData(std::shared_ptr<const MasterKeyStory> row,
                                                     std::shared_ptr<Ludra::KeyStoryInfoModel> info)
    : MasterKeyStoryModel(std::make_shared<Ludra::KeyStoryModel>(std::move(row))),
      KeyStoryInfoModel(info ? std::move(info) : std::make_shared<Ludra::KeyStoryInfoModel>()) {
  // The constructor puts an empty info in place of a null one, so this dereference holds. The info
  // is shared and not copied: a model that came from the storage gets its master here too, and the
  // unlock answer later takes it over from there.
  KeyStoryInfoModel->SetMasterModel(*MasterKeyStoryModel);
}

bool ExtraQuestReleaseScreenModel::CheckDateChange() const {
  // The calendar date on the server clock (a day of the month alone repeats a month later).
  const Zel::Common::DateTime now = ServerTimeUtility::GetCurrentDateTime();
  // Any differing part counts. A screen prepared on 31 January at 23:59 and tapped on 1 February
  // at 00:01 differs in month and day, so the result is true; an hour's difference within one day
  // is not a change.
  return StartDateTime.Year() != now.Year() || StartDateTime.Month() != now.Month() || StartDateTime.Day() != now.Day();
}

// ---- key marks ----

void ExtraQuestReleaseKeyView::RemapReferences(const engine::CloneMap& map) {
  // After cloning, the references still point at the source's icons. Without the remap a clone
  // would switch the marks of the object it was copied from.
  map.Remap(_strengthenKeyIcon);
  map.Remap(_limitbreakKeyIcon);
  map.Remap(_specialKeyIcon);
}

// Each mark is set on every call, so the previous key's mark goes out without a separate reset. An
// id that matches none of the three hides them all.
void ExtraQuestReleaseKeyView::SetKeyType(int32_t keyItemId) {
  ShowReleasePart(_strengthenKeyIcon, keyItemId == static_cast<int32_t>(QuestUnlockKeyItemId::Strengthen));
  ShowReleasePart(_limitbreakKeyIcon, keyItemId == static_cast<int32_t>(QuestUnlockKeyItemId::Limitbreak));
  ShowReleasePart(_specialKeyIcon, keyItemId == static_cast<int32_t>(QuestUnlockKeyItemId::Special));
}

// The model exists only from here on, which is why callers test Model before they set an id.
// Setting the id is enough: the subscription passes it on to the view.
void ExtraQuestReleaseKeyPresenter::Awake() {
  Model = std::make_shared<ExtraQuestReleaseKeyModel>();
  engine::Ref<ExtraQuestReleaseKeyPresenter> self(this);
  Model->KeyItemId()
      .Subscribe([self](const int32_t& id) {
        // The callback may run late, so it tests the presenter before using it.
        if (self) self->OnKeyTypeChanged(id);
      })
      .AddTo(this);
}

void ExtraQuestReleaseKeyPresenter::OnKeyTypeChanged(int32_t keyItemId) {
  if (_view) _view->SetKeyType(keyItemId);
}

// ---- cell ----

ExtraQuestReleaseScrollViewCell::ExtraQuestReleaseScrollViewCell(const ExtraQuestReleaseScrollViewCell& o)
    : Base(o), _titleText(o._titleText), _consumeNumText(o._consumeNumText), _remainTimeText(o._remainTimeText),
      _lockObject(o._lockObject), _freeObject(o._freeObject), _consumeObject(o._consumeObject),
      _remainTimeObject(o._remainTimeObject), _noneActiveObject(o._noneActiveObject), _keyPresenter(o._keyPresenter),
      _cellButton(o._cellButton) {}

// The copy constructor carries the references over as they are, and this turns them to the clone's
// own parts. A new reference field therefore needs an entry in both places.
void ExtraQuestReleaseScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_consumeNumText);
  map.Remap(_remainTimeText);
  map.Remap(_lockObject);
  map.Remap(_freeObject);
  map.Remap(_consumeObject);
  map.Remap(_remainTimeObject);
  map.Remap(_noneActiveObject);
  map.Remap(_keyPresenter);
  map.Remap(_cellButton);
}

void ExtraQuestReleaseScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_cellButton) return;
  engine::Ref<ExtraQuestReleaseScrollViewCell> self(this);
  // The listener is looked up at the moment of the tap. The list can set or replace it after this
  // without touching the button, and a tap before that does nothing.
  _cellButton->AddClickListener([self] {
    if (self && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(self.get());
  });
}

// 0 stands for a cell without data, so a caller that searches by id has to rule out empty cells
// itself, as FindCell does.
int32_t ExtraQuestReleaseScrollViewCell::KeyStoryId() const {
  return CellData && CellData->MasterKeyStoryModel ? CellData->MasterKeyStoryModel->KeyStoryId() : 0;
}

void ExtraQuestReleaseScrollViewCell::SetupData(const ExtraQuestReleaseCellData& data) {
  Base::SetupData(data);
  // Data without both models gets only the base set-up.
  if (!data.MasterKeyStoryModel || !data.KeyStoryInfoModel) return;
  const KeyStoryModel& master = *data.MasterKeyStoryModel;
  const KeyStoryInfoModel& info = *data.KeyStoryInfoModel;
  // The id in the object's name lets one cell be told from another in the hierarchy.
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(master.KeyStoryId()));
  if (_titleText) _titleText->SetText(master.Name());
  SetLockActive(info.IsLock());
  SetFreeActive(info.IsFree());
  // A free story shows 0, whatever cost its info holds.
  if (_consumeNumText) _consumeNumText->SetText(Localization::Format(kCounterKey, info.IsFree() ? 0 : info.ConsumeNum()));
  // The cost and the remaining time exclude each other: a locked story shows what it costs, an
  // unlocked one how long it stays.
  ShowReleasePart(_consumeObject, info.IsLock());
  ShowReleasePart(_remainTimeObject, !info.IsLock());
  if (!info.IsLock() && _remainTimeText) {
    // Whole minutes, rounded down and not below 0: 150 seconds left give 2, 59 give 0, and an end
    // two minutes ago gives -2, raised to 0. The end time is widened to 64 bits before the
    // subtraction. The text is computed when the cell is filled and does not count down by itself.
    const int64_t minutes = std::max<int64_t>(0, (int64_t{info.EndTime()} - ServerTimeUtility::GetCurrentUnixTime()) / 60);
    _remainTimeText->SetText(Localization::Format(kRemainTimeKey, minutes));
  }
  // The cell sets only the id; the key presenter's subscription then picks the mark.
  if (_keyPresenter && _keyPresenter->Model) _keyPresenter->Model->SetKeyItemId(master.UnlockKeyItemId());
}

// The lock mark and the inactive overlay belong together and are switched as one.
void ExtraQuestReleaseScrollViewCell::SetLockActive(bool active) {
  ShowReleasePart(_lockObject, active);
  ShowReleasePart(_noneActiveObject, active);
}

void ExtraQuestReleaseScrollViewCell::SetFreeActive(bool active) { ShowReleasePart(_freeObject, active); }

// ---- list ----

float ExtraQuestReleaseScrollView::ShowCellSize() const { return QuestSelectConst::QuestEpisodeScrollViewCellHeight; }

void ExtraQuestReleaseScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  // Runs first, so that the cells are in CellList when the loop below connects them.
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<ExtraQuestReleaseScrollView> self(this);
  // The listener is assigned and not added, so a repeated Activate does not make one tap count
  // twice.
  for (ExtraQuestReleaseScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnCellButtonClickedListener = [self](ExtraQuestReleaseScrollViewCell* c) {
        if (self && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(c);
      };
}

// Looks through the cells the list has now, not through its data, and returns null when the story
// has no active cell. Empty cells are passed over because their id could be mistaken for a real
// one.
ExtraQuestReleaseScrollViewCell* ExtraQuestReleaseScrollView::FindCell(int32_t keyStoryId) const {
  for (ExtraQuestReleaseScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData && !cell->CellData->IsEmptyCellData() && cell->KeyStoryId() == keyStoryId)
      return cell;
  return nullptr;
}

// Puts unlocked stories first, then locked ones that are free, then the rest, each group by
// ascending id. With 1 and 4 locked at a cost, 3 locked but free and 2 unlocked, the result is 2,
// 3, 1, 4.
std::vector<ExtraQuestReleaseCellData> ExtraQuestReleaseScrollView::ReleaseOrder(std::vector<ExtraQuestReleaseCellData> list) {
  auto id = [](const ExtraQuestReleaseCellData& d) { return d.MasterKeyStoryModel ? d.MasterKeyStoryModel->KeyStoryId() : 0; };
  std::stable_sort(list.begin(), list.end(), [&](const ExtraQuestReleaseCellData& a, const ExtraQuestReleaseCellData& b) {
    // Empty entries go to the end whatever their id. Between two entries of the same sort the id
    // decides, and equal ids keep their order because the sort is stable.
    if (a.IsEmptyCellData() != b.IsEmptyCellData()) return b.IsEmptyCellData();
    return id(a) < id(b);
  });
  std::vector<ExtraQuestReleaseCellData> out;
  std::vector<bool> taken(list.size(), false);
  // Each pass appends the entries it picks in sorted order and marks them as taken. Without the
  // marks an unlocked story that is also free would appear twice.
  auto take = [&](const std::function<bool(const ExtraQuestReleaseCellData&)>& pick) {
    for (size_t i = 0; i < list.size(); ++i)
      if (!taken[i] && pick(list[i])) {
        taken[i] = true;
        out.push_back(list[i]);
      }
  };
  take([](const ExtraQuestReleaseCellData& d) {
    return !d.IsEmptyCellData() && d.KeyStoryInfoModel && !d.KeyStoryInfoModel->IsLock();
  });
  // The unlocked stories are already taken, so this pass finds just the locked free ones.
  take([](const ExtraQuestReleaseCellData& d) {
    return !d.IsEmptyCellData() && d.KeyStoryInfoModel && d.KeyStoryInfoModel->IsFree();
  });
  // Picks up whatever is left, the empty entries included, so the result has as many entries as
  // the input.
  take([](const ExtraQuestReleaseCellData&) { return true; });
  return out;
}

std::vector<ExtraQuestReleaseCellData> ExtraQuestReleaseScrollView::SortData(std::vector<ExtraQuestReleaseCellData> copy) {
  return Base::SortData(ReleaseOrder(std::move(copy)));
}

// ---- confirmation ----

ExtraQuestReleaseConfirmPopup::ExtraQuestReleaseConfirmPopup(const ExtraQuestReleaseConfirmPopup& o)
    : Popups::LudraSimplePopup(o), _consumeNumText(o._consumeNumText), _haveNumText(o._haveNumText),
      _consumeKeyPresenter(o._consumeKeyPresenter), _haveKeyPresenter(o._haveKeyPresenter) {}

void ExtraQuestReleaseConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  // The base popup has references of its own, which need the same treatment as the four added
  // here.
  Popups::LudraSimplePopup::RemapReferences(map);
  map.Remap(_consumeNumText);
  map.Remap(_haveNumText);
  map.Remap(_consumeKeyPresenter);
  map.Remap(_haveKeyPresenter);
}

void ExtraQuestReleaseConfirmPopup::SetConfirmText(const std::string& itemName, const std::string& questName) {
  SetText(Localization::Format(kConfirmTextKey, itemName, questName));
}

void ExtraQuestReleaseConfirmPopup::SetConsumeNum(int32_t n) {
  if (_consumeNumText) _consumeNumText->SetText(Localization::Format(kCounterKey, n));
}

void ExtraQuestReleaseConfirmPopup::SetHaveNum(int32_t n) {
  if (_haveNumText) _haveNumText->SetText(Localization::Format(kCounterKey, n));
}

// The price and the stock are counted in the same key, so both marks get one id. A presenter
// without a model yet is skipped.
void ExtraQuestReleaseConfirmPopup::SetKeyItemId(int32_t id) {
  for (auto* presenter : {_consumeKeyPresenter.get(), _haveKeyPresenter.get()})
    if (presenter && presenter->Model) presenter->Model->SetKeyItemId(id);
}

void ExtraQuestReleaseConfirmPopup::OpenExtraQuestReleaseConfirmPopup(int32_t itemId, const std::string& itemName,
                                                                      const std::string& questName, int32_t consumeNum,
                                                                      int32_t haveNum, std::function<void()> okButtonClicked) {
  // Shared between the two button and close callbacks, which run after this function has returned.
  // It stays false if the popup is closed by its frame.
  auto accepted = std::make_shared<bool>(false);
  auto* popup = LudraPopupManager::CreateOncePopup<ExtraQuestReleaseConfirmPopup>(
      AssetPathTable::GetExtraQuestReleaseConfirmPopupPrefab(), [=](ExtraQuestReleaseConfirmPopup* p) {
        p->SetTitleText(Localization::Get(ExtraQuestReleaseScreenPresenter::kPopupTitleKey));
        p->SetKeyItemId(itemId);
        p->SetConfirmText(itemName, questName);
        p->SetConsumeNum(consumeNum);
        p->SetHaveNum(haveNum);
        // One OK button with the default label: the frame's close button is the way out.
        p->SetOkButton([accepted] { *accepted = true; }, std::nullopt);
        p->SetDepthPriority(DepthPriority::Front);
        // OK only raises the flag; the action itself waits until the popup is destroyed. The
        // unlock and whatever it opens therefore do not start on top of this popup.
        p->SetDestroyedAction([accepted, okButtonClicked] {
          if (*accepted) Zel::Common::SafeCall(okButtonClicked);
        });
      });
  if (popup) popup->Open();
}

// ---- presenter ----

std::function<void()> ExtraQuestReleaseScreenPresenter::GetTutorialBtnClickedEvent() {
  return [] { TutorialStateHelper::OpenPersonalTutorial(kKeyQuestTutorial); };
}

std::optional<NavigatorTalkData> ExtraQuestReleaseScreenPresenter::GetCubismCharacterInitialParametor() {
  return ExtraQuestGuide::TalkData(false);
}

engine::Steps ExtraQuestReleaseScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = ReleaseView();
  if (!v || !v->ScrollView) co_return;
  engine::Ref<ExtraQuestReleaseScreenPresenter> self(this);
  // Set once here. The list reads it at the moment of a tap, so it holds through each later
  // Activate.
  v->ScrollView->OnCellButtonClickedListener = [self](ExtraQuestReleaseScrollViewCell* cell) {
    if (self) self->OnCellButtonClicked(cell);
  };
}

// Brings the stored stories up to date where needed, fills the list and the key counters, notes
// the date, and then lets the base class finish. The cells are built after the waits, so they show
// the state those left behind.
engine::Steps ExtraQuestReleaseScreenPresenter::OnPrepareInEnumerator() {
  auto& storage = QuestStageStorageModel::Instance();
  if (CurrentLoadingType() == LoadingConst::Type::Black) {
    // A reload: the key stories as the server has them now.
    // The answer outlives this step if the screen goes before it arrives.
    auto answer = std::make_shared<std::optional<ResponseQuestExtraTop>>();
    engine::Steps request =
        ExtraQuestApiClient::RequestExtraTopEnumerator([answer](const ResponseQuestExtraTop& r) { *answer = r; });
    co_yield request;
    // Without an answer the stored stories and time stay as they were. An answer without a list is
    // different: it stores an empty one.
    if (const auto& top = *answer) {
      std::vector<std::shared_ptr<KeyStoryInfoModel>> keyStories;
      if (top->KeyStoryInfoList)
        for (const KeyStoryInfo& info : *top->KeyStoryInfoList) keyStories.push_back(std::make_shared<KeyStoryInfoModel>(info));
      storage.SetKeyStoryInfoModelList(std::move(keyStories));
      // The unlock request sends this time back, so it has to belong to the stories stored with
      // it.
      storage.SetExtraTopTime(top->ExtraTopTime);
    }
  }
  // In a multi quest the maintenance check has to finish before the list is filled.
  if (storage.MultiQuestData().IsMulti) {
    engine::Steps maintenance = MaintenanceApiClient::RequestMaintenanceCheckEnumerator(MaintenanceType::Multi, nullptr);
    co_yield maintenance;
  }
  auto cells = std::make_shared<std::vector<ExtraQuestReleaseCellData>>();
  // The master rows within their term decide what is listed. A stored story without such a row
  // does not appear, and a row without stored state gets an empty info from the cell data's
  // constructor.
  for (const auto& row : KeyStoryMasterRepository::GetWithinTermKeyStories()) {
    std::shared_ptr<KeyStoryInfoModel> info;
    for (const auto& stored : storage.KeyStoryInfoModelList())
      if (stored && stored->KeyStoryId() == row->key_story_id) {
        // The cell shares this object with the storage, so a tap can hand it back as the current
        // story without a copy.
        info = stored;
        break;
      }
    cells->emplace_back(row, info);
  }
  if (auto* v = ReleaseView(); v && v->ScrollView) v->ScrollView->Activate(cells, 0, false, true);
  UpdateKeyNum();
  // Taken after the requests, so a midnight that passes while waiting for the server does not
  // count as a date change later.
  if (auto* m = ReleaseModel()) m->StartDateTime = ServerTimeUtility::GetCurrentDateTime();
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

engine::Steps ExtraQuestReleaseScreenPresenter::OnMoveInEnumerator() {
  TutorialStateHelper::ExecutePersonalTutorial(kKeyQuestTutorial);
  engine::Steps base = LudraScreenPresenter::OnMoveInEnumerator();
  co_yield base;
}

// Only kinds with a row in the player's data are written; a counter without one keeps the text it
// had. Ids outside the three cases are passed over.
void ExtraQuestReleaseScreenPresenter::UpdateKeyNum() {
  auto* v = ReleaseView();
  const auto& data = DataManager::PlayerData();
  if (!v || !data) return;
  for (const Unlockkeyitem& key : data->UnlockKeyItemList) {
    const std::string count = Zel::Common::StringUtility::Get3digitSeparatorString(key.Count);
    switch (static_cast<QuestUnlockKeyItemId>(key.UnlockKeyItemId)) {
      case QuestUnlockKeyItemId::Strengthen:
        if (v->_strengthenKeyNum) v->_strengthenKeyNum->SetText(count);
        break;
      case QuestUnlockKeyItemId::Limitbreak:
        if (v->_limitbreakKeyNum) v->_limitbreakKeyNum->SetText(count);
        break;
      case QuestUnlockKeyItemId::Special:
        if (v->_specialKeyNum) v->_specialKeyNum->SetText(count);
        break;
    }
  }
}

void ExtraQuestReleaseScreenPresenter::OnCellButtonClicked(ExtraQuestReleaseScrollViewCell* cell) {
  if (cell && cell->CellData) OnCellButtonClicked(*cell->CellData);
}

// The order of the checks is the rule: an unlocked story skips the date check and the cost, a date
// change stops every locked one, and a free story is offered before keys are counted.
void ExtraQuestReleaseScreenPresenter::OnCellButtonClicked(const ExtraQuestReleaseCellData& cell) {
  if (!cell.MasterKeyStoryModel || !cell.KeyStoryInfoModel) return;
  const KeyStoryModel& story = *cell.MasterKeyStoryModel;
  const KeyStoryInfoModel& info = *cell.KeyStoryInfoModel;
  const auto item = MasterUnlockKeyItemRepository::GetUnlockKeyItem(story.UnlockKeyItemId());
  const std::string itemName = item ? item->name : "";
  const int32_t held = HeldKeyCount(story.UnlockKeyItemId());
  // Must come before any branch, because ReleaseApiEnumerator takes the story to unlock from the
  // storage and not from the popup.
  QuestStageStorageModel::Instance().SetKeyStoryInfoModel(cell.KeyStoryInfoModel);
  if (!info.IsLock()) {
    // An unlocked story can have run out while the list was on display. Then the player is told
    // and the list is loaded anew.
    if (info.IsOpen())
      MoveToEpisode();
    else
      OpenReleasePeriodFinishPopupAndReload();
    return;
  }
  auto* m = ReleaseModel();
  if (m && m->CheckDateChange()) {
    OpenPopupDateChangeAndReload();
    return;
  }
  engine::Ref<ExtraQuestReleaseScreenPresenter> self(this);
  if (info.IsFree()) {
    auto accepted = std::make_shared<bool>(false);
    // A copy for the popup's callback, since story is a reference into the tapped cell's data.
    const std::string name = story.Name();
    auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([self, accepted, name](Popups::LudraSimplePopup* p) {
      p->SetTitleText(Localization::Get(kPopupTitleKey));
      p->SetText(Localization::Format(kFreeKey, name));
      p->SetOkButton([accepted] { *accepted = true; });
      // As in the confirmation popup, the unlock starts once this one is gone, and only if OK was
      // pressed.
      p->SetDestroyedAction([self, accepted] {
        if (*accepted && self) self->OnReleaseFreeOkButtonClicked();
      });
    });
    if (popup) popup->Open();
    return;
  }
  // An exact match is enough: with a cost of 3, holding 3 opens the confirmation and holding 2
  // leads to the popup below.
  if (held >= info.ConsumeNum()) {
    ExtraQuestReleaseConfirmPopup::OpenExtraQuestReleaseConfirmPopup(story.UnlockKeyItemId(), itemName, story.Name(),
                                                                     info.ConsumeNum(), held, [self] {
                                                                       if (self) self->OnReleaseConfirmOkButtonClicked();
                                                                     });
    return;
  }
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([itemName](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(kPopupTitleKey));
    p->SetText(Localization::Format(kNoItemKey, itemName));
    p->SetOkButton(nullptr);
  });
  if (popup) popup->Open();
}

void ExtraQuestReleaseScreenPresenter::MoveToEpisode() {
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::ExtraQuestReleaseEpisodeScreen, {.dispose = true});
}

// Moves on only after a successful unlock. The answer can arrive after the screen has gone, so the
// presenter is tested first.
void ExtraQuestReleaseScreenPresenter::ReleaseAndMove(bool isUseKey) {
  engine::Ref<ExtraQuestReleaseScreenPresenter> self(this);
  StartCoroutine(ReleaseApiEnumerator(isUseKey, [self](bool success) {
    if (success && self) self->MoveToEpisode();
  }));
}

void ExtraQuestReleaseScreenPresenter::OnReleaseFreeOkButtonClicked() { ReleaseAndMove(false); }

void ExtraQuestReleaseScreenPresenter::OnReleaseConfirmOkButtonClicked() { ReleaseAndMove(true); }

engine::Steps ExtraQuestReleaseScreenPresenter::ReleaseApiEnumerator(bool isUseKey, std::function<void(bool)> callback) {
  auto* m = ReleaseModel();
  // Checked again because a popup may have stayed open past midnight since the tap. The callback
  // still runs, with false, so the caller learns the outcome on this path too.
  if (m && m->CheckDateChange()) {
    OpenPopupDateChangeAndReload();
    Zel::Common::SafeCall(callback, false);
    co_return;
  }
  if (auto* bar = LoadingBar()) bar->ShowLoading();
  auto& storage = QuestStageStorageModel::Instance();
  // Holds the tapped story for the whole request, even if the storage is given another one
  // meanwhile.
  const std::shared_ptr<KeyStoryInfoModel> old = storage.KeyStoryInfoModel();
  auto success = std::make_shared<bool>(false);
  engine::Steps request = QuestApi::RequestQuestUnlockEnumerator(
      old ? old->KeyStoryId() : 0, isUseKey, QuestStageStorageModel::ExtraTopTime(),
      [success, old](const ResponseQuestUnlock& response) {
        // An answer without a story counts as a failure: the storage stays untouched and the
        // callback gets false.
        if (!response.KeyStoryInfo) return;
        *success = true;
        auto released = std::make_shared<KeyStoryInfoModel>(*response.KeyStoryInfo);
        // The answer carries the server's state alone, so the master data is taken over from the
        // story it replaces.
        if (old) released->SetMasterModel(old->MasterModel());
        auto& s = QuestStageStorageModel::Instance();
        s.SetKeyStoryInfoModel(released);
        // A copy is changed and stored back below. The list has to follow the current story, or
        // the next visit without a request would show this one as locked.
        auto list = s.KeyStoryInfoModelList();
        auto same =
            std::find_if(list.begin(), list.end(), [&](const auto& k) { return k && k->KeyStoryId() == released->KeyStoryId(); });
        // With 11 and 12 stored, an unlocked 12 replaces the second entry, while 13 would be
        // appended.
        if (same != list.end())
          *same = released;
        else
          list.push_back(released);
        s.SetKeyStoryInfoModelList(std::move(list));
      },
      [](int32_t code) {
        // This code is the server's own notice of a date change and gets the same popup as the
        // local check. Other codes open nothing here.
        if (code == kCodeDayPassed) OpenPopupDateChangeAndReload();
      });
  co_yield request;
  // Hidden before the callback, on success and failure alike, so the bar is gone when the move to
  // the episodes begins.
  if (auto* bar = LoadingBar()) bar->HideLoading();
  Zel::Common::SafeCall(callback, *success);
}

void ExtraQuestReleaseScreenPresenter::OpenPopupDateChangeAndReload() {
  CommonPopupUtility::OpenPopupAndMoveToExtraQuestReleaseTop(kDateChangeKey);
}

void ExtraQuestReleaseScreenPresenter::OpenReleasePeriodFinishPopupAndReload() {
  CommonPopupUtility::OpenPopupAndMoveToExtraQuestReleaseTop(kFinishedKey);
}

// ---- templates ----

namespace {

// Builds a key mark with its three icons on the same spot. They rely on SetKeyType to leave at
// most one of them visible.
ExtraQuestReleaseKeyPresenter* MakeKeyPresenter(const std::string& name, engine::Transform* parent, engine::Vector2 position) {
  using namespace PopupLayout;
  engine::GameObject* object = MakeRect(name, parent, position, {60, 60});
  auto* view = object->AddComponent<ExtraQuestReleaseKeyView>();
  view->_strengthenKeyIcon = MakeRect("StrengthenKeyIcon", object->transform(), {}, {60, 60});
  view->_limitbreakKeyIcon = MakeRect("LimitbreakKeyIcon", object->transform(), {}, {60, 60});
  view->_specialKeyIcon = MakeRect("SpecialKeyIcon", object->transform(), {}, {60, 60});
  auto* presenter = object->AddComponent<ExtraQuestReleaseKeyPresenter>();
  presenter->_view = view;
  return presenter;
}

// Parts added between Begin and End belong to the template cell, from which the list's cells are
// made. A reference left unset here is skipped when a cell is filled.
ExtraQuestReleaseScrollView* BuildReleaseList(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* listObject = MakeRect("KeyStoryList", parent, {0, -60}, {900, 760});
  listObject->AddComponent<engine::Image>();
  auto parts = ScrollView::BeginScrollListTemplate<ExtraQuestReleaseScrollViewCell>(
      listObject, "KeyStoryCell", {860, QuestSelectConst::QuestEpisodeScrollViewCellHeight});
  engine::GameObject* cellObject = parts.cell->gameObject();
  cellObject->AddComponent<engine::Image>();
  auto* cell = parts.cell;
  cell->_cellButton = cellObject->AddComponent<LudraButton>();
  cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
  engine::Transform* t = cellObject->transform();
  cell->_titleText = MakeText("Title", t, {-100, 30}, {600, 50});
  cell->_lockObject = MakeRect("Lock", t, {-380, 0}, {60, 60});
  cell->_noneActiveObject = MakeRect("NoneActive", t, {}, {860, 150});
  cell->_freeObject = MakeRect("Free", t, {300, 40}, {100, 40});
  // The number and the key mark are children of this object, so hiding it for an unlocked story
  // takes both away at once.
  engine::GameObject* consume = MakeRect("Consume", t, {300, -30}, {200, 50});
  cell->_consumeObject = consume;
  cell->_consumeNumText = MakeText("ConsumeNum", consume->transform(), {40, 0}, {100, 50});
  cell->_keyPresenter = MakeKeyPresenter("Key", consume->transform(), {-50, 0});
  engine::GameObject* remain = MakeRect("RemainTime", t, {0, -40}, {400, 40});
  cell->_remainTimeObject = remain;
  cell->_remainTimeText = MakeText("RemainTimeText", remain->transform(), {}, {400, 40});
  return ScrollView::EndScrollListTemplate<ExtraQuestReleaseScrollView>(parts, false);
}

}  // namespace

void RegisterExtraQuestReleaseScreenTemplates() {
  const std::string name(ScreenNameText(ScreenName::ExtraQuestReleaseScreen));
  // The name is captured by value because the builder can run long after this function has
  // returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    // Filled in by BuildScreenTemplateRoot through its reference parameter, so it can be used only
    // after that call.
    ExtraQuestReleaseScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<ExtraQuestReleaseScreenPresenter>(name, view);
    view->_strengthenKeyNum = MakeText("StrengthenKeyNum", root->transform(), {300, 440}, {120, 40});
    view->_limitbreakKeyNum = MakeText("LimitbreakKeyNum", root->transform(), {450, 440}, {120, 40});
    view->_specialKeyNum = MakeText("SpecialKeyNum", root->transform(), {600, 440}, {120, 40});
    view->ScrollView = BuildReleaseList(root->transform());
    return root;
  });
  engine::Templates::Register(AssetPathTable::GetExtraQuestReleaseConfirmPopupPrefab(), [] {
    Popups::SimplePopupLayout layout;
    layout.height = 600;
    engine::GameObject* root = Popups::BuildSimplePopupTemplate<ExtraQuestReleaseConfirmPopup>(
        AssetPathTable::GetExtraQuestReleaseConfirmPopupPrefab(), layout);
    // True includes inactive objects, so the popup is found even if the template is built switched
    // off.
    auto* popup = root->GetComponentInChildren<ExtraQuestReleaseConfirmPopup>(true);
    // The added parts go beside the message text under its parent, so they move and close with the
    // popup's frame. The price sits left of the centre and the stock right of it, each with its
    // mark before its number.
    engine::Transform* inner = popup->_text->transform()->parent();
    popup->_consumeKeyPresenter = MakeKeyPresenter("ConsumeKey", inner, {-150, -40});
    popup->_consumeNumText = PopupLayout::MakeText("ConsumeNum", inner, {-80, -40}, {100, 40});
    popup->_haveKeyPresenter = MakeKeyPresenter("HaveKey", inner, {80, -40});
    popup->_haveNumText = PopupLayout::MakeText("HaveNum", inner, {150, -40}, {100, 40});
    return root;
  });
}

}  // namespace Ludra
