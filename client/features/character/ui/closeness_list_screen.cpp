/*
 * Runs a character list in which the focused row decides whether the guide portrait shows, and a
 * tap on an acquired row opens the information screen. OnInitialize wires the listeners, then
 * OnPrepareInEnumerator builds the rows and activates the list; the wiring has to come first, or
 * the first selection has no handler. A focus change goes through the model to a timer and on to
 * UpdateCubismCharacter, while a tap goes from button to row to list to presenter. Both paths look
 * rows up by character id in _cellDataList and share _timerGeneration, so a tap cancels a waiting
 * portrait update.
 */
#include "client/features/character/ui/closeness_list_screen.h"

#include <algorithm>

#include "client/portraits/portrait_character_manager.h"
#include "client/core/log/debug_log.h"
#include "client/data/user/data_manager.h"
#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/local_save_data.h"
#include "client/features/character/closeness_information_models.h"
#include "client/features/character/ui/closeness_information_screen.h"
#include "client/protocol/clients/unit_api_clients.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/common/navigator/navigator_talk_data.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"

namespace Ludra {

namespace {

constexpr int32_t kClosenessListMaxFriendlyLevel = 17;
constexpr int32_t kClosenessListFriendlyPointTutorial = 8;

// Reads the local save on each call and keeps no copy, so a row set up after its character was
// added to the list loses the new mark at once.
bool ClosenessListIsRead(int32_t characterId) {
  const auto& read = LudraLocalSaveManager::LocalData().ClosenessCharacterSaveData.ReadClosenessCharaIdList;
  return std::find(read.begin(), read.end(), characterId) != read.end();
}

}  // namespace

// ---- row ----

ClosenessCharacterListScrollViewCell::ClosenessCharacterListScrollViewCell(const ClosenessCharacterListScrollViewCell& o)
    : Base(o), _button(o._button), _characterIconPrefab(o._characterIconPrefab),
      _characterIconInstantiatePlace(o._characterIconInstantiatePlace), _characterNameText(o._characterNameText),
      _friendlyLevelText(o._friendlyLevelText), _newText(o._newText), _friendlyPointView(o._friendlyPointView),
      _notOpenObject(o._notOpenObject), CharacterIconInstance(o.CharacterIconInstance) {}

// After the copy constructor the fields still point at the source row's objects. Each Ref needs
// its line here, or the clone would write its text into the source. The icon prefab is a text key
// and needs none, and the click listener isn't copied at all: the list's Activate sets it.
void ClosenessCharacterListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_button);
  map.Remap(_characterIconInstantiatePlace);
  map.Remap(_characterNameText);
  map.Remap(_friendlyLevelText);
  map.Remap(_newText);
  map.Remap(_friendlyPointView);
  map.Remap(_notOpenObject);
  map.Remap(CharacterIconInstance);
}

void ClosenessCharacterListScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  engine::Ref<ClosenessCharacterListScrollViewCell> self(this);
  // The listener is looked up at the moment of the click, so it may be set or replaced after
  // OnAwake. The Ref is tested first, which drops a click for a row that is gone.
  _button->AddClickListener([self] {
    if (self && self->OnClickedListener) self->OnClickedListener(self.get());
  });
}

void ClosenessCharacterListScrollViewCell::CreateCharacterIcon() {
  // SetupData calls this each time a row is filled, so the first test keeps it to one icon per
  // row. With no key or no registered template the row works on without a picture.
  if (CharacterIconInstance || _characterIconPrefab.empty() || !engine::Templates::Has(_characterIconPrefab)) return;
  engine::Transform* place = _characterIconInstantiatePlace ? _characterIconInstantiatePlace.get() : this->transform();
  engine::GameObject* made = engine::InstantiateTemplate(_characterIconPrefab, place);
  CharacterIconInstance = made ? made->GetComponent<CharacterIcon>() : nullptr;
  if (!CharacterIconInstance) return;
  CharacterIconInstance->Initialize();
  CharacterIconInstance->SetElementFrameImageActive(false);
  CharacterIconInstance->SetIconBaseImageActive(false);
  CharacterIconInstance->SetElementImageActive(false);
  CharacterIconInstance->SetCommonFrameImageActive(false);
  CharacterIconInstance->SetRayCastActive(false);
  CharacterIconInstance->SetSize(IconBase::IconSize::M);
  // The icon is only the row's picture: none of its graphics takes a touch (its own button and
  // frames would catch a tap on the face and open nothing), so the tap reaches the row, whose
  // press tint darkens the icon with the rest of the row.
  for (engine::MaskableGraphic* g : made->GetComponentsInChildren<engine::MaskableGraphic>(true)) {
    g->SetRaycastTarget(false);
    if (_button) _button->AddColorObject(g);
  }
}

void ClosenessCharacterListScrollViewCell::SetupData(const ClosenessCharacterListCellData* data) {
  // A null entry is logged and the row keeps what it showed before.
  if (!data) {
    Zel::Common::DebugLog::LogError(NoDataLog);
    return;
  }
  SetupData(*data);
}

void ClosenessCharacterListScrollViewCell::SetupData(const ClosenessCharacterListCellData& data) {
  Base::SetupData(data);
  // Has to come before the picture is set further down, since that step needs the icon instance.
  CreateCharacterIcon();
  this->gameObject()->SetName(kCellNamePrefix + std::to_string(data.CharacterId));
  // One flag drives three parts. An acquired, unread row has its button on, the cover off and the
  // new mark on; a row not yet acquired has the button off, the cover on and no new mark, even
  // though it is unread.
  const bool acquired = data.CellState == ClosenessCharacterListCellData::CellStateType::Acquired;
  if (_button) _button->SetInteractable(acquired);
  if (_notOpenObject) _notOpenObject->SetActive(!acquired);
  if (_newText) _newText->gameObject()->SetActive(acquired && !ClosenessListIsRead(data.CharacterId));
  const MasterCharacterModel character(data.CharacterId);
  // Without master data the name and picture are left alone, so a reused row would keep the former
  // ones. The level and gauge below are written in either case.
  if (character.MasterData()) {
    if (_characterNameText) _characterNameText->SetText(character.Name());
    if (CharacterIconInstance)
      if (auto unit = MasterUnitAccessor::GetDefaultUnitFromCharacterId(data.CharacterId))
        CharacterIconInstance->SetupCharacterIconImageByUnit(*unit, this->gameObject());
  }
  if (_friendlyLevelText)
    _friendlyLevelText->SetText(Localization::Format(ClosenessCharacterListScreenPresenter::FriendlyPointKey, data.FriendlyLevel,
                                                     kClosenessListMaxFriendlyLevel));
  // Sets the slider without raising its change event: this is display, not input by the player.
  if (_friendlyPointView)
    _friendlyPointView->SetValueWithoutNotify(ClosenessInformationRules::GaugeValue(data.FriendlyLevel, data.FriendlyPoint));
}

// ---- list ----

void ClosenessCharacterListScrollView::Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) {
  Base::Activate(std::move(list), currentNoGroup, isEndFit, isFirst);
  engine::Ref<ClosenessCharacterListScrollView> self(this);
  // Runs after the base call, which sets up the cells walked here. Each activation assigns the
  // listener anew and so replaces the former one; repeated activations don't make a tap fire
  // twice.
  for (ClosenessCharacterListScrollViewCell* cell : this->CellList())
    if (cell)
      cell->OnClickedListener = [self](ClosenessCharacterListScrollViewCell* c) {
        if (self && self->OnAnyCellClickedListener) self->OnAnyCellClickedListener(c);
      };
}

// Returns null when no active cell shows the character, even if the character is in the data. The
// order of the tests matters: CellData must be known to exist before it is asked whether it is an
// empty entry, and that comes before the id is compared.
ClosenessCharacterListScrollViewCell* ClosenessCharacterListScrollView::FindCell(int32_t characterId) const {
  for (ClosenessCharacterListScrollViewCell* cell : this->CellList())
    if (cell && cell->IsActiveCell() && cell->CellData && !cell->CellData->IsEmptyCellData() &&
        cell->CharacterId() == characterId)
      return cell;
  return nullptr;
}

// ---- screen ----

std::optional<NavigatorTalkData> ClosenessCharacterListScreenPresenter::GetCubismCharacterInitialParametor() {
  engine::Vector2 at{};
  // With no position function registered, `at` keeps its default value and the talk data is still
  // returned.
  if (auto& position = QuestEntryServices::Get().questSelectCharacterPosition) at = position(GuideCharacterId);
  const CubismMotionSet wait = NavigatorMotionConst::Chara252Wait;
  return NavigatorTalkData({GuideCharacterId, GuideVariation, at},
                           NavigatorMotionIdSet(wait.BodyMotionId, wait.EyeMotionId, wait.MouthMotionId, false),
                           CharacterBalloonData{BalloonSizeConst::MiddleBalloonSize, Localization::Get("")}, CubismMotionSet{});
}

std::function<void()> ClosenessCharacterListScreenPresenter::GetTutorialBtnClickedEvent() {
  // Built once, on the first call; later calls return copies of it. It captures nothing, so it
  // doesn't depend on this presenter's lifetime.
  static const std::function<void()> open = [] {
    TutorialStateHelper::OpenPersonalTutorial(kClosenessListFriendlyPointTutorial);
  };
  return open;
}

engine::Steps ClosenessCharacterListScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  // The base steps must finish before the view and model are used below.
  co_yield base;
  engine::Ref<ClosenessCharacterListScreenPresenter> self(this);
  if (auto* v = ListView(); v && v->ScrollView) {
    v->ScrollView->OnAnyCellClickedListener = [self](ClosenessCharacterListScrollViewCell* cell) {
      if (self) self->OnCellClicked(cell);
    };
    if (auto* fit = v->ScrollView->PositionFitCommon())
      fit->OnFitListener = [self] {
        if (self) self->OnCellFocusChanged();
      };
  }
  auto* m = ListModel();
  if (!m) co_return;
  m->SelectedCharacterId()
      .Subscribe([self](const int32_t& id) {
        // Id 0 means no selection, as it does in _selectedCharacterId, and starts no timer.
        if (!self || id == 0) return;
        // Only the last focus within the wait time updates the guide.
        const int64_t generation = ++self->_timerGeneration;
        self->StartCoroutine(self->CharacterChangeTimer(generation, id));
      })
      .AddTo(this);
}

// Each focus change starts its own timer, and a timer acts only if its number is still the newest.
// If focus passes ids 3, 5 and 9 within the wait, the timers hold 1, 2 and 3; all wake, the first
// two find 3 in _timerGeneration and stop, and only id 9 updates the portrait.
engine::Steps ClosenessCharacterListScreenPresenter::CharacterChangeTimer(int64_t generation, int32_t characterId) {
  engine::Ref<ClosenessCharacterListScreenPresenter> self(this);
  co_yield engine::WaitForSeconds{UpdateCubismCharacterWaitTime};
  // The presenter may have gone during the wait, so self is tested before its counter is read.
  if (!self || self->_timerGeneration != generation) co_return;
  self->UpdateCubismCharacter(characterId);
}

engine::Steps ClosenessCharacterListScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  engine::Ref<ClosenessCharacterListScreenPresenter> self(this);
  if (ClosenessCharacterListRules::IsNeedCharacterReleaseApiRequest()) {
    // The answer's player data brings the characters the player's units have opened.
    engine::Steps release = CharacterApiClient::RequestCharacterInfoReleaseEnumerator(nullptr);
    co_yield release;
    if (!self) co_return;
  }
  // Built only after the release request has ended, so that characters opened by the answer are
  // already in the rows.
  _cellDataList = ClosenessCharacterListRules::BuildCellDataList();
  auto* m = ListModel();
  // An index from an earlier build may now belong to another character. Left in place, it could
  // make OnCellFocusChanged take a real change for a repeat.
  _focusedIndex.reset();
  if (!_cellDataList.empty()) {
    size_t index = 0;
    // Goes back to the character chosen earlier. With rows 3, 5, 9 and a selection of 5 the index
    // becomes 1; an id that is no longer listed leaves it at 0. With no selection yet, the first
    // row is taken.
    if (_selectedCharacterId != 0) {
      for (size_t i = 0; i < _cellDataList.size(); ++i)
        if (_cellDataList[i].CharacterId == _selectedCharacterId) {
          index = i;
          break;
        }
    } else {
      _selectedCharacterId = _cellDataList.front().CharacterId;
    }
    // Set before the list is activated, so a focus report for this same row is ignored as a
    // repeat.
    _focusedIndex = index;
    if (m) m->ChangeSelectedCharacterId(_cellDataList[index].CharacterId);
  }
  // The list gets its own copy of the rows, which is why later events are matched by character id
  // and not by address. An empty list is activated too, with index 0.
  if (auto* v = ListView(); v && v->ScrollView) {
    // Never the first activation: the appear animation runs with the screen's in-step.
    v->ScrollView->Activate(std::make_shared<std::vector<ClosenessCharacterListCellData>>(_cellDataList),
                            static_cast<int32_t>(_focusedIndex.value_or(0)), false, false);
  }
}

void ClosenessCharacterListScreenPresenter::OnCellFocusChanged(size_t index) {
  // A cleared _focusedIndex equals no index, so the first report after a reset passes. A repeat
  // stops here and doesn't restart the timer.
  if (index >= _cellDataList.size() || _focusedIndex == index) return;
  _focusedIndex = index;
  if (auto* m = ListModel()) m->ChangeSelectedCharacterId(_cellDataList[index].CharacterId);
}

void ClosenessCharacterListScreenPresenter::OnCellFocusChanged() {
  auto* v = ListView();
  const ClosenessCharacterListCellData* focused = v && v->ScrollView ? v->ScrollView->GetCurrentFocusedCellData() : nullptr;
  // An empty entry can hold the focus but stands for no character; the last selection then stays.
  if (!focused || focused->IsEmptyCellData()) return;
  for (size_t i = 0; i < _cellDataList.size(); ++i)
    if (_cellDataList[i].CharacterId == focused->CharacterId) return OnCellFocusChanged(i);
}

void ClosenessCharacterListScreenPresenter::UpdateCubismCharacter(int32_t characterId) {
  ++_updateCount;
  const bool met = std::any_of(_cellDataList.begin(), _cellDataList.end(), [characterId](const auto& c) {
    return c.CharacterId == characterId && c.CellState == ClosenessCharacterListCellData::CellStateType::Acquired;
  });
  // Focus on a row that isn't acquired, or an id not in the rows, hides the portraits.
  // _selectedCharacterId is left as it was.
  if (!met) {
    _lastUpdated = 0;
    if (auto* portraits = CharacterCubismManager::Instance()) portraits->AllHideCubismCharacter();
    return;
  }
  _selectedCharacterId = characterId;
  _lastUpdated = characterId;
  // The portrait shown is the guide character whichever row has the focus; the id passed in
  // decides only whether it appears and what is remembered.
  if (auto talk = GetCubismCharacterInitialParametor())
    CubismCharacterUtility::ShowCubismCharacterAndPlayAnim(talk->CharacterData, talk->AnimationData, std::nullopt, nullptr);
}

void ClosenessCharacterListScreenPresenter::OnCellClicked(ClosenessCharacterListScrollViewCell* cell) {
  if (!cell || !cell->CellData) return;
  for (size_t i = 0; i < _cellDataList.size(); ++i)
    if (_cellDataList[i].CharacterId == cell->CellData->CharacterId) return OnCellClicked(i);
}

void ClosenessCharacterListScreenPresenter::OnCellClicked(size_t index) {
  auto* manager = LudraTransitionScreenManager::Instance();
  // The state is tested again here although SetupData already turns off the button of such a row,
  // so this method doesn't rely on the view.
  if (!manager || index >= _cellDataList.size() ||
      _cellDataList[index].CellState != ClosenessCharacterListCellData::CellStateType::Acquired)
    return;
  ++_timerGeneration;  // the pending guide update is dropped
  const int32_t id = _cellDataList[index].CharacterId;
  _selectedCharacterId = id;
  // The save is written only on the first opening of a character; later taps on the same row skip
  // it.
  if (!ClosenessListIsRead(id)) {
    LudraLocalSaveManager::LocalData().ClosenessCharacterSaveData.AddReadClosenessChara(id);
    LudraLocalSaveManager::SaveLocalData();
  }
  // The lambda takes the id by value, so it needs nothing from this presenter, which is moved away
  // from with dispose set. A target screen that doesn't implement the receiver interface gives a
  // null cast and simply gets no id.
  manager->MoveScreen(ScreenName::ClosenessCharacterInformationScreen,
                      {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [id](ScreenPresenterBase* screen) {
                         if (auto* info = dynamic_cast<IClosenessCharacterInformationReceiver*>(screen))
                           info->SetSelectCharacterId(id);
                       }});
}

void RegisterClosenessCharacterListScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::ClosenessCharacterListScreen));
  // The builder is stored and runs after this function has returned, so it must own its copy of
  // the name; a reference would dangle.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    ClosenessCharacterListScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<ClosenessCharacterListScreenPresenter>(name, view);
    engine::GameObject* listObject = MakeRect("Cells", root->transform(), {300, 0}, {800, 900});
    listObject->AddComponent<engine::Image>();
    auto parts = ScrollView::BeginScrollListTemplate<ClosenessCharacterListScrollViewCell>(
        listObject, "CharacterCell", {700, ClosenessCharacterListScrollView::MinCellSize});
    engine::GameObject* cellObject = parts.cell->gameObject();
    auto* cell = parts.cell;
    cellObject->AddComponent<engine::Image>();
    cell->_button = cellObject->AddComponent<LudraColorTintButton>();
    cell->CanvasGroup = cellObject->AddComponent<engine::CanvasGroup>();
    engine::Transform* t = cellObject->transform();
    // Only the key is stored in the template. Each row makes its icon under the "Icon" rect when
    // it is first filled.
    cell->_characterIconPrefab = AssetPathTable::GetCharacterIconPrefab();
    cell->_characterIconInstantiatePlace = MakeRect("Icon", t, {-260, 0}, {130, 130})->transform();
    cell->_characterNameText = MakeText("Name", t, {-80, 30}, {400, 40});
    cell->_friendlyLevelText = MakeText("FriendlyLevel", t, {-80, -20}, {400, 36});
    cell->_newText = MakeText("New", t, {-300, 50}, {80, 30});
    cell->_newText->SetText("NEW");
    cell->_friendlyPointView = MakeRect("FriendlyPoint", t, {150, -50}, {300, 12})->AddComponent<engine::Slider>();
    cell->_notOpenObject = MakeRect("NotOpen", t, {}, {700, 146});
    // Closes the template after the row's parts are attached. The result must be stored in the
    // view: with a null ScrollView, OnInitialize attaches no list listeners and
    // OnPrepareInEnumerator activates nothing.
    view->ScrollView = ScrollView::EndScrollListTemplate<ClosenessCharacterListScrollView>(parts, false);
    return root;
  });
}

}  // namespace Ludra
