// The present box's page of presents, each side beside its plain counterpart in the same run:
//   - the page built: a server page of 20 presents (the demo content's growth and skill
//     materials, gold and free stones, with their master names, reasons of two lines and keeping
//     times from hours to weeks) made into the screen's models and rows and shown by its list
//     (`PresentListScrollView::FillList`, as the screen shows an answered page), then a frame;
//     against the same texts worked out from the same records the plain way (the item's name, the
//     reason's new lines, the time left) and set on as many plain rows as the list shows, then a
//     frame. The rows' texts are checked equal before timing. The ratio is what the list's models,
//     cell data and scroll view machinery cost over setting the same texts directly.
//   - the page's frame: one frame of the screen with the page shown, against one frame of the
//     plain rows (the same number of texts and button images on one canvas).
// The screen's texts are the game's own (app/Resources/Localization.csv).
// Pinned to three cores of a machine shared by eight builds (load ≈41), medians of five: the page
// built 50.6 µs against 16.8 µs (3.0×; eight rows shown of 20), its frame 4.73 µs against 2.02 µs
// (2.3×; 66 active graphics on both sides).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/item_models.h"
#include "client/features/reward/present_box_models.h"
#include "client/features/reward/present_box_screen.h"
#include "client/features/reward/reward_install.h"
#include "client/screens/screen_name.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using namespace Ludra;

constexpr int kPresentsOnPage = 20;  // the loopback server's page size
constexpr int32_t kNow = 1'700'000'000;

std::string PresentBenchFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The master rows the names come from (the demo content's materials) and the keeping period.
void PresentBenchMaster() {
  using master_testing::TableOf;
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile({TableOf<MasterConfig>({{{"config_id", "13"}, {"param", "30"}}}),
                            TableOf<MasterUnitUpgradeMaterial>(
                                {{{"unit_upgrade_material_id", "301"}, {"name", "成長の雫・小"}, {"treasure_box", "1"}},
                                 {{"unit_upgrade_material_id", "302"}, {"name", "成長の雫・中"}, {"treasure_box", "2"}},
                                 {{"unit_upgrade_material_id", "303"}, {"name", "成長の雫・大"}, {"treasure_box", "3"}}}),
                            TableOf<MasterUnitSkillUpgradeMaterial>(
                                {{{"unit_skill_upgrade_material_id", "501"}, {"name", "技の書・小"}, {"treasure_box", "1"}},
                                 {{"unit_skill_upgrade_material_id", "502"}, {"name", "技の書・中"}, {"treasure_box", "2"}},
                                 {{"unit_skill_upgrade_material_id", "503"}, {"name", "技の書・大"}, {"treasure_box", "3"}}})},
                           MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  // As the game's start-up fills it: a reward is named by its item's master row.
  RewardInfoModel::ItemNameSource() = ItemInfoUtility::GetItemName;
  Localization::LoadTable("English", PresentBenchFile(std::string(LUDRA_SOURCE_ROOT) + "/app/Resources/Localization.csv"));
}

// A server page: growth and skill materials of three sizes, gold and free stones in turn.
std::vector<PresentInfo> PresentBenchPage() {
  struct Item {
    int32_t type, id, count;
  };
  const Item items[] = {{10, 301, 5}, {13, 501, 3}, {4, 0, 10000}, {10, 302, 2},
                        {13, 502, 2}, {6, 0, 50},   {10, 303, 1},  {13, 503, 1}};
  std::vector<PresentInfo> page;
  for (int i = 0; i < kPresentsOnPage; ++i) {
    const Item& item = items[static_cast<size_t>(i) % std::size(items)];
    PresentInfo p;
    p.PlayerPresentId = "present" + std::to_string(i);
    RewardInfo r;
    r.ItemType = item.type;
    r.ItemId = item.id;
    r.Count = item.count;
    p.Reward = r;
    p.Reason = "Login bonus\\nday " + std::to_string(i + 1);
    p.CreateTime = kNow - 3600 * i;
    p.PeriodTime = kNow + 3600 * (5 + 37 * i);
    page.push_back(p);
  }
  return page;
}

engine::Canvas* PresentBenchCanvas() {
  auto* go = engine::GameObject::CreateUI("Canvas");
  auto* canvas = go->AddComponent<engine::Canvas>();
  go->AddComponent<engine::GraphicRaycaster>();
  go->rectTransform()->SetSizeDelta({1920, 1080});
  if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  return canvas;
}

// The three texts of a present row, in the row's order.
using PresentRowTexts = std::vector<std::string>;

// The screen's view made from its template, its list ready.
struct PresentBoxPage {
  engine::TestWorld world;
  PresentListScrollView* list = nullptr;
  std::vector<PresentInfo> page = PresentBenchPage();
  engine::GameObject* screen = nullptr;

  PresentBoxPage() {
    PresentBenchCanvas();
    PresentBenchMaster();
    InstallReward();
    screen = engine::InstantiateTemplate(std::string(ScreenNameText(ScreenName::PresentBoxScreen)));
    list = screen->GetComponent<PresentBoxScreenView>()->_scrollView.get();
    list->Initialize();
    world.Tick();
  }
  // What the screen does with an answered page.
  void Show() {
    std::vector<PresentInfoModel> presents;
    for (const PresentInfo& p : page) presents.emplace_back(p);
    std::vector<PresentListCellData> cells;
    for (const PresentInfoModel& p : presents) cells.emplace_back(p);
    list->FillList(cells, kNow);
    list->SetEmpty(presents.empty(), PresentListScrollView::EmptyKey);
  }
  std::vector<PresentRowTexts> Texts() const {
    std::vector<PresentRowTexts> rows;
    for (PresentListScrollViewCell* row : list->Rows()) {
      PresentListCellView* v = row->_presentView.get();
      rows.push_back({v->_nameText->text(), v->_infoText->text(), v->_remainTimeText->text()});
    }
    return rows;
  }
  int ActiveGraphics() const {
    int n = 0;
    for (auto* g : screen->GetComponentsInChildren<engine::Graphic>(false)) n += g->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

// The plain page: rows of three texts and a button image, laid out as the list lays them.
struct PlainPresentPage {
  engine::TestWorld world;
  std::vector<PresentInfo> page = PresentBenchPage();
  std::vector<std::vector<engine::Text*>> rows;

  explicit PlainPresentPage(size_t shown, int extraGraphics) {
    using PopupLayout::MakeRect;
    using PopupLayout::MakeText;
    auto* canvas = PresentBenchCanvas();
    PresentBenchMaster();
    for (size_t i = 0; i < shown; ++i) {
      engine::GameObject* row = MakeRect("Row" + std::to_string(i), canvas->transform(),
                                         {0, 320.0f - PresentListScrollViewCell::CellSize * static_cast<float>(i)},
                                         {1000, PresentListScrollViewCell::CellSize});
      rows.push_back({MakeText("Name", row->transform(), {-100, 30}, {500, 40}),
                      MakeText("Info", row->transform(), {-100, -20}, {500, 40}),
                      MakeText("RemainTime", row->transform(), {250, -30}, {200, 30})});
      MakeRect("ReceiveButton", row->transform(), {400, 0}, {160, 70})->AddComponent<engine::Image>();
    }
    // The screen's other graphics (tabs, pager, comment), as plain images.
    for (int i = 0; i < extraGraphics; ++i)
      MakeRect("Other" + std::to_string(i), canvas->transform(), {-800.0f + 40.0f * static_cast<float>(i), 450}, {40, 40})
          ->AddComponent<engine::Image>();
    world.Tick();
  }
  void Show() {
    for (size_t i = 0; i < rows.size() && i < page.size(); ++i) {
      const PresentInfo& p = page[i];
      const RewardInfo& r = *p.Reward;
      rows[i][0]->SetText(ItemInfoUtility::GetItemName(r.ItemType, r.ItemId));
      rows[i][1]->SetText(Zel::Common::StringUtility::ConvertNewLine(p.Reason.value_or("")));
      PresentInfoModel model;
      model.PeriodTime = p.PeriodTime;
      rows[i][2]->SetText(PresentCellTexts::RemainText(model, kNow));
    }
  }
  std::vector<PresentRowTexts> Texts() const {
    std::vector<PresentRowTexts> out;
    for (const auto& r : rows) out.push_back({r[0]->text(), r[1]->text(), r[2]->text()});
    return out;
  }
};

// The plain page sized as the screen's: as many rows as its list shows, as many other graphics.
struct PresentBenchSides {
  size_t shownRows = 0;
  int otherGraphics = 0;
  std::vector<PresentRowTexts> texts;
  PresentBenchSides() {
    PresentBoxPage box;
    box.Show();
    box.world.Tick();
    texts = box.Texts();
    shownRows = texts.size();
    otherGraphics = box.ActiveGraphics() - static_cast<int>(shownRows) * 4;
  }
};

bool PresentBenchSame(benchmark::State& state, const std::vector<PresentRowTexts>& a, const std::vector<PresentRowTexts>& b) {
  if (a == b && !a.empty() && !a[0][0].empty()) return true;
  state.SkipWithError("the plain rows' texts differ from the screen's");
  return false;
}

void BM_PresentBoxPageBuilt(benchmark::State& state) {
  PresentBoxPage box;
  for (auto _ : state) {
    box.Show();
    box.world.Tick(1.0 / 60);
  }
  state.counters["rows_shown"] = static_cast<double>(box.list->Rows().size());
  state.counters["graphics"] = box.ActiveGraphics();
}
BENCHMARK(BM_PresentBoxPageBuilt)->Unit(benchmark::kMicrosecond);

void BM_PresentBoxPlainPageBuilt(benchmark::State& state) {
  PresentBenchSides sides;
  PlainPresentPage plain(sides.shownRows, sides.otherGraphics);
  plain.Show();
  if (!PresentBenchSame(state, plain.Texts(), sides.texts)) return;
  for (auto _ : state) {
    plain.Show();
    plain.world.Tick(1.0 / 60);
  }
  state.counters["rows_shown"] = static_cast<double>(sides.shownRows);
}
BENCHMARK(BM_PresentBoxPlainPageBuilt)->Unit(benchmark::kMicrosecond);

void BM_PresentBoxPageFrame(benchmark::State& state) {
  PresentBoxPage box;
  box.Show();
  box.world.Tick();
  for (auto _ : state) box.world.Tick(1.0 / 60);
  state.counters["graphics"] = box.ActiveGraphics();
}
BENCHMARK(BM_PresentBoxPageFrame)->Unit(benchmark::kMicrosecond);

void BM_PresentBoxPlainPageFrame(benchmark::State& state) {
  PresentBenchSides sides;
  PlainPresentPage plain(sides.shownRows, sides.otherGraphics);
  plain.Show();
  if (!PresentBenchSame(state, plain.Texts(), sides.texts)) return;
  plain.world.Tick();
  for (auto _ : state) plain.world.Tick(1.0 / 60);
  state.counters["graphics"] = static_cast<double>(sides.shownRows * 4) + sides.otherGraphics;
}
BENCHMARK(BM_PresentBoxPlainPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
