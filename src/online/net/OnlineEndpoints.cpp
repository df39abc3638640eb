/*
 * Hands out the addresses and the key built in through macros, putting a test's replacement first
 * where one is set. The getters return copies made under the lock the setters take, so callers
 * hold no guarded state.
 */
#include "online/net/OnlineEndpoints.h"

#include <mutex>

namespace
{
std::mutex hostLock;
juce::String testHost;        // guarded by hostLock
juce::String testExchangeUrl; // guarded by hostLock
} // namespace

juce::String OnlineEndpoints::updateHost()
{
    const std::lock_guard<std::mutex> lock (hostLock);
    return testHost.isNotEmpty() ? testHost : juce::String (TQ5_UPDATE_HOST).trimCharactersAtEnd ("/");
}

juce::String OnlineEndpoints::exchangeBaseUrl()
{
    const std::lock_guard<std::mutex> lock (hostLock);
    return testExchangeUrl.isNotEmpty() ? testExchangeUrl : juce::String (TQ5_EXCHANGE_BASE_URL);
}

juce::String OnlineEndpoints::supportUrl()
{
    return TQ5_SUPPORT_URL;
}

juce::String OnlineEndpoints::installerKey()
{
    return TQ5_INSTALLER_KEY;
}

void OnlineEndpoints::setUpdateHostForTests (const juce::String& host)
{
    const std::lock_guard<std::mutex> lock (hostLock);
    testHost = host.trimCharactersAtEnd ("/");
}

void OnlineEndpoints::setExchangeBaseUrlForTests (const juce::String& baseUrl)
{
    const std::lock_guard<std::mutex> lock (hostLock);
    // A base of host/api is stored as host/api/. The built-in address is returned as it stands, so
    // TQ5_EXCHANGE_BASE_URL has to carry its own closing slash.
    testExchangeUrl = baseUrl.isEmpty() || baseUrl.endsWithChar ('/') ? baseUrl : baseUrl + "/";
}
