/*
 * Runs the HTTP client against a small server in the same process and checks what callers see for
 * answers, failures and time-outs, both blocking and asynchronous. The fixture sets up the routes
 * and starts the server, and the tests build their addresses from its base URL. An answer of any
 * status leaves the error text empty, while a request that got no answer has status 0 and a
 * reason. The last test needs no server and checks how addresses are split or refused.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include "platform/net/LocalHttpServer.h"
#include "platform/net/Url.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a test cannot distort the result.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// GoogleTest makes a new fixture for each test, so every test has its own server and its request
// counts start from zero.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Serve("/hello.txt", 200, "hello, survivor");
        server.Serve("/missing", 404, "no such page");
        // Sends back the value of `wave`, or "-" when it is absent, so a test can tell from the
        // body which query arrived.
        server.Route("/echo", [](const LocalHttpRequest& r) {
            auto it = r.query.find("wave");
            return LocalHttpReply{200, it == r.query.end() ? "-" : it->second};
        });
        // Three seconds is longer than the 0.3 s time-outs used on this route and than the 2 s
        // limits the tests allow, so a client that waits for the reply fails the timing checks.
        server.Route("/slow", [](const LocalHttpRequest&) {
            LocalHttpReply reply{200, "late"};
            reply.delaySeconds = 3.0;
            return reply;
        });
        ASSERT_TRUE(server.Start());
    }

    LocalHttpServer server;
};

TEST_F(HttpClientTest, AnswersCarryStatusAndBody) {
    HttpResponse ok = HttpClient::Get(server.BaseUrl() + "hello.txt");
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello, survivor");
    EXPECT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.ok());

    // An error status is still an answer: no error text, but not ok().
    HttpResponse missing = HttpClient::Get(server.BaseUrl() + "missing");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such page");
    EXPECT_TRUE(missing.error.empty());
    EXPECT_FALSE(missing.ok());

    // No route covers this path. The server still answers it with 404, so it is not a connection
    // failure.
    HttpResponse unknown = HttpClient::Get(server.BaseUrl() + "nothing/here");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(server.RequestCount("/hello.txt"), 1);
}

TEST_F(HttpClientTest, QueryAndFragmentAreHandledLikeABrowser) {
    HttpResponse r = HttpClient::Get(server.BaseUrl() + "echo?wave=12&x=1#top");
    EXPECT_EQ(r.status, 200);
    // The query has to be split at `&`: the echoed value is 12, not 12&x=1.
    EXPECT_EQ(r.body, "12");
}

TEST_F(HttpClientTest, ClosedPortGivesStatusZeroAndAReason) {
    // Starting and stopping a server yields a port that was just in use and now has no listener.
    LocalHttpServer gone;
    ASSERT_TRUE(gone.Start());
    const std::string url = gone.BaseUrl() + "x";
    gone.Stop();

    auto start = Clock::now();
    HttpResponse r = HttpClient::Get(url, 2.0);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("could not connect"), std::string::npos) << r.error;
    // The limit lies below the 2 s time-out, so running into the time-out would fail here.
    EXPECT_LT(SecondsSince(start), 1.5);  // refused at once, not waited out
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    auto start = Clock::now();
    HttpResponse r = HttpClient::Get(server.BaseUrl() + "slow", 0.3);
    // Taken before the checks so that they don't count. The lower bound leaves 0.05 s for timer
    // inaccuracy.
    const double took = SecondsSince(start);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 2.0);
}

TEST_F(HttpClientTest, AsyncRequestFinishesWithoutBlocking) {
    std::shared_ptr<HttpRequest> request = HttpClient::GetAsync(server.BaseUrl() + "hello.txt", 2.0);
    ASSERT_TRUE(request);
    // Polls for at most 400 * 5 ms = 2 s, the request's own time-out.
    for (int i = 0; i < 400 && !request->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Response().status, 200);
    EXPECT_EQ(request->Response().body, "hello, survivor");
}

TEST_F(HttpClientTest, AsyncRequestIsDoneAtItsTimeOutAtTheLatest) {
    auto start = Clock::now();
    std::shared_ptr<HttpRequest> request = HttpClient::GetAsync(server.BaseUrl() + "slow", 0.3);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Response().status, 0);  // placeholder while running
    while (!request->IsDone() && SecondsSince(start) < 2.5) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(request->IsDone());
    EXPECT_LT(SecondsSince(start), 2.0);
    EXPECT_EQ(request->Response().status, 0);
    EXPECT_NE(request->Response().error.find("timed out"), std::string::npos) << request->Response().error;
}

TEST_F(HttpClientTest, DroppedAsyncRequestDoesNotHurt) {
    // Nobody keeps the handle: the worker must still finish safely on its own.
    HttpClient::GetAsync(server.BaseUrl() + "hello.txt", 1.0);
    // With no handle to ask, the server's count is the only sign that the request went out. The
    // wait is at most 200 * 5 ms = 1 s.
    for (int i = 0; i < 200 && server.RequestCount("/hello.txt") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.RequestCount("/hello.txt"), 1);
}

TEST_F(HttpClientTest, UnusableTimeOutFallsBackToTheDefault) {
    // NaN has a place of its own in the list because every ordered comparison with it is false: a
    // plain `timeout <= 0` test would let it through.
    for (double timeout : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        std::shared_ptr<HttpRequest> request = HttpClient::GetAsync(server.BaseUrl() + "hello.txt", timeout);
        EXPECT_EQ(request->TimeoutSeconds(), HttpClient::kDefaultTimeoutSeconds);
        request->Wait();
        EXPECT_EQ(request->Response().status, 200);
    }
}

TEST_F(HttpClientTest, BadAddressesFailWithoutARequest) {
    // In order: a scheme the client doesn't support, no scheme at all, an empty host, and a space
    // in the host.
    for (const char* url : {"ftp://127.0.0.1/file", "127.0.0.1/file", "http://", "http://bad host/"}) {
        HttpResponse r = HttpClient::Get(url, 1.0);
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_FALSE(r.error.empty()) << url;
    }
    EXPECT_NE(HttpClient::Get("ftp://127.0.0.1/file").error.find("unsupported scheme"), std::string::npos);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpClientTest, HttpsToAPlainServerFailsCleanly) {
    // Written out by hand to put https in front of a port that speaks plain HTTP, so the TLS
    // handshake can't succeed.
    const std::string url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/hello.txt";
    HttpResponse r = HttpClient::Get(url, 2.0);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

// One address and the parts expected from it. Rows with valid = false leave the parts empty, and
// they are not compared.
struct UrlCase {
    const char* text;
    bool valid;
    const char* scheme;
    const char* host;
    int port;
    const char* target;
};

TEST(UrlTest, ParsesTheCasesTheGameUses) {
    // A missing port becomes 80 or 443 by scheme, a missing path becomes "/", the scheme and host
    // are lowered, and the fragment is dropped. Ports 0 and 65536 sit just outside the valid
    // range. A space or line break in the target is refused because it would break up the request
    // line.
    const UrlCase cases[] = {
        {"http://example.org/games/a.xml", true, "http", "example.org", 80, "/games/a.xml"},
        {"http://127.0.0.1:8080/x?y=1&z=2", true, "http", "127.0.0.1", 8080, "/x?y=1&z=2"},
        {"HTTP://Config.Local:81", true, "http", "config.local", 81, "/"},
        {"http://host?q=1", true, "http", "host", 80, "/?q=1"},
        {"http://host/page#anchor", true, "http", "host", 80, "/page"},
        {"https://host/p", true, "https", "host", 443, "/p"},
        {"http://[::1]:9000/v6", true, "http", "::1", 9000, "/v6"},
        {"ftp://host/file", false, "", "", 0, ""},
        {"host/path", false, "", "", 0, ""},
        {"http://", false, "", "", 0, ""},
        {"http://:80/", false, "", "", 0, ""},
        {"http://host:/", false, "", "", 0, ""},
        {"http://host:0/", false, "", "", 0, ""},
        {"http://host:65536/", false, "", "", 0, ""},
        {"http://host:80x/", false, "", "", 0, ""},
        {"http://user:pw@host/", false, "", "", 0, ""},
        {"http://host/a b", false, "", "", 0, ""},
        {"http://host/a\r\nX-Evil: 1", false, "", "", 0, ""},
        {"http://[::1/", false, "", "", 0, ""},
    };
    for (const UrlCase& c : cases) {
        Url url;
        std::string error;
        // ASSERT, since the parts below mean nothing once the verdict is wrong.
        ASSERT_EQ(Url::Parse(c.text, url, &error), c.valid) << c.text << " " << error;
        if (!c.valid) {
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(url.scheme, c.scheme) << c.text;
        EXPECT_EQ(url.host, c.host) << c.text;
        EXPECT_EQ(url.port, c.port) << c.text;
        EXPECT_EQ(url.target, c.target) << c.text;
    }
}

}  // namespace
}  // namespace platform
