#pragma once

#include "model/layouts/EffectLayoutManager.h"
#include "model/layouts/QvEditorControl.h"

/*  The unit's layout manager: block types from the model-17 vocabulary,
    parameter names from the unit's name tables, and control entries built
    as QvEditorControl.

    registerNameTables fills the three name tables with the effect-type key
    names, the block-id names and the page-layout names, the step the
    application runs after creating the manager and before the first layout
    document. Message thread, like its base.
*/
class TQ5EffectLayoutManager : public EffectLayoutManager
{
public:
    void registerNameTables();

    int typeIndexOfBlock (juce::uint16 blockId) const override;

    /** The raw name lookup: id, -1 for an unknown name or a type whose table
        is empty, 666 for a type without a table (see ParameterNameTables). */
    int parameterIdOfName (juce::uint32 effectTypeIndex, const juce::String& name) const override;

    std::unique_ptr<EditorControl> readEditorControl (int effectTypeIndex, const juce::XmlElement* element) const override;
};
