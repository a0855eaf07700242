// The pop-in of a result panel's pieces: each time its object is shown it starts small (and, with
// `fade`, transparent), holds through its delay, and comes back to the scale and alpha it rests at.
#include "Varnholt/UI/PopIn.hpp"

#include "Quillbeam/Support/FlowTestWorld.hpp"

#include <gtest/gtest.h>

namespace {

using Varnholt::UI::PopIn;

class PopInTest : public ::testing::Test {
protected:
    PopIn& Piece(bool fade) {
        flow.world.BeginBatch();
        Kiln::SceneObject& object = flow.world.CreateObject("Piece");
        // The resting scale. With fromScale at 0.5 a showing starts at 2 * 0.5 = 1 and ends at 2
        // again.
        object.Transform().SetLocalScale({2, 2, 2});
        image = &object.AddComponent<Kiln::Image>();
        image->SetColor({0, 0, 0, 0.6f});
        PopIn& pop = object.AddComponent<PopIn>();
        pop.delay = 0.2f;
        pop.seconds = 0.3f;
        pop.fromScale = 0.5f;
        pop.fade = fade;
        flow.world.EndBatch();
        return pop;
    }
    static float Scale(const PopIn& pop) { return pop.Transform().LocalScale().x; }

    FlowTesting::FlowTestWorld flow;
    Kiln::Image* image = nullptr;
};

TEST_F(PopInTest, EachShowingStartsSmallHoldsThroughTheDelayAndEndsAtRest) {
    PopIn& pop = Piece(false);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        EXPECT_FLOAT_EQ(Scale(pop), 1.0f) << "half its resting scale of 2";
        // 0.15 seconds lie inside the delay of 0.2. The 0.5 that follow bring the total to 0.65,
        // past the 0.5 at which delay and movement are both over.
        flow.StepSeconds(0.15);
        EXPECT_FLOAT_EQ(Scale(pop), 1.0f) << "still in its delay";
        flow.StepSeconds(0.5);
        EXPECT_FLOAT_EQ(Scale(pop), 2.0f);
        EXPECT_FLOAT_EQ(image->Color().a, 0.6f) << "without fade the alpha is left alone";
        // Hiding and showing starts the next round, which must begin at 1 again: the resting scale
        // has to stay 2 and not be halved with each showing.
        pop.Object().SetActive(false);
        pop.Object().SetActive(true);
    }
}

TEST_F(PopInTest, AFadingPieceRisesFromTransparentToItsRestingAlpha) {
    PopIn& pop = Piece(true);
    EXPECT_FLOAT_EQ(image->Color().a, 0.0f);
    // 0.35 seconds is the delay of 0.2 plus half of the 0.3 of movement, so the alpha must lie
    // strictly between its two ends.
    flow.StepSeconds(0.35);
    EXPECT_GT(image->Color().a, 0.0f);
    EXPECT_LT(image->Color().a, 0.6f);
    flow.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(image->Color().a, 0.6f);
    EXPECT_FLOAT_EQ(Scale(pop), 2.0f);
}

} // namespace
