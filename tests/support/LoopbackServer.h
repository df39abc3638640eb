#pragma once

#include "support/TempFolder.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace testsupport
{
/** The loopback HTTPS server of the online tests (tests/support/loopback_https.py),
    with certificates this fixture makes with openssl in a temporary folder:
    a test CA, a certificate it signs for 127.0.0.1 and one for 127.0.0.2, and
    a self-signed one. Five listeners: `main` (https on 127.0.0.1), `other`
    (https on 127.0.0.2), `plain` (http on 127.0.0.1), `selfSigned` (https
    with the self-signed certificate) and `wrongName` (https on 127.0.0.1
    with the certificate of 127.0.0.2). The paths and their fault modes are
    listed in the script.

    Made and destroyed on the test's thread; the server runs in a process of
    its own, which the destructor ends (by its id). isRunning() is false when
    openssl or the server could not be started; the reason is in error.
*/
class LoopbackServer
{
public:
    enum class Listener { main, other, plain, selfSigned, wrongName };

    LoopbackServer();
    ~LoopbackServer();

    bool isRunning() const noexcept { return running; }
    juce::String error;

    /** The address of a path ("/body?size=10") on a listener. */
    juce::String url (const juce::String& path, Listener listener = Listener::main) const;

    /** The test CA's certificate file, for the HTTP client's test seam. */
    juce::File caFile() const;

    /** Writes a file that the server serves at /<path> ("rss/feed.xml"). */
    void putFile (const juce::String& path, const juce::String& text) const;
    void putFile (const juce::String& path, const juce::MemoryBlock& bytes) const;

    /** The requests so far, "<listener> <method> <path>", one per line. */
    juce::StringArray requests() const;
    /** The requests on one listener. */
    juce::StringArray requestsOn (Listener listener) const;

    /** The bytes /body, /length, /nolength, /drip and /stall-body send. */
    static juce::MemoryBlock patternBytes (size_t count);

private:
    bool makeCertificates();
    bool runOpenssl (const juce::StringArray& arguments);
    bool startServer();

    TempFolder folder { "tq5-loopback" };
    std::unique_ptr<juce::ChildProcess> server;
    int ports[5] {};
    bool running = false;

    JUCE_DECLARE_NON_COPYABLE (LoopbackServer)
};
} // namespace testsupport
