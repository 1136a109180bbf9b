/*
 * Packs game assets into an encrypted zip archive and turns such an archive back into live engine
 * objects. On the writing side, BundleBuilder gathers entries and manifest records, zips them in
 * memory and passes the result to BundleCodec for AES encryption. On the reading side, AssetBundle
 * opens zip bytes that are already decrypted, parses the manifest, and builds objects on demand in
 * Materialise, which the load calls and the template resolver share. Results are cached by record
 * name until Unload, which also ends all further loading. Template documents are the exception:
 * they become factories in an engine-wide registry, so the bundle tracks the keys it registered
 * and withdraws them when it goes.
 */
#include "client/resources/manager/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "client/net/crypto/aes_crypt_utility.h"
#include "client/resources/manager/dicing_texture_container.h"
#include "client/resources/manager/font_asset_container.h"
#include "client/resources/manager/zel_res_object.h"
#include "engine/anim/animation_clip.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/template_document.h"
#include "engine/timeline/timeline_asset.h"

namespace fs = std::filesystem;

namespace Zel::ResourceControl {

namespace {
constexpr const char* kManifestEntry = "manifest.json";

zip_t* Z(void* p) { return static_cast<zip_t*>(p); }

std::string Stem(const std::string& file) { return fs::path(file).stem().string(); }

// Picks the manifest type for a file that bundle.json gives no type. The match ignores case, so
// "Hero.PNG" is a "texture". An unknown extension yields "bytes", which Materialise loads just
// like "text". The container types have no extension of their own and must be named in
// bundle.json.
std::string TypeByExtension(const std::string& file) {
  std::string ext = fs::path(file).extension().string();
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char holds for non-ASCII bytes on many platforms.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".txt" || ext == ".json" || ext == ".csv" || ext == ".xml") return "text";
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return "texture";
  if (ext == ".anim") return "clip";
  if (ext == ".playable") return "playable";
  if (ext == ".bezier") return "bezier_path";
  if (ext == ".template") return "template";
  return "bytes";
}

// An empty file gives an empty vector, while nullopt means the file could not be opened, so
// callers can tell the two apart.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lets a manifest array be shorter than its full length: a missing component takes the default
// instead of reading past the end.
float At(const std::vector<float>& v, size_t i, float def) { return i < v.size() ? v[i] : def; }
}  // namespace

// --- manifest -------------------------------------------------------------------------------

std::optional<BundleManifest> BundleManifest::Parse(const std::string& json, std::string* error) {
  BundleManifest m;
  std::string err;
  if (!engine::json::TryFromJson(json, m, &err)) {
    if (error) *error = err;
    return std::nullopt;
  }
  // Valid JSON of some other kind can still parse into a manifest, so the format field decides.
  // The error pointer may be null on both failure paths.
  if (m.format != "ludra-bundle") {
    if (error) *error = "not a bundle manifest";
    return std::nullopt;
  }
  return m;
}

std::string BundleManifest::ToJson() const { return engine::json::ToJson(*this); }

// Exact names are tried over the whole list before file names, so an asset really named "hero.png"
// wins over one merely packed from that file. The returned pointer aims into assets and is good
// only while that vector is unchanged.
const BundleAssetRecord* BundleManifest::Find(const std::string& assetName) const {
  for (auto& a : assets)
    if (a.name == assetName) return &a;
  // A name with its file extension ("hero.png") finds the asset packed from that file.
  for (auto& a : assets)
    if (!a.entry.empty() && fs::path(a.entry).filename().string() == assetName) return &a;
  return nullptr;
}

// --- codec ----------------------------------------------------------------------------------

std::vector<uint8_t> BundleCodec::Encode(const std::vector<uint8_t>& zip, const std::string& key) {
  return Ludra::AesCryptUtility::EncryptAutoIV(zip, key);
}

// Failure of any sort, whether the decryption throws or the plaintext is no zip, comes back as
// nullopt, so callers need no exception handling for a wrong key.
std::optional<std::vector<uint8_t>> BundleCodec::Decode(const std::vector<uint8_t>& stored, const std::string& key) {
  try {
    auto plain = Ludra::AesCryptUtility::DecryptAutoIV(stored, key);
    // A wrong key still leaves a valid padding about one time in 256; what it decrypts to is
    // then garbage, and only a zip archive's leading signature (an entry, or an empty archive's
    // directory end) is a bundle.
    static constexpr uint8_t kEntry[] = {'P', 'K', 3, 4}, kEmpty[] = {'P', 'K', 5, 6};
    // The size test must come first: both comparisons read four bytes from plain.
    if (plain.size() < 4 || (!std::equal(kEntry, kEntry + 4, plain.begin()) && !std::equal(kEmpty, kEmpty + 4, plain.begin())))
      return std::nullopt;
    return plain;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// --- bundle ---------------------------------------------------------------------------------

AssetBundle::~AssetBundle() {
  // After Unload both steps find nothing to do, as the key map is empty and zip_ is null. Objects
  // already built are not destroyed here; only Unload(true) does that.
  UnregisterTemplates();
  if (zip_) zip_discard(Z(zip_));
}

// Returns the registry key for a template record, or an empty string if its document is
// unreadable. A document is parsed and registered on first use, then served from templateKeys_. A
// code factory's key is returned without being recorded there, so UnregisterTemplates leaves that
// factory alone.
std::string AssetBundle::TemplateKey(const BundleAssetRecord& rec) {
  std::string key = rec.templateName.empty() ? rec.name : rec.templateName;
  if (rec.entry.empty()) return key;  // a code factory
  auto known = templateKeys_.find(rec.name);
  if (known != templateKeys_.end()) return known->second;
  std::string registered;
  auto data = ReadEntry(rec.entry);
  std::string error = "the entry cannot be read";
  std::shared_ptr<const engine::TemplateDocument> doc;
  if (data)
    doc = engine::TemplateDocument::Parse(
        std::string_view(reinterpret_cast<const char*>(data->data()), data->size()),
        [this](const std::string& name, std::type_index type) { return ResolveTemplateAsset(name, type); }, &error);
  if (doc) {
    engine::TemplateDocument::RegisterFactory(key, std::move(doc));
    registered = key;
  } else {
    engine::Debug::LogError("[AssetBundle] template " + rec.name + " is not readable: " + error);
  }
  // A failure is stored too, as an empty key, so a broken document is parsed and logged once and
  // later calls fail quietly.
  templateKeys_[rec.name] = registered;
  return registered;
}

// Supplies the assets a template document refers to by name. The result is type-erased, so the
// pointer stored must match the requested type exactly; an unknown name or an unsupported type
// gives null.
std::shared_ptr<void> AssetBundle::ResolveTemplateAsset(const std::string& name, std::type_index type) {
  if (unloaded_) return nullptr;
  const BundleAssetRecord* rec = manifest_.Find(name);
  if (!rec) return nullptr;
  if (type == std::type_index(typeid(engine::TemplateRef))) {
    // Only the factory is needed: building the named template here could run into this one.
    if (rec->type != "template") return nullptr;
    std::string key = TemplateKey(*rec);
    // The registry is asked as well because a code factory's key comes back from TemplateKey
    // without any check that the factory exists.
    if (key.empty() || !engine::Templates::Has(key)) return nullptr;
    return std::make_shared<engine::TemplateRef>(engine::TemplateRef{key});
  }
  for (auto& o : Materialise(*rec)) {
    if (type == std::type_index(typeid(engine::AnimationClip)))
      if (auto* c = dynamic_cast<AnimationClip*>(o.get()); c && c->clip) return c->clip;
    if (type == std::type_index(typeid(engine::TimelineAsset)))
      if (auto* p = dynamic_cast<PlayableAsset*>(o.get()); p && p->timeline) return p->timeline;
    if (auto* t = dynamic_cast<Texture2D*>(o.get())) {
      std::shared_ptr<Texture2D> tex = AssetStore::Shared(t);
      if (type == std::type_index(typeid(engine::Texture2D))) return tex;
      // The conversion to the base class has to happen before the type is erased: a
      // shared_ptr<void> keeps a bare address, and nothing could adjust it to the base afterwards.
      if (type == std::type_index(typeid(engine::Texture))) return std::shared_ptr<engine::Texture>(tex);
    }
  }
  return nullptr;
}

// Empty keys mark documents that failed to parse and were never registered. Clearing the map makes
// a second call harmless, as when the destructor runs after Unload.
void AssetBundle::UnregisterTemplates() {
  for (auto& [name, key] : templateKeys_)
    if (!key.empty()) engine::Templates::Unregister(key);
  templateKeys_.clear();
}

// The work is done before returning, so the request is already complete. Failure shows only as a
// null assetBundle. The bytes must be a plain zip: data from BundleBuilder::Build has to pass
// through BundleCodec::Decode first.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> zipBytes) {
  auto req = std::make_shared<AssetBundleCreateRequest>();
  std::shared_ptr<AssetBundle> b(new AssetBundle());
  b->bytes_ = std::move(zipBytes);
  zip_error_t ze;
  zip_error_init(&ze);
  // The final 0 means libzip neither copies nor frees the buffer. bytes_ must therefore stay
  // unchanged for as long as zip_ is open.
  zip_source_t* src = zip_source_buffer_create(b->bytes_.data(), b->bytes_.size(), 0, &ze);
  if (src) {
    zip_t* z = zip_open_from_source(src, ZIP_RDONLY, &ze);
    // A successful open hands src to the archive; after a failed one it still belongs to this
    // function and must be freed here.
    if (!z)
      zip_source_free(src);
    else
      b->zip_ = z;
  }
  zip_error_fini(&ze);
  if (b->zip_) {
    auto text = b->ReadEntry(kManifestEntry);
    std::string err;
    std::optional<BundleManifest> m;
    if (text) m = BundleManifest::Parse(std::string(text->begin(), text->end()), &err);
    // Without a readable manifest the request keeps no bundle, and b's destructor closes the
    // archive when this function returns.
    if (m) {
      b->manifest_ = std::move(*m);
      req->assetBundle = b;
    }
  }
  req->Complete();
  return req;
}

// A file that cannot be read gives the same completed, empty request as a malformed bundle.
// Nothing is decrypted here, so the file must hold a plain zip.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (!bytes) {
    auto req = std::make_shared<AssetBundleCreateRequest>();
    req->Complete();
    return req;
  }
  return LoadFromMemoryAsync(std::move(*bytes));
}

// Gives nullopt for an empty name, a missing entry, a failed read, or any call after Unload has
// closed the archive.
std::optional<std::vector<uint8_t>> AssetBundle::ReadEntry(const std::string& entry) {
  if (!zip_ || entry.empty()) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  // libzip fills only the fields flagged in st.valid, so each flag is tested before its field is
  // used.
  if (zip_stat(Z(zip_), entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
  // The sizes are what the archive declares about itself, so they are checked against each other
  // and the archive's total size before st.size is used for reading.
  if (!(st.valid & ZIP_STAT_COMP_SIZE) || !(st.valid & ZIP_STAT_COMP_METHOD) ||
      !ZipUtility::EntrySizeFits(st.size, st.comp_size, st.comp_method == ZIP_CM_STORE, false, bytes_.size()))
    return std::nullopt;
  zip_file_t* f = zip_fopen(Z(zip_), entry.c_str(), 0);
  if (!f) return std::nullopt;
  std::vector<uint8_t> out;
  if (!ZipUtility::ReadOpenedEntry(f, st.size, out)) return std::nullopt;
  return out;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (auto& a : manifest_.assets) names.push_back(a.name);
  return names;
}

// Builds the objects of one record, or returns those built earlier. The order of the list matters:
// the main asset comes first and its parts follow, and LoadAssetAsync takes the first match.
// Failures return an empty list that is not cached, so a later call tries again.
std::vector<engine::Ref<engine::Object>> AssetBundle::Materialise(const BundleAssetRecord& rec) {
  auto it = loaded_.find(rec.name);
  if (it != loaded_.end()) {
    // Cached objects can be destroyed elsewhere. A single dead reference discards the cached list,
    // and the whole record is built anew.
    bool alive =
        !it->second.empty() && std::all_of(it->second.begin(), it->second.end(), [](auto& r) { return static_cast<bool>(r); });
    if (alive) return it->second;
    loaded_.erase(it);
  }
  std::vector<engine::Ref<engine::Object>> out;
  auto makeTexture = [&](const std::string& entry, const std::string& name) -> Texture2D* {
    auto data = ReadEntry(entry);
    if (!data) return nullptr;
    return AssetStore::Adopt(Texture2D::Decode(*data, name));
  };
  auto makeSprites = [&](Texture2D* tex, std::vector<engine::Ref<Sprite>>* into) {
    auto shared = AssetStore::Shared(tex);
    for (auto& sr : rec.sprites) {
      // Missing components fall back to the whole texture: with a 64x32 texture, no rect gives {0,
      // 0, 64, 32} and [10, 20] gives {10, 20, 64, 32}. The defaults do not shrink to allow for
      // the offset.
      engine::Rect rect{At(sr.rect, 0, 0), At(sr.rect, 1, 0), At(sr.rect, 2, static_cast<float>(tex->width())),
                        At(sr.rect, 3, static_cast<float>(tex->height()))};
      // Without a pivot in the record the sprite is centred on 0.5, 0.5; without a border all four
      // sides are zero.
      auto* s =
          AssetStore::Adopt(Sprite::Create(shared, rect, {At(sr.pivot, 0, 0.5f), At(sr.pivot, 1, 0.5f)}, sr.pixelsPerUnit,
                                           {At(sr.border, 0, 0), At(sr.border, 1, 0), At(sr.border, 2, 0), At(sr.border, 3, 0)}));
      s->SetName(sr.name);
      if (into) into->emplace_back(s);
      out.emplace_back(s);
    }
  };
  if (rec.type == "text" || rec.type == "bytes") {
    auto data = ReadEntry(rec.entry);
    if (!data) return {};
    auto* t = AssetStore::Create<TextAsset>(rec.name);
    t->text.assign(data->begin(), data->end());
    out.emplace_back(t);
  } else if (rec.type == "texture") {
    Texture2D* tex = makeTexture(rec.entry, rec.name);
    if (!tex) return {};
    out.emplace_back(tex);
    makeSprites(tex, nullptr);
  } else if (rec.type == "sprite_container") {
    Texture2D* tex = makeTexture(rec.entry, rec.name);
    if (!tex) return {};
    auto* c = AssetStore::Create<Zel_SpriteContainer>(rec.name);
    c->mainTexture = tex;
    c->subTextureAssetKey = rec.subTextureAssetKey;
    // The container goes first, then the main texture, the alpha texture and the sprites, so a
    // request for a texture finds the main one ahead of the alpha.
    out.emplace_back(c);
    out.emplace_back(tex);
    if (!rec.alphaEntry.empty()) {
      // An alpha entry that cannot be read does not fail the asset; the container is simply left
      // without a subTexture.
      if (Texture2D* alpha = makeTexture(rec.alphaEntry, rec.name + "_alpha")) {
        c->subTexture = alpha;
        out.emplace_back(alpha);
      }
    }
    makeSprites(tex, &c->sprites);
  } else if (rec.type == "template") {
    // The template is the engine's own asset (built once by its factory): a code factory the
    // record names, or the factory of the document it carries.
    std::string key = TemplateKey(rec);
    if (key.empty()) return {};
    engine::GameObject* g = engine::Resources::LoadTemplate(key);
    if (!g) return {};
    out.emplace_back(static_cast<engine::Object*>(g));
  } else if (rec.type == "clip" || rec.type == "playable" || rec.type == "bezier_path") {
    auto data = ReadEntry(rec.entry);
    if (!data) return {};
    std::string text(data->begin(), data->end());
    // A clip entry may hold a list of clip documents (a model's motion asset): the first is the
    // asset, the others its sub-assets, each named by its document.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (rec.type == "clip" && first != std::string::npos && text[first] == '[') {
      boost::system::error_code ec;
      boost::json::value list = boost::json::parse(text, ec);
      if (ec || !list.is_array()) {
        engine::Debug::LogError("[AssetBundle] the clip list '" + rec.name + "' is malformed");
        return {};
      }
      for (const boost::json::value& clip : list.get_array()) {
        std::string name = rec.name;
        if (const boost::json::object* o = clip.if_object())
          if (const boost::json::value* n = o->if_contains("name"); n && n->is_string() && !n->get_string().empty())
            name = std::string(n->get_string());
        // MakeDataAsset takes text, so each element is serialised again. An element it rejects is
        // left out, and the record fails only if none remain.
        if (DataAsset* d = MakeDataAsset(rec.type, name, boost::json::serialize(clip))) out.emplace_back(d);
      }
      if (out.empty()) return {};
    } else {
      DataAsset* d = MakeDataAsset(rec.type, rec.name, std::move(text));
      if (!d) return {};
      out.emplace_back(d);
    }
  } else if (rec.type == "dicing_container") {
    // The entry is the container's JSON; its atlases are texture assets of this bundle.
    auto data = ReadEntry(rec.entry);
    if (!data) return {};
    Zel::UI::Dicing::DicingContainerRecord r;
    std::string error;
    if (!engine::json::TryFromJson(std::string(data->begin(), data->end()), r, &error)) {
      engine::Debug::LogError("[AssetBundle] dicing container " + rec.name + " is not readable: " + error);
      return {};
    }
    auto* c = AssetStore::Create<Zel::UI::Dicing::Zel_DicingTextureContainer>(rec.name);
    c->cellSize = r.cellSize;
    c->padding = r.padding;
    c->isPotTexture = r.isPotTexture;
    c->lastBuildHashs = r.lastBuildHashs;
    for (auto& d : r.textureDataArray) c->textureDataArray.push_back(std::make_shared<Zel::UI::Dicing::Zel_DicingTextureData>(d));
    out.emplace_back(c);
    for (const std::string& atlas : r.atlasTextures) {
      const BundleAssetRecord* texRec = manifest_.Find(atlas);
      // Requiring the type "texture" also limits the recursion below: that branch of Materialise
      // never loads another record.
      if (!texRec || texRec->type != "texture") {
        engine::Debug::LogError("[AssetBundle] dicing container " + rec.name + " names the missing atlas " + atlas);
        continue;
      }
      // The atlas is cached under its own record as well, so containers sharing it get the same
      // texture. Sprites cut from the atlas follow it in the list and are not wanted here, hence
      // the break.
      for (auto& o : Materialise(*texRec))
        if (auto* tex = dynamic_cast<Texture2D*>(o.get())) {
          c->atlasTextures.emplace_back(tex);
          out.emplace_back(tex);
          break;
        }
    }
  } else if (rec.type == "font_container") {
    // The entry is the container's JSON: the font asset with its own material and the presets.
    auto data = ReadEntry(rec.entry);
    if (!data) return {};
    std::string error;
    Zel_FontAssetContainer* c = MakeFontAssetContainer(rec.name, std::string(data->begin(), data->end()), &error);
    if (!c) {
      engine::Debug::LogError("[AssetBundle] font container " + rec.name + " is not readable: " + error);
      return {};
    }
    out.emplace_back(c);
  } else {
    engine::Debug::LogError("[AssetBundle] unknown asset type '" + rec.type + "' of " + rec.name);
    return {};
  }
  // Reached only on success. The slot is looked up by name at this point because nested
  // Materialise calls may have added to loaded_ in the meantime.
  loaded_[rec.name] = out;
  return out;
}

// Returns the first object of the asset that passes the filter, so asking a sprite container for a
// sprite gives its first sprite. An unknown name, a failed build or an unloaded bundle all give a
// completed request with a null asset.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& name, AssetTypeFilter filter) {
  auto req = std::make_shared<AssetBundleRequest>();
  if (!unloaded_) {
    if (const BundleAssetRecord* rec = manifest_.Find(name)) {
      auto objs = Materialise(*rec);
      for (auto& o : objs)
        if (filter(o.get())) {
          req->asset = o;
          break;
        }
      if (req->asset) req->allAssets = {req->asset};
    }
  }
  req->Complete();
  return req;
}

// Keeps every object that passes the filter, in Materialise order, with the first of them as the
// main asset.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetWithSubAssetsAsync(const std::string& name, AssetTypeFilter filter) {
  auto req = std::make_shared<AssetBundleRequest>();
  if (!unloaded_) {
    if (const BundleAssetRecord* rec = manifest_.Find(name)) {
      for (auto& o : Materialise(*rec))
        if (filter(o.get())) req->allAssets.push_back(o);
      if (!req->allAssets.empty()) req->asset = req->allAssets[0];
    }
  }
  req->Complete();
  return req;
}

// Builds every record in the manifest. A dicing atlas can appear twice in the result, once from
// its own texture record and once from the container that uses it.
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(AssetTypeFilter filter) {
  auto req = std::make_shared<AssetBundleRequest>();
  if (!unloaded_) {
    for (auto& rec : manifest_.assets)
      for (auto& o : Materialise(rec))
        if (filter(o.get())) req->allAssets.push_back(o);
    if (!req->allAssets.empty()) req->asset = req->allAssets[0];
  }
  req->Complete();
  return req;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (unloaded_) return;
  // Set before anything is torn down, so the load calls and ResolveTemplateAsset refuse from here
  // on. The flag is never reset: an unloaded bundle cannot be used again.
  unloaded_ = true;
  UnregisterTemplates();
  // With false, the objects stay alive for their users and the bundle merely forgets them. With
  // true, only objects the AssetStore owns are destroyed. Each reference is tested because an
  // object may already be gone or stand in two lists, as a dicing atlas does.
  if (unloadAllLoadedObjects)
    for (auto& [name, objs] : loaded_)
      for (auto& r : objs)
        if (engine::Object* o = r.get(); o && AssetStore::Owns(o)) AssetStore::Destroy(o);
  loaded_.clear();
  if (zip_) {
    // The archive reads straight from bytes_, so it must be closed before that buffer is released.
    zip_discard(Z(zip_));
    zip_ = nullptr;
  }
  bytes_.clear();
  bytes_.shrink_to_fit();
}

// --- builder --------------------------------------------------------------------------------

void BundleBuilder::AddEntry(const std::string& entry, std::vector<uint8_t> data) {
  for (auto& e : entries_)
    if (e.first == entry) {
      e.second = std::move(data);
      return;
    }
  entries_.emplace_back(entry, std::move(data));
}

// Adds or replaces the record with this name, and stores its data under the record's entry. A text
// asset "intro" with no entry is stored at "assets/intro". A template with neither entry nor data
// gets no entry at all, which is how TemplateKey recognises a code factory.
void BundleBuilder::AddAsset(BundleAssetRecord record, std::vector<uint8_t> data) {
  // A template names a code factory unless data (its document) is given.
  if (record.entry.empty() && (record.type != "template" || !data.empty())) record.entry = "assets/" + record.name;
  // Empty data is still written for types other than templates, so an empty text file loads as an
  // empty asset instead of a missing entry.
  if (!record.entry.empty() && (!data.empty() || record.type != "template")) AddEntry(record.entry, std::move(data));
  for (auto& a : manifest.assets)
    if (a.name == record.name) {
      a = std::move(record);
      return;
    }
  manifest.assets.push_back(std::move(record));
}

// Produces the unencrypted archive in memory, with the manifest as its first entry. Throws if any
// step fails, after releasing the libzip handles.
std::vector<uint8_t> BundleBuilder::BuildZip() const {
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &ze);
  if (!out) throw std::runtime_error("bundle: cannot create a memory archive");
  zip_t* z = zip_open_from_source(out, ZIP_TRUNCATE, &ze);
  if (!z) {
    zip_source_free(out);
    throw std::runtime_error("bundle: cannot open a memory archive");
  }
  // zip_close and zip_discard each drop the archive's reference to out. This extra one keeps the
  // buffer alive for reading back, and it is why every exit below also calls zip_source_free(out).
  zip_source_keep(out);
  std::string manifestText = manifest.ToJson();
  auto add = [&](const std::string& name, const void* data, size_t size) {
    // The data is not copied, and libzip reads it only in zip_close. manifestText and entries_
    // must therefore stay alive and unchanged until then.
    zip_source_t* s = zip_source_buffer(z, data, size, 0);
    // A successful add passes s to the archive; after a failed one it is still ours to free.
    if (!s || zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (s) zip_source_free(s);
      // The message belongs to z, so it is copied before z is discarded.
      std::string msg = zip_strerror(z);
      zip_discard(z);
      zip_source_free(out);
      throw std::runtime_error("bundle: cannot add " + name + ": " + msg);
    }
  };
  add(kManifestEntry, manifestText.data(), manifestText.size());
  for (auto& [name, data] : entries_) add(name, data.data(), data.size());
  if (zip_close(z) != 0) {
    std::string msg = zip_strerror(z);
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(z);
    zip_source_free(out);
    throw std::runtime_error("bundle: cannot write the archive: " + msg);
  }
  std::vector<uint8_t> bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
    bytes.resize(static_cast<size_t>(st.size));
    zip_int64_t n = bytes.empty() ? 0 : zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    // A short or failed read is turned into an empty result, which the check below reports
    // together with a failed stat or open.
    if (n != static_cast<zip_int64_t>(bytes.size())) bytes.clear();
  }
  zip_source_free(out);
  if (bytes.empty()) throw std::runtime_error("bundle: cannot read back the archive");
  return bytes;
}

std::vector<uint8_t> BundleBuilder::Build(const std::string& key) const { return BundleCodec::Encode(BuildZip(), key); }

void BundleBuilder::WriteFile(const std::string& path, const std::string& key) const {
  // Building comes before the file is opened, so a build that throws leaves an existing bundle
  // file untouched.
  auto bytes = Build(key);
  fs::path p(path);
  // A bare file name has no parent path, and there is then no directory to create.
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
  outFile.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream state also covers a failed open, since writing to an unopened stream just leaves it
  // failed.
  if (!outFile) throw std::runtime_error("bundle: cannot write " + path);
}

// Packs each regular file below the folder as one asset, with optional overrides from bundle.json.
// Two files with the same stem get the same default name, and the later one in sorted order takes
// the manifest record, so bundle.json should name them apart.
BundleBuilder BundleBuilder::FromFolder(const std::string& folder) {
  BundleBuilder b;
  fs::path root(folder);
  if (!fs::is_directory(root)) throw std::runtime_error("bundle: not a folder: " + folder);
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().filename() != "bundle.json") files.push_back(e.path());
  // Directory iteration has no specified order; sorting keeps the manifest and entry order the
  // same from run to run.
  std::sort(files.begin(), files.end());
  // Records given in bundle.json, by their file (relative to the folder) or, without one, as is.
  std::map<std::string, BundleAssetRecord> byFile;
  std::vector<BundleAssetRecord> extra;
  if (fs::exists(root / "bundle.json")) {
    struct Overrides {
      struct Item {
        std::string file;
        BundleAssetRecord asset;
        ENGINE_RECORD(Item, file, asset)
      };
      std::vector<Item> assets;
      ENGINE_RECORD(Overrides, assets)
    };
    auto text = ReadWholeFile((root / "bundle.json").string());
    Overrides o;
    std::string err;
    if (!text || !engine::json::TryFromJson(std::string(text->begin(), text->end()), o, &err))
      throw std::runtime_error("bundle: bad bundle.json: " + err);
    for (auto& item : o.assets) {
      if (item.file.empty()) {
        extra.push_back(item.asset);
        continue;
      }
      // Normalising makes the key match the relative paths computed below: "ui/../a.png" becomes
      // "a.png". It also brings any escape to the front, so "ui/../../a.png" becomes "../a.png"
      // and is refused.
      fs::path rel = fs::path(item.file).lexically_normal();
      if (rel.is_absolute() || rel.empty() || *rel.begin() == "..")
        throw std::runtime_error("bundle: bundle.json names a file outside the folder: " + item.file);
      byFile[rel.generic_string()] = item.asset;
    }
  }
  std::map<std::string, std::vector<uint8_t>> alphaData;
  for (auto& f : files) {
    std::string rel = fs::relative(f, root).generic_string();
    auto data = ReadWholeFile(f.string());
    if (!data) throw std::runtime_error("bundle: cannot read " + f.string());
    BundleAssetRecord rec;
    auto it = byFile.find(rel);
    if (it != byFile.end()) {
      rec = it->second;
      // Used records are removed, so whatever remains after the loop names a file that was not
      // found.
      byFile.erase(it);
    }
    if (rec.name.empty()) rec.name = Stem(rel);
    if (rec.type.empty()) rec.type = TypeByExtension(rel);
    // The entry always follows the file's location, whatever bundle.json says: "ui/hero.png" is
    // stored as "assets/ui/hero.png", while its default name is just "hero".
    rec.entry = "assets/" + rel;
    // bundle.json may give the alpha file relative to the folder; the prefix is added so that it
    // matches the entry under which that file is packed. A path that already has the prefix is
    // left alone.
    if (!rec.alphaEntry.empty() && rec.alphaEntry.rfind("assets/", 0) != 0) rec.alphaEntry = "assets/" + rec.alphaEntry;
    b.AddAsset(std::move(rec), std::move(*data));
  }
  // A record for a file that is not there would be dropped without a word.
  if (!byFile.empty()) throw std::runtime_error("bundle: bundle.json names a missing file: " + byFile.begin()->first);
  // These come after the files, so an extra record replaces a file's record of the same name.
  for (auto& rec : extra) b.AddAsset(rec);
  return b;
}

// Builds a font container from its JSON. Parsing comes first, so a malformed document returns null
// before anything is created in the AssetStore.
Zel_FontAssetContainer* MakeFontAssetContainer(const std::string& name, const std::string& json, std::string* error) {
  FontContainerRecord r;
  if (!engine::json::TryFromJson(json, r, error)) return nullptr;
  auto makeMaterial = [](const FontMaterialRecord& m) {
    auto mat = engine::Material::Create(m.shader, m.name);
    for (const auto& [k, v] : m.floats) mat->SetFloat(k, v);
    // Only colours with exactly four components are applied; with any other count the material
    // keeps what Create gave it.
    for (const auto& [k, c] : m.colors)
      if (c.size() == 4) mat->SetColor(k, engine::Color{c[0], c[1], c[2], c[3]});
    return mat;
  };
  auto* c = AssetStore::Create<Zel_FontAssetContainer>(name);
  // A record without a font name uses the container's own name for the font asset.
  c->fontAsset = engine::FontAsset::Create(r.fontName.empty() ? name : r.fontName, makeMaterial(r.fontMaterial));
  c->fontAsset->pointSize = r.pointSize;
  for (const FontMaterialRecord& m : r.materials) c->materials.push_back(makeMaterial(m));
  return c;
}

}  // namespace Zel::ResourceControl
