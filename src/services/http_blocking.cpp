/*
 * Sends one HTTP request over a fresh non-blocking socket and gathers the reply until the server
 * closes the connection. Connecting, sending and receiving each poll first against one shared
 * deadline, so a slow step leaves less time for the next. A failure before the reply is read
 * returns a default HttpAnswer, whose status is 0.
 */
#include "services/http_blocking.h"

#ifndef __EMSCRIPTEN__
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>

namespace services {

#ifndef __EMSCRIPTEN__
namespace {

// Closes the descriptor whichever return BlockingRequest takes; -1 marks a socket that was not
// created.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// The time left is worked out anew on each call: 300 ms into a 1000 ms timeout, poll waits at most
// 700. An error or hang-up also returns true, and the socket call that follows reveals it.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, static_cast<int>(left.count())) == 1;
}

}  // namespace

HttpAnswer BlockingRequest(const std::string& method, const std::string& url, const std::string& path,
                           const std::string& body, std::chrono::milliseconds timeout) {
    const std::string scheme = "http://";
    if (url.rfind(scheme, 0) != 0) return {};
    std::string hostPort = url.substr(scheme.size());
    // "host:8080/v1" is cut to "host:8080", then split into "host" and "8080"; the request line
    // uses only `path`.
    if (const auto slash = hostPort.find('/'); slash != std::string::npos) hostPort.resize(slash);
    const auto colon = hostPort.rfind(':');
    const std::string host = colon == std::string::npos ? hostPort : hostPort.substr(0, colon);
    const std::string port = colon == std::string::npos ? "80" : hostPort.substr(colon + 1);

    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return {};
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Socket s{::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK, found->ai_protocol)};
    const int connected = s.fd >= 0 ? ::connect(s.fd, found->ai_addr, found->ai_addrlen) : -1;
    ::freeaddrinfo(found);
    if (s.fd < 0 || (connected != 0 && errno != EINPROGRESS)) return {};
    if (!WaitFor(s.fd, POLLOUT, deadline)) return {};
    // Writable only means that the connect has finished; SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return {};

    std::string request = method + " " + path + " HTTP/1.1\r\nHost: " + hostPort + "\r\nConnection: close\r\n";
    if (method == "POST")
        request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    // send may take only part of the request, so each round continues from the first unsent byte.
    for (std::size_t sent = 0; sent < request.size();) {
        if (!WaitFor(s.fd, POLLOUT, deadline)) return {};
        const ssize_t n = ::send(s.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return {};
        sent += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buffer[4096];
    while (WaitFor(s.fd, POLLIN, deadline)) {
        const ssize_t n = ::recv(s.fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    // "HTTP/1.1 201 Created\r\n...\r\n\r\nbody"
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return {};
    HttpAnswer a;
    // The status begins at index 9, after "HTTP/1.1 "; the minimum length of 12 covers its three
    // digits.
    a.status = std::atoi(answer.c_str() + 9);
    if (const auto end = answer.find("\r\n\r\n"); end != std::string::npos) a.body = answer.substr(end + 4);
    return a;
}
#endif

}  // namespace services
