/*
 * Asks one unit for its name as a single blocking exchange and turns the reply payload into text.
 * The same link goes to both base classes: one brings the probing thread and its waiting, the
 * other the codec that builds the request. Every way out before the last line of the query leaves
 * the name empty.
 */
#include "device/state/enumerator/TrevDeviceEnumeratorThread.h"

#include "device/link/framing/TrevCommand.h"
#include "model/vocabulary/BlockVocabulary.h"

namespace
{
QvComponentComm::Services servicesFor (MidiProcessing* link)
{
    QvComponentComm::Services services;
    services.midi = link;
    return services;
}
} // namespace

TrevDeviceEnumeratorThread::TrevDeviceEnumeratorThread (MidiProcessing* link)
    : DeviceEnumeratorThread (link), QvComponentComm (servicesFor (link))
{
}

TrevDeviceEnumeratorThread::~TrevDeviceEnumeratorThread()
{
    // The thread uses the codec below; it must have ended before it goes.
    stopAndWaitForEnd();
}

juce::String TrevDeviceEnumeratorThread::unitNameFromPayload (const juce::uint8* payload, int length)
{
    if (payload == nullptr || length <= 0)
        return {};

    // A payload of 40 bytes gives n = 31, one of 5 gives 5.
    const int n = juce::jmin (length, 32, nameLength);
    juce::String name;
    name.preallocateBytes ((size_t) n + 1);
    for (int i = 0; i < n; ++i)
    {
        const auto c = payload[i];
        if (c == 0)
            break;
        name += (juce::juce_wchar) (c > 0x7F ? ' ' : c);
    }
    return name;
}

void TrevDeviceEnumeratorThread::queryUnitName (juce::uint8 model, juce::String& name)
{
    name.clear();
    // Set before the request is built, because the codec's command depends on the model.
    setModelByte (model);

    const auto query = std::make_shared<SysExTransaction> (nameTimeoutMs);
    if (! getCodec().buildGetParameterText (query->request, ID_GLOBAL, globalDeviceNameParameter))
        return;
    if (sendAndWait (query) != SYSEX_COMPLETE)
        return;

    juce::MidiMessage reply;
    TrevCommand record;
    if (! query->getReply (0, reply) || ! parseCommandMessage (reply, record) || record.status != 0)
        return;
    name = unitNameFromPayload (record.payload, record.length);
}
