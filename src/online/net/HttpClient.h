#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/** The bounds every request of one client keeps. A request that overruns
    one ends as failed, so no thread waiting on it ever needs to be killed. */
struct HttpLimits
{
    /** Until the TLS connection stands. */
    int connectTimeoutMs = 15000;
    /** Longest time without a byte from the server, before or inside the body. */
    int stallLimitMs = 30000;
    /** The whole request, redirects included. */
    int totalTimeoutMs = 120000;
    /** The most body bytes taken; a declared length over it fails before
        the first body byte, an undeclared body fails once it passes it. */
    juce::int64 maxBytes = 1 << 20;
    /** The most body bytes handed over at once (and so between two looks at
        a cancel or a stop request); 1,024 to 16,384. */
    int chunkBytes = 16384;
};

/** How far a request has come: answered once the final answer's headers
    are in; total is -1 while the server has not declared a length. */
struct HttpProgress
{
    bool answered = false;
    juce::int64 received = 0;
    juce::int64 total = -1;
};

/** The end of one request. Only a complete answer carries bytes: any other
    outcome leaves the body empty, so a part of a file never passes for it. */
struct HttpResult
{
    enum class Outcome
    {
        complete,   // a 2xx answer, every declared byte read
        cancelled,  // the progress callback said stop, or the thread was asked to exit
        refused,    // not an https address (or one with credentials): no connection made
        failed      // anything else: no connection, TLS, status, length, cap, time-outs
    };

    Outcome outcome = Outcome::failed;
    /** The last answer's HTTP status; 0 when none came. */
    int status = 0;
    /** The length the final answer declared; -1 without one. */
    juce::int64 declaredLength = -1;
    juce::MemoryBlock body;
    /** Why a request did not complete, for the log. */
    juce::String error;

    bool isComplete() const noexcept { return outcome == Outcome::complete; }
};

/** An HTTPS client on libcurl, reading answers into memory.

    Only https is spoken, redirects included (at most three), with the
    peer's certificate and host name checked against the system's CA store;
    a plain http address is refused before any connection is made, and so is
    one that carries a user name or password. No cookies are kept and no
    credentials are sent. Only a 2xx answer counts: any other status fails
    without its page being read as the answer. A declared Content-Length is
    met exactly (a body cut short fails; one that runs on is read to the
    declared length). The limits bound the connection, a stall and the whole
    request, and the body's size.

    A request blocks its calling thread. The progress callback is called on
    that thread while it waits (about once a second while nothing arrives),
    once the final answer's headers are in and after every chunk; it cancels
    the request by returning false. A request made on a juce::Thread that is
    asked to exit ends as cancelled within about a second, whatever the
    server does. One client may be used by one thread at a time; clients are
    cheap, so each thread makes its own. Any thread.
*/
class HttpClient
{
public:
    using ProgressCallback = std::function<bool (const HttpProgress&)>;

    /** baseAddress is joined in front of every address that is not a full
        one (no scheme); empty for a client that is given full addresses. */
    explicit HttpClient (juce::String baseAddress = {}, HttpLimits limits = {});

    HttpResult get (const juce::String& address, const ProgressCallback& progress = nullptr) const;

    /** POSTs a form body (application/x-www-form-urlencoded, encoded by the caller). */
    HttpResult postForm (const juce::String& address, const juce::String& formBody,
                         const ProgressCallback& progress = nullptr) const;

    /** The full address a request for `address` goes to. */
    juce::String resolve (const juce::String& address) const;

    const HttpLimits& getLimits() const noexcept { return limits; }

    /** True for an https address without credentials: what a request may go to. */
    static bool isAllowedAddress (const juce::String& fullAddress);

    /** Tests only: trust the certificates of this PEM file in place of the
        system's store (an empty file: the system's store again). Never a
        setting: the program itself never calls it. */
    static void setCaFileForTests (const juce::File& pemFile);

private:
    HttpResult perform (const juce::String& address, const juce::String* formBody,
                        const ProgressCallback& progress) const;

    juce::String baseAddress;
    HttpLimits limits;
};
