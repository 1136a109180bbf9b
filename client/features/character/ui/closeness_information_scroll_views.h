/*
 * Declares a row type and a list type for each of three scroll lists. Data enters through a list's
 * Activate as one shared list and reaches a row through SetupData; taps leave the other way, from
 * the row's own listener to the OnAny listener that the owner sets on the list. Rows hold Refs to
 * parts of their own object tree, so cloning takes two steps: the copy constructor, then
 * RemapReferences. The voice and story lists declare their row sizes, while the unit list has the
 * plain, non-variable base.
 */
#pragma once
// The three lists of the closeness screen: the voice lines (locked ones greyed with their unlock
// level, new ones marked, the playing one framed), the story entries (the character's stories as
// one entry, then its units' stories, locked ones covered) and the player's units of the
// character as icons. Each routes its cells' taps to one listener of the list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/features/character/closeness_story_models.h"
#include "client/features/character/closeness_voice_models.h"
#include "client/features/character/ui/character_icon_list.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/scroll/ludra_position_fit_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class ClosenessCharacterInformationVoiceScrollViewCell
    : public ScrollView::LudraVariableSizeScrollViewCell<ClosenessVoiceCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<ClosenessVoiceCellData>;

 public:
  static constexpr const char* NormalVoiceButtonSpriteName = "list_emboss2";
  static constexpr const char* PlayingVoiceButtonSpriteName = "list_emboss_active";
  static constexpr const char* kCellNamePrefix = "Voice_";
  ClosenessCharacterInformationVoiceScrollViewCell() = default;
  // A hand-written copy constructor copies just what it names. A new Ref field therefore needs a
  // line there and another in RemapReferences: without the first the clone's field starts empty,
  // without the second it still points into the source's objects.
  ClosenessCharacterInformationVoiceScrollViewCell(const ClosenessCharacterInformationVoiceScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void Update() override;
  void SetupData(const ClosenessVoiceCellData& data) override;
  // A missing line is logged and leaves the cell as it is.
  void SetupData(const ClosenessVoiceCellData* data);

  engine::Ref<engine::GameObject> _grayMask, _lockIcon;
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Text> _unlockConditionText, _newIconText, _voiceNameText;
  engine::Ref<LudraImageCustom> _buttonFrameImage;
  // Receives the row itself, so one handler can serve many rows and read the tapped row's data
  // from the argument. Calling an empty std::function throws, so test it before the call.
  std::function<void(ClosenessCharacterInformationVoiceScrollViewCell*)> OnClickedListener;

 private:
  std::string _stringBuilder;
};

class ClosenessCharacterInformationVoiceScrollView
    : public ScrollView::LudraPositionFitVariableScrollView<ClosenessCharacterInformationVoiceScrollViewCell,
                                                            ClosenessVoiceCellData> {
  using Base =
      ScrollView::LudraPositionFitVariableScrollView<ClosenessCharacterInformationVoiceScrollViewCell, ClosenessVoiceCellData>;

 public:
  // Used as the minimum and as the size of each row, whatever the row's data: ten voice lines ask
  // for 10 x 100 = 1000 units before any spacing.
  static constexpr float MinCellSize = 100;
  using Base::Activate;
  ClosenessCharacterInformationVoiceScrollView() = default;
  // Hands over just the base part. The listener below starts empty in a copy, so the owner has to
  // set it on the list it really uses.
  ClosenessCharacterInformationVoiceScrollView(const ClosenessCharacterInformationVoiceScrollView& o) : Base(o) {}

  std::function<void(ClosenessCharacterInformationVoiceScrollViewCell*)> OnAnyCellClickedListener;
  float GetMinCellSize() override { return MinCellSize; }
  float GetMaxCellSize() override;
  // Ignores the cell, index and data, which makes the rows equally high although the base allows a
  // different size for each. A row that grows with its text would need its size worked out here.
  float GetPrototypeCellSize(ClosenessCharacterInformationVoiceScrollViewCell*, int32_t, const ClosenessVoiceCellData&) override {
    return MinCellSize;
  }
  // Never the first activation: the list appears with the screen's in-step.
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  // Redraws every cell from `list` where the list stands (a line heard or the playing one changed).
  void Refresh(DataList list);
  ClosenessCharacterInformationVoiceScrollViewCell* FindCell(int32_t voiceId) const;
};

class ClosenessCharacterInformationStoryScrollViewCell
    : public ScrollView::LudraVariableSizeScrollViewCell<ClosenessStoryCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<ClosenessStoryCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "Story_";
  ClosenessCharacterInformationStoryScrollViewCell() = default;
  ClosenessCharacterInformationStoryScrollViewCell(const ClosenessCharacterInformationStoryScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const ClosenessStoryCellData& data) override;
  // Pointer form beside the override above; the argument's type picks between them, so a caller
  // that already holds a reference skips the pointer form.
  void SetupData(const ClosenessStoryCellData* data);
  // "Story_Character" for the character's stories, "Story_<unit story id>" for a unit's.
  static std::string CellName(const ClosenessStoryCellData& data);

  engine::Ref<LudraButton> _button;
  engine::Ref<LudraImageCustom> _frameImage, _characterIconImage;
  engine::Ref<engine::GameObject> _lockRoot;
  engine::Ref<engine::Text> _storyRubyText, _storyTitleText;
  std::function<void(ClosenessCharacterInformationStoryScrollViewCell*)> OnClickedListener;
};

class ClosenessCharacterInformationStoryScrollView
    : public ScrollView::LudraPositionFitVariableScrollView<ClosenessCharacterInformationStoryScrollViewCell,
                                                            ClosenessStoryCellData> {
  using Base =
      ScrollView::LudraPositionFitVariableScrollView<ClosenessCharacterInformationStoryScrollViewCell, ClosenessStoryCellData>;

 public:
  // Serves as minimum and as row size, like the voice list's constant: four entries ask for about
  // 507.6 units before spacing.
  static constexpr float MinCellSize = 126.9f;
  using Base::Activate;
  ClosenessCharacterInformationStoryScrollView() = default;
  // Carries the no-story text across but not the click listener. The copied Ref still names the
  // source's text until RemapReferences has run on the clone.
  ClosenessCharacterInformationStoryScrollView(const ClosenessCharacterInformationStoryScrollView& o)
      : Base(o), _noStoryText(o._noStoryText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _noStoryText;
  std::function<void(ClosenessCharacterInformationStoryScrollViewCell*)> OnAnyCellClickedListener;
  float GetMinCellSize() override { return MinCellSize; }
  float GetMaxCellSize() override;
  float GetPrototypeCellSize(ClosenessCharacterInformationStoryScrollViewCell*, int32_t, const ClosenessStoryCellData&) override {
    return MinCellSize;
  }
  // Declaring this override hides the base's other Activate overloads by C++ name lookup; the
  // using line above keeps them callable on this type.
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  // The content shows for one entry or more, the no-story text for none.
  void SetNoStoryTextActive(size_t count);
  // Takes text where the sibling lists take a number. Entries are named by CellName, and the name
  // of the character's own entry carries no id.
  ClosenessCharacterInformationStoryScrollViewCell* FindCell(const std::string& name) const;
};

// Derives from the plain cell base, not the variable-size one of the voice and story rows, so its
// list declares no minimum, maximum or prototype size.
class ClosenessCharacterInformationCharacterScrollViewCell : public ScrollView::LudraScrollViewCell<CharacterListIconCellData> {
  using Base = ScrollView::LudraScrollViewCell<CharacterListIconCellData>;

 public:
  static constexpr const char* kCellNamePrefix = "Unit_";
  ClosenessCharacterInformationCharacterScrollViewCell() = default;
  ClosenessCharacterInformationCharacterScrollViewCell(const ClosenessCharacterInformationCharacterScrollViewCell& o);
  void RemapReferences(const engine::CloneMap& map) override;
  void OnDestroy() override;
  void SetupData(const CharacterListIconCellData& data) override;
  void SetupData(const CharacterListIconCellData* data);
  // A borrowed pointer taken straight from the Ref, which starts empty. Test it for null and don't
  // keep it longer than the row.
  CharacterIcon* Icon() const { return _characterIcon.get(); }

  // Shared and read-only: several rows can hold the same loader, and it stays alive while one of
  // them does. It is no Ref into the row's tree, unlike the instantiate place below.
  std::shared_ptr<const ItemIconLoaderScriptableObject> _itemIconLoaderSO;
  engine::Ref<engine::Transform> _characterIconInstantiatePlace;
  std::function<void(ClosenessCharacterInformationCharacterScrollViewCell*)> OnClickedListener, OnButtonLongPressListener;

 private:
  engine::Ref<CharacterIcon> _characterIcon;
  int64_t clickToken_ = 0, longPressToken_ = 0;
};

class ClosenessCharacterInformationCharacterScrollView
    : public ScrollView::LudraScrollView<ClosenessCharacterInformationCharacterScrollViewCell, CharacterListIconCellData> {
  using Base = ScrollView::LudraScrollView<ClosenessCharacterInformationCharacterScrollViewCell, CharacterListIconCellData>;

 public:
  using Base::Activate;
  ClosenessCharacterInformationCharacterScrollView() = default;
  // Neither the tap nor the long-press listener is copied; both start empty in a copy.
  ClosenessCharacterInformationCharacterScrollView(const ClosenessCharacterInformationCharacterScrollView& o) : Base(o) {}

  std::function<void(ClosenessCharacterInformationCharacterScrollViewCell*)> OnAnyCellClickedListener,
      OnAnyCellLongPressedListner;
  void Activate(DataList list, int32_t currentNoGroup, bool isEndFit, bool isFirst) override;
  ClosenessCharacterInformationCharacterScrollViewCell* FindCell(int32_t unitId) const;
};

}  // namespace Ludra
