#include "client/features/party/party_select_screen.h"
#include "client/features/party/ui/party_formation_screen.h"

#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/in_game_start_data.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/party/party_select_sortie.h"
#include "client/protocol/clients/quest_api.h"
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
  StartCoroutine(SortieEnumerator(std::move(*request)));
}

engine::Steps PartySelectScreenPresenter::SortieEnumerator(RequestQuestStart request) {
  engine::Ref<PartySelectScreenPresenter> self(this);
  engine::Steps send = QuestApi::RequestQuestStartEnumerator(std::move(request), [](const ResponseQuestStart& response) {
    InGameSaveWriter::RegisterInGameLogicVersion();
    auto start = std::make_shared<InGameSingleStartData>(InGameStartData::FromQuestStart(response, false));
    LudraTransitionScreenManager::Instance()->DisposeMoveScreen<InGameScreenPresenter>(
        ScreenName::InGameScreen, LoadingConst::Type::Tips, false,
        [start](InGameScreenPresenter* screen) {
          if (screen && screen->ScreenModel()) screen->ScreenModel()->SingleStartData = *start;
        },
        false, nullptr);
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
