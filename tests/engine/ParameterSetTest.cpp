/*
 * Checks the numbers and texts that parameters show to a host: the curves that map values to 0..1
 * positions and back, the value texts, and the factories that build the parameters. The curves are
 * held first to hand-made points within a tolerance, then to powf bit for bit, and then to stored
 * fingerprints; the last two checks share one table of curves and one set of inputs. The texts are
 * compared through one helper that walks a table, and the factory tests read defaults, version
 * hints and choice order from finished parameters.
 */
#include "engine/ParameterSet.h"
#include "tests/support/AudioChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace
{
// One known point on a curve over start..end. Square root: 25 of 0..100 gives sqrt (0.25) = 0.5.
// Cube root: 1 of 0..8 gives the cube root of 1/8, also 0.5. A bipolar curve bends each half by
// itself: 2.5 of -20..20 is 1/8 of the upper half, so 0.5 + 0.5 * 0.5 = 0.75.
struct CurveCase
{
    CurveType curve;
    float start, end;
    float value;    // real value
    float position; // its 0..1 position
};

// Values worked out by hand from the curve definitions; a position maps back to its value.
const CurveCase curveCases[] = {
    { CurveType::linear,            0.0f,    6.0f,   3.0f,  0.5f },
    { CurveType::linear,         -100.0f,  100.0f,  75.0f,  0.875f },
    { CurveType::squareRoot,        0.0f,  100.0f,  25.0f,  0.5f },
    { CurveType::squareRoot,        0.0f,  100.0f, 100.0f,  1.0f },
    { CurveType::bipolarSquareRoot, -100.0f, 100.0f, 25.0f,  0.75f },
    { CurveType::bipolarSquareRoot, -100.0f, 100.0f, -25.0f, 0.25f },
    { CurveType::bipolarSquareRoot, -100.0f, 100.0f,  0.0f,  0.5f },
    { CurveType::cubeRoot,          0.0f,    8.0f,   1.0f,  0.5f },
    { CurveType::bipolarCubeRoot,  -20.0f,   20.0f,   2.5f,  0.75f },
    { CurveType::bipolarCubeRoot,  -20.0f,   20.0f,  -2.5f,  0.25f },
    { CurveType::bipolarCubeRoot,  -20.0f,   20.0f, -20.0f,  0.0f },
};
} // namespace

TEST (RangeCurves, MapValuesToPositionsAndBack)
{
    for (const auto& c : curveCases)
    {
        SCOPED_TRACE (testing::Message() << "curve " << static_cast<int> (c.curve) << " value " << c.value);
        const auto toPosition = makeToNormalisedFunction (c.curve);
        const auto fromPosition = makeFromNormalisedFunction (c.curve);

        EXPECT_NEAR (toPosition (c.start, c.end, c.value), c.position, 1.0e-6f);
        // The tolerance grows with the span of the range: 0.0006 for 0..6, 0.02 for -100..100.
        EXPECT_NEAR (fromPosition (c.start, c.end, c.position), c.value, 1.0e-4f * (c.end - c.start));
    }
}

TEST (RangeCurves, LimitValuesAndPositionsToTheirRanges)
{
    for (auto curve : { CurveType::linear, CurveType::squareRoot, CurveType::bipolarSquareRoot,
                        CurveType::cubeRoot, CurveType::bipolarCubeRoot })
    {
        SCOPED_TRACE (static_cast<int> (curve));
        const auto toPosition = makeToNormalisedFunction (curve);
        const auto fromPosition = makeFromNormalisedFunction (curve);

        EXPECT_EQ (toPosition (-20.0f, 20.0f, 1000.0f), 1.0f);
        EXPECT_EQ (toPosition (-20.0f, 20.0f, -1000.0f), 0.0f);
        EXPECT_EQ (fromPosition (-20.0f, 20.0f, 1.0f), 20.0f);
        EXPECT_EQ (fromPosition (-20.0f, 20.0f, 0.0f), -20.0f);
    }

    // Positions beyond 0..1: the linear curve limits the position, the others the powered position.
    EXPECT_EQ (linearFromNormalised (0.0f, 6.0f, 1.5f), 6.0f);
    // 1.5 squared is 2.25, which is limited to 1 and gives the range's end, 100.
    EXPECT_EQ (squareRootFromNormalised (0.0f, 100.0f, 1.5f), 100.0f);
    // The position -0.5 lies at 2 * -0.5 - 1 = -2 from the middle; its cube, -8, is far below the
    // lower end, so the result stays at -20.
    EXPECT_EQ (bipolarCubeRootFromNormalised (-20.0f, 20.0f, -0.5f), -20.0f);
}

TEST (RangeCurves, BipolarCurvesBendEachHalfAboutTheMiddle)
{
    // A sixteenth is exact in binary, so the sum gathers no rounding error and the 17th pass runs
    // at exactly 1.0.
    for (float n = 0.0f; n <= 1.0f; n += 0.0625f)
    {
        // The distance from the middle, -1 to 1. At n = 0.25 it is -0.5: the cube curve gives 20 *
        // -0.125 = -2.5 and the square curve, with its sign put back, 100 * -0.25 = -25.
        const auto x = 2.0f * n - 1.0f;
        EXPECT_NEAR (bipolarCubeRootFromNormalised (-20.0f, 20.0f, n), 20.0f * x * x * x, 1.0e-4f) << n;
        EXPECT_NEAR (bipolarSquareRootFromNormalised (-100.0f, 100.0f, n), 100.0f * (x < 0 ? -1.0f : 1.0f) * x * x, 1.0e-4f) << n;
        EXPECT_NEAR (squareRootFromNormalised (0.0f, 100.0f, n), 100.0f * n * n, 1.0e-4f) << n;
    }
}

namespace
{
// The C library's single-precision power function, called with an exponent that the
// optimiser cannot see: with a constant 2 it would square instead, which rounds some
// results differently from powf.
float libraryPowf (float x, float exponent)
{
    const volatile float hiddenExponent = exponent;
    return ::powf (x, hiddenExponent);
}

// One curve function with the power it should apply. The fingerprint test matches this table to
// its expected hashes by index, so a case added, removed or moved here needs the same change
// there.
struct PowerCurveCase
{
    const char* name;
    float (*curve) (float start, float end, float input);
    float exponent;
    bool bipolar;
};

// Over the range 0..1 every curve is its power alone: the input is the value (or the
// position) itself, and the last steps (times 1, plus 0) change nothing. A bipolar
// curve bends each half about the middle.
const PowerCurveCase powerCurveCases[] = {
    { "square root, to the position",           squareRootToNormalised,          0.5f,        false },
    { "square root, from the position",         squareRootFromNormalised,        2.0f,        false },
    { "bipolar square root, to the position",   bipolarSquareRootToNormalised,   0.5f,        true },
    { "bipolar square root, from the position", bipolarSquareRootFromNormalised, 2.0f,        true },
    { "cube root, to the position",             cubeRootToNormalised,            0.33333334f, false },
    { "cube root, from the position",           cubeRootFromNormalised,          3.0f,        false },
    { "bipolar cube root, to the position",     bipolarCubeRootToNormalised,     0.33333334f, true },
    { "bipolar cube root, from the position",   bipolarCubeRootFromNormalised,   3.0f,        true },
};

// Works out a result in single precision with the library's powf. For a bipolar curve with
// exponent 3, input 0.25 gives x = -0.5, then 0.125, then -0.5 * 0.125 + 0.5 = 0.4375. Regrouping
// these steps could change the last bit and fail the comparison.
float expectedOnTheUnitRange (const PowerCurveCase& c, float input)
{
    if (! c.bipolar)
        return libraryPowf (input, c.exponent);

    const auto x = (input + input) - 1.0f;
    // powf of a negative base with a fractional exponent is not a number, so it gets the size of
    // x, and the sign returns through the factor.
    return (x < 0.0f ? -0.5f : 0.5f) * libraryPowf (std::abs (x), c.exponent) + 0.5f;
}

// Every k/65536 from 0 to 1.
std::vector<float> unitRangeInputs()
{
    // A power of two keeps each k/65536 exact in a float, so the inputs carry no rounding of their
    // own. With both ends included there are 65537 of them.
    constexpr int steps = 65536;
    std::vector<float> inputs;
    for (int k = 0; k <= steps; ++k)
        inputs.push_back (static_cast<float> (k) / static_cast<float> (steps));
    return inputs;
}
} // namespace

TEST (RangeCurves, RaiseToTheirPowerWithTheLibrarysPowfBitForBit)
{
    for (const auto& c : powerCurveCases)
    {
        std::vector<float> expected, actual;
        for (const auto input : unitRangeInputs())
        {
            expected.push_back (expectedOnTheUnitRange (c, input));
            actual.push_back (c.curve (0.0f, 1.0f, input));
        }

        EXPECT_TRUE (morvane::test::sameBits (expected, actual)) << c.name << " (sample k is the input k/65536)";
    }
}

namespace
{
// FNV-1a over the bits of a curve's results at every k/65536.
std::uint64_t fingerprintOnTheUnitRange (const PowerCurveCase& c)
{
    // Each step mixes in a whole 32-bit result, where FNV-1a is usually fed one byte at a time, so
    // a general routine would give another hash for the same data. The product wraps modulo 2^64,
    // which unsigned arithmetic defines.
    std::uint64_t hash = 14695981039346656037ull;
    for (const auto input : unitRangeInputs())
    {
        const auto result = c.curve (0.0f, 1.0f, input);
        std::uint32_t bits;
        // Takes the bit pattern, so that even 0 and -0, which compare equal, change the hash.
        std::memcpy (&bits, &result, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return hash;
}
} // namespace

// glibc picks its powf when a program starts, by what the processor has: one version
// uses FMA, one does not. Stored values and the host's positions must come out the same
// on either kind of machine. The fingerprints were taken with the FMA version; the
// build runs this test once more with that version switched off.
TEST (RangeCurves, GiveTheSameBitsWhicheverPowfTheLibraryPicks)
{
    const std::uint64_t expected[] = { 0xcd3b2f702a7f35b8ull, 0x6c81f765eca85ac5ull, 0x3f0be5f6e134287dull,
                                       0xe255a09b4df65c7full, 0x2efc22748d45dd49ull, 0x3b53305fb4db2b9aull,
                                       0x0b465091c08bf9e9ull, 0x02443e895cc9a8fcull };
    static_assert (std::size (expected) == std::size (powerCurveCases));

    for (size_t i = 0; i < std::size (powerCurveCases); ++i)
    {
        const auto fingerprint = fingerprintOnTheUnitRange (powerCurveCases[i]);
        EXPECT_EQ (fingerprint, expected[i]) << powerCurveCases[i].name << std::hex << ": 0x" << fingerprint;
    }
}

TEST (RangeCurves, LevelTakesThePowfSquareWhereMultiplyingWouldRoundOtherwise)
{
    // 4097/65536 squared lies exactly between two floats; powf rounds up, x * x to even.
    const auto level = makeFloatParameter ("Level", "Level", { 0.0f, 100.0f }, 50.0f, TextType::percent,
                                           CurveType::squareRoot);
    // The result is about 100 * 0.0625153 * 0.0625153 = 0.3908158. The two ways of rounding differ
    // only in the last digits of a float, which a tolerance would hide.
    EXPECT_TRUE (morvane::test::sameBits (0.390815794f, level->convertFrom0to1 (4097.0f / 65536.0f)));
}

namespace
{
struct TextCase
{
    TextType type;
    float value;
    const char* text;
};

// Decimals and unit follow from the value before rounding: 49.96 ms is below 50 and keeps its
// decimal, reading 50.0, while 50 reads 50; 999.96 Hz stays in Hz, while 1000 changes to kHz.
// -0.04 % rounds to 0.0 but keeps its minus, yet a true 0 has no sign. Integers drop the fraction
// towards zero, so -1.5 gives -1. A direction shows its size and puts the sign into the word. A
// character between two whole numbers has no name.
const TextCase textCases[] = {
    { TextType::signedPercent,  75.0f,    "+ 75.0 %" },
    { TextType::signedPercent, -100.0f,   "- 100.0 %" },
    { TextType::signedPercent,   0.0f,    "0.0 %" },
    { TextType::signedPercent,  -0.04f,   "- 0.0 %" },
    { TextType::signedHertz,     0.5f,    "+ 0.50 Hz" },
    { TextType::signedHertz,   -20.0f,    "- 20.00 Hz" },
    { TextType::signedHertz,     0.0f,    "0.00 Hz" },
    { TextType::milliseconds,    3.0f,    "3.0 ms" },
    { TextType::milliseconds,   49.96f,   "50.0 ms" },
    { TextType::milliseconds,   50.0f,    "50 ms" },
    { TextType::milliseconds,  123.45f,   "123 ms" },
    { TextType::milliseconds,   -2.0f,    "-2.0 ms" },
    { TextType::percent,        50.0f,    "50.0 %" },
    { TextType::integer,         4.0f,    "4" },
    { TextType::integer,        -1.5f,    "-1" },
    { TextType::frequency,       9.999f,  "10.00 Hz" },
    { TextType::frequency,      10.0f,    "10.0 Hz" },
    { TextType::frequency,     999.96f,   "1000.0 Hz" },
    { TextType::frequency,    1000.0f,    "1.00 kHz" },
    { TextType::frequency,   15500.0f,    "15.50 kHz" },
    { TextType::frequency,      -3.0f,    "-3.00 Hz" },
    { TextType::signedDecibels, -6.0f,    "- 6.0 dB" },
    { TextType::direction,       0.0f,    "stop" },
    { TextType::direction,      -1.5f,    "1.50 rev" },
    { TextType::direction,       2.0f,    "2.00 fwd" },
    { TextType::degrees,       -90.0f,    "90.0 deg" },
    { TextType::character,       0.0f,    "Lo-Fi" },
    { TextType::character,       1.0f,    "Vintage" },
    { TextType::character,       2.0f,    "Modern" },
    { TextType::character,       1.5f,    "" },
};

constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto inf = std::numeric_limits<float>::infinity();

// What a host gets when it asks for the text of a value no parameter can hold.
const TextCase unreachableValueCases[] = {
    { TextType::integer,       nan,   "0" },
    { TextType::integer,       inf,   "2147483647" },
    { TextType::integer,      -inf,   "-2147483648" },
    { TextType::integer,       1.0e20f, "2147483647" },
    { TextType::percent,       nan,   "nan %" },
    { TextType::percent,       inf,   "inf %" },
    { TextType::signedPercent, nan,   "nan %" },
    { TextType::signedPercent, -inf,  "- inf %" },
    { TextType::signedHertz,   inf,   "+ inf Hz" },
    { TextType::milliseconds,  inf,   "i ms" },
    { TextType::milliseconds,  nan,   "nan ms" },
    { TextType::frequency,     inf,   "inf kHz" },
    { TextType::direction,     nan,   "stop" },
    { TextType::character,     nan,   "" },
    { TextType::percent,       250.0f, "250.0 %" },
};

// Takes a half-open range, so tables of different lengths can share it. The second argument, 3, is
// JUCE's maximum text length; many expected texts are longer, which shows that it does not cut
// them.
void expectTexts (const TextCase* begin, const TextCase* end)
{
    for (auto* c = begin; c != end; ++c)
        EXPECT_EQ (makeValueToTextFunction (c->type) (c->value, 3), juce::String (c->text))
            << "type " << static_cast<int> (c->type) << " value " << c->value;
}
} // namespace

TEST (ValueTexts, WriteEachKindOfValue)
{
    expectTexts (std::begin (textCases), std::end (textCases));
}

TEST (ValueTexts, GiveATextForValuesOutsideAnyRange)
{
    // Converting a float beyond int's range is undefined in C++, so the table expects infinity and
    // 1e20 at int's limits and NaN at 0. The 250 % case shows that the text is not limited to a
    // parameter's range.
    expectTexts (std::begin (unreachableValueCases), std::end (unreachableValueCases));
}

TEST (ParameterFactories, BuildTheKindsTheHostSees)
{
    const auto floatParameter = makeFloatParameter ("Level", "Level", { 0.0f, 100.0f }, 50.0f, TextType::percent,
                                                    CurveType::squareRoot);
    EXPECT_EQ (floatParameter->getParameterID(), "Level");
    EXPECT_EQ (floatParameter->getVersionHint(), 0);
    EXPECT_EQ (floatParameter->get(), 50.0f);
    EXPECT_EQ (floatParameter->range.interval, 0.0f);
    // On the square root curve, 50 of 0..100 sits at sqrt (0.5), about 0.707, and not in the
    // middle.
    EXPECT_NEAR (floatParameter->convertTo0to1 (floatParameter->get()), std::sqrt (0.5f), 1.0e-6f);
    EXPECT_EQ (floatParameter->getCurrentValueAsText(), "50.0 %");

    const auto intParameter = makeIntParameter ("RateDenominator", "Rate D", { 1, 16 });
    EXPECT_EQ (intParameter->getVersionHint(), 1);
    // The factory is given only an ID, a name and a range, so the default of 4 is its own.
    EXPECT_EQ (intParameter->get(), 4);
    EXPECT_EQ (intParameter->getCurrentValueAsText(), "4");

    const auto boolParameter = makeBoolParameter ("Sync", "Sync");
    EXPECT_EQ (boolParameter->getVersionHint(), 1);
    EXPECT_FALSE (boolParameter->get());

    const auto choiceParameter = makeChoiceParameter ("RateNumerator", "Rate N", makeRateNumeratorChoices());
    EXPECT_EQ (choiceParameter->getVersionHint(), 1);
    EXPECT_EQ (choiceParameter->getIndex(), 23);
    EXPECT_EQ (choiceParameter->getCurrentValueAsText(), "+8");
}

TEST (ParameterFactories, NumeratorChoicesSkipZero)
{
    // Entries 0 to 15 stand for index - 16 and entries 16 to 31 for index - 15, so 23 is +8. A
    // choice parameter holds an index, so a 0 in the list would shift the positive entries: 23
    // would then mean +7.
    const auto choices = makeRateNumeratorChoices();
    ASSERT_EQ (choices.size(), 32);
    EXPECT_EQ (choices[0], "-16");
    EXPECT_EQ (choices[15], "-1");
    EXPECT_EQ (choices[16], "+1");
    EXPECT_EQ (choices[23], "+8");
    EXPECT_EQ (choices[31], "+16");
    EXPECT_FALSE (choices.contains ("0"));
}
