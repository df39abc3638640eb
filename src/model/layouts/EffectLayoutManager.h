#pragma once

#include "model/layouts/EffectEditorControls.h"
#include "model/layouts/NameIdTable.h"
#include "model/layouts/PageLayout.h"

#include <map>
#include <memory>
#include <vector>

/*  The layout model of the effect editor and of the modifier and sequencer
    dialogs, and the reader that builds it from the layout documents.

    The tree for one effect type: a layout set (EffectEditorControls) holds
    variants; a variant holds pages; a page holds control entries, tables,
    images and frames. Names in the documents resolve through three tables
    of this manager (effect types, blocks, page layouts, filled by the
    application before the first document) and, for parameter names, through
    parameterIdOfName in the scope of an effect type. Page geometry comes
    from the skin and is added with addPageLayout.

    The unit's subclass (TQ5EffectLayoutManager) supplies the three
    model-specific operations. One instance, owned by the application's
    singleton container; built at start-up and then only read, on the
    message thread. A document given with keepLayouts is read once, and the
    variants and pages of each effect type are read from it when the type's
    set is first asked for. Lookups hand out plain pointers into the tree,
    valid for the life of the manager.
*/
class EffectLayoutManager
{
public:
    struct ModifierAssignmentEntry
    {
        juce::int32 effectTypeIndex;
        juce::int16 parameterId;
        juce::int16 flag; // always 1
    };

    virtual ~EffectLayoutManager();

    //==============================================================================
    // The unit's operations.
    virtual int typeIndexOfBlock (juce::uint16 blockId) const = 0;

    /** The parameter id of a name within an effect type: -1 for an unknown
        name; ParameterNameTables::noNameTable (666) for a type without a
        name table. The reader treats both as unresolved. */
    virtual int parameterIdOfName (juce::uint32 effectTypeIndex, const juce::String& name) const = 0;

    /** A new control entry from its element, or nullptr when the entry is
        not kept (unknown type, or a type that needs a parameter whose name
        does not resolve). */
    virtual std::unique_ptr<EditorControl> readEditorControl (int effectTypeIndex, const juce::XmlElement* element) const = 0;

    //==============================================================================
    // Name tables, filled by the application before the first document.
    NameIdTable& getEffectTypeNames() noexcept { return effectTypeNames; }
    NameIdTable& getBlockNames() noexcept { return blockNames; }
    NameIdTable& getPageLayoutNames() noexcept { return pageLayoutNames; }
    const NameIdTable& getEffectTypeNames() const noexcept { return effectTypeNames; }
    const NameIdTable& getBlockNames() const noexcept { return blockNames; }
    const NameIdTable& getPageLayoutNames() const noexcept { return pageLayoutNames; }

    //==============================================================================
    // Lookups.

    /** The set of that type; else, by the type's name, the first set of that
        name (several type indices share a name: 42-45 Input, 46-49 Output). */
    EffectEditorControls* findEffectLayout (juce::int32 effectTypeIndex) const;

    /** Takes ownership; refuses (deletes, returns false) a set whose type is already held. */
    bool addEffectLayout (EffectEditorControls* set);

    PageLayout* findPageLayout (juce::int32 pageLayoutId) const;

    /** Takes ownership unless a layout of that id is held; on refusal the
        layout is left to the caller (who destroys it) and false returned. */
    bool addPageLayout (PageLayout* layout);

    EffectVariant* findVariantForBlock (juce::uint16 blockId, juce::int32 value, juce::uint32 major, juce::uint32 minor) const;
    EffectVariant* findVariantByValue (juce::uint16 blockId, juce::int32 value) const;

    /** findVariant (name) of the block's set; when it finds nothing, the set's first variant. */
    EffectVariant* findVariantByName (juce::uint16 blockId, const juce::String& name) const;

    bool hasModifierAssignment (juce::int32 effectTypeIndex, juce::int16 parameterId) const;
    void addModifierAssignment (juce::int32 effectTypeIndex, juce::int16 parameterId);

    /** Every set, each read in full. */
    const juce::OwnedArray<EffectEditorControls>& getLayoutSets() const;
    const juce::OwnedArray<PageLayout>& getPageLayouts() const noexcept { return pageLayouts; }
    const std::vector<ModifierAssignmentEntry>& getModifierAssignments() const noexcept { return modifierAssignments; }

    //==============================================================================
    // The reader. Each step takes a possibly absent element (nothing happens,
    // nothing is returned).

    /** Reads one accepted document (its CONFIG root) into the model. Always
        false; callers ignore the result. */
    bool loadLayouts (const juce::XmlElement* root);

    /** As loadLayouts, but the variants and pages of each effect type are
        read from the document, which the manager keeps until then, when the
        type's set is first asked for (findEffectLayout, getLayoutSets and
        the lookups through them). The model they make is the same. */
    void keepLayouts (std::unique_ptr<juce::XmlElement> root);

    void readEffectVariants (EffectEditorControls& set, const juce::XmlElement* element);
    std::unique_ptr<EffectVariant> readEffectVariant (int effectTypeIndex, const juce::XmlElement* element);
    std::unique_ptr<EffectPage> readPage (int effectTypeIndex, const juce::XmlElement* element, int ordinal);
    void readEditorControls (int effectTypeIndex, int rowIndex, const juce::XmlElement* element,
                             juce::OwnedArray<EditorControl>& list);
    std::unique_ptr<ControlTable> readControlTable (int effectTypeIndex, const juce::XmlElement* element);
    void readImages (int effectTypeIndex, const juce::XmlElement* pageElement, juce::OwnedArray<EditorImage>& list);
    void readFields (int effectTypeIndex, const juce::XmlElement* pageElement, juce::OwnedArray<EditorField>& list);
    static void readModifierAssignments (EffectLayoutManager& manager, const juce::XmlElement* element);

protected:
    /** parameterIdOfName, with both "unknown name" and "type without a name
        table" folded into -1, so that no control ever binds to the 666
        marker as if it were a parameter id. */
    int resolveParameterName (int effectTypeIndex, const juce::String& name) const;

    /** The block id of a block name, -1 when unknown or empty. */
    int resolveBlockName (const juce::String& name) const;

private:
    /** The sets of a document and their modifier assignments; the elements
        of each set wait to be read (read at once unless deferred). */
    void registerLayouts (const juce::XmlElement& root);
    /** Reads the waiting elements of a set, in document order. */
    void readWaiting (EffectEditorControls& set) const;
    void readAllWaiting() const;

    NameIdTable effectTypeNames;
    NameIdTable blockNames;
    NameIdTable pageLayoutNames;
    juce::OwnedArray<PageLayout> pageLayouts;
    juce::OwnedArray<EffectEditorControls> layoutSets;
    std::vector<ModifierAssignmentEntry> modifierAssignments;
    std::vector<std::unique_ptr<juce::XmlElement>> keptDocuments;
    mutable std::map<const EffectEditorControls*, std::vector<const juce::XmlElement*>> waitingElements;
};
