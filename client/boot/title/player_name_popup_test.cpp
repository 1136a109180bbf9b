#include "client/boot/title/player_name_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/logger_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/test_world.h"

using namespace Ludra;

TEST(TitleNameEntry, OkNeedsANewNameAndARefusalKeepsThePopupForAnotherTry) {
  engine::TestWorld w;
  LudraLoggerManager::RegisterTemplate(Zel::Common::LoggerConfig{});
  Zel::UI::RegisterUiFrameworkTemplates();
  Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
  RegisterPlayerNameEditPopupTemplate();
  std::vector<std::string> sent;
  PlayerNameEditPopup::SenderHook() = [&](std::string name, std::function<void(bool)> done) {
    sent.push_back(name);
    done(name != "badword");
    return engine::Steps::Empty();
  };
  std::vector<std::string> named;
  auto* p =
      LudraPopupManager::CreateOncePopup<PlayerNameEditPopup>(PlayerNameEditPopup::TemplatePath, [&](PlayerNameEditPopup* q) {
        q->Initialize("Ludra");
        q->OnPlayerNameEditSuccessListener = [&](const std::string& n) { named.push_back(n); };
      });
  ASSERT_NE(p, nullptr);
  p->Open();
  w.Ticks(40);
  EXPECT_FALSE(p->_okButton->interactable()) << "the given name is not a new one";
  p->_inputName->SetText("");
  EXPECT_FALSE(p->_okButton->interactable());
  p->_inputName->SetText("badword");
  EXPECT_TRUE(p->_okButton->interactable());
  p->_okButton->onClick.Invoke();
  w.Ticks(40);
  EXPECT_TRUE(p->IsPopupActive()) << "a refused name leaves the popup open";
  EXPECT_TRUE(named.empty());
  engine::Ref<PlayerNameEditPopup> ref = p;
  p->_inputName->SetText("Aoi");
  p->_okButton->onClick.Invoke();
  w.Ticks(40);
  EXPECT_EQ(sent, (std::vector<std::string>{"badword", "Aoi"}));
  EXPECT_EQ(named, std::vector<std::string>{"Aoi"});
  EXPECT_TRUE(!ref.get() || !ref->IsPopupActive()) << "accepted: the popup closes";
}
