#pragma once
// What the home screen needs of areas that sit beside it (the tutorial, the login bonus, the
// purchase restore, the notice page, the out-game effects) and of the server. Each service is a
// plain function the owners' install functions fill; an unset one is logged ("home: <name> not
// installed") and ends at once, so the arrival chain always goes on. Reset each engine run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/net/messages/home.records.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/present.records.h"
#include "engine/transform.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

class ScreenPresenterBase;

// A step of the arrival chain that another area installs (its own popup or notice). It runs
// with `next` and calls it once when its popup or tutorial has gone; a step that leaves the
// screen never calls it, and taps on the scene then stay off.
struct HomeArrivalStep {
  std::string name;
  // The built-in step it runs just before (one of `MyPageScreenPresenter`'s arrival step names);
  // empty, or a name the chain does not hold: just before taps are switched on.
  std::string before;
  std::function<void(std::function<void()> next)> run;
};

struct HomeServices {
  // "/tutorial/updatestep" and "/mypage/top"; unset: the protocol clients. A top request that
  // fails calls `answered` with null.
  engine::Hook<engine::Steps(int32_t step, std::function<void()> answered)> updateTutorialStep;
  engine::Hook<engine::Steps(std::function<void(const ResponseMypageTop*)> answered)> requestTop;
  // Downloads asset keys behind the loading screen and bar; unset: the download utility.
  engine::Hook<engine::Steps(std::vector<std::string> keys)> downloadAssets;
  // The game tutorial of steps 900 and 910 (initialised in the preparation, started at move end);
  // unset: the tutorial guide's own calls.
  engine::Hook<void(int32_t step)> initGameTutorial;
  engine::Hook<void(int32_t step)> startGameTutorial;
  // A personal tutorial (number, ended); unset: ends at once.
  engine::Hook<void(int32_t number, std::function<void()> ended)> personalTutorial;
  // The login bonus popup; `closed` once it has gone (unset: the reward area's `LoginBonusPopupHook`).
  engine::Hook<void(const LoginBonusInfo& info, std::function<void()> closed)> loginBonusPopup;
  // The out-game "grade up" effect with the text of a key; `done` once it has completed (unset:
  // no effect is shown, a line is logged and the arrival goes on).
  engine::Hook<void(const std::string& textKey, std::function<void()> done)> gradeupEffect;
  // Pending store purchases finished (5000 ms idle time-out, not from a purchase button).
  engine::Hook<void(std::function<void()> done)> checkRestore;
  // The notice page of the day; `closed` once its popup has closed (unset: the web view popup
  // with the information top page).
  engine::Hook<void(std::function<void()> closed)> noticePage;
  // A small simple popup with an OK button (title key, text, OK action); `destroyed` once gone.
  // Unset: the common simple popup.
  engine::Hook<void(const std::string& titleKey, const std::string& text, std::function<void()> ok,
                    std::function<void()> destroyed)>
      simplePopup;
  // "/mypagedropitem/receive"; unset: the protocol client. No answer: `answered` with null.
  engine::Hook<engine::Steps(int32_t receiveId, int32_t dropType,
                             std::function<void(const ResponseMypagedropitemReceive*)> answered)>
      receiveDropItem;
  // "/character/conversation"; unset: the protocol client (which waits for a success only).
  engine::Hook<engine::Steps(int32_t unitId, int32_t conversationId,
                             std::function<void(const ResponseCharacterConversation&)> answered)>
      characterConversation;
  // The story scene of a home talk: the block of the character's talk script; `ended` once the
  // scene has ended. Unset: the story player.
  engine::Hook<void(const std::string& scriptPath, const std::string& blockId, std::function<void()> ended)> talkStory;
  // The story's 2D characters: the listener they call whenever a scene is set up (null clears
  // it), and the object of a character on the stage with where its view stands (null: none).
  // Unset: the story player's 2D character manager.
  engine::Hook<void(std::function<void()> listener)> talkInitializeListener;
  engine::Hook<engine::GameObject*(int32_t characterId, engine::Vector3& localPosition)> talkPortrait;
  // "/vip/checked"; unset: the protocol client.
  engine::Hook<engine::Steps(std::function<void()> answered)> vipChecked;

  // The banner entries whose targets other areas own (a marathon event's top, an advent story):
  // the banner's link type and value. Unset: logged.
  engine::Hook<void(const BannerInfo& banner)> bannerEntry;
  // A gacha banner's gacha screen gets its series and the gacha list answer. Unset: logged.
  engine::Hook<void(ScreenPresenterBase* gachaScreen, int32_t seriesId, const ResponseGachaList& list)> gachaBannerSetUp;
  // The present box the unread-message notice moves to is told to open on its message tab.
  // Unset: logged, and the box opens on its present list.
  engine::Hook<void(ScreenPresenterBase* presentBox)> presentBoxMessageTab;

  // The other areas' arrival steps, in the order they were installed.
  std::vector<HomeArrivalStep> arrivalSteps;

  static HomeServices& Get();
};

// A personal tutorial through `HomeServices::personalTutorial`; unset: logged, ended at once.
void HomePersonalTutorial(int32_t number, std::function<void()> ended);

// The home's small simple popup (a title key, a text, OK with the confirm text, no close
// button) through `HomeServices::simplePopup` when it is set, else the common one.
void HomeSimplePopup(const std::string& titleKey, const std::string& text, std::function<void()> ok,
                     std::function<void()> destroyed);

}  // namespace Ludra
