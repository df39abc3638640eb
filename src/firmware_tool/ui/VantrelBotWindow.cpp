// The tool's window: its construction, the widgets from the skin, the
// drop-downs' chevrons and the footer with the version text.
#include "firmware_tool/ui/VantrelBotWindow.h"

#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/SkinnedButtons.h"
#include "firmware_tool/ui/VantrelBotServices.h"
#include "firmware_tool/ui/vqDrawableImage.h"
#include "firmware_tool/ui/vqUpdateNotice.h"

#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/AboutBoxOverlay.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/builders/TextEditorProperties.h"


/** The headless dialog, whose tick ends with the window taking its record. */
class VantrelBotWindow::ToolDialog : public VantrelBotDialog
{
public:
    // Settings go to the base by reference and the services by move. The window is only stored
    // here, because it is still being constructed when it makes this dialog.
    ToolDialog (VantrelBotWindow& w, MidiProcessing* midi, ToolSettings& s, Services services)
        : VantrelBotDialog (midi, s, std::move (services)), window (w)
    {
    }

    // The base tick runs first, so applyView works from the state this tick produced and not from
    // the one before.
    void timerCallback() override
    {
        VantrelBotDialog::timerCallback();
        window.applyView();
    }

protected:
    // repaint() only marks the window as dirty; the drawing happens after the dialog's current
    // call has returned.
    void modeChanged() override { window.repaint(); }

private:
    // Not owned: the window owns this dialog and resets it in its destructor, so the reference
    // stays valid for the dialog's whole life.
    VantrelBotWindow& window;
};

// Window and dialog share one ToolSettings object, the caller's if one is handed in and otherwise
// a new one. It is loaded before the dialog receives it, and the dialog exists before any widget
// is made that could call back into the window.
VantrelBotWindow::VantrelBotWindow (MidiProcessing* midi, SkinManager* toolSkin, std::unique_ptr<ToolSettings> toolSettings)
    : skin (toolSkin), settings (toolSettings != nullptr ? std::move (toolSettings) : std::make_unique<ToolSettings>())
{
    settings->loadSettings();
    auto services = makeVantrelBotServices (this);
    // makeVantrelBotServices does not set showMenu, so it is filled in here, before the services
    // are moved into the dialog.
    services.showMenu = [this] (const ToolMenu& menu, std::function<void (int)> chosen) { showMenu (menu, std::move (chosen)); };
    dialog = std::make_unique<ToolDialog> (*this, midi, *settings, std::move (services));
    loadSkinLayout();
    // The callback captures this, so the destructor has to clear the sheet host before the
    // window's parts go.
    setSheetHost (this, skin, [this] (juce::Component* sheet, bool shown) { handleSheet (sheet, shown); });
    // An opaque component promises JUCE that its paint covers the whole area, as nothing behind it
    // gets drawn.
    setOpaque (true);
    setSize (windowWidth, windowHeight);
}

// The order matters: the sheet host goes first because its callback calls into this window, the
// settings are saved while they still exist, and the dialog is destroyed before the settings it
// was given by reference.
VantrelBotWindow::~VantrelBotWindow()
{
    clearSheetHost (this);
    showBackupPanel (false);
    saveSettings();
    dialog.reset();
    settings.reset();
}

//==============================================================================
void VantrelBotWindow::loadSkinLayout()
{
    // Without a skin, a document or this section no widget is made and the members stay null,
    // which is why layoutFooter and setEmbeddedVersion test btnCopyright first.
    auto* root = skin != nullptr ? skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName ("VantrelBotDialog") : nullptr;
    if (section != nullptr)
    {
        const juce::XmlElement* style = nullptr;
        // The loop does not stop at a match, so the last dropdownStyle in the section wins.
        for (auto* w : section->getChildWithTagNameIterator ("Widget"))
            if (w->getStringAttribute ("name") == "dropdownStyle")
                style = w;
        // The style is read ahead of the widgets, wherever it stands in the section, because
        // addDropDownChevron uses its chevrons, box and alpha while the drop-downs are being made.
        if (style != nullptr)
            readDropDownStyle (*style);
        // Widgets become children in document order, so a later one lies over an earlier one. The
        // dropdownStyle widget comes by again here and no reader takes it.
        for (auto* w : section->getChildWithTagNameIterator ("Widget"))
            readWidget (*w);
    }
    // The slider's onValueChange runs this same method; the call here covers the starting value,
    // for which no change is reported.
    bufferDelayChanged();
    // The footer's area and font come from one widget and its button from another, in either
    // order, so the layout waits until both have been read.
    layoutFooter();
}

// The text colour and the alpha keep their present values when the style does not give them. The
// chevron box has its x counted from a button's right edge, as addDropDownChevron applies it.
void VantrelBotWindow::readDropDownStyle (const juce::XmlElement& style)
{
    if (style.getStringAttribute ("disabledTextColor").isNotEmpty())
        disabledTextColour = juce::Colour (parseSkinColour (style.getStringAttribute ("disabledTextColor")));
    disabledAlpha = (float) skinDecimal (style, "disabledAlpha", disabledAlpha);
    chevronArea = parseSkinRect (style.getStringAttribute ("chevronBounds"));
    const auto name = style.getStringAttribute ("chevron");
    // Without a chevron name or its art both chevron pointers stay null, and the drop-downs are
    // made without the image.
    if (auto* art = name.isNotEmpty() ? skin->getDrawable (name, false) : nullptr)
    {
        // The chevron's art is drawn in 0xff1d1d1d; each state has its colour.
        chevron = art->createCopy();
        chevron->replaceColour (juce::Colour (0xff1d1d1d), skinColour (style, "chevronColor", juce::Colour (0xff1d1d1d)));
        // replaceColour works in place, so the second state starts from a fresh copy of the skin's
        // art: the first copy may no longer contain 0xff1d1d1d to replace.
        chevronOver = art->createCopy();
        chevronOver->replaceColour (juce::Colour (0xff1d1d1d), skinColour (style, "chevronColorOver", juce::Colour (0xff1d1d1d)));
    }
}

void VantrelBotWindow::readWidget (const juce::XmlElement& widget)
{
    // The chain stops at the first reader that claims the name, so a widget is handled once.
    // readAreaWidget comes last and its result is dropped, so an unknown name is passed over
    // silently.
    const auto name = widget.getStringAttribute ("name");
    if (! (readArtWidget (name, widget) || readLabelWidget (name, widget) || readButtonWidget (name, widget)))
        readAreaWidget (name, widget);
}

// Returns art the caller owns, or null when there is no skin or no such drawable. The box is the
// widget's bounds or, failing those, the natural size at positionX and positionY: a 64 by 32
// bitmap with position 10, 20 gets the box 10, 20, 64, 32.
std::unique_ptr<juce::Drawable> VantrelBotWindow::createToolDrawable (const juce::XmlElement& widget) const
{
    if (skin == nullptr)
        return nullptr;
    const auto image = widget.getStringAttribute ("image");
    std::unique_ptr<juce::Drawable> art;
    if (image.endsWithIgnoreCase (".png"))
    {
        auto bitmap = std::make_unique<vqDrawableImage>();
        // Bitmaps are looked up by the 64-bit hash of their name, drawables by the name itself.
        bitmap->setImage (skin->getImage (image.hashCode64()));
        art = std::move (bitmap);
    }
    else if (auto* drawable = skin->getDrawable (image, false))
        art = drawable->createCopy();
    if (art == nullptr)
        return nullptr;

    // The natural box: a bitmap's size, an SVG's own view box.
    auto* composite = dynamic_cast<juce::DrawableComposite*> (art.get());
    auto* bitmap = dynamic_cast<juce::DrawableImage*> (art.get());
    // Only a starting value: a composite's content area can be larger than its drawn shapes, and
    // using it keeps the margins of the view box.
    juce::Rectangle<float> natural = art->getDrawableBounds();
    if (composite != nullptr)
        natural = composite->getContentArea();
    else if (bitmap != nullptr)
        natural = { 0.0f, 0.0f, (float) bitmap->getImage().getWidth(), (float) bitmap->getImage().getHeight() };

    const auto bounds = skinRectangle (widget, "bounds");
    auto box = bounds.toFloat();
    // One side below 1 is enough to discard the bounds, so a width without a height is not used on
    // its own.
    if (bounds.getWidth() < 1 || bounds.getHeight() < 1)
        box = natural.withPosition ((float) skinInteger (widget, "positionX", 0), (float) skinInteger (widget, "positionY", 0));
    // setBoundingBox scales the content into the box, so bounds of another proportion than the art
    // stretch it.
    if (composite != nullptr)
        composite->setBoundingBox (box);
    else if (bitmap != nullptr)
        bitmap->setBoundingBox (box);
    const auto label = widget.getStringAttribute ("accessibilityLabel");
    if (label.isNotEmpty())
        art->setDescription (label);
    return art;
}

// True means that the name belongs to this reader, even if its art could not be made; the slot is
// then null and no child is added.
bool VantrelBotWindow::readArtWidget (const juce::String& name, const juce::XmlElement& widget)
{
    struct Art
    {
        const char* name;
        // The pointer to member lets one loop fill separate members, so another picture needs a
        // member and a row in the table.
        std::unique_ptr<juce::Drawable> VantrelBotWindow::*member;
        // visible is the state at the start; buffered makes JUCE keep the rendered picture as an
        // image, which the table asks for only on the pictures that start visible.
        bool visible, buffered;
    };
    static const Art arts[] = {
        { "imgLogo", &VantrelBotWindow::imgLogo, true, true },
        { "svgHelpBalloon", &VantrelBotWindow::svgHelpBalloon, true, true },
        { "svgBot", &VantrelBotWindow::svgBot, true, true },
        { "svgBotEyes", &VantrelBotWindow::svgBotEyes, false, false },
        { "svgTitle", &VantrelBotWindow::svgTitle, true, true },
        { "checkConnected", &VantrelBotWindow::checkConnected, false, false },
        { "checkInput", &VantrelBotWindow::checkInput, false, false },
        { "checkOutput", &VantrelBotWindow::checkOutput, false, false },
    };
    if (name == "background")
    {
        // The background is kept but not added as a child, so JUCE does not paint it by itself.
        backgroundArt = createToolDrawable (widget);
        return true;
    }
    for (const auto& a : arts)
    {
        if (name != a.name)
            continue;
        auto& slot = this->*(a.member);
        // With two widgets of one name the later wins: the assignment deletes the earlier
        // drawable, and a deleted JUCE component leaves its parent by itself.
        slot = createToolDrawable (widget);
        if (slot != nullptr)
        {
            slot->setBufferedToImage (a.buffered);
            // Clicks on a picture go through to whatever lies beneath it, including the window.
            slot->setInterceptsMouseClicks (false, false);
            a.visible ? addAndMakeVisible (*slot) : addChildComponent (*slot);
        }
        if (name == "imgLogo" && slot != nullptr)
        {
            // The overlay is made only when the logo has art, so aboutOverlay can be null. It has
            // the window's full size and starts hidden; always-on-top keeps widgets read after it
            // from covering it.
            aboutOverlay = std::make_unique<AboutBoxOverlay> (windowWidth, windowHeight);
            aboutOverlay->setAlwaysOnTop (true);
            addChildComponent (*aboutOverlay);
        }
        return true;
    }
    return false;
}

// Makes the label a row names and returns true, or returns false so that the next reader can try
// the name.
bool VantrelBotWindow::readLabelWidget (const juce::String& name, const juce::XmlElement& widget)
{
    struct Label
    {
        const char* name;
        std::unique_ptr<VYXLabelComponent> VantrelBotWindow::*member;
        bool visible;
    };
    static const Label labels[] = {
        { "labelStep1", &VantrelBotWindow::labelStep1, true },
        { "labelStep2", &VantrelBotWindow::labelStep2, true },
        { "labelStep3", &VantrelBotWindow::labelStep3, true },
        { "labelDescription1", &VantrelBotWindow::labelDescription1, true },
        { "labelDescription2", &VantrelBotWindow::labelDescription2, true },
        { "labelDescription3", &VantrelBotWindow::labelDescription3, true },
        { "labelModeDescription", &VantrelBotWindow::labelModeDescription, true },
        { "labelDevice", &VantrelBotWindow::labelDevice, true },
        { "labelIn", &VantrelBotWindow::labelIn, true },
        { "labelOut", &VantrelBotWindow::labelOut, true },
        { "labelConnected", &VantrelBotWindow::labelConnected, false },
        { "labelBufDelay", &VantrelBotWindow::labelBufDelay, false },
        { "labelBufDelayValue", &VantrelBotWindow::labelBufDelayValue, false },
        { "labelProgress", &VantrelBotWindow::labelProgress, false },
    };
    for (const auto& l : labels)
    {
        if (name != l.name)
            continue;
        LabelProperties properties;
        VYXLabelComponent::readSkinSettings (skin, &widget, properties);
        auto& slot = this->*(l.member);
        slot = std::make_unique<VYXLabelComponent>();
        // The qualified call runs Component's own setName, whatever the label class may declare
        // under that name.
        slot->juce::Component::setName (name);
        VYXLabelComponent::applySettings (*slot, properties);
        // Labels that start hidden are children already, so showing one later takes no more than a
        // visibility change.
        l.visible ? addAndMakeVisible (*slot) : addChildComponent (*slot);
        if (name == "labelConnected")
        {
            // This label has two colours, the usual one and an alert one; both are kept in the
            // window, and each keeps its present value when the skin leaves it out.
            connectedColour = skinColour (widget, "fontColor", connectedColour);
            alertColour = skinColour (widget, "fontColorAlert", alertColour);
        }
        return true;
    }
    return false;
}

// Tries image links, text buttons, drop-downs and finally the version button. The window is the
// listener of each button made here, so its click handling has to tell them apart.
bool VantrelBotWindow::readButtonWidget (const juce::String& name, const juce::XmlElement& widget)
{
    static const std::pair<const char*, std::unique_ptr<juce::Button> VantrelBotWindow::*> links[] = {
        { "btnManual", &VantrelBotWindow::btnManual },
        { "btnVideo", &VantrelBotWindow::btnVideo },
        { "btnForum", &VantrelBotWindow::btnForum },
        { "btnSupport", &VantrelBotWindow::btnSupport },
    };
    static const std::pair<const char*, std::unique_ptr<RectTextButton> VantrelBotWindow::*> texts[] = {
        { "btnTabSend", &VantrelBotWindow::btnTabSend }, { "btnTabRecv", &VantrelBotWindow::btnTabRecv },
        { "btnBrowse", &VantrelBotWindow::btnBrowse },   { "btnShowFile", &VantrelBotWindow::btnShowFile },
        { "btnBegin", &VantrelBotWindow::btnBegin },     { "btnCancel", &VantrelBotWindow::btnCancel },
    };
    static const std::pair<const char*, std::unique_ptr<RectTextButton> VantrelBotWindow::*> dropDowns[] = {
        { "ddDevice", &VantrelBotWindow::ddDevice },
        { "ddInput", &VantrelBotWindow::ddInput },
        { "ddOutput", &VantrelBotWindow::ddOutput },
    };
    for (const auto& [n, member] : links)
        if (name == n)
        {
            auto& slot = this->*member;
            slot = createSkinnedImageButton (skin, &widget);
            // A link whose button could not be made leaves a null slot, but the name still counts
            // as handled.
            if (slot != nullptr)
            {
                slot->addListener (this);
                addAndMakeVisible (*slot);
            }
            return true;
        }
    for (const auto& [n, member] : texts)
        if (name == n)
        {
            auto& slot = this->*member;
            slot = createSkinnedButton (skin, &widget);
            slot->addListener (this);
            addAndMakeVisible (*slot);
            return true;
        }
    for (const auto& [n, member] : dropDowns)
        if (name == n)
        {
            auto& slot = this->*member;
            slot = createRectTextButtonFromSkin (skin, &widget);
            if (slot == nullptr)
                return true;
            // The chevron's place is worked out from the button's width, so this has to follow the
            // button's creation.
            addDropDownChevron (*slot);
            // Only the two port lists get a prompt; ddDevice is left without one.
            if (name == "ddInput")
                slot->setMasterLabelText ("Select an Input Port");
            if (name == "ddOutput")
                slot->setMasterLabelText ("Select an Output Port");
            slot->addListener (this);
            addAndMakeVisible (*slot);
            return true;
        }
    if (name != "btnCopyright")
        return false;
    btnCopyright = createRectTextButtonFromSkin (skin, &widget);
    if (btnCopyright == nullptr)
        return true;
    const auto text = makeVersionText();
    // The three states carry the same text, which lets layoutFooter measure state 0 alone.
    for (int state = 0; state < 3; ++state)
        btnCopyright->setStateLabelText (state, text, false);
    btnCopyright->clearDimWhenDisabled();
    // The release notes are not part of this window: the button only names
    // the tool's version.
    btnCopyright->setTooltip ({});
    btnCopyright->addListener (this);
    addAndMakeVisible (*btnCopyright);
    return true;
}

// Handles widgets that are mostly numbers and areas kept in members, plus the few controls with a
// setup of their own. False means that no reader knew the name.
bool VantrelBotWindow::readAreaWidget (const juce::String& name, const juce::XmlElement& widget)
{
    if (name == "dropTarget")
    {
        dropArea = skinRectangle (widget, "bounds");
        // The members are passed as their own fallbacks, so an attribute missing from the skin
        // keeps the value already there.
        dropColour = skinColour (widget, "color", dropColour);
        dropRadius = (float) skinDecimal (widget, "radius", dropRadius);
        dropFillAlpha = (float) skinDecimal (widget, "fillAlpha", dropFillAlpha);
        dropStroke = (float) skinDecimal (widget, "stroke", dropStroke);
        dropDash = (float) skinDecimal (widget, "dash", dropDash);
        dropGap = (float) skinDecimal (widget, "gap", dropGap);
    }
    else if (name.startsWith ("circle") && name.getTrailingIntValue() >= 1 && name.getTrailingIntValue() <= 3)
    {
        // The trailing number is one-based: circle2 fills index 1. A bare circle reads as 0 and
        // circle4 as 4, and the range test above refuses both before they can index the array.
        auto& c = stepCircles[name.getTrailingIntValue() - 1];
        c.box = parseSkinRect (widget.getStringAttribute ("bounds"));
        c.colour = skinColour (widget, "color", c.colour);
    }
    else if (name == "footer")
    {
        // Only stored here; layoutFooter uses the area and font once the version button exists
        // too.
        footerArea = skinRectangle (widget, "bounds");
        readSkinFont (skin, widget, footerFont);
    }
    else if (name == "sliderBufDelay")
        readSlider (widget);
    else if (name == "progressBar")
        readProgressBar (widget);
    else if (name == "editorDirectory")
        readPathField (widget);
    else if (name == "updateNotice")
    {
        updateNotice = std::make_unique<vqUpdateNotice>();
        updateNotice->loadSkin (skin, &widget);
        addChildComponent (*updateNotice);
    }
    else
        return false;
    return true;
}

void VantrelBotWindow::readSlider (const juce::XmlElement& widget)
{
    sliderBufDelay = std::make_unique<juce::Slider> ("MIDI Buffer Delay");
    auto& s = *sliderBufDelay;
    // Values snap to steps of 10 from 0 to 1000, so 234 becomes 230 and 237 becomes 240.
    s.setRange (0.0, 1000.0, 10.0);
    s.setSliderStyle (juce::Slider::LinearHorizontal);
    // With neither a text box nor a popup the slider shows no number itself.
    s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    s.setPopupDisplayEnabled (false, false, nullptr);
    s.setColour (juce::Slider::backgroundColourId, skinColour (widget, "trackColor", juce::Colour (0xff2d2d2d)));
    s.setColour (juce::Slider::trackColourId, skinColour (widget, "fillColor", juce::Colour (0xff2a8362)));
    s.setColour (juce::Slider::thumbColourId, skinColour (widget, "thumbColor", juce::Colour (0xffd2d2d2)));
    s.setBounds (skinRectangle (widget, "bounds"));
    // Attached after the range is set, so the setup above cannot run the callback.
    s.onValueChange = [this] { bufferDelayChanged(); };
    addChildComponent (s);
}

void VantrelBotWindow::readProgressBar (const juce::XmlElement& widget)
{
    progressBar = std::make_unique<VYXProgressBar>();
    const auto bounds = skinRectangle (widget, "bounds");
    progressBar->setBounds (bounds);
    // The field shares the bar's rectangle, held as floats, and its radius and colour are kept
    // beside it, apart from the bar's own colours.
    fieldArea = bounds.toFloat();
    fieldRadius = (float) skinDecimal (widget, "fieldRadius", fieldRadius);
    if (widget.getStringAttribute ("fieldColor").isNotEmpty())
        fieldColour = juce::Colour (parseSkinColour (widget.getStringAttribute ("fieldColor")));
    // Transparent unless the skin gives a colour, whereas the foreground has a solid default.
    progressBar->setColour (juce::ProgressBar::backgroundColourId, skinColour (widget, "color", juce::Colours::transparentBlack));
    progressBar->setColour (juce::ProgressBar::foregroundColourId,
                            juce::Colour (parseSkinColour (widget.getStringAttribute ("progressBarColor", "ff2a8362"))));
    addAndMakeVisible (*progressBar);
}

void VantrelBotWindow::readPathField (const juce::XmlElement& widget)
{
    // The skin may yield no editor; editorDirectory then stays null and the rest of the setup is
    // skipped.
    editorDirectory = createTextEditorFromSkin (skin, &widget, widget.getStringAttribute ("name"));
    if (editorDirectory == nullptr)
        return;
    auto& e = *editorDirectory;
    e.getProperties().set ("vqFieldRadius", 3);
    // Outline, focus outline and shadow are separate colours in JUCE's TextEditor, so all three
    // are cleared to leave no frame in either focus state.
    e.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    e.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    e.setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    e.setBorder (juce::BorderSize<int> (0));
    // With no border the left indent alone sets where the text starts, 11 pixels in by default.
    // The top indent can be 0 because centredLeft centres the text vertically.
    e.setIndents (skinInteger (widget, "leftIndent", 11), 0);
    e.setJustification (juce::Justification::centredLeft);
    // Replaces the text cursor that a JUCE TextEditor shows by default.
    e.setMouseCursor (juce::MouseCursor::NormalCursor);
    addAndMakeVisible (e);
}

void VantrelBotWindow::addDropDownChevron (RectTextButton& dropDown)
{
    // The x of chevronArea is an offset from the right edge, normally negative: on a button 200
    // wide, an x of -20 puts the chevron at 180. Drop-downs of different widths can thus share one
    // style.
    const auto box = chevronArea.withX ((float) dropDown.getWidth() + chevronArea.getX());
    if (chevron != nullptr)
        dropDown.addStateImage (0, chevron.get(), box, 1.0f, false);
    if (chevronOver != nullptr)
    {
        // States 1 and 2 share the second chevron, so only state 0 shows the plain one.
        dropDown.addStateImage (1, chevronOver.get(), box, 1.0f, false);
        dropDown.addStateImage (2, chevronOver.get(), box, 1.0f, false);
    }
    // The button's own dimming is switched off because the alpha set on the whole component gives
    // the disabled look; both together would dim it twice.
    dropDown.clearDimWhenDisabled();
    dropDown.setAlpha (dropDown.isEnabled() ? 1.0f : disabledAlpha);
    dropDown.repaint();
}

//==============================================================================
juce::String VantrelBotWindow::makeVersionText() const
{
    // A year that is not positive is replaced by 1900.
    const auto year = juce::Time::getCurrentTime().getYear();
    juce::String out;
    out << juce::String::charToString ((juce::juce_wchar) 0x00a9) << " " << (year > 0 ? year : 1900) << " "
        << TQ5_TOOL_RIGHTS_NOTICE << "   Vantrel-Bot Version";
    // The embedded version applies only after setEmbeddedVersion has run; until then the tool's
    // own numbers are shown. Parts are not padded, so 1, 4 and 12 give 1.4.12.
    if (embeddedVersion)
        out << juce::String::formatted (" %d.%d.%d", versionMajor, versionMinor, versionBuild);
    else
        out << juce::String::formatted (" %d.%d.%d", ownMajor, ownMinor, ownBuild);
    return out;
}

void VantrelBotWindow::setEmbeddedVersion()
{
    // The flag and the three numbers have to be set before makeVersionText is called below, since
    // it reads them to build the new text.
    embeddedVersion = true;
    versionMajor = embeddedMajor;
    versionMinor = embeddedMinor;
    versionBuild = embeddedBuild;
    if (btnCopyright != nullptr)
    {
        const auto text = makeVersionText();
        // A state that already has this text is left alone, so a repeated call does not rewrite
        // labels.
        for (int state = 0; state < 3; ++state)
            if (btnCopyright->getStateLabel (state).text != text)
            {
                btnCopyright->setStateLabelText (state, text, false);
                btnCopyright->repaint();
            }
    }
    // The new text may have another width, so the button is measured and centred again.
    layoutFooter();
}

void VantrelBotWindow::layoutFooter()
{
    // Both the button and a non-empty area are needed; a skin that lacks either one gets no footer
    // layout.
    if (btnCopyright == nullptr || footerArea.isEmpty())
        return;
    // Rounded up so that a fraction of a pixel does not cut the last character.
    const auto w = (int) std::ceil (footerFont.getStringWidthFloat (btnCopyright->getStateLabel (0).text));
    // Centres the text: in an area at x 0 and 700 wide, a text of 301 leaves 399, and half of that
    // rounded down gives x 199.
    const auto x = footerArea.getX() + ((footerArea.getWidth() - w) >> 1);
    placeFooterButton (*btnCopyright, x, w);
    repaint (footerArea);
}

void VantrelBotWindow::placeFooterButton (RectTextButton& button, int x, int w)
{
    // The button reaches 5 pixels beyond the text on both sides: x 199 and width 301 become 194
    // and 311.
    button.setBounds (x - 5, footerArea.getY(), w + 10, footerArea.getHeight());
    for (int state = 0; state < 3; ++state)
    {
        auto label = button.getStateLabel (state);
        // Label bounds are relative to the button, so they are renewed after setBounds. label is a
        // local copy and takes effect only through setStateLabel.
        label.bounds = button.getLocalBounds().toFloat();
        button.setStateLabel (state, label);
    }
    button.repaint();
}
