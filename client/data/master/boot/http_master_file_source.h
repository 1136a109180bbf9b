#pragma once
// The master file downloaded over HTTPS through the client's request queue (certificate checks
// and time-outs as every request) and written to the path the start-up level checks; and the
// hooks that read the announced tag and the master-data server from the session data.
#include <string>

#include "client/data/master/boot/wake_up_process_master_data_check.h"

namespace Ludra {

class HttpMasterFileSource : public IMasterFileSource {
 public:
  engine::Steps Download(std::string url, std::string destPath, std::function<void(std::string error)> done) override;
};

// The master database reads the client master tag and the master-data server URL of the
// transport's session (ApiServices::Session()).
void InstallSessionMasterDataHooks();

}  // namespace Ludra
