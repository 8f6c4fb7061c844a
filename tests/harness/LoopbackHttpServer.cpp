/*
 * Answers HTTP requests on the loopback address with scripted routes. One thread accepts
 * connections and gives each its own thread, which reads the request, records it, looks up the
 * route, sends the answer and closes. Routes, gates, recorded requests and the thread list share
 * one mutex. Socket waits also watch a stop descriptor, and gates can be abandoned, so the
 * destructor can end a thread wherever it is waiting.
 */
#include "harness/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr std::size_t kMaxHead = 16 * 1024;  // bytes

const char* reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

std::string headOf(const HttpRoute& r) {
  std::string h = "HTTP/1.1 " + std::to_string(r.status) + " " + reasonPhrase(r.status) + "\r\n";
  h += "Content-Type: " + r.contentType + "\r\n";
  // Without a declared length the client recognises the end of the body by the connection closing.
  if (r.declareLength) h += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
  if (!r.location.empty()) h += "Location: " + r.location + "\r\n";
  h += "Connection: close\r\n\r\n";
  return h;
}

}  // namespace

HttpRoute HttpRoute::redirectTo(std::string location, int status) {
  HttpRoute r;
  r.status = status;
  r.location = std::move(location);
  return r;
}

LoopbackHttpServer::LoopbackHttpServer() {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // the system picks a free port
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || stopFd_ < 0 ||
      bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listenFd_, 64) != 0 ||
      getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("the loopback server cannot listen");
  port_ = ntohs(addr.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stopping_ = true;
  std::uint64_t one = 1;
  // Nothing reads this value back, so the descriptor stays readable and wakes every thread that
  // polls it, now or later.
  [[maybe_unused]] ssize_t n = write(stopFd_, &one, sizeof one);
  std::vector<std::shared_ptr<HttpGate>> gates;
  {
    std::lock_guard lock(mutex_);
    gates = gates_;
  }
  // A thread paused at a gate is not polling and would not notice the stop descriptor, so it must
  // be released before the joins.
  for (auto& g : gates) g->abandon();
  acceptor_.join();
  for (auto& t : connections_) t.join();  // no new ones once the acceptor is gone
  // Closed only after the joins, since the threads poll these descriptors until they end.
  close(listenFd_);
  close(stopFd_);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::route(const std::string& path, HttpRoute answer) {
  std::lock_guard lock(mutex_);
  for (const auto& g : {answer.beforeAnswer, answer.hold})
    if (g) gates_.push_back(g);
  routes_[path] = std::move(answer);
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int LoopbackHttpServer::hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const RecordedRequest& r) { return r.path == path; }));
}

HttpRoute LoopbackHttpServer::routeFor(const std::string& path) const {
  std::lock_guard lock(mutex_);
  // The path is the request target as sent, query included, so /a?x=1 does not match a route for
  // /a.
  auto it = routes_.find(path);
  if (it != routes_.end()) return it->second;
  HttpRoute missing;
  missing.status = 404;
  missing.body = "no such page";
  return missing;
}

// True when `fd` is ready for `events`; false once the server stops (or the socket fails).
bool LoopbackHttpServer::waitReady(int fd, short events) {
  pollfd fds[2] = {{fd, events, 0}, {stopFd_, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) return false;
    // Looked at first, so that a stop wins even when the socket is ready too.
    if (fds[1].revents) return false;
    // Checked before the error case, because a peer that has hung up may still have left data to
    // read.
    if (fds[0].revents & events) return true;
    if (fds[0].revents) return false;  // an error or a hang-up
  }
}

void LoopbackHttpServer::acceptLoop() {
  while (waitReady(listenFd_, POLLIN)) {
    // Connections do not block, so recv and send rely on waitReady, which can be interrupted by a
    // stop.
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

bool LoopbackHttpServer::readHead(int fd, std::string& head) {
  char buf[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    // The size is checked before each read, so the head can pass the 16384 bytes by up to one
    // buffer of 4096. Bytes of the body that arrive with the head stay in it for readBody to cut
    // off.
    if (head.size() > kMaxHead || !waitReady(fd, POLLIN)) return false;
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    head.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

bool LoopbackHttpServer::sendAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    if (!waitReady(fd, POLLOUT)) return false;
    // The flag turns a closed peer into an error result, where a SIGPIPE would by default end the
    // whole test process.
    ssize_t sent = send(fd, data, n, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

// What came after the head, then as much more as Content-Length asks for (a body the head
// does not announce is taken as empty).
void LoopbackHttpServer::readBody(int fd, std::string& head, std::string& body) {
  std::size_t end = head.find("\r\n\r\n") + 4;
  body = head.substr(end);
  head.resize(end);
  // Lowering the case keeps the length, so a position found in the copy is valid in the original.
  std::string lower = head;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::size_t at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return;
  // 17 is the length of the searched text, line break and colon included. strtoul skips the blank
  // after it.
  std::size_t want = std::strtoul(head.c_str() + at + 17, nullptr, 10);
  char buf[4096];
  while (body.size() < want && waitReady(fd, POLLIN)) {
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    body.append(buf, static_cast<std::size_t>(n));
  }
}

void LoopbackHttpServer::serve(int fd) {
  std::string head;
  if (readHead(fd, head)) {
    std::string body;
    readBody(fd, head, body);
    std::string line = head.substr(0, head.find("\r\n"));
    // For GET /a.xml HTTP/1.1 the spaces are at 3 and 10, which gives the method GET and the six
    // characters /a.xml.
    size_t sp1 = line.find(' ');
    size_t sp2 = line.find(' ', sp1 + 1);
    RecordedRequest r{line.substr(0, sp1), line.substr(sp1 + 1, sp2 - sp1 - 1), head, body};
    {
      std::lock_guard lock(mutex_);
      // Recorded before any answer, so a client that has its answer finds the request listed, and
      // requests that are held or closed unanswered count too.
      requests_.push_back(r);
    }
    HttpRoute route = routeFor(r.path);
    if (!route.closeWithoutAnswer) answer(fd, route);
  }
  close(fd);
}

bool LoopbackHttpServer::sendPieces(int fd, std::string_view data, std::size_t piece) {
  // A piece size of 0 sends everything at once. With 4, a body of 10 bytes goes out as 4, 4 and 2.
  if (piece == 0) piece = std::max<std::size_t>(data.size(), 1);
  for (std::size_t at = 0; at < data.size(); at += piece)
    if (!sendAll(fd, data.data() + at, std::min(piece, data.size() - at))) return false;
  return true;
}

void LoopbackHttpServer::answer(int fd, const HttpRoute& route) {
  if (route.beforeAnswer && !route.beforeAnswer->wait()) return;
  std::string head = headOf(route);
  if (!sendAll(fd, head.data(), head.size())) return;
  std::string_view body = route.body;
  // With holdAfterBytes 3 and a body of 10, three bytes go out, the gate is waited for and seven
  // follow. A value at or beyond the body's size sends it all without waiting at hold.
  std::size_t split = std::min(route.holdAfterBytes, body.size());
  if (!sendPieces(fd, body.substr(0, split), route.pieceBytes) || split == body.size()) return;
  if (route.hold && !route.hold->wait()) return;
  sendPieces(fd, body.substr(split), route.pieceBytes);
}

}  // namespace testing_support
