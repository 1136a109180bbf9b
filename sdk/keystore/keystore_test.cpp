/*
 * Exercises both stores through their public calls: sealing and refusal in memory, then key files
 * on disk with their mode, their reuse by a second store object and their replacement when cut
 * short. The disk tests work in a temporary folder that is emptied before use and removed at the
 * end.
 */
#include "sdk/keystore/keystore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace sdk::keystore {
namespace {

// The process id keeps test processes running at the same time apart.
std::string TempFolder() {
  auto p = std::filesystem::temp_directory_path() / ("ludra_keystore_" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

TEST(KeyStoreTest, SealedTextOpensOnlyUnchangedAndUnderItsKey) {
  MemoryKeyStore store;
  auto sealed = store.Encrypt("default", "secret-token");
  ASSERT_TRUE(sealed.ok());
  EXPECT_EQ(sealed.value.find("secret-token"), std::string::npos);
  EXPECT_NE(store.Encrypt("default", "secret-token").value, sealed.value);  // fresh nonce each time
  EXPECT_EQ(store.Decrypt("default", sealed.value).value, "secret-token");
  EXPECT_TRUE(store.Decrypt("default", store.Encrypt("default", "").value).ok());

  std::string altered = sealed.value;
  // Character 20 begins the group for bytes 15 to 17, inside the tag (bytes 12 to 27). The
  // replacement is still a Base64 character, so decoding succeeds and the tag check refuses.
  altered[20] = altered[20] == 'A' ? 'B' : 'A';
  EXPECT_EQ(store.Decrypt("default", altered).errorCode, KeyStoreError::Refused);
  EXPECT_EQ(store.Decrypt("default", "not base64!").errorCode, KeyStoreError::BadCipherText);
  // Valid Base64, but only 3 bytes where nonce and tag need 28.
  EXPECT_EQ(store.Decrypt("default", "QUJD").errorCode, KeyStoreError::BadCipherText);
  EXPECT_EQ(store.Decrypt("other", sealed.value).errorCode, KeyStoreError::Refused);
  MemoryKeyStore another;
  // Gives this store its own key for the alias, so the refusal below comes from the tag and not
  // from an unknown alias.
  another.Encrypt("default", "x");
  EXPECT_EQ(another.Decrypt("default", sealed.value).errorCode, KeyStoreError::Refused);
}

TEST(KeyStoreTest, DeviceKeyIsMadeOnceOwnerOnlyAndSurvivesANewStore) {
  std::string folder = TempFolder();
  std::string sealed;
  {
    DeviceKeyStore store(folder);
    auto r = store.Encrypt("default", "abc");
    ASSERT_TRUE(r.ok());
    sealed = r.value;
  }
  DeviceKeyStore again(folder);
  EXPECT_EQ(again.Decrypt("default", sealed).value, "abc");
  struct stat st {};
  ASSERT_EQ(::stat(again.KeyFilePath("default").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  // The slash fails the alias check before the disk is touched.
  EXPECT_EQ(again.Encrypt("../escape", "x").errorCode, KeyStoreError::KeyUnavailable);
  std::filesystem::remove_all(folder);
}

TEST(KeyStoreTest, AKeyFileCutShortIsKeptAsideAndMadeAnew) {
  for (size_t kept : {size_t{0}, size_t{16}}) {
    SCOPED_TRACE("key file cut to " + std::to_string(kept) + " bytes");
    std::string folder = TempFolder();
    std::string path, sealed;
    {
      DeviceKeyStore store(folder);
      path = store.KeyFilePath("default");
      sealed = store.Encrypt("default", "old").value;
    }
    std::filesystem::resize_file(path, kept);
    DeviceKeyStore store(folder);
    // What the lost key sealed stays closed; everything sealed from now on opens again.
    EXPECT_EQ(store.Decrypt("default", sealed).errorCode, KeyStoreError::Refused);
    auto r = store.Encrypt("default", "new");
    ASSERT_TRUE(r.ok());
    // A separate store object has to read the new key from disk.
    EXPECT_EQ(DeviceKeyStore(folder).Decrypt("default", r.value).value, "new");
    EXPECT_EQ(std::filesystem::file_size(path), 32u);
    EXPECT_EQ(std::filesystem::file_size(path + ".broken"), kept);
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
}  // namespace sdk::keystore
