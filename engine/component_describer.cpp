/*
 * Keeps one process-wide list of text functions keyed by type; registering adds or replaces an
 * entry, and describing a component runs the functions in list order.
 */
#include "engine/component_describer.h"

#include <vector>

namespace engine {

namespace {
struct DescriberEntry {
  std::type_index type;
  ComponentDescriber describe;
};
std::vector<DescriberEntry>& Describers() {
  static std::vector<DescriberEntry> list;
  return list;
}
}  // namespace

void RegisterComponentDescriber(std::type_index type, ComponentDescriber describer) {
  for (auto& e : Describers())
    if (e.type == type) {
      // Replacing in place keeps the type's position, so its text stays where it was.
      e.describe = std::move(describer);
      return;
    }
  Describers().push_back({type, std::move(describer)});
}

std::string DescribeComponent(const Component& c) {
  std::string out;
  for (const auto& e : Describers()) {
    if (!e.describe) continue;
    std::string d = e.describe(c);
    if (d.empty()) continue;
    if (!out.empty()) out += ' ';
    out += d;
  }
  return out;
}

}  // namespace engine
