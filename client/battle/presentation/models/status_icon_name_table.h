#pragma once
// The sprite of each status's icon in the battle status icon atlas. Every status the game shows
// with an icon has a sprite of its own, named after its family and kind id:
// "icon_status_<buff|debuff|advantage|abnormal>_<id>". Kinds without an icon (the type ups, the
// gains, the abnormal exploits, the counters, None) answer no name, and the callers hide the
// image then.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Ludra {

class StatusIconNameTable {
 public:
  // The icon sprite of a status (type as `UnitStatusType`: 0 buff, 1 debuff, 2 advantage,
  // 3 abnormal; id a kind of that type's enumeration); none for a pair without an icon.
  static std::optional<std::string> GetStatusIconName(int32_t statusType, int32_t statusId) {
    const char* family = nullptr;
    bool has = false;
    switch (statusType) {
      case 0: family = "buff", has = Contains(kBuffIds, statusId); break;
      case 1: family = "debuff", has = Contains(kDebuffIds, statusId); break;
      case 2: family = "advantage", has = Contains(kAdvantageIds, statusId); break;
      case 3: family = "abnormal", has = Contains(kAbnormalIds, statusId); break;
      default: break;
    }
    if (!has) return std::nullopt;
    return std::string("icon_status_") + family + "_" + std::to_string(statusId);
  }

  // The kinds with an icon, per type, in id order.
  static constexpr std::array<int32_t, 49> kBuffIds{
      100, 101, 102, 110, 111, 112, 150, 151, 152, 160, 190, 200, 210, 220, 230,  // rates
      240, 241, 242, 243, 244, 245, 246, 247, 248,                                // element resistance ups
      250,                                                                        // supporter bonus
      340, 341, 342, 343, 344, 345, 346, 347, 348,                                // element ups
      370, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382,            // tribe killers
      390, 403};                                                                  // SP up, friend points up
  static constexpr std::array<int32_t, 24> kDebuffIds{100, 101, 102, 110, 111, 112, 150, 151, 152, 160, 190, 200,
                                                      210, 220, 230, 240, 241, 242, 243, 244, 245, 246, 247, 248};
  static constexpr std::array<int32_t, 23> kAdvantageIds{100, 110, 150, 200, 205, 210, 215, 220, 225, 230, 240, 250,
                                                         290, 330, 340, 500, 510, 700, 701, 702, 710, 711, 720};
  static constexpr std::array<int32_t, 10> kAbnormalIds{200, 205, 210, 215, 220, 225, 230, 240, 250, 500};

 private:
  template <size_t N>
  static bool Contains(const std::array<int32_t, N>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
};

}  // namespace Ludra
