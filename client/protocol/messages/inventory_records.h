#pragma once
// The player data records of the update block (declared in inventory.records).
#include "client/protocol/messages/inventory.records.h"
