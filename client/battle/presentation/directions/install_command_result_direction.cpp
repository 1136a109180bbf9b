/*
 * Wires the command result direction to one battle's seams. The factory function fills a context
 * with the director, assets, HUD, stamp and two optional callbacks, then moves it into the
 * factory. When the seam's director is not a CinemaDirectorSeam, an adapter is used that plays
 * nothing and runs each callback before returning, so a sequence waiting on it still goes on.
 */
#include "client/battle/presentation/directions/install_command_result_direction.h"

#include <utility>

#include "client/battle/presentation/directions/cinema_director_seam.h"
#include "client/battle/presentation/directions/command_result_direction.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"

namespace Ludra {

namespace {

class SeamCommandDirector : public ICommandDirectionDirector {
 public:
  explicit SeamCommandDirector(std::shared_ptr<ICinemaDirector> seam) : seam_(std::move(seam)) {}
  ICinemaDirector* Seam() override { return seam_.get(); }
  // -1 means not found: another presenter type, one without battle data, or a unit of the other
  // side.
  int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* character3d, UnitSide side) const override {
    const auto* p = dynamic_cast<const Character3dInGameBasePresenter*>(character3d);
    if (!p || !p->BaseBattleDataModel() || p->BaseBattleDataModel()->GetUnitSide() != side) return -1;
    return p->OrderIndex;
  }
  void PlayPlayerAttack(const InGameCommandDirectionData&, int32_t, TimelinePtr, std::function<void()> action) override {
    // The timeline is ignored and the end is reported inside this call, so the caller must be
    // ready for its callback before the play function returns.
    if (action) action();
  }
  void PlayEnemyAttack(const InGameCommandDirectionData&, int32_t, TimelinePtr, std::function<void()> action) override {
    if (action) action();
  }
  void PlayShortSkillTimeline(const InGameCommandDirectionData&, TimelinePtr, SkillCallback cb) override { Skill(cb); }
  void PlayLongSkillTimeline(const InGameCommandDirectionData&, TimelinePtr, SkillCallback cb) override { Skill(cb); }
  void PlayBuffSkillTimeline(const InGameCommandDirectionData&, TimelinePtr, SkillCallback cb) override { Skill(cb); }

 private:
  // The name must be reported before the end, as the end closes the direction. An empty callback
  // is allowed.
  static void Skill(const SkillCallback& cb) {
    if (!cb) return;
    cb(UnitActionDirectionEnum::DirectionCallbackType::ShowSkillName);
    cb(UnitActionDirectionEnum::DirectionCallbackType::EndDirection);
  }
  std::shared_ptr<ICinemaDirector> seam_;
};

}  // namespace

std::shared_ptr<ICommandDirectionDirector> MakeSeamCommandDirector(std::shared_ptr<ICinemaDirector> seam) {
  return std::make_shared<SeamCommandDirector>(std::move(seam));
}

std::shared_ptr<CommandResultDirectionFactory> MakeCommandResultDirectionFactory(const InGameSeams& seams) {
  CommandResultDirectionContext context;
  // Null for any other director and for none; that one test decides both the overdrive callback
  // and the adapter.
  auto cinema = std::dynamic_pointer_cast<CinemaDirectorSeam>(seams.Director);
  // The director knows while an overdrive plays, so the back key can skip it (held weakly: the
  // director goes with the battle's seams).
  if (cinema)
    context.SetPlayingOverDriveEffect = [weak = std::weak_ptr<CinemaDirectorSeam>(cinema)](bool playing) {
      if (auto c = weak.lock()) c->SetPlayingOverDriveEffect(playing);
    };
  // The weak pointer above is taken first, because cinema is moved away here and is empty
  // afterwards.
  context.Director = cinema ? MakeCinemaCommandDirector(std::move(cinema)) : MakeSeamCommandDirector(seams.Director);
  context.Assets = ICommandDirectionAssets::ResourceLayer();
  context.Hud = seams.Hud;
  context.Stamp = seams.StampPresenter;
  // The field's unit presenter fades the units' UI around an overdrive; held weakly, since the
  // field goes with the battle's seams.
  if (auto field = BattlePresentationField::Of(seams)) {
    std::weak_ptr<BattlePresentationField> weak = field;
    context.FadeViewUnitUi = [weak](bool isFadeIn, float seconds) {
      // Locked on each call and held while the presenter is used. With the field or its presenter
      // gone, the fade becomes empty steps, so the overdrive does not wait on it.
      auto f = weak.lock();
      InGame3dUnitPresenter* units = f ? f->UnitPresenter() : nullptr;
      return units ? units->FadeViewUnitUiEnumerator(isFadeIn, seconds) : engine::Steps::Empty();
    };
  }
  return std::make_shared<InGameCommandResultDirectionFactory>(std::move(context));
}

}  // namespace Ludra
