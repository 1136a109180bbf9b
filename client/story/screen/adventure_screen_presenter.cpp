/*
 * Plays story scenes on the story screen and moves the player on when a scene ends. The Start
 * methods hand the story manager an end callback, all through Prelude except the replay, which
 * sets the manager up itself. The callbacks change screens by way of AfterMoves, so that a move
 * still running is finished first. Replays take scenes from the queue in
 * TreasureHouseADVPlayModel, one story screen per scene, until it is empty. The story manager
 * outlives the screen, so callbacks that need the screen hold a checked reference to it.
 */
#include "client/story/screen/adventure_screen_presenter.h"

#include "client/battle/screen/in_game_screen.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/battle/sequence/in_game_result_direction.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/sequence/in_game_stage_initialize.h"
#include "client/battle/sequence/in_game_start_data.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "client/protocol/clients/quest_api.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/screen/treasure_house_adv_play_model.h"
#include "client/story/text/ludra_adventure_ui_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

LudraTransitionScreenManager* Transition() { return LudraTransitionScreenManager::Instance(); }

// A scene can end while the move into the story screen still runs (a short or unreadable
// scenario): the move on waits for it, since a second move would be refused and leave the
// player on the story screen.
engine::Steps WhenIdle(std::function<void()> move) {
  while (Transition()->IsScreenChanging()) co_yield engine::NextFrame{};
  // `move` is taken by value and so lives in the coroutine for as long as the wait lasts.
  move();
}
// When no move is running the new one starts within this call; otherwise it starts some frames
// later. The wait runs on the story manager because the current screen may be disposed in the
// meantime.
void AfterMoves(std::function<void()> move) {
  if (!Transition()->IsScreenChanging()) {
    move();
    return;
  }
  LudraAdventureManager::Instance()->StartCoroutine(WhenIdle(std::move(move)));
}

// A move whose arrival hands `send` the new screen.
void MoveTo(ScreenName screen, LoadingConst::Type loading, bool isBack,
            std::function<void(ScreenPresenterBase*)> send = nullptr) {
  // Everything is captured by value, since the move may begin long after the caller has returned.
  // `send` may be empty when the new screen needs nothing.
  AfterMoves([screen, loading, isBack, send = std::move(send)] {
    Transition()->MoveScreen(screen, {.dispose = true, .loading = loading, .back = isBack, .sendParam = send});
  });
}

// Waits for the story screen a battle moved to, then plays the story after the battle on it. A
// move that did not reach the story screen goes on as after the story (logged).
engine::Steps PlayAfterBattleStory(std::shared_ptr<InGameBattleModel> model) {
  auto* transition = Transition();
  while (transition->IsScreenChanging()) co_yield engine::NextFrame{};
  // The current screen can be of another type if the move went elsewhere, hence the checked cast.
  auto* screen = dynamic_cast<AdventureScreenPresenter*>(transition->CurrentScreen());
  if (!screen) {
    Zel::Common::DebugLog::LogError("AdventureScreen: the battle's move did not reach the story screen");
    // Takes the step that would have followed the story, so the player gets on from the battle
    // even though the scene was not shown.
    AdventureScreenPresenter::EndQuestEndAdventure(*model, model->IsFirstClear);
    co_return;
  }
  // Passing the shared model on keeps it alive until the scene's end callback has used it.
  screen->StartQuestEndAdventure(model->ScenarioName, model, model->IsFirstClear);
}

// The battle model's owner, so that the model outlives the battle screen it came from; the
// model alone (not owned) when no battle screen holds it (a battle run without its screen).
std::shared_ptr<InGameBattleModel> Owned(InGameBattleModel& m) {
  // Compares addresses to find the screen that holds this very model, then shares that screen's
  // ownership.
  for (auto* screen : engine::FindObjectsOfType<InGameScreenPresenter>(true))
    if (screen->Battle().get() == &m) return screen->Battle();
  // Builds a shared_ptr with an empty owner: it points at the model but neither keeps it alive nor
  // deletes it. The model's real owner has to keep it until the story has ended.
  return std::shared_ptr<InGameBattleModel>(std::shared_ptr<InGameBattleModel>(), &m);
}

}  // namespace

// The callbacks look this table up when the new screen arrives and not when the move is requested,
// so an entry installed in between is still used.
AdventureScreenDestinations& AdventureScreenDestinations::Installed() {
  static engine::RunResetValue<AdventureScreenDestinations> installed;
  return *installed;
}

engine::Steps AdventureScreenPresenter::OnInitialize() {
  // The base screen is fully initialised before the music is faded out.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->StopBgm(BgmStopFadeTime);
}

void AdventureScreenPresenter::AndroidBack() {
  // The back key acts as a press of the skip button, and only while that button is active. Without
  // a story manager, or with another kind of UI manager, it does nothing.
  if (!LudraAdventureManager::Exist()) return;
  auto* ui = dynamic_cast<LudraAdventureUIManager*>(LudraAdventureManager::Instance()->UIManager());
  if (ui && ui->IsSkipButtonActive()) ui->OnSkipButtonClicked();
}

// The common start of a scene: initialise with the block, show the skip button, then play. `onEnd`
// runs whether the scene ended normally or with an error, so it must not assume that the scene was
// shown.
void AdventureScreenPresenter::Prelude(const std::string& resourceValue, std::function<void()> onEnd,
                                       const std::string& blockId) {
  auto* manager = LudraAdventureManager::Instance();
  manager->InitilizeAdventure(true, blockId, true);
  manager->SetSkipButtionActive(true);
  // The error (already logged by the story player) changes nothing: the flow goes on.
  manager->StartAdventure(resourceValue, [onEnd = std::move(onEnd)](const std::string&) { Zel::Common::SafeCall(onEnd); });
}

void AdventureScreenPresenter::StartQuestAdventure(const std::string& resourceValue, RequestQuestStart requestQuestStart) {
  // The reference becomes null if the screen is destroyed while the scene plays; a plain `this`
  // would dangle in the callback.
  engine::Ref<AdventureScreenPresenter> self(this);
  Prelude(resourceValue, [self, requestQuestStart] {
    // The story player outlives the screen; the request runs on it when the screen is gone.
    engine::MonoBehaviour* mono = self ? static_cast<engine::MonoBehaviour*>(self.get()) : LudraAdventureManager::Instance();
    EndQuestAdventure(mono, requestQuestStart, false);
  });
}

void AdventureScreenPresenter::StartQuestEndAdventure(const std::string& resourceValue,
                                                      std::shared_ptr<InGameBattleModel> progressBaseModel, bool isFirstClear) {
  // The callback shares ownership of the battle model for the length of the scene. With a null
  // model the scene ends without any move.
  Prelude(resourceValue, [progressBaseModel, isFirstClear] {
    if (progressBaseModel) EndQuestEndAdventure(*progressBaseModel, isFirstClear);
  });
}

// This screen makes no move of its own afterwards; where the player goes next is up to the
// callback.
void AdventureScreenPresenter::StartNoneBattleAdventure(const std::string& resourceValue, std::function<void()> callback) {
  Prelude(resourceValue, std::move(callback));
}

// Differs from StartNoneBattleAdventure only in passing a block id on to the manager's
// initialisation.
void AdventureScreenPresenter::StartNoneBattleAdventureAtBlock(const std::string& resourceValue, const std::string& blockId,
                                                               std::function<void()> callback) {
  Prelude(resourceValue, std::move(callback), blockId);
}

void AdventureScreenPresenter::StartMarathonEventAdventure(int32_t limitedEventId) {
  Prelude(ResourcePathUtility::GetMarathonEventScenarioProloguePath(limitedEventId),
          [limitedEventId] { EndMarathonEventAdventure(limitedEventId); });
}

void AdventureScreenPresenter::StartPrologueAdv(std::function<void()> endAdvCallback) {
  Prelude(AssetPathTable::GetPrologueAdvScenario(), std::move(endAdvCallback));
}

void AdventureScreenPresenter::StartUnitStoryAdventure(const std::string& resourceValue, std::optional<RewardInfo> reward) {
  Prelude(resourceValue, [reward] { EndUnitStoryAdventure(reward); });
}

void AdventureScreenPresenter::StartAdventureReplay() {
  auto& queue = TreasureHouseADVPlayModel::Instance();
  // Takes one entry off the queue before playing. An empty queue is logged and nothing starts.
  std::optional<ADVPlayInfo> info = queue.DequeueADVPlayInfo();
  if (!info) {
    Zel::Common::DebugLog::LogError(kEmptyReplayQueueError);
    return;
  }
  auto* manager = LudraAdventureManager::Instance();
  manager->InitilizeAdventure(true, "", true);
  manager->SetSkipButtionActive(true);
  engine::Ref<AdventureScreenPresenter> self(this);
  // Sends the skip button to the replay's own popup, which offers more than ending the scene. The
  // manager can outlive this screen, so the reference is checked on each press.
  manager->SetSkipButtonClickedAction([self] {
    if (self) self->OnSkipButtonClicked();
  });
  // The chapter and story titles are set after the manager is initialised and before the scene
  // starts, so they are there from its first command. Other kinds of replay have no main episode
  // to take them from.
  if (queue.ADVPlayScreenType == AdvPlayScreenType::StoryRecollectionMain) UpdateAdventureObject(kMainQuestType, info->EpisodeId);
  manager->StartAdventure(info->ScenarioAdvName, [](const std::string&) {
    // Counts what is left after this scene was taken. With two queued scenes, the first ends with
    // 1 left and opens a new story screen; the second ends with 0 left and returns to the screen
    // the replay came from.
    if (TreasureHouseADVPlayModel::Instance().ADVPlayInfoQueueSize() < 1) {
      TransitionBackToOriginScreen();
      return;
    }
    // The next scene starts only once its screen has arrived, and that new presenter takes the
    // next entry itself.
    MoveTo(ScreenName::AdventureScreen, LoadingConst::Type::Black, false, [](ScreenPresenterBase* screen) {
      if (auto* next = dynamic_cast<AdventureScreenPresenter*>(screen)) next->StartAdventureReplay();
    });
  });
}

void AdventureScreenPresenter::EndQuestAdventure(engine::MonoBehaviour* mono, RequestQuestStart requestQuestStart,
                                                 bool isAdvSkip) {
  // Without an object to run the coroutine on, the quest is not requested.
  if (!mono) return;
  mono->StartCoroutine(InGameMoveEnumerator(std::move(requestQuestStart), isAdvSkip));
}

engine::Steps AdventureScreenPresenter::InGameMoveEnumerator(RequestQuestStart requestQuestStart, bool isAdvSkip) {
  // Asks the server to start the quest and enters the battle from inside the response callback, so
  // the move never comes before the response.
  engine::Steps request =
      QuestApi::RequestQuestStartEnumerator(std::move(requestQuestStart), [isAdvSkip](const ResponseQuestStart& response) {
        InGameSaveWriter::RegisterInGameLogicVersion();
        // Held by a shared pointer because it passes through several copied callbacks and is
        // needed again when the battle screen arrives.
        auto start = std::make_shared<InGameSingleStartData>(InGameStartData::FromQuestStart(response, isAdvSkip));
        AfterMoves([start] {
          Transition()->MoveScreen<InGameScreenPresenter>(
              ScreenName::InGameScreen,
              {.dispose = true, .loading = LoadingConst::Type::Tips, .sendParam = [start](InGameScreenPresenter* screen) {
                 // The start data can only be handed over here, since the battle screen does not
                 // exist before the move. It is copied into the screen's model.
                 if (screen && screen->ScreenModel()) screen->ScreenModel()->SingleStartData = *start;
               }});
        });
      });
  co_yield request;
}

// Where the player goes after a battle is decided by the battle code. The normal end of the story
// and the fallback in PlayAfterBattleStory both come through here.
void AdventureScreenPresenter::EndQuestEndAdventure(InGameBattleModel& progressBaseModel, bool isFirstClear) {
  InGameStageClearDirectionBehaviour::MoveScreenOnInGameClearEnd(progressBaseModel, isFirstClear);
}

void AdventureScreenPresenter::EndMarathonEventAdventure(int32_t limitedEventId) {
  // The prologue is marked as read and saved before the move, so the mark is kept even if the game
  // is closed during the change of screen.
  LudraLocalSaveManager::LocalData().MarathonEventSaveData.AddReadPrologueAdvEventIdList(limitedEventId);
  LudraLocalSaveManager::SaveLocalData();
  // Set ahead of the move so that the id is already in place when the event's top screen opens.
  MarathonEventStorageModel::Instance().EventId = limitedEventId;
  MoveTo(ScreenName::MarathonEventTopScreen, LoadingConst::Type::None, false, [](ScreenPresenterBase* screen) {
    // The event screen is entered from a story and not from its usual parent, so the parent is
    // recorded by hand.
    if (auto* top = dynamic_cast<LudraScreenPresenter*>(screen))
      top->SaveLastTransitionParentScreenName(ScreenName::ExtraQuestTopScreen);
  });
}

void AdventureScreenPresenter::EndUnitStoryAdventure(std::optional<RewardInfo> reward) {
  // Read now and captured, because the move may wait and the model's selection could change before
  // the screen arrives.
  const int32_t characterId = TreasureHouseADVPlayModel::Instance().SelectedClosenessCharacterId;
  MoveTo(ScreenName::ClosenessCharacterInformationScreen, LoadingConst::Type::Black, true,
         [characterId, reward](ScreenPresenterBase* screen) {
           Zel::Common::SafeCall(AdventureScreenDestinations::Installed().ClosenessCharacter, screen, characterId, 0, reward);
         });
}

void AdventureScreenPresenter::UpdateAdventureObject(int32_t questType, int32_t episodeId) {
  // Only main quests have a chapter and story to show; for other types the manager's values stay
  // as they were.
  if (questType != kMainQuestType) return;
  MasterMainEpisodeModel episode(episodeId);
  const auto& chapter = episode.MasterMainChapterModel();
  const auto& story = episode.MasterMainStoryModel();
  auto* manager = LudraAdventureManager::Instance();
  if (!manager) {
    // Called from the quest screens before a story plays; without the story template (a build
    // or test that never registered it) there is nowhere to keep the titles.
    Zel::Common::DebugLog::LogError("AdventureScreen: no story manager for the story objects of episode " +
                                    std::to_string(episodeId));
    return;
  }
  // The numbers go through localised formats, while the titles are passed on as they stand in the
  // master data.
  manager->UpdateAdventureObject(kChapterValue, Localization::Format("Quest_ChapterCount", chapter.ChapterNo()));
  manager->UpdateAdventureObject(kChapterTitle, chapter.Title());
  manager->UpdateAdventureObject(kStoryValue, Localization::Format("Quest_OmissionStoryCount", story.StoryNo()));
  manager->UpdateAdventureObject(kStoryTitle, story.Title());
  // Falls back to an empty text when the story has no master row, which also replaces a title left
  // by an earlier episode.
  manager->UpdateAdventureObject(kStoryEnglishTitle, story.MasterData() ? story.MasterData()->english_name : std::string());
}

void AdventureScreenPresenter::TransitionBackToOriginScreen() {
  const auto& model = TreasureHouseADVPlayModel::Instance();
  // Chooses the way back by the kind of screen that filled the replay queue. Ids are copied out of
  // the model first, because the callbacks run only when the new screen arrives.
  switch (model.ADVPlayScreenType) {
    case AdvPlayScreenType::ClosenessCharacter: {
      const int32_t characterId = model.SelectedClosenessCharacterId;
      MoveTo(ScreenName::ClosenessCharacterInformationScreen, LoadingConst::Type::Black, true,
             [characterId](ScreenPresenterBase* s) {
               // Passes an empty reward, unlike EndUnitStoryAdventure, as a replay grants nothing.
               Zel::Common::SafeCall(AdventureScreenDestinations::Installed().ClosenessCharacter, s, characterId, 0,
                                     std::optional<RewardInfo>());
             });
      break;
    }
    case AdvPlayScreenType::StoryRecollectionPrologue:
      MoveTo(ScreenName::StoryRecollectionScreen, LoadingConst::Type::Black, true);
      break;
    default: {
      // In this branch whatever is not the main story counts as an event, and the id that does not
      // apply is 0. Main chapter 3 gives (Main, 3, 0); event 12 gives (Event, 0, 12).
      const bool isEvent = model.ADVPlayScreenType != AdvPlayScreenType::StoryRecollectionMain;
      const int32_t chapter = isEvent ? 0 : model.MainChapterId;
      const int32_t event = isEvent ? model.LimitedEventId : 0;
      MoveTo(ScreenName::StoryRecollectionSelectStoryScreen, LoadingConst::Type::Black, true,
             [isEvent, chapter, event](ScreenPresenterBase* s) {
               Zel::Common::SafeCall(AdventureScreenDestinations::Installed().StorySelect, s,
                                     isEvent ? StoryType::Event : StoryType::Main, chapter, event);
             });
      break;
    }
  }
}

void AdventureScreenPresenter::OnSkipButtonClicked() {
  // Yes stops only the current scene and leaves the queue alone, so its end callback goes on to
  // the next one. No leaves the replay altogether.
  Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(kReplaySkipTitleKey));
    p->SetText(Localization::Get(kReplaySkipMessageKey));
    // The popup may already be gone when its button callback reaches the last step, so it is held
    // by a checked reference.
    engine::Ref<Popups::LudraSimplePopup> ref(p);
    p->SetYesNoButton(
        [] {
          if (LudraAdventureManager::Exist()) LudraAdventureManager::Instance()->StopAdventure();
        },
        [ref] {
          // The queue is emptied before the scene is stopped: the end callback looks at the
          // queue's size and has to find 0 to return to the origin screen. In the other order it
          // could open the next scene.
          TreasureHouseADVPlayModel::Instance().ClearADVPlayInfoQueue();
          if (LudraAdventureManager::Exist()) LudraAdventureManager::Instance()->StopAdventure();
          if (ref) ref->SetDestroyedAction([] {});
        },
        Localization::Get(kReplaySkipDecisionKey), Localization::Get(kReplaySkipExitKey));
  });
  // If the popup cannot be made the scene simply plays on.
  if (popup) popup->Open();
}

void AdventureScreenPresenter::RegisterTemplate() {
  // The template's name is the screen's own name text, and the same text names the object it
  // creates.
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::AdventureScreen)), [] {
    auto* go = engine::GameObject::Create(std::string(ScreenNameText(ScreenName::AdventureScreen)));
    go->AddComponent<AdventureScreenPresenter>();
    return go;
  });
  // The story player a scene before the battle leaves behind goes when the battle's stage is set
  // up; the story after the battle makes a new one.
  InGameStageInitializeSteps::SingletonRemovers()["Story"] = [] {
    if (!LudraAdventureManager::Exist()) return;
    // Destroys the whole object tree and not just the component, so its cameras and layers go with
    // it.
    if (auto* manager = LudraAdventureManager::Instance()) engine::Object::Destroy(manager->gameObject());
  };
  auto& created = InGameScreenBattle::CreatedHook();
  // The hook set earlier is captured and called first, so registering here adds to it. Assigning
  // without the capture would drop what others had installed.
  created = [before = created](InGameBattleModel& model) {
    Zel::Common::SafeCall(before, model);
    model.Seams.PlayQuestEndAdventure = [](InGameBattleModel& m) {
      // Runs on the story manager because the battle screen may be disposed by the move being
      // waited for. Owned is called right away, while that screen can still be found, so the model
      // lasts through the story.
      LudraAdventureManager::Instance()->StartCoroutine(PlayAfterBattleStory(Owned(m)));
    };
  };
}

}  // namespace Ludra
