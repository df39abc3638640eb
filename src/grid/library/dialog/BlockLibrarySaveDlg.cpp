/*
 * Builds the naming dialog from the skin and passes the user's decision to whoever opened it.
 * Construction calls applySkin, which hands a shifted copy of each Widget element to readWidget;
 * that picks the slot by name and install swaps the new widget in. A slot stays null while the
 * skin does not name its widget, so the other methods test for null before using one. showFor
 * stores listener, mode and UUID and resets the widgets for a new question; clicks and keys then
 * meet in notifySaveClicked and notifyCancelled. hideDialog drops the listener, after which both
 * do nothing until the next showFor.
 */
#include "grid/library/dialog/BlockLibrarySaveDlg.h"

#include "model/library/BlockLibraryManager.h"
#include "skin/SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/builders/TextEditorProperties.h"
#include "widgets/VYXCheckBox.h"
#include "widgets/VYXDrawableButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"

namespace
{
// Both check boxes carry this radio group id, so turning one on turns the other off.
constexpr int channelChoiceGroup = 100;
constexpr int designWidth = 1280, designHeight = 932;

/** A copy of the widget element with its place counted from the panel's
    top-left corner instead of the dialog's. */
std::unique_ptr<juce::XmlElement> placedOnPanel (const juce::XmlElement& widget)
{
    // The shift is made on a copy because the element belongs to the skin's tree: changed in
    // place, it would gain the panel's origin again each time applySkin runs.
    auto copy = std::make_unique<juce::XmlElement> (widget);
    const auto origin = BlockLibrarySaveDlg::panelBounds.getPosition();

    if (copy->hasAttribute ("bounds"))
    {
        // With the panel at 402, 347, bounds of "10 40 100 20" become "412 387 100 20": the place
        // moves, the size stays.
        auto r = juce::Rectangle<int>::fromString (copy->getStringAttribute ("bounds"));
        copy->setAttribute ("bounds", r.translated (origin.x, origin.y).toString());
    }
    // An absent attribute stays absent. Writing it regardless would turn "not given" into a real
    // position at the panel's origin.
    if (copy->hasAttribute ("positionX"))
        copy->setAttribute ("positionX", copy->getIntAttribute ("positionX") + origin.x);
    if (copy->hasAttribute ("positionY"))
        copy->setAttribute ("positionY", copy->getIntAttribute ("positionY") + origin.y);
    return copy;
}

/** The whole text selected with the caret at its end (selectAll leaves the
    caret at the start), so that typing replaces it and an arrow key moves
    to its end. */
void selectWholeName (juce::TextEditor& box)
{
    // From an empty selection at the start, the caret ends where the selection ends.
    box.setCaretPosition (0);
    box.setHighlightedRegion ({ 0, box.getTotalNumChars() });
}
} // namespace

// In dialog coordinates, and centred in the design size: (1280 - 477) / 2 gives 402 when rounded
// up, (932 - 238) / 2 gives 347. Moving it moves the skin's widgets too, since placedOnPanel adds
// its origin.
const juce::Rectangle<int> BlockLibrarySaveDlg::panelBounds { 402, 347, 477, 238 };
// Lies inside panelBounds, leaving a rim of one pixel at the left, right and bottom and a strip of
// 27 pixels at the top (374 - 347) as the header.
const juce::Rectangle<int> BlockLibrarySaveDlg::innerBounds { 403, 374, 475, 210 };

BlockLibrarySaveDlg::BlockLibrarySaveDlg (SkinManager* skinManager, BlockLibraryManager* libraryManager)
    : skin (skinManager), library (libraryManager)
{
    setComponentID ("BlockLibraryNameDialog");
    setBounds (0, 0, designWidth, designHeight);
    setUnscaledBounds (0, 0, designWidth, designHeight);
    // Makes Tab move among the dialog's own widgets instead of out into the window behind it.
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    // Named with its class because a virtual call in a constructor does not reach an override in a
    // derived class; such a class has to apply its own skin part itself.
    BlockLibrarySaveDlg::applySkin();
}

BlockLibrarySaveDlg::~BlockLibrarySaveDlg()
{
    listener = nullptr;
}

juce::String BlockLibrarySaveDlg::allowedNameCharacters()
{
    juce::String s;
    for (juce::juce_wchar c = 0x20; c <= 0x7E; ++c)
        s += juce::String::charToString (c);
    return s;
}

juce::String BlockLibrarySaveDlg::titleOf (BlockLibrarySaveMode m)
{
    switch (m)
    {
        case BlockLibrarySaveMode::save:   return "Save";
        case BlockLibrarySaveMode::saveAs: return "Save As";
        case BlockLibrarySaveMode::rename: return "Rename";
    }
    // Reached only by a value outside the enum; the result is then an empty string.
    return {};
}

// Puts a new widget into its slot. The old one leaves the child list before the assignment deletes
// it; a null replacement just empties the slot.
template <typename Widget>
void BlockLibrarySaveDlg::install (std::unique_ptr<Widget>& slot, std::unique_ptr<Widget> made)
{
    if (slot != nullptr)
        removeChildComponent (slot.get());
    slot = std::move (made);
    if (slot != nullptr)
        addAndMakeVisible (*slot);
}

void BlockLibrarySaveDlg::applySkin()
{
    auto* root = skin != nullptr ? skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("BlockLibraryNameDialog") : nullptr;
    if (section == nullptr)
        return;

    // The copy lives only until readWidget returns, so nothing made there may keep a reference to
    // the element.
    for (auto* w : section->getChildWithTagNameIterator ("Widget"))
        readWidget (*placedOnPanel (*w));
}

// Builds the one widget the element names; an unknown name is ignored. The lambdas below do no
// work until a branch calls them, so each element is read only as its own kind of widget.
void BlockLibrarySaveDlg::readWidget (juce::XmlElement& w)
{
    const auto name = w.getStringAttribute ("name");
    const auto label = [this, &w]
    {
        LabelProperties p;
        VYXLabelComponent::readSkinSettings (skin, &w, p);
        return p;
    };
    const auto makeLabel = [] (const LabelProperties& p)
    {
        auto l = std::make_unique<VYXLabelComponent>();
        VYXLabelComponent::applySettings (*l, p);
        return l;
    };
    const auto paintedButton = [this, &w] { return createSkinPaintedButton (skin, &w, nullptr, this); };
    const auto checkBox = [this, &w]
    {
        CheckBoxProperties p;
        VYXCheckBox::readSkinSettings (skin, &w, p);
        p.squareTickBox = true;   // a box with a drawn tick, legible at the dialog's size
        auto c = VYXCheckBox::createFromSettings (p);
        // Set without notification, so that building the dialog does not look like a click.
        c->setRadioGroupId (channelChoiceGroup, juce::dontSendNotification);
        c->addListener (this);
        return c;
    };

    if (name == "btnClose")
    {
        DrawableButtonProperties p;
        VYXDrawableButton::readSkinSettings (skin, &w, p);
        auto b = VYXDrawableButton::createFromSettings (p);
        b->addListener (this);
        // Tab passes over the close button; Escape does the same from the keyboard.
        b->setWantsKeyboardFocus (false);
        install (btnClose, std::move (b));
    }
    else if (name == "labelTitle")
    {
        // The skin gives the title its look, but its place is overwritten: the label always spans
        // the panel's full width over the header's 28 pixels.
        auto p = label();
        p.x = panelBounds.getX();
        p.y = panelBounds.getY();
        p.width = panelBounds.getWidth();
        p.height = headerHeight;
        install (labelTitle, makeLabel (p));
    }
    else if (name == "labelDescription")
        install (labelDescription, makeLabel (label()));
    else if (name == "labelChannelSvg")
        install (labelChannelSvg, makeLabel (label()));
    else if (name == "labelBlockSvg")
        install (labelBlockSvg, makeLabel (label()));
    else if (name == "slotSaveButton")
        readRoundedRectSkinSettings (&w, slotSaveButton = {});
    else if (name == "slotCancelButton")
        readRoundedRectSkinSettings (&w, slotCancelButton = {});
    else if (name == "btnSave")
    {
        // When no button could be made, the slot keeps what it held before.
        if (auto b = paintedButton())
            install (btnSave, std::move (b));
    }
    else if (name == "btnCancel")
    {
        if (auto b = paintedButton())
            install (btnCancel, std::move (b));
    }
    else if (name == "editBox")
    {
        if (auto e = createTextEditorFromSkin (skin, &w, "editBox"))
        {
            // Limits what the user can enter in both length and characters, so the listener need
            // not expect a longer typed name.
            e->setInputRestrictions (nameLength, allowedNameCharacters());
            install (editBox, std::move (e));
        }
    }
    else if (name == "checkEntireBlock")
        install (checkEntireBlock, checkBox());
    else if (name == "checkCurrentChannel")
    {
        install (checkCurrentChannel, checkBox());
        // Comes after install because a radio group works through the common parent: the box must
        // already be a child for the other one to be switched off.
        checkCurrentChannel->setToggleState (true, juce::dontSendNotification);
    }
}

// Each call replaces the listener, mode and UUID of the one before, so a dialog that is already
// open can be asked a new question without hiding it first.
void BlockLibrarySaveDlg::showFor (Listener* l, BlockLibrarySaveMode m, const juce::Uuid& id, const juce::String& name)
{
    listener = l;
    mode = m;
    uuid = id;

    const auto title = "Library: " + titleOf (m);
    if (labelTitle != nullptr)
        labelTitle->setText (title, juce::dontSendNotification);

    if (editBox != nullptr)
    {
        // The title is the last resort, for a UUID that finds no item. A null UUID takes the given
        // name even when that is empty, so a null UUID and no name open an empty box.
        juce::String text = title;
        if (id.isNull() || name.isNotEmpty())
            text = name;
        else if (auto* item = library != nullptr ? library->findItemByUuid (id) : nullptr)
            text = item->getName();
        editBox->setText (text, false);
        selectWholeName (*editBox);
    }

    // The boxes keep their state between openings, so the last user's choice is undone here; the
    // radio group clears the other box.
    if (checkCurrentChannel != nullptr)
        checkCurrentChannel->setToggleState (true, juce::dontSendNotification);

    // Hiding does not change the state: isCurrentChannelChosen still answers true during a rename
    // if the box exists.
    const bool choice = m != BlockLibrarySaveMode::rename;
    for (auto* c : std::initializer_list<juce::Component*> { checkCurrentChannel.get(), checkEntireBlock.get(),
                                                             labelChannelSvg.get(), labelBlockSvg.get() })
        if (c != nullptr)
            c->setVisible (choice);

    // Must come before the focus request, since a component that is not on screen cannot take the
    // focus. isShowing is also false while a parent is hidden.
    setVisible (true);
    setWantsKeyboardFocus (true);
    if (editBox != nullptr && editBox->isShowing())
        editBox->grabKeyboardFocus();
}

// Mode, UUID and the entered name survive hiding and can still be read afterwards.
void BlockLibrarySaveDlg::hideDialog()
{
    setVisible (false);
    setWantsKeyboardFocus (false);
    listener = nullptr;
}

void BlockLibrarySaveDlg::focusNameEditor()
{
    if (editBox == nullptr)
        return;

    selectWholeName (*editBox);
    if (editBox->isShowing())
        editBox->grabKeyboardFocus();
}

juce::String BlockLibrarySaveDlg::getEnteredName() const
{
    // The text as it stands in the box, not trimmed; empty when there is no box.
    return editBox != nullptr ? editBox->getText() : juce::String();
}

bool BlockLibrarySaveDlg::isCurrentChannelChosen() const
{
    // Without the check box the answer is false, which a caller reads as the entire block.
    return checkCurrentChannel != nullptr && checkCurrentChannel->getToggleState();
}

// The listener may call hideDialog from inside its callback, which clears the pointer; nothing
// here uses it after the call.
void BlockLibrarySaveDlg::notifySaveClicked()
{
    if (listener != nullptr)
        listener->blockLibrarySaveClicked();
}

void BlockLibrarySaveDlg::notifyCancelled()
{
    if (listener != nullptr)
        listener->blockLibrarySaveCancelled();
}

// Only the key code is compared, so Return with Shift held counts too. True stops the key from
// travelling on to the parents; other keys are left to them.
bool BlockLibrarySaveDlg::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        notifySaveClicked();
        return true;
    }
    if (key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        notifyCancelled();
        return true;
    }
    return false;
}

void BlockLibrarySaveDlg::buttonClicked (juce::Button* button)
{
    // The check boxes call no one: their state is read back.
    if (button == btnSave.get())
        notifySaveClicked();
    else if (button == btnClose.get() || button == btnCancel.get())
        notifyCancelled();
}

void BlockLibrarySaveDlg::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;

    // Black at alpha 127 of 255 darkens the window behind to about half.
    g.fillAll (juce::Colour (0x7f000000));
    g.setColour (juce::Colour (0xff444444));
    g.fillRoundedRectangle (panelBounds.toFloat(), 6.0f);
    g.setColour (juce::Colour (0xff2d2d2d));
    g.fillRoundedRectangle (innerBounds.toFloat(), 6.0f);
    // Squares off the inner area's top corners against the header by filling its first 100 pixels
    // again; the bottom corners stay rounded.
    g.fillRect (innerBounds.withHeight (100));
    // The slots are painted here and are not components, so the buttons, being children, appear on
    // top of them.
    paintSkinRoundedRect (g, slotSaveButton);
    paintSkinRoundedRect (g, slotCancelButton);
}

void BlockLibrarySaveDlg::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    passScaleFactorToChildren (*this);
}
