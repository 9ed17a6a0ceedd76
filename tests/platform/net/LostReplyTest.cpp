#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "LoopbackSocket.h"
#include "Recorder.h"
#include "net/HttpClient.h"
#include "support/PlatformTest.h"

namespace {

using nettest::Recorder;
using ravo::test::PlatformTest;

// Answers the first request of each connection (keeping the connection open) and closes the
// connection without a byte when a second request arrives on it: the race where a kept-alive
// connection dies between the request and its reply. When `going` it stops listening first, as a
// server going down does, so connecting again is refused. An idle connection is kept
// `idleMilliseconds`, one connection at a time. Records the method of every request read.
class ClosingServer {
public:
    explicit ClosingServer(int idleMilliseconds = 2000, bool going = false)
        : idleMilliseconds_(idleMilliseconds), going_(going) {
        listener_ = nettest::bindLoopbackSocket(port_);
        ::listen(listener_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    ~ClosingServer() {
        stopping_ = true;
        thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }

    net::URL url(const std::string& path) const {
        return *net::URL::fromString("http://127.0.0.1:" + std::to_string(port_) + path);
    }
    std::vector<std::string> methods() const {
        std::lock_guard lock(mutex_);
        return methods_;
    }

private:
    void serve() {
        while (!stopping_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::string buffer;
            if (readRequest(connection, buffer)) {
                const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
                ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
                if (readRequest(connection, buffer) && going_) {
                    ::close(listener_);
                    listener_ = -1;  // poll skips it from now on
                }
            }
            ::close(connection);
        }
    }

    // Reads one whole request (head and Content-Length body) and records its method.
    bool readRequest(int connection, std::string& buffer) {
        for (;;) {
            const std::size_t headEnd = buffer.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const std::string head = buffer.substr(0, headEnd);
                std::size_t length = 0;
                if (const auto at = head.find("Content-Length: "); at != std::string::npos)
                    length = std::stoul(head.substr(at + 16));
                if (buffer.size() >= headEnd + 4 + length) {
                    {
                        std::lock_guard lock(mutex_);
                        methods_.push_back(head.substr(0, head.find(' ')));
                    }
                    buffer.erase(0, headEnd + 4 + length);
                    return true;
                }
            }
            pollfd readable{connection, POLLIN, 0};
            if (stopping_ || ::poll(&readable, 1, idleMilliseconds_) <= 0) return false;
            char chunk[4096];
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0) return false;
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
    }

    const int idleMilliseconds_;
    const bool going_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::vector<std::string> methods_;
    std::thread thread_;
};

class LostReplyTest : public PlatformTest {
protected:
    std::shared_ptr<Recorder> sendAndWait(net::Request request) {
        auto recorder = std::make_shared<Recorder>();
        net::HttpClient::shared().send(std::move(request), Recorder::callbacksFor(recorder));
        EXPECT_TRUE(runUntil([&] { return recorder->done(); }));
        return recorder;
    }
};

// A write with a body goes on the kept-alive connection and fails when it dies; one without a body
// goes on a fresh connection (the server here answers it). Either way it arrives once. When the
// server stops listening before it drops the connection, libcurl's new connection to send it again
// is refused: the server still had it.
TEST_F(LostReplyTest, AWriteWhoseReusedConnectionClosesBeforeTheReplyGoesOutOnce) {
    struct Case {
        const char* method;
        const char* body;
        bool fails;
        bool serverGoes = false;
    };
    for (const Case& c :
         {Case{"POST", "CardNo=8800000001&Amount=500", true}, Case{"PUT", "{\"count\":1}", true},
          Case{"POST", "", false}, Case{"DELETE", "", false},
          Case{"POST", "CardNo=8800000001&Amount=500", true, true}}) {
        SCOPED_TRACE(std::string(c.method) + " with body \"" + c.body + "\"" +
                     (c.serverGoes ? ", server going" : ""));
        ClosingServer server(2000, c.serverGoes);
        ASSERT_TRUE(sendAndWait(net::Request(server.url("/warm")))->response);

        net::Request write(server.url("/pay"), c.method);
        write.body = c.body;
        auto outcome = sendAndWait(std::move(write));
        if (c.fails) {
            ASSERT_TRUE(outcome->error);
            EXPECT_EQ(outcome->error->code, net::ErrorCode::ConnectionFailure);
            // It reached the server: it may have been done.
            EXPECT_FALSE(outcome->error->nothingSent);
        } else {
            EXPECT_TRUE(outcome->response);
        }
        EXPECT_EQ(server.methods(), (std::vector<std::string>{"GET", c.method}));
    }
}

// A write after the connection has been idle for a while goes on a fresh one: the server may be
// closing the idle one just as the write goes out (here it always does).
TEST_F(LostReplyTest, AWriteAfterAPauseTakesAFreshConnection) {
    ClosingServer server(6000);
    ASSERT_TRUE(sendAndWait(net::Request(server.url("/warm")))->response);
    std::this_thread::sleep_for(std::chrono::milliseconds(4200));
    net::Request write(server.url("/pay"), "POST");
    write.body = "CardNo=8800000001&Amount=500";
    auto outcome = sendAndWait(std::move(write));
    EXPECT_TRUE(outcome->response);
    EXPECT_EQ(server.methods(), (std::vector<std::string>{"GET", "POST"}));
}

TEST_F(LostReplyTest, AReadWhoseReusedConnectionClosesIsAskedAgainOnAFreshOne) {
    ClosingServer server;
    ASSERT_TRUE(sendAndWait(net::Request(server.url("/warm")))->response);
    auto read = sendAndWait(net::Request(server.url("/balance")));
    ASSERT_TRUE(read->response);
    EXPECT_EQ(read->response->body, "ok");
    EXPECT_EQ(server.methods(), (std::vector<std::string>{"GET", "GET", "GET"}));
}

}  // namespace
