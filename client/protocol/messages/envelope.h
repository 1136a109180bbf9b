#pragma once
// What wraps every exchange with the game server: the base of every request message, the
// record that carries a request with its callbacks into the API manager, and the response
// envelope with its result block and update block.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/util/action_extensions.h"
#include "client/protocol/messages/inventory_records.h"
#include "client/protocol/messages/shared_records.h"
#include "engine/json.h"

namespace Ludra {

// The base of every request message. The three bookkeeping members are not serialised.
class RequestBase {
 public:
  virtual ~RequestBase() = default;
  // The end point's path, beginning with "/".
  virtual std::string EndPoint() const = 0;
  // Whether a transport failure may be re-sent automatically.
  virtual bool NetworkErrorRetryEnebled() const { return true; }
  void ClearNetworkErrorRetryCount() { NetworkErrorRetryCount = 0; }

  int32_t NetworkErrorRetryCount = 0;
  std::string LastHttpReqId;
  bool IsRetry = false;
};

// The texts of the error dialog the server asks for.
struct DialogInfo : IServerRecord {
  std::optional<std::string> Title;
  int32_t Type = -1;
  std::optional<std::string> Message;
  int32_t CodeShowFlg = -1;
  std::optional<std::string> ButtonText;
  std::optional<std::string> Url;

  ENGINE_RECORD(DialogInfo, Title, Type, Message, CodeShowFlg, ButtonText, Url)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The result block of every response.
struct ApiInfo : IServerRecord {
  int32_t Status = -1;
  int32_t Code = -1;
  int32_t Time = -1;
  std::optional<std::string> Mutter;
  std::optional<DialogInfo> Dialog;
  std::optional<std::string> OnetimeToken;

  ENGINE_RECORD(ApiInfo, Status, Code, Time, Mutter, Dialog, OnetimeToken)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The changed player data a response carries, to merge into the user data.
struct ApiSetInfo : IServerRecord {
  std::optional<std::vector<CharacterInfo>> CharacterList;
  std::optional<std::vector<MainEpisodeInfo>> MainEpisodeList;
  std::optional<std::vector<EquipmentInfo>> EquipmentList;
  std::optional<std::vector<PartyInfo>> PartyList;
  std::optional<std::vector<UnitLimitBreakCrystalInfo>> UnitLimitBreakCrystalList;
  std::optional<std::vector<UnitLimitBreakMaterialInfo>> UnitLimitBreakMaterialList;
  std::optional<std::vector<UnitInfo>> UnitList;
  std::optional<std::vector<UnitSkillLimitBreakMaterialInfo>> UnitSkillLimitBreakMaterialList;
  std::optional<std::vector<UnitSkillUpgradeMaterialInfo>> UnitSkillUpgradeMaterialList;
  std::optional<std::vector<UnitUpgradeMaterialInfo>> UnitUpgradeMaterialList;
  std::optional<std::vector<AchievementInfo>> AchievementList;
  std::optional<std::vector<GachaTicketInfo>> GachaTicketList;
  std::optional<std::vector<StaminaItemInfo>> StaminaItemList;
  std::optional<Ludra::StoneInfo> StoneInfo;
  std::optional<Ludra::VipInfo> VipInfo;
  std::optional<Ludra::VipTrialInfo> VipTrialInfo;
  std::optional<std::vector<LimitedEventEpisodeInfo>> LimitedEventEpisodeList;
  std::optional<std::vector<CharacterEpisodeInfo>> CharacterEpisodeList;
  std::optional<std::vector<RotationEventEpisodeInfo>> RotationEventEpisodeList;
  std::optional<std::vector<UnitEpisodeInfo>> UnitEpisodeList;
  std::optional<std::vector<KeyEpisodeInfo>> KeyEpisodeList;
  std::optional<std::vector<AdventEpisodeInfo>> AdventEpisodeList;
  std::optional<std::vector<int32_t>> TutorialList;
  std::optional<Ludra::PlayerInfo> PlayerInfo;
  std::optional<std::vector<Medal>> MedalList;
  std::optional<std::vector<Unlockkeyitem>> UnlockKeyItemList;
  std::optional<std::vector<GachaEventTicketInfo>> EventGachaTicketList;
  std::optional<std::vector<InvestigationTimesavingItem>> InvestigationTimesavingItemList;
  int32_t TutorialClearStaminaHalfLimitTime = -1;
  std::optional<std::vector<ExchangeTicketInfo>> ExchangeTicketList;

  ENGINE_RECORD(ApiSetInfo, CharacterList, MainEpisodeList, EquipmentList, PartyList, UnitLimitBreakCrystalList,
                UnitLimitBreakMaterialList, UnitList, UnitSkillLimitBreakMaterialList, UnitSkillUpgradeMaterialList,
                UnitUpgradeMaterialList, AchievementList, GachaTicketList, StaminaItemList, StoneInfo, VipInfo,
                VipTrialInfo, LimitedEventEpisodeList, CharacterEpisodeList, RotationEventEpisodeList, UnitEpisodeList,
                KeyEpisodeList, AdventEpisodeList, TutorialList, PlayerInfo, MedalList, UnlockKeyItemList,
                EventGachaTicketList, InvestigationTimesavingItemList, TutorialClearStaminaHalfLimitTime,
                ExchangeTicketList)
  bool IsAssigned() const override { return ServerRecords::AnyAssigned(*this); }
};

// The whole decrypted response body.
template <class T>
struct ResponseMain {
  std::optional<T> Response;
  std::optional<ApiInfo> Info;
  std::optional<ApiSetInfo> SetInfo;
  ENGINE_RECORD(ResponseMain, Response, Info, SetInfo)
};

// Parses a decrypted body as the envelope of response type T, then treats nested records that
// carried nothing as absent. Raises engine::json::JsonError on malformed or mistyped JSON.
template <class T>
ResponseMain<T> ParseResponseMain(std::string_view json) {
  ResponseMain<T> main = engine::json::FromJson<ResponseMain<T>>(json);
  ServerRecords::PruneUnassigned(main);
  return main;
}

// A request on its way through the API manager, seen without its message types.
class IRequestData {
 public:
  virtual ~IRequestData() = default;
  virtual RequestBase& Request() = 0;
  virtual std::string SerializeRequest() const = 0;
  // Parses the decrypted body; on success the parsed response is held for InvokeSuccess.
  virtual void ParseResponse(std::string_view json, std::optional<ApiInfo>& info, std::optional<ApiSetInfo>& setInfo) = 0;
  virtual void InvokeSuccess() = 0;
  virtual void InvokeError(int32_t code) = 0;
  virtual bool HasErrorCallback() const = 0;
  virtual void InvokeBackSpot() = 0;
  virtual void InvokeOnFinish() = 0;
  virtual bool IsShowModal() const = 0;
  virtual bool IsHideLoading() const = 0;
};

template <class TReq, class TRes>
class RequestData : public IRequestData {
 public:
  using SuccessFn = std::function<void(const TRes&)>;
  using ErrorFn = std::function<void(int32_t)>;
  using BackSpotFn = std::function<void()>;

  RequestData(TReq request, SuccessFn success, ErrorFn error, bool isShowModal, BackSpotFn backSpot)
      : request_(std::move(request)),
        success_(std::move(success)),
        error_(std::move(error)),
        backSpot_(std::move(backSpot)),
        isShowModal_(isShowModal) {}

  TReq& Message() { return request_; }
  RequestBase& Request() override { return request_; }
  const SuccessFn& SuccessCallback() const { return success_; }
  const ErrorFn& ErrorCallback() const { return error_; }
  const BackSpotFn& BackSpotCallback() const { return backSpot_; }
  const std::function<void()>& OnFinishCallback() const { return onFinish_; }
  void SetOnFinishCallback(std::function<void()> fn) { onFinish_ = std::move(fn); }
  bool IsShowModal() const override { return isShowModal_; }
  void SetIsShowModal(bool v) { isShowModal_ = v; }
  bool IsHideLoading() const override { return isHideLoading_; }
  void SetIsHideLoading(bool v) { isHideLoading_ = v; }

  std::string SerializeRequest() const override { return engine::json::ToJson(request_); }
  void ParseResponse(std::string_view json, std::optional<ApiInfo>& info, std::optional<ApiSetInfo>& setInfo) override {
    ResponseMain<TRes> main = ParseResponseMain<TRes>(json);
    response_ = std::move(main.Response);
    info = std::move(main.Info);
    setInfo = std::move(main.SetInfo);
  }
  // A response without a body (or one that carried nothing) reaches the callback as an
  // unassigned message.
  void InvokeSuccess() override { Zel::Common::SafeCall(success_, response_ ? *response_ : TRes{}); }
  void InvokeError(int32_t code) override { Zel::Common::SafeCall(error_, code); }
  bool HasErrorCallback() const override { return static_cast<bool>(error_); }
  void InvokeBackSpot() override { Zel::Common::SafeCall(backSpot_); }
  void InvokeOnFinish() override { Zel::Common::SafeCall(onFinish_); }

 private:
  TReq request_;
  SuccessFn success_;
  ErrorFn error_;
  BackSpotFn backSpot_;
  std::function<void()> onFinish_;
  bool isShowModal_ = true;
  bool isHideLoading_ = false;
  std::optional<TRes> response_;
};

struct RequestDataFactory {
  template <class TReq, class TRes>
  static std::shared_ptr<RequestData<TReq, TRes>> Create(TReq request, typename RequestData<TReq, TRes>::SuccessFn success,
                                                         typename RequestData<TReq, TRes>::ErrorFn error,
                                                         bool isShowModal,
                                                         typename RequestData<TReq, TRes>::BackSpotFn onBackSpot) {
    return std::make_shared<RequestData<TReq, TRes>>(std::move(request), std::move(success), std::move(error),
                                                     isShowModal, std::move(onBackSpot));
  }
};

}  // namespace Ludra
