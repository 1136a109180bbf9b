#include "testserver/inherit_password_answers.h"

#include <gtest/gtest.h>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {
namespace {

struct DataTransferServer : ::testing::Test {
  LoopbackServer server;
  void SetUp() override {
    InstallEndpointAnswers(server);
    InstallInheritPasswordAnswers(server);
  }
  ApiAnswer Call(const std::string& path, boost::json::object body, const std::string& player = "100000001") {
    ApiCall call;
    call.path = path;
    call.body = std::move(body);
    call.session = SessionInfo{"token", "key", "salt", player, ""};
    call.server = &server;
    return server.Handler(path)(call);
  }
  static int64_t Code(const ApiAnswer& a) { return a.info.at("Code").to_number<int64_t>(); }
  static std::string Field(const ApiAnswer& a, const char* k) {
    return std::string(a.response.as_object().at(k).as_string());
  }
};

TEST_F(DataTransferServer, PasswordLengthsAndConfirmation) {
  struct Case {
    std::string password, confirm;
    int64_t code;
  } cases[] = {{"abcdefg", "abcdefg", kInheritViolationPasswordLength},
               {"abcdefgh", "abcdefgh", 0},
               {"abcdefghijklmnop", "abcdefghijklmnop", 0},
               {"abcdefghijklmnopq", "abcdefghijklmnopq", kInheritViolationPasswordLength},
               {"abcdefgh", "abcdefgX", kInheritDifferentFromPasswordAndConfirm}};
  for (const auto& c : cases) {
    ApiAnswer a = Call("/inherit/idpassword/regist", {{"Password", c.password}, {"ConfirmPassword", c.confirm}});
    EXPECT_EQ(Code(a), c.code) << c.password;
    if (c.code == 0) {
      EXPECT_EQ(Field(a, "Password"), std::string(c.password.size(), '*')) << "never echoed in the clear";
      EXPECT_EQ(Field(a, "InheritId").size(), 10u);
    }
  }
}

TEST_F(DataTransferServer, IssuedIdMovesTheAccountOnceWithTheRightPassword) {
  EXPECT_EQ(Code(Call("/inherit/idpassword/check", {})), kInheritNoRegist);
  ApiAnswer issued = Call("/inherit/idpassword/regist", {{"Password", "secret-99"}, {"ConfirmPassword", "secret-99"}});
  std::string id = Field(issued, "InheritId");
  EXPECT_EQ(Field(Call("/inherit/idpassword/check", {}), "InheritId"), id);

  EXPECT_EQ(Code(Call("/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "secret-98"}}, "")), kInheritMistake);
  EXPECT_EQ(Code(Call("/inherit/idpassword/execute", {{"InheritId", "0000000000"}, {"Password", "secret-99"}}, "")),
            kInheritMistake);
  ApiAnswer moved = Call("/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "secret-99"}}, "");
  EXPECT_EQ(Code(moved), 0);
  EXPECT_FALSE(Field(moved, "ClientId").empty());
  EXPECT_FALSE(Field(moved, "PlayerCode").empty());
  EXPECT_EQ(Code(Call("/inherit/idpassword/execute", {{"InheritId", id}, {"Password", "secret-99"}}, "")), kInheritMistake)
      << "the id is spent";
}

}  // namespace
}  // namespace Ludra::testserver
