/*
 * Checks the version comparison with a table of cases, and the device texts, the UUID and the
 * model parser with fixed inputs. Test worlds stand for engine runs, which shows what the cache
 * keeps within a run and drops at the next.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "client/boot/wakeup/device_info_utility.h"
#include "engine/application.h"
#include "engine/test_world.h"

using namespace Zel::Common;

namespace {

TEST(StartUpDeviceInfo, VersionComparisonDecidesAtTheFirstDifferingNumber) {
  struct Case {
    std::vector<std::string> client, status;
    bool perfect, want;
  } cases[] = {
      {{"1", "2", "3"}, {"1", "2", "4"}, false, true}, {{"1", "2", "3"}, {"1", "2", "4"}, true, false},
      {{"1", "2", "3"}, {"1", "2", "3"}, true, true},  {{"2", "0", "0"}, {"1", "5", "0"}, false, false},  // newer is never older
      {{"1", "9", "0"}, {"2", "0", "0"}, false, true}, {{"1", "2", "3"}, {"1", "2", "3"}, false, false},
      {{"1", "x", "3"}, {"1", "1", "0"}, false, true},  // not a number counts 0
      {{"1", "2"}, {"1", "2", "3"}, true, false},
  };
  for (auto& c : cases)
    EXPECT_EQ(DeviceInfoUtility::CompairVersion(c.client, c.status, c.perfect), c.want)
        << c.client[0] << "." << c.client[1] << " vs " << c.status[0] << "." << c.status[1] << " perfect=" << c.perfect;
}

TEST(StartUpDeviceInfo, OsVersionUuidJsonAndModel) {
  EXPECT_EQ(DeviceInfoUtility::OsVersionOf("iOS 14.4"), "14");
  // The first dot lies inside the parentheses, so the head ends in "(RP1A", and that is the piece
  // after its last space.
  EXPECT_EQ(DeviceInfoUtility::OsVersionOf("Android OS 11 / API-30 (RP1A.200720.012)"), "(RP1A");
  // Declared outside the block, so that the first run's UUID can still be compared after that run
  // has ended.
  std::string first;
  {
    engine::TestWorld w;
    first = DeviceInfoUtility::Uuid();
    EXPECT_EQ(first, DeviceInfoUtility::Uuid());
    EXPECT_EQ(first.size(), 36u);
    auto json = boost::json::parse(DeviceInfoUtility::GetDeviceInfoToJson()).as_object();
    ASSERT_EQ(json.size(), 8u);
    // begin() is the pair inserted first, which shows that the JSON keeps the order of the list.
    EXPECT_EQ(json.begin()->key(), "platform");
    EXPECT_EQ(json.at("systemMemorySize").as_string(), std::to_string(engine::SystemInfo::systemMemorySize()));
    EXPECT_EQ(DeviceInfoUtility::Device().Os, "Android");
  }
  engine::TestWorld w2;
  EXPECT_NE(DeviceInfoUtility::Uuid(), first) << "a new run makes a new one";
  IosDeviceModel m("iPhone12,3");
  EXPECT_EQ(m.ModelName, std::optional<std::string>("iPhone"));
  EXPECT_EQ(m.MajorVersion, 12);
  EXPECT_EQ(m.MinorVersion, 3);
  EXPECT_FALSE(IosDeviceModel("Pixel 7").ModelName.has_value());
  // In the editor the figures are fixed, so the check does not depend on the disk of the machine
  // that runs it.
  engine::Application::SetIsEditor(true);
  EXPECT_FLOAT_EQ(AndroidStorageInfo::GetStorageInfo().fullSize, 999);
}

}  // namespace
