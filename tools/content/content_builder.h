#pragma once
// Builds what the loopback server serves from a content folder: the master file named by its
// tag, the bundles and raw files under their download names, the server file list named by its
// tag, and the login values (the two tags, the tutorial step, the player) in login.json.
//
// The folder holds content.json:
//   {"resourceVersion": "1",
//    "login": {"TutorialStep": 790, "PlayerInfo": {...}},
//    "resources": [{"key": "ui/home", "bundle": "bundles/home", "downloadType": 1},
//                  {"key": "text/cuesheet", "zip": "text/cuesheet.csv", "downloadType": 0},
//                  {"key": "sound/bgm/bgm_home.acb", "file": "sound/bgm_home.acb", "downloadType": 1}]}
// (a bundle folder packed as ludra-bundle packs it, a raw file as it is, a byte asset zipped
// under the archive password, or an asset generated from text: generated_assets.h; a resource
// may name a list of "keys" served alike instead of one "key") and master/ with one table per .csv or .json file. Paths in
// content.json stay inside the folder.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::content {

struct BuiltResource {
  std::string key, hash, servedPath;  // servedPath: below the root
  int64_t size = 0;
  int32_t downloadType = 0;
};

struct BuiltContent {
  std::string masterTag, resourceTag, resourceVersion;
  std::vector<BuiltResource> resources;
};

// Raises std::runtime_error naming what is wrong (a missing or unsafe path, a bad table, ...).
// The bundles and the lists are enciphered with the client's key settings. Master cells written
// relative to the build time (`ResolveBuildTimes`) are read against `now` (Unix seconds; none:
// the time of the build).
BuiltContent BuildContent(const std::string& folder, const std::string& root, std::optional<int64_t> now = std::nullopt);

// Cells "now", "now+N" and "now-N" (N whole seconds) become the Unix time `now` plus or minus N,
// so that event dates follow the build and the demo events are open while the server runs.
// Every other cell stays as written.
void ResolveBuildTimes(std::vector<mdbuild::MasterTable>& tables, int64_t now);

// The named players of content.json's "players" as players.json holds them: a player with
// "base": NAME starts as the player NAME (whose own keys it replaces, and whose "PlayerInfo" fields
// it replaces one by one), so that players sharing a collection hold it once. A base that is no
// player of the section, or that has a base itself, raises std::runtime_error.
boost::json::object ResolvePlayerBases(const boost::json::object& players);

// Writes the tables' rows in plain JSON under root/tables/ (one array of objects per table,
// every value as text), so the loopback server answers by the rules the client reads from its
// master file.
void WriteServerTables(const std::vector<mdbuild::MasterTable>& tables, const std::string& root);
// The purchase store's catalogue (root/store/catalogue.json): each store product of
// `master_shop_google_play` with the price of its shop package, in the currency content.json's
// shop names ("currency"; "JPY" without one). A product whose package has no row is left out.
void WriteStoreCatalogue(const std::vector<mdbuild::MasterTable>& tables, const boost::json::object& contentDoc,
                         const std::string& root);

}  // namespace Ludra::content
