/*
 * Keeps a tutorial step in each player's record and answers the story's end points according to
 * it. `InstallTutorialAnswers` reads the root once into a shared `TutorialRules`; a handler then
 * takes the step from `TutorialStepOf`, refuses a wrong one with `TutorialStepRefused`, builds its
 * answer and, where the story goes on, calls `TutorialMoveStep`, which writes the record and the
 * answer's `SetInfo` together. Summoned and drawn items reach the holdings through
 * `TutorialGrant`. The party update and the name entry wrap handlers that are already on the
 * server, so those must be registered first, and these two wrappers lock the record themselves.
 */
#include "testserver/tutorial_answers.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "testserver/quest_answers.h"

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

// Refusal codes, sent with status 1. A wrong step gets 4000 or 4001; the others answer a bad
// argument or a choice or draw that was never made.
constexpr int32_t kTutorialStepError = 4000, kTutorialOverStep = 4001, kTutorialNotChoice = 4002;
constexpr int32_t kTutorialNumberError = 4003, kTutorialChoiceInvalid = 4005, kTutorialNoRetryResult = 4010;
// Steps are compared by size as well as for equality (a skip is refused from 790 up, 4001 starts
// at 1000), so the number of a new step must fit its place in the story.
constexpr int64_t kTutorialNameStep = 790, kTutorialRetryGachaStep = 900, kTutorialPartyStep = 910;
constexpr int64_t kTutorialGoalStep = 990, kTutorialEndStep = 1000;
// `ItemType` values. `TutorialGrant` adds these two kinds to the holdings; an item of another type
// is still answered but grants nothing.
constexpr int64_t kTutorialItemUnit = 2, kTutorialItemEquipment = 3;

// The help pages the client numbers (its personal tutorial numbers); others get 4003.
constexpr int64_t kTutorialHelpNumbers[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                            17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 30, 31, 32, 40, 50, 51};

// The step moves "/tutorial/updatestep" makes: from the kept step to the one sent.
const std::map<int64_t, int64_t> kTutorialUpdateMoves = {{0, 100},   {100, 200}, {200, 300}, {300, 310}, {400, 500},
                                                         {500, 600}, {700, 900}, {800, 900}, {990, 1000}};

// What the handlers need from the root. It is filled during installation and only read afterwards,
// which is why the handlers of different players can share it without a lock.
struct TutorialRules {
  json::object login;
  json::object content;                // tutorial.json
  // Points into `episodes`, so that vector must not grow or be reordered once this is set. Null
  // when the table has no rows; both quest handlers then refuse.
  const MasterRow* episode = nullptr;  // the first tutorial episode
  std::vector<MasterRow> episodes;
  std::map<int64_t, std::vector<MasterRow>> waves;  // by enemy manage id
  std::map<int64_t, int64_t> unitCharacters;        // unit id -> character id
};

// Answers a copy, empty when the key is absent or holds no array, so callers can loop over a list
// the content does not have.
json::array TutorialContentList(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  return v && v->is_array() ? v->as_array() : json::array();
}

// The record's step, seeded from the root's login before any login gave one.
int64_t& TutorialStepOf(PlayerRecord& r, const json::object& login) {
  // A negative step marks a record that has none yet. A login without `TutorialStep` counts as a
  // finished tutorial (1000), not as a new player.
  if (r.tutorialStep < 0) {
    r.tutorialStep = JsonInt(login, "TutorialStep", kTutorialEndStep);
    // The name is seeded with the step because it later decides between 790 and 900 or 990.
    // Without a `PlayerName` string the flag stays as it was.
    if (const auto* info = login.if_contains("PlayerInfo"); info && info->is_object())
      if (const auto* name = info->as_object().if_contains("PlayerName"); name && name->is_string())
        r.playerNamed = !name->as_string().empty();
  }
  return r.tutorialStep;
}

// Sets the step, with its state line, into the answer's `SetInfo` (beside what it holds).
void TutorialMoveStep(const ApiCall& call, PlayerRecord& r, int64_t to, ApiAnswer& answer) {
  // Copied before the write below, since the state line prints both steps.
  const int64_t from = r.tutorialStep;
  r.tutorialStep = to;
  // `SetInfo` may already hold the unit and equipment lists of a summon, so an object is made only
  // where there is none.
  if (!answer.setInfo.is_object()) answer.setInfo = json::object();
  // The index operator inserts a null value for a missing key, which the next check turns into an
  // object.
  json::value& info = answer.setInfo.as_object()["PlayerInfo"];
  if (!info.is_object()) info = json::object();
  info.as_object()["TutorialStep"] = to;
  if (call.server) call.server->PrintState("tutorial", {{"step", std::to_string(to)}, {"from", std::to_string(from)}});
}

// The kept step alone decides the code, whatever was asked: at 910 it is 4000, at 1000 it is 4001.
ApiAnswer TutorialStepRefused(int64_t step) {
  return ApiAnswer::Error(1, step >= kTutorialEndStep ? kTutorialOverStep : kTutorialStepError);
}

// Whether the player holds a unit or a piece of equipment of this id.
bool TutorialHeld(const PlayerRecord& r, int64_t type, int64_t id) {
  // Units are keyed by id, while pieces are separate objects that may share an `EquipmentId` and
  // have to be searched. Any type but the unit's is looked up as equipment.
  if (type == kTutorialItemUnit) return r.units.count(id) > 0;
  return std::any_of(r.equipment.begin(), r.equipment.end(),
                     [&](const json::object& p) { return JsonInt(p, "EquipmentId") == id; });
}

// Adds the drawn items to the holdings as the gacha does (a unit held already changes nothing)
// and answers them as GachaItemInfo records; the characters of new units go to `addCharacters`.
json::array TutorialGrant(const TutorialRules& rules, PlayerRecord& r, const std::vector<json::object>& items, int64_t now,
                          json::array& addCharacters, json::array& newUnits, json::array& newPieces) {
  json::array result;
  // Gives one info record per item, in the order of `items`, whether or not the item changed the
  // holdings.
  for (const json::object& item : items) {
    const int64_t type = JsonInt(item, "ItemType"), id = JsonInt(item, "ItemId");
    json::object info = DrawnItemInfo(type, id);
    // The holdings change inside the loop, so a new unit listed twice is added with `IsNew` 1 the
    // first time and left alone the second time.
    if (type == kTutorialItemUnit && !r.units.count(id)) {
      json::object unit{{"UnitId", id}, {"LimitBreak", 0},     {"Level", 1},    {"Exp", 0},
                        {"Luck", 1},    {"OverDriveLevel", 1}, {"GetTime", now}};
      // The record gets its copy first, because the next line moves `unit` away.
      r.units[id] = unit;
      newUnits.push_back(std::move(unit));
      auto c = rules.unitCharacters.find(id);
      // Each new unit adds one entry: 0 when `master_unit` has no row for it, and the same
      // character twice when two new units share it.
      addCharacters.push_back(c == rules.unitCharacters.end() ? 0 : c->second);
      info["IsNew"] = 1;
      // These totals repeat the `OverDriveLevel` 1 and `Luck` 1 the unit was just created with.
      info["TotalBeforeOverDriveLevel"] = 1;
      info["TotalUpOverDriveLevel"] = 1;
      info["TotalBeforeLuck"] = 1;
      info["TotalUpLuck"] = 1;
    } else if (type == kTutorialItemEquipment) {
      // Unlike a unit, a piece is added even when one of the same id is held; `known` only decides
      // `IsNew`.
      auto [piece, known] = AddEquipmentPiece(r, id, now, "pe-t");
      newPieces.push_back(std::move(piece));
      info["IsNew"] = known ? 0 : 1;
    }
    result.push_back(std::move(info));
  }
  return result;
}

// Entries that are not objects are dropped, since `as_object` would throw on them.
std::vector<json::object> TutorialObjects(const json::array& list) {
  std::vector<json::object> out;
  for (const auto& v : list)
    if (v.is_object()) out.push_back(v.as_object());
  return out;
}

// Grants the summon's fixed result once; answers what it granted (empty the second time).
json::array TutorialGrantSummon(const TutorialRules& rules, PlayerRecord& r, int64_t now, json::array& addCharacters,
                                ApiAnswer& answer) {
  // The summon and the skip share this flag. A skip at 700, after the summon, therefore grants
  // nothing and leaves `SetInfo` to the step move.
  if (r.tutorialSummonGranted) return {};
  r.tutorialSummonGranted = true;
  json::array units, pieces;
  json::array result =
      TutorialGrant(rules, r, TutorialObjects(TutorialContentList(rules.content, "summon")), now, addCharacters, units, pieces);
  // Keeps what the answer already carries and adds a list only when something of its kind was
  // granted, so the client is not sent an empty one.
  json::object set = answer.setInfo.is_object() ? answer.setInfo.as_object() : json::object();
  if (!units.empty()) set["UnitList"] = std::move(units);
  if (!pieces.empty()) set["EquipmentList"] = std::move(pieces);
  answer.setInfo = std::move(set);
  return result;
}

}  // namespace

// The root is read here and not again: a table changed on disk later does not reach these
// handlers.
void InstallTutorialAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<TutorialRules>();
  const std::string root = server.Options().root;
  rules->login = ReadRootLogin(root);
  rules->content = ReadRootObject(root, "tutorial.json");
  rules->episodes = ReadMasterTable(root, "master_tutorial_episode");
  // The episode played is the one with the lowest `episode_no`, wherever its row stands; rows with
  // equal numbers keep the table's order.
  std::stable_sort(rules->episodes.begin(), rules->episodes.end(), [](const MasterRow& a, const MasterRow& b) {
    return MasterNum(a, "episode_no") < MasterNum(b, "episode_no");
  });
  // Taken after the sort, because a sort moves other rows into the place this pointer shows.
  if (!rules->episodes.empty()) rules->episode = &rules->episodes.front();
  // Rows of one id are gathered in the order they are read, even with others between them: ids 5,
  // 9, 5 give two waves under 5 and one under 9.
  for (MasterRow& row : ReadMasterTable(root, "master_enemy_manage"))
    rules->waves[MasterNum(row, "enemy_manage_id")].push_back(std::move(row));
  for (const MasterRow& row : ReadMasterTable(root, "master_unit"))
    rules->unitCharacters[MasterNum(row, "unit_id")] = MasterNum(row, "character_id");
  // An aliasing pointer to the rules' login: the handlers keep the rules alive.
  std::shared_ptr<const json::object> login(rules, &rules->login);

  // The first login takes the login's step as the player's; later ones answer the kept step.
  AddToLoginAnswer(server, state, rules->login, [](PlayerRecord& r, json::object& response, json::object& info) {
    // Runs while the record has no step. The response's own `TutorialStep` goes before the one in
    // its `PlayerInfo`, and 1000 is taken when neither has one.
    if (r.tutorialStep < 0) {
      r.tutorialStep = JsonInt(response, "TutorialStep", JsonInt(info, "TutorialStep", kTutorialEndStep));
      if (const auto* name = info.if_contains("PlayerName"); name && name->is_string())
        r.playerNamed = !name->as_string().empty();
      // Keeps the first occurrence of each integer, so a list of 17, 51, 17 is recorded as 17, 51.
      for (const auto& n : TutorialContentList(response, "TutorialList"))
        if (n.is_int64() &&
            std::find(r.tutorialNumbers.begin(), r.tutorialNumbers.end(), n.as_int64()) == r.tutorialNumbers.end())
          r.tutorialNumbers.push_back(n.as_int64());
    }
    // Overwrites the step in both places where the answer carries it, so a player kept at 910 does
    // not get the login file's step back.
    response["TutorialStep"] = r.tutorialStep;
    info["TutorialStep"] = r.tutorialStep;
    json::array numbers;
    for (int64_t n : r.tutorialNumbers) numbers.push_back(n);
    response["TutorialList"] = std::move(numbers);
  });

  HandleWithRecord(server, "/tutorial/updatestep", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const int64_t step = TutorialStepOf(r, rules->login);
    // A missing step reads as -1, which no move leads to, so it is refused like a wrong one.
    const int64_t sent = JsonInt(call.body, "TutorialStep", -1);
    // Steps 310, 600, 790 and 910 have no entry here: other end points move the player on from
    // them.
    auto move = kTutorialUpdateMoves.find(step);
    if (move == kTutorialUpdateMoves.end() || move->second != sent) return TutorialStepRefused(step);
    int64_t to = sent;
    // The client sends 900 in either case, and the table has accepted that already. At 700 without
    // a name the player lands on 790, and the answer's `SetInfo` says so.
    if (to == kTutorialRetryGachaStep && !r.playerNamed) to = kTutorialNameStep;
    if (to == kTutorialEndStep) {
      const auto* token = call.body.if_contains("PushDeviceToken");
      // Kept with the last move only; an empty token does not replace one kept before.
      if (token && token->is_string() && !token->as_string().empty()) r.pushDeviceToken = std::string(token->as_string());
    }
    TutorialMoveStep(call, r, to, a);
    return a;
  });

  HandleWithRecord(server, "/tutorial/setchoice", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const int64_t step = TutorialStepOf(r, rules->login);
    // 300 is accepted too, so a choice does not depend on the update to 310.
    if (step != 300 && step != 310) return TutorialStepRefused(step);
    const int64_t choice = JsonInt(call.body, "ChoiceId", -1);
    // 0 is a valid choice. Negative values must stay out of the record because `getchoice` reads
    // them as no choice made; a missing `ChoiceId` becomes -1 and is refused here.
    if (choice < 0) return ApiAnswer::Error(1, kTutorialChoiceInvalid);
    r.tutorialChoice = choice;
    TutorialMoveStep(call, r, 400, a);
    return a;
  });

  HandleWithRecord(server, "/tutorial/getchoice", state, login, [](const ApiCall&, PlayerRecord& r, ApiAnswer& a) {
    // Not tied to a step: once made, the choice is answered for the rest of the story and after
    // it.
    if (r.tutorialChoice < 0) return ApiAnswer::Error(1, kTutorialNotChoice);
    a.response = json::object{{"ChoiceId", r.tutorialChoice}};
    return a;
  });

  HandleWithRecord(server, "/tutorial/queststart", state, login, [rules](const ApiCall&, PlayerRecord& r, ApiAnswer& a) {
    const int64_t step = TutorialStepOf(r, rules->login);
    // The step stays at 400, so the battle can be started again; the update to 500 is what leaves
    // it.
    if (step != 400 || !rules->episode) return TutorialStepRefused(step);
    // An episode whose enemy manage id has no rows gets an empty `QuestData`, not an error.
    auto waves = rules->waves.find(MasterNum(*rules->episode, "enemy_manage_id"));
    a.response = json::object{{"QuestData", waves == rules->waves.end() ? json::array() : EnemyManageWaves(waves->second)},
                              {"EpisodeId", MasterNum(*rules->episode, "tutorial_episode_id")},
                              {"QuestType", JsonInt(rules->content, "questType", 0)},
                              {"TutorialUnitList", TutorialContentList(rules->content, "partyUnits")}};
    return a;
  });

  HandleWithRecord(server, "/tutorial/questend", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const int64_t step = TutorialStepOf(r, rules->login);
    if (step != 400 || !rules->episode) return TutorialStepRefused(step);
    const int64_t id = MasterNum(*rules->episode, "tutorial_episode_id");
    // Builds the episode's state for both sides of the clear: (0, 0) is one never played, (1,
    // server time) one cleared once today, with the first evaluation met.
    auto episode = [id](int64_t clear, int64_t firstClear) {
      return json::object{{"TutorialEpisodeId", id},    {"EvaluationId1ClearFlg", clear}, {"EvaluationId2ClearFlg", 0},
                          {"EvaluationId3ClearFlg", 0}, {"ChallengeCount", clear},        {"FirstClearTime", firstClear},
                          {"IsTodayChallenge", clear}};
    };
    json::object response = a.response.is_object() ? a.response.as_object() : json::object();
    response["LuckRewardMap"] = json::array();
    response["EnemyDropRewardList"] = json::array();
    response["IsRewardLimitOver"] = 0;
    response["GetClearGold"] = MasterNum(*rules->episode, "gold");
    response["BeforeTutorialEpisodeInfo"] = episode(0, 0);
    response["AfterTutorialEpisodeInfo"] = episode(1, call.serverTime);
    response["BeforeUnitList"] = json::array();
    response["AfterUnitList"] = json::array();
    response["BeforeCharacterList"] = json::array();
    response["AfterCharacterList"] = json::array();
    // The result pages compare the player before with the player after: a tutorial player is
    // still at the login's level and experience, and only the clear's gold changes.
    const json::object* loginInfo = rules->login.if_contains("PlayerInfo") && rules->login.at("PlayerInfo").is_object()
                                        ? &rules->login.at("PlayerInfo").as_object()
                                        : nullptr;
    const int64_t level = loginInfo ? JsonInt(*loginInfo, "Level", 1) : 1;
    const int64_t exp = loginInfo ? JsonInt(*loginInfo, "Exp", 0) : 0;
    // Must be read before the gold is added below. With no money and a clear worth 100, this says
    // 0 and `SetInfo` says 100.
    response["BeforePlayerInfo"] = json::object{{"Level", level}, {"Exp", exp}, {"Money", r.money}};
    r.money += MasterNum(*rules->episode, "gold");
    if (!a.setInfo.is_object()) a.setInfo = json::object();
    json::value& after = a.setInfo.as_object()["PlayerInfo"];
    if (!after.is_object()) after = json::object();
    after.as_object()["Money"] = r.money;
    a.response = std::move(response);
    return a;
  });

  HandleWithRecord(server, "/tutorial/summon", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const int64_t step = TutorialStepOf(r, rules->login);
    if (step != 600) return TutorialStepRefused(step);
    json::array characters;
    // Fills `characters` and the new holdings in `SetInfo` as well, so it has to run before the
    // response is put together.
    json::array result = TutorialGrantSummon(*rules, r, call.serverTime, characters, a);
    a.response = json::object{{"GachaResult", std::move(result)}, {"AddCharacterIdList", std::move(characters)}};
    // Leaves 600, so a repeated summon is refused by the step check.
    TutorialMoveStep(call, r, 700, a);
    return a;
  });

  HandleWithRecord(server, "/tutorial/tryretrygacha", state, login, [rules](const ApiCall&, PlayerRecord& r, ApiAnswer& a) {
    const int64_t step = TutorialStepOf(r, rules->login);
    json::array draws = TutorialContentList(rules->content, "retryDraws");
    // The check for an empty list also protects the modulo below from a division by zero.
    if (step != kTutorialRetryGachaStep || draws.empty()) return TutorialStepRefused(step);
    // The counter is kept per player and wraps around: with two draws, three requests get entries
    // 0, 1 and 0.
    const auto& draw = draws[static_cast<size_t>(r.retryGachaDraws++ % static_cast<int64_t>(draws.size()))];
    // Replaces the draw before it; nothing is granted until it is confirmed. An entry that is no
    // array leaves an empty draw, which the confirmation answers with 4010.
    r.retryGachaDraw = draw.is_array() ? TutorialObjects(draw.as_array()) : std::vector<json::object>{};
    json::array result;
    for (const json::object& item : r.retryGachaDraw) {
      const int64_t type = JsonInt(item, "ItemType"), id = JsonInt(item, "ItemId");
      json::object info = DrawnItemInfo(type, id);
      // Compared with the holdings alone, to which the draw adds nothing, so an item not held that
      // appears twice in a draw is marked new both times.
      info["IsNew"] = TutorialHeld(r, type, id) ? 0 : 1;
      result.push_back(std::move(info));
    }
    json::object response = a.response.is_object() ? a.response.as_object() : json::object();
    response["GachaResult"] = std::move(result);
    a.response = std::move(response);
    return a;
  });

  HandleWithRecord(server, "/tutorial/confirmretrygacha", state, login,
                   [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
                     const int64_t step = TutorialStepOf(r, rules->login);
                     if (step != kTutorialRetryGachaStep) return TutorialStepRefused(step);
                     if (r.retryGachaDraw.empty()) return ApiAnswer::Error(1, kTutorialNoRetryResult);
                     json::array characters, units, pieces;
                     TutorialGrant(*rules, r, r.retryGachaDraw, call.serverTime, characters, units, pieces);
                     // An empty draw means there is nothing to confirm, so a granted one must not
                     // stay behind.
                     r.retryGachaDraw.clear();
                     a.response = json::object{{"AddCharacterIdList", std::move(characters)}};
                     TutorialMoveStep(call, r, kTutorialPartyStep, a);
                     // Relies on the step move above, which made `SetInfo` an object; `as_object`
                     // would throw on a null value.
                     if (!units.empty()) a.setInfo.as_object()["UnitList"] = std::move(units);
                     if (!pieces.empty()) a.setInfo.as_object()["EquipmentList"] = std::move(pieces);
                     return a;
                   });

  // The party answers check and keep the party first; only a kept one ends the party step.
  ApiHandler party = server.Handler("/tutorial/partyupdate");
  // Takes the place of the handler held in `party` and calls it between the step check and the
  // step move.
  server.Handle("/tutorial/partyupdate", [party, state, rules](const ApiCall& call) {
    // Without a session there is no record to check, so the wrapped handler's answer stands.
    if (!call.session) return party(call);
    auto record = state->players.Of(call.session->playerCode);
    {
      // Held for the check alone. `std::mutex` is not recursive, so keeping it across the call
      // below would lock the thread against itself.
      std::lock_guard<std::mutex> lock(record->mutex);
      const int64_t step = TutorialStepOf(*record, rules->login);
      if (step != kTutorialPartyStep) return TutorialStepRefused(step);
    }
    ApiAnswer a = party(call);  // takes the record's lock itself
    // A refused party goes out unchanged and the step stays at 910, so the player can send another
    // one. A missing `Status` counts as success.
    if (!a.bodyError.empty() || a.httpStatus != 0 || JsonInt(a.info, "Status", 0) != 0) return a;
    std::lock_guard<std::mutex> lock(record->mutex);
    TutorialMoveStep(call, *record, kTutorialGoalStep, a);
    return a;
  });

  // The name entry at 790 (after a skip) ends the tutorial's story part.
  ApiHandler rename = server.Handler("/profile/playername");
  server.Handle("/profile/playername", [rename, state, rules](const ApiCall& call) {
    ApiAnswer a = rename(call);
    if (!a.bodyError.empty() || a.httpStatus != 0 || !call.session || JsonInt(a.info, "Status", 0) != 0) return a;
    auto record = state->players.Of(call.session->playerCode);
    std::lock_guard<std::mutex> lock(record->mutex);
    // Set at whatever step the name is saved: a name given at 300 is what later lets the move from
    // 700 reach 900 instead of 790.
    record->playerNamed = true;
    if (TutorialStepOf(*record, rules->login) == kTutorialNameStep) TutorialMoveStep(call, *record, kTutorialGoalStep, a);
    return a;
  });

  HandleWithRecord(server, "/tutorial/skip", state, login, [rules](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const int64_t step = TutorialStepOf(r, rules->login);
    // Refuses 900 and 910 too: from the name entry on there is no story left to skip.
    if (step >= kTutorialNameStep) return TutorialStepRefused(step);
    json::array characters;
    // The result and the characters are not answered here; new items reach the client through
    // `SetInfo` alone.
    TutorialGrantSummon(*rules, r, call.serverTime, characters, a);
    TutorialMoveStep(call, r, r.playerNamed ? kTutorialGoalStep : kTutorialNameStep, a);
    return a;
  });

  HandleWithRecord(server, "/tutorial/setnumber", state, login, [](const ApiCall& call, PlayerRecord& r, ApiAnswer& a) {
    const int64_t number = JsonInt(call.body, "TutorialNumber", -1);
    if (std::find(std::begin(kTutorialHelpNumbers), std::end(kTutorialHelpNumbers), number) == std::end(kTutorialHelpNumbers))
      return ApiAnswer::Error(1, kTutorialNumberError);
    // A page sent again is no error: it gets the same full list, without a second entry or state
    // line.
    if (std::find(r.tutorialNumbers.begin(), r.tutorialNumbers.end(), number) == r.tutorialNumbers.end()) {
      r.tutorialNumbers.push_back(number);
      if (call.server) call.server->PrintState("tutorial", {{"number", std::to_string(number)}});
    }
    json::array numbers;
    for (int64_t n : r.tutorialNumbers) numbers.push_back(n);
    a.setInfo = json::object{{"TutorialList", std::move(numbers)}};
    return a;
  });
}

}  // namespace Ludra::testserver
