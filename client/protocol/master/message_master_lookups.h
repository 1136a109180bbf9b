#pragma once
// Points the messages' master lookups (MessageMasterServices) at the master-data repositories.
// The protocol library itself does not read master data; whoever owns both calls Install once.
namespace Ludra {

struct MessageMasterLookups {
  static void Install();
};

}  // namespace Ludra
