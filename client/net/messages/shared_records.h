#pragma once
// The records that many responses share (declared in shared.records) and the services they call.
#include "client/net/messages/shared.records.h"
