/*
 * Offers the cabinets and NAM models of a preset for export, one row per channel and slot of a
 * block, and writes the preset with the ticked ones to a bundle file. fillFromPreset is the entry:
 * it picks the skin section, rebuilds the widgets when that section differs from the current one,
 * copies the caller's map into exportMap and fills each row from it. Ticking a row changes just
 * its box and the summary text, not exportMap. exportBundle later reads the boxes and removes the
 * unticked entries from a second copy, which is what gets written.
 */
#include "files/dialogs/PresetCabBundleExport.h"

#include "files/dialogs/DialogSkin.h"
#include "skin/SkinAttributes.h"

#include "device/state/manager/TrevDeviceManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/FileChooserService.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/SkinManager.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
const char* const bundleExtension = ".vyxBundle";

// A missing element gives an empty rectangle, so callers may pass the result of a failed lookup
// straight in.
juce::Rectangle<int> boundsOf (const juce::XmlElement* element)
{
    return element != nullptr ? juce::Rectangle<int>::fromString (element->getStringAttribute ("bounds")) : juce::Rectangle<int>();
}

std::unique_ptr<VYXLabelComponent> makeLabel (SkinManager* skin, const juce::XmlElement& element)
{
    LabelProperties p;
    VYXLabelComponent::readSkinSettings (skin, &element, p);
    return VYXLabelComponent::createFromSettings (p);
}

juce::Colour colourAttribute (const juce::XmlElement& e, const char* name, juce::uint32 fallback)
{
    return dialogskin::colourAttribute (e, name, juce::Colour (fallback));
}

// Text that the name table does not resolve to a positive id is read as a number, so a skin may
// give "36" instead of a name. Text that is neither ends up as 0.
int blockIdOfName (const juce::String& name)
{
    const int id = lookupIdOfText (blockIdNames, name);
    return id > 0 ? id : name.getIntValue();
}

// Only 1 is singular: 0 gives "0 IRs", 1 gives "1 IR".
juce::String plural (int n) { return n == 1 ? juce::String() : juce::String ("s"); }
} // namespace

// Makes no widgets; they come from the skin on the fill that needs them. The dialog stays hidden
// until then.
PresetCabBundleExport::PresetCabBundleExport (const Services& s) : services (s)
{
    setComponentID ("PresetCabBundleExport");
    setBounds (0, 0, designWidth, designHeight);
    setUnscaledBounds (0, 0, designWidth, designHeight);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    setVisible (false);
}

PresetCabBundleExport::~PresetCabBundleExport()
{
    clearWidgets();
}

// The NAM layout needs both a unit that supports the models and a skin that has the section; a
// skin without it falls back to the plain layout.
juce::String PresetCabBundleExport::chooseSectionName() const
{
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    if (root != nullptr && services.deviceManager != nullptr && services.deviceManager->supportsNamModels()
        && root->getChildByName ("PresetCabBundleExportNAM") != nullptr)
        return "PresetCabBundleExportNAM";
    return "PresetCabBundleExport";
}

void PresetCabBundleExport::clearWidgets()
{
    // Detaches the children without deleting them; the owning pointers cleared below do that. Row
    // pointers handed out by findRow and label pointers from getLabel are dangling after this.
    removeAllChildren();
    groups.clear();
    labels.clear();
    btnClose.reset();
    btnCancel.reset();
    btnExport.reset();
}

void PresetCabBundleExport::buildFromSkin (const juce::String& name)
{
    clearWidgets();
    // Recorded before the section is looked up, so a skin without the section leaves an empty
    // dialog and the same name does not trigger another build. The fill copes with that: it loops
    // over no groups and checks each label and button for null.
    sectionName = name;
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName (name) : nullptr;
    if (section == nullptr)
        return;

    const int w = section->getIntAttribute ("width", 980), h = section->getIntAttribute ("height", 490);
    // Both halves are whole-number divisions, so an odd width sits one pixel off centre: 981 puts
    // 490 pixels left of the middle and 491 right.
    panel = { designWidth / 2 - w / 2, designHeight / 2 - h / 2, w, h };
    titleBarHeight = section->getIntAttribute ("titleBarHeight", 28);
    titleColour = colourAttribute (*section, "dialogColor", 0xff444444);
    bodyColour = colourAttribute (*section, "viewportColor", 0xff2d2d2d);
    frameColour = colourAttribute (*section, "groupFrameColor", 0xff45474d);

    // Skin positions are relative to the panel, so each widget is moved by its corner. This has to
    // follow the panel and titleBarHeight assignments above, because readWidget uses both for the
    // title label.
    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
        readWidget (*skinWidgetMovedBy (*widget, panel.getPosition()));

    // One template serves every block of the section. Without it the groups still get their rows,
    // but those have no boxes or labels.
    auto* templ = section->getChildByName ("IR_BLOCK_CTRL");
    for (auto* block : section->getChildWithTagNameIterator ("Block"))
        readGroup (*block, templ);
}

// Takes an element already moved to dialog coordinates and sorts it by name. A name not handled
// specially becomes a label that getLabel can find; an element without a name is ignored.
void PresetCabBundleExport::readWidget (const juce::XmlElement& w)
{
    const auto name = w.getStringAttribute ("name");
    if (name == "btnClose")
    {
        DrawableButtonProperties p;
        VYXDrawableButton::readSkinSettings (services.skin, &w, p);
        btnClose = VYXDrawableButton::createFromSettings (p);
        btnClose->addListener (this);
        btnClose->setWantsKeyboardFocus (false);
        addAndMakeVisible (*btnClose);
    }
    else if (name == "btnCancel" || name == "btnExport")
    {
        PaintedButtonProperties p;
        VYXPaintedButton::readSkinSettings (services.skin, &w, p);
        // A reference to the member, so both buttons share the set-up below.
        auto& slot = name == "btnCancel" ? btnCancel : btnExport;
        slot = VYXPaintedButton::createFromSettings (p);
        if (slot != nullptr)
        {
            slot->addListener (this);
            slot->setWantsKeyboardFocus (true);
            addAndMakeVisible (*slot);
        }
    }
    else if (name == "fieldFooter")
    {
        // Not a component: paint draws it from the stored rectangle and colour.
        footer = boundsOf (&w);
        footerColour = colourAttribute (w, "color", 0xff25262a);
    }
    else if (name.isNotEmpty())
    {
        auto label = makeLabel (services.skin, w);
        // The title takes the full width of the title bar, whatever bounds the skin gives it.
        if (name == "labelTitle")
            label->setBounds (panel.withHeight (titleBarHeight));
        // Must come before the move below, which empties the local pointer; the component itself
        // stays at the same address.
        addAndMakeVisible (*label);
        labels.emplace_back (name, std::move (label));
    }
}

// Builds one group: its frame, caption and rows, all in dialog coordinates. Rows are created for
// every channel and slot here, with no preset data; fillRow supplies texts and ticks later.
void PresetCabBundleExport::readGroup (const juce::XmlElement& block, const juce::XmlElement* templ)
{
    auto group = std::make_unique<Group>();
    group->blockId = blockIdOfName (block.getStringAttribute ("effectId"));
    group->nam = effectTypeOfBlock (group->blockId) == namPlayerType;
    group->channels = juce::jmax (0, block.getIntAttribute ("channelCount", 1));
    // A NAM block has one model per channel, so its slotCount is ignored. Other blocks get at
    // least one slot, while a channelCount of 0 gives a group without rows.
    group->slots = group->nam ? 1 : juce::jmax (1, block.getIntAttribute ("slotCount", 1));
    group->frame = boundsOf (&block).translated (panel.getX(), panel.getY());

    // Finds the template's first widget of that name, or null. Each part of a row is optional,
    // hence the null checks below.
    auto child = [templ] (const char* n) -> const juce::XmlElement*
    {
        if (templ == nullptr)
            return nullptr;
        for (auto* e : templ->getChildWithTagNameIterator ("Widget"))
            if (e->getStringAttribute ("name") == n)
                return e;
        return nullptr;
    };
    const auto origin = group->frame.getPosition();
    if (auto* frame = child ("groupCtrl"))
    {
        auto caption = skinWidgetMovedBy (*frame, origin);
        caption->setAttribute ("text", block.getStringAttribute ("text"));
        group->caption = makeLabel (services.skin, *caption);
        addAndMakeVisible (*group->caption);
    }

    auto* checkbox = child ("checkbox");
    auto* channelLabel = child ("labelChannel");
    auto* slotLabel = child ("labelSlot");
    auto* lockedLabel = child ("labelLocked");
    auto* lockIcon = child ("iconLock");
    // Tells fillRow that the letters stand in labels of their own and need not be repeated in the
    // row text.
    group->labelled = channelLabel != nullptr;
    // Without a rowHeight attribute, rows follow the box: a box 20 pixels high gives a step of 22.
    const int rowHeight = block.getIntAttribute ("rowHeight", boundsOf (checkbox).getHeight() + 2);
    const int spacing = block.getIntAttribute ("channelSpacing", 0);

    // Counts rows across channels and does not restart at each one, so the channel spacing is
    // added on top. With two slots, a row height of 22 and a spacing of 6, the second slot of
    // channel B has k = 3 and lies 3 * 22 + 6 = 72 pixels below the frame's top.
    int k = 0;
    for (int c = 0; c < group->channels; ++c)
        for (int s = 0; s < group->slots; ++s, ++k)
        {
            auto row = std::make_unique<Row>();
            row->channel = c;
            row->slot = s;
            const juce::Point<int> at (origin.x, origin.y + k * rowHeight + c * spacing);
            if (checkbox != nullptr)
            {
                CheckBoxProperties p;
                VYXCheckBox::readSkinSettings (services.skin, skinWidgetMovedBy (*checkbox, at).get(), p);
                p.squareTickBox = true;
                row->box = VYXCheckBox::createFromSettings (p);
                row->box->addListener (this);
                addAndMakeVisible (*row->box);
            }
            // The letter appears once per channel, beside its first slot.
            if (channelLabel != nullptr && s == 0)
            {
                auto e = skinWidgetMovedBy (*channelLabel, at);
                e->setAttribute ("text", juce::String::charToString ((juce::juce_wchar) ('A' + c)));
                row->channelLabel = makeLabel (services.skin, *e);
                addAndMakeVisible (*row->channelLabel);
            }
            if (channelLabel != nullptr && slotLabel != nullptr && ! group->nam)
            {
                auto e = skinWidgetMovedBy (*slotLabel, at);
                e->setAttribute ("text", juce::String (s + 1));
                row->slotLabel = makeLabel (services.skin, *e);
                addAndMakeVisible (*row->slotLabel);
            }
            if (lockedLabel != nullptr)
            {
                row->lockedLabel = makeLabel (services.skin, *skinWidgetMovedBy (*lockedLabel, at));
                // Added hidden; showLocked decides whether this label or the box is seen.
                addChildComponent (*row->lockedLabel);
                if (lockIcon != nullptr)
                {
                    row->lockIcon = makeLabel (services.skin, *skinWidgetMovedBy (*lockIcon, at));
                    addChildComponent (*row->lockIcon);
                }
            }
            group->rows.push_back (std::move (row));
        }
    groups.push_back (std::move (group));
}

// Returns null when no such row exists. The row stays owned by its group, so the pointer is good
// only until the widgets are rebuilt.
PresetCabBundleExport::Row* PresetCabBundleExport::findRow (int blockId, int channel, int slot) const
{
    for (auto& g : groups)
        if (g->blockId == blockId)
            for (auto& r : g->rows)
                if (r->channel == channel && r->slot == slot)
                    return r.get();
    return nullptr;
}

VYXLabelComponent* PresetCabBundleExport::getLabel (const juce::String& name) const
{
    for (auto& [n, l] : labels)
        if (n == name)
            return l.get();
    return nullptr;
}

// Takes the placed blocks from the device manager's grid, skipping entries with block 0. Without a
// device manager the list is empty, and every row then shows as unused.
void PresetCabBundleExport::fillFromPreset (const PresetBundleMap* map)
{
    std::vector<int> placed;
    if (services.deviceManager != nullptr)
    {
        std::vector<std::pair<juce::uint16, juce::uint16>> grid;
        services.deviceManager->getGridBlocks (grid);
        for (auto& [block, mask] : grid)
            if (block != 0)
                placed.push_back (block);
    }
    fillFromPreset (map, placed);
}

void PresetCabBundleExport::showLocked (Row& row, bool locked, const juce::String& text)
{
    // A row counts as locked only if the skin gave it a label to say so. Otherwise the box stays
    // visible and carries the text itself, disabled by fillRow.
    row.locked = locked && row.lockedLabel != nullptr;
    if (row.box != nullptr)
        row.box->setVisible (! row.locked);
    if (row.lockedLabel != nullptr)
    {
        row.lockedLabel->setText (text, juce::dontSendNotification);
        row.lockedLabel->setVisible (row.locked);
    }
    if (row.lockIcon != nullptr)
        row.lockIcon->setVisible (row.locked);
}

// Sets a row's text, tick and lock from exportMap, replacing whatever the previous preset or the
// user left there. A row whose block is not placed, or which has no entry, ends up unticked and
// disabled.
void PresetCabBundleExport::fillRow (Group& group, Row& row, bool placed)
{
    juce::String text;
    if (! group.labelled)
    {
        const auto letter = juce::String::charToString ((juce::juce_wchar) ('A' + row.channel));
        // Channel 1, slot 0 gives "B1: ", or "B: " for a NAM row.
        text = group.nam ? letter + ": " : juce::String::formatted ("%s%d: ", letter.toRawUTF8(), row.slot + 1);
    }

    bool ticked = false, enabled = false, locked = false;
    if (placed && group.nam)
    {
        if (auto* nam = exportMap.findNam (group.blockId, row.channel))
        {
            // Stored slots count from 0 and are shown from 1 with three digits: slot 4 reads "005:
            // ".
            text << juce::String::formatted ("%0.3d: ", nam->slot + 1) << nam->name;
            ticked = enabled = nam->data.getSize() > 0;
        }
    }
    else if (placed)
    {
        if (auto* cab = exportMap.findCab (group.blockId, row.channel, row.slot))
        {
            juce::String slotName;
            if (cab->bank == -1)
                slotName = "Velkor";
            else
                formatCabinetSlotName (cab->bank, cab->number, slotName);
            text << slotName << ": " << cab->name;
            // An entry without data cannot be exported, so it is locked. One with data but muted
            // starts unticked yet stays enabled, so the user can still include it.
            enabled = cab->data.getSize() > 0;
            ticked = enabled && cab->mute != 1;
            locked = ! enabled;
        }
    }

    showLocked (row, locked, text);
    if (row.box != nullptr)
    {
        row.box->setButtonText (text);
        // Silent, so that filling does not run updateSummary once per row; fillFromPreset does it
        // once after all rows are set.
        row.box->setToggleState (ticked, juce::dontSendNotification);
        row.box->setEnabled (enabled);
    }
}

// Rebuilds if needed, refills everything and shows the dialog. The map is copied, so the caller's
// may go away afterwards; a null map leaves exportMap empty and export disabled.
void PresetCabBundleExport::fillFromPreset (const PresetBundleMap* map, const std::vector<int>& placedBlocks)
{
    const auto name = chooseSectionName();
    if (name != sectionName)
        buildFromSkin (name);
    exportMap.clear();
    if (map != nullptr)
        exportMap.assign (*map);
    hasPresetData = exportMap.preset.data.getSize() > 0;

    for (auto& g : groups)
    {
        const bool placed = std::find (placedBlocks.begin(), placedBlocks.end(), g->blockId) != placedBlocks.end();
        for (auto& r : g->rows)
            fillRow (*g, *r, placed);
    }

    int base = 0;
    if (services.settings != nullptr)
        base = services.settings->commSettings.presetNumberOffset;
    if (auto* l = getLabel ("labelPresetName"))
        l->setText (juce::String::formatted ("%0.4d - ", exportMap.preset.location + base) + exportMap.preset.name,
                    juce::dontSendNotification);
    // A preset that could not be read leaves nothing to export: a bundle
    // without one is a file no import accepts.
    if (auto* l = getLabel ("labelWarning"))
    {
        l->setText (hasPresetData ? juce::String()
                                  : juce::String ("The preset could not be read from the TQ5, so there is nothing to export."),
                    juce::dontSendNotification);
        l->setVisible (! hasPresetData);
    }
    if (auto* l = getLabel ("iconWarning"))
        l->setVisible (! hasPresetData);
    if (btnExport != nullptr)
        btnExport->setEnabled (hasPresetData);

    // Needs the rows filled first, as the counts are read back from the boxes.
    updateSummary();
    // The cabinets the preset uses, as filled; the summary follows the ticks.
    if (auto* l = getLabel ("labelCabsInfo"))
        l->setText (juce::String::formatted ("(This preset uses %d Cabs, detailed below)", countTicked (false)),
                    juce::dontSendNotification);

    setVisible (true);
    toFront (true);
    setWantsKeyboardFocus (true);
    // JUCE expects a component to be on screen before it takes the focus, and Escape reaches
    // keyPressed only through the focus.
    if (isShowing())
        grabKeyboardFocus();
}

// Counts from the boxes themselves, so there is no separate tally to keep in step. isVisible tests
// the box's own flag and not its parents', which lets fillFromPreset count before the dialog is
// shown.
int PresetCabBundleExport::countTicked (bool namGroups) const
{
    int n = 0;
    for (auto& g : groups)
        if (g->nam == namGroups)
            for (auto& r : g->rows)
                if (r->box != nullptr && r->box->isVisible() && r->box->isEnabled() && r->box->getToggleState())
                    ++n;
    return n;
}

juce::String PresetCabBundleExport::summaryText() const
{
    const int irs = countTicked (false), nams = countTicked (true);
    return juce::String::formatted ("To Export: Preset with %d IR%s, %d NAM model%s", irs, plural (irs).toRawUTF8(), nams,
                                    plural (nams).toRawUTF8());
}

void PresetCabBundleExport::updateSummary()
{
    if (auto* l = getLabel ("labelExportInfo"))
        l->setText (summaryText(), juce::dontSendNotification);
}

// Returns true only once the file is written, and then hides the dialog. With no preset data, a
// cancelled chooser, no usable target or a failed write it returns false and leaves the dialog as
// it was.
bool PresetCabBundleExport::exportBundle()
{
    if (! hasPresetData)
        return false;

    juce::File folder;
    // The remembered folder may be empty, relative or gone; in those cases the user's documents
    // folder is offered.
    if (services.settings != nullptr && services.settings->mruDirectory.isNotEmpty()
        && juce::File::isAbsolutePath (services.settings->mruDirectory))
        folder = juce::File (services.settings->mruDirectory);
    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = "Export Preset";
    request.initial = folder.getChildFile (juce::File::createLegalFileName (exportMap.preset.name.trim()));
    request.patterns = "*.vyxBundle";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return false;
    const auto file = platform::saveTargetWithExtension (chosen.getFirst(), bundleExtension);
    if (file == juce::File())
        return false;

    // Removing from a copy keeps exportMap whole, so after a failed write the user can change the
    // ticks and export again.
    PresetBundleMap out;
    out.assign (exportMap);
    for (auto& g : groups)
        for (auto& r : g->rows)
        {
            // A row with a hidden box or none counts as unticked and its entry is removed. Entries
            // that have no row in the dialog are not touched by this loop and stay in the bundle.
            if (r->box != nullptr && r->box->isVisible() && r->box->getToggleState())
                continue;
            if (g->nam)
                out.removeNam (g->blockId, r->channel);
            else
                out.removeCab (g->blockId, r->channel, r->slot);
        }
    // Follows the removals, so that it works on just the entries that will be written.
    out.markSharedData();

    juce::String error;
    if (! out.writeBundleZip (file, error))
    {
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, "TQ5-Edit", error);
        return false;
    }
    // Remembered only after a successful write, so a failed target does not change where the next
    // chooser opens.
    if (services.settings != nullptr)
        services.settings->mruDirectory = file.getParentDirectory().getFullPathName();
    hideDialog();
    return true;
}

// Keeps the widgets and exportMap; the next fill replaces the data.
void PresetCabBundleExport::hideDialog()
{
    setVisible (false);
    setWantsKeyboardFocus (false);
}

bool PresetCabBundleExport::keyPressed (const juce::KeyPress& key)
{
    // Other keys are reported as unused, so JUCE offers them to the parent components.
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    hideDialog();
    return true;
}

void PresetCabBundleExport::buttonClicked (juce::Button* button)
{
    if (button == btnExport.get())
        exportBundle();
    else if (button == btnCancel.get() || button == btnClose.get())
        hideDialog();
    else
        updateSummary();
}

void PresetCabBundleExport::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x7f000000));
    if (titleBarHeight >= 1)
    {
        g.setColour (titleColour);
        // The title colour fills the whole panel and the body is laid over it, leaving the title
        // bar and a one-pixel border. A panel of 980 by 490 with a 28-pixel bar gets a body of 978
        // by 461.
        g.fillRect (panel);
        g.setColour (bodyColour);
        g.fillRect (panel.withTrimmedTop (titleBarHeight).reduced (1, 0).withTrimmedBottom (1));
    }
    else
    {
        g.setColour (bodyColour);
        g.fillRect (panel);
    }
    if (! footer.isEmpty())
    {
        g.setColour (footerColour);
        g.fillRect (footer);
    }
    g.setColour (frameColour);
    for (auto& group : groups)
    {
        auto frame = group->frame.toFloat();
        // Lowers the top line to the middle of the caption, which is a child and so is painted
        // over it. The half-pixel inset below puts the one-pixel line on whole pixels.
        if (group->caption != nullptr)
            frame.setTop ((float) group->caption->getBounds().getCentreY());
        g.drawRoundedRectangle (frame.reduced (0.5f), 4.0f, 1.0f);
    }
}

void PresetCabBundleExport::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    passScaleFactorToChildren (*this);
}
