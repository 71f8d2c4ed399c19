// The HTTP client against a real server on the loopback interface.

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/http/FileUrl.h"
#include "platform/http/HttpClient.h"
#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

namespace {

using engine::HttpClient;
using namespace std::chrono_literals;

using LocalServer = LocalHttpServer;

// A loopback socket the kernel completes connections on, but that nobody ever reads or answers.
class SilentListener {
 public:
  // Asks for port 0, so the kernel picks a free one and getsockname reports which. The socket is
  // non-blocking so that Connected can look for a client without waiting for one.
  SilentListener() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The calls run in this order and stop at the first failure. That leaves port_ at -1, so ok()
    // is false, and the destructor still closes a socket that was opened.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  // Whether anyone has connected since the last call.
  bool Connected() const {
    // Takes a finished connection off the queue. With none waiting, accept fails at once because
    // the socket is non-blocking.
    const int client = ::accept(fd_, nullptr, nullptr);
    if (client < 0) return false;
    ::close(client);
    return true;
  }

 private:
  int fd_;
  int port_ = -1;
};

// Gives each test its own trace, log and folder. The client under test writes its warnings to the
// log, which puts them in the trace, where Warnings reads them back.
class HttpClientTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::Trace> trace = engine::Trace::InMemory();
  // Built from *trace, so it has to be declared after trace: members are initialised in
  // declaration order.
  engine::DebugLog log{*trace, false};
  testing_support::TempFolder folder;

  // Returns the text of each log line since the last trace->Clear(). A line of another level fails
  // the test but is still returned, so the callers' counts include it.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const auto& line : trace->Events("log")) {
      EXPECT_EQ(line["level"], "warning") << line.dump();
      texts.push_back(line["text"].get<std::string>());
    }
    return texts;
  }

  std::string WriteFile(const std::string& name, const std::string& contents) const {
    const auto path = folder.Path() / name;
    // The stream is a temporary that closes at the end of this statement, so the contents are
    // written out before the path is handed back.
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
  }
};

struct ServedCase {
  std::string label;
  std::string path;
  std::string body;     // what Get gives
  std::string warning;  // a part of the one warning line, or empty for no warning
};

TEST_F(HttpClientTest, GivesOnlyTheBodiesOfSuccessfulAnswersUpToTheCap) {
  // The cap is one binary megabyte, written out here so that a slip in its unit (10^6, 1 KiB, 2 MiB)
  // fails one of the two cases below.
  const std::string atCap(1024 * 1024, 'a');
  // One byte past the cap, 1,048,577 in all, so that an off-by-one in the comparison shows.
  const std::string overCap = atCap + 'b';
  const std::string localFile = WriteFile("local.txt", "local secret");
  // The handlers use atCap, overCap and localFile by reference. Those strings are declared before
  // the server and so are destroyed after it; keep that order.
  LocalServer server([&](httplib::Server& s) {
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("error page body", "text/plain");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("error page body", "text/plain");
    });
    s.Get("/at-cap", [&](const httplib::Request&, httplib::Response& res) { res.set_content(atCap, "text/plain"); });
    s.Get("/over-cap",
          [&](const httplib::Request&, httplib::Response& res) { res.set_content(overCap, "text/plain"); });
    // No length announced: the cap has to hold while the body streams in.
    s.Get("/over-cap-chunked", [&](const httplib::Request&, httplib::Response& res) {
      // The provider is called again with the count of bytes sent so far. The body goes out as
      // sixteen pieces of 64 KiB and a last one of a single byte, then done() ends it.
      res.set_chunked_content_provider("text/plain", [&](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= overCap.size()) {
          sink.done();
        } else {
          sink.write(overCap.data() + offset, std::min<std::size_t>(64 * 1024, overCap.size() - offset));
        }
        // Returning true keeps the transfer going; false would abort it, and the client would see
        // a broken connection in place of an oversized body.
        return true;
      });
    });
    // Each answer redirects to a number one lower, so /redirect/3 follows three redirects before
    // "end". Starting from 4 needs a fourth, which the client refuses.
    s.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("end", "text/plain");
      } else {
        res.set_redirect("/redirect/" + std::to_string(left - 1));
      }
    });
    // The client reads file URLs when they are asked for directly, so this checks that a server
    // cannot send it to one by a redirect.
    s.Get("/to-file",
          [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(engine::FileUrl(localFile)); });
  });
  ASSERT_TRUE(server.ok());

  const std::vector<ServedCase> cases = {
      {"200 with a body", "/ok", "hello", ""},
      {"200 with a zero-length body", "/empty", "", ""},
      {"404", "/missing", "", "404"},
      {"500", "/broken", "", "500"},
      {"body exactly at the cap", "/at-cap", atCap, ""},
      {"body one byte over the cap", "/over-cap", "", "larger than"},
      {"streamed body over the cap", "/over-cap-chunked", "", "larger than"},
      {"three redirects", "/redirect/3", "end", ""},
      {"four redirects", "/redirect/4", "", "/redirect/4"},
      {"redirect to a local file", "/to-file", "", "/to-file"},
  };
  const HttpClient client(log);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The trace keeps its events until cleared, and the count below is for this request alone.
    trace->Clear();
    EXPECT_EQ(client.Get(server.Url(c.path)), c.body);
    const auto warnings = Warnings();
    // Has to be an ASSERT: the checks below index warnings[0], which does not exist if no warning
    // was logged.
    ASSERT_EQ(warnings.size(), c.warning.empty() ? 0u : 1u);
    if (!c.warning.empty()) {
      // The warning names the address that was asked for, even when the failure came after some
      // redirects.
      EXPECT_NE(warnings[0].find(server.Url(c.path)), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
      EXPECT_EQ(warnings[0].find("error page body"), std::string::npos) << "the body must not reach the log";
      EXPECT_EQ(warnings[0].find("local secret"), std::string::npos);
    }
  }
}

// The configuration's address may carry credentials or a token: the warning names the address
// without them, however odd the password (quotes, blanks, a single slash after the scheme).
TEST_F(HttpClientTest, WarningsNeverShowTheAddressesSecrets) {
  LocalServer server([](httplib::Server& s) {
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  });
  ASSERT_TRUE(server.ok());
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  const HttpClient client(log);
  // The addresses put the secret in the user part, behind a single slash, with quotes, with a
  // blank, and in the query. All of them must end in a failed Get, since only failures are logged.
  for (const std::string& url :
       {"http://player:s3cret@" + host + "/missing", "http:/player:s3cret@" + host + "/missing",
        "http://player:s3'cr\"et@" + host + "/missing", "http://player:s3 cret@" + host + "/missing",
        "http://" + host + "/missing?token=s3cret"}) {
    SCOPED_TRACE(url);
    trace->Clear();
    EXPECT_EQ(client.Get(url), "");
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The two halves are looked for separately, because quotes or a blank split the password and a
    // warning could leak just one side. Searching for the whole "s3cret" would miss that.
    EXPECT_EQ(warnings[0].find("s3"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find("cret"), std::string::npos) << warnings[0];
  }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
  const SilentListener silent;
  ASSERT_TRUE(silent.ok());
  // Short limits keep the test quick. The kernel accepts the connection, so the request gets
  // through and it is the missing answer that runs out of time.
  const HttpClient client(log, 200ms, 300ms);
  EXPECT_EQ(client.Get("http://127.0.0.1:" + std::to_string(silent.port()) + "/ads.json"), "");
  // Rules out an empty result that came from never connecting.
  EXPECT_TRUE(silent.Connected()) << "the request should have reached the server";
  EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(HttpClientTest, RefusesOtherSchemesAndMalformedUrlsWithoutARequest) {
  // A live listener makes a forbidden request visible: the addresses with a host point at it, so
  // one that was tried would show up in Connected.
  const SilentListener silent;
  ASSERT_TRUE(silent.ok());
  const std::string host = "127.0.0.1:" + std::to_string(silent.port());
  // Besides foreign schemes and missing parts, the list has a line break that could start a second
  // log line, and a zero byte inside the path. The explicit length of 4 keeps that byte and the b
  // after it.
  const std::vector<std::string> urls = {
      "ftp://" + host + "/ads.json",
      "gopher://" + host + "/ads.json",
      "dict://" + host + "/ads.json",
      "",
      "not a url",
      host + "/ads.json",  // no scheme
      "http://",
      "http://" + host + "/ads.json\nforged log line",
      std::string("http://") + host + std::string("/a\0b", 4),
  };
  const HttpClient client(log);
  for (const auto& url : urls) {
    SCOPED_TRACE(url);
    trace->Clear();
    EXPECT_EQ(client.Get(url), "");
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(silent.Connected());
  }
}

TEST_F(HttpClientTest, ReadsFileUrls) {
  // The blank in the name makes FileUrl and Get agree on how such a character is written in a URL.
  const std::string path = WriteFile("ads config.json", "{\"PI1\":\"Unity\"}");
  const HttpClient client(log);
  EXPECT_EQ(client.Get(engine::FileUrl(path)), "{\"PI1\":\"Unity\"}");
  EXPECT_TRUE(Warnings().empty());

  EXPECT_EQ(client.Get(engine::FileUrl(folder.Path() / "absent.json")), "");
  // The successful read before it logged nothing, so the single warning belongs to the absent
  // file.
  EXPECT_EQ(Warnings().size(), 1u);
}

// One client is shared by four threads, each making five requests, so Get must not keep state that
// parallel calls could mix up.
TEST_F(HttpClientTest, ServesSeveralThreadsAtOnce) {
  LocalServer server([](httplib::Server& s) {
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
  });
  ASSERT_TRUE(server.ok());
  const HttpClient client(log);
  // Sized before the threads start, so the references they hold stay valid, and each thread
  // appends only to its own string.
  std::vector<std::string> bodies(4);
  std::vector<std::thread> threads;
  for (auto& body : bodies)
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) body += client.Get(server.Url("/ok"));
    });
  // The joins must come before the bodies and the trace are read, because until then the threads
  // may still be writing them.
  for (auto& t : threads) t.join();
  for (const auto& body : bodies) EXPECT_EQ(body, "hellohellohellohellohello");
  EXPECT_TRUE(Warnings().empty());
}

}  // namespace
