#include "tests/editor/support/RepaintCounter.h"

namespace morvane::test
{
namespace
{
// Owned by the component; shares the count with the counter that installed it.
class CountingImage : public juce::CachedComponentImage
{
public:
    explicit CountingImage (std::shared_ptr<int> counter) : repaints (std::move (counter)) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++*repaints; return false; }
    bool invalidate (const juce::Rectangle<int>&) override { ++*repaints; return false; }
    void releaseResources() override {}

private:
    std::shared_ptr<int> repaints;
};
} // namespace

RepaintCounter::RepaintCounter (juce::Component& c) : component (c)
{
    component.setVisible (true);
    component.setCachedComponentImage (new CountingImage (repaints));
    reset(); // installing the image repaints once
}

RepaintCounter::~RepaintCounter()
{
    component.setCachedComponentImage (nullptr);
}
} // namespace morvane::test
