/*
 * Builds the tree of sets, variants, pages and controls from the layout documents and answers
 * lookups in it. Registering a document finds or creates a set for each effect type it can resolve
 * and notes the elements in waitingElements; a lookup that reaches a set then has readWaiting
 * build its variants and pages. The noted elements are plain pointers into a document, so the
 * document must live until no set waits on it. Modifier assignments are read during registration
 * and do not wait. Names are resolved in both stages, so the name tables must be filled before the
 * first document and stay usable afterwards.
 */
#include "model/layouts/EffectLayoutManager.h"

#include "model/layouts/LayoutValueForms.h"
#include "model/vocabulary/ParameterNameTables.h"

using namespace layoutvalues;

namespace
{
/** Tag names in the layout documents match ignoring letter case. */
bool hasTag (const juce::XmlElement& e, const char* tag)
{
    return e.getTagName().equalsIgnoreCase (tag);
}

// Visits direct children only, in document order. A null parent visits nothing, so the result of
// firstChild can be passed in untested.
template <typename Fn>
void forEachChild (const juce::XmlElement* parent, const char* tag, Fn&& fn)
{
    if (parent == nullptr)
        return;
    for (auto* child : parent->getChildIterator())
        if (hasTag (*child, tag))
            fn (*child);
}

// Later siblings with the same tag are ignored, so a second EffectLayouts or Mixer element is not
// read.
const juce::XmlElement* firstChild (const juce::XmlElement* parent, const char* tag)
{
    if (parent != nullptr)
        for (auto* child : parent->getChildIterator())
            if (hasTag (*child, tag))
                return child;
    return nullptr;
}

juce::String attr (const juce::XmlElement& e, const char* name)
{
    return e.getStringAttribute (name);
}

// Each bound is set only when its attribute is present; a missing one leaves that side of the
// range as the target had it.
void readBounds (VersionControl& target, const juce::XmlElement& e)
{
    const auto lower = attr (e, "version_gtet");
    if (lower.isNotEmpty())
    {
        int major = 0, minor = 0;
        readPair (lower, major, minor);
        target.setLowerBound ((juce::uint32) major, (juce::uint32) minor);
    }
    const auto upper = attr (e, "version_lt");
    if (upper.isNotEmpty())
    {
        int major = 0, minor = 0;
        readPair (upper, major, minor);
        target.setUpperBound ((juce::uint32) major, (juce::uint32) minor);
    }
}

template <typename Values>
void addUniqueInt16 (Values& values, int v)
{
    // Narrowed before the comparison, so duplicates are judged on the stored value: 65537 becomes
    // 1 and is dropped if 1 is already held.
    const auto value = (juce::int16) v;
    if (std::find (values.begin(), values.end(), value) == values.end())
        values.push_back (value);
}
} // namespace

EffectLayoutManager::~EffectLayoutManager() = default;

//==============================================================================
EffectEditorControls* EffectLayoutManager::findEffectLayout (juce::int32 effectTypeIndex) const
{
    // Both search passes return through here, so a set is filled from its waiting elements before
    // a caller sees it.
    auto found = [this] (EffectEditorControls* set)
    {
        readWaiting (*set);
        return set;
    };

    // The exact type is tried over the whole list first, so a type with its own set never gets one
    // that merely shares its name.
    for (auto* set : layoutSets)
        if (set->effectTypeIndex == effectTypeIndex)
            return found (set);

    // With a single Input set held under type 42, a request for type 44 ends here and gets that
    // set.
    const auto typeName = effectTypeNames.nameOf (effectTypeIndex);
    if (typeName.isNotEmpty())
        for (auto* set : layoutSets)
            if (set->name == typeName)
                return found (set);
    return nullptr;
}

const juce::OwnedArray<EffectEditorControls>& EffectLayoutManager::getLayoutSets() const
{
    readAllWaiting();
    return layoutSets;
}

bool EffectLayoutManager::addEffectLayout (EffectEditorControls* set)
{
    std::unique_ptr<EffectEditorControls> owned (set);
    if (owned == nullptr)
        return false;
    // This check keeps effectTypeIndex unique among the sets, which the searches by type rely on.
    for (auto* held : layoutSets)
        if (held->effectTypeIndex == owned->effectTypeIndex)
            return false;
    layoutSets.add (owned.release());
    return true;
}

PageLayout* EffectLayoutManager::findPageLayout (juce::int32 pageLayoutId) const
{
    for (auto* layout : pageLayouts)
        if (layout->id == pageLayoutId)
            return layout;
    return nullptr;
}

bool EffectLayoutManager::addPageLayout (PageLayout* layout)
{
    // No owning pointer is made here, unlike in addEffectLayout, because a refused layout must
    // survive for the caller.
    if (layout == nullptr || findPageLayout (layout->id) != nullptr)
        return false;
    pageLayouts.add (layout);
    return true;
}

// Goes from block to effect type to set, so the first call for a type may also read its variants
// from the document.
EffectVariant* EffectLayoutManager::findVariantForBlock (juce::uint16 blockId, juce::int32 value, juce::uint32 major,
                                                         juce::uint32 minor) const
{
    if (auto* set = findEffectLayout (typeIndexOfBlock (blockId)))
        return set->findValidVariant (value, major, minor);
    return nullptr;
}

EffectVariant* EffectLayoutManager::findVariantByValue (juce::uint16 blockId, juce::int32 value) const
{
    if (auto* set = findEffectLayout (typeIndexOfBlock (blockId)))
        return set->findVariantByValue (value);
    return nullptr;
}

EffectVariant* EffectLayoutManager::findVariantByName (juce::uint16 blockId, const juce::String& name) const
{
    auto* set = findEffectLayout (typeIndexOfBlock (blockId));
    if (set == nullptr)
        return nullptr;
    if (auto* v = set->findVariant (name))
        return v;
    // This is nullptr when the set has no variants at all.
    return set->variants.getFirst();
}

bool EffectLayoutManager::hasModifierAssignment (juce::int32 effectTypeIndex, juce::int16 parameterId) const
{
    for (const auto& entry : modifierAssignments)
        if (entry.effectTypeIndex == effectTypeIndex && entry.parameterId == parameterId)
            return true;
    return false;
}

void EffectLayoutManager::addModifierAssignment (juce::int32 effectTypeIndex, juce::int16 parameterId)
{
    // Keeps each pair of type and parameter single, so an assignment repeated in a later document
    // adds nothing.
    if (! hasModifierAssignment (effectTypeIndex, parameterId))
        modifierAssignments.push_back ({ effectTypeIndex, parameterId, 1 });
}

//==============================================================================
int EffectLayoutManager::resolveParameterName (int effectTypeIndex, const juce::String& name) const
{
    // A negative type is stopped here because the cast below would turn it into a very large
    // index.
    if (name.isEmpty() || effectTypeIndex < 0)
        return -1;
    const auto id = parameterIdOfName ((juce::uint32) effectTypeIndex, name);
    return ParameterNameTables::isResolved (id) ? id : -1;
}

int EffectLayoutManager::resolveBlockName (const juce::String& name) const
{
    return name.isEmpty() ? -1 : blockNames.idOf (name);
}

//==============================================================================
bool EffectLayoutManager::loadLayouts (const juce::XmlElement* root)
{
    if (root == nullptr)
        return false;

    // Registration only notes the elements; the read that follows also completes sets still
    // waiting on documents given earlier to keepLayouts.
    registerLayouts (*root);
    // The caller keeps the document: nothing may wait on it past this call.
    readAllWaiting();
    return false;
}

void EffectLayoutManager::keepLayouts (std::unique_ptr<juce::XmlElement> root)
{
    if (root == nullptr)
        return;

    registerLayouts (*root);
    // Moving the owner does not move the element tree, so the pointers noted just before stay
    // valid. Nothing may read or free the document between these two steps.
    keptDocuments.push_back (std::move (root));
}

// Several EditorControls elements that lead to the same set, in one document or across documents,
// are queued on it and later add to the same variants and parameters.
void EffectLayoutManager::registerLayouts (const juce::XmlElement& root)
{
    forEachChild (firstChild (&root, "EffectLayouts"), "EditorControls", [this] (const juce::XmlElement& e)
    {
        const auto name = attr (e, "name");
        const auto type = effectTypeNames.idOf (name);
        // An element whose effect type name is unknown is skipped whole.
        if (type == -1)
            return;
        // Found as findEffectLayout finds it, without reading what waits.
        EffectEditorControls* set = nullptr;
        for (auto* held : layoutSets)
            if (held->effectTypeIndex == type)
                set = held;
        // The name fallback keeps the registered set and the looked-up set the same. Without it,
        // types that share a name could get separate sets, and a lookup would see only one of
        // them.
        const auto typeName = effectTypeNames.nameOf (type);
        if (set == nullptr && typeName.isNotEmpty())
            for (auto* held : layoutSets)
                if (set == nullptr && held->name == typeName)
                    set = held;
        if (set == nullptr)
        {
            auto fresh = std::make_unique<EffectEditorControls>();
            fresh->effectTypeIndex = type;
            fresh->name = name;
            // The plain pointer is taken before ownership passes to layoutSets. It is used further
            // down only if the set was accepted, since a refused set is deleted.
            set = fresh.get();
            if (! addEffectLayout (fresh.release()))
                return;
        }
        // The set's address is the map key. It stays the same when layoutSets grows, because that
        // array holds pointers to the sets.
        waitingElements[set].push_back (&e);
    });

    readModifierAssignments (*this, firstChild (&root, "ModifierAssignment"));
}

// Does nothing for a set with no waiting elements, so lookups can call it every time.
void EffectLayoutManager::readWaiting (EffectEditorControls& set) const
{
    const auto waiting = waitingElements.find (&set);
    if (waiting == waitingElements.end())
        return;

    // The list is moved out and its entry erased before reading starts, so each element is read
    // once and a repeated lookup finds nothing waiting.
    const auto elements = std::move (waiting->second);
    waitingElements.erase (waiting);
    // Reading a set fills only the set: the lookups stay const for their callers.
    auto& self = const_cast<EffectLayoutManager&> (*this);
    for (auto* element : elements)
        self.readEffectVariants (set, element);

    // The documents are released together, once no set waits. Freeing one earlier would leave
    // dangling element pointers for the sets not yet asked for.
    if (waitingElements.empty())
        self.keptDocuments.clear();
}

void EffectLayoutManager::readAllWaiting() const
{
    // In the order of the sets, which is the order they were first met in.
    for (auto* set : layoutSets)
        readWaiting (*set);
}

// The parameter name is resolved within the effect type named by the same element, so the type
// must be known first. Entries with either name unresolved are skipped.
void EffectLayoutManager::readModifierAssignments (EffectLayoutManager& manager, const juce::XmlElement* element)
{
    forEachChild (element, "EffectParameter", [&manager] (const juce::XmlElement& e)
    {
        const auto type = manager.effectTypeNames.idOf (attr (e, "id"));
        if (type == -1)
            return;
        const auto id = manager.resolveParameterName (type, attr (e, "name"));
        if (id == -1)
            return;
        manager.addModifierAssignment (type, (juce::int16) id);
    });
}

// Appends to the set rather than replacing its content, so it can run once for each element queued
// on the same set.
void EffectLayoutManager::readEffectVariants (EffectEditorControls& set, const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    forEachChild (element, "EffectVariants", [this, &set] (const juce::XmlElement& variants)
    {
        forEachChild (&variants, "EffectVariant", [this, &set] (const juce::XmlElement& v)
        {
            // addVariant takes the released pointer and deletes a variant whose name is already
            // held, so the first of that name in document order wins.
            set.addVariant (readEffectVariant (set.effectTypeIndex, &v).release());
        });
    });

    for (auto& token : splitList (attr (*element, "parameters"), ",; "))
    {
        const auto id = resolveParameterName (set.effectTypeIndex, token);
        // Names that do not resolve are left out; the rest keep their written order.
        if (id != -1)
            set.parameters.push_back ((juce::int16) id);
    }
}

std::unique_ptr<EffectVariant> EffectLayoutManager::readEffectVariant (int effectTypeIndex, const juce::XmlElement* element)
{
    if (element == nullptr)
        return {};

    auto variant = std::make_unique<EffectVariant>();
    variant->name = attr (*element, "name");
    for (auto& token : splitList (attr (*element, "value"), ","))
        variant->addValue (readNumber (token));
    readBounds (*variant, *element);

    // Controls written directly under the variant all get row 0 unless they name a row themselves.
    readEditorControls (effectTypeIndex, 0, element, variant->controls);

    forEachChild (element, "Page", [&] (const juce::XmlElement& p)
    {
        // The count is taken before the page is added, so it serves as the zero-based ordinal:
        // with two pages held, the next one is given 2.
        variant->addPage (readPage (effectTypeIndex, &p, variant->pageCount()).release());
    });
    return variant;
}

std::unique_ptr<EffectPage> EffectLayoutManager::readPage (int effectTypeIndex, const juce::XmlElement* element, int ordinal)
{
    if (element == nullptr)
        return {};

    auto page = std::make_unique<EffectPage>();
    auto& e = *element;
    page->name = attr (e, "name");
    const auto pageNum = attr (e, "pageNum");
    page->pageNumber = pageNum.isNotEmpty() ? readNumber (pageNum) : ordinal;
    page->typeContains = attr (e, "typeContains");

    // The scope for names starts as the variant's effect type and changes to that of the block in
    // effectName. This must happen before any parameter name on the page is resolved, since
    // controls, tables, images and fields all use it.
    auto type = effectTypeIndex;
    const auto block = resolveBlockName (attr (e, "effectName"));
    if (block != -1)
    {
        page->block = (juce::uint16) block;
        type = typeIndexOfBlock ((juce::uint16) block);
    }

    const auto controlling = resolveParameterName (type, attr (e, "parameterName"));
    if (controlling != -1)
        page->controllingParameterId = (juce::int16) controlling;

    for (auto& token : splitList (attr (e, "value"), ", "))
        page->addValue ((juce::int16) readNumber (token));

    // An empty attribute is refused by its own test, whatever id the table gives for empty text.
    // Returning here also leaves the graph index, firmware bounds and library flag at their
    // defaults.
    const auto layout = pageLayoutNames.idOf (attr (e, "layout"));
    if (layout == -1 || attr (e, "layout").isEmpty())
        return page; // an unknown geometry: the page stays, empty
    page->layout = layout;

    readImages (type, element, page->images);
    readFields (type, element, page->fields);
    readEditorControls (type, 0, element, page->controls);

    forEachChild (element, "Parameters", [&] (const juce::XmlElement& parameters)
    {
        // Row numbers restart at 0 for each Parameters element. A Row uses up its number even when
        // none of its controls are kept.
        int rowNumber = 0;
        forEachChild (&parameters, "Row", [&] (const juce::XmlElement& row)
        { readEditorControls (type, rowNumber++, &row, page->parameterControls); });
        // Tables are taken after all rows of the element, wherever they stand among them.
        forEachChild (&parameters, "Table", [&] (const juce::XmlElement& table)
        { page->tables.add (readControlTable (type, &table).release()); });
    });

    // Mixer rows go to a list of their own, while Mixer tables join the Parameters tables in one
    // list, after them.
    if (auto* mixer = firstChild (element, "Mixer"))
    {
        int rowNumber = 0;
        forEachChild (mixer, "Row", [&] (const juce::XmlElement& row)
        { readEditorControls (type, rowNumber++, &row, page->mixerControls); });
        forEachChild (mixer, "Table", [&] (const juce::XmlElement& table)
        { page->tables.add (readControlTable (type, &table).release()); });
    }

    page->graphIndex = (juce::int8) readNumber (attr (e, "graphIndex"));
    readBounds (*page, e);
    // Only a written attribute replaces the default, so a page that says nothing keeps
    // showBlockLibrary true.
    const auto showLibrary = attr (e, "show_block_library");
    if (showLibrary.isNotEmpty())
        page->showBlockLibrary = readBoolean (showLibrary);
    return page;
}

// Appends the kept controls of one row to the list. The column count and the carried offset are
// local, so neither passes from one row to the next.
void EffectLayoutManager::readEditorControls (int effectTypeIndex, int rowIndex, const juce::XmlElement* element,
                                              juce::OwnedArray<EditorControl>& list)
{
    int column = 0;
    int carriedOffsetX = 0;
    forEachChild (element, "EditorControl", [&] (const juce::XmlElement& child)
    {
        auto control = readEditorControl (effectTypeIndex, &child);
        // Leaving before the column is assigned means a dropped entry leaves no gap.
        if (control == nullptr)
            return;
        if (control->row == -1)
            control->row = rowIndex;
        // A written column does not advance the counter: entries with no column, column 5 and no
        // column end up in columns 0, 5 and 1.
        if (control->column == -1)
            control->column = column++;
        // An x offset carries to the following entries of the row until an
        // entry sets its own; an offset of 0 ends the carry.
        if (control->hasOffsetX)
        {
            // Written offsets of 12, none, 0 and none come out as 12, 12, 0 and none.
            carriedOffsetX = control->offsetX;
        }
        else if (carriedOffsetX != 0)
        {
            control->hasOffsetX = true;
            control->offsetX = carriedOffsetX;
        }
        list.add (control.release());
    });
}

// Turns a table's spacing and origin into exact positions for its controls, so the finished
// controls no longer depend on the table for their placement.
std::unique_ptr<ControlTable> EffectLayoutManager::readControlTable (int effectTypeIndex, const juce::XmlElement* element)
{
    if (element == nullptr)
        return {};

    auto table = std::make_unique<ControlTable>();
    const auto& e = *element;
    const auto spacing = readCoordinate (attr (e, "vSpacing"));
    int originX = 0, originY = 0;
    readCoordinatePair (attr (e, "position"), originX, originY);

    // As on a page, a resolved effectName changes the scope for the controlling parameter and for
    // the controls; otherwise the page's scope holds.
    auto type = effectTypeIndex;
    const auto block = resolveBlockName (attr (e, "effectName"));
    if (block != -1)
    {
        table->block = (juce::uint16) block;
        type = typeIndexOfBlock ((juce::uint16) block);
    }
    const auto controlling = resolveParameterName (type, attr (e, "parameterName"));
    if (controlling != -1)
        table->controllingParameterId = (juce::int16) controlling;
    for (auto& token : splitList (attr (e, "value"), ", "))
        addUniqueInt16 (table->values, readNumber (token));

    int row = 0;
    forEachChild (element, "EditorControl", [&] (const juce::XmlElement& child)
    {
        auto control = readEditorControl (type, &child);
        if (control == nullptr)
            return;
        // A control with its own exact position is kept as read: the table origin is not added and
        // no row is used up.
        if (! control->hasExactPosition)
        {
            // Only controls without a written row take the next number, so written rows do not
            // shift the automatic ones.
            if (control->row == -1)
                control->row = row++;
            control->column = 0;
            control->hasExactPosition = true;
            // The row comes from the document too: the sum is taken wide.
            control->exactX = boundedCoordinate ((juce::int64) originX + (control->hasOffsetX ? control->offsetX : 0));
            // With an origin of 100, a spacing of 30, row 2 and an offset of -5, the sum handed to
            // boundedCoordinate is 155.
            control->exactY = boundedCoordinate ((juce::int64) originY + (juce::int64) spacing * control->row
                                                 + (control->hasOffsetY ? control->offsetY : 0));
        }
        table->controls.add (control.release());
    });
    return table;
}

namespace
{
// A template because images and fields have the same controlling members but no common base that
// declares them.
template <typename Target>
void readControllingParameter (int id, const juce::XmlElement& e, Target& target)
{
    // With no name or an unresolved one, the target stays without a controlling parameter and its
    // value attributes are not read.
    if (id == -1)
        return;
    target.hasControllingParameter = true;
    target.controllingParameterId = (juce::int16) id;
    for (auto& token : splitList (e.getStringAttribute ("controllingParamValue"), ","))
        target.controllingValues.push_back ((juce::int16) readNumber (token));
    target.controllingStringValues = splitStringValues (e.getStringAttribute ("controllingParamStrValue"));
}
} // namespace

void EffectLayoutManager::readImages (int effectTypeIndex, const juce::XmlElement* pageElement,
                                      juce::OwnedArray<EditorImage>& list)
{
    forEachChild (pageElement, "Image", [&] (const juce::XmlElement& e)
    {
        // The list owns the image from here on, and the pointer is used only to fill it. Every
        // Image element yields an entry, even when its attributes are missing.
        auto* image = list.add (new EditorImage());
        image->image = attr (e, "image");
        readPlacement (attr (e, "placement"), image->x, image->y, image->width, image->height);
        readControllingParameter (resolveParameterName (effectTypeIndex, attr (e, "controllingParamName")), e, *image);
    });
}

void EffectLayoutManager::readFields (int effectTypeIndex, const juce::XmlElement* pageElement,
                                      juce::OwnedArray<EditorField>& list)
{
    forEachChild (pageElement, "Field", [&] (const juce::XmlElement& e)
    {
        auto* field = list.add (new EditorField());
        readPlacement (attr (e, "placement"), field->x, field->y, field->width, field->height);
        field->strokeColour = readHexColour (attr (e, "strokeColor"));
        // A missing or non-numeric text gives 0 for the width, and likewise for the radius.
        field->strokeWidth = (float) attr (e, "strokeWidth").getFloatValue();
        field->radius = (float) attr (e, "radius").getFloatValue();
        readControllingParameter (resolveParameterName (effectTypeIndex, attr (e, "controllingParamName")), e, *field);
    });
}
