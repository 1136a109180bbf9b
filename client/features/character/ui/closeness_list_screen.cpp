#include "client/features/character/ui/closeness_list_screen.h"

#include <algorithm>

#include "client/characters3d/portraits/portrait_character_manager.h"
#include "client/core/log/debug_log.h"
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
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra {

namespace {

constexpr int32_t kClosenessListMaxFriendlyLevel = 17;
constexpr int32_t kClosenessListFriendlyPointTutorial = 8;

bool ClosenessListIsRead(int32_t characterId) {
  const auto& read = LudraLocalSaveManager::LocalData().ClosenessCharacterSaveData.ReadClosenessCharaIdList;
  return std::find(read.begin(), read.end(), characterId) != read.end();
}

}  // namespace

std::optional<NavigatorTalkData> ClosenessCharacterListScreenPresenter::GetPortraitCharacterInitialParametor() {
  engine::Vector2 at{};
  if (auto& position = QuestEntryServices::Get().questSelectCharacterPosition) at = position(GuideCharacterId);
  const PortraitMotionSet wait = NavigatorMotionConst::Chara252Wait;
  return NavigatorTalkData({GuideCharacterId, GuideVariation, at},
                           NavigatorMotionIdSet(wait.BodyMotionId, wait.EyeMotionId, wait.MouthMotionId, false),
                           CharacterBalloonData{BalloonSizeConst::MiddleBalloonSize, Localization::Get("")}, PortraitMotionSet{});
}

std::function<void()> ClosenessCharacterListScreenPresenter::GetTutorialBtnClickedEvent() {
  static const std::function<void()> open = [] {
    TutorialStateHelper::OpenPersonalTutorial(kClosenessListFriendlyPointTutorial);
  };
  return open;
}

engine::Steps ClosenessCharacterListScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* m = ListModel();
  if (!m) co_return;
  engine::Ref<ClosenessCharacterListScreenPresenter> self(this);
  m->SelectedCharacterId()
      .Subscribe([self](const int32_t& id) {
        if (!self || id == 0) return;
        // Only the last focus within the wait time updates the guide.
        const int64_t generation = ++self->_timerGeneration;
        self->StartCoroutine(self->CharacterChangeTimer(generation, id));
      })
      .AddTo(this);
}

engine::Steps ClosenessCharacterListScreenPresenter::CharacterChangeTimer(int64_t generation, int32_t characterId) {
  engine::Ref<ClosenessCharacterListScreenPresenter> self(this);
  co_yield engine::WaitForSeconds{UpdateCubismCharacterWaitTime};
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
  _cellDataList = ClosenessCharacterListRules::BuildCellDataList();
  auto* m = ListModel();
  _focusedIndex.reset();
  if (!_cellDataList.empty()) {
    size_t index = 0;
    if (_selectedCharacterId != 0) {
      for (size_t i = 0; i < _cellDataList.size(); ++i)
        if (_cellDataList[i].CharacterId == _selectedCharacterId) {
          index = i;
          break;
        }
    } else {
      _selectedCharacterId = _cellDataList.front().CharacterId;
    }
    _focusedIndex = index;
    if (m) m->ChangeSelectedCharacterId(_cellDataList[index].CharacterId);
  }
  ShowRows();
}

void ClosenessCharacterListScreenPresenter::ShowRows() {
  auto* v = ListView();
  if (!v) return;
  for (auto& row : v->Rows)
    if (row.Button) engine::Object::DestroyImmediate(row.Button->gameObject());
  v->Rows.clear();
  engine::Transform* root = v->_cellRoot ? v->_cellRoot.get() : v->transform();
  engine::Ref<ClosenessCharacterListScreenPresenter> self(this);
  float y = 300;
  for (size_t i = 0; i < _cellDataList.size(); ++i) {
    const ClosenessCharacterListCellData& data = _cellDataList[i];
    using namespace PopupLayout;
    ClosenessCharacterListScreenView::Row row;
    row.Button = MakeButton("Character_" + std::to_string(data.CharacterId), root, {0, y}, {700, 146});
    engine::Transform* t = row.Button->transform();
    row.Name = MakeText("Name", t, {-80, 30}, {400, 40});
    row.FriendlyLevel = MakeText("FriendlyLevel", t, {-80, -20}, {400, 36});
    row.New = MakeText("New", t, {-300, 50}, {80, 30});
    row.New->SetText("NEW");
    row.FriendlyPoint = MakeRect("FriendlyPoint", t, {150, -50}, {300, 12})->AddComponent<engine::Slider>();
    row.NotOpen = MakeRect("NotOpen", t, {}, {700, 146});
    const bool acquired = data.CellState == ClosenessCharacterListCellData::CellStateType::Acquired;
    row.Button->SetInteractable(acquired);
    row.NotOpen->SetActive(!acquired);
    row.New->gameObject()->SetActive(acquired && !ClosenessListIsRead(data.CharacterId));
    const MasterCharacterModel character(data.CharacterId);
    if (character.MasterData()) row.Name->SetText(character.Name());
    row.FriendlyLevel->SetText(Localization::Format(FriendlyPointKey, data.FriendlyLevel, kClosenessListMaxFriendlyLevel));
    row.FriendlyPoint->SetValueWithoutNotify(ClosenessInformationRules::GaugeValue(data.FriendlyLevel, data.FriendlyPoint));
    row.Button->AddClickListener([self, i] {
      if (self) self->OnCellClicked(i);
    });
    v->Rows.push_back(row);
    y -= 156;
  }
}

void ClosenessCharacterListScreenPresenter::OnCellFocusChanged(size_t index) {
  if (index >= _cellDataList.size() || _focusedIndex == index) return;
  _focusedIndex = index;
  if (auto* m = ListModel()) m->ChangeSelectedCharacterId(_cellDataList[index].CharacterId);
}

void ClosenessCharacterListScreenPresenter::UpdateCubismCharacter(int32_t characterId) {
  ++_updateCount;
  const bool met = std::any_of(_cellDataList.begin(), _cellDataList.end(), [characterId](const auto& c) {
    return c.CharacterId == characterId && c.CellState == ClosenessCharacterListCellData::CellStateType::Acquired;
  });
  if (!met) {
    _lastUpdated = 0;
    if (auto* portraits = PortraitCharacterManager::Instance()) portraits->AllHidePortraitCharacter();
    return;
  }
  _selectedCharacterId = characterId;
  _lastUpdated = characterId;
  if (auto talk = GetPortraitCharacterInitialParametor())
    PortraitCharacterUtility::ShowPortraitCharacterAndPlayAnim(talk->CharacterData, talk->AnimationData, std::nullopt, nullptr);
}

void ClosenessCharacterListScreenPresenter::OnCellClicked(size_t index) {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager || index >= _cellDataList.size() ||
      _cellDataList[index].CellState != ClosenessCharacterListCellData::CellStateType::Acquired)
    return;
  ++_timerGeneration;  // the pending guide update is dropped
  const int32_t id = _cellDataList[index].CharacterId;
  _selectedCharacterId = id;
  if (!ClosenessListIsRead(id)) {
    LudraLocalSaveManager::LocalData().ClosenessCharacterSaveData.AddReadClosenessChara(id);
    LudraLocalSaveManager::SaveLocalData();
  }
  manager->DisposeMoveScreen<ScreenPresenterBase>(
      ScreenName::ClosenessCharacterInformationScreen, LoadingConst::Type::Black, false,
      [id](ScreenPresenterBase* screen) {
        if (auto* info = dynamic_cast<IClosenessCharacterInformationReceiver*>(screen)) info->SetSelectCharacterId(id);
      },
      false, nullptr);
}

void RegisterClosenessCharacterListScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::ClosenessCharacterListScreen));
  engine::Templates::Register(name, [name] {
    ClosenessCharacterListScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<ClosenessCharacterListScreenPresenter>(name, view);
    view->_cellRoot = PopupLayout::MakeRect("Cells", root->transform(), {300, 0}, {800, 900})->transform();
    return root;
  });
}

}  // namespace Ludra
