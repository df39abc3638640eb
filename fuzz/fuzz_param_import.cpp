// Reading an import script never fails, whatever its text: every set it
// hands on names a block of 37..209 that the definitions have, a parameter
// they define, and a value that fits that definition.
#include "editor/import/ParamImportScript.h"
#include "platform/GuardedXml.h"

#include "model/definitions/ParameterDefinition.h"
#include "model/vocabulary/BlockVocabulary.h"

#include <cstddef>
#include <cstdint>

namespace
{
/** Every block exists, parameter names are "P<n>", and even ids are lists of
    three entries while odd ones run from -10 to 10 in tenths. */
struct Definitions final : ParamImportScript::Definitions
{
    bool hasInstance (int blockId) const override { return blockId % 7 != 0; }
    int parameterIdOfName (int, const juce::String& name) const override
    {
        return name.startsWith ("P") && name.substring (1).containsOnly ("0123456789") && name.length() < 6
                   ? name.substring (1).getIntValue()
                   : -1;
    }
    std::shared_ptr<ParameterDefinition> find (juce::uint16, juce::uint16 parameterId) const override
    {
        auto d = std::make_shared<ParameterDefinition> (parameterId);
        ParameterDefinition::Values v;
        if (parameterId % 2 == 0)
            for (auto* s : { "A", "B", "C" })
                d->appendValueString (s);
        else
        {
            v.minimum = -100.0f;
            v.maximum = 100.0f;
            v.displayScale = 0.1f;
        }
        d->setValues (v);
        return d;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const Definitions definitions;
    // The bytes go the file's road; text that is strict UTF-8 (and has no
    // byte-order mark, which only the bytes' road skips) reads the same as a
    // string.
    const auto plan = ParamImportScript::readBytes (data, size, definitions);
    const auto* chars = reinterpret_cast<const char*> (data);
    if (GuardedXml::isStrictUtf8 (chars, size) && ! (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (chars)))
    {
        const auto fromText = ParamImportScript::read (juce::String::fromUTF8 (chars, (int) size), definitions);
        if (fromText.isScript != plan.isScript || fromText.sets.size() != plan.sets.size()
            || fromText.refused != plan.refused)
            __builtin_trap();
    }

    if (! plan.isScript && (! plan.sets.empty() || ! plan.refused.isEmpty()))
        __builtin_trap();
    for (const auto& s : plan.sets)
    {
        if (s.blockId < ParamImportScript::firstBlock || s.blockId > ParamImportScript::lastBlock
            || ! definitions.hasInstance (s.blockId))
            __builtin_trap();
        juce::String why;
        if (! ParamImportScript::fitsDefinition (*definitions.find (s.blockId, s.parameterId), s.displayValue, why))
            __builtin_trap();
    }
    plan.describe ([] (juce::uint16 b) { juce::String n; blockDisplayName (b, n); return n; });
    return 0;
}
