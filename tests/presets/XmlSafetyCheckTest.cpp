/*
 * Tests a check that runs ahead of JUCE's XML parser, on text, on raw bytes and on whole binary
 * state blocks. Texts that must pass mostly go to juce::parseXML as well, which shows that the
 * check and the parser agree; refused ones never do, since some would make the parser loop or
 * recurse too deeply. Passing means only that parsing does no harm, not that the content is a
 * usable document. Limits are tested at the last accepted count and one step beyond, using the
 * class's own constants where it has them.
 */
#include "presets/XmlSafetyCheck.h"
#include "tests/support/BinaryXml.h"

#include <gtest/gtest.h>

#include <string_view>

using tarrowind::XmlSafetyCheck;

namespace morvane::test
{
namespace
{
// The innermost content sits one level below the given depth: nested (2, "<b/>") puts b at level
// 3. Each level also costs one element and one attribute, which count towards those limits.
juce::String nested (int depth, const juce::String& inside = {})
{
    return juce::String::repeatedString ("<a x=\"1\">", depth) + inside + juce::String::repeatedString ("</a>", depth);
}

bool safeToUnwrap (const juce::MemoryBlock& b)
{
    return XmlSafetyCheck::isSafeToUnwrap (b.getData(), static_cast<int> (b.getSize()));
}
} // namespace

// Whatever passes must still be read by the framework as the document it is.
TEST (XmlSafetyCheck, LetsThroughWhatTheParserReadsCleanly)
{
    // Between them these use the five standard entities, an entity name in capitals, both kinds of
    // quote, and CDATA and escapes that look like markup. The long character references have 12
    // decimal and 8 hexadecimal digits; one with 9 hexadecimal digits is refused further down.
    const char* documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Tarrowind product=\"Morvane v2\" version=\"2.1.0\">\r\n"
        "  <Parameters>\r\n    <PARAM id=\"Mix\" value=\"100.0\"/>\r\n  </Parameters>\r\n</Tarrowind>\r\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Tarrowind presetPath=\"a &amp; &lt;b&gt; &quot;c&quot; &apos;d&apos;\">"
        "<Parameters/></Tarrowind>",
        "<!-- before --><?pi data?>\n<a><!-- inside -->text<![CDATA[<not><markup>]]>text &AMP; &#10;&#x1F600;</a>",
        "<a b = 'single' c=\"&#999999999999;\" d='&#xFFFFFFFF;'/>",
        "<a/><trailing text the parser never reads <<<",
        "<a>&lt;b&gt;not an element&lt;/b&gt;</a>",
        "<ns:a x.y-z_1=\"\"><b/><c></c></ns:a>",
    };

    for (const auto* text : documents)
    {
        EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (text)) << text;
        EXPECT_NE (juce::parseXML (text), nullptr) << text;
    }

    // The limit itself is still allowed, and the parser must cope with that depth.
    EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (nested (XmlSafetyCheck::maximumDepth)));
    EXPECT_NE (juce::parseXML (nested (XmlSafetyCheck::maximumDepth)), nullptr);
}

// Not well-formed XML, but the parser reads it without an error or harm: it is let
// through, so that the ordinary checks decide what it is.
TEST (XmlSafetyCheck, LetsThroughOddMarkupThatTheParserReadsWithoutHarm)
{
    struct Case
    {
        const char* text;
        const char* tag;
        int children;
    };
    // The tag and child count are what the parser makes of the text. In the fourth case a has two
    // children, b and the text "1>text"; since "</b>" then ends a, "<c/>" is never reached.
    // Comments and processing instructions are not counted as children.
    const Case cases[] = {
        { "< Other/>", "Other", 0 },
        { "<a <!-- note --> x=\"1\" <?pi?>y='2'<!---->/>", "a", 0 },
        { "<Other x=1><Parameters/></Other>", "Other", 0 }, // the element ends at the unquoted value
        { "<a><b x=1>text</b><c/></a>", "a", 2 },         // "1>text" is a's text, "</b>" ends a
        { "<a><?pi?><b/><?pi?></a>", "a", 1 },
        { "<a>< <!-- x --> b/></c>", "a", 1 },             // closing tags are not compared
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (c.text)) << c.text;
        const auto xml = juce::parseXML (c.text);
        // Must stop the test on null, because the next checks use the pointer.
        ASSERT_NE (xml, nullptr) << c.text;
        EXPECT_EQ (xml->getTagName(), c.tag) << c.text;
        EXPECT_EQ (xml->getNumChildElements(), c.children) << c.text;
    }
}

TEST (XmlSafetyCheck, RefusesNestingBeyondTheLimitWithoutRecursingItself)
{
    // These 10000 elements, and as many again in the unquoted text below, must stay within
    // maximumElements together with their parents, or the test fails for a reason other than
    // depth.
    const auto selfClosedSiblings = juce::String::repeatedString ("<b/>", 10000);

    EXPECT_FALSE (XmlSafetyCheck::isSafeToParse (nested (XmlSafetyCheck::maximumDepth + 1)));
    // Three million levels would exhaust the stack of a check that called itself for each one. The
    // next text never closes its tags, so the depth has to be noticed on the way down.
    EXPECT_FALSE (XmlSafetyCheck::isSafeToParse (nested (3000000)));
    EXPECT_FALSE (XmlSafetyCheck::isSafeToParse (juce::String::repeatedString ("<a>", 3000000)));
    // The wrapping stops one short of the limit, so every b lies exactly at maximumDepth, and each
    // must give its level back when it closes.
    EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (nested (XmlSafetyCheck::maximumDepth - 1, selfClosedSiblings)))
        << "closed elements do not add up";

    // The nesting is followed as the parser reads it, odd tags included.
    const auto oddlyNested = [] (int depth)
    { return juce::String::repeatedString ("< a <!-- > --> x='1'<?pi >?>>", depth) + juce::String::repeatedString ("</a>", depth); };
    // The '>' in the comment and the one in the processing instruction do not end the tag; only
    // the last one does. Each copy therefore opens exactly one level.
    EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (oddlyNested (XmlSafetyCheck::maximumDepth)));
    EXPECT_NE (juce::parseXML (oddlyNested (XmlSafetyCheck::maximumDepth)), nullptr);
    EXPECT_FALSE (XmlSafetyCheck::isSafeToParse (oddlyNested (XmlSafetyCheck::maximumDepth + 1)));

    // The parser leaves each a at its unquoted value and reads "1>" as text of r, so the depth
    // never exceeds 2 although no a has a closing tag.
    const auto unquoted = "<r>" + juce::String::repeatedString ("<a x=1>", 10000) + "</r>";
    EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (unquoted)) << "each ends at its value: siblings, not nested";
    EXPECT_NE (juce::parseXML (unquoted), nullptr);
}

TEST (XmlSafetyCheck, RefusesMoreNamesThanTheFrameworkHandlesInReasonableTime)
{
    // The root counts as an element too, hence count - 1 children.
    const auto elements = [] (int count) { return "<r>" + juce::String::repeatedString ("<p/>", count - 1) + "</r>"; };
    const auto attributes = [] (int count)
    {
        // The names are numbered so that no attribute repeats within an element: a count of 3
        // gives a0, a1 and a2.
        juce::String text ("<r");
        for (int i = 0; i < count; ++i)
            text << " a" << i << "=\"\"";
        return text + "/>";
    };
    const auto attributesOverElements = [] (int perElement, int elementCount)
    {
        juce::MemoryOutputStream text;
        text << "<r>";
        for (int e = 0; e < elementCount; ++e)
        {
            text << "<p";
            for (int i = 0; i < perElement; ++i)
                text << " a" << i << "=\"\"";
            text << "/>";
        }
        text << "</r>";
        return text.toString();
    };

    EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (elements (XmlSafetyCheck::maximumElements)));
    EXPECT_FALSE (XmlSafetyCheck::isSafeToParse (elements (XmlSafetyCheck::maximumElements + 1)));
    EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (attributes (XmlSafetyCheck::maximumAttributesPerElement)));
    EXPECT_FALSE (XmlSafetyCheck::isSafeToParse (attributes (XmlSafetyCheck::maximumAttributesPerElement + 1)));
    // Tests the total over the document, so 200 must itself be within the limit for one element.
    // The division rounds down, which still brackets the limit: were it 1050, 5 elements would
    // give 1000 and pass, and 6 would give 1200 and fail.
    EXPECT_TRUE (XmlSafetyCheck::isSafeToParse (attributesOverElements (200, XmlSafetyCheck::maximumAttributes / 200)));
    EXPECT_FALSE (XmlSafetyCheck::isSafeToParse (attributesOverElements (200, XmlSafetyCheck::maximumAttributes / 200 + 1)));
}

TEST (XmlSafetyCheck, RefusesWhatCouldTakeTheParserAnotherWay)
{
    // An escape needs a known name or proper digits, and its semicolon. A processing instruction
    // passes between elements, as tested above, but not beside text, and the "&amp;" in the third
    // such case counts as text. The last six end inside a tag or a comment, where the parser would
    // hand back a partial document instead of an error.
    const char* documents[] = {
        "",
        "plain text",
        "\xef\xbb\xbf<a/>",                                   // the parser does not skip a mark inside text
        "<!DOCTYPE a [<!ENTITY e \"<a><a>\">]><a>&e;</a>",    // entities expand into markup
        "<a>&<b><b><b>;</a>",                                 // so does any unknown name
        "<a x=\"&unknown;\"/>",
        "<a>&amp</a>",
        "<a>&#;</a>",
        "<a>&#x12345678A;</a>",
        "<a>&#1x;</a>",
        "<a x/>",                                            // errors: the parser gives nothing
        "<a \"quoted\"/>",
        "<a><!x></a>",
        "< >",
        "<a><!-- unterminated</a>",
        "<a><![CDATA[ unterminated</a>",
        "<a x=\"unterminated/>",
        "<a><b></b>",
        "<a><?pi?>text</a>",                                 // the parser would loop for ever
        "<a>text<?pi?>more</a>",
        "<a><b/> <!-- c --> <?pi?> &amp;</a>",
        "<a",                                                // cut short: the parser would
        "<a x=\"1\"",                                        // return what it had read
        "<a x=",
        "<a <!-- unterminated",
        "<a></",
        "<a><b></b></a",
    };

    // Decoding as UTF-8 turns the three bytes of the mark into the single character U+FEFF.
    for (const auto* text : documents)
        EXPECT_FALSE (XmlSafetyCheck::isSafeToParse (juce::String::fromUTF8 (text))) << text;
}

TEST (XmlSafetyCheck, BytesMustBeValidUtf8)
{
    using namespace std::string_view_literals;
    // The sv suffix keeps the length of "ok\0\xff" at 4; a plain pointer would end at the zero.
    // Refused are stray or missing continuation bytes, the overlong form c0 af and a five-byte
    // sequence. The last case stops after two of the euro sign's three bytes while the third still
    // follows in memory, so a check that read beyond the given size would wrongly accept it.
    const std::pair<std::string_view, bool> cases[] = {
        { "plain"sv, true },          { "\xc3\xa9"sv, true },     { "\xe2\x82\xac"sv, true },
        { "\xf0\x9f\x98\x80"sv, true }, { "ok\0\xff"sv, true },     // the text ends at its zero byte
        { "\xff"sv, false },           { "\x80"sv, false },         { "\xc3"sv, false },
        { "\xe2\x82"sv, false },       { "\xf0\x9f\x98"sv, false },  { "\xc3\x28"sv, false },
        { "\xc0\xaf"sv, false },       { "\xf8\x88\x80\x80\x80"sv, false }, { "ab\xe2\x82\xac"sv.substr (0, 4), false },
    };

    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ (XmlSafetyCheck::isValidUtf8 (bytes.data(), bytes.size()), valid) << bytes;
}

TEST (XmlSafetyCheck, CheckingABlockLooksAtTheTextTheFrameworkWouldParse)
{
    // A thousand levels must stay above maximumDepth; the passes further down mean something only
    // because this text is refused when it is read.
    const juce::String deep = nested (1000);
    const juce::String fine = "<a/>";

    EXPECT_FALSE (safeToUnwrap (binaryXmlBlock (deep, static_cast<juce::uint32> (deep.length()))));
    EXPECT_TRUE (safeToUnwrap (binaryXmlBlock (fine, 4)));
    EXPECT_TRUE (safeToUnwrap (binaryXmlBlock (deep, 0))) << "no text is parsed at all";
    // As a signed int this length is negative, so again no text is read.
    EXPECT_TRUE (safeToUnwrap (binaryXmlBlock (deep, 0x80000000u)));
    // Only the header is left of this block.
    EXPECT_TRUE (safeToUnwrap (juce::MemoryBlock (binaryXmlBlock (deep, 1).getData(), 8)));
    EXPECT_TRUE (XmlSafetyCheck::isSafeToUnwrap (nullptr, 0));

    auto otherMagic = binaryXmlBlock (deep, static_cast<juce::uint32> (deep.length()));
    // Without the right magic the framework does not reach the text, so its depth does not matter.
    otherMagic[3] = '?';
    EXPECT_TRUE (safeToUnwrap (otherMagic));

    // Broken bytes count only where the framework reads: inside N, before the end.
    auto broken = binaryXmlBlock ("<a/>xx", 4);
    // Byte 8 + 5 is the second x, outside the 4 bytes that N covers; 8 + 1 below is the a of the
    // tag, inside them.
    broken[8 + 5] = '\xff';
    EXPECT_TRUE (safeToUnwrap (broken));
    broken[8 + 1] = '\xff';
    EXPECT_FALSE (safeToUnwrap (broken));

    // N is far larger than the data, so here the end of the block, not N, sets where reading
    // stops.
    auto cut = binaryXmlBlock (juce::String::fromUTF8 ("<a/>\xe2\x82\xac"), 1000);
    cut.setSize (cut.getSize() - 2); // the character now runs past the end of the data
    EXPECT_FALSE (safeToUnwrap (cut));
}
} // namespace morvane::test
