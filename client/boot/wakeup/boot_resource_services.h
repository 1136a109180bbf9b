#pragma once
// The resource services the wake-up needs, wired to the session: the resource manager with the
// game's logic, the resource server's address and the client resource tag from the login, the
// master-data server's address, and the cue-sheet table loaded through the resource manager.
namespace Ludra {

// What the cache clear of the title's support menu empties beside the downloaded files: the
// saved resource and master tags, and the master database with its file; and the clear of the
// local save. Part of the services.
void InstallCacheClearActions();

// Call once the scene is loaded (the resource manager is a scene-wide singleton behaviour).
void InstallBootResourceServices();

}  // namespace Ludra
