/*
 * Gives grid view tests a loaded skin, fakes that record calls, and helpers for pixels and mouse
 * events. The skin is loaded on the first call of embeddedSkin and then shared, while the fakes
 * are made anew by the tests that need them. A test hands the fakes to a component, drives it with
 * events from mouseAt, and compares the logged strings or the pixels from snapshot with what it
 * expects.
 */
#pragma once

#include "grid/view/GridViewSkin.h"
#include "grid/view/QvBlockComponent.h"
#include "platform/AlertService.h"
#include "skin/ApplicationResources.h"
#include "skin/ImageDepotSkin.h"
#include "skin/SkinArchive.h"
#include "skin/TQ5ImageDepot.h"
#include "skin/TQ5SkinManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace gridview
{
/** The embedded skin, the image depot filled from it and the grid's skin
    record: what the grid builds its tiles, jacks, cables and sliders from. */
struct EmbeddedGridSkin
{
    // The steps depend on each other: the skin is read from the archive, section is looked up in
    // the skin's XML, and the depot and the grid record are filled from both. If loading fails,
    // loaded is false and section is null.
    EmbeddedGridSkin()
    {
        // Only while loading: the shared skin outlives every test's own alerts.
        const platform::ScriptedAlertService quietAlerts;
        // The first flag makes the stream read the archive data in place without copying it; the
        // second makes the ZipFile own and delete the stream.
        archive = std::make_unique<juce::ZipFile> (new juce::MemoryInputStream (skinArchiveData(), skinArchiveSize(), false), true);
        loaded = loadApplicationResources (&skin, *archive, "__components.xml", 2.0);
        section = loaded ? skin.getSkinXml()->getChildByName ("GridUnitSkin") : nullptr;
        fillImageDepotFromSkin (depot, skin, section);
        grid.read (section, skin);
    }

    // Members are destroyed in reverse order, so the grid record and the depot go before the skin
    // they were filled from, and the archive goes last.
    std::unique_ptr<juce::ZipFile> archive;
    TQ5SkinManager skin;
    bool loaded = false;
    // Points into the XML held by skin and is not owned here, so it is good only as long as that
    // XML is. It is also null when the skin has no such child.
    const juce::XmlElement* section = nullptr;
    TQ5ImageDepot depot;
    GridViewSkin grid;
};

/** The skin, loaded once for a test binary (the archive is large). */
inline EmbeddedGridSkin& embeddedSkin()
{
    // Built on the first call and kept until the program exits. A change one test makes to it is
    // seen by the tests that run after it.
    static EmbeddedGridSkin shared;
    return shared;
}

// Answers true to each request, as if it had been queued, and keeps the arguments as text:
// queueSwapBlocks (1, 2, 5, 0) is logged as "swap 1 2 5 0".
struct FakeDevice : BlockTileDevice
{
    std::vector<juce::String> calls;
    bool queueSwapBlocks (int block, int first, int second, int arg) override
    {
        calls.push_back ("swap " + juce::String (block) + " " + juce::String (first) + " " + juce::String (second) + " "
                         + juce::String (arg));
        return true;
    }
    bool queueMoveBlock (int position, int direction, int steps) override
    {
        calls.push_back ("move " + juce::String (position) + " " + juce::String (direction) + " " + juce::String (steps));
        return true;
    }
};

/** Records what is asked of the grid and of the command target, in one log. */
struct Recorder : QvBlockComponent::Listener, BlockTileCommands, BlockFileLibrary
{
    // Calls from different interfaces land here in the order they came, so a test can check that
    // order too. Menus shown and paths loaded are kept apart and do not disturb a comparison of
    // the log.
    std::vector<juce::String> log;
    // This and the next fields are the answers the getters give; a test sets them beforehand.
    // setGrabbedBlockId also changes this one, so a later query sees the new id.
    BlockId grabbed = 0;
    bool jackSelected = false;
    bool hasLibraryMenu = false;
    int menuResult = 0;
    int menusShown = 0;

    // loadBlockFile hands out itemNumber on success, and getItemEffectType knows only that number:
    // item 7 gives 5, any other gives -1.
    int itemNumber = 7, itemEffectType = 5;
    bool loadFails = false;
    std::vector<juce::String> loadedPaths;

    BlockId getGrabbedBlockId() override { return grabbed; }
    void setGrabbedBlockId (BlockId id) override { grabbed = id; log.push_back ("grabbed " + juce::String (id)); }
    bool isJackSelected (int, int, bool) override { return jackSelected; }
    void selectBlockId (BlockId id, bool deferred) override
    {
        log.push_back ("select block " + juce::String (id) + (deferred ? " later" : " now"));
    }
    void selectCell (int row, int column, bool deferred) override
    {
        log.push_back ("select cell " + juce::String (row) + "," + juce::String (column) + (deferred ? " later" : " now"));
    }

    void invokeInsertBlock (int id) override { log.push_back ("insert block " + juce::String (id)); }
    void invokeLibraryInsert (int item) override { log.push_back ("library insert " + juce::String (item)); }
    juce::ApplicationCommandManager* getCommandManager() override { return nullptr; }
    bool buildLibraryMenu (juce::PopupMenu& out) override
    {
        // The item id packs two numbers: 2002 in the low 16 bits and 3 above them, which makes
        // 198610.
        if (hasLibraryMenu)
            out.addItem (2002 | (3 << 16), "Crunch Rhythm");
        return hasLibraryMenu;
    }
    void buildInsertBlockMenu (juce::PopupMenu& menu) override
    {
        juce::PopupMenu insert;
        // Packed the same way, with the block id in the upper part: 2000 | (58 << 16) is 3803088,
        // and shifting right by 16 gives 58 back.
        insert.addItem (2000 | (58 << 16), "Amp");
        menu.addSubMenu ("Insert Block", insert);
    }
    // Returns at once with the prepared choice and puts nothing on screen, so a test never waits
    // for a user. The default of 0 is what JUCE returns for a menu dismissed without a choice.
    int showMenu (const juce::PopupMenu&) override { ++menusShown; return menuResult; }

    int loadBlockFile (const juce::String& path, bool& failed, juce::String& message) override
    {
        // The path is recorded before the outcome is decided, so failed loads are listed as well.
        // Both out parameters are written on each call, and a failure returns 0.
        loadedPaths.push_back (path);
        failed = loadFails;
        message = loadFails ? "The file is not a block file." : "";
        return loadFails ? 0 : itemNumber;
    }
    int getItemEffectType (int item) const override { return item == itemNumber ? itemEffectType : -1; }
};

/** A block state as the unit reports it. */
inline BlockState blockState (int blockId, bool bypassed = false, int instance = 0, int channel = 0, int channels = 1,
                              int globalBlock = 0, const char* text = "", const char* shortText = "")
{
    // Fields are written at fixed byte offsets, so a change in the layout of the state has to be
    // followed here.
    BlockState s;
    s.writeInt32 (0, blockId);
    s.writeInt32 (8, instance);
    s.writeInt32 (16, channel);
    s.writeInt32 (20, bypassed ? 1 : 0);
    s.writeInt32 (24, channels);
    s.writeInt32 (72, globalBlock);
    // At most 15 characters are copied, to bytes 32 to 46; a longer text is cut. No terminator is
    // written here.
    for (int i = 0; text[i] != 0 && i < 15; ++i)
        s.bytes[(size_t) (32 + i)] = (juce::uint8) text[i];
    // At most 7 characters, to bytes 64 to 70, which keeps the text clear of the integer at 72.
    for (int i = 0; shortText[i] != 0 && i < 7; ++i)
        s.bytes[(size_t) (64 + i)] = (juce::uint8) shortText[i];
    return s;
}

/** The component's pixels as JUCE paints it, children included. */
inline juce::Image snapshot (juce::Component& component)
{
    // A component of zero size still gets a valid image of 1 by 1. The image starts cleared, so
    // pixels nobody paints stay transparent.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    // The flag tells JUCE to ignore the component's own alpha level, so any fading seen in the
    // pixels comes from what the component draws.
    component.paintEntireComponent (g, true);
    return image;
}

/** Pixels of the area whose colour is within the tolerance of the colour. */
inline int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    int n = 0;
    // Clipping keeps the loops inside the image; an area wholly outside it becomes empty and
    // counts 0.
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // Pixels with alpha of 200 or less are skipped whatever their colour. Each channel is
            // compared by itself with the limit included: at tolerance 24, a red of 100 matches 76
            // to 124.
            if (p.getAlpha() > 200 && std::abs (p.getRed() - colour.getRed()) <= tolerance
                && std::abs (p.getGreen() - colour.getGreen()) <= tolerance
                && std::abs (p.getBlue() - colour.getBlue()) <= tolerance)
                ++n;
        }
    return n;
}

// The position is in the component's own coordinates and also serves as the mouse-down position,
// with the same time for both. The event therefore reads as a press or release without movement; a
// drag needs an event with a separate down position.
inline juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, position, now, clicks, false);
}

/** Holds the modifier keys JUCE reports as current for a scope. */
struct HeldModifiers
{
    // The old keys are saved in the initialiser, before the body overwrites them.
    explicit HeldModifiers (juce::ModifierKeys mods) : saved (juce::ModifierKeys::currentModifiers)
    {
        juce::ModifierKeys::currentModifiers = mods;
    }
    // Runs however the scope is left, also when a failed ASSERT returns early. Nested holders undo
    // themselves in reverse order.
    ~HeldModifiers() { juce::ModifierKeys::currentModifiers = saved; }
    juce::ModifierKeys saved;
};
} // namespace gridview
