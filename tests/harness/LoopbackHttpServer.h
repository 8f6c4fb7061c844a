#pragma once
// A stand-in HTTP server for tests: 127.0.0.1 on a free port, serving on threads of its own,
// each path answered as the test scripts it (status, body of any content type, redirects,
// bodies without a declared length, bodies sent in pieces, pauses the test releases). It
// records every request it reads and stops by itself: the destructor abandons every pause,
// closes every connection and joins its threads. One connection per request.
#include <atomic>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "harness/HttpGate.h"

namespace testing_support {

struct HttpRoute {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::string location;       // sent as the Location header: a redirect
  bool declareLength = true;  // false: the body ends when the connection closes
  std::size_t pieceBytes = 0;  // trickle: the body goes out in sends of this many bytes
  std::shared_ptr<HttpGate> beforeAnswer;  // nothing is sent until it opens
  // Part-way pause: after `holdAfterBytes` of the body the rest waits for `hold`.
  std::size_t holdAfterBytes = std::numeric_limits<std::size_t>::max();
  std::shared_ptr<HttpGate> hold;
  bool closeWithoutAnswer = false;  // the connection closes once the request is read

  static HttpRoute redirectTo(std::string location, int status = 302);
};

struct RecordedRequest {
  std::string method;
  std::string path;  // with its query
  std::string head;  // the whole request head as received
  std::string body;  // as long as its Content-Length says
};

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();  // listening when it returns
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const;  // "http://127.0.0.1:PORT" + path
  // Answers for a path; an unscripted path gets a 404.
  void route(const std::string& path, HttpRoute answer);

  std::vector<RecordedRequest> requests() const;
  int hits(const std::string& path) const;

 private:
  void acceptLoop();
  void serve(int fd);
  bool readHead(int fd, std::string& head);
  void readBody(int fd, std::string& head, std::string& body);
  bool sendAll(int fd, const char* data, std::size_t n);
  bool sendPieces(int fd, std::string_view data, std::size_t piece);
  void answer(int fd, const HttpRoute& route);
  bool waitReady(int fd, short events);
  HttpRoute routeFor(const std::string& path) const;

  int listenFd_ = -1;
  int stopFd_ = -1;  // an eventfd, readable once stopping
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, HttpRoute> routes_;
  std::vector<std::shared_ptr<HttpGate>> gates_;  // every gate ever scripted, abandoned at stop
  std::vector<RecordedRequest> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace testing_support
