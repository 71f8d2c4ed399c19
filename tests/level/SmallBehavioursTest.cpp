// Stars, the exits between the three places, the pulsing arrow, the blur feed and the fade overlay.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "level/Arrow.h"
#include "level/BlurControl.h"
#include "level/CollectStar.h"
#include "level/LocationTriggers.h"
#include "support/MiniGameplay.h"

namespace gameplay_test {
namespace {

// Checks small scene behaviours one at a time on a level 0 scene with a star template added. Stars
// and exits are triggers, so their tests put the player or a crate inside one, let a few frames
// run and look at what changed. The arrow, blur and fade need no touch: their tests run the clock
// and read scale, material or colour. Stars and effects are found again by clone name at each
// call, because taking a star destroys it.
class SmallBehavioursTest : public MiniGameplay {
 protected:
  void SetUp() override {
    Build(0, [](GamePlayHandler& g) {
      // Set in the build callback, before the level places its stars. The template is a name and a
      // function that fits out each copy, and the copies are found by the name with "(Clone)"
      // added.
      g.StarTemplate = {
          "Star", [](GameObject& star) {
            // As a trigger the star reports the overlap without blocking the player.
            star.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) { c.isTrigger = true; });
            star.AddComponent<CollectStar>();
          }};
    });
    Frames(2);
  }
  // Looks at root objects only and builds a new list each time, so an index taken before a star is
  // removed may mean another star afterwards.
  std::vector<GameObject*> Stars() const {
    std::vector<GameObject*> stars;
    for (GameObject* root : eng.Roots())
      if (root->name == "Star(Clone)") stars.push_back(root);
    return stars;
  }
  std::vector<GameObject*> Effects() const {
    std::vector<GameObject*> effects;
    for (GameObject* root : eng.Roots())
      if (root->name == "StarPickParticle(Clone)") effects.push_back(root);
    return effects;
  }
  // Jumps straight to the point, then gives the physics step and the trigger callbacks frames in
  // which to run.
  void MovePlayerTo(const glm::vec3& point) {
    player->transform().SetPosition(point);
    Frames(3);
  }
};

TEST_F(SmallBehavioursTest, ThePlayersTouchTakesAStarAndShowsTheEffectAtThePlayer) {
  ASSERT_EQ(Stars().size(), 3u);
  // Copied as a value, since the star is gone by the time the effect's position is compared with
  // it.
  const glm::vec3 spot = Stars()[1]->transform().position();
  MovePlayerTo(spot);
  EXPECT_EQ(gameplay->StarsCollected, 1);
  EXPECT_EQ(Stars().size(), 2u);
  const auto effects = trace->Events("effect");
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.back()["clip"], "StarsCollect");
  ASSERT_EQ(Effects().size(), 1u);
  EXPECT_EQ(Effects()[0]->transform().position(), spot);

  // Staying inside does not count the star again; the effect goes 2 s after it came.
  Frames(30);
  EXPECT_EQ(gameplay->StarsCollected, 1);
  // With the thirty frames above, more than two seconds have passed since the effect appeared.
  RunUntilTime(eng.time().time + 2.0);
  EXPECT_TRUE(Effects().empty());
}

TEST_F(SmallBehavioursTest, OnlyThePlayerTakesStarsButAnyRemovalShowsTheEffect) {
  GameObject& box = eng.CreateObject("Crate");
  box.tag = "Untagged";
  // A kinematic body without gravity keeps the crate resting inside the star, so the overlap lasts
  // through the frames below and the star is refused because of who touches it.
  box.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) {
    b.isKinematic = true;
    b.useGravity = false;
  });
  box.AddComponent<engine::BoxCollider>();
  box.transform().SetPosition(Stars()[0]->transform().position());
  Frames(3);
  EXPECT_EQ(Stars().size(), 3u);
  EXPECT_EQ(gameplay->StarsCollected, 0);
  EXPECT_TRUE(Effects().empty());

  // No touch is involved here: the effect comes from the star's destruction, while the count comes
  // from the player's touch.
  eng.Destroy(*Stars()[2]);
  Frames(1);
  EXPECT_EQ(gameplay->StarsCollected, 0);
  EXPECT_EQ(Effects().size(), 1u);
}

TEST_F(SmallBehavioursTest, EachExitMovesThePlayerBetweenItsTwoPlacesAndTurnsTheView) {
  struct Exit {
    const char* name;
    // Adds the exit's component and returns its NewPos pointer by reference, so the loop can
    // assign the destination without the three types sharing a base.
    std::function<engine::Transform*&(GameObject&)> addTo;
    GameObject* left;
    GameObject* entered;
  };
  const std::vector<Exit> exits = {
      {"OurHouseToOutSide",
       [](GameObject& o) -> engine::Transform*& { return o.AddComponent<OurHouseToOutSide>().NewPos; }, house, outside},
      {"OutSideToIceCream",
       [](GameObject& o) -> engine::Transform*& { return o.AddComponent<OutSideToIceCream>().NewPos; }, outside,
       iceCream},
      {"IceCreamToOutSide",
       [](GameObject& o) -> engine::Transform*& { return o.AddComponent<IceCreamToOutSide>().NewPos; }, iceCream,
       outside},
  };
  // Each trigger stays in the scene after its turn; twenty units between them keep the player out
  // of the earlier ones.
  float x = 100;
  for (const Exit& exit : exits) {
    SCOPED_TRACE(exit.name);
    // Puts back what the previous exit changed. Without this, places, fade and view could already
    // be as expected and the checks would pass with an exit that did nothing.
    exit.left->SetActive(true);
    exit.entered->SetActive(false);
    hud->FadedImage->gameObject().SetActive(false);
    View().localRotation = glm::quat(1, 0, 0, 0);

    GameObject& spot = eng.CreateObject(std::string(exit.name) + "Spot");
    spot.transform().SetPosition({x, 1, 50});
    spot.transform().SetEulerAngles({0, 90, 0});
    GameObject& trigger = eng.CreateObject(exit.name);
    trigger.transform().SetPosition({x, 1, 0});
    trigger.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.isTrigger = true; });
    // The destination has to be set before the player is moved in, because the touch uses it.
    exit.addTo(trigger) = &spot.transform();
    x += 20;

    MovePlayerTo(trigger.transform().position());
    EXPECT_FALSE(exit.left->activeSelf());
    EXPECT_TRUE(exit.entered->activeSelf());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(locationCam->activeSelf());
    EXPECT_TRUE(hud->FadedImage->gameObject().activeSelf());
    EXPECT_EQ(player->transform().position(), spot.transform().position());
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(View().rotation(), spot.transform().rotation())), 1.0f, 1e-5f);
  }
}

TEST_F(SmallBehavioursTest, TheArrowSwingsBetweenItsScaleAndSixTenthsEveryTwoSeconds) {
  GameObject& arrow = eng.CreateObject("Arrow");
  arrow.transform().localScale = glm::vec3(1.5f);
  arrow.AddComponent<Arrow>();
  const double t0 = eng.time().time;
  // Each leg takes two seconds: 1.5 to 0.6, back to 1.5 at four, 0.6 again at six. Each check
  // reads another axis, so together they cover x, y and z.
  RunUntilTime(t0 + 2.0);
  EXPECT_NEAR(arrow.transform().localScale.x, 0.6f, 0.02f);
  RunUntilTime(t0 + 4.0);
  EXPECT_NEAR(arrow.transform().localScale.y, 1.5f, 0.02f);
  RunUntilTime(t0 + 6.0);
  EXPECT_NEAR(arrow.transform().localScale.z, 0.6f, 0.02f);
}

TEST_F(SmallBehavioursTest, TheBlurStartsAtZeroAndIsCappedAtTwenty) {
  GameObject& screen = eng.CreateObject("Screen");
  auto& material = screen.AddComponent<MaterialFloats>();
  // Neither this 7 nor the component's 12 may survive the first frame, which shows that the start
  // writes zero itself.
  material.SetFloat(BlurControl::kProperty, 7);
  auto& blur = screen.AddComponent<BlurControl>([](BlurControl& b) { b.value = 12; });
  Frames(1);
  EXPECT_EQ(material.GetFloat("_blurSizeXY"), 0.0f);
  // Below the cap, exactly on it and above it: 5 and 20 are written as they are, 25 becomes 20.
  const std::pair<float, float> settings[] = {{5.0f, 5.0f}, {20.0f, 20.0f}, {25.0f, 20.0f}};
  for (const auto& [set, written] : settings) {
    blur.value = set;
    Frames(1);
    EXPECT_EQ(material.GetFloat("_blurSizeXY"), written) << set;
  }
}

TEST_F(SmallBehavioursTest, TheFadeDarkensAndHidesThreeSecondsAfterEachShowing) {
  GameObject& overlay = hud->FadedImage->gameObject();
  engine::Image& image = *hud->FadedImage;
  // A grey start makes the later reset to white visible as a change.
  image.color = {0.8f, 0.8f, 0.8f, 1};
  overlay.SetActive(true);
  const double shown = eng.time().time;
  RunUntilTime(shown + 1.0);
  // Each frame keeps (1 - dt) of each channel.
  EXPECT_NEAR(image.color.r, 0.8f * std::pow(1.0f - static_cast<float>(kFrame), 60.0f), 0.02f);
  EXPECT_EQ(image.color.a, 1.0f);
  overlay.SetActive(true);  // shown again while shown: the removal stays where it was
  // The removal is scheduled by the first frame step of the showing.
  RunUntilTime(shown + kFrame + 3.0);
  EXPECT_FALSE(overlay.activeSelf());
  // The reset lets the next showing darken from white again, not from the near black it ended on.
  EXPECT_EQ(image.color, engine::colors::white);

  overlay.SetActive(true);
  const double again = eng.time().time;
  RunUntilTime(again + 3.0);
  // Still shown at exactly three seconds, because the count began one frame after the overlay was
  // turned on. By then white has fallen to about 0.05.
  EXPECT_TRUE(overlay.activeSelf());
  EXPECT_LT(image.color.g, 0.1f);
  RunUntilTime(again + kFrame + 3.0);
  EXPECT_FALSE(overlay.activeSelf());
}

}  // namespace
}  // namespace gameplay_test
