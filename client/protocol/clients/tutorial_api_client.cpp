/*
 * Builds the tutorial requests and hands each to ApiClientPattern::SuccessOnly, whose step
 * sequence the caller then runs. The methods hold no state and aren't coroutines themselves, so a
 * request is filled at the moment of the call. Step, choice and tutorial numbers go out as given,
 * without a range check here.
 */
#include "client/protocol/clients/tutorial_api_client.h"

#include "client/data/user/data_manager.h"
#include "client/protocol/clients/api_client_pattern.h"

namespace Ludra {

// The request has no fields to fill, so an empty one is built from the braces; its type comes from
// the first template argument.
engine::Steps TutorialApiClient::RequestTutorialSkipEnumerator(Callback<ResponseTutorialSkip> callback) {
  return ApiClientPattern::SuccessOnly<RequestTutorialSkip, ResponseTutorialSkip>({}, std::move(callback));
}

// Besides the step number, this request has a push token field that is set on every call, with
// content that depends on the step.
engine::Steps TutorialApiClient::RequestTutorialUpdateStepEnumerator(int32_t tutorialStep,
                                                                     Callback<ResponseTutorialUpdateStep> callback) {
  RequestTutorialUpdateStep request;
  request.TutorialStep = tutorialStep;
  // Step 1000 sends the token DataManager holds at the time of this call, not when the sequence
  // runs, so the token must be stored before. Step 999 or 1001 sends an empty string.
  request.PushDeviceToken = tutorialStep == kPushTokenStep ? DataManager::PushDeviceToken() : std::string();
  return ApiClientPattern::SuccessOnly<RequestTutorialUpdateStep, ResponseTutorialUpdateStep>(std::move(request),
                                                                                              std::move(callback));
}

engine::Steps TutorialApiClient::RequestTutorialGetChoiceEnumerator(int32_t tutorialStep,
                                                                    Callback<ResponseTutorialGetChoice> callback) {
  RequestTutorialGetChoice request;
  request.TutorialStep = tutorialStep;
  return ApiClientPattern::SuccessOnly<RequestTutorialGetChoice, ResponseTutorialGetChoice>(std::move(request),
                                                                                            std::move(callback));
}

// Both parameters are int32_t, so swapped arguments would compile: the step comes first, then the
// choice.
engine::Steps TutorialApiClient::RequestTutorialSetChoiceEnumerator(int32_t tutorialStep, int32_t choiceId,
                                                                    Callback<ResponseTutorialSetChoice> callback) {
  RequestTutorialSetChoice request;
  request.TutorialStep = tutorialStep;
  request.ChoiceId = choiceId;
  return ApiClientPattern::SuccessOnly<RequestTutorialSetChoice, ResponseTutorialSetChoice>(std::move(request),
                                                                                            std::move(callback));
}

engine::Steps TutorialApiClient::RequestTutorialSetNumberEnumerator(int32_t tutorialNumber,
                                                                    Callback<ResponseTutorialSetNumber> callback) {
  RequestTutorialSetNumber request;
  request.TutorialNumber = tutorialNumber;
  return ApiClientPattern::SuccessOnly<RequestTutorialSetNumber, ResponseTutorialSetNumber>(std::move(request),
                                                                                            std::move(callback));
}

engine::Steps TutorialApiClient::RequestTutorialSummonEnumerator(Callback<ResponseTutorialSummon> callback) {
  return ApiClientPattern::SuccessOnly<RequestTutorialSummon, ResponseTutorialSummon>({}, std::move(callback));
}

}  // namespace Ludra
