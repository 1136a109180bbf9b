#pragma once
// Answers for every end point of the client's table: each body is decoded as the path's request
// type (a key missing, unknown or out of order is recorded as the request's body error), paths
// outside the table get HTTP 404, and the default answer is a sample of the response type with
// every field set. A few flows get real answers (see endpoint_answers.cpp).
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "testserver/loopback_server.h"
#include "testserver/player_keep.h"

namespace Ludra::testserver {

// What the server keeps of each player for its run: one record per player code, each with a
// lock of its own (later features add their state here).
struct PlayerRecord {
  struct AdventureRead {
    std::string FileName;
    int32_t Referrer = 0;
    int32_t IsSkip = 0;
  };
  std::mutex mutex;
  std::vector<AdventureRead> adventureReads;  // the "/adventure/read" reports, in order

  // The holdings every answer shares, taken from the login's starting values on first use
  // (`SeedHoldings`): money and stones, the equipment with its limits, and the equipment the
  // login's parties wear.
  bool holdingsSeeded = false;
  int64_t money = 0, freeStones = 0, paidStones = 0;
  int64_t equipmentLimit = 0, purchaseEquipmentLimit = 0;
  std::vector<boost::json::object> equipment;  // EquipmentInfo records, in the order got
  std::vector<std::string> wornEquipment;      // player equipment ids in the parties
  int64_t nextEquipmentSerial = 1;             // for the ids of pieces handed out later
  // The parties (by number) and the units they may hold, taken from the first login.
  bool partiesSeen = false;
  std::map<int64_t, boost::json::object> parties;
  std::map<int64_t, int64_t> unitCharacters;  // held unit id -> its character (0: no master row)
  // The units (their UnitInfo records by id) and the materials (id -> count), seeded with the
  // holdings: the unit answers strengthen and limit break them, the skill answers level skills.
  std::map<int64_t, boost::json::object> units;
  std::map<int64_t, int64_t> unitUpgradeMaterials, unitLimitBreakMaterials, unitLimitBreakCrystals;
  std::map<int64_t, int64_t> skillUpgradeMaterials, skillLimitBreakMaterials;
  // The characters met (their CharacterInfo records by id) and the voice ids heard of each.
  std::map<int64_t, boost::json::object> characters;
  std::map<int64_t, std::vector<int64_t>> heardVoices;
  // The home talks heard, by located unit id (conversation ids in the order heard).
  std::map<int64_t, std::vector<int64_t>> heardConversations;
  // The present box: the root's presents and messages, handed out on first use (`presentsSeeded`),
  // and what was taken from it (AcquisitionHistoryInfo records, newest last).
  bool presentsSeeded = false;
  std::vector<boost::json::object> presents;  // PresentInfo records plus the content's "Title" and "LimitTime"
  std::vector<boost::json::object> presentHistory;
  std::vector<boost::json::object> messages;  // MessageInfo records

  // The gacha's holdings and the state of each draw button (by gacha id), seeded with the rest.
  struct GachaButtonState {
    int64_t step = 1;             // step-up: the next step (1 after the last)
    int64_t todaySummonDay = -1;  // the server day (UTC+9) of the last daily draw
    int64_t timesDrawn = 0;       // times-limit draws made
    int64_t freeDay = -1;         // the server day the free daily draws were counted on
    int64_t freeUsed = 0;         // free draws used that day (daily) or in the period
    int64_t discountsUsed = 0;
  };
  int64_t friendPoints = 0;
  std::map<int64_t, int64_t> gachaTickets, eventTickets;  // ticket id -> count
  std::map<int64_t, int64_t> exchangeTickets;             // exchange ticket id -> count
  std::map<int64_t, GachaButtonState> gachaButtons;
  std::map<std::string, boost::json::object> gachaAnswers;  // kept draw answers by "Http-Req-Id"

  // The shop: purchases made of each shop package (by package id).
  std::map<int64_t, int64_t> shopPackagesBought;
  // The stamina and AP recovery items held (stamina item id -> count).
  std::map<int64_t, int64_t> staminaItems;

  // The raids: attack points with the time they were last set (seeded from the login once), and
  // by raid id the damage dealt, attacks, medals and the rewards granted and not read yet.
  struct RaidRecord {
    int64_t totalDamage = 0, totalAttack = 0, totalMedal = 0;
    std::vector<boost::json::object> rankingRewards, joinRewards;  // RankingRewardInfo, RaidJoinRewardInfo
    std::vector<std::pair<int64_t, int64_t>> pointRewardsGot;      // (rank, group) of the point rewards granted
  };
  bool raidBpSeeded = false;
  int64_t raidBp = 6, raidBpUpdateTime = 0;
  std::map<int64_t, RaidRecord> raids;
  // The raid battle started and not ended yet: its token (empty: none), raid, rank and AP spent.
  std::string raidToken;
  int64_t raidTokenRaid = 0, raidTokenRank = 0, raidTokenCost = 0;
  // The name the last login answered (what rankings show of the player), and the name the
  // player chose (empty: none yet; the login answers it in place of the content's).
  std::string playerName;
  std::string chosenName;
  // The money and stones a store kept from an earlier run: they replace the content's starting
  // ones when the holdings are seeded.
  struct KeptHoldings {
    int64_t money = 0, freeStones = 0, paidStones = 0;
  };
  std::optional<KeptHoldings> keptHoldings;
  // The marathon events: by event id the points, when they were last raised (for equal places),
  // the highest episode cleared and the point rewards granted; the marathon quest started and not
  // ended yet (its token, empty: none; episode; party bonus percentage); and by episode id the
  // player's record of each marathon episode played (LimitedEventEpisodeInfo).
  struct MarathonRecord {
    int64_t point = 0, reachedAt = 0, highestEpisode = 0;
    std::vector<int64_t> rewardsGot;  // limited_event_point_reward_id
  };
  std::map<int64_t, MarathonRecord> marathons;
  std::map<int64_t, boost::json::object> marathonEpisodes;
  std::string marathonToken;
  int64_t marathonTokenEpisode = 0, marathonTokenBonus = 0;
  boost::json::array marathonTokenDrops;  // the open battle's enemy drops, handed over at its clear

  // The tutorial: the step (-1 until first read, then the login's), whether a name is saved, the
  // choice of the second scene (-1: none yet), the help pages recorded, whether the summon's
  // result was granted, the last retry draw not yet confirmed (GachaItemInfo records; empty: none)
  // and how many draws were made, and the device's push token (kept, never printed).
  int64_t tutorialStep = -1;
  bool playerNamed = false;
  int64_t tutorialChoice = -1;
  std::vector<int64_t> tutorialNumbers;
  bool tutorialSummonGranted = false;
  std::vector<boost::json::object> retryGachaDraw;
  int64_t retryGachaDraws = 0;
  std::string pushDeviceToken;
  // The push-notice switches the settings sent last (-1: none sent yet; the login's stand) and
  // the one-time token of the PC edition's session, handed out anew on each refresh (never printed).
  int64_t pushManageFlg = -1, pushEventFlg = -1, pushRaidFlg = -1;
  std::string onetimeToken;

  // The missions: what the server saw of the player that missions count (by condition kind, with
  // the time), the last receipt of each mission, the mission rank (seeded from the login once)
  // and, by term type, the renewal time of the daily and weekly sets the player was last shown.
  struct MissionEvent {
    int64_t kind = 0, time = 0, count = 1;
  };
  std::vector<MissionEvent> missionEvents;
  std::map<int64_t, int64_t> missionReceipts;  // mission id -> the time of its last receipt
  bool missionRankSeeded = false;
  int64_t missionRank = 1;
  int64_t missionLoginDay = -1;  // the server day of the last counted log in
  std::map<int64_t, int64_t> missionShownRenewal;

  // The investigations: the slots (drawn on first use), the exchanges used on the server day
  // `investigationExchangeDay`, when the player last saw the top, the time-saving items held
  // (seeded from the login), the draws made, and by character the server day its closeness last
  // came from an investigation.
  struct InvestigationSlot {
    int64_t offer = -1;  // index into the content's offers; -1: none drawn
    int64_t status = 0;  // 0 waiting, 1 out (complete once the clock passes `end`)
    int64_t drawnAt = 0, start = 0, end = 0;
    std::vector<int64_t> units;
  };
  bool investigationsSeeded = false;
  std::vector<InvestigationSlot> investigationSlots;
  int64_t investigationExchangeDay = -1, investigationExchangesUsed = 0;
  int64_t investigationLastTop = 0;
  int64_t investigationItems = 0;
  uint64_t investigationDraws = 0;
  std::map<int64_t, int64_t> investigationClosenessDay;

  // The login bonuses: the server days the player came home on (in order), where the normal
  // rotation stands (its sheet's place and the last stamp), the comeback's first day (-1: none)
  // and the display statuses the client reported (type -> target id).
  std::vector<int64_t> loginBonusDays;
  int64_t normalBonusSheet = 0, normalBonusStamp = 0;
  int64_t comebackBonusDay = -1;
  std::map<int64_t, int64_t> loginBonusDisplayStatus;
  // The mixers, by mixer id: the points kept, the steps and resets used in the cycle `cycle` (a
  // server day, week from Monday or month, by the mixer's step type), and the draws made.
  struct MixerRecord {
    int64_t point = 0, step = 0, resetCount = 0, cycle = -1;
  };
  std::map<int64_t, MixerRecord> mixers;
  uint64_t mixerDraws = 0;
  // The merchant: the server date (yyyymmdd) of the lineup bought from and its entries bought.
  int64_t merchantDate = -1;
  std::vector<int64_t> merchantPurchased;  // SortId
  // The exp boosts: held and bought on the server day `expBoostDay` by boost item id, and when
  // the running boost ends (Unix seconds; 0: none ran).
  std::map<int64_t, int64_t> expBoostsHeld, expBoostsBought;
  int64_t expBoostDay = -1, expBoostExpiry = 0;
  // VIP: the membership and the trial as their VipInfo / VipTrialInfo records (none until bought
  // or started), and whether the one trial of the account was taken.
  std::optional<boost::json::object> vipInfo, vipTrialInfo;
  bool vipTrialUsed = false;
  // The age range the player answered before a purchase (0: never answered, the login's own
  // value stands) and when it was confirmed (Unix seconds).
  int64_t ageType = 0, ageTypeLastConfirm = 0;
};

// The kept VIP membership and trial as SetInfo members (none of either: nothing added).
void AddVipSetInfo(const PlayerRecord& record, boost::json::object& setInfo);

// Seeds `record`'s holdings from the login's starting values once; the caller holds its lock.
void SeedHoldings(PlayerRecord& record, const boost::json::object& login);
// Seeds `record`'s parties (by number) from the login's "PartyList" once; the caller holds its lock.
void SeedParties(PlayerRecord& record, const boost::json::object& login);
// The login's starting values of a root (its login.json); empty without one.
boost::json::object ReadRootLogin(const std::string& root);
// A JSON object file of a root (root/<fileName>); empty without the root or the file; a file that
// is not a JSON object throws.
boost::json::object ReadRootObject(const std::string& root, const std::string& fileName);

// The master rows the content tool writes beside the master file (root/tables/<name>.json), as
// text columns; none when the root or the file is missing. A file that is not JSON throws.
using MasterRow = std::map<std::string, std::string>;
std::vector<MasterRow> ReadMasterTable(const std::string& root, const std::string& name);
// A column as an integer; 0 when missing, empty or not a number.
int64_t MasterNum(const MasterRow& row, const std::string& column);
// An integer member of a JSON object; `fallback` when missing or not an integer.
int64_t JsonInt(const boost::json::object& o, const char* key, int64_t fallback = 0);

class PlayerStore {
 public:
  // The record of `playerCode`, made on first use (from what the store kept of it, if any).
  // Thread-safe.
  std::shared_ptr<PlayerRecord> Of(const std::string& playerCode);
  // Where records are kept across a restart (none: in memory only). Set before the server starts.
  void SetKeep(std::shared_ptr<PlayerKeep> keep) { keep_ = std::move(keep); }
  // Writes what the store keeps of `playerCode`'s record (its name, tutorial step, money and
  // stones); a no-op without a store or a record.
  void Save(const std::string& playerCode);

 private:
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<PlayerRecord>> players_;
  std::shared_ptr<PlayerKeep> keep_;
};

struct EndpointAnswerState {
  PlayerStore players;
  std::atomic<int> draws{0};  // gacha draws made (a re-send gets the stored answer, no new draw)
  // Hands the account of `playerCode` to a new device: a fresh client id whose next login
  // answers as that player. Thread-safe.
  std::function<std::string(const std::string& playerCode)> moveAccount;
  std::vector<std::string> paths;  // every end point of the table, in table order
  // The draw itself, when an area answers it from the player's store; `sample` is the built-in
  // answer (its body check included). The one-draw-per-"Http-Req-Id" rule stays around it.
  std::function<ApiAnswer(const ApiCall& call, const ApiHandler& sample)> summonDraw;
  // Hands the root's presents and messages to the player's box on its first use (the home top
  // counts them as the present box lists them); set by the present answers. The caller holds the
  // record's lock.
  std::function<void(PlayerRecord& record, int64_t now)> seedPresentBox;
};

// A drawn item as a GachaItemInfo record: one of it, not new, no overdrive or luck change yet.
boost::json::object DrawnItemInfo(int64_t itemType, int64_t itemId, int64_t isSpecialFrame = 0);

// A piece of equipment joining the holdings at level 1, limit break 1, its id `idPrefix` and a
// serial; with whether one of that equipment id was held before.
std::pair<boost::json::object, bool> AddEquipmentPiece(PlayerRecord& record, int64_t equipmentId, int64_t now,
                                                       const char* idPrefix);

// A character met for the first time: closeness level 1, no points, no first plays.
boost::json::object NewCharacterRecord(int64_t characterId);
// The player's record of a character, made as `NewCharacterRecord` when first met.
boost::json::object& CharacterRecordOf(PlayerRecord& record, int64_t characterId);

// The five material kinds of the holdings: item type (10 to 14), the mixer request's list, the
// id member and the holdings' list of the player data.
struct MaterialKind {
  int64_t itemType;
  const char* requestList;
  const char* idKey;
  const char* heldList;
  std::map<int64_t, int64_t> PlayerRecord::*held;
};
extern const MaterialKind kMaterialKinds[5];
// The kind of a material item type; null for any other type.
const MaterialKind* MaterialKindOf(int64_t itemType);

// What an obtained unit or equipment (a draw, an exchange ticket) does to the holdings, written
// into its `DrawnItemInfo`: equipment joins at level 1, limit break 1 (new when none of that id
// was held); a new unit joins at level 1; a held unit rises one overdrive level and one luck, or
// at overdrive level 5 gives its crystal instead. What changed, for the answer's `SetInfo`.
struct ObtainedItemChange {
  std::optional<boost::json::object> newPiece, changedUnit;
  bool newUnit = false;
};
ObtainedItemChange GrantObtainedItem(PlayerRecord& record, boost::json::object& item, int64_t now);

// Wraps the present "/manage/login" answer: for a login that names its player, `add` gets that
// player's record (locked, its holdings seeded from `login`), the answer and its "PlayerInfo"
// object (made when absent), to answer what the record keeps.
using LoginAddition = std::function<void(PlayerRecord& record, boost::json::object& response, boost::json::object& playerInfo)>;
void AddToLoginAnswer(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state, boost::json::object login,
                      LoginAddition add);

// Answers `path` from the caller's record: the present answer first (its body check stays; a path
// without one starts from an empty success), then `answer` with the record locked and its holdings
// seeded from `login` (an aliasing pointer into the rules that hold it keeps them alive).
using RecordAnswer = std::function<ApiAnswer(const ApiCall& call, PlayerRecord& record, ApiAnswer& sample)>;
void HandleWithRecord(LoopbackServer& server, const char* path, std::shared_ptr<EndpointAnswerState> state,
                      std::shared_ptr<const boost::json::object> login, RecordAnswer answer);

// Installs the answers on `server` (the built-in check, login and agree-terms stay).
std::shared_ptr<EndpointAnswerState> InstallEndpointAnswers(LoopbackServer& server);

// What is wrong with a body against the keys of its type in order; empty when nothing.
std::string BodyKeyError(const boost::json::object& body, const std::vector<std::string>& keys);

}  // namespace Ludra::testserver
