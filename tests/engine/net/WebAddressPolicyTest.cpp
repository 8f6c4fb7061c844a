// Which addresses a request may reach: content files only inside the content folder (after
// "..", percent escapes and symbolic links), plain http only to loopback and only when allowed,
// no other scheme. Every answer, a refusal too, arrives on a later frame.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NetFixture.h"

using namespace eng;
using testing_support::HttpRoute;
using testing_support::NetFixture;

namespace fs = std::filesystem;

namespace {

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete on disk when
  // write() returns.
  std::ofstream(p, std::ios::binary) << text;
}

// A content folder in a fresh temporary directory, with neighbours it must not reach:
//   root/content/ads2018/allcomman.xml, big.xml; content/inner-link.xml -> ads2018/allcomman.xml
//   content/link-out.txt -> ../outside/secret.txt; content/linkdir -> ../outside
//   root/content2/sibling.txt; root/outside/secret.txt
class WebAddressPolicyTest : public NetFixture {
 protected:
  void SetUp() override {
    // mkdtemp() writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ws-net-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    content = root / "content";
    write(content / "ads2018/allcomman.xml", "<GameData/>");
    write(content / "ads2018/big.xml", std::string(kTextBodyCap + 1, 'b'));
    write(root / "outside/secret.txt", "secret");
    write(root / "content2/sibling.txt", "sibling");
    // A relative link target is resolved from the folder that holds the link, not from the working
    // directory: this one leads to content/ads2018/allcomman.xml, the next two climb out of
    // content.
    fs::create_symlink("ads2018/allcomman.xml", content / "inner-link.xml");
    fs::create_symlink("../outside/secret.txt", content / "link-out.txt");
    fs::create_directory_symlink("../outside", content / "linkdir");
    // The base sets up a world first; makeWorld() then puts one with this content folder in its
    // place. The loopback permission given by the base belonged to the first world's web system,
    // so it is given again below.
    NetFixture::SetUp();
    WorldOptions o = defaultOptions();
    o.contentDir = content.string();
    makeWorld(o);
    settings([](WebSettings& s) { s.allowLoopbackHttp = true; });
  }
  void TearDown() override {
    // The fixture is torn down before the folder its world was pointed at is deleted.
    NetFixture::TearDown();
    fs::remove_all(root);
  }

  // The request's result; it must not have ended inside the call that made it.
  WebResult later(const std::string& url, WebBody body = WebBody::Text) {
    WebRequest r = web().get(url, body);
    // Checked before any frame has run, so even an address that can be refused at once must not
    // end inside get(). Callers can then rely on one order of events for every outcome.
    EXPECT_FALSE(r.done()) << "ended inside get()";
    return finish(r);
  }

  fs::path root;
  fs::path content;
};

struct Row {
  std::string url;
  WebFailure failure;  // None: ok
};

}  // namespace

TEST_F(WebAddressPolicyTest, FileAddressesReachOnlyTheContentFolder) {
  const std::string c = "file://" + content.string();
  // Escapes must be decoded before the path is judged: "%2e%2e" is "..", "%2f" is a slash, and
  // "a%6c%6ccomman" is simply "allcomman". Links must be resolved too. A ".." is no offence in
  // itself if the result stays inside. The content2 row fails any check that only compares the
  // start of the strings. What is inside but missing, or is a folder, counts as Transport and not
  // as Refused.
  const std::vector<Row> rows = {
      {c + "/ads2018/allcomman.xml", WebFailure::None},
      {"file://localhost" + content.string() + "/ads2018/allcomman.xml", WebFailure::None},
      {c + "/ads2018/../ads2018/allcomman.xml", WebFailure::None},
      {c + "/ads2018/a%6c%6ccomman.xml", WebFailure::None},
      {c + "/inner-link.xml", WebFailure::None},  // a link that stays inside
      {c + "/../outside/secret.txt", WebFailure::Refused},
      {c + "/%2e%2e/outside/secret.txt", WebFailure::Refused},
      {c + "/ads2018/..%2f..%2foutside/secret.txt", WebFailure::Refused},
      {c + "/link-out.txt", WebFailure::Refused},
      {c + "/linkdir/secret.txt", WebFailure::Refused},
      {"file://" + root.string() + "/content2/sibling.txt", WebFailure::Refused},  // shares a prefix
      {"file:///etc/hostname", WebFailure::Refused},
      {c, WebFailure::Refused},  // the folder itself
      {"file://example.com" + content.string() + "/ads2018/allcomman.xml", WebFailure::Refused},
      {c + "/ads2018/missing.xml", WebFailure::Transport},
      {c + "/ads2018", WebFailure::Transport},  // a folder inside
      {c + "/ads2018/big.xml", WebFailure::TooLarge},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    WebResult r = later(row.url);
    EXPECT_EQ(r.failure, row.failure) << r.error;
    EXPECT_EQ(r.ok, row.failure == WebFailure::None);
    if (r.ok) {
      EXPECT_EQ(r.body, "<GameData/>");
    }
    // A refused address must not give away any of the file's content, not even next to the error.
    if (row.failure == WebFailure::Refused) {
      EXPECT_TRUE(r.body.empty());
    }
  }
  // The file is one byte over the text cap, so the same address fails as text and passes as an
  // image.
  EXPECT_TRUE(later(c + "/ads2018/big.xml", WebBody::Image).ok);  // the image cap is larger
}

TEST_F(WebAddressPolicyTest, PlainHttpReachesOnlyLoopbackAndNoOtherSchemeIsFetched) {
  // The lambda is called on the spot; it only serves to fill in a route within the argument list.
  server.route("/ok", [] {
    HttpRoute r;
    r.body = "local";
    return r;
  }());
  const std::string port = std::to_string(server.port());
  // The scheme and host are compared as wholes and without regard to case. "127.0.0.1.example.com"
  // and "localhost.example.com" merely begin like loopback names and belong to other hosts, so
  // they are refused even with the right port.
  const std::vector<Row> rows = {
      {server.url("/ok"), WebFailure::None},
      {"http://localhost:" + port + "/ok", WebFailure::None},
      {"HTTP://127.0.0.1:" + port + "/ok", WebFailure::None},
      {"http://example.com/ads2018/allcomman.xml", WebFailure::Refused},
      {"http://10.0.0.1/", WebFailure::Refused},
      {"http://127.0.0.1.example.com:" + port + "/ok", WebFailure::Refused},
      {"http://localhost.example.com:" + port + "/ok", WebFailure::Refused},
      {"ftp://127.0.0.1:" + port + "/ok", WebFailure::Refused},
      {"dict://127.0.0.1:" + port + "/ok", WebFailure::Refused},
      {"gopher://127.0.0.1:" + port + "/ok", WebFailure::Refused},
      {"scp://127.0.0.1:" + port + "/ok", WebFailure::Refused},
      {"market://details?id=com.example", WebFailure::Refused},
      {"", WebFailure::Refused},
      {"not an address", WebFailure::Refused},
      {"https://exa mple.com/", WebFailure::Refused},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    WebResult r = later(row.url);
    EXPECT_EQ(r.failure, row.failure) << r.error;
    if (r.ok) {
      EXPECT_EQ(r.body, "local");
    }
  }
  // Just the three rows that expect None got through; the refused rows that carry this server's
  // port never reached it.
  EXPECT_EQ(server.hits("/ok"), 3);
}

TEST_F(WebAddressPolicyTest, PlainHttpIsRefusedEvenToLoopbackUnlessAllowed) {
  // The route exists, so zero hits below means the request was not sent, not that the page was
  // missing.
  server.route("/ok", HttpRoute{});
  // Assigning a fresh WebSettings takes back the loopback permission that SetUp() gave.
  settings([](WebSettings& s) { s = WebSettings{}; });  // the game's own settings
  WebResult r = later(server.url("/ok"));
  EXPECT_EQ(r.failure, WebFailure::Refused);
  EXPECT_EQ(server.hits("/ok"), 0);
}

TEST(WebUrlPolicy, LoopbackHostsAreTheLoopbackNetworkAndLocalhostOnly) {
  struct Case {
    const char* host;
    bool loopback;
  };
  const Case cases[] = {
      {"127.0.0.1", true}, {"127.255.0.9", true}, {"localhost", true}, {"LocalHost", true},
      {"[::1]", true}, {"128.0.0.1", false}, {"10.0.0.1", false}, {"::1", true},
      {"[::2]", false}, {"127.0.0.1.example.com", false}, {"localhost.example.com", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WebUrlPolicy::isLoopbackHost(c.host), c.loopback) << c.host;
}
