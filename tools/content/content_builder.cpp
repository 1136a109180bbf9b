#include "client/core/util/input_file.h"
#include "tools/content/content_builder.h"

#include <boost/json.hpp>

#include <algorithm>
#include <ctime>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "client/core/log/hash_digest_utility.h"
#include "client/data/crypt/crypt_database_base.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/files/zip_utility.h"
#include "client/resources/manager/asset_bundle.h"
#include "tools/content/generated_assets.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::content {
namespace {

namespace fs = std::filesystem;
namespace json = boost::json;
using Zel::Common::Algorism;
using Zel::Common::HashDigestUtility;

// The server file list, written with the client's own table code so that the client reads it
// as it reads every list it downloads.
class ServerFileListWriter : public CryptDatabaseBase<ServerFileListWriter> {
 public:
  static inline std::string path;
  std::string ExtensionDbFilePath() override { return path; }
};

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::string why;
  auto read = Zel::Common::ReadInputFile(p.string(), &why);
  if (!read) throw std::runtime_error(p.string() + ": " + why);
  return {read->begin(), read->end()};
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& data) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!out.flush()) throw std::runtime_error(p.string() + ": cannot be written");
}

// A byte asset: a zip archive whose one entry is the file, under the archive password.
std::vector<uint8_t> ZipBytes(const fs::path& file, const fs::path& root) {
  if (!fs::is_regular_file(file)) throw std::runtime_error(file.string() + ": no such file");
  fs::create_directories(root);
  const fs::path temp = root / "zip.building";
  fs::remove(temp);
  auto status = Zel::ResourceControl::ZipUtility::Zip(temp.string(), {file.string()}, LudraResourceSettings::ArchivePassword());
  if (status != Zel::ResourceControl::ZipStatus::Success) throw std::runtime_error(file.string() + ": cannot be zipped");
  auto data = ReadBytes(temp);
  fs::remove(temp);
  return data;
}

// A path named in content.json: relative and inside the folder.
fs::path Inside(const fs::path& folder, const std::string& rel, const std::string& what) {
  fs::path p = fs::path(rel).lexically_normal();
  if (rel.empty() || p.is_absolute() || p.empty() || *p.begin() == "..")
    throw std::runtime_error(what + " \"" + rel + "\" is not a path inside the content folder");
  return folder / p;
}

std::string Text(const json::object& o, const char* key, const std::string& fallback = "") {
  auto* v = o.if_contains(key);
  if (!v) return fallback;
  if (!v->is_string()) throw std::runtime_error(std::string("content.json: \"") + key + "\" must be text");
  return std::string(v->as_string());
}

// The ids of a table's first column (its key), as text.
std::set<std::string> ContentTableIds(const std::vector<mdbuild::MasterTable>& tables, const std::string& name) {
  std::set<std::string> ids;
  for (const auto& t : tables)
    if (t.name == name)
      for (const auto& r : t.rows)
        if (!r.empty()) ids.insert(r[0]);
  return ids;
}

// The gacha's pools may only name items the master holds (equipment 3, units 2): a draw of an
// item without a row would hand out something the client cannot show.
void CheckGachaPools(const json::object& gacha, const std::vector<mdbuild::MasterTable>& tables) {
  const auto equipment = ContentTableIds(tables, "master_equipment"), units = ContentTableIds(tables, "master_unit");
  const auto* series = gacha.if_contains("series");
  if (!series) return;
  if (!series->is_array()) throw std::runtime_error("content.json: \"gacha\".\"series\" must be a list");
  for (const auto& s : series->as_array()) {
    const auto* pool = s.is_object() ? s.as_object().if_contains("Pool") : nullptr;
    if (!pool || !pool->is_array()) continue;
    const auto* seriesId = s.as_object().if_contains("SeriesId");
    const std::string where = "content.json: gacha series " + (seriesId ? json::serialize(*seriesId) : std::string("?"));
    for (const auto& p : pool->as_array()) {
      const auto* o = p.is_object() ? &p.as_object() : nullptr;
      const auto* type = o ? o->if_contains("ItemType") : nullptr;
      const auto* id = o ? o->if_contains("ItemId") : nullptr;
      const auto* weight = o ? o->if_contains("Weight") : nullptr;
      if (!type || !id || !weight || !type->is_int64() || !id->is_int64() || !weight->is_int64() || weight->as_int64() <= 0)
        throw std::runtime_error(where + ": a pool entry needs integer ItemType, ItemId and a Weight above 0");
      const std::string key = std::to_string(id->as_int64());
      const bool known = (type->as_int64() == 3 && equipment.count(key)) || (type->as_int64() == 2 && units.count(key));
      if (!known)
        throw std::runtime_error(where + ": pool item " + std::to_string(type->as_int64()) + "/" + key + " has no master row");
    }
  }
}

}  // namespace

void WriteServerTables(const std::vector<mdbuild::MasterTable>& tables, const std::string& rootFolder) {
  const fs::path root(rootFolder);
  fs::create_directories(root / "tables");
  for (const auto& t : tables) {
    json::array rows;
    for (const auto& r : t.rows) {
      json::object row;
      for (size_t i = 0; i < t.columns.size() && i < r.size(); ++i) row[t.columns[i]] = r[i];
      rows.push_back(std::move(row));
    }
    std::string tableText = json::serialize(rows);
    WriteBytes(root / "tables" / (t.name + ".json"), std::vector<uint8_t>(tableText.begin(), tableText.end()));
  }
}

void WriteStoreCatalogue(const std::vector<mdbuild::MasterTable>& tables, const json::object& contentDoc,
                         const std::string& rootFolder) {
  const fs::path root(rootFolder);
  auto column = [](const mdbuild::MasterTable& t, const std::string& name) -> std::optional<size_t> {
    for (size_t i = 0; i < t.columns.size(); ++i)
      if (t.columns[i] == name) return i;
    return std::nullopt;
  };
  std::map<std::string, std::string> prices;  // shop package id -> price
  const mdbuild::MasterTable* store = nullptr;
  for (const auto& t : tables) {
    if (t.name == "master_shop_package") {
      const auto id = column(t, "shop_package_id"), price = column(t, "price");
      if (id && price)
        for (const auto& r : t.rows)
          if (*id < r.size() && *price < r.size()) prices[r[*id]] = r[*price];
    } else if (t.name == "master_shop_google_play") {
      store = &t;
    }
  }
  std::string currency = "JPY";
  if (const auto* shop = contentDoc.if_contains("shop"); shop && shop->is_object())
    if (const auto* c = shop->as_object().if_contains("currency"); c && c->is_string()) currency = std::string(c->as_string());
  json::array products;
  if (store) {
    const auto product = column(*store, "product_id"), package = column(*store, "shop_package_id");
    if (product && package)
      for (const auto& r : store->rows) {
        if (*product >= r.size() || *package >= r.size() || r[*product].empty()) continue;
        auto price = prices.find(r[*package]);
        if (price == prices.end()) continue;
        products.push_back(json::object{{"productId", r[*product]}, {"price", price->second}});
      }
  }
  fs::create_directories(root / "store");
  std::string text = json::serialize(json::object{{"currency", currency}, {"products", std::move(products)}});
  WriteBytes(root / "store" / "catalogue.json", std::vector<uint8_t>(text.begin(), text.end()));
}

namespace {
// One object of content.json as a file of the root (an empty object without it).
void WriteContentSection(const json::object& contentDoc, const char* key, const fs::path& file) {
  json::object section;
  if (auto* v = contentDoc.if_contains(key); v && v->is_object()) section = v->as_object();
  std::string text = json::serialize(section);
  WriteBytes(file, std::vector<uint8_t>(text.begin(), text.end()));
}
}  // namespace

json::object ResolvePlayerBases(const json::object& players) {
  json::object out;
  for (const auto& [name, value] : players) {
    const auto* base = value.is_object() ? value.as_object().if_contains("base") : nullptr;
    if (!base) {
      out[name] = value;
      continue;
    }
    const std::string who = "content player \"" + std::string(name) + "\"";
    if (!base->is_string()) throw std::runtime_error(who + ": its \"base\" is not a player's name");
    const auto* from = players.if_contains(base->as_string());
    if (!from || !from->is_object())
      throw std::runtime_error(who + ": no player \"" + std::string(base->as_string()) + "\" to start from");
    if (from->as_object().contains("base"))
      throw std::runtime_error(who + ": its base \"" + std::string(base->as_string()) + "\" has a base of its own");
    json::object player = from->as_object();
    for (const auto& [key, v] : value.as_object()) {
      if (key == "base") continue;
      if (key == "PlayerInfo" && v.is_object() && player.contains("PlayerInfo") && player.at("PlayerInfo").is_object()) {
        for (const auto& [field, fieldValue] : v.as_object()) player["PlayerInfo"].as_object()[field] = fieldValue;
        continue;
      }
      player[key] = v;
    }
    out[name] = std::move(player);
  }
  return out;
}

void ResolveBuildTimes(std::vector<mdbuild::MasterTable>& tables, int64_t now) {
  for (auto& table : tables)
    for (auto& row : table.rows)
      for (auto& cell : row) {
        if (cell.rfind("now", 0) != 0) continue;
        if (cell.size() == 3) {
          cell = std::to_string(now);
          continue;
        }
        const char sign = cell[3];
        const std::string digits = cell.substr(4);
        if ((sign != '+' && sign != '-') || digits.empty() || digits.size() > 12 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
          continue;
        const int64_t offset = std::stoll(digits);
        cell = std::to_string(sign == '+' ? now + offset : now - offset);
      }
}

BuiltContent BuildContent(const std::string& folderText, const std::string& rootText, std::optional<int64_t> now) {
  const fs::path folder(folderText), root(rootText);
  json::value doc;
  {
    auto bytes = ReadBytes(folder / "content.json");
    std::error_code ec;
    doc = json::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ec);
    if (ec || !doc.is_object()) throw std::runtime_error("content.json is not a JSON object");
  }
  const json::object& contentDoc = doc.as_object();
  BuiltContent built;
  built.resourceVersion = Text(contentDoc, "resourceVersion", "1");
  if (built.resourceVersion.find('/') != std::string::npos || built.resourceVersion == "..")
    throw std::runtime_error("content.json: the resource version must be one path part");

  // The master file, named by its tag.
  std::vector<mdbuild::MasterTable> tables;
  if (fs::is_directory(folder / "master")) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder / "master"))
      if (e.is_regular_file() && (e.path().extension() == ".csv" || e.path().extension() == ".json")) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) tables.push_back(mdbuild::ReadTable(f.string()));
  }
  ResolveBuildTimes(tables, now ? *now : static_cast<int64_t>(std::time(nullptr)));
  fs::create_directories(root / "master");
  const fs::path masterTemp = root / "master" / "md.building";
  mdbuild::WriteMasterFile(tables, masterTemp.string(), CryptDatabaseSettings::CipherKey());
  built.masterTag = HashDigestUtility::FileHash(Algorism::SHA1, masterTemp.string());
  fs::rename(masterTemp, root / "master" / built.masterTag);
  WriteServerTables(tables, root.string());

  // The game's web pages as they are: the static ones (help, terms) served under /web/, the
  // server's own (the information list) under /webview/.
  for (const char* pages : {"web", "webview"}) {
    if (!fs::is_directory(folder / pages)) continue;
    fs::remove_all(root / pages);
    fs::copy(folder / pages, root / pages, fs::copy_options::recursive);
  }

  // Bundles and raw files under their download names.
  const fs::path served = root / "resource" / built.resourceVersion / LudraResourceManagerLogic::PlatformDirectoryName;
  if (auto* list = contentDoc.if_contains("resources")) {
    if (!list->is_array()) throw std::runtime_error("content.json: \"resources\" must be a list");
    std::set<std::string> servedKeys;
    for (const auto& item : list->as_array()) {
      if (!item.is_object()) throw std::runtime_error("content.json: a resource must be an object");
      const json::object& r = item.as_object();
      // One resource names its key, or a list of keys served alike (each generated asset is
      // named after its own key).
      std::vector<std::string> keys;
      if (auto* many = r.if_contains("keys")) {
        if (!many->is_array() || many->as_array().empty())
          throw std::runtime_error("content.json: \"keys\" must be a list of keys");
        for (const auto& k : many->as_array()) {
          if (!k.is_string() || k.as_string().empty()) throw std::runtime_error("content.json: \"keys\" must be a list of keys");
          keys.emplace_back(k.as_string());
        }
        if (r.contains("key")) throw std::runtime_error("content.json: a resource names both \"key\" and \"keys\"");
      } else {
        keys.push_back(Text(r, "key"));
        if (keys[0].empty()) throw std::runtime_error("content.json: a resource has no key");
      }
      int32_t downloadType = 0;
      if (auto* t = r.if_contains("downloadType"); t && t->is_int64()) downloadType = static_cast<int32_t>(t->as_int64());
      for (const std::string& key : keys) {
        if (!servedKeys.insert(key).second) throw std::runtime_error("content.json: resource " + key + " is named twice");
        BuiltResource res;
        res.key = key;
        res.downloadType = downloadType;
        std::vector<uint8_t> data;
        if (IsGeneratedResource(r))
          data = GeneratedBundle(key, r).Build(LudraResourceSettings::BundleKey());
        else if (std::string b = Text(r, "bundle"); !b.empty())
          data = Zel::ResourceControl::BundleBuilder::FromFolder(Inside(folder, b, "bundle").string())
                     .Build(LudraResourceSettings::BundleKey());
        else if (std::string f = Text(r, "file"); !f.empty())
          data = ReadBytes(Inside(folder, f, "file"));
        else if (std::string z = Text(r, "zip"); !z.empty())
          data = ZipBytes(Inside(folder, z, "zip"), root);
        else
          throw std::runtime_error("content.json: resource " + res.key + " names no bundle, file, zip, picture or template");
        res.servedPath = (fs::path("resource") / built.resourceVersion / LudraResourceManagerLogic::PlatformDirectoryName /
                          LudraResourceManagerLogic::GetResourceUrlFileName(res.key))
                             .string();
        WriteBytes(root / res.servedPath, data);
        res.hash = HashDigestUtility::CalcStrHash(HashDigestUtility::GetAlgorism(Algorism::SHA1).get(),
                                                  std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        res.size = static_cast<int64_t>(data.size());
        built.resources.push_back(res);
      }
    }
  }
  fs::create_directories(served);

  // The server file list, named by its tag.
  const fs::path dbFolder = root / "resource" / "db" / LudraResourceManagerLogic::PlatformDirectoryName;
  fs::create_directories(dbFolder);
  const fs::path listTemp = dbFolder / "sfd.building";
  fs::remove(listTemp);
  ServerFileListWriter::path = listTemp.string();
  ServerFileListWriter::RemoveInstance();
  {
    auto* db = ServerFileListWriter::Instance();
    db->CreateTable<LudraServerVersionData>();
    db->Insert(LudraServerVersionData{built.resourceVersion});
    db->CreateTable<LudraServerAssetData>();
    for (const auto& r : built.resources) {
      LudraServerAssetData row;
      row.key = r.key;
      row.hash = r.hash;
      row.download_type = r.downloadType;
      row.size = static_cast<int32_t>(r.size);
      db->Insert(row);
    }
  }
  ServerFileListWriter::RemoveInstance();
  built.resourceTag = HashDigestUtility::FileHash(Algorism::SHA1, listTemp.string());
  fs::rename(listTemp, dbFolder / built.resourceTag);

  // What the login hands out.
  json::object login;
  if (auto* l = contentDoc.if_contains("login"); l && l->is_object()) login = l->as_object();
  login["ClientMasterTag"] = built.masterTag;
  login["ClientResourceTag"] = built.resourceTag;
  std::string text = json::serialize(login);
  WriteBytes(root / "login.json", std::vector<uint8_t>(text.begin(), text.end()));
  // What the server's home answers hand out.
  json::object home;
  if (auto* h = contentDoc.if_contains("home"); h && h->is_object()) home = h->as_object();
  std::string homeText = json::serialize(home);
  WriteBytes(root / "home.json", std::vector<uint8_t>(homeText.begin(), homeText.end()));
  // What no master table holds of the tutorial answers (the summon's fixed result, the retry
  // gacha's draws, the tutorial battle's party).
  WriteContentSection(contentDoc, "tutorial", root / "tutorial.json");
  // What no master table holds of the quest answers (the key release's duration).
  WriteContentSection(contentDoc, "quests", root / "quests.json");
  // What no master table holds of the marathon answers (each episode's points, the ranking bots).
  WriteContentSection(contentDoc, "marathon", root / "marathon.json");
  WriteContentSection(contentDoc, "raid", root / "raid.json");
  // What no master table holds of the party answers (the NG words of party names).
  WriteContentSection(contentDoc, "party", root / "party.json");
  // The grade odds of the unit upgrade answers and their generator's seed.
  WriteContentSection(contentDoc, "unit", root / "unit.json");
  // What no master table holds of the guild answers (NG words, lengths, stamps, bot guilds).
  WriteContentSection(contentDoc, "guild", root / "guild.json");
  // The banned words of player names and comments.
  WriteContentSection(contentDoc, "profile", root / "profile.json");
  // The named players a run may start its new accounts as (`ludra-testserver --player`).
  {
    json::object players;
    if (auto* v = contentDoc.if_contains("players"); v && v->is_object()) players = ResolvePlayerBases(v->as_object());
    const std::string text = json::serialize(players);
    WriteBytes(root / "players.json", std::vector<uint8_t>(text.begin(), text.end()));
  }
  // What each shop package hands over when bought (no master table holds it).
  WriteContentSection(contentDoc, "shop", root / "shop.json");
  // The purchase store's prices of its products (`ludra --store-catalogue`).
  WriteStoreCatalogue(tables, contentDoc, root.string());
  // The presents and messages of the present box answers (no master table holds them).
  WriteContentSection(contentDoc, "presents", root / "presents.json");
  // The investigations' offers, daily exchanges, automatic exchange times and stone offers.
  WriteContentSection(contentDoc, "investigations", root / "investigation.json");
  // The login bonuses' comeback rule (the absence that starts one and its id).
  WriteContentSection(contentDoc, "loginBonus", root / "login_bonus.json");
  // What no master table holds of the gacha answers (buttons, pools and their weights, guarantees).
  json::object gacha;
  if (auto* g = contentDoc.if_contains("gacha"); g && g->is_object()) gacha = g->as_object();
  CheckGachaPools(gacha, tables);
  std::string gachaText = json::serialize(gacha);
  WriteBytes(root / "gacha.json", std::vector<uint8_t>(gachaText.begin(), gachaText.end()));
  return built;
}

}  // namespace Ludra::content
