// The API session of the battle tests, pointed at the loopback server.
#include <string>

#include "client/net/api/api_manager.h"

namespace Ludra {

void UseTestSession(const std::string& baseUrl) {
  auto* session = ApiServices::DefaultSession();
  session->playerToken = "tok";
  session->personalKey = "PersonalKey-0002";
  session->parameterSalt = "salt";
  session->playerCode = "1";
  session->serverData.ApiDefaultServerUrl = baseUrl;
}

}  // namespace Ludra
