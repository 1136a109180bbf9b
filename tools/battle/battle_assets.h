#pragma once
// `ludra-battle --assets DIR`: the battle's assets as a player's device holds them after a
// download. DIR/assets.json names one bundle folder per asset key:
//   {"bundles": [{"key": "3d/unit/prefab/un_10010101", "folder": "un_10010101"}, ...],
//    "files": [{"key": "sound/se/ingame/se_ing.acb", "file": "sound/se_ing.acb"}, ...]}
// Each folder is packed as the bundle tool packs it, enciphered with the client's bundle key and
// written where the local file list keeps that key; the key is entered in the server file list
// and in the local file list with the file's hash, so the resource manager finds it on the
// "server" and already downloaded, and every load takes the game's own path. Each file (sound
// banks, the cue-sheet table) is entered as it is, as the content server offers its plain files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ludra {
class LudraResourceManagerLogic;
}

namespace Ludra::battle_tool {

// The keys entered, in the file's order. Raises std::runtime_error naming what is wrong (no
// assets.json, a folder or file outside DIR, a key given twice, a folder that cannot be packed, a
// file that cannot be read).
std::vector<std::string> InstallBattleAssets(const std::string& dir);

// The game's sound layer as the app runs it headless: the sound manager, its cue-sheet table
// (the downloaded "text/cuesheet", when one is entered) and downloaded banks read from where the
// local file list keeps them. Without entered assets no cue has a sheet and nothing plays.
void InstallBattleSound();

// The pieces of an install, for tools that enter their files otherwise (ludra-cutscene answers
// keys as they are asked for).
// The server file list's one version row, entered once before any file.
void PrepareServerFileList();
// `stored` (bundle bytes as the bundle tool writes them, enciphered with the client's bundle key)
// written where the local file list keeps `key`, offered by the server file list and held by the
// local one with the file's hash. Raises std::runtime_error when the file or the list refuses.
void EnterAsDownloaded(const std::string& key, const std::vector<uint8_t>& stored);

// Starts the resource manager on `logic` with both file lists ready.
void StartResourceManager(std::shared_ptr<LudraResourceManagerLogic> logic);

}  // namespace Ludra::battle_tool
