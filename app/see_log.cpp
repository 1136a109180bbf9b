#include "app/see_log.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <memory>
#include <set>
#include <string>

#include "client/battle/hud/periphery/in_game_secret_cut_in.h"
#include "client/battle/hud/periphery/in_game_stage_title.h"
#include "client/battle/hud/unit/in_game_effect_text.h"
#include "client/battle/hud/periphery/in_game_wave_count.h"
#include "client/battle/hud/result/in_game_player_result.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/presentation/camera/in_game_common_camera.h"
#include "client/battle/presentation/panels/in_game_notification.h"
#include "client/battle/presentation/stage/wave_change_gradation.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/screens/see_line.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/sequence/in_game_turns_document.h"
#include "client/boot/download/downloading_display_view.h"
#include "client/battle/director/cinema_director.h"
#include "client/features/gacha/ui/performance/gacha_performance_stages.h"
#include "client/features/home/my_page_friendship.h"
#include "client/features/home/my_page_talk.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/movie_display.h"
#include "client/sound/sound_asset_naming.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "sdk/gameservices/game_services.h"
#include "sdk/native/native_plugin.h"
#include "sdk/pcstore/pcstore.h"
#include "sdk/purchase/purchase_store.h"
#include "sdk/push/push.h"
#include "sdk/sound/sound.h"
#include "sdk/tracking/attribution_tracking.h"
#include "sdk/webview/web_view.h"

namespace ludra_app {
namespace {

// " volume V": the settings volume of the cue's category (from its name: "bgm_", "se_",
// "voice_"), the level the player set for what is heard; none for a cue of no category.
std::string HeardVolume(const std::string& cue) {
  using Category = Ludra::Sound::SoundCategory;
  std::optional<Category> category;
  if (cue.starts_with("bgm_")) category = Category::Bgm;
  if (cue.starts_with("se_")) category = Category::Se;
  if (cue.starts_with("voice_")) category = Category::Voice;
  if (!category) return {};
  char text[32];
  std::snprintf(text, sizeof text, " volume %g", Ludra::SoundAssetNaming::GetLocalSaveDataSoundVolume(*category));
  return text;
}

std::string VisibleTexts(engine::GameObject* root) {
  std::string out;
  for (engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
    if (t->text().empty() || !t->gameObject()->activeInHierarchy()) continue;
    out += " \"" + t->text() + "\"";
  }
  return out;
}

class SeeLog : public engine::MonoBehaviour {
 public:
  void LateUpdate() override {
    WatchScreen();
    WatchBattle();
    WatchHeader();
    WatchPopups();
    WatchMovie();
    WatchDownloading();
    WatchBelowPopupsBlock();
    WatchSound();
    WatchSdk();
    WatchHomeTalk();
  }

 private:
  std::string headerTexts_;
  std::weak_ptr<const Ludra::InGameBattleModel> battle_;
  int32_t turn_ = 0;
  size_t turnsTold_ = 0;
  bool resultTold_ = false;
  bool waveShown_ = false, bossShown_ = false, turnShown_ = false, titleShown_ = false, cutInShown_ = false;
  bool gradationShown_ = false;
  engine::Ref<Ludra::InGameResultPerformanceBase> resultPage_;
  std::set<std::string> unitsSeen_;
  // What the battle's presentation has shown once: each unit's model, each timeline, each
  // camera clip (told the first time only, so that a battle gives a few lines, not one a turn).
  std::set<std::string> modelsSeen_, timelinesSeen_, cameraClipsSeen_;
  std::set<const engine::Object*> numbers_;
  bool bannerShown_ = false;

  void WatchScreen() {
    if (!Ludra::LudraTransitionScreenManager::Exist()) return;
    auto* screens = Ludra::LudraTransitionScreenManager::Instance();
    Ludra::ScreenPresenterBase* current = screens->CurrentScreen();
    if (screens->IsScreenChanging() || !current || current == lastScreen_.get()) return;
    lastScreen_ = current;
    std::cout << "see: " << Ludra::ScreenNameText(current->GetScreenName()) << VisibleTexts(current->gameObject()) << std::endl;
  }

  // A battle's turns as they start and its result once it has one ("clear", "fail", "home").
  void WatchBattle() {
    if (!Ludra::LudraTransitionScreenManager::Exist()) return;
    auto* screen = dynamic_cast<Ludra::InGameScreenPresenter*>(Ludra::LudraTransitionScreenManager::Instance()->CurrentScreen());
    const Ludra::InGameBattleModel* battle = screen && screen->Battle() ? screen->Battle().get() : nullptr;
    // Held weakly: a later battle made where a freed one was is still a new battle.
    if (battle != battle_.lock().get()) {
      battle_ = screen && screen->Battle() ? std::weak_ptr<const Ludra::InGameBattleModel>(screen->Battle())
                                           : std::weak_ptr<const Ludra::InGameBattleModel>();
      turn_ = 0;
      turnsTold_ = 0;
      resultTold_ = false;
      unitsSeen_.clear();
      modelsSeen_.clear();
      timelinesSeen_.clear();
      cameraClipsSeen_.clear();
    }
    if (!battle) return;
    WatchBanners(*battle);
    WatchField();
    WatchPresentation();
    WatchResultPages(*battle);
    WatchCommands(*battle);
    if (battle->CurrentTurn != turn_ && battle->Result.empty()) {
      turn_ = battle->CurrentTurn;
      std::cout << "see: battle turn " << turn_ << std::endl;
    }
    if (!resultTold_ && !battle->Result.empty()) {
      resultTold_ = true;
      std::cout << "see: battle result " << battle->Result << std::endl;
      // The turns as the battle tool prints them, digested: two clients of one co-op battle
      // print the same line.
      std::cout << "see: battle digest " << Ludra::InGameTurnsDigest(*battle) << std::endl;
    }
  }

  // The party's commands of each decided turn, in acting order: the unit, what it does (its
  // command mode, or "skill" or "overdrive" with the skill's shown name) and the target chosen
  // ("command p1101 Attack e111"). A co-op partner's commands are its own player's to see.
  void WatchCommands(const Ludra::InGameBattleModel& battle) {
    for (; turnsTold_ < battle.Turns.size(); ++turnsTold_)
      for (const auto& result : battle.Turns[turnsTold_].Record.OneCommandResultDataList) {
        const Ludra::CommandPtr command = result ? result->CommandData : nullptr;
        if (!command || !command->BattleData || command->IsOthersCommand || command->GetUnitSide() != Ludra::UnitSide::Player)
          continue;
        std::cout << "see: command " << command->BattleData->UniqueUnitId() << " ";
        switch (command->CommandType) {
          case Ludra::CommandTypeEnum::Normal: std::cout << Ludra::CommandModeName(command->Mode); break;
          case Ludra::CommandTypeEnum::Skill: std::cout << "skill \"" << command->UsedCommandName() << "\""; break;
          case Ludra::CommandTypeEnum::Overdrive: std::cout << "overdrive \"" << command->UsedCommandName() << "\""; break;
          case Ludra::CommandTypeEnum::Uncontrollable: std::cout << "uncontrollable"; break;
        }
        if (command->SelectedTargetBattleData) std::cout << " " << command->SelectedTargetBattleData->UniqueUnitId();
        std::cout << std::endl;
      }
  }

  // The battle's banners as each one comes up: the wave ("wave 1/2") or the boss alert, a later
  // turn's banner, the stage title or boss name with their texts, and the overdrive cut-in.
  void WatchBanners(const Ludra::InGameBattleModel& battle) {
    bool wave = false, boss = false, turn = false;
    // The normal banner while its group shows, the boss alert while its effect stands under the
    // boss group: a normal banner fading out is neither.
    for (auto* w : engine::FindObjectsOfType<Ludra::InGameWaveCountCutInPresenter>()) {
      const auto* v = w->view.get();
      if (!v) continue;
      wave = wave || (v->normalWaveCanvasGroup && v->normalWaveCanvasGroup->alpha() > 0);
      if (v->bossWaveCanvasGroup)
        for (engine::Transform* effect : v->bossWaveCanvasGroup->transform()->children())
          boss = boss || effect->gameObject()->activeInHierarchy();
    }
    for (auto* t : engine::FindObjectsOfType<Ludra::InGameTurnCountCutInPresenter>())
      turn = turn || !t->gameObject()->GetComponentInParent<Ludra::InGameWaveCountCutInPresenter>();
    engine::GameObject* title = nullptr;
    for (auto* t : engine::FindObjectsOfType<Ludra::InGameStageTitlePresenter>()) title = t->gameObject();
    // The wave change's gradation while it stands active: from its sweep in to the end of its
    // sweep out, over the exchange of the enemies (told before a banner of the same frame).
    const bool gradation = !engine::FindObjectsOfType<Ludra::WaveChangeGradationPresenter>().empty();
    if (gradation && !gradationShown_) std::cout << "see: wave change shown" << std::endl;
    if (!gradation && gradationShown_) std::cout << "see: wave change hidden at wave " << battle.CurrentWave << std::endl;
    gradationShown_ = gradation;
    if (wave && !waveShown_) std::cout << "see: wave " << battle.CurrentWave << "/" << battle.Waves.size() << std::endl;
    if (boss && !bossShown_) std::cout << "see: boss" << std::endl;
    if (turn && !turnShown_) std::cout << "see: turn " << battle.CurrentTurn << std::endl;
    if (title && !titleShown_) std::cout << "see: stage title" << VisibleTexts(title) << std::endl;
    // The overdrive cut-in once its texts are set: the overdrive's name and the charge level.
    auto text = [](const engine::Ref<Ludra::LudraTextMeshProText>& t) { return t ? t->text() : std::string(); };
    const Ludra::SecretCutInView* cutIn = nullptr;
    for (auto* c : engine::FindObjectsOfType<Ludra::SecretCutInPresenter>())
      if (c->IsPlayingCutIn && c->view && !text(c->view->chargedPercentageNum).empty()) cutIn = c->view.get();
    if (cutIn && !cutInShown_)
      std::cout << "see: overdrive \"" << text(cutIn->secretName) << "\" " << text(cutIn->chargedPercentageNum) << std::endl;
    cutInShown_ = cutIn != nullptr;
    waveShown_ = wave;
    bossShown_ = boss;
    turnShown_ = turn;
    titleShown_ = title != nullptr;
  }

  // The field as the player sees it: each 3D unit as it joins ("unit pP1101 player hp 4000"), each
  // number as it pops up over a unit ("number damage 1234"), each notification as its banner
  // comes up with its text.
  void WatchField() {
    for (auto* u : engine::FindObjectsOfType<Ludra::Character3dInGameBasePresenter>()) {
      const auto model = u->BaseBattleDataModel();
      if (!model || !unitsSeen_.insert(model->UniqueUnitId()).second) continue;
      std::cout << "see: unit " << model->UniqueUnitId() << (u->ToPlayer3d() ? " player" : " enemy") << " hp "
                << model->CurrentHp() << std::endl;
    }
    std::set<const engine::Object*> popping;
    for (auto* t : engine::FindObjectsOfType<Ludra::InGameEffectTextPresenter>()) {
      if (t->IsAvailable()) continue;
      popping.insert(t);
      if (!numbers_.count(t)) std::cout << "see: number " << t->LastKind() << " " << t->LastNumber() << std::endl;
    }
    numbers_ = std::move(popping);
    bool banner = false;
    for (auto* n : engine::FindObjectsOfType<Ludra::InGameNotificationPresenter>()) {
      if (!n->IsPlayingNotification()) continue;
      banner = true;
      if (!bannerShown_) std::cout << "see: notification" << VisibleTexts(n->gameObject()) << std::endl;
    }
    bannerShown_ = banner;
  }

  // The battle's presentation steps, each the first time it shows: a unit's 3D model once it
  // stands loaded ("unit p1101 model 1"), a direction timeline as the cinema director plays it
  // ("timeline attack_player_1") and a clip of the battle camera a direction plays ("camera
  // ing_cam_mot_player_skill_s_in"; not the command input's focus and default clips, which every
  // turn plays for each slot, nor the loops that hold a clip's end).
  void WatchPresentation() {
    for (auto* u : engine::FindObjectsOfType<Ludra::Character3dInGameBasePresenter>()) {
      const auto model = u->BaseBattleDataModel();
      const Ludra::Character3dBaseView* view = u->View();
      if (!model || !view || !view->RootCharacterObject || !view->RootCharacterObject->activeSelf()) continue;
      if (!modelsSeen_.insert(model->UniqueUnitId()).second) continue;
      std::cout << "see: unit " << model->UniqueUnitId() << " model " << view->LoadedVariationId() << std::endl;
    }
    for (auto* d : engine::FindObjectsOfType<Ludra::CinemaDirector>()) {
      const std::string name = d->PlayingPlayableAssetName();
      if (!name.empty() && timelinesSeen_.insert(name).second) std::cout << "see: timeline " << name << std::endl;
    }
    for (auto* c : engine::FindObjectsOfType<Ludra::InGameCommonCameraPresenter>()) {
      const auto& clip = c->PlayingClip();
      if (!clip || clip->name().find("_cmd_") != std::string::npos || clip->name().ends_with("_def") ||
          clip->name().ends_with("_loop"))
        continue;
      if (cameraClipsSeen_.insert(clip->name()).second) std::cout << "see: camera " << clip->name() << std::endl;
    }
  }

  // Each result page as it comes up, with the values it counts up to: the player's level and
  // experience and each unit's level, or the money and the drops.
  void WatchResultPages(const Ludra::InGameBattleModel& battle) {
    Ludra::InGameResultPerformanceBase* page = nullptr;
    for (auto* p : engine::FindObjectsOfType<Ludra::InGameResultPerformanceBase>()) page = p;
    if (page == resultPage_.get()) return;
    resultPage_ = page;
    if (!page || !battle.Answers.QuestEndResult) return;
    const Ludra::QuestEndResultModel& result = *battle.Answers.QuestEndResult;
    const std::string name = page->PanelName();
    if (name == "PlayerResult") {
      const auto levels = Ludra::InGameResultPlayerLevels::Of(result);
      std::cout << "see: result player level " << levels.BeforeLevel << " -> " << levels.CurrentLevel << " exp "
                << Zel::Common::StringUtility::GetPlus3digitSeparatorString(levels.GainedExp()) << std::endl;
      const auto before = result.BeforeUnitList();
      const auto after = result.AfterUnitList();
      if (before)
        for (const auto& unit : *before) {
          int32_t level = unit.Level;
          if (after)
            for (const auto& a : *after)
              if (a.UnitId == unit.UnitId) level = a.Level;
          std::cout << "see: result unit " << unit.UnitId << " level " << unit.Level << " -> " << level << std::endl;
        }
    } else if (name == "RewardResult") {
      const auto before = result.BeforePlayerInfo();
      const int64_t money = before ? int64_t{Ludra::PlayerManager::PlayerModel().PlayerInfo().Money} - before->Money
                                   : int64_t{result.GetClearGold()};
      const auto drops = result.EnemyDropRewardList();
      std::cout << "see: result reward money " << Zel::Common::StringUtility::GetPlus3digitSeparatorString(money) << " drops "
                << (drops ? drops->size() : 0) << std::endl;
    } else {
      std::cout << "see: result " << name << std::endl;
    }
  }

  // The header lives under the UI root, outside every screen: its texts get lines of their own.
  // A home character's talk as it starts (its character and conversation) and as it ends.
  void WatchHomeTalk() {
    std::set<int32_t> now;
    for (Ludra::MyPage3dCharacterTalkPresenter* t : engine::FindObjectsOfType<Ludra::MyPage3dCharacterTalkPresenter>()) {
      if (!t->IsTalking()) continue;
      now.insert(t->Model.CharacterId);
      if (!talking_.count(t->Model.CharacterId))
        std::cout << "see: home talk " << t->Model.CharacterId << " conversation " << t->ConversationId() << std::endl;
    }
    // The closeness performance of a talk, once as it shows: the points gained and the talk's
    // figure it plays on.
    std::set<int32_t> performing;
    for (Ludra::MyPageFriendshipPerformancePresenter* p :
         engine::FindObjectsOfType<Ludra::MyPageFriendshipPerformancePresenter>()) {
      if (!p->Info()) continue;
      const Ludra::UpCharacterFriendlyInfo& info = *p->Info();
      performing.insert(info.CharacterId);
      if (!performing_.count(info.CharacterId))
        std::cout << "see: home closeness " << info.CharacterId << " +" << info.AddPoint << " levels " << info.UpLevel << " on "
                  << (p->Character ? p->Character->name() : std::string("no figure")) << std::endl;
    }
    performing_ = std::move(performing);
    for (int32_t was : talking_)
      if (!now.count(was)) std::cout << "see: home talk " << was << " ended" << std::endl;
    talking_ = std::move(now);
  }

  void WatchHeader() {
    if (!Ludra::UIRootManager::Exist()) return;
    Ludra::HeaderPresenter* header = Ludra::UIRootManager::Instance()->GetHeaderPresenter();
    std::string texts = header && header->IsHeaderActive() ? VisibleTexts(header->gameObject()) : std::string();
    if (texts == headerTexts_) return;
    headerTexts_ = texts;
    if (!texts.empty()) std::cout << "see: header" << texts << std::endl;
  }

  void WatchPopups() {
    std::set<const engine::Object*> now;
    for (Ludra::LudraPopupBase* p : engine::FindObjectsOfType<Ludra::LudraPopupBase>()) {
      if (p->CurrentState() != Zel::UI::Popup::PopupState::Active) continue;
      now.insert(p);
      if (open_.count(p)) continue;
      std::cout << "see: popup " << p->gameObject()->name() << VisibleTexts(p->gameObject()) << std::endl;
    }
    for (const engine::Object* was : open_)
      if (!now.count(was)) std::cout << "see: popup closed" << std::endl;
    open_ = std::move(now);
  }

  void WatchMovie() {
    bool playing = false;
    for (Ludra::MovieDisplayPresenter* m : engine::FindObjectsOfType<Ludra::MovieDisplayPresenter>())
      playing = playing || m->IsViewScreenActive();
    // The summon movie plays on its own screen.
    for (Ludra::GachaPerformanceMovieView* m : engine::FindObjectsOfType<Ludra::GachaPerformanceMovieView>())
      playing = playing || m->IsMovieRunning();
    if (playing != moviePlaying_) std::cout << (playing ? "see: movie starts" : "see: movie ends") << std::endl;
    moviePlaying_ = playing;
  }

  // The layer that keeps taps off the screens below the popups (the wake-up's).
  void WatchBelowPopupsBlock() {
    const bool on = Ludra::LudraModalManager::Exist() && Ludra::LudraModalManager::Instance()->IsActiveBelowPopupsModal();
    if (on != belowPopupsBlocked_)
      std::cout << (on ? "see: screens blocked below the popups" : "see: screens take taps") << std::endl;
    belowPopupsBlocked_ = on;
  }

  // The downloading display: shown, hidden, and its progress each time it passes a tenth.
  void WatchDownloading() {
    auto* d = engine::FindObjectOfType<Ludra::DownloadingDisplayBehaviour>(true);
    const bool shown = d && d->Presenter().IsViewAcive();
    if (shown != downloadingShown_) {
      std::cout << (shown ? "see: downloading display shown" : "see: downloading display hidden") << std::endl;
      downloadingShown_ = shown;
      downloadingTenth_ = -1;
    }
    if (!shown) return;
    const Ludra::DownloadingDisplayModel& m = d->Presenter().Model();
    const int tenth = m.MaxValue > 0 ? static_cast<int>(int64_t{m.NowValue} * 10 / m.MaxValue) : 0;
    if (tenth == downloadingTenth_) return;
    downloadingTenth_ = tenth;
    std::cout << "see: downloading " << m.NowValue << "/" << m.MaxValue << " (" << tenth * 10 << "%)" << std::endl;
  }

  // `hear:` a playback that started since the last frame.
  void WatchSound() {
    const auto& events = sdk::sound::SoundSystem::events();
    if (events.size() < heard_) heard_ = 0;  // the log was cleared
    for (; heard_ < events.size(); ++heard_)
      if (events[heard_].kind == sdk::sound::EventKind::Start)
        std::cout << "hear: " << events[heard_].cue << HeardVolume(events[heard_].cue) << std::endl;
  }

  // `see: sdk <name> <what>`: what the device was asked outside the game, from each stand-in's
  // record (the records hold ids, sizes and addresses, never a token or a payload).
  struct SdkSeen {
    const char* name;
    size_t seen = 0;
  };
  void WatchSdkRecords(SdkSeen& s, const std::vector<std::string>& records) {
    if (records.size() < s.seen) s.seen = 0;  // the record was cleared
    for (; s.seen < records.size(); ++s.seen) std::cout << "see: sdk " << s.name << " " << records[s.seen] << std::endl;
  }
  void WatchSdk() {
    WatchSdkRecords(notify_, sdk::push::LocalPush::Records());
    WatchSdkRecords(push_, sdk::push::RemotePush::Records());
    WatchSdkRecords(gameServices_, sdk::gameservices::GameServices::Records());
    WatchSdkRecords(attribution_, sdk::tracking::AttributionTracking::Records());
    WatchSdkRecords(pcstore_, sdk::pcstore::Window::Records());
    const auto& pages = sdk::webview::WebView::Records();
    if (pages.size() < webviewSeen_) webviewSeen_ = 0;
    for (; webviewSeen_ < pages.size(); ++webviewSeen_) {
      const auto& r = pages[webviewSeen_];
      std::cout << "see: sdk webview " << r.kind << (r.url.empty() ? "" : " " + r.url) << std::endl;
    }
    // The native glue's openers: installed apps, the browser tab, the store page and the mailer
    // (by subject).
    const auto& calls = sdk::native::Plugin::Calls();
    if (calls.size() < nativeSeen_) nativeSeen_ = 0;
    for (; nativeSeen_ < calls.size(); ++nativeSeen_) {
      const auto& c = calls[nativeSeen_];
      if (c.cls == "AppLauncher" && c.args.size() >= 2) {
        std::cout << "see: sdk social open " << c.args[0] << " " << c.args[1] << std::endl;
      } else if (c.cls == "OpenBrowser" && c.method == "launchUrl" && !c.args.empty()) {
        std::cout << "see: sdk native browser " << c.args[0] << std::endl;
      } else if (c.cls == "StorePage" && !c.args.empty()) {
        std::cout << "see: sdk native store page " << c.args[0] << std::endl;
      } else if (c.cls == "Mailer" && c.args.size() >= 4) {
        std::cout << "see: sdk native mail to " << c.args[2] << " \"" << c.args[3] << "\"" << std::endl;
      }
    }
  }
  SdkSeen notify_{"notify"}, push_{"push"}, gameServices_{"gameservices"}, attribution_{"attribution"}, pcstore_{"pcstore"};
  size_t webviewSeen_ = 0, nativeSeen_ = 0;

  size_t heard_ = 0;
  engine::Ref<Ludra::ScreenPresenterBase> lastScreen_;
  std::set<const engine::Object*> open_;
  std::set<int32_t> talking_, performing_;
  bool moviePlaying_ = false;
  bool downloadingShown_ = false;
  bool belowPopupsBlocked_ = false;
  int downloadingTenth_ = -1;
};

}  // namespace

void InstallSeeLog() {
  // The lines the screens print of their own (party pages, strengthen results).
  Ludra::SeeLine::Sink() = [](const std::string& line) { std::cout << line << std::endl; };
  // What the device's store does outside the game (ids only, as the store records them).
  sdk::purchase::PurchaseStore::Observer() = [](const std::string& what) {
    std::cout << "see: sdk purchase " << what << std::endl;
  };
  engine::Engine::AddAfterSceneLoadHook([] {
    engine::GameObject* g = engine::GameObject::Create("SeeLog");
    engine::SceneManager::DontDestroyOnLoad(g);
    g->AddComponent<SeeLog>();
  });
}

}  // namespace ludra_app
