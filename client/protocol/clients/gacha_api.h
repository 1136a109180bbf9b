#pragma once
// Gacha end points: the list, the draw (never re-sent after a transport failure) and the
// tutorial's gacha steps. Callbacks hear only of success; every sequence ends.
#include <functional>

#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/tutorial.records.h"
#include "engine/steps.h"

namespace Ludra {

class GachaApi {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;
  static engine::Steps RequestGachaListEnumerator(Callback<ResponseGachaList> callback);
  static engine::Steps RequestGachaList(Callback<ResponseGachaList> callback);
  // Sets the gacha screen's IsMoveToGachaPerformance before the callback runs.
  static engine::Steps RequestGachaSummonEnumerator(int32_t gachaId, Callback<ResponseGachaSummon> callback);
  static engine::Steps RequestTutorialGachaList(Callback<ResponseTutorialGachaList> callback);
  static engine::Steps RequestTutorialTryRetryGacha(Callback<ResponseTutorialTryRetryGacha> callback);
  static engine::Steps RequestTutorialRetryGachaConfirm(Callback<ResponseTutorialConfirmRetryGacha> callback);
  // The tutorial's list while the tutorial runs, else the gacha list; the callback receives the
  // chosen list's response.
  static engine::Steps RequestGachaListOrTotiral(Callback<ResponseGachaList> gachaCallback,
                                                 Callback<ResponseTutorialGachaList> tutorialCallback);
};

}  // namespace Ludra
