#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

namespace tarrowind
{
/** Decides, without recursing, whether text may be handed to the framework's XML parser.

    Two things in that parser are unsafe with foreign input. It descends one call per
    level of element nesting, so a document that nests deeply enough overflows the stack
    of whichever thread parses it (a host may restore a session on a thread with a small
    stack). And the framework's UTF-8 strings step over a multi-byte character without
    looking at the bytes they skip, so text that is not valid UTF-8 makes them read past
    its end, from the very first conversion into a juce::String.

    So the bytes must be valid UTF-8, and the text is walked exactly the way the parser
    reads it, lenient where the parser is lenient (blanks, comments and processing
    instructions anywhere inside tags, an element that ends at an unquoted attribute
    value). It is refused where the parser would meet danger: nesting deeper than
    maximumDepth, more names than the framework handles in reasonable time (see
    maximumElements), a DOCTYPE or any reference other than the five predefined entities
    and well-formed character references (the parser expands the others into markup, and
    reads past the end of a character reference cut short), and a processing instruction
    before text inside an element, which sends the parser round for ever. It is refused
    too where the parser reports an error, since its result is then discarded anyway, and
    where the text ends before the root element does: cut short inside its start tag or
    a closing tag, the parser would return what it had read as if it were whole. What
    passes reaches the parser as it is, and the ordinary checks decide what it is.
*/
class XmlSafetyCheck
{
public:
    /** Deeper than any document of ours (three levels) by far, and shallow enough for
        the smallest thread stacks hosts use. */
    static constexpr int maximumDepth = 64;

    /** The framework keeps every element and attribute name in a sorted pool and sets
        attributes by searching those already there, so its time grows with the square
        of the number of distinct names, and of an element's attributes: a few hundred
        thousand take seconds, a few million hours. A document of ours has a dozen
        elements with two attributes each. */
    static constexpr int maximumElements = 100000;
    static constexpr int maximumAttributes = 200000;
    static constexpr int maximumAttributesPerElement = 256;

    /** True when the bytes up to size, or up to a zero byte before that, are valid UTF-8:
        only then may they become a juce::String. */
    static bool isValidUtf8 (const void* data, size_t size) noexcept
    {
        const auto* bytes = static_cast<const juce::uint8*> (data);

        for (size_t i = 0; i < size && bytes[i] != 0;)
        {
            const auto lead = bytes[i];
            size_t following = 0;

            if (lead >= 0x80)
            {
                if (lead >= 0xc2 && lead <= 0xdf)
                    following = 1;
                else if (lead >= 0xe0 && lead <= 0xef)
                    following = 2;
                else if (lead >= 0xf0 && lead <= 0xf4)
                    following = 3;
                else
                    return false;

                if (following >= size - i)
                    return false;

                for (size_t k = 1; k <= following; ++k)
                    if ((bytes[i + k] & 0xc0) != 0x80)
                        return false;
            }

            i += following + 1;
        }

        return true;
    }

    /** True when juce::parseXML or juce::XmlDocument may parse text. */
    static bool isSafeToParse (const juce::String& text)
    {
        return isValidUtf8 (text.toRawUTF8(), text.getNumBytesAsUTF8()) && Walk (text.getCharPointer()).document();
    }

    /** True when juce::AudioProcessor::getXmlFromBinary may be given this block: either it
        finds no text in it, or the text it would parse is safe. */
    static bool isSafeToUnwrap (const void* data, int sizeInBytes)
    {
        constexpr juce::uint32 binaryXmlMagic = 0x21324356; // "VC2!"

        if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
            return true;

        const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));
        if (length <= 0)
            return true;

        const auto* text = static_cast<const char*> (data) + 8;
        const auto textLength = juce::jmin (sizeInBytes - 8, length);

        return isValidUtf8 (text, static_cast<size_t> (textLength))
            && isSafeToParse (juce::String::fromUTF8 (text, textLength));
    }

private:
    using Text = juce::String::CharPointerType;

    class Walk
    {
    public:
        explicit Walk (Text start) noexcept : p (start) {}

        bool document() noexcept
        {
            if (! skipBlanks() || startsWith ("<!DOCTYPE") || *p != '<')
                return false;

            int depth = 0; // elements whose content is being read
            if (! startTag (depth))
                return false;

            while (depth > 0)
                if (! contentItem (depth))
                    return false;

            // The parser stops after the root element and never reads what follows.
            return true;
        }

    private:
        // From "<" to the end of the start tag; an element with content adds to depth.
        bool startTag (int& depth) noexcept
        {
            if (depth >= maximumDepth || ++elements > maximumElements)
                return false;

            ++p;
            if (! isNameChar (*p) && (! skipBlanks() || ! isNameChar (*p)))
                return false;
            skipName();

            for (int attributesHere = 0;;)
            {
                if (! skipBlanks())
                    return false;

                if (*p == '/' && p[1] == '>')
                {
                    p += 2;
                    return true;
                }

                if (*p == '>')
                {
                    ++p;
                    ++depth;
                    return true;
                }

                if (! isNameChar (*p))
                    return false;
                skipName();

                if (! skipBlanks() || *p != '=')
                    return false;
                ++p;

                if (! skipBlanks())
                    return false;

                // Without a quote the parser ends the element here, with no content, and
                // its parent reads on from this character.
                if (*p != '"' && *p != '\'')
                    return true;

                if (++attributesHere > maximumAttributesPerElement || ++attributes > maximumAttributes
                    || ! quotedValue())
                    return false;
            }
        }

        bool quotedValue() noexcept
        {
            const auto quote = *p;
            ++p;

            for (;;)
            {
                const auto c = *p;

                if (c == 0)
                    return false;

                if (c == quote)
                {
                    ++p;
                    return true;
                }

                if (c == '&')
                {
                    if (! reference())
                        return false;
                }
                else
                {
                    ++p;
                }
            }
        }

        // One round of the parser's loop over an element's content: a closing tag (which
        // ends the element), a CDATA section, a child element or a run of text.
        bool contentItem (int& depth) noexcept
        {
            const auto start = p;
            if (! skipBlanks())
                return false;

            if (*p == '<')
            {
                if (p[1] == '/')
                {
                    const auto end = p.indexOf (static_cast<juce::juce_wchar> ('>'));
                    if (end < 0)
                        return false;

                    p += end + 1;
                    --depth;
                    return true;
                }

                if (startsWith ("<![CDATA["))
                    return skipPast (9, "]]>");

                return startTag (depth);
            }

            // Text is read again from where the blanks began, comments included, up to
            // the next markup.
            p = start;
            for (;;)
            {
                const auto c = *p;

                if (c == 0)
                    return false;

                if (c == '<')
                {
                    if (! startsWith ("<!--"))
                        break;
                    if (! skipPast (4, "-->"))
                        return false;
                }
                else if (c == '&')
                {
                    if (! reference())
                        return false;
                }
                else
                {
                    ++p;
                }
            }

            // Having read nothing, the parser would come back to the same place for ever:
            // a processing instruction followed by text ("<?pi?>text") does that.
            return p != start;
        }

        // The parser expands anything else between "&" and ";" into text that it then
        // reads as markup, so only these forms are let through.
        bool reference() noexcept
        {
            ++p;

            for (const auto* entity : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                const auto length = static_cast<int> (std::strlen (entity));
                if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (entity), length) == 0)
                {
                    p += length;
                    return true;
                }
            }

            if (*p != '#')
                return false;

            ++p;
            const auto hex = *p == 'x' || *p == 'X';
            if (hex)
                ++p;

            // A character reference only ever yields one character of text, whatever its
            // number (the framework writes any character beyond ASCII this way).
            const auto maximumDigits = hex ? 8 : 12;
            int digits = 0;

            for (; *p != ';'; ++p)
            {
                const auto isDigit = hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0
                                         : (*p >= '0' && *p <= '9');
                if (! isDigit || ++digits > maximumDigits)
                    return false;
            }

            ++p;
            return digits > 0;
        }

        // The same characters as the parser's: ASCII letters, digits and "_-:." and, beyond
        // the first 160 code points, every letter or digit.
        static bool isNameChar (juce::juce_wchar c) noexcept
        {
            constexpr juce::uint32 legalChars[] = { 0, 0x7ff6000, 0x87fffffe, 0x7fffffe, 0 };
            const auto code = static_cast<juce::uint32> (c);

            return code < 160 ? (legalChars[code >> 5] & (1u << (code & 31))) != 0
                              : juce::CharacterFunctions::isLetterOrDigit (c);
        }

        void skipName() noexcept
        {
            while (isNameChar (*p))
                ++p;
        }

        // The parser's blanks: whitespace, comments and processing instructions. False
        // where it would run out of text.
        bool skipBlanks() noexcept
        {
            for (;;)
            {
                p.incrementToEndOfWhitespace();

                if (p.isEmpty())
                    return false;

                if (startsWith ("<!--"))
                {
                    if (! skipPast (4, "-->"))
                        return false;
                }
                else if (startsWith ("<?"))
                {
                    if (! skipPast (2, "?>"))
                        return false;
                }
                else
                {
                    return true;
                }
            }
        }

        bool startsWith (const char* text) const noexcept
        {
            return p.compareUpTo (juce::CharPointer_ASCII (text), static_cast<int> (std::strlen (text))) == 0;
        }

        // Steps over the opening characters, then past the next terminator.
        bool skipPast (int openingLength, const char* terminator) noexcept
        {
            p += openingLength;
            const auto index = p.indexOf (juce::CharPointer_ASCII (terminator));
            if (index < 0)
                return false;

            p += index + static_cast<int> (std::strlen (terminator));
            return true;
        }

        Text p;
        int elements = 0, attributes = 0;
    };
};
} // namespace tarrowind
