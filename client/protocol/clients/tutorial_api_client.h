#pragma once
// Tutorial progress end points. Callbacks hear only of success; every sequence ends.
#include <cstdint>
#include <functional>

#include "client/net/messages/tutorial.records.h"
#include "engine/steps.h"

namespace Ludra {

class TutorialApiClient {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;
  // The one step whose update carries the device's push token.
  static constexpr int32_t kPushTokenStep = 1000;

  static engine::Steps RequestTutorialSkipEnumerator(Callback<ResponseTutorialSkip> callback);
  static engine::Steps RequestTutorialUpdateStepEnumerator(int32_t tutorialStep, Callback<ResponseTutorialUpdateStep> callback);
  static engine::Steps RequestTutorialGetChoiceEnumerator(int32_t tutorialStep, Callback<ResponseTutorialGetChoice> callback);
  static engine::Steps RequestTutorialSetChoiceEnumerator(int32_t tutorialStep, int32_t choiceId,
                                                          Callback<ResponseTutorialSetChoice> callback);
  static engine::Steps RequestTutorialSetNumberEnumerator(int32_t tutorialNumber, Callback<ResponseTutorialSetNumber> callback);
  static engine::Steps RequestTutorialSummonEnumerator(Callback<ResponseTutorialSummon> callback);
};

}  // namespace Ludra
