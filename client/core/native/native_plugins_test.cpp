#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/core/native/date_time.h"
#include "client/core/native/native_dialogs.h"
#include "client/core/native/native_services.h"
#include "client/core/native/photo_storage.h"
#include "client/core/native/zel_picker.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "sdk/native/native_plugin.h"

namespace Zel::Common {
namespace {

using sdk::native::Call;
using sdk::native::Plugin;
namespace fs = std::filesystem;

// 2024-02-29 13:45:30 UTC
constexpr int64_t kLeapDay = 1709214330;

// The wrapper takes seconds and the plug-in gets milliseconds as text: 1709214330 becomes
// "1709214330000". The answer comes back in the same form.
TEST(NativePicker, DeviceCallsCarryMillisecondsAndAnswersArriveInALaterFrame) {
  engine::TestWorld w;
  Zel_Picker* p = Zel_Picker::Instance();
  std::vector<int32_t> date;
  int cancels = 0;
  p->ShowDatePicker(
      {}, kLeapDay,
      [&](int32_t y, int32_t m, int32_t d) {
        date = {y, m, d};
      },
      [&] { ++cancels; });
  ASSERT_EQ(
      Plugin::CallsTo("DatePicker"),
      (std::vector<Call>{
          {"DatePicker", "ShowPicker", {"1709214330000", "null", "null", "Zel_Picker", "DatePickerChanged", "PickerCanceled"}}}));
  ASSERT_TRUE(sdk::native::Picker::Choose("DatePicker", "1709214330999"));  // milliseconds are truncated
  EXPECT_TRUE(date.empty());                                                // not inside the call
  w.Tick();
  EXPECT_EQ(date, (std::vector<int32_t>{2024, 2, 29}));

  std::vector<int32_t> time;
  p->ShowTimePicker(
      {}, kLeapDay,
      [&](int32_t h, int32_t m) {
        time = {h, m};
      },
      [&] { ++cancels; });
  // 13:45 is the UTC reading of kLeapDay; its 30 seconds are lost because the callback takes only
  // hour and minute.
  sdk::native::Picker::Choose("TimePicker", "1709214330000");
  w.Tick();
  EXPECT_EQ(time, (std::vector<int32_t>{13, 45}));

  // Button texts go first when either is given; the list picker starts at 0.
  std::string chosen;
  p->ShowCustomPicker(
      {}, {"red", "green"}, "OK", "", [&](const std::string& s) { chosen = s; }, [&] { ++cancels; });
  // This overload passes no button texts, so two ShowPicker calls come with a single
  // SetButtonString. Items travel as one string joined by newlines, as in "red\ngreen".
  p->ShowCustomPicker(
      {}, {"blue"}, [&](const std::string& s) { chosen = s; }, [&] { ++cancels; });
  EXPECT_EQ(
      Plugin::CallsTo("CustomPicker"),
      (std::vector<Call>{
          {"CustomPicker", "SetButtonString", {"OK", ""}},
          {"CustomPicker", "ShowPicker", {"0", "red\ngreen", "null", "Zel_Picker", "CustomPickerChanged", "PickerCanceled"}},
          {"CustomPicker", "ShowPicker", {"0", "blue", "null", "Zel_Picker", "CustomPickerChanged", "PickerCanceled"}}}));
  sdk::native::Picker::Choose("CustomPicker", "blue");
  w.Tick();
  EXPECT_EQ(chosen, "blue");
  p->ShowDatePicker(
      {}, kLeapDay, [&](int32_t, int32_t, int32_t) { FAIL(); }, [&] { ++cancels; });
  // The date and custom pickers share the PickerCanceled message, and the earlier requests passed
  // callbacks raising the same counter. A count of exactly 1 shows that their answers did not also
  // count as cancels.
  sdk::native::Picker::Cancel("DatePicker");
  w.Tick();
  EXPECT_EQ(cancels, 1);

  // A reply that is no number is reported, not turned into a date.
  w.ClearLogs();
  // Still holds 2024-02-29 from the first pick, which would hide whether the bad reply reached the
  // callback.
  date.clear();
  w.engine().SendMessage("Zel_Picker", "DatePickerChanged", "soon");
  w.Tick();
  EXPECT_TRUE(date.empty());
  EXPECT_TRUE(w.LogContains("which is no time"));
}

TEST(NativePicker, EditorPlaceholdersOfferTheRangesAndCloseOnOkOrCancel) {
  engine::TestWorld w;
  engine::Application::SetIsEditor(true);
  std::vector<int32_t> date;
  Zel_Picker::Instance()->ShowDatePicker({}, kLeapDay, [&](int32_t y, int32_t m, int32_t d) { date = {y, m, d}; }, {});
  EXPECT_TRUE(Plugin::Calls().empty());  // no plug-in in the editor
  // This world registers no placeholder templates: the logic stands alone, and says so.
  EXPECT_TRUE(w.LogContains("no placeholder picker template \"Zel_DummyDatePicker\""));
  auto* dp = engine::GameObject::Find("Zel_DummyDatePicker")->GetComponent<Zel_DummyDatePicker>();
  ASSERT_NE(dp, nullptr);
  EXPECT_EQ(dp->Years().front(), 1900);
  EXPECT_EQ(dp->Years().back(), DateTime::Now().Year());
  EXPECT_EQ(dp->Days().size(), 29u);  // February of a leap year
  // Day 31 is asked for in a month that has only 28 days in 2023; the list shrinks and the day is
  // pulled back to the last valid one, 28.
  dp->Select(2023, 2, 31);
  EXPECT_EQ(dp->Days().size(), 28u);
  EXPECT_EQ(dp->day(), 28);
  // The callback runs inside OnOk, so the date can be checked without a tick; the object is looked
  // up again only after one.
  dp->OnOk();
  EXPECT_EQ(date, (std::vector<int32_t>{2023, 2, 28}));
  w.Tick();
  EXPECT_EQ(engine::GameObject::Find("Zel_DummyDatePicker"), nullptr);

  bool called = false;
  Zel_Picker::Instance()->ShowTimePicker(
      {}, kLeapDay, [&](int32_t, int32_t) { called = true; }, [&] { called = true; });
  auto* tp = engine::GameObject::Find("Zel_DummyTimePicker")->GetComponent<Zel_DummyTimePicker>();
  EXPECT_EQ(Zel_DummyTimePicker::Hours().size(), 24u);
  EXPECT_EQ(Zel_DummyTimePicker::Minutes().back(), 59);
  tp->OnCancel();  // closes without calling back
  w.Tick();
  EXPECT_FALSE(called);

  std::string chosen;
  Zel_Picker::Instance()->ShowCustomPicker({}, {"a", "b"}, [&](const std::string& s) { chosen = s; }, {});
  auto* cp = engine::GameObject::Find("Zel_DummyCustomPicker")->GetComponent<Zel_DummyCustomPicker>();
  ASSERT_EQ(cp->Cells().size(), 2u);
  EXPECT_FALSE(cp->Cells()[1].value);
  cp->Select(1);
  cp->OnOk();
  EXPECT_EQ(chosen, "b");
}

TEST(NativeAlert, DeviceDialogRecordsItsElevenValuesAndRoutesEachButton) {
  engine::TestWorld w;
  std::vector<std::string> heard;
  auto* a = Zel_NativeAlert::Instance();
  using B = Zel_NativeAlert::AndroidAlertButtonType;
  // Enum values are sent as decimal text: positive is "0" and negative "2". The second "2" in a
  // row is the theme, holoDark, which merely has the same number.
  a->ShowAlert(
      "Title", "Body", "Yes", [&] { heard.push_back("1"); }, B::positive, [&] { heard.push_back("cancel"); },
      Zel_NativeAlert::AndroidThemeColor::holoDark, "No", [&] { heard.push_back("2"); }, B::negative);
  EXPECT_EQ(Plugin::CallsTo("NativeAlert"), (std::vector<Call>{{"NativeAlert",
                                                                "Show",
                                                                {"Title", "Body", "Yes", "OnButton1", "0", "No", "OnButton2", "2",
                                                                 "2", "Zel_NativeAlert", "OnCanceled"}}}));
  EXPECT_TRUE(sdk::native::NativeAlert::Press(2));
  // Each answer is ticked through before the next ShowAlert, since the alert has a single slot for
  // each callback and a new dialog needs those slots.
  w.Tick();
  a->ShowAlert(
      "T", "M", "OK", [&] { heard.push_back("1"); }, B::positive, [&] { heard.push_back("cancel"); });
  EXPECT_FALSE(sdk::native::NativeAlert::Press(2));  // a one-button dialog has no second button
  EXPECT_TRUE(sdk::native::NativeAlert::Cancel());
  w.Tick();
  a->ShowAlert("T", "M", "OK", [&] { heard.push_back("1"); }, B::positive, {});
  sdk::native::NativeAlert::Press(1);
  w.Tick();
  EXPECT_EQ(heard, (std::vector<std::string>{"2", "cancel", "1"}));
}

TEST(NativeAlert, EditorPopupShowsTheSecondButtonOnlyWithText) {
  engine::TestWorld w;
  engine::Application::SetIsEditor(true);
  int first = 0, second = 0;
  Zel_NativeAlert::Instance()->ShowAlert("T", "M", "OK", [&] { ++first; }, Zel_NativeAlert::AndroidAlertButtonType::positive, {});
  auto* popup = engine::GameObject::Find("Zel_NativeAlertEditorPopup")->GetComponent<Zel_NativeAlertEditorPopup>();
  EXPECT_EQ(popup->title(), "T");
  EXPECT_FALSE(popup->button2Shown());
  popup->PressButton2();  // not there: nothing
  EXPECT_EQ(second, 0);
  popup->PressButton1();
  w.Tick();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(engine::GameObject::Find("Zel_NativeAlertEditorPopup"), nullptr);
  EXPECT_TRUE(Plugin::Calls().empty());
}

TEST(NativeBrowser, ToolbarColoursPackAndTheTabAnswersByMessage) {
  engine::TestWorld w;
  auto* b = Zel_OpenBrowser::Instance();
  // Integer overload: 255<<24 | 18<<16 | 52<<8 | 86 is 0xFF123456. The set top bit makes it
  // negative as a signed value: 4279383126 - 4294967296 = -15584170.
  b->SetToolbarColor(255, 18, 52, 86);
  // Float overload: alpha 0.5 * 255 = 127.5 is cut to 127 (0x7F), not rounded up, and 0.2 * 255
  // gives 51 (0x33). With the top bit clear the result stays positive.
  b->SetToolbarColor(0.5f, 1.0f, 0.0f, 0.2f);
  b->SetToolbarColor(engine::Color{0, 0, 1, 1});  // r, g, b, a
  std::vector<std::string> colours;
  for (const Call& c : Plugin::CallsTo("OpenBrowser")) colours.push_back(c.args[0]);
  // 0xFF123456, 0x7FFF0033, 0xFF0000FF as signed 32-bit values
  EXPECT_EQ(colours, (std::vector<std::string>{"-15584170", "2147418163", "-16776961"}));

  std::vector<std::string> heard;
  b->MayLaunchUrl("https://a.example/", "https://b.example/");
  b->LaunchUrl(
      "https://a.example/news", [&] { heard.push_back("closed"); }, [&](bool ok) { heard.push_back(ok ? "loaded" : "failed"); });
  EXPECT_EQ(Plugin::Calls().back(),
            (Call{"OpenBrowser", "launchUrl", {"https://a.example/news", "Zel_OpenBrowser", "OnViewClosed", "OnPageLoaded"}}));
  sdk::native::OpenBrowser::PageLoaded(false);
  // Both answers wait until the tick, which delivers them in the order sent, load result before
  // close.
  sdk::native::OpenBrowser::Close();
  EXPECT_TRUE(heard.empty());
  w.Tick();
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "closed"}));

  sdk::native::Plugin::FailNext("OpenBrowser", "launchUrl");
  EXPECT_NO_THROW(b->LaunchUrl("https://a.example/", {}, {}));  // a failed call is ignored
}

TEST(NativeBrowser, EditorOpensTheSystemBrowserAndAnswersAtOnce) {
  std::vector<std::string> opened;
  engine::EngineOptions o;
  // The opener goes into the options before the world is built from them, so the opened address
  // lands in this list and can be compared.
  o.url_opener = [&](const std::string& u) { opened.push_back(u); };
  engine::TestWorld w(o);
  engine::Application::SetIsEditor(true);
  std::vector<std::string> heard;
  Zel_OpenBrowser::Instance()->LaunchUrl(
      "https://a.example/", [&] { heard.push_back("closed"); }, [&](bool ok) { heard.push_back(ok ? "loaded" : "failed"); });
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/"}));
  // No tick comes between the call and this check: the editor answers inside LaunchUrl, close
  // first, then a successful load.
  EXPECT_EQ(heard, (std::vector<std::string>{"closed", "loaded"}));
  EXPECT_TRUE(w.LogContains("Open URL : https://a.example/"));
}

TEST(NativeMail, DeviceMailerTakesTheFirstAttachmentAndResultsMapByName) {
  engine::TestWorld w;
  using R = Zel_MailComposeViewPlugin::SendMailResultType;
  auto* m = Zel_MailComposeViewPlugin::Instance();
  std::vector<R> results;
  // Two files are offered but the native call has room for one path, so only log1.dat appears. The
  // last two values, the chooser and the MIME type, are supplied by the wrapper.
  m->Show("help@ludra.example", "Hi", "Body", false, {"/data/log1.dat", "/data/log2.dat"}, "com.ludra.provider",
          [&](R r) { results.push_back(r); });
  EXPECT_EQ(Plugin::CallsTo("Mailer"), (std::vector<Call>{{"Mailer",
                                                           "OpenMailerWithAttachment",
                                                           {"/data/log1.dat", "com.ludra.provider", "help@ludra.example", "Hi",
                                                            "Body", "contact.appchoose", "text/plain"}}}));
  // Already there without a tick, unlike the picker and dialog answers.
  EXPECT_EQ(results, (std::vector<R>{R::Sent}));
  m->Show("a@b", "s", "b", false, {}, "p", [&](R r) { results.push_back(r); });
  EXPECT_EQ(Plugin::Calls().back().args[0], "");  // no attachment

  // "sent" differs from the member name only in case and falls back to NotSent, so the match is
  // case-sensitive.
  const std::pair<const char*, R> cases[] = {{"Canceled", R::Canceled}, {"Saved", R::Saved},  {"Failed", R::Failed},
                                             {"NotSent", R::NotSent},   {"sent", R::NotSent}, {"", R::NotSent}};
  engine::Application::SetIsEditor(true);  // the editor's mailer leaves the answer pending
  for (const auto& [text, expect] : cases) {
    results.clear();
    m->Show("a@b", "s", "b", false, {}, "p", [&](R r) { results.push_back(r); });
    results.clear();
    m->OnComplete(text);
    m->OnComplete("Sent");  // answered once only
    EXPECT_EQ(results, (std::vector<R>{expect})) << text;
  }
}

TEST(NativeMail, EditorOpensAMailtoAddressWithEscapedFields) {
  std::vector<std::string> opened;
  engine::EngineOptions o;
  o.url_opener = [&](const std::string& u) { opened.push_back(u); };
  engine::TestWorld w(o);
  engine::Application::SetIsEditor(true);
  Zel_MailComposeViewPlugin::Instance()->Show("help@ludra.example", "Bug report", "a+b & c\n", false, {}, "p", {});
  // The body "a+b & c\n" is first escaped to "a%2Bb+%26+c%0A", then each "+" becomes "%20". The
  // literal plus is already %2B by then, so the second pass cannot turn it into a space.
  EXPECT_EQ(opened, (std::vector<std::string>{"mailto:help@ludra.example?subject=Bug%20report&body=a%2Bb%20%26%20c%0A"}));
  EXPECT_TRUE(Plugin::Calls().empty());
}

TEST(NativePhotoStorage, SavesIntoTheGalleryAndReportsByKeyInALaterFrame) {
  engine::TestWorld w;
  auto* ps = PhotoStorage::Instance();
  std::vector<PhotoStorage::Result> results;
  const std::string key = ps->Save([&](PhotoStorage::Result r) { results.push_back(r); }, 2.0f);
  // Overlaps with the first save. A null callback is allowed: nothing is stored for it, and a key
  // is still returned.
  const std::string key2 = ps->Save(nullptr, 2.0f);
  EXPECT_EQ(key.rfind("img", 0), 0u);
  // Three letters of "img" plus 17 digits: 4 for the year, 2 each for month, day, hour, minute and
  // second, 3 for milliseconds.
  EXPECT_EQ(key.size(), 3u + 17u);
  EXPECT_NE(key, key2);  // two saves in one millisecond still get keys of their own
  EXPECT_TRUE(w.TickUntil([&] { return !results.empty(); }, 120));
  EXPECT_EQ(results, (std::vector<PhotoStorage::Result>{PhotoStorage::Result::Success}));
  const std::string gallery = engine::Application::persistentDataPath() + "/Gallery/" + key + ".png";
  EXPECT_TRUE(fs::is_regular_file(gallery));
  EXPECT_FALSE(fs::exists(PhotoStorage::SaveDir() + "/" + key + ".png"));  // moved, not copied
  auto scans = Plugin::CallsTo("PhotoStorage");
  ASSERT_GE(scans.size(), 2u);
  // Index 0 is the request for the gallery path. SaveSequence does not yield between that and
  // scan, so the first save's two calls stay adjacent although the second save is under way.
  EXPECT_EQ(scans[1], (Call{"PhotoStorage", "scan", {key, "PhotoStorage", gallery}}));

  // The plug-in's answer decides; an unknown result text is an error and reports nothing.
  sdk::native::PhotoStorage::SetAutoAnswer(false);
  results.clear();
  ps->Save([&](PhotoStorage::Result r) { results.push_back(r); }, 2.0f);
  // Gives the coroutine frames to see the file, move it and reach scan; until then there is no
  // request to answer.
  w.Ticks(3);
  ASSERT_TRUE(sdk::native::PhotoStorage::Answer("Maybe"));
  w.ClearLogs();
  // callbackFromNative raises on "Maybe" before it gets to Report, so the error ends up in the log
  // and the callback is not run.
  w.Tick();
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(w.LogContains("サポートしていない文字列 : Maybe"));
}

TEST(NativePhotoStorage, FailuresAreReportedNotLeftPending) {
  engine::TestWorld w;
  auto* ps = PhotoStorage::Instance();
  // The temporary folder cannot be made: a file is in its place.
  std::ofstream(PhotoStorage::SaveDir()) << "x";
  std::vector<PhotoStorage::Result> results;
  ps->Save([&](PhotoStorage::Result r) { results.push_back(r); }, 1.0f);
  // The failure is there without a tick, because the coroutine runs inside Save up to its first
  // yield and fails before reaching it.
  EXPECT_EQ(results, (std::vector<PhotoStorage::Result>{PhotoStorage::Result::Failure}));
  fs::remove(PhotoStorage::SaveDir());

  // A cancelled callback hears nothing; the callback's own argument error is swallowed.
  const std::string k = ps->Save([&](PhotoStorage::Result r) { results.push_back(r); }, 1.0f);
  ps->CancelCallback(k);
  ps->Save([](PhotoStorage::Result) { throw std::invalid_argument("caller"); }, 1.0f);
  w.Ticks(10);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_FALSE(w.LogContains("caller"));
  // With no source file, both the rename and the copy that follows it fail, which gives false.
  EXPECT_FALSE(PhotoStorage::MoveFile(PhotoStorage::SaveDir() + "/missing.png", PhotoStorage::SaveDir() + "/b.png"));
  PhotoStorage::DeleteSaveDir();
  EXPECT_FALSE(fs::exists(PhotoStorage::SaveDir()));
}

TEST(NativeServices, ExpansionFilesClipboardAndReview) {
  engine::TestWorld w;
  const std::string obb = engine::Application::persistentDataPath() + "/main.1.obb";
  std::ofstream(obb) << "obb";
  Zel_ObbMountService::Instance()->MountObb(obb, "secret-key");
  Zel_ObbMountService::Instance()->MountObb(obb + ".missing", "k");
  w.Tick();  // the missing file's error arrives and is ignored
  EXPECT_EQ(sdk::native::ObbMounter::Mounted(), (std::vector<std::string>{obb}));
  EXPECT_EQ(Plugin::CallsTo("ObbMounter")[0],
            (Call{"ObbMounter", "mount", {obb, "secret-key", "Zel_ObbMountService", "OnErrorCallback"}}));
  // Unlike the missing file, whose error came later as a message, this failure is raised by the
  // native call itself; MountObb logs it and passes it on.
  Plugin::FailNext("ObbMounter", "mount");
  EXPECT_THROW(Zel_ObbMountService::Instance()->MountObb(obb, "k"), sdk::native::NativeCallError);

  ClipboardUtility::SetClipboardText("code-1234");
  EXPECT_EQ(ClipboardUtility::GetClipboardText(), "code-1234");
  EXPECT_EQ(Plugin::CallsTo("Clipboard").size(), 2u);  // the device's clipboard
  EXPECT_EQ(engine::GUIUtility::systemCopyBuffer(), "");

  auto* review = engine::GameObject::Create("Zel_DummyReview")->AddComponent<Zel_DummyReview>();
  review->SetUp();
  review->OnClose();
  w.Tick();
  EXPECT_EQ(engine::GameObject::Find("Zel_DummyReview"), nullptr);
}

TEST(NativeServices, EditorClipboardIsTheEngineCopyBuffer) {
  engine::TestWorld w;
  // Must come before the first clipboard call, because the backend is chosen then and kept for the
  // run.
  engine::Application::SetIsEditor(true);
  ClipboardUtility::SetClipboardText("hello");
  EXPECT_EQ(engine::GUIUtility::systemCopyBuffer(), "hello");
  EXPECT_EQ(ClipboardUtility::GetClipboardText(), "hello");
  EXPECT_TRUE(Plugin::Calls().empty());
}

}  // namespace
}  // namespace Zel::Common
