#pragma once
// The quest area's one installer: its templates and hooks, called once from the app.
namespace Ludra {

// Registers the quest popups' templates.
void RegisterQuestTemplates();
void InstallQuest();

}  // namespace Ludra
