/*
 * Answers HTTP requests on the loopback address, with one thread that accepts connections and one
 * more for each connection. A connection thread reads the request head, looks up under mutex_ what
 * a test set for the path, then waits, sends and closes with the lock released. A path with
 * neither a redirect nor a body set falls back to a file under root_. Waiting loops wake at least
 * every poll_ms to look at stop_, which is what lets the destructor join them all.
 */
#include "http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace test {

namespace {
constexpr int poll_ms = 20;  // how often a waiting thread looks at stop_

// Sets port only on success, so a caller's initial value survives a failure, which is reported as
// -1 with no descriptor left open.
int listen_on_loopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free one; getsockname below reads back which it was.
  a.sin_port = 0;
  socklen_t len = sizeof a;
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    close(fd);
    return -1;
  }
  port = ntohs(a.sin_port);
  return fd;
}

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a client that has left
// into a false result; without it SIGPIPE would end the whole test process.
bool send_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t k = send(fd, p, n, MSG_NOSIGNAL);
    if (k <= 0) return false;
    p += k;
    n -= size_t(k);
  }
  return true;
}

std::string percent_decode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // An escape needs two characters after the '%': "a%20b" becomes "a b", while the '%' in "50%"
    // or "50%2" is copied as it is.
    if (s[i] == '%' && i + 2 < s.size()) {
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

HttpServer::HttpServer(std::string root) : root_(std::move(root)) {
  listen_fd_ = listen_on_loopback(port_);
  if (listen_fd_ < 0) throw std::runtime_error("http server: cannot listen on 127.0.0.1");
  // Started last, since the loop uses listen_fd_ at once. If listening failed, the throw above
  // comes before there is a thread to join.
  acceptor_ = std::thread(&HttpServer::accept_loop, this);
}

HttpServer::~HttpServer() {
  stop_ = true;
  // Joined first, so that no connection can be added once the list is taken below.
  acceptor_.join();
  close(listen_fd_);
  std::vector<std::thread> conns;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The threads are joined outside the lock: serve takes mutex_ itself, and joining it with the
    // lock held could wait forever.
    conns.swap(connections_);
  }
  for (auto& t : conns) t.join();
}

void HttpServer::body(const std::string& path, std::string bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  bodies_[path] = std::move(bytes);
}
void HttpServer::cut(const std::string& path, size_t after_bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  cuts_[path] = after_bytes;
}
void HttpServer::stall(const std::string& path, size_t after_bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  stalls_[path] = after_bytes;
}
void HttpServer::delay(const std::string& path, int milliseconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  delays_[path] = milliseconds;
}
void HttpServer::redirect(const std::string& path, std::string location) {
  std::lock_guard<std::mutex> lock(mutex_);
  redirects_[path] = std::move(location);
}
std::vector<std::string> HttpServer::requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void HttpServer::accept_loop() {
  while (!stop_) {
    pollfd p{listen_fd_, POLLIN, 0};
    if (poll(&p, 1, poll_ms) <= 0) continue;
    int fd = accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    // A finished thread stays in the list until the destructor joins it.
    connections_.emplace_back(&HttpServer::serve, this, fd);
  }
}

void HttpServer::serve(int fd) {
  // The request head, read until the blank line (bounded in size and time).
  std::string head;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !stop_ &&
         std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, poll_ms) <= 0) continue;
    char buf[2048];
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    // When the client closes early, whatever arrived is still parsed and answered.
    if (n <= 0) break;
    head.append(buf, size_t(n));
  }
  std::istringstream line(head.substr(0, head.find("\r\n")));
  std::string method, target;
  line >> method >> target;
  // The query is dropped before decoding, so an escaped "%3F" stays part of the path. The result
  // is the key for all the maps and for requests().
  std::string path = percent_decode(target.substr(0, target.find('?')));

  std::string body, status = "200 OK", extra;
  bool found = false;
  size_t cut = std::string::npos, stall = std::string::npos;
  int delay_ms = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(path);
    // A redirect wins over a body set for the same path, and goes out with an empty body.
    if (auto r = redirects_.find(path); r != redirects_.end()) {
      status = "302 Found";
      extra = "Location: " + r->second + "\r\n";
      found = true;
    } else if (auto b = bodies_.find(path); b != bodies_.end()) {
      body = b->second;
      found = true;
    }
    // Cut, stall and delay are looked up whatever the answer is, so they apply to files and to the
    // 404 text too.
    if (auto c = cuts_.find(path); c != cuts_.end()) cut = c->second;
    if (auto s = stalls_.find(path); s != stalls_.end()) stall = s->second;
    if (auto d = delays_.find(path); d != delays_.end()) delay_ms = d->second;
  }
  // The answer waits (the server is slow to think), unless the server stops.
  for (auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay_ms);
       !stop_ && std::chrono::steady_clock::now() < at;)
    std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
  if (!found && method == "GET" && path.find("..") == std::string::npos) {
    std::ifstream in(root_ + path, std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      body = ss.str();
      found = !in.bad();
    }
  }
  if (!found) {
    status = "404 Not Found";
    body = "no such file";
  }
  std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                      "\r\nConnection: close\r\n" + extra + "\r\n";
  bool ok = send_all(fd, reply.data(), reply.size());
  // An unset cut or stall is npos, the largest size_t, and so never the minimum. With a body of
  // 1000 bytes and a cut of 300, the header says 1000 and 300 are sent before the close.
  size_t send_bytes = std::min({body.size(), cut, stall});
  if (ok) ok = send_all(fd, body.data(), send_bytes);
  if (ok && stall != std::string::npos) {
    // Hold the connection open, sending nothing, until the client leaves.
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, poll_ms) > 0) {
        char buf[256];
        if (recv(fd, buf, sizeof buf, 0) <= 0) break;
      }
    }
  }
  shutdown(fd, SHUT_RDWR);
  close(fd);
}

int closed_port() {
  int port = 0;
  int fd = listen_on_loopback(port);
  if (fd >= 0) close(fd);
  // Still 0 when no port could be had.
  return port;
}

}  // namespace test
