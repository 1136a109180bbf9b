/*
 * Checks a new name, comment or title against rules read once at installation, and answers an
 * accepted value in the set-info's PlayerInfo. Name and comment run through one shared handler
 * that differs only by path, key and action, while a title is looked up among the ids of the
 * root's login. Of the three, the name alone is stored in the player's record, from where the
 * login answer picks it up.
 */
#include "testserver/profile_answers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Ludra::testserver {
namespace {

namespace json = boost::json;

constexpr int32_t kProfileCodeNgWord = 43, kProfileCodeBlank = 2000, kProfileCodeTitleNotOwned = 1900;

struct ProfileRules {
  std::vector<std::string> ngWords;
  std::vector<int64_t> titles;  // the login's owned titles
  json::object login;
};

// A missing or non-string value reads as empty, and so ends up refused as blank.
std::string ProfileText(const json::object& body, const char* key) {
  const auto* v = body.if_contains(key);
  return v && v->is_string() ? std::string(v->as_string()) : std::string();
}

// Empty, or nothing but ASCII spaces and ideographic spaces (U+3000, E3 80 80 in UTF-8).
bool ProfileBlank(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
    } else if (text.compare(i, 3, "\xE3\x80\x80") == 0) {
      // Steps over the whole three-byte character. A cut-off sequence at the end of the text does
      // not compare equal, so it counts as content and the index never runs past the end.
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}

// Returns 0 for an acceptable text, else the refusal code. Blankness is tested first.
int32_t ProfileTextRefusal(const ProfileRules& rules, const std::string& text) {
  if (ProfileBlank(text)) return kProfileCodeBlank;
  // The match is on bytes, case-sensitive and anywhere in the text, so "badword" also catches
  // "mybadwordname". Empty words are skipped because they would be found in every text.
  for (const auto& w : rules.ngWords)
    if (!w.empty() && text.find(w) != std::string::npos) return kProfileCodeNgWord;
  return 0;
}

ApiAnswer ProfileAccepted(const ApiCall& call, const char* action, const char* key, json::value value) {
  if (call.server) {
    // A string is taken as it is, since serializing it would put quotes into the state line.
    const std::string shown = value.is_string() ? std::string(value.as_string()) : json::serialize(value);
    // Names are printed without their spaces: state lines are single words.
    std::string word = shown;
    std::replace(word.begin(), word.end(), ' ', '_');
    call.server->PrintState("profile", {{"Action", action}, {key, word}});
  }
  ApiAnswer a = ApiAnswer::Ok();
  // The value is moved away here, so the printing has to come first. The answer keeps the original
  // spaces; only the printed word has underscores.
  a.setInfo = json::object{{"PlayerInfo", json::object{{key, std::move(value)}}}};
  return a;
}

}  // namespace

void InstallProfileAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state) {
  auto rules = std::make_shared<ProfileRules>();
  const std::string root = server.Options().root;
  const json::object file = ReadRootObject(root, "profile.json");
  if (const auto* list = file.if_contains("ngWords"); list && list->is_array())
    for (const auto& w : list->as_array())
      if (w.is_string()) rules->ngWords.emplace_back(w.as_string());
  rules->login = ReadRootLogin(root);
  if (const auto* list = rules->login.if_contains("AchievementList"); list && list->is_array())
    for (const auto& t : list->as_array())
      if (t.is_object()) rules->titles.push_back(JsonInt(t.as_object(), "AchievementId"));
  auto login = std::shared_ptr<const json::object>(rules, &rules->login);

  const struct {
    const char* path;
    const char* key;
    const char* action;
  } texts[] = {{"/profile/playername", "PlayerName", "name"}, {"/profile/comment", "Comment", "comment"}};
  // Each handler captures its table entry by copy, because the table itself ends with this
  // function.
  for (const auto& t : texts)
    HandleWithRecord(server, t.path, state, login, [rules, t](const ApiCall& call, PlayerRecord& record, ApiAnswer&) {
      const std::string text = ProfileText(call.body, t.key);
      if (const int32_t code = ProfileTextRefusal(*rules, text)) return ApiAnswer::Error(3, code);
      if (std::string(t.key) == "PlayerName") record.chosenName = text;
      return ProfileAccepted(call, t.action, t.key, json::value(text));
    });
  // A player who chose a name logs in with it, not with the content's.
  AddToLoginAnswer(server, state, rules->login, [](PlayerRecord& record, json::object&, json::object& info) {
    // Empty means no name was chosen; a blank name is refused before it could be stored, so the
    // two cannot be confused.
    if (!record.chosenName.empty()) info["PlayerName"] = record.chosenName;
  });

  HandleWithRecord(server, "/achievement/change", state, login, [rules](const ApiCall& call, PlayerRecord&, ApiAnswer&) {
    const int64_t id = JsonInt(call.body, "AchievementId");
    if (std::find(rules->titles.begin(), rules->titles.end(), id) == rules->titles.end())
      return ApiAnswer::Error(3, kProfileCodeTitleNotOwned);
    return ProfileAccepted(call, "title", "AchievementId", json::value(id));
  });
}

}  // namespace Ludra::testserver
