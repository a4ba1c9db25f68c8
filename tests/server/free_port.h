#pragma once
// A port of 127.0.0.1 nothing listens on at the moment of asking, for a server or a cluster a
// test starts (or for an address the test wants to find unreachable).
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server_testing {

inline int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

}  // namespace server_testing
