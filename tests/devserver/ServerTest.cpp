// Starting and reaching the server: one port or several, TLS on request, the control path of the
// stand-alone program, and a fixture folder that cannot be read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "DevServerFixture.h"
#include "devserver/state/PayConfig.h"

namespace ravo::test {
namespace {

using devserver::Role;

// One HTTPS GET, trusting only `certificatePem`; the raw reply or empty when the handshake fails.
std::string httpsGet(int port, const std::string& certificatePem, const std::string& target) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    BIO* bio = BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    X509_STORE_add_cert(SSL_CTX_get_cert_store(ctx), cert);
    X509_free(cert);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    std::string raw;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        SSL_set1_host(ssl, "localhost");
        if (SSL_connect(ssl) == 1) {
            const std::string request =
                "GET " + target + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
            SSL_write(ssl, request.data(), static_cast<int>(request.size()));
            char buffer[4096];
            for (int n; (n = SSL_read(ssl, buffer, sizeof buffer)) > 0;)
                raw.append(buffer, static_cast<std::size_t>(n));
        }
        SSL_free(ssl);
    }
    ::close(fd);
    SSL_CTX_free(ctx);
    ERR_clear_error();
    return raw;
}

class TlsTest : public DevServerFixture {
protected:
    devserver::DevServerOptions options() const override {
        auto options = DevServerFixture::options();
        options.tlsRoles = {Role::PayHost, Role::WeChat};
        return options;
    }
};

TEST_F(TlsTest, SecureRolesSpeakTlsWithTheServersCertificate) {
    ASSERT_FALSE(server().certificatePem().empty());
    EXPECT_EQ(server().baseUrl(Role::PayHost).rfind("https://", 0), 0u);
    EXPECT_EQ(server().baseUrl(Role::Business).rfind("http://", 0), 0u);
    const std::string reply = httpsGet(server().port(Role::WeChat), server().certificatePem(),
                                       "/cgi-bin/token?grant_type=client_credential&appid=x&secret=y");
    EXPECT_EQ(parseReply(reply).status, 200);
    EXPECT_NE(reply.find("errcode"), std::string::npos);
    // A client that does not trust the certificate gets nowhere.
    const std::string other = httpsGet(server().port(Role::WeChat), "", "/cgi-bin/token");
    EXPECT_TRUE(other.empty());
    // Pages name the payment host as one reached over TLS.
    const Session s = client().login();
    const auto check = client().page("/touch_three/700002/" + s.userId, s);
    EXPECT_NE(check.body.find("IsSSL=1"), std::string::npos);
}

class OnePortTest : public DevServerFixture {
protected:
    devserver::DevServerOptions options() const override {
        auto options = DevServerFixture::options();
        options.onePort = true;
        options.controlPath = true;
        return options;
    }
};

TEST_F(OnePortTest, EveryRoleOnOnePortWithTheControlPath) {
    const int port = server().port(Role::Business);
    for (Role role : devserver::kAllRoles) EXPECT_EQ(server().port(role), port);
    EXPECT_TRUE(client().old("/Api/MobileProduct501/GetTravelLines", {{"ProductID", "10001"}}).ok());
    EXPECT_EQ(client().page("/yinshi.htm").status, 200);

    const WireClient wire(port);
    const std::vector<std::pair<std::string, std::string>> json = {{"Content-Type", "application/json"}};
    const auto added = wire.send("POST", "/__devserver/faults", json,
                                 R"({"path":"/yinshi.htm","status":503,"body":"down","times":1})");
    EXPECT_EQ(added.status, 200);
    const auto faulted = client().page("/yinshi.htm");
    EXPECT_EQ(faulted.status, 503);
    EXPECT_EQ(faulted.body, "down");
    EXPECT_EQ(wire.send("POST", "/__devserver/faults", json, "not json").status, 400);
    const auto journal = nlohmann::json::parse(wire.get("/__devserver/requests").body);
    ASSERT_TRUE(journal.is_array());
    EXPECT_EQ(journal[0]["path"], "/Api/MobileProduct501/GetTravelLines");
    EXPECT_EQ(journal[0]["generation"], "old");
    server().inject("/yinshi.htm", devserver::Fault::httpStatus(500), 1, 0);
    EXPECT_EQ(wire.send("DELETE", "/__devserver/faults").status, 200);
    EXPECT_EQ(client().page("/yinshi.htm").status, 200);
}

// The stand-alone server answers every route the role servers answer: each path reaches its role.
TEST_F(OnePortTest, EachRoutePathReachesItsRole) {
    const WireClient wire(server().port(Role::Business));
    const struct {
        const char* method;
        const char* target;
        int status;
        const char* body;
    } cases[] = {
        {"POST", "/gateway/alipay", 400, "fail"},
        {"GET", "/notify/alipay?out_trade_no=01999999_X&total_fee=1.00", 200, "fail"},
        {"GET", "/notify/wxpay?prepayid=none", 200, "fail"},
        {"GET", "/notify/unionpay?tn=none", 200, "fail"},
        {"GET", "/cgi-bin/token", 200, "{\"errcode\":40013"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto reply = wire.send(c.method, c.target, {}, "");
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body.rfind(c.body, 0), 0u) << reply.body;
    }
}

// A page open in a browser cannot change the faults: a cross-site POST needs no permission for a
// form or text body, but carries the page's origin.
TEST_F(OnePortTest, ControlPathRefusesOtherOriginsAndNonJsonBodies) {
    const int port = server().port(Role::Business);
    const WireClient wire(port);
    const std::string fault = R"({"path":"/yinshi.htm","status":503,"times":1})";
    const std::string own = "http://127.0.0.1:" + std::to_string(port);
    struct Case {
        std::vector<std::pair<std::string, std::string>> headers;
        int status;
    };
    for (const Case& c : std::vector<Case>{
             {{{"Content-Type", "text/plain"}}, 415},
             {{{"Content-Type", "application/x-www-form-urlencoded"}}, 415},
             {{}, 415},
             {{{"Content-Type", "application/json"}, {"Origin", "http://evil.example"}}, 403},
             {{{"Content-Type", "application/json"}, {"Origin", "null"}}, 403},
             {{{"Content-Type", "application/json"}, {"Origin", "http://127.0.0.1:1"}}, 403},
         }) {
        EXPECT_EQ(wire.send("POST", "/__devserver/faults", c.headers, fault).status, c.status);
    }
    EXPECT_EQ(wire.send("DELETE", "/__devserver/faults", {{"Origin", "http://evil.example"}}).status, 403);
    EXPECT_EQ(client().page("/yinshi.htm").status, 200);  // no fault was added
    // A page whose name was rebound to this address sends its own name as Host, and no Origin on
    // a same-origin GET: the journal stays closed to it.
    const std::string portText = std::to_string(port);
    for (const std::string& host : {"evil.example:" + portText, std::string("127.0.0.1:1"), "127.0.0.2:" + portText}) {
        EXPECT_EQ(wire.get("/__devserver/requests", {{"Host", host}}).status, 403) << host;
    }
    for (const std::string& host : {"127.0.0.1:" + portText, "localhost:" + portText, "LOCALHOST:" + portText}) {
        EXPECT_EQ(wire.get("/__devserver/requests", {{"Host", host}}).status, 200) << host;
    }

    EXPECT_EQ(wire.send("POST", "/__devserver/faults",
                        {{"Content-Type", "Application/JSON; charset=UTF-8"}, {"Origin", own}}, fault)
                  .status,
              200);
    EXPECT_EQ(client().page("/yinshi.htm").status, 503);
}

class ConsoleTest : public DevServerFixture {
protected:
    devserver::DevServerOptions options() const override {
        auto options = DevServerFixture::options();
        options.logRequests = true;
        return options;
    }
};

// The console line of each request shows no password, login cipher or token; the journal keeps them.
TEST_F(ConsoleTest, ConsoleLinesHideSecrets) {
    testing::internal::CaptureStderr();
    const Session session = client().login();
    const std::string identity = client().userParams(session);
    const std::string cipher = identity.substr(identity.find("&t=") + 3);
    client().page("/yinshi.htm?" + identity);
    const std::string secret = devserver::PayConfig::kWeChatAppSecret;
    client().send(Role::WeChat, "GET",
                  "/cgi-bin/token?grant_type=client_credential&appid=wx5ae2d0c3f1b4a906&secret=" + secret);
    client().send(Role::WeChat, "GET", "/pay/genprepay?access_token=AT-7731");
    const std::string console = testing::internal::GetCapturedStderr();

    for (const std::string& hidden : {cipher, secret, std::string("AT-7731"), std::string("ravo123")})
        EXPECT_EQ(console.find(hidden), std::string::npos) << hidden;
    for (const char* shown : {"userid=", "&t=******", "&secret=******", "?access_token=******"})
        EXPECT_NE(console.find(shown), std::string::npos) << shown;
    bool journalKeepsCipher = false;
    for (const auto& request : server().requests())
        journalKeepsCipher |= request.query.find(cipher) != std::string::npos;
    EXPECT_TRUE(journalKeepsCipher);
}

// A connection that asked for one page and stays open, as a kept-alive client leaves it; -1 on failure.
int keptAliveConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    const std::string request = "GET /yinshi.htm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        ::close(fd);
        return -1;
    }
    std::string raw;
    char buffer[4096];
    while (!parseReply(raw).complete) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        raw.append(buffer, static_cast<std::size_t>(n));
    }
    return fd;
}

// Whether the server has closed the connection (without waiting).
bool closedByServer(int fd) {
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

class ListenerTest : public DevServerFixture {};

// Many idle keep-alive connections (more than a small fixed set of workers) neither keep a new
// client waiting nor hold the stop for their idle time (5 s).
TEST_F(ListenerTest, IdleKeptAliveConnectionsNeitherStarveNewClientsNorHoldTheStop) {
    const int port = server().port(Role::Web);
    std::vector<int> idle;
    for (int i = 0; i < 24; ++i) {
        idle.push_back(keptAliveConnection(port));
        ASSERT_GE(idle.back(), 0);
    }
    EXPECT_EQ(WireClient(port).get("/yinshi.htm").status, 200);
    // Answered while every idle connection was still open, so it waited for none of them.
    for (int fd : idle) EXPECT_FALSE(closedByServer(fd));

    const auto started = std::chrono::steady_clock::now();
    server().stop();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 2.5);
    for (int fd : idle) {
        char byte = 0;
        EXPECT_EQ(::recv(fd, &byte, 1, 0), 0);
        ::close(fd);
    }
}

// A burst of clients on fresh connections finds room in the listening queue (ss shows its length
// as the Send-Q of a listening socket), instead of the HTTP library's own 5.
TEST_F(ListenerTest, TheListeningQueueTakesABurstOfClients) {
    const int port = server().port(Role::Business);
    const std::string command = "ss -ltnH 'sport = :" + std::to_string(port) + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> ss(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(ss);
    char line[512] = {};
    if (!std::fgets(line, sizeof line, ss.get())) GTEST_SKIP() << "ss is not available";
    char state[32] = {};
    long waiting = 0;
    long queue = 0;
    ASSERT_EQ(std::sscanf(line, "%31s %ld %ld", state, &waiting, &queue), 3) << line;
    EXPECT_GE(queue, 128) << line;
}

class ShortJournalTest : public DevServerFixture {
protected:
    devserver::DevServerOptions options() const override {
        auto options = DevServerFixture::options();
        options.journalLimit = 3;
        return options;
    }
};

TEST_F(ShortJournalTest, JournalKeepsTheLatestRequests) {
    for (const char* page : {"/a.htm", "/b.htm", "/c.htm", "/d.htm", "/e.htm"}) client().page(page);
    std::vector<std::string> paths;
    for (const auto& request : server().requests()) paths.push_back(request.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/c.htm", "/d.htm", "/e.htm"}));
    server().clearRequests();
    client().page("/f.htm");
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_GT(server().requests()[0].answeredAt, 0.0);
}

TEST(DevServerStart, UnreadableFixturesStopTheStart) {
    devserver::DevServerOptions options;
    options.fixturesDir = "/nonexistent/fixtures";
    devserver::DevServer server(options);
    EXPECT_FALSE(server.start());
    EXPECT_NE(server.error().find("products.json"), std::string::npos);
    EXPECT_FALSE(server.running());
    EXPECT_TRUE(server.baseUrl(Role::Business).empty());
}

}  // namespace
}  // namespace ravo::test
