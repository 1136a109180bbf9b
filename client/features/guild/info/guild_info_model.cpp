/*
 * Copies a server's guild record into reactive properties that a bound popup follows. Both
 * `Update` overloads run through one template, so an answer by id and an answer by code fill the
 * same properties in the same way. `Bind` ties the properties to the popup's setters and keeps
 * each subscription in `Disposable`, which is how `Dispose` ends them all. The two requests at the
 * end act on the player's own guild and report only through their callbacks; they change no
 * property of the model.
 */
#include "client/features/guild/info/guild_info_model.h"

#include <algorithm>

#include "client/core/native/native_services.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/info/guild_info_popup.h"
#include "client/net/api/api_manager.h"

namespace Ludra {

// Checked at compile time, so a message that loses or renames a field fails here by name and not
// somewhere inside `UpdateFrom`.
static_assert(IGuildInfoDataSource<ResponseLegionShow> && IGuildInfoDataSource<ResponseLegionShowByCode>);
static_assert(IGuildIdNeeded<RequestLegionDelete> && IGuildIdNeeded<RequestLegionEdit> &&
              IGuildIdNeeded<RequestLegionMemberList> && IGuildIdNeeded<RequestLegionShow>);

// Gives -1 both without player data and with player data that has no guild record. The same -1 is
// what `GuildId` holds before the first update.
int32_t LegionInfoConverter::SelfGuildId() {
  const auto& data = DataManager::PlayerData();
  if (!data || !data->PlayerInfo.LegionInfo) return -1;
  return data->PlayerInfo.LegionInfo->LegionId;
}

// Defined here and not in the header, because the two `Update` overloads below are its only users;
// a further record type needs its own overload in this file. Missing optional texts become empty
// strings, so an update also clears what an earlier record had set.
template <IGuildInfoDataSource Source>
void GuildInfoModel::UpdateFrom(const Source& s) {
  EmblemFrame.SetValue(MasterLegionEmblemFrameRepository::RetrieveByLegionEmblemFrameId(s.LegionEmblemFrameId));
  EmblemSymbol.SetValue(MasterLegionEmblemSymbolRepository::RetrieveByLegionEmblemSymbolId(s.LegionEmblemSymbolId));
  EmblemColor.SetValue(MasterLegionEmblemColorRepository::RetrieveByLegionEmblemColorId(s.LegionEmblemColorId));
  GuildName.SetValue(s.Name.value_or(""));
  GuildCode.SetValue(s.LegionCode.value_or(""));
  GuildLevel.SetValue(s.Level);
  GuildExp.SetValue(static_cast<float>(s.Exp));
  LeaderPlayerCode.SetValue(s.LeaderPlayerCode.value_or(""));
  LeaderName.SetValue(s.LeaderName.value_or(""));
  TotalPoint.SetValue(s.TotalPoint);
  MonthlyPoint.SetValue(s.MonthlyPoint());
  DailyPoint.SetValue(s.DailyPoint());
  PeopleCount.SetValue(s.MemberCount);
  Comment.SetValue(s.Comment.value_or(""));
  ApprovalType.SetValue(LegionInfoConverter::ApprovalTypeAsEnum(s));
  // The flag decides whether the number in `PlayerLevelLimit` counts at all; read the two
  // together, as `Bind` does.
  HasPlayerLevelLimit.SetValue(LegionInfoConverter::IsPlayerLowerLevelAsBool(s));
  PlayerLevelLimit.SetValue(s.PlayerLevelLimit);
  GuildId.SetValue(s.LegionId);
  IsPlayerRequestJoinRequesting.SetValue(LegionInfoConverter::IsPlayerRequestJoinRequestingAsBool(s));
  // Starts empty, so a record without tags, or with no matching rows, clears the tags of the
  // update before.
  std::vector<MasterLegionTag> tags;
  if (auto rows = MasterLegionTagRepository::RetrieveByLegionTagIds(s.LegionTagIdList.value_or(std::vector<int32_t>{})))
    tags = *rows;
  // Sorted by the rows' own order and not by the order of ids in the record; stable, so rows that
  // compare equal keep the order they were retrieved in.
  std::stable_sort(tags.begin(), tags.end());
  PolicyTags.SetValueAndForceNotify(tags);  // rows have no equality of their own
}

void GuildInfoModel::Update(const ResponseLegionShow& source) { UpdateFrom(source); }
void GuildInfoModel::Update(const ResponseLegionShowByCode& source) { UpdateFrom(source); }

// With a maximum of 400, 100 experience gives 0.25. The check on the maximum also keeps the
// division away from zero. The result is not clamped: experience above the maximum gives more than
// 1.
float GuildLevelGauge(int32_t level, float exp) {
  auto row = MasterLegionLevelRepository::RetrieveByLegionLevel(level);
  if (!row || row->LegionExpMax() <= 0) return 1.0f;
  return exp / static_cast<float>(row->LegionExpMax());
}

float GuildInfoModel::ExpGaugeCalc() const { return GuildLevelGauge(GuildLevel.Value(), GuildExp.Value()); }

// The length check keeps `substr` from throwing on short codes. At exactly 7 the last part is
// empty, so "ABC1234" becomes "ABC,1234,". Lengths are counted in bytes.
std::string GuildInfoModel::GuildCodeText(const std::string& code) {
  if (code.size() < 7) return code;
  return code.substr(0, 3) + "," + code.substr(3, 4) + "," + code.substr(7);
}

void GuildInfoModel::OnGuildIdCopyButtonClicked() {
  Zel::Common::ClipboardUtility::SetClipboardText(GuildCode.Value());
  if (GuildInfoPopup* popup = Popup.get()) popup->DisplayCopiedGuildIdObject();
}

// Each call adds a new set of subscriptions and a new click listener. A null popup only clears the
// kept reference.
void GuildInfoModel::Bind(GuildInfoPopup* popup) {
  Popup = popup;
  if (!popup) return;
  engine::Ref<GuildInfoPopup> view(popup);
  // Turns a popup setter into a subscriber. The value's type is left open so that one helper fits
  // the string and both integer properties, and the reference is tested on each change because the
  // popup may be gone by then.
  auto show = [view](auto setter) {
    return [view, setter](const auto& value) {
      if (GuildInfoPopup* p = view.get()) (p->*setter)(value);
    };
  };
  GuildName.Subscribe(show(&GuildInfoPopup::SetGuildName)).AddTo(Disposable);
  GuildCode.Subscribe(show(&GuildInfoPopup::SetGuildId)).AddTo(Disposable);
  GuildLevel.Subscribe(show(&GuildInfoPopup::SetLevel)).AddTo(Disposable);
  LeaderName.Subscribe(show(&GuildInfoPopup::SetLeaderName)).AddTo(Disposable);
  TotalPoint.Subscribe(show(&GuildInfoPopup::SetTotalPoint)).AddTo(Disposable);
  PeopleCount.Subscribe(show(&GuildInfoPopup::SetPeopleCount)).AddTo(Disposable);
  Comment.Subscribe(show(&GuildInfoPopup::SetComment)).AddTo(Disposable);
  // Folds flag and limit into one number, where -1 stands for no limit: (true, 40) gives 40,
  // (false, 40) gives -1. A limit of 0 still counts as a limit and is shown as 0.
  engine::rx::CombineLatest(HasPlayerLevelLimit.AsObservable(), PlayerLevelLimit.AsObservable(),
                            [](const bool& has, const int32_t& limit) { return has ? limit : -1; })
      .Subscribe([view](const int32_t& limit) {
        GuildInfoPopup* p = view.get();
        if (!p) return;
        if (limit >= 0)
          p->SetPlayerLevelLimit(limit);
        else
          p->SetPlayerLevelLimitNone();
      })
      .AddTo(Disposable);
  if (popup->GuildIdCopyButton)
    popup->GuildIdCopyButton->AddClickListener([view] {
      // Through the popup, which owns its model: the button never outlives what it calls.
      if (GuildInfoPopup* p = view.get())
        if (GuildInfoModel* m = p->ViewModel()) m->OnGuildIdCopyButtonClicked();
    });
}

// The id sent is the player's own guild from `SelfGuildId`, not this model's `GuildId`, whichever
// guild the model shows.
void GuildInfoModel::RequestDeleteMyGuild(std::function<void()> onSuccess, std::function<void(int32_t)> onError) {
  RequestLegionDelete request;
  LegionInfoConverter::SetSelfGuildId(request);
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionDelete, ResponseLegionDelete>(
      std::move(request), [onSuccess](const ResponseLegionDelete&) { Zel::Common::SafeCall(onSuccess); },
      [onError](int32_t code) { Zel::Common::SafeCall(onError, code); }, true, nullptr));
}

// Carries no guild id, unlike the delete request.
void GuildInfoModel::RequestLeaveMyGuild(std::function<void()> onSuccess, std::function<void(int32_t)> onError) {
  ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionMemberLeave, ResponseLegionMemberLeave>(
      RequestLegionMemberLeave{}, [onSuccess](const ResponseLegionMemberLeave&) { Zel::Common::SafeCall(onSuccess); },
      [onError](int32_t code) { Zel::Common::SafeCall(onError, code); }, true, nullptr));
}

}  // namespace Ludra
