#pragma once
// Turns an item, given as its master item type and id, into what screens show: its name,
// description, icon asset key, treasure-box type, the count the player holds, and the texts of
// remaining, limited and past time. Unknown types never throw: they log and give empty texts,
// no asset key and box type 1.
#include <cstdint>
#include <optional>
#include <string>

namespace Ludra {

class LudraImageCustom;

class ItemInfoUtility {
 public:
  static constexpr int32_t SecondsPerMinute = 60;
  static constexpr int32_t SecondsPerHour = 3600;
  static constexpr int32_t SecondsPerDay = 86400;
  static constexpr int32_t MinuteMax = 60;

  // The type of an empty reward (a slot the server left without an item): it has no icon and is
  // not an error.
  static constexpr int32_t EmptyItemType = 0;
  static bool IsEmptyReward(int32_t type) { return type == EmptyItemType; }

  static std::string GetItemName(int32_t type, int32_t itemId);
  static std::string GetItemDescription(int32_t type, int32_t itemId);
  // None for an empty reward (silently) and for the types without an icon (logged).
  static std::optional<std::string> GetItemAssetkey(int32_t type, int32_t itemId);
  // Loads the item's icon into `image`; nothing without an image or an asset key.
  static void LoadItemAsset(LudraImageCustom* image, int32_t type, int32_t itemId);
  static int32_t GetTreasureBoxType(int32_t type, int32_t itemId);
  // Stones and the investigation item; 0 for every other type.
  static int32_t GetItemCount(int32_t type);
  // Units and equipment open the unit and equipment detail popup instead of the item one.
  static bool IsExistDetailInfoItem(int32_t type);
  // The time left until `limitUnixTime`: minutes below an hour, hours and minutes below a day,
  // whole days beyond.
  static std::string GetLimitTimeText(int32_t limitUnixTime);
  // The server date-time text of `limitedUnixTime`.
  static std::string GetLimitedTimeText(int32_t limitedUnixTime);

  // The localisation keys of the texts built here.
  static constexpr const char* MinuteUnitKey = "Time_Minutes";
  static constexpr const char* HourUnitKey = "Time_Hours";
  static constexpr const char* DayUnitKey = "Time_Days";
};

class PastTimeTextUtility {
 public:
  static constexpr const char* DaysFormatKey = "BeforeTimeDay";
  static constexpr const char* HoursFormatKey = "BeforeTimeHour";
  static constexpr const char* MinutesFormatKey = "BeforeTimeMinute";
  // The time passed since `unixTime`: days, else hours, else minutes (0 for a future time).
  static std::string GetPastTimeText(int32_t unixTime);
};

// Labels of the enemy detail popup: the localised name of a tribe or an attribute.
struct UnitTribeName {
  static constexpr const char* KeyPrefix = "UnitTribeName_";
  static std::string Name(int32_t tribe);
};
struct UnitTypeName {
  static constexpr const char* KeyPrefix = "UnitTypeName_";
  static std::string Name(int32_t unitType);
};

}  // namespace Ludra
