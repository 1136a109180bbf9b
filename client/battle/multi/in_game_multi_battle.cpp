/*
 * Runs a co-op battle on top of the solo one by replacing some of its progress states and wrapping
 * the stage initialise. Packets from the room are queued in `MessagePacketList` as they arrive;
 * the steps of the current state look through that list once per frame, act on the packet they
 * wait for and remove it. A turn passes from the command round, through the direction, to the
 * exchange of results, and a state ends by setting the next `Progress`. The battle model and the
 * co-op model are shared by the states. `InGameMultiBattle::Initialize` ties this together and
 * depends on the order of its calls.
 */
#include "client/battle/multi/in_game_multi_battle.h"

#include "client/battle/multi/in_game_multi_presenter.h"

#include <algorithm>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_direction.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/battle/sequence/in_game_presentation_writes.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"
#include "client/data/user/data_manager.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"
#include "client/battle/multi/multi_data_manager.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Ludra {

// ---- the co-op model ----

void InGameMultiModel::Attach() {
  // The handler holds a bare `this`, as the close callback does, so the model has to stay alive
  // for as long as the socket manager keeps them.
  WebSocketManager::Instance()->OverwriteInGameMessageCallback([this](const MultiMessagePacket& p) { CatchPacket(p); });
  SetSocketCloseCallback();
}

// A time-out or an abandon ends the battle in whatever state it is, so it is acted on at arrival
// and never enters the list. Other packets wait in arrival order until a step looks for them.
void InGameMultiModel::CatchPacket(const MultiMessagePacket& packet) {
  switch (static_cast<ServerCommand>(packet.Cmd)) {
    case ServerCommand::IngameTimeout: OnInGameTimeOut(nullptr); return;
    case ServerCommand::IngameAbandon: OnInGameAbandon(nullptr); return;
    default: MessagePacketList.push_back(packet);
  }
}

namespace {
// Holds text keys, not texts. The struct is copied into the steps and the popup's handler, which
// is sound because the pointers refer to string literals and so outlive both.
struct ClosedByServerTexts {
  const char *Title, *Text, *Button;
};

// Lets the open temporary popups close before its own appears. The arguments are taken by value
// because the steps run on after the caller has returned. The flag is shared with the close
// handler, so it works even if the popups close within the call itself: the wait then finds it
// already true.
engine::Steps ClosedByServerEnumerator(ClosedByServerTexts texts, std::function<void()> callback) {
  auto closed = std::make_shared<bool>(false);
  LudraPopupManager::Instance()->CloseAllPopup(
      nullptr, [closed] { *closed = true; }, PopupInstanceExistanceMode::Temporary);
  engine::WaitUntil allClosed{[closed] { return *closed; }};
  co_yield allClosed;
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([texts, callback](Popups::LudraSimplePopup* q) {
    q->SetTitleText(Localization::Get(texts.Title));
    q->SetText(Localization::Get(texts.Text));
    q->SetOkButton([] { LudraSceneManager::Instance()->ReloadScene(LudraSceneManager::ReloadType::ToTitle); },
                   Localization::Get(texts.Button));
    q->SetCloseButtonActive(false);
    // The callback runs when the popup is destroyed, not when the button is pressed. If no popup
    // could be made, it does not run.
    q->SetDestroyedAction([callback] {
      if (callback) callback();
    });
  });
  if (popup) popup->Open();
}
}  // namespace

engine::Steps InGameMultiModel::OnInGameTimeOutEnumerator(std::function<void()> callback) {
  return EndedByServerEnumerator(false, std::move(callback));
}
engine::Steps InGameMultiModel::OnInGameAbandonEnumerator(std::function<void()> callback) {
  return EndedByServerEnumerator(true, std::move(callback));
}

// Common end for both server verdicts. Emptying the packet list keeps a waiting step from acting
// on a packet of the finished battle. The conditional assignment names a flag itself, not a copy:
// with `abandon` true it sets `IsInGameAbandon` and leaves `IsInGameTimeOut` as it was.
engine::Steps InGameMultiModel::EndedByServerEnumerator(bool abandon, std::function<void()> callback) {
  // The battle is over for this client: no close callback runs for the connection we close.
  engine::Debug::LogWarning(abandon ? "InGame Abandon" : "InGame TimeOut");
  WebSocketManager::Instance()->ManualCloseSession();
  MessagePacketList.clear();
  (abandon ? IsInGameAbandon : IsInGameTimeOut) = true;
  Shown.push_back(abandon ? "SocketMultiInGameAbandonPopup.Open" : "SocketMultiInGameTimeOutPopup.Open");
  ClosedByServerTexts texts = abandon ? ClosedByServerTexts{"SocketMultiInGameAbandonTitle", "SocketMultiInGameAbandonText",
                                                            "SocketMultiInGameAbandonButton"}
                                      : ClosedByServerTexts{"SocketMultiInGameTimeOutTitle", "SocketMultiInGameTimeOutText",
                                                            "SocketMultiInGameTimeOutButton"};
  engine::Steps rest = ClosedByServerEnumerator(texts, std::move(callback));
  co_yield rest;
}

// Called from the packet handler, which is no coroutine and cannot wait. The steps are therefore
// started detached on the engine and do not belong to any state of the battle.
void InGameMultiModel::OnInGameTimeOut(std::function<void()> callback) {
  engine::Engine::Current().StartDetached(OnInGameTimeOutEnumerator(std::move(callback)));
}
void InGameMultiModel::OnInGameAbandon(std::function<void()> callback) {
  engine::Engine::Current().StartDetached(OnInGameAbandonEnumerator(std::move(callback)));
}

void InGameMultiModel::SetSocketCloseCallback() {
  // The listener is read when the connection closes, not now, so setting or clearing
  // `OnSocketClosedListener` later takes effect without installing the callback again.
  WebSocketManager::Instance()->OverwriteInGameCloseCallback([this] { OnSocketClosed(); });
}
// Once this has run a closed connection is no longer announced; a step that still waits for a
// packet has to ask for the socket's state itself. `SetSocketCloseCallback` brings the
// announcement back.
void InGameMultiModel::ResetSocketCloseCallaback() { WebSocketManager::Instance()->OverwriteInGameCloseCallback(nullptr); }
void InGameMultiModel::OnSocketClosed() {
  if (OnSocketClosedListener) OnSocketClosedListener();
}

bool InGameMultiModel::IsExistIngameCmd() const { return FindFirst(static_cast<int32_t>(ServerCommand::IngameCmdPlayer)) >= 0; }

// Gives the index of the oldest packet with this command, or -1. The index holds good just until
// the list changes, so callers use it before they yield or remove another packet.
int32_t InGameMultiModel::FindFirst(int32_t cmd) const {
  for (size_t i = 0; i < MessagePacketList.size(); ++i)
    if (MessagePacketList[i].Cmd == cmd) return static_cast<int32_t>(i);
  return -1;
}
int32_t InGameMultiModel::FindLast(int32_t cmd) const {
  // The index is lowered inside the condition, so an unsigned counter can reach 0: with three
  // packets it visits 2, 1, 0, and with none the loop ends at once.
  for (size_t i = MessagePacketList.size(); i-- > 0;)
    if (MessagePacketList[i].Cmd == cmd) return static_cast<int32_t>(i);
  return -1;
}
// An index outside the list, such as the -1 of a failed search, is ignored.
void InGameMultiModel::RemoveAt(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(MessagePacketList.size()))
    MessagePacketList.erase(MessagePacketList.begin() + index);
}

// ---- the co-op continue popups ----

namespace {
// A label that is absent or already destroyed is passed over, so callers need no check of their
// own.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& value) {
  if (engine::Text* t = label.get()) t->SetText(value);
}
// A localised text with its arguments; a text whose placeholders do not fit is logged and shown
// unfilled rather than left blank.
std::string FormatText(const std::string& key, const std::vector<Zel::Common::FormatArg>& args) {
  try {
    return Localization::Format(key, args);
  } catch (const Zel::Common::FormatException&) {
    engine::Debug::LogError("the text of " + key + " does not fit its arguments");
    return Localization::Get(key);
  }
}
int64_t ContinuePrice() { return GameConfigRepository::QuestContinueStoneCount(); }
}  // namespace

// Points the fields of a cloned popup at the clone's own children. A new field that refers to a
// child needs its line here too.
void InGameMultiContinuePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(CancelButton);
  map.Remap(ContinueButton);
  map.Remap(_mainText);
  map.Remap(_requiredStoneCountText);
  map.Remap(_totalStoneCountText);
  map.Remap(_continueButtonText);
}

void InGameMultiContinuePopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // `Update` works out the remaining time whether or not a limit was given. This flag alone keeps
  // a popup without a limit from pressing cancel by itself.
  _wasTimeLimitSet = false;
}

// The price cannot be written when the template is built, so it is filled in at each opening. The
// back key is switched off, which leaves the choice to the two buttons and the time limit.
void InGameMultiContinuePopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  SetAndroidBack(false);
  int64_t price = ContinuePrice();
  SetLabel(_requiredStoneCountText, Zel::Common::StringUtility::Get3digitSeparatorString(price));
  SetLabel(_continueButtonText, FormatText("InGameMultiContinuePopupContinueButton", {price}));
}

void InGameMultiContinuePopup::SetTotalStoneCount(int64_t count) {
  SetLabel(_totalStoneCountText, Zel::Common::StringUtility::Get3digitSeparatorString(count));
}

// Counts down by server time. With a limit of 1030, the time 1000 shows 30 and 1030 shows 0 with
// the offer still open; at 1031 the remainder is -1, cancel is pressed and the text stays at 0.
void InGameMultiContinuePopup::Update() {
  int64_t remaining = _timeLimitUnix - static_cast<int64_t>(ServerTimeUtility::GetCurrentUnixTime());
  if (remaining < 0) {
    if (_wasTimeLimitSet) {
      // Cleared first: a cancel handler that runs frames of its own cannot press twice.
      _wasTimeLimitSet = false;
      // Goes through the button's own click event, so running out of time takes exactly the path
      // of a player's refusal.
      if (CancelButton) CancelButton->onClick.Invoke();
    }
    remaining = 0;
  }
  SetLabel(_mainText, FormatText("InGameMultiContinuePopupText", {ContinuePrice(), remaining}));
}

void InGameWaitOtherContinuePopup::RemapReferences(const engine::CloneMap& map) {
  LudraAutoClosePopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_text);
}
void InGameWaitOtherContinuePopup::OnAwake() {
  // Set before the base class wakes, so that its start-up already sees the popup as one that stays
  // open.
  SetIsAutoClose(false);
  LudraAutoClosePopupBase::OnAwake();
}
void InGameWaitOtherContinuePopup::SetTitleText(const std::string& text) { SetLabel(_titleText, text); }
void InGameWaitOtherContinuePopup::SetText(const std::string& text) { SetLabel(_text, text); }

// Registers the builders under the resource names by which `CreateOncePopup` asks for the popups,
// so it has to run before the first continue offer. `BuildFrame` fills in the popup component and
// the inner transform that the parts hang on. Fixed texts are set here; those that carry a price
// or a time are left to the popup.
void InGameMultiBattle::RegisterPopupTemplates() {
  using namespace PopupLayout;
  engine::Templates::Register(InGameMultiContinuePopup::kResourceName, [] {
    InGameMultiContinuePopup* p = nullptr;
    engine::Transform* in = nullptr;
    engine::GameObject* root = BuildFrame(InGameMultiContinuePopup::kResourceName, 640, false, p, in);
    p->_mainText = MakeText("MainText", in, {0, 150}, {500, 120});
    p->_requiredStoneCountText = MakeText("RequiredStoneCountText", in, {120, 50}, {200, 40});
    p->_totalStoneCountText = MakeText("TotalStoneCountText", in, {120, 0}, {200, 40});
    p->CancelButton = MakeButton("CancelButton", in, {-120, -170}, {220, 60});
    MakeText("Text", p->CancelButton->transform(), {}, {220, 60})
        ->SetText(Localization::Get("InGameMultiContinuePopupCancelButton"));
    p->ContinueButton = MakeButton("ContinueButton", in, {120, -170}, {220, 60});
    p->_continueButtonText = MakeText("Text", p->ContinueButton->transform(), {}, {220, 60});
    return root;
  });
  engine::Templates::Register(InGameWaitOtherContinuePopup::kResourceName, [] {
    InGameWaitOtherContinuePopup* p = nullptr;
    engine::Transform* in = nullptr;
    engine::GameObject* root = BuildFrame(InGameWaitOtherContinuePopup::kResourceName, 400, false, p, in);
    p->_titleText = MakeText("TitleText", in, {0, 60}, {500, 40});
    p->_text = MakeText("Text", in, {0, -20}, {500, 120});
    p->_titleText->SetText(Localization::Get("InGameWaitOtherContinuePopupTitle"));
    p->_text->SetText(Localization::Get("InGameWaitOtherContinuePopupText"));
    return root;
  });
}

// ---- shared steps ----

void InGameMultiBattle::Send(ClientCommand command, const std::string& param) {
  WebSocketManager::Instance()->SendCommandToInGame(static_cast<int32_t>(command), param);
}

// Turns a command into what travels over the socket. A missing unit gives an empty id and a
// missing skill gives 0, while a missing target leaves `TargetUniqueId` unset, which the receiving
// side tests before it searches for a target.
IngameCmdPlayerParam InGameMultiBattle::ToParam(const InGameCommandData& command) {
  IngameCmdPlayerParam p;
  p.UniqueId = command.BattleData ? command.BattleData->UniqueUnitId() : "";
  p.CommandType = static_cast<int32_t>(command.CommandType);
  p.Mode = static_cast<int32_t>(command.Mode);
  p.Id = command.SkillData ? command.SkillData->Id() : 0;
  if (command.SelectedTargetBattleData) p.TargetUniqueId = command.SelectedTargetBattleData->UniqueUnitId();
  return p;
}

// Serves for sending and for recognising: a relayed command whose text equals this output for a
// command already held is taken as our own coming back. A change to the format has to keep equal
// commands equal in text.
std::string InGameMultiBattle::CommandParamJson(const InGameCommandData& command) {
  return engine::json::ToJson(ToParam(command));
}

// Opens the input round on this client: round number, time limit, random seed and who controls
// which unit. The packet is taken by value because its entry in the list is erased on the way. An
// unreadable packet is erased too, but changes nothing in the model and plays no countdown.
engine::Steps InGameMultiBattle::ApplyCommandStartedEnumerator(InGameBattleModel& model, InGameMultiModel& multi,
                                                               std::shared_ptr<InGameHudPresenters> hud,
                                                               MultiMessagePacket packet) {
  // Everything of the model is done before the countdown: the battle may end while it plays.
  auto param = Parse<MultiIngameCmdStartedParam>(packet);
  if (param) {
    multi.SequentialNo = param->sequenceNo;
    model.CommandInputLimitTime = param->limitTime;
    // A seed of -1 leaves the generator as it is; another value restarts it from the number the
    // server sent.
    if (param->randomSeed != -1) InGameRandomSingleton::Instance()->SetUp(param->randomSeed);
    // Every listed seat goes to the player the server names for this round: ours are marked,
    // another player's unmarked (a unit handed on must not stay commandable here as well).
    for (const auto& entry : param->unitControlerList) {
      if (entry.indexNo < 0 || entry.indexNo >= static_cast<int32_t>(model.Party->size())) continue;
      (*model.Party)[static_cast<size_t>(entry.indexNo)]->SetIsMyControl(entry.playerCode == multi.PlayerCode);
    }
  }
  auto& list = multi.MessagePacketList;
  // Found again by content and not by index, so the caller need not hand over a position. If two
  // equal packets wait, the first of them goes.
  auto at = std::find_if(list.begin(), list.end(), [&packet](const MultiMessagePacket& p) {
    return p.Cmd == packet.Cmd && p.Param == packet.Param && p.PlayerCode == packet.PlayerCode && p.RoomId == packet.RoomId;
  });
  if (at != list.end()) list.erase(at);
  if (param && hud) {
    engine::Steps countdown = hud->PlayEnumerator("CommandInputStartCountDown");
    co_yield countdown;
  }
}

// Writes the save from which a broken-off co-op battle is resumed: the model's snapshot plus the
// room's id, hash and socket address. Without `judge` the unit records stay as `CreateSnapshot`
// made them; with it they are replaced as a whole. Tutorials leave no save.
void InGameMultiBattle::UpdateReturnSaveData(const InGameBattleModel& model, const InGameJudgeData* judge) {
  if (model.IsTutorial) return;
  InGameSnapshot s = model.CreateSnapshot();
  s.ReturnData.RoomId = MultiDataManager::RoomId();
  s.ReturnData.RoomHash = MultiDataManager::RoomHash();
  s.ReturnData.WsUri = MultiDataManager::WebSocketUri();
  s.PersonalData.IsHost = model.IsHost;
  if (judge) {
    auto& list = s.PersonalData.JudgeData.UnitJudgeList;
    // Emptied first, since the snapshot may already hold unit records and appending would list
    // those units twice.
    list.clear();
    for (const auto& j : judge->UnitJudgeList) {
      InGameSnapshotUnitJudge saved;
      saved.UniqueId = j.UniqueId;
      saved.UnitOwner = j.UnitOwner;
      saved.UnitId = j.UnitId;
      saved.CurrentHpLimit = j.CurrentHpLimit;
      saved.LastHp = j.LastHp;
      saved.HealCount = j.HealCount;
      saved.OverdriveCount = j.OverdriveCount;
      saved.GivenDamage = j.GivenDamage;
      for (const auto& c : j.SkillCountList) saved.SkillCountList.push_back({c.SkillId, c.Count});
      list.push_back(std::move(saved));
    }
  }
  InGameSnapshotStore::Write(s);
}

// Builds the judge data from the party and the settlement's counters. Owner 1 is the player's own
// unit and 2 another player's. A unit without a settlement record still gets its entry, with its
// last HP and HP limit, but no counters are copied for it.
InGameJudgeData InGameMultiBattle::CreateDebugBattleInfo(const InGameBattleModel& model) {
  InGameJudgeData judge;
  for (const auto& p : *model.Party) {
    int32_t owner = p->IsMyCollectUnit ? 1 : 2;
    auto& u = judge.GetDataAndRegister(p->UniqueUnitId(), p->UnitId(), owner);
    auto it = model.Settlement.JudgeData.Units.find(p->UniqueUnitId());
    if (it != model.Settlement.JudgeData.Units.end()) {
      u.HealCount = it->second.HealCount;
      u.OverdriveCount = it->second.OverdriveCount;
      u.GivenDamage = it->second.GivenDamage;
      for (const auto& [skill, count] : it->second.SkillCounts) u.SkillCountList.push_back({skill, count});
    }
    judge.SetLastUnitParam(p->UniqueUnitId(), p->UnitId(), owner, p->HpLimit(), p->CurrentHp());
  }
  judge.SetQuestEndTurn(model.CurrentTurn);
  return judge;
}

namespace {
// A number the answer left out (read as -1) counts as 0.
int32_t Given(int32_t v) { return v < 0 ? 0 : v; }
}  // namespace

// Puts the first unit of every player ahead of the rest. Players A (a0, a1) and B (b0, b1) give
// a0, b0, a1, b1. The order follows the room list and not who is playing here, which matters
// because the server names seats by their index in this party.
InGameCommandInputModel::PlayerUnitList InGameMultiBattle::CreateMultiParty(const std::vector<RoomPlayerInfo>& roomPlayers,
                                                                            const std::string& myPlayerCode, InGameMode mode) {
  InGameCommandInputModel::PlayerUnitList leaders, others;
  for (const auto& player : roomPlayers) {
    const std::string code = player.PlayerCode.value_or("");
    const bool mine = code == myPlayerCode;
    const auto& parts = player.PartyPartList.value_or(std::vector<PartyPartInfo>{});
    for (size_t i = 0; i < parts.size(); ++i) {
      const auto& part = parts[i];
      auto unit = std::make_shared<UnitModel>(part.UnitInfo.value_or(UnitInfo{}));
      std::shared_ptr<EquipmentInfoModel> equipment;
      // An equipment entry whose id is missing or empty means that nothing is equipped, so the
      // unit is built with a null pointer.
      if (part.EquipmentInfo && !part.EquipmentInfo->PlayerEquipmentId.value_or("").empty())
        equipment = std::make_shared<EquipmentInfoModel>(*part.EquipmentInfo);
      std::vector<int32_t> achievements;
      // The player's achievements go to the leader alone; the player's other units get an empty
      // list.
      if (i == 0)
        for (const auto& a : player.AchievementList.value_or(std::vector<AchievementInfo>{}))
          achievements.push_back(a.AchievementId);
      // The first flag says whose unit it is, the second who commands it. In the fallback mode
      // this client commands the whole party, yet the units of other players keep the first flag
      // false.
      auto model =
          PlayerBattleDataModel::Create(mine, mode == InGameMode::MultiFallback || mine, i == 0, code, unit, equipment,
                                        Given(part.FriendlyLevel), Given(player.SupporterBonus), std::move(achievements));
      (i == 0 ? leaders : others).push_back(std::move(model));
    }
  }
  leaders.insert(leaders.end(), others.begin(), others.end());
  return leaders;
}

// Reports the win and waits until the room confirms it or the connection is gone. The mark in the
// save comes before the message is sent, so an app closed during the wait resumes with the win
// already known.
engine::Steps InGameMultiBattle::WaitInGameWinEnumerator(InGameBattleModel&, InGameMultiModel& multi, InGameSeams& seams) {
  if (seams.StampPresenter) {
    engine::Steps hideStamps = seams.StampPresenter->HideEnumerator(0.2f);
    co_yield hideStamps;
  }
  // From here the win is known to the device: a resume reports the end instead of fighting again.
  if (auto saved = InGameSnapshotStore::Current()) {
    saved->PersonalData.DontCallMultiQuestEndApi = true;
    InGameSnapshotStore::Write(*saved);
  }
  // From here a closed connection is an expected end, which the loop below looks for itself, so
  // the callback must not report it as well.
  multi.ResetSocketCloseCallaback();
  Send(ClientCommand::IngameWin);
  const auto win = static_cast<int32_t>(ServerCommand::IngamePlayerWin);
  for (;;) {
    // Looked for before the socket is checked: a confirmation that arrived just ahead of the
    // closing still counts.
    if (int32_t i = multi.FindLast(win); i >= 0) {
      multi.RemoveAt(i);
      WebSocketManager::Instance()->ManualCloseSession();
      multi.OnSocketClosedListener = nullptr;
      co_return;
    }
    if (WebSocketManager::Instance()->IsIngameSocketClosed()) {
      // No win can come over a closed connection; the clear reports the end over HTTPS.
      engine::Debug::LogWarning("InGame socket closed while waiting for IngamePlayerWin: the stage clear follows");
      multi.OnSocketClosedListener = nullptr;
      co_return;
    }
    co_yield engine::NextFrame{};
  }
}

namespace {

using Model = std::shared_ptr<InGameBattleModel>;
using Multi = std::shared_ptr<InGameMultiModel>;

constexpr int32_t Cmd(ServerCommand c) { return static_cast<int32_t>(c); }

// Common ground of the co-op states. The models and seams are held by value as shared pointers, so
// the steps keep what they use alive after `Initialize` has returned.
class MultiBehaviour : public InGameBehaviourBase {
 public:
  MultiBehaviour(InGameProgressBasePresenter* p, Progress own, Model m, Multi mu, InGameSeams s)
      : InGameBehaviourBase(p, own), m_(std::move(m)), mu_(std::move(mu)), s_(std::move(s)) {}

 protected:
  void Set(Progress next) { _progressPresenter->BaseModel().SetProgress(next); }
  engine::Steps Hud(const std::string& name) { return s_.Hud->PlayEnumerator(name); }
  InGameCommandInputModel& Input() { return *m_->CommandInput; }
  // Shows the chosen command at its unit and notes it in `Shown`. A command without a unit has no
  // place on screen and is passed over.
  void ShowCommandText(const CommandPtr& c) {
    if (!c || !c->BattleData) return;
    s_.UnitPresenter->SetCommandText(c->BattleData, c->CommandName(), true);
    mu_->Shown.push_back("CommandText(" + c->BattleData->UniqueUnitId() + ":" + c->CommandName() + ")");
  }
  // The next state after a direction, with the co-op win wait the rules ask for.
  engine::Steps Next(InGameNextProgress next) {
    // The raid flags are stored before any waiting, and the progress changes last: while the win
    // is awaited, the battle still stands in the old state.
    m_->IsWorldRaidLoseFinish = next.IsWorldRaidLoseFinish;
    m_->IsWorldRaidTurnOverFinish = next.IsWorldRaidTurnOverFinish;
    if (next.WaitInGameWin) {
      engine::Steps win = InGameMultiBattle::WaitInGameWinEnumerator(*m_, *mu_, s_);
      co_yield win;
    }
    Set(next.Next);
  }
  Model m_;
  Multi mu_;
  InGameSeams s_;
};

// ---- command wait: the server's input round ----

class MultiCommandWait : public MultiBehaviour {
 public:
  MultiCommandWait(InGameProgressBasePresenter* p, Model m, Multi mu, InGameSeams s)
      : MultiBehaviour(p, Progress::CommandWait, std::move(m), std::move(mu), std::move(s)) {}

  // The end callback is left unused. This state is left when `OnRequestIngameResult` sets the next
  // progress, after the server has asked for the turn's result.
  engine::Steps BehaviourEnumerator(std::function<void()>) override {
    m_->Visited.push_back(OwnProgress());
    engine::Steps flow = MultiBehaviourEnumerator();
    co_yield flow;
  }

 private:
  // The co-op flow: the server opens the round, the common start, the input round, then the wait
  // for the server's request of the turn's result.
  engine::Steps MultiBehaviourEnumerator() {
    engine::Steps started = WaitCommandStartedPacketEnumerator();
    co_yield started;
    CommonStart();
    engine::Steps select = MultiCommandSelectEnumerator();
    co_yield select;
    engine::Steps result = WaitRequestResultCommandEnnumerator();
    co_yield result;
  }

  // Reports this client ready and polls for the start of the round. A start that arrives while the
  // old countdown is being stopped is not lost, since it waits in the list.
  // `ApplyCommandStartedEnumerator` removes the packet, so nothing is removed here.
  engine::Steps WaitCommandStartedPacketEnumerator() {
    InGameMultiBattle::Send(m_->CurrentTurn == 1 ? ClientCommand::ReadyToPlay : ClientCommand::IngameReadytonext);
    engine::Steps stop = Hud("CommandInputStopCountDown");
    co_yield stop;
    for (;;) {
      if (int32_t i = mu_->FindFirst(Cmd(ServerCommand::IngameCmdStarted)); i >= 0) {
        engine::Steps apply =
            InGameMultiBattle::ApplyCommandStartedEnumerator(*m_, *mu_, s_.Hud, mu_->MessagePacketList[static_cast<size_t>(i)]);
        co_yield apply;
        co_return;
      }
      co_yield engine::NextFrame{};
    }
  }

  // Has to follow the start packet, because that one settles who controls each unit this round.
  // The wipe-out flag holds for one turn: it chooses plain attacks as defaults and is then
  // cleared.
  void CommonStart() {
    if (m_->PrevTurnWipedParty)
      Input().RefreshPrevCommandToAttack();
    else
      Input().RefreshCommandList();
    m_->PrevTurnWipedParty = false;
  }

  // A player who controls no unit counts as decided, as the loop then finds nothing missing.
  bool AllMyUnitsHaveCommands() {
    for (const auto& u : Input().MyUnitList())
      if (!InGameCommandInputModel::HasCommandOf(Input().CurrentCommandList(), *u)) return false;
    return true;
  }

  // My units' commands, then the uncontrollable command of each of my dead or knocked-out units.
  void SendMyCommands(ClientCommand command) {
    auto send = [command](const InGameCommandData& c) {
      std::string json = InGameMultiBattle::CommandParamJson(c);
      std::string param = command == ClientCommand::IngameCmd ? MultiServerCommandParser::ToJson(MultiCommandMessage{json})
                                                              : MultiServerCommandParser::ToJson(MultiCommandMessageParam{json});
      InGameMultiBattle::Send(command, param);
    };
    for (const auto& c : Input().CurrentMyUnitCommandList()) send(*c);
    for (const auto& u : Input().MyDeadOrKnockedOutUnitList()) send(InGameCommandData(u));
  }

  // Gives a command to each own unit that still lacks one. A unit that cannot act gets its
  // uncontrollable command, and auto mode or a time-out gets an automatic one. Otherwise the order
  // is the command source, last turn's command, then a plain attack. The loop walks a list
  // returned by value, so registering while it runs does not disturb it.
  void CreateUnselectMyUnitCommand(bool isTimeOut) {
    auto enemies = m_->CurrentWaveEnemyBattleModelList;
    auto players = m_->PlayerBattleModelList();
    for (const auto& u : Input().UnselectMyUnitList()) {
      CommandPtr chosen;
      if (u->IsUncontrollable()) {
        chosen = std::make_shared<InGameCommandData>(u);
      } else if (mu_->IsAutoMode || isTimeOut) {
        chosen = InGameCommandData::CreatePlayerAutoCommand(u, players, enemies);
      } else {
        if (m_->Seams.CommandSource) chosen = m_->Seams.CommandSource(*m_, u);
        if (!chosen)
          for (const auto& c : *Input().PrevCommandList())
            if (c->BattleData && c->BattleData->UniqueUnitId() == u->UniqueUnitId()) chosen = c;
        if (!chosen) {
          // The attack is also stored as the unit's default, as a separate object, so the next
          // turn finds an entry for it.
          Input().PrevCommandRegister(std::make_shared<InGameCommandData>(u, CommandMode::Attack));
          chosen = std::make_shared<InGameCommandData>(u, CommandMode::Attack);
        }
      }
      Input().CurrentCommandRegister(chosen);
    }
  }

  void CreateUnselectOtherUnitCommand() {
    auto enemies = m_->CurrentWaveEnemyBattleModelList;
    auto players = m_->PlayerBattleModelList();
    for (const auto& u : Input().UnselectOtherUnitList())
      Input().CurrentCommandRegister(InGameCommandData::CreatePlayerAutoCommand(u, players, enemies));
  }

  // The player's decision (the attack button or auto mode), or the server's time-out for a
  // player who had not decided.
  engine::Steps CommandDecideEnumerator(bool isTimeOut) {
    if (isTimeOut) {
      mu_->IsAutoMode = true;
      mu_->Shown.push_back("Notification(InGameSwitchedAutoMessage)");
      Input().CancelMyCommandData();
    }
    // Taken before the commands are made. Afterwards these units would no longer count as
    // unselected and no command text would be shown for them.
    auto unselected = Input().UnselectMyUnitList();
    CreateUnselectMyUnitCommand(isTimeOut);
    if (!isTimeOut) SendMyCommands(ClientCommand::IngameCmd);
    for (const auto& c : *Input().CurrentCommandList())
      for (const auto& u : unselected)
        if (c->BattleData && c->BattleData->UniqueUnitId() == u->UniqueUnitId()) ShowCommandText(c);
    engine::Steps wait = PreCommandDecideEnumerator();
    co_yield wait;
  }

  // The look of a decided player waiting for the others: no target arrow or cursor loop, the
  // enemies' skill counts fading out beside the input's waiting look. The input is not shown
  // again in auto mode: this command wait never hides it at the turn's end, so it would stay up
  // over the turn's directions (the two clients' turns then differed).
  engine::Steps PreCommandDecideEnumerator() {
    engine::Steps arrows = Hud("TargetArrow.HideAll");
    co_yield arrows;
    engine::Steps loops = Hud("Units.StopAllTargetCursorLoop");
    co_yield loops;
    // Started on its own so that it runs beside the waiting look. It is awaited at the end, so
    // this state does not go on with the fade half done.
    engine::Coroutine fade = _progressPresenter->StartCoroutine(Hud("Units.FadeOutEnemySkillCount"));
    engine::Steps wait = Hud("CommandSelectWait");
    co_yield wait;
    co_yield fade;
  }

  // A command another player (or the server echoing ours) chose: the packet at `index` and its
  // record. Ends in the frame it starts.
  engine::Steps RegisterMultiInGameCommandEnumerator(int32_t index, MultiPlayerCommandParam record) {
    IngameCmdPlayerParam param;
    try {
      engine::json::FromValue(engine::json::Parse(record.commandParam), param);
    } catch (const std::exception&) {
      engine::Debug::LogWarning("IngameCmdPlayer: a command that does not read is dropped");
      mu_->RemoveAt(index);
      co_return;
    }
    if (!InGameCommandData::IsKnownCommandMessage(param)) {
      engine::Debug::LogWarning("IngameCmdPlayer: a command of an unknown type or mode is dropped");
      mu_->RemoveAt(index);
      co_return;
    }
    std::shared_ptr<PlayerBattleDataModel> actor;
    for (const auto& u : *m_->Party)
      if (u->UniqueUnitId() == param.UniqueId) actor = u;
    if (!actor) {
      mu_->RemoveAt(index);
      co_return;
    }
    UnitPtr target;
    // The target is sought among the player-side units first and among the current wave's enemies
    // after that. An id found in neither leaves the target null, and the command is still built.
    if (param.TargetUniqueId)
      for (const auto& u : m_->PlayerBattleModelList())
        if (u->UniqueUnitId() == *param.TargetUniqueId) target = u;
    if (param.TargetUniqueId && !target)
      for (const auto& e : m_->CurrentWaveEnemyBattleModelList)
        if (e->UniqueUnitId() == *param.TargetUniqueId) target = e;
    auto command = std::make_shared<InGameCommandData>(actor, target, param);
    // Has to be settled before the command is registered. Afterwards the current list holds the
    // new command itself, its text would match the record, and other players' choices would pass
    // for echoes and never be shown.
    bool isEcho = false;
    for (const auto& c : *Input().CurrentCommandList())
      if (InGameMultiBattle::CommandParamJson(*c) == record.commandParam) isEcho = true;
    // Both lists are fed: the received one is what the turn will be fought with, the current one
    // is what the input shows as chosen. A command for a dead unit enters neither.
    if (!actor->IsDead()) {
      Input().ReceivedCommandRegister(command);
      Input().CurrentCommandRegister(command);
    }
    mu_->RemoveAt(index);
    if (!isEcho && command->CommandType != CommandTypeEnum::Uncontrollable) ShowCommandText(command);
  }

  // A relayed command packet at `i`: registered, or dropped when it carries none.
  engine::Steps TakeRelayedCommandEnumerator(int32_t i) {
    auto record = InGameMultiBattle::Parse<MultiPlayerCommandParam>(mu_->MessagePacketList[static_cast<size_t>(i)]);
    if (record && !record->commandParam.empty()) {
      engine::Steps registered = RegisterMultiInGameCommandEnumerator(i, *record);
      co_yield registered;
    } else {
      mu_->RemoveAt(i);
    }
  }

  // Each frame walks the list from its last packet: relayed commands are registered, and the
  // first `closing` packet is taken (removed) once no relayed command waits before it.
  engine::Steps TakeRelayedUntil(ServerCommand closing) {
    auto& list = mu_->MessagePacketList;
    for (;;) {
      for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i) {
        // The list can shrink across a yield, for instance when the server ends the battle and it
        // is emptied, so the index is tested again before use.
        if (i >= static_cast<int32_t>(list.size())) continue;
        int32_t cmd = list[static_cast<size_t>(i)].Cmd;
        if (cmd == Cmd(ServerCommand::IngameCmdPlayer)) {
          engine::Steps taken = TakeRelayedCommandEnumerator(i);
          co_yield taken;
        } else if (cmd == Cmd(closing)) {
          if (mu_->IsExistIngameCmd()) {
            co_yield engine::NextFrame{};
            continue;
          }
          mu_->RemoveAt(i);
          co_return;
        }
      }
      co_yield engine::NextFrame{};
    }
  }

  engine::Steps MultiCommandSelectEnumerator() {
    auto& list = mu_->MessagePacketList;
    // Relayed commands that were queued before this selection began are thrown out, so that they
    // are not registered for the new round.
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const auto& p) { return p.Cmd == Cmd(ServerCommand::IngameCmdPlayer); }),
        list.end());
    // Without a `DecidesInTime` hook the player counts as deciding in time. With one that says no,
    // the round runs into the server's time-out unless auto mode is on.
    bool decidesInTime = !mu_->DecidesInTime || mu_->DecidesInTime(*m_);
    if (decidesInTime || mu_->IsAutoMode) {
      engine::Steps decide = CommandDecideEnumerator(false);
      co_yield decide;
    }
    // The round closes only once every relayed command is in.
    engine::Steps timeout = TakeRelayedUntil(ServerCommand::IngameCmdTimeout);
    co_yield timeout;
    engine::Steps stop = Hud("CommandInputStopCountDown");
    co_yield stop;
    // The time-out packet ends the round for everyone, including players who decided long before.
    // Just a player with a unit still lacking a command is switched to automatic play.
    if (!AllMyUnitsHaveCommands()) {
      engine::Steps decide = CommandDecideEnumerator(true);
      co_yield decide;
    }
  }

  // Sends the own commands again in the extra round, so the choices made at a time-out reach the
  // room as well. The pause of 0.2 seconds runs in real time, and relays arriving meanwhile wait
  // in the list.
  engine::Steps WaitRequestResultCommandEnnumerator() {
    SendMyCommands(ClientCommand::IngameExtraCmd);
    co_yield engine::WaitForSecondsRealtime{0.2f};
    engine::Steps request = TakeRelayedUntil(ServerCommand::IngameResultRequest);
    co_yield request;
    OnRequestIngameResult();
  }

  // The turn is fought with the commands as the server relayed them; a unit nobody commanded
  // gets an automatic one, whoever controls it.
  void OnRequestIngameResult() {
    // The relayed commands replace the local choices. An own choice that never came back through
    // the server is dropped here, and its unit is given a command below like any other without
    // one.
    Input().SetCurrentCommandList(std::make_shared<std::vector<CommandPtr>>(*Input().ReceivedCommandList()));
    // Both lists are taken before the gaps are filled; they tell later which units got their
    // command here and need its text shown.
    auto others = Input().UnselectOtherUnitList();
    auto mine = Input().UnselectMyUnitList();
    CreateUnselectOtherUnitCommand();
    CreateUnselectMyUnitCommand(true);
    for (const auto& group : {others, mine})
      for (const auto& u : group)
        for (const auto& c : *Input().CurrentCommandList())
          if (c->BattleData && c->BattleData->UniqueUnitId() == u->UniqueUnitId()) ShowCommandText(c);
    Set(Progress::CommandDecide);
  }
};

// ---- command direction: the turn shown, then handed to the server ----

class MultiCommandDirection : public MultiBehaviour {
 public:
  MultiCommandDirection(InGameProgressBasePresenter* p, Model m, Multi mu, InGameSeams s)
      : MultiBehaviour(p, Progress::CommandDirection, std::move(m), std::move(mu), std::move(s)) {}

  // Plays the turn, exchanges results with the room and only then judges what comes next. The
  // state therefore does not change before the server has answered.
  engine::Steps BehaviourEnumerator(std::function<void()>) override {
    m_->Visited.push_back(OwnProgress());
    if (!m_->Directions.empty()) {
      engine::Steps play = InGameSoloBattle::PlayTurnDirectionsEnumerator(*_progressPresenter, m_->Directions.back());
      co_yield play;
    }
    // The displayed turns advance as the turn-end direction refreshes the status icons.
    InGamePresentationWrites::OnTurnEnd(m_->PlayerBattleModelList(), m_->DecidedTurnEnemies());
    engine::Steps turnEnd = Hud("TurnEndDirection");
    co_yield turnEnd;
    engine::Steps result = WaitInGameMyResultEnumerator();
    co_yield result;
    auto s = m_->DecidedTurnStanding();
    // The turn counter has already moved on when this runs, so the standing is judged for the turn
    // just fought: a model at turn 4 gives 3.
    s.CurrentTurn = m_->CurrentTurn - 1;
    // Read by the next command wait, which then takes plain attacks as defaults in place of last
    // turn's commands.
    m_->PrevTurnWipedParty = s.IsPlayerAnnihilation;
    InGameSoloBattle::LogTurnOutcome(s, s.Wave);
    engine::Steps next = Next(InGameProgressRules::AfterCommandDirection(s));
    co_yield next;
  }

 private:
  // The save is written first and what is sent is read back from the store, so the room gets the
  // same return data that a resume would use. The arrival of an `IngameResult` packet ends the
  // wait, whatever it contains.
  engine::Steps WaitInGameMyResultEnumerator() {
    InGameMultiBattle::UpdateReturnSaveData(*m_);
    auto saved = InGameSnapshotStore::Current().value_or(InGameSnapshot{});
    InGameMultiBattle::Send(ClientCommand::IngameMyresult,
                            MultiServerCommandParser::ToJson(MultiResultParam{engine::json::ToJson(saved.ReturnData)}));
    for (;;) {
      if (int32_t i = mu_->FindFirst(Cmd(ServerCommand::IngameResult)); i >= 0) {
        InGameMultiBattle::Parse<MultiIngameResultParam>(mu_->MessagePacketList[static_cast<size_t>(i)]);
        mu_->RemoveAt(i);
        co_return;
      }
      co_yield engine::NextFrame{};
    }
  }
};

// ---- continue: the shared party fell; any player may pay ----

// The co-op members of the continue wait: the continue wait behaviour runs them in a co-op battle
// (through the battle model's `MultiContinueEnumerator`), on its task host.
class InGameMultiContinue {
 public:
  InGameMultiContinue(InGameBehaviourBase& behaviour, Model m, Multi mu, InGameSeams s)
      : behaviour_(&behaviour), m_(std::move(m)), mu_(std::move(mu)), s_(std::move(s)) {}

  // The loss announced and its time limit awaited (as a task), then the offer until the verdict.
  static engine::Steps MultiContinueEnumerator(std::shared_ptr<InGameMultiContinue> self) {
    auto limit = std::make_shared<int64_t>(0);
    auto received = std::make_shared<bool>(false);
    engine::Coroutine lose = self->behaviour_->StartTask(self->WaitPlayerLosePacketEnumerator([limit, received](int64_t time) {
      *limit = time;
      *received = true;
    }));
    while (lose.IsRunning() || !*received) co_yield engine::NextFrame{};
    engine::Steps offer = self->MultiContinuePopupEnumerator(*limit);
    co_yield offer;
  }

  // Tells the room this client has lost and waits, however long, for the offer's time limit
  // (30 s from now when the server's parameter is missing or unreadable).
  engine::Steps WaitPlayerLosePacketEnumerator(std::function<void(int64_t limitTime)> callback) {
    engine::Debug::Log("WaitPlayerLosePacketEnumerator: Socket Send IngameLose");
    InGameMultiBattle::Send(ClientCommand::IngameLose);
    for (;;) {
      if (int32_t i = mu_->FindFirst(Cmd(ServerCommand::IngamePlayerLose)); i >= 0) {
        engine::Debug::Log("WaitPlayerLosePacketEnumerator: Socket Receive IngamePlayerLose");
        auto param = InGameMultiBattle::Parse<MultiIngamePlayerLoseParam>(mu_->MessagePacketList[static_cast<size_t>(i)]);
        const int64_t limit = param ? param->limitTime : static_cast<int64_t>(ServerTimeUtility::GetCurrentUnixTime()) + 30;
        if (callback) callback(limit);
        mu_->RemoveAt(i);
        co_return;
      }
      co_yield engine::NextFrame{};
    }
  }

 private:
  void Set(Progress next) { behaviour_->TaskHost().BaseModel().SetProgress(next); }

  static void Log(const std::string& text) { engine::Debug::Log("MultiContinuePopupEnumerator: " + text); }

  // One offer's shared state: the popups' handlers outlive a frame of the offer, so they hold it
  // rather than the behaviour.
  struct Offer {
    // `isTryContinue` keeps the requests going until the server settles them. `isContinueSuccess`
    // remembers that this player's own continue went through, which decides the message sent at
    // the time-out. `isEndContinueProcess` stops the waiting popup from opening after the verdict,
    // and `isContinuePopupClosed` saves closing the continue popup twice.
    bool isContinuePopupClosed = false, isTryContinue = false, isEndContinueProcess = false, isContinueSuccess = false;
    // The player pressed continue: from then on neither popup shows until the outcome.
    bool pressedContinue = false;
    engine::Ref<InGameMultiContinuePopup> continuePopup;
    engine::Ref<InGameWaitOtherContinuePopup> otherContinueWaitPopup;
  };

  static InGameWaitOtherContinuePopup* CreateWaitOtherContinuePopup() {
    return LudraPopupManager::CreateOncePopup<InGameWaitOtherContinuePopup>(InGameWaitOtherContinuePopup::kResourceName);
  }
  // The continue popup calls this when it is destroyed, which can be after the verdict has come.
  // Without the first check the waiting popup could then appear over the next state.
  static void OpenWaitPopup(Offer& offer) {
    if (offer.isEndContinueProcess) return;
    if (InGameWaitOtherContinuePopup* w = offer.otherContinueWaitPopup.get()) w->Open();
  }
  // The close callback goes first: after a refusal a closed connection is not announced as a
  // failure. If another player continues, the offer's loop installs the callback again.
  static void SendCancel(InGameMultiModel& mu) {
    Log("Socket Send ContinueCancel");
    mu.ResetSocketCloseCallaback();
    InGameMultiBattle::Send(ClientCommand::ContinueCancel);
  }
  // The waiting popup leaves the manager and the scene at once.
  static void RemoveWaitPopup(Offer& offer) {
    if (InGameWaitOtherContinuePopup* w = offer.otherContinueWaitPopup.get()) {
      LudraPopupManager::Instance()->RemovePopup(w);
      engine::Object::Destroy(w->gameObject());
    }
    // Cleared so that the checks in the offer's loop see the popup as gone and do not remove it a
    // second time.
    offer.otherContinueWaitPopup = nullptr;
  }
  // The offer is over for the player: the continue popup closes unless it already has, the
  // waiting popup closes when it shows and is removed otherwise.
  static void EndPopups(Offer& offer) {
    if (!offer.isContinuePopupClosed)
      if (InGameMultiContinuePopup* c = offer.continuePopup.get()) c->Close();
    if (InGameWaitOtherContinuePopup* w = offer.otherContinueWaitPopup.get()) {
      if (w->CurrentState() == PopupState::Active) {
        w->Close();
        offer.otherContinueWaitPopup = nullptr;
      } else {
        RemoveWaitPopup(offer);
      }
    }
  }

  // Builds the offer with its handlers. They hold the shared offer, the co-op model and a
  // reference to the popup, but not this object, and the reference is tested before use because
  // the popup may be gone by then.
  void OpenContinuePopup(const std::shared_ptr<Offer>& offer, int64_t limit) {
    Multi mu = mu_;
    int64_t stones = m_->Stones;
    InGameMultiContinuePopup* popup = LudraPopupManager::CreateOncePopup<InGameMultiContinuePopup>(
        InGameMultiContinuePopup::kResourceName, [offer, mu, limit, stones](InGameMultiContinuePopup* q) {
          q->SetTimeLimit(limit);
          q->SetTotalStoneCount(stones);
          engine::Ref<InGameMultiContinuePopup> self = q;
          if (q->CancelButton)
            q->CancelButton->AddClickListener([self, mu] {
              // Refusing sends the cancel and closes the popup; its destruction then opens the
              // waiting popup, since `pressedContinue` is still false. The popup's own time limit
              // arrives here as well.
              Log("Continue Cancel Button Clicked");
              SendCancel(*mu);
              if (self) self->Close();
            });
          if (q->ContinueButton)
            q->ContinueButton->AddClickListener([self, offer] {
              Log("Continue Button Clicked");
              // The handler cannot wait for an answer, so it just raises the flag; the loop in
              // `MultiContinuePopupEnumerator` sends the request.
              offer->isTryContinue = offer->pressedContinue = true;
              // A closing temporary popup reopens the one beneath it, here the waiting popup;
              // after a continue nothing shows until the outcome.
              if (self) {
                self->SetIsOverridePopup(true);
                self->Close();
              }
            });
          q->SetDestroyedAction([offer] {
            offer->isContinuePopupClosed = true;
            if (!offer->pressedContinue) OpenWaitPopup(*offer);
          });
        });
    if (!popup) {
      // Without the popup the player cannot choose: the offer goes on as a refusal would.
      engine::Debug::LogError("MultiContinuePopupEnumerator: no " + std::string(InGameMultiContinuePopup::kResourceName));
      // No popup means no destroyed handler, so what that handler would do is done here by hand:
      // mark it closed, refuse, and show the waiting popup.
      offer->isContinuePopupClosed = true;
      SendCancel(*mu_);
      OpenWaitPopup(*offer);
      return;
    }
    offer->continuePopup = popup;
    popup->Open();
  }

  // Runs one offer until the room decides. The waiting popup is made first, so that it lies
  // beneath the continue popup. After that each frame may send a request and then looks through
  // the packets. The steps end with `IngameEnd`, which fails the stage, or with `PlayerContinued`,
  // which leads to the revival.
  engine::Steps MultiContinuePopupEnumerator(int64_t limit) {
    auto offer = std::make_shared<Offer>();
    offer->otherContinueWaitPopup = CreateWaitOtherContinuePopup();
    // Too few stones counts as a refusal at once, without asking. Exactly enough is sufficient:
    // with a price of 50, 49 refuses and 50 opens the offer.
    if (m_->Stones < m_->ContinueStoneCount) {
      OpenWaitPopup(*offer);
      offer->isContinuePopupClosed = true;
      Log("Required Stone");
      SendCancel(*mu_);
    } else {
      OpenContinuePopup(offer, limit);
    }
    offer->isContinueSuccess = false;
    // Far enough in the past that the first press passes the one-second test immediately.
    double lastRequest = -1e9;
    for (;;) {
      // The second is counted from the start of a request. One begun at 10.0 and left unsettled is
      // repeated at 11.0 at the earliest; if its answer took three seconds, the next may follow on
      // the next frame.
      if (offer->isTryContinue && engine::Time::realtimeSinceStartupAsDouble() - lastRequest >= 1.0) {
        // An unsettled answer is asked again, with the same round number, a second later at
        // the soonest: the server is not asked once per frame.
        lastRequest = engine::Time::realtimeSinceStartupAsDouble();
        mu_->ContinueRequestTimes.push_back(lastRequest);
        // Stays -1 if no answer comes, which counts as unsettled, so the request is repeated.
        // Capturing it by reference works because these steps wait for the request to finish.
        int32_t status = -1;
        engine::Steps request =
            MultiApi::RequestMultiQuestContinue(MultiDataManager::RoomId(), MultiDataManager::RoomHash(), mu_->SequentialNo,
                                                [&status](const ResponseMultiquestContinue& r) { status = r.ContinueStatus; });
        co_yield request;
        if (status == 3) {
          Log("Continued By Player");
          Log("Socket Send ContinueSuccess");
          InGameMultiBattle::Send(ClientCommand::ContinueSuccess);
          offer->isContinueSuccess = true;
          offer->isTryContinue = false;
        } else if (status == 2) {
          Log("Continued By Other");
          offer->isTryContinue = false;
        } else {
          Log("Continue Process");
        }
      }
      if (WebSocketManager::Instance()->IsIngameSocketClosed() && offer->otherContinueWaitPopup) RemoveWaitPopup(*offer);
      auto& list = mu_->MessagePacketList;
      for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int32_t>(list.size())) continue;
        int32_t cmd = list[static_cast<size_t>(i)].Cmd;
        if (cmd == Cmd(ServerCommand::IngameEnd)) {
          EndPopups(*offer);
          mu_->RemoveAt(i);
          WebSocketManager::Instance()->ManualCloseSession();
          m_->Retire = RetireStatus::NoContinue;
          Set(Progress::StageFailDirection);
          co_return;
        }
        // Not the end of the offer: this client reports how its own attempt went and keeps
        // listening for the room's verdict, either `IngameEnd` or `PlayerContinued`.
        if (cmd == Cmd(ServerCommand::ContinueTimeout)) {
          mu_->RemoveAt(i);
          offer->isEndContinueProcess = true;
          engine::Debug::Log("MultiContinuePopupEnumerator: Socket Receive ContinueTimeout");
          EndPopups(*offer);
          InGameMultiBattle::Send(offer->isContinueSuccess ? ClientCommand::ContinueExtraSuccess
                                                           : ClientCommand::ContinueExtraCancel);
          continue;
        }
        if (cmd == Cmd(ServerCommand::PlayerContinued)) {
          offer->isEndContinueProcess = true;
          engine::Debug::Log("MultiContinuePopupEnumerator: Socket Receive PlayerContinued");
          // A refusal has removed the close callback, but the battle goes on for this client too,
          // so a lost connection has to be noticed again.
          mu_->SetSocketCloseCallback();
          if (auto param = InGameMultiBattle::Parse<MultiPlayerContinuedParam>(list[static_cast<size_t>(i)]))
            for (const auto& player : mu_->RoomPlayerInfoList)
              if (player.PlayerCode.value_or("") == param->playerCode) {
                mu_->Shown.push_back("Notification(Continued:" + player.PlayerName.value_or("") + ")");
                if (s_.NotificationPresenter)
                  s_.NotificationPresenter->CreateNotification(
                      InGameNotificationModel::CreateContinuedMessage(player.PlayerName.value_or("")));
              }
          EndPopups(*offer);
          mu_->RemoveAt(i);
          Set(Progress::ContinueDirection);
          co_return;
        }
      }
      co_yield engine::NextFrame{};
    }
  }

  InGameBehaviourBase* behaviour_;
  Model m_;
  Multi mu_;
  InGameSeams s_;
};

class MultiContinueDirection : public MultiBehaviour {
 public:
  MultiContinueDirection(InGameProgressBasePresenter* p, Model m, Multi mu, InGameSeams s)
      : MultiBehaviour(p, Progress::ContinueDirection, std::move(m), std::move(mu), std::move(s)) {}

  // The revival is applied to the model and saved before its direction plays, so a battle broken
  // off during the show resumes with the party already revived.
  engine::Steps BehaviourEnumerator(std::function<void()>) override {
    m_->Visited.push_back(OwnProgress());
    InGameSoloBattle::ContinueRevival(*m_);
    InGameMultiBattle::UpdateReturnSaveData(*m_);
    engine::Steps revive = InGameSoloBattle::ContinueDirectionEnumerator(*this, *m_, *s_.Hud);
    co_yield revive;
    InGameSoloBattle::PlayIngameStartVoice(*m_, *s_.UnitPresenter);
    engine::Steps next = Next(InGameSoloBattle::AfterContinueDirection(*m_));
    co_yield next;
  }
};

// ---- stage clear: the co-op quest end ----

class MultiStageClear : public MultiBehaviour {
 public:
  MultiStageClear(InGameProgressBasePresenter* p, Model m, Multi mu, InGameSeams s)
      : MultiBehaviour(p, Progress::StageClearDirection, std::move(m), std::move(mu), std::move(s)) {}

  engine::Steps BehaviourEnumerator(std::function<void()>) override {
    m_->Visited.push_back(OwnProgress());
    if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeInGame(SeDefine::InGame::Finish);
    engine::Steps hide = HideAllUiEnumerator();
    co_yield hide;
    s_.UnitPresenter->HideAllBarrierEffect();
    s_.UnitPresenter->HideElementChargeEffect();
    s_.UnitPresenter->HideDeadUnitObjects(m_->PlayerBattleModelList());
    engine::Time::SetTimeScale(1.0f);
    // Only the host's own episode record counts: read before the answer updates it.
    const bool isEpisodeClear = m_->IsHost && QuestEndResultModel::IsEpisodeClear(m_->QuestType, m_->EpisodeId);
    // Old answers are dropped, so that the check after the request can see nothing but the answer
    // to this one.
    m_->Answers.QuestEndResult.reset();
    m_->SetLastParameter();
    if (m_->ReportToServer) {
      m_->Answers.QuestEndModel.reset();
      engine::Steps request = MultiApi::RequestMultiQuestClearEnumerator(
          MultiDataManager::RoomId(), MultiDataManager::RoomHash(), m_->CreateBattleInfo(),
          [this](const ResponseMultiquestEnd& r) {
            m_->Answers.QuestEndModel = std::make_shared<ResponseMultiquestEndModel>(r);
          });
      co_yield request;
      if (!m_->Answers.QuestEndModel) {
        // Nothing is built from a missing answer; the saved win lets a resume report the end.
        engine::Debug::LogError("Multi quest end failed: the battle stays resumable");
        m_->Result = "home";
        m_->NextScreen = InGameExitScreen::MyPageScreen;
        if (m_->Seams.MoveScreen) m_->Seams.MoveScreen(*m_->NextScreen);
        co_return;
      }
      m_->Answers.QuestEndResult = std::make_shared<QuestEndResultModel>(
          m_->Answers.QuestEndModel, InGameResultStage{m_->QuestType, m_->Mode, true, m_->IsHost, m_->EpisodeId});
      // The save goes only after the answer has arrived and the result is built from it. On the
      // failure path above it is kept.
      InGameSnapshotStore::Delete();
      engine::Steps download = InGameSoloBattle::ResultAssetsDownloadEnumerator(m_);
      co_yield download;
    }
    engine::Steps closing = InGameSoloBattle::ClearClosingEnumerator(m_, s_);
    co_yield closing;
    m_->Result = "clear";
    // Co-op battles never play the after-battle story: the next-screen rules choose the move.
    if (m_->ReportToServer) InGameStageClearDirectionBehaviour::LeaveAfterClear(*m_, isEpisodeClear);
  }
};

}  // namespace

namespace {
// The stage initialise of a co-op battle: the co-op packet loop starts first, then the shared
// stage initialise runs.
class MultiStageInitialize : public InGameBehaviourBase {
 public:
  MultiStageInitialize(InGameProgressBasePresenter* p, std::shared_ptr<InGameBehaviourBase> inner,
                       std::shared_ptr<InGameMultiPresenter> multi)
      : InGameBehaviourBase(p, Progress::StageInitialize), inner_(std::move(inner)), multi_(std::move(multi)) {}
  // The packet loop is started as a coroutine of the presenter and not awaited, so it does not
  // hold up the stage initialise and can go on after it. The end callback is passed on to the
  // wrapped behaviour.
  engine::Steps BehaviourEnumerator(std::function<void()> end) override {
    _progressPresenter->StartCoroutine(multi_->PacketCheckEnumerator());
    engine::Steps stage = inner_->BehaviourEnumerator(std::move(end));
    co_yield stage;
  }

 private:
  std::shared_ptr<InGameBehaviourBase> inner_;
  std::shared_ptr<InGameMultiPresenter> multi_;
};
}  // namespace

namespace {
// The win wait run by the shared wave and boss starts (a resumed battle whose last wave is down);
// the model holds it, so it holds the model and the stamps only weakly.
engine::Steps InGameMultiBattleResumedWinWait(std::weak_ptr<InGameBattleModel> weakModel, std::shared_ptr<InGameMultiModel> multi,
                                              std::weak_ptr<InGameStampPresenter> stamps) {
  auto model = weakModel.lock();
  if (!model || !multi) co_return;
  // The win wait reads nothing from the seams but the stamp presenter, so the others can stay at
  // their defaults. If the stamps are gone the pointer is null and hiding them is skipped.
  InGameSeams seams;
  seams.StampPresenter = stamps.lock();
  engine::Steps win = InGameMultiBattle::WaitInGameWinEnumerator(*model, *multi, seams);
  co_yield win;
}
}  // namespace

// Waits for the room's result after a return to the battle and lays it over the saved state. The
// temporary popups are closed whether or not the result could be read, so a bad answer does not
// leave the player behind one.
engine::Steps InGameMultiBattle::ApplyMultiReturnDataEnumerator(std::weak_ptr<InGameBattleModel> weakModel,
                                                                std::shared_ptr<InGameMultiModel> multi) {
  for (;;) {
    auto model = weakModel.lock();
    if (!model || !multi) co_return;
    if (int32_t i = multi->FindFirst(static_cast<int32_t>(ServerCommand::IngameResult)); i >= 0) {
      auto param = Parse<MultiIngameResultParam>(multi->MessagePacketList[static_cast<size_t>(i)]);
      multi->RemoveAt(i);
      try {
        if (!param) throw engine::json::JsonError("no result parameter");
        // Works on a copy that starts from the model's own snapshot. Just `ReturnData` is read
        // from the room, so the personal data survives, and if decoding throws halfway the model
        // still has its old snapshot.
        InGameSnapshot resumed = model->ReturnSnapshot.value_or(InGameSnapshot{});
        engine::json::FromValue(engine::json::Parse(param->result), resumed.ReturnData, "$");
        model->ReturnSnapshot = resumed;
        model->StoreSnapshot(resumed);
      } catch (const engine::json::JsonError& e) {
        engine::Debug::LogError(std::string("ApplyMultiReturnData: the room's result does not decode: ") + e.what());
      }
      LudraPopupManager::Instance()->CloseAllPopup(
          nullptr, [] {}, PopupInstanceExistanceMode::Temporary);
      co_return;
    }
    // Let go before the yield and locked again on the next frame, so this wait does not keep a
    // finished battle alive.
    model.reset();
    co_yield engine::NextFrame{};
  }
}

// Makes a battle a co-op one. The room data and seams are put into the model before the solo
// set-up runs, because that call takes the model over. The hooks stored in the model refer to it
// weakly; a strong reference would make the model hold itself.
std::shared_ptr<InGameMultiPresenter> InGameMultiBattle::Initialize(InGameProgressBasePresenter* presenter, InGameSeams seams,
                                                                    std::shared_ptr<InGameBattleModel> model,
                                                                    std::shared_ptr<InGameMultiModel> multi) {
  model->Mode = InGameMode::Multi;
  presenter->HasStampPanel = true;
  model->RoomId = MultiDataManager::RoomId();
  model->RoomHash = MultiDataManager::RoomHash();
  model->WsUri = MultiDataManager::WebSocketUri();
  multi->Attach();
  model->Seams.ApplyMultiReturnDataEnumerator = [weak = std::weak_ptr<InGameBattleModel>(model), multi] {
    return ApplyMultiReturnDataEnumerator(weak, multi);
  };
  model->Seams.WaitInGameWinEnumerator = [weak = std::weak_ptr<InGameBattleModel>(model), multi,
                                          stamps = std::weak_ptr<InGameStampPresenter>(seams.StampPresenter)] {
    return InGameMultiBattleResumedWinWait(weak, multi, stamps);
  };
  // The retired battle is over for this client: the connection is closed from this side, and its
  // close listener goes so that closing it reports nothing.
  model->Seams.AfterMultiRetire = [weak = std::weak_ptr<InGameMultiModel>(multi)] {
    WebSocketManager::Instance()->ManualCloseSession();
    if (auto m = weak.lock()) m->OnSocketClosedListener = nullptr;
  };
  model->Seams.MultiContinueEnumerator = [weak = std::weak_ptr<InGameBattleModel>(model),
                                          multi](InGameBehaviourBase& behaviour) -> engine::Steps {
    auto m = weak.lock();
    // If the battle is already gone there is nothing to offer, so empty steps are returned.
    if (!m) return engine::Steps::Empty();
    return InGameMultiContinue::MultiContinueEnumerator(
        std::make_shared<InGameMultiContinue>(behaviour, m, multi, behaviour.TaskHost().Seams()));
  };
  // Gives the co-op version of the states that differ; a null result leaves the state to the solo
  // set-up. The lambda holds its own copies of the model and seams, so the moves below do not
  // affect it.
  auto overrides = [model, multi, seams](InGameProgressBasePresenter* p, Progress s) -> std::shared_ptr<InGameBehaviourBase> {
    switch (s) {
      case Progress::CommandWait: return std::make_shared<MultiCommandWait>(p, model, multi, seams);
      case Progress::CommandDirection: return std::make_shared<MultiCommandDirection>(p, model, multi, seams);
      case Progress::ContinueDirection: return std::make_shared<MultiContinueDirection>(p, model, multi, seams);
      case Progress::StageClearDirection: return std::make_shared<MultiStageClear>(p, model, multi, seams);
      default: return nullptr;
    }
  };
  // Made before the next line, which moves the seams and the model away and leaves nothing here to
  // pass on.
  auto root = std::make_shared<InGameMultiPresenter>(presenter, model, multi, seams);
  InGameSoloBattle::Initialize(presenter, std::move(seams), std::move(model), overrides);
  root->Initialize();
  auto& behaviours = presenter->BaseModel().BehaviourDictionary;
  // Possible only after the solo set-up has filled the dictionary. The behaviour found there is
  // handed to the wrapper as its inner one, and the wrapper then takes its place.
  if (auto it = behaviours.find(Progress::StageInitialize); it != behaviours.end())
    it->second = std::make_shared<MultiStageInitialize>(presenter, it->second, root);
  return root;
}

}  // namespace Ludra
