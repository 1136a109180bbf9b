#pragma once
// The round trip of one end point through the loopback server (see endpoint_group_test.cpp.in).
#include <boost/json.hpp>

#include <string>
#include <vector>

#include "client/protocol/clients/testing/client_test_support.h"
#include "client/net/messages/record_samples.h"

namespace Ludra::testing_support {

template <class T>
std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  T value{};
  engine::ForEachField(value, [&](const char* name, auto&) { names.emplace_back(name); });
  return names;
}

inline std::vector<std::string> KeysOf(const std::string& json) {
  std::vector<std::string> keys;
  boost::json::value parsed = boost::json::parse(json);
  const boost::json::object& object = parsed.as_object();
  for (const auto& kv : object) keys.emplace_back(kv.key());
  return keys;
}

class ProtocolEndpointTable : public ClientScenario {
 protected:
  // The request (every field set) reaches the server with every key of its type in order, and
  // a sample answer decodes into a response equal to what was sent.
  template <class TReq, class TRes>
  void RoundTrip(const char* path, bool noResend, int64_t seed) {
    SCOPED_TRACE(path);
    TReq request = ServerRecords::Sample<TReq>(seed);
    EXPECT_EQ(request.EndPoint(), path);
    EXPECT_EQ(!request.NetworkErrorRetryEnebled(), noResend);
    TRes sent = ServerRecords::Sample<TRes>(seed + 500);
    Answer(path, engine::json::ToJson(sent));
    std::optional<TRes> received;
    ApiManager::Instance()->Send(RequestDataFactory::Create<TReq, TRes>(
        request, [&](const TRes& r) { received = r; }, nullptr, true, nullptr));
    ASSERT_TRUE(RunUntil([&] { return received.has_value() && !ApiManager::Instance()->IsConnecting(); }));
    EXPECT_EQ(KeysOf(LastBody(path)), FieldNames<TReq>()) << "every key, in order";
    EXPECT_EQ(LastBody(path), engine::json::ToJson(request));
    EXPECT_EQ(engine::json::ToJson(*received), engine::json::ToJson(sent));
    ++count;
  }
  int count = 0;
};

}  // namespace Ludra::testing_support
