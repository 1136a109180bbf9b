/*
 * Holds one provider for the process and asks it for the root on each call, so no root pointer is
 * kept here that could outlive its run.
 */
#include "client/ui/framework/ui_root_access.h"

#include <utility>

namespace Ludra::UIRootAccess {

namespace {
// Built on first use, so Install does not depend on the order of static initialisation.
Provider& Installed() {
  static Provider provider;
  return provider;
}
}  // namespace

void Install(Provider provider) { Installed() = std::move(provider); }

IUIRoot* Root() {
  const Provider& p = Installed();
  return p ? p() : nullptr;
}

engine::Camera* UICamera() {
  IUIRoot* root = Root();
  return root ? root->UICamera() : nullptr;
}

void SetActiveModal(bool isActive) {
  if (IUIRoot* root = Root()) root->SetActiveModal(isActive);
}

}  // namespace Ludra::UIRootAccess
