/*
 * Fetches an https address into memory with libcurl, blocking the calling thread until the body is
 * complete, a limit is passed or the caller cancels. get and postForm both end in perform, which
 * checks the address, sets up a curl handle and runs it with a Transfer on its own stack. Curl's
 * callbacks pass headers, body chunks and progress ticks to that Transfer, which decides whether
 * to go on. perform then turns its state and curl's code into one HttpResult. The CA file path is
 * shared by all clients and has its own lock.
 */
#include "online/net/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace
{
// Curl follows three redirects in a row; a fourth fails the transfer.
constexpr int maxRedirects = 3;

std::mutex caFileLock;
juce::String testCaFile; // guarded by caFileLock

juce::String currentCaFile()
{
    // Returns a copy, so the lock is not held while a transfer runs.
    const std::lock_guard<std::mutex> lock (caFileLock);
    return testCaFile;
}

void initialiseCurlOnce()
{
    // Clients may be constructed on several threads. The first runs curl's global set-up, and the
    // others wait here until it is done.
    static std::once_flag once;
    std::call_once (once, [] { curl_global_init (CURL_GLOBAL_DEFAULT); });
}

/** The state the callbacks of one transfer share; lives on the caller's stack. */
struct Transfer
{
    CURL* handle = nullptr;
    const HttpLimits& limits;
    const HttpClient::ProgressCallback& progress;
    juce::MemoryBlock body;
    // Grows the block geometrically: appending chunk by chunk would copy the
    // whole body again for every chunk.
    std::unique_ptr<juce::MemoryOutputStream> bodyWriter = std::make_unique<juce::MemoryOutputStream> (body, false);
    juce::int64 received = 0;
    // -1 means that the server declared no length. Then the final length check is skipped, and
    // only the running count in take bounds the body.
    juce::int64 declared = -1;
    int status = 0;
    // Set by a 2xx answer within the limit; until then no body is accepted.
    bool finalHeadersSeen = false;
    bool cancelled = false;
    juce::String failure;
    // The stall clock starts with the transfer, so waiting for the connection and the first header
    // counts as silence too.
    juce::uint32 lastByteMs = juce::Time::getMillisecondCounter();

    Transfer (const HttpLimits& l, const HttpClient::ProgressCallback& p) : limits (l), progress (p) {}

    bool shouldStop()
    {
        // The flag is never reset. It is kept apart from failure so that perform can tell a
        // caller's stop from an error. Without a progress callback, only the thread's exit request
        // cancels.
        if (juce::Thread::currentThreadShouldExit()
            || (progress != nullptr && ! progress ({ finalHeadersSeen, received, declared })))
            cancelled = true;
        return cancelled;
    }

    /** At the blank line that ends a response's headers. False stops the transfer. */
    bool headersEnded()
    {
        long code = 0;
        curl_easy_getinfo (handle, CURLINFO_RESPONSE_CODE, &code);
        status = (int) code;
        // This runs once per response: for a 302 followed by a 200, the first call leaves
        // finalHeadersSeen false and the second one sets it.
        if (status < 200 || (status >= 300 && status < 400))
            return true; // an interim answer or a redirect that curl follows
        // An answer such as 404 is stopped here, before its body is taken.
        if (status >= 300)
        {
            failure = "the server answered " + juce::String (status);
            return false;
        }
        curl_off_t length = -1;
        curl_easy_getinfo (handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        declared = (juce::int64) length;
        // An over-long body is turned away before any of it is stored. An unknown length of -1
        // passes.
        if (declared > limits.maxBytes)
        {
            failure = "the declared length " + juce::String (declared) + " is over the limit";
            return false;
        }
        finalHeadersSeen = true;
        return ! shouldStop();
    }

    /** A chunk of the body. False stops the transfer. */
    bool take (const char* data, size_t size)
    {
        lastByteMs = juce::Time::getMillisecondCounter();
        // Curl drops the body of a redirect it follows, but a 3xx answer without a Location is not
        // followed, and its body can arrive here.
        if (! finalHeadersSeen)
        {
            failure = "a body came without a 2xx answer (" + juce::String (status) + ")";
            return false;
        }
        // Checked before writing, so the block never holds more than the limit. With a limit of
        // 1000 and 900 received, a chunk of 200 is refused, while one of 100 just fits.
        if (received + (juce::int64) size > limits.maxBytes)
        {
            failure = "the body runs over the limit of " + juce::String (limits.maxBytes) + " bytes";
            return false;
        }
        bodyWriter->write (data, size);
        received += (juce::int64) size;
        return ! shouldStop();
    }

    /** Called while the transfer runs, also when nothing arrives. False stops it. */
    bool tick (curl_off_t bytesNow)
    {
        if (bytesNow > 0 && (juce::int64) bytesNow != received)
            lastByteMs = juce::Time::getMillisecondCounter();
        // The unsigned difference stays right when the millisecond counter wraps: from 4294967290
        // to 10 it gives 16.
        if (juce::Time::getMillisecondCounter() - lastByteMs > (juce::uint32) limits.stallLimitMs)
        {
            failure = "nothing arrived for " + juce::String (limits.stallLimitMs) + " ms";
            return false;
        }
        // Asking here lets the caller cancel even while the server sends nothing.
        return ! shouldStop();
    }
};

// Curl passes an element size of 1 and then the byte count, so the third argument alone is the
// length. Returning a different count makes curl end the transfer with a write error.
size_t writeCallback (char* data, size_t, size_t size, void* user)
{
    return static_cast<Transfer*> (user)->take (data, size) ? size : 0;
}

size_t headerCallback (char* data, size_t, size_t size, void* user)
{
    auto& transfer = *static_cast<Transfer*> (user);
    // Header lines count as arriving data, so a slow run of headers or redirects is not taken for
    // a stall.
    transfer.lastByteMs = juce::Time::getMillisecondCounter();
    // Curl delivers one whole header line per call, line ending included. The blank line that
    // closes the headers may end in CR LF or in a bare LF.
    const bool blankLine = (size == 2 && data[0] == '\r' && data[1] == '\n') || (size == 1 && data[0] == '\n');
    if (blankLine && ! transfer.headersEnded())
        return 0;
    return size;
}

int progressCallback (void* user, curl_off_t, curl_off_t bytesNow, curl_off_t, curl_off_t)
{
    // A non-zero return makes curl abort the transfer.
    return static_cast<Transfer*> (user)->tick (bytesNow) ? 0 : 1;
}

void setOptions (CURL* handle, Transfer& transfer, const juce::String& address, const HttpLimits& limits)
{
    curl_easy_setopt (handle, CURLOPT_URL, address.toRawUTF8());
    curl_easy_setopt (handle, CURLOPT_PROTOCOLS_STR, "https");
    // isAllowedAddress sees the first address only. This option holds the redirect targets to
    // https as well.
    curl_easy_setopt (handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt (handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt (handle, CURLOPT_MAXREDIRS, (long) maxRedirects);
    curl_easy_setopt (handle, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name, in addition to the check of its
    // chain above.
    curl_easy_setopt (handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from taking a login out of the user's netrc file.
    curl_easy_setopt (handle, CURLOPT_NETRC, (long) CURL_NETRC_IGNORED);
    // Without this, curl may use signals for its timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt (handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt (handle, CURLOPT_USERAGENT, "TQ5-Edit");
    curl_easy_setopt (handle, CURLOPT_CONNECTTIMEOUT_MS, (long) limits.connectTimeoutMs);
    curl_easy_setopt (handle, CURLOPT_TIMEOUT_MS, (long) limits.totalTimeoutMs);
    // The stall limit is kept by the progress callback to the millisecond;
    // curl's own low-speed check stands behind it.
    curl_easy_setopt (handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Whole seconds, rounded down, plus two, so this check comes after the progress callback's
    // own: a limit of 1500 ms gives 3 seconds, 30000 ms gives 32.
    curl_easy_setopt (handle, CURLOPT_LOW_SPEED_TIME, (long) (limits.stallLimitMs / 1000 + 2));
    // The chunk size is held between 1024 and 16384 bytes: 100 becomes 1024, and 65536 becomes
    // 16384.
    curl_easy_setopt (handle, CURLOPT_BUFFERSIZE, (long) juce::jlimit (1024, 16384, limits.chunkBytes));
    curl_easy_setopt (handle, CURLOPT_WRITEFUNCTION, writeCallback);
    curl_easy_setopt (handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt (handle, CURLOPT_HEADERFUNCTION, headerCallback);
    curl_easy_setopt (handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt (handle, CURLOPT_XFERINFOFUNCTION, progressCallback);
    curl_easy_setopt (handle, CURLOPT_XFERINFODATA, &transfer);
    // Curl leaves progress calls off by default. Without this line tick would never run, and
    // neither the stall limit nor cancelling during silence would work.
    curl_easy_setopt (handle, CURLOPT_NOPROGRESS, 0L);
    const auto caFile = currentCaFile();
    // With no path set, curl keeps its default CA certificates.
    if (caFile.isNotEmpty())
        curl_easy_setopt (handle, CURLOPT_CAINFO, caFile.toRawUTF8());
}
} // namespace

HttpClient::HttpClient (juce::String base, HttpLimits l) : baseAddress (std::move (base)), limits (l)
{
    initialiseCurlOnce();
}

void HttpClient::setCaFileForTests (const juce::File& pemFile)
{
    const std::lock_guard<std::mutex> lock (caFileLock);
    // A default-constructed File clears the path again. Transfers already running keep the one
    // they were set up with.
    testCaFile = pemFile == juce::File() ? juce::String() : pemFile.getFullPathName();
}

juce::String HttpClient::resolve (const juce::String& address) const
{
    // A relative address is appended as it stands, with no slash added between the two parts.
    return address.contains ("://") ? address : baseAddress + address;
}

bool HttpClient::isAllowedAddress (const juce::String& fullAddress)
{
    if (! fullAddress.startsWithIgnoreCase ("https://"))
        return false;
    // The 8 characters of the scheme are skipped, and the authority ends at the first slash,
    // question mark or hash. An @ within it would carry a login and is refused; one in the path or
    // query is allowed.
    const auto authority = fullAddress.substring (8).upToFirstOccurrenceOf ("/", false, false)
                               .upToFirstOccurrenceOf ("?", false, false)
                               .upToFirstOccurrenceOf ("#", false, false);
    return authority.isNotEmpty() && ! authority.containsChar ('@')
           && ! fullAddress.containsAnyOf (juce::String (" \t\r\n") + juce::String::charToString (0x7f));
}

HttpResult HttpClient::get (const juce::String& address, const ProgressCallback& progress) const
{
    // A null form body makes the request a GET.
    return perform (resolve (address), nullptr, progress);
}

HttpResult HttpClient::postForm (const juce::String& address, const juce::String& formBody,
                                 const ProgressCallback& progress) const
{
    return perform (resolve (address), &formBody, progress);
}

HttpResult HttpClient::perform (const juce::String& address, const juce::String* formBody,
                                const ProgressCallback& progress) const
{
    HttpResult result;
    if (! isAllowedAddress (address))
    {
        result.outcome = HttpResult::Outcome::refused;
        result.error = "not an https address without credentials: " + address;
        return result;
    }
    auto* handle = curl_easy_init();
    if (handle == nullptr)
    {
        // Returns that set only the error leave the outcome at the default HttpResult gives it.
        result.error = "no transfer could be made";
        return result;
    }
    // Refers to the limits and the callback without copying them. Both outlive it, since the
    // transfer ends within this call.
    Transfer transfer (limits, progress);
    transfer.handle = handle;
    setOptions (handle, transfer, address, limits);
    curl_slist* headers = nullptr;
    if (formBody != nullptr)
    {
        headers = curl_slist_append (headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt (handle, CURLOPT_HTTPHEADER, headers);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes. It counts
        // UTF-8 bytes, not characters: an é counts as 2.
        curl_easy_setopt (handle, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t) formBody->getNumBytesAsUTF8());
        curl_easy_setopt (handle, CURLOPT_COPYPOSTFIELDS, formBody->toRawUTF8());
    }
    const auto code = curl_easy_perform (handle);
    curl_easy_cleanup (handle);
    // Curl does not copy the header list, so it is freed only after the handle is gone. For a GET
    // it is null, which the call accepts.
    curl_slist_free_all (headers);

    result.status = transfer.status;
    result.declaredLength = transfer.declared;
    // The order matters: a stop asked for by the caller also makes curl return an error, so it is
    // tested first. Next, the text recorded by a callback goes before curl's general one. A
    // transfer that curl calls good still fails without a 2xx answer, or with 480 of 500 declared
    // bytes.
    if (transfer.cancelled)
        result.outcome = HttpResult::Outcome::cancelled;
    else if (code != CURLE_OK)
        result.error = transfer.failure.isNotEmpty() ? transfer.failure : juce::String (curl_easy_strerror (code));
    else if (! transfer.finalHeadersSeen)
        result.error = "no 2xx answer (" + juce::String (transfer.status) + ")";
    else if (transfer.declared >= 0 && transfer.received != transfer.declared)
        result.error = "the body has " + juce::String (transfer.received) + " of " + juce::String (transfer.declared)
                       + " declared bytes";
    else
    {
        // The body is handed over only here, so a partial one is dropped with the Transfer.
        result.outcome = HttpResult::Outcome::complete;
        transfer.bodyWriter.reset(); // trims the block to the bytes written
        result.body = std::move (transfer.body);
    }
    return result;
}
