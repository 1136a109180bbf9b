// The game as `ludra --crawl` walks it: the screen manager's screen with the header and footer,
// the popup on top, the API manager's requests and answers.
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/crawler.h"
#include "app/play_script.h"
#include "client/battle/director/cinema_director_companions.h"
#include "client/battle/hud/command/battle_menu.h"
#include "client/battle/sequence/battle_menu_model.h"
#include "client/boot/download/downloading_display_view.h"
#include "client/core/util/thread_pool.h"
#include "client/features/investigation/investigation_party_formation_popup.h"
#include "client/net/api/api_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/zel_network_manager.h"
#include "client/net/transfer/http_transfer_worker.h"
#include "client/net/messages/api_result_codes.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_name.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/story/screen/adventure_play_confirm_popup_utility.h"
#include "client/core/log/localization.h"
#include "client/ui/framework/popup/zel_popup_base.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "sdk/webview/web_view.h"

namespace ludra_app {
namespace {

using PopupBase = Zel::UI::Popup::Zel_PopupBase;
using PopupState = Zel::UI::Popup::PopupState;

std::string CrawlPopupName(const PopupBase* p) {
  std::string name = p->gameObject()->name();
  if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
  return "popup " + name;
}

// The open popup drawn on top: the highest sorting of its canvas, the later opened of two alike.
PopupBase* CrawlTopPopup() {
  PopupBase* top = nullptr;
  int topOrder = 0;
  for (PopupBase* p : engine::FindObjectsOfType<PopupBase>()) {
    if (p->CurrentState() != PopupState::Active || !p->gameObject()->activeInHierarchy()) continue;
    engine::Canvas* canvas = p->gameObject()->GetComponentInParent<engine::Canvas>(true);
    const int order = canvas ? canvas->rootCanvas()->sortingOrder() * 1000 + canvas->sortingOrder() : 0;
    if (!top || order >= topOrder) {
      top = p;
      topOrder = order;
    }
  }
  return top;
}

// An answer the game takes as news and tells the player itself, not a refusal: the transfer id
// check's "none issued yet" (the state popup then says that no id is set).
bool CrawlAnswerIsNews(const Ludra::ApiInfo& info) {
  return info.Status == static_cast<int32_t>(Ludra::BehaviorStatusCode::InfoStatusErrorEtc) &&
         info.Code == static_cast<int32_t>(Ludra::ApiError::InfoCodeInheritNoRegist);
}

engine::GameObject* CrawlActiveChildNamed(engine::GameObject* root, const std::string& name) {
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>())
    if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) return t->gameObject();
  return nullptr;
}

class GameCrawlWorld : public CrawlWorld {
 public:
  void Frame() override {
    // A transfer of its own (a download) is counted as it starts; the requests by the network
    // manager's count, which a request that starts and ends between two frames of the walk does
    // not slip through.
    const bool transferring = Ludra::HttpTransferWorker::Instance().ActiveCount() > 0;
    if (transferring && !transferring_) ++transfers_;
    transferring_ = transferring;
    const Ludra::ApiInfo info = Ludra::ApiServices::Session().GetApiInfo();
    const auto key = std::make_tuple(info.Status, info.Code, info.Time, info.OnetimeToken.value_or(""));
    if (key != lastInfo_) {
      lastInfo_ = key;
      // No answer yet reads as -1; 0 is a plain answer.
      if (info.Status > 0 && !CrawlAnswerIsNews(info))
        answers_.push_back("status " + std::to_string(info.Status) + " code " + std::to_string(info.Code));
    }
  }

  std::string PlaceNow() override {
    if (PopupBase* p = CrawlTopPopup()) return CrawlPopupName(p);
    using Manager = Ludra::LudraTransitionScreenManager;
    if (!Manager::Exist()) return {};
    Manager* screens = Manager::Instance();
    Ludra::ScreenPresenterBase* current = screens->CurrentScreen();
    if (!current || screens->IsScreenChanging()) return {};
    return std::string(Ludra::ScreenNameText(current->GetScreenName()));
  }

  // The small simple popup asks many things; one of them leads on to places of its own: the
  // story's play-or-skip question in front of a screen (the marathon's first "play the prologue?"),
  // which the title's PC link question, the same popup, must not hide. Only that one is told apart
  // by its title: the others are answered by their ways out as before (an answer of theirs may end
  // the walk: the age question's, a purchase's), and a help popup keeps one name over its pages.
  std::string PlaceTitle() override {
    auto* simple = dynamic_cast<Ludra::LudraSimplePopupBase*>(CrawlTopPopup());
    if (!simple || !simple->_titleText) return {};
    const std::string& title = simple->TitleText();
    return title == Ludra::Localization::Get(Ludra::AdventurePlayConfirmPopupUtility::kTitleKey) ? title : std::string();
  }

  std::vector<engine::GameObject*> PlaceRoots() override {
    if (PopupBase* p = CrawlTopPopup()) return {p->gameObject()};
    std::vector<engine::GameObject*> roots;
    using Manager = Ludra::LudraTransitionScreenManager;
    if (!Manager::Exist()) return roots;
    if (Ludra::ScreenPresenterBase* current = Manager::Instance()->CurrentScreen()) roots.push_back(current->gameObject());
    if (Ludra::UIRootManager::Exist()) {
      Ludra::HeaderPresenter* header = Ludra::UIRootManager::Instance()->GetHeaderPresenter();
      if (header && header->IsHeaderActive()) roots.push_back(header->gameObject());
      Ludra::NewFooterPresenter* footer = Ludra::UIRootManager::Instance()->GetFooterPresenter();
      if (footer && footer->IsFooterActive()) roots.push_back(footer->gameObject());
    }
    return roots;
  }

  // What the game waits for beside the frames: a request out (queued, sent or its answer not yet
  // handled), a download, a worker's job, a web page loading.
  bool AwaitingOutside() override {
    using Ludra::ApiManager;
    if (ApiManager::Exist() && ApiManager::Instance()->IsConnecting()) return true;
    if (Ludra::Zel_NetworkManager::Exist() && Ludra::Zel_NetworkManager::Instance()->QueuedCount() > 0) return true;
    if (Ludra::HttpTransferWorker::Instance().ActiveCount() > 0 || Zel::Common::ThreadPool::PendingCount() > 0) return true;
    if (sdk::webview::WebView::IsLoading()) return true;
    // The game's own sign of a download under way (the battle's assets as it starts).
    auto* downloading = engine::FindObjectOfType<Ludra::DownloadingDisplayBehaviour>(true);
    return downloading && downloading->Presenter().IsViewAcive();
  }

  // Besides that: a screen change, a scene reload, a popup opening or closing, and the game keeping
  // taps off (its modal layers over everything, which it raises while it works towards a move: a
  // tapped cell's move to the next screen, a purchase); the layers below the popups only while no
  // popup is shown: the wake-up's (a popup of the wake-up, a download's question, waits for the
  // player) and the UI root's, which a run of popups keeps on while its popups wait for the player
  // one after another (the present box's receipt) and home's talk while it plays.
  bool Moving() override {
    if (AwaitingOutside()) return true;
    using Manager = Ludra::LudraTransitionScreenManager;
    if (Manager::Exist() && Manager::Instance()->IsScreenChanging()) return true;
    if (Ludra::LudraSceneManager::Exist() && Ludra::LudraSceneManager::Instance()->IsReloading()) return true;
    for (PopupBase* p : engine::FindObjectsOfType<PopupBase>())
      if (p->CurrentState() == PopupState::Opening || p->CurrentState() == PopupState::Closing) return true;
    if (Ludra::UIRootManager::Exist() && Ludra::UIRootManager::Instance()->IsActiveModal() && !CrawlTopPopup()) return true;
    // The battle's curtain while it is up: the battle is starting, or moving between its parts.
    for (Ludra::InGameFaderPresenter* fader : engine::FindObjectsOfType<Ludra::InGameFaderPresenter>())
      if (fader->IsShowing()) return true;
    // The resource manager's loads under way (a battle's units, whose models may still be fetched).
    using Resources = Zel::ResourceControl::Zel_ResourceManager;
    if (Resources::Exist() && Resources::Instance()->IsLoading()) return true;
    if (Ludra::LudraModalManager::Exist()) {
      Ludra::LudraModalManager* modal = Ludra::LudraModalManager::Instance();
      if (modal->IsActiveModal()) return true;
      if (modal->IsActiveBelowPopupsModal() && !CrawlTopPopup()) return true;
    }
    return false;
  }

  int64_t RequestsSent() override { return Ludra::Zel_NetworkManager::SentCount() + transfers_; }

  std::vector<std::string> TakeErrorAnswers() override { return std::exchange(answers_, {}); }

  std::vector<engine::GameObject*> WaysOut() override {
    std::vector<engine::GameObject*> ways;
    if (PopupBase* p = CrawlTopPopup()) {
      // A popup that closes at any tap, or one whose only button confirms, is left by that too.
      for (const char* name :
           {"CloseButton", "CancelButton", "NoButton", "NegativeButton", "BackButton", "AnyTapButton", "OkButton"})
        if (engine::GameObject* g = CrawlActiveChildNamed(p->gameObject(), name)) ways.push_back(g);
      return ways;
    }
    if (Ludra::UIRootManager::Exist())
      if (Ludra::HeaderPresenter* header = Ludra::UIRootManager::Instance()->GetHeaderPresenter();
          header && header->IsHeaderActive())
        if (engine::GameObject* g = CrawlActiveChildNamed(header->gameObject(), "BackButton")) ways.push_back(g);
    return ways;
  }

  bool MenuOpen() override {
    if (CrawlTopPopup() || !Ludra::UIRootManager::Exist()) return false;
    Ludra::HeaderPresenter* header = Ludra::UIRootManager::Instance()->GetHeaderPresenter();
    return header && header->IsHeaderActive() && header->Model() && header->Model()->IsMenuButtonOn();
  }

  // A battle is left by its menu's withdrawal, confirmed (its back key opens the menu only while
  // it waits for a command with auto play off).
  // With auto play on, the menu button is off: auto play is switched off first.
  std::vector<std::string> WayOutThrough(const std::string& place) override {
    if (place != Ludra::ScreenNameText(Ludra::ScreenName::InGameScreen)) return {};
    std::vector<std::string> way{"SettingButton", "WithdrawButton", "OkButton"};
    auto* menu = engine::FindObjectOfType<Ludra::BattleMenuPresenter>();
    if (menu && menu->Model() && menu->Model()->IsAutoMode().Value()) way.insert(way.begin(), "AutoButton");
    return way;
  }

  // A character of the investigation's list under its tap guard while the party is full: the
  // list takes no further pick (a member in the party is still tapped off, and acts).
  bool RefusesTap(const engine::GameObject* control) override {
    auto* cell = control ? control->GetComponentInParent<Ludra::InvestigationCharacterListIconScrollViewCell>() : nullptr;
    if (!cell) return false;
    const auto shown = [](const engine::Ref<engine::GameObject>& mark) { return mark && mark->activeInHierarchy(); };
    return shown(cell->_tapGuard) && !shown(cell->_inParty);
  }

  // The investigation formation's start sends the slot's only waiting investigation off: the
  // slot's button that opened the popup is gone with it.
  bool EndsTheWayBack(const engine::GameObject* control) override {
    auto* view = control ? control->GetComponentInParent<Ludra::InvestigationPartyFormationPopupView>() : nullptr;
    return view && view->_startButton && view->_startButton->gameObject() == control;
  }

  bool MayStay(const std::string& place) override { return place == "TitleScreen" || place == "MyPageScreen"; }

  bool Restart(const std::string& place) override {
    using Reload = Ludra::LudraSceneManager::ReloadType;
    if (place != "TitleScreen" && place != "MyPageScreen") return false;
    if (!Ludra::LudraSceneManager::Exist() || Ludra::LudraSceneManager::Instance()->IsReloading()) return false;
    Ludra::LudraSceneManager::Instance()->ReloadScene(place == "TitleScreen" ? Reload::ToTitle : Reload::ToMyPage);
    return true;
  }

 private:
  bool transferring_ = false;
  int64_t transfers_ = 0;
  std::tuple<int32_t, int32_t, int32_t, std::string> lastInfo_{0, 0, 0, ""};
  std::vector<std::string> answers_;
};

// Waits for the title (bounded by frames), crawls, prints the report and quits.
engine::Steps CrawlFromTheTitle(CrawlOptions options, bool findingsFail) {
  auto world = MakeGameCrawlWorld();
  // The start-up's own error lines are findings too, before the first place.
  // Lines may be logged on any thread: they are kept under a lock until the title shows.
  struct Inbox {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  auto inbox = std::make_shared<Inbox>();
  const int listener =
      engine::Debug::AddLogMessageReceived([inbox](const std::string& text, const std::string&, engine::LogType type) {
        if (type != engine::LogType::Error && type != engine::LogType::Exception && type != engine::LogType::Assert) return;
        const std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->lines.push_back(text);
      });
  constexpr int kTitleFrames = 60 * 600;
  int frame = 0;
  for (; frame < kTitleFrames; ++frame) {
    world->Frame();
    if (world->PlaceNow() == "TitleScreen" && !world->Moving()) break;
    co_yield nullptr;
  }
  engine::Debug::RemoveLogMessageReceived(listener);
  auto report = std::make_shared<CrawlReport>();
  {
    const std::lock_guard<std::mutex> lock(inbox->mutex);
    for (const std::string& line : inbox->lines) report->findings.push_back({"(before the title)", "", "error line: " + line});
  }
  if (frame == kTitleFrames) {
    std::cout << "crawl: the title did not show within " << kTitleFrames << " frames" << std::endl;
    engine::Application::Quit(kRanOutExitCode);
    co_return;
  }
  std::cout << "crawl: from the title, at most " << options.maxTaps << " taps" << std::endl;
  {
    engine::Steps step = Crawl(world, options, report);
    co_yield step;
  }
  PrintCrawlReport(std::cout, *report, options);
  engine::Application::Quit(findingsFail && !report->findings.empty() ? kCrawlFindingsExitCode : 0);
}

}  // namespace

std::shared_ptr<CrawlWorld> MakeGameCrawlWorld() { return std::make_shared<GameCrawlWorld>(); }

void InstallCrawl(CrawlOptions options, bool findingsFail) {
  engine::Engine::AddAfterSceneLoadHook([options, findingsFail] {
    // The crawl's taps run inside the executable's own frames.
    engine::InputSimulator::SetAutoRun(false);
    engine::Engine::Current().StartDetached(CrawlFromTheTitle(options, findingsFail));
  });
}

}  // namespace ludra_app
