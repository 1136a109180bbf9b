#pragma once
// A client scenario whose player data comes from the loopback server's login, as in the game: the
// master file written from the scenario's own tables, a fresh session, then "/manage/login".
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::testing_support {

class LoginScenario : public ClientScenario {
 protected:
  using ClientScenario::ClientScenario;

  // After `ClientScenario::SetUp`: true once the login has answered.
  bool LogIn(const std::vector<mdbuild::MasterTable>& tables) {
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    ApiServices::SetSession(DataManager::CreateApiSession());
    DataManager::ServerData().ApiDefaultServerUrl = server.BaseUrl();
    bool loggedIn = false;
    const bool ended = Run(ManageApiUtility::RequestManageLogin(
        [&](bool ok, const std::optional<ResponseManageLogin>&, int32_t) { loggedIn = ok; }));
    return ended && loggedIn;
  }
  // The tear-down of a logged-in scenario; `contentRoot` is the server's content folder.
  void TearDownLoggedIn(const std::filesystem::path& contentRoot) {
    DataManager::SetPlayerData(std::nullopt);
    ClientScenario::TearDown();
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    std::filesystem::remove_all(contentRoot);
  }
};

}  // namespace Ludra::testing_support
