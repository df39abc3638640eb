/*
 * Runs a dialog that looks for units on a worker thread while the message thread keeps the
 * widgets. Buttons and keys lead to onScan, onTest, onConnect and onCancel; the first two start
 * probeThread, and a timer polls it, collects its findings in finishThread and then hands out any
 * waiting result. Closing during a probe parks the result in pendingResult until the thread has
 * ended, so listeners hear of it once the ports are free. Results travel as change messages, and
 * listeners read the details back through getResult and getSelection.
 */
#include "app/devices/DeviceEnumerator.h"

#include "platform/WorkerOwner.h"
#include "app/MainContentComponent.h"
#include "device/link/transport/MidiProcessing.h"
#include "device/state/enumerator/TrevDeviceEnumeratorThread.h"
#include "platform/AlertService.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/builders/SkinWidgetBuilders.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXProgressBar.h"

namespace
{
// Looks at direct Widget children and takes the first with the name. Null means no section or no
// match; the list and the progress bar then keep their default look.
const juce::XmlElement* widgetNamed (const juce::XmlElement* section, const juce::String& name)
{
    if (section == nullptr)
        return nullptr;
    for (auto* child : section->getChildWithTagNameIterator ("Widget"))
        if (child->getStringAttribute ("name") == name)
            return child;
    return nullptr;
}
} // namespace

DeviceEnumerator::DeviceEnumerator (const SkinManager* skinManager, MidiProcessing* transport)
    : skin (skinManager), link (transport)
{
    setName ("DeviceEnumerator");
    setWantsKeyboardFocus (true);
    setVisible (false);
    applySkin();
}

DeviceEnumerator::~DeviceEnumerator()
{
    // Polling ends before the thread is shut down, so no tick can collect a thread that is being
    // stopped. Unlike closeDialog, this path reports no result.
    stopTimer();
    if (probeThread != nullptr)
    {
        auto* thread = probeThread.get();
        platform::stopWorker (*thread, "DeviceEnumeratorThread", destructionWaitMs, [thread] { thread->requestStop(); });
        probeThread.reset();
    }
    // The list box holds a plain pointer to listModel, so it is cut before the members are
    // destroyed.
    if (listBox != nullptr)
        listBox->setModel (nullptr);
}

//==============================================================================
void DeviceEnumerator::applySkin()
{
    // A second pass would build all child widgets again, so the flag lets only the first one
    // through.
    if (skinApplied)
        return;
    skinApplied = true;

    const auto* section = skin != nullptr && skin->getSkinXml() != nullptr
                              ? skin->getSkinXml()->getChildByName ("DeviceEnumerator")
                              : nullptr;

    juce::Rectangle<int> backgroundBounds (0, 0, 1280, 932);
    if (section != nullptr)
    {
        // The skin format spells this key without its second 'n'.
        backgroundBounds = skinRectangle (*section, "backgroudBounds");
        dialogBounds = skinRectangle (*section, "dlgBounds");
        backgroundColour = skinColour (*section, "backgroundColor", backgroundColour);
        dialogColour = skinColour (*section, "dlgColor", dialogColour);
        titleBarColour = skinColour (*section, "titlebarColor", titleBarColour);
        titleBarHeight = skinInteger (*section, "titlebarHeight", titleBarHeight);
        cornerRadius = (float) skinDecimal (*section, "dlgCornerRadius", cornerRadius);
    }

    // A dialog rectangle at 0, 0 counts as not placed and is centred: in the default 1280 by 932
    // background its centre goes to 640, 466. The background's own position is left out because
    // the dialog lies in this component's coordinates.
    if (dialogBounds.getX() == 0 && dialogBounds.getY() == 0)
        dialogBounds.setCentre (backgroundBounds.withZeroOrigin().getCentre());

    // Leaves one pixel at the left, right and bottom, where the colour painted beneath shows as a
    // border. A 400 by 300 dialog at 100, 50 with a title height of 30 gives 101, 79 and 398 by
    // 270, ending at 349 against the dialog's 350.
    contentArea = { dialogBounds.getX() + 1, dialogBounds.getY() + titleBarHeight - 1, dialogBounds.getWidth() - 2,
                    dialogBounds.getHeight() - titleBarHeight };

    setBounds (backgroundBounds);
    setUnscaledBoundsIfEmpty (backgroundBounds);

    // Widget bounds in the skin count from the dialog's corner, but the widgets are children of
    // the whole component, so the corner is added: 16, 40 in a dialog at 100, 50 becomes 116, 90.
    const auto origin = dialogBounds.getPosition();
    const auto place = [origin] (juce::Component& c, juce::Rectangle<int> bounds) { c.setBounds (bounds + origin); };

    const auto makeLabel = [&] (const char* name) -> std::unique_ptr<VYXLabelComponent> {
        LabelProperties properties;
        VYXLabelComponent::readSkinSettings (skin, widgetNamed (section, name), properties);
        std::unique_ptr<VYXLabelComponent> label (VYXLabelComponent::createFromSettings (properties));
        if (label == nullptr)
            return nullptr;
        label->juce::Component::setName (name);
        // Clicks on a label fall through to the dialog beneath it.
        label->setInterceptsMouseClicks (false, false);
        place (*label, label->getBounds());
        addAndMakeVisible (*label);
        return label;
    };
    titleLabel = makeLabel ("labelTitle");
    descriptionLabel = makeLabel ("labelDescription");

    listBox = std::make_unique<juce::ListBox> ("listbox", &listModel);
    // The list box's stock colours serve as fallbacks for a skin that gives none.
    juce::Colour listBackground = listBox->findColour (juce::ListBox::backgroundColourId);
    listModel.textColour = listBox->findColour (juce::ListBox::textColourId);
    if (const auto* e = widgetNamed (section, "listbox"))
    {
        place (*listBox, skinBounds (*e));
        if (skin != nullptr)
            if (auto typeface = skin->getTypeface (e->getStringAttribute ("font")))
                listModel.font = juce::Font (typeface);
        listBackground = skinColour (*e, "backgroundColor", listBackground);
        listModel.textColour = skinColour (*e, "fontColor", listModel.textColour);
    }
    // The height is set last because a font made from the skin's typeface replaces the whole font,
    // height included.
    listModel.font.setHeight (18.0f);
    listBox->setRowHeight (24);
    listBox->setColour (juce::ListBox::backgroundColourId, listBackground);
    listBox->setColour (juce::ListBox::outlineColourId, juce::Colour (0xFF45474D));
    listBox->setOutlineThickness (1);
    addAndMakeVisible (*listBox);

    const auto makeButton = [&] (const char* name) -> std::unique_ptr<VYXPaintedButton> {
        std::unique_ptr<VYXPaintedButton> button (createPaintedButtonFromSkin (skin, widgetNamed (section, name), false));
        // A button that could not be made stays null. The code that would click Scan, Connect or
        // Cancel then calls the action directly, so the keys work without the buttons.
        if (button == nullptr)
            return nullptr;
        button->juce::Component::setName (name);
        place (*button, button->getBounds());
        // Clicks come back through changeListenerCallback, which tells the buttons apart by
        // pointer.
        button->addChangeListener (this);
        addAndMakeVisible (*button);
        return button;
    };
    scanButton = makeButton ("btnScan");
    testButton = makeButton ("btnPing");
    cancelButton = makeButton ("btnCancel");
    connectButton = makeButton ("btnConnect");

    progressBar = std::make_unique<VYXProgressBar>();
    juce::Colour bar (progressBarColour), barBackground (progressBackgroundColour);
    if (const auto* e = widgetNamed (section, "progressBar"))
    {
        place (*progressBar, skinBounds (*e));
        // A skin may give the bar colours of its own palette.
        bar = skinColour (*e, "barColor", bar);
        barBackground = skinColour (*e, "backgroundColor", barBackground);
    }
    progressBar->setColour (juce::ProgressBar::foregroundColourId, bar);
    progressBar->setColour (juce::ProgressBar::backgroundColourId, barBackground);
    // Added without being shown: onScan makes the bar visible and finishThread hides it again.
    addChildComponent (*progressBar);
}

void DeviceEnumerator::applyScaleFactor (bool apply)
{
    applyScaleFactorTo (*this, apply);
    passScaleFactorToChildren (*this);
}

// A visible dialog closes as cancelled; a hidden one has nothing more to report. The answer is
// true at once, even if the probe thread is still ending.
bool DeviceEnumerator::closeFromContent()
{
    if (isVisible())
        closeDialog (true);
    return true;
}

//==============================================================================
void DeviceEnumerator::showAvailableDevices (const juce::String& newInputFilter, const juce::String& newOutputFilter)
{
    // Cleared so that a session that ends in cancel does not still offer the unit chosen in an
    // earlier one.
    selection = FoundDevice();
    inputFilter = newInputFilter;
    outputFilter = newOutputFilter;

    // A thread that was asked to stop when the dialog last closed may still
    // be ending: its result is dropped and a new scan follows it.
    bool stopping = false;
    {
        const juce::ScopedLock sl (resultLock);
        // A waiting result exists only between closing during a probe and the tick that collects
        // the thread, so it doubles as the sign of an unfinished stop. The thread may even have
        // ended already; the next tick then starts the new scan.
        stopping = pendingResult != resultNone;
        pendingResult = resultNone;
    }

    // From here on only the probe thread opens ports (one still running
    // closes them itself as it ends).
    if (link != nullptr && ! isProbing())
        link->closePorts();

    if (progressBar != nullptr)
        progressBar->setVisible (false);
    setVisible (true);
    toFront (true);
    grabKeyboardFocus();

    // onScan returns at once while a thread runs, so the request is kept in the flag for
    // timerCallback to carry out.
    if (stopping)
        scanWhenStopped = true;
    else if (scanButton != nullptr)
        scanButton->triggerClick();
    else
        onScan();

    setResult (resultOpened);
}

void DeviceEnumerator::closeDialog (bool cancelled)
{
    setVisible (false);
    const int closing = cancelled ? resultCancelled : resultChosen;

    // With a probe running, the dialog disappears now but its result waits: a later tick finds the
    // thread ended, collects it and delivers the result. With none running, listeners are told
    // straight away.
    if (probeThread != nullptr && probeThread->isThreadRunning())
    {
        // The ports go back to the owner only once the thread has let go of them.
        probeThread->requestStop();
        // A scan queued by reopening belongs to the session that is closing now.
        scanWhenStopped = false;
        {
            const juce::ScopedLock sl (resultLock);
            pendingResult = closing;
        }
        startTimer (timerIntervalMs);
        return;
    }
    {
        // An older waiting result must not follow this one on a later tick.
        const juce::ScopedLock sl (resultLock);
        pendingResult = resultNone;
    }
    setResult (closing);
}

int DeviceEnumerator::getResult() const
{
    const juce::ScopedLock sl (resultLock);
    return result;
}

void DeviceEnumerator::setResult (int newResult)
{
    {
        const juce::ScopedLock sl (resultLock);
        result = newResult;
    }
    // Change messages are asynchronous and merge: when opened and cancelled are set before
    // delivery, a listener is called once and reads cancelled.
    sendChangeMessage();
}

void DeviceEnumerator::getSelection (juce::String& inputName, juce::int32& inputIndex, juce::String& outputName,
                                     juce::int32& outputIndex) const
{
    // Filled by onConnect before the dialog closes; until then this hands out the values of a
    // default FoundDevice.
    inputName = selection.inputName;
    inputIndex = selection.inputIndex;
    outputName = selection.outputName;
    outputIndex = selection.outputIndex;
}

bool DeviceEnumerator::isProbing() const
{
    return probeThread != nullptr && probeThread->isThreadRunning();
}

void DeviceEnumerator::setDevices (const std::vector<FoundDevice>& found)
{
    devices = found;
    if (listBox == nullptr)
        return;

    // The widest row sets how far the list can scroll sideways. Text is drawn 4 pixels in, so a
    // widest row of 300 gives a content width of 310 and leaves 306 for the text.
    int widest = 0;
    for (const auto& device : devices)
        widest = juce::jmax (widest, listModel.font.getStringWidth (device.getRowText()));
    listBox->setMinimumContentWidth (widest + 10);
    listBox->updateContent();
    listBox->repaint();
    // Selecting the first row lets Connect and Test work on it without a click in the list.
    if (! devices.empty())
        listBox->selectRow (0);
    else
        listBox->deselectAllRows();
}

std::unique_ptr<DeviceEnumeratorThread> DeviceEnumerator::createProbeThread()
{
    return std::make_unique<DeviceEnumeratorThread> (link);
}

//==============================================================================
void DeviceEnumerator::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* button = dynamic_cast<VYXPaintedButton*> (source);
    // Sources other than painted buttons, and their change codes other than a click, are ignored.
    if (button == nullptr || button->getChangeCode() != VYXPaintedButton::clickCode)
        return;

    if (button == cancelButton.get())
        onCancel();
    else if (button == connectButton.get())
        onConnect();
    else if (button == scanButton.get())
        onScan();
    else if (button == testButton.get())
        onTest();
}

void DeviceEnumerator::onCancel()
{
    closeDialog (true);
}

void DeviceEnumerator::onConnect()
{
    const int row = listBox != nullptr ? listBox->getSelectedRow() : -1;
    // No selection gives row -1, which fails the check as does a row past the end; with three
    // devices 0 to 2 pass. The dialog stays open after the alert.
    if (! juce::isPositiveAndBelow (row, (int) devices.size()))
    {
        platform::AlertService::get().showAlert (platform::AlertService::Icon::warning, "Please select a device.");
        return;
    }
    // Copied before closing, because listeners read it later and the device list may have been
    // replaced by then.
    selection = devices[(size_t) row];
    closeDialog (false);
}

void DeviceEnumerator::onScan()
{
    if (probeThread == nullptr)
        probeThread = createProbeThread();
    // One probe at a time: a request during a running scan or test is dropped.
    if (probeThread == nullptr || probeThread->isThreadRunning())
        return;

    // The scan tries the ports there are now: one plugged in since the
    // transport last listed its ports is tried too.
    if (link != nullptr)
        link->rescanDevices();

    // Timer ticks arrive on this same message thread, so none can look at the probe thread before
    // this method has returned.
    startTimer (timerIntervalMs);
    setDevices ({});
    if (progressBar != nullptr)
    {
        progressBar->progress = 0.0;
        progressBar->setVisible (true);
    }
    // Test stays hidden during the scan, while the list is empty; finishThread decides whether it
    // comes back.
    showTestButton (false);
    probeMode = DeviceEnumeratorThread::scanMode;
    probeThread->start (DeviceEnumeratorThread::scanMode, inputFilter, outputFilter);
}

void DeviceEnumerator::onTest()
{
    const int row = listBox != nullptr ? listBox->getSelectedRow() : -1;
    if (! juce::isPositiveAndBelow (row, (int) devices.size()) || isProbing())
        return;

    const auto& device = devices[(size_t) row];
    // isProbing was ruled out above, so replacing the pointer cannot free a running thread.
    probeThread = createProbeThread();
    if (probeThread == nullptr)
        return;
    probeMode = DeviceEnumeratorThread::testMode;
    // The names are kept apart from the list so that the report names the tested ports, whichever
    // row is selected by then.
    testedInput = device.inputName;
    testedOutput = device.outputName;
    probeThread->start (DeviceEnumeratorThread::testMode, device.inputName, device.outputName);
    startTimer (timerIntervalMs);
}

void DeviceEnumerator::showTestResult (const DeviceEnumeratorThread::TestResult& test)
{
    // Equal port names are shown once: A and A give "A", while A and B give "A / B".
    const auto ports = testedInput == testedOutput ? testedInput : testedInput + " / " + testedOutput;
    juce::String text;
    if (! test.portsOpened)
        text = "Test: " + ports + " could not be opened.";
    else if (test.answers == 0)
        text = "Test: no unit answered on " + ports + ".";
    else
        text = "Test: the unit on " + ports + " answered " + juce::String (test.answers) + " of "
               + juce::String (DeviceEnumeratorThread::testProbeCount) + " queries (model "
               + juce::String ((int) test.model) + ").";
    platform::AlertService::get().showAlert (test.answers > 0 ? platform::AlertService::Icon::info
                                                              : platform::AlertService::Icon::warning,
                                             text);
}

void DeviceEnumerator::showTestButton (bool show)
{
    if (testButton != nullptr)
        testButton->setVisible (show);
}

//==============================================================================
void DeviceEnumerator::timerCallback()
{
    // Without a thread there is nothing to poll, but a result still waiting is handed out before
    // the timer rests.
    if (probeThread == nullptr)
    {
        stopTimer();
        deliverPendingResult();
        return;
    }

    if (probeThread->isThreadRunning())
    {
        // Progress is followed for a scan only; a test leaves the bar alone.
        if (probeMode == DeviceEnumeratorThread::scanMode && progressBar != nullptr)
            progressBar->progress = probeThread->getProgress();
        return;
    }

    // The order matters: finishThread reads pendingResult to learn whether the dialog was closed,
    // and only then may delivery clear it. A queued scan comes last, when the old thread is gone,
    // and restarts the timer itself.
    stopTimer();
    finishThread();
    deliverPendingResult();

    if (scanWhenStopped)
    {
        scanWhenStopped = false;
        onScan();
    }
}

void DeviceEnumerator::finishThread()
{
    bool stopped = false;
    {
        const juce::ScopedLock sl (resultLock);
        stopped = pendingResult != resultNone;
    }

    // A stopped scan's findings are partial, and with another scan queued they would be replaced
    // at once, so both cases leave the list as it is.
    if (probeMode == DeviceEnumeratorThread::scanMode && ! stopped && ! scanWhenStopped)
    {
        std::vector<FoundDevice> found;
        probeThread->copyFoundDevices (found);
        setDevices (found);
    }
    DeviceEnumeratorThread::TestResult test;
    // The test's result is copied out before the thread that holds it is freed. The alert follows
    // the release, so nothing it leads to can meet the ended thread.
    const bool tested = probeMode == DeviceEnumeratorThread::testMode && ! stopped && probeThread->getTestResult (test);
    probeThread.reset();
    if (tested)
        showTestResult (test);

    if (probeMode == DeviceEnumeratorThread::scanMode)
    {
        if (progressBar != nullptr)
            progressBar->setVisible (false);
        showTestButton (showTestAfterScan);
    }
    probeMode = 0;
}

void DeviceEnumerator::deliverPendingResult()
{
    int toDeliver = resultNone;
    {
        const juce::ScopedLock sl (resultLock);
        // The swap takes the result and clears it under one lock, so it is delivered once.
        std::swap (toDeliver, pendingResult);
    }
    if (toDeliver != resultNone)
        setResult (toDeliver);
}

//==============================================================================
bool DeviceEnumerator::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        if (cancelButton != nullptr)
            cancelButton->triggerClick();
        else
            onCancel();
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey))
    {
        // The list box hands Return to its model only with a row selected;
        // without one Return in the list still means Connect.
        const bool inList = listBox != nullptr && listBox->hasKeyboardFocus (true);
        // Outside the list Return starts a scan.
        auto* button = inList ? connectButton.get() : scanButton.get();
        if (button != nullptr)
            button->triggerClick();
        else if (inList)
            onConnect();
        else
            onScan();
        return true;
    }
    return false;
}

void DeviceEnumerator::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // The title colour fills the whole dialog first; the content painted over it leaves the title
    // strip and the thin border.
    g.setColour (titleBarColour);
    g.fillRoundedRectangle (dialogBounds.toFloat(), cornerRadius);

    // Only the content's bottom corners are rounded: its top is covered again
    // with a plain rectangle.
    g.setColour (dialogColour);
    g.fillRoundedRectangle (contentArea.toFloat(), cornerRadius);
    // The height is capped at the content's own, so a content area 60 high is covered by 60 and
    // not 100.
    g.fillRect (contentArea.withHeight (juce::jmin (100, contentArea.getHeight())));
}

//==============================================================================
int DeviceEnumerator::DeviceLBModel::getNumRows()
{
    return (int) dialog.devices.size();
}

void DeviceEnumerator::DeviceLBModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A list box may also ask for rows below the last one to fill its height; those stay blank.
    if (! juce::isPositiveAndBelow (row, (int) dialog.devices.size()))
        return;
    if (selected)
        g.fillAll (juce::Colour (selectedRowColour));
    g.setColour (selected ? juce::Colour (selectedRowTextColour) : textColour);
    g.setFont (font);
    g.drawText (dialog.devices[(size_t) row].getRowText(), 4, 0, width - 4, height,
                juce::Justification::centredLeft, true);
}

void DeviceEnumerator::DeviceLBModel::returnKeyPressed (int)
{
    if (dialog.connectButton != nullptr)
        dialog.connectButton->triggerClick();
    else
        dialog.onConnect();
}

void DeviceEnumerator::DeviceLBModel::listBoxItemDoubleClicked (int, const juce::MouseEvent&)
{
    // The row number is ignored: onConnect reads the list's selected row, which the first press of
    // the double click has set.
    returnKeyPressed (0);
}

//==============================================================================
DeviceEnumerator* installDevicesDialog (MainContentComponent& content, const SkinManager* skin, MidiProcessing* link)
{
    auto dialog = std::make_unique<TrevDeviceEnumerator> (skin, link);
    // The plain pointer is taken before ownership moves into the slot, and it is handed out only
    // when fillSlot reports success; otherwise the caller gets null.
    auto* installed = dialog.get();
    return content.fillSlot (MainContentComponent::Slot::devices, std::move (dialog)) ? installed : nullptr;
}

// Stopping a running probe is left to the base destructor.
TrevDeviceEnumerator::~TrevDeviceEnumerator() = default;

std::unique_ptr<DeviceEnumeratorThread> TrevDeviceEnumerator::createProbeThread()
{
    // The thread is returned as the base type, which is how probeThread holds it.
    return std::make_unique<TrevDeviceEnumeratorThread> (getLink());
}
