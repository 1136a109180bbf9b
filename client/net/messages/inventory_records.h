#pragma once
// The player data records of the update block (declared in inventory.records).
#include "client/net/messages/inventory.records.h"
