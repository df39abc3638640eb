// The tool's window at work: the dialog's record on the widgets, painting,
// the connection line, clicks, menus, help links, drops, sheets, settings.
#include "firmware_tool/ui/VantrelBotWindow.h"

#include "firmware_tool/vqDeviceViews.h"
#include "firmware_tool/ui/SheetHost.h"
#include "firmware_tool/ui/vqUpdateNotice.h"

#include "platform/Launcher.h"
#include "widgets/AboutBoxOverlay.h"
#include "widgets/RectTextButton.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXProgressBar.h"


namespace
{
// The label may be null, because a skin element can be missing. applyView runs after every tick,
// so comparing first avoids repainting a label whose text has not changed, and
// dontSendNotification keeps label listeners from taking the update for a user edit.
void setTextIfChanged (juce::Label* label, const juce::String& text)
{
    if (label != nullptr && label->getText() != text)
        label->setText (text, juce::dontSendNotification);
}

void setVisibleIfChanged (juce::Component* c, bool visible)
{
    if (c != nullptr && c->isVisible() != visible)
        c->setVisible (visible);
}

void setEnabledIfChanged (juce::Component* c, bool enabled)
{
    if (c != nullptr && c->isEnabled() != enabled)
        c->setEnabled (enabled);
}

// Setting the state without notification does not count as a click. buttonClicked ends in
// applyView, which comes back here, so a notifying call could re-enter the click handling.
void setToggleIfChanged (juce::Button* b, bool on)
{
    if (b != nullptr && b->getToggleState() != on)
        b->setToggleState (on, juce::dontSendNotification);
}

// The text lives in the button's master label, so that is what gets compared. The repaint is asked
// for here, together with the change.
void setMasterTextIfChanged (RectTextButton* b, const juce::String& text)
{
    if (b != nullptr && b->getMasterLabel().text != text)
    {
        b->setMasterLabelText (text);
        b->repaint();
    }
}
} // namespace

// The component's name doubles as the heading text, and paint reads it back with getName.
vqMenuHeading::vqMenuHeading (const juce::String& name) { setName (name); }

// This is just the size the heading asks for; paint uses whatever bounds the menu finally gives
// it.
void vqMenuHeading::getIdealSize (int& idealWidth, int& idealHeight)
{
    idealWidth = 50;
    idealHeight = 20;
}

void vqMenuHeading::paint (juce::Graphics& g)
{
    getLookAndFeel().drawPopupMenuSectionHeader (g, getLocalBounds(), getName());
}

//==============================================================================
void VantrelBotWindow::applyView()
{
    // The order of the steps below matters. showBackupPanel settles shownPanel first, because
    // applyControls and updateConnectionText both call isSheetShown, which reads it. Run later, it
    // would leave the marks and the progress text one update behind the panel.
    const auto& v = dialog->getView();
    dialog->setSheetShown (shownSheet != nullptr);
    showBackupPanel (v.backupPanelShown);
    applyTexts (v);
    applyControls (v);
    // A null transport counts as both ports closed, so a device that needs a port then reads
    // "Check ports."
    auto* midi = dialog->getTransport();
    updateConnectionText (midi != nullptr && midi->isInputOpen(), midi != nullptr && midi->isOutputOpen());
}

// Puts the record's strings on the widgets. The record wins: text in the path field that differs
// from v.pathText is replaced at the next call.
void VantrelBotWindow::applyTexts (const VantrelBotView& v)
{
    setTextIfChanged (labelProgress.get(), v.statusText);
    setTextIfChanged (labelModeDescription.get(), v.modeDescription);
    setTextIfChanged (labelDescription2.get(), v.stepTwoHeading);
    setTextIfChanged (labelDescription3.get(), v.stepThreeHeading);
    setMasterTextIfChanged (ddDevice.get(), v.deviceMenuText);
    setMasterTextIfChanged (ddInput.get(), v.inputMenuText);
    setMasterTextIfChanged (ddOutput.get(), v.outputMenuText);
    // Setting the same text again on every tick would disturb the caret and selection, hence the
    // comparison. The false argument suppresses the editor's change message.
    if (editorDirectory != nullptr && editorDirectory->getText() != v.pathText)
        editorDirectory->setText (v.pathText, false);
    if (progressBar != nullptr)
    {
        progressBar->progress = v.progress;
        progressBar->setPercentageDisplay (v.progressShowsPercentage);
    }
}

void VantrelBotWindow::applyControls (const VantrelBotView& v)
{
    // Two separate conditions are in play. "sheet" is true for the backup panel as well as for a
    // sheet, while "main" tests shownSheet alone and otherwise relies on the record's
    // mainControlsVisible flag.
    const bool sheet = isSheetShown();
    const bool main = v.mainControlsVisible && shownSheet == nullptr;
    setMainControlsVisible (main);
    setVisibleIfChanged (labelProgress.get(), v.statusVisible && ! sheet);
    setToggleIfChanged (btnTabSend.get(), v.sendTabOn);
    setToggleIfChanged (btnTabRecv.get(), v.receiveTabOn);
    setEnabledIfChanged (btnTabSend.get(), v.sendTabEnabled);
    setEnabledIfChanged (btnTabRecv.get(), v.receiveTabEnabled);
    setDropDownEnabled (ddDevice.get(), v.deviceMenuEnabled);
    setDropDownEnabled (ddInput.get(), v.inputMenuEnabled);
    setDropDownEnabled (ddOutput.get(), v.outputMenuEnabled);
    setVisibleIfChanged (checkConnected.get(), v.connectionMarkVisible && ! sheet);
    setVisibleIfChanged (checkInput.get(), v.inputMarkVisible && ! sheet);
    setVisibleIfChanged (checkOutput.get(), v.outputMarkVisible && ! sheet);
    setEnabledIfChanged (btnBrowse.get(), v.browseEnabled);
    // There is no flag of its own for this button; it shares browseEnabled with btnBrowse.
    setEnabledIfChanged (btnShowFile.get(), v.browseEnabled);
    setEnabledIfChanged (btnBegin.get(), v.beginEnabled);
    setEnabledIfChanged (btnCancel.get(), v.cancelEnabled);
    setEnabledIfChanged (progressBar.get(), v.progressEnabled);
    const bool delay = v.bufferDelayVisible && ! sheet;
    setVisibleIfChanged (labelBufDelay.get(), delay);
    setVisibleIfChanged (labelBufDelayValue.get(), delay);
    setVisibleIfChanged (sliderBufDelay.get(), delay);
    setEnabledIfChanged (sliderBufDelay.get(), v.bufferDelayEnabled);
    // The dialog's delay is the master value here. With the slider at 20 and the dialog at 50, the
    // slider moves to 50 silently, so bufferDelayChanged has to be called by hand to make the
    // value label read "50 ms". That call also writes the slider's value back, so a delay outside
    // the slider's range ends up limited to it in the dialog too.
    if (sliderBufDelay != nullptr && (int) sliderBufDelay->getValue() != dialog->bufferDelayMs)
    {
        sliderBufDelay->setValue (dialog->bufferDelayMs, juce::dontSendNotification);
        bufferDelayChanged();
    }
    // The version button and the eyes follow the record alone and are not hidden by a sheet here.
    setVisibleIfChanged (btnCopyright.get(), v.versionButtonVisible);
    setVisibleIfChanged (svgBotEyes.get(), v.eyesVisible);
}

// Shows or hides the main controls as one block. Widgets with conditions of their own, such as
// labelProgress, the three check marks, the buffer delay row and labelConnected, are left out on
// purpose of this list: adding one here would make two places fight over its visibility.
void VantrelBotWindow::setMainControlsVisible (bool visible)
{
    juce::Component* const controls[] = {
        btnTabSend.get(),   btnTabRecv.get(),   labelModeDescription.get(), labelStep1.get(),  labelStep2.get(),
        labelStep3.get(),   labelDescription1.get(), labelDescription2.get(), labelDescription3.get(), labelDevice.get(),
        labelIn.get(),      labelOut.get(),     ddDevice.get(),     ddInput.get(),     ddOutput.get(),
        btnBrowse.get(),    btnShowFile.get(),  editorDirectory.get(), btnBegin.get(), progressBar.get(),
        btnCancel.get(),
    };
    for (auto* c : controls)
        setVisibleIfChanged (c, visible);
}

// Mounts the current device's backup panel, or takes it off. The wanted panel is null when show is
// false, when there is no device, or when the device gives no handle or panel. The window does not
// own the panel: it is added and removed as a child but never deleted here.
void VantrelBotWindow::showBackupPanel (bool show)
{
    auto* device = dialog != nullptr ? dialog->device : nullptr;
    auto* handle = show && device != nullptr ? device->getBackupPanelHandle() : nullptr;
    auto* panel = handle != nullptr ? handle->getPanel() : nullptr;
    // Called on every view update, so an unchanged panel must cost nothing and must not be brought
    // to the front again, which would steal the keyboard focus.
    if (panel == shownPanel)
        return;
    // The old panel is still used here, so it has to be alive at this point. Its listener is
    // cleared before it leaves, so a detached panel no longer reports to this window. If the
    // device changes while the panel is shown, the old one goes and the new one comes in the same
    // call.
    if (shownPanel != nullptr)
    {
        shownPanel->clearListener();
        removeChildComponent (shownPanel);
    }
    shownPanel = panel;
    if (panel != nullptr)
    {
        panel->setListener (this);
        addAndMakeVisible (panel);
        panel->toFront (true);
    }
    // The step circles and the path field background are drawn by paint and depend on
    // isSheetShown, so the window itself must be redrawn.
    repaint();
}

void VantrelBotWindow::updateConnectionText (bool inputOpen, bool outputOpen)
{
    if (labelConnected == nullptr)
        return;
    auto* device = dialog->device;
    juce::String text;
    auto colour = connectedColour;
    if (device != nullptr)
    {
        // A port the device does not use counts as ready. For a device that uses MIDI output
        // alone, inputOpen false and outputOpen true still gives portsReady true.
        const bool portsReady = (! device->usesMidiInput() || inputOpen) && (! device->usesMidiOutput() || outputOpen);
        // A device that polls for its identity needs a matching unit as well as its ports, so open
        // ports without a match still read "Check ports." A device that does not poll shows
        // "Ready" as soon as its ports are.
        if (device->pollsDeviceInfo() && dialog->deviceMatches && portsReady)
            text = juce::String::fromUTF8 ("Connected \xe2\x80\x94 Firmware ") + dialog->deviceText;
        else if (! device->pollsDeviceInfo() && portsReady)
            text = "Ready";
        else
        {
            text = "Check ports.";
            colour = alertColour;
        }
    }
    setTextIfChanged (labelConnected.get(), text);
    if (labelConnected->findColour (juce::Label::textColourId) != colour)
    {
        labelConnected->setColour (juce::Label::textColourId, colour);
        labelConnected->repaint();
    }
    // Without a device the text is empty and the line is hidden altogether.
    setVisibleIfChanged (labelConnected.get(), device != nullptr && ! isSheetShown());
}

void VantrelBotWindow::setDropDownEnabled (RectTextButton* dropDown, bool enabled)
{
    if (dropDown == nullptr)
        return;
    setEnabledIfChanged (dropDown, enabled);
    // The disabled look has two parts: the whole button fades to disabledAlpha, and its label
    // changes from white to disabledTextColour.
    dropDown->setAlpha (enabled ? 1.0f : disabledAlpha);
    const juce::uint32 colour = enabled ? 0xffffffffu : disabledTextColour.getARGB();
    // This is a copy, so changing its colour has no effect on the button until setMasterLabel
    // hands it back.
    auto label = dropDown->getMasterLabel();
    if (label.colour != colour)
    {
        label.colour = colour;
        dropDown->setMasterLabel (label);
        dropDown->repaint();
    }
}

//==============================================================================
void VantrelBotWindow::paint (juce::Graphics& g)
{
    if (backgroundArt != nullptr)
        backgroundArt->draw (g, 1.0f);
    else
        g.fillAll (juce::Colour (0xff1d1d1d));
    // The circles and the field are painted rather than being child components, so hiding the
    // widgets does not hide them; they have to be skipped here while something covers the window.
    if (! isSheetShown())
    {
        for (const auto& c : stepCircles)
        {
            g.setColour (c.colour);
            g.fillEllipse (c.box);
        }
        g.setColour (fieldColour);
        g.fillRoundedRectangle (fieldArea, fieldRadius);
    }
    if (updateNotice != nullptr)
        updateNotice->paintGlow (g);
    // Drawn last, so it lies over the background, circles and field. Child widgets are painted
    // after this method and stay on top of it.
    if (dragHover)
        paintDropHighlight (g);
}

void VantrelBotWindow::paintDropHighlight (juce::Graphics& g)
{
    // Limits the alpha to 0..255 before the cast to uint8, which would otherwise wrap. The default
    // 0.08 gives 20.4, rounded to 20; a skin value of 1.2 gives 255 instead of 306 wrapped to 50.
    const auto alpha = dropFillAlpha <= 0.0f ? 0 : dropFillAlpha >= 1.0f ? 255 : juce::roundToInt (dropFillAlpha * 255.0f);
    const auto area = dropArea.toFloat();
    g.setColour (dropColour.withAlpha ((juce::uint8) alpha));
    g.fillRoundedRectangle (area, dropRadius);

    // The outline lies wholly inside the area: the path runs half a stroke in.
    const auto s = dropStroke / 2.0f;
    juce::Path outline;
    // With a stroke of 2, s is 1: the path starts one pixel in, is two pixels smaller each way,
    // and a corner radius of 8 becomes 7. jmax keeps the size from going negative when the area is
    // smaller than the stroke.
    outline.addRoundedRectangle (area.getX() + s, area.getY() + s, juce::jmax (area.getWidth() - dropStroke, 0.0f),
                                 juce::jmax (area.getHeight() - dropStroke, 0.0f), dropRadius - s);
    // Lengths alternate between drawn and skipped, by default 6 on and 4 off. createDashedStroke
    // turns them into closed shapes, which is why the result is filled rather than stroked.
    const float dashes[] = { dropDash, dropGap };
    juce::Path dashed;
    juce::PathStrokeType (dropStroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createDashedStroke (dashed, outline, dashes, 2);
    g.setColour (dropColour);
    g.fillPath (dashed);
}

//==============================================================================
void VantrelBotWindow::buttonClicked (juce::Button* b)
{
    // Buttons are told apart by pointer. An absent widget is null and so cannot match a real
    // button, which makes null checks needless in this chain. A button not listed here just
    // refreshes the view.
    auto& d = *dialog;
    if (b == btnManual.get() || b == btnVideo.get() || b == btnSupport.get() || b == btnForum.get())
        openHelpLink (b);
    else if (b == ddDevice.get())
    {
        // showMenu anchors the popup to menuTarget and then clears it, so the target must be set
        // before the dialog is asked for its menu.
        menuTarget = ddDevice.get();
        d.showDeviceMenu();
    }
    else if (b == ddInput.get())
    {
        menuTarget = ddInput.get();
        d.showInputPortMenu();
    }
    else if (b == ddOutput.get())
    {
        menuTarget = ddOutput.get();
        d.showOutputPortMenu();
    }
    else if (b == btnTabRecv.get())
    {
        d.setMode (false);
        repaint();
    }
    else if (b == btnTabSend.get())
    {
        if (! d.sendMode)
            d.selectSendMode();
        repaint();
    }
    else if (b == btnBrowse.get())
        d.chooseFile();
    else if (b == btnBegin.get())
        d.beginTransfer();
    else if (b == btnShowFile.get())
        d.showFileLocation();
    else if (b == btnCancel.get())
        d.cancelTransfer();
    // Shows the result of the click at once instead of waiting for the next tick.
    applyView();
}

void VantrelBotWindow::openHelpLink (juce::Button* b)
{
    // The site and forum macros hold a bare host, to which the scheme and path are added here;
    // TQ5_TOOL_VIDEO_URL is passed on as a complete address.
    const juce::String site = juce::String ("https://") + TQ5_TOOL_SITE_HOST + "/";
    if (b == btnManual.get())
        platform::Launcher::openUrl (site + "downloads/vantrel-bot/Vantrel-Bot-Manual.pdf");
    else if (b == btnVideo.get())
        platform::Launcher::openUrl (TQ5_TOOL_VIDEO_URL);
    else if (b == btnSupport.get())
        platform::Launcher::openUrl (site + "support.php");
    else if (b == btnForum.get())
        platform::Launcher::openUrl (juce::String ("https://") + TQ5_TOOL_FORUM_HOST + "/forums/vantrel-bot.76/");
}

void VantrelBotWindow::showMenu (const ToolMenu& menu, std::function<void (int)> chosen)
{
    juce::PopupMenu popup;
    for (const auto& line : menu)
    {
        if (line.kind == ToolMenuItem::Kind::separator)
            popup.addSeparator();
        else if (line.kind == ToolMenuItem::Kind::heading)
        {
            juce::PopupMenu::Item heading;
            // Disabled so that the heading cannot be chosen. The item holds its custom component
            // by reference count, so the object made with new is released along with the menu.
            heading.isEnabled = false;
            heading.customComponent = new vqMenuHeading (line.text);
            popup.addItem (std::move (heading));
        }
        else
            popup.addItem (line.id, line.text, true, line.ticked);
    }
    auto options = juce::PopupMenu::Options();
    if (menuTarget != nullptr)
    {
        options = options.withTargetComponent (menuTarget);
        // The device menu alone is kept at least as wide as its button and in a single column.
        if (menuTarget == ddDevice.get())
            options = options.withMinimumWidth (menuTarget->getWidth()).withMaximumNumColumns (1);
    }
    // Cleared once used, so a later menu opened without a drop-down is not anchored to this one.
    menuTarget = nullptr;
    // The menu runs asynchronously and the window may be gone before it closes. The SafePointer
    // then reads null and the choice is dropped. Closing the menu without a choice gives result 0,
    // which is passed on too, so the callback has to cope with 0.
    juce::Component::SafePointer<VantrelBotWindow> self (this);
    popup.showMenuAsync (options, [self, chosen = std::move (chosen)] (int result) {
        if (self != nullptr && chosen)
            chosen (result);
    });
}

void VantrelBotWindow::bufferDelayChanged()
{
    if (sliderBufDelay == nullptr)
        return;
    // Carries the slider's value to the dialog and the label: 19.6 is stored as 20 and shown as
    // "20 ms".
    const auto value = juce::roundToInt (sliderBufDelay->getValue());
    dialog->bufferDelayMs = value;
    setTextIfChanged (labelBufDelayValue.get(), juce::String (value) + " ms");
}

//==============================================================================
bool VantrelBotWindow::isInterestedInFileDrag (const juce::StringArray& files)
{
    auto& d = *dialog;
    auto* midi = d.getTransport();
    // Decides from the count and the tool's state alone. Whether the item is a file or a folder,
    // and whether that suits the mode, is checked in filesDropped, so an unsuitable item still
    // gets the highlight.
    return files.size() == 1 && midi != nullptr && midi->isOutputOpen() && ! d.busy && ! d.installWaiting
           && ! d.backupPanelShown;
}

void VantrelBotWindow::fileDragEnter (const juce::StringArray&, int, int)
{
    dragHover = true;
    dialog->setDraggingFile (true);
    repaint();
}

void VantrelBotWindow::fileDragMove (const juce::StringArray&, int, int) {}

void VantrelBotWindow::fileDragExit (const juce::StringArray&)
{
    dragHover = false;
    dialog->setDraggingFile (false);
    repaint();
}

void VantrelBotWindow::filesDropped (const juce::StringArray& files, int, int)
{
    if (! files.isEmpty())
    {
        const auto& p = files[0];
        // juce::File expects an absolute path. Anything else becomes an empty File, which is
        // neither an existing file nor a directory, so the drop has no effect.
        const juce::File file (juce::File::isAbsolutePath (p) ? p : juce::String());
        auto& d = *dialog;
        // The item must suit the mode: a folder dropped in send mode, or a file in receive mode,
        // matches neither branch and just ends the drag.
        if (d.sendMode && file.existsAsFile())
        {
            // The extension test ignores case, so ".ZIP" takes this route as well.
            if (file.hasFileExtension (".zip"))
                d.extractZipSyx (p);
            else
                d.requestLoadFile (p);
            settings->setFolder (true, p);
        }
        else if (! d.sendMode && file.isDirectory())
            settings->setFolder (false, p);
    }
    // A drop ends the drag without a fileDragExit call, so the hover state has to be cleared here
    // too, whatever was dropped.
    dragHover = false;
    dialog->setDraggingFile (false);
    repaint();
}

//==============================================================================
bool VantrelBotWindow::isSheetShown() const
{
    // The dialog's own flag is tested as well because shownPanel can be null while the flag is
    // set, for example when the device supplies no panel or before showBackupPanel has run.
    return shownPanel != nullptr || shownSheet != nullptr || dialog->backupPanelShown;
}

void VantrelBotWindow::handleSheet (juce::Component* sheet, bool shown)
{
    if (sheet == nullptr)
        return;
    if (shown)
    {
        shownSheet = sheet;
        // addChildComponent leaves visibility as it is, so the sheet is made visible separately.
        // Focus is taken last, since a component can hold the keyboard focus only once it is
        // showing.
        sheet->setVisible (true);
        addChildComponent (sheet);
        sheet->toFront (false);
        setMainControlsVisible (false);
        sheet->grabKeyboardFocus();
    }
    else
    {
        removeChildComponent (sheet);
        // A sheet that leaves after another has replaced it must not clear the newer one. If B
        // opens while A is shown and A then closes, shownSheet stays B and the main controls stay
        // hidden.
        if (sheet == shownSheet)
            shownSheet = nullptr;
        setMainControlsVisible (shownPanel == nullptr && shownSheet == nullptr && ! dialog->backupPanelShown);
    }
    applyView();
    repaint();
}

bool VantrelBotWindow::mayClose()
{
    if (! dialog->busy)
        return true;
    showAlertSheet ((int) juce::MessageBoxIconType::WarningIcon, "TQ5-Edit", busyCloseText, {}, this);
    return false;
}

bool VantrelBotWindow::saveSettings() { return settings->saveSettings(); }

juce::Component* VantrelBotWindow::findWidget (const juce::String& name) const
{
    // A new skin widget needs a line here to be found by name. A known name whose widget was not
    // built returns null, just like an unknown name.
    const std::pair<const char*, juce::Component*> widgets[] = {
        { "imgLogo", imgLogo.get() },
        { "svgHelpBalloon", svgHelpBalloon.get() },
        { "btnManual", btnManual.get() },
        { "btnVideo", btnVideo.get() },
        { "btnForum", btnForum.get() },
        { "btnSupport", btnSupport.get() },
        { "svgBot", svgBot.get() },
        { "svgBotEyes", svgBotEyes.get() },
        { "svgTitle", svgTitle.get() },
        { "labelStep1", labelStep1.get() },
        { "labelStep2", labelStep2.get() },
        { "labelStep3", labelStep3.get() },
        { "labelDescription1", labelDescription1.get() },
        { "labelDescription2", labelDescription2.get() },
        { "labelDescription3", labelDescription3.get() },
        { "btnTabSend", btnTabSend.get() },
        { "btnTabRecv", btnTabRecv.get() },
        { "labelModeDescription", labelModeDescription.get() },
        { "labelDevice", labelDevice.get() },
        { "labelIn", labelIn.get() },
        { "labelOut", labelOut.get() },
        { "ddDevice", ddDevice.get() },
        { "ddInput", ddInput.get() },
        { "ddOutput", ddOutput.get() },
        { "checkConnected", checkConnected.get() },
        { "checkInput", checkInput.get() },
        { "checkOutput", checkOutput.get() },
        { "labelConnected", labelConnected.get() },
        { "labelBufDelay", labelBufDelay.get() },
        { "labelBufDelayValue", labelBufDelayValue.get() },
        { "sliderBufDelay", sliderBufDelay.get() },
        { "updateNotice", updateNotice.get() },
        { "btnBrowse", btnBrowse.get() },
        { "btnShowFile", btnShowFile.get() },
        { "btnBegin", btnBegin.get() },
        { "btnCancel", btnCancel.get() },
        { "editorDirectory", editorDirectory.get() },
        { "progressBar", progressBar.get() },
        { "labelProgress", labelProgress.get() },
        { "btnCopyright", btnCopyright.get() },
        { "aboutOverlay", aboutOverlay.get() },
    };
    for (const auto& [n, c] : widgets)
        if (name == n)
            return c;
    return nullptr;
}

//==============================================================================
void VantrelBotWindow::primaryClicked() { dialog->primaryClicked(); applyView(); }
// The panel's callbacks go to the dialog, and the view follows at once. applyView may take the
// panel off the window while the panel's own click handler is still running; that works because
// showBackupPanel removes the panel without deleting it.
void VantrelBotWindow::secondaryClicked() { dialog->secondaryClicked(); applyView(); }
void VantrelBotWindow::installFileData (const juce::MemoryBlock& data) { dialog->installFileData (data); applyView(); }
void VantrelBotWindow::cancelTransmission() { dialog->cancelTransmission(); applyView(); }
void VantrelBotWindow::selectSendMode() { dialog->selectSendMode(); applyView(); }
void VantrelBotWindow::selectReceiveMode() { dialog->selectReceiveMode(); applyView(); }
