#pragma once
// The messages of the session start: the server check, the login (account.records) and the
// agreement to terms (home.records).
#include "client/net/messages/account.records.h"
#include "client/net/messages/home.records.h"
