// The unit and port half of VantrelBotCore: descriptors, the selection, the
// ports it opens and the menus that choose them.
#include "firmware_tool/VantrelBotCore.h"

#include "platform/AlertService.h"
#include "platform/Clock.h"

// Keeps the selected unit, its descriptor and its two ports in step. A choice from a menu or from
// the editor ends in selectEntry, which wipes what was known of the previous unit, finds the entry
// for the model byte, opens or keeps the ports and then sets the descriptor. Port changes stop the
// MIDI thread, close, open and start it again, in that order. The port names are stored even when
// opening fails, so openPorts can try them again later. The transport is optional: without it the
// selection is still tracked, but no port is touched.
VantrelBotCore::VantrelBotCore (MidiProcessing* transport, ToolSettings& toolSettings, Services toolServices)
    : midi (transport), settings (toolSettings), services (std::move (toolServices))
{
    if (midi != nullptr)
        serialPortsWereEnabled = midi->areSerialPortsEnabled();
}

// Puts back the serial port setting found at construction, since selectEntry changes it for each
// device. The transport must therefore outlive this object.
VantrelBotCore::~VantrelBotCore()
{
    if (midi != nullptr)
        midi->setSerialPortsEnabled (serialPortsWereEnabled);
}

juce::uint32 VantrelBotCore::now() const
{
    return platform::getMillisecondCounter();
}

// Type 2 shows as a warning and every other number as information. A supplied showAlert gets the
// number unchanged.
void VantrelBotCore::alert (int iconType, const juce::String& text)
{
    if (services.showAlert)
        services.showAlert (iconType, text);
    else
        platform::AlertService::get().showTitledAlert (iconType == 2 ? platform::AlertService::Icon::warning
                                                                      : platform::AlertService::Icon::info,
                                                       "TQ5-Edit", text);
}

void VantrelBotCore::messageSheet (const juce::String& text)
{
    if (services.showMessageSheet)
        services.showMessageSheet (text);
    else
        platform::AlertService::get().showTitledAlert (platform::AlertService::Icon::info, "TQ5-Edit", text);
}

//==============================================================================
void VantrelBotCore::addDevice (vqDevice* descriptor)
{
    if (descriptor == nullptr)
        return;
    devices.push_back (descriptor);
    for (const auto& e : descriptor->getEntries())
        deviceEntries.push_back (e);
}

// Returns an index into deviceEntries, or -1 when no entry has the model, so test it before the
// cast to size_t.
int VantrelBotCore::findDeviceEntry (juce::uint8 modelByte) const
{
    for (size_t i = 0; i < deviceEntries.size(); ++i)
        if (deviceEntries[i].model == modelByte)
            return (int) i;
    return -1;
}

vqDevice* VantrelBotCore::findDeviceForModel (juce::uint8 modelByte) const
{
    for (auto* d : devices)
        if (d->supportsModel (modelByte))
            return d;
    return nullptr;
}

// With no device chosen both directions count as needed, since nothing is known yet that would
// rule one out.
bool VantrelBotCore::needsInput() const { return device == nullptr || device->usesMidiInput(); }
bool VantrelBotCore::needsOutput() const { return device == nullptr || device->usesMidiOutput(); }

void VantrelBotCore::stopProcessing()
{
    if (midi != nullptr && midi->isThreadRunning())
        midi->stop();
}

//==============================================================================
void VantrelBotCore::resetDeviceState()
{
    deviceInfoValid = false;
    deviceInfo = {};
    sysInfoValid = false;
    sysInfo = {};
    deviceMatches = false;
    installWaiting = false;
    forceFirmwareOffer = false;
    clearLoadedFile();
    fileInMemory = false;
    // A sender still at work is left alone, as a reset would pull its state out from under a
    // running transfer.
    if (midi != nullptr && ! midi->getMultiMessageSender().isRunning())
        midi->getMultiMessageSender().resetState();
    deviceStateWasReset();
}

// Stores the name before trying to open it, so a port that is absent now remains the wanted one.
// The exact flag is false just for the entry's own port names in selectEntry; names picked from a
// menu or given by the editor must match fully.
void VantrelBotCore::selectPort (bool input, const juce::String& name, bool exact)
{
    const bool named = name.isNotEmpty() && ! name.equalsIgnoreCase (noPort);
    const bool needsIn = needsInput(), needsOut = needsOutput();
    resetDeviceState();
    (input ? inputPort : outputPort) = name;
    if (midi == nullptr)
        return;
    // The MIDI thread is stopped before its port is closed. It starts again only if the new port
    // opens, so choosing noPort leaves processing stopped.
    stopProcessing();
    auto& ports = midi->getPorts();
    if (input)
        ports.closeInput();
    else
        ports.closeOutput();
    if (! named)
        return;
    const bool opened = input ? ports.openInputByName (name, exact) : ports.openOutputByName (name, exact);
    if (opened)
        midi->startProcessing (needsIn, needsOut);
}

void VantrelBotCore::selectInputPort (const juce::String& name) { selectPort (true, name, true); }
void VantrelBotCore::selectOutputPort (const juce::String& name) { selectPort (false, name, true); }

// Unlike two selectPort calls, this changes both ports in a single stop and start, and processing
// starts only when each needed direction has opened. A direction the device doesn't use counts as
// opened and is not tried.
void VantrelBotCore::selectPortsByName (const juce::String& inputName, const juce::String& outputName)
{
    const bool needsIn = needsInput(), needsOut = needsOutput();
    resetDeviceState();
    inputPort = inputName;
    outputPort = outputName;
    if (midi == nullptr)
        return;
    stopProcessing();
    auto& ports = midi->getPorts();
    ports.closeInput();
    ports.closeOutput();
    // Exact names: the editor's ports are the ones it has open, and a serial
    // port's path must never open its neighbour.
    const bool inputOpened = ! needsIn || ports.openInputByName (inputName, true);
    const bool outputOpened = ! needsOut || ports.openOutputByName (outputName, true);
    if (inputOpened && outputOpened)
        midi->startProcessing (needsIn, needsOut);
}

// An empty name and noPort differ: noPort is an explicit choice that the port menu ticks, while
// empty means nothing has been chosen.
void VantrelBotCore::resetPorts (bool alsoDevice)
{
    selectInputPort (noPort);
    selectOutputPort (noPort);
    resetDeviceState();
    if (alsoDevice)
    {
        device = nullptr;
        model = noModel;
        entry = {};
    }
    // Must follow the two select calls, which store noPort in these same fields.
    inputPort.clear();
    outputPort.clear();
}

bool VantrelBotCore::isPortRetryDue() const
{
    return autoOpenPorts && now() - lastPortAttemptMs > (juce::uint32) portRetryMs;
}

// The time is noted first, even without a transport, so that isPortRetryDue spaces out failed
// attempts too. Only a wanted port that is still closed is opened, and one open direction is
// enough to start processing.
void VantrelBotCore::openPorts()
{
    lastPortAttemptMs = now();
    if (midi == nullptr)
        return;
    auto& ports = midi->getPorts();
    const auto wanted = [] (const juce::String& name) { return name.isNotEmpty() && ! name.equalsIgnoreCase (noPort); };
    if (wanted (inputPort) && ! ports.hasOpenInput())
        ports.openInputByName (inputPort, true);
    if (wanted (outputPort) && ! ports.hasOpenOutput())
        ports.openOutputByName (outputPort, true);
    if (ports.hasOpenInput() || ports.hasOpenOutput())
        midi->startProcessing (true, true);
}

//==============================================================================
bool VantrelBotCore::selectEntry (juce::uint8 modelByte, bool keepPorts, const juce::String& inputName,
                                  const juce::String& outputName)
{
    if (keepPorts)
        resetDeviceState();
    else
        resetPorts (true);

    const int index = findDeviceEntry (modelByte);
    if (index < 0)
    {
        // Without keepPorts, resetPorts (true) has already cleared these three, so only the other
        // branch has to do it here.
        if (keepPorts)
        {
            device = nullptr;
            model = noModel;
            entry = {};
        }
        return false;
    }

    entry = deviceEntries[(size_t) index];
    model = entry.model;
    if (! keepPorts)
    {
        // Any given name, noPort included, means the caller decides both ports; only two empty
        // names fall back to the entry's own. The device is still null here after resetPorts, so
        // needsInput and needsOutput both answer true while these ports open.
        if (inputName.isNotEmpty() || outputName.isNotEmpty())
            selectPortsByName (inputName, outputName);
        else
        {
            selectPort (true, entry.inputPortName, false);
            selectPort (false, entry.outputPortName, false);
        }
    }
    bufferDelayMs = entry.defaultBufferDelayMs;
    device = findDeviceForModel (model);
    // The holder's serial rate is fixed; the descriptor's only says whether
    // serial ports are listed.
    if (midi != nullptr)
        midi->setSerialPortsEnabled (device != nullptr && device->allowsSerialPorts());
    // Has to come after the reset at the top, which sets forceFirmwareOffer back to false.
    if (services.ctrlHeld && services.ctrlHeld())
        forceFirmwareOffer = true;
    return true;
}

bool VantrelBotCore::selectEditorDevice (const juce::String& inputName, const juce::String& outputName)
{
    // Empty names become noPort because selectEntry reads two empty names as a request for the
    // entry's default ports, which are not the editor's.
    return selectEntry (editorModel, false, inputName.isEmpty() ? noPort : inputName,
                        outputName.isEmpty() ? noPort : outputName);
}

bool VantrelBotCore::selectDevice (juce::uint8 modelByte)
{
    // Inside the editor the ports are the editor's: they stay open, and the
    // entry's port name would match none of them (a serial port's path).
    return selectEntry (modelByte, ! autoOpenPorts, {}, {});
}

void VantrelBotCore::setMode (bool send)
{
    // Receiving needs MIDI input, so a device that has none is dropped along with its ports when
    // send mode is left. Going the other way only the panels close, and the device stays selected.
    if (sendMode && ! send && device != nullptr && ! device->usesMidiInput())
        resetPorts (true);
    else if (! sendMode && send)
        closePanels();
    sendMode = send;
    modeChanged();
}

//==============================================================================
ToolMenu VantrelBotCore::makeDeviceMenu() const
{
    ToolMenu menu;
    // The model byte doubles as the menu id, which is how deviceMenuChosen gets back to the entry.
    const auto add = [&] (const DeviceEntry& e) { menu.push_back ({ ToolMenuItem::Kind::item, e.model, e.displayName, e.model == model }); };
    bool anyLegacy = false;
    for (const auto& e : deviceEntries)
    {
        // Model 0 is never listed. Model 255 is held back for the end of the menu and shown in
        // send mode only. With entries 3, 9 (legacy) and 255, sending gives 3, separator, LEGACY,
        // 9, separator, 255; receiving stops after 9.
        if (e.model == 0 || e.model == 255)
            continue;
        if (e.legacy)
            anyLegacy = true;
        else
            add (e);
    }
    if (anyLegacy)
    {
        menu.push_back ({ ToolMenuItem::Kind::separator });
        menu.push_back ({ ToolMenuItem::Kind::heading, 0, "LEGACY" });
        for (const auto& e : deviceEntries)
            if (e.legacy && e.model != 0 && e.model != 255)
                add (e);
    }
    if (sendMode)
        for (const auto& e : deviceEntries)
            if (e.model == 255)
            {
                menu.push_back ({ ToolMenuItem::Kind::separator });
                add (e);
                break;
            }
    return menu;
}

void VantrelBotCore::deviceMenuChosen (int id)
{
    // Checked before the cast to one byte, where 257 would wrap round to model 1. Id 0 is also
    // what a menu closed without a choice commonly reports.
    if (id <= 0 || id > 255)
        return;
    if (sendMode)
        dropCachedFeedResult();
    selectDevice ((juce::uint8) id);
}

ToolMenu VantrelBotCore::makePortMenu (bool input) const
{
    ToolMenu menu;
    const auto& stored = input ? inputPort : outputPort;
    // The id is -1 because the ports below use their list index plus one, and 0 is left free for
    // no choice.
    menu.push_back ({ ToolMenuItem::Kind::item, -1, noPort, stored == noPort });
    menu.push_back ({ ToolMenuItem::Kind::separator });
    if (midi == nullptr)
        return menu;
    auto& ports = midi->getPorts();
    const auto list = input ? ports.getInputList() : ports.getOutputList();
    const auto open = input ? ports.getOpenInputEntry() : ports.getOpenOutputEntry();
    // Ticked by name: every serial entry shares one identifier.
    const bool isOpen = input ? ports.hasOpenInput() : ports.hasOpenOutput();
    for (int i = 0; i < list.size(); ++i)
        menu.push_back ({ ToolMenuItem::Kind::item, i + 1, list[i].name, isOpen && list[i].name == open.name });
    return menu;
}

void VantrelBotCore::portMenuChosen (bool input, int id)
{
    if (id == -1)
    {
        selectPort (input, noPort, true);
        return;
    }
    if (id <= 0 || midi == nullptr)
        return;
    // The list is fetched again rather than kept from when the menu was built, so the id is
    // checked against the present length: with three ports, id 3 reads index 2 and id 4 is
    // ignored.
    const auto list = input ? midi->getPorts().getInputList() : midi->getPorts().getOutputList();
    if (id <= list.size())
        selectPort (input, list[id - 1].name, true);
}

// The callback keeps a bare this, so the menu must not deliver a choice after this object is gone.
// The two port menus below work the same way, and without a showMenu service none of them does
// anything.
void VantrelBotCore::showDeviceMenu()
{
    if (services.showMenu)
        services.showMenu (makeDeviceMenu(), [this] (int id) { deviceMenuChosen (id); });
}

void VantrelBotCore::showInputPortMenu()
{
    if (services.showMenu)
        services.showMenu (makePortMenu (true), [this] (int id) { portMenuChosen (true, id); });
}

void VantrelBotCore::showOutputPortMenu()
{
    if (services.showMenu)
        services.showMenu (makePortMenu (false), [this] (int id) { portMenuChosen (false, id); });
}
