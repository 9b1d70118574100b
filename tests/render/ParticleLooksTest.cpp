#include <gtest/gtest.h>

#include "engine/render/ParticleDrawer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "render/RenderFixture.h"

namespace furrow {
namespace {

class ParticleLooksTest : public testing::RenderTest {
protected:
    ParticleSystem* Emitter(const Vector3& at) {
        ParticleSystem* ps = Make("emitter", at)->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->emissionRate = 200.0f;
        ps->startLifetime = 0.5f;
        return ps;
    }
    // The lowest and highest point of the particles drawn, and their colour.
    struct Drawn {
        float low = 1e9f, high = -1e9f;
        Color color;
        size_t vertices = 0;
    };
    static Drawn Draw() {
        RenderQueue q;
        ParticleDrawer::Collect(q, RenderView{});
        Drawn d;
        for (const BlendVertex& v : q.blendVertices) {
            d.low = std::min(d.low, v.position.y);
            d.high = std::max(d.high, v.position.y);
            d.color = v.color;
        }
        d.vertices = q.blendVertices.size();
        return d;
    }
};

// Seeds and drops: aimed down, they fall below their emitter in their own colour; unaimed
// particles drift up and out as before.
TEST_F(ParticleLooksTest, AimedParticlesFallInTheirColourAndUnaimedOnesDriftUp) {
    ParticleSystem* seeds = Emitter({0, 2, 0});
    seeds->emitDirection = Vector3(0, -1, 0);
    seeds->startSpeed = 1.0f;
    seeds->gravity = 8.0f;
    seeds->startSize = 0.1f;
    seeds->startColor = {0.9f, 0.8f, 0.4f, 1.0f};
    Frames(30);
    Drawn d = Draw();
    ASSERT_GT(d.vertices, 0u);
    EXPECT_LT(d.high, 2.0f + 0.06f);  // never above the hopper
    EXPECT_LT(d.low, 1.6f);           // and some well on their way down
    EXPECT_FLOAT_EQ(d.color.r, 0.9f);
    EXPECT_FLOAT_EQ(d.color.b, 0.4f);
    EXPECT_LE(d.color.a, 1.0f);

    seeds->emitDirection = Vector3(0.0f);
    d = Draw();
    EXPECT_GT(d.low, 2.0f - 0.1f);
    EXPECT_GT(d.high, 2.5f);
}

}  // namespace
}  // namespace furrow
