#pragma once
// The tutorial's answers from each player's kept record (the step, the choice, the help pages, the
// push token), the root's master rows (master_tutorial_episode, master_enemy_manage, master_unit)
// and its tutorial.json (the summon's fixed result, the retry gacha's draws, the battle's party):
//   - the first login takes the login's step (a new player's), later logins answer the kept one
//     and the help pages recorded (`TutorialList`);
//   - "/tutorial/updatestep" moves 0→100, 100→200, 200→300, 300→310, 400→500, 500→600, 700 or
//     800→900 (790 while no name is saved), 990→1000 (keeping the push token sent); any other
//     step gets 4000, and 4001 once the tutorial is over (1000);
//   - "/tutorial/setchoice" (at 300 or 310) keeps the choice and sets 400; "/tutorial/getchoice"
//     answers it, 4002 before one is kept;
//   - "/tutorial/queststart" (at 400) answers the first tutorial episode's waves and party,
//     "/tutorial/questend" (at 400) its result;
//   - "/tutorial/summon" (at 600) grants the fixed result and sets 700;
//   - "/tutorial/tryretrygacha" (at 900) draws the next of the content's draws (in turn),
//     "/tutorial/confirmretrygacha" keeps the last one (4010 without one) and sets 910;
//   - "/tutorial/partyupdate" (at 910, the party answers' check first) sets 990, as does a name
//     saved at 790 ("/profile/playername");
//   - "/tutorial/skip" (below 790) sets 790 without a name, else 990, granting the summon's result
//     once;
//   - "/tutorial/setnumber" records a help page once (4003 for a number no help page has).
// Each step change prints `state: tutorial step=<to> from=<from>`; the push token is never printed.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallTutorialAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
