// The result panels' decorations come from the game's sprite sheet and sit where a player looks: the
// completion panel's burst behind its three stars and title, the failure panel's mark above its title.
// Each panel's frame is written beside the test program (result-completed.png, result-failed.png).
#include "GameRenderFixture.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using VarnholtTest::PixelRect;

class ResultPanelsRender : public VarnholtTest::GameRenderFixture {
protected:
    // Panels wait inactive until a level ends: found by walking the whole hierarchy.
    static Kiln::SceneObject* Find(Kiln::SceneObject& from, std::string_view name) {
        if (from.Name() == name) {
            return &from;
        }
        for (Kiln::Transform* child : from.Transform().Children()) {
            if (Kiln::SceneObject* found = Find(child->Object(), name)) {
                return found;
            }
        }
        return nullptr;
    }

    void Show(std::string_view panel) {
        Kiln::SceneObject* object = nullptr;
        for (Kiln::SceneObject* root : World().Roots()) {
            object = object ? object : Find(*root, panel);
        }
        ASSERT_NE(object, nullptr) << panel;
        object->SetActive(true);
    }

    static bool Above(const PixelRect& rect, float screenShare) { return rect.y > Height * screenShare; }
};

TEST_F(ResultPanelsRender, TheCompletionPanelShowsAStarBurstAndThreeStarsAboveItsButton) {
    Show("Level Completed Panel");
    const auto bursts = PicturesOf("burst");
    const auto stars = PicturesOf("star");
    ASSERT_EQ(bursts.size(), 1u);
    ASSERT_EQ(stars.size(), 3u);
    for (const PixelRect& star : stars) {
        EXPECT_TRUE(Above(star, 0.6f)) << "over the title, clear of the NEXT button";
        EXPECT_GE(star.x, 0);
        EXPECT_LE(star.x + star.width, Width);
    }
    EXPECT_GT(stars[1].width, stars[0].width) << "the middle star is the big one";
    EXPECT_TRUE(Capture(540, 960).WritePng(Output("result-completed.png")));
}

TEST_F(ResultPanelsRender, TheFailurePanelShowsItsMarkAboveItsTitle) {
    Show("Level Failed Panel");
    const auto marks = PicturesOf("fail mark");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(Above(marks.front(), 0.66f));
    EXPECT_TRUE(Capture(540, 960).WritePng(Output("result-failed.png")));
}

} // namespace
