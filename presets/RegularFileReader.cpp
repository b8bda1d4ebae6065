/*
 * Reads a regular file into memory up to a byte limit, giving nothing on failure. Each platform's
 * readRegularFile checks and opens the file, then passes a small read function to the shared
 * readAtMost loop, which gathers chunks and enforces the limit.
 */
#include "presets/RegularFileReader.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace tarrowind
{
namespace
{
/** Reads chunks from readSome (bytes read, 0 at the end, below 0 on an error) until the
    end, or until it has read more than maximumBytes. */
template <typename ReadSome>
std::optional<juce::MemoryBlock> readAtMost (size_t maximumBytes, ReadSome&& readSome)
{
    constexpr size_t chunkBytes = 64 * 1024;
    juce::HeapBlock<char> chunk (chunkBytes);
    juce::MemoryOutputStream content;

    for (;;)
    {
        // The extra byte tells a full file from one too large: with a limit of 10, a 10-byte file
        // leaves room 1 and the next read returns 0, while an 11th byte brings room to 0 and the
        // content is dropped.
        const auto room = maximumBytes + 1 - content.getDataSize();
        if (room == 0)
            return {};

        const auto got = readSome (chunk.get(), juce::jmin (room, chunkBytes));
        if (got < 0)
            return {};
        if (got == 0)
            return content.getMemoryBlock();

        content.write (chunk.get(), static_cast<size_t> (got));
    }
}
} // namespace

#if JUCE_WINDOWS
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maximumBytes)
{
    if (! file.existsAsFile())
        return {};

    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};

    // The cast to int cannot overflow, as readAtMost asks for at most 64 KiB at a time.
    return readAtMost (maximumBytes, [&in] (char* buffer, size_t bytes)
                       { return static_cast<juce::int64> (in.read (buffer, static_cast<int> (bytes))); });
}
#else
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maximumBytes)
{
    const auto pathName = file.getFullPathName();
    // Points into pathName's storage, so pathName must stay alive and unchanged until the open.
    const auto* path = pathName.toRawUTF8();

    struct stat entry {};
    if (::stat (path, &entry) != 0 || ! S_ISREG (entry.st_mode))
        return {};

    // Without blocking, and checked once more when open, in case the entry was replaced
    // by a pipe in between.
    const auto fd = ::open (path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};

    std::optional<juce::MemoryBlock> content;
    // A failed check leaves content empty and still reaches the close below.
    if (::fstat (fd, &entry) == 0 && S_ISREG (entry.st_mode))
        content = readAtMost (maximumBytes, [fd] (char* buffer, size_t bytes)
                              {
                                  for (;;)
                                  {
                                      // A signal can interrupt a read before any byte arrives;
                                      // that is retried, while other errors return -1 and end
                                      // readAtMost with nothing.
                                      const auto got = ::read (fd, buffer, bytes);
                                      if (got >= 0 || errno != EINTR)
                                          return static_cast<juce::int64> (got);
                                  }
                              });

    ::close (fd);
    return content;
}
#endif
} // namespace tarrowind
