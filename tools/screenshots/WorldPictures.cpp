// Close views of the world for `make screenshots`: each goal object, a door handle and a star, him
// at 3 m and at 20 m in moonlight, and the caught sequence, drawn by the game itself in a window
// (under Xvfb with Mesa's software renderer) through the renderer's offscreen pictures, then
// written small: colours rounded to 5 bits a channel.
//   world_pictures OUT_DIR

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ScratchGame.h"
#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "scenes/GamePlayActors.h"
#include "scenes/HintPictures.h"
#include "scenes/LevelContent.h"
#include "scenes/Spin.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 400;
constexpr int kHeight = 225;

class Pictures {
 public:
  explicit Pictures(fs::path out) : out_(std::move(out)), game_("pictures") {}

  engine::Engine& e() { return game_.engine(); }

  // Into a level's play, its opening cut-scene over.
  void EnterLevel(int level) {
    GameManager::instance->LevelSelected = level;
    GameManager::instance->ChangeScene("GamePlay");
    Seconds(6.5);
  }
  void Seconds(double seconds) { game_.Seconds(seconds); }
  glm::vec3 PlayerAt() {
    const GamePlayHandler* controller = GamePlayHandler::instance.Get();
    return controller && controller->Player ? controller->Player->transform().position() : glm::vec3(0.0f);
  }

  // The object from the side facing the player, the eye `distance` metres from it.
  void Close(const std::string& name, engine::GameObject& target, float distance) {
    engine::PictureView view = ClearViewOf(e(), target, PlayerAt(), distance);
    view.fieldOfViewDegrees = 40;
    Save(name, view);
  }
  // What the main camera sees now, without the canvases.
  void MainView(const std::string& name) {
    const engine::Camera* camera = engine::Camera::Main(e());
    if (!camera) return Fail(name, "no camera");
    engine::PictureView view;
    view.eye = camera->transform().position();
    view.target = view.eye + camera->transform().forward();
    view.fieldOfViewDegrees = camera->fieldOfViewDegrees;
    view.exposure = 1;
    Save(name, view);
  }
  void Save(const std::string& name, engine::PictureView view, glm::ivec2 size = {kWidth, kHeight}) {
    view.width = size.x;
    view.height = size.y;
    std::optional<engine::Picture> picture = e().renderer()->RenderPicture(view);
    if (!picture) return Fail(name, "nothing was drawn");
    for (std::size_t i = 0; i < picture->rgba.size(); ++i)
      if (i % 4 != 3) picture->rgba[i] = static_cast<std::uint8_t>(std::min(255, (picture->rgba[i] + 4) & ~7));
    const fs::path file = out_ / (name + ".png");
    if (const std::string problem = engine::SavePng(*picture, file); !problem.empty()) return Fail(name, problem);
    std::printf("%s\n", file.string().c_str());
  }
  void Fail(const std::string& name, const std::string& why) {
    std::fprintf(stderr, "world_pictures: %s: %s\n", name.c_str(), why.c_str());
    failed_ = true;
  }
  engine::GameObject* Find(const std::string& path) {
    engine::GameObject* object = e().FindByPath(path);
    if (!object) Fail(path, "no such object");
    return object;
  }
  bool failed() const { return failed_; }

 private:
  fs::path out_;
  ScratchGame game_;
  bool failed_ = false;
};

glm::quat Facing(glm::vec3 from, glm::vec3 to) {
  return glm::angleAxis(std::atan2(to.x - from.x, to.z - from.z), glm::vec3(0, 1, 0));
}

// A held thing shown in the hand's place, seen from a little in front of the player's view.
void Held(Pictures& p, const std::string& name, const std::string& path) {
  engine::GameObject* item = p.Find(path);
  if (!item) return;
  item->SetActive(true);
  p.Close(name, *item, DrawnRadius(*item) * 3.2f + 0.15f);
  item->SetActive(false);
}

// A door's handle from in front of its face, a little to the side and above.
void Handle(Pictures& p, const std::string& name, const std::string& path) {
  const engine::GameObject* knob = p.Find(path);
  if (!knob) return;
  const engine::Transform& t = knob->transform();
  engine::PictureView view;
  view.target = t.position();
  view.eye = view.target + t.forward() * 0.38f + t.right() * 0.18f + glm::vec3(0, 0.12f, 0);
  view.fieldOfViewDegrees = 40;
  view.exposure = 1.5f;
  p.Save(name, view);
}

void Place(Pictures& p, const std::string& name, const std::string& path, float distance) {
  if (engine::GameObject* object = p.Find(path)) p.Close(name, *object, distance);
}

// Him standing on the road in moonlight, facing the eye `metres` away at the player's eye height.
void EnemyAt(Pictures& p, const std::string& name, glm::vec3 feet, glm::vec3 along, float metres) {
  engine::GameObject* enemy = p.Find("Enemy");
  if (!enemy) return;
  const glm::vec3 eyeFeet = feet + along * metres;
  enemy->SetActive(true);
  enemy->transform().SetPosition(feet);
  enemy->transform().SetRotation(Facing(feet, eyeFeet));
  engine::PictureView view;
  view.eye = eyeFeet + glm::vec3(0, 1.6f, 0);
  view.target = feet + glm::vec3(0, 1.1f, 0);
  view.fieldOfViewDegrees = 60;
  view.exposure = 1;
  // At half the window's size, so 20 m off he is the small figure a player sees, not a speck.
  p.Save(name, view, {640, 360});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: world_pictures OUT_DIR\n");
    return 2;
  }
  try {
    fs::create_directories(argv[1]);
    Pictures p(argv[1]);

    p.EnterLevel(0);
    Place(p, "close-remote", "Levels/Level0/Environment/Remote", 0.55f);
    Handle(p, "close-door-handle", "PlayerEnv/Doors/MainDoor/Knob");
    for (Spin* spin : p.e().FindObjectsOfType<Spin>())
      if (spin->gameObject().name.rfind("Star", 0) == 0) {
        p.Close("close-star", spin->gameObject(), 1.1f);
        break;
      }

    p.EnterLevel(1);
    Place(p, "close-key", "Levels/Level1/Environment/DoorKey", 0.5f);
    Place(p, "close-padlock", "Levels/Level1/Environment/Lock", 0.6f);

    p.EnterLevel(7);
    // The diary lies in the shop, which shows once the player goes in.
    if (engine::GameObject* shop = p.Find(world::kShop)) shop->SetActive(true);
    Place(p, "close-diary", "Levels/Level7/Environment/Diary", 0.6f);

    p.EnterLevel(8);
    Held(p, "close-fuel-can", "Player/View/PlayerFuel");

    p.EnterLevel(9);
    Place(p, "close-gun", "Levels/Level9/Environment/Gun", 0.6f);
    Held(p, "close-matchbox", "Player/View/PlayerMatchBox");
    // The street's middle, between two lamps: only the moon lights him.
    const glm::vec3 road = content::OnStreet(4, 0, 0);
    EnemyAt(p, "enemy-3m", road, {1, 0, 0}, 3);
    EnemyAt(p, "enemy-20m", road, {1, 0, 0}, 20);

    // Caught: he steps up to the player in the house, and the sequence runs its course.
    p.EnterLevel(2);
    if (engine::GameObject* enemy = p.Find("Enemy")) {
      const GamePlayHandler* controller = GamePlayHandler::instance.Get();
      const engine::Transform& player = controller->Player->transform();
      const glm::vec3 feet = player.position() + player.forward() * 1.2f - glm::vec3(0, actors::kPlayerCentreHeight, 0);
      enemy->SetActive(true);
      enemy->transform().SetPosition(feet);
      p.Seconds(0.4);
      p.MainView("caught-1");
      p.Seconds(1.2);
      p.MainView("caught-2");
      p.Seconds(2.0);
      p.MainView("caught-3");
    }
    return p.failed() ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "world_pictures: %s\n", e.what());
    return 1;
  }
}
