// http_server.h: a tiny HTTP/1.1 server on 127.0.0.1 for the pack download tests.
//
// Serves the files under a folder (GET only, "Connection: close"), one thread per
// connection, on a free port. Per path a test can replace the body, cut the body
// off after some bytes (the headers still announce all of it), stall after some
// bytes until the client goes away, answer only after a delay, or answer with a
// redirect. It stops and joins
// every thread when destroyed.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class HttpServer {
 public:
  explicit HttpServer(std::string root);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int port() const { return port_; }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Keyed by the request path ("/fr/a.ogg"); set before the request comes.
  void body(const std::string& path, std::string bytes);
  void cut(const std::string& path, size_t after_bytes);
  void stall(const std::string& path, size_t after_bytes);
  void delay(const std::string& path, int milliseconds);
  void redirect(const std::string& path, std::string location);
  // Paths asked for so far, in order.
  std::vector<std::string> requests();

 private:
  void accept_loop();
  void serve(int fd);

  std::string root_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mutex_;  // everything below
  std::vector<std::thread> connections_;
  std::map<std::string, std::string> bodies_, redirects_;
  std::map<std::string, size_t> cuts_, stalls_;
  std::map<std::string, int> delays_;
  std::vector<std::string> requests_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then let go).
int closed_port();

}  // namespace test
