#pragma once
// Moving an account between devices: the inherit id and password, and the platform links.
// Every operation waits for its answer and ends on every outcome; callbacks with a failure
// shape (a false flag) hear of failures, the others only of success.
#include <cstdint>
#include <functional>
#include <string>

#include "client/net/messages/account.records.h"
#include "engine/steps.h"

namespace Ludra {

class DataTransferApi {
 public:
  template <class T>
  using Callback = std::function<void(const T&)>;

  static engine::Steps RequestInheritIdpasswordRegistEnumerator(std::string password, std::string confirmPassword,
                                                                Callback<ResponseInheritIdpasswordRegist> callback);
  // Ends without a callback when no inherit id is registered yet (code 2400).
  static engine::Steps RequestInheritIdpasswordCheckEnumerator(Callback<ResponseInheritIdpasswordCheck> callback);
  // true once the moved account's client id and player code are stored; false for a wrong id
  // or password (code 2404) or another failure.
  static engine::Steps RequestInheritIdpasswordExecuteEnumerator(std::string inheritId, std::string password,
                                                                 std::function<void(bool)> callback);
  static engine::Steps RequestInheritLinkConnectEnumerator(std::string linkId, std::function<void(bool)> callback);
  // The check and the restore carry the platform's ID token of the signed-in user `linkId`.
  static engine::Steps RequestInheritLinkCheckEnumerator(std::string playerCode, std::string linkId, std::string idToken,
                                                         Callback<ResponseInheritLinkCheck> callback);
  static engine::Steps RequestInheritLinkDisconnectEnumerator(std::string linkId,
                                                              Callback<ResponseInheritLinkDisconnect> callback);
  static engine::Steps RequestInheritLinkAndroidupgradeEnumerator(std::string googlePlayId, std::function<void(bool)> callback);
  static engine::Steps RequestInheritLinkAndroidrestoreEnumerator(std::string googlePlayId, std::string idToken,
                                                                  Callback<ResponseInheritLinkAndroidrestore> callback);
  static engine::Steps RequestInheritLinkIosupgradeEnumerator(std::string publicKeyUrl, std::string signature, std::string salt,
                                                              std::string timeStamp, std::string gameCenterId,
                                                              std::function<void(bool)> callback);
  static engine::Steps RequestInheritLinkIosrestoreEnumerator(std::string publicKeyUrl, std::string signature, std::string salt,
                                                              std::string timeStamp, std::string gameCenterId,
                                                              Callback<ResponseInheritLinkIosrestore> callback);
};

}  // namespace Ludra
