#include "platform/SingleInstance.h"

#include "platform/GuardedXml.h"
#include "platform/WorkerOwner.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <fcntl.h>
 #include <poll.h>
 #include <sys/socket.h>
 #include <sys/stat.h>
 #include <sys/un.h>
 #include <unistd.h>
#endif

namespace platform
{
namespace
{
constexpr int maxCommandLineBytes = 64 * 1024;
constexpr int peerTimeoutMs = 2000;
constexpr char acceptedReply = 'A';

#if JUCE_LINUX || JUCE_BSD
bool isPrivateFolderOfUser (const juce::String& path)
{
    struct stat st {};
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ::lstat (path.toRawUTF8(), &st) != 0)
        return false;
    return S_ISDIR (st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool fillAddress (const juce::File& file, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const auto path = file.getFullPathName().toStdString();
    if (path.size() >= sizeof (address.sun_path))
        return false;
    std::memcpy (address.sun_path, path.c_str(), path.size());
    return true;
}

bool peerIsThisUser (int fd)
{
   #if defined (SO_PEERCRED)
    ucred credentials {};
    socklen_t size = sizeof (credentials);
    return ::getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::geteuid();
   #else
    uid_t uid = 0;
    gid_t gid = 0;
    return ::getpeereid (fd, &uid, &gid) == 0 && uid == ::geteuid();
   #endif
}

bool waitFor (int fd, short events, int timeoutMs)
{
    pollfd p { fd, events, 0 };
    for (;;)
    {
        const int r = ::poll (&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0 && (p.revents & events) != 0;
    }
}

/** Sends or receives exactly size bytes, each step within the peer time-out;
    false when the peer goes quiet or away, or stop() says so. */
template <typename Stop>
bool transferAll (int fd, char* data, size_t size, bool sending, Stop stop)
{
    while (size > 0)
    {
        if (stop() || ! waitFor (fd, sending ? POLLOUT : POLLIN, peerTimeoutMs))
            return false;
        const auto n = sending ? ::send (fd, data, size, MSG_NOSIGNAL) : ::recv (fd, data, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= (size_t) n;
    }
    return true;
}

bool writeAll (int fd, const char* data, size_t size)
{
    return transferAll (fd, const_cast<char*> (data), size, true, [] { return false; });
}

/** A new stream socket and the address of the file; -1 when the path does not fit. */
int newSocketFor (const juce::File& file, sockaddr_un& address)
{
    return fillAddress (file, address) ? ::socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
}

/** Connects to a listener; -1 when nobody listens there. */
int connectTo (const juce::File& file)
{
    sockaddr_un address;
    const int fd = newSocketFor (file, address);
    if (fd < 0)
        return -1;
    if (::connect (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}

/** Sends the command line and waits for the running instance to take it. */
bool handOver (int fd, const juce::String& commandLine)
{
    if (! peerIsThisUser (fd))
        return false;
    auto text = commandLine.toStdString();
    if (text.size() > (size_t) maxCommandLineBytes)
        text.resize ((size_t) maxCommandLineBytes);
    const auto length = (juce::uint32) text.size();
    const char header[4] = { (char) (length & 0xff), (char) ((length >> 8) & 0xff), (char) ((length >> 16) & 0xff),
                             (char) ((length >> 24) & 0xff) };
    if (! writeAll (fd, header, 4) || ! writeAll (fd, text.data(), text.size()))
        return false;
    char reply = 0;
    return waitFor (fd, POLLIN, peerTimeoutMs) && ::recv (fd, &reply, 1, 0) == 1 && reply == acceptedReply;
}

/** Binds and listens; -1 when the file is taken by a live listener or cannot be made. */
int listenOn (const juce::File& file)
{
    sockaddr_un address;
    const int fd = newSocketFor (file, address);
    if (fd < 0)
        return -1;
    // The file is made with the socket's permissions; nobody else may even connect.
    const auto oldMask = ::umask (0177);
    const bool bound = ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
    ::umask (oldMask);
    if (! bound || ::chmod (address.sun_path, 0600) != 0 || ::listen (fd, 4) != 0)
    {
        ::close (fd);
        return -1;
    }
    return fd;
}

/** Removes a socket file nobody listens on, but only a socket of this user's. */
bool removeStaleSocket (const juce::File& file)
{
    struct stat st {};
    const auto path = file.getFullPathName();
    if (::lstat (path.toRawUTF8(), &st) != 0)
        return errno == ENOENT;
    if (! S_ISSOCK (st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return ::unlink (path.toRawUTF8()) == 0;
}
#endif
} // namespace

#if JUCE_LINUX || JUCE_BSD
class SingleInstance::Listener final : public juce::Thread
{
public:
    Listener (int socketFd, CommandLineCallback cb)
        : juce::Thread ("SingleInstance"), fd (socketFd), callback (std::move (cb))
    {
        if (::pipe2 (wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
            wakePipe[0] = wakePipe[1] = -1;
        startThread();
    }

    ~Listener() override
    {
        stopWorker (*this, "The single-instance listener", 1000,
                    [this]
                    {
                        if (wakePipe[1] >= 0)
                        {
                            const char wake = 0;
                            [[maybe_unused]] auto written = ::write (wakePipe[1], &wake, 1);
                        }
                    });
        ::close (fd);
        for (auto end : wakePipe)
            if (end >= 0)
                ::close (end);
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            if (! waitForPeerOrWake())
                continue;
            const int peer = ::accept4 (fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                continue;
            serve (peer);
            ::close (peer);
        }
    }

private:
    /** Sleeps until a second start connects or the destructor wakes it; without
        a wake pipe it falls back to looking at the exit flag every 100 ms.
        True when a connection waits. */
    bool waitForPeerOrWake()
    {
        if (wakePipe[0] < 0)
            return waitFor (fd, POLLIN, 100);
        pollfd p[2] { { fd, POLLIN, 0 }, { wakePipe[0], POLLIN, 0 } };
        if (::poll (p, 2, -1) <= 0)
            return false;
        return (p[0].revents & POLLIN) != 0 && ! threadShouldExit();
    }

    bool readExactly (int peer, char* data, size_t size)
    {
        return transferAll (peer, data, size, false, [this] { return threadShouldExit(); });
    }

    void serve (int peer)
    {
        if (! peerIsThisUser (peer))
            return;
        unsigned char header[4] {};
        if (! readExactly (peer, reinterpret_cast<char*> (header), 4))
            return;
        const auto length = (juce::uint32) header[0] | ((juce::uint32) header[1] << 8)
                            | ((juce::uint32) header[2] << 16) | ((juce::uint32) header[3] << 24);
        if (length > (juce::uint32) maxCommandLineBytes)
            return;
        juce::HeapBlock<char> text ((size_t) length + 1, true);
        if (length > 0 && ! readExactly (peer, text.get(), length))
            return;
        // The second start sends the UTF-8 of a juce::String; anything else
        // is not one, and a string is never made of it.
        if (! GuardedXml::isStrictUtf8 (text.get(), length))
            return;
        // Taken before it is acknowledged, so the second start ends only once it was.
        if (callback)
            callback (juce::String::fromUTF8 (text.get(), (int) length));
        writeAll (peer, &acceptedReply, 1);
    }

    int fd;
    int wakePipe[2] { -1, -1 };
    CommandLineCallback callback;
};

SingleInstance::SingleInstance (const juce::File& file, int listeningSocket, CommandLineCallback callback)
    : socketFile (file), listener (std::make_unique<Listener> (listeningSocket, std::move (callback)))
{
}

SingleInstance::~SingleInstance()
{
    listener.reset();
    removeStaleSocket (socketFile);
}

juce::File SingleInstance::socketFileFor (const juce::String& programName, const juce::File& fallbackFolder)
{
    const juce::String runtime (juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {}));
    const auto name = programName + ".socket";
    if (isPrivateFolderOfUser (runtime))
        return juce::File (runtime).getChildFile (name);
    return fallbackFolder.getChildFile (name);
}

std::unique_ptr<SingleInstance> SingleInstance::claim (const juce::File& socketFile, const juce::String& commandLine,
                                                       CommandLineCallback onAnotherStart, Outcome& outcome)
{
    outcome = Outcome::failed;
    socketFile.getParentDirectory().createDirectory();

    // Two rounds: a start that raced this one may bind between our look and our bind.
    for (int round = 0; round < 2; ++round)
    {
        const int peer = connectTo (socketFile);
        if (peer >= 0)
        {
            const bool taken = handOver (peer, commandLine);
            ::close (peer);
            if (taken)
            {
                outcome = Outcome::handedOver;
                return nullptr;
            }
            // A listener that is not ours, or did not answer: run on alone.
            return nullptr;
        }

        if (! removeStaleSocket (socketFile))
            return nullptr;

        const int fd = listenOn (socketFile);
        if (fd >= 0)
        {
            outcome = Outcome::first;
            return std::unique_ptr<SingleInstance> (new SingleInstance (socketFile, fd, std::move (onAnotherStart)));
        }
    }
    return nullptr;
}
#else
class SingleInstance::Listener
{
};

SingleInstance::SingleInstance (const juce::File& file, int, CommandLineCallback) : socketFile (file) {}
SingleInstance::~SingleInstance() = default;

juce::File SingleInstance::socketFileFor (const juce::String& programName, const juce::File& fallbackFolder)
{
    return fallbackFolder.getChildFile (programName + ".socket");
}

std::unique_ptr<SingleInstance> SingleInstance::claim (const juce::File&, const juce::String&, CommandLineCallback,
                                                       Outcome& outcome)
{
    outcome = Outcome::first;
    return nullptr;
}
#endif
} // namespace platform
