/*
 * Drives the two story text windows, from the script's raw text to typed pages, arrows, log
 * entries and seen reports. BeginMessage inserts the player name, converts size tags, splits the
 * text into segments and starts the first; Update watches for the segment to be fully shown, then
 * raises the arrow or counts down to SetSeparateNextText, which appends the next one. Both work on
 * separateText, waitTime and reportedSegments_, which ClearText resets together. The main window
 * and the overlay differ in where the label and arrow stand and how they report. Initialize must
 * come first, as it loads the saved typing speed.
 */
#include "client/story/text/ludra_adventure_text_manager.h"

#include <boost/regex.hpp>

#include "client/data/user/data_manager.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/data/user/local_save_data.h"
#include "client/story/player/story_observer.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/ui/framework/text/story_message_speed.h"
#include "client/story/text/ludra_adventure_ui_manager.h"
#include "client/ui/framework/text/size_tag_utility.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace Ludra {

using namespace Zel::Adventure;

// ---- parameters -------------------------------------------------------------------------------

namespace AdventureTextParameters {

// Copies the text piece by piece and puts the name in place of each tag. The search resumes behind
// the tag in the source, never in the output, so a name that itself contains the tag is not
// expanded again. With a 6-character tag at position 3, from moves on to 9.
std::string ReplaceSpecialTag(const std::string& text) {
  const std::string_view tag = StoryScriptText::PlayerNameTag;
  // Text without the tag returns here and never asks for the player model.
  if (text.find(tag) == std::string::npos) return text;
  const std::string name = PlayerManager::PlayerModel().PlayerName();
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, from)) {
    out.append(text, from, at - from);
    out += name;
    from = at + tag.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

int32_t GetMessageCountPerSec() { return StoryMessageSpeed::GetMessageCountPerSec(); }

// Has to run before GetMessageCountPerSec is read, or the count follows the earlier setting.
void ApplySavedMessageSpeed() {
  StoryMessageSpeed::SetSetting(LudraLocalSaveManager::LocalData().SettingData.AdvMessageSpeedType);
}

// Gives the plain text a reader sees: ruby readings are cut first, then size and colour tags.
// "<color=#ffd074ff>Yes</color>" becomes "Yes"; other tags stay in.
std::string SeenText(const std::string& segment) {
  static const boost::regex markup("<(?:size|color)=[^>]*>|</(?:size|color)>");
  std::vector<RubyData> none;
  return boost::regex_replace(RubyText::CutRuby(none, segment, false), markup, "");
}

}  // namespace AdventureTextParameters

}  // namespace Ludra

namespace Zel::Adventure {

// The framework parser's functions get their bodies here, so framework code that calls them uses
// the game's player name and typing speed.
std::string AdventureCommandParameterParser::ReplaceSpecialTag(const std::string& text) {
  return Ludra::AdventureTextParameters::ReplaceSpecialTag(text);
}

int32_t AdventureCommandParameterParser::GetMessageCountPerSec() {
  return Ludra::AdventureTextParameters::GetMessageCountPerSec();
}

}  // namespace Zel::Adventure

namespace Ludra {

namespace P = AdventureTextParameters;

namespace {

// The ruby views of a label are made by its ruby component; without one the readings are cut
// out so that their markup is never shown.
std::string WithoutRuby(const std::string& text) {
  // CutRuby needs a list to fill; the readings collected in it are not wanted and are dropped.
  std::vector<RubyData> none;
  return RubyText::CutRuby(none, text, false);
}

}  // namespace

// ---- both windows -----------------------------------------------------------------------------

LudraAutoText* LudraAdventureViewTextManager::Feed() const { return dynamic_cast<LudraAutoText*>(autoText.get()); }

// Null before Initialize or under another UI manager, so callers check it and skip the log and the
// buttons.
LudraAdventureUIManager* LudraAdventureViewTextManager::LudraUIManager() const {
  return adventureManager_ ? dynamic_cast<LudraAdventureUIManager*>(adventureManager_->UIManager()) : nullptr;
}

void LudraAdventureViewTextManager::Initialize(Zel_IAdventureManager* manager) {
  Base::Initialize(manager);
  // The saved speed is applied first because the threshold below is read from it.
  P::ApplySavedMessageSpeed();
  if (autoText)
    autoText->SetSendCharacterNumThreshold(static_cast<float>(AdventureCommandParameterParser::GetMessageCountPerSec()));
}

void LudraAdventureViewTextManager::ClearText() {
  Base::ClearText();
  // With the list empty, Update returns at once, so a cleared window neither raises its arrow nor
  // turns pages.
  separateText.SeparateDataList.clear();
  separateText.SeparateTextIndex = 0;
  waitTime = 0;
  reportedSegments_ = 0;
  // Drops this window's hold on the entry, so later pages cannot be appended to the old message's
  // log.
  lastLogScrollViewData.reset();
  if (rubyText) rubyText->DestroyRubyObject();
  if (nextArrow) nextArrow->SetActive(false);
}

void LudraAdventureViewTextManager::SetVisible(bool value) {
  Base::SetVisible(value);
  // One button root serves both windows, so the last SetVisible call decides its state.
  if (auto* ui = LudraUIManager()) ui->SetMessageButtonRootActive(value);
}

// The story's phases step these by hand (what they yield is not waited on), so the transition
// is stepped here frame by frame too.
engine::Steps LudraAdventureViewTextManager::Show(float time) {
  engine::Steps transition = Base::Show(time);
  while (transition.MoveNext()) co_yield engine::NextFrame{};
  // The buttons come on only after the transition has ended.
  if (auto* ui = LudraUIManager()) ui->SetMessageButtonRootActive(true);
}

engine::Steps LudraAdventureViewTextManager::Hide(float time) {
  engine::Steps transition = Base::Hide(time);
  while (transition.MoveNext()) co_yield engine::NextFrame{};
  if (auto* ui = LudraUIManager()) ui->SetMessageButtonRootActive(false);
}

// A window without a character feed counts as fully shown, otherwise Update would never get past
// its first test.
bool LudraAdventureViewTextManager::IsShowAllText() const {
  const LudraAutoText* feed = Feed();
  return !feed || feed->IsShowAllText();
}

void LudraAdventureViewTextManager::BeginMessage(const std::string& text, const std::string& logName) {
  waitTime = 0;
  // The name goes in before the text is split, so the segments, the log and the seen report all
  // carry it.
  std::string message = AdventureCommandParameterParser::ReplaceSpecialTag(text);
  // Percent sizes are relative to the label's font size, so without a label they are left as
  // written.
  if (messageText) message = Zel::UI::SizeTagUtility::ReplacePercentSizeTagToSizeTag(messageText->fontSize(), message);
  separateText.CreateSeparateList(message);
  reportedSegments_ = 0;
  const std::string& first = separateText.GetExecutingText();
  // Only the first segment reaches the label; the others are added one by one by
  // SetSeparateNextText.
  Base::SetText(rubyText ? rubyText->CreateRubyObject(first) : WithoutRuby(first));
  SetNextArrowActive(false);
  // The log takes the segment itself, not the label's version with the ruby handled. The entry is
  // kept because later segments are added to it, so one message stays one entry.
  lastLogScrollViewData = std::make_shared<AdventureLogScrollViewData>(AdventureLogScrollViewData{logName, first});
  if (auto* ui = LudraUIManager()) ui->AddMessageLog(lastLogScrollViewData);
}

void LudraAdventureViewTextManager::SetSeparateNextText() {
  // On the last segment the call changes nothing, not even the wait time.
  if (separateText.IsSeparateTextFinish()) return;
  waitTime = 0;
  separateText.SetNextTextIndex();
  // Fetched after the index has moved, so this is the new segment.
  const std::string& next = separateText.GetExecutingText();
  if (LudraAutoText* feed = Feed()) {
    // Typing goes on from what the reader already sees; the earlier segments stay.
    const int32_t visible = messageText ? LudraAutoText::GetRichTextLength(messageText->text()) : 0;
    // The feed appends and then resumes at the visible count. If 12 of 20 characters are showing
    // and 8 are added, it holds 28 and types on from the 12th.
    feed->AddText(rubyText ? rubyText->AddRubyObject(next) : WithoutRuby(next));
    feed->StartCharacterFeedWithFirstVisibleCount(visible);
  }
  SetNextArrowActive(false);
  if (lastLogScrollViewData) lastLogScrollViewData->AddText(next);
}

void LudraAdventureViewTextManager::PlaySpeakerMouthAgain() {
  if (auto* graphic = Zel::Adventure::LudraAdventureGraphicManager::Of(adventureManager()))
    if (auto* characters = graphic->CubismCharacterManager()) characters->PlayMouthAnimationByCacheData();
}

// reportedSegments_ is the next segment to report, so each is reported once and in order. If taps
// skipped from segment 0 to 2 before anything was reported, 0, 1 and 2 all go out now.
void LudraAdventureViewTextManager::ReportShownSegments() {
  // Keeps the index inside the list; for an empty list the result is -1 and the loop does not run.
  const int32_t last = std::min(separateText.SeparateTextIndex, static_cast<int32_t>(separateText.SeparateDataList.size()) - 1);
  for (; reportedSegments_ <= last; ++reportedSegments_)
    ReportSeen(P::SeenText(separateText.SeparateDataList[static_cast<size_t>(reportedSegments_)].Text));
}

// What the window waits for once its segment is fully shown: a tap (the arrow), a timed wait, or
// a numbered stop that shows the arrow and goes on by itself.
void LudraAdventureViewTextManager::Update() {
  if (separateText.SeparateDataList.empty() || !IsShowAllText()) return;
  ReportShownSegments();
  // The arrow is raised once. Later frames find it active and fall through to the timer, which a
  // numbered stop still needs.
  if (separateText.IsInputWaiting() && !IsNextArrowActive()) {
    SetNextArrowActive(true);
    return;
  }
  if (separateText.IsWaitTagWaiting() || separateText.IsStopTagTimeWaiting()) {
    // Time counts only while the segment is fully shown. For a wait of 0.5 s and frames of 0.2 s,
    // the page turns on the third frame, at 0.6.
    waitTime += engine::Time::deltaTime();
    if (waitTime < separateText.GetWaitTime()) return;
    // Read before the page turns, since afterwards it would describe the next segment.
    const bool stop = separateText.IsStopTagWaiting();
    SetSeparateNextText();
    if (stop) PlaySpeakerMouthAgain();
  }
}

// The edge in the coordinates of the label's parent: a label at x 100, 400 wide around a centred
// pivot, has xMin -200 and so its left edge at -100. Scale and rotation are not taken into
// account.
float LudraAdventureViewTextManager::LabelLeft() const {
  if (!messageText) return 0;
  const engine::RectTransform* r = messageText->gameObject()->rectTransform();
  return r->localPosition().x + r->rect().xMin();
}

float LudraAdventureViewTextManager::LabelRight() const {
  if (!messageText) return 0;
  const engine::RectTransform* r = messageText->gameObject()->rectTransform();
  return r->localPosition().x + r->rect().xMax();
}

float LudraAdventureViewTextManager::LabelTop() const {
  if (!messageText) return 0;
  const engine::RectTransform* r = messageText->gameObject()->rectTransform();
  return r->localPosition().y + r->rect().yMax();
}

// Counts the lines of the text now in the label, so it grows as pages are added.
int32_t LudraAdventureViewTextManager::LabelLineCount() const {
  return messageText ? static_cast<int32_t>(messageText->Layout().lines.size()) : 0;
}

// Makes the label wide enough for a line of that many full-width characters in its current font,
// plus a margin. The label's text is overwritten and left empty, so call it before a message is
// shown.
void LudraAdventureViewTextManager::FitLabelWidth(int32_t characters) {
  if (!messageText) return;
  std::string probe;
  for (int32_t i = 0; i < characters; ++i) probe += "あ";
  messageText->SetText(probe);
  const float width = messageText->preferredWidth() + LudraAdventureViewMainTextManager::MessageAddWidth;
  messageText->gameObject()->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  messageText->SetText("");
}

// Points the references at the clone's own parts; a new reference field has to be added here, or
// the copy would go on using the original's.
void LudraAdventureViewTextManager::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(nextArrow);
  map.Remap(rubyText);
  map.Remap(messageText);
}

// ---- main window ------------------------------------------------------------------------------

void LudraAdventureViewMainTextManager::Start() {
  // The layout's arrow position is saved before SetNextArrowActive first moves the arrow; it is
  // restored whenever the arrow does not follow the text.
  if (nextArrow) nextArrowStockPosition = nextArrow->transform()->localPosition();
  FitLabelWidth(WidthProbeCharacters);
}

void LudraAdventureViewMainTextManager::SetNameText(const std::string& name) {
  // Kept even without a name label, because SetText passes it on as the log's speaker name.
  lastNameText = AdventureCommandParameterParser::ReplaceSpecialTag(name);
  if (nameText) nameText->SetText(lastNameText);
  StorySee::Name(lastNameText);
}

void LudraAdventureViewMainTextManager::SetText(const std::string& text) { BeginMessage(text, lastNameText); }

void LudraAdventureViewMainTextManager::SetNextArrowActive(bool active) {
  if (!nextArrow) return;
  if (active) {
    engine::Vector3 position = nextArrowStockPosition;
    // On a pause with lines still free, the arrow sits under the text at its left edge; on a full
    // window or the last page it takes its layout position.
    if (separateText.IsInputPauseWaiting() && LabelLineCount() < MessageMaxLine && messageText) {
      position.x = LabelLeft() + NextArrowAdjustmentPos.x;
      // Measured down from the label's top: with a top of 60, a text height of 40 and an
      // adjustment of 10, y becomes 10.
      position.y = LabelTop() - (messageText->preferredHeight() + NextArrowAdjustmentPos.y);
    }
    nextArrow->transform()->SetLocalPosition(position);
  }
  nextArrow->SetActive(active);
}

void LudraAdventureViewMainTextManager::ReportSeen(const std::string& text) { StorySee::Message(text); }

void LudraAdventureViewMainTextManager::RemapReferences(const engine::CloneMap& map) {
  LudraAdventureViewTextManager::RemapReferences(map);
  map.Remap(nameText);
}

// ---- overlay window ---------------------------------------------------------------------------

void LudraAdventureViewOverlayTextManager::Initialize(Zel_IAdventureManager* manager) {
  LudraAdventureViewTextManager::Initialize(manager);
  FitLabelWidth(WidthProbeCharacters);
}

void LudraAdventureViewOverlayTextManager::SetText(const std::string& text) {
  if (messageText) {
    // Centred on the whole message as it will end up, tags and readings left out.
    AdventureSeparateText whole;
    whole.CreateSeparateList(AdventureCommandParameterParser::ReplaceSpecialTag(text));
    // The label holds the whole message only to be measured; BeginMessage then starts the first
    // page. The split uses a local list, so separateText is not touched.
    messageText->SetText(WithoutRuby(whole.GetAllText()));
    engine::RectTransform* r = messageText->gameObject()->rectTransform();
    // Half the final height keeps the block in place while pages are added: a message 120 high is
    // set at y 60.
    r->SetAnchoredPosition({r->anchoredPosition().x, messageText->preferredHeight() / 2});
  }
  BeginMessage(text, "");
}

void LudraAdventureViewOverlayTextManager::SetNextArrowActive(bool active) {
  if (!nextArrow) return;
  if (messageText) {
    // Position and height are read at each call, because the label moves with every message and
    // grows with every page.
    const float labelY = messageText->gameObject()->rectTransform()->localPosition().y;
    const float height = messageText->preferredHeight();
    engine::Vector3 position = messageText->gameObject()->transform()->localPosition();
    if (separateText.IsInputPauseWaiting() && LabelLineCount() < MessageMaxLine) {
      position.x = LabelLeft() + SeparateNextArrowAdjustmentPos.x;
      // The adjustment is added here, so a positive value moves the arrow up, while in the main
      // window it moves it down.
      position.y = labelY - height + SeparateNextArrowAdjustmentPos.y;
    } else {
      position.x = LabelRight() + LastNextArrowAdjustmentPos.x;
      position.y = labelY - height + LastNextArrowAdjustmentPos.y;
    }
    nextArrow->transform()->SetLocalPosition(position);
  }
  nextArrow->SetActive(active);
}

void LudraAdventureViewOverlayTextManager::SetTweenValue(float value) {
  // Stored even without a canvas group, so the value can still be read back.
  tweenValue_ = value;
  if (canvasGroup) canvasGroup->SetAlpha(value);
}

void LudraAdventureViewOverlayTextManager::ReportSeen(const std::string& text) { StorySee::Overlay(text); }

void LudraAdventureViewOverlayTextManager::RemapReferences(const engine::CloneMap& map) {
  LudraAdventureViewTextManager::RemapReferences(map);
  map.Remap(canvasGroup);
}

}  // namespace Ludra
