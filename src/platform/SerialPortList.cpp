/*
 * Joins the ports found by the serial library with a list of extra ports kept in this process. The
 * extra ports live in one static vector, and every function that touches it takes extraPortsLock
 * first. Whether an extra port's path exists is checked at each listing, so an entry whose path is
 * gone stays stored and shows again once the path is back.
 */
#include "platform/SerialPortList.h"

#define HAVE_STDINT_H 1
#include <serial.h>

#include <algorithm>
#include <mutex>

namespace platform
{
namespace
{
std::mutex extraPortsLock;
std::vector<SerialPortList::Port>& extraPorts()
{
    // Made on first use, so it is ready even for a call during static initialisation.
    static std::vector<SerialPortList::Port> ports;
    return ports;
}
} // namespace

std::vector<SerialPortList::Port> SerialPortList::list()
{
    std::vector<Port> result;
    try
    {
        for (const auto& info : serial::list_ports())
            result.push_back ({ juce::String (info.port), juce::String (info.description), juce::String (info.hardware_id) });
    }
    catch (const std::exception&)
    {
        // A listing that fails shows no library ports; the extra ones still count.
    }

    // Works on a copy, so the file system checks below run without the lock.
    std::vector<Port> extras;
    {
        const std::lock_guard<std::mutex> guard (extraPortsLock);
        extras = extraPorts();
    }
    for (const auto& port : extras)
        if (juce::File::isAbsolutePath (port.port) && juce::File (port.port).exists())
            result.push_back (port);
    return result;
}

void SerialPortList::addExtraPort (const juce::String& path, const juce::String& description, const juce::String& hardwareId)
{
    const std::lock_guard<std::mutex> guard (extraPortsLock);
    auto& ports = extraPorts();
    for (auto& port : ports)
        if (port.port == path)
        {
            // Replaced in place, so the port keeps its position in the list.
            port = { path, description, hardwareId };
            return;
        }
    ports.push_back ({ path, description, hardwareId });
}

void SerialPortList::removeExtraPort (const juce::String& path)
{
    const std::lock_guard<std::mutex> guard (extraPortsLock);
    auto& ports = extraPorts();
    ports.erase (std::remove_if (ports.begin(), ports.end(), [&] (const Port& p) { return p.port == path; }), ports.end());
}

void SerialPortList::clearExtraPorts()
{
    const std::lock_guard<std::mutex> guard (extraPortsLock);
    extraPorts().clear();
}
} // namespace platform
