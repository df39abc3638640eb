// Any bytes through the guarded XML reader, under a depth bound the first
// byte picks: a document is refused (with a reason) or becomes a tree whose
// elements nest no deeper than the bound, and no deeper than the reader's
// own walk said they would. The walk over the text returns too, whatever
// the text.
#include "platform/GuardedXml.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
int elementDepth (const juce::XmlElement& e)
{
    int deepest = 0;
    for (auto* child : e.getChildIterator())
        if (! child->isTextElement())
            deepest = std::max (deepest, elementDepth (*child));
    return deepest + 1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int bound = 1 + data[0] % 16;
    const auto* text = reinterpret_cast<const char*> (data + 1);
    const size_t length = size - 1;

    auto refusal = GuardedXml::Refusal::none;
    const auto root = GuardedXml::parse (text, length, 1 << 20, &refusal, bound);
    if ((root == nullptr) != (refusal != GuardedXml::Refusal::none))
        __builtin_trap();
    if (root != nullptr)
    {
        const std::string zeroEnded (text, length);
        const int walked = GuardedXml::nestingDepth (zeroEnded.c_str(), bound);
        const int depth = elementDepth (*root);
        if (depth > bound || walked < depth)
            __builtin_trap();
    }

    // The walk alone, over the raw text (it may be anything).
    const std::string raw (text, length);
    const int walked = GuardedXml::nestingDepth (raw.c_str(), bound);
    if (walked > bound + 1 || walked < -1)
        __builtin_trap();
    return 0;
}
