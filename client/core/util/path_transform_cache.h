#pragma once
// Transforms by their '/'-separated path from a scene root, created on demand: a missing
// object is made (with any missing parents) and remembered under its key.
#include <string>

namespace engine {
class Transform;
}

namespace Zel::Common {

class PathTransformCache {
 public:
  // Separator between the names of a key.
  static constexpr const char* kSeparator = "/";

  // The remembered transform of `key`; else the active object at that path from a root of a
  // loaded scene; else a new object named after the key's last name, under `Get` of the rest of
  // the key. A remembered transform that has been destroyed is forgotten and looked up afresh.
  // Null (and an error on the console) for a key without any name.
  static engine::Transform* Get(const std::string& key);
  engine::Transform* operator[](const std::string& key) const { return Get(key); }

  // Forgets every remembered key (also done at the start of every engine run).
  static void Clear();
};

}  // namespace Zel::Common
