/*
 * Expands one macro list of type and name pairs twice: in the base as pure virtual methods, and in
 * the adapters as overrides, so the two sides can't drift apart. An adapter holds one answer, and
 * callers read it through the base without knowing which kind is behind it. The accessors are only
 * declared here, so a new row in the list also needs a definition for each of the five adapters.
 */
#pragma once
// One view over the five quest-end answers (solo, co-op, co-op continued alone, tutorial, world
// raid): the result screens read every property from the base, and each adapter answers with its
// answer's field, or none, zero or an empty list where its kind of answer carries nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/event.records.h"
#include "client/net/messages/multi.records.h"
#include "client/net/messages/quest.records.h"
#include "client/net/messages/tutorial.records.h"

namespace Ludra {

// The kind doesn't identify the adapter: the tests expect Multi from both the co-op answer and the
// one continued alone, so a cast chosen from it could pick the wrong class.
enum class QuestendModelType : int32_t { Single = 0, Multi = 1, Tutorial = 2, WorldRaid = 3 };

// Keeps none apart from an empty list, so test the optional before reaching the vector. A world
// raid answer gives none for BeforeUnitList but a present, empty MultiLuckRewardMap.
template <class T>
using QuestendList = std::optional<std::vector<T>>;

// X(type, name): every property after the model type, in the order the result screens know them.
#define LUDRA_QUESTEND_PROPERTIES(X)                                         \
  X(std::optional<MainEpisodeInfo>, BeforeMainEpisodeInfo)                   \
  X(std::optional<LimitedEventEpisodeInfo>, BeforeLimitedEventEpisodeInfo)   \
  X(std::optional<RotationEventEpisodeInfo>, BeforeRotationEventEpisodeInfo) \
  X(std::optional<KeyEpisodeInfo>, BeforeKeyEpisodeInfo)                     \
  X(std::optional<AdventEpisodeInfo>, BeforeAdventEpisodeInfo)               \
  X(std::optional<CharacterEpisodeInfo>, BeforeCharacterEpisodeInfo)         \
  X(std::optional<TutorialEpisodeInfo>, BeforeTutorialEpisodeInfo)           \
  X(std::optional<MainEpisodeInfo>, AfterMainEpisodeInfo)                    \
  X(std::optional<LimitedEventEpisodeInfo>, AfterLimitedEventEpisodeInfo)    \
  X(std::optional<RotationEventEpisodeInfo>, AfterRotationEventEpisodeInfo)  \
  X(std::optional<KeyEpisodeInfo>, AfterKeyEpisodeInfo)                      \
  X(std::optional<AdventEpisodeInfo>, AfterAdventEpisodeInfo)                \
  X(std::optional<CharacterEpisodeInfo>, AfterCharacterEpisodeInfo)          \
  X(std::optional<TutorialEpisodeInfo>, AfterTutorialEpisodeInfo)            \
  X(std::optional<PlayerInfo>, BeforePlayerInfo)                             \
  X(QuestendList<UnitInfo>, BeforeUnitList)                                  \
  X(QuestendList<UnitInfo>, AfterUnitList)                                   \
  X(QuestendList<CharacterInfo>, BeforeCharacterList)                        \
  X(QuestendList<CharacterInfo>, AfterCharacterList)                         \
  X(QuestendList<::Ludra::LuckRewardMap>, LuckRewardMap)                     \
  X(QuestendList<RewardInfo>, EnemyDropRewardList)                           \
  X(QuestendList<LimitedEventPointRewardInfo>, EventPointRewardList)         \
  X(std::optional<LimitedEventEpisodeRewardInfo>, EventEpisodeRewardInfo)    \
  X(int32_t, IsEventEpisodeRewardNotReceived)                                \
  X(int32_t, IsRewardLimitOver)                                              \
  X(int32_t, GetClearGold)                                                   \
  X(int32_t, CalcEventPoint)                                                 \
  X(int32_t, EventPoint)                                                     \
  X(int32_t, EventPointPartyBonusRate)                                       \
  X(int32_t, EventPointHostBonusRate)                                        \
  X(int32_t, GetClearFriendPoint)                                            \
  X(QuestendList<std::string>, FriendlyMaxPlayerNameList)                    \
  X(int32_t, FriendlyMaxCount)                                               \
  X(QuestendList<OtherMemberInfo>, OtherMemberList)                          \
  X(QuestendList<MultiLuckRewardMapInfo>, MultiLuckRewardMap)                \
  X(QuestendList<UpCharacterFriendlyInfo>, UpCharacterFriendlyList)          \
  X(QuestendList<RewardInfo>, WorldRaidApRewardList)                         \
  X(QuestendList<RewardInfo>, WorldRaidDefeatRewardList)                     \
  X(std::optional<int32_t>, WorldRaidMedalId)                                \
  X(QuestendList<RaidPointRewardInfo>, WorldRaidPointRewardList)             \
  X(int32_t, WorldRaidNextRewordEventPointDiff)                              \
  X(QuestendList<RewardInfo>, CampaignRewardList)                            \
  X(int32_t, EventBasePoint)                                                 \
  X(int32_t, EventPartyBonusPoint)                                           \
  X(int32_t, EventHostBonusPoint)

// Accessors return by value, so two calls give two separate objects. Keep the result in a local
// before taking iterators or references into a list, since a temporary dies at the end of its full
// expression.
class ResponseQuestendModelBase {
 public:
  // Adapters are deleted through base pointers, which is undefined behaviour without a virtual
  // destructor.
  virtual ~ResponseQuestendModelBase() = default;
  virtual QuestendModelType GetQuestendModelType() const = 0;
// Type is a single macro argument, so a type with a bare comma, such as a map of two types, would
// be split in two and needs an alias first.
#define LUDRA_QUESTEND_DECLARE(Type, Name) virtual Type Name() const = 0;
  // LuckRewardMap names both a record type and a method made here, so its row spells the type as
  // ::Ludra::LuckRewardMap; the plain name would clash inside the class.
  LUDRA_QUESTEND_PROPERTIES(LUDRA_QUESTEND_DECLARE)
#undef LUDRA_QUESTEND_DECLARE
};

// The answer is taken by value and moved into the member, so a caller passing an lvalue keeps its
// own object and the adapter doesn't depend on that object's lifetime.
#define LUDRA_QUESTEND_ADAPTER(Adapter, Response)            \
  class Adapter : public ResponseQuestendModelBase {         \
   public:                                                   \
    explicit Adapter(Response r) : response(std::move(r)) {} \
    QuestendModelType GetQuestendModelType() const override; \
    LUDRA_QUESTEND_PROPERTIES(LUDRA_QUESTEND_OVERRIDE)       \
    Response response;                                       \
  };
// Can follow the macro that mentions it because the name is looked up when an adapter line is
// expanded; it must stay defined until the last of those lines.
#define LUDRA_QUESTEND_OVERRIDE(Type, Name) Type Name() const override;
LUDRA_QUESTEND_ADAPTER(ResponseQuestendModel, ResponseQuestend)
LUDRA_QUESTEND_ADAPTER(ResponseMultiquestEndModel, ResponseMultiquestEnd)
LUDRA_QUESTEND_ADAPTER(ResponseMultiquestFallbackEndModel, ResponseMultiquestFallbackend)
LUDRA_QUESTEND_ADAPTER(ResponseTutorialQuestendModel, ResponseTutorialQuestend)
LUDRA_QUESTEND_ADAPTER(ResponseWorldRaidQuestendModel, ResponseRaidEnd)
#undef LUDRA_QUESTEND_OVERRIDE
#undef LUDRA_QUESTEND_ADAPTER

}  // namespace Ludra
