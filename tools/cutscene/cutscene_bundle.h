#pragma once
// `ludra-cutscene --bundle FILE`: one bundle (as `ludra-bundle` packs a folder) answering every
// asset key whose file name is one of its assets. A key is entered in the server and local file
// lists the first time the resource manager asks for it, with the bundle's bytes as its file, so
// each load takes the game's own path from the "downloaded" file.
#include <set>
#include <string>

namespace Ludra::cutscene_tool {

// Reads FILE, opens it with `key` (the client's bundle key is set to it, so the game opens its
// files with the same key) and starts the resource manager. Raises std::runtime_error when the
// file cannot be read or is not a bundle enciphered with that key. Returns the bundle's assets.
std::set<std::string> InstallCutsceneBundle(const std::string& file, const std::string& key);

}  // namespace Ludra::cutscene_tool
