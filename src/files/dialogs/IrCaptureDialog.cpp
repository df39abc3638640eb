/*
 * Runs the cabinet capture dialog: widgets come from a skin section, controls from a device
 * layout, and the unit is followed by polling. show resets the state and builds both sets, update
 * polls, and the replies arrive through updateControl, onGraphValue, onGraphData, onOtherReply and
 * onCabinetName. The unit's status drives the flow: once it reaches 0, takeStatus marks the
 * capture for fetching, fetchCapture asks for it, and the replies fill samples and exportStream.
 * Those two buffers decide whether saving and exporting are possible, and close takes everything
 * down again.
 */
#include "files/dialogs/IrCaptureDialog.h"

#include "controls/CabNameLabel.h"
#include "controls/ControlChange.h"
#include "controls/LayoutControls.h"
#include "controls/QvGraphCtrl.h"
#include "controls/QvToggleCtrl.h"
#include "controls/TrevControlManager.h"
#include "device/link/framing/LinkUtilities.h"
#include "device/link/messages/RequestSetters.h"
#include "device/state/manager/TrevDeviceManager.h"
#include "files/dialogs/DialogSkin.h"
#include "files/ir/CabScramble.h"
#include "files/ir/IrConverter.h"
#include "model/layouts/EffectLayoutManager.h"
#include "model/vocabulary/BlockVocabulary.h"
#include "platform/AlertService.h"
#include "platform/Clock.h"
#include "platform/FileChooserService.h"
#include "settings/TrevGlobalConfiguration.h"
#include "skin/SkinAttributes.h"
#include "skin/SkinManager.h"
#include "widgets/VYXControlField.h"
#include "widgets/VYXLabelComponent.h"
#include "widgets/VYXPaintedButton.h"
#include "widgets/VYXPaintedDropDown.h"
#include "widgets/VYXProgressBar.h"
#include "widgets/VYXRotaryKnob.h"
#include "widgets/builders/TextEditorProperties.h"

#include <cstring>

namespace
{
const char* const sectionName = "IrCaptureDialog";
const char* const programName = "TQ5-Edit";
const char* const exportAlertTitle = "IR Capture";
// Height of the title strip. innerPanel, controlField and labelTitle are all laid out from it, so
// they move together when it changes.
constexpr int titleBand = 28;
// Exact sizes of the sample replies: 8192 words of 4 bytes make 32768 bytes, 65536 words make
// 262144. takeCaptureWords drops a reply of another size.
constexpr size_t standardDataBytes = 4 * 8192, plenixDataBytes = 4 * 65536;

// The cast goes sideways at run time, so a control that is no component gives null; callers test
// for that.
juce::Component* asComponent (VYXEffectParam* control) { return dynamic_cast<juce::Component*> (control); }

// Distance in either direction, taken in 64 bits so that the subtraction cannot wrap. When the
// millisecond counter starts over, say from 4294967000 to 200, the result is huge and not 496, and
// the next poll is due at once.
juce::uint32 clockDistance (juce::uint32 a, juce::uint32 b) noexcept
{
    return (juce::uint32) std::abs ((juce::int64) a - (juce::int64) b);
}

/** The 95 printable ASCII characters a cabinet name may hold. */
juce::String printableAscii()
{
    juce::String s;
    // The loop stops after '~' (126), so the last ++c still fits where char is signed.
    for (char c = ' '; c <= '~'; ++c)
        s += juce::String::charToString (c);
    return s;
}

// One help text. The button field is the widget name that helpText compares exactly, so it must
// keep the skin's spelling and case.
struct HelpEntry
{
    const char* button;
    const char* heading;
    const char* body;
};

// Our own words under the headings the dialog's help buttons carry.
const HelpEntry helpEntries[] = {
    { "btnHelpMethod", "CAPTURE METHOD",
      "MIC ONLY: the TQ5 plays its sweep through your power amp and cabinet and listens to the microphone alone. "
      "You need a power amp, the cabinet and a microphone on input 1.\n\n"
      "MIC + DI: the TQ5 also listens to the power amp's output through a load box or DI on input 2, so the "
      "amp's own colour is taken out of the result. You need a DI or load box with a line output as well." },
    { "btnHelpType", "IR TYPE",
      "STANDARD captures a short IR that every cabinet slot plays.\n\n"
      "DENSIQ captures a longer IR and keeps its start at full resolution and its tail at a lower one, so a "
      "cabinet's low end and room stay in the same slot size.\n\n"
      "PLENIX captures a full-length IR for a Plenix slot, on units that have them." },
    { "btnHelpProcessing", "IR PROCESSING",
      "What the TQ5 does to the IR after it is measured.\n\n"
      "Minimum-Phase (the default) moves every part of the IR to its earliest point, which keeps it tight and "
      "lines it up with other cabinets.\n"
      "Auto-Trim only cuts the silence before the IR starts.\n"
      "None keeps the IR exactly as measured, microphone distance included." },
    { "btnHelpDeconv", "DECONVOLUTION",
      "How the measured sweep becomes an IR.\n\n"
      "Conventional divides the recording by the sweep: clean and exact with a quiet room.\n"
      "Reverse Filter runs the recording through the sweep's inverse filter: more forgiving of noise." },
    { "btnHelpDelay", "DELAY COMPENSATION",
      "The time the sound takes from the speaker to the microphone shows as silence at the start of the IR. "
      "The TQ5 measures it during the test and takes it off, so moving the microphone does not move the IR "
      "in time." },
    { "btnHelpDiagram", "", "" },   // the heading and text follow the capture method
    { "btnHelpPlotFreq", "FREQUENCY PLOT",
      "The captured cabinet's response from 20 Hz to 20 kHz: how loud the cabinet and microphone play each "
      "frequency. It is drawn after every test and capture." },
    { "btnHelpPlotTime", "TIME PLOT",
      "The start of the captured IR over time: the first peak is the speaker reaching the microphone, what "
      "follows is the cabinet and the room." },
    { "btnHelpName", "IR NAME",
      "Give the capture a name of up to 31 characters (letters, digits, blanks and punctuation) before you "
      "run a test or a capture. The name goes with the IR into the cabinet slot and the files." },
    { "btnHelpTest", "TEST",
      "Plays the sweep once and measures it without keeping the result, so that you can set the levels and "
      "check the wiring. Turn the power amp down before the first test." },
    { "btnHelpCapture", "CAPTURE",
      "Plays the sweep and keeps the result. The last capture goes to scratchpad 1 of the TQ5, where you can "
      "play it straight away; save it to keep it." },
    { "btnHelpSave", "SAVE CAB TO TOLM-FX",
      "Stores the last capture with its name into the user cabinet slot you pick. Whatever the slot held "
      "before is overwritten." },
    { "btnHelpExport", "SAVE FILES TO COMPUTER",
      "Writes two files: a \".SYX\" file with the capture as a cabinet dump, which the memory manager and "
      "the unit read, and a second \".IR\" file with the raw capture data, which you can drop on a cabinet "
      "slot later." },
};
} // namespace

// Starts hidden and empty. The skin, the layout and the unit's details are read in show, so they
// may change between two openings.
IrCaptureDialog::IrCaptureDialog (const Services& s) : QvComponentComm (s.comm), services (s)
{
    setComponentID (sectionName);
    setBounds (0, 0, designWidth, designHeight);
    setUnscaledBounds (0, 0, designWidth, designHeight);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    setVisible (false);
}

// Undoes what show set up even when close never ran: neither the shared picker nor the device
// manager may keep hold of a dialog that is gone.
IrCaptureDialog::~IrCaptureDialog()
{
    if (auto* shown = picker.get(); shown != nullptr && shown->isShowingFor (this))
        shown->hidePicker();
    if (listening && services.comm.deviceManager != nullptr)
        services.comm.deviceManager->removeChangeListener (this);
    removeControls();
    clearWidgets();
}

//==============================================================================
// The skin.

void IrCaptureDialog::buildFromSkin()
{
    clearWidgets();
    auto* root = services.skin != nullptr ? services.skin->getSkinXml() : nullptr;
    auto* section = root != nullptr ? root->getChildByName (sectionName) : nullptr;
    if (section == nullptr)
        return;
    // A section without a size keeps the panel's present one. The panel is then centred in the
    // design area.
    const int w = section->getIntAttribute ("width", panel.getWidth());
    const int h = section->getIntAttribute ("height", panel.getHeight());
    panel = { designWidth / 2 - w / 2, designHeight / 2 - h / 2, w, h };
    // A panel of 600 by 400 gives an inner area of 598 by 371 that starts 28 below the top, which
    // leaves one pixel of edge at the left, the right and the bottom.
    innerPanel = { panel.getX() + 1, panel.getY() + titleBand, w - 2, h - titleBand - 1 };
    for (auto* widget : section->getChildWithTagNameIterator ("Widget"))
        readWidget (*widget);
}

// Builds one graph and records the traces it shows, which is how polls and replies find it later.
// Numbers outside 0 to traceCount - 1 are dropped, so "0,-1" gives trace 0 alone.
void IrCaptureDialog::readGraph (const juce::String& name, const juce::XmlElement& w, const juce::XmlElement& original)
{
    GraphProperties p;
    QvGraphCtrl::readSkinSettings (services.skin, &w, p);
    auto control = QvGraphCtrl::createFromSettings (p);
    control->setBounds (p.bounds);
    Graph graph;
    graph.name = name;
    for (const auto& t : juce::StringArray::fromTokens (original.getStringAttribute ("traces"), ",", {}))
        if (const int trace = t.trim().getIntValue(); juce::isPositiveAndBelow (trace, QvGraphCtrl::traceCount))
            graph.traces.add (trace);
    control->enableTraces (graph.traces);
    addChildComponent (*control);
    // Fits irType 0, the value show has just set. takeIrType swaps the two time graphs when the
    // unit reports another type.
    control->setVisible (name != "graphTimePlenix");
    graph.control = std::move (control);
    graphs.push_back (std::move (graph));
}

// The name alone decides the kind: "graph", "field", "circle" and "btn" count as prefixes,
// progressBar and editName must match in full, and any other name makes a label. A new label must
// therefore not begin with one of the prefixes. The panel position has to be set before this runs,
// because the widget is moved by it.
void IrCaptureDialog::readWidget (const juce::XmlElement& element)
{
    const auto name = element.getStringAttribute ("name");
    const auto w = skinWidgetMovedBy (element, panel.getPosition());
    if (name.startsWith ("graph"))
    {
        readGraph (name, *w, element);
    }
    else if (name.startsWith ("field"))
    {
        PanelProperties p;
        readPanelSkinSettings (w.get(), p);
        frames.push_back (p);
    }
    else if (name.startsWith ("circle"))
    {
        circles.push_back ({ juce::Rectangle<int>::fromString (w->getStringAttribute ("bounds")).toFloat(),
                             juce::Colour (parseSkinColour (element.getStringAttribute ("color"))) });
    }
    else if (name == "progressBar")
    {
        progressBar = std::make_unique<VYXProgressBar>();
        progressBar->progress = -1.0;   // the unit tells no fraction: a running bar
        progressBar->setColour (juce::ProgressBar::foregroundColourId,
                                juce::Colour (parseSkinColour (element.getStringAttribute ("foregroundColor"))));
        progressBar->setColour (juce::ProgressBar::backgroundColourId,
                                juce::Colour (parseSkinColour (element.getStringAttribute ("backgroundColor"))));
        progressBar->setBounds (juce::Rectangle<int>::fromString (w->getStringAttribute ("bounds")));
        if (auto text = dialogskin::makeLabel (services.skin, *w))
        {
            // The bar has its bounds by now. Taken earlier, its local bounds would be empty, and
            // so would the label's.
            text->setBounds (progressBar->getLocalBounds());
            text->setInterceptsMouseClicks (false, false);
            progressBar->addAndMakeVisible (*text);
            progressBar->setStatusLabel (std::move (text));
        }
        progressBar->setStatusText ("IR Capture in progress...");
        addChildComponent (*progressBar);
    }
    else if (name == "editName")
    {
        editName = createTextEditorFromSkin (services.skin, w.get(), name);
        if (editName != nullptr)
        {
            // The editor owns the filter, as the last argument says. Keeping typed text to ASCII
            // also lets storeCapture put each character into one byte.
            editName->setInputFilter (new juce::TextEditor::LengthAndCharacterRestriction (maxNameLength, printableAscii()),
                                      true);
            editName->onReturnKey = [this]
            {
                // Return stores to the slot picked last; before a pick there is nowhere to store.
                if (destinationBank >= 0 && destinationSlot >= 0 && ! samples.empty() && status == 0)
                    storeCapture (destinationBank, destinationSlot);
            };
            addAndMakeVisible (*editName);
        }
    }
    else if (name.startsWith ("btn"))
    {
        if (auto button = dialogskin::makeButton (services.skin, *w, *this, *this))
            buttons.emplace_back (name, std::move (button));
    }
    else if (name.isNotEmpty())
    {
        auto label = dialogskin::makeLabel (services.skin, *w);
        if (label == nullptr)
            return;
        if (name == "labelTitle")
            label->setBounds (panel.withHeight (titleBand));
        // Only the close mark takes clicks; the others let them through to the dialog.
        label->setInterceptsMouseClicks (name == "labelExit", false);
        if (name == "labelExit")
        {
            label->setMouseCursor (juce::MouseCursor::PointingHandCursor);
            label->addMouseListener (this, false);
        }
        // Added hidden and then shown, so imageMethod1 is out of sight from the start. This fits
        // method 0; updateControl swaps the two pictures when the unit reports its method.
        addChildComponent (*label);
        label->setVisible (name != "imageMethod1");
        labels.emplace_back (name, std::move (label));
    }
}

// Destroys the skin widgets, so pointers from getLabel, getButton and getGraph must not be kept
// across this call. The mouse listener comes off while its label still exists.
void IrCaptureDialog::clearWidgets()
{
    for (auto& [n, l] : labels)
        if (n == "labelExit")
            l->removeMouseListener (this);
    labels.clear();
    buttons.clear();
    graphs.clear();
    editName.reset();
    progressBar.reset();
    frames.clear();
    circles.clear();
}

// Gives the first label of that name, or null when the skin has none. Callers here test for null,
// as they do with getButton and getGraph, so a skin may leave widgets out.
VYXLabelComponent* IrCaptureDialog::getLabel (const juce::String& name) const
{
    for (auto& [n, l] : labels)
        if (n == name)
            return l.get();
    return nullptr;
}

VYXPaintedButton* IrCaptureDialog::getButton (const juce::String& name) const
{
    for (auto& [n, b] : buttons)
        if (n == name)
            return b.get();
    return nullptr;
}

QvGraphCtrl* IrCaptureDialog::getGraph (const juce::String& name) const
{
    for (auto& g : graphs)
        if (g.name == name)
            return g.control.get();
    return nullptr;
}

//==============================================================================
// The controls of the layout.

void IrCaptureDialog::buildControls()
{
    // Relies on deviceInfo, panel and picker, which show fills in first. Old controls go before
    // anything else, so a build that stops early leaves none of them behind.
    removeControls();
    if (services.layouts == nullptr || services.controls == nullptr)
        return;
    // The beta flag is masked out of the major number, so a beta unit is matched by its plain
    // version.
    const juce::Point<juce::uint32> firmware (deviceInfo.firmwareMajor & ~DeviceInfo::betaBit, deviceInfo.firmwareMinor);
    const auto [page, layout] = findLayoutPage (*services.layouts, captureLayoutType, {}, firmware);
    if (layout == nullptr)
        return;

    // The layout places its controls in the panel below the title band.
    controlField = std::make_unique<juce::Component>();
    // The field lets clicks through and only its children take them. A click between two controls
    // thus reaches the dialog, where mouseDown sees that it lies inside the panel and does not
    // close.
    controlField->setInterceptsMouseClicks (false, true);
    controlField->setBounds (panel.withTrimmedTop (titleBand));
    addAndMakeVisible (*controlField);

    LayoutControlsSpec spec;
    spec.block = captureBlock;
    spec.layout = layout;
    spec.picker = picker.get();
    spec.firmware = firmware;
    spec.scale = getScaleFactor();
    spec.focusOutline = true;
    buildLayoutControls (*services.controls, { &page->parameterControls, &page->mixerControls }, spec, *controlField,
                         *this, controls);
}

// The controls are cleared before the field they were placed on is destroyed.
void IrCaptureDialog::removeControls()
{
    clearLayoutControls (controls, *this);
    controlField.reset();
}

// Finds a control by its block and parameter numbers. Null is a normal answer, since the layout
// decides which controls exist and may have given none at all.
VYXEffectParam* IrCaptureDialog::findControl (juce::uint16 block, juce::uint16 parameter) const
{
    for (auto* control : controls)
        if (control->getBlockId() == block && control->getParameterId() == parameter)
            return control;
    return nullptr;
}

CabNameLabel* IrCaptureDialog::findCabNameLabel() const
{
    for (auto* control : controls)
        if (auto* label = dynamic_cast<CabNameLabel*> (control))
            return label;
    return nullptr;
}

//==============================================================================
// Showing and closing.

void IrCaptureDialog::show (juce::uint8 model, PickerWindow* shared)
{
    // Set before buildControls, which hands the picker on to the controls.
    picker = shared;
    setModelByte (model);
    auto* dm = services.comm.deviceManager;
    deviceInfo = {};
    if (dm != nullptr)
    {
        dm->getDeviceInfo (deviceInfo, false);
        // The flag keeps a second show without a close from registering again, and tells close and
        // the destructor whether there is a registration to take back.
        if (! listening)
            dm->addChangeListener (this);
        listening = true;
    }

    // Forgets the last session. With statusReplies at 0, a first status reply of 0 counts as an
    // arrival at idle, so the last capture is asked for on opening. The cleared statusRequest
    // keeps an unanswered request from holding up the new session, and polledOnce makes the first
    // poll due at once.
    captureState = idle;
    status = previousStatus = statusReplies = 0;
    irType = method = 0;
    statusRequest.clear();
    lastPoll = 0;
    polledOnce = false;
    samples.clear();
    exportStream.reset();
    // -1 stands for no slot: Return stores nothing, the picker gets no current item, and
    // onCabinetName ignores whatever name arrives.
    destinationBank = destinationSlot = storeTarget = -1;

    // The order matters: buildFromSkin sets the panel rectangle in which buildControls places its
    // field, and updateEnabledStates needs the widgets and controls of both.
    buildFromSkin();
    buildControls();
    setVisible (true);
    updateEnabledStates();
    setWantsKeyboardFocus (true);
    if (editName != nullptr && isShowing())
        editName->grabKeyboardFocus();
    else if (isShowing())
        grabKeyboardFocus();
    repaint();
}

void IrCaptureDialog::close()
{
    if (auto* shown = picker.get(); shown != nullptr && shown->isShowingFor (this))
        shown->hidePicker();
    pickerOpen = false;
    // Read before hiding, because the name refresh below is meant for a dialog that was open.
    // Calling close on a hidden one queues no refresh.
    const bool wasVisible = isVisible();
    setVisible (false);
    removeControls();
    clearWidgets();
    auto* dm = services.comm.deviceManager;
    if (listening && dm != nullptr)
        dm->removeChangeListener (this);
    listening = false;
    // The capture may have changed the scratchpad the unit put it in.
    if (wasVisible && dm != nullptr && dm->isConnected())
        dm->queueRefreshCabinetNames (true);
}

//==============================================================================
// The per-tick update.

void IrCaptureDialog::sendCaptureRequest (juce::uint8 code)
{
    // The codes sent here are 1 for a test, 2 for a capture, 3 after a store, 6 for the status, 5
    // and 4 for the samples and the dump of a standard capture, and 8 and 10 for those of a Plenix
    // one. onOtherReply sorts the answers by the same numbers. When setCaptureRequest refuses,
    // nothing is queued.
    auto transaction = std::make_shared<SysExTransaction> (requestTimeoutMs);
    CaptureRequest request;
    request.kind = code;
    if (setCaptureRequest (transaction.get(), &request, getModelByte()))
        queueTransaction (transaction);
}

// Drives the dialog from outside, on each tick. Polling, fetching and the enabled states need a
// visible dialog, while serviceRequests runs in either case.
void IrCaptureDialog::update()
{
    if (isVisible())
    {
        poll (platform::getMillisecondCounter());
        // takeStatus only sets the state; the requests go out from here, and fetchCapture returns
        // to idle so that each arrival at idle is fetched once.
        if (captureState == fetching)
            fetchCapture();
    }
    serviceRequests();
    if (isVisible())
    {
        updateEnabledStates();
        // The frame around the focused control follows the focus.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        // The pointer is only compared here, never followed, so it does no harm if the component
        // it names has been deleted. Repainting on a change alone spares a full paint per tick.
        if (focused != lastFocused)
        {
            lastFocused = focused;
            repaint (panel);
        }
    }
}

// Asks for whatever is not already on its way. Trackers and pending flags keep a slow unit from
// collecting several copies of one request.
void IrCaptureDialog::poll (juce::uint32 now)
{
    // The setting counts tenths of a second: 3 gives 300 ms. Zero, a negative value or missing
    // settings switch polling off altogether, the status included.
    const auto interval = services.settings != nullptr ? (juce::uint32) juce::jmax (0, services.settings->globalRefreshRate) * 100u : 0u;
    if (interval == 0 || (polledOnce && clockDistance (now, lastPoll) < interval))
        return;
    polledOnce = true;
    lastPoll = now;

    // While a capture runs only the status is asked for. Parameter and graph requests resume once
    // takeStatus has moved the state on.
    if (captureState != capturing)
    {
        for (auto* control : controls)
        {
            const auto block = control->getBlockId(), parameter = control->getParameterId();
            // Skips controls whose number lies beyond the block's real parameters, and those whose
            // last request is still open. updateControl clears the tracker when the reply comes.
            if ((int) parameter >= parameterCountOfBlock (block) || control->getRequestTracker (0).isSet())
                continue;
            control->getRequestTracker (0).set();
            requestParameterText (block, parameter);
        }
        for (int trace = 0; trace < QvGraphCtrl::traceCount; ++trace)
        {
            // A trace may appear in several graphs but needs only one request. If any of them
            // still waits for the trace, none asks again.
            bool shown = false, waiting = false;
            for (auto& g : graphs)
                if (g.traces.contains (trace))
                {
                    shown = true;
                    waiting = waiting || g.control->isRequestPending (trace, QvGraphCtrl::graphRequest);
                }
            if (! shown || waiting)
                continue;
            // Every graph with this trace is marked, since the single reply serves them all and
            // onGraphValue clears the same set.
            for (auto& g : graphs)
                if (g.traces.contains (trace))
                    g.control->setRequestPending (trace, QvGraphCtrl::graphRequest, true);
            requestGraphValue (captureBlock, (juce::uint16) trace);
        }
    }
    if (! statusRequest.isSet())
    {
        // Marked before sending; takeStatus clears it. Until then later polls leave the status
        // alone.
        statusRequest.set();
        sendCaptureRequest (6);
    }
}

// Empties both buffers before asking, so Save and Export stay off until new data is in and an old
// dump is never joined to a new one. The irType last reported selects the pair of requests.
void IrCaptureDialog::fetchCapture()
{
    samples.clear();
    exportStream.reset();
    if (irType == 2)
    {
        sendCaptureRequest (8);
        sendCaptureRequest (10);
    }
    else
    {
        sendCaptureRequest (5);
        sendCaptureRequest (4);
    }
    captureState = idle;
}

// Status 0 means an idle unit; any other value locks the controls and shows the running bar.
// Export needs the samples and the dump, as it writes a file from each, while Save needs only the
// samples.
void IrCaptureDialog::updateEnabledStates()
{
    const bool unitIdle = status == 0;
    for (const auto* name : { "btnTest", "btnCapture" })
        if (auto* b = getButton (name))
            b->setEnabled (unitIdle);
    if (auto* b = getButton ("btnSave"))
        b->setEnabled (unitIdle && ! samples.empty());
    if (auto* b = getButton ("btnExport"))
        b->setEnabled (unitIdle && ! samples.empty() && exportStream.getSize() > 0);
    for (auto* control : controls)
        if (auto* c = asComponent (control))
            c->setEnabled (unitIdle);
    if (progressBar != nullptr)
        progressBar->setVisible (! unitIdle);
}

//==============================================================================
// Test, capture, save and export.

juce::String IrCaptureDialog::captureName() const
{
    // The fallback serves saving and exporting, where the name may have been emptied since the
    // capture. startTestOrCapture refuses a blank name before it comes to that.
    const auto name = editName != nullptr ? editName->getText().trim() : juce::String();
    return name.isEmpty() ? juce::String ("unnamed") : name;
}

// A blank name opens the help on naming and sends nothing to the unit.
void IrCaptureDialog::startTestOrCapture (bool capture)
{
    if (editName == nullptr || editName->getText().trim().isEmpty())
    {
        showHelp ("btnHelpName");
        return;
    }
    if (capture)
    {
        sendCaptureRequest (2);
        // Holds back the parameter and graph polls until the unit is idle again. A test leaves the
        // state alone, so those polls go on during it.
        captureState = capturing;
    }
    else
    {
        sendCaptureRequest (1);
    }
}

// Fills the shared picker with the writable user slots that suit the IR type, and returns at once.
// The choice comes back later through changeListenerCallback and pickerEvent.
void IrCaptureDialog::openSavePicker()
{
    auto* shown = picker.get();
    auto* dm = services.comm.deviceManager;
    if (shown == nullptr || dm == nullptr)
        return;
    const bool plenix = irType == 2;
    juce::Array<int> banks;
    dm->listWritableCabinetBanks (! plenix, plenix, false, banks);

    std::vector<SLC_ITEM> items;
    std::vector<PickerBank> pickerBanks;
    for (int i = 0; i < banks.size(); ++i)
    {
        const int bank = banks[i];
        juce::StringArray names, labels;
        juce::Array<int> codes, numbers;
        dm->getCabinetBank (bank, names, codes, numbers);
        // The label counts the listed banks from 1 and does not show the bank's own number: banks
        // 3 and 4 appear as "U1." and "U2.".
        const auto prefix = juce::String::formatted (plenix ? "UPX%d." : "U%d.", i + 1);
        buildNumberedList (1, names.size(), prefix, "  ", labels);
        for (int slot = 0; slot < names.size(); ++slot)
        {
            SLC_ITEM item;
            item.text = labels[slot];
            item.subText = names[slot].trim();
            // Bank and slot share one number: bank 2, slot 5 gives 2053, which pickerEvent takes
            // apart into 2 and 5 again. This holds while a bank has at most 1024 slots.
            item.id = slot + bank * 1024;
            // Empty slots get no badge, as there is no cabinet whose kind it could show.
            if (names[slot].trim() != "<EMPTY>" && services.controls != nullptr)
                services.controls->applyItemKindBadge (&item, codes[slot]);
            items.push_back (item);
        }
        pickerBanks.push_back ({ juce::String::formatted (plenix ? "User PN %d" : "User %d", i + 1), names.size() });
    }
    // Offers the slot picked last in this session, packed like the item ids, or -1 before the
    // first pick.
    const int current = destinationBank >= 0 ? destinationBank * 1024 + destinationSlot : -1;
    shown->showPicker (this, items, pickerBanks, current, false, {});
    // Save mode, as every window that picks a slot to write to uses it.
    shown->setManageButtonVisible (false);
    shown->setSaveCancelVisible (true);
    shown->setRefreshButtonVisible (true);
    shown->setPinned (false);
    shown->setButtonsEnabled (true);
    shown->setColourAssignment (true, 11);
    // Lets changeListenerCallback know that a finished name refresh should rebuild this list.
    pickerOpen = true;
}

// Sends the name and the slot to the unit. Only the target travels: the captured samples are not
// part of this request, as the unit holds the capture itself.
void IrCaptureDialog::storeCapture (int bank, int slot)
{
    destinationBank = bank;
    destinationSlot = slot;
    // Newer firmware of model 16 numbers its user slots without the bank.
    const bool bankless = getModelByte() == 16 && (deviceInfo.firmwareMajor & ~DeviceInfo::betaBit) > 16;
    // For bank 1, slot 5 this is 1029 as a rule, but 5 on model 16 with firmware 17 or later.
    // destinationBank keeps the real bank, which onCabinetName needs for the local list.
    storeTarget = (bankless ? 0 : bank) * 1024 + slot;

    CaptureStoreRequest request;
    request.slot = (juce::uint16) storeTarget;
    // The name field has a fixed size. Blanks fill what a short name leaves, and a longer name is
    // cut to fit.
    std::fill (request.name.begin(), request.name.end(), (juce::uint8) ' ');
    const auto name = captureName().substring (0, (int) request.name.size());
    for (int i = 0; i < name.length(); ++i)
        request.name[(size_t) i] = (juce::uint8) (name[i] & 0x7F);
    juce::MidiMessage message;
    if (! buildCaptureStore (&message, request, getModelByte()))
        return;
    // The store goes into the queue first and code 3 after it; the reply to code 3 is what leads
    // to the request for the stored name.
    queueRequest (message);
    sendCaptureRequest (3);
}

// Shows the caller's text followed by the error, and returns false so that exportFiles can stop
// there.
bool IrCaptureDialog::writeFile (const juce::File& file, const juce::MemoryBlock& bytes, const juce::String& failure)
{
    const auto error = saveDataToFile (file, bytes);
    if (error.isEmpty())
        return true;
    platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::warning, exportAlertTitle, failure + error);
    return false;
}

// Writes the dump and then the IR file. False covers missing data and a cancelled chooser as well
// as a failed write; if the second write fails, the first file stays on disk.
bool IrCaptureDialog::exportFiles()
{
    if (samples.empty() || exportStream.getSize() == 0)
        return false;
    juce::File folder;
    // The remembered folder may be empty, relative or gone. It is used only if it is an absolute
    // path to an existing folder; otherwise the documents folder serves.
    if (services.settings != nullptr && juce::File::isAbsolutePath (services.settings->mruDirectory))
        folder = juce::File (services.settings->mruDirectory);
    if (! folder.isDirectory())
        folder = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    platform::FileChooserService::Request request;
    request.mode = platform::FileChooserService::Mode::saveFile;
    request.title = "Save";
    request.initial = folder.getChildFile (juce::File::createLegalFileName (captureName()) + ".syx");
    request.patterns = "*.syx";
    const auto chosen = platform::FileChooserService::get().choose (request);
    if (chosen.isEmpty())
        return false;
    const auto file = platform::saveTargetWithExtension (chosen.getFirst(), ".syx");
    if (file == juce::File())
        return false;
    // Remembered before anything is written, so the next chooser opens there even if the write
    // fails.
    if (services.settings != nullptr)
        services.settings->mruDirectory = file.getParentDirectory().getFullPathName();

    if (! writeFile (file, exportStream, "Unable to write exported sysex file: "))
        return false;
    // The unit processed the IR as it measured it: the file says so, and a
    // later conversion does not trim or reshape it again.
    juce::MemoryBlock container;
    if (! IrConverter::writeCaptureFile (samples, captureName(), true, container))
        return false;
    // Same folder and base name as the dump: choosing "Room.syx" also writes "Room.ir".
    return writeFile (file.withFileExtension (".ir"), container, "Unable to write ir file: ");
}

//==============================================================================
// Help.

juce::String IrCaptureDialog::helpText (const juce::String& buttonName, bool micAndDi)
{
    // The diagram text is settled before the table is searched, since it depends on the capture
    // method. An unknown button gives an empty string, for which showHelp opens nothing.
    if (buttonName == "btnHelpDiagram")
        return micAndDi ? "MIC + DI\n\nConnect the TQ5's output 1 to your power amp's input and the amp to the cabinet. "
                          "Put the microphone on input 1 and the load box or DI that follows the amp's output on input 2. "
                          "Keep the amp's volume low for the first test."
                        : "MIC ONLY\n\nConnect the TQ5's output 1 to your power amp's input and the amp to the cabinet. "
                          "Put the microphone in front of the speaker and connect it to input 1. Keep the amp's volume "
                          "low for the first test.";
    for (const auto& e : helpEntries)
        if (buttonName == e.button)
            return juce::String (e.heading) + "\n\n" + e.body;
    return {};
}

// The drop-down's shown choice comes first, because it can be newer than the method the unit last
// reported. Without that control, or with nothing selected in it, the reported value decides.
bool IrCaptureDialog::isMicAndDi() const
{
    if (auto* control = findControl (globalBlock, methodParameter))
        if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control); dropDown != nullptr && dropDown->getShownIndex() >= 0)
            return dropDown->getShownItemValue() != 0;
    return method != 0;
}

void IrCaptureDialog::showHelp (const juce::String& buttonName)
{
    const auto text = helpText (buttonName, isMicAndDi());
    if (text.isNotEmpty())
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, programName, text);
}

//==============================================================================
// Replies.

void IrCaptureDialog::takeIrType (int value)
{
    // Stored first, since fetchCapture, openSavePicker and the two time graphs go by it. Type 2 is
    // the Plenix one.
    irType = value;
    if (services.controls != nullptr)
        if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (findControl (globalBlock, processingParameter)))
        {
            juce::StringArray shortTexts, names;
            juce::Array<int> values, extras;
            if (services.controls->buildChoiceList (globalBlock, processingParameter, shortTexts, names, values, extras))
            {
                // Read before the items are replaced, so that the processing choice survives the
                // refill. With nothing shown, value 0 is selected.
                const int current = dropDown->getShownIndex() >= 0 ? dropDown->getShownItemValue() : 0;
                dropDown->setItemsFromArrays (shortTexts, names, std::vector<int> (values.begin(), values.end()), {}, 0);
                dropDown->selectValue (current, false);
            }
        }
    if (auto* g = getGraph ("graphTime"))
        g->setVisible (irType != 2);
    if (auto* g = getGraph ("graphTimePlenix"))
        g->setVisible (irType == 2);
}

// Takes one parameter reply to its control and to the state that hangs on it. Replies for
// parameters without a control in the layout are dropped at the top, so they change neither method
// nor irType.
void IrCaptureDialog::updateControl (const ParamValue& v)
{
    auto* control = findControl (v.blockId, v.parameterId);
    if (control == nullptr)
        return;
    // Cleared before the value is looked at, so the next poll may ask for this parameter again.
    control->getRequestTracker (0).clear();
    int value = v.intValue;
    // Units before model 16 tell the processing by its text alone.
    if (getModelByte() < 16 && v.blockId == globalBlock && v.parameterId == processingParameter)
    {
        const auto text = v.displayText.trim().toUpperCase();
        // Case and outer blanks do not matter: "Auto-Trim " gives 1. Any text other than these two
        // gives 0.
        value = text == "MINIMUM-PHASE" ? 2 : text == "AUTO-TRIM" ? 1 : 0;
    }

    // Each kind of control takes another part of the reply: a drop-down the whole number, a knob
    // the normalised value with its text, a toggle the number with its text.
    if (auto* dropDown = dynamic_cast<VYXPaintedDropDown*> (control))
        dropDown->selectValue (value, false);
    else if (auto* knob = dynamic_cast<VYXRotaryKnob*> (control))
        knob->setValue (v.normalisedValue, v.displayText);
    else if (dynamic_cast<QvToggleCtrl*> (control) != nullptr)
        control->showValue ((juce::uint16) value, 0, v.displayText);

    if (v.blockId == globalBlock && v.parameterId == methodParameter)
    {
        method = value;
        if (auto* l = getLabel ("imageMethod0"))
            l->setVisible (value == 0);
        if (auto* l = getLabel ("imageMethod1"))
            l->setVisible (value != 0);
    }
    else if (v.blockId == globalBlock && v.parameterId == irTypeParameter)
    {
        // The poll repeats the same type over and over, and this spares rebuilding the choice list
        // each time. A value outside 0 to 2 is passed on even when unchanged.
        if (value != irType || ! juce::isPositiveAndBelow (value, 3))
            takeIrType (value);
    }
    else if (v.blockId == captureBlock && (v.parameterId == 0 || v.parameterId == 1))
    {
        // Bank and number arrive as two separate replies, so the name is looked up again after
        // either one.
        if (auto* label = findCabNameLabel())
        {
            if (v.parameterId == 0)
                label->setCabBank (value);
            else
                label->setCabNumber (value);
            label->refreshCabName();
        }
    }
}

// The reply is a small marker for the curve. Graphs compare it with the one they stored, which
// keeps the curve itself off the wire until it has changed.
void IrCaptureDialog::onGraphValue (juce::uint16, juce::uint16 parameter, juce::int32 value)
{
    const int trace = (int) parameter;
    bool changed = false;
    for (auto& g : graphs)
        if (g.traces.contains (trace))
        {
            g.control->setRequestPending (trace, QvGraphCtrl::graphRequest, false);
            // The store stands before the ||, so it runs for every graph with this trace. The
            // other way round, the first change would stop the remaining graphs from taking the
            // new number.
            changed = g.control->storeGraphValue (trace, value) || changed;
        }
    // A new number means a new curve: only then is the data worth its bytes.
    if (changed)
        requestGraphData (captureBlock, (juce::uint16) trace);
}

// At most 128 points are used, whatever count says; a null pointer or a count of 0 leaves the
// curves as they were.
void IrCaptureDialog::onGraphData (juce::uint16, juce::uint16 parameter, const juce::int32* values, int count)
{
    if (values == nullptr || count <= 0)
        return;
    const int n = juce::jmin (count, 128);
    std::vector<float> points ((size_t) n);
    // The integers carry the bits of floats, so they are copied and not converted: 0x3F800000
    // becomes 1.0, where a conversion would give 1065353216.
    std::memcpy (points.data(), values, sizeof (float) * (size_t) n);
    for (auto& g : graphs)
        if (g.traces.contains ((int) parameter))
        {
            g.control->setTraceData ((int) parameter, points.data(), n);
            g.control->repaint();
        }
}

// Last step of a store: the unit's name for the slot goes into the local cabinet list. A name that
// arrives with no store open is ignored, and resetting storeTarget makes each store take one name.
void IrCaptureDialog::onCabinetName (const juce::String& name, juce::int32 value)
{
    auto* dm = services.comm.deviceManager;
    if (dm == nullptr || storeTarget < 0)
        return;
    dm->setCabinetName (destinationBank, destinationSlot, name, dm->classifyCabinetCode ((juce::uint32) value));
    storeTarget = -1;
}

void IrCaptureDialog::takeStatus (int value)
{
    previousStatus = status;
    status = value;
    ++statusReplies;
    statusRequest.clear();
    // Replies 0, 3, 3, 0 start two fetches: one on the first reply and one on the return to 0. A
    // repeated 0 starts none. captureState is not consulted, so a test that was seen running ends
    // in a fetch too.
    if ((statusReplies == 1 || status != previousStatus) && status == 0)
        captureState = fetching;
}

// Turns a sample reply into doubles. The size must match exactly; otherwise samples stays as
// fetchCapture left it, empty, and saving remains off.
void IrCaptureDialog::takeCaptureWords (const juce::MemoryBlock& words, size_t expectedBytes)
{
    if (words.getSize() != expectedBytes)
        return;
    // The unscrambling works in place, so it is done on a copy and the reply's own words stay as
    // they came.
    juce::MemoryBlock plain (words);
    const int count = (int) (expectedBytes / 4);
    unscrambleWords (static_cast<std::uint8_t*> (plain.getData()), count);
    samples.assign ((size_t) count, 0.0);
    const auto* bytes = static_cast<const juce::uint8*> (plain.getData());
    for (int i = 0; i < count; ++i)
    {
        float f;
        std::memcpy (&f, bytes + 4 * i, sizeof (f));
        // NaN and infinity become silence, so a damaged word cannot spread into the exported IR.
        samples[(size_t) i] = std::isfinite (f) ? (double) f : 0.0;
    }
}

// Sorts the capture replies by kind. Replies with another operation code, or ones that do not
// decode, are passed over without a message.
void IrCaptureDialog::onOtherReply (SysExTransaction& transaction)
{
    if (transaction.getOpCode() != OP_REQUEST_CAPTURE)
        return;
    CaptureReply reply;
    if (! decodeCaptureReply (&transaction, reply))
        return;
    switch (reply.kind)
    {
        case 3:
            // Only the units that answer command 75 tell the stored slot's name.
            if (getModelByte() >= 16 && getModelByte() <= 18 && storeTarget >= 0)
                requestCabinetName (storeTarget);
            break;
        case 4:
        case 10:
            // The dump is kept as received, message after message, because exportFiles writes
            // these bytes unchanged as the ".syx" file.
            transaction.appendRepliesTo (exportStream);
            break;
        case 5:
            takeCaptureWords (reply.capture.words, standardDataBytes);
            break;
        case 6:
            takeStatus (reply.result);
            break;
        case 8:
            takeCaptureWords (reply.capture.words, plenixDataBytes);
            break;
        default:
            break;
    }
}

//==============================================================================
// Input.

void IrCaptureDialog::pickerEvent (PickerWindow& shown)
{
    int value = 0;
    const int event = shown.getPickedValue (value);
    if (event == PickerWindow::chosen)
    {
        // The picker is put away before the store begins. The shift and the mask undo the packing
        // of openSavePicker: 3077 gives bank 3, slot 5.
        shown.hidePicker();
        pickerOpen = false;
        storeCapture (value >> 10, value & 0x3ff);
    }
    else if (event == PickerWindow::refresh)
    {
        // Only queues the refresh; the picker stays open meanwhile. When the names are in,
        // changeListenerCallback hides it and opens it again with the new list.
        if (auto* dm = services.comm.deviceManager)
            dm->queueRefreshCabinetNames (false);
    }
    else if (event == PickerWindow::dismissed)
    {
        shown.hidePicker();
        pickerOpen = false;
    }
}

void IrCaptureDialog::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Three kinds of sender share this callback: the device manager, the picker and the layout's
    // controls. They are told apart by address alone.
    auto* dm = services.comm.deviceManager;
    auto* shown = picker.get();
    if (dm != nullptr && source == dm)
    {
        // The refresh may belong to another window, so the list is rebuilt only while the shared
        // picker is open for this dialog.
        if (dm->getEvent() == DME_REFRESH_CAB_NAMES_FINISHED && pickerOpen && shown != nullptr && shown->isShowingFor (this))
        {
            shown->hidePicker();
            openSavePicker();
        }
        return;
    }
    if (shown != nullptr && source == shown)
    {
        pickerEvent (*shown);
        return;
    }
    for (auto* control : controls)
        if (static_cast<juce::ChangeBroadcaster*> (control) == source)
        {
            sendControlChange (*control);
            return;
        }
}

void IrCaptureDialog::sendControlChange (VYXEffectParam& control)
{
    const auto parameter = control.getParameterId();
    // 0xFFFF marks a control without a parameter, which has nothing to send.
    if (parameter == 0xFFFF)
        return;
    ParamChange change;
    // parameterChangeOf may alter this along with the change itself. When it returns false, the
    // change is not sent.
    bool coalesce = true;
    const auto block = control.getBlockId();
    if (parameterChangeOf (control, control.getChangeCode(), block, block, getServices().effectManager, change, coalesce))
        setParameter (change, coalesce, nullptr);
}

void IrCaptureDialog::buttonClicked (juce::Button* button)
{
    // The button is matched by address and its skin name then picks the action. A name that is not
    // listed does nothing.
    for (auto& [name, b] : buttons)
    {
        if (b.get() != button)
            continue;
        if (name == "btnTest" || name == "btnCapture")
            startTestOrCapture (name == "btnCapture");
        else if (name == "btnSave")
            openSavePicker();
        else if (name == "btnExport")
            exportFiles();
        else if (name.startsWith ("btnHelp"))
            showHelp (name);
        return;
    }
}

void IrCaptureDialog::mouseDown (const juce::MouseEvent& e)
{
    const auto* exit = getLabel ("labelExit");
    if (exit != nullptr && e.eventComponent == exit)
    {
        // Closing deletes the mark whose click this is: once its event is over.
        juce::Component::SafePointer<IrCaptureDialog> self (this);
        juce::MessageManager::callAsync ([self]
        {
            if (self != nullptr && self->isVisible())
                self->close();
        });
        return;
    }
    // Positions are relative to the component that was clicked, so only the dialog's own clicks
    // can be compared with the panel. One on the dimmed area around it closes the dialog.
    if (e.eventComponent == this && ! panel.contains (e.getPosition()))
        close();
}

// Escape closes; every other key is reported as unused, so JUCE can offer it elsewhere.
bool IrCaptureDialog::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;
    close();
    return true;
}

void IrCaptureDialog::applyScaleFactor (bool apply)
{
    // The present bounds are recorded as the unscaled ones if none are set yet, and this happens
    // before the transform so that they are not taken from a scaled state.
    setUnscaledBoundsIfEmpty (getBounds());
    if (apply)
        setTransform (juce::AffineTransform::scale ((float) getScaleFactor()));
}

//==============================================================================
// Painting.

void IrCaptureDialog::paint (juce::Graphics& g)
{
    if (! isVisible())
        return;
    // Half-transparent black dims whatever lies behind the dialog; the panel is then painted on
    // top.
    g.fillAll (juce::Colour (0x7f000000));
    g.setColour (juce::Colour (0xff444444));
    g.fillRoundedRectangle (panel.toFloat(), 6.0f);
    g.setColour (juce::Colour (0xff2d2d2d));
    g.fillRoundedRectangle (innerPanel.toFloat(), 6.0f);
    for (const auto& frame : frames)
        paintSkinPanel (g, frame);
    // The order of the circles in the skin gives their numbers, so moving an element there
    // renumbers the steps.
    for (size_t i = 0; i < circles.size(); ++i)
    {
        const auto& c = circles[i];
        g.setColour (c.colour);
        g.fillEllipse (c.bounds);
        // The step's number on its marker, dark on the marker's colour.
        g.setColour (juce::Colour (0xff1c1d20));
        // Without this typeface the number is still drawn, in whatever font the graphics context
        // has.
        if (auto face = services.skin != nullptr ? services.skin->findTypeface ("_sb.stf") : nullptr)
            g.setFont (juce::Font (face).withHeight (c.bounds.getHeight() * 0.6f));
        g.drawText (juce::String ((int) i + 1), c.bounds, juce::Justification::centred, false);
    }
    // The outline belongs to the control with the focus or with a focused child. Its bounds are
    // relative to controlField, so they are shifted: a control at 10, 20 in a field at 100, 50
    // gets a frame from 108, 68. The two extra pixels keep the frame outside the control, which
    // paints over its parent.
    for (auto* control : controls)
        if (auto* c = asComponent (control); c != nullptr && c->hasKeyboardFocus (true) && controlField != nullptr)
        {
            g.setColour (juce::Colour (0xffffbc00));
            g.drawRect (c->getBounds().translated (controlField->getX(), controlField->getY()).expanded (2), 1);
        }
}
