/*
 * Drives sign-in, sign-out and ID tokens through the static calls: a request is made, one world
 * tick delivers its answer, and the token then issued is verified, altered and looked for in the
 * record.
 */
#include <gtest/gtest.h>

#include "engine/test_world.h"
#include "sdk/gameservices/game_services.h"

using sdk::gameservices::GameServices;

TEST(SdkGameServices, SignInFollowsThePlatformUserAndTokensVerify) {
  engine::TestWorld w;
  std::optional<bool> result;
  GameServices::SignIn([&](bool ok) { result = ok; });
  EXPECT_FALSE(result.has_value()) << "answers in the next frame";
  w.Tick();
  // No platform user has been set at this point, so the sign-in fails.
  EXPECT_EQ(result, std::optional<bool>(false));
  EXPECT_TRUE(GameServices::IdToken().empty());

  GameServices::SetPlatformUser("player-7");
  GameServices::SignIn([&](bool ok) { result = ok; });
  w.Tick();
  EXPECT_EQ(result, std::optional<bool>(true));
  EXPECT_EQ(GameServices::AccountId(), "player-7");
  const std::string token = GameServices::IdToken();
  std::string user;
  EXPECT_TRUE(GameServices::VerifyIdToken(token, GameServices::TokenKey(), &user));
  EXPECT_EQ(user, "player-7");
  EXPECT_FALSE(GameServices::VerifyIdToken(token, "other key"));
  // Keeps the genuine signature, dot included, but puts another user id in front, so the signature
  // no longer fits the id.
  EXPECT_FALSE(GameServices::VerifyIdToken("player-8" + token.substr(token.find('.')), GameServices::TokenKey()));
  EXPECT_FALSE(GameServices::VerifyIdToken("garbage", GameServices::TokenKey()));
  for (auto& r : GameServices::Records()) EXPECT_EQ(r.find(token.substr(token.find('.') + 1)), std::string::npos);
  GameServices::SignOut();
  EXPECT_FALSE(GameServices::IsSignedIn());
}
