// Bytes as a downloaded cue sheet and as a movie file, each read by its reader (one file in the
// engine run's data folder, written again per input and removed at the end). The readers answer
// false for anything they cannot read. Seeds: ludra-fuzz-seeds' media/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/test_world.h"
#include "sdk/movie/movie.h"
#include "sdk/sound/sound.h"

namespace {
engine::TestWorld* world = nullptr;
std::string path;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new engine::TestWorld(engine::EngineOptions{});
  path = world->dataDir() + "/input";
  std::atexit([] { delete world; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::vector<sdk::sound::CueInfo> cues;
  std::string error;
  (void)sdk::sound::ReadCueSheetFile(path, cues, &error);
  sdk::movie::MovieInfo movie;
  (void)sdk::movie::ReadMovieFile(path, movie, &error);
  return 0;
}
