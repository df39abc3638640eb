/*
 * Checks that the layout documents built into the program load without alerts and give the same
 * model whichever way they are read. One manager gets every document parsed at once, one is filled
 * by loadEmbeddedLayoutDocuments and one by an EmbeddedLayoutReading. Each model is then written
 * out as text and the texts are compared. The name tables are registered before any document is
 * loaded.
 */
#include "app/EmbeddedLayouts.h"
#include "model/layouts/EffectEditorControls.h"
#include "model/layouts/LayoutDocuments.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "model/layouts/TQ5EffectLayoutManager.h"
#include "platform/AlertService.h"

#include <LayoutData.h>
#include <gtest/gtest.h>

TEST (EmbeddedLayouts, AllThreeDocumentsTravelInTheProgramAndLoadWithoutAlerts)
{
    platform::ScriptedAlertService alerts;
    TQ5EffectLayoutManager layouts;
    layouts.registerNameTables();

    EXPECT_EQ (loadEmbeddedLayoutDocuments (layouts), 3);
    EXPECT_TRUE (alerts.shown().empty());
    EXPECT_GT (layouts.getLayoutSets().size(), 40);
}

namespace
{
/** The model a manager holds, written out: every set with its variants,
    pages and the controls of each, in order. */
juce::String describe (const EffectLayoutManager& layouts)
{
    juce::String out;
    auto controls = [&out] (const juce::OwnedArray<EditorControl>& list)
    {
        for (auto* c : list)
            out << " " << c->name << ":" << (int) c->type << ":" << c->parameterId << "@" << c->row << "," << c->column;
    };
    // Nothing is sorted, so a set, page or control that ends up in a different place makes the
    // texts differ.
    for (auto* set : layouts.getLayoutSets())
    {
        out << set->effectTypeIndex << " " << set->name << " params " << (int) set->parameters.size() << "\n";
        for (auto* variant : set->variants)
        {
            out << "  variant " << variant->name;
            controls (variant->controls);
            out << "\n";
            // A page that pageAt returns as null is left out of the text.
            for (int i = 0; i < variant->pageCount(); ++i)
                if (auto* page = variant->pageAt (i))
                {
                    out << "    page " << page->name << " " << page->layout << " tables " << page->tables.size();
                    controls (page->controls);
                    controls (page->parameterControls);
                    controls (page->mixerControls);
                    out << "\n";
                }
        }
    }
    out << "modifiers " << (int) layouts.getModifierAssignments().size();
    return out;
}

TEST (EmbeddedLayouts, TypesReadWhenFirstAskedForMakeTheModelReadAtOnce)
{
    platform::ScriptedAlertService alerts;
    TQ5EffectLayoutManager eager, kept, threaded;
    for (auto* m : { &eager, &kept, &threaded })
        m->registerNameTables();

    for (const auto* name : layoutDocumentNames)
    {
        int size = 0;
        const char* data = nullptr;
        // The resource list holds generated identifiers, so a document is found by its original
        // file name, and the same index then gives the identifier to fetch it with.
        for (int i = 0; i < LayoutData::namedResourceListSize; ++i)
            if (juce::String (name) == LayoutData::originalFilenames[i])
                data = LayoutData::getNamedResource (LayoutData::namedResourceList[i], size);
        ASSERT_NE (data, nullptr) << name;
        auto root = readCheckedConfigXmlData (data, (size_t) size, name);
        ASSERT_NE (root, nullptr) << name;
        eager.loadLayouts (root.get());
    }
    EXPECT_EQ (loadEmbeddedLayoutDocuments (kept), 3);
    {
        // The reading is destroyed at the end of this scope, before the comparison, so the manager
        // has to manage without it by then.
        EmbeddedLayoutReading reading;
        EXPECT_EQ (reading.loadInto (threaded), 3);
        // The documents are handed over once. A second call reports 0, and anything it added would
        // show in the comparison.
        EXPECT_EQ (reading.loadInto (threaded), 0);
    }
    EXPECT_TRUE (alerts.shown().empty());

    // One type asked for first, as the editor does when a block is shown;
    // the others are read by the full walk.
    const auto amp = kept.findEffectLayout (EFFECT_TYPE_AMP);
    ASSERT_NE (amp, nullptr);
    EXPECT_FALSE (amp->variants.isEmpty());

    const auto expected = describe (eager);
    // Guards against a match between texts that are equal only because hardly anything was loaded.
    EXPECT_GT (expected.length(), 10000);
    EXPECT_EQ (describe (kept), expected);
    EXPECT_EQ (describe (threaded), expected);
}
} // namespace
