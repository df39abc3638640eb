#pragma once

#include "online/net/HttpClient.h"
#include "online/net/OnlineEndpoints.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

/** A test against the loopback HTTPS server: the HTTP client trusts the
    server's test CA, and the update host and the exchange's base address
    are the server's main listener for the test's length; all go back to the
    built ones afterwards. */
class LoopbackTest : public ::testing::Test
{
protected:
    using LoopbackServer = testsupport::LoopbackServer;
    using Listener = LoopbackServer::Listener;

    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning()) << server.error;
        HttpClient::setCaFileForTests (server.caFile());
        OnlineEndpoints::setUpdateHostForTests (server.url (""));
        OnlineEndpoints::setExchangeBaseUrlForTests (server.url ("/"));
    }

    void TearDown() override
    {
        HttpClient::setCaFileForTests ({});
        OnlineEndpoints::setUpdateHostForTests ({});
        OnlineEndpoints::setExchangeBaseUrlForTests ({});
    }

    LoopbackServer server;
};
