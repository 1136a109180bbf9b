#pragma once
// Templates (object trees built by registered factories, keyed by asset path) and the built-in
// resources folder (text and byte assets read from a folder of the project).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Templates {
 public:
  // A factory builds the template's object tree under no parent and returns its root. The
  // references a view needs ("serialised fields") are wired by the factory itself.
  using Factory = std::function<GameObject*()>;
  // Unregistering a path also destroys the template asset its factory built (LoadTemplate then
  // answers null).
  static void Register(const std::string& path, Factory factory);
  static bool Has(const std::string& path);
  // Every registered path, sorted.
  static std::vector<std::string> Paths();
  static void Unregister(const std::string& path);
};

class Resources {
 public:
  // The template asset at `path`: an object tree kept outside every scene whose behaviours
  // never run; null (and an error logged) when no template has that path.
  static GameObject* LoadTemplate(const std::string& path);
  // A text or byte asset from the resources folder ("name" finds "name", "name.txt",
  // "name.json", "name.csv" or "name.bytes").
  static std::optional<std::string> LoadText(const std::string& path);
  static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path);
  // The files below the resources folder `path` ("" the whole folder), subfolders included, as
  // resource paths with their extensions ("clips/walk.anim"), sorted; empty for a folder that is
  // not there and for a path that leaves the resources folder.
  static std::vector<std::string> List(const std::string& path);
  static const std::string& folder();
};

// Instantiates a template asset (runs its factory again) or clones a live object tree (the
// clone's references into the original tree point into the clone). The clone's behaviours
// wake up once the whole tree exists.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool world_position_stays = false);
GameObject* InstantiateTemplate(const std::string& path, Transform* parent = nullptr);

}  // namespace engine
