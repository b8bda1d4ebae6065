#include "tests/editor/support/RepaintCounter.h"

namespace morvane::test
{
class RepaintCounter::Recorder : public juce::CachedComponentImage
{
public:
    explicit Recorder (int& counter) : repaints (counter) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return record(); }
    bool invalidate (const juce::Rectangle<int>&) override { return record(); }
    void releaseResources() override {}

private:
    bool record()
    {
        ++repaints;
        // True lets JUCE pass the request on to the parent; false would end it here.
        return true;
    }

    int& repaints;
};

RepaintCounter::RepaintCounter (juce::Component& c) : component (c)
{
    component.setCachedComponentImage (new Recorder (repaints));
    repaints = 0; // attaching is itself announced as a repaint
}

RepaintCounter::~RepaintCounter()
{
    component.setCachedComponentImage (nullptr);
}
} // namespace morvane::test
