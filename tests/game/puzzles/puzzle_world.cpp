/*
 * Builds a running game world around one puzzle scene and gives tests short calls to act on it and
 * to observe it. The constructor copies the fixtures into the engine's asset folder and fills in
 * the media they name before it loads the scene, so resources can be found from the first frame.
 * Actions go through the engine's own input, views and inventory bar. Observations read active
 * flags, the sound channels, the log and a shared journal. A failed load or lookup is thrown as
 * std::runtime_error, which GoogleTest reports as a failed test.
 */
#include "tests/game/puzzles/puzzle_world.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "engine/backend/image_codec.h"
#include "engine/render/image.h"
#include "engine/scene/object_template.h"
#include "game/room/bg_changer.h"
#include "game/sound/sound_manager.h"
#include "tests/support/file_text.h"
#include "tests/support/recorder.h"
#include "tests/support/wav_file.h"

namespace puzzle_testing {

namespace {

namespace fs = std::filesystem;

// Writes a 4 x 4 opaque white PNG: 4 * 4 pixels of 4 channels make 64 bytes, all 255. The parent
// folder is created first because the encoder is handed just a file name.
void WritePicture(const fs::path& file) {
  engine::Image image;
  image.width = image.height = 4;
  image.rgba.assign(4 * 4 * 4, 255);
  fs::create_directories(file.parent_path());
  std::string error;
  if (!engine::backend::EncodePng(image, file.string(), &error)) throw std::runtime_error(error);
}

// Every "Sprites/x" and "Sounds/x" named in the fixture files.
std::set<std::string> MediaNamedIn(const fs::path& root) {
  // A name ends at the first character that is not a letter, digit or underscore, so a media name
  // with a hyphen or a further slash would be cut short there.
  static const std::regex kMedia(R"((Sprites|Sounds)/[A-Za-z0-9_]+)");
  std::set<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".yaml") continue;
    const std::string content = testing_support::ReadFile(entry.path());
    // The iterator points into `content`, which is why the text is held in a named local. The set
    // drops repeats, so a picture used by several scenes is written once.
    for (std::sregex_iterator it(content.begin(), content.end(), kMedia), end; it != end; ++it) found.insert(it->str());
  }
  return found;
}

}  // namespace

PuzzleWorld::PuzzleWorld(const std::string& scene, const std::vector<std::string>& extra_pictures) {
  const fs::path fixtures = fs::path(WL_TEST_FIXTURES) / "puzzles";
  fs::copy(fixtures, t.assets(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const std::string& media : MediaNamedIn(fixtures)) {
    if (media.rfind("Sounds/", 0) == 0) {
      t.WriteAsset(media + ".wav", testing_support::SilentWav(60, 100, 1, 8));
    } else {
      WritePicture(t.assets() / (media + ".png"));
    }
  }
  for (const std::string& picture : extra_pictures) WritePicture(t.assets() / (picture + ".png"));
  // Cleared before loading, so lines of an earlier world are dropped while those written during
  // this scene's start are kept.
  testing_support::Journal().clear();
  if (!t.Load(scene)) throw std::runtime_error("scene " + scene + " did not load:\n" + Errors());
  Frames(1);
}

// Each change gets a frame of its own, so the components live through a frame while their view is
// away.
void PuzzleWorld::LeaveAndComeBack(const std::string& view, const std::string& other) {
  auto& views = Get<BgChanger>("/BgChanger");
  views.InstantChange(Object(other));
  Frames(1);
  views.InstantChange(Object(view));
  Frames(1);
}

ItemManager& PuzzleWorld::bar() {
  ItemManager* found = t.engine().scenes().FindObjectOfType<ItemManager>();
  if (!found) throw std::runtime_error("the scene has no inventory bar");
  return *found;
}

ItemData* PuzzleWorld::Give(const std::string& name) {
  std::string error;
  auto prefab = t.engine().resources().Load<engine::ObjectTemplate>("Items/" + name, &error);
  if (!prefab) throw std::runtime_error(error);
  // The blank slot is asked for before the item goes in, since afterwards that slot is no longer
  // blank. A negative index means there was none, and the caller gets nullptr.
  const int slot = bar().GetBlankItemDataIndex();
  bar().AddItem(prefab->root()->GetComponent<ItemData>(), true);
  return slot >= 0 ? bar().m_ItemArray[static_cast<size_t>(slot)].get() : nullptr;
}

// Selecting the item that is already selected, or deselecting when nothing is, makes no call on
// the bar.
void PuzzleWorld::Select(ItemData* item) {
  if (item) {
    if (bar().GetSelect() != item) bar().SelectItem(item);
  } else if (bar().GetSelect()) {
    bar().DelCursol();
  }
}

engine::GameObject* PuzzleWorld::Object(const std::string& path) {
  engine::GameObject* found = t.engine().scenes().FindPath(path);
  if (!found) throw std::runtime_error("no object " + path);
  return found;
}

bool PuzzleWorld::Shown(const std::string& path) { return Object(path)->active_self(); }

void PuzzleWorld::Tap(const std::string& path) {
  // 96 pixels a world unit, the origin at the screen's centre, y upwards.
  const engine::Vec3 at = Object(path)->position();
  // The screen's centre is (270, 480), and a camera of size 5 sees 10 units over 960 pixels, hence
  // 96. An object at (1, 2) is tapped at pixel (366, 288).
  t.Tap(270 + at.x * 96, 480 - at.y * 96);
}

// Rounds up and adds one frame, so 0 seconds still runs a frame.
void PuzzleWorld::Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

// Counts the channels that are sounding the clip now, not a history: a clip that has run out is no
// longer counted. Without a sound manager the answer is 0.
int PuzzleWorld::Plays(const std::string& name) {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return 0;
  int plays = 0;
  for (const auto& player : sound->effect_players()) {
    const engine::AudioSource* source = player->source();
    if (source && source->IsPlaying() && source->clip() && source->clip()->path() == "Sounds/" + name) ++plays;
  }
  return plays;
}

// Keeps the part after the colon of the lines that begin with "journal" and drops the life-cycle
// hooks: "journal:poke" gives "poke", "journal:enable" gives nothing. The whole journal is
// emptied, including lines that were filtered out.
std::vector<std::string> PuzzleWorld::TakeJournal() {
  static const std::set<std::string> kHooks = {"create", "enable", "disable", "first", "update", "destroy"};
  std::vector<std::string> out;
  for (const std::string& line : testing_support::Journal()) {
    const size_t colon = line.find(':');
    const std::string what = line.substr(colon + 1);
    if (line.substr(0, colon) == "journal" && !kHooks.count(what)) out.push_back(what);
  }
  testing_support::Journal().clear();
  return out;
}

namespace {

// Every line ends in a newline, and no lines give an empty string, which is what callers compare
// with.
std::string Lines(const testing_support::TestEngine& t, engine::LogLevel level) {
  std::string all;
  for (const std::string& line : t.LogLines(level)) all += line + "\n";
  return all;
}

}  // namespace

std::string PuzzleWorld::Errors() const { return Lines(t, engine::LogLevel::Error); }

std::string PuzzleWorld::Complaints() const { return Lines(t, engine::LogLevel::Warning); }

}  // namespace puzzle_testing
