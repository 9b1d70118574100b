/*
 * Drives agents over freshly baked meshes and checks where they walk, stop and rejoin. A test lays
 * out ground and walls, bakes with Rebake, creates agents, gives them destinations and then
 * advances frames with Frames or RunUntil. Many RunUntil conditions also record extremes along the
 * way, because a check at the end would miss a brief collision or detour. An agent has both a
 * simulated position, NextPosition, and its object's transform, and several tests check when the
 * two agree or part.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "navigation/NavTestFixture.h"

namespace furrow {
namespace {

using Kind = NavMeshSource::Kind;

class NavMeshAgentTest : public testing::NavTest {
public:
    // Horizontal distance from p to the footprint of an axis-aligned box centred at c.
    static float DistanceToFootprint(const Vector3& p, const Vector3& c, const Vector3& size) {
        // The offset less half the size is negative within the box's span, and the clamp makes
        // that 0, so a point over the footprint has distance 0. For the 12 x 0.5 wall, a point at
        // x = 7, z = 1 gives dx = 1, dz = 0.75 and a distance of 1.25.
        const float dx = std::max(0.0f, std::abs(p.x - c.x) - size.x * 0.5f);
        const float dz = std::max(0.0f, std::abs(p.z - c.z) - size.z * 0.5f);
        return std::sqrt(dx * dx + dz * dz);
    }
};

TEST_F(NavMeshAgentTest, WalksAroundAWallAndStopsExactlyOnItsDestination) {
    const Vector3 wallCenter(0.0f, 0.0f, 0.0f), wallSize(12.0f, 2.0f, 0.5f);
    NavMeshAgent* agent = nullptr;
    bool placedInAwake = false;
    // Loaded as a scene: the mesh must exist before the agent's hooks run.
    LoadScenes({{"level", [&](Scene& s) {
                     Ground(s, 24.0f, 24.0f);
                     Wall(s, wallCenter, wallSize);
                     // Hands the agent out through the captured pointer, which is used as soon as
                     // LoadScenes returns.
                     agent = Agent(s, Vector3(1.0f, 0.0f, -5.0f));
                 }}});
    placedInAwake = agent->IsOnNavMesh();
    ASSERT_TRUE(placedInAwake);
    ASSERT_TRUE(agent->SetDestination(Vector3(1.0f, 0.0f, 5.0f)));

    // The minimum starts huge and the maxima at zero, so the first sample sets them.
    float closestToWall = 1e9f, widest = 0.0f, maxTurn = 0.0f;
    Quaternion lastRotation = agent->transform()->Rotation();
    // The condition doubles as the sampler. The turn is measured from one call to the next, so
    // lastRotation must be updated after it is compared, or maxTurn would add up several frames.
    const bool arrived = RunUntil(60 * 30, [&] {
        const Vector3 p = agent->transform()->Position();
        closestToWall = std::min(closestToWall, DistanceToFootprint(p, wallCenter, wallSize));
        widest = std::max(widest, std::abs(p.x));
        maxTurn = std::max(maxTurn, QuatAngle(lastRotation, agent->transform()->Rotation()));
        lastRotation = agent->transform()->Rotation();
        return Arrived(agent);
    });
    ASSERT_TRUE(arrived);
    EXPECT_GT(widest, wallSize.x * 0.5f) << "went around the end of the wall";
    EXPECT_GT(closestToWall, agent->radius * 0.5f) << "never into the wall";
    // angularSpeed is per second and a frame is a sixtieth of one: a speed of 120 would allow 2
    // per frame, plus 0.01 for rounding.
    EXPECT_LE(maxTurn, agent->angularSpeed / 60.0f + 0.01f);

    const Vector3 p = agent->transform()->Position();
    const Vector3 d = agent->Destination();
    // The squared limit means within 1e-5 of Destination(), the point on the mesh. The requested
    // point is compared more loosely below, since projecting onto the mesh may shift it slightly.
    EXPECT_LE(SqrMagnitude(p - d), 1e-10f);
    EXPECT_EQ(p.y, d.y);
    EXPECT_NEAR(d.x, 1.0f, 1e-3f);
    EXPECT_NEAR(d.z, 5.0f, 1e-3f);
    EXPECT_NEAR(d.y, 0.0f, 0.01f) << "on the ground, not a cell above it";
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    // Faces where it was going: the last leg runs along +z.
    EXPECT_GT(Dot(agent->transform()->Forward(), Vector3(0, 0, 1)), 0.5f);

    Frames(30);
    EXPECT_EQ(agent->transform()->Position(), p) << "stays stopped";
    EXPECT_EQ(agent->Velocity(), Vector3(0.0f));
}

TEST_F(NavMeshAgentTest, AgentsOfDifferentPriorityPassEachOtherInACorridor) {
    // A 4 m corridor between two walls, the agents starting face to face on its axis.
    Ground(Active(), 24.0f, 12.0f);
    // Centred at 2.5 and 1 deep, this wall spans z from 2 to 3. With its mirror image that leaves
    // the corridor from -2 to 2.
    Wall(Active(), Vector3(0.0f, 0.0f, 2.5f), Vector3(24.0f, 2.0f, 1.0f));
    Wall(Active(), Vector3(0.0f, 0.0f, -2.5f), Vector3(24.0f, 2.0f, 1.0f));
    nav->Rebake();
    // Either side may be the important one.
    for (const auto& [west, east] : {std::pair{10, 90}, std::pair{90, 10}}) {
        SCOPED_TRACE(std::to_string(west) + " / " + std::to_string(east));
        NavMeshAgent* a = Agent(Active(), Vector3(-8.0f, 0.0f, 0.0f), "West");
        NavMeshAgent* b = Agent(Active(), Vector3(8.0f, 0.0f, 0.0f), "East");
        a->avoidancePriority = west;
        b->avoidancePriority = east;
        ASSERT_TRUE(a->SetDestination(Vector3(8.0f, 0.0f, 0.0f)));
        ASSERT_TRUE(b->SetDestination(Vector3(-8.0f, 0.0f, 0.0f)));

        float closest = 1e9f, swayA = 0.0f, swayB = 0.0f;
        const bool both = RunUntil(60 * 30, [&] {
            const Vector3 p = a->transform()->Position(), q = b->transform()->Position();
            // Taken on every call, since the agents are close only for the moment they pass.
            closest = std::min(closest, Distance(p, q));
            swayA = std::max(swayA, std::abs(p.z));
            swayB = std::max(swayB, std::abs(q.z));
            return Arrived(a) && Arrived(b);
        });
        ASSERT_TRUE(both);
        EXPECT_NEAR(a->transform()->Position().x, 8.0f, 1e-3f);
        EXPECT_NEAR(b->transform()->Position().x, -8.0f, 1e-3f);
        EXPECT_GT(closest, a->radius) << "no walking through each other";
        // The lower number is the more important one. With 90 / 10 the east agent leads, so the
        // check becomes swayB < swayA.
        const bool aLeads = west < east;
        EXPECT_LT(aLeads ? swayA : swayB, aLeads ? swayB : swayA)
            << "the more important one keeps its line, the other gives way";
        // Clears the corridor for the second order. The ground, walls and mesh are kept, so no new
        // bake is needed.
        world().DestroyImmediate(a->gameObject());
        world().DestroyImmediate(b->gameObject());
    }
}

TEST_F(NavMeshAgentTest, AParkedAgentKeepsItsSpotWhenAnotherPushesIn) {
    Ground(Active(), 20.0f, 20.0f);
    nav->Rebake();
    NavMeshAgent* parked = Agent(Active(), Vector3(-2.0f, 0.0f, 0.0f), "Parked");
    ASSERT_TRUE(parked->SetDestination(Vector3(0.0f, 0.0f, 0.0f)));
    // The first agent must have finished its path before the second is sent, since the test is
    // about one at rest.
    ASSERT_TRUE(RunUntil(600, [&] { return Arrived(parked); }));
    const Vector3 spot = parked->transform()->Position();

    // Sent to the same spot: the last stretch is walked without avoidance, so they touch.
    NavMeshAgent* other = Agent(Active(), Vector3(-6.0f, 0.0f, 0.0f), "Other");
    ASSERT_TRUE(other->SetDestination(spot));
    bool moved = false;
    // Returning false runs all 300 frames, as the parked agent has to be watched for the whole
    // time. The result is of no interest.
    RunUntil(300, [&] {
        // Latches, so a push that is later undone still counts.
        moved |= parked->transform()->Position() != spot;
        return false;
    });
    EXPECT_FALSE(moved);
    EXPECT_TRUE(Arrived(parked));
    // The newcomer never gets the spot: its centre stays more than a radius from the parked one's.
    EXPECT_GT(Distance(other->transform()->Position(), spot), other->radius) << "held off";
}

TEST_F(NavMeshAgentTest, ReachesDestinationsHardAgainstWalls) {
    // The crowd's own wall avoidance would hold the agent a radius short of these.
    Ground(Active(), 20.0f, 20.0f);
    Wall(Active(), Vector3(0.0f, 0.0f, 4.0f), Vector3(10.0f, 2.0f, 0.5f));
    Wall(Active(), Vector3(5.0f, 0.0f, 0.0f), Vector3(0.5f, 2.0f, 8.5f));
    nav->Rebake();
    // The wall faces are at z = 3.75 and x = 4.75, so the first target is 0.35 from one wall and
    // the second 0.35 from both, in their corner. The third is 0.5 from two edges of the ground,
    // which ends at -10.
    const Vector3 targets[] = {{0.0f, 0.0f, 3.4f}, {4.4f, 0.0f, 3.4f}, {-9.5f, 0.0f, -9.5f}};
    NavMeshAgent* agent = Agent(Active(), Vector3(-3.0f, 0.0f, -3.0f));
    // The same agent goes on from one target to the next, so each leg also starts hard against an
    // obstacle, except the first.
    for (const Vector3& t : targets) {
        SCOPED_TRACE(FormatVector3(t));
        ASSERT_TRUE(agent->SetDestination(t));
        ASSERT_TRUE(RunUntil(60 * 20, [&] { return Arrived(agent); }));
        EXPECT_EQ(agent->transform()->Position().y, agent->Destination().y);
    }
}

TEST_F(NavMeshAgentTest, DestinationBeforeAnySetIsThePlacementAndSurvivesDisabling) {
    Ground(Active(), 20.0f, 20.0f);
    // Created before the bake on purpose: with no mesh to project onto, Destination() has to give
    // the raw position, height 0.3 included.
    NavMeshAgent* agent = Agent(Active(), Vector3(2.0f, 0.3f, 1.0f));
    EXPECT_EQ(agent->Destination(), Vector3(2.0f, 0.3f, 1.0f)) << "no mesh yet: where it stands";
    nav->Rebake();
    // The bake itself takes in an agent that was waiting for a mesh, with no frame in between.
    ASSERT_TRUE(agent->IsOnNavMesh());
    const Vector3 placed = agent->Destination();
    EXPECT_NEAR(placed.x, 2.0f, 1e-4f);
    EXPECT_NEAR(placed.z, 1.0f, 1e-4f);
    EXPECT_NEAR(placed.y, 0.0f, 0.01f) << "projected onto the mesh";
    Frames(1);
    EXPECT_EQ(agent->transform()->Position(), placed) << "the object is put on the mesh";

    agent->SetDestination(Vector3(-6.0f, 0.0f, 1.0f));
    // Read back rather than reusing the argument, since the stored destination is the point on the
    // mesh.
    const Vector3 target = agent->Destination();
    Frames(40);
    const Vector3 midway = agent->transform()->Position();
    EXPECT_LT(midway.x, 1.0f) << "under way";

    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    Frames(30);
    EXPECT_EQ(agent->transform()->Position(), midway) << "a disabled agent stops";
    EXPECT_EQ(agent->Destination(), target);
    EXPECT_FALSE(agent->HasPath());
    // Code that tests for a small remaining distance would take 0 here for an arrival.
    EXPECT_GT(agent->RemainingDistance(), 1.0f) << "not there, so no false arrival";

    // Recorded while disabled, but nothing walks there.
    EXPECT_FALSE(agent->SetDestination(Vector3(5.0f, 0.0f, 5.0f)));
    EXPECT_NEAR(agent->Destination().x, 5.0f, 1e-4f);

    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->NextPosition(), midway) << "re-joins where its object is";
    // Enabling does not start a walk to the recorded point. The agent stands still until
    // SetDestination is called again.
    Frames(30);
    EXPECT_EQ(agent->transform()->Position(), midway);
    EXPECT_NEAR(agent->Destination().x, 5.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, AnAgentUnderAnInactiveObjectLeavesTheCrowdAndRejoins) {
    Ground(Active(), 20.0f, 20.0f);
    nav->Rebake();
    GameObject* parent = Active().CreateObject("Team");
    NavMeshAgent* agent = Agent(Active(), Vector3(0.0f, 0.0f, 0.0f));
    // The agent is switched off through its parent, so its own active flag and enabled state stay
    // as they were.
    agent->transform()->SetParent(parent->transform());
    agent->SetDestination(Vector3(6.0f, 0.0f, 0.0f));
    Frames(20);

    parent->SetActive(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    const Vector3 left = agent->transform()->Position();
    parent->transform()->SetPosition(Vector3(-4.0f, 0.0f, 0.0f));  // moves it while away
    parent->SetActive(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    // The child moved along with its parent, which went from x = 0 to -4. An agent that left at x
    // = 1 must rejoin at -3, not at its old place in the crowd.
    EXPECT_NEAR(agent->NextPosition().x, left.x - 4.0f, 1e-4f);
    EXPECT_FALSE(agent->HasPath());
    // The old path is gone after the absence, so a new destination is needed to walk on.
    EXPECT_TRUE(agent->SetDestination(Vector3(6.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(RunUntil(600, [&] { return Arrived(agent); }));
}

TEST_F(NavMeshAgentTest, WarpTeleportsOntoTheMeshAndDropsThePath) {
    Ground(Active(), 20.0f, 20.0f);
    nav->Rebake();
    NavMeshAgent* agent = Agent(Active(), Vector3(0.0f, 0.0f, 0.0f));
    agent->SetDestination(Vector3(8.0f, 0.0f, 0.0f));
    Frames(10);

    // The point is 1 m above the ground, so a successful warp also has to bring the agent down
    // onto the mesh.
    ASSERT_TRUE(agent->Warp(Vector3(-5.0f, 1.0f, 5.0f)));
    const Vector3 at = agent->transform()->Position();
    EXPECT_NEAR(at.x, -5.0f, 1e-4f);
    EXPECT_NEAR(at.z, 5.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 0.01f);
    EXPECT_FALSE(agent->HasPath());
    // With the path dropped, nothing may pull the agent back towards x = 8.
    Frames(20);
    EXPECT_EQ(agent->transform()->Position(), at);

    EXPECT_FALSE(agent->Warp(Vector3(100.0f, 0.0f, 0.0f))) << "nowhere near the mesh";
    // A refused warp must leave the object where it was.
    EXPECT_EQ(agent->transform()->Position(), at);
}

TEST_F(NavMeshAgentTest, MovingTheObjectByCodeMovesTheAgentAlong) {
    Ground(Active(), 20.0f, 20.0f);
    nav->Rebake();
    NavMeshAgent* agent = Agent(Active(), Vector3(-6.0f, 0.0f, 0.0f));
    agent->SetDestination(Vector3(6.0f, 0.0f, 0.0f));
    Frames(10);
    agent->transform()->SetPosition(Vector3(0.0f, 0.0f, 6.0f));
    Frames(1);
    // The agent still has its path and may take a step within this frame, hence the loose limit.
    EXPECT_LT(Distance(agent->NextPosition(), Vector3(0.0f, 0.0f, 6.0f)), 0.3f);
    // No new SetDestination: the walk continues to the old goal from the new place.
    EXPECT_TRUE(RunUntil(600, [&] { return Arrived(agent); }));
}

TEST_F(NavMeshAgentTest, UnreachableDestinationStopsAtTheNearestReachablePointNotThroughWalls) {
    // The goal sits inside a walled pen with no way in.
    Ground(Active(), 24.0f, 24.0f);
    // The four walls overlap at their corners and enclose x from 2.75 to 9.25 and z from -3.25 to
    // 3.25, outer faces included. Those are the limits tested below.
    for (const auto& [c, s] : {std::pair{Vector3(6.0f, 0, 3.0f), Vector3(6.5f, 2, 0.5f)},
                               std::pair{Vector3(6.0f, 0, -3.0f), Vector3(6.5f, 2, 0.5f)},
                               std::pair{Vector3(3.0f, 0, 0.0f), Vector3(0.5f, 2, 6.5f)},
                               std::pair{Vector3(9.0f, 0, 0.0f), Vector3(0.5f, 2, 6.5f)}})
        Wall(Active(), c, s);
    nav->Rebake();
    NavMeshAgent* agent = Agent(Active(), Vector3(-6.0f, 0.0f, 0.0f));
    // Succeeds although no route exists, so true does not promise that the agent can get there.
    ASSERT_TRUE(agent->SetDestination(Vector3(6.0f, 0.0f, 0.0f)));
    // Both conditions are needed: while the path is still being worked out there may be none yet,
    // and HasPath alone could end the wait before the agent has moved.
    ASSERT_TRUE(RunUntil(60 * 20, [&] { return !agent->PathPending() && !agent->HasPath(); }));
    const Vector3 p = agent->transform()->Position();
    EXPECT_TRUE(p.x < 2.75f || p.x > 9.25f || std::abs(p.z) > 3.25f) << "outside the pen";
    // The distance left tells this stop from a real arrival.
    EXPECT_GT(agent->RemainingDistance(), 1.0f);
    Frames(30);
    EXPECT_EQ(agent->transform()->Position(), p);
}

TEST_F(NavMeshAgentTest, WithoutUpdatePositionTheCallerMovesTheObject) {
    Ground(Active(), 20.0f, 20.0f);
    nav->Rebake();
    NavMeshAgent* agent = Agent(Active(), Vector3(-6.0f, 0.0f, 0.0f));
    agent->updatePosition = false;
    // One frame settles the agent before its position is taken as the reference.
    Frames(1);
    const Vector3 start = agent->transform()->Position();
    agent->SetDestination(Vector3(6.0f, 0.0f, 0.0f));
    Frames(60);
    EXPECT_EQ(agent->transform()->Position(), start) << "the object is left alone";
    const Vector3 next = agent->NextPosition();
    // The simulation has covered over 2 m in 60 frames while the object stayed at the start.
    EXPECT_GT(next.x, -4.0f) << "the simulation walks on";
    EXPECT_GT(agent->Velocity().x, 0.0f);
    EXPECT_GT(agent->SteeringTarget().x, next.x);

    // The caller holds it back; the simulation continues from there.
    agent->SetNextPosition(Vector3(-5.0f, 0.0f, 0.0f));
    EXPECT_NEAR(agent->NextPosition().x, -5.0f, 1e-3f);
    // The object stays behind here, so the end is judged by the path and NextPosition, not by the
    // transform.
    ASSERT_TRUE(RunUntil(600, [&] { return !agent->HasPath(); }));
    EXPECT_LE(SqrMagnitude(agent->NextPosition() - agent->Destination()), 1e-10f);
}

TEST_F(NavMeshAgentTest, StoppingKeepsThePathAndResumingFollowsIt) {
    Ground(Active(), 20.0f, 20.0f);
    nav->Rebake();
    NavMeshAgent* agent = Agent(Active(), Vector3(-6.0f, 0.0f, 0.0f));
    agent->SetDestination(Vector3(6.0f, 0.0f, 0.0f));
    Frames(30);
    agent->SetStopped(true);
    Frames(60);  // time to brake
    const Vector3 held = agent->transform()->Position();
    Frames(30);
    // Compares two moments after braking. Measuring from the SetStopped call would count the
    // braking distance as movement.
    EXPECT_LT(Distance(agent->transform()->Position(), held), 1e-4f);
    EXPECT_TRUE(agent->HasPath());
    // Enough on its own to walk on, because the path was kept.
    agent->SetStopped(false);
    EXPECT_TRUE(RunUntil(600, [&] { return Arrived(agent); }));
}

TEST_F(NavMeshAgentTest, ABigCrowdStepsAtCrowdDetailYetCrossesWithoutPassingThroughAndSwitchesBack) {
    // Two files of twenty cross each other on lanes a metre apart, to spots on the far side
    // spaced wider than the neighbour range (closer, the parked ones would push arrivals off).
    Ground(Active(), 60.0f, 60.0f);
    nav->Rebake();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        // Even agents start at x = -12 and odd ones at 12, one row of z each. Agent 5 has side =
        // -1 and k = 2: it starts at (12, -15) and goes to (-12, -12.8).
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const int k = i / 2;
        NavMeshAgent* a =
            Agent(Active(), Vector3(-12.0f * side, 0.0f, -20.0f + static_cast<float>(i)));
        // 37 and 100 share no factor, so the forty priorities are all different and do not follow
        // the lane order: agent 3 gets 111 % 100 = 11.
        a->avoidancePriority = (i * 37) % 100;
        ASSERT_TRUE(a->SetDestination(Vector3(side * (12.0f + 3.2f * static_cast<float>(k % 2)),
                                              0.0f, -16.0f + 3.2f * static_cast<float>(k / 2))));
        agents.push_back(a);
    }
    // The statistics describe a simulated step, so one has to run before they are read.
    Frames(1);
    ASSERT_TRUE(nav->GetCrowdStats().crowdDetail);

    // Parked agents may be nudged by those passing, so each counts once it has been there.
    std::vector<bool> arrived(agents.size(), false);
    float closest = 1e9f;
    int mostNeighbours = 0;
    const bool all = RunUntil(60 * 30, [&] {
        for (size_t i = 0; i < agents.size(); ++i) {
            arrived[i] = arrived[i] || Arrived(agents[i]);
            for (size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, Distance(agents[i]->transform()->Position(),
                                                     agents[j]->transform()->Position()));
        }
        // Keeps the peak, as the files are near each other only while crossing.
        mostNeighbours = std::max(mostNeighbours, nav->GetCrowdStats().neighbours);
        return std::all_of(arrived.begin(), arrived.end(), [](bool b) { return b; });
    });
    EXPECT_TRUE(all) << "every agent reaches its own spot";
    // Touching agents are two radii apart, so this allows a tenth of overlap.
    EXPECT_GT(closest, 1.8f * agents[0]->radius) << "no walking through each other";
    EXPECT_GT(mostNeighbours, 40) << "they did meet";
    EXPECT_TRUE(nav->GetCrowdStats().crowdDetail);

    // Leaving at a smaller size than it was entered at: a crowd hovering there does not flip.
    for (int i = 0; i < 15; ++i) agents[static_cast<size_t>(i)]->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(nav->GetCrowdStats().agents, 25);
    EXPECT_TRUE(nav->GetCrowdStats().crowdDetail);
    agents[15]->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(nav->GetCrowdStats().crowdDetail);
    // Back at full detail the rest still walk.
    NavMeshAgent* last = agents.back();
    ASSERT_TRUE(last->SetDestination(Vector3(0.0f, 0.0f, 25.0f)));
    EXPECT_TRUE(RunUntil(60 * 20, [&] { return Arrived(last); }));
}

TEST_F(NavMeshAgentTest, AFullCrowdKeepsLateAgentsWaitingForAPlace) {
    Ground(Active(), 40.0f, 40.0f);
    nav->Rebake();
    const int capacity = nav->Settings().maxAgents;
    ASSERT_GE(capacity, 128);
    // Must exist before the agents are created, since the message comes when one finds no place.
    log::Capture capture;
    std::vector<NavMeshAgent*> agents;
    // Twelve to a row, 3 m apart, so that they do not crowd each other: agent 13 stands at (-15,
    // -15). Two more than fit are created.
    for (int i = 0; i < capacity + 2; ++i)
        agents.push_back(Agent(Active(), Vector3(-18.0f + static_cast<float>(i % 12) * 3.0f, 0.0f,
                                                 -18.0f + static_cast<float>(i / 12) * 3.0f)));
    // Places go in order of creation: index capacity - 1 gets the last one, and the two after it
    // wait.
    EXPECT_TRUE(agents[static_cast<size_t>(capacity) - 1]->IsOnNavMesh());
    EXPECT_FALSE(agents.back()->IsOnNavMesh());
    EXPECT_TRUE(capture.Contains("the crowd is full"));
    // Frees two places for the two waiting agents, which are taken in on the next frame without
    // being created or enabled again.
    agents[0]->SetEnabled(false);
    agents[1]->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(agents.back()->IsOnNavMesh());
}

}  // namespace
}  // namespace furrow
