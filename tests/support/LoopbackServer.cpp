/*
 * Runs a Python web server in a child process and exchanges data with it through one temporary
 * folder. The constructor makes the certificates, then starts the server with the folder as its
 * argument and waits for the port numbers, from which url() builds addresses. putFile() adds
 * content under the files subfolder, and requests() reads the log afresh on each call, so it shows
 * what has been logged up to then. The first step that fails leaves its reason in error and stops
 * the rest.
 */
#include "support/LoopbackServer.h"

#include "support/MessageLoop.h"

namespace testsupport
{
namespace
{
// Kept in the order of the Listener enum, whose value is the index here and in ports. These are
// the first words of the log lines, so selfSigned and wrongName are found there as self and wrong.
const char* const listenerNames[] = { "main", "other", "plain", "self", "wrong" };

juce::String listenerName (LoopbackServer::Listener listener)
{
    return listenerNames[(int) listener];
}
} // namespace

LoopbackServer::LoopbackServer()
{
    folder.folder.getChildFile ("files").createDirectory();
    running = makeCertificates() && startServer();
}

LoopbackServer::~LoopbackServer()
{
    if (server != nullptr && server->isRunning())
    {
        server->kill();
        // The folder member is destroyed after this body, so the wait lets the process end before
        // its working files go.
        server->waitForProcessToFinish (waitBudgetMs());
    }
}

bool LoopbackServer::runOpenssl (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    juce::StringArray command { "openssl" };
    command.addArray (arguments);
    if (! process.start (command, juce::ChildProcess::wantStdErr))
    {
        error = "openssl could not be started";
        return false;
    }
    // The output is read to its end before the wait, since a process blocked on a full pipe would
    // not exit.
    const auto output = process.readAllProcessOutput();
    if (! process.waitForProcessToFinish (waitBudgetMs()) || process.getExitCode() != 0)
    {
        error = "openssl " + arguments.joinIntoString (" ") + " failed: " + output;
        return false;
    }
    return true;
}

bool LoopbackServer::makeCertificates()
{
    const auto path = [this] (const char* name) { return folder.folder.getChildFile (name).getFullPathName(); };
    // A CA, and leaf certificates it signs for one IP address each.
    const auto leaf = [&] (const char* name, const char* ip)
    {
        // The request carries only a common name. The IP address that clients check is the
        // subjectAltName, which x509 adds from this file when it signs.
        const auto extensions = folder.folder.getChildFile (juce::String (name) + ".ext");
        extensions.replaceWithText (juce::String ("basicConstraints=CA:FALSE\nsubjectAltName=IP:") + ip + "\n");
        return runOpenssl ({ "req", "-newkey", "rsa:2048", "-nodes", "-keyout", path ((juce::String (name) + ".key").toRawUTF8()),
                             "-out", path ((juce::String (name) + ".csr").toRawUTF8()), "-subj",
                             juce::String ("/CN=") + ip })
               && runOpenssl ({ "x509", "-req", "-in", path ((juce::String (name) + ".csr").toRawUTF8()), "-CA",
                                path ("ca.pem"), "-CAkey", path ("ca.key"), "-CAcreateserial", "-days", "2", "-out",
                                path ((juce::String (name) + ".pem").toRawUTF8()), "-extfile",
                                extensions.getFullPathName() });
    };
    // The CA has to come first, as leaf() signs with ca.key and ca.pem. The && chain stops at the
    // first failure, so error keeps the output of that command. self.pem is signed with its own
    // key, so trusting ca.pem does not cover it.
    return runOpenssl ({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path ("ca.key"), "-out",
                         path ("ca.pem"), "-days", "2", "-subj", "/CN=TQ5-Edit loopback test CA", "-addext",
                         "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign" })
           && leaf ("ip1", "127.0.0.1") && leaf ("ip2", "127.0.0.2")
           && runOpenssl ({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", path ("self.key"), "-out",
                            path ("self.pem"), "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                            "subjectAltName=IP:127.0.0.1" });
}

bool LoopbackServer::startServer()
{
    const auto script = juce::File (TQ5_SOURCE_DIR).getChildFile ("tests/support/loopback_https.py");
    server = std::make_unique<juce::ChildProcess>();
    // With 0 no output is captured, so there is no pipe to drain while the server runs.
    if (! server->start (juce::StringArray { "python3", script.getFullPathName(), folder.folder.getFullPathName() }, 0))
    {
        error = "python3 could not be started";
        return false;
    }
    // The script writes the ports file (renamed into place whole) once every
    // socket listens.
    const auto portsFile = folder.folder.getChildFile ("ports");
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) waitBudgetMs();
    while (! portsFile.existsAsFile())
    {
        if (! server->isRunning() || juce::Time::getMillisecondCounter() > end)
        {
            error = "the loopback server did not start";
            return false;
        }
        juce::Thread::sleep (10);
    }
    // Fields are taken by position, in enum order, and only the number after "=" counts: a second
    // field other=40002 gives ports[1] = 40002. An absent field gives 0.
    juce::StringArray fields;
    fields.addTokens (portsFile.loadFileAsString().trim(), " ", "");
    for (int i = 0; i < 5; ++i)
        ports[i] = fields[i].fromFirstOccurrenceOf ("=", false, false).getIntValue();
    return true;
}

juce::String LoopbackServer::url (const juce::String& path, Listener listener) const
{
    const auto scheme = listener == Listener::plain ? "http://" : "https://";
    const auto host = listener == Listener::other ? "127.0.0.2" : "127.0.0.1";
    return juce::String (scheme) + host + ":" + juce::String (ports[(int) listener]) + path;
}

juce::File LoopbackServer::caFile() const
{
    return folder.folder.getChildFile ("ca.pem");
}

void LoopbackServer::putFile (const juce::String& path, const juce::String& text) const
{
    putFile (path, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
}

void LoopbackServer::putFile (const juce::String& path, const juce::MemoryBlock& bytes) const
{
    const auto file = folder.folder.getChildFile ("files").getChildFile (path);
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
}

juce::StringArray LoopbackServer::requests() const
{
    juce::StringArray lines;
    lines.addLines (folder.folder.getChildFile ("requests.log").loadFileAsString());
    lines.removeEmptyStrings();
    return lines;
}

juce::StringArray LoopbackServer::requestsOn (Listener listener) const
{
    juce::StringArray on;
    // For Listener::main, "main GET /body" gives "GET /body"; the first word must match whole.
    for (const auto& line : requests())
        if (line.upToFirstOccurrenceOf (" ", false, false) == listenerName (listener))
            on.add (line.fromFirstOccurrenceOf (" ", false, false));
    return on;
}

juce::MemoryBlock LoopbackServer::patternBytes (size_t count)
{
    juce::MemoryBlock bytes (count);
    auto* data = static_cast<juce::uint8*> (bytes.getData());
    // The values repeat only every 251 bytes, so blocks of a power-of-two size differ from their
    // neighbours and a lost or doubled one shows. Byte 0 is 7, byte 1 is 38 and byte 8 is 255 %
    // 251 = 4.
    for (size_t i = 0; i < count; ++i)
        data[i] = (juce::uint8) ((i * 31 + 7) % 251);
    return bytes;
}
} // namespace testsupport
