/*
 * Runs the co-op lobby, from asking for the room list to entering a room as a guest. The presenter
 * sends its requests through StartRequest, keeps the last good answer and has CreateRoom turn it
 * into cells for the scroll list. A tapped cell leads through the stamina check and the join check
 * to EnterMultiRoomAsGuestEnumerator, which waits for the room's first packets, loads voices and
 * moves to the room screen. The password is shared state: a search sets it, while an update or a
 * filter change clears it. Listeners hold the presenter or cell by engine::Ref and test it,
 * because it may be gone when they run.
 */
#include "client/features/coop/multi_lobby_screen.h"

#include <algorithm>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/multi_filter.h"
#include "client/features/coop/multi_room_screen_model.h"
#include "client/features/coop/multi_room_setting.h"
#include "client/protocol/clients/multi_api.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/sound/sound_asset_naming.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {
// These three commands settle a join; while none of them has arrived, the guest keeps waiting.
constexpr int32_t kLobbyCmdPlayerJoin = 3;
constexpr int32_t kLobbyCmdPlayerRefused = 7;
constexpr int32_t kLobbyCmdError = 999;

// Does nothing while there is no modal manager.
void LobbySetModal(bool on) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(Zel::UI::Popup::ModalType::Common, on);
}

void LobbyShow(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

// ---- cell ----

void MultiLobbyScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // List cells are copies of the prototype made in RegisterMultiLobbyScreenTemplate. A reference
  // held by the cell but not remapped here would still point at the prototype's object, so a new
  // one has to be added to this list.
  Base::RemapReferences(map);
  map.Remap(_playerName);
  map.Remap(_questName);
  map.Remap(_recommendLevel);
  map.Remap(_cellButton);
  map.Remap(_friendObject);
  for (auto& s : _roomSettingComment) {
    map.Remap(s.RootObject);
    map.Remap(s.CommentText);
  }
  map.Remap(_rootCharacterIcon);
  map.Remap(CharacterIconRef);
  map.Remap(questTitleTransform);
}

void MultiLobbyScrollViewCell::OnAwake() {
  Base::OnAwake();
  // The template supplies only the icon's parent, so the icon itself is made here; a cell that
  // already has one keeps it.
  if (!CharacterIconRef && _rootCharacterIcon) {
    engine::GameObject* icon = engine::GameObject::CreateUI("CharacterIcon", _rootCharacterIcon.get());
    icon->rectTransform()->SetSizeDelta({IconBase::INIT_SIZE, IconBase::INIT_SIZE});
    CharacterIconRef = icon->AddComponent<CharacterIcon>();
  }
  if (CharacterIconRef) {
    CharacterIconRef->Initialize();
    CharacterIconRef->SetLevelTextActive(true);
    CharacterIconRef->SetSize(IconBase::IconSize::M);
  }
  if (_questName) {
    questTitleTransform = _questName->rectTransform();
    // Measured once, before SetRoomComment first changes the width. Measuring again later would
    // take an already widened title for the default.
    questTitleTextDefaultWidth = questTitleTransform->sizeDelta().x;
  }
}

// The base comes first because UpdateCell works from CellData, not from the argument.
void MultiLobbyScrollViewCell::SetupData(const MultiLobbyScrollViewCellData& data) {
  Base::SetupData(data);
  gameObject()->SetName(kCellName + data.MultiRoomInfo.RoomId.value_or(""));
  UpdateCell();
}

void MultiLobbyScrollViewCell::SetActiveCell(bool isActive) {
  Base::SetActiveCell(isActive);
  // A cell taken out of use loses the room id that SetupData put in its name, so it no longer
  // passes for that room.
  if (!isActive) gameObject()->SetName(kCellName);
}

void MultiLobbyScrollViewCell::UpdateCell() {
  if (!CellData) return;
  const MultiLobbyScrollViewCellData& data = *CellData;
  const auto& players = data.MultiRoomInfo.PlayerList;
  // The icon shows the leader unit of the first player. Cells from CreateRoom have at least one
  // player; for other data without players the icon stays as it was.
  if (players && !players->empty() && CharacterIconRef) {
    const MultiRoomplayerdata& first = players->front();
    CharacterIconRef->SetLevel(first.LeaderUnitLevel);
    // For a unit that is not in the master, the level is set but rarity and picture keep their
    // previous values.
    if (auto unit = MasterUnitAccessor::GetUnit(first.LeaderUnitId)) {
      CharacterIconRef->SetRarity(unit->rarity);
      CharacterIconRef->SetupCharacterIconImageByUnit(*unit);
    }
    CharacterIconRef->SetEnableButton(false);
  }
  if (_playerName) _playerName->SetText(data.PlayerName());
  if (_questName) _questName->SetText(data.QuestName);
  if (_cellButton) {
    // A cell is set up again whenever it shows another room. Without this, listeners would pile up
    // and one tap would be reported several times.
    _cellButton->onClick.RemoveAllListeners();
    engine::Ref<MultiLobbyScrollViewCell> self(this);
    // CellData is read at the moment of the tap, so a reused cell reports the room it shows now
    // and not the one it had when the listener was added.
    _cellButton->AddClickListener([self] {
      if (self && self->CellData && self->OnCellButtonClickedListener) self->OnCellButtonClickedListener(*self->CellData);
    });
  }
  LobbyShow(_friendObject, data.IsFriend);
  if (_recommendLevel) _recommendLevel->SetText(Localization::Format(kRecommendLvKey, data.RecommendLevel));
  SetRoomComment();
}

// Fills the two comment plates and gives the quest title the room that unused plates leave. A
// comment of 0 means none. A single comment goes to the first plate whichever of the two fields
// holds it: 0 and 5 show 5 in plate 0 and hide plate 1.
void MultiLobbyScrollViewCell::SetRoomComment() {
  // Both plates are indexed below, so a cell with fewer is left untouched.
  if (_roomSettingComment.size() < 2) {
    engine::Debug::LogError(kMissingCommentError);
    return;
  }
  if (!CellData) return;
  const int32_t c1 = CellData->MultiRoomInfo.Comment1, c2 = CellData->MultiRoomInfo.Comment2;
  auto set = [this](size_t entry, int32_t comment) {
    RoomSetting& s = _roomSettingComment[entry];
    // The plate is hidden as a whole; its old text may stay, since showing it again always writes
    // a new one where there is a text.
    LobbyShow(s.RootObject, comment != 0);
    if (comment != 0 && s.CommentText)
      s.CommentText->SetText(Localization::Get(MultiDefine::RoomCommentKey(static_cast<RoomComment>(comment))));
  };
  // Starts from the stored default on every call, so widenings do not add up when a cell is
  // reused. With the template's title of 380 the result is 380 for two comments, 380 plus one
  // adapter for one, and 380 plus two adapters for none.
  float width = questTitleTextDefaultWidth;
  if (c1 == 0 && c2 == 0) {
    set(0, 0);
    set(1, 0);
    width += 2 * _questTitleTextSizeAdapter;
  } else if (c1 != 0 && c2 != 0) {
    // Both set: the second comment stands first.
    set(0, c2);
    set(1, c1);
  } else {
    set(0, c1 != 0 ? c1 : c2);
    set(1, 0);
    width += _questTitleTextSizeAdapter;
  }
  if (questTitleTransform) questTitleTransform->SetSizeDelta({width, questTitleTransform->sizeDelta().y});
}

// ---- list ----

void MultiLobbyScrollView::Awake() {
  // Outside play mode the base set-up is skipped.
  if (!engine::Application::isPlaying()) return;
  Base::Awake();
}

// The last three arguments are ignored: the base is always given 0, false and false. The tap
// listener is handed to the cells here, so one assigned to the list later reaches them only at the
// next Activate.
void MultiLobbyScrollView::Activate(DataList dataList, int32_t, bool, bool) {
  Base::Activate(std::move(dataList), 0, false, false);
  for (MultiLobbyScrollViewCell* cell : CellList())
    if (cell) cell->OnCellButtonClickedListener = OnCellButtonClickedListener;
}

// The cells in use that hold data, sorted by their index because the order of CellList() is not
// relied on.
std::vector<MultiLobbyScrollViewCell*> MultiLobbyScrollView::ShownCells() const {
  std::vector<MultiLobbyScrollViewCell*> cells;
  for (MultiLobbyScrollViewCell* c : CellList())
    if (c && c->IsActiveCell() && c->CellData) cells.push_back(c);
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->Index() < b->Index(); });
  return cells;
}

// ---- view ----

void MultiLobbyScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  // As with the cells, each reference of the view has to be listed, or a copied screen would act
  // on the objects of its source.
  map.Remap(ScrollView);
  map.Remap(_partyEditButton);
  map.Remap(_updateButton);
  map.Remap(_searchButton);
  map.Remap(_filterButton);
  map.Remap(_notRoomObject);
  map.Remap(_roomMaxText);
  map.Remap(_filterButtonBackGroundImage);
  map.Remap(_searchButtonBackGroundImage);
}

// Starts with an empty list and a hidden message. The filter button is set from the saved filter,
// which may already be active when the screen opens.
void MultiLobbyScreenView::Initialize() {
  if (ScrollView) ScrollView->Activate(std::make_shared<std::vector<MultiLobbyScrollViewCellData>>());
  if (_roomMaxText) _roomMaxText->gameObject()->SetActive(false);
  SetFilterButtonBackGroundImage(MultiFilterUtility::IsFilterActive());
}

void MultiLobbyScreenView::SetPartyEditButtonListener(std::function<void()> listener) {
  if (_partyEditButton) _partyEditButton->AddClickListener(std::move(listener));
}
void MultiLobbyScreenView::SetUpdateButtonListener(std::function<void()> listener) {
  if (_updateButton) _updateButton->AddClickListener(std::move(listener));
}
void MultiLobbyScreenView::SetSearchButtonListener(std::function<void()> listener) {
  if (_searchButton) _searchButton->AddClickListener(std::move(listener));
}
void MultiLobbyScreenView::SetFilterButtonListener(std::function<void()> listener) {
  if (_filterButton) _filterButton->AddClickListener(std::move(listener));
}

void MultiLobbyScreenView::SetSearchButtonBackGroundImage(bool isSearch) {
  // Search and filter buttons pick from the same pair of sprite names, active or not.
  searchSprite_ = SpriteNameUtility::GetFilterButtonBackGroundImage(isSearch);
}
void MultiLobbyScreenView::SetFilterButtonBackGroundImage(bool isFilterActive) {
  filterSprite_ = SpriteNameUtility::GetFilterButtonBackGroundImage(isFilterActive);
}

void MultiLobbyScreenView::SetNotRoomActivity(bool isActivity) { LobbyShow(_notRoomObject, isActivity); }

// Fades a message in, holds it and fades it out. True picks the text for a full room, false the
// one for a room not found.
engine::Steps MultiLobbyScreenView::ShowRoomMaxTextEnumerator(bool isRoomMax) {
  if (!_roomMaxText) co_return;
  // After the waits the coroutine goes by this local reference, which can be tested once the
  // screen may have been removed.
  engine::Ref<engine::Text> text = _roomMaxText;
  text->gameObject()->SetActive(true);
  text->SetColor({1, 1, 1, 0});
  // A run that was stopped halfway can leave its fade going, and that would work against the new
  // one on the same text.
  engine::tween::Tweens::Kill(text.get());
  text->SetText(Localization::Get(isRoomMax ? kRoomMaxKey : kRoomNotFoundKey));
  engine::tween::Tween in = engine::tween::Fade(text.get(), 1, FadeInOutTime).SetEase(engine::tween::Ease::Linear);
  std::shared_ptr<engine::CustomYieldInstruction> faded = in.WaitForCompletion();
  co_yield faded;
  co_yield engine::WaitForSeconds{ShowTime};
  if (!text) co_return;
  engine::tween::Tween out =
      engine::tween::Fade(text.get(), 0, FadeInOutTime).SetEase(engine::tween::Ease::Linear).OnComplete([text] {
        if (!text) return;
        text->gameObject()->SetActive(false);
        text->SetColor({0, 0, 0, 0});
      });
  std::shared_ptr<engine::CustomYieldInstruction> hidden = out.WaitForCompletion();
  co_yield hidden;
}

// ---- presenter ----

engine::Steps MultiLobbyScreenPresenter::OnInitialize() {
  MultiLobbyScreenView* v = View();
  if (v) v->Initialize();
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // Without a view there is nothing to listen to or to fill, so no room list is requested either.
  if (!v) co_return;
  engine::Ref<MultiLobbyScreenPresenter> self(this);
  v->SetPartyEditButtonListener([self] {
    if (self) self->OnPartyEditButtonClicked();
  });
  v->SetUpdateButtonListener([self] {
    if (self) self->OnUpdateButtonClicked();
  });
  v->SetSearchButtonListener([self] {
    if (self) self->OnSearchButtonClicked();
  });
  v->SetFilterButtonListener([self] {
    if (self) self->OnFilterButtonClicked();
  });
  // Has to be set before the request below: its answer activates the list, and that is when the
  // cells receive the listener.
  if (v->ScrollView)
    v->ScrollView->OnCellButtonClickedListener = [self](const MultiLobbyScrollViewCellData& d) {
      if (self) self->OnCellClicked(d);
    };
  StartRequest(MultiFilterUtility::IsFilterActive() ? MultiRoomlistWithFilterEnumerator() : MultiRoomlistEnumerator(false));
}

engine::Steps MultiLobbyScreenPresenter::OnInEnumerator() {
  // Marks the quest storage as multi on each entry, ahead of the base steps.
  QuestStageStorageModel::Instance().SetIsMulti(true);
  engine::Steps base = LudraScreenPresenter::OnInEnumerator();
  co_yield base;
}

std::function<void()> MultiLobbyScreenPresenter::GetTutorialBtnClickedEvent() {
  return [] { TutorialStateHelper::OpenPersonalTutorial(kMultiQuestTutorialNo); };
}

void MultiLobbyScreenPresenter::NotRoomPopup() {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) return;
  popup->SetTitleText(Localization::Get("MultiLobbyPopupTitle"));
  popup->SetText(Localization::Get("MultiLobbyNotRoom"));
  popup->SetOkButton(nullptr);
  popup->Open();
}

void MultiLobbyScreenPresenter::OnPartyEditButtonClicked() {
  if (auto* manager = LudraTransitionScreenManager::Instance())
    manager->MoveScreen(ScreenName::PartySelectScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
}

// Drops a searched password and asks for the general list again; an active filter stays in force.
void MultiLobbyScreenPresenter::OnUpdateButtonClicked() {
  if (auto* v = View()) v->SetSearchButtonBackGroundImage(false);
  _password = kNoPassword;
  StartRequest(MultiFilterUtility::IsFilterActive() ? MultiRoomlistWithFilterEnumerator() : MultiRoomlistEnumerator(false));
}

void MultiLobbyScreenPresenter::OnSearchButtonClicked() {
  engine::Ref<MultiLobbyScreenPresenter> self(this);
  auto* popup =
      LudraPopupManager::CreateOncePopup<MultiSearchRoomPopup>(MultiSearchRoomPopup::PrefabPath, [self](MultiSearchRoomPopup* p) {
        if (!p) return;
        p->OnOkButtonClickedListener = [self](const std::string& pw) {
          if (!self) return;
          // Stored before the request is created, because MultiRoomlistEnumerator reads the member
          // and not an argument. It stays set until an update or a filter change clears it.
          self->_password = pw;
          self->StartRequest(self->MultiRoomlistEnumerator(true));
          auto* v = self->View();
          if (v) v->SetSearchButtonBackGroundImage(true);
          // CreateRoom applies the level filter to password results too, so a filter left on could
          // hide the very room that was searched for. The button is refreshed afterwards to show
          // the new state.
          MultiFilterUtility::ResetMultiFilterSaveData();
          if (v) v->SetFilterButtonBackGroundImage(MultiFilterUtility::IsFilterActive());
        };
      });
  if (popup) popup->Open();
}

void MultiLobbyScreenPresenter::OnFilterButtonClicked() {
  engine::Ref<MultiLobbyScreenPresenter> self(this);
  MultiFilterUtility::OpenMultiFilterPopup([self] {
    if (!self) return;
    // Filter and password search exclude each other: applying a filter ends the search, just as a
    // search resets the filter.
    self->_password = kNoPassword;
    self->StartRequest(self->MultiRoomlistWithFilterEnumerator());
    if (auto* v = self->View()) {
      v->SetFilterButtonBackGroundImage(MultiFilterUtility::IsFilterActive());
      v->SetSearchButtonBackGroundImage(false);
    }
  });
}

// Runs a request and counts it in requesting_ until it ends. It is a count and not a flag because
// nothing stops a second request from starting while one is under way.
void MultiLobbyScreenPresenter::StartRequest(engine::Steps request) {
  ++requesting_;
  engine::Ref<MultiLobbyScreenPresenter> self(this);
  // The lambda captures nothing and takes its values as parameters. Parameters are copied into the
  // coroutine's frame, while captures would vanish with the temporary lambda at the first
  // suspension.
  StartCoroutine([](engine::Steps inner, engine::Ref<MultiLobbyScreenPresenter> owner) -> engine::Steps {
    co_yield inner;
    if (owner) --owner->requesting_;
  }(std::move(request), self));
}

engine::Steps MultiLobbyScreenPresenter::MultiRoomlistEnumerator(bool isSearchWithPassword) {
  // A search uses the password even if the text entered equals kNoPassword; otherwise only a
  // stored password counts.
  const bool usePassword = _password != kNoPassword || isSearchWithPassword;
  std::optional<ResponseMultiRoomlist> answer;
  // The callback writes to a local of this frame, so the coroutine waits for the request before it
  // reads the answer.
  engine::Steps request = MultiApi::RequestMultiRoomlistEnumerator(
      usePassword, _password, [&answer](const std::optional<ResponseMultiRoomlist>& r) { answer = r; });
  co_yield request;
  // A failed request keeps the list shown.
  if (!answer) co_return;
  // If two requests overlap, the one that finishes last decides the list.
  _multiRoomList = std::move(answer);
  CreateRoom();
}

// Sends the saved filter along with the request. CreateRoom then checks the levels once more, so
// the answer's rooms still pass through the local filter.
engine::Steps MultiLobbyScreenPresenter::MultiRoomlistWithFilterEnumerator() {
  const bool usePassword = _password != kNoPassword;
  std::optional<ResponseMultiRoomlist> answer;
  engine::Steps request = MultiApi::RequestMultiRoomlistWithFilterEnumerator(
      usePassword, _password, LudraLocalSaveManager::LocalData().MultiFilterSaveData,
      [&answer](const std::optional<ResponseMultiRoomlist>& r) { answer = r; });
  co_yield request;
  if (!answer) co_return;
  _multiRoomList = std::move(answer);
  CreateRoom();
}

// Rebuilds all cells from the stored answer. The list gets its own copy, so _roomlistData stays
// with the presenter. The notice for no rooms also appears when the answer had rooms but each of
// them was dropped.
void MultiLobbyScreenPresenter::CreateRoom() {
  _roomlistData = _multiRoomList ? MultiLobbyRooms::CreateRoom(*_multiRoomList) : std::vector<MultiLobbyScrollViewCellData>{};
  MultiLobbyScreenView* v = View();
  if (!v) return;
  if (v->ScrollView) v->ScrollView->Activate(std::make_shared<std::vector<MultiLobbyScrollViewCellData>>(_roomlistData));
  v->SetNotRoomActivity(_roomlistData.empty());
}

void MultiLobbyScreenPresenter::StartRoomMaxText(bool isRoomMax) {
  // Both runs would drive the same text, so the earlier one is stopped before a new one starts.
  if (_showRoomMaxTextCoroutine.IsRunning()) StopCoroutine(_showRoomMaxTextCoroutine);
  if (MultiLobbyScreenView* v = View()) _showRoomMaxTextCoroutine = StartCoroutine(v->ShowRoomMaxTextEnumerator(isRoomMax));
}

void MultiLobbyScreenPresenter::OnCellClicked(const MultiLobbyScrollViewCellData& data) {
  const auto& players = data.MultiRoomInfo.PlayerList;
  // CreateRoom already leaves out rooms of four, and the count is only as fresh as the last
  // answer; the join check later has the final word.
  if (players && players->size() >= 4) {
    StartRoomMaxText(true);
    return;
  }
  // The callback keeps its own copy of the cell data, as the cell may show another room by the
  // time the check is through.
  engine::Ref<MultiLobbyScreenPresenter> self(this);
  QuestEntryServices::CheckStaminaAndItemLimit(
      this, 0,
      [self, data] {
        if (!self) return;
        if (self->_showRoomMaxTextCoroutine.IsRunning()) self->StopCoroutine(self->_showRoomMaxTextCoroutine);
        // One join at a time: a tap while joining is not a second join.
        if (self->_moveMultiRoomScreenEnumerator.IsRunning()) return;
        self->_moveMultiRoomScreenEnumerator = self->StartCoroutine(self->MoveMultiRoomScreenEnumerator(data));
        // Only marathon rooms carry an event; for other rooms the stored one is not touched.
        if (data.EventId) MarathonEventStorageModel::Instance().EventId = *data.EventId;
      },
      true);
}

// Puts the room, the selected party and its leader into the quest storage before a guest joins,
// and returns the party number for the join check. The leader is the unit in the party's first
// slot. If there is no player data, no party with that number or no slot in it, the stored leader
// stays as it was.
int32_t PrepareGuestRoomEntering(const MultiRoominfo& room) {
  QuestStageStorageModel& storage = QuestStageStorageModel::Instance();
  storage.SetMultiRoominfo(room);
  const int32_t partyNo = LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo;
  storage.SetCurrentPartyNo(partyNo);
  if (const auto& player = DataManager::PlayerData()) {
    for (const PartyInfo& party : player->PartyList) {
      if (party.PartyNo != partyNo) continue;
      if (party.PartySlotInfoList && !party.PartySlotInfoList->empty())
        storage.SetCurrentPartyLeaderUnitId(party.PartySlotInfoList->front().UnitId);
      break;
    }
  }
  return partyNo;
}

// Takes the data by value, because the coroutine outlives the call that started it and reads the
// room again after its waits.
engine::Steps MultiLobbyScreenPresenter::MoveMultiRoomScreenEnumerator(MultiLobbyScrollViewCellData data) {
  QuestStageStorageModel& storage = QuestStageStorageModel::Instance();
  const int32_t partyNo = PrepareGuestRoomEntering(data.MultiRoomInfo);

  struct JoinCheck {
    bool done = false, isError = false, isRoomMax = false;
    std::optional<ResponseMultiJoinroomcheck> response;
  };
  // Shared with the callback, so that the result still has a place to go if this coroutine ends
  // first.
  auto check = std::make_shared<JoinCheck>();
  engine::Steps request = MultiApi::RequestMultiJoinroomcheckEnumerator(
      partyNo, data.MultiRoomInfo.RoomId.value_or(""),
      [check](const std::optional<ResponseMultiJoinroomcheck>& r, bool isError, bool isRoomMax) {
        check->done = true;
        check->isError = isError;
        check->isRoomMax = isRoomMax;
        check->response = r;
        if (r) {
          // Set while the answer is handled, since EnteringToRoomEnumerator is given neither
          // address nor room. The room comes from the storage that PrepareGuestRoomEntering has
          // just filled.
          MultiDataManager::WebSocketUri() = r->Result.value_or("");
          MultiDataManager::SetSelectedRoomInfo(QuestStageStorageModel::Instance().MultiRoominfo());
        }
      },
      0, kNoPassword);
  co_yield request;
  while (!check->done) co_yield engine::NextFrame{};
  // An error is shown as a message, for a full room or a room not found; an answer that is merely
  // empty ends the join silently below.
  if (check->isError) {
    StartRoomMaxText(check->isRoomMax);
    co_return;
  }
  if (!check->response) co_return;

  engine::Ref<MultiLobbyScreenPresenter> self(this);
  // The leader passed on is the one PrepareGuestRoomEntering stored above.
  engine::Steps enter = EnterMultiRoomAsGuestEnumerator(data.MultiRoomInfo, check->response->Result.value_or(""),
                                                        storage.CurrentPartyLeaderUnitId(), [self](bool isRoomMax) {
                                                          if (self) self->StartRoomMaxText(isRoomMax);
                                                        });
  co_yield enter;
}

// Enters a room as a guest once its address is known. The refused callback gets true for a full
// room and false for every other failure. The arguments are taken by value because they are needed
// after the first wait. The modal is up during the waits, and each return below leaves it switched
// off.
engine::Steps EnterMultiRoomAsGuestEnumerator(MultiRoominfo room, std::string wsUri, int32_t leaderUnitId,
                                              std::function<void(bool isRoomMax)> refused) {
  LobbySetModal(true);
  auto connectionError = std::make_shared<bool>(false);
  MultiDataManager* manager = MultiDataManager::Instance();
  // On a connection error this callback does the whole clean-up: modal off, refusal reported,
  // session closed. The flag only tells the waiting loop to leave.
  engine::Steps entering = manager->EnteringToRoomEnumerator([refused, connectionError] {
    LobbySetModal(false);
    *connectionError = true;
    if (refused) refused(false);
    WebSocketManager::Instance()->CloseSession();
  });
  co_yield entering;

  // Looks through the whole packet list on each call, so a settling command counts even when
  // others came before it.
  auto decisive = [manager] {
    for (const auto& p : manager->MessagePacketList())
      if (p.Cmd == kLobbyCmdPlayerJoin || p.Cmd == kLobbyCmdPlayerRefused || p.Cmd == kLobbyCmdError) return true;
    return false;
  };
  // A room socket that opens but says nothing would leave the join waiting for ever.
  const double firstPacketDeadline =
      engine::Time::realtimeSinceStartupAsDouble() + MultiLobbyScreenPresenter::kFirstPacketSeconds;
  // Packets are looked at before the error flag and the deadline, so a join that arrives in the
  // last frame still counts.
  while (!decisive()) {
    // The error callback has already reported the refusal; doing it here would show the message
    // twice.
    if (*connectionError) co_return;
    if (engine::Time::realtimeSinceStartupAsDouble() >= firstPacketDeadline) {
      engine::Debug::LogWarning("co-op lobby: the room sent nothing within 15 s");
      LobbySetModal(false);
      WebSocketManager::Instance()->CloseAll();
      if (refused) refused(false);
      co_return;
    }
    co_yield engine::NextFrame{};
  }
  // The list cannot be empty here, because decisive() has just found a packet in it.
  const int32_t first = manager->MessagePacketList().front().Cmd;
  bool accepted = false, isRoomMax = false;
  // Only a join in front seats the guest. A refusal is reported as a full room, an error or an
  // unexpected command as a room not found, and the unexpected one is logged as well.
  if (first == kLobbyCmdPlayerJoin) {
    accepted = true;
  } else if (first == kLobbyCmdPlayerRefused) {
    isRoomMax = true;
  } else if (first != kLobbyCmdError) {
    engine::Debug::LogError(std::string(MultiLobbyScreenPresenter::kFirstCommandError) + std::to_string(first));
  }
  LobbySetModal(false);
  if (!accepted) {
    if (refused) refused(isRoomMax);
    WebSocketManager::Instance()->CloseSession();
    co_return;
  }

  // Seated: the host leader's voices come before the room, which plays them at once.
  LobbySetModal(true);
  // The host is taken to be the first player of the room. Without a player or a known unit the
  // list stays empty, and the download step runs with no keys.
  std::vector<std::string> voiceKeys;
  const auto& players = room.PlayerList;
  if (players && !players->empty())
    if (auto unit = MasterUnitAccessor::GetUnit(players->front().LeaderUnitId))
      voiceKeys = SoundAssetNaming::GetVoiceTypeAssetKeyList(unit->character_id, unit->voice_type);
  engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(std::move(voiceKeys), nullptr);
  co_yield download;
  LobbySetModal(false);

  if (auto* screens = LudraTransitionScreenManager::Instance())
    screens->MoveScreen<LudraScreenPresenter>(
        ScreenName::MultiRoomScreen, {.dispose = true, .sendParam = [wsUri, leaderUnitId](LudraScreenPresenter* room) {
                                        // Here the name room means the presenter of the new screen
                                        // and hides the outer room. The address and leader are
                                        // captured by copy, as this may run after the coroutine
                                        // has ended.
                                        auto* model = room ? dynamic_cast<MultiRoomScreenModel*>(room->Model()) : nullptr;
                                        if (!model) return;
                                        model->SetWsUri(wsUri);
                                        model->SetCurrentPartyLeaderUnitId(leaderUnitId);
                                      }});
}

// ---- template ----

void RegisterMultiLobbyScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::MultiLobbyScreen));
  // Registers a builder under the screen's name; the objects are made when the builder runs. It
  // keeps its own copy of the name for that reason.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    MultiLobbyScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<MultiLobbyScreenPresenter>(name, view);
    auto* presenter = root->GetComponent<MultiLobbyScreenPresenter>();
    view->_partyEditButton = MakeButton("PartyEditButton", root->transform(), {-700, -440}, {300, 90});
    view->_updateButton = MakeButton("UpdateButton", root->transform(), {300, 420}, {200, 80});
    view->_searchButton = MakeButton("SearchButton", root->transform(), {520, 420}, {200, 80});
    view->_filterButton = MakeButton("FilterButton", root->transform(), {740, 420}, {200, 80});
    view->_searchButtonBackGroundImage = view->_searchButton->gameObject()->AddComponent<engine::Image>();
    view->_filterButtonBackGroundImage = view->_filterButton->gameObject()->AddComponent<engine::Image>();
    // The text object itself serves as the notice, so SetNotRoomActivity switches it as a whole.
    engine::Text* none = MakeText("NotRoomObject", root->transform(), {0, 0}, {800, 60});
    none->SetText(Localization::Get("MultiLobbyNotRoom"));
    view->_notRoomObject = none->gameObject();
    view->_roomMaxText = MakeText("RoomMaxText", root->transform(), {0, -380}, {900, 60});

    // The list: a vertical list whose prototype cell holds the texts, the button, the friend
    // mark, the two comment plates and the icon's parent.
    auto parts = ScrollView::BeginScrollListTemplate<MultiLobbyScrollViewCell>(
        MakeRect("MultiLobbyScrollView", root->transform(), {0, -20}, {1500, 760}), MultiLobbyScrollViewCell::kCellName,
        {1500, 180});
    // The prototype has to be complete before EndScrollListTemplate is called, so the parts are
    // attached between the two calls.
    MultiLobbyScrollViewCell* cell = parts.cell;
    engine::GameObject* proto = cell->gameObject();
    cell->_rootCharacterIcon = MakeRect("CharacterIconRoot", proto->transform(), {-650, 0}, {150, 150})->transform();
    cell->_playerName = MakeText("PlayerName", proto->transform(), {-350, 50}, {400, 50});
    // The width of 380 is what OnAwake takes as the title's default.
    cell->_questName = MakeText("QuestName", proto->transform(), {-150, -20}, {380, 50});
    cell->_recommendLevel = MakeText("RecommendLevel", proto->transform(), {-350, -70}, {300, 40});
    // The button sits on the cell itself and not on a child, so the tap belongs to the whole row.
    cell->_cellButton = proto->AddComponent<LudraButton>();
    proto->AddComponent<engine::Image>();
    cell->_friendObject = MakeRect("FriendObject", proto->transform(), {650, 60}, {120, 40});
    // SetRoomComment needs two plates. They stand at x 300 and 510, which leaves a gap of 10
    // between plates 200 wide.
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* plate = MakeRect("RoomSetting_" + std::to_string(i), proto->transform(),
                                           {300.0f + 210.0f * static_cast<float>(i), -20}, {200, 50});
      cell->_roomSettingComment.push_back({plate, MakeText("CommentText", plate->transform(), {}, {200, 50})});
    }
    auto* list = ScrollView::EndScrollListTemplate<MultiLobbyScrollView>(parts, false);
    view->ScrollView = list;
    auto* scroll = root->AddComponent<MultiLobbyScrollPresenter>();
    // The scroll presenter and the view refer to the same list.
    scroll->ScrollView = list;
    presenter->_multiLobbyScrollPresenter = scroll;
    return root;
  });
}

}  // namespace Ludra
