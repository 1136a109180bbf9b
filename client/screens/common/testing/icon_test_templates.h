#pragma once
#include <string>
#include <type_traits>

#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra::icon_testing {

using engine::testing::MakeButton;
using engine::testing::MakeRect;

// An icon template tree as the assets hold one: inactive, its references wired.
template <class K>
K* MakeIconTemplate(const std::string& name) {
  return MakeItemIconTemplate<K>(name);
}

}  // namespace Ludra::icon_testing
