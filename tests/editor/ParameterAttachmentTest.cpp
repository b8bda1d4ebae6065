/*
 * Checks the link between one plug-in parameter and its listener in both directions: positions
 * written through the attachment, and values delivered back. The fixture's receiver logs each
 * delivery with its value and thread, while a recorder stands in for the host where gestures and
 * settings without effect matter. A change made on the message thread is delivered before the
 * setter returns; one from another thread waits until the message loop runs, so the test
 * dispatches messages before it counts. Setting a listener delivers a value by itself, and several
 * tests clear the log afterwards to count only later changes.
 */
#include "editor/Tarrowind_ParameterAttachment.h"
#include "engine/ParameterIDs.h"
#include "tests/editor/support/EditorTestSupport.h"

#include <memory>
#include <thread>

using namespace morvane::test;
using tarrowind::Tarrowind_ParameterAttachment;

namespace
{
/** Records what an attachment delivers, and on which thread. */
struct Receiver : tarrowind::Tarrowind_ParameterListener
{
    struct Call
    {
        juce::String id;
        float value;
        bool onMessageThread;
    };

    // The thread is noted during the call itself, since the test reads the log later on the
    // message thread and could not tell.
    void attachedParameterChanged (juce::RangedAudioParameter* parameter, float newValue) override
    {
        calls.push_back ({ parameter->paramID, newValue, juce::MessageManager::getInstance()->isThisTheMessageThread() });
    }

    std::vector<Call> calls;
};

class ParameterAttachmentTest : public EditorTest
{
protected:
    Receiver receiver;
};

// Joins before returning, so the work is complete when the test goes on. Messages the work posted
// are still undelivered, because the message thread was blocked in the join.
void onOtherThread (const std::function<void()>& work)
{
    std::thread thread (work);
    thread.join();
}
} // namespace

TEST_F (ParameterAttachmentTest, SetListenerDeliversTheCurrentRealValueBeforeReturning)
{
    setRealValue (ParameterIDs::range, 4.5f);
    Tarrowind_ParameterAttachment attachment (state, ParameterIDs::range);
    EXPECT_TRUE (receiver.calls.empty());

    attachment.setListener (&receiver);

    ASSERT_EQ (receiver.calls.size(), 1u);
    EXPECT_EQ (receiver.calls[0].id, ParameterIDs::range);
    EXPECT_FLOAT_EQ (receiver.calls[0].value, 4.5f);
    EXPECT_TRUE (receiver.calls[0].onMessageThread);
}

TEST_F (ParameterAttachmentTest, PositionsAreClampedMappedAndSnappedToTheParametersRange)
{
    struct Case
    {
        const juce::String& id;
        float position;
        float expectedRealValue;
    };
    // Positions outside 0 to 1 stop at the ends: -0.5 counts as 0 and 1.5 as 1. The denominator
    // runs from 1 to 16 in whole steps, so 0.52 gives 1 + 0.52 * 15 = 8.8, which snaps to 9.
    const Case cases[] = {
        { ParameterIDs::range, -0.5f, 0.0f },         { ParameterIDs::range, 1.5f, 6.0f },
        { ParameterIDs::feedback, 0.5f, 0.0f },       { ParameterIDs::rateDenominator, 0.0f, 1.0f },
        { ParameterIDs::rateDenominator, 0.52f, 9.0f }, { ParameterIDs::rateNumerator, 1.0f, 31.0f },
        { ParameterIDs::sync, 0.7f, 1.0f },
    };

    for (const auto& c : cases)
    {
        Tarrowind_ParameterAttachment attachment (state, c.id);
        attachment.setNormalisedValue (c.position);
        EXPECT_FLOAT_EQ (parameter (c.id).convertFrom0to1 (parameter (c.id).getValue()), c.expectedRealValue)
            << c.id << " at " << c.position;
    }
}

TEST_F (ParameterAttachmentTest, ASettingThatChangesNothingTellsNeitherTheHostNorTheReceivers)
{
    Tarrowind_ParameterAttachment attachment (state, ParameterIDs::rateDenominator);
    attachment.setListener (&receiver);
    receiver.calls.clear();
    ParameterRecorder host (parameter (ParameterIDs::rateDenominator));

    // Default 4 lies at 3/15; a nearby position snaps to the same value.
    attachment.setNormalisedValue (3.0f / 15.0f);
    // 1 + 3.2 = 4.2 snaps back to 4, so comparing positions before snapping would see a change
    // here.
    attachment.setNormalisedValue (3.2f / 15.0f);

    EXPECT_TRUE (host.events.empty());
    EXPECT_TRUE (receiver.calls.empty());
}

TEST_F (ParameterAttachmentTest, ResetToDefaultSetsTheDefaultInsideTheCallersGestureAndOnlyWhenNeeded)
{
    Tarrowind_ParameterAttachment attachment (state, ParameterIDs::feedback);
    ParameterRecorder host (parameter (ParameterIDs::feedback));

    attachment.resetToDefault(); // already at its default of +75 %
    EXPECT_TRUE (host.events.empty());

    setRealValue (ParameterIDs::feedback, -20.0f);
    host.events.clear();

    attachment.beginGesture();
    attachment.resetToDefault();
    attachment.endGesture();

    // Exactly three events: a reset that opened a gesture of its own would add a second begin and
    // end.
    ASSERT_EQ (host.events.size(), 3u);
    EXPECT_EQ (host.events[0].kind, ParameterRecorder::Event::gestureBegin);
    EXPECT_EQ (host.events[1].kind, ParameterRecorder::Event::value);
    EXPECT_FLOAT_EQ (host.events[1].normalisedValue, parameter (ParameterIDs::feedback).getDefaultValue());
    EXPECT_EQ (host.events[2].kind, ParameterRecorder::Event::gestureEnd);
}

TEST_F (ParameterAttachmentTest, ChangesFromOtherThreadsArriveLaterOnTheMessageThreadAsOneCall)
{
    Tarrowind_ParameterAttachment attachment (state, ParameterIDs::mix);
    attachment.setListener (&receiver);
    receiver.calls.clear();

    // Both changes are made before the message loop gets to run, so they merge into one delivery
    // of the last value, 60; the receiver does not see 30.
    onOtherThread ([this]
    {
        setRealValue (ParameterIDs::mix, 30.0f);
        setRealValue (ParameterIDs::mix, 60.0f);
    });
    EXPECT_TRUE (receiver.calls.empty());

    dispatchMessagesFor (50);

    ASSERT_EQ (receiver.calls.size(), 1u);
    EXPECT_FLOAT_EQ (receiver.calls[0].value, 60.0f);
    EXPECT_TRUE (receiver.calls[0].onMessageThread);
}

TEST_F (ParameterAttachmentTest, TwoAttachmentsOnOneParameterBothHearEveryChangeIncludingTheirOwn)
{
    Receiver other;
    Tarrowind_ParameterAttachment knob (state, ParameterIDs::stereo);
    Tarrowind_ParameterAttachment label (state, ParameterIDs::stereo);
    knob.setListener (&receiver);
    label.setListener (&other);

    knob.beginGesture();
    knob.setNormalisedValue (0.75f);
    knob.endGesture();
    setRealValue (ParameterIDs::stereo, -25.0f);

    for (const auto* r : { &receiver, &other })
    {
        // Call 0 comes from setListener(), call 1 from the knob's own setting and call 2 from the
        // change made outside both attachments. The gesture adds no call.
        ASSERT_EQ (r->calls.size(), 3u);
        EXPECT_FLOAT_EQ (r->calls[1].value, parameter (ParameterIDs::stereo).convertFrom0to1 (0.75f));
        EXPECT_FLOAT_EQ (r->calls[2].value, -25.0f);
    }
}

TEST_F (ParameterAttachmentTest, ANullListenerStopsDeliveryAndANewOneGetsTheCurrentValue)
{
    Tarrowind_ParameterAttachment attachment (state, ParameterIDs::level);
    attachment.setListener (&receiver);
    attachment.setListener (nullptr);
    setRealValue (ParameterIDs::level, 10.0f);
    // The single call is the one setListener() made for the first listener; the 10 set while no
    // listener was there adds none.
    EXPECT_EQ (receiver.calls.size(), 1u);

    Receiver later;
    attachment.setListener (&later);
    ASSERT_EQ (later.calls.size(), 1u);
    // Compared with a tolerance, since the value passes through its normalised form and back.
    EXPECT_NEAR (later.calls[0].value, 10.0f, 1e-4f);
}

TEST_F (ParameterAttachmentTest, AnUnboundAttachmentDoesNothing)
{
    Tarrowind_ParameterAttachment unknown (state, "NoSuchParameter");
    Tarrowind_ParameterAttachment rebound (state, ParameterIDs::range);
    // An unknown ID also drops the binding made before, so the change to range further down must
    // not reach the receiver.
    rebound.attachToParameter ("NoSuchParameter");

    for (auto* attachment : { &unknown, &rebound })
    {
        attachment->setListener (&receiver);
        attachment->beginGesture();
        attachment->setNormalisedValue (0.9f);
        attachment->resetToDefault();
        attachment->endGesture();
        EXPECT_EQ (attachment->getNumSteps(), 0);
        EXPECT_TRUE (attachment->getParameterID().isEmpty());
    }
    setRealValue (ParameterIDs::range, 1.0f);

    EXPECT_TRUE (receiver.calls.empty());
    EXPECT_FLOAT_EQ (parameter (ParameterIDs::range).convertFrom0to1 (parameter (ParameterIDs::range).getValue()), 1.0f);
}

TEST_F (ParameterAttachmentTest, RebindingKeepsTheListenerAndSendsNothingUntilTheNewParameterChanges)
{
    Tarrowind_ParameterAttachment attachment (state, ParameterIDs::range);
    attachment.setListener (&receiver);
    receiver.calls.clear();

    attachment.attachToParameter (ParameterIDs::mix);
    EXPECT_EQ (attachment.getParameterID(), ParameterIDs::mix);
    EXPECT_EQ (attachment.getNumSteps(), parameter (ParameterIDs::mix).getNumSteps());
    // Unlike setListener(), a new binding does not deliver the value at once.
    EXPECT_TRUE (receiver.calls.empty());

    setRealValue (ParameterIDs::range, 2.0f);
    setRealValue (ParameterIDs::mix, 40.0f);

    // The one call is from mix: had the old binding survived, the change of range would have made
    // it two.
    ASSERT_EQ (receiver.calls.size(), 1u);
    EXPECT_EQ (receiver.calls[0].id, ParameterIDs::mix);
}

TEST_F (ParameterAttachmentTest, NoValueReachesTheReceiverOnceTheAttachmentIsGone)
{
    auto attachment = std::make_unique<Tarrowind_ParameterAttachment> (state, ParameterIDs::range);
    attachment->setListener (&receiver);
    receiver.calls.clear();

    // Leaves a delivery pending, which must come to nothing when the attachment is destroyed
    // before the loop runs.
    onOtherThread ([this] { setRealValue (ParameterIDs::range, 5.0f); });
    attachment.reset();
    dispatchMessagesFor (50);

    EXPECT_TRUE (receiver.calls.empty());
}
