// "Sync" chooses between the Frequency controls and the tempo-fraction controls, on the
// message thread whichever thread changed it.

#include "engine/ParameterIDs.h"
#include "tests/editor/support/PluginEditorTestSupport.h"
#include "tests/editor/support/VisibilityLog.h"

#include <thread>
#include <vector>

using namespace morvane::test;

namespace
{
// Long enough for messages posted before it to be delivered, where nothing must follow.
constexpr int enoughForPendingMessagesMs = 50;

class PluginEditorSyncTest : public PluginEditorTest
{
protected:
    /** Sets "Sync" as host automation does, on a thread of its own. */
    void setSyncOnAnotherThread (float value)
    {
        std::thread host ([this, value] { setRealValue (ParameterIDs::sync, value); });
        host.join();
    }
};
} // namespace

TEST_F (PluginEditorSyncTest, OpensWithTheControlSetThatMatchesSync)
{
    for (const auto sync : { 0.0f, 1.0f })
    {
        setRealValue (ParameterIDs::sync, sync);
        const auto editor = openEditor();
        EXPECT_EQ (showsSyncedRateControls (mainComponentOf (*editor)), sync != 0.0f) << "Sync " << sync;
    }
}

TEST_F (PluginEditorSyncTest, AChangeOnTheMessageThreadSwitchesAtOnce)
{
    const auto editor = openEditor();
    auto& main = mainComponentOf (*editor);

    setRealValue (ParameterIDs::sync, 1.0f);
    EXPECT_TRUE (showsSyncedRateControls (main));

    setRealValue (ParameterIDs::sync, 0.0f);
    EXPECT_FALSE (showsSyncedRateControls (main));
}

TEST_F (PluginEditorSyncTest, AChangeOnAnotherThreadSwitchesLaterOnTheMessageThread)
{
    const auto editor = openEditor();
    auto& main = mainComponentOf (*editor);
    auto& rateLabel = labelWithText (main, "Rate");
    VisibilityLog log;
    log.watch (rateLabel, "Rate");

    setSyncOnAnotherThread (1.0f);
    EXPECT_FALSE (showsSyncedRateControls (main)) << "nothing switches on the other thread";

    EXPECT_TRUE (runMessageLoopUntil ([&] { return showsSyncedRateControls (main); }));
    EXPECT_EQ (log.entries, std::vector<VisibilityLog::Entry> { log.changeOnMessageThread (rateLabel, true) });
}

TEST_F (PluginEditorSyncTest, ADeferredSwitchFollowsTheValueSyncHasWhenItRuns)
{
    const auto editor = openEditor();
    auto& main = mainComponentOf (*editor);

    // The other thread's notice of "on" is overtaken by a switch back to "off" on the
    // message thread before the deferred switch runs.
    setSyncOnAnotherThread (1.0f);
    setRealValue (ParameterIDs::sync, 0.0f);
    dispatchMessagesFor (enoughForPendingMessagesMs);
    EXPECT_FALSE (showsSyncedRateControls (main));

    // Several changes on other threads before it runs end in the last value.
    for (const auto value : { 1.0f, 0.0f, 1.0f })
        setSyncOnAnotherThread (value);
    EXPECT_TRUE (runMessageLoopUntil ([&] { return showsSyncedRateControls (main); }));
}

TEST_F (PluginEditorSyncTest, ASwitchStillPendingWhenTheEditorClosesDoesNothing)
{
    auto editor = openEditor();
    setSyncOnAnotherThread (1.0f);
    editor.reset();

    dispatchMessagesFor (enoughForPendingMessagesMs);

    // The next window still follows the parameter.
    const auto reopened = openEditor();
    EXPECT_TRUE (showsSyncedRateControls (mainComponentOf (*reopened)));
}
