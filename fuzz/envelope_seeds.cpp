// Writes the deciphered envelopes that the loopback server answers (the server check, a login,
// the terms agreement, answers carrying update records, error results) into a folder, one file
// each: the seed corpus of the envelope fuzz target, taken from real answers at build time.
//
//   ludra-fuzz-seeds <folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "client/net/api/api_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "client/protocol/messages/account_messages.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace {

using namespace Ludra;

// A request that keeps the deciphered text of its answer.
template <class TReq, class TRes>
class Capturing : public RequestData<TReq, TRes> {
 public:
  // All three callbacks set the same flag, so a waiting loop ends whichever of them the base class
  // calls. Only the pointers are kept here; the string and the flag belong to the caller.
  Capturing(TReq request, std::string* into, bool* done)
      : RequestData<TReq, TRes>(
            std::move(request), [done](const TRes&) { *done = true; }, [done](int32_t) { *done = true; }, false,
            [done] { *done = true; }),
        into_(into) {}
  // Copies the text before the base class parses it, so the seed holds the answer as received even
  // when parsing ends in an error result. The view has to be copied because it does not own its
  // characters.
  void ParseResponse(std::string_view json, std::optional<ApiInfo>& info, std::optional<ApiSetInfo>& setInfo) override {
    into_->assign(json);
    RequestData<TReq, TRes>::ParseResponse(json, info, setInfo);
  }

 private:
  std::string* into_;
};

// The end point has to stay equal to the path main passes to server.Script, or the scripted
// answers would not meet this request.
struct RequestSeedEcho : RequestBase {
  int32_t Value = 1;
  std::string EndPoint() const override { return "/test/echo"; }
  ENGINE_RECORD(RequestSeedEcho, Value)
};
struct ResponseSeedEcho : ResponseMessageBase, IServerRecord {
  ENGINE_RECORD(ResponseSeedEcho)
  bool IsAssigned() const override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ludra-fuzz-seeds <folder>\n";
    return 2;
  }
  namespace fs = std::filesystem;
  // An ofstream does not create missing folders, so the target folder is made before anything is
  // written.
  fs::create_directories(argv[1]);
  testserver::LoopbackServer server;
  server.Start();
  HttpClient::SetExtraCaFile(server.CaFile());
  int written = 0;
  {
    // This scope ends the world before server.Stop(), so the client side is gone while the server
    // still runs.
    engine::TestWorld world;
    ApiSessionData* session = ApiServices::DefaultSession();
    session->serverData.ApiDefaultServerUrl = server.BaseUrl();
    ApiManager* api = ApiManager::Instance();
    // Takes a factory instead of a finished request because the request needs the addresses of
    // this call's own text and done. No answer is reported on stderr and not counted, and the next
    // exchange still runs.
    auto exchange = [&](const std::string& name, auto request) {
      std::string text;
      bool done = false;
      api->Send(request(&text, &done));
      // An error result opens its dialog and waits there; the deciphered text is all that is kept.
      if (!testserver::TickUntil(world, [&] { return (done && !api->IsConnecting()) || !text.empty(); }) ||
          text.empty()) {
        std::cerr << "ludra-fuzz-seeds: no answer for " << name << "\n";
        return;
      }
      std::ofstream(fs::path(argv[1]) / (name + ".json"), std::ios::binary) << text;
      ++written;
    };
    server.SetManageCheckHost("api-2");
    exchange("manage_check", [](std::string* t, bool* d) {
      return std::make_shared<Capturing<RequestManageCheck, ResponseManageCheck>>(RequestManageCheck{}, t, d);
    });
    RequestManageLogin login;
    login.ClientId = "client-seed";
    exchange("manage_login", [&](std::string* t, bool* d) {
      return std::make_shared<Capturing<RequestManageLogin, ResponseManageLogin>>(login, t, d);
    });
    // Copied from the server itself: Capturing's success callback ignores the login response and
    // only sets a flag. This comes after the login exchange and before agree_terms, the first
    // request sent with these values set here.
    session->playerToken = server.PlayerToken();
    session->personalKey = server.PersonalKey();
    session->parameterSalt = server.ParameterSalt();
    session->playerCode = server.PlayerCode();
    RequestHomeAgreeterms agree;
    agree.TermsTypeList = std::vector<int32_t>{1, 2};
    exchange("agree_terms", [&](std::string* t, bool* d) {
      return std::make_shared<Capturing<RequestHomeAgreeterms, ResponseHomeAgreeterms>>(agree, t, d);
    });
    // Each row is the file name, the Info text and the SetInfo text; the two error rows leave the
    // last one blank.
    const char* scripts[][3] = {
        {"set_info", R"({"Status":0,"Code":0,"Mutter":"hi"})", R"({"StoneInfo":{"Paid":3,"Free":7},"PartyList":[{"PartyNo":1}]})"},
        {"error_dialog", R"({"Status":2,"Code":1005,"Dialog":{"Title":"t","Type":1,"Message":"m \"q\"","CodeShowFlg":1}})", ""},
        {"maintenance", R"({"Status":8,"Code":3,"Url":"https://example.invalid/x"})", ""},
    };
    for (auto& s : scripts) {
      // The answer is scripted anew before each send, since all rows share one path and differ
      // only in what the server is told to reply.
      testserver::ScriptedResponse r;
      r.info = s[1];
      r.setInfo = s[2];
      server.Script("/test/echo", r);
      exchange(s[0], [](std::string* t, bool* d) {
        return std::make_shared<Capturing<RequestSeedEcho, ResponseSeedEcho>>(RequestSeedEcho{}, t, d);
      });
    }
  }
  server.Stop();
  HttpClient::SetExtraCaFile("");
  std::cout << "ludra-fuzz-seeds: " << written << " envelopes in " << argv[1] << "\n";
  // One written file is enough for exit code 0, so a single missing answer shows only on stderr
  // and in the printed count.
  return written > 0 ? 0 : 1;
}
