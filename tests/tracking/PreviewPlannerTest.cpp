// The pass previews worked out on their own thread: the answer comes on the thread
// that asked, is the preview worked out where it is asked, and a burst of requests
// (the rotator moving tick after tick) ends with the newest answered last.
#include "tests/support/RealPasses.h"
#include "tracking/PreviewPlanner.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace azelin::test {
namespace {

TEST(PreviewPlannerTest, AnswersTheNewestOnTheAskingThread)
{
    const std::optional<Pass> pass = realPass(kIssName, kIssCrossingMjd);
    ASSERT_TRUE(pass && pass->Aos);
    plan::PreviewSettings settings;
    settings.mode = plan::TGsMode::gsOverlapOrFlip;
    PreviewPlanner planner;
    std::vector<std::uint64_t> answered;
    std::vector<plan::PassPreview> previews;
    bool onAskingThread = true;
    QObject::connect(&planner, &PreviewPlanner::workedOut, &planner, [&](std::uint64_t number, const plan::PassPreview& preview) {
        onAskingThread = onAskingThread && QThread::currentThread() == planner.thread();
        answered.push_back(number);
        previews.push_back(preview);
    });
    // The rotator read at another azimuth each time: the last is the one that counts.
    for (std::uint64_t number = 1; number <= 5; ++number)
        planner.ask({number, *pass, settings, plan::Direction{int(number) * 40, 10}, std::nullopt});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answered.empty() && answered.back() == 5; }, 10000));
    EXPECT_TRUE(onAskingThread);
    EXPECT_TRUE(std::is_sorted(answered.begin(), answered.end()));
    EXPECT_LE(answered.size(), 5u);
    const plan::PassPreview direct = plan::previewPass(*pass, settings, plan::Direction{200, 10});
    ASSERT_TRUE(previews.back().hasPass);
    EXPECT_DOUBLE_EQ(previews.back().slewSeconds, direct.slewSeconds);
    ASSERT_EQ(previews.back().commands.size(), direct.commands.size());
    for (std::size_t i = 0; i < direct.commands.size(); ++i)
        EXPECT_EQ(previews.back().commands[i].command, direct.commands[i].command) << i;
}

} // namespace
} // namespace azelin::test
