#pragma once

// A tiny HTTP server on the loopback address for tests: it answers every request the one way
// it was made to (correctly, with an error status, with an oversized body, slowly, or never),
// on a port of its own. Plain sockets, one thread; it stops and joins when destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackHttp {
 public:
  enum class Behaviour { kAnswer, kErrorStatus, kOversized, kSlow, kNever };

  LoopbackHttp(Behaviour behaviour, std::string body, int status = 200) : behaviour_(behaviour), body_(std::move(body)), status_(status) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 8);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttp() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  LoopbackHttp(const LoopbackHttp&) = delete;
  LoopbackHttp& operator=(const LoopbackHttp&) = delete;

  /// The address of the consent path on this server.
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/getconfig/pubvendors"; }
  /// Requests that reached the server.
  int requests() const { return requests_; }

 private:
  bool Wait(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
  }
  void Serve() {
    while (!stop_) {
      if (!Wait(listener_, 20)) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      ++requests_;
      Wait(client, 1000);
      char request[4096];
      (void)!::recv(client, request, sizeof request, 0);
      Respond(client);
      ::close(client);
    }
  }
  void Respond(int client) {
    if (behaviour_ == Behaviour::kNever) {
      // Holds the connection open without a byte until the test ends.
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return;
    }
    std::string body = body_;
    if (behaviour_ == Behaviour::kOversized) body.append(1 << 20, 'x');
    const int status = behaviour_ == Behaviour::kErrorStatus ? status_ : 200;
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    Send(client, head);
    if (behaviour_ == Behaviour::kSlow) {
      // A byte at a time, far slower than any time-out.
      for (char c : body) {
        if (stop_) return;
        Send(client, std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      return;
    }
    Send(client, body);
  }
  static void Send(int client, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  Behaviour behaviour_;
  std::string body_;
  int status_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace testing_support
