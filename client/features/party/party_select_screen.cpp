#include "client/features/party/party_select_screen.h"
#include "client/features/party/ui/party_formation_screen.h"

#include "client/battle/screen/in_game_screen.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/battle/sequence/in_game_start_data.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/party/party_select_sortie.h"
#include "client/protocol/clients/quest_api.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/common/party/party_edit.h"
#include "client/ui/common/popup/common_popup_utility.h"
#include "engine/engine.h"

namespace Ludra {

namespace {

std::optional<PartyInfo> CurrentParty() {
  const auto& data = DataManager::PlayerData();
  if (!data) return std::nullopt;
  const int32_t wanted = QuestStageStorageModel::Instance().CurrentPartyNo();
  const PartyInfo* first = nullptr;
  for (const auto& p : data->PartyList) {
    if (!first) first = &p;
    if (wanted > 0 && p.PartyNo == wanted) return p;
  }
  if (!first) return std::nullopt;
  return *first;
}

// A start the server accepted: the logic version is registered and the battle screen opens
// (Tips loading) with the start record `fill` puts into its model.
void MoveToPartySelectBattle(std::function<void(InGameScreenModel&)> fill) {
  InGameSaveWriter::RegisterInGameLogicVersion();
  LudraTransitionScreenManager::Instance()->DisposeMoveScreen<InGameScreenPresenter>(
      ScreenName::InGameScreen, LoadingConst::Type::Tips, false,
      [fill](InGameScreenPresenter* screen) {
        if (screen && screen->ScreenModel()) fill(*screen->ScreenModel());
      },
      false, nullptr);
}

}  // namespace

engine::Steps PartySelectScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = PartyView();
  if (!v || !v->_sortieButton) co_return;
  engine::Ref<PartySelectScreenPresenter> self(this);
  v->_sortieButton->AddClickListener([self] {
    if (self) self->OnSortieButtonClicked();
  });
}

engine::Steps PartySelectScreenPresenter::OnPrepareInEnumerator() {
  party_ = CurrentParty();
  if (party_) QuestStageStorageModel::Instance().SetCurrentPartyNo(party_->PartyNo);
  if (auto* v = PartyView()) {
    if (v->_partyNameText) v->_partyNameText->SetText(party_ && party_->PartyName ? *party_->PartyName : std::string());
    if (v->_unitRoot && party_ && party_->PartySlotInfoList) {
      float y = 150;
      int n = 0;
      for (const auto& slot : *party_->PartySlotInfoList) {
        auto unit = PlayerManager::PlayerModel().GetUnitInfoModel(slot.UnitId);
        engine::Text* t = PopupLayout::MakeText("PartyUnit_" + std::to_string(++n), v->_unitRoot.get(), {0, y}, {600, 60});
        t->SetText(unit ? unit->UnitName : std::to_string(slot.UnitId));
        y -= 100;
      }
    }
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

std::optional<RequestQuestStart> PartySelectScreenPresenter::SortieRequest() const {
  if (!party_) return std::nullopt;
  return PartySelectSortie::CreateQuestStartRequest(party_->PartyNo);
}

void PartySelectScreenPresenter::OnSortieButtonClicked() {
  if (!party_ || sending_) return;
  PartySelectSortie::SaveSelectingPartyNo(party_->PartyNo);
  if (PartySelectSortie::TakeKeyReleaseLimitOver()) {
    CommonPopupUtility::OpenPopupAndMoveToExtraQuestReleaseTop("ExtraQuestReleaseFinishedText");
    return;
  }
  auto request = SortieRequest();
  if (!request) return;
  sending_ = true;
  if (request->QuestType == static_cast<int32_t>(QuestType::Raid)) {
    StartCoroutine(RaidSortieEnumerator(std::move(*request)));
    return;
  }
  StartCoroutine(SortieEnumerator(std::move(*request)));
}

engine::Steps PartySelectScreenPresenter::RaidSortieEnumerator(RequestQuestStart request) {
  engine::Ref<PartySelectScreenPresenter> self(this);
  const auto& source = QuestEntryServices::Get().raidSortieSelection;
  const std::optional<RaidSortieSelection> raid = source ? source() : std::nullopt;
  if (!raid) {
    Zel::Common::DebugLog::LogError("party select: a raid sortie without a chosen raid");
    sending_ = false;
    co_return;
  }
  const int32_t partyNo = request.PartyNo;
  auto slots = request.PartySlotInfoList.value_or(std::vector<PartySlotInfo>{});
  engine::Steps send = RaidEventApiUtility::RequestRaidStart(
      raid->CostBP, raid->Rank, partyNo, [raid, partyNo, slots](const ResponseRaidStart& response) {
        auto start = response.IsBattlePossible() ? InGameStartData::FromRaidStart(raid->RaidId, response, false, slots, partyNo)
                                                 : std::nullopt;
        if (!start) {
          // The boss of that rank is gone (or the raid is): the player goes back to the raid top.
          OpenRaidBattleNotPossiblePopup(raid->Rank);
          return;
        }
        auto data = std::make_shared<InGameWorldRaidStartData>(std::move(*start));
        MoveToPartySelectBattle([data](InGameScreenModel& model) { model.WorldRaidStartData = *data; });
      });
  co_yield send;
  if (self) self->sending_ = false;
}

void PartySelectScreenPresenter::OpenRaidBattleNotPossiblePopup(int32_t rank) {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([rank](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get("PartySelectWorldRaidBattleNotPossiblePopupTitle"));
    p->SetText(Localization::Format("PartySelectWorldRaidBattleNotPossiblePopupBodyFormat", rank));
    p->SetOkButtonText(Localization::Get("PartySelectWorldRaidBattleNotPossiblePopupPositiveButton"));
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
    p->SetDestroyedAction([] {
      LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::RaidEventTopScreen, LoadingConst::Type::None);
    });
  });
  if (popup) popup->Open();
}

engine::Steps PartySelectScreenPresenter::SortieEnumerator(RequestQuestStart request) {
  engine::Ref<PartySelectScreenPresenter> self(this);
  engine::Steps send = QuestApi::RequestQuestStartEnumerator(std::move(request), [](const ResponseQuestStart& response) {
    auto start = std::make_shared<InGameSingleStartData>(InGameStartData::FromQuestStart(response, false));
    MoveToPartySelectBattle([start](InGameScreenModel& model) { model.SingleStartData = *start; });
  });
  co_yield send;
  // A refused start stays on this screen and may be sent again.
  if (self) self->sending_ = false;
}

void PartySelectScreenPresenter::OnBackScreen() {
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  LudraTransitionScreenManager::Param p = LudraTransitionScreenManager::GetDisposeMoveParam(ScreenName::QuestEpisodeSelectScreen);
  p.LoadingType = LoadingConst::Type::Black;
  p.IsBackScreen = true;
  manager->DisposeMoveScreen(std::move(p));
}

void RegisterPartySelectScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::PartySelectScreen));
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root->AddComponent<engine::GraphicRaycaster>();
    root->rectTransform()->SetSizeDelta({1920, 1080});
    auto* presenter = root->AddComponent<PartySelectScreenPresenter>();
    auto* view = root->AddComponent<PartySelectScreenView>();
    presenter->_view = view;
    view->_partyNameText = MakeText("PartyName", root->transform(), {0, 380}, {800, 60});
    view->_unitRoot = MakeRect("Units", root->transform(), {0, 0}, {800, 500})->transform();
    view->_sortieButton = MakeButton("SortieButton", root->transform(), {650, -330}, {360, 120});
    return root;
  });
}

void InstallParty() {
  RegisterPartySelectScreenTemplate();
  RegisterPartyFormationScreenTemplates();
  InstallPartyEdit();  // the one party edit of the screens, held by the screen manager
}

}  // namespace Ludra
