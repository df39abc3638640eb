#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace platform
{
/** The serial ports of this machine, as the serial carrier offers them.

    list() asks the serial-port library (which finds only the usual device
    names) and appends the extra ports that have been added here, in the
    order they were added, as long as their path exists. Extra ports let a
    pseudo-terminal, which the library never lists, stand in for a serial
    unit: tests and the simulated unit's command line add one, and a pty
    that goes away drops out of the list as an unplugged adapter would.
    All functions may be called from any thread.
*/
class SerialPortList
{
public:
    struct Port
    {
        juce::String port;          // path to open
        juce::String description;   // "n/a" when the library knows none
        juce::String hardwareId;    // "n/a" when the library knows none
    };

    /** The library's ports, then the extra ports whose path exists. */
    static std::vector<Port> list();

    /** Adds (or replaces, by path) an extra port. */
    static void addExtraPort (const juce::String& path, const juce::String& description = "n/a",
                              const juce::String& hardwareId = "n/a");
    static void removeExtraPort (const juce::String& path);
    static void clearExtraPorts();
};
} // namespace platform
