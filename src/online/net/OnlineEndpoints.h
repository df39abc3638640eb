#pragma once

#include <juce_core/juce_core.h>

/** The addresses and the installer key this build was made with (CMake
    cache settings, never user settings): the maker's update server, the
    exchange service, the support page. Only the update host and the
    exchange's base address can be replaced, and only by tests, which point
    them at a loopback server. Any thread (a replacement is made before the requests it is for).
*/
struct OnlineEndpoints
{
    /** "https://host[:port]" without a closing "/": where the feeds, notes
        and downloads of the update checks live (TQ5_UPDATE_HOST). */
    static juce::String updateHost();

    /** The exchange service's base address, ending in "/" (TQ5_EXCHANGE_BASE_URL,
        or the one a test set). */
    static juce::String exchangeBaseUrl();

    /** The maker's support page (TQ5_SUPPORT_URL). */
    static juce::String supportUrl();

    /** The key that opens enveloped installers (TQ5_INSTALLER_KEY); empty by
        default, which refuses every enveloped installer. */
    static juce::String installerKey();

    /** Tests only: the update host to use in place of the built one (empty:
        the built one again). */
    static void setUpdateHostForTests (const juce::String& host);

    /** Tests only: the exchange's base address to use in place of the built
        one (a "/" is added when it has none; empty: the built one again). */
    static void setExchangeBaseUrlForTests (const juce::String& baseUrl);
};
