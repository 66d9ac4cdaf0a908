// 2D rigid bodies, moved at the fixed step by gravity and velocity.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/physics2d.h"
#include "platform/time.h"

namespace engine {
namespace {

constexpr float kG = 9.81f;

Rigidbody2D* MakeBody(Vector3 position) {
  auto* go = GameObject::Create("Body");
  go->transform()->SetPosition(position);
  return go->AddComponent<Rigidbody2D>();
}

TEST(Rigidbody2DTest, FallsUnderGravityAtTheFixedStep) {
  testing::World world;
  Rigidbody2D* body = MakeBody({0, 10, 3});
  world.RunFor(1.0);  // 50 fixed steps of 0.02 s
  const float dt = Time::fixedDeltaTime();
  const float t = 1.0f;
  // Velocity first, then position: after n steps the drop is g dt^2 n(n+1)/2, which is the
  // exact 1/2 g t^2 plus 1/2 g t dt.
  EXPECT_NEAR(body->velocity().y, -kG * t, 1e-4);
  EXPECT_NEAR(body->position().y, 10 - (0.5f * kG * t * t + 0.5f * kG * t * dt), 1e-3);
  EXPECT_EQ(body->position().x, 0.0f);
  EXPECT_EQ(body->transform()->position().z, 3.0f) << "z is left alone";
}

TEST(Rigidbody2DTest, GravityScaleAndKinematicBodies) {
  testing::World world;
  struct Case {
    bool kinematic;
    float gravityScale;
    Vector2 velocity;
    Vector2 after;  // position after one second, from the origin
  };
  const Case cases[] = {
      {true, 1, {1, 2}, {1, 2}},                 // kinematic: velocity only
      {false, 0, {-1, 0}, {-1, 0}},              // no gravity
      {false, 2, {0, 0}, {0, -2 * kG * 0.51f}},  // twice the drop of a plain body
  };
  std::vector<Rigidbody2D*> bodies;
  for (const Case& c : cases) {
    Rigidbody2D* body = MakeBody({});
    body->SetIsKinematic(c.kinematic);
    body->SetGravityScale(c.gravityScale);
    body->SetVelocity(c.velocity);
    bodies.push_back(body);
  }
  world.RunFor(1.0);
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_NEAR(bodies[i]->position().x, cases[i].after.x, 1e-3) << i;
    EXPECT_NEAR(bodies[i]->position().y, cases[i].after.y, 1e-3) << i;
  }
}

TEST(Rigidbody2DTest, NothingMovesWhileTimeStandsStillOrTheBodyIsDisabled) {
  testing::World world;
  Rigidbody2D* body = MakeBody({0, 5});
  body->SetVelocity({3, 0});
  Rigidbody2D* off = MakeBody({0, 5});
  off->SetEnabled(false);
  Time::SetTimeScale(0);
  world.RunFor(1.0);
  EXPECT_EQ(body->position(), Vector2(0, 5));
  EXPECT_EQ(body->velocity(), Vector2(3, 0));
  Time::SetTimeScale(1);
  world.RunFor(1.0);
  EXPECT_GT(body->position().x, 2.9f);
  EXPECT_EQ(off->position(), Vector2(0, 5));
}

TEST(Rigidbody2DTest, MovePositionLandsAtTheNextFixedStepAndSpinTurnsAboutZ) {
  testing::World world;
  Rigidbody2D* body = MakeBody({});
  body->SetIsKinematic(true);
  body->SetAngularVelocity(90);
  body->MovePosition({4, 4});
  EXPECT_EQ(body->position(), Vector2(0, 0)) << "not before the step";
  world.RunFrames(2);  // the first fixed step comes in frame 2
  EXPECT_EQ(body->position(), Vector2(4, 4));
  world.RunFor(1.0);
  EXPECT_EQ(body->position(), Vector2(4, 4)) << "no velocity, no drift";
  EXPECT_NEAR(body->transform()->eulerAngles().z, 90 + 90 * 0.02f, 1e-2);
}

TEST(Rigidbody2DTest, ClonesKeepTheirMotion) {
  testing::World world;
  Rigidbody2D* body = MakeBody({});
  body->SetIsKinematic(true);
  body->SetGravityScale(0.5f);
  body->SetVelocity({1, 2});
  body->SetAngularVelocity(30);
  Rigidbody2D* copy = Instantiate(body);
  EXPECT_TRUE(copy->isKinematic());
  EXPECT_EQ(copy->gravityScale(), 0.5f);
  EXPECT_EQ(copy->velocity(), Vector2(1, 2));
  EXPECT_EQ(copy->angularVelocity(), 30.0f);
  EXPECT_NE(ComponentRegistry::Find("engine", "Rigidbody2D"), nullptr);
}

}  // namespace
}  // namespace engine
