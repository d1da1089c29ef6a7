#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace azelin::test {

// A peer on a free local TCP port, run on its own thread so that a client blocking
// in the test's thread can talk to it. Each connection is read line by line; every
// line is kept, and `answer` decides what goes back: a text, nothing at all (a
// peer that falls silent), or hanging up. With an upstream port instead, the peer
// relays both ways and keeps the lines it passed on.
class TcpPeer {
public:
    struct Reply {
        std::string text;
        bool hangUp = false;
    };
    using Answer = std::function<Reply(const std::string& line)>;

    explicit TcpPeer(Answer answer) : m_answer(std::move(answer)) { listenAndRun(); }
    explicit TcpPeer(quint16 upstream) : m_upstream(upstream) { listenAndRun(); }

    ~TcpPeer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }

    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    quint16 port() const { return m_port; }

    std::vector<std::string> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    void listenAndRun()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(m_listener, 4);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }

    // Waits for fd to be readable, a little at a time so that the peer can stop.
    bool readable(int fd)
    {
        while (!m_stop) {
            pollfd one{fd, POLLIN, 0};
            if (::poll(&one, 1, 20) > 0)
                return true;
        }
        return false;
    }

    void run()
    {
        while (readable(m_listener)) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                continue;
            if (m_upstream)
                relay(client);
            else
                converse(client);
            ::close(client);
        }
    }

    void keep(std::string& buffer, const char* data, ssize_t size, const std::function<bool(const std::string&)>& onLine)
    {
        buffer.append(data, size_t(size));
        for (size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
            const std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            {
                std::lock_guard lock(m_mutex);
                m_lines.push_back(line);
            }
            if (onLine && !onLine(line))
                return;
        }
    }

    void converse(int client)
    {
        std::string buffer;
        bool open = true;
        char data[512];
        while (open && readable(client)) {
            const ssize_t got = ::recv(client, data, sizeof data, 0);
            if (got <= 0)
                return;
            keep(buffer, data, got, [&](const std::string& line) {
                const Reply reply = m_answer(line);
                if (!reply.text.empty())
                    ::send(client, reply.text.data(), reply.text.size(), MSG_NOSIGNAL);
                open = !reply.hangUp;
                return open;
            });
        }
    }

    void relay(int client)
    {
        const int upstream = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(*m_upstream);
        if (::connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(upstream);
            return;
        }
        std::string buffer;
        char data[512];
        while (!m_stop) {
            pollfd both[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
            if (::poll(both, 2, 20) <= 0)
                continue;
            const int from = (both[0].revents & (POLLIN | POLLHUP)) ? client : upstream;
            const int to = from == client ? upstream : client;
            const ssize_t got = ::recv(from, data, sizeof data, 0);
            if (got <= 0)
                break;
            if (from == client)
                keep(buffer, data, got, {});
            ::send(to, data, size_t(got), MSG_NOSIGNAL);
        }
        ::close(upstream);
    }

    Answer m_answer;
    std::optional<quint16> m_upstream;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace azelin::test
