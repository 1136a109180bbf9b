/*
 * Answers questions about quest progress and takes the player from choosing a quest to its start.
 * Progress queries read the player's episode lists afresh on each call and map them to texts,
 * sprites or master models. A start goes through CheckQuestConfirm: a battle quest passes a queue
 * of stamina and item limit popups before the caller's callback runs, while a story-only episode
 * is confirmed, recorded on the server and played or skipped here. The local save links the last
 * steps, because the quest type and first-clear flag stored before the screen move are read again
 * when the reward popup's button is pressed.
 */
#include "client/features/quest/quest_condition_checker.h"
#include "client/features/quest/quest_select_const.h"
#include "client/features/quest/ui/episode_scroll_cell_views.h"

#include <algorithm>
#include <memory>
#include <set>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/data/user/story_models.h"
#include "client/features/quest/quest_next_screen.h"
#include "client/features/quest/quest_seams.h"
#include "client/features/quest/stamina_recovery_popup.h"
#include "client/protocol/clients/quest_api.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/material_limit_notify_command.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/log.h"

namespace Ludra {

// ---- statuses and texts ----

QuestStatus QuestConditionChecker::GetEpisodeQuestStatus(PlayerableType playableType, int32_t challengeCount,
                                                         const std::vector<bool>& clearFlags, int32_t firstClearTime,
                                                         bool isNoneBattleEpisode) {
  return EpisodeInfoModelBase::GetEpisodeQuestStatus(playableType, challengeCount, clearFlags, firstClearTime,
                                                     isNoneBattleEpisode);
}

QuestStatus QuestConditionChecker::GetStoryQuestStatus(const std::vector<QuestStatus>& statuses) {
  // The Ludra:: qualifier is needed: without it the name finds this member itself and the call
  // recurses without end.
  return Ludra::GetStoryQuestStatus(statuses);
}

std::string QuestConditionChecker::GetQuestStatusText(QuestStatus status) {
  switch (status) {
    case QuestStatus::None: return "";
    case QuestStatus::StaminaConsumeZero: return Localization::Get("QuestStatus_StaminaConsumeZero");
    case QuestStatus::New: return Localization::Get("QuestStatus_New");
    case QuestStatus::Clear: return Localization::Get("QuestStatus_Clear");
    case QuestStatus::Complete: return Localization::Get("QuestStatus_Complete");
  }
  // Reached only by a number outside the enum, for example one cast from data. It's logged and
  // shown as blank, so the screen still draws.
  engine::Debug::LogError(std::string(kStatusErrorLog) + std::to_string(static_cast<int32_t>(status)));
  return "";
}

// Returns the name of the label for a status. No value means that None has no label, while an
// unknown number is logged and gives an empty string, so a caller can tell the two apart.
std::optional<std::string> QuestConditionChecker::GetQuestStatusTextMaterial(QuestStatus status) {
  switch (status) {
    case QuestStatus::None: return std::nullopt;
    case QuestStatus::StaminaConsumeZero: return std::string("QuestStatusLabel_StaminaConsumeZero");
    case QuestStatus::New: return std::string("QuestStatusLabel_New");
    case QuestStatus::Clear: return std::string("QuestStatusLabel_Clear");
    case QuestStatus::Complete: return std::string("QuestStatusLabel_Complete");
  }
  engine::Debug::LogError(std::string(kStatusErrorLog) + std::to_string(static_cast<int32_t>(status)));
  return std::string();
}

std::string QuestConditionChecker::GetStoryEachEpisodeClearSignSpriteName(QuestStatus status) {
  switch (status) {
    case QuestStatus::None:
    // Unreleased and new episodes share the not-clear sign, since the row of signs only tells
    // cleared from not cleared.
    case QuestStatus::New: return SpriteNameUtility::GetStoryNotClearSign();
    case QuestStatus::Clear: return SpriteNameUtility::GetStoryClearSign();
    case QuestStatus::Complete: return SpriteNameUtility::GetStoryCompleteSign();
    default: break;
  }
  engine::Debug::LogError(std::string(kSignErrorLog) + std::to_string(static_cast<int32_t>(status)));
  return "";
}

// Fills the row from its far end: status i goes to image total - 1 - i. With total 3, released 2
// and statuses Clear and New, image 2 gets the clear sign, while images 1 and 0 get the not-clear
// sign. A null view is ignored.
void QuestConditionChecker::LineUpEpisodeClearImage(LineUpImageGroupView* view, int32_t total, int32_t released,
                                                    const std::vector<QuestStatus>& statuses) {
  if (!view) return;
  view->LineUp(total);
  for (int32_t i = 0; i < total; ++i) {
    // Both limits are needed. Episodes past the released count show as not clear even if a status
    // exists, and a status list shorter than that count is never read past its end.
    const bool known = i < released && static_cast<size_t>(i) < statuses.size();
    view->ChangeSpriteName(total - 1 - i, known ? GetStoryEachEpisodeClearSignSpriteName(statuses[static_cast<size_t>(i)])
                                                : SpriteNameUtility::GetStoryNotClearSign());
  }
}

namespace {
// Looks at every record with the id and is satisfied by one that is clear; an id the player
// doesn't have gives false.
template <class List>
bool AnyClearWithId(const List& list, int32_t id) {
  return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m->EpisodeId() == id && m->IsClear(); });
}
// Takes only the first record with the id and leaves the decision to the model's IsEpisodeClear, a
// different question from the IsClear used above. An id that isn't in the list counts as not
// clear.
template <class List>
bool SameStoryClear(const List& list, int32_t id) {
  auto self = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m->EpisodeId() == id; });
  return self != list.end() && (*self)->IsEpisodeClear();
}
}  // namespace

// The quest type picks the list to search, because an episode id is looked up only within its own
// kind. Daily, Time and Guerrilla share the rotation list. Raid is answered with true without a
// lookup, and a type not named here counts as not clear.
bool QuestConditionChecker::IsEpisodeClear(QuestType questType, int32_t episodeId) {
  PlayerDataAccessor player;
  switch (questType) {
    case QuestType::Main: return SameStoryClear(player.GetMainEpisodeInfoModelList(), episodeId);
    case QuestType::Character: return SameStoryClear(player.GetCharacterEpisodeInfoModelList(), episodeId);
    case QuestType::Marathon: return SameStoryClear(player.GetLimitedEventEpisodeInfoModelList(), episodeId);
    case QuestType::Daily:
    case QuestType::Time:
    case QuestType::Guerrilla: return AnyClearWithId(player.GetRotationEventEpisodeInfoModelList(), episodeId);
    case QuestType::KeyRelease: return AnyClearWithId(player.GetKeyEpisodeInfoModelModelList(), episodeId);
    case QuestType::Advent: return AnyClearWithId(player.GetAdventEpisodeInfoModelList(), episodeId);
    case QuestType::Raid: return true;
    default: return false;
  }
}

// ---- story queries ----

std::vector<MainStoryMasterModel> QuestConditionChecker::GetReleasedMasterStoryModelList() {
  std::vector<MainStoryMasterModel> out;
  // A story has several episode records. The insert succeeds only for the first of them, so each
  // story is given once, in the order of the player's list.
  std::set<int32_t> seen;
  for (const auto& m : PlayerDataAccessor().GetMainEpisodeInfoModelList())
    if (seen.insert(m->StoryId()).second) out.emplace_back(m->StoryId());
  return out;
}

// The latest episode is the one with the highest number, not the last in the list. The comparison
// is strict, so when two records share a number, such as the two difficulties, the first one
// listed is kept. A story without records gives no value.
std::optional<MasterMainEpisodeModel> QuestConditionChecker::GetLatestMasterEpisodeModelInStory(int32_t storyId) {
  std::shared_ptr<MainEpisodeInfoModel> latest;
  for (const auto& m : PlayerDataAccessor().GetMainEpisodeInfoModelList())
    if (m->StoryId() == storyId && (!latest || m->EpisodeNo() > latest->EpisodeNo())) latest = m;
  if (!latest) return std::nullopt;
  return MasterMainEpisodeModel(latest->EpisodeId());
}

// Tells whether each episode number of the story has been played in at least one difficulty.
// Normal cleared with Hard still new is enough; only a number unplayed in both fails the story. An
// empty list passes, so callers should hand over stories that have episodes.
bool QuestConditionChecker::IsStoryPlayedThrough(const std::vector<std::shared_ptr<MainEpisodeInfoModel>>& episodes) {
  auto notPlayedThrough = [](const std::shared_ptr<MainEpisodeInfoModel>& m) {
    return m->QuestStatus() == QuestStatus::None || m->QuestStatus() == QuestStatus::New;
  };
  // Distinct numbers in the order they are first met. That order matters, because the walk stops
  // at the first incomplete number and doesn't look at the ones after it.
  std::vector<int32_t> numbers;
  for (const auto& e : episodes)
    if (std::find(numbers.begin(), numbers.end(), e->EpisodeNo()) == numbers.end()) numbers.push_back(e->EpisodeNo());
  for (int32_t no : numbers) {
    // Finds the first record of this number in the given difficulty, or null when the player
    // hasn't been given it.
    auto first = [&](QuestDifficulty d) -> std::shared_ptr<MainEpisodeInfoModel> {
      for (const auto& e : episodes)
        if (e->EpisodeNo() == no && e->MasterMainEpisodeModel().Difficulty() == static_cast<int32_t>(d)) return e;
      return nullptr;
    };
    auto normal = first(QuestDifficulty::Normal), hard = first(QuestDifficulty::Hard);
    // A number not yet given in one difficulty ends the walk: what was given is played through.
    if (!normal || !hard) break;
    if (notPlayedThrough(normal) && notPlayedThrough(hard)) return false;
  }
  return true;
}

std::vector<int32_t> QuestConditionChecker::GetAllEpisodeClearedMainStoryIdList(int32_t chapterId) {
  // The dictionary decides which stories count, but its order isn't used for the result. The
  // second pass takes the order from the player's list and drops repeats.
  std::vector<int32_t> counted;
  for (const auto& [storyId, episodes] : PlayerDataAccessor().GetEachStoryEpisodeListDic(chapterId))
    if (IsStoryPlayedThrough(episodes)) counted.push_back(storyId);
  // In the order the stories first appear in the player's main episode list.
  std::vector<int32_t> out;
  for (const auto& m : PlayerDataAccessor().GetMainEpisodeInfoModelList())
    if (std::find(counted.begin(), counted.end(), m->StoryId()) != counted.end() &&
        std::find(out.begin(), out.end(), m->StoryId()) == out.end())
      out.push_back(m->StoryId());
  return out;
}

std::vector<MasterLimitedEventStoryModel> QuestConditionChecker::GetEventMasterStoryModelList(int32_t eventId) {
  std::vector<MasterLimitedEventStoryModel> out;
  auto rows = LimitedEventMasterRepository::GetAllLimitedEventStoryList(eventId);
  if (!rows) return out;
  // Each model points at one row but shares ownership of the whole row list, so the rows stay in
  // memory for as long as any of the returned models does. Copying the bare address would leave it
  // dangling once this function returns.
  for (const auto& r : *rows) out.emplace_back(std::shared_ptr<const MasterLimitedEventStory>(rows, &r));
  return out;
}

// ---- layout values ----

engine::Vector2 QuestConditionChecker::GetQuestSelectCharacterPosition(int32_t characterId) {
  // Reference canvas 1334 x 750: x = 342 - 1334 / 2, y = 750 - a - b by size class.
  struct SizeRow {
    int32_t size;
    float a, b;
  };
  static constexpr SizeRow kRows[] = {{1, QuestSelectConst::CharacterSizeSPositionY, 172},
                                      {2, QuestSelectConst::CharacterSizeMPositionY, 254},
                                      {3, QuestSelectConst::CharacterSizeLPositionY, 400}};
  auto row = CharacterMasterRepository::GetCharacter(characterId);
  // An unknown character gets size 0, which matches no row and so ends in the same logged fallback
  // as an unexpected size.
  const int32_t size = row ? row->cubism_size : 0;
  const SizeRow* found = nullptr;
  for (const auto& r : kRows)
    if (r.size == size) found = &r;
  if (!found) {
    engine::Debug::LogError(std::string(kCubismSizeErrorLog) + std::to_string(size));
    // Falls back to the second row, the medium size, so the character still gets a usable
    // position.
    found = &kRows[1];
  }
  return {QuestSelectConst::CharacterPositionX - 1334.0f / 2.0f, 750.0f - found->a - found->b};
}

// Location 3 with situation 12 gives quest_mirror_3_12. The separator keeps pairs such as 1, 23
// and 12, 3 from sharing a key.
std::string QuestConditionChecker::GetMirrorSpriteKey(int32_t locationId, int32_t situationId) {
  return "quest_mirror_" + std::to_string(locationId) + "_" + std::to_string(situationId);
}

// ---- start checks ----

void QuestConditionChecker::CheckNoneBattleEpisode(QuestType, int32_t, int32_t enemyManageId, QuestStatus questStatus,
                                                   bool& isNoneBattleEpisode, bool& isAlreadyReadAdv) {
  // An episode without an enemy set is story only. The already-read flag depends on that, so a
  // completed battle quest still reports false. Both outputs are written on every call.
  isNoneBattleEpisode = enemyManageId == 0;
  isAlreadyReadAdv = isNoneBattleEpisode && questStatus == QuestStatus::Complete;
}

void QuestConditionChecker::CheckQuestConfirm(engine::MonoBehaviour* mono, int32_t consumeStamina,
                                              std::function<void()> callbackOk, QuestType questType, int32_t episodeId,
                                              int32_t enemyManageId, QuestStatus questStatus, int32_t storyId) {
  // Without an owner there is nothing to run the coroutine, so the request ends here and the
  // callback isn't called.
  if (!mono) return;
  mono->StartCoroutine(CheckQuestConfirmEnumerator(mono, consumeStamina, std::move(callbackOk), questType, episodeId,
                                                   enemyManageId, questStatus, storyId));
}

// Takes one of three routes: a battle quest goes to the limit checks, a story already read asks
// for a plain replay, and an unread one is confirmed and reported to the server first. callbackOk
// belongs to the battle route alone; the story routes change screens themselves.
engine::Steps QuestConditionChecker::CheckQuestConfirmEnumerator(engine::MonoBehaviour* mono, int32_t consumeStamina,
                                                                 std::function<void()> callbackOk, QuestType questType,
                                                                 int32_t episodeId, int32_t enemyManageId,
                                                                 QuestStatus questStatus, int32_t storyId) {
  bool noBattle = false, alreadyRead = false;
  CheckNoneBattleEpisode(questType, episodeId, enemyManageId, questStatus, noBattle, alreadyRead);
  if (!noBattle) {
    CheckStaminaAndItemLimitOverConfirm(mono, consumeStamina, std::move(callbackOk), false);
    co_return;
  }
  if (alreadyRead) {
    // The flags live on the heap because the popup's callbacks hold them too and may outlast this
    // coroutine's frame.
    auto ok = std::make_shared<bool>(false), gone = std::make_shared<bool>(false);
    auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
    if (!popup) co_return;
    popup->SetTitleText(Localization::Get("QuestScenarioPlayConfirmPopupTitle"));
    popup->SetText(Localization::Get("QuestScenarioPlayConfirmPopupSentence"));
    popup->SetOkButton([ok] { *ok = true; }, Localization::Get("Decision"));
    popup->SetOkButtonFrameType(Popups::FrameType::Positive);
    // The wait is for the popup's end and not for the OK button. Closing it in any other way
    // therefore also resumes the coroutine, with ok still false and nothing started.
    popup->SetDestroyedAction([gone] { *gone = true; });
    popup->Open();
    engine::WaitUntil closed{[gone] { return *gone; }};
    co_yield closed;
    // A replay is no first clear and was recorded before, so it sends no request and passes no
    // reward callback.
    if (*ok) StartNoneBattleAdventure(questType, episodeId, storyId, false, nullptr);
    co_return;
  }

  // Not read yet: ask whether to play or skip; the server records the reading either way.
  const std::string scenario =
      Zel::Adventure::AdventureCommandParameterParser::GetScenarioName(static_cast<int32_t>(questType), episodeId);
  auto skip = std::make_shared<bool>(false), cancel = std::make_shared<bool>(false);
  engine::Steps confirm = AdventurePlayConfirmPopupUtility::OpenAdventurePlayConfirmPopupEnumerator(
      scenario,
      [skip, cancel](bool isSkip, bool isCancel) {
        *skip = isSkip;
        *cancel = isCancel;
      },
      AdventureType::Quest);
  co_yield confirm;
  // Leaving before the request means that a cancelled episode stays unread on the server and can
  // be offered again.
  if (*cancel) co_return;

  // Stays empty unless the request delivers an answer, which is how success is told from failure
  // after the wait.
  auto response = std::make_shared<std::optional<ResponseQuestScenario>>();
  engine::Steps request = QuestApi::RequestQuestScenarioEnumerator(episodeId, static_cast<int32_t>(questType),
                                                                   [response](const ResponseQuestScenario& r) { *response = r; });
  co_yield request;
  // A failed request has had its error shown by the request layer; nothing is started.
  if (!response->has_value()) co_return;

  // Stored for the reward popup, which opens only after the screen change: its button reads the
  // quest type, and CheckStoreReview uses up the first-clear flag. Both have to be saved before
  // either of the moves below.
  auto& review = LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData;
  review.SetClearQuestType(static_cast<int32_t>(questType));
  review.SetIsFirstClear(true);
  LudraLocalSaveManager::SaveLocalData();

  // The list screen is disposed by the move; the reward popup lives on the popup manager.
  engine::MonoBehaviour* owner = LudraPopupManager::Instance() ? LudraPopupManager::Instance()->Mono() : nullptr;
  engine::Ref<engine::MonoBehaviour> ownerRef(owner);
  // Holds the response by shared pointer, because this coroutine has ended by the time the popup
  // opens. The owner is also fetched only then.
  auto reward = [response, ownerRef] { CreateNoneBattleRewardPopup(**response, ownerRef.get()); };
  // Both choices end on the same next screen with the same reward callback. Skipping goes there at
  // once, while playing passes through the adventure screen first.
  if (*skip)
    QuestNextScreen::MoveScreenAdjustToQuestType(questType, storyId, episodeId, true, reward);
  else
    StartNoneBattleAdventure(questType, episodeId, storyId, true, reward);
}

namespace {
// A material warning ends the queue once it was shown, whichever way it closed: yes has
// already started the quest, no has left for the character screens.
class QuestMaterialLimitCommand : public MaterialCountLimitOverNotifyPopupCommand {
 public:
  using MaterialCountLimitOverNotifyPopupCommand::MaterialCountLimitOverNotifyPopupCommand;
  // Wraps the open event to learn whether a popup really appeared. If none did, the queue goes on
  // to the next material kind.
  engine::Steps Execute(std::function<void()> openEvent) override {
    auto shown = std::make_shared<bool>(false);
    engine::Steps base = MaterialCountLimitOverNotifyPopupCommand::Execute([shown, openEvent] {
      *shown = true;
      Zel::Common::SafeCall(openEvent);
    });
    co_yield base;
    // Set only after the base command has finished. Ending the queue here keeps the remaining
    // warnings from appearing after the player has already chosen.
    if (*shown) SetIsForceEnd(true);
  }
};
}  // namespace

// Lines up the checks in the order the player should meet them: stamina first, then equipment,
// then the four material kinds. With nothing to warn about, the queue runs to its end and starts
// the quest from there.
void QuestConditionChecker::CheckStaminaAndItemLimitOverConfirm(engine::MonoBehaviour* mono, int32_t consumeStamina,
                                                                std::function<void()> callbackOk, bool isMulti) {
  auto queue = std::make_shared<PopupCommandQueue>(mono);
  auto ran = std::make_shared<bool>(false);
  // The quest can be started by a warning's yes button or by the end of the queue. The shared flag
  // lets only the first of them through, so the callback can't run twice.
  auto runOk = [ran, callbackOk] {
    if (*ran) return;
    *ran = true;
    Zel::Common::SafeCall(callbackOk);
  };
  auto& player = PlayerManager::PlayerModel();
  // The maximum is tested first, since recovery is no answer to a cost above it. With a maximum of
  // 50, a cost of 60 gets the notice; with a maximum of 100 and 30 left, the same cost gets the
  // recovery popup. Stamina equal to the cost passes both tests.
  if (player.StaminaMax() < consumeStamina) {
    auto c = std::make_shared<Popups::SimplePopupSCommand>();
    c->Title = Localization::Get(kStaminaMaxOverTitleKey);
    c->Text = Localization::Get(kStaminaMaxOverTextKey);
    c->OkButtonText = Localization::Get("Decision");
    c->OkButtonFrameType = Popups::FrameType::Positive;
    // Closing the notice ends the queue, so neither the later warnings nor the quest start follow
    // it.
    c->IsForceEndWhenDestroyed = true;
    queue->AddCommand(c);
  } else if (player.Stamina() < consumeStamina) {
    queue->AddCommand(std::make_shared<StaminaRecoveryPopupCommand>());
  }
  // The command is optional twice over: the hook may not be set, and it may return null when there
  // is nothing to add.
  if (QuestSeams::EquipmentCountLimitCommand())
    if (auto c = QuestSeams::EquipmentCountLimitCommand()(mono)) queue->AddCommand(std::move(c));
  const std::string yes = Localization::Get(isMulti ? kMaterialYesMultiKey : kMaterialYesKey);
  const std::string no = Localization::Get(kMaterialNoKey);
  for (ItemType type : {ItemType::UnitUpgradeMaterial, ItemType::SkillUpgradeMaterial, ItemType::SkillLimitBreakMaterial,
                        ItemType::UnitLimitBreakMaterial}) {
    // Yes runs the guarded start directly, and no leaves for the character screen. Each kind has
    // its own command, so only those over their limit show a popup.
    queue->AddCommand(std::make_shared<QuestMaterialLimitCommand>(static_cast<int32_t>(type), yes, no, runOk, [] {
      if (auto* m = LudraTransitionScreenManager::Instance()) m->MoveScreen(ScreenName::CharacterTopScreen, {.dispose = true});
    }));
  }
  // The queue keeps itself alive until its end action has run.
  queue->Play([queue, runOk](bool stopped) mutable {
    if (!stopped) runOk();
    queue.reset();
  });
}

// Opens the adventure screen and chains the next screen to the end of the story. If there is no
// screen manager, nothing moves and onMoveScreenEnd isn't called.
void QuestConditionChecker::StartNoneBattleAdventure(QuestType questType, int32_t episodeId, int32_t storyId, bool isFirstClear,
                                                     std::function<void()> onMoveScreenEnd) {
  const std::string scenario =
      Zel::Adventure::AdventureCommandParameterParser::GetScenarioName(static_cast<int32_t>(questType), episodeId);
  AdventureScreenPresenter::UpdateAdventureObject(static_cast<int32_t>(questType), episodeId);
  auto* manager = LudraTransitionScreenManager::Instance();
  if (!manager) return;
  manager->MoveScreen<AdventureScreenPresenter>(
      ScreenName::AdventureScreen,
      {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [=](AdventureScreenPresenter* adventure) {
         // This runs after the function has returned, once the screen is there, so everything it
         // needs is captured by copy.
         if (!adventure) return;
         // The first-clear flag and the callback are only passed along here; they take effect when
         // the story ends and the quest screen is chosen.
         adventure->StartNoneBattleAdventure(scenario, [=] {
           QuestNextScreen::MoveScreenAdjustToQuestType(questType, storyId, episodeId, isFirstClear, onMoveScreenEnd);
         });
       }});
}

// Makes the same move as the end callback above, for a caller that has no adventure screen to
// start.
void QuestConditionChecker::EndNoneBattleAdventure(QuestType questType, int32_t episodeId, int32_t storyId, bool isFirstClear,
                                                   std::function<void()> onMoveScreenEnd) {
  QuestNextScreen::MoveScreenAdjustToQuestType(questType, storyId, episodeId, isFirstClear, std::move(onMoveScreenEnd));
}

// Shows the result of a first reading. Only the first reward of the answer becomes the popup's
// item, even if the list holds more.
void QuestConditionChecker::CreateNoneBattleRewardPopup(const ResponseQuestScenario& response, engine::MonoBehaviour* mono) {
  QuestRewardPopupRequest r;
  r.Title = Localization::Get("QuestRewardPopupTitle");
  r.ButtonText = Localization::Get("Decision");
  r.Text = Localization::Get("QuestRewardPopupSentence");
  // An answer without rewards still gets its popup, only without an item.
  if (response.Reward && !response.Reward->empty()) r.Item = std::make_shared<RewardInfoModel>(response.Reward->front());
  engine::Ref<engine::MonoBehaviour> monoRef(mono);
  r.OnButton = [monoRef] {
    // Read when the button is pressed, not when the popup is built, so it's the type stored before
    // the screen move. Main and Marathon lead to a review check; other types just close the popup.
    const auto type = static_cast<QuestType>(LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.ClearQuestType);
    if (type == QuestType::Main)
      CheckStoreReview();
    else if (type == QuestType::Marathon && QuestSeams::MarathonCheckStoreReview())
      QuestSeams::MarathonCheckStoreReview()(monoRef.get());
  };
  // A set hook takes over the whole request, which is moved into it, so the return is needed
  // before the fields are used again. The plain system popup shows the title and text but not the
  // item.
  if (QuestSeams::OpenRewardPopup()) {
    QuestSeams::OpenRewardPopup()(std::move(r));
    return;
  }
  CommonPopupUtility::OpenSystemPopup(r.Title, r.Text, r.OnButton);
}

// Asks for a store review at most once for each stored first clear, and only at one particular
// point of the main story.
void QuestConditionChecker::CheckStoreReview() {
  auto& review = LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData;
  if (!review.IsFirstClear) return;
  // The flag is cleared and saved before the other conditions are tested. A first clear that fails
  // them is therefore used up as well, and pressing the button again asks nothing.
  review.SetIsFirstClear(false);
  LudraLocalSaveManager::SaveLocalData();
  // The first test is whether the hook is set, and the second pair of brackets calls it. An unset
  // hook counts as no.
  if (!QuestSeams::IsLeadMainStoryClear() || !QuestSeams::IsLeadMainStoryClear()()) return;
  // Looks at the highest episode given in the story the player has open. If that story has no
  // records there is no value, and no review is asked for.
  auto latest = GetLatestMasterEpisodeModelInStory(PlayerManager::PlayerModel().PlayerInfo().OpenedStoryId);
  if (latest && latest->EpisodeId() == kReviewEpisodeId && QuestSeams::TryReview()) QuestSeams::TryReview()(true);
}

bool QuestConditionChecker::CheckQuestLimitTimeOver(int32_t time) {
  // Zero or a negative time means no limit, so it must not reach the conversion, where it would
  // become a date long past and count as over.
  if (time < 1) return false;
  return CheckQuestLimitTimeOver(ServerTimeUtility::ConvertToDateTime(time));
}

bool QuestConditionChecker::CheckQuestLimitTimeOver(const Zel::Common::DateTime& time) {
  // The limit itself is already too late: a current time equal to it counts as over, and only an
  // earlier one passes.
  if (ServerTimeUtility::GetCurrentDateTime() < time) return false;
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (popup) {
    popup->SetTitleText("");
    popup->SetText(Localization::Get(kLimitTimeOverTextKey));
    popup->SetOkButton(nullptr);
    // The move hangs on the popup's end and not on its button, so however it's closed the player
    // leaves the expired quest. If the home screen is already showing, it isn't opened a second
    // time.
    popup->SetDestroyedAction([] {
      auto* m = LudraTransitionScreenManager::Instance();
      if (m && m->CurrentScreenName() != ScreenName::MyPageScreen)
        m->MoveScreen(ScreenName::MyPageScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
    });
    popup->Open();
  }
  // Returned even if the popup couldn't be created, so the caller still stops the start.
  return true;
}

void QuestConditionChecker::UpdateEpisodeQuestViewCommonProcess(EpisodeScrollViewCellQuestViewBase& view,
                                                                const EpisodeInfoModelBase& model) {
  // Story-only episodes swap the detail block for the scenario label. The fields below are filled
  // in either way, so a reused cell doesn't keep values from the episode it showed before.
  const bool noBattle = model.IsNoneBattleEpisode();
  view.SetScenerioEpisodeTextActive(noBattle);
  view.SetEpisodeDetailRootActive(!noBattle);
  view.SetTitleText(model.Title());
  view.SetRecommendedLevelText(model.RecommendedLevel());
  view.SetConsumptionLifeText(model.ConsumeStamina());
  view.SetQuestEvaluation(model.EvaluationIdClearFlgList());
  view.SetQuestStatus(model.QuestStatus());
  view.SetCampaignIconActive(MainStoryMasterRepository::IsOpenCampaignEpisode(model.EpisodeId()));
}

void QuestConditionChecker::UpdateEpisodeMissionViewCommonProcess(EpisodeScrollViewCellMissionView& view,
                                                                  const EpisodeInfoModelBase& model) {
  const bool noBattle = model.IsNoneBattleEpisode();
  view.SetFirstGetItemTextActive(noBattle);
  view.SetQuestEvaluationActive(!noBattle);
  // Story-only episodes have no evaluation goals to show, so the part hidden above is left
  // unfilled. The id list and the clear flags come from the same model and describe the same
  // goals.
  if (!noBattle) view.SetQuestEvaluation(model.EvaluationIdList(), model.EvaluationIdClearFlgList());
}

}  // namespace Ludra
