// A 16 MB firmware download from the loopback HTTPS server through the
// download thread (4,096-byte steps, the progress, the poll's wait for its
// end) against a bare libcurl transfer of the same address into memory.
#include "online/update/VYXFirmwareUpdateDownloadThread.h"

#include "support/LoopbackServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <vector>

namespace
{
constexpr int downloadBytes = 16 * 1024 * 1024;

// One server for the whole run, started on first use. Each call also points HttpClient at the
// server's certificate file, which has to happen before a download thread connects; address() sees
// to that by coming through here.
testsupport::LoopbackServer& server()
{
    static testsupport::LoopbackServer s;
    HttpClient::setCaFileForTests (s.caFile());
    return s;
}

juce::String address()
{
    return server().url ("/body?size=" + juce::String (downloadBytes));
}

// libcurl passes an item size of 1 and the byte count third. Returning any other number than that
// count would make it abort the transfer.
size_t appendBytes (char* data, size_t, size_t size, void* user)
{
    auto& out = *static_cast<std::vector<char>*> (user);
    out.insert (out.end(), data, data + size);
    return size;
}

void BM_BareCurlTransfer (benchmark::State& state)
{
    const auto url = address();
    const auto ca = server().caFile().getFullPathName();
    for (auto _ : state)
    {
        std::vector<char> body;
        // A new handle per iteration means a new connection and TLS handshake each time.
        auto* curl = curl_easy_init();
        curl_easy_setopt (curl, CURLOPT_URL, url.toRawUTF8());
        curl_easy_setopt (curl, CURLOPT_CAINFO, ca.toRawUTF8());
        curl_easy_setopt (curl, CURLOPT_WRITEFUNCTION, appendBytes);
        curl_easy_setopt (curl, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform (curl) != CURLE_OK || body.size() != (size_t) downloadBytes)
            state.SkipWithError ("the bare transfer failed");
        curl_easy_cleanup (curl);
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * downloadBytes);
}

void BM_FirmwareDownloadThread (benchmark::State& state)
{
    const auto url = address();
    for (auto _ : state)
    {
        // Declared before the thread, so it outlives the thread that is given it.
        std::atomic<double> progress { 0.0 };
        VYXFirmwareUpdateDownloadThread thread (url, progress, false, {});
        thread.startThread();
        thread.waitForThreadToExit (-1);
        juce::MemoryBlock data;
        // The size is checked as well as the result, so a short body cannot pass as a fast
        // download.
        if (thread.getResult() != downloadFinished || ! thread.getData (data) || data.getSize() != (size_t) downloadBytes)
            state.SkipWithError ("the download failed");
    }
    state.SetBytesProcessed ((int64_t) state.iterations() * downloadBytes);
    state.SetLabel ("baseline=BM_BareCurlTransfer/real_time");
}
} // namespace

// The download works on another thread, so wall time is what counts, not this thread's CPU time.
// UseRealTime adds "/real_time" to the name, which is why the label above carries it.
BENCHMARK (BM_BareCurlTransfer)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_FirmwareDownloadThread)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
