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

    So the bytes must be valid UTF-8, and the text is walked the way the parser reads it
    and refused when it nests deeper than maximumDepth or holds more names than the
    framework handles in reasonable time (see maximumElements). The walk also refuses everything
    that could make the parser's path differ from it: a DOCTYPE (its entities expand into
    markup), entities other than the five predefined ones and numeric character
    references, comments or blanks inside tags, processing instructions inside elements
    (followed by text, they send the parser into an endless loop), and anything the
    parser reads only with an error. None of that occurs in the files or sessions this
    plug-in writes; what is refused counts as text that does not parse, and what passes
    reaches the parser as it is.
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
            if (! skipProlog() || ! atElementStart())
                return false;

            int depth = 0, elements = 0;
            do
            {
                if (++depth > maximumDepth || ++elements > maximumElements)
                    return false;

                bool hasContent = false;
                if (! tag (hasContent))
                    return false;
                if (! hasContent)
                    --depth;

                while (depth > 0 && ! atElementStart())
                    if (! contentItem (depth))
                        return false;
            }
            while (depth > 0);

            // The parser stops after the root element and never reads what follows.
            return true;
        }

    private:
        // Whitespace, comments and processing instructions (the declaration among them).
        bool skipProlog() noexcept
        {
            for (;;)
            {
                skipBlanks();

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

        bool atElementStart() const noexcept { return *p == '<' && isNameChar (p[1]); }

        // From "<name" to the end of the tag; hasContent is false for an empty tag "/>".
        bool tag (bool& hasContent) noexcept
        {
            ++p;
            skipName();

            for (int attributesHere = 0;; ++attributesHere)
            {
                skipBlanks();
                const auto c = *p;

                if (c == '/' && p[1] == '>')
                {
                    p += 2;
                    hasContent = false;
                    return true;
                }

                if (c == '>')
                {
                    ++p;
                    hasContent = true;
                    return true;
                }

                if (! isNameChar (c) || attributesHere >= maximumAttributesPerElement
                    || ++attributes > maximumAttributes)
                    return false;

                skipName();
                skipBlanks();
                if (*p != '=')
                    return false;

                ++p;
                skipBlanks();
                if (! quotedValue())
                    return false;
            }
        }

        bool quotedValue() noexcept
        {
            const auto quote = *p;
            if (quote != '"' && quote != '\'')
                return false;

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

        // One piece of an element's content other than a child element; a closing tag
        // ends the element.
        bool contentItem (int& depth) noexcept
        {
            const auto c = *p;

            if (c == 0)
                return false;

            if (c == '&')
                return reference();

            if (c != '<')
            {
                ++p;
                return true;
            }

            if (startsWith ("</"))
            {
                if (! skipPast (2, ">"))
                    return false;
                --depth;
                return true;
            }

            if (startsWith ("<!--"))
                return skipPast (4, "-->");

            if (startsWith ("<![CDATA["))
                return skipPast (9, "]]>");

            // Not even a processing instruction: followed by text, it makes the parser
            // go round without moving on, for ever.
            return false;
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

        // The same characters as the parser's: its blanks are space and 9 to 13, its name
        // characters ASCII letters, digits and "_-:." and, beyond the first 160 code
        // points, every letter or digit.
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

        void skipBlanks() noexcept
        {
            while (*p == ' ' || (*p >= 9 && *p <= 13))
                ++p;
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
        int attributes = 0;
    };
};
} // namespace tarrowind
