/*
 * Runs an engine for tests inside a folder of its own and copies its log lines into memory. The
 * constructor settles the folder, builds the engine and then puts a capturing handler on its
 * logger; the destructor takes these down in the opposite order. Ticking forwards to the engine's
 * RunFrame, and the lookups read the live scenes and the captured lines.
 */
#include "engine/test_world.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

// Holds a reference to the world's logs_ and passes each entry on to stderr, so the world must
// outlive it.
class TestWorld::Capture : public ILogHandler {
 public:
  explicit Capture(std::vector<LogEntry>& out) : out_(out) {}
  void LogFormat(LogType type, const Object* context, const std::string& text) override {
    out_.push_back({type, text});
    inner_.LogFormat(type, context, text);
  }
  void LogException(const std::exception& e, const Object* context) override {
    out_.push_back({LogType::Exception, e.what()});
    inner_.LogException(e, context);
  }

 private:
  std::vector<LogEntry>& out_;
  StderrLogHandler inner_;
};

TestWorld::TestWorld(EngineOptions options) {
  if (options.persistent_data_path.empty()) {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and tmpl
    // holds the real folder name afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "ludra-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
    data_dir_ = tmpl;
    owns_dir_ = true;
    options.persistent_data_path = data_dir_ + "/data";
    if (options.temporary_cache_path.empty()) options.temporary_cache_path = data_dir_ + "/cache";
  } else {
    // A folder named by the caller stays the caller's: owns_dir_ remains false and the destructor
    // leaves it on disk.
    data_dir_ = options.persistent_data_path;
  }
  capture_ = std::make_unique<Capture>(logs_);
  engine_ = std::make_unique<Engine>(std::move(options));
  // Lines logged while the engine was being constructed came before this and are not in logs_.
  engine_->logger().SetLogHandler(capture_.get());
}

TestWorld::~TestWorld() {
  // The engine goes first, while its log handler and its data folder still exist.
  engine_.reset();
  if (owns_dir_) {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::filesystem::remove_all(data_dir_, ec);
  }
}

void TestWorld::Tick(double dt) { engine_->RunFrame(dt); }

void TestWorld::Ticks(int frames, double dt) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame(dt);
}

bool TestWorld::TickUntil(const std::function<bool()>& done, int max_frames, double dt) {
  // The condition is checked before a frame runs, so one that already holds costs no frame;
  // max_frames of 0 still gets the check after the loop.
  for (int i = 0; i < max_frames; ++i) {
    if (done()) return true;
    engine_->RunFrame(dt);
  }
  return done();
}

GameObject* TestWorld::Find(const std::string& name) const {
  bool is_path = name.find('/') != std::string::npos;
  std::string path = (!name.empty() && name[0] == '/') ? name.substr(1) : name;
  // The extra last round searches the objects kept across scene loads. A leading '/' makes the
  // name a path: "/Hero" matches roots alone, while "Hero" matches at any depth.
  for (int i = 0; i < SceneManager::sceneCount() + 1; ++i) {
    std::vector<GameObject*> roots;
    if (i < SceneManager::sceneCount()) {
      roots = SceneManager::GetSceneAt(i).GetRootGameObjects();
    } else {
      roots = SceneManager::DontDestroyOnLoadScene().GetRootGameObjects();
    }
    for (GameObject* root : roots) {
      if (is_path) {
        size_t slash = path.find('/');
        if (root->name() != path.substr(0, slash)) continue;
        Transform* t = slash == std::string::npos ? root->transform() : root->transform()->Find(path.substr(slash + 1));
        if (t) return t->gameObject();
      } else {
        std::vector<Transform*> stack{root->transform()};
        while (!stack.empty()) {
          Transform* t = stack.back();
          stack.pop_back();
          if (t->gameObject()->name() == name) return t->gameObject();
          auto& ch = t->children();
          // Pushed in reverse so that the first child is popped first, which gives depth-first
          // order.
          for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
        }
      }
    }
  }
  return nullptr;
}

bool TestWorld::LogContains(const std::string& fragment) const {
  for (auto& e : logs_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
