/*
 * Puts five kinds of quest-end response behind one common set of accessors, so that code showing a
 * result can read a solo, multiplayer, tutorial or world raid ending in the same way. Each class
 * reads its own `response`, passes on the fields that kind of ending has, and answers the
 * remaining questions with an empty value. The return types are taken from
 * ResponseQuestendModelBase, which ties each definition to the signature there. Nearly all the
 * accessors are plain reads that neither change the response nor depend on another having run
 * first. The world raid class does more: it renames several fields, reads the player's current
 * money and searches its reward lists for a medal.
 */
#include "client/battle/sequence/in_game_questend_models.h"

#include "client/data/user/data_manager.h"

namespace Ludra {

namespace {
// WorldRaidMedalId compares this with the ItemType of each reward entry, so it has to agree with
// the numbering those entries carry. A wrong value would not fail visibly; the search would simply
// find no medal or report some other item.
constexpr int32_t kMedal = 25;  // the medal item type
}  // namespace

// The tag is a constant and does not depend on what the response holds, so a caller can branch on
// it before looking at any data.
QuestendModelType ResponseQuestendModel::GetQuestendModelType() const { return QuestendModelType::Single; }
// The trailing decltype only asks for the type of the base accessor. It is an unevaluated operand,
// so no base object is created and nothing is called, which also makes it work for an abstract
// base. If the type changes in the base, this definition follows, and the response field must then
// still convert to it. The name after `response.` is a data member without parentheses, so the
// accessor does not call itself.
auto ResponseQuestendModel::BeforeMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeMainEpisodeInfo()) {
  return response.BeforeMainEpisodeInfo;
}
// Every episode category has its own accessor, and nothing here decides which category the
// finished quest belonged to. Whoever reads the model has to look at the categories and see which
// of them hold data.
auto ResponseQuestendModel::BeforeLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeLimitedEventEpisodeInfo()) {
  return response.BeforeLimitedEventEpisodeInfo;
}
auto ResponseQuestendModel::BeforeRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeRotationEventEpisodeInfo()) {
  return response.BeforeRotationEventEpisodeInfo;
}
auto ResponseQuestendModel::BeforeKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeKeyEpisodeInfo()) {
  return response.BeforeKeyEpisodeInfo;
}
// This is the one class that takes the advent pair from its response. The multiplayer, tutorial
// and world raid classes return an empty value for both the before and the after side.
auto ResponseQuestendModel::BeforeAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeAdventEpisodeInfo()) {
  return response.BeforeAdventEpisodeInfo;
}
auto ResponseQuestendModel::BeforeCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterEpisodeInfo()) {
  return response.BeforeCharacterEpisodeInfo;
}
// Solo responses supply no tutorial episode here. Returning `{}` value-initializes whatever type
// the base declares: an optional comes back disengaged, a container empty, a number zero and a
// flag false. The same holds for the other accessors with this body.
auto ResponseQuestendModel::BeforeTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeTutorialEpisodeInfo()) {
  return {};
}
// The after side is handed over just as the response holds it. No difference from
// BeforeMainEpisodeInfo is worked out, so progress has to be found by comparing the two accessors
// of the same category.
auto ResponseQuestendModel::AfterMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterMainEpisodeInfo()) {
  return response.AfterMainEpisodeInfo;
}
auto ResponseQuestendModel::AfterLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterLimitedEventEpisodeInfo()) {
  return response.AfterLimitedEventEpisodeInfo;
}
auto ResponseQuestendModel::AfterRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterRotationEventEpisodeInfo()) {
  return response.AfterRotationEventEpisodeInfo;
}
auto ResponseQuestendModel::AfterKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterKeyEpisodeInfo()) {
  return response.AfterKeyEpisodeInfo;
}
auto ResponseQuestendModel::AfterAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterAdventEpisodeInfo()) {
  return response.AfterAdventEpisodeInfo;
}
auto ResponseQuestendModel::AfterCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterEpisodeInfo()) {
  return response.AfterCharacterEpisodeInfo;
}
// Kept empty to match BeforeTutorialEpisodeInfo. If just one of the two were filled, a reader
// comparing before with after would see a change from nothing to something.
auto ResponseQuestendModel::AfterTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterTutorialEpisodeInfo()) {
  return {};
}
// Player info has a before side only, unlike episodes, units and characters, which come in before
// and after pairs.
auto ResponseQuestendModel::BeforePlayerInfo() const -> decltype(std::declval<ResponseQuestendModelBase>().BeforePlayerInfo()) {
  return response.BeforePlayerInfo;
}
// The before and after unit lists are two independent fields. Nothing here checks that they have
// the same length or order, so pairing entries by index relies on the response and not on this
// class.
auto ResponseQuestendModel::BeforeUnitList() const -> decltype(std::declval<ResponseQuestendModelBase>().BeforeUnitList()) {
  return response.BeforeUnitList;
}
auto ResponseQuestendModel::AfterUnitList() const -> decltype(std::declval<ResponseQuestendModelBase>().AfterUnitList()) {
  return response.AfterUnitList;
}
auto ResponseQuestendModel::BeforeCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterList()) {
  return response.BeforeCharacterList;
}
auto ResponseQuestendModel::AfterCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterList()) {
  return response.AfterCharacterList;
}
// Solo luck rewards travel through this accessor, while MultiLuckRewardMap stays empty. The
// multiplayer classes do the reverse, so code that shows luck rewards for both kinds of ending has
// to consult both maps.
auto ResponseQuestendModel::LuckRewardMap() const -> decltype(std::declval<ResponseQuestendModelBase>().LuckRewardMap()) {
  return response.LuckRewardMap;
}
auto ResponseQuestendModel::EnemyDropRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EnemyDropRewardList()) {
  return response.EnemyDropRewardList;
}
auto ResponseQuestendModel::EventPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointRewardList()) {
  return response.EventPointRewardList;
}
// Of the five classes, this one alone fills the event episode reward and its companion flag
// IsEventEpisodeRewardNotReceived. Elsewhere both are empty values, which should be read as no
// information and not as a statement about the reward.
auto ResponseQuestendModel::EventEpisodeRewardInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventEpisodeRewardInfo()) {
  return response.EventEpisodeRewardInfo;
}
auto ResponseQuestendModel::IsEventEpisodeRewardNotReceived() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsEventEpisodeRewardNotReceived()) {
  return response.IsEventEpisodeRewardNotReceived;
}
// The flag is only reported. The reward lists are returned unchanged whatever it says, so any
// special handling of a reached limit belongs to the reader.
auto ResponseQuestendModel::IsRewardLimitOver() const -> decltype(std::declval<ResponseQuestendModelBase>().IsRewardLimitOver()) {
  return response.IsRewardLimitOver;
}
auto ResponseQuestendModel::GetClearGold() const -> decltype(std::declval<ResponseQuestendModelBase>().GetClearGold()) {
  return response.GetClearGold;
}
// Despite the verb in its name, this computes nothing: it returns a stored field, as GetClearGold
// does. Calling it repeatedly is cheap in logic and gives the same answer as long as the response
// is unchanged.
auto ResponseQuestendModel::CalcEventPoint() const -> decltype(std::declval<ResponseQuestendModelBase>().CalcEventPoint()) {
  return response.CalcEventPoint;
}
auto ResponseQuestendModel::EventPoint() const -> decltype(std::declval<ResponseQuestendModelBase>().EventPoint()) {
  return response.EventPoint;
}
// The rate is not applied to any points here. EventPartyBonusPoint is a separate response field,
// and neither of the two is derived from the other in this class.
auto ResponseQuestendModel::EventPointPartyBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointPartyBonusRate()) {
  return response.EventPointPartyBonusRate;
}
// A solo ending reports no host bonus, neither as a rate here nor as points in
// EventHostBonusPoint. The two are kept empty together so that they cannot contradict each other.
auto ResponseQuestendModel::EventPointHostBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointHostBonusRate()) {
  return {};
}
// From here to MultiLuckRewardMap come the values that concern playing with others. The solo class
// has a source for none of them and returns the empty value of each type.
auto ResponseQuestendModel::GetClearFriendPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().GetClearFriendPoint()) {
  return {};
}
auto ResponseQuestendModel::FriendlyMaxPlayerNameList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxPlayerNameList()) {
  return {};
}
auto ResponseQuestendModel::FriendlyMaxCount() const -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxCount()) {
  return {};
}
auto ResponseQuestendModel::OtherMemberList() const -> decltype(std::declval<ResponseQuestendModelBase>().OtherMemberList()) {
  return {};
}
// The base type is an optional, so `{}` means disengaged: there is no map at all. The world raid
// class instead returns an engaged optional holding an empty map, so a reader must test for a
// value before dereferencing.
auto ResponseQuestendModel::MultiLuckRewardMap() const
    -> decltype(std::declval<ResponseQuestendModelBase>().MultiLuckRewardMap()) {
  return {};
}
// Character friendliness is not limited to multiplayer: the solo class and both multiplayer
// classes read it from their responses, while the tutorial and world raid classes leave it empty.
auto ResponseQuestendModel::UpCharacterFriendlyList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().UpCharacterFriendlyList()) {
  return response.UpCharacterFriendlyList;
}
// Returns an optional that does hold a value, namely an empty list. A has_value test is therefore
// true and a loop over the content runs zero times. Writing `{}` instead would give a disengaged
// optional and break a reader that dereferences without testing. Naming `value_type` through the
// base keeps the inner type from being spelled out here.
auto ResponseQuestendModel::WorldRaidApRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList())::value_type>();
}
auto ResponseQuestendModel::WorldRaidDefeatRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList())::value_type>();
}
// Disengaged, meaning that there is no medal. This is different from an engaged optional holding
// the ID 0, so a reader should test for presence and not compare the ID with zero.
auto ResponseQuestendModel::WorldRaidMedalId() const -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidMedalId()) {
  return {};
}
auto ResponseQuestendModel::WorldRaidPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList())::value_type>();
}
// A plain `{}` is used here, unlike the three world raid lists, which are present but empty. For
// this accessor there is no list to walk, only the distance to a next reward, which a solo ending
// does not have.
auto ResponseQuestendModel::WorldRaidNextRewordEventPointDiff() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidNextRewordEventPointDiff()) {
  return {};
}
// The names differ on purpose of the mapping: the campaign rewards are read from the response
// field EventDropRewardList. A search for CampaignRewardList among the response fields would miss
// this link. The other four classes return a present but empty list.
auto ResponseQuestendModel::CampaignRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList()) {
  return response.EventDropRewardList;
}
// Base and party bonus points are passed on as separate parts. They are not added up here, and
// nothing checks them against EventPoint.
auto ResponseQuestendModel::EventBasePoint() const -> decltype(std::declval<ResponseQuestendModelBase>().EventBasePoint()) {
  return response.EventBasePoint;
}
auto ResponseQuestendModel::EventPartyBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPartyBonusPoint()) {
  return response.EventPartyBonusPoint;
}
auto ResponseQuestendModel::EventHostBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventHostBonusPoint()) {
  return {};
}

// ResponseMultiquestFallbackEndModel returns the same tag, so a branch on the type treats both
// multiplayer classes alike. Code that needs to tell them apart cannot do it through this
// accessor.
QuestendModelType ResponseMultiquestEndModel::GetQuestendModelType() const { return QuestendModelType::Multi; }
// Main, limited event, rotation event, key and character episodes are taken from the multiplayer
// response. The advent and tutorial categories are not, so five of the seven categories can carry
// data here, against six in the solo class.
auto ResponseMultiquestEndModel::BeforeMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeMainEpisodeInfo()) {
  return response.BeforeMainEpisodeInfo;
}
auto ResponseMultiquestEndModel::BeforeLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeLimitedEventEpisodeInfo()) {
  return response.BeforeLimitedEventEpisodeInfo;
}
auto ResponseMultiquestEndModel::BeforeRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeRotationEventEpisodeInfo()) {
  return response.BeforeRotationEventEpisodeInfo;
}
auto ResponseMultiquestEndModel::BeforeKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeKeyEpisodeInfo()) {
  return response.BeforeKeyEpisodeInfo;
}
// The advent category is empty on both sides for a multiplayer ending. Filling it would need a
// source for this accessor and for AfterAdventEpisodeInfo together, so that the pair stays
// comparable.
auto ResponseMultiquestEndModel::BeforeAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeAdventEpisodeInfo()) {
  return {};
}
auto ResponseMultiquestEndModel::BeforeCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterEpisodeInfo()) {
  return response.BeforeCharacterEpisodeInfo;
}
auto ResponseMultiquestEndModel::BeforeTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeTutorialEpisodeInfo()) {
  return {};
}
auto ResponseMultiquestEndModel::AfterMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterMainEpisodeInfo()) {
  return response.AfterMainEpisodeInfo;
}
auto ResponseMultiquestEndModel::AfterLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterLimitedEventEpisodeInfo()) {
  return response.AfterLimitedEventEpisodeInfo;
}
auto ResponseMultiquestEndModel::AfterRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterRotationEventEpisodeInfo()) {
  return response.AfterRotationEventEpisodeInfo;
}
auto ResponseMultiquestEndModel::AfterKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterKeyEpisodeInfo()) {
  return response.AfterKeyEpisodeInfo;
}
auto ResponseMultiquestEndModel::AfterAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterAdventEpisodeInfo()) {
  return {};
}
auto ResponseMultiquestEndModel::AfterCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterEpisodeInfo()) {
  return response.AfterCharacterEpisodeInfo;
}
auto ResponseMultiquestEndModel::AfterTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterTutorialEpisodeInfo()) {
  return {};
}
auto ResponseMultiquestEndModel::BeforePlayerInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforePlayerInfo()) {
  return response.BeforePlayerInfo;
}
// The unit and character lists take the same route as in the solo class. Only the type of the
// response behind them differs, so readers need no special case for multiplayer.
auto ResponseMultiquestEndModel::BeforeUnitList() const -> decltype(std::declval<ResponseQuestendModelBase>().BeforeUnitList()) {
  return response.BeforeUnitList;
}
auto ResponseMultiquestEndModel::AfterUnitList() const -> decltype(std::declval<ResponseQuestendModelBase>().AfterUnitList()) {
  return response.AfterUnitList;
}
auto ResponseMultiquestEndModel::BeforeCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterList()) {
  return response.BeforeCharacterList;
}
auto ResponseMultiquestEndModel::AfterCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterList()) {
  return response.AfterCharacterList;
}
// Left empty because this class delivers its luck rewards through MultiLuckRewardMap. An empty
// result here does not mean that the ending gave no luck rewards.
auto ResponseMultiquestEndModel::LuckRewardMap() const -> decltype(std::declval<ResponseQuestendModelBase>().LuckRewardMap()) {
  return {};
}
auto ResponseMultiquestEndModel::EnemyDropRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EnemyDropRewardList()) {
  return response.EnemyDropRewardList;
}
auto ResponseMultiquestEndModel::EventPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointRewardList()) {
  return response.EventPointRewardList;
}
// No event episode reward is reported for multiplayer. The flag in IsEventEpisodeRewardNotReceived
// is an empty value too, so it says nothing about whether such a reward was already received.
auto ResponseMultiquestEndModel::EventEpisodeRewardInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventEpisodeRewardInfo()) {
  return {};
}
auto ResponseMultiquestEndModel::IsEventEpisodeRewardNotReceived() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsEventEpisodeRewardNotReceived()) {
  return {};
}
auto ResponseMultiquestEndModel::IsRewardLimitOver() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsRewardLimitOver()) {
  return response.IsRewardLimitOver;
}
auto ResponseMultiquestEndModel::GetClearGold() const -> decltype(std::declval<ResponseQuestendModelBase>().GetClearGold()) {
  return response.GetClearGold;
}
auto ResponseMultiquestEndModel::CalcEventPoint() const -> decltype(std::declval<ResponseQuestendModelBase>().CalcEventPoint()) {
  return response.CalcEventPoint;
}
auto ResponseMultiquestEndModel::EventPoint() const -> decltype(std::declval<ResponseQuestendModelBase>().EventPoint()) {
  return response.EventPoint;
}
auto ResponseMultiquestEndModel::EventPointPartyBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointPartyBonusRate()) {
  return response.EventPointPartyBonusRate;
}
// The host bonus exists only in the two multiplayer classes. The rate comes from here and the
// points from EventHostBonusPoint, both as ready values of the response.
auto ResponseMultiquestEndModel::EventPointHostBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointHostBonusRate()) {
  return response.EventPointHostBonusRate;
}
// The friend points, the two friendliness accessors and the member list are filled by the
// multiplayer classes alone. Solo, tutorial and world raid endings return empty values for this
// group.
auto ResponseMultiquestEndModel::GetClearFriendPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().GetClearFriendPoint()) {
  return response.GetClearFriendPoint;
}
// The names and FriendlyMaxCount are two separate fields. The count is not taken from the size of
// the list, and no check compares them, so a loop over the names should use the list's own size.
auto ResponseMultiquestEndModel::FriendlyMaxPlayerNameList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxPlayerNameList()) {
  return response.FriendlyMaxPlayerNameList;
}
auto ResponseMultiquestEndModel::FriendlyMaxCount() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxCount()) {
  return response.FriendlyMaxCount;
}
auto ResponseMultiquestEndModel::OtherMemberList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().OtherMemberList()) {
  return response.OtherMemberList;
}
// Multiplayer counterpart of LuckRewardMap. Since the base type is an optional, whatever the
// response supplies must be tested for presence before it is used.
auto ResponseMultiquestEndModel::MultiLuckRewardMap() const
    -> decltype(std::declval<ResponseQuestendModelBase>().MultiLuckRewardMap()) {
  return response.MultiLuckRewardMap;
}
auto ResponseMultiquestEndModel::UpCharacterFriendlyList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().UpCharacterFriendlyList()) {
  return response.UpCharacterFriendlyList;
}
// Multiplayer endings have no world raid rewards, but the AP, defeat and point lists are still
// returned as present and empty. All four classes other than the world raid one follow this
// convention, and a change in one of them would make readers need a special case.
auto ResponseMultiquestEndModel::WorldRaidApRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList())::value_type>();
}
auto ResponseMultiquestEndModel::WorldRaidDefeatRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList())::value_type>();
}
auto ResponseMultiquestEndModel::WorldRaidMedalId() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidMedalId()) {
  return {};
}
auto ResponseMultiquestEndModel::WorldRaidPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList())::value_type>();
}
auto ResponseMultiquestEndModel::WorldRaidNextRewordEventPointDiff() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidNextRewordEventPointDiff()) {
  return {};
}
// Unlike the solo class, this one does not consult an event drop field. The result is always a
// present, empty list, so a reader can loop over it without seeing any entry.
auto ResponseMultiquestEndModel::CampaignRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList())::value_type>();
}
// In multiplayer the event points have three reported parts: base, party bonus and host bonus.
// They are passed on separately, and this class neither sums them nor applies the two rates.
auto ResponseMultiquestEndModel::EventBasePoint() const -> decltype(std::declval<ResponseQuestendModelBase>().EventBasePoint()) {
  return response.EventBasePoint;
}
auto ResponseMultiquestEndModel::EventPartyBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPartyBonusPoint()) {
  return response.EventPartyBonusPoint;
}
auto ResponseMultiquestEndModel::EventHostBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventHostBonusPoint()) {
  return response.EventHostBonusPoint;
}

// Every accessor of this class has the same body as its namesake in ResponseMultiquestEndModel;
// only the class, and with it the `response` being read, differs. A change to what multiplayer
// endings report usually has to be made in both places, or the two would diverge under the same
// type tag.
QuestendModelType ResponseMultiquestFallbackEndModel::GetQuestendModelType() const { return QuestendModelType::Multi; }
auto ResponseMultiquestFallbackEndModel::BeforeMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeMainEpisodeInfo()) {
  return response.BeforeMainEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::BeforeLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeLimitedEventEpisodeInfo()) {
  return response.BeforeLimitedEventEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::BeforeRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeRotationEventEpisodeInfo()) {
  return response.BeforeRotationEventEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::BeforeKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeKeyEpisodeInfo()) {
  return response.BeforeKeyEpisodeInfo;
}
// Empty as in the other multiplayer class, on the before and the after side alike, so both kinds
// of multiplayer ending agree on which episode categories can carry data.
auto ResponseMultiquestFallbackEndModel::BeforeAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeAdventEpisodeInfo()) {
  return {};
}
auto ResponseMultiquestFallbackEndModel::BeforeCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterEpisodeInfo()) {
  return response.BeforeCharacterEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::BeforeTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeTutorialEpisodeInfo()) {
  return {};
}
auto ResponseMultiquestFallbackEndModel::AfterMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterMainEpisodeInfo()) {
  return response.AfterMainEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::AfterLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterLimitedEventEpisodeInfo()) {
  return response.AfterLimitedEventEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::AfterRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterRotationEventEpisodeInfo()) {
  return response.AfterRotationEventEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::AfterKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterKeyEpisodeInfo()) {
  return response.AfterKeyEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::AfterAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterAdventEpisodeInfo()) {
  return {};
}
auto ResponseMultiquestFallbackEndModel::AfterCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterEpisodeInfo()) {
  return response.AfterCharacterEpisodeInfo;
}
auto ResponseMultiquestFallbackEndModel::AfterTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterTutorialEpisodeInfo()) {
  return {};
}
// The before-quest player comes from the response here, as in the solo, multiplayer and tutorial
// classes. The world raid class is the exception and builds it from the player model.
auto ResponseMultiquestFallbackEndModel::BeforePlayerInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforePlayerInfo()) {
  return response.BeforePlayerInfo;
}
auto ResponseMultiquestFallbackEndModel::BeforeUnitList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeUnitList()) {
  return response.BeforeUnitList;
}
auto ResponseMultiquestFallbackEndModel::AfterUnitList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterUnitList()) {
  return response.AfterUnitList;
}
auto ResponseMultiquestFallbackEndModel::BeforeCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterList()) {
  return response.BeforeCharacterList;
}
auto ResponseMultiquestFallbackEndModel::AfterCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterList()) {
  return response.AfterCharacterList;
}
// The luck rewards of this ending are found in MultiLuckRewardMap, so a reader that already
// handles the other multiplayer class needs no extra branch.
auto ResponseMultiquestFallbackEndModel::LuckRewardMap() const
    -> decltype(std::declval<ResponseQuestendModelBase>().LuckRewardMap()) {
  return {};
}
auto ResponseMultiquestFallbackEndModel::EnemyDropRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EnemyDropRewardList()) {
  return response.EnemyDropRewardList;
}
auto ResponseMultiquestFallbackEndModel::EventPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointRewardList()) {
  return response.EventPointRewardList;
}
auto ResponseMultiquestFallbackEndModel::EventEpisodeRewardInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventEpisodeRewardInfo()) {
  return {};
}
auto ResponseMultiquestFallbackEndModel::IsEventEpisodeRewardNotReceived() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsEventEpisodeRewardNotReceived()) {
  return {};
}
// The limit flag is taken from this response, while the two event episode reward accessors above
// it are empty values. The flags should not be read as if they had the same source.
auto ResponseMultiquestFallbackEndModel::IsRewardLimitOver() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsRewardLimitOver()) {
  return response.IsRewardLimitOver;
}
auto ResponseMultiquestFallbackEndModel::GetClearGold() const
    -> decltype(std::declval<ResponseQuestendModelBase>().GetClearGold()) {
  return response.GetClearGold;
}
auto ResponseMultiquestFallbackEndModel::CalcEventPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().CalcEventPoint()) {
  return response.CalcEventPoint;
}
auto ResponseMultiquestFallbackEndModel::EventPoint() const -> decltype(std::declval<ResponseQuestendModelBase>().EventPoint()) {
  return response.EventPoint;
}
auto ResponseMultiquestFallbackEndModel::EventPointPartyBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointPartyBonusRate()) {
  return response.EventPointPartyBonusRate;
}
// The host's share is fully supported for this ending: the rate here and the points in
// EventHostBonusPoint both come from the response.
auto ResponseMultiquestFallbackEndModel::EventPointHostBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointHostBonusRate()) {
  return response.EventPointHostBonusRate;
}
auto ResponseMultiquestFallbackEndModel::GetClearFriendPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().GetClearFriendPoint()) {
  return response.GetClearFriendPoint;
}
auto ResponseMultiquestFallbackEndModel::FriendlyMaxPlayerNameList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxPlayerNameList()) {
  return response.FriendlyMaxPlayerNameList;
}
auto ResponseMultiquestFallbackEndModel::FriendlyMaxCount() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxCount()) {
  return response.FriendlyMaxCount;
}
// The member list is returned as the response holds it. Nothing here filters it, sorts it or adds
// the local player.
auto ResponseMultiquestFallbackEndModel::OtherMemberList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().OtherMemberList()) {
  return response.OtherMemberList;
}
auto ResponseMultiquestFallbackEndModel::MultiLuckRewardMap() const
    -> decltype(std::declval<ResponseQuestendModelBase>().MultiLuckRewardMap()) {
  return response.MultiLuckRewardMap;
}
auto ResponseMultiquestFallbackEndModel::UpCharacterFriendlyList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().UpCharacterFriendlyList()) {
  return response.UpCharacterFriendlyList;
}
// The same present but empty list as in the other non-raid classes. This differs from
// WorldRaidMedalId below, where absence is expressed by a disengaged optional.
auto ResponseMultiquestFallbackEndModel::WorldRaidApRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList())::value_type>();
}
auto ResponseMultiquestFallbackEndModel::WorldRaidDefeatRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList())::value_type>();
}
auto ResponseMultiquestFallbackEndModel::WorldRaidMedalId() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidMedalId()) {
  return {};
}
auto ResponseMultiquestFallbackEndModel::WorldRaidPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList())::value_type>();
}
auto ResponseMultiquestFallbackEndModel::WorldRaidNextRewordEventPointDiff() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidNextRewordEventPointDiff()) {
  return {};
}
// Always present and empty, so neither multiplayer class can show campaign rewards through this
// accessor, whatever its response contains.
auto ResponseMultiquestFallbackEndModel::CampaignRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList())::value_type>();
}
auto ResponseMultiquestFallbackEndModel::EventBasePoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventBasePoint()) {
  return response.EventBasePoint;
}
auto ResponseMultiquestFallbackEndModel::EventPartyBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPartyBonusPoint()) {
  return response.EventPartyBonusPoint;
}
auto ResponseMultiquestFallbackEndModel::EventHostBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventHostBonusPoint()) {
  return response.EventHostBonusPoint;
}

// A tag of its own lets readers separate the tutorial from ordinary solo play, which matters
// because most event and multiplayer accessors below return empty values.
QuestendModelType ResponseTutorialQuestendModel::GetQuestendModelType() const { return QuestendModelType::Tutorial; }
// The six ordinary episode categories are empty on both sides for this ending. Progress is carried
// solely by the tutorial pair, BeforeTutorialEpisodeInfo and AfterTutorialEpisodeInfo.
auto ResponseTutorialQuestendModel::BeforeMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeMainEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::BeforeLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeLimitedEventEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::BeforeRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeRotationEventEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::BeforeKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeKeyEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::BeforeAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeAdventEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::BeforeCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterEpisodeInfo()) {
  return {};
}
// This class is the only one that fills the tutorial pair. A reader that walks through the
// ordinary categories alone would find no episode for a tutorial ending.
auto ResponseTutorialQuestendModel::BeforeTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeTutorialEpisodeInfo()) {
  return response.BeforeTutorialEpisodeInfo;
}
auto ResponseTutorialQuestendModel::AfterMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterMainEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::AfterLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterLimitedEventEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::AfterRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterRotationEventEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::AfterKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterKeyEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::AfterAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterAdventEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::AfterCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterEpisodeInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::AfterTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterTutorialEpisodeInfo()) {
  return response.AfterTutorialEpisodeInfo;
}
// Player, unit and character data are real response data here, so the parts of a result that show
// them work as for a solo quest.
auto ResponseTutorialQuestendModel::BeforePlayerInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforePlayerInfo()) {
  return response.BeforePlayerInfo;
}
auto ResponseTutorialQuestendModel::BeforeUnitList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeUnitList()) {
  return response.BeforeUnitList;
}
auto ResponseTutorialQuestendModel::AfterUnitList() const -> decltype(std::declval<ResponseQuestendModelBase>().AfterUnitList()) {
  return response.AfterUnitList;
}
auto ResponseTutorialQuestendModel::BeforeCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterList()) {
  return response.BeforeCharacterList;
}
auto ResponseTutorialQuestendModel::AfterCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterList()) {
  return response.AfterCharacterList;
}
// The tutorial uses the solo luck map and leaves MultiLuckRewardMap disengaged, which matches the
// split in the solo class.
auto ResponseTutorialQuestendModel::LuckRewardMap() const -> decltype(std::declval<ResponseQuestendModelBase>().LuckRewardMap()) {
  return response.LuckRewardMap;
}
auto ResponseTutorialQuestendModel::EnemyDropRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EnemyDropRewardList()) {
  return response.EnemyDropRewardList;
}
// From the event rewards down to the event point parts, the tutorial reports nothing for events.
// The exceptions in between are the reward limit flag and the clear gold, which are read from the
// response.
auto ResponseTutorialQuestendModel::EventPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointRewardList()) {
  return {};
}
auto ResponseTutorialQuestendModel::EventEpisodeRewardInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventEpisodeRewardInfo()) {
  return {};
}
auto ResponseTutorialQuestendModel::IsEventEpisodeRewardNotReceived() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsEventEpisodeRewardNotReceived()) {
  return {};
}
// Not every flag is empty for a tutorial: this one comes from the response, whereas
// IsEventEpisodeRewardNotReceived just above is a value-initialized default.
auto ResponseTutorialQuestendModel::IsRewardLimitOver() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsRewardLimitOver()) {
  return response.IsRewardLimitOver;
}
auto ResponseTutorialQuestendModel::GetClearGold() const -> decltype(std::declval<ResponseQuestendModelBase>().GetClearGold()) {
  return response.GetClearGold;
}
auto ResponseTutorialQuestendModel::CalcEventPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().CalcEventPoint()) {
  return {};
}
auto ResponseTutorialQuestendModel::EventPoint() const -> decltype(std::declval<ResponseQuestendModelBase>().EventPoint()) {
  return {};
}
auto ResponseTutorialQuestendModel::EventPointPartyBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointPartyBonusRate()) {
  return {};
}
auto ResponseTutorialQuestendModel::EventPointHostBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointHostBonusRate()) {
  return {};
}
auto ResponseTutorialQuestendModel::GetClearFriendPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().GetClearFriendPoint()) {
  return {};
}
auto ResponseTutorialQuestendModel::FriendlyMaxPlayerNameList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxPlayerNameList()) {
  return {};
}
auto ResponseTutorialQuestendModel::FriendlyMaxCount() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxCount()) {
  return {};
}
auto ResponseTutorialQuestendModel::OtherMemberList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().OtherMemberList()) {
  return {};
}
// Disengaged, and so different from the world raid class, which returns a present but empty map.
// Code that handles all endings has to cope with both forms.
auto ResponseTutorialQuestendModel::MultiLuckRewardMap() const
    -> decltype(std::declval<ResponseQuestendModelBase>().MultiLuckRewardMap()) {
  return {};
}
// The tutorial is, besides the world raid, the one ending that reports no friendliness gains. The
// before and after character lists are still available for it.
auto ResponseTutorialQuestendModel::UpCharacterFriendlyList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().UpCharacterFriendlyList()) {
  return {};
}
// The present but empty convention for the raid lists holds here too, although most other
// accessors of this class use `{}`. Replacing it with `{}` for uniformity would change what a
// has_value test returns.
auto ResponseTutorialQuestendModel::WorldRaidApRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList())::value_type>();
}
auto ResponseTutorialQuestendModel::WorldRaidDefeatRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList())::value_type>();
}
auto ResponseTutorialQuestendModel::WorldRaidMedalId() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidMedalId()) {
  return {};
}
auto ResponseTutorialQuestendModel::WorldRaidPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList())::value_type>();
}
auto ResponseTutorialQuestendModel::WorldRaidNextRewordEventPointDiff() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidNextRewordEventPointDiff()) {
  return {};
}
auto ResponseTutorialQuestendModel::CampaignRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList())::value_type>();
}
// The three point parts are empty, in line with EventPoint and CalcEventPoint, so no part appears
// without a total or the other way round.
auto ResponseTutorialQuestendModel::EventBasePoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventBasePoint()) {
  return {};
}
auto ResponseTutorialQuestendModel::EventPartyBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPartyBonusPoint()) {
  return {};
}
auto ResponseTutorialQuestendModel::EventHostBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventHostBonusPoint()) {
  return {};
}

// World raid endings differ most from the others. Few accessors have a direct counterpart in this
// response, and those that do often read a field of another name.
QuestendModelType ResponseWorldRaidQuestendModel::GetQuestendModelType() const { return QuestendModelType::WorldRaid; }
// All seven episode categories are empty on both sides in this class. Code that looks for the
// finished episode must therefore accept finding none when the type is WorldRaid.
auto ResponseWorldRaidQuestendModel::BeforeMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeMainEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::BeforeLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeLimitedEventEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::BeforeRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeRotationEventEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::BeforeKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeKeyEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::BeforeAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeAdventEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::BeforeCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::BeforeTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeTutorialEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterMainEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterMainEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterLimitedEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterLimitedEventEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterRotationEventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterRotationEventEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterKeyEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterKeyEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterAdventEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterAdventEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterCharacterEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterEpisodeInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterTutorialEpisodeInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterTutorialEpisodeInfo()) {
  return {};
}
// The player info is assembled here instead of being read from `response`. Money is the one member
// assigned; the others keep whatever default construction of PlayerInfo gives them, so a reader
// should rely on Money alone.
auto ResponseWorldRaidQuestendModel::BeforePlayerInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforePlayerInfo()) {
  PlayerInfo p;
  // The amount is read at the moment of the call and not stored in this model. It stands for the
  // money before the quest only as long as the player model has not yet been updated with the
  // result. If the model holds 1200 when this runs, Money is 1200; a later call returns whatever
  // it holds by then.
  p.Money = PlayerManager::PlayerModel().Money();
  return p;
}
// No unit or character lists are given for a raid, before or after. A display that compares the
// two sides has nothing to show and must accept empty results.
auto ResponseWorldRaidQuestendModel::BeforeUnitList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeUnitList()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterUnitList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterUnitList()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::BeforeCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().BeforeCharacterList()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::AfterCharacterList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().AfterCharacterList()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::LuckRewardMap() const
    -> decltype(std::declval<ResponseQuestendModelBase>().LuckRewardMap()) {
  return {};
}
// Participation rewards take the place of enemy drops, so readers can show them through the
// ordinary drop accessor. WorldRaidMedalId searches the same field, and no entry is taken out of
// it, so a medal can appear in this list and also be the one reported there.
auto ResponseWorldRaidQuestendModel::EnemyDropRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EnemyDropRewardList()) {
  return response.ParticipationRewardList;
}
auto ResponseWorldRaidQuestendModel::EventPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointRewardList()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::EventEpisodeRewardInfo() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventEpisodeRewardInfo()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::IsEventEpisodeRewardNotReceived() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsEventEpisodeRewardNotReceived()) {
  return {};
}
// No limit information is read for a raid. The result is the empty value of its type, unlike in
// the other four classes, which take it from their responses.
auto ResponseWorldRaidQuestendModel::IsRewardLimitOver() const
    -> decltype(std::declval<ResponseQuestendModelBase>().IsRewardLimitOver()) {
  return {};
}
// Without clear gold from the response, the money reported by BeforePlayerInfo has no matching
// gain in this model.
auto ResponseWorldRaidQuestendModel::GetClearGold() const -> decltype(std::declval<ResponseQuestendModelBase>().GetClearGold()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::CalcEventPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().CalcEventPoint()) {
  return {};
}
// The total comes from the response field Point. It is the only one of the general event point
// accessors filled here; the calculated points, rates and parts around it are empty, so the total
// cannot be broken down through them.
auto ResponseWorldRaidQuestendModel::EventPoint() const -> decltype(std::declval<ResponseQuestendModelBase>().EventPoint()) {
  return response.Point;
}
auto ResponseWorldRaidQuestendModel::EventPointPartyBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointPartyBonusRate()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::EventPointHostBonusRate() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPointHostBonusRate()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::GetClearFriendPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().GetClearFriendPoint()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::FriendlyMaxPlayerNameList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxPlayerNameList()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::FriendlyMaxCount() const
    -> decltype(std::declval<ResponseQuestendModelBase>().FriendlyMaxCount()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::OtherMemberList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().OtherMemberList()) {
  return {};
}
// Present but empty, whereas the solo and tutorial classes return a disengaged optional for the
// same question. A has_value test gives true here, yet there is no luck reward to show.
auto ResponseWorldRaidQuestendModel::MultiLuckRewardMap() const
    -> decltype(std::declval<ResponseQuestendModelBase>().MultiLuckRewardMap()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().MultiLuckRewardMap())::value_type>();
}
auto ResponseWorldRaidQuestendModel::UpCharacterFriendlyList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().UpCharacterFriendlyList()) {
  return {};
}
// Here the response's own list is passed on. WorldRaidMedalId tests this field for presence before
// looping, so it can be absent, and the absence reaches the reader. The other classes always
// return a present list, so code written against them must still test before dereferencing.
auto ResponseWorldRaidQuestendModel::WorldRaidApRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidApRewardList()) {
  return response.ApRewardList;
}
// Like the AP rewards, this can be absent and not just empty. The entries are also the last place
// where WorldRaidMedalId looks for a medal.
auto ResponseWorldRaidQuestendModel::WorldRaidDefeatRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidDefeatRewardList()) {
  return response.DefeatRewardList;
}
// The first match ends the search, so later medals, even with other IDs, are ignored. With
// participation rewards of type 3 only, an AP reward of type 25 with ID 7 and a defeat reward of
// type 25 with ID 9, the result is 7. An absent list is skipped by the presence test, without
// which `**list` would be undefined behaviour. The loop walks over pointers, so no list is copied,
// and the braces require the three fields to share one type.
auto ResponseWorldRaidQuestendModel::WorldRaidMedalId() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidMedalId()) {
  // A medal among the participation rewards first, then the AP and the defeat rewards.
  for (const auto* list : {&response.ParticipationRewardList, &response.ApRewardList, &response.DefeatRewardList})
    if (*list)
      for (const auto& r : **list)
        if (r.ItemType == kMedal) return r.ItemId;
  // Reached when every list is absent, empty or free of medals. A medal whose ID is 0 returns
  // earlier as an engaged optional, so the two cases stay distinct.
  return std::nullopt;
}
// The point rewards have their own accessor and are not part of the medal search. A medal that
// occurs only in this list does not make WorldRaidMedalId return an ID.
auto ResponseWorldRaidQuestendModel::WorldRaidPointRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidPointRewardList()) {
  return response.PointRewardList;
}
// The remaining distance is supplied by the response as PointDiffToNextReward. It is not computed
// from Point or from the point reward list, so nothing here guarantees that the three agree.
auto ResponseWorldRaidQuestendModel::WorldRaidNextRewordEventPointDiff() const
    -> decltype(std::declval<ResponseQuestendModelBase>().WorldRaidNextRewordEventPointDiff()) {
  return response.PointDiffToNextReward;
}
// Raid rewards are spread over the participation, AP, defeat and point lists; none of them is
// repeated as a campaign reward, and this list stays present but empty.
auto ResponseWorldRaidQuestendModel::CampaignRewardList() const
    -> decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList()) {
  return std::make_optional<decltype(std::declval<ResponseQuestendModelBase>().CampaignRewardList())::value_type>();
}
// The parts of the event points stay empty even though EventPoint is filled. Adding up base, party
// and host points therefore does not give the raid total, which has to be taken from EventPoint.
auto ResponseWorldRaidQuestendModel::EventBasePoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventBasePoint()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::EventPartyBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventPartyBonusPoint()) {
  return {};
}
auto ResponseWorldRaidQuestendModel::EventHostBonusPoint() const
    -> decltype(std::declval<ResponseQuestendModelBase>().EventHostBonusPoint()) {
  return {};
}

}  // namespace Ludra
