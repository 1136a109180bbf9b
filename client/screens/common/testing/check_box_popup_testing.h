#pragma once
// For tests: a memory key store for the local save and the check-box popup's own template, as the
// material warnings' tests use them.
#include <memory>

#include "client/screens/common/popups/check_box_popup.h"
#include "sdk/keystore/keystore.h"

namespace Ludra::testing_support {

inline void UseTestCheckBoxPopup() {
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  RegisterCheckBoxPopupTemplate();
}

}  // namespace Ludra::testing_support
