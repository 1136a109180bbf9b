// The crawl's walk and its checks on small worlds of canvases: every place reached and left, each
// control tapped once, and each fault a player would meet found where it is.
#include "app/crawler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/test_world.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

namespace {

using engine::testing::MakeButton;
using engine::testing::MakeCanvas;
using engine::testing::MakeImage;

// The places of these worlds are root canvases: the one shown is the active one of the highest
// sorting order; the back key closes it when it allows.
struct CrawlFixturePlace {
  engine::Ref<engine::GameObject> root;
  int order = 0;
  bool backCloses = false;
  std::function<void()> back;  // what the back key does there instead, when set
};

class CrawlFixtureWorld : public ludra_app::CrawlWorld {
 public:
  std::vector<CrawlFixturePlace> places;
  int64_t sent = 0;
  std::vector<std::string> answers;

  engine::Canvas* AddPlace(const std::string& name, int order, bool backCloses, bool shown) {
    engine::Canvas* c = MakeCanvas(name, "Default", order);
    places.push_back({engine::Ref<engine::GameObject>(c->gameObject()), order, backCloses, {}});
    c->gameObject()->SetActive(shown);
    return c;
  }

  const CrawlFixturePlace* Top() const {
    const CrawlFixturePlace* top = nullptr;
    for (const CrawlFixturePlace& p : places)
      if (p.root && p.root->activeSelf() && (!top || p.order > top->order)) top = &p;
    return top;
  }

  // Work beside the frames (a request out): it ends after `outsideLeft` more frames of the walk,
  // then does `afterOutside` (shows the answer).
  int outsideLeft = 0;
  std::function<void()> afterOutside;

  void Frame() override {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
      if (const CrawlFixturePlace* top = Top(); top && top->back)
        top->back();
      else if (top && top->backCloses)
        top->root->SetActive(false);
    }
    if (outsideLeft > 0 && --outsideLeft == 0 && afterOutside) std::exchange(afterOutside, {})();
  }
  std::string PlaceNow() override { return Top() ? Top()->root->name() : std::string(); }
  // A question popup's "Title" text tells it from the same popup asking another thing.
  std::string PlaceTitle() override {
    if (const CrawlFixturePlace* top = Top())
      for (engine::Text* t : top->root->GetComponentsInChildren<engine::Text>())
        if (t->gameObject()->name() == "Title") return t->text();
    return {};
  }
  std::vector<engine::GameObject*> PlaceRoots() override {
    if (const CrawlFixturePlace* top = Top()) return {top->root.get()};
    return {};
  }
  bool Moving() override { return outsideLeft > 0; }
  bool AwaitingOutside() override { return outsideLeft > 0; }
  int64_t RequestsSent() override { return sent; }
  std::vector<std::string> TakeErrorAnswers() override { return std::exchange(answers, {}); }
  std::vector<engine::GameObject*> WaysOut() override {
    std::vector<engine::GameObject*> ways;
    if (const CrawlFixturePlace* top = Top())
      for (engine::Transform* t : top->root->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject()->name() == "CloseButton") ways.push_back(t->gameObject());
    return ways;
  }
  // The controls that lead out of a place through the popups they open.
  std::map<std::string, std::vector<std::string>> through;
  std::vector<std::string> WayOutThrough(const std::string& place) override {
    auto it = through.find(place);
    return it == through.end() ? std::vector<std::string>{} : it->second;
  }
  // The header's menu: open, the back key closes it.
  bool menuOpen = false;
  bool MenuOpen() override { return menuOpen; }
  bool MayStay(const std::string& place) override { return place == "Home"; }
  // The controls the place shows it takes no pick by (a full party's characters).
  std::vector<engine::Ref<engine::GameObject>> refused;
  bool RefusesTap(const engine::GameObject* control) override {
    for (const auto& r : refused)
      if (r.get() == control) return true;
    return false;
  }
  // A control whose tap takes away the way back to its place, by name.
  std::string endsTheWay;
  bool EndsTheWayBack(const engine::GameObject* control) override { return control && control->name() == endsTheWay; }
  // Home starts again with every popup closed, when the world allows it.
  bool restartable = false;
  bool Restart(const std::string& place) override {
    if (!restartable || place != "Home") return false;
    for (CrawlFixturePlace& p : places)
      if (p.root && p.order > 0) p.root->SetActive(false);
    return true;
  }
};

// A button that does `what` when clicked.
engine::Button* CrawlFixtureButton(const std::string& name, engine::Canvas* on, engine::Vector2 pos, std::function<void()> what,
                                   engine::Vector2 size = {100, 100}) {
  engine::Button* b = MakeButton(name, on->transform(), pos, size);
  if (what) b->onClick.AddListener(std::move(what));
  return b;
}

// A text that each click on it changes: a control whose tap shows something.
engine::Button* CrawlFixtureCounter(const std::string& name, engine::Canvas* on, engine::Vector2 pos, int* count) {
  engine::Button* b = MakeButton(name, on->transform(), pos);
  auto* label = engine::testing::MakeRect("Label", b->transform())->AddComponent<engine::Text>();
  label->SetText("0");
  engine::Ref<engine::Text> held(label);
  b->onClick.AddListener([held, count] {
    ++*count;
    if (held) held->SetText(std::to_string(*count));
  });
  return b;
}

struct CrawlFixtureRun {
  std::shared_ptr<ludra_app::CrawlReport> report = std::make_shared<ludra_app::CrawlReport>();
  bool ended = false;
};

engine::Steps CrawlFixtureDriver(std::shared_ptr<ludra_app::CrawlWorld> world, ludra_app::CrawlOptions options,
                                 std::shared_ptr<ludra_app::CrawlReport> report, bool* ended) {
  {
    engine::Steps step = ludra_app::Crawl(std::move(world), std::move(options), std::move(report));
    co_yield step;
  }
  *ended = true;
}

// Crawls the world within a bound of frames; the report says what it found.
std::shared_ptr<ludra_app::CrawlReport> CrawlFixture(engine::TestWorld& w, std::shared_ptr<CrawlFixtureWorld> world,
                                                     ludra_app::CrawlOptions options = {}) {
  options.settleFrames = 60;
  options.nextPlaceFrames = 30;
  options.quietFrames = 2;
  engine::InputSimulator::SetAutoRun(false);
  auto report = std::make_shared<ludra_app::CrawlReport>();
  bool ended = false;
  w.engine().StartDetached(CrawlFixtureDriver(world, options, report, &ended));
  EXPECT_TRUE(w.TickUntil([&] { return ended; }, 20000)) << "the crawl did not end";
  engine::InputSimulator::SetAutoRun(true);
  return report;
}

// A crawl of a home that holds a counter beside what `arrange` puts there; the counter's one tap
// shows that the rest of home was walked too.
std::shared_ptr<ludra_app::CrawlReport> CrawlHomeWithCounter(
    engine::TestWorld& w, const std::function<void(CrawlFixtureWorld&, engine::Canvas* home)>& arrange) {
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  int counted = 0;
  CrawlFixtureCounter("Counter", home, {-300, 0}, &counted);
  arrange(*world, home);
  auto report = CrawlFixture(w, world);
  EXPECT_EQ(counted, 1) << "the rest of home is walked too";
  return report;
}

std::string CrawlFindingsText(const ludra_app::CrawlReport& report, const ludra_app::CrawlOptions& options = {}) {
  std::ostringstream out;
  ludra_app::PrintCrawlReport(out, report, options);
  return out.str();
}

TEST(Crawler, ReachesEveryPlaceTapsEachControlOnceAndComesBack) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* a = world->AddPlace("PopupA", 10, true, false);
  engine::Canvas* b = world->AddPlace("PopupB", 20, true, false);
  engine::Ref<engine::GameObject> aRoot(a->gameObject()), bRoot(b->gameObject());
  int opensA = 0, counted = 0, cells = 0, countedB = 0;
  CrawlFixtureButton("OpenA", home, {-300, 0}, [&, aRoot] {
    ++opensA;
    aRoot->SetActive(true);
  });
  CrawlFixtureCounter("Counter", home, {-150, 0}, &counted);
  CrawlFixtureButton("Send", home, {0, 0}, [&] { ++world->sent; });
  // Two cells of one list share a path: one stands for both.
  CrawlFixtureCounter("Cell", home, {150, 0}, &cells);
  CrawlFixtureCounter("Cell", home, {300, 0}, &cells);
  // A popup left by its close button, with a popup over it left by the back key only.
  CrawlFixtureButton("CloseButton", a, {200, 200}, [aRoot] { aRoot->SetActive(false); }, {60, 60});
  CrawlFixtureButton("OpenB", a, {0, 0}, [bRoot] { bRoot->SetActive(true); });
  CrawlFixtureCounter("CounterB", b, {0, 0}, &countedB);

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "PopupA", "PopupB"}));
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  EXPECT_TRUE(report->notWalked.empty()) << CrawlFindingsText(*report);
  // Home: OpenA, Counter, Send, Cell; PopupA: CloseButton, OpenB; PopupB: CounterB.
  EXPECT_EQ(report->taps, 7);
  EXPECT_FALSE(report->tapLimitReached);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(cells, 1);
  EXPECT_EQ(countedB, 1);
  EXPECT_EQ(world->sent, 1);
  EXPECT_EQ(world->PlaceNow(), "Home");
  // PopupA opened for itself, again after its close button was tried, and again on the way
  // back to it after PopupB had been left.
  EXPECT_GE(opensA, 2);
}

// An answer takes as many frames as it takes real time, more on a busy machine: the walk waits
// for it however long it takes, and walks the same way.
TEST(Crawler, WalksAlikeHoweverManyFramesAnAnswerTakes) {
  // The fixture's bounds: 60 frames for a place to settle, 30 for the next place.
  for (int answerFrames : {1, 45, 400, 5000}) {
    SCOPED_TRACE("an answer after " + std::to_string(answerFrames) + " frames");
    engine::TestWorld w;
    auto world = std::make_shared<CrawlFixtureWorld>();
    engine::Canvas* home = world->AddPlace("Home", 0, false, true);
    engine::Canvas* answer = world->AddPlace("Answer", 10, true, false);
    engine::Ref<engine::GameObject> answerRoot(answer->gameObject());
    CrawlFixtureWorld* raw = world.get();
    CrawlFixtureButton("Ask", home, {0, 0}, [raw, answerRoot, answerFrames] {
      ++raw->sent;
      raw->outsideLeft = answerFrames;
      raw->afterOutside = [answerRoot] { answerRoot->SetActive(true); };
    });
    CrawlFixtureButton("CloseButton", answer, {0, 0}, [answerRoot] { answerRoot->SetActive(false); });
    ludra_app::CrawlOptions options;
    options.outsideFrames = 10000;

    auto report = CrawlFixture(w, world, options);

    EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "Answer"}));
    EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
    EXPECT_TRUE(report->notWalked.empty()) << CrawlFindingsText(*report);
    EXPECT_EQ(report->taps, 2);
    EXPECT_EQ(world->PlaceNow(), "Home");
  }
}

// A move with no way back (a title's start) that shows a walked popup over a new place: the popup
// is left to reach the place under it, before the walk goes back, which there asks to quit and
// leads back to the start.
TEST(Crawler, LeavesAWalkedPopupOverANewPlaceToWalkThatPlace) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* title = world->AddPlace("Title", -10, false, true);
  engine::Canvas* home = world->AddPlace("Home", 0, false, false);
  engine::Canvas* notice = world->AddPlace("Notice", 10, true, false);
  engine::Canvas* quit = world->AddPlace("QuitAsk", 20, false, false);
  engine::Ref<engine::GameObject> titleRoot(title->gameObject()), homeRoot(home->gameObject()), noticeRoot(notice->gameObject()),
      quitRoot(quit->gameObject());
  world->places[1].back = [quitRoot] { quitRoot->SetActive(true); };
  CrawlFixtureButton("OpenNotice", title, {-300, 0}, [noticeRoot] { noticeRoot->SetActive(true); }, {50, 50});
  CrawlFixtureButton("Start", title, {200, 0},
                     [titleRoot, homeRoot, noticeRoot] {
                       titleRoot->SetActive(false);
                       homeRoot->SetActive(true);
                       noticeRoot->SetActive(true);
                     },
                     {300, 300});
  CrawlFixtureButton("CloseButton", notice, {0, 0}, [noticeRoot] { noticeRoot->SetActive(false); });
  int counted = 0;
  CrawlFixtureCounter("Counter", home, {0, 0}, &counted);
  CrawlFixtureButton("CloseButton", quit, {0, 0}, [titleRoot, homeRoot, quitRoot] {
    quitRoot->SetActive(false);
    homeRoot->SetActive(false);
    titleRoot->SetActive(true);
  });

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Title", "Notice", "Home"}));
  EXPECT_EQ(counted, 1) << "home was walked";
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  // Title: OpenNotice, Start; Notice: CloseButton; Home: Counter.
  EXPECT_EQ(report->taps, 4);
}

// Work beside the frames that never ends is bounded by frames too, and said.
TEST(Crawler, SaysWhenAnAnswerNeverComes) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  CrawlFixtureWorld* raw = world.get();
  CrawlFixtureButton("Ask", home, {0, 0}, [raw] {
    ++raw->sent;
    raw->outsideLeft = 1 << 30;
  });
  ludra_app::CrawlOptions options;
  options.outsideFrames = 500;

  auto report = CrawlFixture(w, world, options);

  ASSERT_FALSE(report->findings.empty());
  EXPECT_EQ(report->findings[0].place, "Home");
  EXPECT_EQ(report->findings[0].control, "Home/Ask");
  EXPECT_EQ(report->findings[0].what, "still waiting for a request or a download after 500 frames");
}

TEST(Crawler, FindsWhatAPlayerWouldMeetWhereItIs) {
  struct Case {
    std::string name;
    // Adds the fault to a world whose home holds one plain counter.
    std::function<void(CrawlFixtureWorld&, engine::Canvas* home)> arrange;
    std::string place, control, what;
  };
  const std::vector<Case> cases{
      {"a popup with no way out",
       [](CrawlFixtureWorld& world, engine::Canvas* home) {
         engine::Canvas* stuck = world.AddPlace("Stuck", 10, false, false);
         engine::Ref<engine::GameObject> root(stuck->gameObject());
         // Larger than the counter: tapped last, so that the rest of home is walked first.
         CrawlFixtureButton("OpenStuck", home, {200, 0}, [root] { root->SetActive(true); }, {300, 300});
         static int inside = 0;
         CrawlFixtureCounter("Inside", stuck, {0, 0}, &inside);
       },
       "Stuck", "", "cannot be left"},
      {"a control off the screen",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         CrawlFixtureButton("FarOff", home, {1200, 0}, [] {});
       },
       "Home", "Home/FarOff", "lies off the 1920 x 1080 screen"},
      {"a control under another",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         CrawlFixtureButton("Under", home, {300, 0}, [] {});
         MakeImage("Cover", home->transform(), {300, 0}, {200, 200});
       },
       "Home", "Home/Under", "is covered"},
      {"a blank label",
       [](CrawlFixtureWorld& world, engine::Canvas* home) {
         engine::Button* b = CrawlFixtureButton("Labelled", home, {300, 0}, [&world] { ++world.sent; });
         engine::testing::MakeRect("Label", b->transform())->AddComponent<engine::Text>();
       },
       "Home", "Home/Labelled/Label", "blank label"},
      {"a tap that does nothing",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         CrawlFixtureButton("Dead", home, {300, 0}, [] {});
       },
       "Home", "Home/Dead", "opens nothing, changes nothing and sends nothing"},
      {"an error line",
       [](CrawlFixtureWorld& world, engine::Canvas* home) {
         CrawlFixtureButton("Broken", home, {300, 0}, [&world] {
           ++world.sent;
           engine::Debug::LogError("the template Nowhere is missing");
         });
       },
       "Home", "Home/Broken", "error line: the template Nowhere is missing"},
      {"a request refused",
       [](CrawlFixtureWorld& world, engine::Canvas* home) {
         CrawlFixtureButton("Refused", home, {300, 0}, [&world] {
           ++world.sent;
           world.answers.push_back("status 2 code 501");
         });
       },
       "Home", "Home/Refused", "answered with an error: status 2 code 501"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TestWorld w;
    auto report = CrawlHomeWithCounter(w, c.arrange);
    bool found = false;
    for (const ludra_app::CrawlFinding& f : report->findings)
      found = found || (f.place == c.place && f.control == c.control && f.what.find(c.what) != std::string::npos);
    EXPECT_TRUE(found) << CrawlFindingsText(*report);
    EXPECT_EQ(report->findings.size(), 1u) << "nothing else is a finding: " << CrawlFindingsText(*report);
  }
}

TEST(Crawler, StartsAgainAtHomeWhenAPlaceKeepsItAndWalksOn) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  world->restartable = true;
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* stuck = world->AddPlace("Stuck", 10, false, false);
  engine::Ref<engine::GameObject> root(stuck->gameObject());
  // Smaller than the counter: the stuck popup comes first, and the counter is tapped after the restart.
  CrawlFixtureButton("OpenStuck", home, {200, 0}, [root] { root->SetActive(true); }, {50, 50});
  int counted = 0, inside = 0;
  CrawlFixtureCounter("Counter", home, {-300, 0}, &counted);
  CrawlFixtureCounter("Inside", stuck, {0, 0}, &inside);
  // An input field's text is empty until typed: no blank label.
  engine::testing::MakeButton<engine::InputField>("Input", stuck->transform(), {0, 200});
  engine::testing::MakeRect("Text", w.Find("Stuck/Input")->transform())->AddComponent<engine::Text>();
  ludra_app::CrawlOptions options;
  auto report = CrawlFixture(w, world, options);
  EXPECT_EQ(report->restarts, 1);
  EXPECT_EQ(counted, 1);
  // Once as a control of the place, then again and again as the walk tried to leave by its
  // controls, in turn with the input field.
  EXPECT_EQ(inside, 1 + options.ownWayTaps / 2);
  ASSERT_EQ(report->findings.size(), 1u) << CrawlFindingsText(*report);
  EXPECT_EQ(report->findings[0].place, "Stuck");
  EXPECT_NE(report->findings[0].what.find("cannot be left"), std::string::npos);
  EXPECT_EQ(world->PlaceNow(), "Home");
}

// Home's menu button hides home's own controls and the footer while the menu is open: they are
// tapped once the walk has closed it again, as a player does, by the back key; also on the way
// back to a place the footer leads to.
TEST(Crawler, ClosesAnOpenMenuToReachWhatItHides) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* shop = world->AddPlace("Shop", 10, true, false);
  engine::Ref<engine::GameObject> shopRoot(shop->gameObject());
  int counted = 0, opensShop = 0, countedShop = 0;
  engine::Button* footer = CrawlFixtureCounter("FooterCounter", home, {300, -300}, &counted);
  CrawlFixtureButton("ShopButton", home, {0, -300}, [&, shopRoot] {
    ++opensShop;
    shopRoot->SetActive(true);
  });
  engine::Ref<engine::GameObject> footerRoot(footer->gameObject()), shopButton(w.Find("Home/ShopButton"));
  CrawlFixtureWorld* raw = world.get();
  const auto setMenu = [raw, footerRoot, shopButton](bool open) {
    raw->menuOpen = open;
    footerRoot->SetActive(!open);
    shopButton->SetActive(!open);
  };
  // The smallest control: the menu is opened first.
  CrawlFixtureButton("MenuButton", home, {-300, 300}, [setMenu] { setMenu(true); }, {40, 40});
  world->places[0].back = [raw, setMenu] {
    if (raw->menuOpen) setMenu(false);
  };
  CrawlFixtureCounter("ShopCounter", shop, {0, 0}, &countedShop);
  CrawlFixtureCounter("ShopCounter2", shop, {200, 0}, &countedShop);
  CrawlFixtureButton("CloseButton", shop, {300, 300},
                     [shopRoot, setMenu] {
                       shopRoot->SetActive(false);
                       // The shop leaves home with its menu open again.
                       setMenu(true);
                     },
                     {60, 60});

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "Shop"}));
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  EXPECT_TRUE(report->notWalked.empty()) << CrawlFindingsText(*report);
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(countedShop, 2);
  EXPECT_GE(opensShop, 2) << "the shop is opened again on the way back to it";
}

// A part of a place that fades in with its touches off until it has (the footer as the menu
// opens) is read once it has faded in: its controls are tapped, none is "nothing takes a touch".
TEST(Crawler, WaitsForAPartFadingInWithItsTouchesOff) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::GameObject* panel = engine::testing::MakeRect("Panel", home->transform(), {0, -300}, {600, 200});
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  engine::Ref<engine::CanvasGroup> held(group);
  int counted = 0;
  engine::Button* counter = MakeButton("Counter", panel->transform(), {0, 0});
  auto* label = engine::testing::MakeRect("Label", counter->transform())->AddComponent<engine::Text>();
  label->SetText("0");
  engine::Ref<engine::Text> heldLabel(label);
  counter->onClick.AddListener([&counted, heldLabel] {
    ++counted;
    if (heldLabel) heldLabel->SetText(std::to_string(counted));
  });
  panel->SetActive(false);
  CrawlFixtureButton("ShowButton", home, {-300, 300},
                     [held] {
                       held->gameObject()->SetActive(true);
                       held->SetAlpha(0);
                       held->SetBlocksRaycasts(false);
                       // Half a second: longer than the frames the walk waits with nothing else moving.
                       engine::tween::Fade(held.get(), 1.0f, 0.5f).OnComplete([held] {
                         if (held) held->SetBlocksRaycasts(true);
                       });
                     },
                     {40, 40});

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(counted, 1);
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
}

// A battle has no close and its back key leads nowhere: it is left by its menu's withdrawal,
// confirmed, which the menu's close and the confirmation's close each keep from happening.
TEST(Crawler, LeavesAPlaceByItsWayOutThroughPopups) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* battle = world->AddPlace("Battle", 5, false, false);
  engine::Canvas* menu = world->AddPlace("Menu", 10, true, false);
  engine::Canvas* confirm = world->AddPlace("Confirm", 20, true, false);
  engine::Ref<engine::GameObject> battleRoot(battle->gameObject()), menuRoot(menu->gameObject()),
      confirmRoot(confirm->gameObject());
  world->through["Battle"] = {"MenuButton", "WithdrawButton", "OkButton"};
  int withdrawn = 0, counted = 0;
  CrawlFixtureButton("StartBattle", home, {0, 0}, [battleRoot] { battleRoot->SetActive(true); });
  CrawlFixtureCounter("AutoButton", battle, {300, 0}, &counted);
  CrawlFixtureButton("MenuButton", battle, {-300, 0}, [menuRoot] { menuRoot->SetActive(true); });
  CrawlFixtureButton("CloseButton", menu, {300, 300}, [menuRoot] { menuRoot->SetActive(false); }, {60, 60});
  CrawlFixtureButton("WithdrawButton", menu, {0, 0}, [menuRoot, confirmRoot] {
    menuRoot->SetActive(false);
    confirmRoot->SetActive(true);
  });
  CrawlFixtureButton("CloseButton", confirm, {300, 300}, [confirmRoot] { confirmRoot->SetActive(false); }, {60, 60});
  CrawlFixtureButton("OkButton", confirm, {0, 0}, [&withdrawn, confirmRoot, battleRoot] {
    ++withdrawn;
    confirmRoot->SetActive(false);
    battleRoot->SetActive(false);
  });

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "Battle", "Menu", "Confirm"}));
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  EXPECT_TRUE(report->notWalked.empty()) << CrawlFindingsText(*report);
  EXPECT_EQ(counted, 1);
  EXPECT_GE(withdrawn, 2) << "withdrawn as a control of the confirmation, and on the way back home";
  EXPECT_EQ(world->PlaceNow(), "Home");
}

// The help a screen shows over itself the first time it opens (the same help popup each screen
// opens again by its help button) gives way to that screen: the screen is reached and walked, and
// leaving the help when it is opened again from the screen comes back to the screen, not past it.
TEST(Crawler, WalksAScreenItsFirstHelpComesOver) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* mission = world->AddPlace("Mission", 10, true, false);
  engine::Canvas* help = world->AddPlace("Help", 20, false, false);
  engine::Ref<engine::GameObject> missionRoot(mission->gameObject()), helpRoot(help->gameObject());
  // The help closes only by its last page's button.
  int pages = 0;
  CrawlFixtureCounter("NextButton", help, {0, 0}, &pages);
  CrawlFixtureButton("ConfirmButton", help, {0, -200}, [helpRoot] { helpRoot->SetActive(false); }, {200, 100});
  CrawlFixtureButton("HelpButton", home, {-300, 300}, [helpRoot] { helpRoot->SetActive(true); }, {40, 40});
  int missionOpens = 0;
  bool helpSeen = false;
  CrawlFixtureButton("MissionButton", home, {0, -300}, [&, missionRoot, helpRoot] {
    ++missionOpens;
    missionRoot->SetActive(true);
    if (!std::exchange(helpSeen, true)) helpRoot->SetActive(true);
  });
  int counted = 0;
  CrawlFixtureCounter("Counter", mission, {0, 0}, &counted);
  CrawlFixtureButton("TutorialButton", mission, {-300, 300}, [helpRoot] { helpRoot->SetActive(true); }, {40, 40});

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "Help", "Mission"}));
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  EXPECT_TRUE(report->notWalked.empty()) << CrawlFindingsText(*report);
  EXPECT_EQ(counted, 1) << "the screen under the first help is walked";
  // Opened once, with the help over it: the help opened again from the screen was left back to
  // the screen, which was not left for home and opened again.
  EXPECT_EQ(missionOpens, 1);
}

// One question popup asks two things: home's link question, and the event's first-visit "play the
// story?" that leads on to the event's top. The second is a place of its own, walked: its answer
// is tapped and the top behind it reached, though the same popup was walked and left before.
TEST(Crawler, TellsAQuestionPopupByItsTitle) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* question = world->AddPlace("Question", 10, true, false);
  engine::Canvas* top = world->AddPlace("EventTop", 5, true, false);
  engine::Ref<engine::GameObject> questionRoot(question->gameObject()), topRoot(top->gameObject());
  engine::Text* title = engine::testing::MakeRect("Title", question->transform())->AddComponent<engine::Text>();
  engine::Ref<engine::Text> heldTitle(title);
  bool read = false;
  CrawlFixtureButton("CloseButton", question, {200, 200}, [questionRoot] { questionRoot->SetActive(false); }, {60, 60});
  // Its answer: the link question only closes; the story question leads on to the event's top.
  CrawlFixtureButton("YesButton", question, {0, -200},
                     [&read, questionRoot, topRoot, heldTitle] {
                       questionRoot->SetActive(false);
                       if (heldTitle->text() == "Link?") return;
                       read = true;
                       topRoot->SetActive(true);
                     },
                     {40, 40});
  CrawlFixtureButton("LinkButton", home, {-300, 0},
                     [questionRoot, heldTitle] {
                       heldTitle->SetText("Link?");
                       questionRoot->SetActive(true);
                     },
                     {40, 40});
  CrawlFixtureButton("EventButton", home, {300, 0}, [&read, questionRoot, topRoot, heldTitle] {
    if (read) {
      topRoot->SetActive(true);
      return;
    }
    heldTitle->SetText("Play the story?");
    questionRoot->SetActive(true);
  });
  int counted = 0;
  CrawlFixtureCounter("Counter", top, {0, 0}, &counted);
  // Smaller than the counter: the top is left for home first, and reached again past the question
  // that shows no more once answered.
  CrawlFixtureButton("HomeButton", top, {-300, 300}, [topRoot] { topRoot->SetActive(false); }, {30, 30});

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "Question: Link?", "Question: Play the story?", "EventTop"}));
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  EXPECT_TRUE(read) << "the story question's answer is tapped";
  EXPECT_EQ(counted, 1) << "the event's top behind the question is walked";
  for (const std::string& p : report->notWalked) EXPECT_NE(p.rfind("EventTop", 0), 0u) << p;
}

// A popup whose start sends off what opened it (the slot's only waiting job) is walked to its end:
// its start, though the smallest control, is tapped after the others.
TEST(Crawler, TapsAControlThatEndsTheWayBackLast) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  world->endsTheWay = "StartButton";
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* formation = world->AddPlace("Formation", 10, true, false);
  engine::Ref<engine::GameObject> formationRoot(formation->gameObject());
  engine::Button* slot = CrawlFixtureButton("SlotButton", home, {0, 0}, [formationRoot] { formationRoot->SetActive(true); });
  engine::Ref<engine::GameObject> slotObject(slot->gameObject());
  int sorted = 0;
  CrawlFixtureCounter("SortButton", formation, {-200, 0}, &sorted);
  CrawlFixtureButton("StartButton", formation, {200, 0},
                     [formationRoot, slotObject] {
                       formationRoot->SetActive(false);
                       slotObject->SetActive(false);
                     },
                     {40, 40});

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "Formation"}));
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  EXPECT_TRUE(report->notWalked.empty()) << CrawlFindingsText(*report);
  EXPECT_EQ(sorted, 1);
  EXPECT_FALSE(slotObject->activeSelf()) << "the start was tapped too";
}

// A screen reached through the footer of another screen, which shows it only while the header's
// menu is open there, is reached again the same way: the menu opened again by its own button.
TEST(Crawler, OpensTheMenuAgainOnTheWayBackThroughAFooterItShows) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* shop = world->AddPlace("Shop", 10, false, false);
  engine::Canvas* friends = world->AddPlace("Friend", 20, true, false);
  engine::Ref<engine::GameObject> shopRoot(shop->gameObject()), friendRoot(friends->gameObject());
  engine::Button* footer = CrawlFixtureButton("FriendButton", shop, {0, -300}, [friendRoot] { friendRoot->SetActive(true); });
  engine::Ref<engine::GameObject> footerRoot(footer->gameObject());
  CrawlFixtureWorld* raw = world.get();
  const auto setMenu = [raw, footerRoot](bool open) {
    raw->menuOpen = open;
    footerRoot->SetActive(open);
  };
  setMenu(false);
  CrawlFixtureButton("ShopButton", home, {0, -300}, [shopRoot, setMenu] {
    shopRoot->SetActive(true);
    setMenu(false);
  });
  CrawlFixtureButton("MenuButton", shop, {-300, 300}, [setMenu] { setMenu(true); }, {40, 40});
  world->places[1].back = [raw, shopRoot, setMenu] {
    if (raw->menuOpen)
      setMenu(false);
    else
      shopRoot->SetActive(false);
  };
  // Each of the friend screen's controls goes home: the screen is reached again for the second.
  int counted = 0;
  const auto home_ = [raw, shopRoot, friendRoot, setMenu, &counted] {
    ++counted;
    friendRoot->SetActive(false);
    shopRoot->SetActive(false);
    setMenu(false);
  };
  CrawlFixtureButton("SearchTab", friends, {-200, 0}, home_);
  CrawlFixtureButton("ListTab", friends, {200, 0}, home_, {120, 120});

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "Shop", "Friend"}));
  EXPECT_TRUE(report->notWalked.empty()) << CrawlFindingsText(*report);
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  EXPECT_EQ(counted, 2) << "both of the friend screen's controls are tapped";
}

// A popup whose last control also took away the way back to it (a present received: its receive
// button is gone) has nothing left to walk: it is no place "not walked to its end".
TEST(Crawler, TakesAPopupWhoseLastControlEndedItsWayBackAsWalked) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  engine::Canvas* received = world->AddPlace("Received", 10, false, false);
  engine::Ref<engine::GameObject> receivedRoot(received->gameObject());
  engine::Button* receive = CrawlFixtureButton("ReceiveButton", home, {0, -300}, {});
  engine::Ref<engine::GameObject> receiveRoot(receive->gameObject());
  receive->onClick.AddListener([receiveRoot, receivedRoot] {
    receiveRoot->SetActive(false);
    receivedRoot->SetActive(true);
  });
  CrawlFixtureButton("OkButton", received, {0, 0}, [receivedRoot] { receivedRoot->SetActive(false); });

  auto report = CrawlFixture(w, world);

  EXPECT_EQ(report->places, (std::vector<std::string>{"Home", "Received"}));
  EXPECT_TRUE(report->notWalked.empty()) << CrawlFindingsText(*report);
  EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
}

TEST(Crawler, StopsAtItsTapLimitAndSaysSo) {
  engine::TestWorld w;
  auto world = std::make_shared<CrawlFixtureWorld>();
  engine::Canvas* home = world->AddPlace("Home", 0, false, true);
  int counted = 0;
  for (int i = 0; i < 4; ++i) CrawlFixtureCounter("Counter" + std::to_string(i), home, {-300.0f + 150.0f * i, 0}, &counted);
  ludra_app::CrawlOptions options;
  options.maxTaps = 2;
  auto report = CrawlFixture(w, world, options);
  EXPECT_EQ(report->taps, 2);
  EXPECT_EQ(counted, 2);
  EXPECT_TRUE(report->tapLimitReached);
  const std::string printed = CrawlFindingsText(*report, options);
  EXPECT_NE(printed.find("stopped at the limit of 2 taps"), std::string::npos) << printed;
}

}  // namespace

// What a player never meets is no finding: each world holds, beside home's plain counter, a thing
// that looks like a fault to a quick look but is not one.
TEST(Crawler, LeavesAloneWhatAPlayerWouldNotMeet) {
  struct Case {
    std::string name;
    std::function<void(CrawlFixtureWorld&, engine::Canvas* home)> arrange;
  };
  const std::vector<Case> cases{
      {"an empty spare line beside a shown label",
       [](CrawlFixtureWorld& world, engine::Canvas* home) {
         engine::Button* b = CrawlFixtureButton("Draw", home, {300, 0}, [&world] { ++world.sent; });
         engine::testing::MakeRect("Times", b->transform())->AddComponent<engine::Text>()->SetText("Draw 10");
         engine::testing::MakeRect("Retry", b->transform())->AddComponent<engine::Text>();
       }},
      {"a list's prototype cell hidden at scale zero",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         engine::Button* cell = CrawlFixtureButton("Prototype", home, {300, 0}, [] {});
         engine::testing::MakeRect("Title", cell->transform())->AddComponent<engine::Text>();
         cell->transform()->SetLocalScale({0, 0, 0});
       }},
      {"a list's spare end cell faded out by its canvas group",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         engine::Button* cell = CrawlFixtureButton("Spare", home, {300, 0}, [] {});
         engine::testing::MakeRect("Title", cell->transform())->AddComponent<engine::Text>();
         auto* group = cell->gameObject()->AddComponent<engine::CanvasGroup>();
         group->SetAlpha(0);
         group->SetInteractable(false);
       }},
      {"a page of a slide frame clipped away off the screen",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         engine::GameObject* frame = engine::testing::MakeRect("Frame", home->transform(), {300, 0}, {200, 200});
         frame->AddComponent<engine::RectMask2D>();
         // The page beside the shown one, laid out past the screen's edge for the slide.
         MakeButton("NextPage", frame->transform(), {1400, 0});
       }},
      {"a control under the whole-screen touch that closes an open menu",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         // The menu opens over the screen; its overlay takes the next touch and closes it.
         engine::Button* cover = CrawlFixtureButton("OverlayButton", home, {0, 0}, {}, {1920, 1080});
         engine::Ref<engine::GameObject> overlay(cover->gameObject());
         cover->onClick.AddListener([overlay] { overlay->SetActive(false); });
         overlay->SetActive(false);
         CrawlFixtureButton("MenuButton", home, {300, 0}, [overlay] { overlay->SetActive(true); });
         engine::Button* under = CrawlFixtureButton("StoneButton", home, {300, 300}, {}, {200, 100});
         auto* label = engine::testing::MakeRect("Label", under->transform())->AddComponent<engine::Text>();
         label->SetText("Stones");
         engine::Ref<engine::Text> held(label);
         under->onClick.AddListener([held] { held->SetText(held->text() + "!"); });
         overlay->transform()->SetAsLastSibling();
         // The footer the open menu shows lies over the overlay: tapped while the menu is open, so
         // the place is looked at twice with the overlay on.
         engine::Button* footer = CrawlFixtureButton("FooterButton", home, {0, -300}, {}, {150, 150});
         footer->transform()->SetAsLastSibling();
         auto* footerLabel = engine::testing::MakeRect("Label", footer->transform())->AddComponent<engine::Text>();
         footerLabel->SetText("Shop");
         engine::Ref<engine::Text> footerHeld(footerLabel);
         footer->onClick.AddListener([footerHeld] { footerHeld->SetText(footerHeld->text() + "!"); });
       }},
      {"a question that closes only by its answer",
       [](CrawlFixtureWorld& world, engine::Canvas* home) {
         engine::Canvas* question = world.AddPlace("Question", 10, false, false);
         engine::Ref<engine::GameObject> root(question->gameObject());
         CrawlFixtureButton("Ask", home, {300, 0}, [root] { root->SetActive(true); }, {300, 300});
         CrawlFixtureButton("Answer", question, {0, 0}, [root] { root->SetActive(false); }, {50, 50});
         static int read = 0;
         CrawlFixtureCounter("Info", question, {0, 200}, &read);
       }},
      {"a question whose answer closes it and leads on to a popup that closes back home",
       [](CrawlFixtureWorld& world, engine::Canvas* home) {
         engine::Canvas* question = world.AddPlace("Question", 10, false, false);
         engine::Canvas* next = world.AddPlace("Next", 20, false, false);
         engine::Ref<engine::GameObject> root(question->gameObject()), nextRoot(next->gameObject());
         CrawlFixtureButton("Ask", home, {300, 0}, [root] { root->SetActive(true); }, {300, 300});
         CrawlFixtureButton("Answer", question, {0, 0},
                            [root, nextRoot] {
                              root->SetActive(false);
                              nextRoot->SetActive(true);
                            },
                            {50, 50});
         CrawlFixtureButton("CloseButton", next, {200, 200}, [nextRoot] { nextRoot->SetActive(false); }, {60, 60});
       }},
      {"a control its canvas group has faded out whole while it still takes touches",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         // The battle's decide button while auto play decides the turns: hidden, and a tap there
         // does nothing.
         engine::Button* b = CrawlFixtureButton("AttackButton", home, {300, 0}, {});
         b->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0);
       }},
      {"a pick a full party's list shows it refuses",
       [](CrawlFixtureWorld& world, engine::Canvas* home) {
         engine::Button* b = CrawlFixtureButton("Unit110", home, {300, 0}, {});
         world.refused.emplace_back(b->gameObject());
       }},
      {"a setting button whose tap shows only in its tint",
       [](CrawlFixtureWorld&, engine::Canvas* home) {
         engine::Button* b = CrawlFixtureButton("On", home, {300, 0}, {});
         engine::Ref<engine::Image> image(b->GetComponent<engine::Image>());
         b->onClick.AddListener([image] {
           if (image) image->SetColor({0.5f, 0.5f, 0.5f, 1});
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TestWorld w;
    auto report = CrawlHomeWithCounter(w, c.arrange);
    EXPECT_TRUE(report->findings.empty()) << CrawlFindingsText(*report);
  }
}
