#pragma once
// The master-data view of one unit or one piece of equipment: a header (title, name, rarity
// stars, picture, role, closeness and voice-actor line) over a list of cells of varying height:
// statuses at their maximum, the active event bonus, the overdrive, each unit skill, or the
// equipment's passive skill. The select popup lists a gacha's units and equipment as icons; a
// tap opens the detail popup on top.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/scroll/scroll_utilities.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/rx/rx.h"

namespace Ludra {

enum class DetailInfoCellType : int32_t {
  StatusInfoCell = 0,
  EventBonusInfoCell = 1,
  OverdriveInfoCell = 2,
  UnitSkillInfoCell = 3,
  EquipSkillInfoCell = 4,
};

// The event bonus text of a unit or equipment ("EventBonusDetailWindowText": "{0}" the event's
// quest name, "{1}" the bonus percentage).
std::string EventBonusDetailText(const LimitedEventPartyBonusModel& bonus);

struct DetailInfoConst {
  static constexpr const char* InvalidItemType = "不正なItemType : {0}";
  static constexpr float MinCellSize = 140;
  static constexpr float MaxCellSize = 440;
  static constexpr float TitleHeight = 40;
  // The headings of the cell kinds and the presenter templates, by cell type.
  static std::string TitleKey(DetailInfoCellType type);
  static std::string PresenterPrefabPath(DetailInfoCellType type);
};

struct DetailInfoCellData {
  DetailInfoCellType Type = DetailInfoCellType::StatusInfoCell;
  int32_t OrderIndex = 0;
  bool IsShowTitleText() const { return OrderIndex == 0; }
  std::string Title;
  int32_t ItemType = 0;  // 2 unit, 3 equipment
  std::shared_ptr<const UnitModel> UnitInfoModel;
  std::shared_ptr<const ::Ludra::EquipmentInfoModel> EquipmentInfoModel;

  static DetailInfoCellData CreateUnitStatusInfoData(std::shared_ptr<const UnitModel> m, int32_t orderIndex);
  static DetailInfoCellData CreateUnitEventBonusInfoData(std::shared_ptr<const UnitModel> m, int32_t orderIndex);
  static DetailInfoCellData CreateUnitOverdriveInfoData(std::shared_ptr<const UnitModel> m, int32_t orderIndex);
  static DetailInfoCellData CreateUnitSkillInfoData(std::shared_ptr<const UnitModel> m, int32_t orderIndex);
  static DetailInfoCellData CreateEquipStatusInfoData(std::shared_ptr<const ::Ludra::EquipmentInfoModel> m, int32_t orderIndex);
  static DetailInfoCellData CreateEquipEventBonusInfoData(std::shared_ptr<const ::Ludra::EquipmentInfoModel> m,
                                                          int32_t orderIndex);
  static DetailInfoCellData CreateEquipSkillInfoData(std::shared_ptr<const ::Ludra::EquipmentInfoModel> m, int32_t orderIndex);
};

struct DetailInfoSelectCellData {
  int32_t ItemType = 0;
  int32_t ItemId = 0;
  bool SpecialFrameActive = false;
};

// The cells of a unit (status, event bonus, overdrive, one per skill) or of an equipment
// (status, event bonus, passive skill); another type logs and gives none.
std::vector<DetailInfoCellData> BuildDetailInfoCellList(int32_t itemType, int32_t itemId);
std::vector<DetailInfoCellData> BuildUnitDetailInfoCellList(std::shared_ptr<const UnitModel> unit);
std::vector<DetailInfoCellData> BuildEquipDetailInfoCellList(std::shared_ptr<const EquipmentInfoModel> equip);

// ---- cell views and presenters --------------------------------------------------------------
// Each view only sets its texts and images; `Shown` keeps the texts as last set (a rich text
// holds them back until its font has arrived).
class DetailInfoCellViewBase : public engine::MonoBehaviour {
 public:
  std::map<std::string, std::string> Shown;

 protected:
  void SetTextOf(const engine::Ref<LudraTextMeshProText>& t, const char* part, const std::string& text) {
    Shown[part] = text;
    if (t) t->SetText(text);
  }
  static void SetPosY(const engine::Ref<LudraTextMeshProText>& t, float y) {
    if (!t) return;
    engine::RectTransform* r = t->rectTransform();
    r->SetAnchoredPosition({r->anchoredPosition().x, y});
  }
};

class DetailInfoScrollViewCellStatusView : public DetailInfoCellViewBase {
 public:
  engine::Ref<LudraTextMeshProText> _titleText, _hpText, _offenseText, _defenseText, _speedText;
  engine::Ref<engine::GameObject> _commentRoot;
  void SetTitleText(const std::string& t) { SetTextOf(_titleText, "Title", t); }
  void SetHpText(const std::string& t) { SetTextOf(_hpText, "Hp", t); }
  void SetOffenseText(const std::string& t) { SetTextOf(_offenseText, "Offense", t); }
  void SetDefenseText(const std::string& t) { SetTextOf(_defenseText, "Defense", t); }
  void SetSpeedText(const std::string& t) { SetTextOf(_speedText, "Speed", t); }
  void SetCommentRoot(bool active) {
    if (_commentRoot) _commentRoot->SetActive(active);
  }
};

class DetailInfoScrollViewCellEventBonusView : public DetailInfoCellViewBase {
 public:
  engine::Ref<LudraTextMeshProText> _eventBonusText;
  void SetEventBonusText(const std::string& t) { SetTextOf(_eventBonusText, "EventBonus", t); }
};

class DetailInfoScrollViewCellOverdriveView : public DetailInfoCellViewBase {
 public:
  engine::Ref<LudraTextMeshProText> _descriptionText, _overdriveNameText, _overdriveNameRubyText;
  void SetDescriptionText(const std::string& t) { SetTextOf(_descriptionText, "Description", t); }
  void SetOverdriveNameText(const std::string& t) { SetTextOf(_overdriveNameText, "Name", t); }
  void SetOverdriveNameRubyText(const std::string& t) { SetTextOf(_overdriveNameRubyText, "Ruby", t); }
  void SetOverdriveNamePosY(float y) { SetPosY(_overdriveNameText, y); }
};

class DetailInfoScrollViewCellUnitSkillView : public DetailInfoCellViewBase {
 public:
  engine::Ref<LudraTextMeshProText> _skillNameRubyText, _skillNameText, _skillDescriptionText, _consumeMpText;
  engine::Ref<LudraImageCustom> _skillTypeIcon, _roleIcon;
  void SetSkillNameRubyText(const std::string& t) { SetTextOf(_skillNameRubyText, "Ruby", t); }
  void SetSkillNameText(const std::string& t) { SetTextOf(_skillNameText, "Name", t); }
  void SetSkillDescriptionText(const std::string& t) { SetTextOf(_skillDescriptionText, "Description", t); }
  void SetSkillTypeIcon(SkillEnum::SkillType skillType);
  void SetConsumeMpTextActive(bool active) {
    if (_consumeMpText) _consumeMpText->gameObject()->SetActive(active);
  }
  void SetRoleIcon(RoleType roleType);
  void SetConsumeMpText(const std::string& t) { SetTextOf(_consumeMpText, "ConsumeMp", t); }
  void SetSkillNamePosY(float y) { SetPosY(_skillNameText, y); }
};

class DetailInfoScrollViewCellEquipSkillView : public DetailInfoCellViewBase {
 public:
  engine::Ref<LudraTextMeshProText> _skillDescriptionText;
  void SetSkillDescriptionText(const std::string& t) { SetTextOf(_skillDescriptionText, "Description", t); }
};

// A presenter holds its cell's data as a reactive value; each new data (nulls skipped) reaches
// OnSetupData. Subscriptions end with the presenter.
class DetailInfoScrollViewCellPresenterBase : public engine::MonoBehaviour {
 public:
  virtual float GetViewHeight(const DetailInfoCellData& data) const = 0;
  virtual DetailInfoCellType CellType() const = 0;
  virtual bool IsShowTitleTextOnTopOfCell() const { return true; }
  virtual void Initialize();
  void SetActive(bool active) { gameObject()->SetActive(active); }
  void SetupData(const DetailInfoCellData& data) { _model.SetValue(std::make_shared<DetailInfoCellData>(data)); }
  void OnDestroy() override { _subscription.Dispose(); }

 protected:
  virtual void Bind();
  virtual void OnSetupData(const DetailInfoCellData& data) = 0;
  engine::rx::ReactiveProperty<std::shared_ptr<DetailInfoCellData>> _model;

 private:
  engine::rx::Disposable _subscription;
};

// The model of the status cell: its cell data as a reactive value and the four statuses as live
// values, -1 until someone sets them. The getters hand out the values themselves, so a holder
// both reads and sets them; the cell shows a value only while it is above 0.
class StatusParamCellData : public Zel::UI::ScrollView::ReactiveDataHolder<DetailInfoCellData> {
 public:
  engine::rx::ReactiveProperty<int32_t>& Hp() { return _hp; }
  engine::rx::ReactiveProperty<int32_t>& Offense() { return _offense; }
  engine::rx::ReactiveProperty<int32_t>& Defense() { return _defense; }
  engine::rx::ReactiveProperty<int32_t>& Speed() { return _speed; }

 private:
  engine::rx::ReactiveProperty<int32_t> _hp{-1}, _offense{-1}, _defense{-1}, _speed{-1};
};

class DetailInfoScrollViewCellStatusPresenter : public DetailInfoScrollViewCellPresenterBase {
 public:
  engine::Ref<DetailInfoScrollViewCellStatusView> _view;
  float GetViewHeight(const DetailInfoCellData&) const override { return 400; }
  DetailInfoCellType CellType() const override { return DetailInfoCellType::StatusInfoCell; }
  bool IsShowTitleTextOnTopOfCell() const override { return false; }
  // The cell's model: the four statuses as live values.
  StatusParamCellData& StatusParam() { return _statusParam; }

 protected:
  void Bind() override;
  void OnSetupData(const DetailInfoCellData& data) override;

 private:
  StatusParamCellData _statusParam;
  std::vector<engine::rx::Disposable> _statusSubscriptions;
};

class DetailInfoScrollViewCellEventBonusPresenter : public DetailInfoScrollViewCellPresenterBase {
 public:
  static constexpr const char* TextKey = "EventBonusDetailWindowText";
  engine::Ref<DetailInfoScrollViewCellEventBonusView> _view;
  float GetViewHeight(const DetailInfoCellData&) const override { return 100; }
  DetailInfoCellType CellType() const override { return DetailInfoCellType::EventBonusInfoCell; }

 protected:
  void OnSetupData(const DetailInfoCellData& data) override;
};

class DetailInfoScrollViewCellOverdrivePresenter : public DetailInfoScrollViewCellPresenterBase {
 public:
  static constexpr float NamePosY = -37.3f, NamePosYWithRuby = -50.0f;
  engine::Ref<DetailInfoScrollViewCellOverdriveView> _view;
  float GetViewHeight(const DetailInfoCellData&) const override { return 165; }
  DetailInfoCellType CellType() const override { return DetailInfoCellType::OverdriveInfoCell; }

 protected:
  void OnSetupData(const DetailInfoCellData& data) override;
};

class DetailInfoScrollViewCellUnitSkillPresenter : public DetailInfoScrollViewCellPresenterBase {
 public:
  static constexpr const char* ConsumptionMpKey = "DetailInfoConsumptionMp";
  static constexpr float NamePosY = 45.0f, NamePosYWithRuby = 35.8f;
  engine::Ref<DetailInfoScrollViewCellUnitSkillView> _view;
  float GetViewHeight(const DetailInfoCellData&) const override { return 165; }
  DetailInfoCellType CellType() const override { return DetailInfoCellType::UnitSkillInfoCell; }
  // Shows one skill (the cell's entry of the unit's skill list).
  void ShowSkill(const LudraSkillModelBase& skill);

 protected:
  void OnSetupData(const DetailInfoCellData& data) override;
};

class DetailInfoScrollViewCellEquipSkillPresenter : public DetailInfoScrollViewCellPresenterBase {
 public:
  engine::Ref<DetailInfoScrollViewCellEquipSkillView> _view;
  float GetViewHeight(const DetailInfoCellData&) const override { return 100; }
  DetailInfoCellType CellType() const override { return DetailInfoCellType::EquipSkillInfoCell; }

 protected:
  void OnSetupData(const DetailInfoCellData& data) override;
};

// Shows the overdrive texts, the name lower when there is no ruby.
void ShowOverdrive(DetailInfoScrollViewCellOverdriveView* view, const LudraSkillModelBase& overdrive);

// ---- list -----------------------------------------------------------------------------------
class DetailInfoScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<DetailInfoCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<DetailInfoCellData>;

 public:
  DetailInfoScrollViewCell() = default;
  DetailInfoScrollViewCell(const DetailInfoScrollViewCell& o) : Base(o), _titleRoot(o._titleRoot), _titleText(o._titleText) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_titleRoot);
    map.Remap(_titleText);
  }
  engine::Ref<engine::GameObject> _titleRoot;
  engine::Ref<LudraTextMeshProText> _titleText;

  // Makes the presenter of the data's kind on first use (from its template), shows it alone and
  // hands it the data.
  void SetupData(const DetailInfoCellData& data) override;
  DetailInfoScrollViewCellPresenterBase* PresenterOf(DetailInfoCellType type) const;

 private:
  std::map<DetailInfoCellType, engine::Ref<DetailInfoScrollViewCellPresenterBase>> _presenters;
};

class DetailInfoScrollView : public ScrollView::LudraVariableSizeScrollView<DetailInfoScrollViewCell, DetailInfoCellData> {
 public:
  float GetMinCellSize() override { return DetailInfoConst::MinCellSize; }
  float GetMaxCellSize() override { return DetailInfoConst::MaxCellSize; }
  float GetPrototypeCellSize(DetailInfoScrollViewCell*, int32_t, const DetailInfoCellData& data) override {
    return CellSize(data);
  }
  // The title row (40, when the kind puts its title above the cell and the data shows it) plus
  // the kind's own height.
  static float CellSize(const DetailInfoCellData& data);
};

// ---- popups ---------------------------------------------------------------------------------
class UnitAndEquipDetailInfoPopupL : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "UnitAndEquipDetailInfoPopupL";
  static constexpr const char* CvKey = "DetailInfoCvText";

  UnitAndEquipDetailInfoPopupL() = default;
  UnitAndEquipDetailInfoPopupL(const UnitAndEquipDetailInfoPopupL& o);
  void RemapReferences(const engine::CloneMap& map) override;

  // Whether opening and closing run the popup's normal open and close steps.
  bool IsPrevPopupClose = true;
  engine::Ref<DetailInfoScrollView> _scrollView;
  engine::Ref<engine::GameObject> _farBg, _unitHeaderRoot, _equipHeaderRoot, _closenessIcon;
  engine::Ref<LudraTextMeshProText> _popupTitleText, _titleText, _nameText, _cvText;
  engine::Ref<LineUpImageGroupView> _rarityStars;
  engine::Ref<LudraImageCustom> _roleIcon, _unitImage, _equipImage, _equipFrame;

  void SetData(int32_t itemType, int32_t itemId);
  void SetTitleText(const std::string& text);
  const std::vector<DetailInfoCellData>& CellList() const { return *_cellList; }
  int32_t ItemType() const { return _itemType; }
  // The header texts as last set.
  std::map<std::string, std::string> Shown;

 protected:
  engine::Steps OnOpenPopupBegin() override;
  engine::Steps OnClosePopupComplete() override;

 private:
  void SetUnitHeader();
  void SetEquipHeader();
  void SetRarityStars(int32_t rarity);
  void SetText(const engine::Ref<LudraTextMeshProText>& t, const char* part, const std::string& text);
  int32_t _itemType = 0, _itemId = 0;
  std::shared_ptr<std::vector<DetailInfoCellData>> _cellList = std::make_shared<std::vector<DetailInfoCellData>>();
};

}  // namespace Ludra
