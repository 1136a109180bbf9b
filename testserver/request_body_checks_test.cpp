// The end-point answers refuse a body whose fields do not read as the request type, before any
// answer of the path runs, and answer the same request with the right types.
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <string>

#include "client/net/api/api_config.h"
#include "testserver/endpoint_answers.h"
#include "testserver/loopback_server.h"
#include "testserver/test_client.h"

namespace Ludra::testserver {
namespace {

TEST(TestServerBodyChecks, AFieldOfTheWrongTypeIsRefusedAsABadRequest) {
  const std::string fixedKey = ApiConfig::kDefaultSecureKeyDefault;
  LoopbackServer server;
  InstallEndpointAnswers(server);
  server.Start();
  ClientSession s;
  {
    TlsTestClient c(server.Port(), server.CaFile());
    auto login = Login(c, fixedKey);
    ASSERT_TRUE(login.has_value());
    s = *login;
  }
  auto call = [&](const std::string& body, const std::string& reqId) {
    TlsTestClient c(server.Port(), server.CaFile());
    auto req = FrameRequest(body, s.personalKey, &s, reqId);
    auto res = c.Exchange("POST", "/quest/scenario", req.headers, req.body);
    EXPECT_TRUE(res && res->status == 200) << body;
    auto env = res ? DecodeEnvelope(res->body, fixedKey, s.personalKey) : std::nullopt;
    EXPECT_TRUE(env.has_value()) << body;
    if (env && !env->OnetimeToken().empty()) s.onetimeToken = env->OnetimeToken();
    return env.value_or(DecodedEnvelope{});
  };
  int n = 0;
  for (const char* episode : {R"("10101")", "true", "1.5", "1e400", "[10101]", "4294967296"}) {
    SCOPED_TRACE(episode);
    const std::string token = s.onetimeToken;
    DecodedEnvelope refused =
        call(std::string(R"({"EpisodeId":)") + episode + R"(,"QuestType":1})", "bad-" + std::to_string(++n));
    EXPECT_EQ(refused.Status(), 1);
    EXPECT_EQ(refused.Code(), 2) << "the code of a request that does not parse";
    EXPECT_TRUE(refused.response.is_object() && refused.response.as_object().empty()) << "no sample data";
    EXPECT_EQ(s.onetimeToken, token) << "a refusal hands out no new token";
    const RecordedRequest last = server.Requests().back();
    EXPECT_EQ(last.refusedCode, 2);
    EXPECT_EQ(last.headerError.rfind("body: ", 0), 0u) << last.headerError;
  }
  // The same request with the right types is answered, and keys in the wrong order are still
  // only noted.
  DecodedEnvelope ok = call(R"({"EpisodeId":10101,"QuestType":1})", "good");
  EXPECT_EQ(ok.Code(), 0);
  EXPECT_FALSE(ok.response.as_object().empty());
  DecodedEnvelope swapped = call(R"({"QuestType":1,"EpisodeId":10101})", "swapped");
  EXPECT_EQ(swapped.Code(), 0);
  EXPECT_EQ(server.Requests().back().bodyError, "key QuestType out of order");
  server.Stop();
}

}  // namespace
}  // namespace Ludra::testserver
