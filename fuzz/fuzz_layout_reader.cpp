// Any text through the layout reader: the header check and the reader must
// never crash or read out of bounds, and what they build must obey the
// model's own rules: every kept entry has a known widget type, an entry
// that needs a parameter has one that truly resolved (never the 666 marker
// of a type without names), table entries are placed, and every page with
// no known geometry is empty. Text that is not a layout document on its own
// is also tried as the inside of a page's row, to reach the entry reader.
#include "model/layouts/EditorControlType.h"
#include "model/layouts/LayoutControlKinds.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/vocabulary/ParameterNameTables.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/GuardedXml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void checkControls (const juce::OwnedArray<EditorControl>& controls, bool inTable)
{
    for (auto* c : controls)
    {
        if (c->type < 1 || c->type > 117)
            abort();
        if (! editorControlTypeNeedsNoParameter (c->type) && ! c->hasParameter)
            abort();
        if (inTable && ! c->hasExactPosition)
            abort();
        if (c->row < -1)
            abort();
    }
}

void checkModel (const TQ5EffectLayoutManager& manager)
{
    for (auto* set : manager.getLayoutSets())
        for (auto* v : set->variants)
        {
            checkControls (v->controls, false);
            for (auto* p : v->pages)
            {
                if (p->layout == 0
                    && (p->controls.size() + p->parameterControls.size() + p->mixerControls.size() + p->tables.size()
                        + p->images.size() + p->fields.size()) != 0)
                    abort();
                checkControls (p->controls, false);
                checkControls (p->parameterControls, false);
                checkControls (p->mixerControls, false);
                for (auto* t : p->tables)
                    checkControls (t->controls, true);
            }
        }
    for (const auto& use : collectLayoutParameterUses (manager))
    {
        const auto raw = ParameterNameTables::nameOfParameter ((juce::uint32) use.effectType,
                                                               use.control->parameterIdAsUnsigned());
        if (raw.isEmpty())
            abort(); // a bound id must be one the type's table names
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The documents' loader refuses bytes that are not UTF-8 text before the
    // XML parser sees them; the fuzzer takes the same road.
    juce::String text;
    if (! layoutDocumentText (data, size, text))
        return 0;

    TQ5EffectLayoutManager manager;
    manager.registerNameTables();

    if (auto root = GuardedXml::parse (text, size))
    {
        (void) configXmlRefusal (*root);
        manager.loadLayouts (root.get());
    }
    else if (! text.contains ("<?")) // inside an element even a leading declaration is one the parser loops on
    {
        const auto wrapped = "<CONFIG name=\"TQ5-Edit\" version=\"1\"><EffectLayouts><EditorControls name=\"Reverb\">"
                             "<EffectVariants><EffectVariant><Page layout=\"LAYOUT_MIXER1\"><Parameters><Row>"
                             + text + "</Row></Parameters></Page></EffectVariant></EffectVariants></EditorControls>"
                                      "</EffectLayouts></CONFIG>";
        if (auto inner = GuardedXml::parse (wrapped, (size_t) wrapped.getNumBytesAsUTF8()))
            manager.loadLayouts (inner.get());
    }
    checkModel (manager);
    return 0;
}
