#include "client/battle/hud/battle_hud_presenters.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/install_battle_hud.h"
#include "client/battle/hud/periphery/battle_log_panel.h"
#include "client/battle/hud/periphery/in_game_continue_popup.h"
#include "client/battle/hud/periphery/in_game_drop_item_count.h"
#include "client/battle/hud/periphery/in_game_fader_template.h"
#include "client/battle/hud/periphery/in_game_secret_cut_in.h"
#include "client/battle/hud/periphery/in_game_stage_title.h"
#include "client/battle/hud/periphery/in_game_wave_count.h"
#include "client/battle/rules/battle_info.h"
#include "client/battle/director/cinema_director_companions.h"
#include "client/battle/hud/periphery/in_game_turn_end_direction.h"
#include "client/battle/presentation/directions/command_direction_names.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/core/log/localization.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

constexpr float FadeDuration = 0.2f;

engine::Steps Now(std::function<void()> action) {
  action();
  co_return;
}

// "<part>.FadeIn" / ".FadeOut" fade a HUD part over the HUD's 0.2 s; "<part>.FadeIn(<seconds>)" /
// ".FadeOut(<seconds>)" over the time given (0: at once, as the whole HUD shows and hides).
void RegisterPartFades(InGameHudSequenceTable& table, const std::string& part, std::function<engine::Steps(bool, float)> fade) {
  table.Register(part + ".FadeIn", [fade] { return fade(true, FadeDuration); });
  table.Register(part + ".FadeOut", [fade] { return fade(false, FadeDuration); });
  for (bool in : {true, false})
    table.RegisterCall(part + (in ? ".FadeIn" : ".FadeOut"), [fade, in](const std::string& argument) -> engine::Steps {
      float seconds = 0;
      if (std::sscanf(argument.c_str(), "%f", &seconds) != 1 || seconds < 0) return engine::Steps::Empty();
      return fade(in, seconds);
    });
}

// Plays a name on the HUD behind the table (the field's router when the presentation is there).
void PlayBehind(InGameHudSequenceTable& table, InGameCommandInputPresenter* p, const std::string& name) {
  p->StartCoroutine(table.Unregistered()->PlayEnumerator(name));
}

// The battle makes its command input model at stage start, after the screen's set-up; the command
// screen takes it the first time it is asked for anything.
bool Bound(InGameCommandInputPresenter* p, InGameBattleModel* battle) {
  if (p->Model()) return true;
  if (!battle->CommandInput) return false;
  p->Initialize(*battle->CommandInput);
  return true;
}

void Register(InGameHudSequenceTable& table, InGameCommandInputPresenter* p, InGameBattleModel* battle) {
  // Each name's steps, once the screen is bound (before, it ends at once).
  auto on = [&table, p, battle](const std::string& name, std::function<engine::Steps()> play) {
    // The screen goes with the battle's canvas; a name played after it ends at once.
    table.Register(name,
                   [screen = engine::Ref<InGameCommandInputPresenter>(p), battle, play = std::move(play)]() -> engine::Steps {
                     if (!screen || !Bound(screen.get(), battle)) return engine::Steps::Empty();
                     return play();
                   });
  };
  auto now = [&on](const std::string& name, std::function<void()> action) {
    on(name, [action = std::move(action)] { return Now(action); });
  };
  on("CommandInput.Show", [p] { return p->ShowEnumerator(FadeDuration); });
  on("CommandInput.Hide", [p]() -> engine::Steps {
    // The decision: the screen stops taking touches and the glow goes out, then it fades.
    p->SetBlockRaycast(false);
    p->StopAttackButtonLight();
    return p->HideEnumerator(FadeDuration);
  });
  // The sequence moves the model's index before it plays a switch.
  on("CommandInput.SwitchUnit", [p] { return p->SwitchUnitEnumerator(true); });
  auto moved = [p](bool next) -> engine::Steps {
    auto* m = p->Model();
    if (m->PrevUnitIndex() == m->CurrentUnitIndex()) return engine::Steps::Empty();
    return p->SwitchEnumerator(m->CurrentUnit(), next);
  };
  on("CommandInput.SwitchNextUnit", [moved] { return moved(true); });
  on("CommandInput.SwitchPrevUnit", [moved] { return moved(false); });
  on("CommandInput.TutorialCommon", [p] { return p->TutorialCommonEumerator(); });
  on("CommandInput.TutorialWave1", [p] { return p->TutorialWave1Eumerator(); });
  on("CommandInput.TutorialWave2", [p] { return p->TutorialWave2Eumerator(); });
  on("CommandInput.TutorialWave3", [p] { return p->TutorialWave3Eumerator(); });
  now("CommandInput.SwitchFirstUnit", [p] { p->SwitchFirstUnitImmediate(); });
  now("AttackButton.Light", [p] { p->StartAttackButtonLight(); });
  now("AttackButton.LightThin", [p] { p->StartAttackButtonLightThin(); });
  // The co-op command wait plays the name once the server's round has started; the round's end
  // is the battle's (the server's limit time).
  now("CommandInputStartCountDown", [p, battle] { p->StartCountDown(battle->CommandInputLimitTime); });
  now("CommandInputStopCountDown", [p] { p->StopCountDown(); });
  on("CommandSelectWait", [p] { return p->CommandSelectWaitEnumerator(FadeDuration); });
}

engine::Steps WaveCutInShown(engine::Ref<InGameWaveCountCutInPresenter> w, engine::Steps show) {
  co_yield show;
  if (w) w->gameObject()->SetActive(false);
}

// Waits until the popup made by `open` is gone (none made: ends at once, after `missing` is logged).
engine::Steps PopupUntilDestroyed(std::function<LudraPopupBase*(std::function<void()> destroyed)> open, std::string missing) {
  auto gone = std::make_shared<bool>(false);
  LudraPopupBase* popup = open([gone] { *gone = true; });
  if (!popup) {
    engine::Debug::LogError(missing);
    co_return;
  }
  while (!*gone) co_yield engine::NextFrame{};
}

// The solo continue offer, open from the first ask until the battle closes it: a refused continue
// leaves it open for the next tap.
struct BattleHudContinueOffer {
  std::optional<bool> answer;  // the tap taken since the last ask; later taps wait for the next ask
  engine::Ref<InGameContinuePopup> popup;
  bool gone = true;
};

// "ContinuePopup": opens the offer with the battle's price and stones (or, while it is open, asks
// again) and ends at the next tap, the popup left open; a popup that cannot be made, or that goes
// without a tap, answers retire.
engine::Steps ContinueOfferEnumerator(InGameBattleModel* battle, std::shared_ptr<BattleHudContinueOffer> offer) {
  offer->answer.reset();
  if (offer->gone || !offer->popup) {
    InGameContinuePopup::RegisterTemplate();
    const int64_t price = battle->ContinueStoneCount, stones = battle->Stones;
    auto* popup = LudraPopupManager::CreateOncePopup<InGameContinuePopup>(
        InGameContinuePopup::kResourceName, [offer, price, stones](InGameContinuePopup* p) {
          p->SetText(price, stones);
          auto choose = [offer](bool continues) {
            if (!offer->answer.has_value()) offer->answer = continues;
          };
          if (p->RetireButton) p->RetireButton->AddClickListener([choose] { choose(false); });
          if (p->ContinueButton) p->ContinueButton->AddClickListener([choose] { choose(true); });
          p->SetDestroyedAction([offer] { offer->gone = true; });
        });
    if (!popup) {
      engine::Debug::LogError(std::string("no ") + InGameContinuePopup::kResourceName + ": the party retires");
      offer->answer = false;
      co_return;
    }
    offer->popup = engine::Ref<InGameContinuePopup>(popup);
    offer->gone = false;
    popup->Open();
  }
  while (!offer->answer.has_value() && !offer->gone) co_yield engine::NextFrame{};
  if (!offer->answer.has_value()) offer->answer = false;
}

// "ContinuePopup.Close": closes the open offer and ends once it is gone (none open: at once).
engine::Steps ContinueOfferCloseEnumerator(std::shared_ptr<BattleHudContinueOffer> offer) {
  if (offer->gone || !offer->popup) co_return;
  if (offer->popup->CurrentState() == Zel::UI::Popup::PopupState::Active) offer->popup->Close();
  while (!offer->gone && offer->popup) co_yield engine::NextFrame{};
}

// A co-op fallback's small notice (title, text, OK; no close button), ending when it is gone.
engine::Steps FallbackNoticeEnumerator(std::string keyHead) {
  engine::Steps shown = PopupUntilDestroyed(
      [keyHead](std::function<void()> destroyed) -> LudraPopupBase* {
        auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([keyHead, destroyed](Popups::LudraSimplePopup* p) {
          p->SetTitleText(Localization::Get(keyHead + "Title"));
          p->SetText(Localization::Get(keyHead + "Text"));
          engine::Ref<Popups::LudraSimplePopup> self(p);
          p->SetOkButton(
              [self] {
                if (self) self->Close();
              },
              Localization::Get(keyHead + "Ok"));
          p->SetCloseButtonActive(false);
          p->SetDestroyedAction(destroyed);
        });
        if (popup) popup->Open();
        return popup;
      },
      "no simple popup for " + keyHead);
  co_yield shown;
}

// "ContinuePopup" and "ContinuePopup.Close" (the offer; its button becomes the battle's
// `ContinueAnswer`, in place of any earlier way of asking), "StoneShopPopup" (the shop, ending when it is gone), and the co-op
// fallback's "FallbackNeedRetirePopup" and "FallbackExpiredPopup".
void RegisterBattlePopups(InGameHudSequenceTable& table, InGameBattleModel& battle) {
  InGameBattleModel* self = &battle;
  auto offer = std::make_shared<BattleHudContinueOffer>();
  battle.Seams.AskContinue = nullptr;
  battle.Seams.ContinueAnswer = [offer](const InGameBattleModel&) { return offer->answer.value_or(false); };
  table.Register(InGameBattleModel::kContinuePopup, [self, offer] { return ContinueOfferEnumerator(self, offer); });
  table.Register(InGameBattleModel::kContinuePopupClose, [offer] { return ContinueOfferCloseEnumerator(offer); });
  table.Register("StoneShopPopup", [] {
    return PopupUntilDestroyed(
        [](std::function<void()> destroyed) -> LudraPopupBase* {
          return Popups::ShopSidePopupOpeners::OpenStoneShopPopup(
              [destroyed](Popups::StoneShopPopup* p) { p->SetDestroyedAction(destroyed); });
        },
        std::string("no ") + Popups::StoneShopPopup::PrefabPath);
  });
  table.Register("FallbackNeedRetirePopup", [] { return FallbackNoticeEnumerator("InGameMultiQuestFallbackNeedRetire"); });
  table.Register("FallbackExpiredPopup", [] { return FallbackNoticeEnumerator("InGameMultiQuestFallbackExpired"); });
}

// The log's rows of every decided turn so far (the records are the battle's; nothing is copied).
std::vector<BattleLogCellData> BattleLogRowsOf(const InGameBattleModel& battle) {
  InGameAllCommandResultData all;
  all.TurnCommandResultList.reserve(battle.Turns.size());
  for (const auto& turn : battle.Turns)
    all.TurnCommandResultList.emplace_back(std::shared_ptr<InGameTurnCommandResultData>(),
                                           const_cast<InGameTurnCommandResultData*>(&turn.Record));
  return BattleLogCellData::CreateCellDataList(all);
}

// The stand-alone turn banner (0.2 s in, 0.6 s held, 0.2 s out), then the counter shows the turn
// (whoever answers "WaveTurnCounter.SetCurrentTurn").
engine::Steps TurnCutInThenCounter(engine::Ref<InGameTurnCountCutInPresenter> t, InGameHudSequenceTable& hud, int32_t turn,
                                   std::optional<int32_t> limit) {
  t->gameObject()->SetActive(true);
  engine::Steps show = t->ShowTurnCountCutInEnumerator(turn, 0.2f, 0.6f, limit);
  co_yield show;
  if (t) t->gameObject()->SetActive(false);
  engine::Steps counter = hud.PlayEnumerator("WaveTurnCounter.SetCurrentTurn");
  co_yield counter;
}

// The overdrive cut-in under `SecretCutInRoot`, initialised with the party's variations and drawn
// above the canvas. "OverdriveCutIn(<overdrive id>,<charged percentage>,<unique unit id>)" shows it
// for that party unit (the cue `OverDriveCutIn`, then the cut-in until its display has ended);
// "OverdriveCutIn.End" closes it. A unit not in the party shows the cut-in's missing-unit error.
void RegisterSecretCutIn(InGameHudSequenceTable& table, const BattleHudRoots& roots, InGameBattleModel& battle,
                         BattleHudPresenters& made) {
  if (!roots.SecretCutInRoot) return;
  SecretCutInTemplates::Register();
  auto* go = engine::InstantiateTemplate(SecretCutInTemplates::Path, roots.SecretCutInRoot);
  auto* cutIn = go ? go->GetComponent<SecretCutInPresenter>() : nullptr;
  if (!cutIn) return;
  std::vector<int32_t> variations;
  if (battle.Party)
    for (const auto& unit : *battle.Party)
      if (unit && unit->Unit()) variations.push_back(unit->Unit()->VariationId);
  int32_t order = 0;
  if (InGameCanvas* canvas = roots.Canvas; canvas && canvas->Canvas) order = canvas->Canvas->sortingOrder();
  cutIn->Initialize(variations, order + 1);
  engine::Ref<SecretCutInPresenter> c(cutIn);
  std::weak_ptr<InGameCommandInputModel::PlayerUnitList> party = battle.Party;
  table.RegisterCall(CommandDirectionNames::kOverdriveCutInHead, [c, party](const std::string& argument) -> engine::Steps {
    int32_t overdriveId = 0, charged = 0, used = 0;
    if (!c || std::sscanf(argument.c_str(), "%d,%d,%n", &overdriveId, &charged, &used) != 2 || used == 0)
      return engine::Steps::Empty();
    const std::string unitId = argument.substr(static_cast<size_t>(used));
    std::shared_ptr<PlayerBattleDataModel> unit;
    if (auto units = party.lock())
      for (const auto& u : *units)
        if (u && u->UniqueUnitId() == unitId) unit = u;
    c->gameObject()->SetActive(true);
    if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeInGame(SeDefine::InGame::OverDriveCutIn);
    return c->StartCutInEnumerator(overdriveId, unit, charged, nullptr);
  });
  table.Register(CommandDirectionNames::kOverdriveCutInEnd,
                 [c] { return c ? c->EndCutInEnumerator(nullptr) : engine::Steps::Empty(); });
  made.SecretCutIn = cutIn;
}

// The battle's fader names: "Fader.FadeImmediate" (covered at once), "Fader.FadeIn(s)" (opens),
// "Fader.FadeOut(s)" (closes), "Fader.SetColor(white|black)", "Fader.ShowImmediate(<colour>)" and
// "Fader.HideImmediate(<colour>)" (the colour, then covered or open at once), and the co-op
// root's "FaderOut" (closes in 0.2 s).
void RegisterFaderNames(InGameHudSequenceTable& table, InGameFaderPresenter* fader) {
  engine::Ref<InGameFaderPresenter> f(fader);
  auto colour = [](const std::string& name) -> std::optional<engine::Color> {
    if (name == "white") return engine::Color{1, 1, 1, 1};
    if (name == "black") return engine::Color{0, 0, 0, 1};
    return std::nullopt;
  };
  auto seconds = [](const std::string& argument) -> std::optional<float> {
    char* end = nullptr;
    const float s = std::strtof(argument.c_str(), &end);
    if (argument.empty() || *end != '\0' || s < 0) return std::nullopt;
    return s;
  };
  table.Register("Fader.FadeImmediate", [f] {
    return Now([f] {
      if (f) f->FadeImmediate(true);
    });
  });
  table.Register("FaderOut", [f] { return f ? f->FadeOutEnumerator(0.2f) : engine::Steps::Empty(); });
  table.RegisterCall("Fader.FadeIn", [f, seconds](const std::string& a) {
    auto s = seconds(a);
    return f && s ? f->FadeInEnumerator(*s) : engine::Steps::Empty();
  });
  table.RegisterCall("Fader.FadeOut", [f, seconds](const std::string& a) {
    auto s = seconds(a);
    return f && s ? f->FadeOutEnumerator(*s) : engine::Steps::Empty();
  });
  auto colourThen = [f, colour](std::optional<bool> covered) {
    return [f, colour, covered](const std::string& a) {
      auto c = colour(a);
      return Now([f, c, covered] {
        if (!f || !c) return;
        f->SetColor(*c);
        if (covered) f->FadeImmediate(*covered);
      });
    };
  };
  table.RegisterCall("Fader.SetColor", colourThen(std::nullopt));
  table.RegisterCall("Fader.ShowImmediate", colourThen(true));
  table.RegisterCall("Fader.HideImmediate", colourThen(false));
}

// The counters and cut-ins: "WaveTurnCounter.SetCurrentWave" / ".SetCurrentTurn" (the battle's
// current values), "WaveTurnCounter.FadeIn" / ".FadeOut", "WaveCutIn" and "BossWaveCutIn" (the
// wave banner), "TurnCutIn" (the stand-alone turn banner, then the counter's turn).
void RegisterWaveCounts(InGameHudSequenceTable& table, const BattleHudRoots& roots, InGameBattleModel& battle,
                        BattleHudPresenters& made) {
  InGameBattleModel* self = &battle;
  const bool raid = battle.Mode == InGameMode::WorldRaid;
  auto lastWave = [self] { return static_cast<int32_t>(self->Waves.size()); };
  InGameWaveCountTemplates::Register();
  if (roots.WaveCountRoot) {
    auto* go = engine::InstantiateTemplate(raid ? InGameWaveCountTemplates::WorldRaidCounter : InGameWaveCountTemplates::Counter,
                                           roots.WaveCountRoot);
    if (auto* counter = go ? go->GetComponent<InGameWaveCountPresenter>() : nullptr) {
      counter->Initialize();
      counter->Model()->SetWaveMax(lastWave());
      counter->Model()->SetCurrentTurn(1);
      if (raid) counter->Model()->SetMaxTurn(battle.WorldRaidFinalTurnCount);
      engine::Ref<InGameWaveCountPresenter> c(counter);
      table.Register("WaveTurnCounter.SetCurrentWave", [c, self, lastWave] {
        return Now([c, self, lastWave] {
          if (!c) return;
          c->Model()->SetWaveMax(lastWave());
          c->Model()->SetCurrentWave(self->CurrentWave);
        });
      });
      table.Register("WaveTurnCounter.SetCurrentTurn", [c, self] {
        return Now([c, self] {
          if (c) c->Model()->SetCurrentTurn(self->CurrentTurn);
        });
      });
      RegisterPartFades(table, "WaveTurnCounter", [c](bool in, float seconds) {
        if (!c) return engine::Steps::Empty();
        return in ? c->FadeInEnumerator(seconds) : c->FadeOutEnumerator(seconds);
      });
      made.WaveTurnCountPresenter = counter;
    }
  }
  if (roots.WaveCountCutInUiRoot) {
    auto* go = engine::InstantiateTemplate(InGameWaveCountTemplates::WaveCutIn, roots.WaveCountCutInUiRoot);
    if (auto* cutIn = go ? go->GetComponent<InGameWaveCountCutInPresenter>() : nullptr) {
      cutIn->Initialize(roots.Canvas);
      engine::Ref<InGameWaveCountCutInPresenter> w(cutIn);
      // The banner is shown from its own object, active only while it plays.
      table.Register("WaveCutIn", [w, self, lastWave]() -> engine::Steps {
        if (!w) return engine::Steps::Empty();
        w->gameObject()->SetActive(true);
        return WaveCutInShown(w, w->ShowNormalWaveEnumerator(self->CurrentWave, lastWave(), self->CurrentTurn));
      });
      table.Register("BossWaveCutIn", [w]() -> engine::Steps {
        if (!w) return engine::Steps::Empty();
        w->gameObject()->SetActive(true);
        return WaveCutInShown(w, w->ShowBossWaveEnumerator());
      });
      made.WaveCountCutIn = cutIn;
    }
  }
  if (roots.TurnCountCutInUiRoot) {
    auto* go = engine::InstantiateTemplate(InGameWaveCountTemplates::TurnCutIn, roots.TurnCountCutInUiRoot);
    if (auto* cutIn = go ? go->GetComponent<InGameTurnCountCutInPresenter>() : nullptr) {
      cutIn->Initialize();
      engine::Ref<InGameTurnCountCutInPresenter> t(cutIn);
      InGameHudSequenceTable* hud = &table;
      table.Register("TurnCutIn", [t, self, raid, hud]() -> engine::Steps {
        if (!t) return engine::Steps::Empty();
        return TurnCutInThenCounter(t, *hud, self->CurrentTurn,
                                    raid ? std::optional<int32_t>(self->WorldRaidFinalTurnCount) : std::nullopt);
      });
      made.TurnCountCutIn = cutIn;
    }
  }
}

// The battle log: "BattleLog.Show" (opens it, filled with the battle so far), "BattleLog.Hide" (closes
// it), "BattleLog.HideImmediate"
// (the stage start of a battle whose log was left closed: closed, the outer group shown, the object
// put away for a later opening), "BattleLog.FadeIn" / ".FadeOut" (the HUD's fades, an active log
// only) and "RefreshBattleLog" (the command input's rebuild). The battle's `BattleLogShowing`
// follows the panel, so the command input asks for the rebuild while it is open.
void RegisterBattleLog(InGameHudSequenceTable& table, const BattleHudRoots& roots, InGameBattleModel& battle,
                       BattleHudPresenters& made) {
  if (!roots.BattleLogRoot) return;
  BattleLogTemplates::Register();
  auto* go = engine::InstantiateTemplate(BattleLogTemplates::Path, roots.BattleLogRoot);
  auto* log = go ? go->GetComponent<BattleLogPresenter>() : nullptr;
  if (!log) return;
  log->Initialize();
  InGameBattleModel* self = &battle;
  engine::Ref<BattleLogPresenter> l(log);
  log->OnCloseButtonClicked = [self] { self->BattleLogShowing = false; };
  auto refresh = [l, self] {
    if (l) l->SetRows(BattleLogRowsOf(*self));
  };
  table.Register("BattleLog.Show", [l, self, refresh]() -> engine::Steps {
    if (!l) return engine::Steps::Empty();
    l->HideImmediate();
    refresh();
    l->gameObject()->SetActive(true);
    self->BattleLogShowing = true;
    return l->ShowEnumerator();
  });
  // The close a toggle asks for: from the open panel, whatever state it was in.
  table.Register("BattleLog.Hide", [l, self]() -> engine::Steps {
    if (!l) return engine::Steps::Empty();
    l->ShowImmediate();
    self->BattleLogShowing = false;
    return l->HideEnumerator();
  });
  table.Register("BattleLog.HideImmediate", [l, self] {
    return Now([l, self] {
      if (!l) return;
      self->BattleLogShowing = false;
      l->HideImmediate();
      l->IsShowing = false;
      if (l->view && l->view->canvasGroup) l->view->canvasGroup->SetAlpha(1);
      l->gameObject()->SetActive(false);
    });
  });
  RegisterPartFades(table, "BattleLog", [l](bool in, float seconds) -> engine::Steps {
    if (!l || !l->gameObject()->activeInHierarchy()) return engine::Steps::Empty();
    return l->FadeEnunerator(in, seconds);
  });
  table.Register("RefreshBattleLog", [refresh] { return Now(refresh); });
  made.BattleLog = log;
}

}  // namespace

BattleHudPresenters CreateBattleHudPresenters(const BattleHudRoots& roots, InGameBattleModel& battle,
                                              InGameHudSequenceTable* table) {
  std::shared_ptr<InGameHudSequenceTable> current;
  if (!table) {
    current = CurrentBattleHud();
    table = current.get();
  }
  BattleHudPresenters made;
  if (!table) return made;
  RegisterBattleHudCommandTemplates();
  if (roots.CommandInputUiRoot) {
    auto* go = engine::InstantiateTemplate(BattleHudCommandTemplates::CommandInput, roots.CommandInputUiRoot);
    auto* p = go ? go->GetComponent<InGameCommandInputPresenter>() : nullptr;
    if (p) {
      InGameBattleModel* self = &battle;
      if (battle.CommandInput) p->Initialize(*battle.CommandInput);
      p->SetPlayerCommandTargetArrowDelegate = [table, p](const UnitPtr& unit) {
        if (!unit) PlayBehind(*table, p, "TargetArrow.HideAll");
      };
      p->StartTargetCursorLoop = [table, p](const UnitPtr& unit) {
        PlayBehind(*table, p, "TargetCursorLoop(" + unit->UniqueUnitId() + ")");
      };
      p->StopTargetCursorLoop = [table, p](const UnitPtr&) { PlayBehind(*table, p, "Units.StopAllTargetCursorLoop"); };
      Register(*table, p, self);
      engine::Ref<InGameCommandInputPresenter> screen(p);
      table->OverlayShowing.push_back([screen] { return screen && screen->IsShowingTargetSelectUi(); });
      auto wired = std::make_shared<InGameCommandWaitBehaviour*>(nullptr);
      table->CommandWaitTaker = [p, wired, self, table](InGameCommandWaitBehaviour& wait, InGameBattleModel&) {
        if (!Bound(p, self)) return;
        auto* w = &wait;
        if (*wired != w) {
          // One wait serves every turn of a battle: its hooks are wrapped once.
          *wired = w;
          p->OnAttackButtonClickedListener = [w] { w->OnAttackButtonClicked(); };
          p->OnAnyCommandSelectedListener = [w](const CommandPtr& c) { w->OnAnyCommandSelected(c); };
          wait.CanSwitchAnimation = [p] { return p->CanSwitchAnimation(); };
          wait.IsShowingOverlayUi = [table, earlier = wait.IsShowingOverlayUi] {
            return table->IsShowingOverlay() || (earlier && earlier());
          };
        }
        p->SwitchFirstUnitImmediate();
      };
      made.CommandInput = p;
    }
  }
  if (roots.SideMenuUiRoot) {
    auto* go = engine::InstantiateTemplate(BattleHudCommandTemplates::BattleMenu, roots.SideMenuUiRoot);
    if (auto* menu = go ? go->GetComponent<BattleMenuPresenter>() : nullptr) {
      InGameBattleModel* self = &battle;
      menu->Initialize(battle.Menu);
      if (battle.IsTutorial) menu->AllDisable();
      if (battle.Mode == InGameMode::Multi)
        menu->SwitchToMulti();
      else
        menu->SwitchToSolo();
      menu->MenuButtonsActive = [self] { return self->MenuButtonsActive; };
      engine::Ref<BattleMenuPresenter> shown(menu);
      table->OverlayShowing.push_back([shown] { return shown && shown->IsShowingPopup; });
      // The stage start shows the menu at once (outside the tutorial, where all four are off).
      if (!battle.IsTutorial) menu->StartCoroutine(menu->FadeInEnumerator(0));
      RegisterPartFades(*table, "BattleMenu", [shown](bool in, float seconds) {
        if (!shown) return engine::Steps::Empty();
        return in ? shown->FadeInEnumerator(seconds) : shown->FadeOutEnumerator(seconds);
      });
      made.BattleMenu = menu;
    }
  }
  if (roots.StampButtonRoot && battle.Mode == InGameMode::Multi) {
    auto* go = engine::InstantiateTemplate(BattleHudCommandTemplates::StampButton, roots.StampButtonRoot);
    if (auto* stamp = go ? go->GetComponent<InGameStampPresenterPresenter>() : nullptr) {
      // The seam of the same battle (the one the co-op root calls) is bound to it.
      if (auto seam = CurrentBattleHudStamp(); seam && table == CurrentBattleHud().get()) seam->Bind(stamp);
      engine::Ref<InGameStampPresenterPresenter> button(stamp);
      table->OverlayShowing.push_back([button] { return button && button->IsShowing(); });
      // The common start of a co-op command wait shows the stamp panel with the rest of the HUD.
      table->Register("Stamp.Show", [button] { return button ? button->ShowEnumerator(FadeDuration) : engine::Steps::Empty(); });
      made.StampButton = stamp;
    }
  }
  if (roots.DropItemCountRoot) {
    InGameDropItemCountTemplates::Register();
    auto* go = engine::InstantiateTemplate(InGameDropItemCountTemplates::Path, roots.DropItemCountRoot);
    if (auto* counter = go ? go->GetComponent<InGameDropItemCountPresenter>() : nullptr) {
      counter->Initialize(roots.Canvas);
      engine::Ref<InGameDropItemCountPresenter> shown(counter);
      RegisterPartFades(*table, "DropItemCounter", [shown](bool in, float seconds) {
        return shown ? shown->FadeEnumerator(in, seconds) : engine::Steps::Empty();
      });
      // "DropItemCount.Collect(bronze,silver,gold)": the command directions' steals and deaths.
      table->RegisterCall("DropItemCount.Collect", [shown](const std::string& argument) -> engine::Steps {
        int32_t n[3] = {0, 0, 0};
        if (!shown || std::sscanf(argument.c_str(), "%d,%d,%d", &n[0], &n[1], &n[2]) != 3) return engine::Steps::Empty();
        return shown->CollectDropItemsEnumerator(n[0], n[1], n[2]);
      });
      made.DropItemCount = counter;
    }
  }
  if (roots.FaderRoot) {
    InGameFaderTemplates::Register();
    auto* go = engine::InstantiateTemplate(InGameFaderTemplates::Path, roots.FaderRoot);
    if (auto* fader = go ? go->GetComponent<InGameFaderPresenter>() : nullptr) {
      fader->Initialize();
      RegisterFaderNames(*table, fader);
      made.Fader = fader;
    }
  }
  if (roots.StageTitleUiRoot) {
    InGameStageTitleTemplates::Register();
    auto* go = engine::InstantiateTemplate(InGameStageTitleTemplates::Path, roots.StageTitleUiRoot);
    if (auto* title = go ? go->GetComponent<InGameStageTitlePresenter>() : nullptr) {
      title->Initialize();
      engine::Ref<InGameStageTitlePresenter> t(title);
      std::shared_ptr<InGameQuestStageData> stage = roots.StageData;
      table->Register("StageTitle.Initialize", [t] {
        return Now([t] {
          if (t) t->Initialize();
        });
      });
      // The banner is shown from its own object (the caller activates it; it deactivates itself).
      table->Register("StageTitle", [t, stage]() -> engine::Steps {
        if (!t) return engine::Steps::Empty();
        t->gameObject()->SetActive(true);
        return t->ShowStageTitleEnumerator(stage ? stage->QuestBattleTitle : "", stage ? stage->QuestStoryTitle : "",
                                           stage ? stage->QuestEnglishTitle : "");
      });
      table->Register("BossName", [t, stage]() -> engine::Steps {
        if (!t) return engine::Steps::Empty();
        t->gameObject()->SetActive(true);
        return t->ShowBossNameEnumerator(stage ? stage->BossName : "", stage ? stage->BossTitle : "");
      });
      made.StageTitle = title;
    }
  }
  RegisterWaveCounts(*table, roots, battle, made);
  RegisterBattleLog(*table, roots, battle, made);
  RegisterSecretCutIn(*table, roots, battle, made);
  if (roots.Popups) RegisterBattlePopups(*table, battle);
  return made;
}

namespace {
// The battle's whole HUD, held weakly: it holds the table that holds the turn end.
class TurnEndHud : public InGameHudPresenters {
 public:
  explicit TurnEndHud(std::weak_ptr<InGameHudPresenters> hud) : hud_(std::move(hud)) {}
  engine::Steps PlayEnumerator(const std::string& name) override {
    auto hud = hud_.lock();
    return hud ? hud->PlayEnumerator(name) : engine::Steps::Empty();
  }

 private:
  std::weak_ptr<InGameHudPresenters> hud_;
};
}  // namespace

void RegisterTurnEndDirection(InGameHudSequenceTable& table, InGameBattleModel& battle, const InGameSeams& seams,
                              InGameDropItemCountPresenter* dropCounter) {
  std::weak_ptr<BattlePresentationField> field = BattlePresentationField::Of(seams);
  engine::Ref<InGameDropItemCountPresenter> counter(dropCounter);
  InGameTurnEndDirectionContext context;
  context.Director = seams.Director;
  // The barriers' unit names go to the battle's whole HUD (the field's router in front of the
  // table), where the field's units answer them.
  context.Hud = std::make_shared<TurnEndHud>(seams.Hud ? std::weak_ptr<InGameHudPresenters>(seams.Hud)
                                                       : std::weak_ptr<InGameHudPresenters>(table.Unregistered()));
  context.Units = [field]() -> InGame3dUnitPresenter* {
    auto f = field.lock();
    return f ? f->UnitPresenter() : nullptr;
  };
  context.DropCounter = [counter] { return counter.get(); };
  InGameBattleModel* self = &battle;
  table.Register("TurnEndDirection", [context, self, counter]() mutable -> engine::Steps {
    // The sequences run on the counter while it lives (it goes with the battle canvas).
    context.Runner = counter.get();
    return PlayTurnEndDirection(context, *self);
  });
}

bool BattleHudPresenters::IsPlayingSecretCutIn() const { return SecretCutIn && SecretCutIn->IsPlayingCutIn; }

}  // namespace Ludra
