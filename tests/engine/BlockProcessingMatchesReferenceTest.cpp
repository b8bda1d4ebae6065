// The processor against the plain per-sample reference, bit for bit, over long runs
// in which everything a host can do between blocks happens at random.

#include "engine/ParameterIDs.h"
#include "tests/engine/reference/ReferenceProcessor.h"
#include "tests/engine/support/ProcessorFixture.h"
#include "tests/support/AudioChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using morvane::test::sameBits;

struct Layout
{
    int ins, outs;
    const char* name;
};

const Layout layouts[] = { { 1, 1, "mono to mono" }, { 1, 2, "mono to stereo" }, { 2, 2, "stereo to stereo" } };
const double sampleRates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

// Every parameter but "Sync", with the range a host can set it to.
struct ParameterRange
{
    // The table holds only the address, and the string is read when a test sets the parameter, so
    // the table does not depend on the order in which static objects are built.
    const juce::String* id;
    float low, high;
};
const ParameterRange parameterRanges[] = { { &ParameterIDs::range, 0.0f, 6.0f },        { &ParameterIDs::feedback, -100.0f, 100.0f },
                                           { &ParameterIDs::frequency, -20.0f, 20.0f }, { &ParameterIDs::rateNumerator, 0.0f, 31.0f },
                                           { &ParameterIDs::rateDenominator, 1.0f, 16.0f }, { &ParameterIDs::stereo, -100.0f, 100.0f },
                                           { &ParameterIDs::level, 0.0f, 100.0f },     { &ParameterIDs::mix, 0.0f, 100.0f } };

// Drives the processor and the reference with the same input, parameters and transport, and
// compares them after every block. Both carry state from block to block, so each prepare and reset
// must reach both, or the later comparisons mean nothing. The seed fixes the whole run, so a
// failure can be repeated.
class DifferentialRun
{
public:
    DifferentialRun (const Layout& layout, bool syncedRun, juce::int64 seed)
        : fixture (layout.ins, layout.outs), synced (syncedRun), random (seed)
    {
    }

    void prepare (double rate, int maximumBlockSize)
    {
        // The rate and the maximum are kept for the transport and the block sizes. Song position,
        // input phase and block count run on through a new preparation.
        sampleRate = rate;
        maximumBlock = maximumBlockSize;
        fixture.prepare (rate, maximumBlockSize);
        reference.prepare (rate, maximumBlockSize);
    }

    /** One block with everything between blocks chosen at random. */
    void randomBlock()
    {
        // The steps draw from one generator, so changing their order changes everything drawn
        // afterwards for the same seed.
        const auto n = randomBlockSize();
        changeParametersAtRandom();
        advanceTransport (n);

        if (random.nextInt (100) == 0)
        {
            fixture.processor().reset();
            reference.reset();
        }

        render (n);
    }

    void render (int n)
    {
        // Wide enough for the larger side. In mono to stereo the second channel comes in with
        // signal although it is no input, so an output that only one side leaves unwritten shows
        // up.
        juce::AudioBuffer<float> block (juce::jmax (fixture.ins, fixture.outs), n);
        for (int c = 0; c < block.getNumChannels(); ++c)
            for (int i = 0; i < n; ++i)
                block.setSample (c, i, input (c));

        // The fixture renders in place, so the reference's copy of the input has to be taken
        // first.
        juce::AudioBuffer<float> expected (block);
        const auto raw = fixture.rawParameters();
        fixture.process (block);
        reference.process (expected.getArrayOfWritePointers(), fixture.ins, fixture.outs, n, raw,
                           connected ? &fixture.playHead : nullptr);

        ASSERT_TRUE (sameBits (expected, block)) << "block " << blocks << " of " << n << " samples";
        // Agreement is not enough, since both sides could go non-finite in the same way.
        ASSERT_TRUE (morvane::test::allFinite (block)) << "block " << blocks;
        // NaN does not equal itself, so a NaN tempo published by both sides would fail here too;
        // the random transport does report one at times.
        ASSERT_EQ (fixture.processor().hostBpm.load(), reference.hostBpm) << "block " << blocks;
        ++blocks;
    }

    ProcessorFixture fixture;
    reference::ReferenceProcessor reference;
    int realignments = 0;

private:
    int randomBlockSize()
    {
        // One draw in ten each goes to an empty block, a full one and one of 1 to 3 samples. The
        // rest spread over 0 to the maximum, with the + 1 because nextInt leaves out its bound.
        switch (random.nextInt (10))
        {
            case 0: return 0;
            case 1: return maximumBlock;
            case 2: return 1 + random.nextInt (3);
            default: return random.nextInt (maximumBlock + 1);
        }
    }

    float input (int channel)
    {
        // One phase runs on through channels and blocks, with a step of 0.0137 on channel 0 and
        // 0.0157 on channel 1, so the channels differ. Sine and noise together stay within 0.6 +
        // 0.15 = 0.75.
        phase += 0.0137 + 0.002 * channel;
        return 0.6f * static_cast<float> (std::sin (phase)) + 0.3f * (random.nextFloat() - 0.5f);
    }

    void changeParametersAtRandom()
    {
        // Three blocks in four change nothing, so a flipped "Sync" also stays until the next block
        // that gets past this line.
        if (random.nextInt (4) != 0)
            return;

        for (int changes = 1 + random.nextInt (3); --changes >= 0;)
        {
            const auto& r = parameterRanges[random.nextInt (juce::numElementsInArray (parameterRanges))];
            fixture.set (*r.id, r.low + (r.high - r.low) * random.nextFloat());
        }

        // Now and then "Sync" flips against the run's mode, and back.
        fixture.set (ParameterIDs::sync, (random.nextInt (20) == 0) != synced ? 1.0f : 0.0f);
    }

    void advanceTransport (int n)
    {
        // The position moves by the block rendered last, at the tempo it had, so this comes before
        // any new tempo or block size is stored. At 48000 Hz and 120 bpm a quarter is 24000
        // samples, and 512 samples move ppq by about 0.021. The position advances even while the
        // host is stopped.
        const auto samplesPerQuarter = sampleRate * 60.0 / bpm;
        timeInSamples += lastBlockSize;
        ppq += static_cast<double> (lastBlockSize) / samplesPerQuarter;
        lastBlockSize = n;

        switch (random.nextInt (40))
        {
            case 0: playing = ! playing; break;
            // A jump that keeps sample and quarter-note position in step; the pre-roll case below
            // moves only the latter, so the two disagree from then on.
            case 1: timeInSamples = random.nextInt (1 << 24); ppq = static_cast<double> (timeInSamples) / samplesPerQuarter; break;
            case 2: ppq = -4.0 * random.nextDouble(); break; // pre-roll
            // One sample is within what the sweep tolerates as contiguous, two samples make it
            // realign.
            case 3: timeInSamples += 1 + random.nextInt (2); break;
            case 4: bpm = 40.0 + 200.0 * random.nextDouble(); break;
            // The play head stays away until a later draw reaches the default, which 34 of 40 do.
            case 5: connected = false; break;
            default: connected = true; break;
        }

        fixture.setPlayHeadConnected (connected);
        // The last value is the start of the four-quarter bar. floor also holds before zero: 9.3
        // gives 8 and -1.5 gives -4, where cutting off the fraction would give 0.
        fixture.playHead.set (playing, bpm, timeInSamples, ppq, std::floor (ppq / 4.0) * 4.0);

        // Hosts that leave things out, or report nonsense.
        switch (random.nextInt (60))
        {
            // These come after the regular position, which would otherwise overwrite them. They
            // change only the play head, not bpm and ppq here, so the next position is again
            // worked out from finite numbers.
            case 0: fixture.playHead.reportNoPosition(); break;
            case 1: fixture.playHead.change ([] (auto& transport) { transport.bpm.reset(); }); break;
            case 2: fixture.playHead.change ([] (auto& transport) { transport.timeInSamples.reset(); }); break;
            case 3: fixture.playHead.change ([] (auto& transport) { transport.ppqPosition.reset(); }); break;
            case 4: fixture.playHead.change ([] (auto& transport) { transport.bpm = 0.0; }); break;
            case 5: fixture.playHead.change ([] (auto& transport) { transport.bpm = std::numeric_limits<double>::quiet_NaN(); }); break;
            case 6: fixture.playHead.change ([] (auto& transport) { transport.bpm = -1.0e300; }); break;
            case 7: fixture.playHead.change ([] (auto& transport) { transport.ppqPosition = std::numeric_limits<double>::infinity(); }); break;
            default: break;
        }
    }

    bool synced;
    juce::Random random;
    double sampleRate = 44100.0, bpm = 120.0, ppq = 0.0, phase = 0.0;
    juce::int64 timeInSamples = 0;
    int maximumBlock = 512, lastBlockSize = 0, blocks = 0;
    bool playing = true, connected = true;
};

std::string caseName (const Layout& layout, double rate, bool synced)
{
    return std::string (layout.name) + ", " + std::to_string (static_cast<int> (rate)) + (synced ? " Hz, synced" : " Hz, free");
}
} // namespace

TEST (BlockProcessingMatchesReference, OverLongRandomRunsInEveryLayoutRateAndMode)
{
    juce::int64 seed = 1;
    for (const auto& layout : layouts)
        for (const auto rate : sampleRates)
            for (const auto synced : { false, true })
            {
                SCOPED_TRACE (caseName (layout, rate, synced));
                DifferentialRun run (layout, synced, seed++);
                run.fixture.set (ParameterIDs::sync, synced ? 1.0f : 0.0f);
                // The seed has already moved on: the first run has seed 1 but takes its size from
                // 2, 64 + 97 * 2 = 258. Sizes range from 64 to 1034.
                run.prepare (rate, 64 + 97 * static_cast<int> (seed % 11));

                for (int block = 0; block < 250; ++block)
                {
                    run.randomBlock();
                    // A failed ASSERT only returns from render, so the loop has to stop itself.
                    if (testing::Test::HasFatalFailure())
                        return;
                }
            }
}

TEST (BlockProcessingMatchesReference, AcrossResetsAndPreparationsAtOtherRates)
{
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.name);
        // One run serves all the rates, so each preparation meets the state that the previous rate
        // left behind.
        DifferentialRun run (layout, true, 99);
        run.fixture.set (ParameterIDs::sync, 1.0f);

        juce::int64 seed = 7;
        for (const auto rate : { 48000.0, 22050.0, 192000.0, 44100.0, 96000.0 })
        {
            // Starting from 7, the maximum sizes are 1024, 128, 256, 512 and 1024, so preparations
            // both shrink and grow the blocks.
            run.prepare (rate, 128 << (seed++ % 4));
            for (int block = 0; block < 60; ++block)
            {
                run.randomBlock();
                // A reset certain to happen in every pass, besides the random ones, with 29 blocks
                // after it to show any difference.
                if (block == 30)
                {
                    run.fixture.processor().reset();
                    run.reference.reset();
                }
                if (testing::Test::HasFatalFailure())
                    return;
            }
        }
    }
}

TEST (BlockProcessingMatchesReference, WithEveryParameterJumpingBetweenItsExtremesEveryBlock)
{
    // Every glide restarts in every block, the blocks are as short as one sample, and
    // now and then the host reports a song position that is no number.
    const int blockSizes[] = { 1, 2, 3, 4, 5, 7, 1, 31, 32, 33, 1, 64 };
    const double positions[] = { 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(), 3.5 };

    juce::int64 seed = 500;
    for (const auto& layout : layouts)
        for (const auto rate : { 44100.0, 48000.0 })
            for (const auto synced : { false, true })
            {
                SCOPED_TRACE (caseName (layout, rate, synced));
                DifferentialRun run (layout, synced, seed++);
                run.fixture.set (ParameterIDs::sync, synced ? 1.0f : 0.0f);
                // Must not be below the largest entry of blockSizes.
                run.prepare (rate, 64);

                juce::int64 timeInSamples = 0;
                for (int block = 0; block < 240; ++block)
                {
                    for (size_t k = 0; k < std::size (parameterRanges); ++k)
                    {
                        const auto& r = parameterRanges[k];
                        // Neighbours in the table sit at opposite ends: in block 0 range is low
                        // and feedback high, in block 1 the other way round.
                        run.fixture.set (*r.id, (block + static_cast<int> (k)) % 2 == 0 ? r.low : r.high);
                    }

                    const auto n = blockSizes[block % static_cast<int> (std::size (blockSizes))];
                    // Each position holds for three blocks. Sizes repeat after 12 blocks and
                    // positions after 15, so 60 blocks go through all their pairings, four times
                    // per run.
                    const auto ppq = positions[(block / 3) % static_cast<int> (std::size (positions))];
                    run.fixture.playHead.set (true, 120.0, timeInSamples, ppq, std::isfinite (ppq) ? 0.0 : ppq);
                    run.render (n);
                    if (testing::Test::HasFatalFailure())
                        return;
                    timeInSamples += n;
                }
            }
}

TEST (BlockProcessingMatchesReference, WhereGlidesStallShortOfTheirTargetsAfterALongHold)
{
    // From 0 toward 1 a glide stops a little short of 1 and, from then on, every
    // block fills with where it stopped; the blocks that follow are of every size.
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.name);
        DifferentialRun run (layout, false, 77);
        run.prepare (44100.0, 512);
        for (const auto* id : { &ParameterIDs::range, &ParameterIDs::level, &ParameterIDs::mix })
            run.fixture.set (*id, 0.0f);
        // The first block after a preparation starts at the targets without a glide, so this
        // single sample puts the three values at 0 and the glides below start from there.
        run.render (1);

        run.fixture.set (ParameterIDs::range, 6.0f);
        run.fixture.set (ParameterIDs::level, 100.0f);
        run.fixture.set (ParameterIDs::mix, 100.0f);
        // 40 * 509 = 20360 samples, about 0.46 seconds, which gives the glides time to come to
        // rest.
        for (int block = 0; block < 40; ++block)
        {
            run.render (509);
            ASSERT_FALSE (testing::Test::HasFatalFailure());
        }
        for (const auto n : { 1, 1, 2, 3, 4, 5, 0, 37, 512, 1 })
        {
            run.render (n);
            ASSERT_FALSE (testing::Test::HasFatalFailure());
        }

        // Checks that the run really got into the stalled state; had the glide reached 1, the
        // blocks above would have compared an ordinary finished glide.
        EXPECT_LT (run.reference.smoothers[0].current, 1.0f) << "the range glide has stalled";
        EXPECT_GT (run.reference.smoothers[0].current, 0.9999f);
    }
}
